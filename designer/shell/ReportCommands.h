#pragma once

#include "designer/shell/FileCommands.h"
#include "designer/shell/ShellContext.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QAction;

namespace designer::dialogs {
class PropertyDialogs;
}

namespace designer::reportdesigner {
class ReportWindow;
class ReportWindows;
}

namespace designer::shell {

class Form1;

// The report windows of the design as the main window's commands reach
// them: window n is the view of report n.
class ReportWindowsPort {
public:
    virtual ~ReportWindowsPort() = default;
    // The window of report n, made when it has none yet.
    virtual QWidget *Window(int n) = 0;
    // The window of report n when there is one.
    virtual QWidget *Existing(int n) const = 0;
};

// The report designer windows of the design, which also follow a design
// that is opened: the old one's close for good, the new one's are made.
class DesignReportWindows : public ReportWindowsPort, public DesignWindowsPort {
public:
    explicit DesignReportWindows(ShellContext &context);
    ~DesignReportWindows() override;

    QWidget *Window(int n) override;
    QWidget *Existing(int n) const override;
    // Hides every report window (the main window was minimised).
    void HideAll();

    void HideDesignWindows() override;
    void CloseReportWindows() override;
    void OpenReportWindows(int reportCount) override;
    // Runs after the windows of an opened design were made.
    std::function<void()> Opened;
    // The object dialogs, whose shape dialog edits report shapes too; none
    // until start-up has made them.
    dialogs::PropertyDialogs *Dialogs = nullptr;

private:
    // A press on shape index of a window points the shape dialog at it; a
    // double click also shows the dialog, owned by that window.
    void ShapeDialog(reportdesigner::ReportWindow &window, int index, bool show);

    ShellContext &m_context;
    std::unique_ptr<reportdesigner::ReportWindows> m_windows;
};

// The language text numbers of the report commands.
enum ReportCommandText : int {
    TextReportMenuItem = 156, // the canvas's File menu: the report's name
    TextReportEditItem = 225, // the Edit menu's entry of a report
};

// Edit > Add New Report and the entries that bring one back, the toolbar's
// "Show and Edit reports..." and the press on "Compile and Run App...".
class ReportCommands : public QObject {
    Q_OBJECT
public:
    ReportCommands(ShellContext &context, Form1 &form1, ReportWindowsPort &windows, QObject *parent = nullptr);
    ~ReportCommands() override;

    // Connects Add New Report and the toolbar images Image10 and Image11.
    void Wire();

    void NewReport_Click();
    void ReportDesigner_Click(int n);
    void Image10_MouseUp();
    // The Edit menu's entries anew, one per report of the design (after a
    // design was opened).
    void ShowReportEntries();
    QAction *ReportDesigner(int n) const;

    // Ends a running area selection ("Select Area..." clicked again).
    std::function<void()> EndAreaSelection;
    // Releases the tool armed on the canvas: the object it added and that
    // was not dropped is hidden again (`buttonR`).
    std::function<void()> ReleaseArmedTool;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *Entry(int n);
    void Pressed(QWidget *image);
    void Hover(QWidget *image);

    ShellContext &m_context;
    Form1 &m_form1;
    ReportWindowsPort &m_windows;
    std::vector<QAction *> m_entries;
};

} // namespace designer::shell
