// Hit rows, the kept hits and the texts of the Find dialog's list.

#include "tests/engine/search/QtPrinting.h"

#include "engine/search/Form1.h"
#include "engine/search/HitRows.h"
#include "recordstore/FlowPageArea.h"
#include "recordstore/ValuePacking.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace search;

namespace {

// amount: field 1, currency, at 0; name: field 2, text, at 8; count: field
// 3, whole number, at 28; town: combo 1 at 32; paid: check 0 at 52;
// notes: memo 1 at 53.
const std::vector<QueryObject> Objects = {
    {QueryObject::Field, 1, "amount", 2, 0, 8, "Amount"},  {QueryObject::Field, 2, "name", 0, 8, 20, "Name"},
    {QueryObject::Field, 3, "count", 5, 28, 4, "Count"},   {QueryObject::Combo, 1, "town", 0, 32, 20, "Town"},
    {QueryObject::Check, 0, "paid", 100, 52, 1, "Paid"},   {QueryObject::Memo, 1, "notes", 0, 53, 20, "Notes"},
};

// Packs an 80-byte record of blanks with each object at its offset: currency 12.5 at 0, texts at 8
// and 32, the whole number 1234567 at 28, check byte 1 at 52, and a memo holding CR LF and
// trailing blanks at 53.
QByteArray Record()
{
    QByteArray r(80, ' ');
    r.replace(0, 8, recordstore::BytesFromCurrency(recordstore::Currency::FromDouble(12.5)));
    r.replace(8, 7, "Harbour");
    r.replace(28, 4, recordstore::BytesFromLong(1234567));
    r.replace(32, 6, "London");
    r[52] = '\1';
    r.replace(53, 8, "a\r\nb    ");
    return r;
}

} // namespace

// As the cases show, a column code is a field's own number, 2000 plus a combo's number, 4000 plus
// a check's, or 6000 plus a memo's. ColumnValue turns the memo's CR LF into one blank and drops
// its trailing blanks, giving "a b".
TEST(HitRows, ColumnsTakeTheirObjectsFormsAndBlankStaysEmpty)
{
    testsupport::LocaleScope english(testsupport::English());
    const QByteArray r = Record();
    const struct {
        int code;
        const char *value;
        int sortType;
    } cases[] = {
        {1, "12.50", 2}, {2, "Harbour", 1}, {3, "1234567", 4}, {2001, "London", 1}, {4000, "1", 4}, {6001, "a b", 1},
    };
    for (const auto &c : cases) {
        const QueryObject *o = ColumnObject(c.code, Objects);
        ASSERT_TRUE(o) << c.code;
        EXPECT_EQ(ColumnValue(*o, r), c.value) << c.code;
        EXPECT_EQ(ColumnSortType(*o), c.sortType) << c.code;
    }
    // Zero, a negative code, 2000, 6000, field 4 and combo 2 name no object in Objects.
    for (int code : {0, -3, 2000, 6000, 4, 2002})
        EXPECT_EQ(ColumnObject(code, Objects), nullptr) << code;
    // A name of only blanks reads as an empty text.
    EXPECT_EQ(ColumnValue(*ColumnObject(2, Objects), QByteArray(80, ' ')), "");
}

TEST(HitRows, RowsLeaveOutTheSearchedObjectsColumn)
{
    // Column 0 shows name, column 1 town and column 2 amount; the other eight are empty.
    const ColumnCodes codes = {2, 2001, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    // Gives the index of the column showing the searched object, or -1; with two columns naming it
    // the later one wins, and a flow search skips nothing here.
    EXPECT_EQ(SkipColumnOf(codes, FocusCombo, 1), 1);
    EXPECT_EQ(SkipColumnOf(codes, FocusField, 3), -1);
    EXPECT_EQ(SkipColumnOf({4000, 4000}, FocusCheck, 0), 1) << "the last column naming it";
    EXPECT_EQ(SkipColumnOf(codes, FocusFlow, 1), -1);

    std::array<QString, ColumnCount> values;
    values[0] = "London";
    values[1] = "";
    values[2] = "12.50";
    const QString value = " Harbour ";
    // The record number, the trimmed searched value, then every column but the skipped one, joined
    // by "~". Skipping empty column 3 leaves 10 of 11 values, 12 fields in all.
    EXPECT_EQ(ResultRowText(125, &value, values, 3), "125~Harbour~London~~12.50~~~~~~~");
    EXPECT_EQ(ResultRowText(125, &value, values, 0).left(19), "125~Harbour~~12.50~");
    // A null searched value adds no field and ignores the skip index, so London stays.
    EXPECT_EQ(ResultRowText(7, nullptr, values, 0).left(17), "7~London~~12.50~~") << "a select keeps every column";

    // The list takes the row as it would split the row's text: a "~" in a
    // value starts the next field, and fields past the list's columns go.
    std::array<QString, ColumnCount> full;
    for (int k = 0; k < ColumnCount; ++k)
        full[size_t(k)] = QString::number(k);
    std::array<QString, ColumnCount> tilde = values;
    tilde[1] = "a~b";
    const QString tildeValue = "x~y";
    const struct {
        const QString *searched;
        const std::array<QString, ColumnCount> *values;
        int skip;
    } rows[] = {{&value, &values, 3}, {&value, &values, 0}, {nullptr, &values, 0}, {&value, &full, -1},
                {nullptr, &full, -1}, {&value, &tilde, 3}, {&tildeValue, &values, 3}, {nullptr, &tilde, 0}};
    // ResultRow must give the record number and texts ParseListRow gets by splitting ResultRowText
    // at "~", also for values holding "~".
    for (const auto &r : rows) {
        const controls::ListRow direct = ResultRow(125, r.searched, *r.values, r.skip);
        const controls::ListRow split = controls::ParseListRow(ResultRowText(125, r.searched, *r.values, r.skip), '~');
        EXPECT_EQ(direct.recNo, split.recNo);
        EXPECT_EQ(direct.text, split.text) << ResultRowText(125, r.searched, *r.values, r.skip).toStdString();
    }

    // Texts are cut to 200 characters and CR LF becomes a single blank.
    EXPECT_EQ(OneLine(QString(250, 'x')).size(), 200);
    EXPECT_EQ(OneLine("one\r\ntwo"), "one two");
}

TEST(HitRows, FlowHitsListTheCaptionsHoldingATerm)
{
    recordstore::FlowPageArea area;
    area.labels.push_back({0, 0, 10, 0, "Red House", 0, 10, 10});
    area.labels.push_back({0, 0, 10, 0, "blue", 0, 10, 20});
    area.labels.push_back({0, 0, 10, 0, "red and blue", 0, 10, 30});
    QByteArray record(20 + 10000, ' ');
    recordstore::WriteFlowPageArea(record, 21, area);
    // Each caption is listed once for every term it holds, whatever the case, in caption order,
    // each followed by " | ".
    EXPECT_EQ(FlowHitText(record, 21, {"red"}), "Red House | red and blue | ");
    EXPECT_EQ(FlowHitText(record, 21, {"red", "blue"}), "Red House | blue | red and blue | red and blue | ");
    EXPECT_EQ(FlowHitText(record.left(60), 21, {"red"}), "") << "a damaged area lists nothing";
}

TEST(HitRows, EveryHitIsKeptAndRowsStopAtTheLimit)
{
    // Every record number is kept and counted, rows stop at MaxRows, and add reports only the
    // first LiveRows hits.
    for (int hits : {1, 60, MaxRows, MaxRows + 1}) {
        HitCollector c;
        int live = 0;
        for (int i = 1; i <= hits; ++i)
            live += c.add(i, controls::ListRow{i, {}});
        EXPECT_EQ(c.count(), hits);
        EXPECT_EQ(c.records().back(), hits);
        EXPECT_EQ(c.rows().size(), std::min(hits, MaxRows));
        EXPECT_EQ(live, std::min(hits, LiveRows));
    }
    testsupport::LocaleScope english(testsupport::English());
    // For a count of 1 the English "records" becomes "record"; other words stay.
    EXPECT_EQ(HitCountLine("Found", 1, "records", "more"), "Found 1 record");
    EXPECT_EQ(HitCountLine("Gefunden", 1, "Datens\u00E4tze", "more"), "Gefunden 1 Datens\u00E4tze") << "other words stay";
    EXPECT_EQ(NarrowedLine("Found", 1, "records"), "Found 1 record");
    // The count takes the locale's group separator; one hit past MaxRows swaps the word for the
    // last argument.
    EXPECT_EQ(HitCountLine("Found", MaxRows, "records", "more"), "Found 32,000 records");
    EXPECT_EQ(HitCountLine("Found", MaxRows + 1, "records", "more"), "Found 32,001 more");
    EXPECT_EQ(NarrowedLine("Found", 12, "records"), "Found 12 records");
    EXPECT_EQ(NarrowedLine("Found", 0, "records"), "Found 0 records");
}

TEST(FindDialogTexts, KeptQueriesWidthAndTemplates)
{
    // Each kept query is wrapped in braces; an entry without its closing brace is dropped.
    EXPECT_EQ(KeptQueryList("{a}{b}"), (QStringList{"a", "b"}));
    EXPECT_EQ(KeptQueryList("{a}{b"), QStringList{"a"});
    EXPECT_EQ(KeptQueryList(""), QStringList{});
    EXPECT_EQ(FindWidthTwips("7000"), 7000);
    // A width that does not read as a number falls back to 5820 twips.
    EXPECT_EQ(FindWidthTwips("wide"), 5820);

    testsupport::LocaleScope english(testsupport::English());
    // A number is read in the locale and written with a point and no separator, unquoted; a text
    // value is quoted in the SELECT template.
    EXPECT_EQ(QueryTemplates(1, "Price", 2, "1,234.50"),
              (QStringList{"SELECT Price WHERE Price=1234.5", "SUM Price", "COUNT Price=1234.5"}));
    EXPECT_EQ(QueryTemplates(1, "Name", 0, "Smith"),
              (QStringList{"SELECT Name WHERE Name='Smith'", "SUM Name", "COUNT Name=Smith"}));
    // A value holding an apostrophe gives no SELECT template.
    EXPECT_EQ(QueryTemplates(1, "Name", 0, "O'Neil"), (QStringList{"SUM Name", "COUNT Name=O'Neil"}));
    // For 2 the COUNT template comes before SUM; for 3 COUNT uses 1 whatever the value; 4 gives
    // none.
    EXPECT_EQ(QueryTemplates(2, "Town", 0, "Lyon"),
              (QStringList{"SELECT Town WHERE Town='Lyon'", "COUNT Town=Lyon", "SUM Town"}));
    EXPECT_EQ(QueryTemplates(3, "Paid", 0, ""), (QStringList{"COUNT Paid=1", "SUM Paid"}));
    EXPECT_EQ(QueryTemplates(4, "Notes", 0, "x"), QStringList{});
    testsupport::LocaleScope german(testsupport::German());
    EXPECT_EQ(QueryTemplates(1, "Price", 2, "1.234,50").front(), "SELECT Price WHERE Price=1234.5");
}
