/*
 * Checks PrepareFormula, which rewrites a formula's text before it runs. Assignment targets within
 * the given counts become lower case, a minus between operands becomes '~', TRUE on an IF line
 * becomes -1, and SUM ranges expand into sums. Which lines count as IF lines depends on the script
 * kind and the dialect. The last test runs a prepared formula through RunFieldFormulas to show
 * that its rewritten conditions still compare field values.
 */
#include "formula/FieldFormulas.h"
#include "formula/Prepare.h"
#include "tests/formula/FormulaFixture.h"

#include <gtest/gtest.h>

using formula::Dialect;
using formula::PrepareCounts;
using formula::PrepareFormula;
using formula::ScriptKind;
using formulatest::Page;

namespace {

// Bounds shared by the string cases. Targets past them, such as F9, C3 or V100, keep their capital
// letter.
const PrepareCounts Counts{5, 2, 2, 1};

// Prepares a field formula in the engine dialect unless a case asks otherwise.
QString prepare(const char *text, ScriptKind kind = ScriptKind::FieldFormula, Dialect dialect = Dialect::Engine)
{
    return PrepareFormula(QString::fromLatin1(text), Counts, kind, dialect);
}

} // namespace

TEST(PrepareFormula, TargetsSumsTruthAndMinus)
{
    struct Case {
        const char *text;
        const char *prepared;
    };
    // SUM(F1:F3) becomes (F1+F2+F3). A reversed range is dropped with nothing in its place, and a
    // range past the field count stays as written. A minus after '=', '*', '/' or '(' stays a
    // sign. Text inside quotes, and the names in conditions, are not changed.
    const Case cases[] = {
        {"F2=F1*2", "f2=F1*2"},
        {"F1=1 M2=a C1=b K0=1 K1=2 V99=3 V100=4", "f1=1 m2=a c1=b k0=1 k1=2 v99=3 V100=4"},
        {"F9=1 F01=2 C3=3", "F9=1 F01=2 C3=3"},
        {"IF F1=5 THEN F2=3 ELSE F3=4", "IF F1=5 THEN f2=3 ELSE f3=4"},
        {"IF F1=5 AND C1=2 OR K0=1 THEN V1=1", "IF F1=5 AND C1=2 OR K0=1 THEN v1=1"},
        {"if F1=5 then F2=1", "if F1=5 then f2=1"},
        {"IF C1=\"A THEN F2=1\" THEN F3=1", "IF C1=\"A THEN F2=1\" THEN f3=1"},
        {"IF F1=-5 THEN F2=TRUE", "IF F1=-5 THEN f2=-1"},
        {"F1=F2-F3", "f1=F2~F3"},
        {"F1=3*-2 F2=10/-4 F3=(-1)", "f1=3*-2 f2=10/-4 f3=(-1)"},
        {"F1=untrue F2=\"TRUE\" F3=true", "f1=untrue f2=\"TRUE\" f3=true"},
        {"F4=SUM(F1:F3)*2", "f4=(F1+F2+F3)*2"},
        {"F4=2*SUM(F1:F3) F5=SUM(F1:F3)", "f4=2*(F1+F2+F3) f5=(F1+F2+F3)"},
        {"F4=SUM(F3:F1)", "f4="},
        {"F4=F1+SUM(F5:F3) F3=SUM(F5:F3)", "f4=F1+ f3="},
        {"F4=SUM(F1:F99999)", "f4=SUM(F1:F99999)"},
        {"F1=1\r\nIF F1=2 THEN F2=3\r\nF3=4", "f1=1\r\nIF F1=2 THEN f2=3\r\nf3=4"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(prepare(c.text), QString::fromLatin1(c.prepared)) << c.text;
}

TEST(PrepareFormula, WhatCountsAsAnIfLineFollowsTheTextsKindAndProgram)
{
    // Button scripts and the designer's test run take only a capital IF,
    // so a lower-case "if" line is all statements there.
    EXPECT_EQ(prepare("if F1=5 then F2=1", ScriptKind::ButtonScript), "if f1=5 then f2=1");
    EXPECT_EQ(prepare("if F1=5 THEN F2=1", ScriptKind::FieldFormula, Dialect::DesignerTestRun),
              "if f1=5 THEN f2=1");
    // The designer's test run knows only a capital THEN.
    EXPECT_EQ(prepare("IF F1=5 then F2=1", ScriptKind::FieldFormula, Dialect::DesignerTestRun),
              "IF F1=5 then F2=1");
}

TEST(PrepareFormula, PreparedConditionsCompareTheFieldsValue)
{
    // F1 of 5 takes the THEN branch and sets check box 0 through TRUE. F1 of 3 takes ELSE. F1 of
    // -5 matches the second line, whose -5 stays a sign after preparation.
    for (const auto &[value, expected] : {std::pair{"5", "1"}, std::pair{"3", "0"}, std::pair{"-5", "-5"}}) {
        // Three fields, no combos or memos, and check box 0 starting unset.
        Page p(3, 0, 0, 0);
        p.check(0, 1, 0);
        const QString formula = PrepareFormula("IF F1=5 THEN F2=1 K0=TRUE ELSE F2=0\r\nIF F1=-5 THEN F2=-5",
                                               PrepareCounts{3, 0, 0, 0}, ScriptKind::FieldFormula, Dialect::Engine);
        p.field(1, 1, value).field(2, 1).field(3, 1, "", formula);
        formula::RunFieldFormulas(p.tables, p.page, p.pageState, p.state, 1);
        EXPECT_EQ(p.text(2), expected) << "F1=" << value;
        EXPECT_EQ(p.checkValue(0), QString(value) == "5" ? 1 : 0) << "F1=" << value;
    }
}
