#include "formula/Evaluator.h"
#include "platform/RuntimeError.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using formula::Dialect;
using formula::EvalArithmetic;

namespace {

QString eval(const char *text, Dialect dialect = Dialect::Engine)
{
    return EvalArithmetic(QString::fromLatin1(text), dialect).toString();
}

struct Case {
    const char *text;
    const char *expected;
};

// Worked left to right without precedence; one-letter functions apply to
// everything on their left; failing steps leave the value.
const Case EngineCases[] = {
    {"2+3*4", "20"},
    {"2*3+4", "10"},
    {"2+(3*4)", "14"},
    {"7~10", "-3"},
    {"7-10", "7"},
    {"3*-2", "-6"},
    {"10/-4", "-2.5"},
    {"", "0"},
    {"5", "5"},
    {"5+", "5"},
    {"5+*3", "15"},
    {"10/0", "10"},
    {"0/5", "0"},
    {"0/0", "0"},
    {"-4S", "-4"},
    {"0L", "0"},
    {"9S", "3"},
    {"9S5", "3"},
    {"2+7S", "3"},
    {"-5A", "5"},
    {"A", "0"},
    {"2.5R", "2"},
    {"3.5R", "4"},
    {"2.675U", "2.68"},
    {"1.25O", "1.2"},
    {"1.23456D", "1.2346"},
    {"7M3", "1"},
    {"-7M3", "-1"},
    {"7.5M2", "0"},
    {"7M0", "7"},
    {"0.5X", "720"},
    {"0.75X", "1080"},
    {"0.1+0.2", "0.3"},
    {"1/3", "0.3333333333333333333333333333"},
    {"1/3*3", "0.9999999999999999999999999999"},
    {"(1/3)*3", "0.999999999999999"},
    {"2+3 4", "34"},
    {"(1+2)*(3+4)", "21"},
    {"((1+2)*3)", "9"},
    {"(1/32)*(2+4)", "0.1875"},
    {"(2~5)*2", "-6"},
    {"(1/100000)*2", "0.00002"},
    {"(1/4)*2", "0.5"},
    {"(1))", "0"},
    {"2^10", "1024"},
    {"2^0.5", "1.4142135623731"},
    {"1E", "2.71828182845905"},
    {"0C", "1"},
    {"9s", "3"},
};

} // namespace

TEST(EvalArithmetic, EdgeTableUnderEnglishAndGermanLocales)
{
    for (const QLocale &locale : {testsupport::English(), testsupport::German()}) {
        testsupport::LocaleScope scope(locale);
        for (const Case &c : EngineCases)
            EXPECT_EQ(eval(c.text), QString::fromLatin1(c.expected)) << c.text << " in " << locale.name().toStdString();
    }
}

TEST(EvalArithmetic, DesignerTestRunTakesOnlyCapitalLettersAsFunctions)
{
    EXPECT_EQ(eval("9s", Dialect::DesignerTestRun), "9");
    EXPECT_EQ(eval("9S", Dialect::DesignerTestRun), "3");
    EXPECT_EQ(eval("(9s)+1", Dialect::DesignerTestRun), "10");
    EXPECT_EQ(eval("2.675u", Dialect::DesignerTestRun), "2.675");
}

TEST(EvalArithmetic, CloseBeforeAnyOpenIsARunTimeError)
{
    for (const char *text : {")5", "5)", "5)(1)"}) {
        try {
            EvalArithmetic(QString::fromLatin1(text));
            ADD_FAILURE() << text << " did not fail";
        } catch (const platform::RuntimeError &e) {
            EXPECT_EQ(e.number(), platform::ErrInvalidProcedureCall) << text;
        }
    }
}

TEST(EvalArithmetic, ResultBeyondTheDecimalRangeIsAnOverflow)
{
    try {
        EvalArithmetic(QStringLiteral("10^40"));
        ADD_FAILURE() << "no overflow";
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.number(), platform::ErrOverflow);
    }
}

TEST(MinusAsOperator, KeepsSignsAndTurnsSubtractionsIntoTilde)
{
    const Case cases[] = {
        {"10-4", "10~4"},     {"3*-2", "3*-2"},     {"10/-4", "10/-4"}, {"-5+3", "-5+3"},
        {"(-2)*3", "(-2)*3"}, {"5--3", "5~-3"},     {"f1=-5", "f1=-5"}, {"F1>-5", "F1>-5"},
        {"F1-F2", "F1~F2"},   {"2^-1", "2^-1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formula::MinusAsOperator(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
    EXPECT_EQ(eval("10~4"), "6");
    EXPECT_EQ(EvalArithmetic(formula::MinusAsOperator("3*-2")).toString(), "-6");
    EXPECT_EQ(EvalArithmetic(formula::MinusAsOperator("10/-4")).toString(), "-2.5");
    EXPECT_EQ(EvalArithmetic(formula::MinusAsOperator("12-5")).toString(), "7");
}
