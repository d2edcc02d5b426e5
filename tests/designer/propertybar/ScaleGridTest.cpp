/*
 * Checks the arithmetic of grid snapping and drag spans, the grid menu's captions and pixel steps
 * per unit, and the ruler and grid-dot drawing on a page image. Snapping and spans write into a
 * DesignerState. The drawing tests fill a DrawingLayer with the page colour, draw on it, and probe
 * single pixels for exact black ink.
 */
#include "designer/propertybar/LayoutUnits.h"
#include "designer/propertybar/ScaleGrid.h"

#include "controls/DrawingLayer.h"

#include <gtest/gtest.h>

using namespace designer;

namespace {

// Any colour other than black, so an undrawn pixel never counts as ink.
constexpr QRgb Page = 0xFFE0E0E0;
constexpr QRgb Black = 0xFF000000;

controls::DrawingLayer PageLayer(int w, int h)
{
    controls::DrawingLayer layer;
    layer.resize(w, h, Page);
    return layer;
}

// Only exact opaque black counts as ink. The smoothed digit is checked separately by grey level.
bool Inked(const controls::DrawingLayer &layer, int x, int y) { return layer.pixel(x, y) == Black; }

} // namespace

TEST(SnapAndSpan, SnapToGridHalvesToTheEvenMultiple)
{
    struct Case {
        double step, v;
        int snapped;
    };
    // The point is divided by the step and rounded half to even. 12.5/5 = 2.5 gives 10, 17.5/5 =
    // 3.5 gives 20, and -3/5 = -0.6 gives -5. With a step of 9.6, 20 gives 19.2, made whole as 19.
    const Case cases[] = {{5, 12, 10}, {5, 12.5, 10}, {5, 17.5, 20}, {5, -3, -5}, {9.6, 14, 10}, {9.6, 20, 19}};
    for (const Case &c : cases) {
        DesignerState s;
        // -1 turns snapping on, the value ChooseGrid stores for a grid entry.
        s.SnapOn = -1;
        s.GridStep = c.step;
        SnapToGrid(s, c.v, c.v);
        EXPECT_EQ(s.AnchorX, c.snapped) << c.step << " " << c.v;
        EXPECT_EQ(s.AnchorY, c.snapped) << c.step << " " << c.v;
    }
}

TEST(SnapAndSpan, DragSpanLeavesTheLeftEdgePastTheAnchor)
{
    struct Case {
        int v;
        float left, width;
    };
    // The place starts at left 7; the anchor is 100.
    const Case cases[] = {{150, 7, 50}, {100, 100, 0}, {60, 60, 40}};
    for (const Case &c : cases) {
        DesignerState s;
        s.AnchorX = 100;
        s.AnchorY = 100;
        Rect r{7, 7, 1, 1};
        DragSpanX(s, c.v, r);
        EXPECT_EQ(r.Left, c.left) << c.v;
        EXPECT_EQ(r.Width, c.width) << c.v;
        // Y runs on its own fields, so the X call just before it does not affect Top or Height.
        DragSpanY(s, c.v, r);
        EXPECT_EQ(r.Top, c.left) << c.v;
        EXPECT_EQ(r.Height, c.width) << c.v;
    }
}

TEST(GridMenu, EntriesFollowTheUnit)
{
    struct Case {
        int unit, index;
        const char *caption;
        double step;
    };
    // An inch is 96 pixels, a millimetre 3.7795 and a centimetre 37.795, so a quarter centimetre
    // is 9.449. In pixels the index is the step itself.
    const Case cases[] = {
        {UnitPixels, 5, "5 x 5px", 5},           {UnitPixels, 20, "20 x 20px", 20},
        {UnitInches, 5, "1/10 x 1/10 Inc", 9.6}, {UnitInches, 20, "1 x 1 Inc", 96},
        {UnitMillimetres, 5, "1 x 1mm", 3.7795}, {UnitMillimetres, 20, "4 x 4mm", 15.118},
        {UnitCentimetres, 5, "1/4 x 1/4cm", 9.449}, {UnitCentimetres, 15, "3/4 x 3/4cm", 28.346},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GridCaption(c.unit, c.index), QString::fromLatin1(c.caption));
        EXPECT_NEAR(GridStepPixels(c.unit, c.index), c.step, 0.001) << c.caption;
    }
    // Indexes with no entry give an empty caption, and index 0 gives a step of 0.
    EXPECT_TRUE(GridCaption(UnitPixels, 7).isEmpty());
    EXPECT_EQ(GridStepPixels(UnitPixels, 0), 0);
}

TEST(GridMenu, NoneStopsSnappingAndKeepsAStepOfAUnit)
{
    DesignerState s;
    s.ScaleUnit = UnitInches;
    // Any entry turns snapping on with that entry's step. Entry 0 turns it off and keeps the last
    // step, except in pixels, where entry 0 is itself a step of 0.
    ChooseGrid(s, 20);
    EXPECT_EQ(s.SnapOn, -1);
    EXPECT_EQ(s.GridStep, 96);
    ChooseGrid(s, 0);
    EXPECT_EQ(s.SnapOn, 0);
    EXPECT_EQ(s.GridStep, 96) << "inches keep their step";

    s.ScaleUnit = UnitPixels;
    ChooseGrid(s, 15);
    EXPECT_EQ(s.GridStep, 15);
    ChooseGrid(s, 0);
    EXPECT_EQ(s.GridStep, 0) << "in pixels the step is the entry itself";
    EXPECT_FALSE(s.Snapping());
}

TEST(PageImage, InchRulersTickEveryTenthAndNumberEveryInch)
{
    controls::DrawingLayer layer = PageLayer(300, 250);
    DrawRulers(layer, UnitInches);
    // Top ruler: a tenth is 9.6 pixels; whole inches 19 pixels long, tenths 10.
    EXPECT_TRUE(Inked(layer, 96, 19));
    EXPECT_FALSE(Inked(layer, 96, 21));
    EXPECT_TRUE(Inked(layer, 29, 10)); // 28.8 made whole
    EXPECT_FALSE(Inked(layer, 29, 11));
    EXPECT_FALSE(Inked(layer, 50, 2)) << "nothing between the ticks";
    // Left ruler, and the line a tenth in.
    EXPECT_TRUE(Inked(layer, 19, 192));
    EXPECT_TRUE(Inked(layer, 10, 240));
    // The number 1 beside the first whole inch of the top ruler, smoothed.
    int ink = 0;
    // The digit is smoothed, so the count takes darkish pixels rather than exact black and needs
    // only a few of them.
    for (int x = 97; x < 110; ++x)
        for (int y = 11; y < 25; ++y)
            ink += qGray(layer.pixel(x, y)) < 128;
    EXPECT_GT(ink, 3);
}

TEST(PageImage, RulersOnlyForInchesAndCentimetres)
{
    // Pixels and millimetres draw no rulers, so both probe points stay page-coloured.
    for (int unit : {UnitPixels, UnitMillimetres}) {
        controls::DrawingLayer layer = PageLayer(100, 100);
        DrawRulers(layer, unit);
        EXPECT_FALSE(Inked(layer, 0, 0)) << unit;
        EXPECT_FALSE(Inked(layer, 10, 50)) << unit;
    }
    controls::DrawingLayer cm = PageLayer(100, 100);
    DrawRulers(cm, UnitCentimetres);
    EXPECT_TRUE(Inked(cm, 38, 7)) << "one centimetre, 37.8 pixels";
}

TEST(PageImage, GridDotsAndFiveDotCrosses)
{
    controls::DrawingLayer small = PageLayer(60, 60);
    // A step of 20 draws single dots on its multiples only, with nothing between them.
    DrawGridDots(small, 20);
    for (int x : {0, 20, 40})
        EXPECT_TRUE(Inked(small, x, 40)) << x;
    EXPECT_FALSE(Inked(small, 21, 40)) << "single dots up to 40 pixels";
    EXPECT_FALSE(Inked(small, 10, 10));

    controls::DrawingLayer fine = PageLayer(30, 30);
    DrawGridDots(fine, 9.6);
    EXPECT_TRUE(Inked(fine, 10, 19)) << "9.6 and 19.2 made whole";

    controls::DrawingLayer wide = PageLayer(200, 200);
    DrawGridDots(wide, 96);
    // A step of 96, above 40, draws five-dot crosses: the centre and its four direct neighbours,
    // even at the page's top edge. The diagonal pixel stays blank.
    for (auto [x, y] : {std::pair{96, 96}, {95, 96}, {97, 96}, {96, 95}, {96, 97}, {192, 0}, {1, 0}})
        EXPECT_TRUE(Inked(wide, x, y)) << x << "," << y;
    EXPECT_FALSE(Inked(wide, 97, 97));
}
