#pragma once

#include "designer/builder/CompileApp.h"
#include "designer/shell/ShellContext.h"

#include <QObject>

#include <memory>
#include <optional>

namespace designer::shell {

class FileCommands;
class Form1;

// The language text numbers the build commands show.
enum BuildMenuText : int {
    TextBuildTitle = 185,  // the file dialog's title for "Create Application..."
    TextBuildButton = 59,  // its OK caption
    TextBuilding = 236,    // the progress strip while a build runs
};

// File > "Create Application..." and the toolbar's "Compile and Run App...":
// the name asked in the designer's file dialog, widened for the builder; the
// progress strip and the long-work commands follow the build.
class BuildMenu : public QObject {
    Q_OBJECT
public:
    BuildMenu(ShellContext &context, Form1 &form1, FileCommands &files,
              std::unique_ptr<TestProgramRunner> runner = DetachedTestRunner());
    ~BuildMenu() override;

    // Connects Compile95 and the toolbar image Image11.
    void Wire();

    // 0: "Create Application...", 1: the test build, started.
    std::optional<BuildResult> CompileApp(int testFlag);

    BuildCommands &Commands() { return *m_commands; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<BuildCommands::Choice> AskName(const QString &suggested);
    void Step();

    ShellContext &m_context;
    Form1 &m_form1;
    FileCommands &m_files;
    std::unique_ptr<BuildCommands> m_commands;
    bool m_stripShown = false;
};

} // namespace designer::shell
