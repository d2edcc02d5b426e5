/*
 * Tests the statement layer directly: RunIfStatement, EvalCondition and RunStatementLine, given a
 * mode or a FormulaContext from the formulatest::Page fixture instead of a full field run. IF
 * lines are written in a shorthand that expand turns into real conditions, and the two fields'
 * texts are read back joined by '|'. The tables fix several behaviours: how AND and OR bind and
 * stop early, and which keywords each dialect accepts. They also fix when a comparison is numeric
 * or textual and how the mode changes. Finally, statements made before a failure are kept.
 */
#include "formula/Statements.h"
#include "formula/ValueText.h"
#include "platform/RuntimeError.h"
#include "tests/formula/FormulaFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using formula::Dialect;
using formula::EvalCondition;
using formulatest::Page;

namespace {

// Conditions whose truth is plain, and one that fails when it is evaluated,
// which shows whether the runner stopped as soon as the outcome was known.
QString expand(QString line)
{
    // Replacement is case-sensitive, so lower-case f targets are not hit by the F0 rule. A case
    // that passes while containing BOOM shows that part was never evaluated.
    return line.replace("T1", "1=1").replace("F0", "1=2").replace("BOOM", "1+)>0");
}

QString runIf(const char *line, Dialect dialect = Dialect::Engine)
{
    Page p(2);
    p.field(1, 0).field(2, 0);
    auto context = p.context(dialect);
    // Passed by reference, since conditions may switch the mode.
    int mode = formula::NumericMode;
    formula::RunIfStatement(expand(QString::fromLatin1(line)), mode, context);
    return p.text(1) + "|" + p.text(2);
}

} // namespace

TEST(RunIfStatement, ConditionsJoinLeftToRightWithAndBindingTighter)
{
    struct Case {
        const char *line;
        const char *fields;
    };
    // F0 AND T1 OR F0 is (false and true) or false, so ELSE runs. T1 OR BOOM AND BOOM stops at the
    // first true. Without THEN, nothing runs. A statement after ELSE runs only when the condition
    // is false, and a second ELSE's statements do not run. Two blanks still separate two
    // statements, and an underscore in a value becomes a blank.
    const Case cases[] = {
        {"IF 7>5 THEN f1=1 ELSE f1=0", "1|"},
        {"IF 3>5 THEN f1=1 ELSE f1=0", "0|"},
        {"IF T1 AND T1 OR F0 THEN f1=1", "1|"},
        {"IF F0 AND BOOM OR T1 THEN f1=1", "1|"},
        {"IF F0 AND T1 OR F0 THEN f1=1 ELSE f1=2", "2|"},
        {"IF T1 OR BOOM AND BOOM THEN f1=1", "1|"},
        {"IF F0 OR T1 AND T1 THEN f1=1", "1|"},
        {"IF F0 OR T1 AND F0 THEN f1=1 ELSE f1=2", "2|"},
        {"IF F0 AND BOOM ELSE f1=3", "3|"},
        {"IF T1 f1=1", "|"},
        {"IF F0 THEN f1=1", "|"},
        {"IF T1 THEN f1=1 ELSE f1=2 f2=3", "1|"},
        {"IF F0 THEN f1=1 ELSE f1=2 ELSE f2=3", "2|"},
        {"IF T1 THEN f1=1  f2=2", "1|2"},
        {"IF T1 then f1=a_b", "a b|"},
        {"if T1 Then f1=1", "1|"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(runIf(c.line), QString::fromLatin1(c.fields)) << c.line;
}

TEST(RunIfStatement, DesignerTestRunKnowsOnlyCapitalKeywords)
{
    // The engine accepts then and Then; the designer's test run does not.
    EXPECT_EQ(runIf("IF T1 then f1=1", Dialect::DesignerTestRun), "|");
    EXPECT_EQ(runIf("IF T1 THEN f1=1", Dialect::DesignerTestRun), "1|");
    // The designer's test run also turns TRUE into -1 on IF lines; the engine does not.
    EXPECT_EQ(runIf("IF -1=TRUE THEN f1=1", Dialect::DesignerTestRun), "1|");
    EXPECT_EQ(runIf("IF -1=TRUE THEN f1=1", Dialect::Engine), "|");
}

TEST(RunIfStatement, AFailingConditionEndsTheLine)
{
    // The condition's RuntimeError leaves the line and reaches the caller.
    EXPECT_THROW(runIf("IF BOOM THEN f1=1"), platform::RuntimeError);
}

TEST(EvalCondition, ComparesNumbersTextsAndArithmetic)
{
    struct Case {
        const char *condition;
        int mode;
        bool expected;
        int modeAfter;
    };
    // Each row gives a condition, the starting mode, the expected truth and the mode afterwards. A
    // quoted side switches the mode to 1 and compares ignoring case. In mode 1, 9 and 10 compare
    // as text. '=' compares without evaluating, so 2+3=5 is false, while 2+3>4 evaluates to 5>4.
    // 12abc reads as 12. A condition with no comparison is false.
    const Case cases[] = {
        {"9>10", 0, false, 0},
        {"9>10", 1, true, 1},
        {"\"New York\"=\"new york\"", 0, true, 1},
        {"3.50=3.5", 0, true, 0},
        {"12abc=12", 0, true, 0},
        {"2+3>4", 0, true, 0},
        {"2+3=5", 0, false, 0},
        {"0.1+0.2<=0.3", 0, true, 0},
        {"1/3*3<1", 0, true, 0},
        {"5<>5", 0, false, 0},
        {"NOT(3>5)", 0, true, 0},
        {"NOT(5=5)", 0, false, 0},
        {"NOT(3>=3)", 0, false, 0},
        {"not(3<5)", 0, false, 0},
        {"\"Nothing\"=\"nothing\"", 0, true, 1},
        {"Nottingham=Nottingham", 1, true, 1},
        {"abc", 0, false, 0},
        {"OR", 0, false, 0},
        {"apple<Banana", 1, true, 1},
        {"ABC=abc", 1, true, 1},
        {"f1=5", 0, false, 0},
    };
    for (const Case &c : cases) {
        int mode = c.mode;
        EXPECT_EQ(EvalCondition(QString::fromLatin1(c.condition), mode, Dialect::Engine), c.expected) << c.condition;
        EXPECT_EQ(mode, c.modeAfter) << c.condition;
    }
}

TEST(EvalCondition, EvaluatedSidesCompareByValueInEveryLocale)
{
    for (const QLocale &locale : {testsupport::English(), testsupport::German()}) {
        testsupport::LocaleScope scope(locale);
        int mode = 0;
        EXPECT_TRUE(EvalCondition("1/4>0.2", mode, Dialect::Engine)) << locale.name().toStdString();
        EXPECT_TRUE(EvalCondition("1/4=0.25", mode, Dialect::Engine) == false); // "=" never evaluates
    }
}

TEST(EvalCondition, DesignerTestRunComparesTextsByCharacterCode)
{
    int mode = 1;
    // By character code, 'a' comes after 'B', and ABC differs from abc.
    EXPECT_FALSE(EvalCondition("apple<Banana", mode, Dialect::DesignerTestRun));
    EXPECT_FALSE(EvalCondition("ABC=abc", mode, Dialect::DesignerTestRun));
    mode = 0;
    EXPECT_TRUE(EvalCondition("9m2>8", mode, Dialect::DesignerTestRun)); // "m" is no operator there
}

TEST(EvalCondition, ValuesWithComparisonMarksStayWhole)
{
    // The encoded value carries its blanks and comparison marks, so it compares equal to a<b_=_c
    // as a whole instead of splitting at '<' or '='.
    const QString value = formula::EncodeValue("a<b = c");
    int mode = 1;
    EXPECT_TRUE(EvalCondition(value + "=a<b_=_c", mode, Dialect::Engine));
    EXPECT_FALSE(EvalCondition(value + "=a", mode, Dialect::Engine));
}

TEST(RunStatementLine, TruthWordsAreWholeWordsOutsideQuotes)
{
    Page p(5);
    for (int i = 1; i <= 5; ++i)
        p.field(i, 0);
    auto context = p.context();
    // TRUE and FALSE become -1 and 0 only as whole words outside quotes; the engine ignores their
    // case.
    formula::RunStatementLine("f1=TRUE f2=true f3=untrue f4=\"TRUE or FALSE\" f5=FALSE", context);
    EXPECT_EQ(p.text(1), "-1");
    EXPECT_EQ(p.text(2), "-1");
    EXPECT_EQ(p.text(3), "untrue");
    EXPECT_EQ(p.text(4), "TRUE or FALSE");
    EXPECT_EQ(p.text(5), "0");

    auto designer = p.context(Dialect::DesignerTestRun);
    // The designer's test run converts only capital TRUE.
    formula::RunStatementLine("f1=true f2=TRUE", designer);
    EXPECT_EQ(p.text(1), "true");
    EXPECT_EQ(p.text(2), "-1");
}

TEST(RunStatementLine, StatementsBeforeAFailureStayMade)
{
    Page p(3);
    p.field(1, 0).field(2, 0).field(3, 0);
    auto context = p.context();
    // f1=a is made, the CUR2 statement throws, and f3=c never runs, so fields 2 and 3 stay empty.
    EXPECT_THROW(formula::RunStatementLine("f1=a f2=CUR2(2+3) f3=c", context), platform::RuntimeError);
    EXPECT_EQ(p.text(1), "a");
    EXPECT_EQ(p.text(2), "");
    EXPECT_EQ(p.text(3), "");
}
