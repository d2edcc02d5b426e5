#include "engine/recordpage/Form10.h"

#include "controls/FolderList.h"
#include "engine/exchange/mailopen.h"
#include "engine/pdfmail/JpegPicture.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "platform/Units.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace engine {

namespace {

// The types the dialog reads (the field shows any of them).
constexpr auto kPicturePattern = "*.bmp; *.gif; *.jpg;*.jpeg;*.png";
constexpr int kPictureNameWidth = 8; // characters of a picture file's name in the record
constexpr int kCopyNames = 10000;    // four-digit names a copy can take

QRect Twips(int left, int top, int width, int height)
{
    return QRect(platform::TwipsToPixelsRounded(left), platform::TwipsToPixelsRounded(top),
                 platform::TwipsToPixelsRounded(width), platform::TwipsToPixelsRounded(height));
}

bool Matches(const QString &name, const QString &patterns)
{
    for (const QString &p : patterns.split(';', Qt::SkipEmptyParts))
        if (MatchesFilePattern(name, p.trimmed()))
            return true;
    return false;
}

// Restores the normal pointer however a step ends.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

QString CopiedPictureName(int counter, const QString &fileName)
{
    return QStringLiteral("%1").arg(counter % 10000, 4, 10, QLatin1Char('0')) + fileName.right(4);
}

Form10::Form10(PictureDialogHost &host, const PictureDialogContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_host(host), m_context(context), m_folder(QDir::currentPath())
{
    setModal(true);
    setFixedSize(Twips(0, 0, 8850, 3045).size());
    setWindowTitle(tr("Insert Picture..."));

    Label1_2 = new QLabel(tr("Picture Name:"), this);
    Label1_2->setGeometry(Twips(120, 120, 2160, 255));
    // A name or a path may be typed as well as picked.
    txtSearchSpec = new QLineEdit(this);
    txtSearchSpec->installEventFilter(this);
    txtSearchSpec->setGeometry(Twips(120, 360, 2160, 345));
    filList = new QListWidget(this);
    filList->setGeometry(Twips(120, 720, 2160, 1665));
    Label1_3 = new QLabel(tr("&Directories:"), this);
    Label1_3->setGeometry(Twips(2400, 120, 2160, 255));
    dirList = new QListWidget(this);
    dirList->setGeometry(Twips(2400, 360, 2160, 2025));
    Label1_0 = new QLabel(tr("List Files of &Type:"), this);
    Label1_0->setGeometry(Twips(120, 2430, 2160, 255));
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->addItems({QStringLiteral("*.bmp"), QStringLiteral("*.jpg;*.jpeg"), QStringLiteral("*.gif"),
                      QStringLiteral("*.png"), QStringLiteral("*.*")});
    Combo1->setEditText(QStringLiteral("*.BMP;*.GIF;*.JPG;*.JPEG;*.PNG"));
    Combo1->setGeometry(Twips(120, 2640, 2160, 315));
    Label1_1 = new QLabel(tr("Dri&ves:"), this);
    Label1_1->setGeometry(Twips(2400, 2430, 2160, 255));
    drvList = new QLineEdit(this); // there are no drives here: the folder's path, which may be typed
    drvList->installEventFilter(this);
    drvList->setGeometry(Twips(2400, 2640, 2160, 315));
    Image1 = new QLabel(this);
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    Image1->setGeometry(Twips(4680, 120, 2265, 1875));
    rRatio = new QCheckBox(tr("Ratio"), this);
    rRatio->setGeometry(Twips(4680, 2100, 1100, 255));
    Rsize = new QCheckBox(tr("Resize"), this);
    Rsize->setGeometry(Twips(5850, 2100, 1100, 255));
    static const char *const captions[3] = {"Clear", "Load", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        Command1[size_t(i)] = new QPushButton(tr(captions[i]), this);
        Command1[size_t(i)]->setGeometry(Twips(7110, 120 + i * 480, 1575, 375));
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    QFont bold = Command1[1]->font();
    bold.setBold(true);
    Command1[1]->setFont(bold);

    connect(Rsize, &QCheckBox::clicked, this, &Form10::Rsize_Click);
    connect(rRatio, &QCheckBox::clicked, this, &Form10::rRatio_Click);
    connect(filList, &QListWidget::itemClicked, this, [this] { filList_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(dirList, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        setFolder(QDir(m_folder).absoluteFilePath(item->data(Qt::UserRole).toString()));
    });

    // Loading: fonts, the blank preview, and the two boxes as last left.
    QFont ui(m_context.UiFontName);
    for (QWidget *w : std::initializer_list<QWidget *>{this, Label1_0, Label1_1, Label1_2, Label1_3, filList, dirList,
                                                       Combo1, drvList, Command1[0], Command1[1], Command1[2]})
        w->setFont(w == Command1[1] ? bold : ui);
    setPreview(m_host.blankPicture());
    const auto stored = [this](const char *key) {
        return platform::GetSetting(m_context.AppTitle, "Settings", m_context.AppName + key, "1").toString() != "0";
    };
    Rsize->setChecked(stored("Resize"));
    Rsize_Click();
    rRatio->setChecked(stored("Ratio"));
    rRatio_Click();
    m_pattern = Combo1->currentText();
    setFolder(m_folder.isEmpty() ? QDir::currentPath() : m_folder);
}

void Form10::showEvent(QShowEvent *event)
{
    // Every activation: captions from the application's texts.
    const auto caption = [this](int i, QWidget *w, auto set) {
        if (!m_context.AppCaptions[size_t(i)].isEmpty())
            set(w, m_context.AppCaptions[size_t(i)]);
    };
    const auto label = [](QWidget *w, const QString &t) { static_cast<QLabel *>(w)->setText(t); };
    const auto button = [](QWidget *w, const QString &t) { static_cast<QPushButton *>(w)->setText(t); };
    caption(11, Label1_2, label);
    caption(12, Label1_3, label);
    caption(13, Label1_0, label);
    caption(14, Label1_1, label);
    caption(15, Command1[0], button);
    caption(16, Command1[2], button);
    caption(17, Command1[1], button);
    if (!m_context.AppCaptions[18].isEmpty())
        setWindowTitle(m_context.AppCaptions[18]);
    openOnField();
    QDialog::showEvent(event);
}

// The dialog opens on the field's own stored picture, picked in the pictures
// folder; a field without one opens with nothing picked, so Load cannot
// bring in the file picked for another record.
void Form10::openOnField()
{
    const QString stored = m_host.pictureFile(CurrentPictureField);
    const QString pics = m_host.picturesFolder();
    const bool has = !stored.isEmpty() && !pics.isEmpty() && QFileInfo(pics + stored).isFile();
    if (has)
        m_folder = QDir::cleanPath(QFileInfo(pics).absoluteFilePath());
    m_pattern = inPicturesFolder() ? QStringLiteral("*.*") : Combo1->currentText();
    refreshLists();
    txtSearchSpec->clear();
    filList->setCurrentRow(-1);
    setPreview(m_host.blankPicture());
    if (!has)
        return;
    const QList<QListWidgetItem *> found = filList->findItems(stored, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        filList->setCurrentItem(found.first());
        filList_Click();
    }
}

// Names differing in letter case are different folders here: only the
// pictures folder itself counts.
bool Form10::inPicturesFolder() const
{
    const QString pics = QFileInfo(m_host.picturesFolder()).canonicalFilePath();
    return !pics.isEmpty() && QFileInfo(m_folder).canonicalFilePath() == pics;
}

// A file of the pictures folder is only linked when the record can hold its
// name; another one is brought in as a new file.
bool Form10::isLinkable(const QString &name) const
{
    return name.size() <= kPictureNameWidth && QFileInfo(QDir(m_folder).absoluteFilePath(name)).isFile();
}

void Form10::setFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return; // an unreadable folder leaves the lists as they were
    m_folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The picture files of the data set have no extension.
    m_pattern = inPicturesFolder() ? QStringLiteral("*.*") : Combo1->currentText();
    refreshLists();
}

void Form10::refreshLists()
{
    drvList->setText(m_folder);
    FillFolderList(dirList, m_folder);
    const QDir dir(m_folder);
    filList->clear();
    const QString pattern = m_pattern.isEmpty() ? QString::fromLatin1(kPicturePattern) : m_pattern;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (Matches(name, pattern))
            filList->addItem(name);
}

void Form10::Combo1_Click()
{
    m_pattern = Combo1->currentText();
    refreshLists();
}

void Form10::setPreview(const QImage &picture)
{
    m_preview = picture;
    Image1->setPixmap(QPixmap::fromImage(picture));
}

void Form10::filList_Click()
{
    QListWidgetItem *item = filList->currentItem();
    if (!item)
        return;
    txtSearchSpec->setText(item->text());
    showFilePreview(item->text());
}

void Form10::showFilePreview(const QString &name)
{
    QImageReader reader(QDir(m_folder).absoluteFilePath(name));
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (!picture.isNull())
        setPreview(picture);
}

// A typed name is taken as the file list would give it: relative to the
// folder shown, "~" standing for the home folder.
bool Form10::takeTypedName()
{
    const QString text = txtSearchSpec->text();
    if (text.isEmpty())
        return true; // nothing chosen: Load brings nothing in
    const QListWidgetItem *picked = filList->currentItem();
    if (picked && picked->text() == text)
        return true;
    const QString path = controls::TypedPath(m_folder, text);
    const QFileInfo typed(path);
    if (typed.isDir()) {
        setFolder(path);
        if (m_folder == path)
            txtSearchSpec->clear();
        else
            platform::MsgBox(tr("The folder %1 cannot be opened.").arg(path), platform::vbExclamation);
        return false;
    }
    if (!typed.isFile()) {
        platform::MsgBox(tr("There is no file %1. The field keeps its picture; pick a file from the list, or type "
                            "the name or the whole path of one.")
                             .arg(path),
                         platform::vbExclamation);
        return false;
    }
    // The file's own folder becomes the folder shown, so a file of the
    // pictures folder is linked as a picked one is. Where it cannot be shown,
    // Load would take the name in the folder shown before.
    setFolder(typed.absolutePath());
    if (m_folder != QDir::cleanPath(typed.absolutePath())) {
        platform::MsgBox(tr("The folder %1 cannot be opened, so the picture %2 cannot be loaded from it. The field "
                            "keeps its picture; copy the picture into a folder that can be opened.")
                             .arg(typed.absolutePath(), typed.fileName()),
                         platform::vbExclamation);
        return false;
    }
    txtSearchSpec->setText(typed.fileName());
    const QList<QListWidgetItem *> listed = filList->findItems(typed.fileName(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    filList->setCurrentItem(listed.isEmpty() ? nullptr : listed.first());
    setPreview(m_host.blankPicture());
    showFilePreview(typed.fileName());
    return true;
}

void Form10::goToTypedFolder()
{
    const QString path = controls::TypedPath(m_folder, drvList->text().trimmed());
    setFolder(path);
    if (m_folder != path) {
        platform::MsgBox(tr("The folder %1 cannot be opened.").arg(path), platform::vbExclamation);
        drvList->setText(m_folder);
    }
    drvList->selectAll();
}

bool Form10::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the folder box opens the folder typed; in the name box
        // it loads (or opens) what is typed, as the Load button does.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == drvList) {
            goToTypedFolder();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == txtSearchSpec) {
            Command1_Click(1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Form10::Rsize_Click()
{
    rRatio->setChecked(false);
}

void Form10::rRatio_Click()
{
    if (!Rsize->isChecked())
        rRatio->setChecked(false);
}

void Form10::Command1_Click(int index)
{
    switch (index) {
    case 0: { // Clear
        m_host.replacePictureFile(CurrentPictureField, QString());
        setPreview(m_host.blankPicture());
        m_host.showFieldPicture(CurrentPictureField, m_host.blankPicture());
        break;
    }
    case 1:
        if (!takeTypedName())
            break; // a folder opened, or a missing file told: the dialog stays
        hide();
        loadPicture();
        done(Accepted);
        break;
    default:
        DataFilePath.clear();
        done(Rejected);
        break;
    }
}

bool Form10::loadPicture()
{
    BusyPointer busy;
    QCoreApplication::processEvents();
    m_host.LockRecord();
    const QString chosen = txtSearchSpec->text();
    if (chosen.isEmpty())
        return false;
    const int field = CurrentPictureField;

    // A file of the data set's own pictures folder is only linked.
    if (inPicturesFolder() && isLinkable(chosen)) {
        m_host.setPictureFile(field, chosen);
        m_host.showFieldPicture(field, m_preview);
        return true;
    }

    const QString source = QDir(m_folder).absoluteFilePath(chosen);
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        platform::MsgBox(tr("The picture \"%1\" could not be read.").arg(chosen), platform::vbExclamation);
        return false;
    }
    const QSize twips = m_host.fieldSizeTwips(field);
    const QSize size(platform::TwipsToPixelsRounded(twips.width()), platform::TwipsToPixelsRounded(twips.height()));
    const bool resize = Rsize->isChecked();
    const QImage composed = ComposeFieldPicture(picture, size, resize && rRatio->isChecked());
    const QString folder = m_host.picturesFolder();

    // What an earlier copy left when it ended before its record was saved.
    m_host.clearUnsavedPictures();
    QString name;
    try {
        name = m_host.claimPictureFile();
        if (resize)
            SavePictureAsJpeg(composed, folder + name, m_host.windowCaption());
        else
            name = storeCopy(source, chosen, name);
    } catch (const platform::RuntimeError &e) {
        if (!name.isEmpty())
            m_host.dropPictureFile(name);
        platform::MsgBox(e.number() == platform::ErrDiskFull ? m_context.DiskFullText
                                                             : tr("The picture could not be stored (error %1).").arg(e.number()),
                         platform::vbExclamation);
        return false;
    }

    m_host.replacePictureFile(field, name);
    // The field shows the picture its file holds, so Full View shows that
    // picture at its own size (without Resize the file is the chosen one).
    m_host.showFieldPicture(field, resize ? composed : picture);
    return true;
}

// An unchanged copy of the chosen file: a JPEG under its reserved 8-digit
// name, anything else under the counter's last four digits and its own
// ending. The reserved name is then given back, and a copy name that is
// taken moves the counter on to a free one. Returns the name written.
QString Form10::storeCopy(const QString &source, const QString &chosen, QString name)
{
    const QString folder = m_host.picturesFolder();
    const QByteArray bytes = platform::ReadFileWhole(source);
    if (chosen.toLower().contains(QLatin1String(".jpg"))) {
        platform::WriteFileWhole(folder + name, bytes, false, platform::Replaces::OwnFile);
        return name;
    }
    for (int tries = 0; tries < kCopyNames; ++tries) {
        const QString copy = CopiedPictureName(name.toInt(), chosen);
        bool written = false;
        try {
            written = m_host.writeNewPictureFile(copy, bytes);
        } catch (const platform::RuntimeError &) {
            m_host.dropPictureFile(name);
            throw;
        }
        m_host.dropPictureFile(name);
        if (written)
            return copy;
        name = m_host.claimPictureFile();
    }
    m_host.dropPictureFile(name);
    throw platform::RuntimeError(platform::ErrPathFileAccess, folder);
}

void Form10::closeEvent(QCloseEvent *event)
{
    platform::SaveSetting(m_context.AppTitle, "Settings", m_context.AppName + "Resize", Rsize->isChecked() ? "1" : "0");
    platform::SaveSetting(m_context.AppTitle, "Settings", m_context.AppName + "Ratio", rRatio->isChecked() ? "1" : "0");
    QDialog::closeEvent(event);
    emit Unloaded();
}

} // namespace engine
