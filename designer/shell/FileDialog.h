#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace controls {
class MyFrame;
}

namespace designer::shell {

class FileProp;
struct ShellContext;

// The bytes of an icon file's header and its first image entry.
constexpr int IconStartSize = 22;

// Whether the start of an icon file (IconStartSize bytes) meets
// what the generated programs need: type 1 (an icon) whose first image is
// 32 by 32 pixels with 16 colours. The image count is not looked at.
bool IconMeetsStandard(const QByteArray &start);

// The message an unsuitable icon gets.
QString IconRefusedText();

// The designer's own modal file dialog: a name box over the file list on
// the left, the folder shown over the folder list on the right, OK and
// Cancel below. A path may be typed in the name box or the folder box. The builder widens it to show the application icon
// chooser, the icon's preview, "Create Setup File" and "File Properties".
// It never changes the process's current folder: the caller reads the
// chosen folder and the name.
class mailopen : public QDialog {
    Q_OBJECT
public:
    // Widths in twips: as the callers show it, and widened for the builder.
    static constexpr int NormalWidth = 6000;
    static constexpr int BuilderWidth = 8820;
    static constexpr int ClosedWidth = 6075;
    static constexpr int NameLength = 60;

    explicit mailopen(ShellContext &context, QWidget *parent = nullptr);

    // What every caller sets before showing it: the file patterns ("*.vmf"
    // or several separated by ";"), the title and the OK caption.
    void Prepare(const QString &patterns, const QString &title, const QString &okCaption);
    // The builder's wider window with the icon chooser, while it is open.
    void SetBuilderMode(bool on);
    bool BuilderMode() const { return m_builderMode; }
    int WidthTwips() const { return m_widthTwips; }
    // The folder the lists show; one that does not exist is not taken.
    void SetFolder(const QString &folder);
    // Puts a name into the name box (the builder's application title).
    void SetName(const QString &name);

    // The result: the name chosen, "" when cancelled.
    const QString &ProjectPath() const { return m_projectPath; }
    // The chosen folder, without a closing "/" (except the root).
    const QString &Folder() const { return m_folder; }
    // The folder and the name joined by "/"; "" when cancelled.
    QString ChosenPath() const;

    // Controls, by their names.
    controls::MyFrame *Frame1;
    QLineEdit *txtSearchSpec;
    QListWidget *filList;
    controls::MyFrame *Frame2;
    QLineEdit *drvList; // the folder shown, or typed: there are no drives here
    QListWidget *dirList;
    QPushButton *Command1_1; // OK
    QPushButton *Command1_2; // Cancel
    QLabel *Image1;          // the application icon's preview
    QListWidget *File1;      // the icons of the designer's Icons folder
    QCheckBox *Bit64;        // "Create Setup File"
    QPushButton *Command2;   // "File Properties"

    // Handlers.
    void Form_Activate();
    void dirList_Change();
    void filList_Click();
    void filList_DblClick();
    void Command1_Click(int index);
    void File1_Click();
    void File1_DblClick();
    void Image1_Click();
    // "File Properties": shows the file-properties window modally.
    void Command2_Click();

    // The file-properties window, made when first asked for.
    FileProp &FileProperties();

    // The designer's Icons folder.
    QString IconsFolder() const;

protected:
    void showEvent(QShowEvent *event) override;
    // Escape cancels, as Cancel does.
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(QWidget *w, int left, int top, int width, int height);
    void setWidthTwips(int twips);
    void refreshFolders();
    void refreshFiles();
    void refreshIcons();
    void showIcon();
    void finish(bool accepted);
    // Goes to a folder when it can be listed; the lists show the folder.
    bool EnterFolder(const QString &path);
    // A typed folder or file, "~" for the home folder, relative to the one
    // shown.
    QString TypedPath(const QString &text) const;
    // A path typed in the name box: a folder is opened (false: the dialog
    // stays), a file's folder becomes the chosen one and its name the name.
    // A name without a folder is taken as it stands.
    bool TakeTypedPath();

    ShellContext &m_context;
    QString m_patterns;
    QString m_folder;
    QString m_projectPath;
    int m_widthTwips = NormalWidth;
    bool m_builderMode = false;
    bool m_finishing = false;
    FileProp *m_fileProp = nullptr;
};

} // namespace designer::shell
