#include "platform/DateSerial.h"
#include "platform/Format.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::LocaleScope;

namespace {

struct NumberCase {
    double value;
    const char *format;
    const char *english;
    const char *german;
};

double Serial(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return ToDateSerial(QDateTime(QDate(y, m, d), QTime(h, mi, s)));
}

} // namespace

TEST(Format, NumbersInTwoLocales)
{
    const NumberCase cases[] = {
        {1234.5, "0.00", "1234.50", "1234,50"},
        {2.675, "0.00", "2.68", "2,68"},     // decimal halves round away from zero
        {-2.5, "0", "-3", "-3"},
        {1234567.891, "#,##0.00", "1,234,567.89", "1.234.567,89"},
        {0.5, "#.##", ".5", ",5"},
        {0, "0.00;(0.00);\"zero\"", "zero", "zero"},
        {-4, "0.00;(0.00)", "(4.00)", "(4,00)"},
        {0.256, "0.0%", "25.6%", "25,6%"},
        {1234.5, "Standard", "1,234.50", "1.234,50"},
        {1234.5, "Fixed", "1234.50", "1234,50"},
        {0.125, "Percent", "12.50%", "12,50%"},
        {12345, "0.00E+00", "1.23E+04", "1,23E+04"},
        {0, "Yes/No", "No", "No"},
    };
    for (const NumberCase &c : cases) {
        {
            LocaleScope en(testsupport::English());
            EXPECT_EQ(FormatNumber(c.value, c.format), c.english) << c.format;
        }
        LocaleScope de(testsupport::German());
        EXPECT_EQ(FormatNumber(c.value, c.format), c.german) << c.format;
    }
}

TEST(Format, GeneralFixedAndCurrencyForms)
{
    {
        LocaleScope en(testsupport::English());
        EXPECT_EQ(DecimalSeparator(), '.');
        EXPECT_EQ(GeneralNumber(0.1 + 0.2), "0.3");
        EXPECT_EQ(GeneralNumber(1e15), "1E+15");
        EXPECT_EQ(GeneralNumber(123456789012345.0), "123456789012345");
        EXPECT_EQ(GeneralNumber(0.0001), "0.0001");
        EXPECT_EQ(GeneralNumber(0.00001), "1E-05");
        EXPECT_EQ(GeneralNumber(-0.0), "0");
        // The plain decimal form never goes over to exponent form.
        EXPECT_EQ(DecimalNumber(1e20), "100000000000000000000");
        EXPECT_EQ(DecimalNumber(0.00001), "0.00001");
        EXPECT_EQ(DecimalNumber(-1.5e-7), "-0.00000015");
        EXPECT_EQ(DecimalNumber(123456.789), "123456.789");
        EXPECT_EQ(DecimalNumber(1.0 / 3), "0.333333333333333");
        EXPECT_EQ(DecimalNumber(-0.0), "0");
        EXPECT_EQ(FixedNumber(-1234.5, 2), "-1,234.50");
        EXPECT_EQ(FixedNumber(-0.001, 2), "0.00");
        EXPECT_EQ(FixedNumber(9.999, 2, false), "10.00");
        EXPECT_EQ(CurrencyText(1234.5, 2), "$1,234.50");
        EXPECT_EQ(CurrencyText(0, 2), "$0.00");
    }
    LocaleScope de(testsupport::German());
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(GeneralNumber(2.5), "2,5");
    EXPECT_EQ(DecimalNumber(-12345.25), "-12345,25");
    EXPECT_EQ(FixedNumber(1234.5, 0), "1.235");
    EXPECT_TRUE(CurrencyText(1234.5, 2).startsWith("1.234,50")) << CurrencyText(1234.5, 2).toStdString();
    EXPECT_TRUE(CurrencyText(0, 2).contains(QChar(0x20AC)));
}

TEST(Format, NamedAndUserDateForms)
{
    const double when = Serial(2026, 3, 7, 14, 5, 9);
    {
        LocaleScope en(testsupport::English());
        EXPECT_EQ(FormatDate(when, "Short Date"), "3/7/2026");
        EXPECT_EQ(FormatDate(when, "Medium Date"), "07-Mar-26");
        EXPECT_EQ(FormatDate(when, "Long Date"), "Saturday, March 7, 2026");
        EXPECT_EQ(FormatDate(when, "Short Time"), "14:05");
        EXPECT_EQ(FormatDate(when, "Medium Time"), "02:05 PM");
        EXPECT_EQ(FormatDate(when, "Long Time"), "2:05:09 PM");
        EXPECT_EQ(GeneralDate(when), "3/7/2026 2:05:09 PM");
        EXPECT_EQ(GeneralDate(Serial(2026, 3, 7)), "3/7/2026");
        EXPECT_EQ(GeneralDate(0.75), "6:00:00 PM") << "the time alone when the day part is zero";
        EXPECT_EQ(FormatDate(when, "dd-mm-yyyy hh:mm:ss"), "07-03-2026 14:05:09");
        EXPECT_EQ(FormatDate(when, "hh:nn:ss"), "14:05:09");
        EXPECT_EQ(FormatDate(when, "mmmm d, yyyy"), "March 7, 2026");
        EXPECT_EQ(FormatDate(when, "ddd dddd"), "Sat Saturday");
        EXPECT_EQ(FormatDate(when, "h:mm am/pm"), "2:05 pm");
        EXPECT_EQ(FormatDate(when, "\"Day\" y q"), "Day 66 1");
        EXPECT_EQ(FormatDate(when, "mm/dd/yy"), "03/07/26");
    }
    LocaleScope de(testsupport::German());
    EXPECT_EQ(FormatDate(when, "Short Date"), "07.03.2026");
    EXPECT_EQ(FormatDate(when, "Long Time"), "14:05:09");
    EXPECT_EQ(FormatDate(when, "dd/mm/yyyy"), "07.03.2026") << "\"/\" is the locale's date separator";
    EXPECT_EQ(FormatDate(when, "mmmm"), "März");
}

TEST(Format, WeekdayAndWeekNumbers)
{
    struct Case { QDate date; const char *w; const char *ww; };
    const Case cases[] = {
        {QDate(2026, 1, 1), "5", "1"},   // a Thursday
        {QDate(2026, 1, 3), "7", "1"},   // Saturday closes week 1
        {QDate(2026, 1, 4), "1", "2"},   // Sunday opens week 2
        {QDate(2026, 12, 31), "5", "53"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FormatDate(ToDateSerial(c.date), "w"), c.w) << c.date.toString().toStdString();
        EXPECT_EQ(FormatDate(ToDateSerial(c.date), "ww"), c.ww) << c.date.toString().toStdString();
    }
}

TEST(Format, ReadingDatesBackInTwoLocales)
{
    struct Case { const char *text; double serial; };
    {
        LocaleScope en(testsupport::English());
        const Case cases[] = {
            {"3/7/2026", Serial(2026, 3, 7)},
            {"03-07-26", Serial(2026, 3, 7)},
            {"07-Mar-26", Serial(2026, 3, 7)},
            {"Saturday, March 7, 2026", Serial(2026, 3, 7)},
            {"3/7/2026 2:05:09 PM", Serial(2026, 3, 7, 14, 5, 9)},
            {"2026-03-07", Serial(2026, 3, 7)},
            {"13/1/2020", Serial(2020, 1, 13)}, // no 13th month: read the other way
            {"14:30", ToTimeSerial(QTime(14, 30))},
            {"12:00 AM", 0},
            {"1/1/99", Serial(1999, 1, 1)},
        };
        for (const Case &c : cases) {
            double s = -1;
            EXPECT_TRUE(ReadDate(c.text, &s)) << c.text;
            EXPECT_DOUBLE_EQ(s, c.serial) << c.text;
        }
        for (const char *bad : {"", "abc", "2/30/2026", "13/13/2020", "25:00", "1/2/3/4", "12 apples"}) {
            double s = 0;
            EXPECT_FALSE(ReadDate(bad, &s)) << bad;
        }
    }
    LocaleScope de(testsupport::German());
    const Case cases[] = {
        {"07.03.2026", Serial(2026, 3, 7)},
        {"7.3.26 14:05", Serial(2026, 3, 7, 14, 5)},
        {"Samstag, 7. März 2026", Serial(2026, 3, 7)},
    };
    for (const Case &c : cases) {
        double s = -1;
        EXPECT_TRUE(ReadDate(c.text, &s)) << c.text;
        EXPECT_DOUBLE_EQ(s, c.serial) << c.text;
    }
}

// Dates with the month's name, as the short date and the general date of
// many locales write them, with and without a time; a year left out is
// this year.
TEST(Format, ReadingDatesWithMonthNames)
{
    struct Case { const char *text; double serial; };
    {
        LocaleScope en(testsupport::English());
        const int year = QDate::currentDate().year();
        const Case cases[] = {
            {"3 Feb 1971", Serial(1971, 2, 3)},
            {"03-Feb-1971", Serial(1971, 2, 3)},
            {"3 February, 1971", Serial(1971, 2, 3)},
            {"1971 Feb 3", Serial(1971, 2, 3)},
            {"3 Feb 29", Serial(2029, 2, 3)},
            {"3 Feb 71", Serial(1971, 2, 3)},
            {"13 Dec 2025 08:15:07", Serial(2025, 12, 13, 8, 15, 7)},
            {"13 Dec 2025 8:15 PM", Serial(2025, 12, 13, 20, 15)},
            {" 13 Dec 2025 ", Serial(2025, 12, 13)},
            {"Sat 7 Mar 2026", Serial(2026, 3, 7)},
            {"7 Mar", Serial(year, 3, 7)},
        };
        for (const Case &c : cases) {
            double s = -1;
            EXPECT_TRUE(ReadDate(c.text, &s)) << c.text;
            EXPECT_DOUBLE_EQ(s, c.serial) << c.text;
        }
        for (const char *bad : {"31 Feb 1971", "3 Foo 1971", "3 Feb 12345", "3 Feb 1971 25:00", "3 Feb Mar 1971",
                                "3 Feb 0099"}) {
            double s = 0;
            EXPECT_FALSE(ReadDate(bad, &s)) << bad;
        }
    }
    LocaleScope de(testsupport::German());
    double s = -1;
    EXPECT_TRUE(ReadDate("7. März 2026 14:05", &s));
    EXPECT_DOUBLE_EQ(s, Serial(2026, 3, 7, 14, 5));
}
