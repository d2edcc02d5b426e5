/*
 * Checks the helpers behind the field dialog's type box without any dialog. ApplyFieldType
 * rewrites a FieldBox's type, text, MaxLength and NoDefaultDate for a new type at a given now, and
 * DayControlsFor tells which day controls a type turns on. FieldTypeEntry builds the type list
 * captions, and ReadDayOffset and ReadEmailNameField parse typed numbers. Now() fixes the current
 * time so that date texts can be predicted, and LocaleScope switches each case between English and
 * German formats.
 */
#include "designer/dialogs/FieldTypeChange.h"

#include "platform/DateSerial.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::dialogs;
using testsupport::LocaleScope;

namespace {

// Wednesday 4 March 2026, 10:30.
double Now() { return platform::ToDateSerial(QDateTime(QDate(2026, 3, 4), QTime(10, 30))); }

// One conversion: the locale, the old type and text, the day offset, the new type, and the text
// and MaxLength expected afterwards.
struct TypeCase {
    const char *locale; // "en" or "de"
    int from;
    QString text;
    int days;
    int to;
    QString expectedText;
    int expectedLength;
};

TEST(FieldTypeChange, TextAndLengthPerTypeInTwoLocales)
{
    // For example, "1234.5" to type 5 rounds to a whole number with a group separator, "1,235" in
    // English and "1.235" in German, and to type 3 it takes three decimals.
    const TypeCase cases[] = {
        // The number is read up to the group separator.
        {"en", 0, "1,234.5", 0, 2, "1.00", 12},
        {"de", 0, "1,234.5", 0, 2, "1,00", 12},
        {"en", 0, "1234.5", 0, 3, "1,234.500", 12},
        {"en", 0, "1234.5", 0, 5, "1,235", 10},
        {"de", 0, "1234.5", 0, 5, "1.235", 10},
        {"en", 0, "3.25abc", 0, 1, "3.25", 10},
        {"de", 0, "3.25", 0, 1, "3,25", 10},
        // An empty box: "0" for a number, still empty for the others.
        {"en", 0, "", 0, 1, "0", 10},
        {"en", 0, "", 0, 2, "", 12},
        {"en", 0, "", 0, 4, "", 12},
        {"en", 0, "", 0, 5, "", 10},
        {"en", 1, "12", 0, 0, "12", 30},
        // Dates and times from now plus the day offset.
        {"en", 0, "x", 0, 6, "3/4/2026 10:30:00 AM", 30},
        {"en", 0, "x", 7, 6, "3/11/2026 10:30:00 AM", 30},
        {"en", 0, "x", 0, 7, "3/4/2026", 10},
        {"de", 0, "x", 0, 7, "04.03.2026", 10},
        {"en", 0, "x", -4, 9, "Saturday, February 28, 2026", 30},
        {"en", 0, "x", 0, 10, "00:00", 5},
        {"en", 0, "x", 0, 12, "00:00:00", 8},
        {"en", 0, "x", 0, 14, "2026", 4},
        {"en", 0, "x", 0, 15, "03", 2},
        {"en", 0, "x", 31, 17, "April", 9},
        {"de", 0, "x", 0, 20, "Mittwoch", 9},
        {"en", 0, "x", 0, 21, "4", 2},
    };
    // Each case builds a fresh FieldBox under its own locale, so no case sees the text left by
    // another.
    for (const TypeCase &c : cases) {
        LocaleScope locale(QString::fromLatin1(c.locale) == "de" ? testsupport::German() : testsupport::English());
        FieldBox f;
        f.FieldType = c.from;
        f.Text = c.text;
        f.FieldDayOffset = c.days;
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.from << " -> " << c.to << " '" << c.text.toStdString()
                                        << "'");
        EXPECT_TRUE(ApplyFieldType(f, c.to, Now()));
        EXPECT_EQ(f.FieldType, c.to);
        EXPECT_EQ(f.Text, c.expectedText);
        EXPECT_EQ(f.MaxLength, c.expectedLength);
    }
}

TEST(FieldTypeChange, TheStoredTypeOrNoTypeChangesNothing)
{
    FieldBox f;
    f.FieldType = 7;
    f.Text = QStringLiteral("typed");
    f.MaxLength = 25;
    f.NoDefaultDate = 1;
    const FieldBox before = f;
    for (int type : {7, -1, 23}) {
        // ApplyFieldType returns false and leaves every member alone when the new type is the
        // stored 7 or lies outside the list, as -1 and 23 do.
        EXPECT_FALSE(ApplyFieldType(f, type, Now()));
        EXPECT_EQ(f, before);
    }
}

TEST(FieldTypeChange, NoDefaultDateKeptOnlyWhereTheTypeKeepsIt)
{
    // Type 7 is skipped because it is the stored type and would change nothing; every other type
    // from 0 to 22 is checked on a fresh box.
    for (int type = 0; type <= 22; ++type) {
        if (type == 7)
            continue;
        FieldBox f;
        f.FieldType = 7;
        f.NoDefaultDate = 1;
        ApplyFieldType(f, type, Now());
        const bool kept = type == 5 || (type >= 6 && type <= 9) || type >= 19;
        EXPECT_EQ(f.NoDefaultDate, kept ? 1 : 0) << "type " << type;
    }
}

TEST(FieldTypeChange, DaysBoxAndNoDateBoxFollowTheType)
{
    // Types 6 to 9 turn both controls on, 13 and 22 only the first, and 0, 10 and 11 neither.
    EXPECT_EQ(DayControlsFor(0), (DayControls{false, false}));
    EXPECT_EQ(DayControlsFor(6), (DayControls{true, true}));
    EXPECT_EQ(DayControlsFor(9), (DayControls{true, true}));
    EXPECT_EQ(DayControlsFor(10), (DayControls{false, false}));
    EXPECT_EQ(DayControlsFor(11), (DayControls{false, false}));
    EXPECT_EQ(DayControlsFor(13), (DayControls{true, false}));
    EXPECT_EQ(DayControlsFor(22), (DayControls{true, false}));
}

TEST(FieldTypeChange, TypeListEntriesFromTheLanguageTexts)
{
    // The text source is replaced by one giving "T" and the number, so the results show which text
    // each type uses: 243 and 244 for types 0 and 1, a shared 245 with a decimal pattern for types
    // 2 and 4, type plus 241 from type 5 on, and an empty string for 23.
    const auto text = [](int n) { return QStringLiteral("T%1").arg(n); };
    EXPECT_EQ(FieldTypeEntry(0, text), QStringLiteral("T243"));
    EXPECT_EQ(FieldTypeEntry(1, text), QStringLiteral("T244"));
    EXPECT_EQ(FieldTypeEntry(2, text), QStringLiteral("T245 0.00"));
    EXPECT_EQ(FieldTypeEntry(4, text), QStringLiteral("T245 0.0000"));
    EXPECT_EQ(FieldTypeEntry(5, text), QStringLiteral("T246"));
    EXPECT_EQ(FieldTypeEntry(22, text), QStringLiteral("T263"));
    EXPECT_EQ(FieldTypeEntry(23, text), QString());
}

TEST(FieldTypeChange, DaysAndEmailNameReadAsWholeSixteenBitNumbers)
{
    struct Case {
        QString text;
        int days;  // from a previous 9
        int email; // from a previous 9
    };
    // Both readers round half to even, so 2.5 gives 2 and 3.5 gives 4; they keep the previous 9
    // when the number does not fit in 16 bits, and give 0 for text with no number. Only
    // ReadEmailNameField accepts a leading upper-case F, so "F12" gives 12 there but 0 as a day
    // offset, and "f3" gives 0 in both.
    const Case cases[] = {
        {"2.5", 2, 2},
        {"3.5", 4, 4},
        {"-3", -3, -3},
        {"", 0, 0},
        {"abc", 0, 0},
        {"F12", 0, 12},
        {"12", 12, 12},
        {"f3", 0, 0},
        {"1e5", 9, 9},
        {"-1e5", 9, 9},
        {"999999", 9, 9},
        {"32767", 32767, 32767},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ReadDayOffset(c.text, 9), c.days) << c.text.toStdString();
        EXPECT_EQ(ReadEmailNameField(c.text, 9), c.email) << c.text.toStdString();
    }
}

} // namespace
