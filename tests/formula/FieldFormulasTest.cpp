/*
 * Tests drive RunFieldFormulas through the formulatest::Page fixture. Each test sets fields with a
 * type, a starting text and a formula, runs the formulas once or more, and checks the texts left
 * on the page, the engine's FieldValues and ScriptVariables, and the date serials in PageState.
 * Together the tests fix several behaviours: the order fields run in, which values a formula
 * reads, how results are shown per field type and locale, the formula length bound, when the clock
 * is read, and re-preparation after a formula or type changes.
 */
#include "formula/Evaluator.h"
#include "formula/FieldFormulas.h"
#include "platform/DateSerial.h"
#include "platform/Format.h"
#include "tests/formula/FormulaFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using formulatest::Page;

namespace {

// Runs the formulas of every field on the page, passing the fixture's tables, page, page state and
// engine state, for record 1 unless a test gives another.
void run(Page &p, int currentRecord = 1)
{
    formula::RunFieldFormulas(p.tables, p.page, p.pageState, p.state, currentRecord);
}

} // namespace

TEST(RunFieldFormulas, WithoutAnyFormulaNothingIsTouched)
{
    // With no formula anywhere, texts, script variables and FieldValues stay as they were.
    // FieldValues holds one slot more than the field count, so two fields give three empty
    // entries.
    Page p(2);
    p.field(1, 1, "1,234.5").field(2, 0, "x");
    p.state.ScriptVariables[3] = formula::ScriptValue::text("kept");
    run(p);
    EXPECT_EQ(p.state.ScriptVariables[3].formulaText(), "kept");
    EXPECT_EQ(p.state.FieldValues, (std::vector<QString>{{}, {}, {}}));
    EXPECT_EQ(p.text(1), "1,234.5");
}

TEST(RunFieldFormulas, LowerFieldsHaveRunWhenHigherOnesReadThem)
{
    {
        Page p(2);
        // Field 1 runs first and reads field 2's starting 3, giving 6. Field 2 then takes its own
        // constant 5.
        p.field(1, 1, "", "F2*2").field(2, 1, "3", "5");
        run(p);
        EXPECT_EQ(p.text(1), "6"); // field 2's value from before the run
        EXPECT_EQ(p.text(2), "5");
    }
    {
        Page p(2);
        // Here field 1 has already become 5 when field 2 reads it, so F1*2 gives 10.
        p.field(1, 1, "3", "5").field(2, 1, "", "F1*2");
        run(p);
        EXPECT_EQ(p.text(2), "10");
    }
}

TEST(RunFieldFormulas, ExpressionResultsShowInTheirFieldsForm)
{
    struct Case {
        int type;
        const char *formula;
        const char *english, *german;
    };
    // Each row gives a field type, a formula over field 2's 1234.5, and the text expected in each
    // locale. F2*2 gives 2469 in both locales with no group separator. Type 2 shows two decimals
    // with grouping, type 5 rounds to 1,235, and type 10 shows 0.75 as 18:00, three quarters of 24
    // hours.
    const Case cases[] = {
        {1, "1/4", "0.25", "0,25"},
        {1, "(1/100000)*2", "0.00002", "0,00002"},
        {1, "F2*2", "2469", "2469"},
        {2, "1234.5", "1,234.50", "1.234,50"},
        {4, "2/3", "0.6667", "0,6667"},
        {5, "1234.5", "1,235", "1.235"},
        {10, "0.75", "18:00", "18:00"},
    };
    for (const QLocale &locale : {testsupport::English(), testsupport::German()}) {
        testsupport::LocaleScope scope(locale);
        const bool german = locale == testsupport::German();
        for (const Case &c : cases) {
            Page p(2);
            p.tables.ShowZeroValues = 1;
            // Field 2's text is written with the locale's own separators, so reading it must
            // follow the locale too.
            p.field(1, c.type, "", c.formula).field(2, 1, german ? "1.234,5" : "1,234.5");
            run(p);
            EXPECT_EQ(p.text(1), QString::fromLatin1(german ? c.german : c.english))
                << c.formula << " in " << locale.name().toStdString();
        }
    }
}

TEST(RunFieldFormulas, ZeroShowsAsEmptyUnlessZeroValuesAreShown)
{
    for (int show : {0, 1}) {
        Page p(1);
        p.tables.ShowZeroValues = show;
        // 2~2 is 2 minus 2 in prepared form, so the result is zero. It shows as 0.00 only when
        // ShowZeroValues is set and is blanked otherwise; the starting 5 is replaced either way.
        p.field(1, 2, "5", "2~2");
        run(p);
        EXPECT_EQ(p.text(1), show ? "0.00" : "");
    }
}

TEST(RunFieldFormulas, DateFieldsAddTheirDayOffset)
{
    testsupport::LocaleScope scope(testsupport::English());
    Page p(3);
    p.field(1, 7, "12/1/2024").field(2, 7, "", "F1+30").field(3, 7, "3/3/2024", "0");
    // 12/1/2024 plus 30 days is 12/31/2024, and field 2's day offset of 2 moves it to 1/2/2025.
    // Field 3's formula 0 leaves an empty text and a serial of 0.
    p.tables.FieldDayOffset[2] = 2;
    run(p);
    const double expected = platform::ToDateSerial(QDate(2025, 1, 2));
    EXPECT_EQ(p.text(2), "1/2/2025");
    EXPECT_DOUBLE_EQ(p.pageState.FieldDateValue[2], expected);
    EXPECT_EQ(p.text(3), "");
    EXPECT_DOUBLE_EQ(p.pageState.FieldDateValue[3], 0);
}

TEST(RunFieldFormulas, ADateFieldWhoseFormulaFailsKeepsItsValue)
{
    testsupport::LocaleScope scope(testsupport::English());
    Page p(1);
    // The formula )5 cannot be evaluated. The offset of 3 is therefore not applied, and two runs
    // show it is not added on either.
    p.field(1, 7, "12/1/2024", ")5");
    p.tables.FieldDayOffset[1] = 3;
    const double serial = platform::ToDateSerial(QDate(2024, 12, 1));
    p.pageState.FieldDateValue[1] = serial;
    for (int runs = 0; runs < 2; ++runs)
        run(p);
    EXPECT_EQ(p.text(1), "12/1/2024");
    EXPECT_DOUBLE_EQ(p.pageState.FieldDateValue[1], serial);
}

TEST(RunFieldFormulas, FailingNumberFormulaShowsTheSnapshotValue)
{
    testsupport::LocaleScope scope(testsupport::English());
    Page p(1);
    // The failing formula leaves the value read before the run, reformatted in type 2's form as
    // 1,234.50.
    p.field(1, 2, "1,234.5", ")5");
    run(p);
    EXPECT_EQ(p.text(1), "1,234.50");
}

// A formula over the bound is not run at all, neither as an expression nor
// as statements; the others run.
TEST(RunFieldFormulas, FormulasOverTheBoundAreNotRun)
{
    // "f1=9 " followed by MaxFormulaLength brackets puts field 2's formula over the bound. Field
    // 1's formula is one character over it.
    const QString tooLong = QStringLiteral("f1=9 ") + QString(formula::MaxFormulaLength, u'(');
    Page p(3);
    p.field(1, 1, "4", QString(formula::MaxFormulaLength, u'(') + u'7').field(2, 1, "", tooLong).field(3, 1, "", "F1+1");
    run(p);
    // Field 1 keeps its 4, and field 3's F1+1 gives 5. This also shows that field 2's f1=9 never
    // ran.
    EXPECT_EQ(p.text(1), "4");
    EXPECT_EQ(p.text(3), "5");
}

TEST(RunFieldFormulas, LongTimesAndDatePartsNeverRun)
{
    Page p(2);
    // Field types 12 and 15 keep their texts even with a constant formula or a statement.
    p.field(1, 12, "10:11:12", "5").field(2, 15, "7", "f1=x");
    run(p);
    EXPECT_EQ(p.text(1), "10:11:12");
    EXPECT_EQ(p.text(2), "7");
}

TEST(RunFieldFormulas, TextFieldTemplatesAndConditions)
{
    // Five fields and one combo box.
    Page p(5, 1);
    p.field(1, 0, "two words").field(2, 0, "x");
    // In a text template, F1 and F2 take the fields' texts with blanks turned to underscores; ID
    // and V1 stay as written.
    p.field(3, 0, "", "F1 F2 ID V1");
    // C1's "New York" matches "new york", so field 4 takes field 1's text with its blank restored.
    p.field(4, 0, "", "IF C1=\"new york\" THEN f4=F1 ELSE f4=no");
    p.field(5, 0, "", "if F2>w then f5=after");
    p.combo(1, 0, "New York");
    run(p);
    EXPECT_EQ(p.text(3), "two_words x ID V1");
    EXPECT_EQ(p.text(4), "two words");
    EXPECT_EQ(p.text(5), "after"); // "if" in any case starts an IF line here
}

TEST(RunFieldFormulas, RecordValuesNeverBecomeStatements)
{
    Page p(9);
    for (int i = 1; i <= 9; ++i)
        p.field(i, 0, "kept");
    // Field values shaped like statements or closing quotes are copied as plain text. Fields 8 and
    // 9 therefore keep "kept".
    p.field(1, 0, "1 f9=0").field(2, 0, "a\" f8=\"b");
    p.field(3, 0, "", "f3=F1 f4=F2");
    p.field(5, 0, "", "IF F1<>\"\" THEN f5=F1");
    run(p);
    EXPECT_EQ(p.text(3), "1 f9=0");
    EXPECT_EQ(p.text(4), "a\" f8=\"b");
    EXPECT_EQ(p.text(5), "1 f9=0");
    EXPECT_EQ(p.text(8), "kept");
    EXPECT_EQ(p.text(9), "kept");
}

TEST(RunFieldFormulas, VariablesCarryNumbersBetweenLinesInEveryLocale)
{
    for (const QLocale &locale : {testsupport::English(), testsupport::German()}) {
        testsupport::LocaleScope scope(locale);
        Page p(3);
        // Lines are split on CR LF. v1 becomes 0.25 and f2 0.5; the CUR2 line fails and is passed
        // over; f1=7 still runs after it.
        p.field(1, 1, "", "v1=1/4\r\nf2=V1*2\r\nf3=CUR2(2+3)\r\nf1=7");
        p.field(2, 1).field(3, 0, "kept");
        run(p);
        EXPECT_EQ(p.text(2), locale.decimalPoint() == QStringLiteral(",") ? "0,5" : "0.5")
            << locale.name().toStdString();
        // FieldValues keeps the point form whatever the locale, while the page shows the locale's
        // decimal separator.
        EXPECT_EQ(p.state.FieldValues[2], "0.5");
        EXPECT_EQ(p.text(3), "kept"); // the failing line is passed over
        EXPECT_EQ(p.text(1), "7");
        EXPECT_TRUE(p.state.ScriptVariables[1].isNumber());
    }
}

TEST(RunFieldFormulas, ChecksAndCombosTakePartThroughTheSnapshot)
{
    // Four fields, one combo box, no memos and check box 0.
    Page p(4, 1, 0, 0);
    p.combo(1, 1, "1,000.5");
    p.check(0, 1, 1);
    // C1's 1,000.5 plus K0's 1 gives 1001.5. Field 2 sets K0 to 0, and fields 3 and 4 then read
    // that 0, so 0*3 minus 1 gives -1.
    p.field(1, 1, "", "C1+K0").field(2, 1, "", "k0=0").field(3, 1, "", "K0*3~1").field(4, 1, "", "(K0*3~1)");
    run(p);
    EXPECT_EQ(p.text(1), "1001.5");
    EXPECT_EQ(p.text(3), "-1") << "the value field 2 gave the check box";
    EXPECT_EQ(p.text(4), p.text(3));
    EXPECT_EQ(p.checkValue(0), 0);
    // The load guard is back at 0 once the run ends.
    EXPECT_EQ(p.pageState.ValueLoadGuard, 0);
}

// Date$ and DateVal$ read the clock only for a formula that names them, once
// for both; a command that holds the clock has every run read its moment.
TEST(RunFieldFormulas, TheClockIsReadOnlyByFormulasThatNameIt)
{
    int reads = 0;
    Page p(3);
    // The clock counts its reads so the tests can tell when it is consulted.
    p.state.Clock = [&reads] {
        ++reads;
        return QDateTime(QDate(2024, 12, 13), QTime(14, 30));
    };
    p.field(1, 1, "2").field(2, 1, "", "F1*2");
    run(p);
    EXPECT_EQ(p.text(2), "4");
    EXPECT_EQ(reads, 0) << "no built-in named, no clock read";

    // Field 3 names the two built-ins three times between them, yet the run reads the clock once.
    p.field(3, 1, "", "DateVal$+Date$+DateVal$");
    run(p);
    EXPECT_EQ(reads, 1);

    reads = 0;
    {
        // While held, three runs share one reading; leaving the scope lets it go.
        const formula::HeldClock held(p.state);
        for (int k = 0; k < 3; ++k)
            run(p);
    }
    EXPECT_EQ(reads, 1) << "one reading for the whole command";
    run(p);
    EXPECT_EQ(reads, 2) << "the clock is let go with the command";
}

// The snapshot is taken of what the formulas name, as the run begins: a
// field a text formula changes earlier in the run still reads as it was.
TEST(RunFieldFormulas, NamedFieldsReadTheirValuesFromBeforeTheRun)
{
    testsupport::LocaleScope scope(testsupport::English());
    Page p(12);
    // Field 1 is a text field whose template 9 replaces its text. Field 2 still reads the starting
    // 3, giving 6.
    p.field(1, 0, "3", "9").field(12, 1, "40");
    // Field 4's date 3/7/2026 reads as its serial, so F4+1 shows as the serial plus one.
    p.field(2, 1, "", "F1*2").field(3, 1, "", "F12+1").field(4, 7, "3/7/2026").field(5, 1, "", "F4+1");
    run(p);
    EXPECT_EQ(p.text(1), "9");
    EXPECT_EQ(p.text(2), "6");
    EXPECT_EQ(p.text(3), "41") << "F12 is field 12, not field 1 and a 2";
    EXPECT_EQ(p.text(5), "46089") << "a date field is read as its serial";
}

// A field's value goes into an expression as the text route puts it, with
// or without the steps prepared: signs, blanks, dates, exponents, text
// fields that begin with a number, division by zero, values that are no
// plain number.
TEST(RunFieldFormulas, ExpressionsOverFieldValuesTable)
{
    struct Case {
        int sourceType;
        const char *source;
        int type;
        const char *formula;
        const char *expected;
    };
    // Each row gives the source field's type and text, the target's type and formula, and the
    // expected text. A division by zero or by an empty value leaves the left operand, so 7/F1 with
    // F1 empty gives 7 and F1/0 gives 4. A number too large to hold, or the form S(...), leaves
    // the target empty. Steps go left to right: 3+3*3 is 6*3, so 18.
    const Case cases[] = {
        {1, "-12.5", 1, "F1*2", "-25"},
        {1, "", 1, "F1*2", ""},
        {1, "", 1, "2~F1", "2"},
        {1, "", 1, "7/F1", "7"},
        {1, "0", 1, "5/F1", "5"},
        {1, "4", 1, "F1/0", "4"},
        {2, "-1,234.50", 2, "F1*2", "-2,469.00"},
        {2, "1,234.50", 5, "F1/4", "309"},
        {1, "1E3", 1, "F1*2", "5.43656365691809"}, // "E" is the exponential step
        {1, "1.5E-3", 1, "F1+1", "5.48168907033806"},
        {1, "2.5e2", 1, "F1", "12.1824939607035"},
        {0, "12 apples", 1, "F1*2", "24"},
        {0, "-3.5kg", 1, "F1+1", "-2.5"},
        {0, "apples", 1, "F1+1", "1"},
        {0, "1e400", 1, "F1+1", "1"},
        {1, "1 234", 1, "F1*2", "2468"},
        {7, "12/1/2024", 1, "F1+1", "45628"},
        {7, "", 1, "F1+1", "1"},
        {7, "12/1/2024", 7, "F1+31", "1/1/2025"},
        {10, "18:00", 1, "F1*4", "3"},
        {1, "3", 1, "F1^2", "9"},
        {1, "-8", 1, "2^F1", "0.00390625"},
        {1, "0.1", 1, "F1+0.2", "0.3"},
        {1, "99999999999999999999999999999", 1, "F1*10", ""},
        {1, "3", 1, "F1+F1*F1", "18"}, // left to right
        {1, "3", 1, "(F1+1)*2", "8"},
        {1, "3", 1, "S(F1+1)", ""},
        {1, "3", 1, "F1 + 1", "1"}, // a blank drops the step before it
        {1, "3", 1, "ID+F1", "4"},
    };
    testsupport::LocaleScope scope(testsupport::English());
    for (const Case &c : cases) {
        Page p(2);
        p.field(1, c.sourceType, QString::fromLatin1(c.source)).field(2, c.type, "", QString::fromLatin1(c.formula));
        for (int runs = 0; runs < 2; ++runs) { // the first run prepares, the second reuses
            run(p);
            EXPECT_EQ(p.text(2), QString::fromLatin1(c.expected))
                << c.formula << " over \"" << c.source << "\", run " << runs + 1;
        }
    }
}

// A formula or a field type changed between runs is prepared anew.
TEST(RunFieldFormulas, ChangedFormulasAndTypesTakeEffectAtTheNextRun)
{
    testsupport::LocaleScope scope(testsupport::English());
    Page p(2);
    p.field(1, 1, "3").field(2, 1, "", "F1*2");
    run(p);
    EXPECT_EQ(p.text(2), "6");
    // Changing the formula, then the type, causes re-preparation at the next run, so each change
    // shows at once.
    p.tables.FieldScript[2] = QStringLiteral("F1+1");
    run(p);
    EXPECT_EQ(p.text(2), "4");
    p.tables.FieldType[2] = 2;
    run(p);
    EXPECT_EQ(p.text(2), "4.00");
    p.tables.FieldType[2] = 0; // a text field's formula is a template
    run(p);
    // As a text template, F1 is replaced by field 1's text 3 and the rest is kept literally.
    EXPECT_EQ(p.text(2), "3+1");
    // Clearing the formula leaves whatever text the field holds.
    p.tables.FieldScript[2].clear();
    p.page.fields[2].text = QStringLiteral("kept");
    run(p);
    EXPECT_EQ(p.text(2), "kept");
}
