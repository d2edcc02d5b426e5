// Labels of a running engine: action labels light up under the pointer and
// run their actions; the clock, the date label and the stopwatch tick.

#include "tests/engine/recordpage/RunningEngine.h"

#include "platform/DateSerial.h"
#include "platform/Format.h"
#include "platform/WinColor.h"
#include "recordstore/FieldText.h"
#include "recordstore/RecordStore.h"

#include <QRegularExpression>
#include <QTest>

using namespace recordpagetest;
using platform::RGB;

namespace {

constexpr qint32 White = 0xFFFFFF;
constexpr qint32 Black = 0;

// The four labels pushed in the constructor are expected at Title indexes 6 to 9, in the order
// they were pushed, so Plain is 7, Program 8 and NewRecordLabel 9.
enum Labels { Link = 6, Plain, Program, NewRecordLabel };

class LabelsClock : public RunningEngine {
protected:
    // Each label's action covers one case: a link with the F1: placeholder, no action, a program
    // with F1: and ID:, and "<>", which the click test shows adds a record.
    LabelsClock()
    {
        definition::AppDefinition d = Definition();
        const QString link = QStringLiteral("http://example.com/?who=F1:");
        d.Labels.push_back(ActionLabel(300, QStringLiteral("Link"), link, White));
        d.Labels.push_back(ActionLabel(1300, QStringLiteral("Plain"), QString(), Black));
        d.Labels.push_back(ActionLabel(2300, QStringLiteral("Program"), QStringLiteral("viewer.exe F1: ID:"), Black));
        d.Labels.push_back(ActionLabel(3300, QStringLiteral("New"), QStringLiteral("<>")));
        // start can return null, so every test asserts e before touching the window.
        e = start(d);
    }

    engine::Form2 &w() { return e->window(); }
    // Title[1] serves as the help bar; Title[2] holds the clock and Title[3] the date.
    QString helpBar() { return w().Title[1]->text(); }

    std::unique_ptr<engine::Engine> e;
};

} // namespace

TEST_F(LabelsClock, ActionLabelsLightUpUnderThePointerAndShowTheirHelp)
{
    ASSERT_TRUE(e);
    MoveOver(w().Title[Link]);
    // The lit colour depends on the label's own colour: White lights to RGB(252, 252, 252) and
    // Black to RGB(125, 125, 125).
    EXPECT_EQ(w().Title[Link]->ForeColor(), RGB(252, 252, 252));
    EXPECT_EQ(helpBar(), "Link help");

    MoveOver(w().Title[Program]);
    EXPECT_EQ(w().Title[Link]->ForeColor(), platform::ColorNumber(White))
        << "the label lit before gets its colour back";
    EXPECT_EQ(w().Title[Program]->ForeColor(), RGB(125, 125, 125));

    MoveOver(w().Title[Plain]);
    EXPECT_EQ(w().Title[Program]->ForeColor(), platform::ColorNumber(Black));
    EXPECT_EQ(w().Title[Plain]->ForeColor(), platform::ColorNumber(Black))
        << "a label without an action stays as it is";
    EXPECT_EQ(helpBar(), "Plain help");

    // Leaving a lit label for the bare page both restores its colour and empties the help bar.
    MoveOver(w().Title[Link]);
    MoveOver(w().Picture1);
    EXPECT_EQ(w().Title[Link]->ForeColor(), platform::ColorNumber(White));
    EXPECT_EQ(helpBar(), "") << "the bare page empties the help bar";
}

TEST_F(LabelsClock, ClickingALabelRunsItsAction)
{
    ASSERT_TRUE(e);
    w().Nameing[1]->setText(QStringLiteral("Ann & Bob"));
    QTest::mouseClick(w().Title[Link], Qt::LeftButton);
    // F1: takes the first box's text percent-encoded, so "Ann & Bob" becomes "Ann%20%26%20Bob".
    EXPECT_EQ(shell.opened, QStringList{"http://example.com/?who=Ann%20%26%20Bob"});

    QTest::mouseClick(w().Title[Program], Qt::LeftButton);
    ASSERT_EQ(shell.started.size(), 1);
    // The ".exe" is dropped from the program name, F1: stays one argument despite its spaces, and
    // ID: becomes record number 1.
    EXPECT_EQ(shell.started[0].program, "viewer");
    EXPECT_EQ(shell.started[0].args, QStringList({"Ann & Bob", "1"}));

    QTest::mouseClick(w().Title[Plain], Qt::LeftButton);
    QTest::mouseClick(w().Title[NewRecordLabel], Qt::LeftButton);
    // Plain adds nothing to either list; the "<>" label instead raises the record count from 1 to
    // 2.
    EXPECT_EQ(shell.opened.size() + shell.started.size(), 2) << "a label without an action does nothing";
    EXPECT_EQ(e->store().state().RecordCount, 2);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The clock and the date are there as soon as the program has started,
// before the first tick, so nothing shown, printed or exported then lacks
// them.
TEST_F(LabelsClock, ClockAndDateAreThereBeforeTheFirstTick)
{
    ASSERT_TRUE(e);
    const auto dateAt = [&](const QDateTime &when) {
        // The expected text is built with the engine's own date style, so the check holds whatever
        // style is set.
        return recordstore::DateStampText(platform::ToDateSerial(when), e->formState().DateObjectStyle, {});
    };
    const QDateTime now = QDateTime::currentDateTime();
    const QString date = w().Title[3]->text();
    // The minute before is also accepted in case the time turned over between the engine's start
    // and this read.
    EXPECT_TRUE(date == dateAt(now) || date == dateAt(now.addSecs(-60))) << qPrintable(date);
    EXPECT_FALSE(date.isEmpty());
    // The clock reads in 12-hour form without a leading zero, such as "2:07pm".
    EXPECT_TRUE(QRegularExpression("^1?\\d:\\d\\d[ap]m$").match(w().Title[2]->text()).hasMatch())
        << qPrintable(w().Title[2]->text());
}

// The date label shows what the tick before prepared.
TEST_F(LabelsClock, ClockAndDateLabelsTick)
{
    ASSERT_TRUE(e);
    engine::FormState &f = e->formState();
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
    // A fixed clock makes every expected text fixed: 14:07:09 shows as "2:07pm".
    f.Clock = [now] { return now; };
    struct Case {
        int style;
        QString date;
    };
    const Case cases[] = {
        {0, "Tuesday 05-Mar-2024"},
        {4, "2024-03-05"},
        {5, platform::GeneralDate(platform::ToDateSerial(now))},
        {9, ""},
    };
    for (const Case &c : cases) {
        f.DateObjectStyle = c.style;
        // With DateText cleared, the first tick has nothing prepared and leaves the date label
        // empty; the second tick shows what the first prepared, and style 9 prepares nothing.
        f.DateText.clear();
        w().Timer2_Timer();
        EXPECT_EQ(w().Title[3]->text(), "") << c.style;
        EXPECT_EQ(w().Title[2]->text(), "2:07pm");
        w().Timer2_Timer();
        EXPECT_EQ(w().Title[3]->text(), c.date) << c.style;
    }
}

TEST_F(LabelsClock, StopwatchWritesItsSecondsIntoTheFocusedField)
{
    ASSERT_TRUE(e);
    // FocusIndex 1 makes Nameing[1] the field the stopwatch writes into.
    e->formState().FocusIndex = 1;
    w().StartStopwatch();
    QTest::qWait(60);
    const QString running = w().Nameing[1]->text();
    // After about 60 ms the text reads as seconds with two decimals, such as "0.06".
    EXPECT_TRUE(QRegularExpression("^0\\.\\d\\d$").match(running).hasMatch()) << qPrintable(running);
    EXPECT_GT(running.toDouble(), 0.0);
    w().StopStopwatch();
    const QString stopped = w().Nameing[1]->text();
    // Once stopped, the field keeps its text and StopwatchRunning falls to 0.
    QTest::qWait(30);
    EXPECT_EQ(w().Nameing[1]->text(), stopped);
    EXPECT_EQ(e->formState().StopwatchRunning, 0);
}
