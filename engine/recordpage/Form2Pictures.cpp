// The record page's pictures: links opened by a click, picture fields that
// take their picture through the Insert Picture dialog, the pop-up menu
// with "Full View...", the viewer, and the help text under the pointer.

#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Entry.h"

#include "engine/recordpage/Form10.h"
#include "engine/recordpage/FullView.h"
#include "engine/recordpage/EventHook.h"
#include "platform/RuntimeError.h"
#include "platform/Shell.h"
#include "platform/TableAccess.h"
#include "platform/WinInput.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace engine {

namespace {

using platform::At;

// The Insert Picture dialog's view of the record page and its data set.
class PictureFieldHost : public QObject, public PictureDialogHost {
public:
    PictureFieldHost(Form2 &form, const FormState &state) : QObject(&form), m_form(form)
    {
        context.AppName = state.AppName;
        context.AppTitle = form.tables().AppTitle;
        context.UiFontName = state.UiFontName;
        context.AppCaptions = state.AppCaptions;
        context.DiskFullText = form.tables().AppMessages[14];
    }

    void LockRecord() override
    {
        if (recordstore::RecordStore *store = m_form.recordStore())
            store->LockRecord();
    }
    QString picturesFolder() const override
    {
        recordstore::RecordStore *store = m_form.recordStore();
        return store ? store->state().Paths.PicturesFolder : QString();
    }
    QString pictureFile(int field) const override { return At(m_form.pageState().PictureFile, field); }
    void setPictureFile(int field, const QString &name) override
    {
        platform::Put(m_form.pageState().PictureFile, field, name);
    }
    void replacePictureFile(int field, const QString &name) override
    {
        if (recordstore::RecordStore *store = m_form.recordStore())
            store->ReplacePictureFile(field, name);
        else
            setPictureFile(field, name);
    }
    QSize fieldSizeTwips(int field) const override
    {
        const ImageControl *picture = m_form.Pixbox.at(field);
        return picture ? TwipsRect(picture).size().toSize() : QSize();
    }
    void showFieldPicture(int field, const QImage &picture) override
    {
        if (ImageControl *box = m_form.Pixbox.at(field))
            box->setPicture(picture);
    }
    QImage blankPicture() const override { return m_form.PixBlank->Picture(); }
    QString claimPictureFile() override
    {
        recordstore::RecordStore *store = m_form.recordStore();
        if (!store)
            throw platform::RuntimeError(platform::ErrPathNotFound);
        return store->ClaimPictureFile();
    }
    bool writeNewPictureFile(const QString &name, const QByteArray &bytes) override
    {
        recordstore::RecordStore *store = m_form.recordStore();
        if (!store)
            throw platform::RuntimeError(platform::ErrPathNotFound);
        return store->MakeUnsavedPicture(name, bytes);
    }
    void dropPictureFile(const QString &name) override
    {
        if (recordstore::RecordStore *store = m_form.recordStore())
            store->DropUnsavedPicture(name);
    }
    void clearUnsavedPictures() override
    {
        if (recordstore::RecordStore *store = m_form.recordStore())
            store->ClearUnsavedPictures();
    }
    QString windowCaption() const override { return m_form.windowTitle(); }

    PictureDialogContext context; // the dialog keeps a reference to it

private:
    Form2 &m_form;
};

} // namespace

// A picture's mouse: the press, the click (a left release over it) and the
// help text under the pointer. A disabled picture takes no clicks of its own.
void Form2::ConnectPicture(int index)
{
    ImageControl *picture = Pixbox.at(index);
    if (!picture)
        return;
    picture->setMouseTracking(true);
    EventHook::Install(picture, [this, picture, index](QEvent *event) {
        if (!picture->isEnabled())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            Pixbox_MouseDown(index, platform::ButtonOf(static_cast<QMouseEvent *>(event)->button()));
            break;
        case QEvent::MouseButtonRelease: {
            const auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton && picture->rect().contains(e->position().toPoint()))
                Pixbox_Click(index);
            break;
        }
        case QEvent::MouseMove:
            Pixbox_MouseMove(index);
            break;
        default:
            return false;
        }
        return true; // the page under it sees none of the picture's mouse
    });
}

void Form2::Pixbox_Click(int index)
{
    const QString link = At(F.PictureLink, index);
    if (link.isEmpty())
        return;
    // The link's placeholders are read at each click: "ID:" names the
    // record shown now; in an address they go in percent-encoded.
    OpenLinkText(link);
}

void Form2::Pixbox_MouseDown(int index, int button)
{
    F.CurrentPictureField = index;
    if (At(T.PictureStretched, index) != 1)
        return; // a fixed picture only opens its link
    if (button == 1) {
        if (m_store) {
            entry::LockShownRecord(*this);
            // Nothing is brought in for a record that may not change.
            if (!entry::RecordShown(*this) || m_store->state().RecordDirty != -1)
                return;
        }
        Form10 *dialog = pictureDialog();
        dialog->CurrentPictureField = index;
        dialog->open();
    } else if (button == 2) {
        // The Edit menu as the picture's pop-up: "Full View..." in place of
        // the record commands, each put back as it was once the menu closes.
        const QList<QAction *> recordCommands = {cuting, copyadress, Erasefile, bl2, newrecit, ReplaceMenu};
        QList<bool> shown;
        for (QAction *command : recordCommands) {
            shown << command->isVisible();
            command->setVisible(false);
        }
        ViewInFull->setVisible(true);
        connect(
            ops, &QMenu::aboutToHide, this,
            [this, recordCommands, shown] {
                // After the chosen command has run.
                QTimer::singleShot(0, this, [this, recordCommands, shown] {
                    ViewInFull->setVisible(false);
                    for (int k = 0; k < recordCommands.size(); ++k)
                        recordCommands[k]->setVisible(shown[k]);
                });
            },
            Qt::SingleShotConnection);
        ops->popup(QCursor::pos());
    }
}

void Form2::Pixbox_MouseMove(int index)
{
    HoverRestore();
    Title[1]->setCaption(At(F.Pictures.HelpTextTable, index));
}

// The dialog is made at its first use and then only hidden; after its
// close box it is made anew.
Form10 *Form2::pictureDialog()
{
    if (!m_pictureDialog) {
        if (!m_pictureHost)
            m_pictureHost = new PictureFieldHost(*this, F);
        auto *host = static_cast<PictureFieldHost *>(m_pictureHost);
        m_pictureDialog = new Form10(*host, host->context, this);
        connect(m_pictureDialog, &Form10::Unloaded, m_pictureDialog, &QObject::deleteLater);
        // Once closed, the preview shows the field's picture as it now is.
        connect(m_pictureDialog, &QDialog::finished, this, [this] {
            if (ImageControl *picture = Pixbox.at(F.CurrentPictureField); picture && m_pictureDialog)
                m_pictureDialog->showPreview(picture->Picture());
        });
    }
    return m_pictureDialog;
}

void Form2::ViewInFull_Click()
{
    const ImageControl *picture = Pixbox.at(F.CurrentPictureField);
    if (picture && !picture->Picture().isNull())
        m_fullView->showPicture(picture->Picture());
}

} // namespace engine
