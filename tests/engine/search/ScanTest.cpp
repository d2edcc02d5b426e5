/*
 * Tests searches of a data set of fixed-length records: plain searches of one item, of several
 * items or of whole records, selects parsed from query text, and searches through index files.
 * DataFixture writes records into a temporary directory, scrambling them on write when asked. find
 * and Collect run RunPlainSearch: find keeps record numbers and values, while Collect takes each
 * hit's value and record bytes through a sink. Many tests run each case over a plain and a
 * scrambled data set, or with and without an index file, and expect the same hits, values and
 * records both ways.
 */
#include "engine/search/Scan.h"
#include "engine/search/IndexFile.h"
#include "engine/search/Matchers.h"
#include "engine/search/QueryRun.h"

#include "tests/support/TestSupport.h"
#include "recordstore/DataSet.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/FieldText.h"
#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"
#include "recordstore/ValuePacking.h"

#include <QFile>

#include <cstring>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace search;
using namespace recordstore;

namespace {

// name text 0..19, city combo 20..39, amount currency 40..47, paid check 48,
// start time 49..56 (24-hour), end time 57..64 (12-hour), due date 65..72.
constexpr int Length = 80;
const SearchItem Name{FocusField, 0, 20, 0};
const SearchItem City{FocusCombo, 20, 20, 0};
const SearchItem Amount{FocusField, 40, 8, 2};
// Paid is one byte, which Record sets to 1 for true and 0 for false.
const SearchItem Paid{FocusCheck, 48, 1, 100};
const SearchItem Start{FocusField, 49, 8, 10};
const SearchItem End{FocusField, 57, 8, 11};
const SearchItem Due{FocusField, 65, 8, 7};

struct Row {
    const char *name;
    const char *city;
    double amount;
    bool paid;
    const char *start;
    double due;
};

// Record 2's due value carries a half-day fraction, which the whole-day date searches rely on;
// record 4 has no start time.
const Row Rows[] = {
    {"Harbour", "London", 12.5, true, "09:30", 43831},       {"red oak", "Paris", 0, false, "21:30", 43832.5},
    {"blue red", "Lyon", 5, true, "10:00", 43833},           {"+red", "Lyon", 15, false, "", 43834},
    {"Green", "Rome", -5, false, "09:30", 43835},
};

// Starts from 80 blanks so unset text stays blank. The start text goes into both the start and the
// end item, so record 2's "21:30" is what the 12-hour end item finds for "9:30 pm".
QByteArray Record(const Row &r)
{
    QByteArray b(Length, ' ');
    b.replace(0, qstrlen(r.name), r.name);
    b.replace(20, qstrlen(r.city), r.city);
    b.replace(40, 8, BytesFromCurrency(Currency::FromDouble(r.amount)));
    b[48] = r.paid ? '\1' : '\0';
    b.replace(49, qstrlen(r.start), r.start);
    b.replace(57, qstrlen(r.start), r.start);
    b.replace(65, 8, BytesFromCurrency(Currency::FromDouble(r.due)));
    return b;
}

// Owns a temporary directory and the StoreState for a data set in it; each add bumps RecordCount
// and writes at the new count, so records are numbered from 1 in the order added.
struct DataFixture {
    testsupport::TempDir dir;
    StoreState state;
    bool scrambled;

    // partRecords sets how many records each part file holds, so 5 records with partRecords 2 span
    // three part files.
    explicit DataFixture(bool scramble = false, int partRecords = 1000) : scrambled(scramble)
    {
        state.Paths = ResolveDataSetPaths("s.dat", "dat", dir.path());
        state.Layout.RecordLength = Length;
        state.PartRecords = partRecords;
        state.DataReadOnly = 0;
    }
    // The records of Rows.
    void addRows()
    {
        for (const Row &r : Rows)
            add(Record(r));
    }
    void add(const QByteArray &record)
    {
        DataSet writer(state);
        QByteArray r = record;
        // Only the copy is scrambled, leaving the caller's record plain for later comparisons.
        if (scrambled)
            ScrambleText(r);
        writer.WriteRecord(++state.RecordCount, r);
    }
    // Returns the hit record numbers in hit order, and appends each hit's shown value to values
    // when given.
    std::vector<int> find(SearchItem item, const QString &term, bool ascending = true, bool whole = false,
                          std::vector<SearchItem> multi = {}, std::vector<QString> *values = nullptr)
    {
        PlainRequest q;
        q.term = term;
        q.item = item;
        q.wholeRecord = whole;
        q.multi = std::move(multi);
        q.ascending = ascending;
        q.scrambled = scrambled;
        std::vector<int> out;
        for (const Hit &h : RunPlainSearch(state, q).hits) {
            out.push_back(h.record);
            if (values)
                values->push_back(h.value);
        }
        return out;
    }
};

using Hits = std::vector<int>;

// A search of item for term and the records it hits.
struct Case {
    SearchItem item;
    const char *term;
    Hits hits;
};

// What a search hands its sink: each hit's record, value and record bytes.
struct Found {
    Hits records;
    std::vector<QString> values;
    std::vector<QByteArray> bytes;
    bool operator==(const Found &) const = default;
};

// Gathers hits through the sink form of RunPlainSearch, copying each record view into an owned
// byte array.
Found Collect(const StoreState &state, const PlainRequest &q)
{
    Found f;
    RunPlainSearch(state, q, [&](const Hit &h, QByteArrayView record) {
        f.records.push_back(h.record);
        f.values.push_back(h.value);
        f.bytes.push_back(record.toByteArray());
    });
    return f;
}

} // namespace

TEST(PlainSearch, MatchesByTheObjectsType)
{
    for (bool scramble : {false, true}) {
        DataFixture d(scramble, 2); // three part files
        d.addRows();
        // "10><20" takes 12.5 and 15, but "4.5><12.5" takes only 5, so both ends are excluded;
        // "=>5" and ">=5" differ on record 3's 5. "abc" and "*" hit only record 2, whose amount is
        // 0. "red + blue" misses "blue red" while "blue + red" hits it, so the parts keep their
        // order.
        const Case cases[] = {
            {Name, "harb*", {1}},         {Name, "bou", {1}},         {Name, "red + blue", {}},
            {Name, "blue + red", {3}},    {Name, "red or blue", {2, 3, 4}}, {Name, "+red", {4}},
            {Name, "", {1, 2, 3, 4, 5}},  {City, "lyon", {3, 4}},     {Amount, "abc", {2}},
            {Amount, "-5", {3}},          {Amount, "10><20", {1, 4}}, {Amount, "=>5", {1, 4}},
            {Amount, "<>0", {1, 3, 4, 5}}, {Amount, ">1", {1, 3, 4}}, {Amount, ">=5", {1, 3, 4}},
            {Amount, "<=0", {2, 5}},      {Amount, "*", {2}},         {Amount, "4.5><12.5", {3}},
            {Paid, "1", {1, 3}},          {Paid, "<>1", {2, 4, 5}},
            {Start, "9.30", {1, 5}},      {Start, "930", {1, 5}},     {End, "9:30 pm", {2}},
            {Due, ">01/02/2020", {3, 4, 5}},
        };
        for (const auto &c : cases)
            EXPECT_EQ(d.find(c.item, QString::fromUtf8(c.term)), c.hits) << c.term << " scrambled " << scramble;
    }
}

TEST(PlainSearch, DatesCompareWholeDaysAndTheScanRunsEitherWay)
{
    DataFixture d;
    d.addRows();
    // Record 2 holds a time of day on 2 January 2020.
    EXPECT_EQ(d.find(Due, "01/02/2020"), Hits{2});
    // Giving a time of day with the date finds nothing, not even record 2.
    EXPECT_EQ(d.find(Due, "01/02/2020 12:00"), Hits{});
    // With ascending false the scan runs from the last record down, so the "l*" city hits come as
    // 4, 3, 1.
    EXPECT_EQ(d.find(City, "l*", false), (Hits{4, 3, 1}));
}

TEST(PlainSearch, WholeRecordsAndSeveralObjects)
{
    DataFixture d;
    d.addRows();
    std::vector<QString> values;
    // For a whole-record hit the shown value is the term, "london", not the record's "London".
    EXPECT_EQ(d.find(Name, "london", true, true, {}, &values), Hits{1});
    EXPECT_EQ(values, std::vector<QString>{"london"});
    values.clear();
    // With several items and no single one, the shown value joins the items' texts with " | ", one
    // also after the last.
    EXPECT_EQ(d.find({}, "harbour | london", true, false, {Name, City}, &values), Hits{1});
    EXPECT_EQ(values, std::vector<QString>{"Harbour | London |"});
}

TEST(PlainSearch, DescendingIndexCoversOnlyTheRecordsItWasWrittenFor)
{
    DataFixture d;
    for (int r = 1; r <= 120; ++r)
        d.add(Record({r % 2 ? "odd" : "even", "x", 0, false, "", 0}));
    // Written at 100 records: it says "idx" where the records say odd/even,
    // with one line of letters, one overlong line and two lines missing.
    QFile f(d.dir.path() + "/Name-0.inx");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line gives the record count the file was written for, and the lines after it run
    // from record 100 down to 3. Records 1 and 2, and 101 to 120, are therefore read from the
    // records themselves.
    f.write("100\n");
    for (int p = 100; p >= 3; --p)
        f.write(p == 50 ? QByteArray(200000, 'z') + "\n" : QByteArray("idx\n"));
    f.close();
    PlainRequest q;
    q.item = Name;
    q.indexPath = f.fileName();
    q.term = "idx";
    // Of the 98 lines, the overlong one at 50 gives no hit, leaving 97 "idx" hits.
    EXPECT_EQ(RunPlainSearch(d.state, q).hits.size(), 97u); // 100 to 3 but 50
    q.term = "odd";
    const SearchOutcome odd = RunPlainSearch(d.state, q);
    std::vector<int> got;
    for (const Hit &h : odd.hits)
        got.push_back(h.record);
    // "odd" can only hit where the records are read directly, since the index lines for 3 to 100
    // say "idx": records 101 to 120, and records 1 and 2, of which only 1 is odd.
    EXPECT_EQ(got, (Hits{119, 117, 115, 113, 111, 109, 107, 105, 103, 101, 1}));

    // A number field's file with letters: those lines are skipped.
    QFile n(d.dir.path() + "/Amount-1.inx");
    ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    // This ascending file has no count line; its three lines stand for records 1, 2 and 3.
    n.write("5\nabc\n0\n");
    n.close();
    q.item = Amount;
    q.indexPath = n.fileName();
    q.ascending = true;
    q.term = "5";
    EXPECT_EQ(RunPlainSearch(d.state, q).hits.front().record, 1);
    q.term = "0";
    // All 120 amounts are 0, but record 1's line says 5 and record 2's letters are skipped with no
    // hit, giving 118.
    EXPECT_EQ(RunPlainSearch(d.state, q).hits.size(), 118u); // all but 1 (5) and 2 (letters)

    // A file cut short in its last line is not trusted at all.
    testsupport::WriteAll(n.fileName(), "5\n0\n5");
    // With no newline after the last line the whole file is ignored, so all 120 records are read
    // and every amount of 0 hits.
    EXPECT_EQ(RunPlainSearch(d.state, q).hits.size(), 120u);
}

// A number field's hit shows its value in the field's form, never in
// exponent form, whether it is read from the record or from an index line
// written in a decimal-comma locale; an empty date shows empty.
TEST(PlainSearch, HitValuesInTheFieldsFormFromRecordsAndIndexLines)
{
    // The German locale writes a decimal comma, so the expected shown values read "0,00001" and
    // "2,5", and index lines with commas count as numbers.
    testsupport::LocaleScope german(testsupport::German());
    const SearchItem Measure{FocusField, 0, 8, 1};
    const SearchItem Day{FocusField, 8, 8, 7};
    DataFixture d;
    for (const double v : {1e20, 1e-5, 2.5}) {
        QByteArray b(Length, ' ');
        b.replace(0, 8, BytesFromDouble(v));
        b.replace(8, 8, BytesFromCurrency(Currency::FromDouble(0)));
        d.add(b);
    }
    const auto values = [&](const SearchItem &item, const QString &term, const QString &index) {
        PlainRequest q;
        q.item = item;
        q.term = term;
        q.ascending = true;
        q.indexPath = index;
        std::vector<QString> out;
        for (const Hit &h : RunPlainSearch(d.state, q).hits)
            out.push_back(h.value);
        return out;
    };
    const std::vector<QString> shown{"100000000000000000000", "0,00001", "2,5"};
    EXPECT_EQ(values(Measure, ">0", {}), shown);
    // Index lines with blanks around them, CRLF ends and exponents still give the same shown
    // values.
    testsupport::WriteAll(d.dir.file("Measure-1.inx"), " 1E+20 \r\n 1E-05 \r\n 2,5 \r\n");
    EXPECT_EQ(values(Measure, ">0", d.dir.file("Measure-1.inx")), shown);
    EXPECT_EQ(values(Measure, "2,5", d.dir.file("Measure-1.inx")), std::vector<QString>{"2,5"})
        << "index lines read in the locale's form";
    // An all-zero date item reads as empty text.
    EXPECT_EQ(ItemText(Day, QByteArray(8, '\0')), "");
}

TEST(PlainSearch, SortedOrderLockedRecordsAndStop)
{
    DataFixture d;
    for (int r = 1; r <= 2000; ++r)
        d.add(Record({"same", "x", 0, false, "", 0}));
    // A sort's order for the first three positions; the rest is natural.
    const std::vector<int> order = {7, 3, 5};
    PlainRequest q;
    q.item = Name;
    q.term = "same";
    q.ascending = true;
    q.order = &order;
    const SearchOutcome sorted = RunPlainSearch(d.state, q);
    ASSERT_EQ(sorted.hits.size(), 2000u);
    EXPECT_EQ(sorted.hits[0].record, 7);
    EXPECT_EQ(sorted.hits[2].record, 5);
    // Positions past the order's length are read in record order, so the fourth hit is record 4.
    EXPECT_EQ(sorted.hits[3].record, 4);

    // Another copy holds record 9: it reads as blanks.
    StoreState other = d.state;
    DataSet locker(other);
    // Locking one byte at LockOffsetOf(9) holds record 9. Its blanks miss "same", giving 1999
    // hits, while an empty term still hits all 2000.
    ASSERT_TRUE(locker.handle().tryLock(locker.LockOffsetOf(9), 1));
    q.order = nullptr;
    const SearchOutcome all = RunPlainSearch(d.state, q);
    EXPECT_EQ(all.hits.size(), 1999u);
    q.term = "";
    EXPECT_EQ(RunPlainSearch(d.state, q).hits.size(), 2000u);

    int calls = 0;
    // The callback returns false once position reaches 1200; it is called twice in all, and the
    // 1199 hits made before the stop are kept.
    q.progress = [&](int hits, int position) {
        ++calls;
        return position < 1200;
    };
    const SearchOutcome stopped = RunPlainSearch(d.state, q);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(stopped.hits.size(), 1199u);
}

// A scrambled data set gives every kind of search the hits, the shown
// values and the hit records (unscrambled) that the same plain data set
// gives, a record held by another copy reading as blanks in both.
TEST(PlainSearch, AScrambledDataSetSearchesAsThePlainOne)
{
    DataFixture plain(false), scrambled(true);
    plain.addRows();
    scrambled.addRows();
    const auto run = [](DataFixture &d, const SearchItem &item, const char *term, bool whole,
                        std::vector<SearchItem> multi) {
        PlainRequest q;
        q.term = QString::fromUtf8(term);
        q.item = item;
        q.wholeRecord = whole;
        q.multi = std::move(multi);
        q.ascending = true;
        q.scrambled = d.scrambled;
        return Collect(d.state, q);
    };
    // Each case also gives the hit count on the plain data set, so two equal but empty results
    // would still fail.
    const struct {
        SearchItem item;
        const char *term;
        bool whole;
        std::vector<SearchItem> multi;
        size_t hits;
    } cases[] = {
        {Name, "red", false, {}, 3},       {Name, "r?d*", false, {}, 1},    {Name, "", false, {}, 5},
        {City, "lyon", false, {}, 2},      {Amount, ">4", false, {}, 3},    {Paid, "1", false, {}, 2},
        {Start, "9.30", false, {}, 2},     {Due, ">01/02/2020", false, {}, 3}, {Name, "lyon", true, {}, 2},
        {{}, "red", false, {Name, City}, 3},
    };
    const auto check = [&](const char *when) {
        for (const auto &c : cases) {
            const Found a = run(plain, c.item, c.term, c.whole, c.multi);
            EXPECT_EQ(a.records.size(), c.hits) << c.term << when;
            // Found compares records, values and bytes together, so the scrambled run must hand
            // back the same unscrambled records as the plain one.
            EXPECT_TRUE(a == run(scrambled, c.item, c.term, c.whole, c.multi)) << c.term << when;
        }
    };
    check("");

    // Another copy holds record 3 of each.
    StoreState plainOther = plain.state, scrambledOther = scrambled.state;
    DataSet plainLocker(plainOther), scrambledLocker(scrambledOther);
    ASSERT_TRUE(plainLocker.handle().tryLock(plainLocker.LockOffsetOf(3), 1));
    ASSERT_TRUE(scrambledLocker.handle().tryLock(scrambledLocker.LockOffsetOf(3), 1));
    const Found blanks = run(scrambled, Name, "", false, {});
    ASSERT_EQ(blanks.records.size(), 5u);
    // Record 3 is the third hit of an empty name search, so its bytes sit at index 2.
    EXPECT_EQ(blanks.bytes[2], QByteArray(Length, ' '));
    EXPECT_TRUE(blanks == run(plain, Name, "", false, {}));
}

// Past the hits whose values are wanted, every kind of search still counts
// each hit, in order, with no value and no record.
TEST(PlainSearch, HitsPastTheWantedValuesAreOnlyCounted)
{
    DataFixture d(true);
    d.addRows();
    const Case cases[] = {{Name, "", {1, 2, 3, 4, 5}}, {Amount, "<>0", {1, 3, 4, 5}}, {Due, ">01/02/2020", {3, 4, 5}}};
    for (const auto &c : cases) {
        PlainRequest q;
        q.item = c.item;
        q.term = QString::fromUtf8(c.term);
        q.ascending = true;
        q.scrambled = true;
        // Only the first two hits carry a value and record bytes; later hits still reach the sink
        // in order, but empty.
        q.valuesWanted = 2;
        const Found f = Collect(d.state, q);
        ASSERT_EQ(f.records, c.hits) << c.term;
        EXPECT_FALSE(f.values[1].isEmpty()) << c.term;
        // The record handed over is unscrambled, equal to the plain Record of its row.
        EXPECT_EQ(f.bytes[1], Record(Rows[size_t(c.hits[1] - 1)])) << c.term;
        for (size_t i = 2; i < f.values.size(); ++i) {
            EXPECT_TRUE(f.values[i].isEmpty()) << c.term;
            EXPECT_TRUE(f.bytes[i].isEmpty()) << c.term;
        }
    }
}

// A search with patterns, or of whole records, finds in the stored records
// the hits that the text matcher finds in the texts: lists with "]" and
// "!", a list left open, ranges, "#", "or", blanks at a field's end and
// Latin-1 capitals in a whole record.
TEST(PlainSearch, PatternsAndWholeRecordsFindWhatTheMatcherFinds)
{
    const char *const names[] = {"x", "]x", "a[b", "Red", "r]d", "bed 42", "[!]", "Zed-9", "tow", "TOWN 4", "\xC9T\xC9"};
    const char *const terms[] = {"[]x]", "[!]x]", "]x*", "a[b", "r[a-z]d", "[!r]ed*", "*[]]*", "r]*", "*#",
                                 "t?w*", "town 4*", "*d or x*", "e[d-f]+*d*", "[!]", "[", "*", "red ", "x + 4",
                                 "\xC9t\xC9", "*\xC9*"};
    for (bool scramble : {false, true}) {
        DataFixture d(scramble);
        for (const char *name : names)
            d.add(Record({name, "", 0, false, "", 0}));
        for (const char *term : terms)
            for (bool whole : {false, true}) {
                // Term and texts are both lower-cased before matching, so the expected hits ignore
                // letter case.
                const QString t = QString::fromLatin1(term).toLower();
                const TextMatcher matcher(t);
                Hits expected;
                for (int r = 1; r <= int(std::size(names)); ++r) {
                    const QByteArray record = Record({names[r - 1], "", 0, false, "", 0});
                    // A whole-record text is all 80 bytes read as Latin-1, the binary amount and
                    // date bytes included; otherwise it is only the name item's text.
                    const QString text = whole ? QString::fromLatin1(record) : TextFromItem(record.left(20));
                    if (matcher.matches(text.toLower()))
                        expected.push_back(r);
                }
                EXPECT_EQ(d.find(Name, t, true, whole), expected)
                    << term << (whole ? " whole" : "") << (scramble ? " scrambled" : "");
            }
    }
}

// A select over the data set hits the records that meet its conditions,
// with patterns and letter case on text items, numbers beside them, and a
// scrambled data set.
TEST(SelectSearch, HitsTheRecordsThatMeetTheConditions)
{
    const std::vector<QueryObject> objects = {{QueryObject::Field, 1, "name", 0, 0, 20, "Name"},
                                              {QueryObject::Combo, 1, "city", 0, 20, 20, "City"},
                                              {QueryObject::Field, 2, "amount", 2, 40, 8, "Amount"}};
    const char *const queries[] = {"select * where name=red*",      "select * where name=*red",
                                   "select * where name=[]x]*",     "select * where city=l?on amount>1",
                                   "select * where city=*o* name=*e*", "select * where name='Red oak'",
                                   "select * where name<>green",    "select * where name=*[!a-z]*",
                                   "select * where city=",          "select * where amount<0"};
    const Row more[] = {{"]x red", "Lyon", 3, false, "", 0}, {"RED Oak", "LYON", 1, true, "", 0}};
    const auto recordOf = [&](int r) {
        const int n = int(std::size(Rows));
        return Record(r <= n ? Rows[r - 1] : more[r - n - 1]);
    };
    for (bool scramble : {false, true}) {
        DataFixture d(scramble);
        d.addRows();
        for (const Row &r : more)
            d.add(Record(r));
        for (const char *query : queries)
            for (bool caseMatching : {false, true}) {
                QString term = QString::fromUtf8(query);
                // Without case matching the whole query is lower-cased, field names and values
                // alike.
                if (!caseMatching)
                    term = term.toLower();
                const CompiledQuery q = ParseQuery(term, objects, {});
                Hits expected;
                // The expected hits come from RecordMeets over the plain records built by
                // recordOf, and RunSelect must give the same from the stored ones.
                for (int r = 1; r <= d.state.RecordCount; ++r)
                    if (RecordMeets(q.conditions, recordOf(r), caseMatching))
                        expected.push_back(r);
                Hits hits;
                std::vector<QByteArray> records;
                RunSelect(d.state, scramble, q, caseMatching, true, nullptr, {},
                          [&](const Hit &h, QByteArrayView record) {
                              hits.push_back(h.record);
                              records.push_back(record.toByteArray());
                          });
                EXPECT_EQ(hits, expected) << query << (caseMatching ? " matching case" : "")
                                          << (scramble ? " scrambled" : "");
                for (size_t i = 0; i < records.size(); ++i)
                    EXPECT_EQ(records[i], recordOf(hits[i])) << query << " hands its records unscrambled";
                // Each query except the empty-city one must hit something without case matching,
                // so the agreement is not between two empty lists.
                if (!caseMatching && std::strcmp(query, "select * where city=") != 0) {
                    EXPECT_FALSE(expected.empty()) << query;
                }
            }
    }
}

// Find with the object's index file finds what it finds without one: the
// same hits in the same order, with the same values and records, for every
// kind of object and term, either way, with and without letter case, in an
// English and a German locale, plain and scrambled, also past the values
// wanted.
TEST(PlainSearch, AnIndexFileFindsWhatTheRecordsFind)
{
    const SearchItem Time{FocusField, 49, 8, 10};
    const char *const names[] = {"Harbour", "red oak", "M\xFCller", "M\xDCLLER", "blue red", "+red",
                                 "Green",   "\xC9T\xC9 x", "",       "r]d 42"};
    const char *const cities[] = {"London", "Lyon", "Paris", "lyon"};
    const char *const times[] = {"09:30", "21:30", "10:00", ""};
    const struct {
        SearchItem item;
        IndexItem index;
        std::vector<const char *> terms;
    } objects[] = {
        {Name, {IndexItem::Text, 0, 20, "Name"},
         {"red", "RED", "M\xFCller", "m\xFCller", "\xE9t\xE9", "r?d*", "*LL*", "red or green", "blue + red", "",
          "[!r]*", "r]d #*", "zzz"}},
        {City, {IndexItem::Text, 20, 20, "City"}, {"lyon", "Lyon", "l*", "on"}},
        {Amount, FieldIndexItem(2, 40, 8, "Amount"), {">4", "2.5", "2,5", "<>0", "-7.5", "-7,5", "0><5"}},
        {Paid, {IndexItem::Check, 48, 1, "Paid"}, {"1", "<>1", ">=0"}},
        {Time, {IndexItem::Text, 49, 8, "Time"}, {"9.30", "930", "<12"}},
        {Due, FieldIndexItem(7, 65, 8, "Due"), {">01/02/2020", "01/05/2020", "<02.01.2020", "05.01.2020", "jan"}},
    };
    for (const bool german : {false, true}) {
        // The German scope lives only for its pass of the outer loop; the English pass sets no
        // locale.
        std::optional<testsupport::LocaleScope> locale;
        if (german)
            locale.emplace(testsupport::German());
        for (const bool scramble : {false, true}) {
            DataFixture d(scramble, 700); // three part files
            // Values cycle with r. For r = 5 the name is "+red", the city "Lyon", the amount (5 %
            // 7 - 3) * 2.5 = 5, paid false, the time "21:30" and the due 43831 + 5 + 0.25.
            for (int r = 1; r <= 1500; ++r)
                d.add(Record({names[r % std::size(names)], cities[r % std::size(cities)], (r % 7 - 3) * 2.5,
                              r % 3 == 0, times[r % std::size(times)], 43831 + r % 10 + (r % 4) * 0.25}));
            int hits = 0;
            for (const auto &o : objects) {
                // Index files for each object are written before its terms are searched; each
                // search then runs first without and then with the index file for its direction.
                ASSERT_EQ(WriteIndexFiles(d.state, scramble, o.index, 0, {}).result, IndexOutcome::Written);
                for (const char *term : o.terms)
                    for (const bool caseMatching : {false, true})
                        for (const bool ascending : {false, true})
                            for (const int wanted : {std::numeric_limits<int>::max(), 50}) {
                                PlainRequest q;
                                q.item = o.item;
                                q.term = QString::fromLatin1(term);
                                if (!caseMatching)
                                    q.term = q.term.toLower();
                                q.caseMatching = caseMatching;
                                q.ascending = ascending;
                                q.scrambled = scramble;
                                q.valuesWanted = wanted;
                                int progressed = 0;
                                // The callback never stops the search; it only counts calls, which
                                // must come out the same with and without the index.
                                q.progress = [&](int, int) { return ++progressed > 0; };
                                const Found records = Collect(d.state, q);
                                const int progressWithout = progressed;
                                progressed = 0;
                                q.indexPath = IndexFilePath(d.state.Paths.IndexPrefix, o.index.tag, ascending);
                                ASSERT_TRUE(QFile::exists(q.indexPath));
                                const Found indexed = Collect(d.state, q);
                                EXPECT_TRUE(indexed == records)
                                    << term << (caseMatching ? " case" : "") << (ascending ? " up" : " down")
                                    << (german ? " German" : "") << (scramble ? " scrambled" : "") << " wanted "
                                    << wanted << ": " << indexed.records.size() << " hits with the index, "
                                    << records.records.size() << " without";
                                EXPECT_EQ(progressed, progressWithout) << term;
                                hits += int(records.records.size());
                            }
            }
            // Across all objects and terms the searches must find more than 20000 hits, so that
            // matching empty results cannot pass.
            EXPECT_GT(hits, 20000) << "the table finds records";
        }
    }
}
