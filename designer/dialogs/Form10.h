#pragma once

#include "designer/dialogs/ObjectDialog.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace designer::dialogs {

// The picture files of a folder the chooser lists: bitmaps, JPEG and GIF
// pictures by their endings in any letter case, hidden ones included,
// sorted by name.
QStringList PictureFiles(const QString &folder);
// The places the drive list offers: "/", the home folder and the mounted
// volumes, each once.
QStringList DriveRoots();

// The path of a file chosen in a folder ("/" and "pic.jpg" give
// "/pic.jpg"); empty without a file.
QString ChosenPath(const QString &folder, const QString &file);

// What an Open or a Remove of the chooser does to the design. The
// chooser's target is the tile background (mode 0) or picture
// SelectedIndex (mode 1): a picture field's default field image, or a
// fixed picture's own image.
enum class ChooserTarget { Tile, DefaultImage, FixedPicture, None };
ChooserTarget TargetOf(const Design &design, const DesignerState &state);
// Open with the chosen file's path: false, and nothing changed, when the
// target is none. The pictures changed are listed.
bool OpenPictureInto(Design &design, const DesignerState &state, const QString &path, std::vector<int> &changed);
void RemovePictureFrom(Design &design, const DesignerState &state, std::vector<int> &changed);

// The picture chooser "Picture Art...": drive, folder and file lists with a
// preview; Open gives the chosen file to the target, Remove takes its
// picture away. It keeps its own folder (the process's stays as it is);
// the close box hides it.
class Form10 : public QWidget {
    Q_OBJECT
public:
    explicit Form10(DialogContext context);

    QString Folder() const { return m_folder; }
    void SetFolder(const QString &folder);

    void Form_Activate();
    void drvList_Change();
    void dirList_DblClick(QListWidgetItem *item);
    void filList_Click();
    void Command1_Click(int index); // 1 Open, 2 Remove
    // Shows it modal and returns when it has hidden.
    void ShowModal();

    QComboBox *drvList = nullptr;
    QListWidget *dirList = nullptr;
    QListWidget *filList = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1_0 = nullptr;
    QLabel *Label1_3 = nullptr;
    QPushButton *Open = nullptr;   // Command1(1)
    QPushButton *Remove = nullptr; // Command1(2)

    // The design's pictures changed: the picture dialog shows them again.
    std::function<void()> PicturesChanged;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Done(const std::vector<int> &changed);
    void ShowTiles();

    DialogContext m_context;
    Design &m_design;
    DesignerState &m_state;
    QString m_folder;
    QString m_designFolder; // the open design's folder, where the lists went last
};

} // namespace designer::dialogs
