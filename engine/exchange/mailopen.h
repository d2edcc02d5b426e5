#pragma once

#include "controls/FolderList.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QFrame;

namespace engine {

// What the file dialog reads of the rest of the engine.
struct FileDialogContext {
    std::array<QString, 81> AppCaptions; // 11 name, 13 type tooltip, 14 folders, 16 Cancel
    QString UiFontName = QStringLiteral("Arial");
    int UiCharset = 0;
    std::array<QString, 11> TemplatePatterns; // "*.<ext>" per defined document template
    std::array<QString, 11> TemplateCaptions; // their Document menu captions ("" for none)
    QString TextExtension = QStringLiteral("txt");
    QString DataExtension = QStringLiteral("dat");
    int CurrentRecord = 0;
    int RecordCount = 0;
    std::array<QString, 5> PageTabCaption;
    std::array<bool, 5> PageTabVisible{};
};

// The dialog's results, kept between uses and read by its callers.
struct FileDialogResults {
    QString DataFilePath;      // the chosen file as an absolute path; "" when cancelled
    int ExportFormat = 0;      // type code of the pattern picked
    int ExportSingleFile = 0;  // -1 a template's plain pattern, 0 its "'s" form
    std::array<int, 5> PageSelection{1, 0, 0, 0, 0};
};

// Type codes of the patterns the user can pick.
enum ExportFormatCode : int {
    FormatPlainDocument = 0,
    FormatWebPagesEach = 1,
    FormatPhpForm = 2,
    FormatDelimitedText = 3,
    FormatWebPages = 4,
    FormatWorksheet = 5,
    FormatDataSet = 7,
    FormatXml = 8,
    FormatTemplateFirst = 10,
    FormatPdf = 20,
    FormatPdfEach = 21,
};

// The engine's one file dialog, shared by Open, Create, Export, Import and
// saving a report as PDF: a folder list, a file list filtered by the type
// picked, a name box, and for Export a record range and one box per page.
// It reads and writes no file and never changes the process's folder.
class mailopen : public QDialog {
    Q_OBJECT
public:
    // Window widths in twips: with the page boxes, after a type is picked,
    // after closing through the buttons.
    static constexpr int WidthWithPages = 8955;
    static constexpr int WidthPicked = 6795;
    static constexpr int WidthClosed = 6780;

    mailopen(const FileDialogContext &context, FileDialogResults &results, QWidget *parent = nullptr);

    // Caller set-up, in this order: the type list and its preset, captions,
    // the range for an export, then exec(). The name box keeps its name only
    // when it fits the preset.
    void setTypes(const QStringList &patterns, const QString &preset);
    // The document template i's two rows, when their pattern is also a
    // fixed type's (the text extension's, say): shown as "<pattern>
    // (<its menu caption>)" and "<pattern>'s (<its menu caption>)",
    // "document" for a template without a caption, so the list keeps the
    // two types apart; picking such a row picks the template.
    void markTemplateRows(int templateIndex, int row);
    void setConfirmCaption(const QString &caption);
    void setDialogCaption(const QString &caption); // every "&" removed
    void setRangeShown(bool shown);
    void setFolder(const QString &folder);
    void setFileName(const QString &name);

    // The folder of the folder list, ending with "/".
    QString ChosenFolder() const;
    QString rangeFrom() const;
    QString rangeTo() const;
    bool allXmlTicked() const;
    int windowWidthTwips() const;

    int exec() override;
    // The name box takes the focus when the dialog next shows, its name
    // selected: a save offers a name to keep with Enter or to type over.
    void focusFileName();

    // Asked with the chosen file's path when the user confirms a name, by
    // the button or a double click: false keeps the dialog open, its name
    // box in focus (the caller has said why). Export asks here before it
    // replaces a file of another name than the one given.
    std::function<bool(const QString &path)> ConfirmName;

    // The controls, by their names, for the engine's callers and for tests.
    QLabel *Label1_1;
    QLineEdit *drvList; // the folder shown: there are no drives here
    QListWidget *dirList;
    QLabel *Label1_2;
    QLineEdit *txtSearchSpec;
    QComboBox *Combo1;
    QListWidget *filList;
    QCheckBox *Allxml;
    std::array<QLineEdit *, 2> Text1;
    QFrame *Line1;
    QPushButton *Command2;
    QPushButton *Command1_2; // Cancel
    QPushButton *Command1_1; // confirm
    std::array<QCheckBox *, 5> SLPages;

    // Handlers.
    void Combo1_Click();
    void Text1_LostFocus();
    void Command2_Click();
    void Command1_Click(int index);
    void dirList_Change();
    void filList_Click();
    void filList_DblClick();
    void Allxml_Click();
    void SLPages_Click(int index);

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OpenFolder(QListWidgetItem *item);
    void GoToTypedFolder();
    void place(QWidget *w, int left, int top, int width, int height);
    void setWidthTwips(int twips);
    void applyFonts();
    void refreshFolders();
    void refreshFiles();
    QString resultPath() const;
    bool nameConfirmed();
    void finish(bool accepted);

    const FileDialogContext &m_context;
    FileDialogResults &m_results;
    QString m_folder;
    QString m_caption;
    QString m_filePattern;
    int m_widthTwips = WidthClosed;
    bool m_nameFirst = false;
};

// What the dialog says when it is confirmed with an empty name box; it
// stays open.
QString NoFileNameText();

// The folder list filler and the pattern test both programs' dialogs share.
using controls::FillFolderList;
using controls::MatchesFilePattern;

} // namespace engine
