/*
 * Table-driven tests of number reading and formatting. ParsePointNumber reads only a whole text
 * written with "."; Val takes whatever number leads a text. ReadNumber and DecimalSeparator use
 * the current default locale, which LocaleScope sets for each case. FifteenDigits splits a double
 * into fifteen rounded significant digits and an exponent. ToLocaleNumberForm classifies a text by
 * decimal convention and rewrites numbers of the other convention in place.
 */
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

// Expected value for overflowing texts; EXPECT_EQ holds because infinity compares equal to itself.
constexpr double Infinity = std::numeric_limits<double>::infinity();

} // namespace

// The one reader of "." numbers: the whole text must be the number; past
// the double range it is infinite, below it zero.
TEST(NumberReading, PointNumbersAndWhatIsNoNumber)
{
    const struct {
        const char *text;
        double value;
    } numbers[] = {
        {"0.5", 0.5},       {"-1.25e2", -125},  {"+3", 3},          {".5", 0.5},
        {"5.", 5},          {"1E3", 1000},      {"1e400", Infinity}, {"-1e400", -Infinity},
        {"1e-400", 0},      {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.000000000000000000000000000000000000001", 1e-39},
    };
    // ASSERT_TRUE stops at the first text that is not read, so *read is never taken from an empty
    // optional.
    for (const auto &n : numbers) {
        const std::optional<double> read = ParsePointNumber(QString::fromLatin1(n.text));
        ASSERT_TRUE(read) << n.text;
        EXPECT_EQ(*read, n.value) << n.text;
    }
    // Each of these is refused: no digits, a comma, the words inf and nan, an exponent without
    // digits, a leading blank, hex, two points, and a bare sign or point.
    for (const char *text : {"", "1,5", "inf", "nan", "1e", " 1", "0x10", "1.2.3", "-", "."})
        EXPECT_FALSE(ParsePointNumber(QString::fromLatin1(text))) << text;
}

TEST(NumberReading, ValReadsTheLeadingNumber)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"12abc", 12}, {" 1 2 . 5 ", 12.5}, {"5-3", 5},   {"1.2.3", 1.2},        {"-", 0},
        {"1E3x", 1000}, {"1e+x", 1},        {"abc", 0},   {"1e999", Infinity},   {"\t-0.25\n", -0.25},
    };
    // Blanks are skipped wherever they stand, so " 1 2 . 5 " gives 12.5. Reading stops at the
    // first character that cannot continue the number: "5-3" gives 5, and "1e+x" drops the
    // unfinished exponent to give 1. A text with no leading number gives 0.
    for (const auto &c : cases)
        EXPECT_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
    // The consumed text comes back with a lower-case e, and as an empty string when nothing leads.
    EXPECT_EQ(LeadingNumberText(u"1E3x"), "1e3");
    EXPECT_EQ(LeadingNumberText(u"x1"), "");
}

// A number as the locale writes it, read in that locale; the locale's pieces
// are kept between calls, and a change of the default locale is followed.
TEST(NumberReading, LocaleNumbersFollowTheDefaultLocale)
{
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        const char *text; // UTF-8
        std::optional<double> value;
    } cases[] = {
        {QLocale::English, QLocale::UnitedStates, "1,234.50", 1234.5},
        {QLocale::English, QLocale::UnitedStates, "$12.5", 12.5},
        {QLocale::English, QLocale::UnitedStates, "-3e2", -300},
        {QLocale::English, QLocale::UnitedStates, " 7 ", 7},
        {QLocale::English, QLocale::UnitedStates, "1,5x", std::nullopt},
        {QLocale::English, QLocale::UnitedStates, "", std::nullopt},
        {QLocale::German, QLocale::Germany, "1.234,50", 1234.5},
        {QLocale::German, QLocale::Germany, "-0,25 €", -0.25},
        {QLocale::German, QLocale::Germany, "1,2,3", std::nullopt},
        {QLocale::French, QLocale::France, "1\u202f234,5", 1234.5},
        {QLocale::French, QLocale::France, "1.5", std::nullopt},
        {QLocale::English, QLocale::UnitedStates, "0.5", 0.5},
        {QLocale::English, QLocale::UnitedStates, " 1,234,567.25\u00a0", 1234567.25},
        {QLocale::English, QLocale::UnitedStates, "1 2,3", 123}, // blanks and marks go wherever they stand
        {QLocale::English, QLocale::UnitedStates, "1\t2", std::nullopt},
        {QLocale::English, QLocale::UnitedStates, "1e999", std::nullopt},
        {QLocale::English, QLocale::UnitedStates, " , ", std::nullopt},
        {QLocale::German, QLocale::Germany, "1.234.567,5", 1234567.5},
        {QLocale::German, QLocale::Germany, "12.5", 125},
        {QLocale::German, QLocale::Germany, "-", std::nullopt},
        {QLocale::German, QLocale::Switzerland, "1\u2019234.5", 1234.5},
    };
    for (const auto &c : cases) {
        // Each case sets its own default locale, so consecutive cases switch locales; ReadNumber
        // must notice the switch rather than reuse the separators kept from the last call.
        testsupport::LocaleScope scope(QLocale(c.language, c.territory));
        const QString text = QString::fromUtf8(c.text);
        // An expected nullopt means the text is refused. In German "12.5" gives 125 because "." is
        // the group mark there, and group marks are dropped wherever they stand.
        EXPECT_EQ(ReadNumber(text), c.value) << c.text << " in " << qPrintable(QLocale().name());
        // The separator must match the first character of the locale's decimalPoint() string, per
        // locale.
        EXPECT_EQ(DecimalSeparator(), QLocale().decimalPoint().at(0)) << qPrintable(QLocale().name());
    }
}

TEST(NumberFormat, FifteenSignificantDigits)
{
    // -2/3 gives the digits 666666666666667, rounded at the fifteenth, with exponent -1 for
    // 6.66…e-1; the sign is not among the digits.
    const SignificantDigits third = FifteenDigits(-2.0 / 3);
    EXPECT_EQ(std::string(third.digits.begin(), third.digits.end()), "666666666666667");
    EXPECT_EQ(third.exponent, -1);
    EXPECT_EQ(FifteenDigits(1e300).exponent, 300);
    // Rounding 9.999999999999999 to fifteen digits gives 10.00…, so the exponent becomes 1, not 0.
    EXPECT_EQ(FifteenDigits(9.999999999999999).exponent, 1) << "rounding carries into the exponent";
    const SignificantDigits zero = FifteenDigits(0);
    // Zero gives fifteen zero digits; its exponent is not checked here.
    EXPECT_EQ(std::string(zero.digits.begin(), zero.digits.end()), "000000000000000");
}

// A number written the other way round ("8,75" where "." is the decimal
// sign) is found and turned; one that neither way reads, or that either
// way reads as numbers a thousand apart, is told apart.
TEST(NumberReading, NumbersOfTheOtherFormAreFoundAndTurned)
{
    // decimal is the locale's decimal sign, form the expected class, and turned the text expected
    // after the call.
    const struct {
        char16_t decimal;
        const char *text; // UTF-8
        NumberForm form;
        const char *turned;
    } cases[] = {
        {'.', "8.75", NumberForm::Locale, "8.75"},
        {'.', "1,234,567.5", NumberForm::Locale, "1,234,567.5"},
        {'.', "1'234.5 kg", NumberForm::Locale, "1'234.5 kg"},
        {'.', "12 + 3", NumberForm::Locale, "12 + 3"},
        {'.', "8,75", NumberForm::Other, "8.75"},
        {'.', "-1.234,50 \u20ac", NumberForm::Other, "-1,234.50 \u20ac"},
        {'.', "1.234.567", NumberForm::Other, "1,234,567"},
        {'.', ",5", NumberForm::Other, ".5"},
        {'.', "1,5*2.5", NumberForm::Other, "1.5*2.5"},
        {'.', "1,234", NumberForm::Either, "1,234"},
        {'.', "1.234", NumberForm::Either, "1.234"},
        {'.', "1,2,3", NumberForm::Neither, "1,2,3"},
        {'.', "12,345,6", NumberForm::Neither, "12,345,6"},
        {'.', "1.2.3,4", NumberForm::Neither, "1.2.3,4"},
        {'.', "1,5 and 1,2,3", NumberForm::Neither, "1.5 and 1,2,3"},
        {',', "8,75", NumberForm::Locale, "8,75"},
        {',', "1.234,5", NumberForm::Locale, "1.234,5"},
        {',', "8.75", NumberForm::Other, "8,75"},
        {',', "1,234.5", NumberForm::Other, "1.234,5"},
        {',', "1.234", NumberForm::Either, "1.234"},
        {',', "1\u202f234,5", NumberForm::Locale, "1\u202f234,5"},
        {',', "1,5.3", NumberForm::Neither, "1,5.3"},
        {'/', "8,75", NumberForm::Locale, "8,75"}, // no other way to read it
    };
    for (const auto &c : cases) {
        QString text = QString::fromUtf8(c.text);
        // With false, a text that is Either is left unchanged: "1,234" with "." reads as 1234 one
        // way and 1.234 the other, a thousand apart. In "1,5 and 1,2,3" the readable "1,5" is
        // still turned even though the whole text is Neither.
        EXPECT_EQ(ToLocaleNumberForm(text, QChar(c.decimal), false), c.form) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.turned)) << c.text;
    }
    QString either = QStringLiteral("1,234 or 7");
    // With true, an Either text is rewritten the other way: "1,234 or 7" becomes "1.234 or 7".
    EXPECT_EQ(ToLocaleNumberForm(either, u'.', true), NumberForm::Either);
    EXPECT_EQ(either, "1.234 or 7") << "read the other way when asked";

    const QString original = QString::fromLatin1("1,234.5");
    QString copy = original;
    ToLocaleNumberForm(copy, u'.');
    // isSharedWith shows the string was not detached, since a Locale text needs no change; the
    // third argument is left at its default here.
    EXPECT_TRUE(copy.isSharedWith(original)) << "a text left as it is is not copied";
}
