// The statistics of a field's values: the figures, the ten bands, the
// legend, the axis and the pie.

#include "engine/charts/FieldStatistics.h"

#include <gtest/gtest.h>

using namespace charts;

namespace {

// The seven captions Lines puts before its figures. The expectations show them in this order:
// Average alone on the first line, then Sum, Min, Median and Max sharing the second, then
// Deviation and Variation.
const std::array<QString, 7> Texts = {"Average", "Sum", "Min", "Median", "Max", "Deviation", "Variation"};

// Both ends are included, so Range(1, 10) gives the ten values 1 to 10.
std::vector<double> Range(int from, int to)
{
    std::vector<double> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

} // namespace

TEST(FieldStatisticsTest, OneToTen)
{
    const auto s = ComputeStatistics(Range(1, 10));
    ASSERT_TRUE(s);
    const auto lines = s->Lines(Texts);
    EXPECT_EQ(lines[0], "Average 5.500");
    EXPECT_EQ(lines[1], "Sum 55  Min  1  Median 5.5  Max 10");
    // This is the sample deviation. The squares about 5.5 add up to 82.5, and the root of 82.5 / 9
    // is 3.028. The variation is 3.028 / 5.5 = 55.048%.
    EXPECT_EQ(lines[2], "Deviation 3.028");
    EXPECT_EQ(lines[3], "Variation 55.048%");
    EXPECT_EQ(s->Bounds[1], 1);
    EXPECT_EQ(s->Bounds[10], 10);
    EXPECT_EQ(s->BandRange(1), " <=1");
    EXPECT_EQ(s->BandRange(2), "1 > 2");
    EXPECT_EQ(s->BandRange(10), "9 > 10");
    EXPECT_EQ(s->BandShare(3), "10.00%");
    EXPECT_EQ(s->AxisTop, 1);
    // A mark k fits k tenths of AxisTop. With a top of 1, mark 10 is 1, and mark 5 would be 0.5,
    // which gets no label.
    EXPECT_EQ(s->AxisLabel(10), "1");
    EXPECT_EQ(s->AxisLabel(5), "") << "only whole values are labelled";
    // Every bar reaches from the base line at 400 to 400 - 365 + 2.
    EXPECT_EQ(402 - s->Counts[1] * 365 / s->AxisTop, 37);
    const auto slices = s->Slices();
    ASSERT_EQ(slices.size(), 10u);
    // Each band holds one value of the ten, so each band is a tenth of the pie.
    EXPECT_DOUBLE_EQ(slices[0].from, 0.001);
    EXPECT_DOUBLE_EQ(slices[0].to, 10);
    EXPECT_DOUBLE_EQ(slices[9].to, 99.999);
}

TEST(FieldStatisticsTest, WorkedExamples)
{
    // None of 100, 105 and 110 is counted in a band, yet the figures still come out. The squares
    // about 105 are 25 + 0 + 25, 50 / 2 = 25 under the root gives 5, and 5 / 105 = 4.762%.
    const auto high = ComputeStatistics({100, 105, 110});
    ASSERT_TRUE(high);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(high->BandCount(k), "");
        EXPECT_EQ(high->BandShare(k), "0.00%");
    }
    EXPECT_TRUE(high->Slices().empty());
    EXPECT_EQ(high->Lines(Texts)[2], "Deviation 5.000");
    EXPECT_EQ(high->Lines(Texts)[3], "Variation 4.762%");

    const auto spread = ComputeStatistics({-25, 5});
    ASSERT_TRUE(spread);
    EXPECT_EQ(spread->Step, 10);
    // The bounds climb by the step of 10 from -20 to 70. -25 falls in the first band, at most -20,
    // and 5 falls in the fourth, 0 > 10.
    EXPECT_EQ(spread->Bounds[1], -20);
    EXPECT_EQ(spread->Bounds[10], 70);
    EXPECT_EQ(spread->Counts[1], 1);
    EXPECT_EQ(spread->Counts[4], 1);
    EXPECT_EQ(spread->BandRange(1), " <=-20");
    EXPECT_EQ(spread->BandRange(2), "-20 > -10");
    EXPECT_EQ(spread->Slices().size(), 2u);

    const auto checks = ComputeStatistics({1, 1, 1, 0, 0});
    ASSERT_TRUE(checks);
    // Sorted, the values are 0, 0, 1, 1, 1, so the median is 1. The two zeros fill the first band
    // and the three ones the last, so the first slice is 2 of 5, which is 40 percent.
    EXPECT_EQ(checks->Lines(Texts)[0], "Average 0.600");
    EXPECT_EQ(checks->Median, 1);
    EXPECT_EQ(checks->BandRange(1), " <=0.100");
    EXPECT_EQ(checks->BandRange(10), "0.900 > 1.000");
    EXPECT_EQ(checks->Counts[1], 2);
    EXPECT_EQ(checks->Counts[10], 3);
    EXPECT_EQ(checks->AxisTop, 5);
    EXPECT_EQ(checks->AxisLabel(2), "1");
    EXPECT_EQ(checks->AxisLabel(3), "");
    const auto slices = checks->Slices();
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_DOUBLE_EQ(slices[0].to, 40);
    EXPECT_DOUBLE_EQ(slices[1].to, 99.999);
}

TEST(FieldStatisticsTest, NothingToShowWhenTheValuesAddUpToZero)
{
    // What counts is the sum: {5, -5} has values, but they add up to zero.
    EXPECT_FALSE(ComputeStatistics({}));
    EXPECT_FALSE(ComputeStatistics({0, 0}));
    EXPECT_FALSE(ComputeStatistics({5, -5}));
}

TEST(FieldStatisticsTest, CountAxisTops)
{
    // A count of 10 keeps the top 10, but a count of 100 is given 200. A count of zero gets 0.001.
    for (const auto &[count, top] : {std::pair{0.0, 0.001}, std::pair{1.0, 1.0}, std::pair{4.0, 5.0},
                                     std::pair{10.0, 10.0}, std::pair{11.0, 20.0}, std::pair{37.0, 40.0},
                                     std::pair{95.0, 100.0}, std::pair{100.0, 200.0}})
        EXPECT_EQ(CountAxisTop(count), top) << count;
}

TEST(FieldStatisticsTest, EqualValuesHaveNoSpread)
{
    const auto s = ComputeStatistics({4, 4, 4});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Lines(Texts)[2], "Deviation 0.000");
}

TEST(FieldStatisticsTest, ValuesBeyondTheCurrencyRangeStillGiveFigures)
{
    const auto s = ComputeStatistics({1e20, -1e20, 5e19});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Maximum, 1e20);
    EXPECT_FALSE(s->BandRange(1).isEmpty());
    EXPECT_FALSE(s->BandRange(10).isEmpty());
}
