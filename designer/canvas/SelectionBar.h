#pragma once

#include "designer/model/Design.h"

#include <QPoint>
#include <QString>

#include <optional>

namespace designer {

// What the property bar shows of the selected object. Unset parts are
// left as the previous selection left them; a hidden row is hidden.
struct ObjectProperties {
    std::optional<bool> AllPages; // `Check4`
    std::optional<int> Print;     // `Printon`
    bool SizeBoxesEnabled = true; // `WidthP`, `HeightP`

    // The style row: `text3`, `FontSizing`, `Check1`, `Check2`, `Check3`
    // and the alignment buttons `Option1`.
    std::optional<bool> StyleRowShown; // unset: the row is left as it is
    QString FontName;
    QString FontSize;
    bool Bold = false, Italic = false;
    bool UnderlineShown = false;
    std::optional<bool> Underline; // unset: the button keeps its state
    std::optional<int> Alignment;  // unset: the alignment buttons hidden

    // The name row of field and memo boxes: `FDLabel`, `Text4`,
    // `LockEnabled`, `NOsearch`, `NoChart`, `FieldGTH`, `BF`.
    struct NameRow {
        QString Tag;
        QString TabOrder;
        int Lock = 0;
        int NoSearch = 0;
        std::optional<int> Chart;
        QString Length;
        int Border = 0;

        bool operator==(const NameRow &) const = default;
    };
    std::optional<NameRow> Names;

    bool operator==(const ObjectProperties &) const = default;
};

// The property bar's values for object i of a kind, as its press fills
// them.
ObjectProperties PropertiesFor(const Design &design, int kind, int i);

// The toolbar images whose picture `SelIcon` takes.
enum class ToolImage { Label, Field, Memo, PictureField, Line, EmailField, Square, Button, Script, Combo, Check };

// What the main window's selected-object indicator shows of object i of a
// kind: its short name (the kind's letter and the index; none for squares
// and scripts) in its text colour, the picture of the tool that adds it,
// and the main window's rows the selection shows.
struct SelectedItem {
    QString Caption;
    Colour TextColour = Black;
    ToolImage Icon = ToolImage::Label;
    int Rows = 2;
};
SelectedItem SelectedItemFor(const Design &design, int kind, int i);

// The main window's rows and the dialogs, as the object gestures reach
// them.
class SelectionBarPort {
public:
    virtual ~SelectionBarPort() = default;
    // Three rows (`MainWindowFullHeight`) or two (`MainWindowShortHeight`).
    virtual void SetMainWindowRows(int rows) = 0;
    // `Selitem`: the selected object's short name in its text colour.
    virtual void ShowSelectedItem(const QString &caption, Colour colour) = 0;
    virtual void ShowSelectedIcon(ToolImage image) = 0;
    // The "Delete selected object..." image.
    virtual void ShowDeleteImage() = 0;
    virtual void ShowProperties(const ObjectProperties &properties) = 0;
    // The same rows written again from the design after something else
    // changed the selected object; no box runs its change handling.
    virtual void RefreshProperties(const ObjectProperties &properties) = 0;
    // Nothing is selected: the rows are emptied and the two-row height,
    // the empty indicator and the hidden delete image come back.
    virtual void ShowNoSelection() = 0;
    // The position boxes as plain pixel numbers (a line's ends).
    virtual void ShowPixels(int left, int top, int width, int height) = 0;
    // The Edit menu at a screen point; returns when it has closed.
    virtual void PopUpEditMenu(const QPoint &global) = 0;
};

class CanvasDialogsPort {
public:
    virtual ~CanvasDialogsPort() = default;
    // The field dialog: filled from field box i; shown on a double click.
    virtual void FillFieldDialog(int i) = 0;
    virtual void ShowFieldDialog() = 0;
    // In quick-script mode, after a reference was appended to the target's
    // formula: the formula editor shows it.
    virtual void ShowQuickScript() = 0;
    // Button Properties, filled from button i without being shown.
    virtual void FillButtonWindow(int i) = 0;
    virtual void ShowButtonWindow() = 0;
    // The picture dialog: whether it shows, and filled and shown for i.
    virtual bool PictureDialogVisible() const = 0;
    virtual void ShowPictureDialog(int i) = 0;
    // The shape dialog edits square i; shown on a double click.
    virtual void PointShapeDialog(int i) = 0;
    virtual void ShowShapeDialog() = 0;
    // The script editor on script i's text.
    virtual void ShowScriptEditor(int i) = 0;
    // The label dialog: filled from label i; shown on a double click.
    virtual void FillLabelDialog(int i) = 0;
    virtual void ShowLabelDialog() = 0;
    // The memo box dialog follows box i; shown on a double click.
    virtual void TargetMemoDialog(int i) = 0;
    virtual void ShowMemoDialog() = 0;
    // The combo box dialog: filled on a click on box i, its type list set
    // on the release over it; shown on a double click.
    virtual void FillComboDialog(int) {}
    virtual void ShowComboType(int) {}
    virtual void ShowComboDialog() {}
    // The check box dialog: filled on a press on box i; shown on a click.
    virtual void FillCheckDialog(int) {}
    virtual void ShowCheckDialog() {}
};

} // namespace designer
