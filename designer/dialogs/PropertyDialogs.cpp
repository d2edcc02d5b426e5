/*
 * Builds each property and settings dialog on demand and keeps it in a QPointer member, which Qt
 * sets back to null when the dialog is destroyed, so a dialog that closed itself or was unloaded
 * is built anew at its next use. Most accessors go through Loaded, which constructs the dialog
 * from the shared DialogContext and reports it to Made. The palette, picker, picture dialog,
 * chooser and configuration window also get callbacks that route one dialog's requests to another,
 * wired once per instance. RunModal and RunModalWindow are replaceable blocking runners for the
 * template editor, the picker run from the configuration window and the About box.
 */
#include "designer/dialogs/PropertyDialogs.h"

#include "designer/dialogs/Form5.h"
#include "designer/dialogs/Form6.h"
#include "designer/dialogs/Form7.h"
#include "designer/dialogs/Form11.h"
#include "designer/dialogs/Checkboxer.h"
#include "designer/dialogs/ScriptEditor.h"
#include "designer/dialogs/ButtonWindow.h"
#include "designer/dialogs/ColorForm.h"
#include "designer/dialogs/Config.h"
#include "designer/dialogs/Form9.h"
#include "designer/dialogs/Form10.h"
#include "designer/dialogs/Form13.h"
#include "designer/dialogs/Form14.h"
#include "designer/dialogs/Form15.h"
#include "designer/dialogs/Form3.h"
#include "designer/dialogs/Form8.h"
#include "designer/dialogs/DialogControls.h"

#include <QEventLoop>

namespace designer::dialogs {

PropertyDialogs::PropertyDialogs(DialogContext context, CanvasDialogsPort *later)
    : m_context(std::move(context)), m_later(later)
{
    // The loop quits on the editor's destroyed signal, which its own closing brings about through
    // deleteLater; it starts only if the editor still exists and is visible after show(), since a
    // loop waiting on a window already gone would never get that signal.
    RunModal = [](Dialog &editor) {
        QPointer<Dialog> alive(&editor);
        editor.show();
        QEventLoop loop;
        QObject::connect(&editor, &QObject::destroyed, &loop, &QEventLoop::quit);
        if (alive && alive->isVisible())
            loop.exec();
    };
    RunModalWindow = [](QWidget &window) { RunUntilHidden(window); };
}

// Members of dialogs already destroyed read null here, and deleting null does nothing, so only
// dialogs still alive are freed.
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
    delete m_palette.data();
    delete m_picker.data();
    delete m_shape.data();
    delete m_picture.data();
    delete m_chooser.data();
    delete m_lines.data();
    delete m_form8.data();
    delete m_form13.data();
    delete m_form15.data();
}

template <typename Dialog>
Dialog &PropertyDialogs::Loaded(QPointer<Dialog> &dialog)
{
    // Null covers both a dialog never made and one destroyed since, so either way it is rebuilt
    // with the same context and announced again through Made.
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
    // The dialog's own UnloadRequest decides: only when it returns true is the dialog deleted,
    // which nulls the member; otherwise it stays loaded.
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
    // The palette, colour picker, picture chooser, script editor and the three settings windows
    // are not asked here and outlive the design being replaced.
    Unload(m_form5);
    Unload(m_form6);
    Unload(m_form7);
    Unload(m_form11);
    // Not to go on editing a check box of the design that is replaced.
    Unload(m_checkboxer);
    Unload(m_buttons);
    Unload(m_shape);
    Unload(m_picture);
    Unload(m_lines);
}

void PropertyDialogs::HideForDelete()
{
    // The casts give the three dialog types one element type for the initializer list; dialogs not
    // loaded are skipped, not made.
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

bool PropertyDialogs::PictureDialogVisible() const { return m_picture && m_picture->isVisible(); }

void PropertyDialogs::ShowPictureDialog(int i)
{
    // The picture-art mode is set to 1 before the dialog is made or filled.
    m_context.state->PictureArtMode = 1;
    Form9 &dialog = PictureDialog();
    dialog.Fill(i);
    dialog.ShowOverOwner();
}

void PropertyDialogs::PointShapeDialog(int i)
{
    // The callback captures i, so each later change made through the shape dialog redraws square
    // i, when the surface supplied RefreshObject.
    PointShape(SquareTarget(*m_context.design, i, [this, i] {
        if (m_context.RefreshObject)
            m_context.RefreshObject(KindSquare, i);
    }));
}

void PropertyDialogs::ShowShapeDialog() { ShapeDialog().ShowOverOwner(); }

ColorForm &PropertyDialogs::Palette()
{
    // Built here rather than through Loaded because OpenPicker must be wired; a palette destroyed
    // by closing is rebuilt and rewired at its next use.
    if (!m_palette) {
        m_palette = new ColorForm(m_context);
        m_palette->OpenPicker = [this](int entry) { OpenPickerOnEntry(entry); };
        if (Made)
            Made(m_palette->objectName(), m_palette);
    }
    return *m_palette;
}

bool PropertyDialogs::PaletteLoaded() const { return !m_palette.isNull(); }

void PropertyDialogs::RepaintPalette()
{
    if (m_palette)
        m_palette->RepaintColumns();
}

Config &PropertyDialogs::ColourPicker()
{
    if (!m_picker) {
        // Modeless without an owner.
        DialogContext context = m_context;
        context.Owner = nullptr;
        m_picker = new Config(context);
        // Redraws only a palette that exists, so a colour table edit in the picker never builds
        // one.
        m_picker->TableChanged = [this] { RepaintPalette(); };
        if (Made)
            Made(m_picker->objectName(), m_picker);
    }
    return *m_picker;
}

bool PropertyDialogs::ColourPickerLoaded() const { return !m_picker.isNull(); }

void PropertyDialogs::ShowColourTable() { ColourPicker().ShowOverOwner(); }

void PropertyDialogs::OpenPickerOnEntry(int entry)
{
    const std::vector<quint32> &table = m_context.design->Settings.ColorTable;
    // An entry outside the table, such as 96 in a 96-entry table, returns before the picker is
    // built or the target changed.
    if (entry < 0 || entry >= int(table.size()))
        return;
    m_context.state->ColorPickTarget = entry;
    Config &picker = ColourPicker();
    picker.SetSliders(table[std::size_t(entry)]);
    picker.ShowOverOwner();
}

Form4 &PropertyDialogs::ShapeDialog() { return Loaded(m_shape); }
bool PropertyDialogs::ShapeDialogLoaded() const { return !m_shape.isNull(); }
void PropertyDialogs::PointShape(ShapeTarget target) { ShapeDialog().Point(std::move(target)); }

Form9 &PropertyDialogs::PictureDialog()
{
    // Testing before Loaded attaches OpenChooser once per new instance rather than on every call.
    if (!m_picture) {
        Loaded(m_picture);
        m_picture->OpenChooser = [this] {
            Form10 &chooser = PictureChooser();
            chooser.show();
            chooser.raise();
            chooser.activateWindow();
        };
    }
    return *m_picture;
}

bool PropertyDialogs::PictureDialogLoaded() const { return !m_picture.isNull(); }

Form10 &PropertyDialogs::PictureChooser()
{
    if (!m_chooser) {
        Loaded(m_chooser);
        m_chooser->PicturesChanged = [this] {
            if (m_picture)
                m_picture->ShowImages();
        };
    }
    return *m_chooser;
}

Form14 &PropertyDialogs::LineWindow() { return Loaded(m_lines); }
bool PropertyDialogs::LineWindowLoaded() const { return !m_lines.isNull(); }
void PropertyDialogs::ShowLineWindow() { LineWindow().ShowOverOwner(); }

Dialog &PropertyDialogs::ScriptEditor() { return Loaded(m_editor); }
bool PropertyDialogs::ScriptEditorLoaded() const { return !m_editor.isNull(); }

// Modeless: the call returns at once, and a second call on an open editor retargets it to script
// i.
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
    // Blocks until the editor destroys itself on closing; the member then reads null, so the next
    // use builds a fresh editor.
    RunModal(editor);
}

} // namespace designer::dialogs

namespace designer::dialogs {

Form8 &PropertyDialogs::SettingsDialog()
{
    if (!m_form8) {
        Loaded(m_form8);
        // The target from the configuration window is stored before the picker runs, and the call
        // blocks until the picker hides.
        m_form8->RunPicker = [this](int target) {
            m_context.state->ColorPickTarget = target;
            // The picker shows its last mixed colour.
            RunModalWindow(ColourPicker());
        };
        m_form8->OpenChooser = [this] {
            Form10 &chooser = PictureChooser();
            chooser.show();
            chooser.raise();
        };
        m_form8->EditTemplate = [this](int plate) { EditTemplate(plate); };
    }
    return *m_form8;
}

Form13 &PropertyDialogs::FunctionKeys() { return Loaded(m_form13); }
Form15 &PropertyDialogs::SearchColumns() { return Loaded(m_form15); }

void PropertyDialogs::ShowSettingsDialog() { SettingsDialog().ShowCentred(); }

void PropertyDialogs::ShowFunctionKeys()
{
    // Fill runs on every showing, so the one instance kept for the run shows the current design's
    // texts.
    Form13 &keys = FunctionKeys();
    keys.Fill();
    keys.ShowCentred();
}

void PropertyDialogs::ShowSearchColumns() { SearchColumns().ShowCentred(); }

void PropertyDialogs::ShowAbout()
{
    // The box lives on the stack for this call only: RunModalWindow blocks until it hides, and it
    // is destroyed on return.
    Form3 box;
    RunModalWindow(box);
}

} // namespace designer::dialogs
