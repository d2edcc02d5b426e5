/*
 * Checks CMoney::MonetaryToWords, which spells a decimal amount in words using the currency units
 * of the current locale. Each test sets a locale with LocaleScope, passes strings and compares the
 * exact output. The tables fix singular and plural units, cents taken from the first two decimal
 * places without rounding, the largest amount accepted, and the single error text returned for
 * anything that is not a plain non-negative decimal.
 */
#include "formula/Money.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using formula::CMoney;

namespace {

struct Case {
    const char *value;
    const char *words;
};

// A fresh CMoney for each call, so nothing carries over between cases.
QString words(const char *value)
{
    return CMoney().MonetaryToWords(QString::fromLatin1(value));
}

} // namespace

TEST(CMoney, WordsTableUnderADollarLocale)
{
    testsupport::LocaleScope scope(testsupport::English());
    // For 1234.5, the whole part is spelled by groups of thousands and .5 reads as fifty cents.
    // 12.349 still gives thirty-four cents because digits past the second are dropped. 5. is
    // accepted with no decimals.
    const Case cases[] = {
        {"1234.5", "One Thousand Two Hundred Thirty-Four Dollars and Fifty Cents"},
        {"0", "Zero Dollars and No Cents"},
        {"0.01", "Zero Dollars and One Cent"},
        {"0.5", "Zero Dollars and Fifty Cents"},
        {"1", "One Dollar and No Cents"},
        {"1.01", "One Dollar and One Cent"},
        {"2", "Two Dollars and No Cents"},
        {"125", "One Hundred Twenty-Five Dollars and No Cents"},
        {"12.345", "Twelve Dollars and Thirty-Four Cents"},
        {"12.349", "Twelve Dollars and Thirty-Four Cents"},
        {"5.", "Five Dollars and No Cents"},
        {"115", "One Hundred Fifteen Dollars and No Cents"},
        {"1001", "One Thousand One Dollars and No Cents"},
        {"1000000", "One Million Dollars and No Cents"},
        {"1020000", "One Million Twenty Thousand Dollars and No Cents"},
        {"200000", "Two Hundred  Thousand Dollars and No Cents"},
        {"90.05", "Ninety Dollars and Five Cents"},
        {"79228162514264337593543950335",
         "Seventy-Nine Octillion Two Hundred Twenty-Eight Septillion One Hundred Sixty-Two Sextillion Five Hundred "
         "Fourteen Quintillion Two Hundred Sixty-Four Quadrillion Three Hundred Thirty-Seven Trillion Five Hundred "
         "Ninety-Three Billion Five Hundred Forty-Three Million Nine Hundred Fifty Thousand Three Hundred Thirty-Five "
         "Dollars and No Cents"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(words(c.value), QString::fromLatin1(c.words)) << c.value;
}

TEST(CMoney, AnythingButAPlainNonNegativeAmountIsInvalid)
{
    testsupport::LocaleScope scope(testsupport::English());
    // A sign, a leading blank, an exponent, a missing whole part, non-digits, and an amount one
    // above the largest in the table above all give the error text.
    for (const char *bad : {"-5", "", ".5", ".", "abc", "+5", " 5", "1e2", "79228162514264337593543950336"})
        EXPECT_EQ(words(bad), "Invalid Dollar Amount.") << '"' << bad << '"';
}

TEST(CMoney, PoundAndEuroLocalesNameTheirOwnUnits)
{
    {
        // The units follow the locale, but the error text keeps its dollar wording.
        testsupport::LocaleScope scope(QLocale(QLocale::English, QLocale::UnitedKingdom));
        EXPECT_EQ(words("1.01"), "One Pound and One Pence");
        EXPECT_EQ(words("3"), "Three Pounds and No Pence");
        EXPECT_EQ(words("-3"), "Invalid Dollar Amount.");
    }
    {
        testsupport::LocaleScope scope(testsupport::German());
        EXPECT_EQ(words("3"), "Three Euros and No Cents");
        EXPECT_EQ(words("1.01"), "One Euro and One Cent");
    }
}
