/*
 * Checks the query language: IsQueryText tells a query from a plain search text, and ParseQuery
 * compiles a query against an object list and the preset columns into a kind, columns, conditions,
 * replace assignments and a sum title. RecordMeets, Summary and AssignmentBytes then apply the
 * compiled parts to packed records built by Record. MatchesPattern's wildcard forms and the
 * message texts are checked too, and number values are read in the locale a LocaleScope sets.
 */
#include "engine/search/Query.h"
#include "engine/search/QueryRun.h"
#include "engine/search/Wildcard.h"
#include "platform/RuntimeError.h"
#include "recordstore/ValuePacking.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace search;

namespace {

// price: field 1 of currency type at 0; name: field 2, text, at 8;
// town: combo 1 at 28; paid: check 0 at 48; notes: memo 1 at 49.
const std::vector<QueryObject> Objects = {
    {QueryObject::Field, 1, "price", 2, 0, 8},   {QueryObject::Field, 2, "name", 0, 8, 20},
    {QueryObject::Combo, 1, "town", 0, 28, 20},  {QueryObject::Check, 0, "paid", 100, 48, 1},
    {QueryObject::Memo, 1, "notes", 0, 49, 30},
};
constexpr int RecordLength = 80;
// The columns a query starts from are field 1, field 2 and combo 1, then eight empty columns; a
// select naming columns replaces only the first entries.
const ColumnCodes Preset = {1, 2, 2001, 0, 0, 0, 0, 0, 0, 0, 0};

// Builds the condition ParseQuery should give for Objects[object]. The number holds the value with
// four decimals, so "1" is 10000 and "-5.5" is -55000, and it stays 0 for a text that reads as no
// number.
QueryCondition Cond(int object, int op, const char *text, qint64 number = 0)
{
    const QueryObject &o = Objects[size_t(object)];
    return {o.type, o.offset, o.width, op, number, QString::fromUtf8(text)};
}

// Price is packed as currency at 0, name and town as blank-padded text, and paid as byte 1 or 0 at
// 48; notes stay blank.
QByteArray Record(double price, const char *name, const char *town, bool paid)
{
    QByteArray r(RecordLength, ' ');
    r.replace(0, 8, recordstore::BytesFromCurrency(recordstore::Currency::FromDouble(price)));
    r.replace(8, qstrlen(name), name);
    r.replace(28, qstrlen(town), town);
    r[48] = paid ? '\1' : '\0';
    return r;
}

} // namespace

// Select and replace count as queries only with a where clause, and select only with a column
// list. Sum and count need neither, and the keyword's case does not matter.
TEST(Query, RecognisesQueriesAndPlainTexts)
{
    const struct {
        const char *text;
        bool query;
    } cases[] = {
        {"select * where name=x", true}, {"select *", false},     {"Select where name=x", false},
        {"Sum price", true},             {"COUNT paid=1", true},  {"replace a=1", false},
        {"replace a=1 where b=2", true}, {"select where x=1", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsQueryText(QString::fromUtf8(c.text)), c.query) << c.text;
}

// "select name price" puts fields 2 and 1 into columns 0 and 1 and keeps the rest of Preset; the
// column pattern n* puts notes' code 6001 in column 0.
TEST(Query, CompilesTheExampleForms)
{
    ColumnCodes nameFirst = Preset;
    nameFirst[0] = 2;
    nameFirst[1] = 1;
    ColumnCodes notesFirst = Preset;
    notesFirst[0] = 6001;
    // As expected here, quotes keep inner blanks while an unquoted value ends at a blank. A quoted
    // object name, "=<", "=>" and unknown columns give nothing, and a value ends at a second "=".
    // Double quotes are stripped in a select but kept in a count, and a text object's value still
    // gets a number when it reads as one.
    const struct {
        const char *query;
        QueryKind kind;
        ColumnCodes columns;
        std::vector<QueryCondition> conditions;
    } cases[] = {
        {"select name price where town=paris", QuerySelect, nameFirst, {Cond(2, OpEqual, "paris")}},
        {"SELECT * WHERE name='red oak' paid=1", QuerySelect, Preset,
         {Cond(1, OpEqual, "red oak"), Cond(3, OpEqual, "1", 10000)}},
        {"select n* where price>=10 and price<20", QuerySelect, notesFirst,
         {Cond(0, OpGreaterEqual, "10", 100000), Cond(0, OpLess, "20", 200000)}},
        {"sum price", QuerySum, Preset, {Cond(0, OpBare, "")}},
        {"sum price where paid=1", QuerySum, Preset, {Cond(0, OpBare, ""), Cond(3, OpEqual, "1", 10000)}},
        {"count town=paris", QueryCount, Preset, {Cond(2, OpEqual, "paris")}},
        {"select * where name='a  b'", QuerySelect, Preset, {Cond(1, OpEqual, "a  b")}},
        {"select * where name=a  b", QuerySelect, Preset, {Cond(1, OpEqual, "a")}},
        {"select * where 'first name'=x", QuerySelect, Preset, {}},
        {"select a,b where name=1", QuerySelect, Preset, {Cond(1, OpEqual, "1", 10000)}},
        {"select * price where name=x", QuerySelect, Preset, {Cond(1, OpEqual, "x")}},
        {"select * where price<>5 price<5", QuerySelect, Preset,
         {Cond(0, OpNotEqual, "5", 50000), Cond(0, OpLess, "5", 50000)}},
        {"select * where price=<5 price=>5", QuerySelect, Preset, {}},
        {"select * where name=b=c", QuerySelect, Preset, {Cond(1, OpEqual, "b")}},
        {"select * where name=\"x\" y\"", QuerySelect, Preset, {Cond(1, OpEqual, "x")}},
        {"count name=\"x\"", QueryCount, Preset, {Cond(1, OpEqual, "\"x\"")}},
        {"count town=paris town=rome", QueryCount, Preset, {Cond(2, OpEqual, "paris"), Cond(2, OpEqual, "rome")}},
        {"select * where price=-5.5", QuerySelect, Preset, {Cond(0, OpEqual, "-5.5", -55000)}},
    };
    for (const auto &c : cases) {
        const CompiledQuery q = ParseQuery(QString::fromUtf8(c.query), Objects, Preset);
        EXPECT_EQ(q.kind, c.kind) << c.query;
        EXPECT_EQ(q.columns, c.columns) << c.query;
        EXPECT_EQ(q.conditions, c.conditions) << c.query;
    }
}

TEST(Query, CompilesReplaceAndSumTitle)
{
    // The assignment to x, which names no object, is dropped; each kept one carries its object's
    // type, offset and width with the value text.
    const CompiledQuery r = ParseQuery("replace town=lyon price=9.5 x=1 where name=du*", Objects, Preset);
    ASSERT_EQ(r.kind, QueryReplace);
    ASSERT_EQ(r.assignments.size(), 2u);
    EXPECT_EQ(r.assignments[0], (ReplaceAssignment{0, 28, 20, "lyon"}));
    EXPECT_EQ(r.assignments[1], (ReplaceAssignment{2, 0, 8, "9.5"}));
    EXPECT_EQ(r.conditions, std::vector<QueryCondition>{Cond(1, OpEqual, "du*")});
    // The sum title is the first object named after sum.
    EXPECT_EQ(ParseQuery("sum price paid", Objects, Preset).sumTitle, "price");

    // An object that is not stored is never a condition, while a select
    // column may still show it.
    std::vector<QueryObject> objects = Objects;
    // An offset of -1 marks name as not stored.
    objects[1].offset = -1;
    const CompiledQuery s = ParseQuery("select name where name=x", objects, Preset);
    EXPECT_TRUE(s.conditions.empty());
    EXPECT_EQ(s.columns[0], 2);
}

TEST(Query, NumberBeyondCurrencyRangeFailsToCompile)
{
    // 1e300 is past the currency range, so compiling throws ErrOverflow instead of building a
    // condition.
    try {
        ParseQuery("select * where price=1e300", Objects, Preset);
        FAIL() << "no overflow";
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.number(), platform::ErrOverflow);
    }
}

// A pattern must cover the whole text. * is any run, ? one character and # one digit; [a-c] is a
// set, [!a-c] its complement and [[] a literal bracket. An unclosed [ matches nothing.
TEST(Wildcard, MatchesWholeTexts)
{
    const struct {
        const char *text, *pattern;
        bool match;
    } cases[] = {
        {"harbour", "harb*", true}, {"harbour", "bou", false}, {"", "*", true},       {"abc", "a?c", true},
        {"a1c", "a#c", true},       {"abc", "a#c", false},     {"b", "[a-c]", true},  {"d", "[!a-c]", true},
        {"b", "[!a-c]", false},     {"[x", "[[]x", true},      {"aXb", "a*b*", true}, {"ab", "a*c", false},
        {"abc", "[a", false},       {"nam", "n*", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchesPattern(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " " << c.pattern;
}

TEST(QueryCommands, SumAndCountGiveTheirTexts)
{
    const std::vector<QByteArray> records = {Record(1, "a", "paris", true), Record(2, "b", "rome", true),
                                             Record(3, "c", "paris", false)};
    // Compiles the query, feeds all three records to one Summary, and pairs its count with the
    // text SumMessage builds using '.' as the decimal point.
    auto sum = [&](const char *query) {
        const CompiledQuery q = ParseQuery(query, Objects, Preset);
        Summary s(q, false);
        for (const QByteArray &r : records)
            s.add(r);
        return std::pair{s.count(), SumMessage(s.total(), s.average(), '.')};
    };
    EXPECT_EQ(sum("sum price"), std::pair(3, QString("Total: 6          Average: 2")));
    EXPECT_EQ(sum("sum price price>1"), std::pair(5, QString("Total: 11          Average: 2.2")));
    EXPECT_EQ(sum("count paid=1").first, 2);
    // No record has a price over 100, so there is no average and a RuntimeError is expected.
    EXPECT_THROW(sum("sum price>100"), platform::RuntimeError) << "no average of nothing";
    EXPECT_EQ(CountMessage(2), "2 Total");
    EXPECT_EQ(ReplaceMessage(12), "12 Replacements");

    const std::vector<QByteArray> negative = {Record(-1, "a", "x", false), Record(-2, "b", "x", false)};
    const CompiledQuery q = ParseQuery("sum price", Objects, Preset);
    Summary s(q, false);
    for (const QByteArray &r : negative)
        s.add(r);
    // With a negative total the message holds the total alone, though the average itself is still
    // -1.5.
    EXPECT_EQ(SumMessage(s.total(), s.average(), ','), "Total: -3");
    EXPECT_EQ(s.average().toString(), "-1.5");
}

TEST(QueryCommands, ConditionsHoldByType)
{
    // code holds a name starting with digits and empty holds a blank name, for the comparisons
    // that need them.
    const QByteArray r = Record(2.5, "Apple", "Paris", true);
    const QByteArray code = Record(0, "12abc", "", false);
    const QByteArray empty = Record(0, "", "", false);
    const struct {
        const char *query;
        const QByteArray &record;
        bool caseMatching, meets;
    } cases[] = {
        {"select * where price=2.5", r, false, true},        {"select * where price>2", r, false, true},
        {"select * where price>=10 price<20", r, false, false}, {"select * where name=a*", r, false, true},
        {"select * where name=a*", r, true, false},          {"select * where name<>", r, false, true},
        {"select * where name<>", empty, false, false},       {"select * where price", r, false, false},
        {"select * where name>10", code, false, true},       {"select * where paid=1", r, false, true},
        {"select * where paid=0", code, false, true},        {"select * where town=paris paid=1", r, false, true},
    };
    // Without case matching the whole query is lowered first, so a* meets Apple; with case
    // matching it does not. An empty value after <> holds for any non-blank text, and a bare
    // condition in a select never holds.
    for (const auto &c : cases) {
        QString term = QString::fromUtf8(c.query);
        if (!c.caseMatching)
            term = term.toLower();
        const CompiledQuery q = ParseQuery(term, Objects, Preset);
        EXPECT_EQ(RecordMeets(q.conditions, c.record, c.caseMatching), c.meets) << c.query;
    }
}

TEST(QueryCommands, AssignmentsKeepTheirWidth)
{
    // Text is padded with blanks or cut to its width, and currency 9.5 packs as 95000. Type 5
    // takes 2.5 as 2 and the check type 100 gives byte 1. A value that does not read in its type
    // gives nullopt.
    EXPECT_EQ(AssignmentBytes({0, 28, 6, "lyon"}), QByteArray("lyon  "));
    EXPECT_EQ(AssignmentBytes({0, 28, 3, "lyonnais"}), QByteArray("lyo"));
    EXPECT_EQ(AssignmentBytes({2, 0, 8, "9.5"}), recordstore::BytesFromCurrency({95000}));
    EXPECT_EQ(AssignmentBytes({5, 0, 4, "2.5"}), recordstore::BytesFromLong(2));
    EXPECT_EQ(AssignmentBytes({100, 0, 1, "1"}), QByteArray(1, '\1'));
    EXPECT_EQ(AssignmentBytes({2, 0, 8, "abc"}), std::nullopt);
    EXPECT_EQ(AssignmentBytes({7, 0, 8, "no date"}), std::nullopt);
}

TEST(Query, ConditionValuesTakeTheLocalesDecimalComma)
{
    // A price of 2.5 and one of 1234.5, asked in German and in English.
    const struct {
        bool german;
        const char *query;
        bool meets25, meets12345;
    } cases[] = {
        {true, "select * where price=2,5", true, false},   {true, "select * where price=2.5", true, false},
        {true, "select * where price>2,4", true, true},    {true, "select * where price<2,6", true, false},
        {true, "select * where price=1.234,5", false, true}, {true, "select * where price>=1234,5", false, true},
        {false, "select * where price=2.5", true, false},  {false, "select * where price=2,5", false, false},
        {false, "select * where price>1,000", true, true},
    };
    // In German, 1.234,5 reads as 1234.5 while 2.5 still reads as 2.5. In English, 2,5 meets
    // neither price and price>1,000 holds for both.
    for (const auto &c : cases) {
        // The German locale is set only for the case that asks for it, within this pass of the
        // loop.
        std::optional<testsupport::LocaleScope> german;
        if (c.german)
            german.emplace(testsupport::German());
        const CompiledQuery q = ParseQuery(QString::fromUtf8(c.query), Objects, Preset);
        ASSERT_EQ(q.conditions.size(), 1u) << c.query;
        EXPECT_EQ(RecordMeets(q.conditions, Record(2.5, "a", "b", false), false), c.meets25) << c.query;
        EXPECT_EQ(RecordMeets(q.conditions, Record(1234.5, "a", "b", false), false), c.meets12345) << c.query;
    }
}
