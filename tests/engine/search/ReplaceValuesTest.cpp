/*
 * Checks find-and-replace on item values. PrepareReplace turns a find and a replacement into a
 * PreparedReplace or a refusal. ReplacedItem applies a PreparedReplace to one stored item, and
 * ReplaceInRecords runs it over a data set. The tests cover text, whole-number, currency, number,
 * date and check items, the refusals, and a run over 450 scrambled records with a held record and
 * a stop.
 */
#include "engine/search/ReplaceValues.h"

#include "tests/engine/search/SmallDataSet.h"

#include "platform/DateReading.h"
#include "recordstore/DataSet.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"
#include "recordstore/ValuePacking.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace search;
using namespace recordstore;

namespace {

// Pads text with blanks to width; a longer text is not cut, since leftJustified keeps it whole
// unless asked to truncate.
QByteArray Padded(const char *text, int width)
{
    return QByteArray(text).leftJustified(width, ' ');
}

// Prepares the replacement, reporting any refusal as a test failure with the find text, then
// applies it; an empty optional means the stored bytes were left alone.
std::optional<QByteArray> Replace(const ReplaceItem &item, const QString &find, const QString &with, bool caseMatching,
                                  const QByteArray &stored)
{
    PreparedReplace r;
    EXPECT_EQ(PrepareReplace(item, find, with, caseMatching, r), ReplaceRefusal::None) << find.toStdString();
    return ReplacedItem(r, stored);
}

// Text items: every occurrence, with or without regard to case, the result
// padded or cut to the width; a blank also replaces the padding.
TEST(ReplaceValues, TextItems)
{
    const ReplaceItem text{ReplaceItem::Text, 0, 10};
    struct Case {
        const char *stored, *find, *with;
        bool caseMatching;
        const char *result; // nullptr: left alone
    };
    // Worked cases: "Banana" with each "a" made "aaa" grows to "Baaanaaanaaa", 12 characters,
    // which the 10-wide item cuts to "Baaanaaana". "BANANA" without case matching keeps the
    // letters between matches, giving "BononA".
    const Case cases[] = {
        {"Banana", "an", "on", false, "Bonona"},
        {"BANANA", "an", "on", true, nullptr},
        {"BANANA", "an", "on", false, "BononA"},
        {"Banana", "a", "aaa", false, "Baaanaaana"}, // cut at the width
        {"ab", " ", "_", false, "ab________"},
        {"Smith", "x", "y", false, nullptr},
    };
    for (const Case &c : cases) {
        const auto out = Replace(text, c.find, c.with, c.caseMatching, Padded(c.stored, 10));
        if (!c.result)
            EXPECT_FALSE(out.has_value()) << c.stored << " " << c.find;
        else
            EXPECT_EQ(out.value_or("?"), Padded(c.result, 10)) << c.stored << " " << c.find;
    }
}

// Value items match by value: whole numbers exactly, dates by day.
TEST(ReplaceValues, NumbersAndDates)
{
    const ReplaceItem whole = FieldReplaceItem(5, 0, 4);
    EXPECT_EQ(Replace(whole, "5", "6", false, BytesFromLong(5)), BytesFromLong(6));
    // Whole numbers match by value, not as text, so neither 55 nor -5 holds a match for "5".
    EXPECT_FALSE(Replace(whole, "5", "6", false, BytesFromLong(55)).has_value());
    EXPECT_FALSE(Replace(whole, "5", "6", false, BytesFromLong(-5)).has_value());

    const ReplaceItem money = FieldReplaceItem(2, 0, 8);
    EXPECT_EQ(Replace(money, "12.5", "13", false, BytesFromCurrency(Currency::FromDouble(12.5))),
              BytesFromCurrency(Currency::FromDouble(13)));
    const ReplaceItem number = FieldReplaceItem(1, 0, 8);
    EXPECT_EQ(Replace(number, "-2.5", "0", false, BytesFromDouble(-2.5)), BytesFromDouble(0));

    testsupport::LocaleScope english(testsupport::English());
    const ReplaceItem date = FieldReplaceItem(7, 0, 8);
    double day = 0, next = 0;
    ASSERT_TRUE(platform::ReadDate("1/2/2020", &day));
    ASSERT_TRUE(platform::ReadDate("1/3/2020", &next));
    // Half a day past the matching day still counts as that day; the replaced value is the next
    // day with no fraction, while a value a full day later is left alone.
    const QByteArray atNoon = BytesFromCurrency(Currency::FromDouble(day + 0.5));
    EXPECT_EQ(Replace(date, "1/2/2020", "1/3/2020", false, atNoon), BytesFromCurrency(Currency::FromDouble(next)));
    EXPECT_FALSE(Replace(date, "1/2/2020", "1/3/2020", false, BytesFromCurrency(Currency::FromDouble(day + 1))));

    const ReplaceItem check{ReplaceItem::Check, 0, 1};
    EXPECT_EQ(Replace(check, "1", "0", false, QByteArray(1, '\1')), QByteArray(1, '\0'));
}

TEST(ReplaceValues, Refusals)
{
    testsupport::LocaleScope english(testsupport::English());
    PreparedReplace r;
    const ReplaceItem text{ReplaceItem::Text, 0, 10};
    const ReplaceItem whole = FieldReplaceItem(5, 0, 4);
    const ReplaceItem date = FieldReplaceItem(8, 0, 8);
    // Unusable input is refused with Silent; only the date item names its refusal, as NotADate.
    EXPECT_EQ(PrepareReplace(text, "", "x", false, r), ReplaceRefusal::Silent);
    EXPECT_EQ(PrepareReplace(text, "x", "", false, r), ReplaceRefusal::Silent);
    EXPECT_EQ(PrepareReplace(whole, "abc", "1", false, r), ReplaceRefusal::Silent);
    EXPECT_EQ(PrepareReplace(whole, "1", "9999999999", false, r), ReplaceRefusal::Silent) << "overflows a Long";
    EXPECT_EQ(PrepareReplace(date, "1/2/2020", "1/3", false, r), ReplaceRefusal::NotADate) << "3 characters";
    EXPECT_EQ(PrepareReplace(date, "soon", "1/3/2020", false, r), ReplaceRefusal::NotADate);
}

// Over a data set: record-number order, progress every 100, a stop keeps
// what was written, a record another copy holds is skipped.
TEST(ReplaceValues, OverTheRecords)
{
    searchtest::SmallDataSet d("R.dat", 12);
    d.scrambled = true;
    for (int r = 1; r <= 450; ++r)
        d.write(Padded("Banana", 12));
    // A second DataSet over a copy of the state takes record 7's lock, so the run sees that record
    // as held by another copy.
    StoreState &state = d.state;
    DataSet files(state);
    StoreState other = state;
    DataSet locker(other);
    ASSERT_TRUE(locker.TryLockRecord(7));

    PreparedReplace r;
    ASSERT_EQ(PrepareReplace({ReplaceItem::Text, 0, 10}, "an", "on", false, r), ReplaceRefusal::None);
    std::vector<int> asked;
    // The callback is asked at every hundredth record and returns false at 300. The run stops
    // there before writing record 300: records 1 to 299, less the held record 7, give 298 writes.
    const ReplaceOutcome out = ReplaceInRecords(state, files, true, r, {}, [&](int record) {
        asked.push_back(record);
        return record < 300;
    });
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(asked, (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(out.written, 298) << "records 1 to 299 but the held one";
    EXPECT_EQ(out.held, 1);
    // Reads a record back through a fresh DataSet and unscrambles it, since the records were
    // written scrambled.
    auto plain = [&](int record) {
        QByteArray b = DataSet(state).ReadRecord(record);
        UnscrambleText(b);
        return b;
    };
    EXPECT_EQ(plain(1), Padded("Bonona", 12));
    EXPECT_EQ(plain(299), Padded("Bonona", 12));
    EXPECT_EQ(plain(300), Padded("Banana", 12));
    locker.UnlockRecord(7);
    // Once the lock is released, record 7 still reads "Banana": the held record was skipped, not
    // written later.
    EXPECT_EQ(plain(7), Padded("Banana", 12));
}

} // namespace
