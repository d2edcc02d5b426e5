/*
 * Implements the designer's own modal file dialog, laid out in twips and converted to pixels, with
 * its name box, file list, folder box and folder list on every use, plus an icon chooser, icon
 * preview and file-properties window when the builder widens it. The caller calls Prepare,
 * optionally SetFolder, SetName and SetBuilderMode, then shows the dialog; each showing runs
 * Form_Activate, which re-applies the design's font and language texts and re-reads the lists.
 * Folder moves go through EnterFolder and typed paths through TakeTypedPath. The result is left in
 * m_projectPath and m_folder for the caller, and is emptied on Cancel or Escape.
 */
#include "designer/shell/FileDialog.h"

#include "controls/FolderList.h"
#include "controls/MyFrame.h"
#include "designer/shell/FileProp.h"
#include "designer/shell/ShellContext.h"
#include "platform/ImageResources.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"
#include "platform/Units.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace designer::shell {

namespace {

// The dialog's fixed height in twips; setWidthTwips pairs it with each width the dialog takes.
constexpr int DesignHeight = 2955;
// Characters no typed name may hold. A slash may stand: a typed path
// chooses its folder too.
const QString RefusedInName = QStringLiteral("|*\":<>?\\");
// How long a typed path may be; a bare name keeps to NameLength.
constexpr int PathLength = 254;
// Looked up in the designer's program folder by Image1_Click.
const QString IconEditorName = QStringLiteral("IconEditor.exe");

// Reads a little-endian 16-bit word at offset at, as the icon header stores it; for example bytes
// 0x01 0x00 give 1. The caller must ensure at + 1 is inside bytes.
quint16 Word(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
}

} // namespace

// Reads the icon header fields at their standard offsets: the resource type word at 2, and the
// first directory entry's width byte at 6, height byte at 7 and colour count plus reserved byte at
// 8.
bool IconMeetsStandard(const QByteArray &start)
{
    // The header and the whole first image entry must be there.
    if (start.size() < IconStartSize)
        return false;
    const QByteArray &bytes = start;
    const quint16 type = Word(bytes, 2);
    const int width = quint8(bytes[6]);
    const int height = quint8(bytes[7]);
    // The colour count and the reserved byte after it, as one word.
    const quint16 colours = Word(bytes, 8);
    // Because the colour byte and the reserved byte are compared as one word, a nonzero reserved
    // byte also refuses the icon.
    return type == 1 && width == 32 && height == 32 && colours == 16;
}

QString IconRefusedText()
{
    return QStringLiteral("Icon does not meet Certain Windows Standards, 16 Color by 32x32 Pixel Size");
}

mailopen::mailopen(ShellContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_folder(QDir::homePath())
{
    setObjectName(QStringLiteral("mailopen"));
    // A fixed border without a control box: it closes through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    setFont(font);

    Frame1 = new controls::MyFrame(this);
    Frame1->setBorderStyle(controls::MyFrame::GroupFrame);
    txtSearchSpec = new QLineEdit(this);
    txtSearchSpec->setObjectName(QStringLiteral("txtSearchSpec"));
    // Paths may be up to PathLength characters; the textChanged handler below still cuts a bare
    // name to NameLength.
    txtSearchSpec->setMaxLength(PathLength);
    filList = new QListWidget(this);
    filList->setObjectName(QStringLiteral("filList"));
    Frame2 = new controls::MyFrame(this);
    Frame2->setBorderStyle(controls::MyFrame::GroupFrame);
    drvList = new QLineEdit(this);
    drvList->setObjectName(QStringLiteral("drvList"));
    // Lets Enter in the folder box open the typed folder, handled in eventFilter.
    drvList->installEventFilter(this);
    dirList = new QListWidget(this);
    dirList->setObjectName(QStringLiteral("dirList"));
    Command1_1 = new QPushButton(this);
    Command1_1->setObjectName(QStringLiteral("Command1_1"));
    Command1_1->setDefault(true);
    Command1_2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1_2->setObjectName(QStringLiteral("Command1_2"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("Edit Icon..."));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->hide();
    // Image1 is a label, so clicks reach Image1_Click through eventFilter instead of a clicked
    // signal.
    Image1->installEventFilter(this);
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSize(9);
    bold.setBold(true);
    File1->setFont(bold);
    File1->hide();
    Bit64 = new QCheckBox(QStringLiteral("Create Setup File"), this);
    Bit64->setObjectName(QStringLiteral("Bit64"));
    Bit64->setToolTip(QStringLiteral("Create 64bit Software..."));
    Command2 = new QPushButton(QStringLiteral("File Properties"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    // Positions are in twips, so the layout keeps its proportions at any screen density.
    place(Frame1, 60, 60, 3015, 2400);
    place(txtSearchSpec, 180, 330, 2475, 345);
    place(filList, 180, 690, 2775, 1665);
    place(Frame2, 3150, 60, 2805, 2400);
    place(drvList, 3270, 330, 2175, 345);
    place(dirList, 3270, 690, 2535, 1620);
    place(Command1_1, 4800, 2520, 1095, 375);
    place(Command1_2, 3600, 2520, 1095, 375);
    place(Image1, 6000, 90, 480, 480);
    place(File1, 6030, 675, 2655, 1380);
    place(Bit64, 6525, 360, 2085, 240);
    place(Command2, 6750, 2115, 1905, 330);
    // The frames lie under the controls they group.
    Frame1->lower();
    Frame2->lower();

    txtSearchSpec->installEventFilter(this);
    // Setting the cleaned text fires this handler again, and the second pass stores it. For
    // example, pasting "a*b" sets "ab", then m_projectPath becomes "ab". Text with a "/" is not
    // cut to NameLength, so a path can reach PathLength.
    connect(txtSearchSpec, &QLineEdit::textChanged, this, [this](const QString &text) {
        // What cannot stand in a name never stays, pasted either.
        QString clean = text;
        for (QChar c : RefusedInName)
            clean.remove(c);
        if (!clean.contains(QLatin1Char('/')))
            clean.truncate(NameLength);
        if (clean != text)
            txtSearchSpec->setText(clean);
        else
            m_projectPath = text;
    });
    dirList->installEventFilter(this);
    // The item's user data holds the entry name, resolved against the folder now shown.
    connect(dirList, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        EnterFolder(QDir(m_folder).absoluteFilePath(item->data(Qt::UserRole).toString()));
    });
    connect(filList, &QListWidget::itemClicked, this, [this](QListWidgetItem *) { filList_Click(); });
    connect(filList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { filList_DblClick(); });
    connect(Command1_1, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(Command1_2, &QPushButton::clicked, this, [this] { Command1_Click(2); });
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem *) { File1_Click(); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { File1_DblClick(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // The dialog starts at NormalWidth; SetBuilderMode(false) later gives ClosedWidth instead.
    setWidthTwips(NormalWidth);
}

void mailopen::place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(platform::TwipsToPixelsRounded(left), platform::TwipsToPixelsRounded(top),
                   platform::TwipsToPixelsRounded(width), platform::TwipsToPixelsRounded(height));
}

void mailopen::setWidthTwips(int twips)
{
    m_widthTwips = twips;
    // The height never changes; only the width switches between the normal and builder layouts.
    setFixedSize(platform::TwipsToPixelsRounded(twips), platform::TwipsToPixelsRounded(DesignHeight));
}

void mailopen::Prepare(const QString &patterns, const QString &title, const QString &okCaption)
{
    // Kept so that every refreshFiles, including one after a folder change, filters with the same
    // patterns.
    m_patterns = patterns;
    // The titles are menu captions: their access-key marks do not show.
    setWindowTitle(QString(title).remove(QLatin1Char('&')));
    Command1_1->setText(okCaption);
    refreshFiles();
}

void mailopen::SetBuilderMode(bool on)
{
    m_builderMode = on;
    // Leaving builder mode sets ClosedWidth, not the constructor's NormalWidth.
    setWidthTwips(on ? BuilderWidth : ClosedWidth);
    File1->setVisible(on);
    Image1->setVisible(on);
    if (on) {
        refreshIcons();
        showIcon();
    }
}

void mailopen::SetFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // A path that is not a folder leaves m_folder as it was, but the lists are still refilled from
    // it.
    if (info.isDir())
        m_folder = QDir::cleanPath(info.absoluteFilePath());
    refreshFolders();
    refreshFiles();
}

void mailopen::SetName(const QString &name)
{
    txtSearchSpec->setText(name);
}

QString mailopen::ChosenPath() const
{
    if (m_projectPath.isEmpty())
        return {};
    // The root "/" already ends with a slash, so "/" and "x.vmf" give "/x.vmf", not "//x.vmf".
    return m_folder.endsWith(QLatin1Char('/')) ? m_folder + m_projectPath
                                               : m_folder + QLatin1Char('/') + m_projectPath;
}

QString mailopen::IconsFolder() const
{
    return m_context.folders.IconsFolder();
}

void mailopen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base class, so every showing refreshes the fonts, texts and lists.
    Form_Activate();
}

void mailopen::Form_Activate()
{
    // An empty font name leaves the controls' own Arial 9.
    const QString fontName = m_context.design.Form8.Fonttext;
    if (!fontName.isEmpty()) {
        for (QWidget *w : std::initializer_list<QWidget *>{Command1_1, Command1_2, txtSearchSpec, filList, File1,
                                                           dirList}) {
            QFont f = w->font();
            f.setFamily(fontName);
            w->setFont(f);
        }
        Frame1->setFontName(fontName);
        Frame2->setFontName(fontName);
    }
    const LanguageState &l = m_context.language;
    Frame1->setCaption(l.Text(51));
    Frame2->setCaption(l.Text(52));
    // Language text 4 replaces "Cancel" only when the language supplies one.
    if (!l.Text(4).isEmpty())
        Command1_2->setText(l.Text(4));
    if (m_builderMode)
        refreshIcons();
    // Re-reads the folder and the files on every showing, and takes the name box's text as the
    // current result.
    dirList_Change();
    // Every showing waits for a name, wherever the last one left the focus.
    txtSearchSpec->setFocus();
}

void mailopen::refreshFolders()
{
    drvList->setText(m_folder);
    controls::FillFolderList(dirList, m_folder);
}

void mailopen::refreshFiles()
{
    filList->clear();
    // The list shows hidden files too.
    const QStringList files = QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System,
                                                       QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files)
        if (controls::MatchesFilePatterns(name, m_patterns))
            filList->addItem(name);
}

void mailopen::refreshIcons()
{
    File1->clear();
    // Re-read from the Icons folder on each showing in builder mode, so icons added meanwhile
    // appear.
    const QStringList icons = QDir(IconsFolder()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : icons)
        if (controls::MatchesFilePattern(name, QStringLiteral("*.ico")))
            File1->addItem(name);
}

void mailopen::showIcon()
{
    QImage picture;
    const QByteArray &chosen = m_context.design.Settings.IconBytes;
    // No icon chosen: the programs get the default one.
    const QByteArray bytes = chosen.isEmpty() ? platform::DefaultIconFile() : chosen;
    picture.loadFromData(bytes, "ICO");
    // An icon that does not decode leaves an empty preview instead of the previous picture.
    Image1->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

void mailopen::dirList_Change()
{
    refreshFolders();
    refreshFiles();
    // The name box may have been filled while the signal was blocked or before the dialog was
    // shown, so the result is re-read here.
    m_projectPath = txtSearchSpec->text();
}

void mailopen::filList_Click()
{
    if (QListWidgetItem *item = filList->currentItem())
        txtSearchSpec->setText(item->text());
}

void mailopen::filList_DblClick()
{
    filList_Click();
    m_projectPath = txtSearchSpec->text();
    // The dialog closes before the box is cleared, so m_projectPath still holds the chosen name.
    finish(true);
    // The next use starts with an empty name box.
    const QSignalBlocker block(txtSearchSpec);
    txtSearchSpec->clear();
}

void mailopen::Command1_Click(int index)
{
    // A typed path that opens a folder or is refused returns false, and the dialog stays open.
    if (index == 1 && !TakeTypedPath())
        return;
    // Cancel (index 2) always leaves an empty result.
    m_projectPath = index == 1 ? txtSearchSpec->text() : QString();
    finish(index == 1);
}

bool mailopen::EnterFolder(const QString &path)
{
    const QFileInfo folder(QDir::cleanPath(path));
    // A folder that cannot be listed is not entered.
    const bool entered = folder.isDir() && folder.isExecutable();
    if (entered)
        m_folder = folder.absoluteFilePath();
    // Runs even when the folder was not entered, so the lists re-read the folder still shown.
    dirList_Change();
    return entered;
}

QString mailopen::TypedPath(const QString &text) const
{
    return controls::TypedPath(m_folder, text);
}

bool mailopen::TakeTypedPath()
{
    const QString text = txtSearchSpec->text();
    // A bare name has no folder part and is taken as typed.
    if (!text.contains(QLatin1Char('/')))
        return true;
    const QString path = TypedPath(text);
    const QFileInfo typed(path);
    if (typed.isDir()) {
        // A folder is opened, as a double click on it in the folder list.
        if (EnterFolder(path))
            txtSearchSpec->clear();
        // The dialog stays open after a folder was opened, waiting for a file name in it.
        return false;
    }
    const QFileInfo folder(typed.absolutePath());
    // A trailing "/" that did not name a folder, or a parent that is missing or cannot be listed,
    // is refused. The message names the whole typed path in the first case and the parent folder
    // otherwise.
    if (text.endsWith(QLatin1Char('/')) || !folder.isDir() || !folder.isExecutable()) {
        platform::MsgBox(QStringLiteral("The folder %1 cannot be opened.")
                             .arg(text.endsWith(QLatin1Char('/')) ? path : folder.absoluteFilePath()),
                         platform::vbExclamation);
        return false;
    }
    // The file name part must keep to NameLength even though the whole path may be longer.
    if (typed.fileName().size() > NameLength) {
        platform::MsgBox(QStringLiteral("A name holds at most %1 characters.").arg(NameLength), platform::vbExclamation);
        return false;
    }
    EnterFolder(folder.absoluteFilePath());
    // Setting the bare name fires the name-box handler, which stores it in m_projectPath.
    txtSearchSpec->setText(typed.fileName());
    return true;
}

void mailopen::File1_Click()
{
    QListWidgetItem *item = File1->currentItem();
    if (!item)
        return;
    AppSettings &settings = m_context.design.Settings;
    const QString path = QDir(IconsFolder()).filePath(item->text());
    // The path is stored before the check, so a double click opens the editor on this file whether
    // or not it passed.
    settings.IconPath = path;
    // The whole file, when it is short enough to be an icon at all; its
    // first image must hold all the bits a program's icon takes.
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(platform::LongestIconFile + 1);
    // A file that cannot be opened leaves bytes empty, which fails the header check and gets the
    // same message.
    if (!IconMeetsStandard(bytes.left(IconStartSize)) || platform::IconFileBits(bytes).isEmpty()) {
        platform::MsgBox(IconRefusedText());
        return;
    }
    settings.IconBytes = bytes;
    // Only an accepted icon replaces the design's icon bytes and marks the design changed.
    m_context.state.DesignModified = true;
    showIcon();
}

void mailopen::File1_DblClick()
{
    Image1_Click();
}

void mailopen::Image1_Click()
{
    const QString editor = QDir(m_context.folders.Program).filePath(IconEditorName);
    // A missing editor is reported instead of being started.
    if (!QFileInfo(editor).isFile()) {
        platform::MsgBox(QStringLiteral("The icon editor was not found: %1").arg(editor), platform::vbInformation);
        return;
    }
    if (!platform::StartProgram(editor, {m_context.design.Settings.IconPath}))
        platform::MsgBox(QStringLiteral("The icon editor could not be started: %1").arg(editor),
                         platform::vbInformation);
}

FileProp &mailopen::FileProperties()
{
    if (!m_fileProp)
        m_fileProp = new FileProp(m_context.design.FileProp, [this] { m_context.state.DesignModified = true; }, this);
    return *m_fileProp;
}

void mailopen::Command2_Click()
{
    FileProp &window = FileProperties();
    window.exec();
}

void mailopen::finish(bool accepted)
{
    // The flag is raised only while done runs, so reject below keeps the result during an OK or a
    // double click.
    m_finishing = true;
    done(accepted ? QDialog::Accepted : QDialog::Rejected);
    m_finishing = false;
}

void mailopen::reject()
{
    // Escape or closing the window ends here with an empty result, as Cancel gives.
    if (!m_finishing)
        m_projectPath.clear();
    QDialog::reject();
}

bool mailopen::eventFilter(QObject *watched, QEvent *event)
{
    // The release, not the press, opens the editor, and the event goes no further.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        Image1_Click();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in the folder list or the folder box opens the folder; it
    // never presses OK.
    if (enter && watched == dirList) {
        if (QListWidgetItem *item = dirList->currentItem())
            emit dirList->itemActivated(item);
        return true;
    }
    if (enter && watched == drvList) {
        // The typed text is resolved against the shown folder, so a relative name like "sub" opens
        // a folder inside it.
        if (!EnterFolder(TypedPath(drvList->text())))
            platform::MsgBox(QStringLiteral("The folder %1 cannot be opened.").arg(TypedPath(drvList->text())),
                             platform::vbExclamation);
        return true;
    }
    if (watched != txtSearchSpec)
        return QDialog::eventFilter(watched, event);
    if (enter) {
        // A typed folder opens at once; otherwise Enter moves to OK.
        const QString text = txtSearchSpec->text();
        // A typed folder opens at once; any other text moves focus to OK, so a second Enter
        // presses it.
        if (text.contains(QLatin1Char('/')) && QFileInfo(TypedPath(text)).isDir())
            TakeTypedPath();
        else
            Command1_1->setFocus();
        return true;
    }
    const QString text = key->text();
    // A refused character typed alone is swallowed here; pasted ones are removed by the
    // textChanged handler.
    if (text.size() == 1 && RefusedInName.contains(text[0]))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace designer::shell
