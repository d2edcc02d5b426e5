#include "designer/dialogs/PropertyDialogs.h"

#include "designer/dialogs/Form5.h"
#include "designer/dialogs/Form6.h"
#include "designer/dialogs/Form7.h"
#include "designer/dialogs/Form11.h"
#include "designer/dialogs/Checkboxer.h"
#include "designer/dialogs/ScriptEditor.h"
#include "designer/dialogs/ButtonWindow.h"

#include <QEventLoop>

namespace designer::dialogs {

PropertyDialogs::PropertyDialogs(DialogContext context, CanvasDialogsPort *later)
    : m_context(std::move(context)), m_later(later)
{
    RunModal = [](Dialog &editor) {
        QPointer<Dialog> alive(&editor);
        editor.show();
        QEventLoop loop;
        QObject::connect(&editor, &QObject::destroyed, &loop, &QEventLoop::quit);
        if (alive && alive->isVisible())
            loop.exec();
    };
}

PropertyDialogs::~PropertyDialogs()
{
    // Those the design surface has not taken with it.
    delete m_form5.data();
    delete m_form6.data();
    delete m_form7.data();
    delete m_form11.data();
    delete m_checkboxer.data();
    delete m_editor.data();
    delete m_buttons.data();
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
    Loaded(m_form11);
}

Form5 &PropertyDialogs::FieldDialog() { return Loaded(m_form5); }
Form6 &PropertyDialogs::LabelDialog() { return Loaded(m_form6); }
Form7 &PropertyDialogs::MemoDialog() { return Loaded(m_form7); }
Form11 &PropertyDialogs::ComboDialog() { return Loaded(m_form11); }
Checkboxer &PropertyDialogs::CheckDialog() { return Loaded(m_checkboxer); }
ButtonWindow &PropertyDialogs::ButtonDialog() { return Loaded(m_buttons); }
bool PropertyDialogs::ButtonDialogLoaded() const { return !m_buttons.isNull(); }
void PropertyDialogs::ButtonIcons(int i) { dialogs::ButtonIcons(*m_context.design, m_context, i); }

bool PropertyDialogs::FieldDialogLoaded() const { return !m_form5.isNull(); }
bool PropertyDialogs::LabelDialogLoaded() const { return !m_form6.isNull(); }
bool PropertyDialogs::MemoDialogLoaded() const { return !m_form7.isNull(); }
bool PropertyDialogs::ComboDialogLoaded() const { return !m_form11.isNull(); }
bool PropertyDialogs::CheckDialogLoaded() const { return !m_checkboxer.isNull(); }

void PropertyDialogs::UnloadRequests()
{
    Unload(m_form5);
    Unload(m_form6);
    Unload(m_form7);
    Unload(m_form11);
    // Not to go on editing a check box of the design that is replaced.
    Unload(m_checkboxer);
    Unload(m_buttons);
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
void PropertyDialogs::FillComboDialog(int i) { ComboDialog().Fill(i); }
void PropertyDialogs::ShowComboType(int i) { ComboDialog().ShowType(i); }
void PropertyDialogs::ShowComboDialog() { ComboDialog().ShowOverOwner(); }
void PropertyDialogs::FillCheckDialog(int i) { CheckDialog().Fill(i); }
void PropertyDialogs::ShowCheckDialog() { CheckDialog().ShowOverOwner(); }

void PropertyDialogs::FillButtonWindow(int i) { ButtonDialog().Fill(i); }
void PropertyDialogs::ShowButtonWindow() { ButtonDialog().ShowOverOwner(); }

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

Dialog &PropertyDialogs::ScriptEditor() { return Loaded(m_editor); }
bool PropertyDialogs::ScriptEditorLoaded() const { return !m_editor.isNull(); }

void PropertyDialogs::ShowScriptEditor(int i)
{
    Dialog &editor = ScriptEditor();
    editor.OpenScript(i);
    editor.show();
    editor.raise();
    editor.activateWindow();
}

void PropertyDialogs::EditTemplate(int plate)
{
    Dialog &editor = ScriptEditor();
    editor.OpenTemplate(plate);
    RunModal(editor);
}

} // namespace designer::dialogs
