// Imports into a data set: rows of delimited text cut as the exporter
// writes them, matched to the objects by name and stored one by one, with
// damaged files; and the copy of another data set's records.

#include "engine/exchange/DataSetImport.h"
#include "engine/exchange/DelimitedImport.h"
#include "engine/exchange/ExportText.h"
#include "platform/DateSerial.h"
#include "platform/MsgBox.h"
#include "tests/recordstore/StoreFixture.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSet>

#include <cmath>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace engine;
using storetest::StoreInstance;

namespace {

// Writes the body under a heading line "HEAD" into a temporary file, then reads it the way the
// import does: the headings first, then one row at a time until next() returns anything but Row.
// Each value is cut to maxValue bytes and each row to maxValues values. The result that ended the
// reading and the line it was met on are handed back only when a pointer is given.
std::vector<std::vector<QByteArray>> RowsOf(const QByteArray &body, char sep = ',', qsizetype maxValue = 1 << 20,
                                            DelimitedRows::Result *last = nullptr, qint64 *line = nullptr,
                                            int maxValues = 100)
{
    testsupport::TempDir dir;
    const QString file = dir.file("t.csv");
    testsupport::WriteAll(file, "HEAD\r\n" + body);
    DelimitedRows rows(sep, maxValue);
    rows.open(file);
    QStringList headings;
    // EXPECT rather than ASSERT, because an ASSERT macro returns void and cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(rows.headings(headings));
    std::vector<std::vector<QByteArray>> out;
    std::vector<QByteArray> values;
    DelimitedRows::Result r;
    // The loop ends at the first result that is not Row, so an open quote ends the reading just as
    // the end of the file does, and the rows before it are kept.
    while ((r = rows.next(values, maxValues)) == DelimitedRows::Result::Row)
        out.push_back(values);
    if (last)
        *last = r;
    // rowLine() is read after the loop, so it names the line where the stopping result was met,
    // not the line of the last good row.
    if (line)
        *line = rows.rowLine();
    return out;
}

using Row = std::vector<QByteArray>;

} // namespace

// Each case is read with the default ',' separator and no cut that any value here reaches, so the
// rows come back exactly as written, quotes doubled inside quoted values included.
TEST(DelimitedRowsTest, ValuesComeOutAsTheWriterPutThemIn)
{
    struct Case {
        QByteArray text;
        std::vector<Row> rows;
    } cases[] = {
        {"a,b,c\r\n", {{"a", "b", "c"}}},
        {"\"x,y\",\"say \"\"hi\"\"\",\"\"\r\n", {{"x,y", "say \"hi\"", ""}}},
        {"\"one\r\ntwo\",3\r\n", {{"one\r\ntwo", "3"}}},
        {"\"ends \"\"\",next\r\n", {{"ends \"", "next"}}},
        {"a\r\n\r\nb\r\n\r\n", {{"a"}, {"b"}}},                 // blank lines are no rows
        {",,\r\n  \r\n", {{"", "", ""}, {"  "}}},               // separators or blanks alone are rows
        {"a\nb\rc", {{"a"}, {"b"}, {"c"}}},                     // any line end, and none at the end
        {"x\"y,z\"w,v\r\n", {{"xy,zw", "v"}}},                  // a stretch inside a plain value
        {"longer,x,y\r\ns,\r\n,z\r\n", {{"longer", "x", "y"}, {"s", ""}, {"", "z"}}}, // rows of fewer, shorter values
        {QByteArray("~tilde\0\xe9,2\r\n", 12), {{QByteArray("~tilde\0\xe9", 8), "2"}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RowsOf(c.text), c.rows) << c.text.toStdString();
    // With ';' as the separator, the quoted "b;c" is one value and the comma after it is plain
    // text, so the row holds two values, the second being b;c,d.
    EXPECT_EQ(RowsOf("a;\"b;c\",d\r\n", ';'), (std::vector<Row>{{"a", "b;c,d"}}));
    // With maxValue 3 each value keeps its first three bytes, quoted or not, and the rest is
    // dropped rather than starting a new value or row.
    EXPECT_EQ(RowsOf("abcdefgh,\"ijklmn\"\r\n", ',', 3), (std::vector<Row>{{"abc", "ijk"}})) << "cut, not kept";
    // With maxValues 2 only the first two values of a row are kept. The quoted "c,\r\nc" past them
    // still has to be read as one value, or its line break would start a false row; the three rows
    // are then a,b / "","" / e,"".
    EXPECT_EQ(RowsOf("a,b,\"c,\r\nc\",d\r\n,,x\r\ne,\r\n", ',', 10, nullptr, nullptr, 2),
              (std::vector<Row>{{"a", "b"}, {"", ""}, {"e", ""}}))
        << "values past the columns read over";
}

// The quote opened in the row of c runs to the end of the file, so that row never completes.
TEST(DelimitedRowsTest, AQuoteLeftOpenDropsItsRowAndNamesItsLine)
{
    DelimitedRows::Result last;
    qint64 line = 0;
    const auto rows = RowsOf("a,1\r\nb,2\r\nc,\"never\r\nclosed,3\r\n", ',', 1 << 20, &last, &line);
    EXPECT_EQ(rows, (std::vector<Row>{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(last, DelimitedRows::Result::OpenQuote);
    EXPECT_EQ(line, 4) << "the heading is line 1";
}

// Quotes are removed wherever they stand in a heading, even inside ci"ty, and every heading comes
// back upper-cased.
TEST(DelimitedRowsTest, HeadingsAreUpperCasedWithoutQuotes)
{
    testsupport::TempDir dir;
    testsupport::WriteAll(dir.file("h.csv"), "No.,\"Name\",ci\"ty\r\n");
    DelimitedRows rows(',');
    rows.open(dir.file("h.csv"));
    QStringList headings;
    ASSERT_TRUE(rows.headings(headings));
    EXPECT_EQ(headings, (QStringList{"NO.", "NAME", "CITY"}));
    testsupport::WriteAll(dir.file("e.csv"), "");
    DelimitedRows empty(',');
    empty.open(dir.file("e.csv"));
    // An empty file has no heading line, so headings() reports false.
    EXPECT_FALSE(empty.headings(headings));
}

// A tag used more than once gets "_" and a number. The numbers come from one counter that starts
// at 2 and runs across the whole list in order, so a, b, a, b become A_2, B_3, A_4, B_5, and a tag
// used once stays bare.
TEST(DelimitedImportNames, SharedTagsAreNumberedFromTwo)
{
    EXPECT_EQ(UniqueNames({"", "Abc", "Def", "Abc"}, 1), (std::vector<QString>{"", "ABC_2", "DEF", "ABC_3"}));
    EXPECT_EQ(UniqueNames({"a", "b", "a", "b"}, 0), (std::vector<QString>{"A_2", "B_3", "A_4", "B_5"}));
    // "City" and "city" are different tags, so neither is numbered, although both come out
    // upper-cased.
    EXPECT_EQ(UniqueNames({"City", "city"}, 0), (std::vector<QString>{"CITY", "CITY"})) << "tags compare exactly";
}

namespace {

// The standard design of the store tests with names: F1 Name (text 10),
// F2 Amount (number), F3 Price, F4 Count, F5 Day (short date), F6 Name
// too; C1 Kind; K0 Paid; P0 Photo (a picture field of 20 x 10 pixels); M1
// Notes (30).
DelimitedImportTarget TargetOf(StoreInstance &db, QImage *shown = nullptr)
{
    // Builds an import target over the store's tables, store, page state and shown page. The tag
    // lists start with an empty entry where box 0 is not used, so a tag's place in the list is its
    // box's number.
    DelimitedImportTarget t{db.design.tables, *db.store, db.pageState, db.page(), {}, {}, {}, "Test", nullptr};
    // Field 6 is tagged "Rate" here, so rows can fill it apart from field 1's "Name".
    t.Objects.FieldTags = {"", "Name", "Amount", "Price", "Count", "Day", "Rate"};
    t.Objects.ComboTags = {"", "Kind"};
    t.Objects.CheckTags = {"Paid"};
    t.Objects.MemoTags = {"", "Notes"};
    t.Objects.PictureNames = {"Photo"};
    // Every picture box answers 300 x 150 twips, whatever its index. The picture test reads these
    // as 20 x 10 pixels, 15 twips a pixel.
    t.PictureSizeTwips = [](int) { return QSize(300, 150); };
    // Keeps the last picture the import hands to the form, so a test can check its size; with no
    // pointer given, the picture is ignored.
    t.ShowPicture = [shown](int, const QImage &p) {
        if (shown)
            *shown = p;
    };
    return t;
}

class DelimitedImport : public ::testing::Test {
protected:
    // Check 0 gets appearance 3, which the tests treat as an option row of three. Pictures are
    // kept in a folder, which has to be set before open. open(1) starts the data set with one
    // record, so imported rows land from record 2 on.
    void SetUp() override
    {
        db = std::make_unique<StoreInstance>(dir.file("Data.dat"));
        db->page().checks[0].appearance = 3;
        db->design.tables.PicturesInFolder = 1;
        db->open(1);
        messages.shown.clear();
    }

    DelimitedImportTarget target() { return TargetOf(*db, &shown); }

    // Each call overwrites in.csv and builds a fresh target from the store's current state, so
    // changes a test makes to the tables first are picked up.
    ImportOutcome import(const QByteArray &text, bool intoShown = false)
    {
        testsupport::WriteAll(dir.file("in.csv"), text);
        DelimitedImportTarget t = target();
        return ImportDelimitedText(t, dir.file("in.csv"), intoShown);
    }

    void show(int record) { db->show(record); }
    // Reads the text of field box i on the page, as the last show() or the import left it.
    QString field(int i) { return db->page().fields[size_t(i)].text; }

    testsupport::TempDir dir;
    platform::ScriptedMessages messages;
    std::unique_ptr<StoreInstance> db;
    QImage shown;
};

} // namespace

// Headings are matched to tags whatever their case, so "notes" and "NAME" find their boxes, while
// "No." and "Unknown" name none and their values are passed over.
TEST_F(DelimitedImport, RowsFillTheObjectsTheirHeadingsName)
{
    const ImportOutcome out = import("No.,notes,NAME,Amount,Kind,Paid,Unknown,Day\r\n"
                                     "7,\"two\r\nlines\",Smith,\"1,234.5\",big,3,x,3/15/2024\r\n"
                                     "8,,\"'=1+2\"\r\n" // a short row, and the exporter's guard
                                     "9,,A much too long name,abc,kind too long,4,x,,extra,values\r\n");
    EXPECT_EQ(out.imported, 3);
    EXPECT_TRUE(out.problem.isEmpty());
    // Record 1 is the one the data set began with, so rows 1 to 3 are records 2 to 4.
    ASSERT_EQ(db->S().RecordCount, 4) << "the data set began with one record, and the rows were appended";

    show(2);
    // The row's line break "\r\n" is stored in the memo as "\n" alone.
    EXPECT_EQ(db->page().memos[1].text, "two\nlines");
    EXPECT_EQ(field(1), "Smith");
    // The grouping comma in "1,234.5" is read as grouping, and the number is stored without it.
    EXPECT_EQ(field(2), "1234.5");
    EXPECT_EQ(db->page().combos[1].text, "big");
    EXPECT_EQ(db->page().checks[0].value, 3) << "an option row of three keeps 3";
    EXPECT_EQ(field(5), "3/15/2024");
    EXPECT_EQ(field(6), "") << "a box named by no heading keeps its default";
    show(3);
    EXPECT_EQ(field(1), "=1+2");
    EXPECT_EQ(field(2), "") << "a column the short row lacks keeps the default";
    show(4);
    EXPECT_EQ(field(1), "A much too") << "cut at the field's width";
    // "abc" is no number, so Amount gets 0 and shows empty.
    EXPECT_EQ(field(2), "") << "no number reads as 0, which the box shows empty";
    EXPECT_EQ(db->page().combos[1].text, "kind too");
    EXPECT_EQ(db->page().checks[0].value, 0) << "4 is above the row's three circles";
}

// Count of row 5000 does not fit the box, while the same column's value -2147483648 fits in the
// next test.
TEST_F(DelimitedImport, AValueABoxCannotHoldKeepsItsRowAndIsNamed)
{
    // Past a block of rows, so that the bad row's block is stored too.
    QByteArray text = "Name,Count\r\n";
    for (int r = 1; r <= 6000; ++r)
        text += "n" + QByteArray::number(r) + "," + (r == 5000 ? "3000000000" : QByteArray::number(r)) + "\r\n";
    const ImportOutcome out = import(text);
    EXPECT_EQ(out.imported, 6000);
    EXPECT_EQ(db->S().RecordCount, 6001);
    EXPECT_EQ(out.changed, 1);
    ASSERT_EQ(out.notes.size(), 1u);
    EXPECT_EQ(out.notes[0].row, 5000);
    EXPECT_EQ(out.notes[0].line, 5001);
    EXPECT_EQ(out.notes[0].column, "COUNT");
    const QString closing = ChangedValuesText(out);
    EXPECT_TRUE(closing.contains("Row 5000 (line 5001), COUNT: 3000000000 is more than the box can hold"))
        << closing.toStdString();
    // Row r is record r + 1, the first record being the one the data set began with.
    for (const int r : {4999, 5001, 6000}) {
        show(r + 1);
        EXPECT_EQ(field(1), "n" + QString::number(r));
    }
    show(5001);
    EXPECT_EQ(field(1), "n5000");
    EXPECT_EQ(field(4), "") << "the value that does not fit is left out, the row kept";

    // A three-row file keeps its other two rows.
    const ImportOutcome small = import("Name,Count\r\na,1\r\nb,3000000000\r\nc,3\r\n");
    EXPECT_EQ(small.imported, 3);
    // 6001 records before, and all three rows are added, the bad one included.
    EXPECT_EQ(db->S().RecordCount, 6004);
}

TEST_F(DelimitedImport, ValuesAreTakenAsTypingTakesThemAndEveryChangeIsSaid)
{
    // With appearance 0 the check holds only 0 or 1, so 7 is taken as ticked and 300 is refused.
    db->page().checks[0].appearance = 0; // a plain check box: ticked or not
    const struct {
        const char *column;
        QByteArray value;
        int field; // the field box shown, or -1 for the check box
        QString stored;
        // Each case is a one-column file with a single row, appended as the data set's last
        // record. Day's stored text is not compared (field 5 maps to an empty string), so only its
        // change is checked there. Count rounds to a whole number, Price to two places and Rate to
        // three, while Amount keeps 6455.125 whole. Price and Count show grouping commas; Amount
        // does not.
        ValueChange change;
    } cases[] = {
        {"Name", "A much too long name", 1, "A much too", ValueChange::Cut},
        {"Name", "Short", 1, "Short", ValueChange::None},
        {"Count", "3000000000", 4, "", ValueChange::TooLarge},
        {"Count", "-2147483648", 4, "-2,147,483,648", ValueChange::None},
        {"Count", "7.5", 4, "8", ValueChange::Rounded},
        {"Price", "12.345", 3, "12.35", ValueChange::Rounded},
        {"Price", "6455.12", 3, "6,455.12", ValueChange::None},
        {"Price", "1e300", 3, "", ValueChange::TooLarge},
        {"Rate", "1.2345", 6, "1.235", ValueChange::Rounded},
        {"Amount", "12abc", 2, "12", ValueChange::NotANumber},
        {"Amount", "6455.125", 2, "6455.125", ValueChange::None},
        {"Paid", "7", -1, "1", ValueChange::CheckTaken},
        {"Paid", "1", -1, "1", ValueChange::None},
        {"Paid", "300", -1, "0", ValueChange::NotACheck},
        {"Day", "tomorrow", 5, "", ValueChange::NotADate},
        // Numbers written the other way round are read so; those neither
        // way reads leave the box as it was.
        {"Amount", "8,75", 2, "8.75", ValueChange::OtherForm},
        {"Price", "-1.234,50", 3, "-1,234.50", ValueChange::OtherForm},
        {"Count", "1.234.567", 4, "1,234,567", ValueChange::OtherForm},
        {"Rate", "8,7504", 6, "8.750", ValueChange::OtherForm},
        {"Price", "1,2,3", 3, "", ValueChange::NoNumberForm},
        {"Amount", "12,345,6", 2, "", ValueChange::NoNumberForm},
        {"Amount", "1,234", 2, "1234", ValueChange::None}, // both ways read it: this computer's way
    };
    for (const auto &c : cases) {
        // A value holding a comma is quoted, so the comma stays inside one cell rather than
        // splitting it.
        const QByteArray cell = c.value.contains(',') ? '"' + c.value + '"' : c.value;
        const ImportOutcome out = import(QByteArray(c.column) + "\r\n" + cell + "\r\n");
        ASSERT_EQ(out.imported, 1) << c.value.constData();
        // show() takes the data set's last record, the one this case's row was appended as.
        show(db->S().RecordCount);
        const QString stored =
            c.field < 0 ? QString::number(db->page().checks[0].value) : c.field == 5 ? QString() : field(c.field);
        EXPECT_EQ(stored, c.stored) << c.value.constData();
        if (c.change == ValueChange::None) {
            EXPECT_EQ(out.changed, 0) << c.value.constData();
            continue;
        }
        ASSERT_EQ(out.notes.size(), 1u) << c.value.constData();
        EXPECT_EQ(out.notes[0].change, c.change) << c.value.constData();
        EXPECT_EQ(out.notes[0].column, QString(c.column).toUpper());
        EXPECT_EQ(out.notes[0].row, 1);
        // The closing words quote at most the value's first 20 bytes; "A much too long name" is
        // exactly 20.
        EXPECT_TRUE(ChangedValuesText(out).contains(QString::fromUtf8(c.value.left(20))))
            << ChangedValuesText(out).toStdString();
    }
}

TEST_F(DelimitedImport, AValueAFormulaMakesTooLargeEmptiesItsBoxAndKeepsTheRow)
{
    // The formula runs after a row's values are set. It fills Count with a number too large for
    // the box, but only for the row named "big", so exactly one row, row 2, is affected.
    db->store->hooks().RunFieldFormulas = [this] {
        if (db->page().fields[1].text == "big")
            db->page().fields[4].text = "99999999999";
    };
    const ImportOutcome out = import("Name\r\nsmall\r\nbig\r\nlast\r\n");
    EXPECT_EQ(out.imported, 3);
    EXPECT_EQ(db->S().RecordCount, 4);
    ASSERT_EQ(out.notes.size(), 1u);
    EXPECT_EQ(out.notes[0].row, 2);
    EXPECT_EQ(out.notes[0].change, ValueChange::TooLarge);
    // Reset to a no-op before the records are shown, so nothing later in the test is changed by
    // it.
    db->store->hooks().RunFieldFormulas = [] {};
    show(3);
    EXPECT_EQ(field(1), "big");
    EXPECT_EQ(field(4), "");
}

TEST_F(DelimitedImport, TheClosingWordsCountAddedAndFilledRecords)
{
    // The third argument counts the records filled rather than added. With one filled record, the
    // closing words say the data set's only record was filled from the first row.
    EXPECT_EQ(ImportClosingText(19999, 0, 1),
              "19999 records were added. The data set's only record was filled from the first row.");
    EXPECT_EQ(ImportClosingText(0, 0, 1), "The data set's only record was filled from the first row.");
    EXPECT_EQ(ImportClosingText(1, 0), "1 record was added.");
    // LockRecord before an import into the shown record, as the test of the only record does; the
    // first row then fills record 1, so one of the three rows counts as filled.
    db->store->LockRecord();
    const ImportOutcome out = import("Name\r\nfirst\r\nsecond\r\nthird\r\n", true);
    EXPECT_EQ(out.imported, 3);
    EXPECT_EQ(out.filled, 1);
}

TEST_F(DelimitedImport, AnNAValueIsTheUsersOwnAndNoImportChangesIt)
{
    // A fresh data file so that FieldNA[1] is set before open; field 1 is then marked N/A and
    // typed in by hand.
    db = std::make_unique<StoreInstance>(dir.file("Kept.dat"));
    db->design.tables.FieldNA[1] = 1;
    db->open(1);
    db->page().fields[1].text = "Operator";
    const ImportOutcome out = import("Name,Amount\r\n=cmd|calc,5\r\n");
    EXPECT_EQ(out.imported, 1);
    // No show() here: the page still holds the record the import wrote last, and its field 1 keeps
    // the hand-typed value while Amount takes the row's 5.
    EXPECT_EQ(field(1), "Operator");
    EXPECT_EQ(field(2), "5");
}

TEST_F(DelimitedImport, ChecksOutsideTheirRangeAndEmptyDatesKeepTheNewRecords)
{
    // The option row takes 0 to 3 (3 is kept in an earlier test, 4 refused), so -1 and 300 fall
    // back to this default of 2.
    db->design.tables.CheckDefault[0] = 2;
    const ImportOutcome out = import("Paid,Day\r\n-1,\r\n300,\r\n");
    EXPECT_EQ(out.imported, 2);
    for (int r : {2, 3}) {
        show(r);
        EXPECT_EQ(db->page().checks[0].value, 2);
        // An empty Day value leaves the new record's date as the store gave it, here FixedNow().
        EXPECT_DOUBLE_EQ(db->pageState.FieldDateValue[5], platform::ToDateSerial(storetest::FixedNow()))
            << "the new record's date, today by the store's clock";
    }
}

TEST_F(DelimitedImport, TheFirstRowGoesIntoADataSetsOnlyRecord)
{
    // The shown record is locked, then the import runs into it; row 1 fills record 1 and row 2
    // becomes record 2, so the count ends at 2, not 3.
    db->store->LockRecord();
    const ImportOutcome out = import("Name\r\nfirst\r\nsecond\r\n", true);
    EXPECT_EQ(out.imported, 2);
    EXPECT_EQ(db->S().RecordCount, 2);
    show(1);
    EXPECT_EQ(field(1), "first");
    show(2);
    EXPECT_EQ(field(1), "second");
}

TEST_F(DelimitedImport, NumbersInTheLocalesOwnNotation)
{
    // The German locale holds for the whole test and reverts when the scope ends.
    testsupport::LocaleScope german(testsupport::German());
    db->design.tables.DecimalSeparator = u',';
    // "1.234,50" is quoted because it holds a comma, the separator of the file.
    EXPECT_EQ(import("Amount\r\n\"1.234,50\"\r\n8.75\r\n").imported, 2);
    show(2);
    EXPECT_EQ(field(2), "1234,5");
    show(3);
    EXPECT_EQ(field(2), "8,75") << "written the other way round";
}

// Once a number shows that the file writes "," as the decimal sign, the
// numbers either way reads are read so too; those read before are named.
TEST_F(DelimitedImport, AFileOfTheOtherNumberFormIsReadSoAndItsDoubtfulNumbersNamed)
{
    // Row 1's 1.234 is read as this computer writes numbers. Row 2's 8,75 can only be read with
    // "," as the decimal sign, which settles the file's form. From then on 2,500, which either
    // form reads, is taken as 2.5, and 3.5 still reads as 3.5.
    const ImportOutcome out = import("Amount,Name\r\n"
                                     "1.234,a\r\n"
                                     "\"8,75\",b\r\n"
                                     "\"2,500\",c\r\n"
                                     "3.5,d\r\n");
    EXPECT_EQ(out.imported, 4);
    const char *const amounts[] = {"1.234", "8.75", "2.5", "3.5"};
    for (int r = 0; r < 4; ++r) {
        show(r + 2);
        EXPECT_EQ(field(2), amounts[r]) << r;
    }
    // The notes are rows 2 and 3. Row 1, read before the form was settled, is counted as doubtful
    // rather than noted, and its words give both readings.
    ASSERT_EQ(out.notes.size(), 2u);
    EXPECT_EQ(out.notes[0].row, 2);
    EXPECT_EQ(out.notes[1].row, 3);
    EXPECT_EQ(out.notes[1].change, ValueChange::OtherForm);
    EXPECT_EQ(out.doubtful, 1);
    const QString closing = ChangedValuesText(out);
    EXPECT_TRUE(closing.contains("Row 3 (line 4), AMOUNT: 2,500 is written with \",\" as the decimal sign; it was "
                                 "read as 2.5."))
        << closing.toStdString();
    EXPECT_TRUE(closing.contains("Row 1 (line 2), AMOUNT: 1.234 was read as 1.234; written the other way round it is "
                                 "1234."))
        << closing.toStdString();

    const ImportOutcome plain = import("Amount\r\n1.234\r\n3.5\r\n");
    EXPECT_EQ(plain.doubtful, 0) << "a file of this computer's numbers has nothing doubtful";
    EXPECT_EQ(ChangedValuesText(plain), "");
}

// A date written with another separator than this computer's is read in
// the order its form settles, day first for ".", year first for a year of
// four digits first; another separator leaves the order to this computer.
// Each is named with the day it was read as.
TEST_F(DelimitedImport, DatesOfAnotherSeparatorAreReadAsTheirFormSettlesAndNamed)
{
    // Each case appends one Day row and shows it. The first field of each case picks the German
    // locale for that case alone.
    const struct {
        bool german;
        QByteArray value;
        QString shown;
        ValueChange change;
        QString says; // "" where nothing is said
    } cases[] = {
        {false, "03.04.1975", "4/3/1975", ValueChange::DayFirstDate,
         "03.04.1975 is written day first, as a date with \".\" is; it was read as 3 April 1975."},
        {false, "28.10.1999", "10/28/1999", ValueChange::DayFirstDate, "it was read as 28 October 1999."},
        {false, "03.04.75 10:30:00", "4/3/1975", ValueChange::DayFirstDate, "3 April 1975."}, // a short date box
        {false, "1975-04-03", "4/3/1975", ValueChange::YearFirstDate,
         "1975-04-03 is written year first; it was read as 3 April 1975."},
        {false, "4/3/1975", "4/3/1975", ValueChange::None, ""},
        {false, "1975/04/03", "4/3/1975", ValueChange::None, ""},
        {false, "03-04-1975", "3/4/1975", ValueChange::OtherSeparatorDate,
         "does not tell whether the day or the month comes first; it was read as this computer writes dates, as 4 "
         "March 1975; the other way round it is 3 April 1975."},
        {false, "13-04-1975", "4/13/1975", ValueChange::OtherSeparatorDate, "as 13 April 1975."},
        {true, "03.04.1975", "03.04.1975", ValueChange::None, ""},
        {true, "1975-04-03", "03.04.1975", ValueChange::YearFirstDate, "it was read as 3 April 1975."},
        {true, "03/04/1975", "03.04.1975", ValueChange::OtherSeparatorDate,
         "as 3 April 1975; the other way round it is 4 M\u00E4rz 1975."}, // the desktop's month names
    };
    for (const auto &c : cases) {
        // The locale scope lives only for this case and reverts at the end of the loop pass.
        std::optional<testsupport::LocaleScope> german;
        if (c.german)
            german.emplace(testsupport::German());
        const ImportOutcome out = import("Day\r\n" + c.value + "\r\n");
        ASSERT_EQ(out.imported, 1) << c.value.constData();
        show(db->S().RecordCount);
        EXPECT_EQ(field(5), c.shown) << c.value.constData();
        if (c.change == ValueChange::None) {
            EXPECT_EQ(ChangedValuesText(out), "") << c.value.constData();
            continue;
        }
        ASSERT_EQ(out.notes.size(), 1u) << c.value.constData();
        EXPECT_EQ(out.notes[0].change, c.change) << c.value.constData();
        const QString closing = ChangedValuesText(out);
        EXPECT_TRUE(closing.contains("Row 1 (line 2), DAY: " + QString::fromLatin1(c.value)) && closing.contains(c.says))
            << closing.toStdString();
    }
}

// A file that holds NUL bytes is no text, wherever they stand: it is
// refused by its name before any row is read, and no record is made or
// filled.
TEST_F(DelimitedImport, AFileWithNulBytesIsRefusedAndAddsNothing)
{
    // The file is grown past 3 MiB before its NUL byte, so the refusal does not rest on the first
    // blocks read alone.
    QByteArray late = "Name,Amount\r\n";
    while (late.size() < (3 << 20)) // past the first blocks read
        late += "someone,12\r\n";
    late += QByteArray("\0tail\r\n", 7);
    const QByteArray files[] = {
        QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0\0\0\0\0", 16) + "Name\r\nx\r\n", // a worksheet
        QByteArray("N\0a\0m\0e\0\r\0\n\0x\0\r\0\n\0", 18),                                 // UTF-16 text
        late,
    };
    // Both ways of importing are tried, so that neither adds a record nor fills the shown one.
    for (const bool intoShown : {false, true}) {
        for (const QByteArray &file : files) {
            const ImportOutcome out = import(file, intoShown);
            EXPECT_EQ(out.imported, 0);
            EXPECT_EQ(db->S().RecordCount, 1);
            EXPECT_TRUE(out.problem.startsWith("in.csv is not delimited text") &&
                        out.problem.contains("Nothing was imported"))
                << out.problem.toStdString();
            show(1);
            EXPECT_EQ(field(1), "") << "the only record is not filled";
        }
    }
}

// A file none of whose headings names a box is refused by its name before
// any row is read: no record is made or filled, and the data file is
// unchanged. One heading that names a box is enough to import the file.
TEST_F(DelimitedImport, AFileWhoseHeadingsNameNoBoxIsRefusedAndAddsNothing)
{
    // 300 bytes from a fixed seed, so every run sees the same noise. NUL bytes are left out, so
    // this file is refused for its headings and not for a NUL.
    QByteArray noise; // what a file of another kind may begin with
    QRandomGenerator random(78);
    while (noise.size() < 300)
        if (const char c = char(random.bounded(1, 256)); c != 0)
            noise += c;
    const QByteArray files[] = {"Foo,Bar\r\n1,2\r\n3,4\r\n5,6\r\n", "Foo,Bar\r\n", noise,
                                "\"Foo\",\"Bar\"\r\nSmith,3\r\n"};
    for (const bool intoShown : {false, true}) {
        for (const QByteArray &file : files) {
            // The data file's bytes are taken before each import and compared after, so a refused
            // file must leave no write behind.
            const QByteArray before = testsupport::ReadAll(dir.file("Data.dat"));
            const ImportOutcome out = import(file, intoShown);
            EXPECT_EQ(out.imported, 0);
            EXPECT_EQ(db->S().RecordCount, 1);
            EXPECT_TRUE(out.problem.startsWith("No heading in the first line of in.csv names a box of this form") &&
                        out.problem.endsWith("Nothing was imported."))
                << out.problem.toStdString();
            EXPECT_EQ(testsupport::ReadAll(dir.file("Data.dat")), before) << file.left(20).toHex().constData();
        }
    }
    // Foo and Bar name nothing, but Name does, which is enough for the file to be taken.
    const ImportOutcome one = import("Foo,Name,Bar\r\n1,Smith,2\r\n");
    EXPECT_EQ(one.imported, 1);
    EXPECT_TRUE(one.problem.isEmpty()) << one.problem.toStdString();
    show(2);
    EXPECT_EQ(field(1), "Smith");
}

TEST_F(DelimitedImport, DamagedFilesKeepTheRowsBeforeTheDamage)
{
    const ImportOutcome open = import("Name\r\nok\r\n\"open\r\nto the end\r\n");
    EXPECT_EQ(open.imported, 1);
    EXPECT_TRUE(open.problem.contains("line 3")) << open.problem.toStdString();
    EXPECT_EQ(db->S().RecordCount, 2);

    // A line of 100 MB: the rows before it stay, and its value is cut.
    QByteArray huge = "Name,Amount\r\nbefore,1\r\n";
    // The 100 MiB value is followed by more values and a last row, so both reading past it and the
    // row after it are tested.
    huge += QByteArray(100 << 20, 'x') + ",2\r\nafter,3\r\n";
    const ImportOutcome big = import(huge);
    // Records 2 holds "ok", and this import adds 3 to 5; record 4 is the huge row.
    EXPECT_EQ(big.imported, 3);
    show(4);
    // The huge value keeps only field 1's width of 10.
    EXPECT_EQ(field(1), "xxxxxxxxxx");
    EXPECT_EQ(field(2), "2");

    EXPECT_EQ(import("Name\r\n").imported, 0) << "a heading alone";
    EXPECT_EQ(import("").imported, 0);
    const int before = db->S().RecordCount;
    DelimitedImportTarget t = target();
    // A file that does not exist gives a problem and leaves the record count as it was.
    const ImportOutcome missing = ImportDelimitedText(t, dir.file("none.csv"), false);
    EXPECT_EQ(missing.imported, 0);
    EXPECT_FALSE(missing.problem.isEmpty());
    EXPECT_EQ(db->S().RecordCount, before);
}

// Only a picture named without a folder is read, from beside the file; every
// other picture a row names is told in the closing words with its row.
TEST_F(DelimitedImport, APictureBesideTheFileBecomesTheNextJpegSizedToTheBox)
{
    // A 40 x 10 picture, four times as wide as high, so fitting it into the 20 x 10 box leaves
    // bands above and below.
    QImage red(40, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.file("face.png"), "PNG"));
    QDir(dir.path()).mkdir("sub");
    ASSERT_TRUE(red.save(dir.file("sub/x.png"), "PNG"));
    testsupport::WriteAll(dir.file("notes.txt"), "no picture");
    // A link beside the file leads elsewhere, and so may a second name.
    ASSERT_TRUE(QFile::link(dir.file("face.png"), dir.file("soft.png")));
    ASSERT_TRUE(red.save(dir.file("other.png"), "PNG"));
    // ::link makes hard.png a second name of other.png. Row 9, like the symbolic link in row 8, is
    // noted as Linked.
    ASSERT_EQ(::link(QFile::encodeName(dir.file("other.png")).constData(),
                     QFile::encodeName(dir.file("hard.png")).constData()),
              0);
    const QString full = dir.file("face.png");
    // Rows 1 to 9 are: a bare name, a name in a subfolder, a name leading up a folder, a full
    // path, a missing file, a text file, an empty value, a symbolic link and a hard link. Only row
    // 1 is brought in.
    const ImportOutcome out = import("Photo\r\nface.png\r\nsub/x.png\r\n../Data.dat\r\n" + full.toUtf8() +
                                     "\r\nmissing.png\r\nnotes.txt\r\n\"\"\r\nsoft.png\r\nhard.png\r\n");
    EXPECT_EQ(out.imported, 9);
    show(2);
    // Record 2 holds row 1, whose picture takes the first name from the counter.
    EXPECT_EQ(db->pageState.PictureFile[0], "00000001");
    // Sized as Insert Picture sizes it: the box's pixels (300 x 150 twips
    // are 20 x 10 pixels), the 40 x 10 picture's proportions kept, in the
    // middle.
    const QImage stored(db->S().Paths.PicturesFolder + "00000001");
    // 40 x 10 fitted into 20 x 10 with its proportions kept becomes 20 x 5, centred, so rows 0 and
    // 9 lie in the bands and row 4 in the picture.
    EXPECT_EQ(stored.size(), QSize(20, 10));
    EXPECT_EQ(shown.size(), QSize(20, 10));
    EXPECT_LT(QColor(stored.pixel(10, 0)).red(), 50) << "a band above";
    EXPECT_GT(QColor(stored.pixel(10, 4)).red(), 200) << "the picture";
    EXPECT_LT(QColor(stored.pixel(10, 9)).red(), 50) << "a band below";
    for (int r = 3; r <= 10; ++r) {
        show(r);
        EXPECT_EQ(db->pageState.PictureFile[0], "") << r;
    }
    // Exactly one file is stored; the skipped rows leave nothing in the pictures folder.
    EXPECT_EQ(QDir(db->S().Paths.PicturesFolder).entryList(QDir::Files).size(), 1);

    // Rows 2 to 6, 8 and 9 are noted; row 7's empty value names no picture and is not counted.
    ASSERT_EQ(out.picturesSkipped, 7) << "an empty value names no picture";
    const struct {
        qint64 row;
        PictureSkip why;
    } skips[] = {{2, PictureSkip::WithFolder}, {3, PictureSkip::WithFolder}, {4, PictureSkip::WithFolder},
                 {5, PictureSkip::NotThere},   {6, PictureSkip::NotAPicture}, {8, PictureSkip::Linked},
                 {9, PictureSkip::Linked}};
    for (size_t k = 0; k < std::size(skips); ++k) {
        EXPECT_EQ(out.pictureNotes[k].why, skips[k].why) << k;
        EXPECT_EQ(out.pictureNotes[k].row, skips[k].row) << k;
        EXPECT_EQ(out.pictureNotes[k].column, "PHOTO") << k;
    }
    const QString text = SkippedPicturesText(out);
    EXPECT_TRUE(text.startsWith("7 pictures that rows named were not brought in")) << text.toStdString();
    EXPECT_TRUE(text.contains("Row 8 (line 9), PHOTO: \"soft.png\" is a link to another file, and links are not "
                              "followed: copy the picture itself into the imported file's folder."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Row 4 (line 5), PHOTO: \"") && text.contains("face.png\" gives a folder with the name"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Row 6 (line 7), PHOTO: \"notes.txt\" could not be read as a picture."))
        << text.toStdString();

    // A value is named as the file wrote it, whatever marks it holds.
    ImportOutcome unstored;
    unstored.picturesSkipped = 1;
    unstored.pictureNotes.push_back({3, 4, "PHOTO", "50%2 off.png", PictureSkip::NotStored, 28});
    EXPECT_EQ(SkippedPicturesText(unstored).toStdString(),
              "1 picture that a row named was not brought in; its record has none:\n"
              "Row 3 (line 4), PHOTO: \"50%2 off.png\" could not be stored in the pictures folder (error 28).");
}

TEST_F(DelimitedImport, AReadOnlyUserImportsNothing)
{
    // With the user read-only, not even the picture of a good row is stored.
    db->design.tables.UserReadOnly = 1;
    QImage red(4, 4, QImage::Format_RGB32);
    red.save(dir.file("face.png"), "PNG");
    EXPECT_EQ(import("Name,Photo\r\na,face.png\r\n").imported, 0);
    EXPECT_EQ(db->S().RecordCount, 1);
    EXPECT_FALSE(QFileInfo::exists(db->S().Paths.PicturesFolder + "00000001"));
}

namespace {

// The parent test sets this variable to its folder; only then does the child test run.
constexpr char ImportLoopVariable[] = "FORMACET_IMPORT_UNTIL_KILLED";

// The picture names the records of the standard design's data file hold.
QSet<QString> NamedPictures(const QString &dataFile)
{
    // Reads the data file's raw bytes, so the names come from what was written to disk and not
    // from the store's own view.
    const QByteArray bytes = testsupport::ReadAll(dataFile);
    const int length = storetest::StandardLength;
    QSet<QString> names;
    // Record r fills the slot from byte r * length - 1; its picture field
    // begins 55 bytes in.
    for (qsizetype r = 1; (r + 1) * length - 1 <= bytes.size(); ++r) {
        // The eight bytes are trimmed, and a record that names no picture adds nothing.
        const QString name = QString::fromLatin1(bytes.mid(r * length - 1 + 55, 8)).trimmed();
        if (!name.isEmpty())
            names.insert(name);
    }
    return names;
}

} // namespace

// Run by the test below in a process of its own: imports rows that each
// name a picture, again and again, until it is killed.
TEST(ImportKilled, ChildImportsUntilKilled)
{
    // Empty when run among the other tests, so the test passes at once and imports nothing.
    const QString folder = qEnvironmentVariable(ImportLoopVariable);
    if (folder.isEmpty())
        return; // only as the child
    platform::ScriptedMessages messages;
    StoreInstance db(folder + "/Data.dat");
    db.design.tables.PicturesInFolder = 1;
    // open() without a count opens the data file the parent made.
    db.open();
    DelimitedImportTarget t = TargetOf(db);
    // Imports the same 5000 rows again and again; the loop only ends when the process is killed.
    for (;;)
        ImportDelimitedText(t, folder + "/rows.csv", false);
}

// An import killed between storing a row's picture and writing the row's
// record leaves pictures that no record names; the next import clears
// them, and every picture a record names is still there.
TEST(ImportKilled, PicturesOfRowsNeverStoredAreClearedByTheNextImport)
{
    testsupport::TempDir dir;
    platform::ScriptedMessages messages;
    const QString data = dir.file("Data.dat");
    QString pics;
    {
        StoreInstance db(data);
        db.design.tables.PicturesInFolder = 1;
        db.open(1);
        pics = db.S().Paths.PicturesFolder;
    }
    QImage face(40, 10, QImage::Format_RGB32);
    face.fill(Qt::red);
    ASSERT_TRUE(face.save(dir.file("face.png"), "PNG"));
    QByteArray rows = "Name,Photo\r\n";
    // Each of the 5000 rows names the same picture, so every row stores a picture before its
    // record is written.
    for (int k = 1; k <= 5000; ++k)
        rows += "r" + QByteArray::number(k) + ",face.png\r\n";
    testsupport::WriteAll(dir.file("rows.csv"), rows);
    testsupport::WriteAll(dir.file("one.csv"), "Name,Photo\r\nlast,face.png\r\n");

    QRandomGenerator random(69);
    int killedMidway = 0;
    int leftUnnamed = 0;
    qsizetype namedByKilled = 0; // pictures of records the killed imports wrote
    qsizetype namedSoFar = 0;
    for (int run = 0; run < 6; ++run) {
        // The counter is read from a freshly opened store in each run, since the killed child
        // moved it forward.
        int counter = 0;
        {
            StoreInstance db(data);
            db.open();
            counter = db.S().PictureCounter;
        }
        // Killed a moment after the run's third picture was claimed: before
        // the first block of records is written, or after one or more.
        const QString third = pics + QStringLiteral("%1").arg(counter + 3, 8, 10, QLatin1Char('0'));
        killedMidway += testsupport::KillChildOnceReady("ImportKilled.ChildImportsUntilKilled", ImportLoopVariable,
                                                       dir.path(), third,
                                                       int(random.bounded(500 * testsupport::SlowdownFactor())));
        StoreInstance db(data); // the next start
        db.design.tables.PicturesInFolder = 1;
        db.open();
        QSet<QString> named = NamedPictures(data);
        const QStringList before = QDir(pics).entryList(QDir::Files);
        const QSet<QString> files(before.begin(), before.end());
        // files.contains(named) asks whether every named picture is among the files, so a picture
        // that has lost its file fails.
        EXPECT_TRUE(files.contains(named)) << "run " << run << ": a record lost its picture";
        // More files than names means the kill fell between storing a picture and writing its
        // record.
        leftUnnamed += files != named ? 1 : 0;
        namedByKilled += named.size() - namedSoFar;

        DelimitedImportTarget t = TargetOf(db);
        // The next import must clear those pictures: afterwards the files and the names match
        // exactly, both ways round.
        ASSERT_EQ(ImportDelimitedText(t, dir.file("one.csv"), false).imported, 1);
        named = NamedPictures(data);
        namedSoFar = named.size();
        const QStringList after = QDir(pics).entryList(QDir::Files);
        const QSet<QString> left(after.begin(), after.end());
        EXPECT_EQ((left - named).values().join(' ').toStdString(), "") << "run " << run << ": not named";
        EXPECT_EQ((named - left).values().join(' ').toStdString(), "") << "run " << run << ": missing";
        // No half-written picture either, only this copy's list.
        EXPECT_EQ(QDir(pics).entryList({".*"}, QDir::Files | QDir::Hidden).size(), 1) << "run " << run;
    }
    // Six runs; at least five must have killed the child mid-import, or the test would not have
    // tested anything.
    EXPECT_GE(killedMidway, 5) << "the child was killed while it imported";
    EXPECT_GE(leftUnnamed, 1) << "a kill fell between a picture and its record";
    EXPECT_GT(namedByKilled, 0) << "a kill fell after records with pictures were written";
}

namespace {

class DataSetCopy : public ::testing::Test {
protected:
    // Record 1 is the one open(1) made and is locked and filled; each later record is made with
    // NewRecord. Every record is saved with field 1 set to the prefix and its number.
    static void fill(StoreInstance &db, int records, const QString &prefix)
    {
        db.open(1);
        for (int r = 1; r <= records; ++r) {
            if (r > 1)
                ASSERT_TRUE(db.store->NewRecord());
            else
                db.store->LockRecord();
            db.page().fields[1].text = prefix + QString::number(r);
            ASSERT_TRUE(db.store->SaveRecord());
        }
    }

    testsupport::TempDir dir;
    platform::ScriptedMessages messages;
};

} // namespace

TEST_F(DataSetCopy, RecordsAreAppendedByteForByte)
{
    StoreInstance source(dir.file("Other.dat"));
    fill(source, 3, "src");
    StoreInstance db(dir.file("Data.dat"));
    fill(db, 10, "own");
    const DataSetImportOutcome out = ImportDataSet(*db.store, dir.file("Other.dat"), {});
    EXPECT_EQ(out.copied, 3);
    // 10 records of its own plus the 3 copied.
    EXPECT_EQ(out.lastRecord, 13);
    EXPECT_EQ(db.S().RecordCount, 13);
    // The copied slots 11 to 13 are compared byte for byte with the source's slots 1 to 3.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(storetest::ReadSlot(dir.file("Data.dat"), 10 + k, storetest::StandardLength),
                  storetest::ReadSlot(dir.file("Other.dat"), k, storetest::StandardLength));

    // Copying the data set into itself takes its count first, so the 13 records it starts with are
    // copied once and the appended ones are not read again.
    const DataSetImportOutcome own = ImportDataSet(*db.store, dir.file("Data.dat"), {});
    EXPECT_EQ(own.copied, 13) << "the count taken before the first copy";
    EXPECT_EQ(db.S().RecordCount, 26);

    // The source's first StandardLength bytes are its header of one byte less plus one byte, not a
    // whole record.
    testsupport::WriteAll(dir.file("Empty.dat"), testsupport::ReadAll(dir.file("Other.dat")).left(storetest::StandardLength));
    EXPECT_EQ(ImportDataSet(*db.store, dir.file("Empty.dat"), {}).copied, 0) << "a header without records";
    EXPECT_EQ(ImportDataSet(*db.store, dir.file("None.dat"), {}).copied, 0);
    EXPECT_EQ(db.S().RecordCount, 26);
}

TEST_F(DataSetCopy, EachCopyNamesAPictureFileOfItsOwn)
{
    // The same copy with scrambling off and on; the source and this data set use the same setting.
    for (const int scrambled : {0, 1}) {
        SCOPED_TRACE(scrambled);
        testsupport::TempDir here;
        StoreInstance source(here.file("Other.dat"));
        source.design.tables.ScrambleOn = scrambled;
        source.design.tables.PicturesInFolder = 1;
        fill(source, 3, "src");
        StoreInstance db(here.file("Data.dat"));
        db.design.tables.ScrambleOn = scrambled;
        db.design.tables.PicturesInFolder = 1;
        fill(db, 1, "own");
        // The source's record 1 names its picture 00000001, as this data
        // set's own record 1 does; record 2 names a file that is gone.
        const auto name = [](StoreInstance &d, int record, const QString &file) {
            d.show(record);
            d.store->LockRecord();
            d.pageState.PictureFile[0] = file;
            ASSERT_TRUE(d.store->SaveRecord());
        };
        testsupport::WriteAll(here.file("OtherPics/00000001"), "source picture");
        name(source, 1, "00000001");
        name(source, 2, "00000007");
        testsupport::WriteAll(here.file("DataPics/00000001"), "own picture");
        // Counter 1 and this data set's own record 1 naming 00000001: a copy that kept the
        // source's name would clash with it.
        db.S().PictureCounter = 1;
        name(db, 1, "00000001");

        // The source's pictures folder is given apart from its data file.
        const DataSetImportOutcome out = ImportDataSet(*db.store, here.file("Other.dat"), here.file("OtherPics/"));
        EXPECT_EQ(out.copied, 3);
        // Source record 2's 00000007 is not in OtherPics, so it is counted as missing.
        EXPECT_EQ(out.picturesMissing, 1);
        // Record 2 holds the source's record 1.
        db.show(2);
        const QString copy = db.pageState.PictureFile[0];
        EXPECT_FALSE(copy.isEmpty());
        EXPECT_NE(copy, "00000001") << "a name of its own, not this data set's record 1's";
        EXPECT_EQ(testsupport::ReadAll(here.file("DataPics/" + copy)), "source picture");
        EXPECT_EQ(testsupport::ReadAll(here.file("DataPics/00000001")), "own picture");
        EXPECT_EQ(db.page().fields[1].text, "src1") << "the rest of the record as it was";
        // Record 3 holds the source's record 2, whose picture was not found.
        db.show(3);
        EXPECT_EQ(db.pageState.PictureFile[0], "") << "a picture not found names none";
        db.show(4);
        EXPECT_EQ(db.pageState.PictureFile[0], "");
    }
}

TEST_F(DataSetCopy, PartFilesAreCopiedInRecordOrder)
{
    // With a header one byte shorter than a record, a file of 4 * StandardLength holds three
    // records, so 7 records lie in the main file and two part files holding 3, 3 and 1.
    const qint64 limit = 4 * storetest::StandardLength; // three records a file
    StoreInstance source(dir.file("Parts.dat"), storetest::StandardDesign, limit);
    fill(source, 7, "p");
    ASSERT_EQ(source.S().PartCount, 2);
    StoreInstance db(dir.file("Data.dat"), storetest::StandardDesign, limit);
    fill(db, 2, "own");
    const DataSetImportOutcome out = ImportDataSet(*db.store, dir.file("Parts.dat"), {});
    EXPECT_EQ(out.copied, 7);
    EXPECT_EQ(db.S().RecordCount, 9);
    for (int k = 1; k <= 7; ++k) {
        db.show(2 + k);
        // Record 2 + k holds the source's k-th record, so the part files are read in order.
        EXPECT_EQ(db.page().fields[1].text, "p" + QString::number(k));
    }
}

// A source record this data set could not show is passed over and
// counted, never copied: a date beyond the calendar, a number that is no
// number, a record that does not end with its blank spare byte, and the
// records missing from a part file cut short.
TEST_F(DataSetCopy, DamagedRecordsAreSkippedAndCounted)
{
    // The same three records a file as above: records 1 to 3 in Damaged.dat, 4 to 6 in Damaged0001
    // and 7 in Damaged0002.
    const qint64 limit = 4 * storetest::StandardLength; // three records a file
    StoreInstance source(dir.file("Damaged.dat"), storetest::StandardDesign, limit);
    fill(source, 7, "s");
    ASSERT_EQ(source.S().PartCount, 2);
    const int L = storetest::StandardLength;
    const struct {
        QString file;
        int slot, offset;
        QByteArray bytes;
    } damage[] = {
        {dir.file("Damaged.dat"), 2, 30, QByteArray(8, '\x7f')}, // the date field
        {dir.file("Damaged.dat"), 3, 10, QByteArray(8, '\xff')}, // the number field
        {dir.file("Damaged0002"), 1, L - 1, "x"},                 // the spare byte
    };
    // Each damage is written straight into a slot's bytes through SlotOffset, past the store.
    for (const auto &d : damage) {
        QByteArray bytes = testsupport::ReadAll(d.file);
        bytes.replace(recordstore::SlotOffset(d.slot, L) + d.offset, d.bytes.size(), d.bytes);
        testsupport::WriteAll(d.file, bytes);
    }
    // Part 1 loses its last record.
    const QByteArray part1 = testsupport::ReadAll(dir.file("Damaged0001"));
    // Part 1 loses record 6; records 2, 3, 6 and 7 are damaged, which leaves 1, 4 and 5.
    QFile::resize(dir.file("Damaged0001"), part1.size() - L);

    StoreInstance db(dir.file("Data.dat"), storetest::StandardDesign, limit);
    fill(db, 1, "own");
    const DataSetImportOutcome out = ImportDataSet(*db.store, dir.file("Damaged.dat"), {});
    EXPECT_EQ(out.copied, 3);
    EXPECT_EQ(out.skipped, 4);
    EXPECT_TRUE(out.problem.isEmpty()) << out.problem.toStdString();
    EXPECT_EQ(db.S().RecordCount, 4);
    const char *kept[] = {"s1", "s4", "s5"};
    for (int k = 0; k < 3; ++k) {
        db.show(2 + k);
        EXPECT_EQ(db.page().fields[1].text, kept[k]);
    }
    EXPECT_EQ(SkippedRecordsText(4), "4 records could not be read as records of this data set and were not copied.");
    EXPECT_EQ(SkippedRecordsText(0), "");
}

// A source of another design is refused with nothing copied: one whose
// header names its record length even where its file happens to end on a
// whole number of this design's records, one whose header names this
// length and another layout, and one whose header names none where it
// does not. A source of this design whose last record was not
// written whole gives the records before it.
TEST_F(DataSetCopy, ASourceOfAnotherLayoutIsRefused)
{
    const int L = storetest::StandardLength;
    // One more field as long as a whole record makes the record length 2 * StandardLength.
    StoreInstance twice(dir.file("Twice.dat"), [](storetest::DesignFixture &d) {
        storetest::StandardDesign(d);
        d.addField(0, storetest::StandardLength); // records of 204 bytes
    });
    fill(twice, 1, "x");
    // One record of 2L after a header of 2L - 1 bytes makes 4L - 1 bytes, the same size as a
    // header and three records of this design.
    ASSERT_EQ(testsupport::ReadAll(dir.file("Twice.dat")).size(), 4 * L - 1)
        << "as long as three records of this design";

    StoreInstance other(dir.file("Other.dat"), [](storetest::DesignFixture &d) {
        storetest::StandardDesign(d);
        d.addField(0, 20);
    });
    fill(other, 2, "x");
    QByteArray unmarked = testsupport::ReadAll(dir.file("Other.dat"));
    // Bytes 13 to 18 are overwritten, so the header no longer gives the source's length.
    unmarked.replace(13, 6, "aption"); // as a caption left these bytes before the length was written
    testsupport::WriteAll(dir.file("Unmarked.dat"), unmarked);

    // A design with this data set's record length and a different layout.
    StoreInstance reordered(dir.file("Reordered.dat"), storetest::SameLengthOtherDesign);
    fill(reordered, 2, "1");

    StoreInstance db(dir.file("Data.dat"));
    fill(db, 1, "own");
    // Data.dat's bytes are kept, so each refused source must leave the file unchanged.
    const QByteArray data = testsupport::ReadAll(dir.file("Data.dat"));
    const struct {
        const char *file;
        QString says;
    } refused[] = {
        {"Twice.dat", QStringLiteral("Twice.dat holds records of another design: they are %1 bytes long, this "
                                     "application's are %2.")
                          .arg(2 * L)
                          .arg(L)},
        {"Other.dat", QStringLiteral("they are %1 bytes long").arg(L + 20)},
        {"Unmarked.dat", QStringLiteral("does not hold whole records of this data set")},
        {"Reordered.dat", QStringLiteral("Reordered.dat holds records of another design: they are %1 bytes long, as "
                                         "this application's are, but they hold their values in other places")
                              .arg(L)},
    };
    for (const auto &c : refused) {
        const DataSetImportOutcome out = ImportDataSet(*db.store, dir.file(c.file), {});
        EXPECT_EQ(out.copied + out.skipped, 0) << c.file;
        EXPECT_TRUE(out.problem.contains(c.says) && out.problem.contains("Nothing was copied"))
            << c.file << ": " << out.problem.toStdString();
        EXPECT_EQ(db.S().RecordCount, 1) << c.file;
        EXPECT_EQ(testsupport::ReadAll(dir.file("Data.dat")), data) << c.file;
    }

    StoreInstance cut(dir.file("Cut.dat"));
    fill(cut, 2, "cut");
    // The last 10 bytes are cut, so record 2 is not whole.
    testsupport::WriteAll(dir.file("Cut.dat"), testsupport::ReadAll(dir.file("Cut.dat")).chopped(10));
    const DataSetImportOutcome out = ImportDataSet(*db.store, dir.file("Cut.dat"), {});
    // Record 1 is copied and the cut record counted as skipped, with no problem reported.
    EXPECT_EQ(out.copied, 1);
    EXPECT_EQ(out.skipped, 1);
    EXPECT_TRUE(out.problem.isEmpty()) << out.problem.toStdString();
    db.show(2);
    EXPECT_EQ(db.page().fields[1].text, "cut1");
}

// What the export writes the import reads back: every kind and field type,
// shared names with their "_2" forms, quotes, separators and line breaks,
// a value the exporter guarded, and a picture copied beside the file.
TEST_F(DelimitedImport, WhatTheExportWritesComesBackRecordForRecord)
{
    using namespace recordstore;
    ExportDesign design;
    const QString tags[] = {"", "Name", "Amount", "Price", "Count", "Day", "Name"};
    // Objects are given tab values 11 to 16; field 1 and field 6 share the tag "Name".
    for (int i = 1; i <= 6; ++i)
        design.objects.push_back({KindField, i, 0, 10 + i, tags[i], db->design.tables.FieldType[size_t(i)], 1000, 0});
    design.objects.push_back({KindCombo, 1, 0, 17, "Kind", 0, 1000, 0});
    design.objects.push_back({KindCheck, 0, 0, 18, "Paid", 0, 300, 0});
    design.objects.push_back({KindMemo, 1, 0, 19, "Notes", 0, 1000, 0});
    design.objects.push_back({KindPicture, 0, 0, 0, "Photo", 0, 1000, 0});
    // The columns are made with ';' as the separator, and the data set is told the same separator,
    // so the import reads what the export wrote.
    const DelimitedColumns columns = MakeDelimitedColumns(design, {1, 0, 0, 0, 0}, u';');
    db->design.tables.FieldSeparator = u';';

    QImage blue(20, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(dir.file("pic.png"), "PNG"));
    struct Values {
        QString name, amount, price, count, day, rate, kind, notes;
        int paid;
        QString picture;
    } rows[] = {
        {"a;\"b\"", "1234.5", "12.30", "42", "1/2/2020", "0.125", "x;y", "one\ntwo", 1, "pic.png"},
        {"=SUM(A1)", "-7", "", "0", "12/31/1999", "", "", "\"quoted\"", 0, ""},
        {"", "", "", "", "", "", "", "", 0, ""},
    };
    QByteArray text = DelimitedHeader(columns);
    for (const Values &v : rows) {
        MemoryRecordPage &p = db->page();
        p.fields[1].text = v.name;
        p.fields[2].text = v.amount;
        p.fields[3].text = v.price;
        p.fields[4].text = v.count;
        p.fields[5].text = v.day;
        p.fields[6].text = v.rate;
        p.combos[1].text = v.kind;
        p.checks[0].value = v.paid;
        p.memos[1].text = v.notes;
        // The picture callback returns the row's picture name, so only row 1 names pic.png.
        AppendDelimitedLine(text, columns, 1, p, [&](const ExportObject &) { return v.picture; });
    }
    // The heading line shows the two "Name" columns numbered from 2 through the shared counter, as
    // Name_2 and Name_3.
    EXPECT_TRUE(text.startsWith("No.;Name_2;Amount;Price;Count;Day;Name_3;Kind;Paid;Notes;Photo\r\n"))
        << text.constData();

    // The tab order 11 to 16 matches the exported objects, so Name_2 goes back to field 1 and
    // Name_3 to field 6, as field 6 reading 0.125 shows.
    db->design.tables.FieldTabOrder = {0, 11, 12, 13, 14, 15, 16};
    DelimitedImportTarget t = target();
    // The tags this time give field 6 the name "Name", as the export design does.
    t.Objects.FieldTags = {"", "Name", "Amount", "Price", "Count", "Day", "Name"};
    testsupport::WriteAll(dir.file("round.csv"), text);
    const ImportOutcome out = ImportDelimitedText(t, dir.file("round.csv"), false);
    EXPECT_EQ(out.imported, 3);
    EXPECT_TRUE(out.problem.isEmpty()) << out.problem.toStdString();

    // The three rows are records 2 to 4, after the one the data set began with.
    show(2);
    EXPECT_EQ(field(1), "a;\"b\"");
    EXPECT_EQ(field(2), "1234.5");
    EXPECT_EQ(field(3), "12.30");
    EXPECT_EQ(field(4), "42");
    EXPECT_EQ(field(5), "1/2/2020");
    EXPECT_EQ(field(6), "0.125");
    EXPECT_EQ(db->page().combos[1].text, "x;y");
    EXPECT_EQ(db->page().checks[0].value, 1);
    EXPECT_EQ(db->page().memos[1].text, "one\ntwo");
    EXPECT_EQ(db->pageState.PictureFile[0], "00000001");
    show(3);
    EXPECT_EQ(field(1), "=SUM(A1)") << "the exporter's guard is taken off";
    EXPECT_EQ(field(2), "-7");
    EXPECT_EQ(field(5), "12/31/1999");
    EXPECT_EQ(db->page().memos[1].text, "\"quoted\"");
    show(4);
    EXPECT_EQ(field(1), "");
    EXPECT_EQ(db->pageState.PictureFile[0], "");
}
