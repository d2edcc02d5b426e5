#include "engine/search/IndexFile.h"

#include "tests/engine/search/SmallDataSet.h"

#include "recordstore/DataSet.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"
#include "recordstore/ValuePacking.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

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

} // namespace
