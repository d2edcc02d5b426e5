/*
 * A picture chooser over the design. It lists a folder's sub-folders and picture files, previews
 * the one clicked, and on Open or Remove writes or clears whatever TargetOf picks: the tile
 * background, the default field image or one fixed picture. The free functions hold the listing
 * and the design changes, so they work apart from the window. The window keeps its folder in
 * m_folder, changed only through SetFolder, and follows the open design's folder on activation.
 * Done ends each change: it marks the design modified, refreshes the pictures listed, repaints the
 * canvas and hides the window, which lets ShowModal return.
 */
#include "designer/dialogs/Form10.h"

#include "controls/FolderList.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/PageSurface.h"
#include "designer/dialogs/DialogControls.h"
#include "platform/MsgBox.h"
#include "platform/WinColor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>

namespace designer::dialogs {

namespace {

// Each file name is matched against these endings by MatchesFilePatterns; any other file never
// shows in the list.
const QString PicturePatterns = QStringLiteral("*.bmp;*.jpg;*.jpeg;*.gif;*.png");
// Side in pixels of the plain tile that ShowTiles paints when the background has no picture.
constexpr int BlankTileSize = 200;

} // namespace

QStringList PictureFiles(const QString &folder)
{
    QStringList files;
    // Hidden and System widen the listing beyond Qt's default, and the Name sort gives the list
    // its order.
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (controls::MatchesFilePatterns(name, PicturePatterns))
            files << name;
    return files;
}

QStringList DriveRoots()
{
    // Root and home come first. A mounted volume whose root is already listed, such as "/" itself,
    // is skipped.
    QStringList roots{QStringLiteral("/"), QDir::homePath()};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    return roots;
}

QString ChosenPath(const QString &folder, const QString &file)
{
    if (file.isEmpty())
        return {};
    // cleanPath folds "." and ".." and doubled separators: folder "/home/a/../b" with "pic.jpg"
    // gives "/home/b/pic.jpg".
    return QDir::cleanPath(QDir(folder).filePath(file));
}

ChooserTarget TargetOf(const Design &design, const DesignerState &state)
{
    // Mode 0 always targets the tile background, whatever picture is selected.
    if (state.PictureArtMode == 0)
        return ChooserTarget::Tile;
    const int i = state.SelectedIndex(KindPicture);
    // With no selected picture, or an index without a slot, there is nothing to change.
    if (i < 0 || !design.Pixbox.HasSlot(i))
        return ChooserTarget::None;
    // A stretched picture is a picture field, which shows the design's shared default image rather
    // than a path of its own.
    return design.Pixbox[i].Stretch ? ChooserTarget::DefaultImage : ChooserTarget::FixedPicture;
}

bool OpenPictureInto(Design &design, const DesignerState &state, const QString &path, std::vector<int> &changed)
{
    const int i = state.SelectedIndex(KindPicture);
    switch (TargetOf(design, state)) {
    case ChooserTarget::Tile:
        design.TilePicturePath = path;
        // Mode 0 shows the tiled picture; RemovePictureFrom sets 3 for no tiles.
        design.BackgroundMode = 0;
        return true;
    case ChooserTarget::DefaultImage:
        // Every stretched slot is listed so its view refreshes. The walk stops at ObjectCount or
        // at the first index without a slot.
        design.DefaultFieldImagePath = path;
        // Every picture field, on every page, shows the default image.
        for (int k = 0; k <= design.Pixbox.ObjectCount && design.Pixbox.HasSlot(k); ++k)
            if (design.Pixbox[k].Stretch)
                changed.push_back(k);
        return true;
    case ChooserTarget::FixedPicture:
        // Only this picture's path changes; the default image stays.
        design.Pixbox[i].PicturePath = path;
        changed.push_back(i);
        return true;
    case ChooserTarget::None: break;
    }
    // Only the None target gets here, and the design has not been touched.
    return false;
}

void RemovePictureFrom(Design &design, const DesignerState &state, std::vector<int> &changed)
{
    const int i = state.SelectedIndex(KindPicture);
    switch (TargetOf(design, state)) {
    case ChooserTarget::Tile:
        design.TilePicturePath.clear();
        // Mode 3 is what ShowTiles reads as no tiles, so it paints a blank tile in the page
        // colour.
        design.BackgroundMode = 3;
        break;
    case ChooserTarget::DefaultImage:
        design.DefaultFieldImagePath.clear();
        // Besides the shared image, the selected field's own path is cleared too.
        design.Pixbox[i].PicturePath.clear();
        // The same walk as in OpenPictureInto: every stretched slot up to ObjectCount or the first
        // gap.
        for (int k = 0; k <= design.Pixbox.ObjectCount && design.Pixbox.HasSlot(k); ++k)
            if (design.Pixbox[k].Stretch)
                changed.push_back(k);
        break;
    case ChooserTarget::FixedPicture:
        design.Pixbox[i].PicturePath.clear();
        changed.push_back(i);
        break;
    // With no target nothing is cleared, and changed stays empty.
    case ChooserTarget::None: break;
    }
}

// The customize hint with only title and close hints gives a title bar without minimise or
// maximise buttons. closeEvent turns the close box into a hide.
Form10::Form10(DialogContext context)
    : QWidget(context.Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(std::move(context)), m_design(*m_context.design), m_state(*m_context.state)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Picture Art..."));
    setFont(Arial(8.25, true));
    // Only the converted size is used, and it is fixed.
    setFixedSize(Twips(0, 0, 7485, 4050).size());
    // Centres the window on the primary screen; with no screen, it stays where Qt puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // The drive list is a path box: a folder typed and entered opens too.
    drvList = new QComboBox(this);
    drvList->setObjectName(QStringLiteral("drvList"));
    drvList->setEditable(true);
    // NoInsert keeps typed paths out of the list, so the list holds only the DriveRoots entries.
    drvList->setInsertPolicy(QComboBox::NoInsert);
    drvList->setGeometry(Twips(4020, 315, 3075, 360));
    dirList = new QListWidget(this);
    dirList->setObjectName(QStringLiteral("dirList"));
    dirList->setGeometry(Twips(4020, 720, 3390, 1365));
    filList = new QListWidget(this);
    filList->setObjectName(QStringLiteral("filList"));
    filList->setFont(Arial(9, false));
    filList->setGeometry(Twips(4005, 2115, 3405, 1440));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Box);
    // Scaled contents stretch any preview to the label's fixed size, whatever the picture's
    // proportions.
    Image1->setScaledContents(true);
    Image1->setGeometry(Twips(60, 315, 3840, 3240));
    Label1_0 = new QLabel(QStringLiteral("Picture Preview :"), this);
    Label1_0->move(Twips(75, 75, 0, 0).topLeft());
    Label1_3 = new QLabel(QStringLiteral("&Directories:"), this);
    Label1_3->setGeometry(Twips(4020, 75, 1950, 195));
    Open = new QPushButton(QStringLiteral("Open"), this);
    Open->setObjectName(QStringLiteral("Command1_1"));
    Open->setGeometry(Twips(6435, 3630, 975, 375));
    Remove = new QPushButton(QStringLiteral("X"), this);
    Remove->setObjectName(QStringLiteral("Command1_2"));
    Remove->setToolTip(QStringLiteral("Remove"));
    Remove->setGeometry(Twips(5910, 3630, 420, 375));

    drvList->addItems(DriveRoots());
    connect(drvList, &QComboBox::activated, this, &Form10::drvList_Change);
    // activated fires when an entry is picked, and returnPressed covers a typed path; both reach
    // drvList_Change.
    connect(drvList->lineEdit(), &QLineEdit::returnPressed, this, &Form10::drvList_Change);
    connect(dirList, &QListWidget::itemActivated, this, &Form10::dirList_DblClick);
    connect(filList, &QListWidget::itemClicked, this, &Form10::filList_Click);
    // Both buttons share Command1_Click, told apart by index: 1 is Open and 2 is Remove.
    connect(Open, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(Remove, &QPushButton::clicked, this, [this] { Command1_Click(2); });

    // The preview starts with the default field image.
    const QImage preview(m_design.DefaultFieldImagePath);
    // A missing or unreadable default image leaves the preview empty.
    if (!preview.isNull())
        Image1->setPixmap(QPixmap::fromImage(preview));
    // The lists show home until the first activation moves them beside the design.
    SetFolder(QDir::homePath());
}

void Form10::SetFolder(const QString &folder)
{
    const QDir dir(folder);
    // A folder that is gone or unreadable changes nothing: m_folder, the path box and both lists
    // keep what they show.
    if (!dir.exists() || !dir.isReadable())
        return;
    m_folder = QDir::cleanPath(dir.absolutePath());
    drvList->setEditText(m_folder);
    controls::FillFolderList(dirList, m_folder);
    // The file list is emptied before refilling, so no name from the last folder stays.
    filList->clear();
    filList->addItems(PictureFiles(m_folder));
}

void Form10::Form_Activate()
{
    // The lists open beside the design, and again beside each design opened.
    const QString designFolder = m_context.DesignFolder ? m_context.DesignFolder() : QString();
    // Comparing with the last design folder keeps the user's browsing when the window merely
    // regains focus; opening another design moves the lists again. An empty or absent folder
    // leaves them alone.
    if (!designFolder.isEmpty() && designFolder != m_designFolder) {
        m_designFolder = designFolder;
        SetFolder(designFolder);
    }
    const QString fontName = m_design.Form8.Fonttext;
    for (QWidget *w : {static_cast<QWidget *>(Label1_0), static_cast<QWidget *>(Label1_3),
                       static_cast<QWidget *>(Open), static_cast<QWidget *>(drvList),
                       static_cast<QWidget *>(dirList), static_cast<QWidget *>(filList)}) {
        QFont font = w->font();
        // Only the family changes; each control keeps its own size and weight.
        font.setFamily(fontName);
        w->setFont(font);
    }
    const std::pair<QLabel *, int> labels[] = {{Label1_0, 7}, {Label1_3, 9}};
    for (const auto &[label, n] : labels)
        if (!m_context.LangText(n).isEmpty())
            label->setText(m_context.LangText(n));
    if (!m_context.LangText(6).isEmpty())
        Open->setText(m_context.LangText(6));
}

void Form10::drvList_Change()
{
    // The path box's text, trimmed of spaces, is resolved by TypedPath against the current folder.
    const QString root = controls::TypedPath(m_folder, drvList->currentText().trimmed());
    const QDir dir(root);
    if (!dir.exists() || !dir.isReadable()) {
        // A place that cannot be read: the box shows the folder shown.
        platform::MsgBox(QStringLiteral("The folder %1 cannot be opened.").arg(root));
        drvList->setEditText(m_folder);
        return;
    }
    SetFolder(dir.path());
}

void Form10::dirList_DblClick(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString name = item->data(Qt::UserRole).toString();
    // The item's UserRole data names the folder when set; otherwise its shown text does.
    SetFolder(QDir(m_folder).filePath(name.isEmpty() ? item->text() : name));
}

void Form10::filList_Click()
{
    const QListWidgetItem *item = filList->currentItem();
    if (!item)
        return;
    const QImage preview(QDir(m_folder).filePath(item->text()));
    // A file that is not a readable picture leaves the last preview in place.
    if (!preview.isNull())
        Image1->setPixmap(QPixmap::fromImage(preview));
}

void Form10::ShowTiles()
{
    Form2 *canvas = m_context.Canvas;
    if (!canvas)
        return;
    // Any mode but 3 loads TilePicturePath. A path that fails to load hands a null image to
    // SetTilePicture.
    if (m_design.BackgroundMode == 3) {
        // No tiles: a blank tile in the page's colour, and a clean page.
        QImage blank(BlankTileSize, BlankTileSize, QImage::Format_RGB32);
        // The tile takes the page colour from Picture1's BackColor number.
        blank.fill(platform::ColorFromNumber(canvas->Picture1()->BackColor()));
        canvas->SetTilePicture(blank);
        // The background layer is removed and the surface cleared, so no old tile stays drawn.
        canvas->Picture1()->Layer().RemoveBackground();
        canvas->Picture1()->Cls();
        canvas->Picture1()->update();
    } else {
        canvas->SetTilePicture(QImage(m_design.TilePicturePath));
        canvas->PicturePaint();
    }
}

void Form10::Done(const std::vector<int> &changed)
{
    // The design is marked modified even when changed is empty, as after a Remove with no target.
    m_state.DesignModified = true;
    for (int i : changed)
        if (m_context.RefreshObject)
            m_context.RefreshObject(KindPicture, i);
    // The tile target repaints the tiles; the picture targets repaint the page through
    // PicturePaint when a canvas is present.
    if (TargetOf(m_design, m_state) == ChooserTarget::Tile)
        ShowTiles();
    else if (Form2 *canvas = m_context.Canvas)
        canvas->PicturePaint();
    if (PicturesChanged)
        PicturesChanged();
    // Hiding is what ends RunUntilHidden in ShowModal.
    hide();
}

void Form10::Command1_Click(int index)
{
    std::vector<int> changed;
    // Remove needs no file: it acts on the target and closes through Done.
    if (index == 2) {
        RemovePictureFrom(m_design, m_state, changed);
        Done(changed);
        return;
    }
    const QListWidgetItem *item = filList->currentItem();
    const QString path = item ? ChosenPath(m_folder, item->text()) : QString();
    // A file that is no picture changes nothing; the chooser stays open.
    if (path.isEmpty() || QImage(path).isNull()) {
        // Shows language text 62 with only an OK button.
        platform::MsgBox(m_context.LangText(62), platform::vbOKOnly);
        return;
    }
    if (!OpenPictureInto(m_design, m_state, path, changed)) {
        // With no target, the window hides without marking the design modified.
        hide();
        return;
    }
    Done(changed);
}

void Form10::ShowModal() { RunUntilHidden(*this); }

void Form10::closeEvent(QCloseEvent *event)
{
    // Ignoring the close keeps the window and its folder for the next showing, while the hide
    // still ends a modal run.
    event->ignore();
    hide();
}

void Form10::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The base handling runs first. Each time the window becomes active, Form_Activate reapplies
    // the design folder, font and language texts.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

} // namespace designer::dialogs
