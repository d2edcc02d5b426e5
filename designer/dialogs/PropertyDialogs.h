#pragma once

#include "designer/canvas/SelectionBar.h"
#include "designer/dialogs/Form4.h"
#include "designer/dialogs/ObjectDialog.h"

#include <QPointer>

#include <functional>

namespace designer::dialogs {

class Form5;
class Form6;
class Form7;
class Form11;
class Checkboxer;
class Dialog;
class ButtonWindow;
class ColorForm;
class Config;
class Form9;
class Form10;
class Form14;
class Form3;
class Form8;
class Form13;
class Form15;

// The object dialogs as the design surface opens and fills them: one
// instance of each at most, made at its first use (and at start), hidden
// rather than destroyed while it is shown, and made again after an unload
// request destroyed it. Requests for dialogs not built here go to later.
class PropertyDialogs : public CanvasDialogsPort {
public:
    PropertyDialogs(DialogContext context, CanvasDialogsPort *later);
    ~PropertyDialogs() override;

    // Called with each dialog as it is made, so the designer can find it by
    // name ("Form5").
    std::function<void(const QString &name, QWidget *dialog)> Made;

    // The designer's start: the field, label, memo and combo box dialogs,
    // hidden.
    void LoadAtStart();

    // The dialogs, made when missing.
    Form5 &FieldDialog();
    Form6 &LabelDialog();
    Form7 &MemoDialog();
    Form11 &ComboDialog();
    Checkboxer &CheckDialog();
    ButtonWindow &ButtonDialog();
    // Whether a dialog exists now (an unload request of a hidden one
    // destroys it).
    bool FieldDialogLoaded() const;
    bool LabelDialogLoaded() const;
    bool MemoDialogLoaded() const;
    bool ComboDialogLoaded() const;
    bool CheckDialogLoaded() const;
    bool ButtonDialogLoaded() const;
    // A button's icon number brought into range and its picture shown, as
    // the design file reader and the paste need after they set the number.
    void ButtonIcons(int i);

    // The script text editor, made when missing; it goes when it closes.
    Dialog &ScriptEditor();
    bool ScriptEditorLoaded() const;
    // The editor on document template plate, modal: returns when it has
    // closed.
    void EditTemplate(int plate);
    // Runs the template editor modally; tests drive it instead.
    std::function<void(Dialog &)> RunModal;

    // The design file reader's unload requests before it reads a design: a
    // visible dialog hides, a hidden one is destroyed.
    void UnloadRequests();
    // The delete command hides the field, label and memo dialogs.
    void HideForDelete();

    // The colour palette, made at its first use; closing it destroys it.
    ColorForm &Palette();
    bool PaletteLoaded() const;
    // All three columns show the colour table again (after a design was
    // read).
    void RepaintPalette();
    // The colour picker, made when missing; the menu's "Color Table" shows
    // it on the target it has, a palette double click on a table entry.
    Config &ColourPicker();
    bool ColourPickerLoaded() const;
    void ShowColourTable();
    void OpenPickerOnEntry(int entry);
    // The shape dialog; a report shape is pointed at with its own target.
    Form4 &ShapeDialog();
    bool ShapeDialogLoaded() const;
    void PointShape(ShapeTarget target);
    // The picture box dialog and the picture chooser.
    Form9 &PictureDialog();
    bool PictureDialogLoaded() const;
    Form10 &PictureChooser();
    // The line window, shown over the design surface.
    Form14 &LineWindow();
    bool LineWindowLoaded() const;
    void ShowLineWindow();

    // The settings windows: one each for the designer's run, made at their
    // first use; the function keys show the design's texts when opened.
    Form8 &SettingsDialog();
    Form13 &FunctionKeys();
    Form15 &SearchColumns();
    void ShowSettingsDialog();
    void ShowFunctionKeys();
    void ShowSearchColumns();
    // The About box, modal; made anew for each showing.
    void ShowAbout();
    // Runs a window modally until it hides; tests drive it instead.
    std::function<void(QWidget &)> RunModalWindow;

    // CanvasDialogsPort
    void FillFieldDialog(int i) override;
    void ShowFieldDialog() override;
    void ShowQuickScript() override;
    void FillButtonWindow(int i) override;
    void ShowButtonWindow() override;
    bool PictureDialogVisible() const override;
    void ShowPictureDialog(int i) override;
    void PointShapeDialog(int i) override;
    void ShowShapeDialog() override;
    void ShowScriptEditor(int i) override;
    void FillLabelDialog(int i) override;
    void ShowLabelDialog() override;
    void TargetMemoDialog(int i) override;
    void ShowMemoDialog() override;
    void FillComboDialog(int i) override;
    void ShowComboType(int i) override;
    void ShowComboDialog() override;
    void FillCheckDialog(int i) override;
    void ShowCheckDialog() override;

private:
    template <typename Dialog>
    Dialog &Loaded(QPointer<Dialog> &dialog);
    template <typename Dialog>
    void Unload(QPointer<Dialog> &dialog);

    DialogContext m_context;
    CanvasDialogsPort *m_later;
    QPointer<Form5> m_form5;
    QPointer<Form6> m_form6;
    QPointer<Form7> m_form7;
    QPointer<Form11> m_form11;
    QPointer<Checkboxer> m_checkboxer;
    QPointer<Dialog> m_editor;
    QPointer<ButtonWindow> m_buttons;
    QPointer<ColorForm> m_palette;
    QPointer<Config> m_picker;
    QPointer<Form4> m_shape;
    QPointer<Form9> m_picture;
    QPointer<Form10> m_chooser;
    QPointer<Form14> m_lines;
    QPointer<Form8> m_form8;
    QPointer<Form13> m_form13;
    QPointer<Form15> m_form15;
};

} // namespace designer::dialogs
