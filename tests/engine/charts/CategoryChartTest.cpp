// Counting a field's values into the chart's legend.

#include "engine/charts/CategoryChart.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace charts;

namespace {

// Returns a one-based key list: element 0 is an empty QString that ChartSort leaves in place (the
// sorting test checks this), and the given keys follow from index 1.
std::vector<QString> Keys(std::initializer_list<const char *> keys)
{
    std::vector<QString> v{QString()};
    for (const char *k : keys)
        v.push_back(QString::fromLatin1(k));
    return v;
}

// Turns a legend into text so that two legends can be compared line by line. The first line holds
// valueCount, other, singleDisc and the row count. Each later line holds one row's name, count,
// share and slice bounds, so a mismatch shows exactly which field differs.
QStringList Shown(const CategoryLegend &l)
{
    QStringList out{QStringLiteral("%1 %2 %3 %4").arg(l.valueCount).arg(l.other).arg(l.singleDisc).arg(l.rows.size())};
    for (const LegendRow &r : l.rows)
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(r.name).arg(r.count).arg(r.share).arg(r.sliceFrom).arg(r.sliceTo);
    return out;
}

// The legend of the keys sorted whole; counting the unsorted keys by their
// distinct values must give the same legend.
CategoryLegend Count(std::vector<QString> keys)
{
    // Counts the keys as given, before sorting, with "Other" as the overflow row's name.
    const CategoryLegend direct = CountKeys(keys, QStringLiteral("Other"), 3);
    // Sorts in place with an arbitrary seed; the sorting test shows the resulting order is the
    // same for any seed.
    ChartSort(keys, 7);
    const CategoryLegend sorted = CountCategories(keys, QStringLiteral("Other"));
    EXPECT_EQ(Shown(direct), Shown(sorted));
    return sorted;
}

} // namespace

// Uppercase sorts first because its character codes are lower, so {"apple","Banana","Apple"}
// becomes Apple, Banana, apple for every seed.
TEST(ChartSorting, SortsByCharacterCodesWhateverTheSeed)
{
    for (unsigned seed : {1u, 2u, 99u, 12345u}) {
        std::vector<QString> keys = Keys({"apple", "Banana", "Apple"});
        ChartSort(keys, seed);
        EXPECT_EQ(keys, Keys({"Apple", "Banana", "apple"}));
        std::vector<QString> many{QString()};
        // (i * 7919) % 503 spreads 500 numbers out of order. Comparing them as text means "10"
        // sorts before "9", and std::is_sorted checks that same text order from index 1.
        for (int i = 0; i < 500; ++i)
            many.push_back(QString::number((i * 7919) % 503));
        ChartSort(many, seed);
        EXPECT_TRUE(std::is_sorted(many.begin() + 1, many.end())) << seed;
        EXPECT_TRUE(many[0].isEmpty()) << "element 0 stays";
    }
}

// Worked example: A occurs 3 times in 5 keys, giving 60%, while B and C occur once each, giving
// 20%. The slices run 0.001 to 60 for A, then to 80 for C and to 99.999 for B. With several rows
// the ends stop just short of 0 and 100.
TEST(CategoryCounting, RowsByCountWithSharesAndSlices)
{
    const CategoryLegend l = Count(Keys({"A", "B", "A", "C", "A"}));
    ASSERT_EQ(l.rows.size(), 3u);
    EXPECT_EQ(l.rows[0].name, "A");
    // CountText pads the count, so 3 is shown as " 3".
    EXPECT_EQ(CountText(l.rows[0].count), " 3");
    EXPECT_EQ(ShareText(l.rows[0].share), "60.00%");
    EXPECT_EQ(l.rows[1].name, "C") << "of equal counts the later key comes first";
    EXPECT_EQ(l.rows[2].name, "B");
    EXPECT_EQ(ShareText(l.rows[2].share), "20.00%");
    EXPECT_DOUBLE_EQ(l.rows[0].sliceFrom, 0.001);
    EXPECT_NEAR(l.rows[0].sliceTo, 60, 1e-5);
    EXPECT_NEAR(l.rows[1].sliceTo, 80, 1e-5);
    EXPECT_DOUBLE_EQ(l.rows[2].sliceTo, 99.999);
    EXPECT_FALSE(l.singleDisc);
}

TEST(CategoryCounting, ThirtyRowsThenOther)
{
    // Builds n keys K00, K01, … zero-padded to two digits, so text order matches number order, and
    // then repeats K00 repeatFirst more times.
    const auto distinct = [](int n, int repeatFirst) {
        std::vector<QString> keys{QString()};
        for (int i = 0; i < n; ++i)
            keys.push_back(QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')));
        for (int i = 0; i < repeatFirst; ++i)
            keys.push_back(QStringLiteral("K00"));
        return keys;
    };
    // 30 distinct keys fit exactly, with no Other row; 31 keys give 30 rows plus an Other row
    // holding the single key left over.
    const CategoryLegend thirty = Count(distinct(30, 0));
    EXPECT_EQ(thirty.rows.size(), 30u);
    EXPECT_FALSE(thirty.other);
    const CategoryLegend thirtyOne = Count(distinct(31, 0));
    ASSERT_EQ(thirtyOne.rows.size(), 31u);
    EXPECT_EQ(thirtyOne.rows[30].name, "Other");
    EXPECT_EQ(thirtyOne.rows[30].count, 1);
    // K00 counts 1 + 5 = 6 and comes first. The other 39 keys count 1 each: 29 of them fill rows 1
    // to 29, and the remaining 10 go into Other.
    const CategoryLegend forty = Count(distinct(40, 5));
    ASSERT_EQ(forty.rows.size(), 31u);
    EXPECT_EQ(forty.rows[0].name, "K00");
    EXPECT_EQ(forty.rows[0].count, 6);
    EXPECT_EQ(forty.rows[30].count, 10);
    double total = 0;
    for (const LegendRow &r : forty.rows)
        total += r.share;
    EXPECT_NEAR(total, 100, 1e-3);
}

// Merging ignores case only for adjacent keys: Apple, Banana, apple stays three rows because
// Banana sits between the two spellings.
TEST(CategoryCounting, CaseMergesOnlyNeighbours)
{
    EXPECT_EQ(Count(Keys({"Apple", "Banana", "apple"})).rows.size(), 3u);
    // Adjacent Apple and apple merge into one row that takes the later spelling. Because there is
    // only one row, it is a single disc whose slice ends at exactly 100.
    const CategoryLegend one = Count(Keys({"Apple", "apple"}));
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.rows[0].name, "apple");
    EXPECT_EQ(one.rows[0].count, 2);
    EXPECT_TRUE(one.singleDisc);
    EXPECT_DOUBLE_EQ(one.rows[0].sliceTo, 100);
    EXPECT_TRUE(Count(Keys({})).rows.empty());
    // Sorted from index 1 this reads "", "", A, A, B, a, a, b, b, c. B keeps A apart from a, so
    // the groups are "", A, B, a, b and c, giving six rows (the empty key counts as one), and the
    // largest count is 2.
    const CategoryLegend mixed = Count(Keys({"b", "A", "a", "B", "a", "A", "c", "", "b", ""}));
    ASSERT_EQ(mixed.rows.size(), 6u);
    EXPECT_EQ(mixed.rows[0].count, 2);
}
