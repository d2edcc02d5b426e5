/*
 * Checks RunAssignment, which runs one statement such as f1=, m1=, c1=, k0= or v5= against a test
 * Page through the page's context. Each test builds its page with makePage. It then reads both
 * what a box shows and the state snapshot that later statements read. The context's dialect picks
 * between the engine and the designer's test run, which here differ for amounts, check boxes and
 * message boxes.
 */
#include "formula/Assignment.h"
#include "platform/DateSerial.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "tests/formula/FormulaFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using formula::Dialect;
using formula::RunAssignment;
using formulatest::Page;

namespace {

// Field 1 text, 2 number, 3 currency, 4 time "hh:nn:ss", 5 time "00:00",
// 6 general date; memo 1; combo 1; check 0 a single box, check 1 a row of
// three circles.
Page makePage()
{
    Page p(6, 1, 1, 1);
    p.field(1, 0).field(2, 1).field(3, 2).field(4, 12).field(5, 10).field(6, 6);
    p.combo(1, 0, "");
    p.check(0, 1).check(1, 4);
    return p;
}

} // namespace

TEST(RunAssignment, WritesEachKindOfBoxByItsRules)
{
    testsupport::LocaleScope scope(testsupport::English());
    struct Case {
        const char *statement;
        const char *field1, *field2, *memo, *combo;
    };
    // Underscores become blanks in fields and memos but stay in the combo. Calculations run left
    // to right, so 2+3*2 gives 10. f1 and f1= leave field 1 empty, while f2= sets the number field
    // to 0. A capital prefix works; f01, and f9 on a six-field page, write nothing and do not
    // throw. Quotes are dropped. Comparisons give True or False, and NOT of a number gives the
    // number back.
    const Case cases[] = {
        {"f1=Two_words", "Two words", "", "", ""},
        {"m1=Two_words", "", "", "Two words", ""},
        {"c1=Two_words", "", "", "", "Two_words"},
        {"f1", "", "", "", ""},
        {"f1=", "", "", "", ""},
        {"f2=", "", "0", "", ""},
        {"f2=1=2", "", "1", "", ""},
        {"f2=2+3*2", "", "10", "", ""},
        {"f2=1/3", "", "0.3333333333333333333333333333", "", ""},
        {"f2=1.5*2", "", "3", "", ""},
        {"f2=-2~1", "", "-3", "", ""},
        {"F1=upper", "upper", "", "", ""},
        {"f01=x", "", "", "", ""},
        {"f9=x", "", "", "", ""},
        {"\"f1=a\"b", "ab", "", "", ""},
        {"f1=7>3", "True", "", "", ""},
        {"f1=NOT(7>3)", "False", "", "", ""},
        {"f1=7<3", "False", "", "", ""},
        {"f1=7>=3", "True", "", "", ""},
        {"f1=2>=9", "False", "", "", ""},
        {"f1=3<=3", "True", "", "", ""},
        {"f1=3<>3", "False", "", "", ""},
        {"f1=0.1+0.2<0.3", "False", "", "", ""},
        {"f1=NOT(5)", "5", "", "", ""},
        {"f1=CUR(1234.5)", "One Thousand Two Hundred Thirty-Four Dollars and Fifty Cents", "", "", ""},
        {"f1=cur(-1)", "Invalid Dollar Amount.", "", "", ""},
        {"f1=CUR2(1234.5)", "$1,234.50", "", "", ""},
        {"f1=CUR0(1234.5)", "$1,235", "", "", ""},
        {"f1=NUM2(1234.5)", "1,234.50", "", "", ""},
        {"f1=NUM4(-0.5)", "-0.5000", "", "", ""},
        {"c1=CUR2(1234.5)", "", "", "", "$1,234.50"},
    };
    // A fresh page for each case keeps one statement's write from showing up in the next case.
    for (const Case &c : cases) {
        Page p = makePage();
        auto context = p.context();
        RunAssignment(QString::fromLatin1(c.statement), context);
        EXPECT_EQ(p.text(1), QString::fromLatin1(c.field1)) << c.statement;
        EXPECT_EQ(p.text(2), QString::fromLatin1(c.field2)) << c.statement;
        EXPECT_EQ(p.memo(1), QString::fromLatin1(c.memo)) << c.statement;
        EXPECT_EQ(p.comboText(1), QString::fromLatin1(c.combo)) << c.statement;
    }
}

TEST(RunAssignment, UpdatesTheSnapshotForLaterStatements)
{
    Page p = makePage();
    auto context = p.context();
    // The snapshot keeps the statement's text, underscore included, while field 1 shows a blank.
    RunAssignment("f1=Two_words", context);
    RunAssignment("f2=2+3", context);
    RunAssignment("c1=x", context);
    RunAssignment("k1=2", context);
    EXPECT_EQ(p.state.FieldValues[1], "Two_words");
    EXPECT_EQ(p.state.FieldValues[2], "5");
    EXPECT_EQ(p.state.ComboValues[1], "x");
    EXPECT_EQ(p.state.CheckValues[1], "2");
}

TEST(RunAssignment, NumberFunctionsFollowTheGermanLocale)
{
    testsupport::LocaleScope scope(testsupport::German());
    Page p = makePage();
    auto context = p.context();
    RunAssignment("f1=NUM2(1234.5)", context);
    EXPECT_EQ(p.text(1), "1.234,50");
    RunAssignment("f1=CUR2(1234.5)", context);
    EXPECT_TRUE(p.text(1).startsWith("1.234,50")) << p.text(1).toStdString();
    RunAssignment("f1=CUR(3)", context);
    EXPECT_EQ(p.text(1), "Three Euros and No Cents");
    // A number box shows the locale's form, which reads back as the same
    // number; formulas go on with the "." form.
    RunAssignment("f2=1/4", context);
    EXPECT_EQ(p.text(2), "0,25");
    EXPECT_EQ(p.state.FieldValues[2], "0.25");
}

// The engine's amount box shows its decimals and the locale's grouping at
// once, and hides a zero as a loaded record's box does; formulas go on with
// the plain value. The designer's test run shows the plain value.
TEST(RunAssignment, AmountsShowInTheFieldsFormInTheEngine)
{
    testsupport::LocaleScope scope(testsupport::German());
    Page p = makePage();
    auto context = p.context();
    // The currency field shows two decimals and German grouping, so 1234.5 appears as 1.234,50,
    // while the snapshot keeps 1234.5.
    RunAssignment("f3=1234.5", context);
    EXPECT_EQ(p.text(3), "1.234,50");
    EXPECT_EQ(p.state.FieldValues[3], "1234.5");
    // With showZeroValues off a zero amount shows as empty; with it on, as 0,00.
    context.showZeroValues = false;
    RunAssignment("f3=0", context);
    EXPECT_EQ(p.text(3), "");
    context.showZeroValues = true;
    RunAssignment("f3=0", context);
    EXPECT_EQ(p.text(3), "0,00");

    auto designer = p.context(Dialect::DesignerTestRun);
    // The designer's run shows the plain value in the locale's form, 1234,5, with no grouping or
    // fixed decimals.
    RunAssignment("f3=1234.5", designer);
    EXPECT_EQ(p.text(3), "1234,5");
}

TEST(RunAssignment, FailuresLeaveTheTargetAsItWas)
{
    testsupport::LocaleScope scope(testsupport::English());
    // Each statement throws RuntimeError, a date field given 2+3 and a formula opening with )
    // among them, and the three preset fields keep their text.
    for (const char *statement : {"f1=CUR2(2+3)", "f1=NUM2(abc)", "f6=2+3", "f2=)5"}) {
        Page p = makePage();
        p.field(1, 0, "kept").field(2, 1, "7").field(6, 6, "12/1/2024");
        auto context = p.context();
        EXPECT_THROW(RunAssignment(QString::fromLatin1(statement), context), platform::RuntimeError) << statement;
        EXPECT_EQ(p.text(1), "kept");
        EXPECT_EQ(p.text(2), "7");
        EXPECT_EQ(p.text(6), "12/1/2024");
    }
}

TEST(RunAssignment, TimeAndDateFields)
{
    testsupport::LocaleScope scope(testsupport::English());
    Page p = makePage();
    auto context = p.context();
    // Time fields show the fraction of a day in their format, 0.5 as 12:00:00 and 0.75 as 18:00,
    // and the snapshot keeps the number.
    RunAssignment("f4=0.5", context);
    EXPECT_EQ(p.text(4), "12:00:00");
    EXPECT_EQ(p.state.FieldValues[4], "0.5");
    RunAssignment("f5=0.75", context);
    EXPECT_EQ(p.text(5), "18:00");

    // The date goes beside the text too, where the record is saved from.
    RunAssignment("f6=12/25/2024", context);
    const double christmas = platform::ToDateSerial(QDate(2024, 12, 25));
    EXPECT_EQ(p.text(6), "12/25/2024");
    EXPECT_DOUBLE_EQ(p.pageState.FieldDateValue[6], christmas);
    // The snapshot holds the date serial as number text, not the date as typed.
    EXPECT_EQ(p.state.FieldValues[6], QString::number(christmas));
    // A quoted date with its time arrives with its blank back.
    RunAssignment("f6=12/25/2024_6:00_PM", context);
    // 6:00 PM is 0.75 of a day, added to the same serial.
    EXPECT_DOUBLE_EQ(p.pageState.FieldDateValue[6], christmas + 0.75);
}

TEST(RunAssignment, CheckBoxesAndOptionRows)
{
    struct Case {
        int check;
        const char *value;
        int expected;
    };
    // In the engine a single box is checked by 1 or -1 and cleared by any other value, 7>3
    // included. The row of three gets 3 from 9 and 0 from -2, and 2.5 gives 2 while 3.5 gives 3.
    const Case engine[] = {
        {0, "-1", 1}, {0, "1", 1}, {0, "2", 0}, {0, "0", 0}, {0, "7>3", 0},
        {1, "9", 3},  {1, "-2", 0}, {1, "2", 2}, {1, "2.5", 2}, {1, "3.5", 3},
    };
    for (const Case &c : engine) {
        Page p = makePage();
        // Both boxes start at 1, so an expected 0 shows that a write took place.
        p.check(0, 1, 1).check(1, 4, 1);
        auto context = p.context();
        RunAssignment(QStringLiteral("k%1=%2").arg(c.check).arg(QString::fromLatin1(c.value)), context);
        EXPECT_EQ(p.checkValue(c.check), c.expected) << "k" << c.check << "=" << c.value;
    }
    // In the designer's test run only a negative value checks a single box.
    Page p = makePage();
    auto designer = p.context(Dialect::DesignerTestRun);
    RunAssignment("k0=1", designer);
    EXPECT_EQ(p.checkValue(0), 0);
    RunAssignment("k0=-1", designer);
    EXPECT_EQ(p.checkValue(0), 1);
}

namespace {
// Notes whether the page's click guard was up while a value was written.
class GuardWatchingPage : public recordstore::MemoryRecordPage {
public:
    // Must point at the page's state before any write, since setCheckValue reads through it
    // unchecked.
    const recordstore::PageState *state = nullptr;
    int guardSeen = -1;
    void setCheckValue(int i, int value) override
    {
        // Reads the guard at the moment of the write, before the base class stores the value.
        guardSeen = state->ValueLoadGuard;
        MemoryRecordPage::setCheckValue(i, value);
    }
};
} // namespace

TEST(RunAssignment, CheckValuesAreWrittenUnderTheLoadGuard)
{
    recordstore::AppTables tables;
    tables.CheckCount = 0;
    tables.sizeTables();
    GuardWatchingPage page;
    page.resize(-1, -1, -1, 0, -1, 5);
    recordstore::PageState pageState;
    page.state = &pageState;
    formula::FormulaState state;
    formula::PageBoxes boxes(tables, page, pageState);
    formula::FormulaContext context{boxes, state, Dialect::Engine};
    RunAssignment("k0=1", context);
    // The guard was 1 during the write and is back to 0 afterwards.
    EXPECT_EQ(page.guardSeen, 1);
    EXPECT_EQ(pageState.ValueLoadGuard, 0);
    EXPECT_EQ(page.checks[0].value, 1);
}

TEST(RunAssignment, ScriptVariablesHoldNumbersOnlyForArithmetic)
{
    Page p = makePage();
    auto context = p.context();
    struct Case {
        const char *statement;
        bool number;
        const char *text;
    };
    // Only some results are kept as numbers: 2+3 and 1/4 are, while 0+5, a plain 7, -2~1 and x
    // stay as the text written.
    const Case cases[] = {
        {"v5=2+3", true, "5"},   {"v5=0+5", false, "0+5"}, {"v5=7", false, "7"},
        {"v5=-2~1", false, "-2~1"}, {"v5=1/4", true, "0.25"}, {"v99=x", false, "x"},
    };
    for (const Case &c : cases) {
        RunAssignment(QString::fromLatin1(c.statement), context);
        // statement[2] is '9' only for v99, so every other case reads variable 5.
        const auto &v = p.state.ScriptVariables[c.statement[2] == '9' ? 99 : 5];
        EXPECT_EQ(v.isNumber(), c.number) << c.statement;
        EXPECT_EQ(v.formulaText(), QString::fromLatin1(c.text)) << c.statement;
    }
}

TEST(RunAssignment, MessageBoxesInTheEngineOnly)
{
    testsupport::LocaleScope scope(testsupport::English());
    platform::ScriptedMessages messages;
    Page p = makePage();
    auto context = p.context();
    // MSGBOX works with = or as a function, in any case; 1,234.5 shows as 1234.5, and a_b keeps
    // its underscore.
    RunAssignment("MSGBOX=Done", context);
    RunAssignment("x=MSGBOX(1,234.5)", context);
    RunAssignment("msgbox=a_b", context);
    auto designer = p.context(Dialect::DesignerTestRun);
    RunAssignment("MSGBOX=Designer", designer);
    RunAssignment("x=MSGBOX(1)", designer);
    // The designer's two calls show nothing, so only the engine's three texts are collected.
    EXPECT_EQ(messages.texts(), (QStringList{"Done", "1234.5", "a_b"}));
}
