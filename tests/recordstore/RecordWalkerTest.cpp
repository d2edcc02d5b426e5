/*
 * Writes records through DataSet and then checks what RecordWalker::next hands back: the order of
 * the records, their contents and their lock flags. Records are six scrambled bytes each and are
 * split into parts of PartRecords records. Separate DataSet objects, each over a copy of the
 * state, hold one-byte locks at LockOffsetOf. The walker then reads upward, downward and in the
 * order of a given list, and must flag the held records and, for a list, numbers outside the data
 * set. The second test sets RecordCount above what the file really holds.
 */
#include "StoreFixture.h"

#include "recordstore/DataSet.h"
#include "recordstore/RecordWalker.h"
#include "recordstore/Scramble.h"

#include <gtest/gtest.h>

using namespace recordstore;
using namespace storetest;

namespace {

TEST(RecordWalker, ReadsEveryRecordInBlocksAcrossPartsAndFlagsForeignLocks)
{
    testsupport::TempDir dir;
    StoreState state;
    state.Paths = ResolveDataSetPaths("walk.dat", "dat", dir.path());
    state.Layout.RecordLength = 6;
    // With 400 records a part, records 1-400 fall in part 0, 401-800 in part 1 and 801-1000 in
    // part 2.
    state.PartRecords = 400;
    state.DataReadOnly = 0;
    DataSet writer(state);
    for (int r = 1; r <= 1000; ++r) {
        QByteArray record = QByteArray::number(r).rightJustified(6, '0');
        writer.WriteRecord(r, ScrambleText(record));
    }
    // RecordCount is set only after writing, and the walk stops there, so the 5000 asked for below
    // ends at record 1000.
    state.RecordCount = 1000;

    // Other copies hold four records, two of them in part 0.
    std::vector<StoreState> lockerStates(3, state);
    std::vector<std::unique_ptr<DataSet>> lockers;
    for (StoreState &s : lockerStates)
        lockers.push_back(std::make_unique<DataSet>(s));
    // Each pair is a locker's index and a record number; 400 and 401 sit on either side of the
    // first part boundary.
    const std::pair<int, int> held[] = {{0, 5}, {0, 400}, {1, 401}, {2, 777}};
    for (auto [who, r] : held) {
        const qint64 at = lockers[size_t(who)]->LockOffsetOf(r);
        ASSERT_TRUE(lockers[size_t(who)]->handle().tryLock(at, 1));
    }

    // A 64-byte block holds ten whole six-byte records. Unlocked records must come back plain
    // although they were written scrambled, which the true argument goes with.
    RecordWalker walker(state, 1, 5000, true, 64); // ten records a block
    RecordWalker::Record rec;
    int expected = 1;
    std::vector<int> locked;
    while (walker.next(rec)) {
        ASSERT_EQ(rec.number, expected);
        if (rec.locked)
            locked.push_back(rec.number);
        else
            EXPECT_EQ(rec.bytes, QByteArray::number(expected).rightJustified(6, '0'));
        ++expected;
    }
    EXPECT_EQ(expected, 1001);
    EXPECT_EQ(locked, (std::vector<int>{5, 400, 401, 777}));

    // This walk crosses the 400/401 boundary: 398 through 403 is six records.
    RecordWalker part(state, 398, 403, true);
    int count = 0;
    while (part.next(rec))
        ++count;
    EXPECT_EQ(count, 6);

    // Last to first, in blocks across the parts.
    RecordWalker down(state, 3, 5000, true, 64, RecordWalker::Order::Descending);
    expected = 1000;
    locked.clear();
    while (down.next(rec)) {
        ASSERT_EQ(rec.number, expected);
        if (rec.locked)
            locked.push_back(rec.number);
        else
            EXPECT_EQ(rec.bytes, QByteArray::number(expected).rightJustified(6, '0'));
        --expected;
    }
    EXPECT_EQ(expected, 2);
    EXPECT_EQ(locked, (std::vector<int>{777, 401, 400, 5}));

    // A sort's list: every entry in the list's order, read in file order a
    // window at a time; a number the data set lacks comes flagged.
    std::vector<int> list;
    for (int r = 1000; r >= 1; r -= 7)
        list.push_back(r);
    // Inserts 401, 0, 1001 and 5 at index 3. 0 and 1001 lie outside the 1000 records, so they must
    // come back flagged just like the held 401 and 5.
    list.insert(list.begin() + 3, {401, 0, 1001, 5});
    RecordWalker listed(state, list, true, 60); // ten records a window
    size_t at = 0;
    locked.clear();
    while (listed.next(rec)) {
        ASSERT_LT(at, list.size());
        ASSERT_EQ(rec.number, list[at]);
        if (rec.locked)
            locked.push_back(rec.number);
        else
            EXPECT_EQ(rec.bytes, QByteArray::number(rec.number).rightJustified(6, '0'));
        ++at;
    }
    EXPECT_EQ(at, list.size());
    EXPECT_EQ(locked, (std::vector<int>{401, 0, 1001, 5}));
}

TEST(RecordWalker, ADescendingWalkPassesOverRecordsTheFileLacks)
{
    testsupport::TempDir dir;
    StoreState state;
    state.Paths = ResolveDataSetPaths("short.dat", "dat", dir.path());
    state.Layout.RecordLength = 4;
    state.PartRecords = 1000;
    state.DataReadOnly = 0;
    DataSet writer(state);
    for (int r = 1; r <= 30; ++r)
        writer.WriteRecord(r, QByteArray::number(r).rightJustified(4, '0'));
    // The walk is asked for 45 records but only 30 exist on disk. With a 40-byte block of ten
    // records, it must begin at record 30 and skip 31-45.
    state.RecordCount = 45; // counted before the file was cut
    RecordWalker down(state, 1, 45, false, 40, RecordWalker::Order::Descending);
    RecordWalker::Record rec;
    std::vector<int> seen;
    while (down.next(rec))
        seen.push_back(rec.number);
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_EQ(seen.front(), 30);
    EXPECT_EQ(seen.back(), 1);
}

} // namespace
