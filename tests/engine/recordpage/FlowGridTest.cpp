/*
 * Checks the flow page's grid arithmetic on plain values, with no engine running. It covers
 * positions and sizes in twips snapped to inch or centimetre grids, font sizes read from text and
 * held within a range, the colour swatches, the drawn grid picture, and the byte count of a
 * record's flow-page area.
 */
#include "engine/recordpage/FlowGrid.h"
#include "recordstore/FlowPageArea.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(FlowGrid, PositionsSnapToTheNearestStepHalvesToEven)
{
    struct Case { double twips, step; int unit, snapped; };
    // An inch is 1440 twips and a centimetre 567. Each case gives the twips, the step in grid
    // units, the unit and the result. Ties go to the even step count, and a step of 0 leaves the
    // position as it is.
    const Case cases[] = {
        {1080, 0.5, GridInches, 1440},  // 0.75 inch on a half-inch grid
        {360, 0.5, GridInches, 0},      // 0.25 inch: halfway, to the even 0
        {1800, 0.5, GridInches, 1440},  // 1.25: halfway, to the even 2 steps
        {2520, 0.5, GridInches, 2880},  // 1.75: halfway, to the even 4 steps
        {370, 0.25, GridInches, 360},
        {600, 1.0, GridCentimetres, 567},          // 1.06 cm
        {430, 0.5, GridCentimetres, 567},          // 0.76 cm: 1.52 steps
        {1234, 0, GridInches, 1234},               // no grid
    };
    for (const Case &c : cases)
        EXPECT_EQ(SnapTwips(c.twips, c.step, c.unit), c.snapped) << c.twips << " on " << c.step;
}

// A size never snaps away to nothing: below one step it becomes one step.
TEST(FlowGrid, SizesSnapButNeverToZero)
{
    // 1500 twips is 2.08 half-inch steps, rounding to 2 steps, which is 1440.
    EXPECT_EQ(SnapSizeTwips(360, 0.5, GridInches), 720) << "24 pixels on a half-inch grid";
    EXPECT_EQ(SnapSizeTwips(100, 1.0, GridCentimetres), 567);
    EXPECT_EQ(SnapSizeTwips(1500, 0.5, GridInches), 1440);
    EXPECT_EQ(SnapSizeTwips(361, 0, GridInches), 361);
}

TEST(FlowGrid, FontSizesStayWithinWhatTheRecordHolds)
{
    struct Case { const char *text; int size; };
    // Results stay within 6..250 and round half to even, so 12.5 gives 12 and 13.5 gives 14. A
    // trailing "pt" is ignored, and empty or non-numeric text gives the minimum of 6.
    const Case cases[] = {{"3", 6}, {"300", 250}, {"12", 12}, {"12.5", 12}, {"13.5", 14},
                          {"", 6},  {"abc", 6},   {"18pt", 18}, {"99999999999", 250}};
    for (const Case &c : cases)
        EXPECT_EQ(FlowFontSize(c.text), c.size) << c.text;
    // Under a German locale the comma is the decimal point, so "10,6" rounds to 11.
    testsupport::LocaleScope de(testsupport::German());
    EXPECT_EQ(FlowFontSize("10,6"), 11);
}

TEST(FlowGrid, SwatchesAndTheGridPicture)
{
    EXPECT_EQ(SwatchColor(1), platform::RGB(255, 0, 0));
    EXPECT_EQ(SwatchColor(10), platform::RGB(255, 128, 0));
    EXPECT_EQ(SwatchColor(17), platform::RGB(128, 255, 128));

    // Half an inch is 48 pixels at 96 dpi: grid lines at 48, 96...
    const QImage grid = GridPicture(QSize(200, 150), 0.5, GridInches, Qt::black);
    ASSERT_EQ(grid.size(), QSize(200, 150));
    EXPECT_EQ(grid.pixelColor(48, 120), QColor(192, 255, 255));
    EXPECT_EQ(grid.pixelColor(150, 96), QColor(192, 255, 255));
    EXPECT_EQ(grid.pixelColor(60, 120).alpha(), 0) << "between the lines the page shows through";
    // The grid lines are drawn in (192, 255, 255), and the ruler ticks in the colour passed in.
    EXPECT_EQ(grid.pixelColor(96, 5), QColor(Qt::black)) << "the top ruler's tick at one inch";
}

TEST(FlowPageAreaBytes, CountsBothCountsEveryEntryAndTheCaptions)
{
    EXPECT_EQ(recordstore::FlowAreaBytes(0, 0, 0), 8);
    // With no entries the area is 8 bytes. The case implies 20 bytes for each entry of the first
    // count, the caption bytes as given, and 25 bytes for each entry of the last count.
    EXPECT_EQ(recordstore::FlowAreaBytes(2, 11, 3), 8 + 40 + 11 + 75);
}
