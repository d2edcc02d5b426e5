#include "formula/Evaluator.h"
#include "formula/Groups.h"
#include "formula/NumberText.h"
#include "platform/RuntimeError.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <functional>
#include <optional>
#include <vector>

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
    // Rounding a double keeps its own digits; only the result is cut to 15.
    {"1^1*1152921504606846976R~1152921504606846976", "0"},
    {"2.675^1U", "2.67"}, // the double below 2.675
    {"2.5^1R", "2"},
    {"3.5^1R", "4"},
    {"0.125^1U", "0.12"},
    // X takes only serials of the calendar; a failing X leaves the value.
    {"2958465.5X", "720"},
    {"2958466.5X", "2958466.5"},
    {"-657434.5X", "720"},
    {"-657435.5X", "-657435.5"},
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

namespace {

// The parentheses pass as the language defines it, done literally: scan,
// replace every occurrence of the first group, scan again.
QString LiteralGroups(QString text, Qt::CaseSensitivity cs, const std::function<QString(QStringView)> &valueText)
{
    qsizetype groupStart = -1;
    for (;;) {
        bool replaced = false;
        for (qsizetype e = 0; e < text.size(); ++e) {
            if (text[e] == u'(') {
                groupStart = e + 1;
                continue;
            }
            if (text[e] != u')')
                continue;
            if (groupStart < 0 || groupStart > e)
                throw platform::RuntimeError(platform::ErrInvalidProcedureCall);
            const QString group = text.mid(groupStart - 1, e - groupStart + 2);
            text.replace(group, valueText(QStringView(text).mid(groupStart, e - groupStart)), cs);
            replaced = true;
            break;
        }
        if (!replaced)
            return text;
    }
}

QString ValueOf(QStringView inside)
{
    return formula::FormulaNumberText(EvalArithmetic(inside.toString()));
}

// Either the text left when every group is resolved, or "error 5".
QString Resolved(const std::function<QString()> &resolve)
{
    try {
        return resolve();
    } catch (const platform::RuntimeError &e) {
        return QStringLiteral("error %1").arg(e.number());
    }
}

} // namespace

// Random texts of few characters, so that groups repeat, surplus ")" reuse
// old group starts and letter cases differ: the pass must rewrite each one
// exactly as the literal rewriting does.
TEST(ResolveGroups, RewritesAsTheLiteralScanDoes)
{
    const QString alphabet = QStringLiteral("((()))12+*~.sS-");
    QRandomGenerator random(15);
    for (const Qt::CaseSensitivity cs : {Qt::CaseInsensitive, Qt::CaseSensitive}) {
        for (int n = 0; n < 20000; ++n) {
            QString text;
            const int length = int(random.bounded(1, 24));
            for (int i = 0; i < length; ++i)
                text += alphabet[random.bounded(int(alphabet.size()))];
            const QString literal = Resolved([&] { return LiteralGroups(text, cs, ValueOf); });
            const QString fast = Resolved([&] { return formula::ResolveGroups(text, cs, ValueOf); });
            ASSERT_EQ(fast, literal) << qPrintable(text);
        }
    }
}

// Texts that the literal rewriting works in the square of their length.
TEST(EvalArithmetic, CostGrowsWithTheTextsLength)
{
    const QString unbalanced = QStringLiteral("(1") + QString(100000, u')');
    const QString nested = QString(500000, u'(') + QStringLiteral("1+1") + QString(500000, u')');
    QString repeated;
    while (repeated.size() < 1000000)
        repeated += QStringLiteral("(2*(1+1))+");
    repeated += u'0';
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(EvalArithmetic(unbalanced).toString(), "0");
    EXPECT_EQ(EvalArithmetic(nested).toString(), "2");
    EXPECT_EQ(EvalArithmetic(repeated).toString(), QString::number(4 * (repeated.size() / 10)));
    EXPECT_LT(timer.elapsed(), 15000 * testsupport::SlowdownFactor()) << "the literal rewriting takes many minutes";
}

TEST(EvalArithmetic, TextBeyondTheBoundIsRefusedWithAMessage)
{
    EXPECT_TRUE(EvalArithmetic(QString(formula::MaxFormulaLength, u'(')).isZero()) << "the bound itself runs";
    try {
        EvalArithmetic(QString(formula::MaxFormulaLength + 1, u'('));
        ADD_FAILURE() << "a text over the bound ran";
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.number(), platform::ErrOutOfMemory);
        EXPECT_EQ(e.detail(), "A formula of 1,048,577 characters is too long: formulas and scripts run up to "
                              "1,048,576 characters.");
    }
}

namespace {

// The text of a template with each "#" replaced by value, and the places
// of the "#"s as slots 0, 1, ... of the template.
std::vector<formula::FlatArithmetic::Slot> SlotsOf(const QString &pattern)
{
    std::vector<formula::FlatArithmetic::Slot> places;
    for (qsizetype i = 0; i < pattern.size(); ++i)
        if (pattern[i] == u'#')
            places.push_back({i, 1, int(places.size())});
    return places;
}

// What a text gives: its value, or the number of the error it raises.
QString Outcome(const std::function<formula::Decimal()> &work)
{
    try {
        return work().toString();
    } catch (const platform::RuntimeError &e) {
        return QStringLiteral("error %1").arg(e.number());
    }
}

} // namespace

// Worked from its prepared steps, a plain expression gives what its text
// with the values written in gives, value for value: signs, empty values,
// division by zero, powers, overflows, long decimals.
TEST(FlatArithmetic, GivesWhatTheTextWithTheValuesGives)
{
    const char *const patterns[] = {"#*2", "#+#", "2/#", "#/0", "0/#", "#^2", "2^#", "#~#*3", "*#", "#+",
                                    "#/3*3", "#*1.5~0.25", "#+-2", "1.2.3*#", "#**#", "#~~#"};
    const char *const values[] = {"", "0", "-0", "5", "-12.5", "1234.50", "0.1", "-", ".", "1.2.3", "-3.",
                                  "99999999999999999999999999999", "79228162514264337593543950335",
                                  "0.0000000000000000000000000001", "0.00000000000000000000000000001",
                                  "123456789012345678", "3.14159265358979323846", "00012", "1-2"};
    const QString huge = QStringLiteral("1") + QString(400, u'0');
    std::vector<QString> all;
    for (const char *v : values)
        all.push_back(QString::fromLatin1(v));
    all.push_back(huge);
    for (const char *p : patterns) {
        const QString pattern = QString::fromLatin1(p);
        const auto places = SlotsOf(pattern);
        const std::optional<formula::FlatArithmetic> flat = formula::FlatArithmetic::prepare(pattern, places);
        ASSERT_TRUE(flat) << p;
        for (const QString &a : all) {
            for (const QString &b : all) {
                if (places.size() < 2 && b != all.front())
                    continue;
                QString text = pattern;
                text.replace(text.lastIndexOf(u'#'), 1, places.size() > 1 ? b : a);
                if (places.size() > 1)
                    text.replace(text.indexOf(u'#'), 1, a);
                ASSERT_TRUE(formula::FlatArithmetic::IsSlotText(a) && formula::FlatArithmetic::IsSlotText(b));
                const QString *texts[] = {&a, &b};
                EXPECT_EQ(Outcome([&] { return flat->evaluate(texts); }),
                          Outcome([&] { return EvalArithmetic(text); }))
                    << qPrintable(text);
            }
        }
    }
}

// Anything but numbers and plain steps, or a value that would run into a
// number beside it, is left to the text.
TEST(FlatArithmetic, LeavesOtherTextsToTheTextRoute)
{
    for (const char *p : {"2#", "#2", "#.5", "-#", "(#)", "# +1", "#A", "S#", "##", "#=1", "\"#\""}) {
        const QString pattern = QString::fromLatin1(p);
        EXPECT_FALSE(formula::FlatArithmetic::prepare(pattern, SlotsOf(pattern))) << p;
    }
    for (const char *v : {"1E5", "1_000", " 5", "5%", "1,5"})
        EXPECT_FALSE(formula::FlatArithmetic::IsSlotText(QString::fromLatin1(v))) << v;
}
