#include "platform/DateSerial.h"
#include "platform/Format.h"
#include "platform/LocaleDateForms.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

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
        // A carry out of the first digit adds a digit, and a group with it.
        EXPECT_EQ(FixedNumber(999999.995, 2), "1,000,000.00");
        EXPECT_EQ(FixedNumber(-999.9999, 0), "-1,000");
        // The longest numbers a double holds, with the most decimals.
        EXPECT_EQ(FixedNumber(1e300, 28, false), "1" + QString(300, u'0') + "." + QString(28, u'0'));
        EXPECT_EQ(FixedNumber(-1e300, 0).size(), 1 + 301 + 100);
        EXPECT_EQ(FormatNumber(0.5, "0." + QString(40, u'0')), "0.5" + QString(39, u'0'));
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

// Stored currency (four decimals) and whole numbers are shown from their
// integers; the text must be the one the double gives, digit for digit.
TEST(Format, FixedNumberOfUnitsEqualsTheDoubleForm)
{
    std::vector<qint64> units = {0, 1, -1, 5, -5, 49, 50, 51, -50, 4999, 5000, -5000, 9999, -9999, 99995,
                                 123456789, -123456789012345, 999999999999999, -999999999999999,
                                 1000000000000000, -1000000000000000, 123456789012345678,
                                 std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    std::mt19937_64 random(57);
    for (int i = 0; i < 2000; ++i)
        units.push_back(qint64(random() % 2000000000000000ULL) - 1000000000000000LL);
    for (int i = 0; i < 200; ++i)
        units.push_back(qint64(random() % 200000) - 100000);
    const auto check = [&] {
        for (const qint64 u : units) {
            for (int decimals = 0; decimals <= 4; ++decimals)
                for (const bool grouping : {true, false})
                    ASSERT_EQ(FixedNumberOfUnits(u, 4, decimals, grouping),
                              FixedNumber(double(u) / 10000.0, decimals, grouping))
                        << u << " to " << decimals;
            ASSERT_EQ(FixedNumberOfUnits(u, 0, 0), FixedNumber(double(u), 0)) << u;
        }
    };
    {
        LocaleScope en(testsupport::English());
        check();
    }
    LocaleScope de(testsupport::German());
    check();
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

// A Short Date field is ten characters long: the short date keeps its
// four-digit year within them in every locale, in the locale's order, and
// reads back as the same day.
TEST(Format, ShortDateFitsItsFieldInEveryLocale)
{
    struct Case {
        QLocale locale;
        const char *shown;
    };
    const Case cases[] = {
        {QLocale::c(), "28/12/2026"},                             // own form "d MMM yyyy" names the month
        {testsupport::English(), "12/28/2026"},
        {testsupport::German(), "28.12.2026"},
        {QLocale(QLocale::Hungarian, QLocale::Hungary), "2026.12.28"}, // own form "yyyy. MM. dd." is 13 long
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "28.12.2026"}, // own form ends in a quoted word
    };
    const double when = Serial(2026, 12, 28);
    for (const Case &c : cases) {
        LocaleScope scope(c.locale);
        const QString shown = FormatDate(when, "Short Date");
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.locale.name().toStdString();
        EXPECT_LE(shown.size(), 10) << c.locale.name().toStdString();
        double read = 0;
        EXPECT_TRUE(ReadDate(shown, &read)) << c.locale.name().toStdString();
        EXPECT_DOUBLE_EQ(read, when) << c.locale.name().toStdString();
        EXPECT_TRUE(FormatDate(Serial(2026, 3, 7), "Short Date").contains(QStringLiteral("2026")))
            << c.locale.name().toStdString();
    }
}

// Locales of every date order, mark, digit and calendar writing, for the
// tests that hold dates against the locale's own writing.
std::vector<QLocale> DateLocales()
{
    return {QLocale::c(),
            testsupport::English(),
            testsupport::German(),
            QLocale(QLocale::Hungarian, QLocale::Hungary),
            QLocale(QLocale::Bulgarian, QLocale::Bulgaria),
            QLocale(QLocale::Japanese, QLocale::Japan),
            QLocale(QLocale::Dutch, QLocale::Netherlands),
            QLocale(QLocale::Arabic, QLocale::Egypt),
            QLocale(QLocale::Hebrew, QLocale::Israel),
            QLocale(QLocale::Persian, QLocale::Iran),
            QLocale(QLocale::Chinese, QLocale::China),
            QLocale(QLocale::English, QLocale::UnitedKingdom)};
}

// The general date of a whole day is the locale's own writing of the short
// pattern, in every locale and for every year a date may have.
TEST(Format, AWholeDaysGeneralDateIsItsShortDate)
{
    const std::vector<QLocale> locales = DateLocales();
    std::vector<QDate> dates = {QDate(100, 1, 1), QDate(999, 12, 31), QDate(1000, 1, 1), QDate(1899, 12, 30),
                                QDate(2000, 2, 29), QDate(2026, 10, 5), QDate(9999, 12, 31)};
    for (int day = 0; day < 400; ++day)
        dates.push_back(QDate(1995, 1, 1).addDays(day * 37));
    for (const QLocale &locale : locales) {
        LocaleScope scope(locale);
        const QString pattern = QtPatternShortDate();
        for (const QDate &date : dates)
            EXPECT_EQ(GeneralDate(ToDateSerial(date)), QLocale().toString(date, pattern))
                << locale.name().toStdString() << ' ' << date.toJulianDay();
    }
}

// A command that holds the date forms writes and reads dates in the locale
// it began in; once the hold ends, a changed locale is followed again.
TEST(Format, HeldDateFormsKeepTheLocaleTheHoldBeganIn)
{
    LocaleScope en(testsupport::English());
    const QDate march7(2026, 3, 7);
    double read = 0;
    {
        const DateFormsHeld held;
        EXPECT_TRUE(ReadDate("3/7/2026", &read));
        LocaleScope de(testsupport::German());
        EXPECT_EQ(ShortDateText(march7), "3/7/2026");
        EXPECT_EQ(GeneralDate(ToDateSerial(march7)), "3/7/2026");
        EXPECT_TRUE(ReadDate("3/7/2026", &read));
        EXPECT_EQ(read, ToDateSerial(march7)) << "month first, as in the locale the hold began in";
    }
    LocaleScope de(testsupport::German());
    EXPECT_EQ(ShortDateText(march7), "07.03.2026");
    EXPECT_TRUE(ReadDate("07.03.2026", &read));
    EXPECT_EQ(read, ToDateSerial(march7)) << "day first, as the locale now reads dates";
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

// A short date is written as the locale writes it from its pattern, in
// locales of every order, mark and digit, for days of every width, years
// of fewer and more than four digits, and the day that is no date.
TEST(Format, ShortDatesAreWrittenAsTheLocaleWritesThem)
{
    const std::vector<QLocale> locales = DateLocales();
    std::vector<QDate> days = {QDate(), QDate(100, 1, 1), QDate(999, 12, 31), QDate(1000, 1, 1),
                               QDate(1899, 12, 30), QDate(9999, 12, 31), QDate(2026, 12, 28)};
    for (QDate d(1999, 12, 25); d < QDate(2001, 1, 10); d = d.addDays(3))
        days.push_back(d);
    for (const QLocale &locale : locales) {
        LocaleScope scope(locale);
        const QString pattern = platform::QtPatternShortDate();
        for (const QDate &d : days)
            EXPECT_EQ(platform::ShortDateText(d), QLocale().toString(d, pattern))
                << locale.name().toStdString() << ' ' << pattern.toStdString() << ' ' << d.toJulianDay();
    }
}
