/*
 * Checks ListRows, the row store behind the list, with no widget. Text rows are split by
 * ParseListRow into a record number and text columns, and AddArray replaces the whole store. Rows
 * are addressed in data order, while ShowOrder maps each shown position to a data row.
 * ClickShownRow, IsHighlighted, PrintSelection and MoveCurrentUp/Down all work on data rows after
 * that mapping. ImportReport reads records in shown order, and RemoveText filters rows and
 * rebuilds that order.
 */
#include "controls/ListRows.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

// Turns UTF-8 literals into the QStringList that AddArray takes.
QStringList rowsOf(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Records in shown order, through ImportReport, which resizes the given vector to the row count.
std::vector<qint32> shownRecords(const ListRows &rows)
{
    std::vector<qint32> hits;
    rows.ImportReport(hits);
    return hits;
}

} // namespace

TEST(ListRowText, FieldsSplitAtTheSeparator)
{
    struct Case {
        const char *text;
        qint32 recNo;
        const char *col1;
        const char *col2;
        const char *col11;
    } cases[] = {
        {"17~Red~Large", 17, "Red", "Large", ""},
        {"42", 42, "", "", ""},                    // no separator: all record number
        {"~Red", 0, "Red", "", ""},                // starts with the separator
        {"  12.5~a", 12, "a", "", ""},             // blanks skipped, halves to even
        {"13.5xyz~a", 14, "a", "", ""},            // the number at the start counts
        {"abc~a", 0, "a", "", ""},                 // no number
        {"99999999999~a", 0, "a", "", ""},         // beyond 32 bits
        {"-3~ b ~", -3, " b ", "", ""},            // texts are not trimmed
        {"1~1~2~3~4~5~6~7~8~9~10~11~12~13", 1, "1", "2", "11"}, // after the twelfth: ignored
    };
    // The record is followed by thirteen texts; text[0] to text[10] take "1" to "11" and the rest
    // are dropped, so there are eleven text columns.
    for (const Case &c : cases) {
        const ListRow row = ParseListRow(QString::fromUtf8(c.text), u'~');
        EXPECT_EQ(row.recNo, c.recNo) << c.text;
        EXPECT_EQ(row.text[0], QString::fromUtf8(c.col1)) << c.text;
        EXPECT_EQ(row.text[1], QString::fromUtf8(c.col2)) << c.text;
        EXPECT_EQ(row.text[10], QString::fromUtf8(c.col11)) << c.text;
    }
    // The designer's preview splits at commas; a tilde is then plain text.
    const ListRow preview = ParseListRow(u"5,a~b,c", u',');
    EXPECT_EQ(preview.recNo, 5);
    EXPECT_EQ(preview.text[0], "a~b");
    EXPECT_EQ(preview.text[1], "c");
}

TEST(ListRows, NewListHasOneBlankRow)
{
    ListRows rows;
    EXPECT_EQ(rows.LastRow, 0);
    EXPECT_EQ(rows.ListCount(), "0");
    EXPECT_EQ(rows.GetArrayItem(), 0);
    // GetText joins ten empty columns with commas, hence nine commas.
    EXPECT_EQ(rows.GetText(0), ",,,,,,,,,");
    EXPECT_EQ(shownRecords(rows), std::vector<qint32>{0});
}

// AddArray starts over: ShowOrder back to data order, selection flags cleared, current row 0. The
// sort column and select mode stay.
TEST(ListRows, AddArrayReplacesRowsAndResetsSelectionOrderAndCurrentRow)
{
    ListRows rows;
    rows.mSelect = -1;
    rows.AddArray(rowsOf({"10~c", "20~a", "30~b"}));
    rows.ClickShownRow(1);
    rows.ClickShownRow(2);
    rows.ShowOrder = {2, 0, 1};
    rows.LastSortCol = 1;

    rows.AddArray(rowsOf({"7~x", "8~y"}));
    // LastRow is the last data index, 1 for two rows, not the count.
    EXPECT_EQ(rows.LastRow, 1);
    EXPECT_EQ(rows.ShowOrder, (std::vector<qint32>{0, 1}));
    EXPECT_EQ(rows.SelFlag, (std::vector<quint8>{0, 0}));
    EXPECT_EQ(rows.GetArrayItem(), 7);
    EXPECT_EQ(rows.LastSortCol, 1) << "kept";
    EXPECT_EQ(rows.mSelect, -1) << "kept";

    // An empty array still leaves one blank row, with record 0.
    rows.AddArray({});
    EXPECT_EQ(rows.LastRow, 0) << "no rows leaves the blank row";
    EXPECT_EQ(rows.GetContentNo(0), 0);
}

TEST(ListRows, ReadBackInDataOrderAndShownOrder)
{
    ListRows rows;
    rows.AddArray(rowsOf({"10~a~~~~~~~~~~k", "20~b", "30~c"}));
    rows.ShowOrder = {2, 0, 1};
    EXPECT_EQ(shownRecords(rows), (std::vector<qint32>{30, 10, 20}));
    EXPECT_EQ(rows.GetContentNo(0), 10) << "data order, not shown order";
    // GetText joins columns 1 to 10 only, so the "k" in column 11 is dropped.
    EXPECT_EQ(rows.GetText(0), "a,,,,,,,,,") << "column 11 is left out";
    // ListCount reports LastRow as text: "2" for three rows.
    EXPECT_EQ(rows.ListCount(), "2");

    // A hit list longer than the rows is cut to them.
    std::vector<qint32> hits(10, -1);
    rows.ImportReport(hits);
    EXPECT_EQ(hits.size(), 3u);

    // Out-of-range reads do not fail.
    EXPECT_EQ(rows.GetContentNo(3), 0);
    EXPECT_EQ(rows.PrintSelection(-1), -1);
    EXPECT_EQ(rows.GetText(99), ",,,,,,,,,");
}

// With ShowOrder reversed, shown row 0 is data row 2; current moves and key steps then go through
// data rows, clamped at both ends.
TEST(ListRows, ClicksSelectByModeAndKeysMoveInDataOrder)
{
    ListRows rows;
    rows.AddArray(rowsOf({"10", "20", "30"}));
    rows.ShowOrder = {2, 1, 0};

    rows.ClickShownRow(0); // single select: data row 2 becomes current
    EXPECT_EQ(rows.CurRow, 2);
    EXPECT_TRUE(rows.IsHighlighted(2));
    EXPECT_EQ(rows.PrintSelection(2), -1) << "single-select mode never reports a selection";

    rows.MoveCurrentDown(); // already the last data row
    EXPECT_EQ(rows.CurRow, 2);
    rows.MoveCurrentUp();
    EXPECT_EQ(rows.CurRow, 1) << "data order, wherever it is shown";
    rows.MoveCurrentUp();
    rows.MoveCurrentUp();
    EXPECT_EQ(rows.CurRow, 0);

    rows.mSelect = -1;
    rows.ClickShownRow(1); // data row 1
    EXPECT_EQ(rows.PrintSelection(1), 20);
    EXPECT_TRUE(rows.IsHighlighted(1));
    rows.ClickShownRow(1);
    EXPECT_EQ(rows.PrintSelection(1), -1) << "a second click unselects";
    EXPECT_FALSE(rows.IsHighlighted(1)) << "and leaves it unhighlighted";
}

// RemoveText searches columns 1 and 2 joined by a comma, ignoring case, and keeps matching rows in
// data order. With no match it returns 0 and leaves rows and ShowOrder alone. The sort column
// stays.
TEST(ListRows, RemoveTextKeepsMatchingRows)
{
    struct Case {
        const char *query;
        qint32 kept;
        std::vector<qint32> records;
    } cases[] = {
        {"red", 2, {1, 3}},       // ignoring case
        {"ED,LA", 1, {1}},        // across columns 1 and 2 through the comma
        {"", 4, {1, 2, 3, 17}},    // an empty text keeps every row
        {"17", 0, {17, 3, 2, 1}},  // the record number is not searched: nothing changes
        {"purple", 0, {17, 3, 2, 1}},
    };
    for (const Case &c : cases) {
        ListRows rows;
        rows.mSelect = -1;
        rows.AddArray(rowsOf({"1~Red~Large", "2~Blue~Small", "3~Dark red~Small", "17~Green"}));
        rows.ShowOrder = {3, 2, 1, 0};
        rows.LastSortCol = 2;
        EXPECT_EQ(rows.RemoveText(QString::fromUtf8(c.query)), c.kept) << c.query;
        EXPECT_EQ(shownRecords(rows), c.records) << c.query;
        EXPECT_EQ(rows.LastSortCol, 2) << "kept";
    }
}

// Selected rows keep their selection as they move up, but CurRow is left alone. At 3, past the new
// LastRow 1, reads of the current row give 0 and empty text.
TEST(ListRows, RemoveTextCarriesSelectionsAndLeavesCurrentRow)
{
    ListRows rows;
    rows.mSelect = -1;
    rows.AddArray(rowsOf({"1~apple", "2~pear", "3~apricot", "4~plum"}));
    rows.ClickShownRow(2); // select record 3
    rows.ClickShownRow(3); // and record 4; current row is data row 3
    EXPECT_EQ(rows.RemoveText("AP"), 2);
    EXPECT_EQ(rows.LastRow, 1);
    EXPECT_EQ(rows.PrintSelection(0), -1);
    EXPECT_EQ(rows.PrintSelection(1), 3) << "record 3 moved up and stayed selected";
    EXPECT_EQ(rows.CurRow, 3) << "not changed, now past the last row";
    EXPECT_EQ(rows.GetArrayItem(), 0);
    EXPECT_EQ(rows.GetItem(), "");
}
