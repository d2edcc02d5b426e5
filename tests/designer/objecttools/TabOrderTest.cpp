/*
 * Checks AssignTab, which renumbers the tab order of fields, memos, combo boxes and check boxes.
 * Put writes a Numbers value into a fresh Design, Renumbered runs AssignTab on it, and Get reads
 * the result back in the input's shape. DoubleLoop spells the ordering out directly and serves as
 * the reference for randomly filled tables. Fields, memos and combos use elements 1 to count,
 * while check boxes use 0 to count. A list of n check boxes therefore stores a count of n-1, and
 * an empty list stores -1, meaning no check boxes.
 */
#include "designer/objecttools/TabOrder.h"

#include <gtest/gtest.h>

#include <random>

using namespace designer;

namespace {

// Tab numbers of fields 1.., memos 1.., combos 1.., check boxes 0..; the
// counts follow the lists.
struct Numbers {
    std::vector<int> Fields, Memos, Combos, Checks;
    // The defaulted equality compares all four lists, so EXPECT_EQ can check a whole renumbering
    // at once.
    bool operator==(const Numbers &) const = default;
};

void Put(Design &d, const Numbers &n)
{
    d.nameing.ObjectCount = int(n.Fields.size());
    d.notes.ObjectCount = int(n.Memos.size());
    d.cbedit.ObjectCount = int(n.Combos.size());
    // Check boxes start at element 0, so n entries mean a count of n-1, and an empty list stores
    // -1.
    d.Checkbox.ObjectCount = int(n.Checks.size()) - 1;
    for (std::size_t i = 0; i < n.Fields.size(); ++i)
        d.nameing[int(i) + 1].Tables.TabOrder = n.Fields[i];
    for (std::size_t i = 0; i < n.Memos.size(); ++i)
        d.notes[int(i) + 1].Tables.TabOrder = n.Memos[i];
    for (std::size_t i = 0; i < n.Combos.size(); ++i)
        d.cbedit[int(i) + 1].Tables.TabOrder = n.Combos[i];
    for (std::size_t i = 0; i < n.Checks.size(); ++i)
        d.Checkbox[int(i)].Tables.TabOrder = n.Checks[i];
}

// The loop bounds come from shape, not from the design's counts, so the result lines up entry for
// entry with the input it is compared against.
Numbers Get(const Design &d, const Numbers &shape)
{
    Numbers n;
    for (std::size_t i = 0; i < shape.Fields.size(); ++i)
        n.Fields.push_back(d.nameing[int(i) + 1].Tables.TabOrder);
    for (std::size_t i = 0; i < shape.Memos.size(); ++i)
        n.Memos.push_back(d.notes[int(i) + 1].Tables.TabOrder);
    for (std::size_t i = 0; i < shape.Combos.size(); ++i)
        n.Combos.push_back(d.cbedit[int(i) + 1].Tables.TabOrder);
    for (std::size_t i = 0; i < shape.Checks.size(); ++i)
        n.Checks.push_back(d.Checkbox[int(i)].Tables.TabOrder);
    return n;
}

Numbers Renumbered(const Numbers &before)
{
    Design d;
    Put(d, before);
    AssignTab(d);
    return Get(d, before);
}

// The two passes over number and position, written out as the order's
// definition: numbered objects by number, then position, then kind;
// the others by position and kind.
Numbers DoubleLoop(Numbers n)
{
    const int nf = int(n.Fields.size()), nm = int(n.Memos.size()), nc = int(n.Combos.size());
    const int nk = int(n.Checks.size()) - 1;
    // Any number from 1 to limit counts as given; anything else falls to the second pass. With
    // three fields and no other objects, limit is 3+0+0-1+100 = 102, so a number of 200 counts as
    // none.
    const int limit = nf + nm + nc + nk + 100;
    Numbers fresh{std::vector<int>(n.Fields.size()), std::vector<int>(n.Memos.size()),
                  std::vector<int>(n.Combos.size()), std::vector<int>(n.Checks.size())};
    int j = 0;
    // Gives element i the next tab number when its old number equals k. The old number is then
    // overwritten with 30000, which is above any limit reached here, so the element is never taken
    // a second time.
    auto take = [&](std::vector<int> &table, std::vector<int> &out, int i, int k) {
        if (i >= 0 && i < int(table.size()) && table[std::size_t(i)] == k) {
            out[std::size_t(i)] = ++j;
            table[std::size_t(i)] = 30000;
        }
    };
    // The number is the outer loop and position the inner one, with kinds in the order field,
    // memo, combo, check box. Equal numbers therefore go by position, and equal positions go by
    // kind. Position p is index p-1, which is field 1 but check box 0. A field and check box 0
    // both numbered 3 thus become 1 and 2.
    for (int k = 1; k <= limit; ++k)
        for (int p = 1; p <= limit; ++p) {
            take(n.Fields, fresh.Fields, p - 1, k);
            take(n.Memos, fresh.Memos, p - 1, k);
            take(n.Combos, fresh.Combos, p - 1, k);
            // nk below 0 means there are no check boxes, so their table is not consulted.
            if (nk >= 0)
                take(n.Checks, fresh.Checks, p - 1, k);
        }
    // A 0 in fresh means no number was taken, because assigned numbers start at 1. These elements
    // follow every numbered one, by position and then kind.
    auto rest = [&](std::vector<int> &out, int i) {
        if (i >= 0 && i < int(out.size()) && out[std::size_t(i)] == 0)
            out[std::size_t(i)] = ++j;
    };
    for (int p = 1; p <= limit; ++p) {
        rest(fresh.Fields, p - 1);
        rest(fresh.Memos, p - 1);
        rest(fresh.Combos, p - 1);
        rest(fresh.Checks, p - 1);
    }
    return fresh;
}

} // namespace

TEST(AssignTab, OrdersByNumberThenPositionThenKind)
{
    struct Case {
        const char *what;
        Numbers before, after;
    };
    // Trace of the case for 0, negative and above-the-limit numbers. The limit is 105. At k=1 the
    // combo gets 1 and field 4 gets 2; at k=2 field 2 gets 3. The second pass then gives field 1
    // the 4, the memo the 5 and field 3 the 6.
    const Case cases[] = {
        {"nothing numbered", {}, {}},
        {"dense numbers stay", {{2, 1, 3}, {4}, {}, {}}, {{2, 1, 3}, {4}, {}, {}}},
        {"fields and memos interleave", {{5, 1, 2}, {3, 4}, {}, {}}, {{5, 1, 2}, {3, 4}, {}, {}}},
        {"repeated and missing numbers", {{1, 1, 7}, {}, {}, {}}, {{1, 2, 3}, {}, {}, {}}},
        {"a number above the limit counts as none", {{1, 2, 200}, {}, {}, {}}, {{1, 2, 3}, {}, {}, {}}},
        {"equal numbers by position", {{4, 4}, {4}, {}, {}}, {{1, 3}, {2}, {}, {}}},
        {"a field before check box 0 at the same position", {{3}, {}, {}, {3}}, {{1}, {}, {}, {2}}},
        {"0, negative and above the limit last, by position",
         {{0, 2, -4, 1}, {500}, {1}, {}},
         {{4, 3, 6, 2}, {5}, {1}, {}}},
        {"a new field after 1 to n", {{1, 2, 3, 0}, {4}, {}, {5}}, {{1, 2, 3, 6}, {4}, {}, {5}}},
        {"combos and check boxes", {{2}, {}, {2, 1}, {1, 9}}, {{3}, {}, {4, 2}, {1, 5}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Renumbered(c.before), c.after) << c.what;
}

// With an empty check box list the count is -1, so AssignTab leaves element 0's 77 alone while
// still renumbering the fields.
TEST(AssignTab, NoCheckBoxesLeavesTheirTableAlone)
{
    Design d;
    Put(d, {{2, 1}, {}, {}, {}});
    d.Checkbox[0].Tables.TabOrder = 77;
    AssignTab(d);
    EXPECT_EQ(d.Checkbox[0].Tables.TabOrder, 77);
    EXPECT_EQ(d.nameing[1].Tables.TabOrder, 2);
}

TEST(AssignTab, SeededTablesMatchTheDoubleLoop)
{
    // A fixed seed makes all 200 rounds repeat exactly on every run.
    std::mt19937 random(20261213);
    for (int round = 0; round < 200; ++round) {
        auto list = [&](int most) {
            // A length of 0 is possible for every list; for check boxes it exercises the count of
            // -1.
            std::vector<int> v(std::size_t(std::uniform_int_distribution<int>(0, most)(random)));
            for (int &x : v)
                x = std::uniform_int_distribution<int>(-3, 40)(random);
            return v;
        };
        const Numbers before{list(12), list(6), list(6), list(6)};
        EXPECT_EQ(Renumbered(before), DoubleLoop(before)) << "round " << round;
    }
}
