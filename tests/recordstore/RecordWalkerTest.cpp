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
    state.PartRecords = 400;
    state.DataReadOnly = 0;
    DataSet writer(state);
    for (int r = 1; r <= 1000; ++r) {
        QByteArray record = QByteArray::number(r).rightJustified(6, '0');
        writer.WriteRecord(r, ScrambleText(record));
    }
    state.RecordCount = 1000;

    // Other copies hold four records, two of them in part 0.
    std::vector<StoreState> lockerStates(3, state);
    std::vector<std::unique_ptr<DataSet>> lockers;
    for (StoreState &s : lockerStates)
        lockers.push_back(std::make_unique<DataSet>(s));
    const std::pair<int, int> held[] = {{0, 5}, {0, 400}, {1, 401}, {2, 777}};
    for (auto [who, r] : held) {
        const qint64 at = lockers[size_t(who)]->LockOffsetOf(r);
        ASSERT_TRUE(lockers[size_t(who)]->handle().tryLock(at, 1));
    }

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

    RecordWalker part(state, 398, 403, true);
    int count = 0;
    while (part.next(rec))
        ++count;
    EXPECT_EQ(count, 6);
}

} // namespace
