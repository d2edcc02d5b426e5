/*
 * Runs the two build commands: the File menu's Compile95 action makes an application, and a
 * left-button release on the enabled toolbar image Image11 makes a test build and starts it. Both
 * go through CompileApp, which hands the current design to the owned BuildCommands. The services
 * it gets call back into this object to ask for a name in the shared file dialog, to read language
 * texts and to step the progress strip. Step and CompileApp share m_stripShown: the first step
 * shows the strip and disables the long-work commands, and CompileApp restores both once the build
 * returns.
 */
#include "designer/shell/BuildMenu.h"

#include "designer/shell/FileCommands.h"
#include "designer/shell/FileDialog.h"
#include "designer/shell/Form1.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardPaths>

namespace designer::shell {

// Every service lambda captures this. BuildCommands is owned through m_commands, so it cannot
// outlive the callbacks it is given.
BuildMenu::BuildMenu(ShellContext &context, Form1 &form1, FileCommands &files,
                     std::unique_ptr<TestProgramRunner> runner)
    : m_context(context), m_form1(form1), m_files(files)
{
    BuildCommands::Services services;
    services.AskName = [this](const QString &suggested) { return AskName(suggested); };
    services.LangText = [this](int n) { return m_context.language.Text(n); };
    services.ProgressStep = [this] { Step(); };
    // What ships beside the designer; the user's folder may hold its own
    // help files.
    services.ResourceFolders = {m_context.folders.Data, m_context.folders.Program};
    services.DesignerFolder = m_context.folders.Program;
    m_commands = std::make_unique<BuildCommands>(std::move(services), std::move(runner));
}

BuildMenu::~BuildMenu() = default;

// An action or control that Form1 cannot find is left unconnected and nothing is reported.
void BuildMenu::Wire()
{
    if (QAction *create = m_form1.Action(QStringLiteral("Compile95")))
        connect(create, &QAction::triggered, this, [this] { CompileApp(0); });
    if (QWidget *image = m_form1.Control(QStringLiteral("Image11")))
        image->installEventFilter(this);
}

// The filter is installed only on Image11, so watched is always that widget. A release while the
// image is disabled is passed on and builds nothing. Returning true consumes the release.
bool BuildMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        static_cast<QWidget *>(watched)->isEnabled()) {
        CompileApp(1);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Builder mode is switched on before Prepare and off again after the dialog closes, so later Open
// and Save dialogs get the plain dialog. An empty ProjectPath means nothing was chosen, and the
// build gets nullopt.
std::optional<BuildCommands::Choice> BuildMenu::AskName(const QString &suggested)
{
    mailopen &dialog = m_files.Dialog();
    dialog.SetBuilderMode(true);
    dialog.Prepare(QStringLiteral("*.*"), m_context.language.Text(TextBuildTitle),
                   m_context.language.Text(TextBuildButton));
    // The name box keeps what the author typed last, unless it is empty or
    // too long for a name: then the application's title is offered.
    const QString typed = dialog.txtSearchSpec->text();
    // For example, an empty name box, or one longer than mailopen::NameLength, is replaced by the
    // suggested title. A shorter name typed for an earlier build is kept.
    if (typed.isEmpty() || typed.size() > mailopen::NameLength)
        dialog.SetName(suggested);
    m_files.RunDialog(dialog);
    dialog.SetBuilderMode(false);
    if (dialog.ProjectPath().isEmpty())
        return std::nullopt;
    // "Create Setup File" keeps its state for the next build.
    return BuildCommands::Choice{dialog.Folder(), dialog.ProjectPath(), dialog.Bit64->isChecked()};
}

// The first call of a build only shows the strip and disables the long-work commands. Each later
// call advances the strip by one step.
void BuildMenu::Step()
{
    if (!m_stripShown) {
        m_stripShown = true;
        m_form1.SetLongWorkCommandsEnabled(false);
        m_form1.ProgressBar(m_context.language.Text(TextBuilding));
        return;
    }
    m_form1.ProgressAdvance();
}

// Returns nullopt without building while a design file is being read or written. It also passes on
// a nullopt from BuildCommands.
std::optional<BuildResult> BuildMenu::CompileApp(int testFlag)
{
    if (m_files.Busy())
        return std::nullopt;
    Design &design = m_context.design;
    m_commands->SetLanguageName(m_context.language.LanguageName);
    std::optional<BuildResult> result =
        testFlag == 1 ? m_commands->CompileAndRunApp(design) : m_commands->CreateApplication(design);
    // The strip is cleared and the commands are re-enabled whatever the build's outcome, as long
    // as a step showed the strip.
    if (m_stripShown) {
        m_stripShown = false;
        m_form1.ProgressBar(QString());
        m_form1.SetLongWorkCommandsEnabled(true);
    }
    m_form1.HideToolShade();
    // A build says where the program, or its setup file, is, unless it
    // has told the author something else already.
    if (testFlag == 0 && result && result->Outcome == BuildOutcome::Built && result->Message.isEmpty()) {
        const QString made = result->SetupFile.isEmpty()
                                 ? QStringLiteral("The application was created: %1").arg(QFileInfo(result->Program).absoluteFilePath())
                                 : QStringLiteral("The setup file was created: %1").arg(QFileInfo(result->SetupFile).absoluteFilePath());
        platform::MsgBox(made, platform::vbOKOnly | platform::vbInformation);
    }
    // A build can only mark the design changed here; it never clears the flag.
    if (result && result->DesignChanged)
        m_context.state.DesignModified = true;
    return result;
}

} // namespace designer::shell
