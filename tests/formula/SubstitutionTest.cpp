/*
 * Checks how formula lines get their operands replaced. SubstituteFormulaVariables turns field,
 * combo, check box, variable and built-in names into values read from a page's snapshot state or
 * from its live boxes, and InsertV does the same for button and query lines. Each test builds a
 * page with makePage, changes its state or boxes, and compares the rewritten line. The second
 * argument picks numeric mode (0) or text mode (1), and the last one decides whether script
 * variables are inserted.
 */
#include "formula/Substitution.h"
#include "formula/ValueText.h"
#include "tests/formula/FormulaFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using formula::InsertV;
using formula::RecordFacts;
using formula::SubstituteFormulaVariables;
using formulatest::Page;

namespace {

// Twelve fields whose snapshot entries are their own numbers times 10, two
// combos (1 a number, 2 a text) and check box 0.
Page makePage()
{
    Page p(12, 2, 0, 0);
    // Thirteen entries so that the values can be indexed directly by field number, 1 to 12.
    p.state.FieldValues.assign(13, QString());
    for (int i = 1; i <= 12; ++i) {
        p.field(i, 1, QString::number(i * 10));
        p.state.FieldValues[size_t(i)] = QString::number(i * 10);
    }
    p.combo(1, 1, "7").combo(2, 0, "A-B");
    p.state.ComboValues = {QString(), "7", "A-B"};
    p.state.CheckValues = {"1"};
    p.check(0, 1, 1);
    return p;
}

// The record's ID is 5 and its creation serial is 10.5; SDATE shows that serial rounded, here to
// 10.
const RecordFacts Facts{5, 10.5};

QString numeric(Page &p, const char *line, bool variables = false)
{
    return SubstituteFormulaVariables(QString::fromLatin1(line), 0, p.boxes, p.state, Facts, variables);
}

} // namespace

TEST(SubstituteFormulaVariables, NumericModeOperandsAndBuiltIns)
{
    testsupport::LocaleScope scope(testsupport::English());
    Page p = makePage();
    p.state.SumTotal = formula::ScriptValue::number(formula::Decimal(6));
    p.state.CountTotal = 3;
    struct Case {
        const char *line;
        const char *expected;
    };
    // The longest existing field number wins: F12 is 120, while F13 becomes F1 followed by the
    // digit 3. A leading zero, or an index with no object behind it, leaves the name as written.
    // ID matches in either case, even inside a quoted word. A text combo's value comes quoted,
    // with its hyphen turned into a tilde. V1 stays as written without the variables flag.
    const Case cases[] = {
        {"F12+F1", "120+10"},
        {"F13", "10" "3"},
        {"F0+C0+K0", "F0+C0+1"},
        {"F01", "F01"},
        {"C1*2", "7*2"},
        {"C2=\"A~B\"", "\"A~B\"=\"A~B\""},
        {"ID+id", "5+5"},
        {"\"Idaho\"", "\"5aho\""},
        {"SDATE", "10"},
        {"SumTotal$ CountTotal$ SumAdv$.", "6 3 ."},
        {"Date$", "12/13/2024"},
        {"f1=F2", "f1=20"},
        {"V1+F1", "V1+10"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(numeric(p, c.line), QString::fromLatin1(c.expected)) << c.line;
}

// A line's operands are found once and kept: each later run must still
// read the values of its own moment, and the same text among other
// objects must be read anew.
TEST(SubstituteFormulaVariables, RepeatedLinesReadTheirOwnRunsValuesAndObjects)
{
    Page p = makePage();
    // The first run finds the line's operands; the next two calls reuse the same line text with a
    // changed state, new facts and then text mode.
    EXPECT_EQ(numeric(p, "F12+K0+ID"), "120+1+5");
    p.state.FieldValues[12] = "7";
    p.state.CheckValues = {"0"};
    // Field 12, the check box and the ID all follow the changed state and facts, not the values of
    // the first run.
    EXPECT_EQ(SubstituteFormulaVariables("F12+K0+ID", 0, p.boxes, p.state, RecordFacts{9, 0}, false), "7+0+9");
    // In text mode field 12 comes from its box text, which is still 120, and ID is left as a name.
    EXPECT_EQ(SubstituteFormulaVariables("F12+K0+ID", 1, p.boxes, p.state, Facts, false), "120+0+ID");

    Page fewer(5); // F12 is field 1 followed by "2", and there is no K0
    fewer.state.FieldValues = {QString(), "3", "", "", "", ""};
    EXPECT_EQ(numeric(fewer, "F12+K0+ID"), "32+K0+5");
}

TEST(SubstituteFormulaVariables, CreationDateRoundsHalvesToEven)
{
    Page p = makePage();
    // Halves go to the even neighbour: 10.5 gives 10 and 11.5 gives 12, while 11.25 simply rounds
    // down to 11.
    for (const auto &[serial, text] : {std::pair{10.5, "10"}, std::pair{11.5, "12"}, std::pair{11.25, "11"}})
        EXPECT_EQ(SubstituteFormulaVariables("SDATE", 0, p.boxes, p.state, RecordFacts{1, serial}, false), text);
}

TEST(SubstituteFormulaVariables, TextModeUsesTheLiveTextsAndLeavesBuiltIns)
{
    Page p = makePage();
    p.field(1, 0, "two words").combo(2, 0, "New York");
    // Spaces in box texts become underscores, so each value stays one word; ID and Date$ are not
    // replaced in text mode.
    const QString out = SubstituteFormulaVariables("F1 C2 K0 ID Date$", 1, p.boxes, p.state, Facts, false);
    EXPECT_EQ(out, "two_words New_York 1 ID Date$");
}

TEST(SubstituteFormulaVariables, InsertedValuesAreNeverScannedAgain)
{
    Page p = makePage();
    p.field(1, 0, "C1 V1 ID").field(2, 0, "1 f9=0 \"x\" <y>");
    p.state.ScriptVariables[1] = formula::ScriptValue::text("F2");
    // Box texts that look like operands, and a variable holding the text F2, must come through as
    // written rather than being replaced a second time.
    const QString text = SubstituteFormulaVariables("F1|F2|V1", 1, p.boxes, p.state, Facts, true);
    EXPECT_EQ(formula::DecodeValue(text), "C1_V1_ID|1_f9=0_\"x\"_<y>|F2");
    // The encoded text holds no space, equals sign, double quote or angle bracket, yet it decodes
    // back to every one of them.
    EXPECT_FALSE(text.contains(' ') || text.contains('=') || text.contains('"') || text.contains('<'));
}

TEST(SubstituteFormulaVariables, VariablesOnlyWhenAskedAndInTheDotForm)
{
    for (const QLocale &locale : {testsupport::English(), testsupport::German()}) {
        testsupport::LocaleScope scope(locale);
        Page p = makePage();
        // A quarter is written as 0.25 in the English and the German locale alike, so the locale's
        // decimal separator plays no part.
        p.state.ScriptVariables[1] = formula::ScriptValue::number(formula::Decimal(1) / formula::Decimal(4));
        p.state.ScriptVariables[12] = formula::ScriptValue::text("x"); // V100 is the empty V10 and "0"
        EXPECT_EQ(numeric(p, "V1*2 V12 V100", true), "0.25*2 x 0") << locale.name().toStdString();
        EXPECT_EQ(numeric(p, "V1*2", false), "V1*2");
    }
}

TEST(InsertV, ButtonLinesMatchNamesExactlyAndReadTheBoxes)
{
    for (const QLocale &locale : {testsupport::English(), testsupport::German()}) {
        testsupport::LocaleScope scope(locale);
        Page p = makePage();
        const QString decimalText = locale == testsupport::German() ? "3,5 kg" : "3.5 kg";
        p.field(1, 1, decimalText).combo(1, 0, "New York");
        p.check(0, 4, 2);
        p.state.ScriptVariables[3] = formula::ScriptValue::number(formula::Decimal(1) / formula::Decimal(4));
        // InsertV matches names with case (id stays) but still replaces the ID inside VALID. The
        // field's number is read from its box in the locale's form and loses its unit. Variables
        // are inserted even with the last argument false.
        const QString out = InsertV("ID id VALID F1 C1 K0 V3", p.boxes, p.state, Facts, false);
        EXPECT_EQ(out, "5 id VAL5 3.5 New_York 2 0.25") << locale.name().toStdString();
    }
}

TEST(InsertV, QueryLinesGetQuotedLiterals)
{
    Page p = makePage();
    p.combo(1, 0, "O'Brien Town");
    // With the last argument true, each value is wrapped in single quotes, and the apostrophe in
    // the town name is dropped.
    EXPECT_EQ(InsertV("select * where town=C1 paid=K0", p.boxes, p.state, Facts, true),
              "select * where town='OBrien Town' paid='1'");
}
