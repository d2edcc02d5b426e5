#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <optional>
#include <vector>

namespace designer {

// The page's own pointer shapes.
enum PagePointer : int { PageDefault = 0, PageUpArrow = 10, PageMove = 15, PageArea = 99 };

// Values for the position boxes LeftP, TopP, WidthP and HeightP, in page
// pixels; a box without a value is left as it is. Pixels: written as plain
// pixel numbers rather than in the scale unit.
struct BoxValues {
    std::optional<double> Left, Top, Width, Height;
    bool Pixels = false;

    bool Any() const { return Left || Top || Width || Height; }
    bool operator==(const BoxValues &) const = default;
};

// The page's gesture state between its pointer events.
struct PageGesture {
    // The page pointer, rounded and kept on the page by every move.
    int PointerX = 0, PointerY = 0;
    // 1 after a move with no button, 2 after a left-button drag outside
    // the area frame, 0 after the drag ended the tool.
    int PlacingState = 0;
    // The point of a press that grabbed a line.
    int PressX = 0, PressY = 0;
    // Where the area frame's border was pressed, relative to the frame.
    int FramePressX = 0, FramePressY = 0;
    // 1: a line drag moves the first end; otherwise the second.
    int LineEndFirst = 0;
    int PagePointer = PageDefault;
    // The area frame, page pixels.
    Rect Frame;
};

// An armed tool's object following the pointer with no button held: the
// pointer (gesture.PointerX/Y) plus the placing offset, on the grid while
// snapping. Sets PlacingState to 1. clearLayer is set when the red line
// copies must go.
BoxValues PlaceArmedObject(Design &design, const DesignerState &state, PageGesture &gesture, bool &clearLayer);

// The objects that follow the pointer whatever the buttons: labels, check
// boxes and a grabbed line end.
BoxValues FollowPointer(Design &design, const DesignerState &state, PageGesture &gesture, bool leftDown);

// The armed object sized by a left-button drag; the press point is the
// anchor. Only fields, memos, pictures, combos, squares, buttons and
// scripts size.
BoxValues SizeArmedObject(Design &design, const DesignerState &state, const PageGesture &gesture);

// The release of the square tool: the square spans the press point and the
// pointer, snapped, at least 10 x 10 when both sides are below 2.
void FinishSquare(Design &design, const DesignerState &state, const PageGesture &gesture);
// The release of a line: its first end is the left one afterwards.
void FinishLine(Line &line);

// Whether a page point lies inside the area frame, 2 pixels in the scale
// unit off its borders (a fraction of a pixel for the units other than
// pixels). All comparisons strict.
bool InsideFrame(const Rect &frame, int scaleUnit, double x, double y);

// The rubber band: the frame spans the anchor and the pointer, its size on
// the grid while snapping.
void RubberBand(const DesignerState &state, PageGesture &gesture);

// The release of an area: the frame made at least 10 x 10, then every
// visible object whose reference point lies strictly inside, kind after
// kind (lines by their first end, labels, squares, pictures, field boxes,
// memos, check boxes, combos, buttons, scripts). Free slots are passed over.
std::vector<GroupMember> CollectGroup(const Design &design, Rect &frame);

// A member moved by (dx, dy): a line by both ends; a square's shape and
// handle share one place, which moves once per square.
void MoveGroup(Design &design, const std::vector<GroupMember> &group, double dx, double dy);

// The frame's border dragged with the frame pointer grip (7, 8, 9 resize,
// 15 moves frame and group by the pointer's displacement from the pressed
// point). x and y relative to the frame. Returns false when nothing moved.
bool DragFrame(Design &design, const DesignerState &state, PageGesture &gesture, int grip, double x, double y);

// Whether the pixel (x, y) is one of the line's own pixels as the page
// draws it.
bool LineCoversPixel(const Line &line, int x, int y);
// The lowest-numbered visible line (from 1) covering (x, y); 0 for none.
int LineAt(const Design &design, int x, int y);

// The selected object moved one pixel by an arrow key (code 37 to 40) with
// its companion; a line moves both ends. Returns the object's new place for
// the position boxes (none for a line or a kind that does not move) and
// whether the key was used up (every kind but lines and those that do not
// move).
struct KeyNudge {
    BoxValues Boxes;
    bool Handled = false;
    bool Moved = false; // the object's place changed
    int Kind = KindNone;
    int Index = 0;
};
KeyNudge NudgeByKey(Design &design, const DesignerState &state, int keyCode, double pageWidth, double pageHeight);

} // namespace designer
