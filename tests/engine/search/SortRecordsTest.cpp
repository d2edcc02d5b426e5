#include "engine/search/SortRecords.h"

#include "engine/search/IndexFile.h"
#include "tests/engine/search/SmallDataSet.h"
#include "recordstore/DataSet.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"
#include "recordstore/ValuePacking.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace search;
using namespace recordstore;

namespace {

// Records of 24 bytes: text 0..9, currency 10..17, long 18..21, check 22.
constexpr int Length = 24;

struct SortFixture : searchtest::SmallDataSet {
    SortFixture() : SmallDataSet("Data.dat", Length) {}
    void add(const QByteArray &text, double amount = 0, qint32 whole = 0, char check = 0)
    {
        QByteArray r(Length, ' ');
        r.replace(0, text.size(), text);
        r.replace(10, 8, BytesFromCurrency(Currency::FromDouble(amount)));
        r.replace(18, 4, BytesFromLong(whole));
        r[22] = check;
        write(r);
    }
    std::vector<int> sort(SortItem item, std::function<bool(int)> progress = {})
    {
        std::mt19937 random(3);
        const SortOutcome out = SortRecordKeys(state, scrambled, item, {progress, {}, &random});
        EXPECT_EQ(out.result, SortOutcome::Sorted);
        return out.order;
    }
};

const SortItem Text{SortItem::Text, 0, 10, {}};
const SortItem Amount{SortItem::Currency, 10, 8, {}};
const SortItem Whole{SortItem::Long, 18, 4, {}};
const SortItem Check{SortItem::Check, 22, 1, {}};

// Texts sort as texts ("10" before "9", case ignored); numbers as numbers
// with negatives first; check boxes by their value. A scrambled data set
// sorts by its plain values.
TEST(SortRecords, KeysByKind)
{
    for (bool scrambled : {false, true}) {
        SortFixture d;
        d.scrambled = scrambled;
        d.add("9", 9, 9, 1);
        d.add("10", 10, 10, 0);
        d.add("banana", -0.5, -3, 1);
        d.add("Apple", 2.25, 0, 0);
        const std::vector<int> text = d.sort(Text);
        EXPECT_EQ(text, (std::vector<int>{2, 1, 4, 3})) << scrambled;
        EXPECT_EQ(d.sort(Amount), (std::vector<int>{3, 4, 1, 2})) << scrambled;
        EXPECT_EQ(d.sort(Whole), (std::vector<int>{3, 4, 1, 2})) << scrambled;
        const std::vector<int> check = d.sort(Check);
        const std::set<int> unticked(check.begin(), check.begin() + 2);
        EXPECT_EQ(unticked, (std::set<int>{2, 4})) << scrambled;
    }
    SortFixture one;
    one.add("x");
    EXPECT_EQ(one.sort(Text), (std::vector<int>{1}));
}

// Keys longer than 64 characters are ordered by their first 64.
TEST(SortRecords, OnlyTheFirstSixtyFourCharactersDecide)
{
    const SortItem item = FieldSortItem(0, 0, 100);
    EXPECT_EQ(item.length, 64);
    EXPECT_EQ(FieldSortItem(7, 5, 8).kind, SortItem::Currency);
    EXPECT_EQ(FieldSortItem(5, 5, 4).kind, SortItem::Long);
    EXPECT_EQ(FieldSortItem(1, 5, 8).kind, SortItem::Double);
}

// An index with fewer lines than records: its lines give the first keys;
// in a text sort the record of its last line is read from the data set,
// as are all later ones. A number sort takes every line.
TEST(SortRecords, IndexLinesThenRecords)
{
    SortFixture d;
    d.add("c", 3);
    d.add("b", 2);
    d.add("a", 1);
    d.add("d", 4);
    // Written when record 1 held "z" and record 2 "y" and 2 held 10.
    testsupport::WriteAll(d.dir.file("DataText-1.inx"), "z\r\ny\r\n");
    SortItem text = Text;
    text.indexPath = IndexFilePath(d.state.Paths.IndexPrefix, "Text", 1);
    EXPECT_EQ(d.sort(text), (std::vector<int>{3, 2, 4, 1})) << "record 1 by z, record 2 by b from the data set";

    // A line of a megabyte counts as one line; only its start is read.
    testsupport::WriteAll(d.dir.file("DataText-1.inx"), QByteArray(1 << 20, 'z') + "\r\n0\r\nq\r\n");
    EXPECT_EQ(d.sort(text), (std::vector<int>{2, 3, 4, 1}));

    testsupport::WriteAll(d.dir.file("DataAmount-1.inx"), " 3 \r\n 10 \r\n");
    SortItem amount = Amount;
    amount.indexPath = IndexFilePath(d.state.Paths.IndexPrefix, "Amount", 1);
    EXPECT_EQ(d.sort(amount), (std::vector<int>{3, 1, 4, 2}));

}

// An index file cut short, or holding a line that is no number of the
// key's kind or lies beyond what the kind holds, is not trusted: the sort
// takes every key from the records.
TEST(SortRecords, ADamagedIndexFileGivesWayToTheRecords)
{
    const struct {
        SortItem item;
        const char *lines;
    } cases[] = {
        {Text, "z\r\ny"},
        {Amount, " 3 \r\n 10"},
        {Amount, " 3 \r\nabc\r\n"},
        {Amount, " 1E+300 \r\n"},
        {Amount, "-1E+300 \r\n"},
        {Amount, " 922337203685478 \r\n"},
        {Amount, " nan \r\n"},
        {Whole, " 3E+9 \r\n"},
        {Whole, "-2147483649 \r\n"},
    };
    SortFixture d;
    d.add("c", 3, 3);
    d.add("b", 2, 2);
    d.add("a", 1, 1);
    d.add("d", 4, 4);
    for (const auto &c : cases) {
        SortItem item = c.item;
        item.indexPath = d.dir.file("DataKey-1.inx");
        testsupport::WriteAll(item.indexPath, c.lines);
        EXPECT_EQ(d.sort(item), (std::vector<int>{3, 2, 1, 4})) << c.lines;
    }
}

// A record another copy holds: a blank text key, a number key of 0, and
// the sort goes on.
TEST(SortRecords, LockedRecordTakesABlankOrZeroKey)
{
    SortFixture d;
    d.add("b", -1);
    d.add("c", 5);
    d.add("a", 1);
    StoreState other = d.state;
    DataSet locker(other);
    ASSERT_TRUE(locker.TryLockRecord(2));
    EXPECT_EQ(d.sort(Text), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(d.sort(Amount), (std::vector<int>{1, 2, 3}));
}

// Progress every 600 records; under 600 it is never asked, so the sort
// always completes; false stops it.
TEST(SortRecords, ProgressAndStop)
{
    SortFixture d;
    for (int r = 1; r <= 599; ++r)
        d.add(QByteArray::number(r % 7));
    int asked = 0;
    auto never = [&](int) {
        ++asked;
        return false;
    };
    EXPECT_EQ(d.sort(Text, never).size(), 599u);
    EXPECT_EQ(asked, 0);
    for (int r = 600; r <= 1300; ++r)
        d.add(QByteArray::number(r % 7));
    std::vector<int> seen;
    const SortOutcome stopped = SortRecordKeys(d.state, false, Whole, {[&](int i) {
                                                                          seen.push_back(i);
                                                                          return i < 1200;
                                                                      },
                                                                      {},
                                                                      nullptr});
    EXPECT_EQ(stopped.result, SortOutcome::Stopped);
    EXPECT_EQ(seen, (std::vector<int>{600, 1200}));
}

} // namespace
