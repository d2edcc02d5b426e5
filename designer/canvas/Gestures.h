#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <QString>

#include <array>
#include <unordered_map>

namespace designer {

// Pointer shape codes. The shape an object shows is also its drag mode: a
// press and a drag read it back.
enum PointerCode : int {
    PointerDefault = 0,
    PointerArrow = 1,
    PointerNorthSouth = 7,
    PointerCorner = 8,
    PointerWestEast = 9,
    PointerOwn = 99,
};

// The state of the pointer gestures on design objects: the last press and
// the latest pointer position (pixels relative to the object pressed or
// moved over), each object's pointer code, the line end handles' places
// and the linked label shown in its hover colour.
struct GestureState {
    int PressX = 0, PressY = 0, PointerX = 0, PointerY = 0;

    int Pointer(int kind, int i) const;
    void SetPointer(int kind, int i, int code);

    // `Linend`(0) and `Linend`(1): top-left corners in page pixels.
    std::array<int, 2> LineEndLeft{}, LineEndTop{};

    int HoverLabel = 0;
    Colour HoverLabelColor = 0;

private:
    std::unordered_map<long long, int> m_pointers;
};

// The pointer code every object of a kind starts with.
int StartPointer(int kind);

// The pointer code over an object of a kind at (x, y) relative to it, of
// width w and height h, while no drag runs: its resize zones, or the
// kind's own shape elsewhere.
int ZonePointer(int kind, double w, double h, int x, int y);

// The border frame laid around a memo box by the frame's style; a field
// or combo box's frame stands 3 pixels left of and above it, 6 wider.
void LayMemoFrame(MemoBox &memo);
void LayFieldFrame(FieldBox &box);
// How far a combo box's frame stands out of it: 3 pixels for a frame style
// above 5, else 1.
int ComboFrameOffset(const ComboBox &combo);

// A label's colour while the pointer is over it with a link: each
// component c becomes c / 2 + 125, halves to even.
Colour HoverColour(Colour c);

// The press on object i of a kind: selects it (SelectedKind, SelectedIndex)
// and keeps the press point of a left press; a press in a resize zone keeps
// the object's own Left and Top instead, where the kind does so. button: 1
// left, 2 right, 0 none (an add tool's call).
void PressObject(const Design &design, DesignerState &state, GestureState &gesture, int kind, int i, int button,
                 int x, int y);

// What a move did.
enum class MoveOutcome {
    Nothing,  // the pointer shape was set, or nothing happened
    Hover,    // no drag: the pointer shape was recomputed
    Dragged,  // the selected object moved or changed size
};

// A pointer move over object i at (x, y) with these buttons held (1 left,
// 2 right): in a locked design only the pointer shape changes; with
// exactly the left button on the selected kind, the selected object
// follows; otherwise the pointer shape shows the zone under it.
MoveOutcome MoveOverObject(Design &design, const DesignerState &state, GestureState &gesture, int kind, int i,
                           int buttons, int x, int y);

// The release on object i: keeps it on the page and puts it on the grid
// while snapping is on. A snapped width or height is at least one step.
void ReleaseObject(Design &design, DesignerState &state, int kind, int i);

// The place the property bar shows for an object: its frame for field
// and memo boxes, its own place for the others.
Rect ShownPlace(const Design &design, int kind, int i);

// A picture about to be shown in the picture dialog: kept on the page; a
// plain picture without a file shows the placeholder without a border.
void PreparePictureForDialog(Picture &picture);

// Line end handles: placed at their fixed offsets from the line's ends;
// a drag moves handle k and the line takes both ends from the handles;
// the release snaps both ends, the handles stay.
void PlaceLineEnds(const Line &line, GestureState &gesture);
// A line's two ends, X1, Y1, X2, Y2, to tell whether a gesture moved it.
using LineEnds = std::array<float, 4>;
inline LineEnds EndsOf(const Line &line) { return {line.X1, line.Y1, line.X2, line.Y2}; }
bool DragLineEnd(Line &line, GestureState &gesture, int k);
void ReleaseLineEnds(Line &line, DesignerState &state);

// The label editor's text written into a label: the caption changes, the
// label keeps its left edge (a whole pixel) and grows to the right.
constexpr int LabelEditorLimit = 1020;

} // namespace designer
