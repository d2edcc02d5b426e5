// Reading a chart's values: from the field's index file as far as it
// reaches, the rest from the data set's records.

#include "engine/charts/ChartValues.h"
#include "recordstore/DataSet.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/StoreState.h"
#include "recordstore/ValuePacking.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace charts;

namespace {

// The record length that add() writes and the layout declares; the offsets 0, 10 and 18 must fit
// inside it.
constexpr int Length = 20;

// Records of 20 bytes: a text of 10 at 0, a double at 10, a check byte at 18.
struct ChartData {
    testsupport::TempDir dir;
    recordstore::StoreState state;

    // Each fixture gets its own temporary directory, so the data set and index files never outlive
    // one test.
    ChartData()
    {
        state.Paths = recordstore::ResolveDataSetPaths(QStringLiteral("Chart.dat"), "dat", dir.path());
        state.Layout.RecordLength = Length;
        state.PartRecords = 1000000;
        state.DataReadOnly = 0;
    }
    // The text is space-padded to the record length, and RecordCount is incremented before the
    // write, so records are numbered from 1 in the order they were added.
    void add(const char *text, double number, char check = 0)
    {
        QByteArray r(Length, ' ');
        r.replace(0, qsizetype(qstrlen(text)), text);
        r.replace(10, 8, recordstore::BytesFromDouble(number));
        r[18] = check;
        recordstore::DataSet(state).WriteRecord(++state.RecordCount, r);
    }
    // Every call writes the same ChartName-1.inx path, so a test that loops reuses one index file
    // with new contents.
    QString index(const QByteArray &lines)
    {
        const QString path = dir.file(QStringLiteral("ChartName-1.inx"));
        testsupport::WriteAll(path, lines);
        return path;
    }
};

// The fields are kind, byte offset, byte width and index path; an empty path means the values are
// read from the records alone.
ChartItem Text() { return ChartItem{ChartItem::Text, 0, 10, {}}; }
ChartItem Number() { return ChartItem{ChartItem::Double, 10, 8, {}}; }

} // namespace

TEST(ChartValues, KeysFromTheRecordsAreTrimmed)
{
    ChartData d;
    for (const char *t : {"A", "B", " A", "C"})
        d.add(t, 0);
    // The false argument is passed through unchanged in every test here.
    const auto keys = CategoryKeys(d.state, false, Text());
    ASSERT_TRUE(keys);
    // " A" is trimmed to "A", so it counts together with the first A; element 0 is the empty entry
    // that the counting code expects.
    EXPECT_EQ(*keys, std::vector<QString>({"", "A", "B", "A", "C"}));
}

TEST(ChartValues, AShortIndexFileGivesTheFirstRecordsAndTheDataTheRest)
{
    ChartData d;
    for (int i = 1; i <= 8; ++i)
        d.add(QByteArray("data%1").replace("%1", QByteArray::number(i)).constData(), i * 10);
    ChartItem text = Text();
    text.indexPath = d.index("Smith, John\r\n\"Quoted\"\r\n  Spaced \r\nfour\r\n");
    const auto keys = CategoryKeys(d.state, false, text);
    ASSERT_TRUE(keys);
    EXPECT_EQ(*keys, std::vector<QString>({"", "Smith, John", "\"Quoted\"", "Spaced", "four", "data5", "data6", "data7",
                                           "data8"}));
    ChartItem number = Number();
    number.indexPath = d.index(" 1.5 \r\n 2 \r\n 3 \r\n");
    const auto values = NumberValues(d.state, false, number);
    ASSERT_TRUE(values);
    // Number lists have no leading empty element: three index values, then records 4–8 read as 40
    // to 80.
    EXPECT_EQ(*values, std::vector<double>({1.5, 2, 3, 40, 50, 60, 70, 80}));
}

// An index file cut short, or holding a line that is no number of the
// field's kind (a date far beyond any Currency), is not trusted: every
// value comes from the records.
TEST(ChartValues, ADamagedIndexFileGivesWayToTheRecords)
{
    const struct {
        ChartItem::Kind kind;
        const char *lines;
    } cases[] = {
        {ChartItem::Double, " 1.5 \r\nabc\r\n 3 \r\n"},
        {ChartItem::Double, " 1.5 \r\n 2"},
        {ChartItem::Text, "a\r\nb"},
        {ChartItem::Date, " 1E+300 \r\n 2 \r\n"},
        {ChartItem::Date, "-1E+300 \r\n"},
        {ChartItem::Currency, " 1E+300 \r\n"},
        {ChartItem::Long, " 3E+9 \r\n"},
        {ChartItem::Check, " 256 \r\n"},
    };
    ChartData d;
    for (int i = 1; i <= 3; ++i)
        d.add(QByteArray("data%1").replace("%1", QByteArray::number(i)).constData(), i * 10, char(i));
    for (const auto &c : cases) {
        // Text sits at 0 with width 10, a check at 18 with width 1, and every other kind at 10
        // with width 8, matching add()'s record layout.
        ChartItem item{c.kind, c.kind == ChartItem::Text ? 0 : c.kind == ChartItem::Check ? 18 : 10,
                       c.kind == ChartItem::Text ? 10 : c.kind == ChartItem::Check ? 1 : 8, d.index(c.lines)};
        // The same item without an index path gives the records-only result that the indexed read
        // must equal.
        ChartItem plain = item;
        plain.indexPath.clear();
        // Categories of other numbers are their lines' texts as written.
        if (c.kind == ChartItem::Text || c.kind == ChartItem::Date || c.kind == ChartItem::Check) {
            EXPECT_EQ(CategoryKeys(d.state, false, item), CategoryKeys(d.state, false, plain)) << c.lines;
        }
        // Comparing the whole optionals means a read that fails counts as a mismatch as well.
        EXPECT_EQ(NumberValues(d.state, false, item), NumberValues(d.state, false, plain)) << c.lines;
    }
}

TEST(ChartValues, ADecimalCommaIndexReadsAsTheLocaleWritesIt)
{
    // Under a German locale "-2,5" reads as -2.5; the scope object restores the previous locale
    // when the test ends.
    const testsupport::LocaleScope german(testsupport::German());
    ChartData d;
    d.add("x", 1);
    d.add("y", 2);
    ChartItem number = Number();
    number.indexPath = d.index("-2,5 \r\n 7 \r\n");
    const auto values = NumberValues(d.state, false, number);
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, std::vector<double>({-2.5, 7}));
}

TEST(ChartValues, NumbersFollowTheNavigationOrderWithoutAnIndex)
{
    ChartData d;
    for (int i = 1; i <= 4; ++i)
        d.add("n", i);
    // The fourth argument gives record numbers in order; the values come out following it, 4, 3,
    // 2, 1.
    const auto values = NumberValues(d.state, false, Number(), {4, 3, 2, 1});
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, std::vector<double>({4, 3, 2, 1}));
}

TEST(ChartValues, CheckBoxesCountTheirStoredCode)
{
    ChartData d;
    d.add("a", 0, 1);
    d.add("b", 0, 0);
    // A check box's category is its stored byte written as a number: 1 becomes "1" and 0 becomes
    // "0".
    const auto keys = CategoryKeys(d.state, false, ChartItem{ChartItem::Check, 18, 1, {}});
    ASSERT_TRUE(keys);
    EXPECT_EQ(*keys, std::vector<QString>({"", "1", "0"}));
}

TEST(ChartValues, ClosingTheWindowEndsTheReading)
{
    ChartData d;
    for (int i = 1; i <= 1300; ++i)
        d.add("v", i);
    std::vector<int> asked;
    // The callback receives a record number and returns whether reading should go on. It is first
    // asked at record 600, and returning false there ends the read with no result.
    const auto keys = CategoryKeys(d.state, false, Text(), [&](int record) {
        asked.push_back(record);
        return false;
    });
    EXPECT_FALSE(keys);
    EXPECT_EQ(asked, std::vector<int>({600}));
}

TEST(ChartValues, TimeFieldsReadTheirTextAsTimesOfDayForTheStatistics)
{
    ChartData d;
    for (const char *t : {"10:30", "10:30", "6:00 PM", "soon"})
        d.add(t, 0);
    // 11 with true makes a Time item read as text of width 10. The index supplies the first
    // record's 06:00 = 6/24 = 0.25.
    ChartItem time = FieldChartItem(11, 0, 10, d.index("06:00\r\n"), true);
    EXPECT_EQ(time.kind, ChartItem::Time);
    EXPECT_EQ(time.width, 10) << "stored as text of the field's length";
    const auto values = NumberValues(d.state, false, time);
    ASSERT_TRUE(values);
    // The remaining records: 10:30 = 10.5/24 = 0.4375 and 6:00 PM = 18/24 = 0.75. "soon" is no
    // time, so it counts 0.
    EXPECT_EQ(*values, std::vector<double>({0.25, 0.4375, 0.75, 0})) << "no time counts 0";
    EXPECT_EQ(FieldChartItem(11, 0, 10, {}, false).kind, ChartItem::Text) << "a chart counts the texts";
}
