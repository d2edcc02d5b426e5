// Moving through the records of the sample application, the window's own
// keys, the record-number box, new records, the Help menu's optional
// programs, the toolbar and the window's size; and ten records typed in by
// keyboard that are there again after a restart.

#include "tests/engine/recordpage/ShownApplication.h"

#include "engine/recordpage/Form2Page.h"
#include "platform/Shell.h"
#include "platform/Units.h"
#include "platform/SharedFile.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ShortLock.h"
#include "recordstore/ViewState.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace recordpagetest;
using definition::AppDefinition;

namespace {

// Indexes into the page's Nameing boxes and into setFieldText, starting at 1. Twice is the box the
// restart test expects to hold double the Amount, e.g. 4.50 for an amount of 2.25.
enum Field { Name = 1, Street, City, Birthday, Amount, Twice };

// Holds helpers shared by the navigation tests. open, focus, key, type, path and messages are
// called unqualified beside them.
class Navigation : public ShownApplication {
protected:
    // Record 1 is named "1"; records are appended, each named by its
    // number, until the data set holds count.
    static void fillTo(engine::Engine &e, int count)
    {
        // An ASSERT that fails in this void helper returns from fillTo only. The calling test goes
        // on, so callers that depend on the count check it themselves.
        recordstore::RecordStore &store = e.store();
        store.LockRecord();
        e.page().setFieldText(Name, QStringLiteral("1"));
        ASSERT_TRUE(store.SaveRecord());
        // Assumes NewRecord makes the appended record current, so that CurrentRecord names it. For
        // count 3 this saves 1, then appends and saves 2 and 3, stopping when RecordCount reaches
        // 3; a count at or below the existing one only rewrites the current record.
        while (store.state().RecordCount < count) {
            ASSERT_TRUE(store.NewRecord());
            e.page().setFieldText(Name, QString::number(store.state().CurrentRecord));
            ASSERT_TRUE(store.SaveRecord());
        }
    }
    // This is the store's record number, not the page's text, so tests compare both where the page
    // might lag.
    static int shown(engine::Engine &e) { return e.store().state().CurrentRecord; }
    // Twelve records in a sorted view.
    static void fillSorted(engine::Engine &e)
    {
        fillTo(e, 12);
        // With ViewOrder 1, place p of the order shows OrderList[p-1]: first gives 12, next 5,
        // then 3. Tests below also set 2, which reads the same list from its end.
        e.view().ViewOrder = 1;
        e.view().OrderList = {12, 5, 3, 6, 1, 2, 4, 7, 8, 9, 10, 11};
    }
    // Another running copy of the application, holding record's lock.
    std::unique_ptr<engine::Engine> holdElsewhere(int record)
    {
        // A second Engine on the same App.exe, sharing the data set with the one under test.
        auto other = engine::Engine::Start(path(QStringLiteral("App.exe")), {});
        if (other) {
            // LockRecord acts on the current record, so the record is made current and loaded
            // before it is locked.
            other->store().state().CurrentRecord = record;
            other->store().LoadRecord();
            other->store().LockRecord();
            EXPECT_EQ(other->store().state().RecordLocked, 1);
        }
        // Null when the start fails; every caller checks it with ASSERT_TRUE and keeps it in a
        // local for the rest of its test.
        return other;
    }
    // Gives the stored record more flow-page labels than fit, so that it
    // cannot be shown whole; returns the data file's bytes after.
    static QByteArray DamageFlowArea(engine::Engine &e, const QString &dataFile, int record)
    {
        const recordstore::StoreState &s = e.store().state();
        QByteArray data = testsupport::ReadAll(dataFile);
        // Records and offsets are 1-based, and record r starts at byte r*length-1 of the file.
        // With length 100 and a flow area at 40, record 2's count sits at 200-1+40-1 = 238.
        const qsizetype flowArea = qsizetype(record) * s.RecordLength() - 1 + s.Layout.FlowAreaOffset - 1;
        data.replace(flowArea, 4, QByteArray("\x0F\x27\0\0", 4)); // 9999 labels
        // The replace keeps the file's size, so every other record stays at its offset.
        testsupport::WriteAll(dataFile, data);
        return data;
    }
    // A real mouse click through QTest, so the button's clicked handling runs as it does for a
    // user.
    static void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
};

// Has no helpers of its own; it groups the window and toolbar tests.
class WindowAndToolbar : public ShownApplication {};

} // namespace

// The inner block closes the first Engine before the second is opened, so the second reads only
// what reached the data file.
TEST_F(Navigation, TenRecordsTypedByKeyboardAreThereAfterARestart)
{
    {
        auto e = open();
        ASSERT_TRUE(e);
        engine::Form2 &w = e->window();
        focus(w.Nameing[Name]);
        for (int r = 1; r <= 10; ++r) {
            if (r > 1) {
                // Insert leaves the focus in Amount. Four Shift+Tabs walk back through Birthday,
                // City and Street to Name, which the ASSERT below checks.
                key(Qt::Key_Insert);
                for (int back = 0; back < 4; ++back)
                    key(Qt::Key_Backtab, Qt::ShiftModifier);
            }
            ASSERT_EQ(focused(), w.Nameing[Name]) << "record " << r;
            // Typed in lower case, while the check after the restart expects "Customer 1", so the
            // Name entry is changed on its way in.
            type(QStringLiteral("customer %1").arg(r));
            key(Qt::Key_Tab);
            type(QStringLiteral("%1 main street").arg(r));
            key(Qt::Key_Tab);
            type(QStringLiteral("Town %1").arg(r));
            key(Qt::Key_Tab);
            type(QStringLiteral("1/%1/2000").arg(r));
            key(Qt::Key_Tab);
            // The amount is typed as an expression and read back with two decimals. For r=3,
            // "3*1.5" gives 4.50, and Twice holds 9.00.
            type(QStringLiteral("%1*1.5").arg(r));
        }
        EXPECT_EQ(e->store().state().RecordCount, 10);
        w.close(); // the last amount is taken in on the way out
    }

    auto e = open();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->store().state().RecordCount, 10);
    engine::Form2 &w = e->window();
    // With the focus on the picture rather than a text box, the Ctrl+digit keys reach the window's
    // own moves; Ctrl+3 goes to the first record.
    focus(w.Picture1);
    key(Qt::Key_3, Qt::ControlModifier);
    for (int r = 1; r <= 10; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(shown(*e), r);
        EXPECT_EQ(w.Nameing[Name]->text(), QStringLiteral("Customer %1").arg(r));
        EXPECT_EQ(w.Nameing[Street]->text(), QStringLiteral("%1 main street").arg(r));
        EXPECT_EQ(w.Nameing[City]->text(), QStringLiteral("Town %1").arg(r));
        EXPECT_EQ(w.Nameing[Birthday]->text(), QStringLiteral("1/%1/2000").arg(r));
        EXPECT_EQ(w.Nameing[Amount]->text(), QString::number(r * 1.5, 'f', 2));
        EXPECT_EQ(w.Nameing[Twice]->text(), QString::number(r * 3.0, 'f', 2));
        // Ctrl+2 moves to the next record. After record 10 it presses once more on the last, which
        // the loop no longer checks.
        key(Qt::Key_2, Qt::ControlModifier);
    }
}

// Command2 buttons here are 0 first, 1 back 10, 2 previous, 3 next, 4 forward 10 and 5 last. A
// jump of ten that would leave the range does nothing: forward 10 from 11 stays on 11, and back 10
// from 2 stays on 2; it is not cut to the end.
TEST_F(Navigation, MovesFollowTheTableAndReachRecordsAnotherCopyAppended)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 12);
    engine::Form2 &w = e->window();
    const struct {
        int move;
        int record;
    } steps[] = {{0, 1}, {4, 11}, {4, 11}, {3, 12}, {3, 12}, {1, 2}, {1, 2}, {2, 1}, {2, 1}, {5, 12}};
    for (const auto &s : steps) {
        // The second forward 10, next, back 10 and previous of each pair repeat on purpose, to
        // show a move at an end of its range stays put.
        click(w.Command2[size_t(s.move)]);
        EXPECT_EQ(shown(*e), s.record) << "move " << s.move;
        EXPECT_EQ(e->view().ViewPosition, s.record);
        EXPECT_EQ(w.Nameing[Name]->text(), QString::number(s.record));
    }

    // Ctrl with the digits of the main keyboard: 4 last, 5 back 10,
    // 1 previous, 6 forward 10, 3 first, 2 next.
    focus(w.Picture1);
    // Starting from 12: last keeps 12, back 10 gives 2, previous 1, forward 10 11, first 1 and
    // next 2.
    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_4, 12}, {Qt::Key_5, 2}, {Qt::Key_1, 1},
                                            {Qt::Key_6, 11}, {Qt::Key_3, 1}, {Qt::Key_2, 2}};
    for (auto [digit, record] : keys) {
        key(digit, Qt::ControlModifier);
        EXPECT_EQ(shown(*e), record) << "Ctrl+" << char(digit);
    }
    // The same digit from the keypad is not a move, so the record stays 2.
    key(Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(shown(*e), 2) << "not the keypad's digits";

    // The record the other copy appends is record 13. "last" finds it, so the move reads the count
    // again rather than keeping the one it had.
    auto other = engine::Engine::Start(path(QStringLiteral("App.exe")), {});
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->store().NewRecord());
    ASSERT_TRUE(other->store().SaveRecord());
    click(w.Command2[5]);
    EXPECT_EQ(shown(*e), 13) << "last reaches the record the other copy appended";

    // A record the other copy holds is passed in the direction of the move.
    other->store().state().CurrentRecord = 3;
    // The other copy loads record 3 and takes its lock. First, next and next then reach 3 from 1,
    // and the move goes on past it to 4 in its direction.
    other->store().LoadRecord();
    other->store().LockRecord();
    click(w.Command2[0]);
    click(w.Command2[3]);
    click(w.Command2[3]);
    EXPECT_EQ(messages.texts(), QStringList{"Record 3 is being edited by another user."});
    EXPECT_EQ(shown(*e), 4);
}

// While a move tells that the record it reaches is held by another copy,
// the page stands on that record: its number, and none of the values of
// the record shown before. The neighbour is shown once the user has read.
TEST_F(Navigation, WhileAHeldRecordIsReportedThePageShowsNoOtherRecordsValues)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 3);
    engine::Form2 &w = e->window();
    // Record 2 is held by the other copy, so the next move from record 1 runs into it.
    auto other = holdElsewhere(2);
    ASSERT_TRUE(other);
    click(w.Command2[0]);
    ASSERT_EQ(w.Nameing[Name]->text(), "1");

    // Records what the page shows at the moment the message is raised, which the fixture's own
    // recorder cannot see.
    struct PageAtMessage : platform::MessageSink {
        engine::Form2 &w;
        explicit PageAtMessage(engine::Form2 &window) : w(window) {}
        int show(const QString &text, int style, const QString &) override
        {
            texts << text;
            // Holds the Name box, the record-number box and Title[5]'s caption. The expected
            // values are an empty name with 2 and 00000002 for the held record.
            pages << QStringList{w.Nameing[Name]->text(), w.Text1->text(), w.Title[5]->Caption()};
            // Gives the default answer for the style, so the move goes on as it would once the
            // user has read.
            return platform::DefaultAnswer(style);
        }
        QStringList texts;
        QList<QStringList> pages;
    } sink(w);
    // The sink is a local, so the previous sink is put back straight after the click and before
    // any ASSERT could end the test with it still installed.
    platform::MessageSink *previous = platform::InstallMessageSink(&sink);
    click(w.Command2[3]);
    platform::InstallMessageSink(previous);
    EXPECT_EQ(sink.texts, QStringList{"Record 2 is being edited by another user."});
    EXPECT_EQ(sink.pages, (QList<QStringList>{{"", "2", "00000002"}}));
    EXPECT_EQ(shown(*e), 3);
    EXPECT_EQ(w.Nameing[Name]->text(), "3");
    EXPECT_FALSE(w.Nameing[Name]->isReadOnly()) << "the record shown after takes entries";
}

TEST_F(Navigation, SortedViewsReadTheOrderListAndFallBackPastItsEnd)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 3);
    engine::Form2 &w = e->window();
    recordstore::ViewState &view = e->view();
    view.ViewOrder = 1;
    // The stored records are 1 to 3; place 1 of the order shows record 3.
    view.OrderList = {3, 1, 2};

    click(w.Command2[0]);
    EXPECT_EQ(shown(*e), 3);
    click(w.Command2[3]);
    EXPECT_EQ(shown(*e), 1);
    click(w.Command2[5]);
    EXPECT_EQ(shown(*e), 2);
    // The change is never saved. The next press on the last place reloads record 2, which drops
    // it.
    w.Nameing[Name]->setText(QStringLiteral("not saved"));
    click(w.Command2[3]);
    EXPECT_EQ(w.Nameing[Name]->text(), "2") << "a sorted view loads again where the position stays";

    // The other copy appends record 4, beyond the list's three entries. "last" reaches it by its
    // number.
    auto other = engine::Engine::Start(path(QStringLiteral("App.exe")), {});
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->store().NewRecord());
    ASSERT_TRUE(other->store().SaveRecord());
    click(w.Command2[5]);
    EXPECT_EQ(shown(*e), 4) << "past the list: the record of that number";

    // In descending order, the record past the list stands first. After it, "next" reads the list
    // from its end: 2, then 1, then 3.
    view.ViewOrder = 2;
    click(w.Command2[0]);
    EXPECT_EQ(shown(*e), 4);
    click(w.Command2[3]);
    EXPECT_EQ(shown(*e), 2) << "the list read from its end";
}

// A record shown by its number in a sorted view: the arrows go on from its
// place in the order, also after the window was activated again.
TEST_F(Navigation, InASortedViewTheArrowsGoOnFromTheTypedRecord)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillSorted(*e);
    engine::Form2 &w = e->window();
    recordstore::ViewState &view = e->view();
    // Selecting all first makes the typed number replace the old one; Return confirms it.
    const auto jumpTo = [&](const QString &number) {
        focus(w.Text1);
        w.Text1->selectAll();
        type(number);
        key(Qt::Key_Return);
    };
    // Record 5 is at place 2 of 12, 5, 3, 6, so next gives 3 and then 6.
    jumpTo(QStringLiteral("5"));
    EXPECT_EQ(shown(*e), 5);
    click(w.Command2[3]);
    EXPECT_EQ(shown(*e), 3);
    click(w.Command2[3]);
    EXPECT_EQ(shown(*e), 6);

    jumpTo(QStringLiteral("6"));
    // The activation must not reset the order position. Previous from 6 at place 4 goes to 3 at
    // place 3.
    w.Form_Activate();
    click(w.Command2[2]);
    EXPECT_EQ(shown(*e), 3) << "the record before it in the order";

    // In descending order, next from 5 at place 2 moves toward the list's start, to 12 at place 1.
    view.ViewOrder = 2;
    jumpTo(QStringLiteral("5"));
    click(w.Command2[3]);
    EXPECT_EQ(shown(*e), 12) << "the list read from its end";
}

// In a sorted view a record another copy holds is passed for its neighbour
// by number; the arrows then go on from the place in the order of the
// record shown, as they do from a new record.
TEST_F(Navigation, InASortedViewTheArrowsGoOnFromTheRecordAHeldOneGaveWayTo)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillSorted(*e);
    engine::Form2 &w = e->window();
    recordstore::ViewState &view = e->view();
    auto other = holdElsewhere(3);
    ASSERT_TRUE(other);

    const struct {
        int order;
        std::vector<int> moves;
        int passedTo;
        int move;
        int then;
    } cases[] = {
        // 12, 5, then 3 is held: 4, whose place is 7.
        {1, {0, 3, 3}, 4, 3, 7},
        // Descending, 12, 5, then 3 is held going back: 2, whose place is 7.
        {2, {5, 2, 2}, 2, 2, 4},
    };
    // In the descending case, last shows 12 (the list's start), and previous goes 12, 5, then the
    // held 3. That gives way going back by number to 2, at place 6, and previous from there
    // reaches 4 at place 7.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        view.ViewOrder = c.order;
        // Cleared for each case, so each one expects exactly one message.
        messages.shown.clear();
        for (int move : c.moves)
            click(w.Command2[size_t(move)]);
        EXPECT_EQ(messages.texts(), QStringList{"Record 3 is being edited by another user."});
        ASSERT_EQ(shown(*e), c.passedTo);
        click(w.Command2[size_t(c.move)]);
        EXPECT_EQ(shown(*e), c.then);
        EXPECT_EQ(w.Nameing[Name]->text(), QString::number(c.then));
    }

    // A new record stands at the end of the order: first when descending.
    ASSERT_TRUE(e->store().NewRecord());
    ASSERT_TRUE(e->store().SaveRecord());
    click(w.Command2[3]);
    EXPECT_EQ(shown(*e), 11) << "the record after the new one, descending";
    click(w.Command2[2]);
    EXPECT_EQ(shown(*e), 13);
}

TEST_F(Navigation, NextOnTheLastRecordSavesButStaysInTheBox)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    focus(w.Nameing[Amount]);
    type(QStringLiteral("2*4"));
    // Set by hand so that the check after the click shows the move clears it.
    e->pageState().ClearingRecord = 1;
    // This is the only record, so next cannot move. The typed expression is still evaluated and
    // the record saved, with the focus kept.
    click(w.Command2[3]);
    EXPECT_EQ(w.Nameing[Amount]->text(), "8.00") << "what was typed is taken in before the save";
    EXPECT_EQ(e->store().state().RecordDirty, 0);
    EXPECT_EQ(e->pageState().ClearingRecord, 0);
    EXPECT_EQ(focused(), w.Nameing[Amount]);
    w.Nameing[Amount]->selectAll();
    type(QStringLiteral("5"));
    key(Qt::Key_Tab);
    EXPECT_EQ(w.Nameing[Amount]->text(), "5.00") << "the typing goes on in the same record";
}

// A date refused as a move begins keeps the record shown; the date typed
// in its place is checked as any entry and is the one saved.
TEST_F(Navigation, ADateCorrectedAfterARefusalIsTheOneSaved)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 2);
    engine::Form2 &w = e->window();
    click(w.Command2[0]);
    ASSERT_EQ(shown(*e), 1);

    focus(w.Nameing[Birthday]);
    w.Nameing[Birthday]->selectAll();
    // There is no 31st of February, so the entry is refused as the move starts.
    type(QStringLiteral("2/31/2020"));
    click(w.Command2[3]);
    EXPECT_EQ(messages.texts(), QStringList{"This is not a date."});
    EXPECT_EQ(shown(*e), 1) << "the refused date is put right first";
    EXPECT_EQ(focused(), w.Nameing[Birthday]);

    w.Nameing[Birthday]->selectAll();
    type(QStringLiteral("7/4/2019"));
    click(w.Command2[3]);
    EXPECT_EQ(shown(*e), 2);
    click(w.Command2[2]);
    ASSERT_EQ(shown(*e), 1);
    EXPECT_EQ(w.Nameing[Birthday]->text(), "7/4/2019");
    // The good date raised nothing more: the only message is the refusal.
    EXPECT_EQ(messages.texts().size(), 1);
}

TEST_F(Navigation, RecordNumberBoxJumpsOnEnter)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 3);
    engine::Form2 &w = e->window();
    focus(w.Nameing[Street]);
    type(QStringLiteral("x"));
    // RecordDirty is -1 once typing has changed the record and 0 once it is saved.
    ASSERT_EQ(e->store().state().RecordDirty, -1);

    focus(w.Text1);
    EXPECT_EQ(e->store().state().RecordDirty, 0) << "saved as the box is entered";
    EXPECT_TRUE(w.Text1->alignment() & Qt::AlignHCenter);
    w.Text1->clear();
    // Leading zeros are taken as record 2. A confirmed jump sends the focus to the next button.
    type(QStringLiteral("0002"));
    key(Qt::Key_Return);
    EXPECT_EQ(shown(*e), 2);
    EXPECT_EQ(e->view().ViewPosition, 2);
    EXPECT_EQ(focused(), w.Command2[3]);

    focus(w.Text1);
    w.Text1->clear();
    // There is no record 5, so the box goes back to the shown record's number and the page stays.
    type(QStringLiteral("5"));
    key(Qt::Key_Return);
    EXPECT_EQ(w.Text1->text(), "2") << "no record 5";
    click(w.Command2[3]);
    EXPECT_EQ(shown(*e), 3);

    focus(w.Text1);
    w.Text1->clear();
    type(QStringLiteral("12a345-678901"));
    // Non-digits are dropped and only ten characters are kept: eleven digits typed, and the final
    // 1 is lost.
    EXPECT_EQ(w.Text1->text(), "1234567890");
    key(Qt::Key_Return);
    EXPECT_EQ(shown(*e), 3);
    // The digit is typed but never confirmed with Return; leaving the box restores the shown
    // number.
    type(QStringLiteral("7"));
    focus(w.Nameing[Name]);
    EXPECT_EQ(w.Text1->text(), "3") << "an unconfirmed number is dropped";
    EXPECT_TRUE(w.Text1->alignment() & Qt::AlignRight);
}

// Entered by a click anywhere in it or by Tab, the record-number box
// selects its number, so that the number typed replaces it; Ctrl+A selects
// it again.
TEST_F(Navigation, TheRecordNumberBoxSelectsItsNumberOnEntry)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 3);
    engine::Form2 &w = e->window();
    ASSERT_EQ(w.Text1->text(), "3");
    // The click lands at x=2, before the digits, yet the whole number is selected.
    QTest::mouseClick(w.Text1, Qt::LeftButton, {}, QPoint(2, w.Text1->height() / 2));
    EXPECT_EQ(focused(), w.Text1);
    EXPECT_EQ(w.Text1->selectedText(), "3") << "clicked before the digits";
    type(QStringLiteral("2"));
    EXPECT_EQ(w.Text1->text(), "2");
    key(Qt::Key_End);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.Text1->selectedText(), "2");
    key(Qt::Key_Return);
    EXPECT_EQ(shown(*e), 2);

    focus(w.Nameing[Name]);
    // This stands in for a Tab into the box, which also selects its number.
    w.Text1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.Text1->selectedText(), "2");
}

// A record whose flow-page area is damaged cannot be shown whole: the page
// shows none of it, nor the record before, and takes nothing typed until
// a record is shown again.
TEST_F(Navigation, ARecordThatCannotBeShownLeavesThePageEmptyAndLocked)
{
    AppDefinition d = samples::SampleDefinition();
    // Turns on the flow page, whose area in the record DamageFlowArea overwrites.
    d.Header.FlowPageEnabled = 1;
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    engine::Form2Page &page = e->page();
    recordstore::RecordStore &store = e->store();
    fillTo(*e, 2);
    store.state().CurrentRecord = 1;
    store.LoadRecord();
    store.LockRecord();
    // Record 1 is given combo, memo and check values, so the checks below can tell if any of them
    // stay on record 2's page.
    page.setComboText(1, QStringLiteral("France"));
    page.setMemoText(2, QStringLiteral("Notes of one"));
    page.setCheckValue(0, 1);
    ASSERT_TRUE(store.SaveRecord());

    // Taken before the damage, to compare record 2's bytes at the end.
    const int length = store.state().RecordLength();
    const QString dataFile = path(QStringLiteral("App.dat"));
    const QByteArray data = DamageFlowArea(*e, dataFile, 2);

    // Next from 1 reaches the damaged record 2. Its number is shown, but none of its values, nor
    // record 1's.
    click(w.Command2[3]);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Record 2 could not be shown")) << qPrintable(messages.texts()[0]);
    EXPECT_EQ(w.Text1->text(), "2");
    EXPECT_EQ(w.Nameing[Name]->text(), "") << "no half of a record";
    EXPECT_TRUE(w.Nameing[Name]->isReadOnly());
    EXPECT_EQ(w.Cb[1]->Text(), "");
    EXPECT_EQ(w.Notes[2]->toPlainText(), "");
    EXPECT_TRUE(w.Notes[2]->isReadOnly());
    EXPECT_EQ(w.CheckBox[0]->Value(), 0);
    EXPECT_FALSE(w.CheckBox[0]->Enabled());
    EXPECT_EQ(w.Title[5]->text(), "");

    // Typing into a box, pressing a key and typing into a memo must all leave the page and the
    // record unchanged.
    focus(w.Nameing[Street]);
    type(QStringLiteral("typed"));
    key(Qt::Key_F3);
    focus(w.Notes[2]);
    type(QStringLiteral("typed"));
    EXPECT_EQ(w.Nameing[Street]->text(), "");
    EXPECT_EQ(w.Notes[2]->toPlainText(), "");
    EXPECT_EQ(store.state().RecordDirty, 0) << "nothing typed, nothing changed";
    // The first message is the failure to show the record. Exactly one more follows for all the
    // keys typed.
    EXPECT_EQ(messages.texts().mid(1), QStringList{"Record 2 could not be shown completely, so nothing typed into "
                                                   "it can be saved. Show it again to edit it."})
        << "said once for the record, not once a key";

    click(w.Command2[2]);
    EXPECT_EQ(shown(*e), 1);
    EXPECT_EQ(w.Nameing[Name]->text(), "1");
    EXPECT_EQ(w.Cb[1]->Text(), "France");
    EXPECT_TRUE(w.CheckBox[0]->Enabled());
    focus(w.Nameing[Street]);
    type(QStringLiteral("kept"));
    EXPECT_EQ(w.Nameing[Street]->text(), "kept") << "a shown record takes typing again";
    // Compares the length bytes from 2*length-1, record 2's place in the file, before and after.
    EXPECT_EQ(testsupport::ReadAll(dataFile).mid(qsizetype(2) * length - 1, length),
              data.mid(qsizetype(2) * length - 1, length))
        << "the damaged record is as it was";
}

// A new record that cannot be added while another copy holds the append
// lock is a message; the record shown before stays shown, unchanged.
TEST_F(Navigation, ANewRecordThatCannotBeAddedLeavesThePageAsItWas)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    recordstore::RecordStore &store = e->store();
    fillTo(*e, 3);
    click(w.Command2[0]);
    click(w.Command2[3]);
    ASSERT_EQ(shown(*e), 2);
    // A second handle on the data file takes the append lock byte, as another copy adding a record
    // would.
    platform::SharedFile other;
    other.open(path(QStringLiteral("App.dat")), platform::SharedFile::Access::ReadWrite);
    ASSERT_TRUE(other.tryLock(recordstore::AppendLockByte, 1));
    // Shortens the wait for the lock, so the refused append fails quickly.
    store.state().ShortLockWaitMs = 50;
    messages.shown.clear();

    click(w.newbut);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("No record could be added: ")) << qPrintable(messages.texts()[0]);
    EXPECT_EQ(shown(*e), 2);
    EXPECT_EQ(store.state().RecordCount, 3);
    EXPECT_EQ(w.Text1->text(), "2");
    EXPECT_EQ(w.Nameing[Name]->text(), "2");
    EXPECT_EQ(store.state().RecordDirty, 0);

    // Closing the handle lets the next append go through, as record 4.
    other.close();
    click(w.newbut);
    EXPECT_EQ(shown(*e), 4);
}

TEST_F(Navigation, InsertMakesANewRecordExceptWithCtrl)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    focus(w.Nameing[Name]);
    // The fresh application holds one record, so each new record raises the count by one.
    key(Qt::Key_Insert);
    EXPECT_EQ(e->store().state().RecordCount, 2);
    // Ctrl+Insert adds nothing; Shift+Insert does.
    key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(e->store().state().RecordCount, 2);
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e->store().state().RecordCount, 3);
    // The menu action appends a record too, and the number box follows it.
    w.newrecit->trigger();
    EXPECT_EQ(shown(*e), 4);
    EXPECT_EQ(w.Text1->text(), "4");
}

TEST_F(Navigation, OptionalProgramsStartWithoutAShell)
{
    AppDefinition d = samples::SampleDefinition();
    // X in the command line is replaced by the focused box's text.
    d.Menus.OptionalPrograms[0] = {true, QStringLiteral("Viewer"), QStringLiteral("viewer --page X")};
    d.Menus.OptionalPrograms[1] = {true, QStringLiteral("Sync"), QStringLiteral("sync m")};
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    // Records the programs asked for instead of starting them.
    platform::ShellRecorder shell;
    w.Nameing[City]->setText(QStringLiteral("Paris; rm -rf ~"));
    focus(w.Nameing[City]);

    w.Opt[0]->trigger();
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].program, "viewer");
    // The program and its arguments are split from the command line, and the substituted text
    // stays one argument with its ';' and '~' as typed.
    EXPECT_EQ(shell.started[0].args, QStringList({"--page", "Paris; rm -rf ~"}));
    w.Opt[1]->trigger();
    ASSERT_EQ(shell.started.size(), 2);
    // "sync m" becomes three arguments: the application's path stem, the data file's path and "3".
    EXPECT_EQ(shell.started[1].args,
              QStringList({path(QStringLiteral("App")), e->store().state().DataFilePath, QStringLiteral("3")}));

    // When the start fails, the message quotes the optional program's command line as defined.
    shell.succeed = false;
    w.Opt[0]->trigger();
    EXPECT_EQ(messages.texts(), QStringList{"'viewer --page X' The file or program cannot be found."});
}

TEST_F(WindowAndToolbar, TheShadowFollowsThePointerOverTheToolbar)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    int finds = 0;
    // Replaces the find action with a counter, so the click on Image[3] can be counted.
    w.FindCommand = [&] { ++finds; };

    QTest::mouseMove(w.Image[1]);
    EXPECT_TRUE(w.ButtonShadow->isVisible());
    EXPECT_EQ(w.ButtonShadow->x(), w.Image[1]->x());
    QTest::mouseMove(w.Image[3]);
    EXPECT_EQ(w.ButtonShadow->x(), w.Image[3]->x()) << "moves at once";
    // The press shows the down mask; the release runs the command once and hides the shadow.
    QTest::mousePress(w.Image[3], Qt::LeftButton);
    EXPECT_TRUE(w.DownMask->isVisible()) << "pressed";
    QTest::mouseRelease(w.Image[3], Qt::LeftButton);
    EXPECT_EQ(finds, 1);
    EXPECT_FALSE(w.ButtonShadow->isVisible());

    QTest::mouseMove(w.Image[4]);
    w.Title[1]->setCaption(QStringLiteral("help"));
    // A point on the strip's own background hides the shadow. It puts the shadow back at x 10 and
    // empties the Title[1] caption set just before.
    QTest::mouseMove(w.Frame1, QPoint(w.Frame1->width() - 5, 5));
    EXPECT_FALSE(w.ButtonShadow->isVisible()) << "the strip's background";
    EXPECT_EQ(w.ButtonShadow->x(), 10);
    EXPECT_EQ(w.Title[1]->Caption(), "");
}

TEST_F(WindowAndToolbar, MaximisedAndRestoredTheWindowTakesItsStartSize)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    const QSize startSize = w.size();

    const int screenHeight = w.screen()->geometry().height();
    // The window is made taller than the screen, and the event pass lets the window cut itself
    // down.
    w.resize(w.width(), screenHeight + 100);
    QCoreApplication::processEvents();
    // The window is kept 300 twips, rounded to pixels, shorter than the screen.
    EXPECT_EQ(w.frameGeometry().height(), screenHeight - platform::TwipsToPixelsRounded(300)) << "cut to the screen";
    EXPECT_EQ(w.Frame2->geometry().bottom(), w.Client->height() - 1) << "laid out for the size it was cut to";

    const QPoint stripOnPage = w.Frame3->pos() - w.Picture1->pos();
    // The QTRY_ macros wait, since the state change arrives through events.
    w.showMaximized();
    QTRY_COMPARE(e->formState().MaximizedFlag, 1);
    EXPECT_GT(w.Picture1->x(), 0) << "the page stands in the middle";
    EXPECT_EQ(w.Frame3->pos() - w.Picture1->pos(), stripOnPage) << "and the navigation strip with it";
    w.showNormal();
    QTRY_COMPARE(e->formState().MaximizedFlag, 0);
    // Restored, the window goes back to the size it opened with, not to the height it was cut to.
    QTRY_COMPARE(w.size(), startSize);
    EXPECT_EQ(w.Frame2->geometry().bottom(), w.Client->height() - 1);
    EXPECT_EQ(w.Frame3->pos() - w.Picture1->pos(), stripOnPage);
}
