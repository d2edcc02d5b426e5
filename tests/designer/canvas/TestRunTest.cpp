/*
 * Tests the designer's test run of field formulas and the defaults a box shows when it is left, by
 * building small designs in code and checking the text left in the boxes. Field and RunAll are the
 * shared builders: Field fills one numbered field box and keeps the design's count covering it,
 * and RunAll runs every formula once and reads the highest-numbered box. Tests that depend on
 * number formats set a locale for their duration, and one pair of tests runs the comma case in a
 * separate process that writes its result to a file the parent reads. The last group checks
 * FieldDefaultText, ComboDefaultText and AddComboItem on single boxes without running any design.
 */
#include "designer/canvas/TestRun.h"
#include "designer/canvas/TypedDefaults.h"

#include "formula/FieldEntry.h"
#include "platform/DateReading.h"
#include "platform/FieldTypes.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace designer;

namespace {

// A field box on the design: number n, its type, formula and text.
void Field(Design &d, int n, int type, const QString &formula, const QString &text = {})
{
    // Taking the max lets a case add boxes in any order without shrinking the count, so the box
    // with the highest number is always inside the count RunAll reads from.
    d.nameing.ObjectCount = std::max(d.nameing.ObjectCount, n);
    d.nameing[n].FieldType = type;
    d.nameing[n].FieldScript = formula;
    d.nameing[n].Text = text;
}

// Uses a fresh FormulaState each call, so nothing carries over between calls; tests that need a
// second run over the same state call TestRunFormulas directly.
QString RunAll(Design &d)
{
    formula::FormulaState state;
    TestRunFormulas(d, state);
    return d.nameing[d.nameing.ObjectCount].Text;
}

struct Case {
    const char *what;
    std::function<void(Design &)> build;
    // An empty QString here means the box must end up empty, as when a number result is zero.
    QString shown; // the last field box's text after the run
};

class TestRunCases : public ::testing::TestWithParam<Case> {};

TEST_P(TestRunCases, LastFieldShows)
{
    testsupport::LocaleScope english(testsupport::English());
    Design d;
    GetParam().build(d);
    EXPECT_EQ(RunAll(d), GetParam().shown);
    // Box 1 is never made visible by any case, so a run that touched that flag would fail here.
    EXPECT_FALSE(d.nameing[1].Visible) << "nothing else of the design changes";
}

const QString CrLf = QStringLiteral("\r\n");

INSTANTIATE_TEST_SUITE_P(
    Canvas, TestRunCases,
    ::testing::Values(
        Case{"currency_of_a_grouped_number",
             [](Design &d) {
                 // 1,234.5 is read as 1234.5; doubled it is 2469, and type 2 writes it with
                 // grouping and two decimals.
                 Field(d, 1, 1, {}, QStringLiteral("1,234.5"));
                 Field(d, 2, 2, QStringLiteral("F1*2"));
             },
             QStringLiteral("2,469.00")},
        Case{"zero_result_is_empty",
             [](Design &d) {
                 Field(d, 1, 1, {}, QStringLiteral("7"));
                 // 7 minus 7 is zero, and a zero number result clears the box's old "99" rather
                 // than showing 0.
                 Field(d, 2, 1, QStringLiteral("F1-7"), QStringLiteral("99"));
             },
             QString()},
        Case{"id_is_zero_in_numbers", [](Design &d) { Field(d, 1, 1, QStringLiteral("ID:+4")); }, QStringLiteral("4")},
        Case{"id_stays_in_texts", [](Design &d) { Field(d, 1, 0, QStringLiteral("ID:")); }, QStringLiteral("ID:")},
        Case{"text_operand_joined_by_underscores",
             [](Design &d) {
                 // The space inside the operand comes back as an underscore in the result.
                 Field(d, 1, 0, {}, QStringLiteral("two words"));
                 Field(d, 2, 0, QStringLiteral("F1"));
             },
             QStringLiteral("two_words")},
        Case{"text_counts_its_leading_number",
             [](Design &d) {
                 Field(d, 1, 0, {}, QStringLiteral("12abc"));
                 // The text 12abc counts as its leading 12, so 12 + 1 shows 13.
                 Field(d, 2, 1, QStringLiteral("F1+1"));
             },
             QStringLiteral("13")},
        Case{"checked_box_is_minus_one",
             [](Design &d) {
                 // Box 0 has value 1 and box 1 value 2; the expected -7 comes from -1 * 10 + 0 +
                 // 3, so value 1 counts as -1 and value 2 as 0.
                 d.Checkbox.ObjectCount = 1;
                 d.Checkbox[0].Value = 1;
                 d.Checkbox[1].Value = 2;
                 Field(d, 1, 1, QStringLiteral("K0*10+K1+3"));
             },
             QStringLiteral("-7")},
        Case{"lower_case_if_is_a_statement",
             [](Design &d) {
                 Field(d, 1, 1, {}, QStringLiteral("5"));
                 // F1 is 5, so F1>7 is false, yet the box ends at 9: the lower-case form does not
                 // hold back the assignment.
                 Field(d, 2, 1, QStringLiteral("if F1>7 THEN F2=9"), QStringLiteral("1"));
             },
             QStringLiteral("9")},
        Case{"variables_pass_to_later_fields",
             [](Design &d) {
                 Field(d, 1, 1, QStringLiteral("V1=5"));
                 // Box 2 reads V1 after box 1 assigned it, and writes it into box 3, the box
                 // RunAll reads.
                 Field(d, 2, 1, QStringLiteral("F3=V1"));
                 Field(d, 3, 1, {});
             },
             QStringLiteral("5")},
        Case{"lines_run_in_order",
             [](Design &d) {
                 // V2 is set on the first line, the middle line is a bare expression, and the
                 // third line sees V2=3 and writes 3 * 2 = 6 into box 2.
                 Field(d, 1, 1, QStringLiteral("V2=3") + CrLf + QStringLiteral("F1+1") + CrLf +
                                    QStringLiteral("IF V2=3 THEN F2=V2*2"));
                 Field(d, 2, 1, {});
             },
             QStringLiteral("6")},
        Case{"hh_nn_ss_takes_the_text_route",
             [](Design &d) {
                 Field(d, 1, 1, {}, QStringLiteral("3"));
                 // Type 12 is handled like text, so the formula's operands are joined as "3+1"
                 // instead of being added.
                 Field(d, 2, 12, QStringLiteral("F1+1"));
             },
             QStringLiteral("3+1")},
        Case{"all_pages_take_part",
             [](Design &d) {
                 Field(d, 1, 1, {}, QStringLiteral("4"));
                 // Box 1 sits on page 3, yet box 2 still reads it: 4 * 4 = 16.
                 d.nameing[1].Tables.Page = 3;
                 Field(d, 2, 1, QStringLiteral("F1*F1"));
             },
             QStringLiteral("16")}),
    [](const auto &info) { return std::string(info.param.what); });

// In a decimal-comma locale the boxes show what the built program shows:
// the comma read as the point, the result written with it.
TEST(TestRun, CommaLocaleComputesWithTheComma)
{
    // The rows show the comma as the decimal mark and the point as grouping, both when reading and
    // when writing.
    testsupport::LocaleScope german(testsupport::German());
    struct Row {
        QString operand, formula, shown;
    };
    const Row rows[] = {
        {QStringLiteral("0,75"), QStringLiteral("F1*2"), QStringLiteral("1,50")},
        {QStringLiteral("1,50"), QStringLiteral("F1*3"), QStringLiteral("4,50")},
        {QStringLiteral("1.234,5"), QStringLiteral("F1*2"), QStringLiteral("2.469,00")},
        {QStringLiteral("1,25"), QStringLiteral("F1*2"), QStringLiteral("2,50")},
    };
    for (const Row &row : rows) {
        Design d;
        Field(d, 1, 1, {}, row.operand);
        Field(d, 2, 2, row.formula);
        EXPECT_EQ(RunAll(d), row.shown) << row.operand.toStdString() << " " << row.formula.toStdString();
    }

    // An assignment writes a number box in the comma form too, and the next
    // run reads that box as the same number.
    Design d;
    // Box 1's formula runs first, while box 3 is still empty; only the second run below sees box
    // 3's value.
    Field(d, 1, 1, QStringLiteral("F2=F3*2"), QStringLiteral("1,25"));
    Field(d, 2, 1, {});
    Field(d, 3, 1, QStringLiteral("F3=F1*2"));
    formula::FormulaState state;
    TestRunFormulas(d, state);
    // Box 3 gets 1.25 * 2 = 2.5, written with a comma and without padding since type 1 is not
    // currency.
    EXPECT_EQ(d.nameing[3].Text, QStringLiteral("2,5"));
    TestRunFormulas(d, state);
    // On the second run box 1 reads box 3's "2,5" back as 2.5 and writes 2.5 * 2 = 5 into box 2.
    EXPECT_EQ(d.nameing[2].Text, QStringLiteral("5")) << "field 3 read back as 2.5";
    EXPECT_EQ(d.nameing[3].Text, QStringLiteral("2,5"));
}

// The parent passes the report file's path to the child through this environment variable; its
// presence is what makes the child test run at all.
constexpr char CommaReportVariable[] = "FORMACET_TEST_RUN_COMMA_REPORT";

// The child's half: skipped unless the parent below starts it.
TEST(TestRunCommaLocale, ChildReportsTheBoxes)
{
    const QString file = qEnvironmentVariable(CommaReportVariable);
    if (file.isEmpty())
        GTEST_SKIP() << "runs as the child of TestRunCommaLocaleProcess";
    // The child takes the desktop's own locale instead of a fixed one, which is the point of
    // running it as a separate process.
    testsupport::LocaleScope desktop(QLocale::system());
    Design d;
    Field(d, 1, 1, {}, QStringLiteral("1,25"));
    Field(d, 2, 1, QStringLiteral("F2=F1*2"));
    Field(d, 3, 2, QStringLiteral("F2*2"));
    formula::FormulaState state;
    // Two runs: box 2 gets 2,5 on the first, and box 3, whose formula reads box 2, shows 5,00 as
    // currency.
    TestRunFormulas(d, state);
    TestRunFormulas(d, state);
    // Writes both boxes separated by one space, the form the parent compares against.
    testsupport::WriteAll(file, (d.nameing[2].Text + QLatin1Char(' ') + d.nameing[3].Text).toUtf8());
}

// A formula's assignment in a decimal-comma desktop locale, run as a
// process of its own the way a person runs the designer: the box shows
// the comma, and the next run reads it as the same number.
TEST(TestRunCommaLocaleProcess, AnAssignedNumberShowsTheComma)
{
    const testsupport::ChildReport child =
        testsupport::RunInCommaLocale(CommaReportVariable, QStringLiteral("TestRunCommaLocale.ChildReportsTheBoxes"));
    // The child's output is attached to each check so that a failed child shows its own log.
    ASSERT_TRUE(child.finished) << child.output.constData();
    EXPECT_EQ(child.exitCode, 0) << child.output.constData();
    EXPECT_EQ(child.report.toStdString(), "2,5 5,00") << child.output.constData();
}

TEST(TestRun, VariablesAreSeenOnlyAfterTheirAssignmentAndNotByExpressions)
{
    Design swapped;
    // Box 1 runs before box 2 assigns V1, so it writes the still-empty variable into box 3 and
    // replaces its 8.
    Field(swapped, 1, 1, QStringLiteral("F3=V1"));
    Field(swapped, 2, 1, QStringLiteral("V1=5"));
    Field(swapped, 3, 1, {}, QStringLiteral("8"));
    EXPECT_NE(RunAll(swapped), QStringLiteral("5"));
    EXPECT_NE(swapped.nameing[3].Text, QStringLiteral("8")) << "field 3 takes the empty variable";

    Design expression;
    Field(expression, 1, 1, QStringLiteral("V1=4"));
    // A bare expression naming V1 does not see the 4 assigned in box 1, so it cannot give 4 * 2 +
    // 1.
    Field(expression, 2, 1, QStringLiteral("V1*2+1"));
    EXPECT_NE(RunAll(expression), QStringLiteral("9"));
}

TEST(TestRun, JoinedTextsStayWithinWhatTheBoxHolds)
{
    // A text formula naming its own box doubles the text on every run.
    Design d;
    Field(d, 1, 0, QStringLiteral("F1+F1+F2"), QStringLiteral("abcdefghij"));
    Field(d, 2, 0, QStringLiteral("F1+F1"), QStringLiteral("x"));
    d.nameing[1].MaxLength = 0; // no length: the edit box's own limit
    d.nameing[2].MaxLength = 25;
    formula::FormulaState state;
    // Each run doubles box 1's text, so twelve runs go well past the cap; the expected prefix
    // shows the operands joined with plus signs.
    for (int run = 0; run < 12; ++run)
        TestRunFormulas(d, state);
    EXPECT_EQ(d.nameing[1].Text.size(), 32767);
    EXPECT_TRUE(d.nameing[1].Text.startsWith(QStringLiteral("abcdefghij+abcdefghij+")));
    // Box 2's own limit of 25 cuts its text, which starts with box 1's text.
    EXPECT_EQ(d.nameing[2].Text, d.nameing[1].Text.left(25));

    d.cbedit.ObjectCount = 1;
    d.cbedit[1].MaxLength = 4;
    // An assignment to an edit box is cut to that box's MaxLength of 4.
    Field(d, 3, 0, QStringLiteral("c1=F2"));
    TestRunFormulas(d, state);
    EXPECT_EQ(d.cbedit[1].Text, QStringLiteral("abcd"));
}

TEST(TestRun, NoFieldBoxNothingAndTheDesignStaysUnmarked)
{
    Design d;
    d.cbedit.ObjectCount = 1;
    d.cbedit[1].Text = QStringLiteral("x");
    formula::FormulaState state;
    // With no field boxes the run must leave the state's values exactly as they were.
    state.FieldValues = {QStringLiteral("kept")};
    TestRunFormulas(d, state);
    EXPECT_EQ(state.FieldValues, std::vector<QString>{QStringLiteral("kept")});
}

TEST(TestRun, DateFormulaAddsItsDayOffsetAndKeepsTheDate)
{
    testsupport::LocaleScope english(testsupport::English());
    Design d;
    Field(d, 1, 7, {}, QStringLiteral("3/1/2024"));
    Field(d, 2, 7, QStringLiteral("F1+1"));
    // The day offset is added on top of the formula's own +1, so the result is start + 3;
    // FieldDefault keeps the date's number and Text its written form.
    d.nameing[2].FieldDayOffset = 2;
    RunAll(d);
    double start = 0;
    ASSERT_TRUE(platform::ReadDate(QStringLiteral("3/1/2024"), &start));
    EXPECT_EQ(d.nameing[2].FieldDefault, start + 3);
    EXPECT_EQ(d.nameing[2].Text, formula::DateFieldText(7, start + 3));
}

struct Typed {
    const char *what;
    int type;
    QString typed;
    QString shown;
    bool german = false;
};

class TypedDefaults : public ::testing::TestWithParam<Typed> {};

TEST_P(TypedDefaults, LeavingTheBoxShowsTheTypesForm)
{
    const Typed &c = GetParam();
    testsupport::LocaleScope locale(c.german ? testsupport::German() : testsupport::English());
    FieldBox box;
    box.FieldType = c.type;
    box.Text = c.typed;
    // The second argument is the text the box showed before, empty here, and 45000 is the day
    // number used as today.
    const TypedDefault out = FieldDefaultText(box, QString(), 45000);
    EXPECT_EQ(out.Text, c.shown);
    EXPECT_TRUE(out.RunFormulas);
    // A combo of the same number type reads its default alike.
    if (c.type >= 1 && c.type <= 5) {
        ComboBox combo;
        combo.ComboType = c.type;
        combo.Text = c.typed;
        EXPECT_EQ(ComboDefaultText(combo), c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, TypedDefaults,
    ::testing::Values(Typed{"seconds", 12, QStringLiteral("5"), QStringLiteral("00:00:05")},
                      Typed{"minutes_and_seconds", 12, QStringLiteral("130"), QStringLiteral("00:13:30")},
                      Typed{"seconds_carry", 12, QStringLiteral("99"), QStringLiteral("00:01:39")},
                      Typed{"full_time_stays", 12, QStringLiteral("01:02:03"), QStringLiteral("01:02:03")},
                      Typed{"short_time_drops_hours", 10, QStringLiteral("01:02:03"), QStringLiteral("02:03")},
                      Typed{"short_time_stays", 10, QStringLiteral("12:34"), QStringLiteral("12:34")},
                      Typed{"medium_time_as_typed", 11, QStringLiteral("xyz"), QStringLiteral("xyz")},
                      Typed{"grouped_number", 1, QStringLiteral("1,234.5"), QStringLiteral("1234.5")},
                      Typed{"arithmetic", 1, QStringLiteral("10-4"), QStringLiteral("6")},
                      Typed{"zero", 1, QStringLiteral("0"), QString()},
                      Typed{"zero_by_arithmetic", 1, QStringLiteral("5-5"), QString()},
                      Typed{"currency", 2, QStringLiteral("1234.5"), QStringLiteral("1,234.50")},
                      Typed{"whole_number_cap", 5, QStringLiteral("3,000,000,000"), QStringLiteral("2,147,483,640")},
                      Typed{"german_half", 1, QStringLiteral("0,5"), QStringLiteral("0,5"), true},
                      Typed{"german_sum", 1, QStringLiteral("2+3"), QStringLiteral("5"), true},
                      Typed{"text_as_typed", 0, QStringLiteral("a-b"), QStringLiteral("a-b")}),
    [](const auto &info) { return std::string(info.param.what); });

TEST(TypedDefault, DateGetsItsOffsetOncePerEditAndLongDateIsToday)
{
    testsupport::LocaleScope english(testsupport::English());
    FieldBox box;
    box.FieldType = 7;
    box.FieldDayOffset = 7;
    box.Text = QStringLiteral("3/1/2024");
    double typed = 0;
    ASSERT_TRUE(platform::ReadDate(box.Text, &typed));
    // The offset of 7 is added once when the box is left with a new date.
    box.Text = FieldDefaultText(box, QString(), 45000).Text;
    EXPECT_EQ(box.Text, formula::DateFieldText(7, typed + 7));
    const QString shown = box.Text;
    // Passing the shown text as the previous text means nothing was edited, so the offset is not
    // added a second time.
    box.Text = FieldDefaultText(box, shown, 45000).Text; // left again unchanged
    EXPECT_EQ(box.Text, shown);

    box.Text = QStringLiteral("no date");
    // Text that does not read as a date is refused and the box is cleared.
    const TypedDefault refused = FieldDefaultText(box, shown, 45000);
    EXPECT_TRUE(refused.Refused);
    EXPECT_EQ(refused.Text, QString());

    box.FieldType = 9;
    box.FieldDayOffset = 2;
    box.Text = QStringLiteral("whatever");
    // Type 9 ignores the typed text and shows today plus the offset; the fraction in 45000.75 is
    // dropped, giving 45002.
    EXPECT_EQ(FieldDefaultText(box, QString(), 45000.75).Text, formula::DateFieldText(9, 45002));

    box.Text.clear();
    EXPECT_FALSE(FieldDefaultText(box, QString(), 45000).RunFormulas) << "an empty box starts no test run";
}

TEST(TypedDefault, TextCombosKeepTheirTextAndEnterStopsAtAFullList)
{
    ComboBox combo;
    combo.ComboType = 0;
    combo.Text = QStringLiteral("2+3");
    EXPECT_EQ(ComboDefaultText(combo), QStringLiteral("2+3"));
    // Enter moves the combo's text into its item list and clears the text.
    ASSERT_TRUE(AddComboItem(combo));
    EXPECT_EQ(combo.Items, QStringList{QStringLiteral("2+3")});
    EXPECT_TRUE(combo.Text.isEmpty());
    while (combo.ComboItemCount() < MaxComboItems)
        combo.Items.append(QStringLiteral("x"));
    combo.Text = QStringLiteral("one more");
    // When the list is already at MaxComboItems, the item is refused and the typed text stays in
    // the combo.
    EXPECT_FALSE(AddComboItem(combo));
    EXPECT_EQ(combo.Text, QStringLiteral("one more"));
    EXPECT_EQ(combo.ComboItemCount(), MaxComboItems);
}

} // namespace
