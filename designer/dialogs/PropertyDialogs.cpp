#include "designer/dialogs/PropertyDialogs.h"

#include "designer/dialogs/Form5.h"
#include "designer/dialogs/Form6.h"
#include "designer/dialogs/Form7.h"

namespace designer::dialogs {

PropertyDialogs::PropertyDialogs(DialogContext context, CanvasDialogsPort *later)
    : m_context(std::move(context)), m_later(later)
{
}

PropertyDialogs::~PropertyDialogs()
{
    // Those the design surface has not taken with it.
    delete m_form5.data();
    delete m_form6.data();
    delete m_form7.data();
}

template <typename Dialog>
Dialog &PropertyDialogs::Loaded(QPointer<Dialog> &dialog)
{
    if (!dialog) {
        dialog = new Dialog(m_context);
        if (Made)
            Made(dialog->objectName(), dialog);
    }
    return *dialog;
}

template <typename Dialog>
void PropertyDialogs::Unload(QPointer<Dialog> &dialog)
{
    if (dialog && dialog->UnloadRequest())
        delete dialog.data();
}

void PropertyDialogs::LoadAtStart()
{
    Loaded(m_form5);
    Loaded(m_form6);
    Loaded(m_form7);
}

Form5 &PropertyDialogs::FieldDialog() { return Loaded(m_form5); }
Form6 &PropertyDialogs::LabelDialog() { return Loaded(m_form6); }
Form7 &PropertyDialogs::MemoDialog() { return Loaded(m_form7); }

bool PropertyDialogs::FieldDialogLoaded() const { return !m_form5.isNull(); }
bool PropertyDialogs::LabelDialogLoaded() const { return !m_form6.isNull(); }
bool PropertyDialogs::MemoDialogLoaded() const { return !m_form7.isNull(); }

void PropertyDialogs::UnloadRequests()
{
    Unload(m_form5);
    Unload(m_form6);
    Unload(m_form7);
}

void PropertyDialogs::HideForDelete()
{
    for (QWidget *dialog : {static_cast<QWidget *>(m_form5.data()), static_cast<QWidget *>(m_form6.data()),
                            static_cast<QWidget *>(m_form7.data())})
        if (dialog)
            dialog->hide();
}

void PropertyDialogs::FillFieldDialog(int i) { FieldDialog().Fill(i); }
void PropertyDialogs::ShowFieldDialog() { FieldDialog().ShowOverOwner(); }
void PropertyDialogs::ShowQuickScript() { FieldDialog().ShowQuickScript(); }
void PropertyDialogs::FillLabelDialog(int i) { LabelDialog().Fill(i); }
void PropertyDialogs::ShowLabelDialog() { LabelDialog().ShowOverOwner(); }
void PropertyDialogs::TargetMemoDialog(int i) { MemoDialog().Fill(i); }
void PropertyDialogs::ShowMemoDialog() { MemoDialog().ShowOverOwner(); }

void PropertyDialogs::FillButtonWindow(int i)
{
    if (m_later)
        m_later->FillButtonWindow(i);
}

void PropertyDialogs::ShowButtonWindow()
{
    if (m_later)
        m_later->ShowButtonWindow();
}

bool PropertyDialogs::PictureDialogVisible() const { return m_later && m_later->PictureDialogVisible(); }

void PropertyDialogs::ShowPictureDialog(int i)
{
    if (m_later)
        m_later->ShowPictureDialog(i);
}

void PropertyDialogs::PointShapeDialog(int i)
{
    if (m_later)
        m_later->PointShapeDialog(i);
}

void PropertyDialogs::ShowShapeDialog()
{
    if (m_later)
        m_later->ShowShapeDialog();
}

void PropertyDialogs::ShowScriptEditor(int i)
{
    if (m_later)
        m_later->ShowScriptEditor(i);
}

} // namespace designer::dialogs
