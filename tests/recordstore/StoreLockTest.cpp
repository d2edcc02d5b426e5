#include "StoreFixture.h"

#include "platform/SharedFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace recordstore;
using namespace storetest;

namespace {

class TwoCopies : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    QString file = dir.file("set.dat");
    platform::ScriptedMessages messages;

    // A data set of n records, made by a copy that then goes away.
    void make(int n, qint64 fileLimit = 0)
    {
        StoreInstance maker(file, StandardDesign, fileLimit);
        maker.open(1);
        for (int r = 2; r <= n; ++r) {
            ASSERT_TRUE(maker.store->NewRecord());
            maker.page().setFieldText(FText, QStringLiteral("rec %1").arg(r));
            ASSERT_TRUE(maker.store->SaveRecord());
        }
    }
    // Copy a holds the records given: shown and changed, one after another
    // through separate stores, as several windows of another copy would.
    std::vector<std::unique_ptr<StoreInstance>> holdRecords(std::initializer_list<int> records)
    {
        std::vector<std::unique_ptr<StoreInstance>> holders;
        for (int r : records) {
            auto h = std::make_unique<StoreInstance>(file);
            h->open();
            h->show(r);
            h->store->LockRecord();
            EXPECT_EQ(h->S().RecordLocked, 1);
            holders.push_back(std::move(h));
        }
        messages.shown.clear();
        return holders;
    }
};

TEST_F(TwoCopies, TheRecordBeingEditedIsRefusedUntilSaved)
{
    make(8);
    StoreInstance a(file), b(file);
    a.open();
    b.open();
    a.show(7);
    a.store->LockRecord();
    ASSERT_EQ(a.S().RecordLocked, 1);
    ASSERT_EQ(a.S().RecordDirty, -1);
    a.store->LockRecord(); // later changes only mark it again
    EXPECT_EQ(a.S().RecordLocked, 1);

    b.show(7);
    EXPECT_EQ(messages.texts(), QStringList{"entry 45 7"});
    EXPECT_EQ(b.S().CurrentRecord, 8);
    EXPECT_EQ(b.view.ViewPosition, 8);
    EXPECT_EQ(b.page().fieldText(FText), "rec 8");

    messages.shown.clear();
    b.S().MoveDirection = 1;
    b.show(7);
    EXPECT_EQ(b.S().CurrentRecord, 6) << "backward after a backward move";

    a.page().setFieldText(FText, "edited");
    ASSERT_TRUE(a.store->SaveRecord());
    messages.shown.clear();
    b.show(7);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(b.page().fieldText(FText), "edited");
    b.store->LockRecord();
    EXPECT_EQ(b.S().RecordLocked, 1) << "free once saved";
}

// The refused change goes nowhere: the record stays shown and takes no
// change (what the user goes on typing lands in no record the user did not
// choose) until the other copy lets it go.
TEST_F(TwoCopies, AChangeStartedOnARecordTheOtherCopyTookIsRefusedInPlace)
{
    make(8);
    StoreInstance a(file), b(file);
    a.open();
    b.open();
    b.show(7); // b shows 7 first
    a.show(7);
    a.store->LockRecord();

    b.store->LockRecord();
    b.store->LockRecord();
    EXPECT_EQ(messages.texts(), QStringList{"entry 45 7"}) << "told once";
    EXPECT_EQ(b.S().CurrentRecord, 7);
    EXPECT_EQ(b.S().HeldElsewhere, 1);
    EXPECT_EQ(b.S().RecordDirty, 0);
    EXPECT_EQ(b.S().RecordLocked, 0);

    a.page().setFieldText(FText, "theirs");
    ASSERT_TRUE(a.store->SaveRecord());
    messages.shown.clear();
    b.store->LockRecord();
    EXPECT_EQ(b.S().HeldElsewhere, 0) << "let go: the next change takes the record";
    EXPECT_EQ(b.S().RecordLocked, 1);
    EXPECT_EQ(b.S().RecordDirty, -1);
    EXPECT_EQ(b.page().fieldText(FText), "theirs") << "with the other copy's save shown";
}

TEST_F(TwoCopies, ARunOfLockedRecordsIsPassedOneByOne)
{
    make(5);
    {
        auto held = holdRecords({2, 3, 4});
        StoreInstance b(file);
        b.open();
        b.show(2);
        EXPECT_EQ(messages.texts(), (QStringList{"entry 45 2", "entry 45 3", "entry 45 4"}));
        EXPECT_EQ(b.S().CurrentRecord, 5);
    }
    {
        // With 4 the last record, the skip turns back and ends on record 1.
        StoreInstance small(file);
        small.open();
        small.S().RecordCount = 4;
        auto held = holdRecords({2, 3, 4});
        small.S().RecordCount = 4;
        small.show(2);
        EXPECT_EQ(messages.texts(),
                  (QStringList{"entry 45 2", "entry 45 3", "entry 45 4", "entry 45 3", "entry 45 2"}));
        EXPECT_EQ(small.S().CurrentRecord, 1);
        EXPECT_EQ(small.S().MoveDirection, 1);
    }
}

// Record 1 is held like any other record, on bytes apart from the short
// locks that appends and picture numbers take.
TEST_F(TwoCopies, RecordOneIsLockedWithoutHoldingUpAppendsOrPictures)
{
    auto pictures = [](DesignFixture &d) {
        StandardDesign(d);
        d.tables.PicturesInFolder = 1;
    };
    {
        StoreInstance maker(file, pictures);
        maker.open(1);
        for (int r = 2; r <= 3; ++r)
            ASSERT_TRUE(maker.store->NewRecord() && maker.store->SaveRecord());
    }
    HeldInAnotherProcess other(file, 1, QStringLiteral("theirs"), pictures);
    ASSERT_TRUE(other.held());

    StoreInstance b(file, pictures);
    b.open();
    EXPECT_EQ(messages.texts(), QStringList{"entry 45 1"});
    EXPECT_EQ(b.S().CurrentRecord, 2);
    platform::SharedFile probe;
    probe.open(file, platform::SharedFile::Access::ReadOnly);
    EXPECT_EQ(probe.firstForeignLock(0, probe.length()), StandardLength - 1) << "record 1's first byte";

    ASSERT_TRUE(b.store->NewRecord()) << "appends go on while record 1 is held";
    EXPECT_EQ(b.S().CurrentRecord, 4);
    ASSERT_TRUE(b.store->SaveRecord());
    EXPECT_EQ(b.store->ClaimPictureFile(), "00000001");

    EXPECT_EQ(other.release(), 0);
    messages.shown.clear();
    b.show(1);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(b.page().fieldText(FText), "theirs");
}

TEST_F(TwoCopies, TwoCopiesNeverBothEditRecordOne)
{
    make(2);
    StoreInstance a(file), b(file);
    a.open();
    b.open();
    a.store->LockRecord();
    ASSERT_EQ(a.S().RecordLocked, 1);
    b.store->LockRecord();
    EXPECT_EQ(messages.texts(), QStringList{"entry 45 1"});
    EXPECT_EQ(b.S().CurrentRecord, 1);
    EXPECT_EQ(b.S().RecordDirty, 0) << "b takes no change instead of saving over a's";
}

// With every record held the skip ends after turning back at both ends; the
// page is then not a loaded record, so nothing typed is kept, and the user
// hears so once.
TEST_F(TwoCopies, WhenEveryRecordIsHeldTheSkipEnds)
{
    make(3);
    auto held = holdRecords({1, 2, 3});
    StoreInstance b(file);
    b.open();
    EXPECT_EQ(messages.texts(), (QStringList{"entry 45 1", "entry 45 2", "entry 45 3", "entry 45 2", "entry 45 1"}));
    EXPECT_EQ(b.S().LoadComplete, 0);
    messages.shown.clear();
    b.store->LockRecord();
    b.store->LockRecord();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith("Record 1 could not be shown completely, so nothing typed"));
    EXPECT_EQ(b.S().RecordDirty, 0);
    EXPECT_TRUE(b.store->SaveRecord());
    held.clear();
    b.show(2);
    EXPECT_EQ(b.S().LoadComplete, 1);
}

// A page shown before another process saved the record is brought up to
// date when the first change locks it, so the save keeps the other's values.
TEST_F(TwoCopies, AStalePageIsRefreshedBeforeTheChangeApplies)
{
    make(6);
    StoreInstance a(file);
    a.open();
    a.show(5);
    messages.shown.clear();
    const pid_t other = RunInChild([&] {
        StoreInstance b(file);
        b.open();
        b.show(5);
        b.store->LockRecord();
        b.page().setFieldText(FText, "newer");
        return b.store->SaveRecord() ? 0 : 2;
    });
    ASSERT_EQ(ExitStatusOf(other), 0);
    EXPECT_EQ(a.page().fieldText(FText), "rec 5") << "a still shows what it loaded";

    a.store->LockRecord();
    EXPECT_EQ(messages.texts(),
              QStringList{"Record 5 was changed by another user since it was shown. Its new values are shown now."});
    EXPECT_EQ(a.page().fieldText(FText), "newer");
    EXPECT_EQ(a.S().RecordLocked, 1);
    EXPECT_EQ(a.S().RecordDirty, -1);
    a.page().setMemoText(1, "mine");
    ASSERT_TRUE(a.store->SaveRecord());

    StoreInstance reader(file);
    reader.open();
    reader.show(5);
    EXPECT_EQ(reader.page().fieldText(FText), "newer");
    EXPECT_EQ(reader.page().memoText(1), "mine");

    // A page that is up to date is changed without a word, also after its
    // own save.
    messages.shown.clear();
    a.store->LockRecord();
    ASSERT_TRUE(a.store->SaveRecord());
    a.show(4);
    a.store->LockRecord();
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(TwoCopies, TheLastRecordOfAPartIsLockedInThatPart)
{
    const qint64 limit = qint64(StandardLength) * 11; // 10 records a file
    make(12, limit);
    ASSERT_TRUE(QFile::exists(dir.file("set0001")));
    StoreInstance a(file, StandardDesign, limit), b(file, StandardDesign, limit);
    a.open();
    b.open();
    a.show(10);
    a.store->LockRecord();
    EXPECT_EQ(a.S().PartNumber, 0);
    b.show(10);
    EXPECT_EQ(b.S().CurrentRecord, 11);
    EXPECT_EQ(b.page().fieldText(FText), "rec 11");
    platform::SharedFile data;
    data.open(file, platform::SharedFile::Access::ReadOnly);
    EXPECT_EQ(data.firstForeignLock(0, data.length()), 10 * StandardLength - 1);
}

TEST_F(TwoCopies, ALockHeldByAnotherProcessIsRespected)
{
    make(5);
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    if (child == 0) {
        int status = 1;
        {
            StoreInstance other(file);
            other.open();
            other.show(3);
            other.store->LockRecord();
            status = other.S().RecordLocked == 1 ? 0 : 2;
            const char c = 'x';
            (void)!write(ready[1], &c, 1);
            char d;
            (void)!read(release[0], &d, 1);
            if (other.S().RecordLocked != 1 || !other.store->SaveRecord())
                status = 3;
        }
        _exit(status);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    StoreInstance b(file);
    b.open();
    b.show(3);
    EXPECT_EQ(messages.texts(), QStringList{"entry 45 3"});
    EXPECT_EQ(b.S().CurrentRecord, 4);

    (void)!write(release[1], &c, 1);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    messages.shown.clear();
    b.show(3);
    EXPECT_EQ(b.S().CurrentRecord, 3) << "saved and free again";
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
