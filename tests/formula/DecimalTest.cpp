/*
 * Tests formula::Decimal, an exact decimal with at most 28 places after the point and a largest
 * magnitude of Max. It covers parsing (parse and the stricter fromShortText), conversion from and
 * to double, the four operations, rounding to places, comparison and the text form. D parses a
 * literal and flags any text it cannot read, so that the tables stay short. errorOf turns a thrown
 * platform::RuntimeError into its number, giving 0 when nothing is thrown.
 */
#include "formula/Decimal.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <optional>

using formula::Decimal;

namespace {

// An unreadable text is recorded as a test failure, and a default Decimal is returned so that the
// rest of the test still runs.
Decimal D(const char *text)
{
    const auto d = Decimal::parse(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

// The widest value the type holds: parse refuses the next integer up, and Max plus 1 overflows.
const char *const Max = "79228162514264337593543950335";

// Only platform::RuntimeError is caught; any other exception passes through to the test.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const platform::RuntimeError &e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(Decimal, ArithmeticIsExactAndRoundsTheLastDigitHalfToEven)
{
    struct Case {
        const char *a;
        char op;
        const char *b;
        const char *expected;
    };
    // 2/3 gives 28 sixes, and the 29th digit, a 6, rounds the last place up to 7. 1.5e-28 times
    // 0.1 is 1.5e-28, which at 28 places rounds half-to-even up to 2e-28. The 0.5e-28 in the next
    // row rounds down to 0.
    const Case cases[] = {
        {"0.1", '+', "0.2", "0.3"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"10", '/', "3", "3.3333333333333333333333333333"},
        {"1", '/', "4", "0.25"},
        {"100", '/', "0.5", "200"},
        {"-7", '/', "2", "-3.5"},
        {"1.5", '*', "2", "3"},
        {"7", '-', "10", "-3"},
        {"-0.5", '+', "0.5", "0"},
        {"0.0000000000000000000000000015", '*', "0.1", "0.0000000000000000000000000002"},
        {"0.0000000000000000000000000005", '*', "0.1", "0"},
        // The product does not fit at scale 1: one digit goes, 7.5 rounds to 8.
        {Max, '*', "0.5", "39614081257132168796771975168"},
        {Max, '-', Max, "0"},
        {"0.3333333333333333333333333333", '*', "3", "0.9999999999999999999999999999"},
    };
    for (const Case &c : cases) {
        const Decimal a = D(c.a), b = D(c.b);
        // Any op that is not '+', '-' or '*' is taken as division.
        const Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
        EXPECT_EQ(r.toString(), QString::fromLatin1(c.expected)) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(Decimal, OverflowAndDivisionByZeroAreRunTimeErrors)
{
    EXPECT_EQ(errorOf([] { (void)(D(Max) + D("1")); }), platform::ErrOverflow);
    EXPECT_EQ(errorOf([] { (void)(D(Max) * D("10")); }), platform::ErrOverflow);
    // Dividing by 0.1 makes Max ten times larger, which is beyond the range.
    EXPECT_EQ(errorOf([] { (void)(D(Max) / D("0.1")); }), platform::ErrOverflow);
    EXPECT_EQ(errorOf([] { (void)(D("1") / D("0")); }), platform::ErrDivisionByZero);
    // 1e29 is above Max, which is about 7.9e28.
    EXPECT_EQ(errorOf([] { (void)Decimal::fromDouble(1e29); }), platform::ErrOverflow);
    EXPECT_EQ(errorOf([] { (void)(D(Max) + D("0.4")); }), 0); // rounds back into range
}

TEST(Decimal, RoundingToPlacesTakesHalvesToTheEvenNeighbour)
{
    // As an exact decimal, 2.675 is a true half, so it goes to the even 8. 1.25 goes down to 1.2,
    // and -2.5 goes to -2.
    EXPECT_EQ(D("2.675").rounded(2).toString(), "2.68");
    EXPECT_EQ(D("1.25").rounded(1).toString(), "1.2");
    EXPECT_EQ(D("2.5").rounded(0).toString(), "2");
    EXPECT_EQ(D("3.5").rounded(0).toString(), "4");
    EXPECT_EQ(D("-2.5").rounded(0).toString(), "-2");
    EXPECT_EQ(D("1.23456").rounded(4).toString(), "1.2346");
}

TEST(Decimal, DoublesBecomeDecimalsWithFifteenSignificantDigits)
{
    EXPECT_EQ(Decimal::fromDouble(0.1).toString(), "0.1");
    // The double is cut to 15 significant digits: a third keeps 15 threes, and 123456789012345678
    // becomes 123456789012346000.
    EXPECT_EQ(Decimal::fromDouble(1.0 / 3).toString(), "0.333333333333333");
    EXPECT_EQ(Decimal::fromDouble(123456789012345678.0).toString(), "123456789012346000");
    EXPECT_EQ(Decimal::fromDouble(-2.5e-5).toString(), "-0.000025");
    // 1e-30 is below the smallest step of 28 places, so it becomes 0.
    EXPECT_EQ(Decimal::fromDouble(1e-30).toString(), "0");
    EXPECT_DOUBLE_EQ(D("0.1").toDouble(), 0.1);
}

// A short number text gives, digit and scale alike, what its double
// gives; any other text is left to the double.
TEST(Decimal, ShortTextsGiveWhatTheirDoublesGive)
{
    // Accepted texts include up to 15 digits, a trailing ".0", leading zeros, a bare point at
    // either end, and 28 places. Each must match the double route in digits, scale and sign.
    for (const char *text : {"0", "-0", "0.000", "5.", "-.5", "00012.50", "79.44", "-79.44", "1200", "0.1",
                             "999999999999999", "123456789012345.0", "0.0000000000000000000000000001",
                             "0.1000000000000000000000000000000"}) {
        const std::optional<Decimal> read = Decimal::fromShortText(QString::fromLatin1(text));
        ASSERT_TRUE(read.has_value()) << text;
        const Decimal viaDouble = Decimal::fromDouble(QString::fromLatin1(text).toDouble());
        EXPECT_EQ(read->toString(), viaDouble.toString()) << text;
        // Scale is compared as well, so "00012.50" must keep the same number of places the double
        // route gives.
        EXPECT_EQ(read->scale(), viaDouble.scale()) << text;
        EXPECT_EQ(read->isNegative(), viaDouble.isNegative()) << text;
    }
    // These are refused: signs or points alone, exponents, a plus sign, repeated points, 16-digit
    // integers, 21 digits and 29 places. The caller falls back to the double for them.
    for (const char *other : {"", "-", ".", "-.", "1e5", "+5", "1.2.3", "1-2", "9999999999999999", "1234567890123456",
                              "100000000000000000000", "0.00000000000000000000000000001"})
        EXPECT_FALSE(Decimal::fromShortText(QString::fromLatin1(other)).has_value()) << other;
}

TEST(Decimal, ParsingAcceptsOnlyPlainNumbersThatFit)
{
    EXPECT_EQ(D("-0.50").toString(), "-0.5");
    EXPECT_EQ(D(Max).toString(), Max);
    EXPECT_EQ(D("5.").toString(), "5");
    // Unlike fromShortText, parse rounds a 29th place away rather than refusing the text: 1.5e-28
    // becomes 2e-28.
    EXPECT_EQ(D("0.00000000000000000000000000015").toString(), "0.0000000000000000000000000002");
    // A leading space, a plus sign, an exponent and Max plus 1 all make parse give no value.
    for (const char *bad : {"", ".", "-", "abc", "1e5", "+5", " 5", "1.2.3", "79228162514264337593543950336"})
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Decimal, ComparesValuesWhateverTheirScale)
{
    // Equality goes by value, so 0.30 at scale 2 equals 0.3 at scale 1.
    EXPECT_EQ(D("0.30"), D("0.3"));
    EXPECT_LT(D("-1"), D("0.5"));
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_GT(D("10"), D("9.99999999999999999999999"));
}

// The text form: no trailing zeros after the point, zeros before a
// fraction's first digit, the sign only on a value other than zero, every
// digit of the widest values.
TEST(Decimal, TextFormKeepsEveryDigitAndDropsTrailingZeros)
{
    const struct {
        const char *in, *out;
    } cases[] = {
        {"0", "0"},           {"-0", "0"},       {"0.000", "0"},       {"0.05", "0.05"},   {"-0.05", "-0.05"},
        {"100", "100"},       {"12.50", "12.5"}, {"-1234.5678", "-1234.5678"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        {Max, Max},           {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"7922816251426433759354395033.5", "7922816251426433759354395033.5"},
        {"18446744073709551616", "18446744073709551616"}, {"1844674407370955161.7", "1844674407370955161.7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(D(c.in).toString(), QString::fromLatin1(c.out)) << c.in;
    // The argument replaces the decimal point in the output.
    EXPECT_EQ(D("-2.5").toString(QLatin1Char(',')), "-2,5");
}
