/*
 * Tests for the page gestures that place, follow, size, release and nudge designer objects, and
 * for the area frame that gathers and drags a group. Placeable builds a 600 by 400 Design with one
 * object of each kind at index 1 and label 6, and Armed builds a DesignerState that selects those
 * indices under a given tool. Each test sets pointer coordinates on a PageGesture or GestureState,
 * calls the gesture functions in the order a mouse would drive them, and checks the Design's
 * places, the returned boxes and the flags. Snapping applies only when SnapOn is -1 and GridStep
 * is positive.
 */
#include "designer/canvas/Gestures.h"
#include "designer/canvas/PageGestures.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace designer;

namespace designer {
// Declared so gtest can print Rect values when an EXPECT_EQ on two Rects fails.
std::ostream &operator<<(std::ostream &os, const Rect &r);
}

namespace {

// Arguments run left, top, width, height, the same order as the Rect fields.
Rect At(float l, float t, float w, float h) { return Rect{l, t, w, h}; }

// One object of every placeable kind at index 1, shown.
Design Placeable()
{
    Design d;
    d.Command1[0].Tables.Page = NotPlaced; // no New Record button
    d.Command1[0].Visible = false;
    d.PageWidth = 600;
    d.PageHeight = 400;
    // Each count of 1 makes index 1 of that kind exist. Title needs 6 because Armed and the label
    // tests use label index 6.
    d.nameing.ObjectCount = 1;
    d.nameing[1].Frame.Place = At(0, 0, 106, 21);
    d.notes.ObjectCount = 1;
    d.cbedit.ObjectCount = 1;
    d.cbedit[1].Frame.Place = At(0, 0, 100, 21);
    d.Pixbox.ObjectCount = 1;
    d.Checkbox.ObjectCount = 1;
    d.Title.ObjectCount = 6;
    d.LineXY.ObjectCount = 1;
    d.BOXes.ObjectCount = 1;
    d.DivBox.ObjectCount = 1;
    d.Command1.ObjectCount = 1;
    return d;
}

// Points every kind's selection at the object Placeable creates, so the gesture functions act on
// index 1, or on 6 for labels. A grid of 0 leaves snapping off.
DesignerState Armed(int tool, double grid = 0)
{
    DesignerState s;
    s.CurrentTool = tool;
    for (int kind : {KindField, KindMemo, KindCombo, KindPicture, KindCheck, KindLine, KindSquare, KindScript,
                     KindButton})
        s.SelectedIndex(kind) = 1;
    s.SelectedIndex(KindLabel) = 6;
    if (grid > 0) {
        s.SnapOn = -1;
        s.GridStep = grid;
    }
    return s;
}

// One placement case. The frame rect is checked only when its Width is positive, which is why the
// framed kinds pass a width of 1 there.
struct Placing {
    const char *what;
    int tool;
    int style; // the box's frame style
    Rect object;
    Rect frame; // for field, memo and combo boxes
};

class PlacingOffsets : public ::testing::TestWithParam<Placing> {};

// With the pointer at (50, 40), each kind lands at its own offset from the pointer.
TEST_P(PlacingOffsets, FollowThePointerAtTheKindsOffset)
{
    const Placing &c = GetParam();
    Design d = Placeable();
    d.notes[1].Frame.BorderStyle = c.style;
    d.cbedit[1].Frame.BorderStyle = c.style;
    DesignerState s = Armed(c.tool);
    PageGesture g;
    g.PointerX = 50;
    g.PointerY = 40;
    bool clear = false;
    // clear is an out flag that the call sets. This test expects it only for the line tool.
    const BoxValues boxes = PlaceArmedObject(d, s, g, clear);
    Rect object, frame;
    switch (c.tool) {
    case ToolField: object = d.nameing[1].Place, frame = d.nameing[1].Frame.Place; break;
    case ToolMemo: object = d.notes[1].Place, frame = d.notes[1].Frame.Place; break;
    case ToolCombo: object = d.cbedit[1].Place, frame = d.cbedit[1].Frame.Place; break;
    case ToolPicture: object = d.Pixbox[1].Place; break;
    case ToolSquare: object = d.BOXes[1].Place; break;
    case ToolButton: object = d.Command1[1].Place; break;
    case ToolScript: object = d.DivBox[1].Place; break;
    // A line has no rect, so its first end stands in for the corner.
    case ToolLine: object = At(d.LineXY[1].X1, d.LineXY[1].Y1, 0, 0); break;
    }
    EXPECT_EQ(object.Left, c.object.Left);
    EXPECT_EQ(object.Top, c.object.Top);
    if (c.frame.Width > 0) {
        EXPECT_EQ(frame.Left, c.frame.Left);
        EXPECT_EQ(frame.Top, c.frame.Top);
    }
    // Placing moves the gesture into PlacingState 1.
    EXPECT_EQ(g.PlacingState, 1);
    // The boxes show the frame's corner, or the object's own.
    EXPECT_EQ(*boxes.Left, c.frame.Width > 0 ? c.frame.Left : c.object.Left);
    // The boxes show the frame's corner when a frame is checked, and the object's own corner
    // otherwise.
    EXPECT_EQ(clear, c.tool == ToolLine);
    if (c.tool == ToolLine) {
        EXPECT_TRUE(d.LineXY[1].Visible);
    }
}

// Worked offsets for a pointer at (50, 40). A field's frame is at +2 and its box at +5. A thin
// memo's box is at (+5, +3) and a thick one's at +5. A thin combo's box is at +3 and a thick one's
// at +5. Picture, button and script sit at +2. Square and line sit on the pointer.
INSTANTIATE_TEST_SUITE_P(
    PageGestures, PlacingOffsets,
    ::testing::Values(Placing{"field", ToolField, 1, At(55, 45, 0, 0), At(52, 42, 1, 0)},
                      Placing{"memo_thin", ToolMemo, 1, At(55, 43, 0, 0), At(52, 42, 1, 0)},
                      Placing{"memo_thick", ToolMemo, 7, At(55, 45, 0, 0), At(52, 42, 1, 0)},
                      Placing{"combo_thin", ToolCombo, 5, At(53, 43, 0, 0), At(52, 42, 1, 0)},
                      Placing{"combo_thick", ToolCombo, 6, At(55, 45, 0, 0), At(52, 42, 1, 0)},
                      Placing{"picture", ToolPicture, 1, At(52, 42, 0, 0), {}},
                      Placing{"square", ToolSquare, 1, At(50, 40, 0, 0), {}},
                      Placing{"line", ToolLine, 1, At(50, 40, 0, 0), {}},
                      Placing{"button", ToolButton, 1, At(52, 42, 0, 0), {}},
                      Placing{"script", ToolScript, 1, At(52, 42, 0, 0), {}}),
    [](const auto &info) { return std::string(info.param.what); });

// Picture adds its offset of 2 before snapping: (103, 57) becomes (105, 59), which snaps to (100,
// 60). Square takes (103, 57) as it is, which also snaps to (100, 60).
TEST(PageGestures, PlacingSnapsThePointerPlusOffsetAndHalvesGoEven)
{
    Design d = Placeable();
    for (int tool : {ToolPicture, ToolSquare}) {
        DesignerState s = Armed(tool, 10);
        PageGesture g;
        g.PointerX = 103;
        g.PointerY = 57;
        bool clear = false;
        PlaceArmedObject(d, s, g, clear);
        const Rect r = tool == ToolPicture ? d.Pixbox[1].Place : d.BOXes[1].Place;
        EXPECT_EQ(r.Left, 100) << tool;
        EXPECT_EQ(r.Top, 60) << tool;
    }
    DesignerState s = Armed(ToolNone, 10);
    // On a grid of 10, 25 goes to 20 and 35 goes to 40, so a half rounds to the even multiple.
    EXPECT_EQ(Snapped(s, 25), 20);
    EXPECT_EQ(Snapped(s, 35), 40);
    // A refused line tool places nothing.
    s.CurrentTool = ToolLineRefused;
    PageGesture g;
    bool clear = false;
    EXPECT_FALSE(PlaceArmedObject(d, s, g, clear).Any());
}

// While the label is not dragged it follows at +2. While dragged it sits on the pointer. A check
// box stays at +2 even when dragged.
TEST(PageGestures, LabelsAndCheckBoxesFollowAtTwoPixelsAndTheLabelSitsOnThePointerWhileDragged)
{
    Design d = Placeable();
    DesignerState s = Armed(ToolLabel);
    PageGesture g;
    g.PointerX = 30;
    g.PointerY = 20;
    FollowPointer(d, s, g, false);
    EXPECT_EQ(d.Title[6].Place.Left, 32);
    FollowPointer(d, s, g, true);
    EXPECT_EQ(d.Title[6].Place.Left, 30);
    EXPECT_EQ(d.Title[6].Place.Top, 20);
    s.CurrentTool = ToolCheck;
    FollowPointer(d, s, g, true);
    EXPECT_EQ(d.Checkbox[1].Place.Left, 32);
    // A grabbed line's chosen end follows: the first, or else the second.
    s.CurrentTool = ToolLine;
    g.LineEndFirst = 1;
    // With LineEndFirst set, X1 moves and is reported in the Left box.
    EXPECT_EQ(*FollowPointer(d, s, g, true).Left, 30);
    EXPECT_EQ(d.LineXY[1].X1, 30);
    g.LineEndFirst = 0;
    g.PointerX = 90;
    // With LineEndFirst clear, X2 moves to 90 and is reported in the Width box, while X1 keeps 30.
    EXPECT_EQ(*FollowPointer(d, s, g, true).Width, 90);
    EXPECT_EQ(d.LineXY[1].X2, 90);
    EXPECT_EQ(d.LineXY[1].X1, 30);
}

TEST(PageGestures, SizingKeepsEachKindsLimitsAndNeverGrowsLeftOrUp)
{
    Design d = Placeable();
    // Field: width only, at least 15 (box 9); the height stays.
    DesignerState s = Armed(ToolField);
    d.nameing[1].Frame.Place = At(52, 42, 106, 21);
    PageGesture g;
    g.PointerX = 60;
    g.PointerY = 200;
    // The pointer at x 60 against a frame left of 52 would give a width of 8, so it is raised to
    // 15. The pointer's y of 200 leaves the height at 21. The field box ends up 6 narrower, at 9.
    SizeArmedObject(d, s, g);
    EXPECT_EQ(d.nameing[1].Frame.Place, At(52, 42, 15, 21));
    EXPECT_EQ(d.nameing[1].Place.Width, 9);
    // Memo: at least 60 x 40, and only beyond 10 pixels from the left edge.
    s.CurrentTool = ToolMemo;
    d.notes[1].Frame.Place = At(2, 42, 200, 100);
    g.PointerX = 10;
    g.PointerY = 200;
    // Refused sizes return no boxes and leave the place as it was.
    EXPECT_FALSE(SizeArmedObject(d, s, g).Any());
    g.PointerX = 20;
    g.PointerY = 50;
    // 18 by 8 rises to the 60 by 40 minimum. The memo box ends up 4 narrower and 2 shorter than
    // its frame.
    SizeArmedObject(d, s, g);
    EXPECT_EQ(d.notes[1].Frame.Place, At(2, 42, 60, 40));
    EXPECT_EQ(d.notes[1].Place.Width, 56);
    EXPECT_EQ(d.notes[1].Place.Height, 38);
    // Picture: nothing left of or above its corner.
    s.CurrentTool = ToolPicture;
    d.Pixbox[1].Place = At(100, 100, 50, 50);
    g.PointerX = 90;
    g.PointerY = 180;
    // x 90 is left of the picture's corner at 100, so nothing changes. At x 170 the size is
    // 170-100 by 180-100.
    EXPECT_FALSE(SizeArmedObject(d, s, g).Any());
    g.PointerX = 170;
    SizeArmedObject(d, s, g);
    EXPECT_EQ(d.Pixbox[1].Place, At(100, 100, 70, 80));
    // Combo: its box follows the frame by the frame's style.
    s.CurrentTool = ToolCombo;
    d.cbedit[1].Frame.BorderStyle = 6;
    d.cbedit[1].Frame.Place = At(10, 10, 100, 21);
    g.PointerX = 90;
    // The style 6 frame grows to 90-10 = 80, and the combo box is 6 narrower at 74.
    SizeArmedObject(d, s, g);
    EXPECT_EQ(d.cbedit[1].Frame.Place.Width, 80);
    EXPECT_EQ(d.cbedit[1].Place.Width, 74);
    // Square: spans the press point in any direction.
    s.CurrentTool = ToolSquare;
    d.BOXes[1].Place = At(100, 100, 0, 0);
    s.AnchorX = 100;
    s.AnchorY = 100;
    g.PointerX = 80;
    g.PointerY = 130;
    // The pointer at (80, 130) against the anchor (100, 100) gives left 80 and width 20. The top
    // stays 100 and the height is 30.
    SizeArmedObject(d, s, g);
    EXPECT_EQ(d.BOXes[1].Place, At(80, 100, 20, 30));
}

// The pressed corner (300, 200) stays put. The far corner snaps: (347, 261) goes to (350, 260),
// giving 50 by 60, and x 362 goes to 360, giving a width of 60.
TEST(PageGestures, ScriptDragKeepsItsPressedCornerOnTheGrid)
{
    Design d = Placeable();
    DesignerState s = Armed(ToolScript, 10);
    s.AnchorX = 300;
    s.AnchorY = 200;
    d.DivBox[1].Place = At(300, 200, 0, 0);
    PageGesture g;
    g.PointerX = 347;
    g.PointerY = 261;
    SizeArmedObject(d, s, g);
    EXPECT_EQ(d.DivBox[1].Place, At(300, 200, 50, 60));
    g.PointerX = 362;
    SizeArmedObject(d, s, g);
    EXPECT_EQ(d.DivBox[1].Place, At(300, 200, 60, 60));
}

TEST(PageGestures, SquareClickIsTwoByTwoAndAMoveBackOntoThePressIsTenByTen)
{
    Design d = Placeable();
    DesignerState s = Armed(ToolSquare);
    PageGesture g;
    g.PointerX = 50;
    g.PointerY = 40;
    bool clear = false;
    // This models the last hover before the press. The press itself only sets the anchor.
    PlaceArmedObject(d, s, g, clear); // the last move before the press
    s.AnchorX = 50;                   // the press
    s.AnchorY = 40;
    // A release without any sizing gives a 2 by 2 square at the press point.
    FinishSquare(d, s, g);
    EXPECT_EQ(d.BOXes[1].Place, At(50, 40, 2, 2));
    g.PointerX = 50; // a drag back onto the press point
    g.PointerY = 40;
    SizeArmedObject(d, s, g);
    FinishSquare(d, s, g);
    // After a size call that lands back on the press point, finishing gives 10 by 10 and leaves
    // the square visible.
    EXPECT_EQ(d.BOXes[1].Place, At(50, 40, 10, 10));
    EXPECT_TRUE(d.BOXes[1].Visible);
}

TEST(PageGestures, ReleasedLineHasItsFirstEndOnTheLeft)
{
    Line l;
    l.X1 = 200, l.Y1 = 10, l.X2 = 50, l.Y2 = 90;
    // The ends swap so that X1 is the smaller x, and each Y travels with its own X.
    FinishLine(l);
    EXPECT_EQ(l.X1, 50);
    EXPECT_EQ(l.Y1, 90);
    EXPECT_EQ(l.X2, 200);
    EXPECT_EQ(l.Y2, 10);
}

TEST(AreaFrame, InsideMarginIsTwoPixelsInTheScaleUnit)
{
    const Rect f = At(100, 100, 100, 100);
    // The second argument picks the scale unit: 3 is pixels and 6 is millimetres. x 101 is 1 pixel
    // inside the left edge, short of the 2-pixel margin. In millimetres the margin is smaller than
    // 1 unit, so 101 counts as inside. Near the right edge, x 198 falls within the margin, so it
    // is outside.
    EXPECT_FALSE(InsideFrame(f, 3, 101, 150)); // pixels: a new frame starts
    EXPECT_TRUE(InsideFrame(f, 6, 101, 150));  // millimetres: the group moves
    EXPECT_TRUE(InsideFrame(f, 3, 103, 150));
    EXPECT_FALSE(InsideFrame(f, 3, 198, 150));
    EXPECT_FALSE(InsideFrame(f, 3, 150, 250));
}

TEST(AreaFrame, RubberBandSpansTheAnchorInAnyDirectionOnTheGrid)
{
    DesignerState s;
    s.AnchorX = 100;
    s.AnchorY = 100;
    PageGesture g;
    g.Frame = At(100, 100, 0, 0);
    g.PointerX = 60;
    g.PointerY = 130;
    // The pointer is left of and below the anchor, so the frame spans 60 to 100 across and 100 to
    // 130 down.
    RubberBand(s, g);
    EXPECT_EQ(g.Frame, At(60, 100, 40, 30));
    s.SnapOn = -1;
    s.GridStep = 10;
    g.PointerX = 147;
    g.PointerY = 124;
    // (147, 124) snaps to (150, 120). The expected width and height are those values less the
    // anchor's (100, 100).
    RubberBand(s, g);
    EXPECT_EQ(g.Frame, At(60, 100, 50, 20));
}

// A page with objects of every kind around the frame (100, 100) - (300, 300).
Design AroundAFrame()
{
    Design d = Placeable();
    d.nameing.ObjectCount = 2;
    d.nameing[1].Visible = true;
    d.nameing[1].Place = At(150, 150, 300, 20); // inside, however far it reaches
    d.nameing[2].Visible = true;
    d.nameing[2].Place = At(90, 150, 100, 20); // corner outside
    d.LineXY.ObjectCount = 2;
    d.LineXY[1] = Line{150, 150, 400, 400, Black, true, {}}; // drawn out of the frame: taken
    d.LineXY[2] = Line{400, 400, 150, 150, Black, true, {}}; // drawn into it: left out
    d.Title[6].Visible = true;
    d.Title[6].Place = At(120, 120, 30, 12);
    d.BOXes[1].Visible = true;
    d.BOXes[1].Place = At(200, 200, 20, 20);
    d.Checkbox[1].Visible = false; // another page
    d.Checkbox[1].Place = At(200, 200, 20, 20);
    d.Command1[1].Visible = true;
    d.Command1[1].Place = At(100, 200, 50, 20); // on the border: not strictly inside
    d.DivBox[1].Visible = true;
    d.DivBox[1].Place = At(250, 250, 30, 30);
    // A count past the table's end is passed over.
    d.cbedit.ObjectCount = d.cbedit.HighestIndex() + 50;
    return d;
}

TEST(AreaFrame, CollectsVisibleObjectsByTheirCornerInKindOrder)
{
    const Design d = AroundAFrame();
    Rect frame = At(100, 100, 200, 200);
    // Membership goes by the object's top-left corner, strictly inside the frame. A line is placed
    // by its first end. Members are listed in a fixed order of kinds, not in the order of the
    // objects on the page.
    const std::vector<GroupMember> group = CollectGroup(d, frame);
    const std::vector<GroupMember> expected = {
        {GroupArray::LineXY, 1},     {GroupArray::Title, 6},   {GroupArray::BOXes, 1}, {GroupArray::Boxedit, 1},
        {GroupArray::FieldShape, 1}, {GroupArray::nameing, 1}, {GroupArray::DivBox, 1}};
    EXPECT_EQ(group, expected);

    // A thin frame is made 10 wide first.
    Rect thin = At(148, 148, 4, 30);
    // The frame is passed by reference and widened in place before collecting.
    CollectGroup(d, thin);
    EXPECT_EQ(thin, At(148, 148, 10, 30));
    // Select All's frame from 0 leaves out what stands at exactly 0.
    Design zero = Placeable();
    zero.Pixbox[1].Visible = true;
    zero.Pixbox[1].Place = At(0, 40, 10, 10);
    Rect all = At(0, 0, 600, 400);
    // The Pixbox's left of 0 equals the frame's left, so strictness leaves it out.
    EXPECT_TRUE(CollectGroup(zero, all).empty());
}

TEST(AreaFrame, DraggedBorderMovesFrameAndGroupOrResizes)
{
    Design d = AroundAFrame();
    DesignerState s;
    s.SelectedKind = KindArea;
    PageGesture g;
    g.Frame = At(100, 100, 200, 200);
    s.SelectionGroup = CollectGroup(d, g.Frame);
    g.FramePressX = 5;
    g.FramePressY = 0;
    // Moved by the pointer's displacement from the pressed point, no bounds.
    ASSERT_TRUE(DragFrame(d, s, g, 15, 5 - 130, 7));
    EXPECT_EQ(g.Frame, At(-30, 107, 200, 200));
    EXPECT_EQ(d.nameing[1].Place, At(20, 157, 300, 20));
    // The field's frame started at left 0 and moves by the same -130.
    EXPECT_EQ(d.nameing[1].Frame.Place.Left, -130);
    EXPECT_EQ(d.LineXY[1].X2, 270);
    EXPECT_EQ(d.BOXes[1].Place, At(70, 207, 20, 20)); // shape and handle share one place
    EXPECT_EQ(d.nameing[2].Place.Left, 90);         // not in the group
    // The right edge dragged left of the frame's own left: 20 wide.
    ASSERT_TRUE(DragFrame(d, s, g, 9, -12, 40));
    EXPECT_EQ(g.Frame.Width, 20);
    ASSERT_TRUE(DragFrame(d, s, g, 8, 60, 70));
    EXPECT_EQ(g.Frame, At(-30, 107, 60, 70));
    s.SelectedKind = KindField;
    // DragFrame refuses unless the selected kind is the area.
    EXPECT_FALSE(DragFrame(d, s, g, 7, 60, 70));
}

TEST(LineHitTest, LowestIndexOnTheLinesOwnPixelsOnly)
{
    Design d;
    d.LineXY.ObjectCount = 3;
    d.LineXY[1] = Line{10, 10, 110, 110, Black, true, {}};
    d.LineXY[2] = Line{10, 110, 110, 10, Black, true, {}};
    d.LineXY[3] = Line{10, 50, 300, 50, Black, false, {}}; // another page
    // (60, 60) lies on both diagonals, and the lower index, 1, wins. 0 means no line.
    EXPECT_EQ(LineAt(d, 60, 60), 1);  // the crossing
    EXPECT_EQ(LineAt(d, 30, 90), 2);
    EXPECT_EQ(LineAt(d, 31, 30), 0);  // one pixel beside
    EXPECT_EQ(LineAt(d, 200, 50), 0); // a hidden line never
    EXPECT_EQ(LineAt(d, 500, 5), 0);
}

// One arrow-key case: the object's start and expected place, plus the expected corner of its frame
// for framed kinds.
struct Nudge {
    const char *what;
    int kind;
    int style;
    int key;
    Rect start;
    Rect moved;
    Rect companion; // Left, Top of the frame; Width -1 for none
};

class KeyNudges : public ::testing::TestWithParam<Nudge> {};

TEST_P(KeyNudges, ArrowMovesTheObjectOnePixelAndItsCompanionFollows)
{
    const Nudge &c = GetParam();
    Design d = Placeable();
    DesignerState s = Armed(ToolNone);
    s.SelectedKind = c.kind;
    Rect *place = nullptr;
    const Rect *frame = nullptr;
    switch (c.kind) {
    case KindField: place = &d.nameing[1].Place, frame = &d.nameing[1].Frame.Place; break;
    case KindMemo:
        place = &d.notes[1].Place, frame = &d.notes[1].Frame.Place;
        d.notes[1].Frame.BorderStyle = c.style;
        break;
    case KindCombo:
        place = &d.cbedit[1].Place, frame = &d.cbedit[1].Frame.Place;
        d.cbedit[1].Frame.BorderStyle = c.style;
        break;
    case KindPicture: place = &d.Pixbox[1].Place; break;
    case KindCheck: place = &d.Checkbox[1].Place; break;
    case KindLabel: place = &d.Title[6].Place; break;
    case KindSquare: place = &d.BOXes[1].Place; break;
    case KindButton: place = &d.Command1[1].Place; break;
    }
    ASSERT_TRUE(place);
    *place = c.start;
    // 600 and 400 are the page bounds that clamp the move. The key codes 37, 38, 39 and 40 are
    // left, up, right and down.
    const KeyNudge n = NudgeByKey(d, s, c.key, 600, 400);
    EXPECT_TRUE(n.Handled);
    EXPECT_EQ(*place, c.moved);
    EXPECT_EQ(*n.Boxes.Left, c.moved.Left);
    EXPECT_EQ(*n.Boxes.Top, c.moved.Top);
    if (frame) {
        EXPECT_EQ(frame->Left, c.companion.Left);
        EXPECT_EQ(frame->Top, c.companion.Top);
    }
}

// The frame keeps its offset from the box: (-3, -3) for a field, a thick memo and a style 6 combo,
// (-3, -1) for a thin memo, and (-1, -1) for a style 5 combo. An object at 0, at the page width or
// at top 0 does not move past that edge. A letter key is still reported as handled but moves
// nothing.
INSTANTIATE_TEST_SUITE_P(
    PageGestures, KeyNudges,
    ::testing::Values(Nudge{"field_left", KindField, 1, 37, At(50, 50, 90, 15), At(49, 50, 90, 15), At(46, 47, 0, 0)},
                      Nudge{"memo_thin_down", KindMemo, 1, 40, At(50, 50, 90, 60), At(50, 51, 90, 60), At(47, 50, 0, 0)},
                      Nudge{"memo_thick_up", KindMemo, 7, 38, At(50, 50, 90, 60), At(50, 49, 90, 60), At(47, 46, 0, 0)},
                      Nudge{"combo_thin_right", KindCombo, 5, 39, At(50, 50, 90, 20), At(51, 50, 90, 20), At(50, 49, 0, 0)},
                      Nudge{"combo_thick_right", KindCombo, 6, 39, At(50, 50, 90, 20), At(51, 50, 90, 20), At(48, 47, 0, 0)},
                      Nudge{"picture_at_zero", KindPicture, 0, 37, At(0, 10, 9, 9), At(0, 10, 9, 9), {}},
                      Nudge{"check_at_page_width", KindCheck, 0, 39, At(600, 10, 9, 9), At(600, 10, 9, 9), {}},
                      Nudge{"label_top_zero", KindLabel, 0, 38, At(5, 0, 9, 9), At(5, 0, 9, 9), {}},
                      Nudge{"label_letter_key", KindLabel, 0, 'A', At(5, 7, 9, 9), At(5, 7, 9, 9), {}},
                      Nudge{"square_down", KindSquare, 0, 40, At(5, 7, 9, 9), At(5, 8, 9, 9), {}},
                      Nudge{"button_left", KindButton, 0, 37, At(5, 7, 9, 9), At(4, 7, 9, 9), {}}),
    [](const auto &info) { return std::string(info.param.what); });

TEST(PageGestures, KeysMoveBothEndsOfALineAndNeverAnArea)
{
    Design d = Placeable();
    DesignerState s = Armed(ToolNone);
    s.SelectedKind = KindLine;
    d.LineXY[1] = Line{0, 5, 700, 80, Black, true, {}};
    // X1 at 0 cannot go left, so the left key leaves the line in place.
    NudgeByKey(d, s, 37, 600, 400); // the first end at 0 stays
    EXPECT_EQ(d.LineXY[1].X1, 0);
    // The right key moves both ends, even X2, which is already past the page width. For a line the
    // call reports not handled and returns no boxes.
    const KeyNudge right = NudgeByKey(d, s, 39, 600, 400);
    EXPECT_FALSE(right.Handled);
    EXPECT_FALSE(right.Boxes.Any());
    EXPECT_EQ(d.LineXY[1].X1, 1);
    EXPECT_EQ(d.LineXY[1].X2, 701);
    s.SelectedKind = KindArea;
    EXPECT_FALSE(NudgeByKey(d, s, 39, 600, 400).Handled);
}

} // namespace

namespace {

TEST(ComboGestures, RightEdgeResizesWithinTheFrameAndTheReleaseKeepsItOnThePage)
{
    for (int style : {5, 6}) {
        Design d = Placeable();
        ComboBox &c = d.cbedit[1];
        c.Frame.BorderStyle = style;
        // b is the frame border on each side: 3 for style 6 and 1 for style 5.
        const int b = style > 5 ? 3 : 1;
        c.Place = At(100, 100, 80, 20);
        c.Frame.Place = At(100 - b, 100 - b, 80 + 2 * b, 22);
        DesignerState s;
        GestureState g;
        // Of an 80-wide combo, x 77 gives the arrow pointer and x 78 the resize pointer.
        EXPECT_EQ(ZonePointer(KindCombo, 80, 20, 77, 5), PointerArrow);
        EXPECT_EQ(ZonePointer(KindCombo, 80, 20, 78, 5), PointerWestEast);
        MoveOverObject(d, s, g, KindCombo, 1, 0, 78, 5);
        // Moving the pointer to x 10 after a press at the right edge shrinks the frame to 30. The
        // box stays 2b narrower than the frame, and the frame's left stays put.
        PressObject(d, s, g, KindCombo, 1, 1, 78, 5);
        MoveOverObject(d, s, g, KindCombo, 1, 1, 10, 5);
        EXPECT_EQ(c.Frame.Place.Width, 30) << style;
        EXPECT_EQ(c.Place.Width, style > 5 ? 24 : 28) << style;
        EXPECT_EQ(c.Frame.Place.Left, 100 - b);

        c.Place.Left = -5;
        c.Frame.Place.Left = float(-5 - b);
        // With snapping off, the release pulls a box at left -5 back to 1 and keeps the frame b
        // outside it.
        ReleaseObject(d, s, KindCombo, 1);
        EXPECT_EQ(c.Place.Left, 1);
        EXPECT_EQ(c.Frame.Place.Left, 1 - b);
    }
    Design d = Placeable();
    ComboBox &c = d.cbedit[1];
    c.Frame.BorderStyle = 7;
    c.Frame.Place = At(37, 52, 80, 26);
    DesignerState s;
    s.SnapOn = -1;
    s.GridStep = 10;
    // With a style 7 frame on a grid of 10, the frame's (37, 52) snaps to (40, 50), and the box
    // follows 3 pixels inside it.
    ReleaseObject(d, s, KindCombo, 1);
    EXPECT_EQ(c.Frame.Place.Left, 40);
    EXPECT_EQ(c.Frame.Place.Top, 50);
    EXPECT_EQ(c.Place.Left, 43);
    EXPECT_EQ(c.Place.Top, 53);
}

TEST(CheckGestures, DragFollowsUnlessLockedAndOnlyTheGridMovesTheRelease)
{
    Design d = Placeable();
    CheckBox &c = d.Checkbox[1];
    c.Place = At(-7, 30, 16, 16);
    DesignerState s;
    GestureState g;
    // The press records index 1 for check boxes but leaves the selected kind unchanged.
    PressObject(d, s, g, KindCheck, 1, 1, 4, 4);
    EXPECT_EQ(s.SelectedKind, KindNone) << "the focus selects the kind";
    EXPECT_EQ(s.SelectedIndex(KindCheck), 1);
    // With no grid, a release leaves the check box at -7.
    ReleaseObject(d, s, KindCheck, 1);
    EXPECT_EQ(c.Place.Left, -7) << "no clamp";
    s.ControlsLocked = true;
    // While controls are locked, a move does nothing.
    EXPECT_EQ(MoveOverObject(d, s, g, KindCheck, 1, 1, 20, 20), MoveOutcome::Nothing);
    s.ControlsLocked = false;
    // The box moves by the pointer's shift from the press point, (4, 4) to (20, 24), which is +16
    // and +20: -7 goes to 9 and 30 goes to 50.
    MoveOverObject(d, s, g, KindCheck, 1, 1, 20, 24);
    EXPECT_EQ(c.Place, At(9, 50, 16, 16));
    c.Place = At(37, 52, 16, 16);
    s.SnapOn = -1;
    s.GridStep = 10;
    s.ControlsLocked = true;
    // Even while locked, a release on the grid snaps (37, 52) to (40, 50).
    ReleaseObject(d, s, KindCheck, 1);
    EXPECT_EQ(c.Place, At(40, 50, 16, 16));
}

} // namespace
