/*
 * A modal file dialog used by commands such as Open, Save, Import and Export. It shows a folder
 * box and folder list, a name box, a type combo and a file list, with optional record range boxes
 * and up to five page boxes. The caller prepares it with setTypes, setFolder, setFileName,
 * setRangeShown and the caption setters, then calls exec. The outcome arrives through the
 * FileDialogResults reference, which the dialog writes as the user types and picks: DataFilePath,
 * ExportFormat, ExportSingleFile and PageSelection. m_folder and m_filePattern together decide
 * what refreshFiles lists. The window width switches between the closed, picked and with-pages
 * widths, and done resets it and clears the path on any end but a confirm.
 */
#include "engine/exchange/mailopen.h"

#include "platform/Format.h"
#include "platform/MsgBox.h"
#include "platform/Units.h"
#include "platform/WinInput.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

namespace engine {

namespace {

// Design height in twips; the fixed window height adds 100 to it.
constexpr int kDesignHeight = 2880;
// Used twice: the textChanged handler strips these characters from pasted text, and eventFilter
// swallows them when typed.
const QString kRefusedInName = QStringLiteral("|*\"/:<>?\\");

using platform::WithoutAmpersands;

// The range boxes take at most ten digits, so the value always fits.
qint64 LeadingNumber(const QString &text)
{
    // The cast drops any fraction toward zero.
    return qint64(platform::Val(text));
}

} // namespace

QString NoFileNameText()
{
    return QStringLiteral("No file name is given. Type a name into the name box, or pick a file from the list.");
}

mailopen::mailopen(const FileDialogContext &context, FileDialogResults &results, QWidget *parent)
    : QDialog(parent), m_context(context), m_results(results), m_folder(QDir::currentPath())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    Label1_1 = new QLabel(tr("Dri&ves:"), this);
    drvList = new QLineEdit(this);
    // The dialog starts in the process's current directory.
    drvList->installEventFilter(this); // a folder typed here is gone to with Enter
    dirList = new QListWidget(this);
    Label1_2 = new QLabel(tr("File &Name:"), this);
    txtSearchSpec = new QLineEdit(this);
    txtSearchSpec->setMaxLength(254);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    filList = new QListWidget(this);
    Allxml = new QCheckBox(tr("Select all xml files..."), this);
    Allxml->hide();
    // The range boxes stay hidden until setRangeShown. eventFilter drops non-digit keys in them,
    // and editingFinished clamps the range.
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setAlignment(Qt::AlignCenter);
        Text1[i]->setMaxLength(10);
        Text1[i]->hide();
        Text1[i]->installEventFilter(this);
        connect(Text1[i], &QLineEdit::editingFinished, this, &mailopen::Text1_LostFocus);
    }
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->hide();
    Command2 = new QPushButton(QStringLiteral("#"), this);
    Command2->setToolTip(tr("Select Current Record..."));
    Command2->hide();
    Command1_2 = new QPushButton(tr("Cancel"), this);
    Command1_1 = new QPushButton(this);
    Command1_1->setDefault(true);
    // The page boxes sit at 6720 twips, beyond the narrower window widths. A click writes 1 or 0
    // into PageSelection at the same index, and the first box starts ticked.
    for (int i = 0; i < 5; ++i) {
        SLPages[i] = new QCheckBox(this);
        SLPages[i]->hide();
        place(SLPages[i], 6720, 720 + 240 * i, 1935, 255);
        connect(SLPages[i], &QCheckBox::clicked, this, [this, i] { SLPages_Click(i); });
    }
    SLPages[0]->setChecked(true);

    place(Label1_1, 120, 120, 1935, 255);
    place(drvList, 120, 360, 2895, 345);
    place(dirList, 120, 735, 3105, 1620);
    place(Label1_2, 3320, 120, 1935, 255);
    place(txtSearchSpec, 3320, 360, 2160, 345);
    place(Combo1, 5520, 360, 930, 345);
    place(filList, 3320, 720, 3300, 1665);
    place(Allxml, 3330, 2145, 3255, 225);
    place(Text1[0], 135, 2445, 1335, 345);
    place(Line1, 1455, 2585, 135, 20);
    place(Text1[1], 1590, 2430, 1305, 345);
    place(Command2, 2880, 2430, 330, 330);
    place(Command1_2, 4080, 2440, 1215, 375);
    place(Command1_1, 5400, 2440, 1215, 375);

    // First use: fonts and the captions the application chose.
    applyFonts();
    // An empty application caption keeps the built-in text. The combo tooltip, AppCaptions[13], is
    // taken even when it is empty.
    auto caption = [&](int i, const QString &fallback) {
        return m_context.AppCaptions[size_t(i)].isEmpty() ? fallback : m_context.AppCaptions[size_t(i)];
    };
    Label1_1->setText(caption(14, Label1_1->text()));
    Label1_2->setText(caption(11, Label1_2->text()));
    Command1_2->setText(caption(16, Command1_2->text()));
    Combo1->setToolTip(m_context.AppCaptions[13]);
    Label1_1->setBuddy(dirList);
    Label1_2->setBuddy(txtSearchSpec);

    txtSearchSpec->installEventFilter(this);
    // Removing characters and calling setText re-enters this handler with the cleaned text. That
    // pass takes the else branch, so DataFilePath follows every accepted edit.
    connect(txtSearchSpec, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Characters that cannot stand in a file name never stay, typed or pasted.
        QString clean = text;
        for (QChar c : kRefusedInName)
            clean.remove(c);
        if (clean != text)
            txtSearchSpec->setText(clean);
        else
            m_results.DataFilePath = text;
    });
    // Enter in the name box only moves focus to the confirm button; it does not confirm.
    connect(txtSearchSpec, &QLineEdit::returnPressed, this, [this] { Command1_1->setFocus(); });
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    dirList->installEventFilter(this); // Enter opens the chosen folder
    connect(dirList, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { OpenFolder(item); });
    connect(filList, &QListWidget::itemClicked, this, [this](QListWidgetItem *) { filList_Click(); });
    connect(filList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { filList_DblClick(); });
    connect(Allxml, &QCheckBox::clicked, this, &mailopen::Allxml_Click);
    connect(Command2, &QPushButton::clicked, this, &mailopen::Command2_Click);
    connect(Command1_1, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(Command1_2, &QPushButton::clicked, this, [this] { Command1_Click(2); });

    setWidthTwips(WidthClosed);
}

void mailopen::place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(platform::TwipsToPixelsRounded(left), platform::TwipsToPixelsRounded(top),
                   platform::TwipsToPixelsRounded(width), platform::TwipsToPixelsRounded(height));
}

void mailopen::setWidthTwips(int twips)
{
    // The widths count the window's frame, a border on either side, as the
    // system's window widths do: the page boxes right of the file list are
    // outside the narrower widths altogether, never cut in half.
    constexpr int FrameTwips = 120;
    // The frame is subtracted, so a width of W twips sets a fixed size of W minus 120 twips in
    // pixels.
    m_widthTwips = twips;
    setFixedSize(platform::TwipsToPixelsRounded(twips - FrameTwips),
                 platform::TwipsToPixelsRounded(kDesignHeight + 100));
}

int mailopen::windowWidthTwips() const
{
    return m_widthTwips;
}

void mailopen::applyFonts()
{
    // Page boxes get their font in exec instead.
    QFont f(m_context.UiFontName);
    f.setPointSize(8);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1_1, Label1_2, Command1_1, Command1_2, txtSearchSpec,
                                                       filList, dirList, Combo1})
        w->setFont(f);
}

void mailopen::setTypes(const QStringList &patterns, const QString &preset)
{
    // The preset may not be one of the listed items; it becomes the pattern refreshFiles filters
    // by.
    Combo1->clear();
    Combo1->addItems(patterns);
    Combo1->setEditText(preset);
    m_filePattern = preset;
    refreshFiles();
    // A name left from another command (an export's text file under Open's
    // data sets) is offered only where it fits the type shown.
    if (!MatchesFilePattern(txtSearchSpec->text(), preset))
        setFileName(QString());
}

namespace {

// Combo1's item data of a marked template row: its pattern, its template.
constexpr int PatternRole = Qt::UserRole;
// Item data roles for template rows. Combo1_Click treats a row as a template row only when it has
// TemplateRole data.
constexpr int TemplateRole = Qt::UserRole + 1;

} // namespace

void mailopen::markTemplateRows(int templateIndex, int row)
{
    // Marks up to two rows from row onward, stopping at the combo's end. With pattern "*.doc" and
    // caption "&Letter", the rows become "*.doc (Letter)" and "*.doc's (Letter)", and each stores
    // its pattern and template index.
    QString name = WithoutAmpersands(m_context.TemplateCaptions[size_t(templateIndex)]).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("document");
    for (int pass = 0; pass < 2 && row + pass < Combo1->count(); ++pass) {
        const QString pattern = m_context.TemplatePatterns[size_t(templateIndex)] + (pass == 0 ? "" : "'s");
        Combo1->setItemText(row + pass, pattern + QStringLiteral(" (") + name + QLatin1Char(')'));
        Combo1->setItemData(row + pass, pattern, PatternRole);
        Combo1->setItemData(row + pass, templateIndex, TemplateRole);
    }
    // Puts the current pattern back in the edit field after the relabelling. The dropdown list is
    // then widened to its longest row plus a scroll bar.
    Combo1->setEditText(m_filePattern);
    Combo1->view()->setMinimumWidth(Combo1->view()->sizeHintForColumn(0) + Combo1->view()->verticalScrollBar()->sizeHint().width());
}

void mailopen::setConfirmCaption(const QString &caption)
{
    Command1_1->setText(caption);
}

void mailopen::setDialogCaption(const QString &caption)
{
    m_caption = WithoutAmpersands(caption);
    setWindowTitle(m_caption);
}

void mailopen::setRangeShown(bool shown)
{
    // The range starts as 1 to RecordCount each time it is shown.
    for (QWidget *w : std::initializer_list<QWidget *>{Text1[0], Text1[1], Line1, Command2})
        w->setVisible(shown);
    if (shown) {
        Text1[0]->setText(QStringLiteral("1"));
        Text1[1]->setText(QString::number(m_context.RecordCount));
    }
    // The width follows PageTabVisible[0] whether or not the range is shown.
    if (m_context.PageTabVisible[0])
        setWidthTwips(WidthWithPages);
}

void mailopen::setFolder(const QString &folder)
{
    // A path that is not a folder leaves m_folder as it was, but the lists are still refilled.
    if (QFileInfo(folder).isDir())
        m_folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    refreshFolders();
    refreshFiles();
}

void mailopen::setFileName(const QString &name)
{
    // A preset path brings its folder with it.
    const QFileInfo info(name);
    // Only a name with "/" whose folder exists moves the dialog; a bare name stays in the current
    // folder.
    if (name.contains('/') && info.absoluteDir().exists()) {
        m_folder = info.absolutePath();
        refreshFolders();
        refreshFiles();
    }
    // The blocker keeps the textChanged handler from overwriting DataFilePath with the bare name;
    // the full given name is stored instead.
    const QSignalBlocker block(txtSearchSpec);
    txtSearchSpec->setText(info.fileName());
    m_results.DataFilePath = name;
}

QString mailopen::ChosenFolder() const
{
    return m_folder.endsWith('/') ? m_folder : m_folder + '/';
}

QString mailopen::rangeFrom() const
{
    return Text1[0]->text();
}

QString mailopen::rangeTo() const
{
    return Text1[1]->text();
}

bool mailopen::allXmlTicked() const
{
    return Allxml->isChecked();
}

int mailopen::exec()
{
    // Each time shown.
    Allxml->hide();
    // Resetting the palette undoes any "all xml" highlight from the last use. Hidden page tabs
    // leave their boxes untouched, and a box is ticked only when its PageSelection entry is 1.
    filList->setPalette(palette());
    for (int i = 0; i < 5; ++i) {
        if (!m_context.PageTabVisible[size_t(i)])
            continue;
        SLPages[size_t(i)]->setText(m_context.PageTabCaption[size_t(i)]);
        SLPages[size_t(i)]->setVisible(true);
        SLPages[size_t(i)]->setFont(QFont(m_context.UiFontName));
        SLPages[size_t(i)]->setChecked(m_results.PageSelection[size_t(i)] == 1);
    }
    refreshFolders();
    refreshFiles();
    // focusFileName sets a one-shot flag, which is used up here.
    if (m_nameFirst) {
        m_nameFirst = false;
        txtSearchSpec->setFocus();
        txtSearchSpec->selectAll();
    }
    return QDialog::exec();
}

void mailopen::focusFileName()
{
    m_nameFirst = true;
}

void mailopen::refreshFolders()
{
    drvList->setText(m_folder);
    FillFolderList(dirList, m_folder);
}

void mailopen::refreshFiles()
{
    filList->clear();
    // Only files are listed, sorted by name regardless of case, and each must match the current
    // pattern.
    const QStringList files = QDir(m_folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files)
        if (MatchesFilePattern(name, m_filePattern))
            filList->addItem(name);
}

void mailopen::Combo1_Click()
{
    const int row = Combo1->currentIndex();
    // A row counts as a template row only while the edit text still equals that row's text;
    // otherwise the typed text itself is the pattern.
    const bool marked = row >= 0 && Combo1->itemText(row) == Combo1->currentText() &&
                        Combo1->itemData(row, TemplateRole).isValid();
    const QString picked = marked ? Combo1->itemData(row, PatternRole).toString() : Combo1->currentText();
    // Reset first, so a pattern that matches nothing below leaves ExportFormat at 0.
    m_results.ExportFormat = 0;
    m_filePattern = picked;
    refreshFiles();
    setWidthTwips(WidthPicked);
    if (marked) {
        // "'s" rows give ExportSingleFile 0 and plain rows give -1. The format is
        // FormatTemplateFirst plus the template index.
        m_results.ExportSingleFile = picked.endsWith(QLatin1String("'s")) ? 0 : -1;
        m_results.ExportFormat = FormatTemplateFirst + Combo1->itemData(row, TemplateRole).toInt();
        txtSearchSpec->setFocus();
        return;
    }

    // When the dialog carries the import caption (AppCaptions[39]), the template patterns below
    // are not looked at.
    const bool importing = !m_caption.isEmpty() && m_caption == WithoutAmpersands(m_context.AppCaptions[39]);
    // A listed row of a fixed type is that type, even where a template
    // shares its pattern (that template has marked rows of its own).
    bool fixedRow = false;
    // This runs only while the edit text equals the current row's text. fixedRow becomes true when
    // any row's pattern data equals picked.
    for (int k = 0; k < Combo1->count() && row >= 0 && Combo1->itemText(row) == Combo1->currentText(); ++k)
        fixedRow = fixedRow || Combo1->itemData(k, PatternRole).toString() == picked;
    if (!importing && !fixedRow) {
        // Plain patterns are tried across all ten templates before "'s" ones, and the first match
        // wins. With TemplatePatterns[2] "*.doc" and picked "*.doc's", pass 1 finds i = 2:
        // ExportSingleFile 0 and format FormatTemplateFirst + 2.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < 10; ++i) {
                const QString pattern = m_context.TemplatePatterns[size_t(i)];
                if (pattern.isEmpty() || picked != (pass == 0 ? pattern : pattern + "'s"))
                    continue;
                m_results.ExportSingleFile = pass == 0 ? -1 : 0;
                m_results.ExportFormat = FormatTemplateFirst + i;
                txtSearchSpec->setFocus();
                return;
            }
        }
    }

    // Every equal pattern sets its code, so a later row wins.
    const std::pair<QString, int> fixed[] = {
        {QStringLiteral("*.htm"), FormatWebPages},
        {QStringLiteral("*.htm's"), FormatWebPagesEach},
        {"*." + m_context.TextExtension, FormatDelimitedText},
        {QStringLiteral("*.php"), FormatPhpForm},
        {QStringLiteral("*.xml"), FormatXml},
        {QStringLiteral("*.xls"), FormatWorksheet},
        {QStringLiteral("*.rtf"), FormatPlainDocument},
        {QStringLiteral("*.pdf"), FormatPdf},
        {QStringLiteral("*.pdf's"), FormatPdfEach},
        {"*." + m_context.DataExtension, FormatDataSet},
    };
    // "*.xml" also shows the "all xml files" box, which exec hides again next time.
    for (const auto &[pattern, code] : fixed) {
        if (picked != pattern)
            continue;
        m_results.ExportFormat = code;
        if (pattern == QLatin1String("*.xml"))
            Allxml->show();
    }
    const int code = m_results.ExportFormat;
    // The window widens only when page boxes exist (SLPages[0] shown) and the format is text,
    // worksheet or PDF.
    if ((code == FormatDelimitedText || code == FormatWorksheet || code == FormatPdf || code == FormatPdfEach) &&
        !SLPages[0]->isHidden())
        setWidthTwips(WidthWithPages);
    txtSearchSpec->setFocus();
}

void mailopen::Text1_LostFocus()
{
    const auto first = [this] { return LeadingNumber(Text1[0]->text()); };
    const auto last = [this] { return LeadingNumber(Text1[1]->text()); };
    // Each lambda re-reads the box, so every step sees the changes before it. With 50 records, "0"
    // and "80" become "1" and "50"; "9" and "4" become "4" and "4".
    if (first() < 1)
        Text1[0]->setText(QStringLiteral("1"));
    if (first() > last())
        Text1[0]->setText(Text1[1]->text());
    if (last() > m_context.RecordCount)
        Text1[1]->setText(QString::number(m_context.RecordCount));
    if (first() > last())
        Text1[1]->setText(Text1[0]->text());
}

void mailopen::Command2_Click()
{
    Text1[0]->setText(QString::number(m_context.CurrentRecord));
    Text1[1]->setText(QString::number(m_context.CurrentRecord));
}

QString mailopen::resultPath() const
{
    const QString name = txtSearchSpec->text();
    // An empty name stays empty instead of becoming the folder. A name is joined to m_folder, and
    // an absolute name stays as it is.
    if (name.isEmpty())
        return name;
    return QDir(m_folder).absoluteFilePath(name);
}

bool mailopen::nameConfirmed()
{
    // With no ConfirmName hook set, any name is accepted.
    if (!ConfirmName)
        return true;
    const platform::MessageOwner owner(this);
    if (ConfirmName(resultPath()))
        return true;
    txtSearchSpec->setFocus();
    txtSearchSpec->selectAll();
    return false;
}

void mailopen::Command1_Click(int index)
{
    // Confirming without a name would close the dialog having done nothing.
    if (index == 1 && txtSearchSpec->text().trimmed().isEmpty()) {
        const platform::MessageOwner owner(this);
        platform::MsgBox(NoFileNameText(), platform::vbExclamation, m_caption);
        txtSearchSpec->setFocus();
        return;
    }
    if (index == 1 && !nameConfirmed())
        return;
    setWidthTwips(WidthClosed);
    // Only a confirm turns the result into a full path; done clears it for every other end.
    if (index == 1)
        m_results.DataFilePath = resultPath();
    finish(index == 1);
}

void mailopen::dirList_Change()
{
    refreshFolders();
    refreshFiles();
    // After a folder change the result holds only the bare name from the box.
    m_results.DataFilePath = txtSearchSpec->text();
}

void mailopen::filList_Click()
{
    // setText goes through the textChanged handler, so DataFilePath follows the picked file.
    if (QListWidgetItem *item = filList->currentItem())
        txtSearchSpec->setText(item->text());
}

void mailopen::filList_DblClick()
{
    // No empty-name check here: the click has just put a listed file's name in the box.
    filList_Click();
    if (!nameConfirmed())
        return;
    m_results.DataFilePath = resultPath();
    finish(true);
}

void mailopen::Allxml_Click()
{
    // Ticking paints the list background in the highlight colour; unticking restores the dialog
    // palette.
    QPalette pal = palette();
    if (Allxml->isChecked())
        pal.setColor(QPalette::Base, pal.color(QPalette::Highlight));
    filList->setPalette(pal);
}

void mailopen::SLPages_Click(int index)
{
    m_results.PageSelection[size_t(index)] = SLPages[size_t(index)]->isChecked() ? 1 : 0;
}

void mailopen::finish(bool accepted)
{
    done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

// However the dialog ends (a button, Escape, the close box), the next use
// starts narrow: Open and Save show no page boxes left from Export. Every
// end but a confirmed name cancels: the name box has copied what was typed
// into the result, and a command reading it would go ahead with it.
void mailopen::done(int result)
{
    setWidthTwips(WidthClosed);
    if (result != QDialog::Accepted)
        m_results.DataFilePath.clear();
    QDialog::done(result);
}

void mailopen::OpenFolder(QListWidgetItem *item)
{
    if (!item)
        return;
    // cleanPath folds any ".." in the joined path, so the new folder is a plain absolute path.
    const QString name = item->data(Qt::UserRole).toString();
    m_folder = QDir::cleanPath(QDir(m_folder).absoluteFilePath(name));
    dirList_Change();
}

// The folder typed into the folder box, taken from the folder shown ("~"
// the home folder).
void mailopen::GoToTypedFolder()
{
    const QString typed = drvList->text().trimmed();
    const QString folder = controls::TypedPath(m_folder, typed);
    // On an empty or non-folder entry the dialog beeps, restores the shown folder and stays where
    // it is.
    if (typed.isEmpty() || !QFileInfo(folder).isDir()) {
        QApplication::beep();
        drvList->setText(m_folder);
        drvList->selectAll();
        return;
    }
    m_folder = folder;
    dirList_Change();
}

bool mailopen::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are filtered; every other event goes on as usual.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Enter in the folder box or the folder list moves between folders; it
    // neither confirms nor closes the dialog.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (watched == dirList) {
            OpenFolder(dirList->currentItem());
            return true;
        }
        if (watched == drvList) {
            GoToTypedFolder();
            return true;
        }
    }
    const QString text = key->text();
    // A typed refused character is swallowed here; a pasted one is stripped by the textChanged
    // handler.
    if (watched == txtSearchSpec && text.size() == 1 && kRefusedInName.contains(text[0]))
        return true;
    // Printable non-digit keys are dropped in the range boxes; keys like Backspace, with empty or
    // non-printable text, pass through.
    if ((watched == Text1[0] || watched == Text1[1]) && !text.isEmpty() && text[0].isPrint() && !text[0].isDigit())
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace engine
