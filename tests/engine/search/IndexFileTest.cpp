#include "engine/search/IndexFile.h"
#include "engine/search/SortRecords.h"

#include "tests/engine/search/SmallDataSet.h"

#include "recordstore/DataSet.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"
#include "recordstore/ValuePacking.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace search;
using namespace recordstore;

namespace {

// A data set of 16-byte records: text 0..7, whole number 8..11, check 12,
// three spare bytes.
constexpr int Length = 16;

struct IndexFixture : searchtest::SmallDataSet {
    IndexFixture() : SmallDataSet("Clients.dat", Length) {}
    void add(const QByteArray &text, qint32 whole = 0, char check = 0)
    {
        QByteArray r(Length, ' ');
        r.replace(0, text.size(), text);
        r.replace(8, 4, BytesFromLong(whole));
        r[12] = check;
        write(r);
    }
    IndexOutcome index(const IndexItem &item, std::function<bool(qint64)> progress = {}, int own = 0)
    {
        return WriteIndexFiles(state, scrambled, item, own, progress);
    }
    QByteArray file(const QString &tag, int direction) const
    {
        return testsupport::ReadAll(IndexFilePath(state.Paths.IndexPrefix, tag, direction));
    }
};

const IndexItem Name{IndexItem::Text, 0, 8, QStringLiteral("Name")};
const IndexItem Whole{IndexItem::Long, 8, 4, QStringLiteral("Count")};
const IndexItem Paid{IndexItem::Check, 12, 1, QStringLiteral("Paid")};

// Both files byte for byte, beside the data file under its name.
TEST(IndexFiles, TextFieldBothDirections)
{
    for (bool scrambled : {false, true}) {
        IndexFixture d;
        d.scrambled = scrambled;
        d.add("Ann");
        d.add(" Bob ");
        d.add("");
        ASSERT_EQ(d.index(Name).result, IndexOutcome::Written);
        EXPECT_EQ(d.file("Name", 0), QByteArray(" 3 \r\n\r\nBob\r\nAnn\r\n")) << scrambled;
        EXPECT_EQ(d.file("Name", 1), QByteArray("Ann\r\nBob\r\n\r\n")) << scrambled;
        EXPECT_TRUE(QFileInfo::exists(d.dir.file("ClientsName-1.inx")));
    }
}

TEST(IndexFiles, NumbersAndCheckBoxes)
{
    IndexFixture d;
    d.add("x", 32, 1); // the whole number's first byte is the blank character
    d.add("y", -7, 0);
    ASSERT_EQ(d.index(Whole).result, IndexOutcome::Written);
    EXPECT_EQ(d.file("Count", 1), QByteArray(" 32 \r\n-7 \r\n"));
    ASSERT_EQ(d.index(Paid).result, IndexOutcome::Written);
    EXPECT_EQ(d.file("Paid", 1), QByteArray(" 1 \r\n 0 \r\n"));
}

// The number form of a line, in a point and a comma locale.
TEST(IndexFiles, NumberForm)
{
    struct Case {
        double currency;
        const char *english;
        const char *german;
    };
    const Case cases[] = {
        {36526, " 36526 ", " 36526 "},        // 1 January 2000
        {36526.5, " 36526.5 ", " 36526,5 "},  // at 12:00
        {-2.5, "-2.5 ", "-2,5 "},
        {0.0001, " 0.0001 ", " 0,0001 "},
        {0, " 0 ", " 0 "},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = BytesFromCurrency(Currency::FromDouble(c.currency));
        const IndexItem date{IndexItem::Currency, 0, 8, "Due"};
        {
            testsupport::LocaleScope english(testsupport::English());
            EXPECT_EQ(IndexValueLine(date, bytes), QByteArray(c.english));
            EXPECT_EQ(ReadIndexNumber(c.english), c.currency);
        }
        testsupport::LocaleScope german(testsupport::German());
        EXPECT_EQ(IndexValueLine(date, bytes), QByteArray(c.german));
        EXPECT_EQ(ReadIndexNumber(c.german), c.currency);
    }
    EXPECT_EQ(IndexNumber(1e20), QByteArray(" 1E+20 "));
    EXPECT_EQ(IndexNumber(0.1), QByteArray(" 0.1 "));
    EXPECT_EQ(IndexNumber(-12.0), QByteArray("-12 "));
    EXPECT_EQ(IndexNumber(Currency{std::numeric_limits<qint64>::min()}), QByteArray("-922337203685477.5808 "));
    EXPECT_FALSE(ReadIndexNumber("abc").has_value());
    // Types 13 to 22 index their text like the times.
    EXPECT_EQ(FieldIndexItem(15, 3, 10, "Part").kind, IndexItem::Text);
    EXPECT_EQ(FieldIndexItem(7, 3, 8, "Due").kind, IndexItem::Currency);
}

// The reader hands out every line of a file whatever its size beside the
// reader's block (a megabyte): lines and an overlong line across block
// ends, CR LF and LF ends, a file of exactly one block. A file whose last
// line has no line end gives nothing at all, small or large.
TEST(IndexFiles, LinesReadAcrossBlocksAndFilesCutShort)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Name-1.inx"));
    constexpr qsizetype Block = 1 << 20;
    const auto lines = [&](const QByteArray &bytes) {
        testsupport::WriteAll(path, bytes);
        std::vector<QByteArray> got;
        IndexLines reader(path);
        while (const std::optional<QByteArrayView> line = reader.next())
            got.push_back(reader.overlong() ? "overlong:" + line->toByteArray().left(3) : line->toByteArray());
        return got;
    };
    // Numbered lines of growing length up to size bytes, one overlong line
    // at overlongAt (bytes into the file).
    const auto file = [](qsizetype size, qsizetype overlongAt, std::vector<QByteArray> &expected) {
        QByteArray bytes;
        for (int i = 0; bytes.size() < size; ++i) {
            QByteArray line;
            if (overlongAt >= 0 && bytes.size() >= overlongAt) {
                line = QByteArray(IndexLines::MaxLine + 10, 'z');
                overlongAt = -1;
                expected.push_back("overlong:zzz");
            } else {
                line = QByteArray::number(i) + QByteArray(i % 50, 'x');
                expected.push_back(line);
            }
            bytes += line + (i % 2 ? "\r\n" : "\n");
        }
        return bytes;
    };
    for (const qsizetype size : {qsizetype(100), Block - 200, 3 * Block + 77}) {
        std::vector<QByteArray> expected;
        const QByteArray bytes = file(size, size / 2, expected);
        EXPECT_EQ(lines(bytes), expected) << size << " bytes";
        EXPECT_TRUE(lines(bytes + "more").empty()) << size << " bytes cut short";
    }
    QByteArray one(Block - 1, 'a');
    one += '\n';
    EXPECT_EQ(lines(one).size(), 1u) << "one block, one overlong line";
    EXPECT_TRUE(lines("").empty());
    EXPECT_TRUE(lines("\n").size() == 1 && lines("\n").front().isEmpty());
    EXPECT_FALSE(IndexLines(dir.filePath(QStringLiteral("missing.inx"))).inUse());
}

// Stopping in the second pass leaves a whole "-0" file and a short "-1"
// file; in the first pass the "-1" file is not touched.
TEST(IndexFiles, StopLeavesWholeLinesOnly)
{
    IndexFixture d;
    for (int r = 1; r <= 1000; ++r)
        d.add(QByteArray::number(r));
    std::vector<qint64> asked;
    const IndexOutcome second = d.index(Name, [&](qint64 k) {
        asked.push_back(k);
        return k < 1200;
    });
    EXPECT_EQ(second.result, IndexOutcome::Stopped);
    EXPECT_EQ(asked, (std::vector<qint64>{600, 1200}));
    EXPECT_EQ(d.file("Name", 0).count("\r\n"), 1001);
    const QByteArray shortFile = d.file("Name", 1);
    EXPECT_EQ(shortFile.count("\r\n"), 199);
    EXPECT_TRUE(shortFile.endsWith("199\r\n"));

    const IndexOutcome first = d.index(Name, [](qint64) { return false; });
    EXPECT_EQ(first.result, IndexOutcome::Stopped);
    EXPECT_EQ(d.file("Name", 0).count("\r\n"), 600) << "the count line and 599 records";
    EXPECT_TRUE(d.file("Name", 0).endsWith("\r\n402\r\n"));
    EXPECT_EQ(d.file("Name", 1), shortFile) << "the older file stays";
}

// A record another copy holds ends the file at that record, so every line
// written still stands beside its own record; the copy's own lock does not.
TEST(IndexFiles, LockedRecordEndsTheFileThere)
{
    IndexFixture d;
    for (int r = 1; r <= 10; ++r)
        d.add(QByteArray::number(r));
    StoreState other = d.state;
    DataSet locker(other);
    ASSERT_TRUE(locker.TryLockRecord(5));
    const IndexOutcome failed = d.index(Name);
    EXPECT_EQ(failed.result, IndexOutcome::Failed);
    EXPECT_EQ(failed.record, 5);
    EXPECT_EQ(failed.error, 70);
    EXPECT_EQ(d.file("Name", 0), QByteArray(" 10 \r\n10\r\n9\r\n8\r\n7\r\n6\r\n"));
    EXPECT_FALSE(QFileInfo::exists(IndexFilePath(d.state.Paths.IndexPrefix, "Name", 1)));

    EXPECT_EQ(d.index(Name, {}, 5).result, IndexOutcome::Written) << "the record this copy shows";
    EXPECT_EQ(d.file("Name", 1).count("\r\n"), 10);
}

TEST(IndexFiles, FolderThatCannotBeWrittenAndUnsafeNames)
{
    IndexFixture d;
    d.add("a");
    StoreState missing = d.state;
    missing.Paths.IndexPrefix = d.dir.file("gone/Clients");
    EXPECT_EQ(WriteIndexFiles(missing, false, Name, 0, {}).result, IndexOutcome::Failed);

    for (const char *tag : {"/", "..", "../../etc/x", "a/b"}) {
        const QString path = IndexFilePath(d.state.Paths.IndexPrefix, QString::fromLatin1(tag), 1);
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(d.state.Paths.IndexPrefix).absolutePath()) << tag;
        IndexItem item = Name;
        item.tag = QString::fromLatin1(tag);
        EXPECT_EQ(d.index(item).result, IndexOutcome::Written) << tag;
        EXPECT_EQ(testsupport::ReadAll(path), QByteArray("a\r\n")) << tag;
    }
}

// Index files are read only while the data set's files are as they were
// when the files were written: a record changed since, by this copy or
// another, or files that are not the ones the command put in place, leave
// every value to the records.
TEST(IndexFiles, ReadOnlyWhileTheDataSetIsAsIndexed)
{
    enum class Used { Both, None, OnlyDescending };
    struct Case {
        const char *what;
        std::function<void(IndexFixture &)> change;
        Used used;
    };
    const auto rewrite = [](IndexFixture &d, int record, const QByteArray &text) {
        StoreState other = d.state; // another running copy
        QByteArray r(Length, ' ');
        r.replace(0, text.size(), text);
        DataSet(other).WriteRecord(record, r);
    };
    const Case cases[] = {
        {"nothing changed", [](IndexFixture &) {}, Used::Both},
        {"a record rewritten", [&](IndexFixture &d) { rewrite(d, 2, "Osaka"); }, Used::None},
        {"a record rewritten as it was", [&](IndexFixture &d) { rewrite(d, 2, "2"); }, Used::None},
        {"a record added to the last part file", [&](IndexFixture &d) { rewrite(d, 7, "7"); }, Used::None},
        {"a record in a part file of its own", [&](IndexFixture &d) { rewrite(d, 9, "9"); }, Used::Both},
        {"a record of the first part file", [&](IndexFixture &d) { rewrite(d, 1, "x"); }, Used::None},
        {"the ascending file put back by hand",
         [](IndexFixture &d) { testsupport::WriteAll(IndexFilePath(d.state.Paths.IndexPrefix, "Name", 1), d.file("Name", 1)); },
         Used::OnlyDescending},
        {"a stamp cut short",
         [](IndexFixture &d) {
             const QString stamp = IndexStampPath(d.state.Paths.IndexPrefix, "Name");
             testsupport::WriteAll(stamp, testsupport::ReadAll(stamp).chopped(3));
         },
         Used::None},
        {"a stamp with a line too many",
         [](IndexFixture &d) {
             const QString stamp = IndexStampPath(d.state.Paths.IndexPrefix, "Name");
             const QByteArray text = testsupport::ReadAll(stamp);
             testsupport::WriteAll(stamp, text + text.mid(text.indexOf("index 1")));
         },
         Used::None},
        {"no stamp", [](IndexFixture &d) { QFile::remove(IndexStampPath(d.state.Paths.IndexPrefix, "Name")); },
         Used::None},
        {"another record length", [](IndexFixture &d) { d.state.Layout.RecordLength = Length + 1; }, Used::None},
    };
    for (const Case &c : cases) {
        IndexFixture d;
        d.state.PartRecords = 4; // records 1 to 4 in the data file, 5 to 8 in part 1
        for (int r = 1; r <= 6; ++r)
            d.add(QByteArray::number(r));
        d.state.PartCount = 1;
        ASSERT_EQ(d.index(Name).result, IndexOutcome::Written);
        c.change(d);
        const QString down = CurrentIndexFile(d.state, "Name", 0), up = CurrentIndexFile(d.state, "Name", 1);
        const bool descending = c.used != Used::None, ascending = c.used == Used::Both;
        EXPECT_EQ(down, descending ? IndexFilePath(d.state.Paths.IndexPrefix, "Name", 0) : QString()) << c.what;
        EXPECT_EQ(up, ascending ? IndexFilePath(d.state.Paths.IndexPrefix, "Name", 1) : QString()) << c.what;
    }

    // A command stopped in the first pass leaves the ascending file it did
    // not write unread; one stopped in the second pass leaves a short
    // ascending file, read as far as it goes.
    IndexFixture d;
    for (int r = 1; r <= 700; ++r)
        d.add(QByteArray::number(r));
    ASSERT_EQ(d.index(Name).result, IndexOutcome::Written);
    EXPECT_EQ(d.index(Name, [](qint64) { return false; }).result, IndexOutcome::Stopped);
    EXPECT_FALSE(CurrentIndexFile(d.state, "Name", 0).isEmpty());
    EXPECT_TRUE(CurrentIndexFile(d.state, "Name", 1).isEmpty());
    EXPECT_EQ(d.index(Name, [](qint64 k) { return k < 1200; }).result, IndexOutcome::Stopped);
    EXPECT_FALSE(CurrentIndexFile(d.state, "Name", 0).isEmpty());
    EXPECT_FALSE(CurrentIndexFile(d.state, "Name", 1).isEmpty());
}

// A record written just before the command and again while it runs, both
// within one tick of the file system's clock, still makes the files stale.
TEST(IndexFiles, AWriteWhileTheCommandRunsIsSeen)
{
    IndexFixture d;
    for (int r = 1; r <= 700; ++r)
        d.add(QByteArray::number(r));
    StoreState other = d.state; // another running copy
    DataSet writer(other);
    for (int run = 0; run < 10; ++run) {
        writer.WriteRecord(2, QByteArray(Length, 'a'));
        ASSERT_EQ(d.index(Name,
                          [&](qint64 k) {
                              if (k == 600)
                                  writer.WriteRecord(2, QByteArray(Length, 'b'));
                              return true;
                          })
                      .result,
                  IndexOutcome::Written);
        EXPECT_TRUE(CurrentIndexFile(d.state, "Name", 1).isEmpty()) << run;
    }
}

} // namespace

namespace {

constexpr const char *IndexLoopVariable = "FORMACET_INDEX_LOOP";
constexpr int KillRecords = 40000;

// The data set the kill test indexes, in folder: KillRecords records.
StoreState KillDataSet(const QString &folder)
{
    StoreState state;
    state.Paths = ResolveDataSetPaths("Clients.dat", "dat", folder);
    state.Layout.RecordLength = Length;
    state.PartRecords = 1000000;
    state.DataReadOnly = 0;
    state.RecordCount = KillRecords;
    return state;
}

QByteArray KillRecord(qint32 whole)
{
    QByteArray r(Length, ' ');
    r.replace(8, 4, BytesFromLong(whole));
    return r;
}

} // namespace

// Run by the test below in a process of its own: indexes the whole numbers
// of the data set in the folder it is given until it is killed.
TEST(IndexKilled, ChildIndexesUntilKilled)
{
    const QString folder = qEnvironmentVariable(IndexLoopVariable);
    if (folder.isEmpty())
        return; // only as the child
    const StoreState state = KillDataSet(folder);
    for (int k = 0;; ++k) {
        WriteIndexFiles(state, false, Whole, 0, {});
        if (k == 0)
            testsupport::WriteAll(folder + QStringLiteral("/ready"), "1");
    }
}

// Killed anywhere, the Index command leaves each file as it was before or
// as it is written now, whole, and a sort that follows orders the records
// by the file it finds.
TEST(IndexKilled, EachFileIsTheOldOrTheNewOneAndTheSortFollowsIt)
{
    testsupport::TempDir dir;
    StoreState state = KillDataSet(dir.path());
    QByteArray records;
    for (int r = 1; r <= KillRecords; ++r)
        records += KillRecord(r);
    DataSet(state).WriteRecord(1, KillRecord(1));
    testsupport::WriteAll(state.Paths.DataFile,
                          testsupport::ReadAll(state.Paths.DataFile).left(Length - 1) + records);
    ASSERT_EQ(WriteIndexFiles(state, false, Whole, 0, {}).result, IndexOutcome::Written);
    const QString paths[] = {IndexFilePath(state.Paths.IndexPrefix, "Count", 0),
                             IndexFilePath(state.Paths.IndexPrefix, "Count", 1)};
    const QByteArray old[] = {testsupport::ReadAll(paths[0]), testsupport::ReadAll(paths[1])};

    // The records now hold the numbers the other way round.
    records.clear();
    for (int r = 1; r <= KillRecords; ++r)
        records += KillRecord(-r);
    testsupport::WriteAll(state.Paths.DataFile, testsupport::ReadAll(state.Paths.DataFile).left(Length - 1) + records);
    ASSERT_EQ(WriteIndexFiles(state, false, Whole, 0, {}).result, IndexOutcome::Written);
    const QByteArray fresh[] = {testsupport::ReadAll(paths[0]), testsupport::ReadAll(paths[1])};
    ASSERT_NE(fresh[1], old[1]);
    std::vector<int> ascending(KillRecords), descending(KillRecords);
    for (int k = 0; k < KillRecords; ++k) {
        ascending[size_t(k)] = k + 1;
        descending[size_t(k)] = KillRecords - k;
    }
    SortItem key{SortItem::Long, 8, 4, paths[1]};

    QRandomGenerator random(58);
    int killedMidway = 0;
    bool sawNew = false;
    for (int run = 0; run < 30; ++run) {
        for (int d = 0; d <= 1; ++d)
            testsupport::WriteAll(paths[d], old[d]);
        const int delay = int(random.bounded(30 * testsupport::SlowdownFactor()));
        killedMidway += testsupport::KillChildOnceReady("IndexKilled.ChildIndexesUntilKilled", IndexLoopVariable,
                                                       dir.path(), dir.file("ready"), delay);
        QByteArray now[2];
        for (int d = 0; d <= 1; ++d) {
            now[d] = testsupport::ReadAll(paths[d]);
            ASSERT_TRUE(now[d] == old[d] || now[d] == fresh[d])
                << "run " << run << ", file " << d << ": " << now[d].size() << " bytes";
        }
        sawNew = sawNew || now[1] != old[1];
        const SortOutcome sorted = SortRecordKeys(state, false, key, {});
        ASSERT_EQ(sorted.result, SortOutcome::Sorted);
        EXPECT_EQ(sorted.order, now[1] == old[1] ? ascending : descending) << "run " << run;
    }
    EXPECT_GE(killedMidway, 25) << "the child was killed while it indexed";
    EXPECT_TRUE(sawNew) << "some runs put the new file in place";

    // The next Index command clears what the killed ones left behind.
    ASSERT_EQ(WriteIndexFiles(state, false, Whole, 0, {}).result, IndexOutcome::Written);
    for (const QString &name : testsupport::SmallFileSystem::Entries(dir.path()))
        EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
}
