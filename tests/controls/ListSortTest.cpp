/*
 * Checks how ListRows orders its rows when SortByHeader is called, and how the ReadNumberKey,
 * ReadWholeKey and ReadDateKey readers turn cell text into sort keys. Each list is built from
 * '~'-separated texts whose first field is the record number, and ASearchTypes gives a column its
 * sort type. The result is read from ShowOrder, either as column texts or as record numbers
 * through ImportReport. Header 0 and untyped columns switch between data order and its reverse,
 * while typed columns toggle between ascending and descending. The quicksort is compared with
 * std::sort, and a large list is timed.
 */
#include "controls/ListSort.h"

#include "tests/support/TestSupport.h"

#include <QElapsedTimer>

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

using namespace controls;

namespace {

// A list whose column 1 holds the given texts; record numbers 1, 2, 3...
ListRows listOf(const QStringList &column1, qint16 type)
{
    // Each text is the record number, a '~', then the cell, so {"b", "A"} becomes "1~b" and "2~A",
    // and record numbers follow the input order.
    QStringList texts;
    for (int i = 0; i < column1.size(); ++i)
        texts << QString::number(i + 1) + u'~' + column1[i];
    ListRows rows;
    rows.AddArray(texts);
    // Only column 1 is typed here; tests that sort other columns type them themselves.
    rows.ASearchTypes(1, type);
    return rows;
}

QStringList shownColumn1(const ListRows &rows)
{
    QStringList shown;
    // ShowOrder holds data-row indices in display order, so the texts come out in the order a user
    // would see them.
    for (qint32 r : rows.ShowOrder)
        shown << rows.Text(r, 1);
    return shown;
}

std::vector<qint32> shownRecords(const ListRows &rows)
{
    std::vector<qint32> hits;
    // ImportReport gives the shown rows as record numbers, which lets the steps below compare
    // against 1, 2, 3 and so on.
    rows.ImportReport(hits);
    return hits;
}

} // namespace

TEST(ListSort, ColumnsSortByTheirType)
{
    // Each case sorts one typed column once, which gives ascending order. The number cases show
    // thousands separators, currency signs and a leading minus being read. 31-Dec-99 sorting
    // before 01-Jan-00 shows 99 read as 1999 and 00 as 2000.
    struct Case {
        qint16 type;
        QStringList cells;
        QStringList sorted;
    } cases[] = {
        {SortAsText, {"b", "A", "c"}, {"A", "b", "c"}},
        {SortAsNumber, {"10", "9.5", "100", "-1,000.25"}, {"-1,000.25", "9.5", "10", "100"}},
        {SortAsNumber, {"$5.00", "$12.50", "$0.99"}, {"$0.99", "$5.00", "$12.50"}},
        {SortAsDate, {"3/1/2024", "12/31/2023", "1/15/2024 5:00 PM", "1/15/2024 9:30 AM"},
         {"12/31/2023", "1/15/2024 9:30 AM", "1/15/2024 5:00 PM", "3/1/2024"}},
        {SortAsDate, {"02-Jan-24", "31-Dec-99", "01-Jan-00"}, {"31-Dec-99", "01-Jan-00", "02-Jan-24"}},
        {SortAsWholeNumber, {"3.5", "10", "2", "5"}, {"2", "3.5", "5", "10"}}, // 3.5 counts as 4
        // Cells that do not read as the type sort first.
        {SortAsNumber, {"7", "", "3"}, {"", "3", "7"}},
        {SortAsDate, {"1/2/2020", "soon", "1/1/2020"}, {"soon", "1/1/2020", "1/2/2020"}},
    };
    for (const Case &c : cases) {
        ListRows rows = listOf(c.cells, c.type);
        SortByHeader(rows, 1);
        // The message carries the type and the cells joined by '|', so a failing case can be told
        // apart.
        EXPECT_EQ(shownColumn1(rows), c.sorted) << c.type << " " << c.cells.join('|').toStdString();
    }
}

TEST(ListSort, WholeNumbersRoundHalvesToEven)
{
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
    EXPECT_EQ(ReadWholeKey("2.5"), 2);
    EXPECT_EQ(ReadWholeKey("2"), 2);
    EXPECT_EQ(ReadWholeKey("3.5"), 4);
    EXPECT_EQ(ReadWholeKey("9999999999"), std::nullopt) << "beyond 32 bits: no key";
    // Number keys are scaled by 10000: 1.23456 becomes 12345.6 and then 12346, and 0.00005 becomes
    // exactly 0.5, which goes to the even 0.
    EXPECT_EQ(ReadNumberKey("1.23456"), 12346) << "kept to four decimals";
    EXPECT_EQ(ReadNumberKey("0.00005"), 0) << "a half goes to the even neighbour";
}

TEST(ListSort, NumbersAndDatesFollowTheLocale)
{
    // Within this scope '.' groups thousands and ',' is the decimal mark, so 1.234,5 reads as
    // 1234.5 with key 12345000, and dates read day first.
    testsupport::LocaleScope german(testsupport::German());
    EXPECT_EQ(ReadNumberKey(QString::fromUtf8("1.234,5 €")), 12345000);
    EXPECT_EQ(ReadNumberKey("-0,25"), -2500);
    ListRows rows = listOf({"31.12.2023", "01.02.2024", "15.01.2024"}, SortAsDate);
    SortByHeader(rows, 1);
    EXPECT_EQ(shownColumn1(rows), (QStringList{"31.12.2023", "15.01.2024", "01.02.2024"}));
}

TEST(ListSort, DateKeysCountDaysWithTheTimeAsFraction)
{
    // Date keys are days times 10000: 12/31/1899 is day 1, and 6:00 AM on 1/1/1900 is day 2 plus a
    // quarter, 2.25 × 10000 = 22500.
    EXPECT_EQ(ReadDateKey("12/31/1899"), 10000);
    EXPECT_EQ(ReadDateKey("1/1/1900 6:00 AM"), 22500);
    EXPECT_EQ(ReadDateKey("hello"), std::nullopt);
    EXPECT_EQ(ReadDateKey(""), std::nullopt);
}

TEST(ListSort, HeaderClicksSortReverseAndRestore)
{
    // Column 1 in data order: c a d b; records 1 to 4.
    ListRows rows = listOf({"c", "a", "d", "b"}, SortAsText);
    // Column 2 is typed but empty in every row; it serves only as another column to click at the
    // end.
    rows.ASearchTypes(2, SortAsText);
    struct Step {
        int header;
        std::vector<qint32> shown;
    } steps[] = {
        {0, {4, 3, 2, 1}}, // record numbers: the reverse of the data order
        {0, {1, 2, 3, 4}}, // and back
        {1, {2, 4, 1, 3}}, // a b c d
        {1, {3, 1, 4, 2}}, // reversed
        {1, {2, 4, 1, 3}}, // and back again
        {0, {1, 2, 3, 4}}, // data row 0 is not shown first: the data order
    };
    // Header 0 reverses when data row 0 is shown first and otherwise restores data order; a typed
    // column starts ascending and then toggles on each further click.
    for (const Step &step : steps) {
        SortByHeader(rows, step.header);
        EXPECT_EQ(shownRecords(rows), step.shown) << "header " << step.header;
    }
    // Record 1 is still in data row 0 after all the clicks, because only ShowOrder is rearranged.
    EXPECT_EQ(rows.GetContentNo(0), 1) << "sorting never moves row data";

    // After another column, the first one sorts ascending again.
    SortByHeader(rows, 1);
    // Clicking column 2 between two clicks on column 1 resets column 1's direction, so its next
    // click is ascending: records 2, 4, 1, 3.
    SortByHeader(rows, 2);
    SortByHeader(rows, 1);
    EXPECT_EQ(shownRecords(rows), (std::vector<qint32>{2, 4, 1, 3}));
}

TEST(ListSort, ColumnWithoutTypeShowsDataOrderThenItsReverse)
{
    // Type 0 is no sort type: the first click keeps data order and the second reverses it.
    ListRows rows = listOf({"b", "a", "c"}, 0);
    SortByHeader(rows, 1);
    EXPECT_EQ(shownRecords(rows), (std::vector<qint32>{1, 2, 3}));
    SortByHeader(rows, 1);
    EXPECT_EQ(shownRecords(rows), (std::vector<qint32>{3, 2, 1}));
}

TEST(ListSort, AfterNewRowsTheLastHeaderReverses)
{
    ListRows rows = listOf({"b", "a", "c"}, SortAsText);
    rows.ASearchTypes(3, SortAsText);
    SortByHeader(rows, 3);
    // New records arrive after the list was sorted by column 3, yet the next click on that same
    // header still reverses the shown order.
    rows.AddArray({"5~z", "6~y", "7~x"});
    SortByHeader(rows, 3);
    EXPECT_EQ(shownRecords(rows), (std::vector<qint32>{7, 6, 5}));
}

TEST(ListSort, OneRowIsUnchangedByEveryHeader)
{
    ListRows rows = listOf({"x"}, SortAsText);
    // Headers 5 and 11 lie beyond the row's columns, and no click may disturb a one-row list.
    for (int header : {0, 0, 1, 1, 5, 11})
        SortByHeader(rows, header);
    EXPECT_EQ(rows.ShowOrder, std::vector<qint32>{0});
}

TEST(ListSort, SelectionsAndCurrentRowFollowTheirRows)
{
    ListRows rows = listOf({"c", "a", "b"}, SortAsText);
    // The selection and the current row are data-row indices, so they stay on row 0 while sorting
    // moves that row to the end.
    rows.mSelect = -1;
    rows.ClickShownRow(0); // record 1, "c"
    SortByHeader(rows, 1);
    EXPECT_EQ(rows.CurRow, 0);
    EXPECT_EQ(rows.ShowOrder.back(), 0) << "c is shown last";
    EXPECT_EQ(rows.PrintSelection(0), 1);
}

// The quicksort against the library's sort on awkward inputs: sizes around
// the selection-sort limit, sorted, reversed, many equal keys.
TEST(ListSort, QuickSortOrdersEveryShape)
{
    // A fixed seed makes the random shapes the same on every run.
    std::mt19937 random(7);
    for (int n : {2, 10, 11, 12, 50, 1000, 5000}) {
        for (int shape = 0; shape < 4; ++shape) {
            std::vector<WholeKey> keys(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                switch (shape) {
                // Shapes: 0 ascending, 1 descending, 2 only three distinct values, 3 random values
                // with about one key in five left empty.
                case 0: keys[size_t(i)] = i; break;
                case 1: keys[size_t(i)] = n - i; break;
                case 2: keys[size_t(i)] = qint32(random() % 3); break;
                default:
                    keys[size_t(i)] = random() % 5 == 0 ? WholeKey() : WholeKey(qint32(random() % 1000));
                }
            }
            const std::vector<WholeKey> original = keys;
            std::vector<qint32> order(static_cast<size_t>(n));
            std::iota(order.begin(), order.end(), 0);
            // The keys are sorted in place, and order, which starts as 0 to n − 1, must receive
            // the same moves.
            VeryQuickSortB(keys, order);
            std::vector<WholeKey> expected = original;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(keys, expected) << n << " shape " << shape;
            // order[i] names the original position of the key now at i, so reading original
            // through it must give the sorted keys.
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(original[size_t(order[size_t(i)])], keys[size_t(i)]) << "order moves with the keys";
        }
    }
}

// 100,000 rows sort by every type, reverse and narrow without a quadratic
// step: each finishes in well under a second on any machine.
TEST(ListSort, LargeListsStayFast)
{
    constexpr int n = 100000;
    QStringList texts;
    texts.reserve(n);
    std::mt19937 random(11);
    for (int i = 0; i < n; ++i) {
        // Columns: 1 is the text 'name v', 2 the number v.25, 3 a 2020 date with day v % 28 + 1
        // (valid in every month), 4 the whole number i.
        const int v = int(random() % 50000);
        texts << QStringLiteral("%1~name %2~%3.25~%4/%5/2020~%6")
                     .arg(i + 1)
                     .arg(v)
                     .arg(v)
                     .arg(v % 12 + 1)
                     .arg(v % 28 + 1)
                     .arg(i); // column 4 already in order
    }
    ListRows rows;
    QElapsedTimer timer;
    timer.start();
    rows.AddArray(texts);
    const qint16 types[] = {SortAsText, SortAsNumber, SortAsDate, SortAsWholeNumber};
    for (int k = 1; k <= 4; ++k)
        rows.ASearchTypes(qint16(k), types[k - 1]);
    // Each column is clicked twice, ascending then descending; column 4 comes last, so the list
    // ends reversed by i.
    for (int k = 1; k <= 4; ++k) {
        SortByHeader(rows, k);
        SortByHeader(rows, k);
    }
    EXPECT_EQ(rows.Text(rows.ShowOrder[0], 4), QString::number(n - 1)) << "column 4 reversed";
    // The query is upper case while the count matches lower-case texts, so the expected count is
    // of rows containing 'name 1' in any case.
    EXPECT_EQ(rows.RemoveText("NAME 1"), qint32(std::count_if(texts.begin(), texts.end(), [](const QString &t) {
                  return t.contains("name 1");
              })));
    // The ten-second limit covers loading, all eight sorts and the narrowing together.
    EXPECT_LT(timer.elapsed(), 10000);
}
