// Buttons of a running engine: scripts line by line, the search hand-off
// of query lines, failures, and action texts.

#include "tests/engine/recordpage/RunningEngine.h"

#include "formula/FormulaState.h"
#include "recordstore/RecordStore.h"

#include <QFile>
#include <QTest>

using namespace recordpagetest;

namespace {

// Indices into Command1, in the order of d.Buttons below.
enum Buttons { CountUp, Query, ComboIntoVariable, Failing, NewRecord, OtherProgram, Sum, InTheirForms };
// Nameing indices of the Price, Units, Due, Rate and Opens boxes, numbered on from 4 in the order
// they are pushed below.
enum Fields { Price = 4, Units, Due, Rate, Opens };

class ButtonScripts : public RunningEngine {
protected:
    ButtonScripts()
    {
        definition::AppDefinition d = Definition();
        d.FieldBoxes.push_back(TextField(700, QStringLiteral("Count"), 12, 1));
        d.FieldBoxes.push_back(TextField(1100, QStringLiteral("Ten"), 13, 1));
        d.ComboBoxes.push_back(TextCombo(1500, QStringLiteral("Kind"), 14));
        d.FieldBoxes.push_back(TextField(1900, QStringLiteral("Price"), 15, 2));
        d.FieldBoxes.push_back(TextField(2300, QStringLiteral("Units"), 16, 5));
        d.FieldBoxes.push_back(TextField(2700, QStringLiteral("Due"), 17, 9));
        d.FieldBoxes.push_back(TextField(3100, QStringLiteral("Rate"), 18, 4));
        d.FieldBoxes.push_back(TextField(3500, QStringLiteral("Opens"), 19, 11)); // hours and minutes
        // Scripts arrive prepared: assignment targets in small letters.
        d.Buttons = {
            ScriptButton(300, QStringLiteral("f2=F2+1\r\nv1=F2*10\r\nf3=V1")),
            ScriptButton(1000, QStringLiteral("count where Count > 0\r\nf2=CountTotal$")),
            ScriptButton(1700, QStringLiteral("v1=C1\r\nf1=V1")),
            ScriptButton(2400, QStringLiteral("f1=CUR2(2+3)\r\nf3=2")),
            ScriptButton(3100, QString(), QStringLiteral("<>")),
            ScriptButton(3800, QString(), QStringLiteral("APATH:/Other.exe -paste F1:")),
            ScriptButton(4500, QStringLiteral("sum count count>2\r\nf3=SumTotal$")),
            ScriptButton(5200, QStringLiteral("f4=45*2\r\nf5=1234.6\r\nf6=3/4/2026\r\nf7=0\r\nf8=0:00")),
        };
        // e stays null if the engine did not start, which each test checks first with ASSERT_TRUE.
        e = start(d);
    }

    engine::Form2 &w() { return e->window(); }
    QString field(int i) { return w().Nameing[i]->text(); }
    // Clicks with the given mouse button, so a test can show that a right click runs the script
    // too.
    void press(int button, Qt::MouseButton mouse = Qt::LeftButton) { QTest::mouseClick(w().Command1[button], mouse); }

    std::unique_ptr<engine::Engine> e;
};

} // namespace

TEST_F(ButtonScripts, LinesRunInTurnWithTheValuesOfTheirMoment)
{
    ASSERT_TRUE(e);
    // f2=F2+1 writes 1, and the next line, v1=F2*10, reads that 1, so field 3 gets 10; a second
    // run gives 2 and 20.
    press(CountUp);
    EXPECT_EQ(field(2), "1");
    EXPECT_EQ(field(3), "10") << "the second line saw what the first wrote";
    EXPECT_EQ(e->store().state().RecordDirty, -1) << "a script leaves the record changed";
    press(CountUp, Qt::RightButton);
    EXPECT_EQ(field(3), "20") << "any mouse button runs it";
    // After two mouse runs field 2 holds 2, and a Space press leaves it at 2, so only mouse
    // presses run the script; the button is enabled again once the script is done.
    QTest::keyClick(w().Command1[CountUp], Qt::Key_Space);
    EXPECT_EQ(field(2), "2") << "the keyboard only clicks it";
    EXPECT_TRUE(w().Command1[CountUp]->isEnabled());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ButtonScripts, QueryLinesGoToTheSearchAndItsTotalsToLaterLines)
{
    ASSERT_TRUE(e);
    QStringList queries;
    bool disabledMeanwhile = false;
    int dirtyMeanwhile = 1;
    // The hook records the query line and notes the button's enabled state and the record's dirty
    // flag while it runs. It then sets CountTotal, which the next line, f2=CountTotal$, reads.
    w().OpenQueryWindow = [&](const QString &query) {
        queries << query;
        disabledMeanwhile = !w().Command1[Query]->isEnabled();
        dirtyMeanwhile = e->store().state().RecordDirty;
        e->formulas().CountTotal = 7;
        return true;
    };
    // Locking and editing field 1 leaves the record changed before the press, so the hook can see
    // that it was saved to 0 first.
    e->store().LockRecord();
    w().Nameing[1]->setText(QStringLiteral("Ann"));
    press(Query);
    EXPECT_EQ(queries, QStringList{"count where Count > 0"});
    EXPECT_TRUE(disabledMeanwhile) << "a running button cannot be started again";
    EXPECT_EQ(dirtyMeanwhile, 0) << "the changed record was saved before the first line";
    EXPECT_EQ(field(2), "7");
    EXPECT_TRUE(messages.texts().isEmpty());

    // With no hook the query line fails, and the only message is one "Error" at the end of the
    // script.
    w().OpenQueryWindow = nullptr;
    press(Query);
    EXPECT_EQ(messages.texts(), QStringList{"Error"}) << "a query no search could run is a failed line";
}

TEST_F(ButtonScripts, AFailingLineIsPassedOverAndReportedOnceAtTheEnd)
{
    ASSERT_TRUE(e);
    w().Nameing[1]->setText(QStringLiteral("kept"));
    // The first line fails, so field 1 keeps its text, yet the second line still sets field 3 to
    // 2; a single "Error" is shown.
    press(Failing);
    EXPECT_EQ(field(1), "kept");
    EXPECT_EQ(field(3), "2");
    EXPECT_EQ(messages.texts(), QStringList{"Error"});
}

// A script's values show in their boxes' forms at once, as the record
// shows them when it is loaded again: amounts with their decimals, whole
// numbers grouped, dates in the field's date form, zero as the application
// shows zeros, midnight as a time.
TEST_F(ButtonScripts, ValuesShowInTheirBoxesFormsAtOnce)
{
    ASSERT_TRUE(e);
    // f4 to f8 get 90, 1234.6, 3/4/2026, 0 and 0:00; Price shows 90.00 with its decimals, and
    // Units rounds to 1,235 with grouping. The shown texts must match what a save and reload give.
    press(InTheirForms);
    EXPECT_EQ(field(Price), "90.00");
    EXPECT_EQ(field(Units), "1,235");
    EXPECT_FALSE(field(Opens).isEmpty()) << "midnight is a time, not no date";
    QStringList shown;
    for (int f : {Price, Units, Due, Rate, Opens})
        shown << field(f);
    ASSERT_TRUE(e->store().SaveRecord());
    e->store().LoadRecord();
    QStringList loaded;
    for (int f : {Price, Units, Due, Rate, Opens})
        loaded << field(f);
    EXPECT_EQ(shown, loaded);
    EXPECT_NE(field(Due), "3/4/2026") << "the long date form";
}

TEST_F(ButtonScripts, ABoxValueStaysAValue)
{
    ASSERT_TRUE(e);
    w().Nameing[3]->setText(QStringLiteral("4"));
    // The combo text looks like an assignment, but v1=C1 and f1=V1 only copy it as a value into
    // field 1, so field 3 keeps 4.
    w().Cb[1]->setText(QStringLiteral("x f3=5"));
    press(ComboIntoVariable);
    EXPECT_EQ(field(3), "4") << "the combo's text assigned nothing";
    EXPECT_EQ(field(1), "x f3=5");
}

TEST_F(ButtonScripts, ActionTextsMakeRecordsAndStartPrograms)
{
    ASSERT_TRUE(e);
    // The "<>" action text adds a second record and moves to it.
    press(NewRecord);
    EXPECT_EQ(e->store().state().RecordCount, 2);
    EXPECT_EQ(e->store().state().CurrentRecord, 2);

    // An empty Other.exe is made beside the application. The shell is expected to get its full
    // path, with "Ann Lee" from F1: as one argument after -paste.
    QFile other(path(QStringLiteral("Other.exe")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    w().Nameing[1]->setText(QStringLiteral("Ann Lee"));
    press(OtherProgram);
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].program, path(QStringLiteral("Other.exe")))
        << "a generated program beside this one, by its full name";
    EXPECT_EQ(shell.started[0].args, QStringList({"-paste", "Ann Lee"}));
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty()) << "action texts report nothing";
}

// A script on a record that another copy saved since it was shown works on
// the saved values, and keeps them: the user is told the record is new.
TEST_F(ButtonScripts, AScriptWorksOnWhatAnotherCopySavedMeanwhile)
{
    ASSERT_TRUE(e);
    {
        // A second engine on the same files saves new values to record 1, and is destroyed at the
        // end of this block, before this window's script runs.
        auto other = engine::Engine::Start(path(QStringLiteral("App.exe")), {});
        ASSERT_TRUE(other);
        other->store().LockRecord();
        other->window().Nameing[1]->setText(QStringLiteral("theirs"));
        other->window().Nameing[2]->setText(QStringLiteral("5"));
        ASSERT_TRUE(other->store().SaveRecord());
    }
    messages.shown.clear();
    // The press first picks up the saved record and reports it once, then counts on from its 5 to
    // 6, and v1 gives 60 for field 3.
    press(CountUp);
    EXPECT_EQ(messages.texts(),
              QStringList{"Record 1 was changed by another user since it was shown. Its new values are shown now."});
    EXPECT_EQ(field(1), "theirs");
    EXPECT_EQ(field(2), "6") << "counted on from the saved value";
    EXPECT_EQ(field(3), "60");
    ASSERT_TRUE(e->store().SaveRecord());
    e->store().LoadRecord();
    EXPECT_EQ(field(1), "theirs") << "the other copy's change is kept";
    EXPECT_EQ(field(2), "6");
}

TEST_F(ButtonScripts, AScriptsQueriesRunOverTheStoredRecordsWithoutAMessage)
{
    ASSERT_TRUE(e);
    // Adds records 2 and 3 with Count 5 and 2, leaving record 1's Count empty.
    for (const char *count : {"5", "2"}) {
        ASSERT_TRUE(e->store().NewRecord());
        e->store().LockRecord();
        w().Nameing[2]->setText(QString::fromLatin1(count));
        ASSERT_TRUE(e->store().SaveRecord());
    }
    ASSERT_EQ(e->store().state().RecordCount, 3); // the first one left empty
    press(Sum); // 0 + 5 + 2 as bare values, and 5 once more for "count>2"
    EXPECT_EQ(field(3), "12");
    press(Query); // "count where Count > 0": the bare name counts every record
    // CountTotal 3 shows that every stored record is counted, the empty first one included.
    EXPECT_EQ(e->formulas().CountTotal, 3);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
}
