/*
 * Unit tests pin the canvas gesture rules for every object kind: grid snapping, the pointer each
 * resize zone shows, the clamps and snaps applied on release, dragging after a press, hovering
 * over linked labels, and line-end handles. Each test builds a fresh Design from WithObjects()
 * plus a DesignerState, and a GestureState where needed. They then call the gesture functions in
 * the order the canvas uses them: PressObject before MoveOverObject, and ReleaseObject or
 * ReleaseLineEnds last. Parameterised suites turn each case's description into its test name
 * through CaseName.
 */
#include "designer/canvas/Gestures.h"

#include "platform/WinColor.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace designer;

namespace designer {

// Shown by failing expectations.
std::ostream &operator<<(std::ostream &os, const Rect &r)
{
    // Lets a failing EXPECT_EQ on two Rects print both values instead of raw bytes.
    return os << "(" << r.Left << ", " << r.Top << ") " << r.Width << " x " << r.Height;
}

} // namespace designer

namespace {

// One object of every kind at index 1, on a fresh design.
Design WithObjects()
{
    // Each kind is given one object so that index 1 is valid in every table the tests touch.
    Design d;
    d.nameing.ObjectCount = 1;
    d.notes.ObjectCount = 1;
    d.Pixbox.ObjectCount = 1;
    d.BOXes.ObjectCount = 1;
    d.DivBox.ObjectCount = 1;
    d.Command1.ObjectCount = 1;
    // Labels get six objects because the label tests work on index 6.
    d.Title.ObjectCount = 6;
    return d;
}

// A parameterised case's name from its description.
struct CaseName {
    // Test parameter names may hold only letters, digits and underscores, so "field W-4 arrow"
    // becomes "field_W_4_arrow".
    template <typename Info> std::string operator()(const Info &info) const
    {
        std::string name = info.param.what;
        // The cast to unsigned char keeps std::isalnum defined for bytes above 127.
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};

// Builds a state with snapping on and the given step; a default DesignerState has no step, and
// SnapToGrid then leaves the anchor unchanged.
DesignerState Grid(double step)
{
    DesignerState s;
    s.SnapOn = -1;
    s.GridStep = step;
    return s;
}

} // namespace

TEST(SnapToGrid, RoundsHalvesToTheEvenMultiple)
{
    DesignerState s = Grid(10);
    // Halves round to the even multiple: 25 is 2.5 steps and gives 20, while 35 is 3.5 steps and
    // gives 40.
    SnapToGrid(s, 25, 35);
    EXPECT_EQ(s.AnchorX, 20);
    EXPECT_EQ(s.AnchorY, 40);
    // Rounding also holds below zero: -14 is -1.4 steps and gives -10, and 4.9 is 0.49 steps and
    // gives 0.
    SnapToGrid(s, -14, 4.9);
    EXPECT_EQ(s.AnchorX, -10);
    EXPECT_EQ(s.AnchorY, 0);
    // A default state keeps its anchor, so the 7 set here must survive the call.
    DesignerState none;
    none.AnchorX = 7;
    SnapToGrid(none, 25, 35);
    EXPECT_EQ(none.AnchorX, 7) << "no grid step, no snap";
}

// Where each kind's resize zones lie and what it shows elsewhere.
struct ZoneCase {
    const char *what;
    int kind;
    double w, h;
    int x, y;
    int code;
};

class Zones : public testing::TestWithParam<ZoneCase> {};

// ZonePointer is given a point relative to the object, so each case's zone boundary follows from
// its width and height alone.
TEST_P(Zones, PointerShowsTheDragMode)
{
    const ZoneCase &c = GetParam();
    EXPECT_EQ(ZonePointer(c.kind, c.w, c.h, c.x, c.y), c.code);
}

// Each pair of neighbouring cases sits one pixel either side of a boundary. A field's right zone
// starts at W-3 (97 of 100) and a button's at W-2 (48 of 50). A memo's width zone starts at x 10,
// and its bottom zone starts 7 above the bottom edge (53 of 60).
INSTANTIATE_TEST_SUITE_P(
    EveryKind, Zones,
    testing::Values(ZoneCase{"field W-4 arrow", KindField, 100, 20, 96, 5, PointerArrow},
                    ZoneCase{"field W-3 west-east", KindField, 100, 20, 97, 5, PointerWestEast},
                    ZoneCase{"field bottom is no zone", KindField, 100, 20, 5, 19, PointerArrow},
                    ZoneCase{"memo (9,20) moves", KindMemo, 30, 60, 9, 20, PointerArrow},
                    ZoneCase{"memo (10,20) widens", KindMemo, 30, 60, 10, 20, PointerWestEast},
                    ZoneCase{"memo bottom 8", KindMemo, 30, 60, 2, 53, PointerNorthSouth},
                    ZoneCase{"memo above bottom 8", KindMemo, 30, 60, 2, 52, PointerArrow},
                    ZoneCase{"memo corner", KindMemo, 30, 60, 10, 53, PointerCorner},
                    ZoneCase{"picture inside", KindPicture, 50, 50, 46, 46, PointerOwn},
                    ZoneCase{"picture right", KindPicture, 50, 50, 47, 10, PointerWestEast},
                    ZoneCase{"picture corner", KindPicture, 50, 50, 47, 47, PointerCorner},
                    ZoneCase{"script inside", KindScript, 50, 50, 46, 10, PointerOwn},
                    ZoneCase{"script bottom", KindScript, 50, 50, 10, 47, PointerNorthSouth},
                    ZoneCase{"square inside", KindSquare, 50, 50, 46, 46, PointerArrow},
                    ZoneCase{"square right", KindSquare, 50, 50, 47, 0, PointerWestEast},
                    ZoneCase{"button W-3 outside", KindButton, 50, 30, 47, 10, PointerArrow},
                    ZoneCase{"button W-2 right", KindButton, 50, 30, 48, 10, PointerWestEast},
                    ZoneCase{"button corner", KindButton, 50, 30, 48, 28, PointerCorner}),
    CaseName{});

// The release's clamps and snaps, kind by kind.
struct ReleaseCase {
    const char *what;
    int kind;
    double grid; // 0: no snapping
    // Puts the object of the case's kind into its starting state before the release.
    std::function<void(Design &)> set;
    Rect place;    // the object's place after the release
    Rect frame{};  // a field's or memo's frame after it
};

class Release : public testing::TestWithParam<ReleaseCase> {};

// The object checked is always index 1 of the case's kind.
TEST_P(Release, ClampsAndSnaps)
{
    const ReleaseCase &c = GetParam();
    Design d = WithObjects();
    c.set(d);
    // A grid of 0 stands for a default state, under which the release only clamps.
    DesignerState s = c.grid > 0 ? Grid(c.grid) : DesignerState{};
    ReleaseObject(d, s, c.kind, 1);
    // For fields and memos ShownPlace gives the frame, not the inner place, so the frame is
    // compared here and the place just below.
    EXPECT_EQ(ShownPlace(d, c.kind, 1), c.kind == KindField || c.kind == KindMemo ? c.frame : c.place);
    if (c.kind == KindField) {
        EXPECT_EQ(d.nameing[1].Place, c.place);
    }
    if (c.kind == KindMemo) {
        EXPECT_EQ(d.notes[1].Place, c.place);
    }
    // A release only tidies the object's position, and these cases never mark the design as
    // modified.
    EXPECT_FALSE(s.DesignModified);
}

namespace {

// Sets the field's frame 3 pixels outside its box, 6 wider and 21 high, so that the release starts
// from a consistent pair.
std::function<void(Design &)> Field(Rect box)
{
    return [box](Design &d) {
        d.nameing[1].Place = box;
        d.nameing[1].Frame.Place = Rect{box.Left - 3, box.Top - 3, box.Width + 6, 21};
    };
}

// The border style decides how far the memo's frame lies outside its place; compare the style 1
// and style 8 cases below.
std::function<void(Design &)> Memo(Rect box, int style)
{
    return [box, style](Design &d) {
        d.notes[1].Place = box;
        d.notes[1].Frame.BorderStyle = style;
    };
}

// The member pointer picks the table, so one helper serves squares, buttons, scripts and pictures.
template <typename T> std::function<void(Design &)> Place(KindTable<T> Design::*table, Rect r)
{
    return [table, r](Design &d) { (d.*table)[1].Place = r; };
}

} // namespace

// "field snapped" starts with frame (37, 52) 103 x 21. The frame snaps to (40, 50) 100 x 21, and
// the place follows 3 pixels inside it, at (43, 53) and 94 wide.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, Release,
    testing::Values(
        ReleaseCase{"field snapped", KindField, 10, Field({40, 55, 97, 15}), {43, 53, 94, 15}, {40, 50, 100, 21}},
        ReleaseCase{"field above left", KindField, 0, Field({-5, -1, 50, 15}), {3, 3, 50, 15}, {0, 0, 56, 21}},
        ReleaseCase{"field narrower than half a step", KindField, 100, Field({50, 50, 20, 15}), {3, 3, 94, 15},
                    {0, 0, 100, 21}},
        ReleaseCase{"memo style 1", KindMemo, 10, Memo({50, 53, 120, 60}, 1), {53, 51, 116, 58}, {50, 50, 120, 60}},
        ReleaseCase{"memo style 8", KindMemo, 10, Memo({50, 55, 120, 60}, 8), {53, 53, 116, 58}, {50, 50, 120, 60}},
        ReleaseCase{"memo at 0", KindMemo, 0, Memo({0, 0, 30, 30}, 1), {3, 1, 30, 30}, {0, 0, 34, 32}},
        ReleaseCase{"memo style 8 unsnapped", KindMemo, 0, Memo({50, 40, 30, 30}, 8), {50, 40, 30, 30},
                    {47, 37, 36, 36}},
        ReleaseCase{"square snapped", KindSquare, 10, Place(&Design::BOXes, {23, 47, 36, 14}), {20, 50, 40, 10}},
        ReleaseCase{"square at half a pixel", KindSquare, 0, Place(&Design::BOXes, {0.5, 0.5, 9, 9}), {0, 0, 9, 9}},
        ReleaseCase{"square at 1 stays", KindSquare, 0, Place(&Design::BOXes, {1, 1, 9, 9}), {1, 1, 9, 9}},
        ReleaseCase{"square below half a step", KindSquare, 10, Place(&Design::BOXes, {20, 20, 4, 3}),
                    {20, 20, 10, 10}},
        ReleaseCase{"button snapped", KindButton, 10, Place(&Design::Command1, {37, 52, 94, 34}), {40, 50, 90, 30}},
        ReleaseCase{"button above left", KindButton, 0, Place(&Design::Command1, {-7, -2, 40, 30}), {0, 0, 40, 30}},
        ReleaseCase{"script snapped", KindScript, 10, Place(&Design::DivBox, {37, 52, 51, 35}), {40, 50, 50, 40}},
        ReleaseCase{"script above left", KindScript, 0, Place(&Design::DivBox, {-1, -9, 51, 35}), {0, 0, 51, 35}},
        ReleaseCase{"picture above left", KindPicture, 0, Place(&Design::Pixbox, {-3, -4, 40, 40}), {0, 0, 40, 40}},
        ReleaseCase{"picture thinner than half a step", KindPicture, 20, Place(&Design::Pixbox, {40, 40, 9, 60}),
                    {40, 40, 20, 60}}),
    CaseName{});

// Labels are released with ReleaseObject too, but only a label lying wholly off the page is moved
// back.
TEST(Release, LabelsComeBackFromOffThePageAndSnapTheirCorner)
{
    Design d = WithObjects();
    DesignerState s;
    // This label's right edge is at -10 and its bottom at -10, so all of it is off the page and it
    // returns to (0, 0).
    d.Title[6].Place = Rect{-50, -30, 40, 20};
    ReleaseObject(d, s, KindLabel, 6);
    EXPECT_EQ(d.Title[6].Place, (Rect{0, 0, 40, 20}));
    // Here the right edge reaches 10, so part of the label is on the page and its Left of -30
    // stays.
    d.Title[6].Place = Rect{-30, 17, 40, 20}; // partly on the page: kept
    ReleaseObject(d, s, KindLabel, 6);
    EXPECT_EQ(d.Title[6].Place.Left, -30);
    // With a 10 grid only the corner snaps, (23, 47) to (20, 50), and the label keeps its size.
    s = Grid(10);
    d.Title[6].Place = Rect{23, 47, 40, 20};
    ReleaseObject(d, s, KindLabel, 6);
    EXPECT_EQ(d.Title[6].Place, (Rect{20, 50, 40, 20}));
}

// A drag after a press at (px, py) with the pointer code of the press.
struct DragCase {
    const char *what;
    int kind;
    Rect start;
    int code; // the object's pointer code at the press
    int px, py;
    int x, y; // where the pointer moves to, relative to the object
    Rect end;
    int shape = 1; // a square's figure
};

TEST(Drag, EachKindMovesOrResizesByItsZone)
{
    const DragCase cases[] = {
        {"field move keeps the press point", KindField, {50, 50, 100, 15}, 1, 10, 5, 17, 2, {57, 47, 100, 15}},
        {"field right edge past the left", KindField, {50, 50, 100, 15}, 9, 98, 5, -4, 5, {50, 50, 20, 15}},
        {"memo corner to the top-left", KindMemo, {50, 50, 100, 60}, 8, 95, 55, 3, -9, {50, 50, 20, 20}},
        {"memo width only on change", KindMemo, {50, 50, 100, 60}, 9, 50, 50, 50, 5, {50, 50, 100, 60}},
        {"memo moves", KindMemo, {50, 50, 100, 60}, 1, 5, 5, 8, 9, {53, 54, 100, 60}},
        {"picture least size", KindPicture, {10, 10, 60, 60}, 8, 10, 10, 5, 5, {10, 10, 20, 20}},
        {"picture own pointer moves", KindPicture, {10, 10, 60, 60}, 99, 5, 5, 15, 0, {20, 5, 60, 60}},
        {"square down to 1 x 1", KindSquare, {10, 10, 60, 60}, 8, 10, 10, -5, 0, {10, 10, 1, 1}},
        {"circle corner", KindSquare, {10, 10, 40, 40}, 8, 10, 10, 60, 35, {10, 10, 35, 35}, 3},
        {"circle right edge", KindSquare, {10, 10, 40, 40}, 9, 10, 10, 50, 20, {10, 10, 50, 50}, 3},
        {"starting square pointer does nothing", KindSquare, {10, 10, 40, 40}, 99, 10, 10, 50, 20, {10, 10, 40, 40}},
        {"button least size", KindButton, {10, 10, 90, 30}, 8, 10, 10, 3, 3, {10, 10, 20, 20}},
        {"script height", KindScript, {10, 10, 50, 50}, 7, 10, 10, 40, 70, {10, 10, 50, 70}},
    };
    // SCOPED_TRACE adds each case's description to any failure inside the loop.
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.what);
        Design d = WithObjects();
        DesignerState s;
        GestureState g;
        switch (c.kind) {
        case KindField:
            d.nameing[1].Place = c.start;
            LayFieldFrame(d.nameing[1]);
            break;
        case KindMemo: d.notes[1].Place = c.start; break;
        case KindPicture: d.Pixbox[1].Place = c.start; break;
        case KindSquare:
            d.BOXes[1].Place = c.start;
            d.BOXes[1].Shape = c.shape;
            break;
        case KindButton: d.Command1[1].Place = c.start; break;
        case KindScript: d.DivBox[1].Place = c.start; break;
        }
        // Stores the pointer code a hover would have left, since PressObject reads the drag mode
        // from it.
        g.SetPointer(c.kind, 1, c.code);
        PressObject(d, s, g, c.kind, 1, 1, c.px, c.py);
        EXPECT_EQ(s.SelectedKind, c.kind);
        EXPECT_EQ(s.SelectedIndex(c.kind), 1);
        EXPECT_EQ(MoveOverObject(d, s, g, c.kind, 1, 1, c.x, c.y), MoveOutcome::Dragged);
        Rect got = c.kind == KindField    ? d.nameing[1].Place
                   : c.kind == KindMemo    ? d.notes[1].Place
                   : c.kind == KindPicture ? d.Pixbox[1].Place
                   : c.kind == KindSquare  ? d.BOXes[1].Place
                   : c.kind == KindButton  ? d.Command1[1].Place
                                           : d.DivBox[1].Place;
        EXPECT_EQ(got, c.end);
        // A dragged field must bring its frame along: 3 pixels further left and 6 wider than the
        // new place.
        if (c.kind == KindField) {
            EXPECT_EQ(d.nameing[1].Frame.Place.Width, c.end.Width + 6);
            EXPECT_EQ(d.nameing[1].Frame.Place.Left, c.end.Left - 3);
        }
        // After a memo is resized to 20 x 20 at (50, 50), the default border style shows a frame
        // at (47, 49) 24 x 22.
        if (c.kind == KindMemo && c.code == 8) {
            EXPECT_EQ(ShownPlace(d, KindMemo, 1), (Rect{47, 49, 24, 22})) << "frame of styles 0 to 5";
        }
        // Dragging changes the objects but never sets DesignModified in these cases.
        EXPECT_FALSE(s.DesignModified);
    }
}

// On a press in a resize zone, PressX and PressY take the object's own corner (31, 42); otherwise
// they take the press point (5, 6).
TEST(Drag, PressInAResizeZoneKeepsTheObjectCorner)
{
    struct Case {
        int kind, code;
        bool keepsCorner;
    } cases[] = {
        {KindField, 9, true},    {KindField, 1, false},  {KindMemo, 7, true},      {KindMemo, 1, false},
        {KindPicture, 8, true},  {KindPicture, 99, false}, {KindSquare, 99, true}, {KindSquare, 1, false},
        {KindScript, 9, true},   {KindScript, 99, false},  {KindButton, 8, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " code " << c.code);
        Design d = WithObjects();
        DesignerState s;
        GestureState g;
        Rect r{31, 42, 60, 60};
        d.nameing[1].Place = d.notes[1].Place = d.Pixbox[1].Place = d.BOXes[1].Place = r;
        d.DivBox[1].Place = d.Command1[1].Place = r;
        g.SetPointer(c.kind, 1, c.code);
        PressObject(d, s, g, c.kind, 1, 1, 5, 6);
        // Each kind has its own resize codes. For a button, code 8 keeps the press point, while
        // for a square code 99 keeps the corner.
        EXPECT_EQ(g.PressX, c.keepsCorner ? 31 : 5);
        EXPECT_EQ(g.PressY, c.keepsCorner ? 42 : 6);
    }
    // An add tool's call (button 0) keeps no press point.
    Design d = WithObjects();
    // A call with button 0 still selects the object but leaves PressX untouched, so the 77 set
    // here must remain.
    DesignerState s;
    GestureState g;
    g.PressX = 77;
    PressObject(d, s, g, KindButton, 1, 0, 0, 0);
    EXPECT_EQ(g.PressX, 77);
    EXPECT_EQ(s.SelectedKind, KindButton);
}

// After a press, locking the controls turns any later move into MoveOutcome::Nothing, and the
// Design must stay equal to its copy.
TEST(Drag, LockedDesignShowsThePointerOnly)
{
    const int kinds[] = {KindField, KindMemo, KindPicture, KindSquare, KindScript, KindButton, KindLabel};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        Design d = WithObjects();
        DesignerState s;
        GestureState g;
        const int i = kind == KindLabel ? 6 : 1;
        // The tag gives label 6 a link, so an unlocked move over it would light it up; the lock
        // must prevent that.
        d.Title[6].Tag = QStringLiteral("http://x");
        PressObject(d, s, g, kind, i, 1, 5, 5);
        s.ControlsLocked = true;
        const Design before = d;
        EXPECT_EQ(MoveOverObject(d, s, g, kind, i, 1, 40, 40), MoveOutcome::Nothing);
        EXPECT_TRUE(d == before);
        EXPECT_EQ(g.HoverLabel, 0) << "no hover colour while locked";
        if (kind != KindLabel) {
            // While locked, pictures and scripts show pointer code 99 and the other kinds show 1.
            EXPECT_EQ(g.Pointer(kind, i), kind == KindPicture || kind == KindScript ? 99 : 1);
        }
    }
}

// The drag mode is fixed at the press, so crossing a zone during a drag does not change it.
TEST(Drag, ButtonsAndScriptsKeepTheModeOfThePress)
{
    Design d = WithObjects();
    DesignerState s;
    GestureState g;
    d.Command1[1].Place = Rect{10, 10, 50, 30};
    // The press at (10, 10) is in the inner area, so it starts a move.
    PressObject(d, s, g, KindButton, 1, 1, 10, 10);
    // A fast move to the right: the pointer lands in the right zone as
    // measured before the button follows; the drag stays a move.
    MoveOverObject(d, s, g, KindButton, 1, 1, 58, 10);
    // The button follows the pointer by 48 pixels to Left 58, and its pointer stays the arrow
    // although x 58 was in the right zone.
    EXPECT_EQ(d.Command1[1].Place.Left, 58);
    EXPECT_EQ(g.Pointer(KindButton, 1), PointerArrow);
    // The pointer goes back to x 30 relative to Left 58, another 20 pixels right of the press
    // point, so Left becomes 78.
    MoveOverObject(d, s, g, KindButton, 1, 1, 30, 10);
    EXPECT_EQ(d.Command1[1].Place, (Rect{78, 10, 50, 30}));

    // A press on the right edge resizes, also when the pointer passes
    // inside the button.
    d.Command1[1].Place = Rect{10, 10, 50, 30};
    // A move with button 0 sets the right-zone pointer first, so the press that follows starts a
    // resize.
    MoveOverObject(d, s, g, KindButton, 1, 0, 48, 10);
    PressObject(d, s, g, KindButton, 1, 1, 48, 10);
    MoveOverObject(d, s, g, KindButton, 1, 1, 25, 10);
    MoveOverObject(d, s, g, KindButton, 1, 1, 70, 10);
    // During a resize the pointer's relative x becomes the width, so passing through x 25 does not
    // matter: the final x of 70 gives width 70.
    EXPECT_EQ(d.Command1[1].Place, (Rect{10, 10, 70, 30}));

    d.DivBox[1].Place = Rect{10, 10, 50, 30};
    // A script pressed at (10, 10) moves like the button: 10 + 48 gives 58, and then 58 + 60 gives
    // 118.
    PressObject(d, s, g, KindScript, 1, 1, 10, 10);
    MoveOverObject(d, s, g, KindScript, 1, 1, 58, 10);
    MoveOverObject(d, s, g, KindScript, 1, 1, 70, 10);
    EXPECT_EQ(d.DivBox[1].Place, (Rect{118, 10, 50, 30})) << "a move stays a move";
    EXPECT_EQ(g.Pointer(KindScript, 1), PointerOwn);
}

// HoverColour is pinned by three examples: black gives (125, 125, 125), pure red gives (252, 125,
// 125), and (1, 3, 5) gives (126, 126, 128).
TEST(Hover, LinkedLabelsLightUpUntilAMoveElsewhere)
{
    EXPECT_EQ(HoverColour(platform::RGB(0, 0, 0)), platform::RGB(125, 125, 125));
    EXPECT_EQ(HoverColour(platform::RGB(255, 0, 0)), platform::RGB(252, 125, 125));
    EXPECT_EQ(HoverColour(platform::RGB(1, 3, 5)), platform::RGB(126, 126, 128));

    Design d = WithObjects();
    DesignerState s;
    GestureState g;
    d.Title[6].Tag = QStringLiteral("mailto:a@b");
    d.Title[6].ForeColor = platform::RGB(255, 0, 0);
    // A move with button 0 over a linked label reports Hover and stores the label and its own
    // colour in the GestureState, not in the design.
    EXPECT_EQ(MoveOverObject(d, s, g, KindLabel, 6, 0, 3, 3), MoveOutcome::Hover);
    EXPECT_EQ(g.HoverLabel, 6);
    EXPECT_EQ(g.HoverLabelColor, platform::RGB(255, 0, 0));
    EXPECT_EQ(d.Title[6].ForeColor, platform::RGB(255, 0, 0)) << "the design keeps its colour";
    // Moving over any other object clears HoverLabel to 0.
    MoveOverObject(d, s, g, KindField, 1, 0, 3, 3);
    EXPECT_EQ(g.HoverLabel, 0);
}

TEST(LineEnds, HandleOneMovesTheSecondEndAndTheReleaseSnapsBoth)
{
    Line line;
    line.X1 = 20;
    line.Y1 = 30;
    line.X2 = 100;
    line.Y2 = 64;
    GestureState g;
    // The first handle is placed 8 pixels up and left of the first end, (12, 22). The second is
    // placed 1 pixel down and right of the second end, (101, 65).
    PlaceLineEnds(line, g);
    EXPECT_EQ(g.LineEndLeft[0], 12);
    EXPECT_EQ(g.LineEndTop[0], 22);
    EXPECT_EQ(g.LineEndLeft[1], 101);
    EXPECT_EQ(g.LineEndTop[1], 65);
    g.PressX = 3;
    g.PressY = 3;
    g.PointerX = 13;
    g.PointerY = 8;
    // Dragging handle 1 moves the second end by the pointer's offset from the press, (10, 5), to
    // (110, 69). Handle 2 is refused.
    ASSERT_TRUE(DragLineEnd(line, g, 1));
    EXPECT_EQ(line.X1, 20);
    EXPECT_EQ(line.Y1, 30);
    EXPECT_EQ(line.X2, 110);
    EXPECT_EQ(line.Y2, 69);
    EXPECT_FALSE(DragLineEnd(line, g, 2));

    DesignerState s = Grid(10);
    // With a 10 grid both ends snap. Only Y2 changes, from 69 to 70, because the other coordinates
    // already lie on the grid.
    ReleaseLineEnds(line, s);
    EXPECT_EQ(line.X1, 20);
    EXPECT_EQ(line.Y1, 30);
    EXPECT_EQ(line.X2, 110);
    EXPECT_EQ(line.Y2, 70);
    // The handle still shows 70, which is Y2 + 1 from the drag; the release moves the line but not
    // the handles.
    EXPECT_EQ(g.LineEndTop[1], 70) << "the handles stay where they were released";
}
