// What leaving a field box makes of its text, by type, in an English and a
// German locale.

#include "formula/FieldEntry.h"

#include "platform/DateSerial.h"
#include "tests/support/TestSupport.h"

#include <QDate>

#include <gtest/gtest.h>

using formula::CheckLeavingField;
using formula::LeavingField;
using formula::LeftField;
using End = formula::LeftField::End;

namespace {

// Builds the state of a box of the given type as it is left after keys were typed into it.
// focusText and the date values keep their defaults, and showZero controls whether a zero result
// is shown.
LeavingField Typed(int type, const QString &text, bool showZero = false)
{
    LeavingField f;
    f.fieldType = type;
    f.text = text;
    f.keyTyped = true;
    f.showZeroValues = showZero;
    return f;
}

// The date serial of a calendar day, the form in which dateValue is compared.
double Serial(int y, int m, int d)
{
    return platform::ToDateSerial(QDate(y, m, d));
}

// One typed number with its expected text in English, and the same keys as typed in German with
// the German result.
struct NumberCase {
    int type;
    const char *typed;
    const char *english;
    const char *german; // the same keys typed in a German locale
    // Every case below sets this, so the German block always has a text to type.
    const char *germanTyped = nullptr;
};

} // namespace

TEST(FieldEntry, NumbersAreWorkedOutAndShownInTheTypesForm)
{
    // Types 1 and 5 show no places, type 2 shows two places with thousands groups, and type 3
    // shows three places. For type 5, 7/2 = 3.5 rounds to 4 and 5/2 = 2.5 rounds to 2. In English
    // "2,500" reads as two thousand five hundred, while the rows after the comment show "8,75"
    // read as 8.75.
    const NumberCase cases[] = {
        {1, "1.5*4", "6", "6", "1,5*4"},
        {2, "1.5*4", "6.00", "6,00", "1,5*4"},
        {5, "1.5*4", "6", "6", "1,5*4"},
        {3, "1/3", "0.333", "0,333", "1/3"},
        {1, "12/4", "3", "3", "12/4"},
        {5, "7/2", "4", "4", "7/2"}, // halves go to the even neighbour
        {5, "5/2", "2", "2", "5/2"},
        {2, "2,500", "2,500.00", "2.500,00", "2.500"},
        {2, "1234.5", "1,234.50", "1.234,50", "1234,5"},
        {5, "2147483647", "2,147,483,647", "2.147.483.647", "2147483647"}, // every 32-bit value exact
        {5, "-2147483648", "-2,147,483,648", "-2.147.483.648", "-2147483648"},
        {5, "2147483641", "2,147,483,641", "2.147.483.641", "2147483641"},
        {1, "10-4", "6", "6", "10-4"},
        {1, "3*-2", "-6", "-6", "3*-2"}, // a minus after an operator is a sign
        {1, "-5", "-5", "-5", "-5"},
        // Written the other way round, as on a computer of the other kind.
        {2, "8,75", "8.75", "8,75", "8.75"},
        {1, "1,5*4", "6", "6", "1.5*4"},
        {2, "1.234,5", "1,234.50", "1.234,50", "1,234.5"},
    };
    for (const NumberCase &c : cases) {
        {
            testsupport::LocaleScope english(testsupport::English());
            // Without focusText the typed text counts as changed, so the field is checked.
            const LeftField left = CheckLeavingField(Typed(c.type, QString::fromLatin1(c.typed)));
            EXPECT_EQ(left.end, End::Checked) << c.typed;
            EXPECT_EQ(left.text, QString::fromLatin1(c.english)) << "type " << c.type << ": " << c.typed;
        }
        {
            testsupport::LocaleScope german(testsupport::German());
            // The same case typed in the German way; only the shown text is compared here.
            const LeftField left = CheckLeavingField(Typed(c.type, QString::fromLatin1(c.germanTyped)));
            EXPECT_EQ(left.text, QString::fromLatin1(c.german)) << "German type " << c.type << ": " << c.germanTyped;
        }
    }
}

// A whole number beyond the 32 bits the field stores is refused, and the
// box's text at focus time comes back; the user is told the range.
TEST(FieldEntry, WholeNumbersTheFieldCannotHoldAreRefused)
{
    testsupport::LocaleScope english(testsupport::English());
    // 2147483647.5 is refused because, rounded half-to-even, it becomes 2147483648, one past the
    // largest 32-bit value.
    for (const char *typed : {"2147483648", "3000000000", "-2147483649", "99999999999999999999", "2147483647.5"}) {
        LeavingField f = Typed(5, QString::fromLatin1(typed));
        f.focusText = QStringLiteral("12");
        const LeftField left = CheckLeavingField(f);
        EXPECT_EQ(left.end, End::NumberRefused) << typed;
        EXPECT_EQ(left.text, "12") << typed;
    }
    // By contrast, .4 rounds down and fits.
    EXPECT_EQ(CheckLeavingField(Typed(5, QStringLiteral("2147483647.4"))).text, "2,147,483,647");
    EXPECT_EQ(formula::WholeNumberRefusedText(), "This box takes whole numbers from -2,147,483,648 to 2,147,483,647.");
    // Type 2 has no 32-bit bound, so three thousand million is shown in full.
    EXPECT_EQ(CheckLeavingField(Typed(2, QStringLiteral("3000000000"))).text, "3,000,000,000.00") << "only whole numbers";
}

// A number neither way reads is never taken for another: the box gets
// back what it held and the user is told how numbers are written.
TEST(FieldEntry, NumbersNeitherWayReadsAreRefused)
{
    for (const auto &locale : {testsupport::English(), testsupport::German()}) {
        testsupport::LocaleScope scope(locale);
        for (int type : {1, 2, 5}) {
            // These separators fit neither the English nor the German reading, in any of the three
            // number types.
            for (const char *typed : {"1,2,3", "1.2.3,4", "12,345,6"}) {
                LeavingField f = Typed(type, QString::fromLatin1(typed));
                f.focusText = QStringLiteral("7");
                const LeftField left = CheckLeavingField(f);
                EXPECT_EQ(left.end, End::NumberFormRefused) << typed << " type " << type;
                EXPECT_EQ(left.text, "7") << typed;
            }
        }
        EXPECT_FALSE(formula::ReadNumberEntry(2, QStringLiteral("1,2,3"))) << "a combo box keeps it as typed";
    }
    testsupport::LocaleScope english(testsupport::English());
    EXPECT_EQ(formula::NumberFormRefusedText(QStringLiteral("1,2,3")),
              "\"1,2,3\" cannot be read as a number: its \".\" and \",\" stand where no number has them. The box keeps "
              "what it held before; write numbers like 1,234.50.");
}

TEST(FieldEntry, ZeroNumbersShowOnlyWhenZerosAreShown)
{
    // "5-5" works out to 0, which every one of these number types shows empty unless zeros are
    // shown.
    for (int type : {1, 2, 4, 5}) {
        EXPECT_EQ(CheckLeavingField(Typed(type, QStringLiteral("5-5"))).text, "") << type;
        EXPECT_FALSE(CheckLeavingField(Typed(type, QStringLiteral("5-5"), true)).text.isEmpty()) << type;
    }
    EXPECT_EQ(CheckLeavingField(Typed(2, QStringLiteral("0"), true)).text, "0.00");
    // Type 5 rounds 0.4 to 0, so the box is left empty.
    EXPECT_EQ(CheckLeavingField(Typed(5, QStringLiteral("0.4"))).text, "") << "0 once rounded";
    // 0.001 is not zero before rounding, so type 2 shows it as 0.00 even without showing zeros.
    EXPECT_EQ(CheckLeavingField(Typed(2, QStringLiteral("0.001"))).text, "0.00") << "not 0 before rounding";
}

TEST(FieldEntry, TimesOfFixedLayoutAreReadByPosition)
{
    const struct {
        int type;
        const char *typed;
        const char *shown;
    } cases[] = {
        {10, "1:5", "01:00"},   {10, "00:75", "01:15"},     {10, "75:00", "15:00"},
        {12, "1:02:03", "01:02:03"}, {12, "123", "00:12:23"}, {12, "", "00:00:00"},
    };
    // focusText "x" makes every typed text differ from the text at focus time, so each one is
    // checked.
    for (const auto &c : cases) {
        LeavingField f = Typed(c.type, QString::fromLatin1(c.typed));
        f.focusText = QStringLiteral("x");
        const LeftField left = CheckLeavingField(f);
        EXPECT_EQ(left.end, End::Checked) << c.typed;
        EXPECT_EQ(left.text, QString::fromLatin1(c.shown)) << c.typed;
    }
    // 1:02:03 is 3723 seconds, read as a fraction of the 86400-second day.
    EXPECT_NEAR(formula::TimeByPosition(QStringLiteral("1:02:03")), 3723 / 86400.0, 1e-12);
}

TEST(FieldEntry, UnchangedTextAndEmptiedDatesDoNothingMore)
{
    LeavingField same = Typed(2, QStringLiteral("1.5*4"));
    same.focusText = same.text;
    // Equal to the focus text, the text is not reworked, so "1.5*4" is left as it stands.
    EXPECT_EQ(CheckLeavingField(same).end, End::Unchanged) << "unnormalised text left alone";

    // Emptying any of these date or time types ends as EmptiedDate and sets the held value to 0.
    for (int type : {6, 7, 9, 10, 11}) {
        LeavingField emptied = Typed(type, QString());
        emptied.focusText = QStringLiteral("12/13/2025");
        emptied.dateValue = Serial(2025, 12, 13);
        const LeftField left = CheckLeavingField(emptied);
        EXPECT_EQ(left.end, End::EmptiedDate) << type;
        EXPECT_EQ(left.dateValue, 0) << type;
    }
    // For these types the typed text comes back unchanged even though it is checked.
    for (int type : {0, 13, 22}) {
        const LeftField left = CheckLeavingField(Typed(type, QStringLiteral("1.5*4")));
        EXPECT_EQ(left.end, End::Checked) << "the formulas still run";
        EXPECT_EQ(left.text, "1.5*4") << type;
    }
}

TEST(FieldEntry, TypedDatesTakeTheDayOffsetInTheLocalesForms)
{
    LeavingField f = Typed(7, QStringLiteral("12/1/2025"));
    // The offset is added to the typed day: 12/1 plus 30 days gives 12/31.
    f.dayOffset = 30;
    LeftField left = CheckLeavingField(f);
    EXPECT_EQ(left.end, End::Checked);
    EXPECT_EQ(left.dateValue, Serial(2025, 12, 31));
    EXPECT_EQ(left.text, "12/31/2025");

    f.fieldType = 8;
    // Type 8 shows the same date as day, month abbreviation and two-digit year.
    EXPECT_EQ(CheckLeavingField(f).text, "31-Dec-25");

    // Changed with no key (pasted with the mouse): the value held moves on.
    LeavingField pasted = f;
    pasted.fieldType = 7;
    pasted.keyTyped = false;
    pasted.dateValue = Serial(2025, 1, 1);
    // The held 1/1/2025 plus 30 days gives 1/31, so the pasted text is not read.
    EXPECT_EQ(CheckLeavingField(pasted).dateValue, Serial(2025, 1, 31));

    testsupport::LocaleScope german(testsupport::German());
    // Under the German locale, dates are read and shown as day.month.year.
    LeavingField g = Typed(7, QStringLiteral("13.12.2025"));
    left = CheckLeavingField(g);
    EXPECT_EQ(left.dateValue, Serial(2025, 12, 13));
    EXPECT_EQ(left.text, "13.12.2025");
}

TEST(FieldEntry, ATextThatReadsAsNoTimeKeepsTheValue)
{
    LeavingField f = Typed(11, QStringLiteral("00:00"));
    // "00:00" reads as no time at all, so the held value is kept and shown as 06:00 PM.
    f.dateValue = 0.75; // 6 PM
    LeftField left = CheckLeavingField(f);
    EXPECT_EQ(left.dateValue, 0.75);
    EXPECT_EQ(left.text, "06:00 PM");

    f.dateValue = 0;
    left = CheckLeavingField(f);
    // With a held value of 0 there is nothing else to show, so the typed text stays.
    EXPECT_EQ(left.text, "00:00") << "nothing to show instead";
}

// A refused date puts back what the field held when it got the focus, and
// the day offset is not added to it again.
TEST(FieldEntry, UnreadableDatesAreRefusedAndTheFocusValueComesBack)
{
    LeavingField f = Typed(7, QStringLiteral("next friday"));
    f.focusText = QStringLiteral("12/1/2025");
    f.focusDateValue = Serial(2025, 12, 1);
    f.dateValue = f.focusDateValue;
    f.dayOffset = 30;
    // The held value goes back to the focus value of 12/1 without the 30 days, and the text goes
    // back to the focus text.
    LeftField left = CheckLeavingField(f);
    EXPECT_EQ(left.end, End::DateRefused);
    EXPECT_EQ(left.dateValue, Serial(2025, 12, 1));
    EXPECT_EQ(left.text, "12/1/2025");

    f.focusText.clear();
    f.focusDateValue = 0;
    left = CheckLeavingField(f);
    EXPECT_EQ(left.end, End::DateRefused);
    EXPECT_EQ(left.text, "") << "an empty field stays empty, not the zero date";

    // 12/31/9999 plus one day goes past the last day the calendar holds.
    LeavingField far = Typed(7, QStringLiteral("12/31/9999"));
    far.dayOffset = 1;
    EXPECT_EQ(CheckLeavingField(far).end, End::DateRefused) << "past the calendar's end";
}
