#pragma once

#include "designer/shell/ShellContext.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace designer::shell {

class Form1;
class mailopen;

// The windows that show parts of a design and follow the one opened.
class DesignWindowsPort {
public:
    virtual ~DesignWindowsPort() = default;
    // The object dialogs and the settings windows hide; they show the new
    // design's values when next shown.
    virtual void HideDesignWindows() = 0;
    // The old design's report windows close for good.
    virtual void CloseReportWindows() = 0;
    // Each report of the design just read opens in a window of its own.
    virtual void OpenReportWindows(int reportCount) = 0;
};

// The language text numbers the File commands show.
enum FileCommandText : int {
    TextSaveAccess = 232,   // the file cannot be reached (error 75)
    TextSaveDiskFull = 76,  // the disk is full (error 61)
    TextSaveFailed = 77,    // any other failure while saving
    TextNoSuchFile = 81,    // "*": the name given to Open
    TextReplaceFile = 226,  // "*": the name of the file Save As would replace
    TextSaveChanges = 65,   // the design has changed: save it now?
    TextOpenTitle = 181,
    TextOpenButton = 6,
    TextSaveAsTitle = 183,
    TextSaveAsButton = 184,
};

// The File menu's New Project, Open Project, Save, Save As and the five
// recent designs, on the main window's menu and toolbar. Reading and
// writing go through the design file's opendata and Savefile; a save
// writes a temporary file beside the design and renames it over the old
// one, so a failure leaves the old file whole.
class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(ShellContext &context, Form1 &form1);
    ~FileCommands() override;

    // Connects the menu entries and the toolbar's Open and Save images.
    void Wire();

    void newproject_Click();
    void Openit_Click();
    // 0 Save, 1 Save As; true when the design was written.
    bool savefileit_Click(int index);
    void fileloader_Click(int n);
    // Puts the design just read from or saved under a new name to
    // fullPath at the head of the recent list, in the File menu and in the
    // settings file.
    void saveint(const QString &fullPath);

    // Reads the design file at path and puts it in place of the current
    // design: the canvas rebuilt on page 1, the windows following it, the
    // caption naming the file. keepFont keeps the font and character set
    // in force. A refused file is reported, leaves the current design (and
    // whether it has changed) as it was, and forgets the current file name.
    bool ReadDesign(const QString &path, bool keepFont);
    // After a design file was opened: it becomes the current file, and the
    // file dialogs open beside it, unless it is a shipped example.
    void DesignOpened(const QString &path);
    bool IsShippedExample(const QString &path) const;

    // The design surface opens showing the page whole where the screen
    // has room for it, below the main window: at `kept`, the size the
    // design keeps for it (none: the size it has), grown to the page.
    void FitCanvas(QSize kept);

    // Whether a design is being read or written now.
    bool Busy() const { return m_busy; }

    // The designer's file dialog, made on first use.
    mailopen &Dialog();
    // Shows the dialog modally; tests drive it instead.
    std::function<void(mailopen &)> RunDialog;
    // The windows that follow an opened design; without one, the windows
    // the designer registered hide (all but the palette).
    DesignWindowsPort *Windows = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString ShowDialog(const QString &patterns, int title, int okCaption);
    // Asks whether to save a design whose file would hold changed texts
    // (named by Savefile) with "?" in place of their characters.
    bool AgreeToChangedTexts(const QStringList &changed) const;
    void ToolbarPress(QWidget *button);
    void ToolbarHover(QWidget *button);

    ShellContext &m_context;
    Form1 &m_form1;
    std::unique_ptr<mailopen> m_dialog;
    bool m_busy = false;
};

// The name Save As writes: the name given, cut at its last "." (the dot
// and what follows go), with ".vmf" appended.
QString DesignFileName(const QString &given);

// The language text for a run-time error number met while saving.
int SaveErrorText(int errorNumber);

} // namespace designer::shell
