// The chart control's arithmetic: the scale top, the rim points, the
// pie's whole percentages and the bar chart's geometry and colours.

#include "engine/charts/ChartMath.h"

#include <gtest/gtest.h>

using namespace charts;

// Traced cases: zero and negative values give 0.0001, 0.15 gives 0.2, 0.25 jumps to 1 and 3 jumps
// to 10. Exact listed values such as 2 and 50 stay as they are. Anything above 100000000 gives 0.
TEST(ChartScale, TheTopIsTheFirstListedValueNotBelowTheLargest)
{
    const std::vector<std::pair<double, double>> cases = {{0, 0.0001}, {-5, 0.0001}, {0.15, 0.2}, {0.25, 1},
                                                          {2, 2},      {3, 10},      {50, 50},    {100000000, 100000000},
                                                          {100000001, 0}};
    for (const auto &[largest, top] : cases)
        EXPECT_EQ(Bshow(largest), top) << largest;
}

TEST(ChartScale, RimPointsRunClockwiseFromThreeOClock)
{
    const struct {
        double p;
        QPointF at;
    } cases[] = {{38, {200, 50}}, {13, {100, 0}}, {63, {100, 100}}, {88, {0, 50}}};
    for (const auto &c : cases) {
        const QPointF at = PercentPoint(c.p, 200, 100);
        EXPECT_NEAR(at.x(), c.at.x(), 1e-9) << c.p;
        EXPECT_NEAR(at.y(), c.at.y(), 1e-9) << c.p;
    }
}

TEST(PieShares, WholePercentagesCarryTheirRoundingAndAddUpToAHundred)
{
    // Each share is rounded and its rounding error carried into the next one. 33.33 gives 33 and
    // carries 0.33; 33.67 gives 34 and carries -0.33; 33.0 gives 33. The total is 100.
    std::vector<QString> three{"1", "1", "1"};
    EXPECT_EQ(WholePercentages(three), std::vector<int>({33, 34, 33}));
    // Eight shares of 12.5: the first gives 12 and carries 0.5, so the next is 13.0, and the
    // pattern repeats as 12, 13.
    std::vector<QString> eight(8, QStringLiteral("5"));
    EXPECT_EQ(WholePercentages(eight), std::vector<int>({12, 13, 12, 13, 12, 13, 12, 13}));
    // 1 of 301 is 0.33%, which rounds to 0; the carried 0.33 lifts 300's 99.67% to 100.
    std::vector<QString> lopsided{"1", "300"};
    EXPECT_EQ(WholePercentages(lopsided), std::vector<int>({0, 100}));
    // "12abc" reads as 12 and "zero" as 0, and both are written back into the vector. -3 and 0 get
    // no entry, so the two 12s split 50/50.
    std::vector<QString> messy{"12abc", "-3", "zero", "12"};
    EXPECT_EQ(WholePercentages(messy), std::vector<int>({50, 50}));
    EXPECT_EQ(messy[0], "12") << "the number read is written back";
    EXPECT_EQ(messy[2], "0");
    std::vector<QString> none{"0", "-1"};
    EXPECT_TRUE(WholePercentages(none).empty()) << "no positive value: nothing to draw";
}

TEST(BarChartLayout, ThreeBarsOnTheWindowsControl)
{
    // With the largest value 50, the scale top is 50 and it is labelled in steps of 5. The ten
    // labels stand 40 pixels apart, from y 393 upward, and label 9 reads 9 × 5 = 45.
    const BarLayout b = LayOutBars({50, 30, 20}, 649, 417);
    EXPECT_EQ(b.Top, 50);
    EXPECT_EQ(b.Step, 5);
    EXPECT_EQ(b.BandHeight, 40);
    ASSERT_EQ(b.Labels.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(b.Labels[size_t(i)].x, 636);
        EXPECT_EQ(b.Labels[size_t(i)].y, 393 - 40 * i);
    }
    EXPECT_EQ(b.Labels[9].text, "45");
    ASSERT_EQ(b.Bars.size(), 3u);
    // The bars are each 186 wide with gaps of 20: 0–186, 206–392 and 412–598.
    EXPECT_EQ(std::pair(b.Bars[0].from, b.Bars[0].to), std::pair(0, 186));
    EXPECT_EQ(std::pair(b.Bars[1].from, b.Bars[1].to), std::pair(206, 392));
    EXPECT_EQ(std::pair(b.Bars[2].from, b.Bars[2].to), std::pair(412, 598));
    EXPECT_EQ(b.Bars[0].steps, 397);
    EXPECT_EQ(LayOutBars({1}, 649, 417, 1).Bars[0].colour, platform::RGB(1, 0, 255));
}

TEST(BarChartLayout, ThirtyOneValuesAreBarsAndMoreArePixelColumns)
{
    // Up to 31 values are laid out as bars; a 32nd value switches to pixel columns, which leaves
    // Bars empty.
    EXPECT_EQ(LayOutBars(std::vector<double>(31, 1.0), 649, 417).Bars.size(), 31u);
    EXPECT_TRUE(LayOutBars(std::vector<double>(32, 1.0), 649, 417).Bars.empty());
    // Bshow gives 0 for a largest value above 100000000, and no labels are laid out.
    EXPECT_TRUE(LayOutBars({100000001}, 649, 417).Labels.empty()) << "beyond the scale nothing is drawn";
}

TEST(BarChartLayout, ColumnColoursInGroupsOrAtChangesOfHeight)
{
    const std::vector<double> flat(609, 5.0); // columns 0 to 608 of a control 648 wide
    const std::vector<int> halves = ColumnColours(flat, 32);
    // With 32 the 609 columns split into two colour groups: columns 0–303 take colour 0 and
    // columns 304–608 take colour 1.
    EXPECT_EQ(halves[303], 0);
    EXPECT_EQ(halves[304], 1);
    EXPECT_EQ(halves[608], 1);
    EXPECT_EQ(ColumnColours(flat, 1)[608], 0);
    EXPECT_EQ(ColumnColours(flat, 5)[0], 4);
    // With 43 the colour toggles wherever the height changes: it flips at the 1→2 change and back
    // at the 2→3 change.
    const std::vector<int> changes = ColumnColours({1, 1, 2, 2, 3, 3}, 43);
    EXPECT_EQ(changes, std::vector<int>({0, 0, 1, 1, 0, 0}));
    // When the third argument is given, the colour choice in force at the last column is written
    // back through it: 32 ends at 2 and 0 ends at 1.
    int left = 32;
    ColumnColours(flat, left, &left);
    EXPECT_EQ(left, 2) << "the choice the drawing ends with";
    left = 0;
    ColumnColours(flat, left, &left);
    EXPECT_EQ(left, 1);
}

TEST(BarChartLayout, ValuesAreStretchedOrCompressedOverThePixelColumns)
{
    const struct {
        std::vector<double> values;
        int cols, width;
        std::vector<double> columns;
    } cases[] = {
        // Stretched: the first value one column more than each later one.
        {{1, 2, 3, 4}, 10, 50, {1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4}},
        {{1, 2, 3}, 4, 50, {1, 1, 1, 2, 2}},
        // A repeat rounded down leaves the last columns empty.
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11, 50, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
        // Compressed: values on one column overwrite each other.
        {{1, 2, 3, 4, 5}, 2, 3, {2, 3, 5}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColumnTable(c.values, c.cols, c.width), c.columns) << c.cols;
}
