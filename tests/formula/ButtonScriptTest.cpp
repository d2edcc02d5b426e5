/*
 * Tests the one-line runner for button scripts: IsQueryLine picks out the search lines, and
 * RunButtonScriptLine runs a line against a Page fixture's context and reports Ran, Query or
 * Failed. Each test builds a Page, sets fields or combo boxes, takes the page's context, runs
 * lines, and then checks either the page's texts or the outcome. The RecordFacts passed with a
 * line supply the values that ID and VALID read.
 */
#include "formula/ButtonScripts.h"
#include "platform/MsgBox.h"
#include "tests/formula/FormulaFixture.h"

#include <gtest/gtest.h>

using formula::ButtonLineOutcome;
using formula::IsQueryLine;
using formula::RecordFacts;
using formula::RunButtonScriptLine;
using formulatest::Page;

TEST(IsQueryLine, RecognisesTheSearchCommands)
{
    // Letter case does not matter. A line starting with "summary" is not a search even though it
    // starts with "sum". "select" needs "*" and a where part, and "replace" needs "where".
    const std::pair<const char *, bool> cases[] = {
        {"sum price", true},
        {"Sum price", true},
        {"COUNT paid=1", true},
        {"select * where name=x", true},
        {"SELECT * WHERE name=x", true},
        {"select where x", false},
        {"select *", false},
        {"replace a=1", false},
        {"replace a=1 where b=2", true},
        {"summary=1", false},
        {"", false},
    };
    for (const auto &[line, query] : cases)
        EXPECT_EQ(IsQueryLine(QString::fromLatin1(line)), query) << line;
}

TEST(RunButtonScriptLine, IfLinesNeedCapitalsAndOtherLinesAreStatements)
{
    Page p(2);
    p.field(1, 1, "0").field(2, 0);
    auto context = p.context();
    const RecordFacts facts{4, 0};
    EXPECT_EQ(RunButtonScriptLine("IF F1>0 THEN f2=1", context, facts).kind, ButtonLineOutcome::Ran);
    // The capitalised IF is taken as a condition, and here the assignment after THEN is not made,
    // so field 2 stays empty.
    EXPECT_EQ(p.text(2), "");
    // Lower-case "if" runs as a statement line: its assignment is made.
    RunButtonScriptLine("if F1>0 then f2=1", context, facts);
    EXPECT_EQ(p.text(2), "1");
    // "ID id" takes the first value of facts, 4, so field 2 gets "4".
    RunButtonScriptLine("f2=ID id", context, facts);
    EXPECT_EQ(p.text(2), "4");
}

TEST(RunButtonScriptLine, RecordValuesNeverBecomeStatements)
{
    Page p(9, 1);
    // The combo value reads like an assignment to f9, so field 9 shows whether it ever runs as
    // script text.
    p.combo(1, 0, "1 f9=0");
    p.field(9, 0, "kept");
    auto context = p.context();
    RunButtonScriptLine("v1=C1", context, RecordFacts{});
    EXPECT_EQ(p.text(9), "kept");
    // Stored in a script variable, the value's space becomes an underscore.
    EXPECT_EQ(p.state.ScriptVariables[1].formulaText(), "1_f9=0");
    RunButtonScriptLine("f1=V1", context, RecordFacts{});
    // Read back into a field, the value gets its space again.
    EXPECT_EQ(p.text(1), "1 f9=0");
}

TEST(RunButtonScriptLine, QueriesGoToTheSearchWithTheirValuesQuoted)
{
    Page p(1, 1);
    p.combo(1, 0, "New York");
    p.state.CountTotal = 2;
    auto context = p.context();
    // C1 and CountTotal$ are replaced by their values, and each value is quoted, including the
    // number 2.
    const ButtonLineOutcome out = RunButtonScriptLine("count town=C1 n=CountTotal$", context, RecordFacts{});
    // A query line is not run here; its rewritten text comes back in out.query.
    EXPECT_EQ(out.kind, ButtonLineOutcome::Query);
    EXPECT_EQ(out.query, "count town='New York' n='2'");
}

TEST(RunButtonScriptLine, AFailingLineIsReportedAndTheScriptGoesOn)
{
    // Its texts() gives the message texts raised during this test.
    platform::ScriptedMessages messages;
    Page p(2);
    p.field(1, 0, "kept").field(2, 0);
    auto context = p.context();
    EXPECT_EQ(RunButtonScriptLine("f1=CUR2(2+3)", context, RecordFacts{}).kind, ButtonLineOutcome::Failed);
    // The failing line leaves field 1 as it was.
    EXPECT_EQ(p.text(1), "kept");
    // A line run after a failure still works; VALID takes the 7 of these facts and shows as VAL7.
    EXPECT_EQ(RunButtonScriptLine("MSGBOX=VALID", context, RecordFacts{7, 0}).kind, ButtonLineOutcome::Ran);
    EXPECT_EQ(messages.texts(), QStringList{"VAL7"});
}
