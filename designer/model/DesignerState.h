#pragma once

#include "designer/model/Geometry.h"
#include "designer/model/ObjectKind.h"

#include <QString>

#include <array>
#include <vector>

namespace designer {

// The control arrays whose elements an area selection can hold; the frames
// and square handles stand in it as members of their own.
enum class GroupArray {
    nameing,
    FieldShape,
    notes,
    NoteShape,
    cbedit,
    ComboShape,
    Pixbox,
    Checkbox,
    Title,
    LineXY,
    BOXes,
    Boxedit,
    DivBox,
    Command1,
};

// The kind code of the object an element of the array belongs to.
int MemberKind(GroupArray array);

struct DesignerState;

// AnchorX and AnchorY := x and y on the nearest grid point (halves to the
// even multiple), as 16-bit numbers. Nothing happens without a grid step.
void SnapToGrid(DesignerState &state, double x, double y);
// v on the nearest grid point (halves to the even multiple) as a 16-bit
// number, leaving the anchor alone; v rounded without a grid step.
int Snapped(const DesignerState &state, double v);

// A drag's span between the anchor and the pointer along one direction:
// past the anchor the width grows and the left edge stays; otherwise the
// left edge follows the pointer. 16-bit arithmetic.
struct Span {
    int Left = 0;
    int Width = 0;
};
Span DragSpan(int anchor, int v, int left);
// DragSpan with AnchorX on a place's Left and Width, and with AnchorY on
// its Top and Height.
void DragSpanX(const DesignerState &state, int x, Rect &place);
void DragSpanY(const DesignerState &state, int y, Rect &place);

// The array's name, as a member of the selection answers it.
QString GroupArrayName(GroupArray array);

struct GroupMember {
    GroupArray Array;
    int Index = 0;

    bool operator==(const GroupMember &) const = default;
};

// The designer's shared state beside the design: what is selected, which
// tool is armed, which page is shown, and whether the design has changed.
struct DesignerState {
    int SelectedKind = KindNone;
    // `SelectedIndex` per kind code (0 .. 99).
    std::array<int, 100> SelectedIndexes{};
    int &SelectedIndex(int kind) { return SelectedIndexes[std::size_t(kind)]; }
    int SelectedIndex(int kind) const { return SelectedIndexes[std::size_t(kind)]; }

    int CurrentTool = ToolNone;
    int CurrentPage = 0;
    // 1 while an object an add tool made has not been dropped on the page
    // yet; the canvas clears it when the page is clicked or released.
    int ToolPreviewShown = 0;

    // The anchor point of a drag, in page pixels; also what SnapToGrid
    // answers.
    int AnchorX = 0;
    int AnchorY = 0;

    // Snapping to the grid: SnapOn is -1 while it is on, GridStep the
    // grid's step in pixels. Both set by the Snap to Grid menu.
    int SnapOn = 0;
    double GridStep = 0;
    bool Snapping() const { return SnapOn == -1 && GridStep > 0; }

    // Set while the toolbar's "Unlock Controls..." image shows: objects
    // cannot be dragged or resized, presses still select.
    bool ControlsLocked = false;

    // The objects of the area selection; entry 1 of the selection is
    // SelectionGroup[0], and its upper bound is SelectionGroup.size().
    std::vector<GroupMember> SelectionGroup;

    // The unit of the property bar's position boxes, as a scale-mode
    // number: 3 pixels, 5 inches, 6 millimetres, 7 centimetres. A setting
    // of the designer's own, not of the design.
    int ScaleUnit = 3;

    // The item the menu label editor renames.
    int MenuLabelTarget = 0;

    // The field dialog's quick-script mode (its "+F" button down): presses
    // on field, combo and check boxes append references to the formula of
    // field box QuickScriptTarget instead of selecting for the dialogs.
    bool QuickScriptOn = false;
    qint16 QuickScriptTarget = 0;

    // Set by every change of what the design file stores; cleared by
    // opening and saving.
    bool DesignModified = false;

    // The colour palette's current text, background and border colours,
    // which new objects take. The palette sets them back to these when it
    // is made anew; the text colour starts as the system's button text.
    Colour PaletteText = 0x80000012;
    Colour PaletteFill = White;
    Colour PaletteBorder = Black;
    // What the colour picker writes: 0 to 95 an entry of the colour table,
    // -1 the current page's colour, -2 the scroll bars' colour.
    int ColorPickTarget = 0;
    // What the picture chooser serves: 0 the tile background, 1 a picture.
    int PictureArtMode = 0;
};

} // namespace designer
