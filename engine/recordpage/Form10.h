#pragma once

#include <QDialog>
#include <QImage>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace engine {

// What the Insert Picture dialog needs of the record page and the store.
class PictureDialogHost {
public:
    virtual ~PictureDialogHost() = default;
    virtual void LockRecord() = 0;
    virtual QString picturesFolder() const = 0; // ends with "/"
    virtual QString pictureFile(int field) const = 0;
    // Names a file the field links to; nothing is deleted.
    virtual void setPictureFile(int field, const QString &name) = 0;
    // Names the field's new file (empty for none); the file it named before
    // goes once the record naming the new one has been saved.
    virtual void replacePictureFile(int field, const QString &name) = 0;
    virtual QSize fieldSizeTwips(int field) const = 0;
    virtual void showFieldPicture(int field, const QImage &picture) = 0;
    virtual QImage blankPicture() const = 0;
    // Takes the next picture number and reserves its 8-digit file (empty)
    // in the pictures folder; returns the name. Throws RuntimeError.
    virtual QString claimPictureFile() = 0;
    // Writes bytes as a new file of the pictures folder under a name of the
    // dialog's own (an unchanged copy), kept as a claimed one is until the
    // record is saved; false, writing nothing, when the name is taken.
    // Throws RuntimeError.
    virtual bool writeNewPictureFile(const QString &name, const QByteArray &bytes) = 0;
    // Deletes a claimed or listed file that the field will not name.
    virtual void dropPictureFile(const QString &name) = 0;
    // Deletes the pictures earlier copies made that no record came to name.
    virtual void clearUnsavedPictures() {}
    // The main window's caption, written into picture files.
    virtual QString windowCaption() const = 0;
};

// Everything else the dialog reads: registry names and captions.
struct PictureDialogContext {
    QString AppName;   // prefix of the Resize and Ratio settings
    QString AppTitle;  // the settings store's application
    QString UiFontName = QStringLiteral("Arial");
    std::array<QString, 81> AppCaptions;
    QString DiskFullText = QStringLiteral("The disk is full.");
};

// The name of an unchanged copy of a file that is not a JPEG: the
// counter's last four digits and the file name's last four characters.
QString CopiedPictureName(int counter, const QString &fileName);

// The Insert Picture dialog: chooses a picture file for the picture field
// being edited and brings it into the data set's pictures folder, as a
// JPEG of the field's size or as an unchanged copy; or clears the field.
// A failure changes nothing: the new file is written first and its name
// recorded; the field's old file goes only once the record is saved.
class Form10 : public QDialog {
    Q_OBJECT
public:
    Form10(PictureDialogHost &host, const PictureDialogContext &context, QWidget *parent = nullptr);

    int CurrentPictureField = 0;

    // The folder shown (its files are listed).
    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }

    // The preview, as the record page sets it to the field's picture after
    // the dialog has closed.
    void showPreview(const QImage &picture) { setPreview(picture); }

    void Command1_Click(int index); // 0 Clear, 1 Load, 2 Cancel
    void Rsize_Click();
    void rRatio_Click();
    void filList_Click();
    void Combo1_Click();

    QLabel *Label1_0, *Label1_1, *Label1_2, *Label1_3;
    QLineEdit *txtSearchSpec;
    QListWidget *filList;
    QListWidget *dirList;
    QLineEdit *drvList;
    QComboBox *Combo1;
    QCheckBox *rRatio;
    QCheckBox *Rsize;
    QLabel *Image1;
    std::array<QPushButton *, 3> Command1;

    // The result shared with the file dialogs; Cancel empties it.
    QString DataFilePath;

signals:
    // The close box ends the dialog: its owner lets it go, and the next use
    // loads it anew. Load and Cancel only hide it (finished).
    void Unloaded();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshLists();
    void openOnField();
    // The name box's text, typed or picked, as the file Load takes: a
    // typed folder is opened, and a file that is not there is told; false
    // then, and the dialog stays.
    bool takeTypedName();
    // The folder box's text, typed: the folder is opened, or the user told.
    void goToTypedFolder();
    void showFilePreview(const QString &name);
    bool inPicturesFolder() const;
    bool isLinkable(const QString &name) const;
    QString storeCopy(const QString &source, const QString &chosen, QString name);
    void setPreview(const QImage &picture);
    bool loadPicture();

    PictureDialogHost &m_host;
    const PictureDialogContext &m_context;
    QString m_folder;
    QString m_pattern;
    QImage m_preview;
};

} // namespace engine
