/*
 * Tests the nudge pad. NudgeZoneAt maps a point on the pad to one of eight directions or to none.
 * NudgeStep turns a mouse button and a scale unit into a distance in pixels. Nudge moves the
 * selected object, or every member of a selected area, by that distance and reports in a
 * LayoutOutcome whether the design changed and which place to show. Each test works on a fresh
 * LayoutDesign.
 */
#include "LayoutFixtures.h"

#include "designer/propertybar/LayoutUnits.h"
#include "designer/propertybar/Nudging.h"

#include <gtest/gtest.h>

using namespace designer;
using layouttest::LayoutDesign;
using layouttest::Selecting;

TEST(NudgePad, ZonesInTheirOrder)
{
    struct Case {
        double x, y;
        NudgeZone zone;
    };
    // Cases run clockwise from Left, then the centre and points off the pad give None; the last
    // three probe the boundary, where 299.5,299.5 still counts as Left but 299,200 and 300,300 do
    // not.
    const Case cases[] = {
        {150, 400, NudgeZone::Left},     {150, 150, NudgeZone::UpLeft},   {400, 150, NudgeZone::Up},
        {600, 150, NudgeZone::UpRight},  {600, 400, NudgeZone::Right},    {600, 600, NudgeZone::DownRight},
        {400, 600, NudgeZone::Down},     {150, 600, NudgeZone::DownLeft}, {400, 400, NudgeZone::None},
        {0, 400, NudgeZone::None},       {150, 0, NudgeZone::None},       {810, 400, NudgeZone::None},
        {600, 900, NudgeZone::None},     {299.5, 299.5, NudgeZone::Left}, // 299 < y and x < 300
        {299, 200, NudgeZone::None},     {300, 300, NudgeZone::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NudgeZoneAt(c.x, c.y), c.zone) << c.x << "," << c.y;
}

TEST(NudgePad, StepByButtonAndUnit)
{
    // Button 1 steps one unit and button 2 ten; buttons 3 and 4 give 0, which Nudge treats as no
    // move.
    EXPECT_EQ(NudgeStep(1, UnitPixels), 1);
    EXPECT_EQ(NudgeStep(2, UnitPixels), 10);
    EXPECT_EQ(NudgeStep(4, UnitPixels), 0);
    EXPECT_EQ(NudgeStep(3, UnitPixels), 0);
    // One inch is 96 pixels, so a millimetre is 96 / 25.4 ≈ 3.7795 pixels and ten centimetres
    // about 377.95.
    EXPECT_EQ(NudgeStep(1, UnitInches), 96);
    EXPECT_NEAR(NudgeStep(1, UnitMillimetres), 3.7795, 1e-4);
    EXPECT_NEAR(NudgeStep(2, UnitCentimetres), 377.95, 1e-2);
}

TEST(NudgePad, AFieldMovesWithItsFrameAndIsSeatedInIt)
{
    Design d = LayoutDesign();
    const DesignerState s = Selecting(KindField, 1);
    // Left by one pixel moves the frame from 50 to 49 and the field keeps its 3-pixel inset at 52;
    // Shown reports the frame's corner.
    LayoutOutcome out = Nudge(d, s, NudgeZoneAt(150, 400), NudgeStep(1, UnitPixels), nullptr);
    EXPECT_EQ(d.nameing[1].Frame.Place, (Rect{49, 50, 106, 26}));
    EXPECT_EQ(d.nameing[1].Place.Left, 52);
    EXPECT_TRUE(out.Changed);
    ASSERT_TRUE(out.Shown);
    EXPECT_EQ(out.Shown->first, 49);

    // The centre moves nothing but seats a stray box again.
    d.nameing[1].Place.Left = 70;
    // The centre zone leaves the frame at 49 but puts the field, pushed to 70, back at 49 + 3 =
    // 52.
    out = Nudge(d, s, NudgeZoneAt(400, 400), 1, nullptr);
    EXPECT_EQ(d.nameing[1].Frame.Place.Left, 49);
    EXPECT_EQ(d.nameing[1].Place.Left, 52);
    ASSERT_TRUE(out.Shown);
    EXPECT_EQ(*out.Shown, std::make_pair(49.0, 50.0));
}

TEST(NudgePad, TheRightButtonStepsTenUnitsDiagonally)
{
    Design d = LayoutDesign();
    // UpLeft with button 2 moves ten pixels on both axes, 600,150 to 590,140, with the size kept.
    Nudge(d, Selecting(KindButton, 1), NudgeZone::UpLeft, NudgeStep(2, UnitPixels), nullptr);
    EXPECT_EQ(d.Command1[1].Place, (Rect{590, 140, 90, 25}));
}

TEST(NudgePad, NoGridNoPageLimitsNoRounding)
{
    Design d = LayoutDesign();
    d.Title[6].Place.Left = 0;
    DesignerState s = Selecting(KindLabel, 6);
    // Although SnapOn and GridStep are set, the label goes from 0 to -1, past the page edge, and a
    // millimetre then takes it to -1 + 3.7795 unrounded.
    s.SnapOn = -1;
    s.GridStep = 10;
    Nudge(d, s, NudgeZone::Left, 1, nullptr);
    EXPECT_EQ(d.Title[6].Place.Left, -1);
    Nudge(d, s, NudgeZone::Right, NudgeStep(1, UnitMillimetres), nullptr);
    EXPECT_NEAR(d.Title[6].Place.Left, 2.7795, 1e-4);
}

TEST(NudgePad, AMemoIsSeatedByItsFrameStyle)
{
    Design d = LayoutDesign();
    d.notes[2].Frame.BorderStyle = 9;
    // With BorderStyle 9 the memo sits 3 inside its frame (frame 101, memo 104); after style 1 the
    // next nudge puts the frame at 102 and the memo at 103, an inset of 1.
    Nudge(d, Selecting(KindMemo, 2), NudgeZone::Down, 1, nullptr);
    EXPECT_EQ(d.notes[2].Frame.Place.Top, 101);
    EXPECT_EQ(d.notes[2].Place.Top, 104);
    d.notes[2].Frame.BorderStyle = 1;
    Nudge(d, Selecting(KindMemo, 2), NudgeZone::Down, 1, nullptr);
    EXPECT_EQ(d.notes[2].Place.Top, 103);
}

TEST(NudgePad, ALineMovesBothEndsAndShowsNoPlace)
{
    Design d = LayoutDesign();
    // Both ends move 10 down; in place of a shown place the outcome names the line in LineEnds and
    // asks for the drawing to be cleared.
    const LayoutOutcome out = Nudge(d, Selecting(KindLine, 1), NudgeZone::Down, 10, nullptr);
    EXPECT_EQ(d.LineXY[1], (layouttest::Ends(10, 30, 110, 130)));
    EXPECT_EQ(out.LineEnds, 1);
    EXPECT_TRUE(out.ClearDrawing);
    EXPECT_FALSE(out.Shown);
}

TEST(NudgePad, NothingSelectedMovesNothing)
{
    Design d = LayoutDesign();
    const LayoutOutcome out = Nudge(d, Selecting(KindNone, 0), NudgeZone::Left, 1, nullptr);
    EXPECT_EQ(d, LayoutDesign());
    EXPECT_FALSE(out.Changed);
    EXPECT_FALSE(out.Shown);
    // A step of 0 moves nothing even with a real selection.
    EXPECT_FALSE(Nudge(d, Selecting(KindField, 1), NudgeZone::Left, 0, nullptr).Changed) << "middle button";
}

TEST(NudgePad, AnAreaMovesItsFrameAndEveryMemberOnce)
{
    Design d = LayoutDesign();
    DesignerState s = Selecting(KindArea, 0);
    // Shape entries share a place with their objects (FieldShape with nameing, BOXes with
    // Boxedit), so each object must move by 4 just once though named twice.
    s.SelectionGroup = {{GroupArray::Title, 6},  {GroupArray::FieldShape, 1}, {GroupArray::nameing, 1},
                        {GroupArray::LineXY, 1}, {GroupArray::BOXes, 1},      {GroupArray::Boxedit, 1},
                        {GroupArray::Checkbox, 0}};
    Rect frame{5, 5, 200, 200};
    LayoutOutcome out = Nudge(d, s, NudgeZone::Right, 4, &frame);
    EXPECT_EQ(frame.Left, 9);
    EXPECT_EQ(d.Title[6].Place.Left, 404);
    EXPECT_EQ(d.nameing[1].Frame.Place.Left, 54);
    EXPECT_EQ(d.nameing[1].Place.Left, 57);
    EXPECT_EQ(d.LineXY[1].X1, 14);
    EXPECT_EQ(d.LineXY[1].X2, 114);
    EXPECT_EQ(d.BOXes[1].Place.Left, 504) << "shape and handle are one place";
    ASSERT_TRUE(out.Shown);
    // Shown follows the last member in the group, the check box moved from 300 to 304.
    EXPECT_EQ(out.Shown->first, 304) << "the last member moved";

    s.SelectionGroup.pop_back();
    // Without the check box the last is Boxedit, sharing the square's place, now 504 + 4 = 508.
    out = Nudge(d, s, NudgeZone::Right, 4, &frame);
    EXPECT_EQ(out.Shown->first, 508);
    s.SelectionGroup.resize(4);
    // Cut to four members the last is the line, so nothing is shown.
    out = Nudge(d, s, NudgeZone::Right, 4, &frame);
    EXPECT_FALSE(out.Shown) << "a line shows no place";
    s.SelectionGroup.clear();
    // An empty group moves only the frame: three Right steps give 5 + 12 = 17 and this Up gives 5
    // - 4 = 1, with the design unchanged.
    out = Nudge(d, s, NudgeZone::Up, 4, &frame);
    ASSERT_TRUE(out.Shown);
    EXPECT_EQ(*out.Shown, std::make_pair(17.0, 1.0)) << "the frame itself";
    EXPECT_FALSE(out.Changed) << "the frame is no part of the design";
}
