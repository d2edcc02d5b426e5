/*
 * Tests the bounds-checked table helpers. At reads an entry, or a default for any index outside
 * the table. Put refuses negative indices and those above MaxTableIndex, and otherwise grows the
 * table to reach its index. GrowTo only ever grows, and SizeTable replaces the contents with
 * entries 0 to n.
 */
#include "platform/TableAccess.h"

#include <QString>

#include <gtest/gtest.h>

#include <climits>

using namespace platform;

TEST(TableAccess, ReadsOutsideTheTableGiveTheNamedValue)
{
    const std::vector<int> table{7, 8, 9};
    // INT_MIN and INT_MAX fall outside just like -1 and 3, giving the default 0.
    const std::pair<int, int> cases[] = {{0, 7}, {2, 9}, {3, 0}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 0}};
    for (auto [i, expected] : cases) {
        EXPECT_EQ(At(table, i), expected) << i;
        EXPECT_EQ(InTable(table, i), i >= 0 && i <= 2) << i;
    }
    EXPECT_EQ(At(table, -1, 42), 42);
    EXPECT_EQ(At(std::vector<QString>{}, 0), QString());
}

TEST(TableAccess, WritesNeverReachOutsideTheTablesRange)
{
    std::vector<QString> table{QStringLiteral("a")};
    for (int i : {-1, -2, INT_MIN, MaxTableIndex + 1, INT_MAX}) {
        EXPECT_FALSE(Put(table, i, QStringLiteral("x"))) << i;
        EXPECT_EQ(table, std::vector<QString>{QStringLiteral("a")}) << i;
    }
    // A write past the end grows the table to reach its index, up to the
    // largest index any table has.
    EXPECT_TRUE(Put(table, 3, QStringLiteral("d")));
    EXPECT_EQ(table, (std::vector<QString>{"a", "", "", "d"}));
    EXPECT_TRUE(Put(table, MaxTableIndex, QStringLiteral("z")));
    EXPECT_EQ(table.size(), size_t(MaxTableIndex) + 1);
    EXPECT_EQ(table.back(), "z");
}

TEST(TableAccess, GrowingKeepsEntriesAndSizingStartsFresh)
{
    std::vector<int> table{5, 6};
    GrowTo(table, 3, -1);
    EXPECT_EQ(table, (std::vector<int>{5, 6, -1, -1}));
    GrowTo(table, 0);
    GrowTo(table, -1);
    EXPECT_EQ(table.size(), 4u) << "never shrinks";

    // SizeTable with 2 makes three entries, indices 0 to 2, and drops the earlier 5 and 6.
    SizeTable(table, 2);
    EXPECT_EQ(table, (std::vector<int>{0, 0, 0}));
    SizeTable(table, -1);
    EXPECT_TRUE(table.empty()) << "a kind without objects has no entries";
}
