// The sample program as a user runs it: real copies on a virtual screen
// under a window manager, driven by real X input, their data set read back
// afterwards. Moves through the record-number box, a record another copy
// holds (its keys and check-box clicks refused), a picture replaced when the
// program is killed before the save, a report saved as a PDF from its own
// window, and dialogs and menus drawn where the window manager placed them,
// answering clicks there.

#include "tests/engine/startup/StartupFixture.h"

#include "engine/search/Form1.h"
#include "engine/search/SearchSession.h"
#include "platform/DateSerial.h"
#include "platform/SharedFile.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"
#include "tests/support/VirtualScreen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <functional>
#include <list>

#include <signal.h>

using namespace startuptest;

namespace {

constexpr int Name = 1;  // the sample's first field box
constexpr int Birthday = 4; // a short date field
constexpr int Photo = 1; // its picture field
constexpr int Amount = 5; // a number field with a chart

// Polls until done() holds or the time is up; true when it held.
bool WaitFor(const std::function<bool()> &done, int milliseconds = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// A running copy of the sample: its process, its main window and its log of
// messages (each message is written there and answered by its default).
struct Copy {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString window;
    QString log;

    QString messages() const { return QString::fromUtf8(testsupport::ReadAll(log)); }
};

class OnScreenRecords : public StartupTest {
protected:
    void SetUp() override
    {
        for (const char *tool : {"Xvfb", "openbox", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        ASSERT_TRUE(screen.Start() && screen.StartWindowManager()) << screen.Failure().toStdString();
    }

    void TearDown() override
    {
        for (Copy &copy : m_copies)
            if (copy.process->state() != QProcess::NotRunning) {
                copy.process->kill();
                copy.process->waitForFinished();
            }
    }

    // The sample in this folder with records whose names are given, and the
    // places of the window's controls (the same in every copy).
    void makeRecords(const QStringList &names, const QStringList &amounts = {})
    {
        auto e = start(samples::SampleDefinition(), {}, QStringLiteral("Sample.exe"));
        ASSERT_TRUE(e);
        engine::Form2 &w = e->window();
        recordstore::RecordStore &store = e->store();
        for (int r = 1; r <= names.size(); ++r) {
            if (r > 1) {
                ASSERT_TRUE(store.NewRecord());
            }
            store.LockRecord();
            w.Nameing[Name]->setText(names[r - 1]);
            w.Nameing[Amount]->setText(amounts.value(r - 1));
            ASSERT_TRUE(store.SaveRecord());
        }
        e->show();
        const auto centre = [&w](QWidget *widget) { return widget->mapTo(&w, widget->rect().center()); };
        nameBox = centre(w.Nameing[Name]);
        birthdayBox = centre(w.Nameing[Birthday]);
        numberBox = centre(w.Text1);
        photo = centre(w.Pixbox[Photo]);
        detailsTab = centre(w.Pge[1]);
        amountBox = centre(w.Nameing[Amount]);
        chartImage = centre(w.Image[7]);
        magnifier = centre(w.Image[3]);
        findCancel = e->searchSession().FindDialog()->Command3->geometry();
        vipBox = QRect(w.CheckBox[0]->Check1()->mapTo(&w, QPoint()), w.CheckBox[0]->Check1()->size());
        QFile::setPermissions(path(QStringLiteral("Sample.exe")),
                              QFile::permissions(path(QStringLiteral("Sample.exe"))) | QFile::ExeOwner);
    }

    // Name of each record as stored, read by a copy in this process.
    QStringList storedNames(QStringList *pictures = nullptr, QList<double> *birthdays = nullptr)
    {
        auto e = engine::Engine::Start(path(QStringLiteral("Sample.exe")), {});
        EXPECT_TRUE(e);
        if (!e)
            return {};
        QStringList names;
        recordstore::RecordStore &store = e->store();
        for (int r = 1; r <= store.state().RecordCount; ++r) {
            store.state().CurrentRecord = r;
            store.LoadRecord();
            names << e->window().Nameing[Name]->text();
            if (pictures)
                *pictures << e->pageState().PictureFile[Photo];
            if (birthdays)
                *birthdays << e->pageState().FieldDateValue[Birthday];
        }
        return names;
    }

    // Starts a copy and waits until its window is up and active; a copy
    // whose window did not show has no window named. Its messages go to
    // its log, or, with boxes, show on the screen as a user sees them.
    enum Messages { Logged, Boxes };
    Copy &run(const QString &name, Messages messages = Logged)
    {
        Copy &copy = m_copies.emplace_back();
        copy.log = path(name + QStringLiteral(".log"));
        QProcessEnvironment env = screen.Environment();
        if (messages == Logged)
            env.insert(QStringLiteral("FORMACET_MESSAGE_LOG"), copy.log);
        copy.process->setProcessEnvironment(env);
        copy.process->setWorkingDirectory(dir.path());
        copy.process->start(path(QStringLiteral("Sample.exe")), {});
        if (!copy.process->waitForStarted())
            return copy;
        WaitFor([&] {
            copy.window = windows(copy).value(0);
            return !copy.window.isEmpty();
        });
        if (!copy.window.isEmpty())
            activate(copy);
        return copy;
    }

    QStringList windows(const Copy &copy) const
    {
        return screen
            .Tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                   QString::number(copy.process->processId())})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // A window the copy shows besides the known ones, waited for; empty when
    // none showed.
    QString otherWindow(const Copy &copy, const QStringList &known) const
    {
        QString found;
        WaitFor([&] {
            for (const QString &w : windows(copy))
                if (!known.contains(w))
                    found = w;
            return !found.isEmpty();
        });
        return found;
    }

    // A copy's shown window of this title, waited for; empty when none showed.
    QString waitForWindow(const Copy &copy, const QString &title) const
    {
        QString found;
        WaitFor([&] {
            found = screen
                        .Tool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                               QStringLiteral("--pid"), QString::number(copy.process->processId()),
                               QStringLiteral("--name"), QStringLiteral("^%1$").arg(title)})
                        .section(QLatin1Char('\n'), 0, 0)
                        .trimmed();
            return !found.isEmpty();
        });
        return found;
    }

    // The copy types "1" after the first record's name: the record is then
    // held by it. True once the data file shows the lock.
    bool editFirstName(const Copy &copy) const
    {
        click(copy, nameBox);
        key(QStringLiteral("End"));
        type(QStringLiteral("1"));
        return WaitFor([&] {
            platform::SharedFile probe;
            probe.open(path(QStringLiteral("Sample.dat")), platform::SharedFile::Access::ReadOnly);
            return probe.firstForeignLock(0, probe.length()) >= 0;
        });
    }

    // In copy B's first name box, a Space held down past the keyboard's
    // repeat delay and then "B9" typed: the message the Space raised stays
    // up through the repeats and those keys, and Enter pressed at it
    // answers it.
    void holdSpaceUnderMessage(const Copy &b) const
    {
        activate(b);
        click(b, nameBox);
        screen.Tool({QStringLiteral("keydown"), QStringLiteral("space")});
        const QString box = otherWindow(b, {b.window});
        // The key stays down while the message is up, as long as a user
        // holds it (not a wait for the program): the keyboard repeats it.
        QThread::msleep(1500);
        screen.Tool({QStringLiteral("keyup"), QStringLiteral("space")});
        type(QStringLiteral("B9"));
        ASSERT_FALSE(box.isEmpty()) << "no message showed";
        EXPECT_TRUE(windows(b).contains(box)) << "the message went before the user answered it";
        screen.Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
        key(QStringLiteral("Return"));
        EXPECT_TRUE(WaitFor([&] { return !windows(b).contains(box); })) << "Enter did not answer the message";
    }

    void activate(const Copy &copy) const
    {
        screen.Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), copy.window});
    }

    void click(const Copy &copy, QPoint at) const { screen.Click(at, 1, copy.window); }
    void doubleClick(const QString &window, QPoint at) const
    {
        screen.Tool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                     QString::number(at.y())});
        screen.Tool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    }
    // A record number typed over the one the box shows (a double-click
    // marks it), then Enter.
    void goTo(const Copy &copy, int record) const
    {
        doubleClick(copy.window, numberBox);
        type(QString::number(record));
        key(QStringLiteral("Return"));
    }
    void type(const QString &text) const { screen.Tool({QStringLiteral("type"), text}); }
    void key(const QString &keys) const { screen.Tool({QStringLiteral("key"), keys}); }

    // Ends a copy as a logout does: its window closes and saves the record.
    static void close(Copy &copy)
    {
        copy.process->terminate();
        ASSERT_TRUE(copy.process->waitForFinished(30000));
    }

    QByteArray data() const { return testsupport::ReadAll(path(QStringLiteral("Sample.dat"))); }

    // The share of a window's pixels in light colours: a drawn dialog or
    // menu is mostly light, one nobody painted black.
    double lightShare(const QString &window) const
    {
        const QImage shot = screen.Grab(window);
        qint64 light = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                light += qGray(shot.pixel(x, y)) > 160;
        return shot.isNull() ? 0.0 : double(light) / (double(shot.width()) * shot.height());
    }

    testsupport::VirtualScreen screen;
    QPoint nameBox, birthdayBox, numberBox, photo, detailsTab, amountBox, chartImage, magnifier;
    QRect findCancel; // Cancel in the Find dialog
    QRect vipBox; // the sample's first check box

private:
    std::list<Copy> m_copies; // ended, if still running, after each test
};

} // namespace

// Clear Record with the focus in the record-number box, then Enter on
// another number: the move saves the cleared record first.
TEST_F(OnScreenRecords, ClearRecordThenEnterInTheNumberBoxKeepsTheClearedRecord)
{
    makeRecords({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    Copy &copy = run(QStringLiteral("copy"));
    ASSERT_FALSE(copy.window.isEmpty()) << "the program's window did not show";
    click(copy, numberBox);
    key(QStringLiteral("alt+e"));
    ASSERT_TRUE(WaitFor([&] { return windows(copy).size() > 1; })) << "the Edit menu did not open";
    key(QStringLiteral("l"));
    ASSERT_TRUE(WaitFor([&] { return windows(copy).size() == 1; }));
    goTo(copy, 2);
    EXPECT_TRUE(WaitFor([&] { return !data().contains("Alpha"); })) << "the move did not save the cleared record";
    close(copy);
    EXPECT_EQ(storedNames(), (QStringList{QString(), QStringLiteral("Beta")}));
    EXPECT_TRUE(copy.messages().isEmpty()) << qPrintable(copy.messages());
}

// One click into the record-number box, wherever it lands, selects the
// number shown, so the number typed replaces it; Ctrl+A selects it again.
TEST_F(OnScreenRecords, AClickInTheNumberBoxSelectsItsNumber)
{
    makeRecords({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    Copy &copy = run(QStringLiteral("copy"));
    ASSERT_FALSE(copy.window.isEmpty()) << "the program's window did not show";
    // The name box is changed on each record reached, and the click into the
    // number box after it saves that record.
    const auto changeName = [&](const QString &added) {
        click(copy, nameBox);
        key(QStringLiteral("End"));
        type(added);
        click(copy, numberBox);
    };
    click(copy, numberBox);
    type(QStringLiteral("2"));
    key(QStringLiteral("Return"));
    changeName(QStringLiteral("9"));
    ASSERT_TRUE(WaitFor([&] { return data().contains("Beta9"); })) << "the typed number did not replace the shown one";
    key(QStringLiteral("End"));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("3"));
    key(QStringLiteral("Return"));
    changeName(QStringLiteral("7"));
    ASSERT_TRUE(WaitFor([&] { return data().contains("Gamma7"); })) << "Ctrl+A did not select the number";
    close(copy);
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta9"), QStringLiteral("Gamma7")}));
    EXPECT_TRUE(copy.messages().isEmpty()) << qPrintable(copy.messages());
}

// A record another copy appends after this one started is reached through
// the record-number box, and what is typed then goes into it.
TEST_F(OnScreenRecords, TheNumberBoxReachesARecordAnotherCopyAdded)
{
    makeRecords({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    Copy &copy = run(QStringLiteral("copy"));
    ASSERT_FALSE(copy.window.isEmpty()) << "the program's window did not show";
    {
        auto other = engine::Engine::Start(path(QStringLiteral("Sample.exe")), {});
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->store().NewRecord());
        other->window().Nameing[Name]->setText(QStringLiteral("Gamma"));
        ASSERT_TRUE(other->store().SaveRecord());
    }
    goTo(copy, 3);
    click(copy, nameBox);
    key(QStringLiteral("End"));
    type(QStringLiteral("9"));
    click(copy, numberBox); // a changed record is saved as the box takes the focus
    EXPECT_TRUE(WaitFor([&] { return data().contains("Gamma9"); })) << "the typing did not reach record 3";
    close(copy);
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma9")}));
}

// A word typed right after a move from a changed record and a click into
// an empty box of the record moved to: the move saves the change, the first
// key locks the new record, and every character lands in the box clicked,
// the first one first.
TEST_F(OnScreenRecords, AWordTypedIntoAFreshRecordKeepsItsOrder)
{
    makeRecords({QStringLiteral("Alpha"), QString()});
    Copy &copy = run(QStringLiteral("copy"));
    ASSERT_FALSE(copy.window.isEmpty()) << "the program's window did not show";
    click(copy, nameBox);
    key(QStringLiteral("End"));
    type(QStringLiteral("1"));
    // The move, the click and the keys all wait for the program, as on a
    // busy machine: they are there while the move saves the changed record
    // and shows the next one.
    const auto pid = pid_t(copy.process->processId());
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    screen.Tool({QStringLiteral("key"), QStringLiteral("ctrl+4"), QStringLiteral("mousemove"),
                 QStringLiteral("--window"), copy.window, QString::number(nameBox.x()),
                 QString::number(nameBox.y()), QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("type"),
                 QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("javascript:alert(1)")});
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    click(copy, numberBox); // a changed record is saved as the box takes the focus
    EXPECT_TRUE(WaitFor([&] { return data().contains("alert(1)"); })) << "the typing was not saved";
    close(copy);
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Alpha1"), QStringLiteral("Javascript:alert(1)")}))     << "the box capitalises its first letter";
}

// Find opened on a date box by a double-click and cancelled: the date
// typed into the box then, confirmed with Tab, is what the record keeps,
// on the page after a move away and back, and in the file.
TEST_F(OnScreenRecords, ADateTypedAfterFindWasCancelledIsSaved)
{
    makeRecords({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    Copy &copy = run(QStringLiteral("copy"));
    ASSERT_FALSE(copy.window.isEmpty()) << "the program's window did not show";
    doubleClick(copy.window, birthdayBox);
    const QString find = otherWindow(copy, {copy.window});
    ASSERT_FALSE(find.isEmpty()) << "Find did not open";
    screen.Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), find});
    key(QStringLiteral("Escape")); // the dialog's Cancel
    ASSERT_TRUE(WaitFor([&] { return windows(copy) == QStringList{copy.window}; })) << "Find did not close";
    activate(copy);
    // The same day and month, so that the date reads alike in every locale.
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("12/12/2026"));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("ctrl+2"));
    const QList<double> typed{platform::ToDateSerial(QDate(2026, 12, 12)), 0.0};
    QList<double> birthdays;
    EXPECT_TRUE(WaitFor([&] {
        birthdays.clear();
        storedNames(nullptr, &birthdays);
        return birthdays == typed;
    })) << "the move did not save the typed date: " << birthdays.value(0);
    key(QStringLiteral("ctrl+1"));
    close(copy);
    birthdays.clear();
    EXPECT_EQ(storedNames(nullptr, &birthdays), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_EQ(birthdays, typed);
    EXPECT_TRUE(copy.messages().isEmpty()) << qPrintable(copy.messages());
}

// The Find dialog under the window manager, opened by a double-click into
// a field box and again by the toolbar's magnifier (the window manager
// places it anew, a frame's height lower): each time its Cancel, clicked
// where the screen shows it, answers.
TEST_F(OnScreenRecords, FindAnswersAClickWhereItsCancelIsDrawn)
{
    makeRecords({QStringLiteral("Alpha")});
    Copy &copy = run(QStringLiteral("copy"));
    ASSERT_FALSE(copy.window.isEmpty()) << "the program's window did not show";
    for (const bool byDoubleClick : {true, false}) {
        SCOPED_TRACE(byDoubleClick ? "opened by a double-click" : "opened by the magnifier");
        if (byDoubleClick)
            doubleClick(copy.window, nameBox);
        else
            click(copy, magnifier);
        const QString find = otherWindow(copy, {copy.window});
        ASSERT_FALSE(find.isEmpty()) << "Find did not open";
        // Cancel on the screen: the dialog drawn, the button's caption
        // dark on its light face.
        QRect cancel;
        const auto captionShows = [&] {
            cancel = findCancel.translated(screen.Place(find).topLeft());
            const QImage shown = screen.Grab();
            int dark = 0;
            for (int y = cancel.top(); y <= cancel.bottom(); ++y)
                for (int x = cancel.left(); x <= cancel.right(); ++x)
                    dark += shown.valid(x, y) && qGray(shown.pixel(x, y)) < 96;
            return lightShare(find) > 0.5 && dark > 10;
        };
        ASSERT_TRUE(WaitFor(captionShows, 5000)) << "Cancel is not drawn where the dialog reports it";
        screen.Click(cancel.center());
        EXPECT_TRUE(WaitFor([&] { return !windows(copy).contains(find); }, 5000))
            << "Cancel did not answer a click where it is drawn, at " << cancel.center().x() << ','
            << cancel.center().y();
        activate(copy);
    }
    close(copy);
    EXPECT_TRUE(copy.messages().isEmpty()) << qPrintable(copy.messages());
}

// Find for a name that is not there, Enter on "Nothing was found." and the
// next word typed at once: the Find dialog that comes back takes the word
// and finds it; the record shown behind keeps its text.
TEST_F(OnScreenRecords, AWordTypedAfterNothingWasFoundGoesIntoFind)
{
    makeRecords({QStringLiteral("Cutstadt"), QStringLiteral("Bonnfeld")});
    Copy &copy = run(QStringLiteral("copy"), Boxes);
    ASSERT_FALSE(copy.window.isEmpty()) << "the program's window did not show";
    click(copy, nameBox);
    click(copy, magnifier);
    const QString find = otherWindow(copy, {copy.window});
    ASSERT_FALSE(find.isEmpty()) << "Find did not open";
    screen.Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), find});
    type(QStringLiteral("Zagreb"));
    key(QStringLiteral("Return"));
    const QString box = otherWindow(copy, {copy.window, find});
    ASSERT_FALSE(box.isEmpty()) << "no message showed";
    screen.Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
    key(QStringLiteral("Return"));
    type(QStringLiteral("Bonn"));
    key(QStringLiteral("Return"));
    EXPECT_FALSE(otherWindow(copy, {copy.window, find, box}).isEmpty())
        << "the word typed did not reach the Find dialog: no results";
    close(copy);
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Cutstadt"), QStringLiteral("Bonnfeld")}));
}

// Copy A edits record 1; copy B, which showed record 1 before, types into
// it: B is told, and what B types lands in no record.
TEST_F(OnScreenRecords, TypingAfterALockRefusalChangesNoRecord)
{
    makeRecords({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    Copy &b = run(QStringLiteral("b"));
    Copy &a = run(QStringLiteral("a"));
    ASSERT_FALSE(a.window.isEmpty() || b.window.isEmpty()) << "a window did not show";
    ASSERT_TRUE(editFirstName(a)) << "copy A holds no record";

    activate(b);
    click(b, nameBox);
    key(QStringLiteral("End"));
    type(QStringLiteral(" 2"));
    ASSERT_TRUE(WaitFor([&] { return b.messages().contains(QStringLiteral("being edited")); }))
        << qPrintable(b.messages());
    // B goes on to the last record and changes it: the typing before has
    // been taken (or refused) by then.
    key(QStringLiteral("ctrl+4"));
    click(b, nameBox);
    key(QStringLiteral("End"));
    type(QStringLiteral("3"));
    click(b, numberBox);
    ASSERT_TRUE(WaitFor([&] { return data().contains("Gamma3"); })) << "copy B's last record was not saved";
    close(b);
    close(a);

    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Alpha1"), QStringLiteral("Beta"), QStringLiteral("Gamma3")}));
    // Nor does " 2" follow any name in the file. (The two bytes alone can be
    // a box's blank padding and the first byte of the date value after it.)
    for (const char *text : {"Alpha", "Alpha1", "Beta", "Gamma", "Gamma3"})
        EXPECT_FALSE(data().contains(QByteArray(text) + " 2")) << text;
    EXPECT_EQ(b.messages().count(QStringLiteral("being edited")), 1) << qPrintable(b.messages());
}

// Copy A edits record 1; copy B, which showed record 1 before, holds a key
// down in it: the message the key raises stays up through the key's repeats
// and the keys typed after, until the user answers it; no record changes.
TEST_F(OnScreenRecords, AHeldKeyThatRaisesTheLockMessageLeavesItUp)
{
    makeRecords({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    Copy &b = run(QStringLiteral("b"), Boxes);
    Copy &a = run(QStringLiteral("a"));
    ASSERT_FALSE(a.window.isEmpty() || b.window.isEmpty()) << "a window did not show";
    ASSERT_TRUE(editFirstName(a)) << "copy A holds no record";

    holdSpaceUnderMessage(b);
    close(b);
    close(a);
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Alpha1"), QStringLiteral("Beta")}));
    EXPECT_FALSE(data().contains("B9"));
}

// Copy A changes record 1 and saves it; copy B, which shows the record as
// it was, holds a key down in it: the message that the record changed stays
// up through the key's repeats and the keys typed after, which reach no
// record; once answered, the record shows A's values and B goes on there.
TEST_F(OnScreenRecords, KeysTypedWhileTheChangedRecordMessageIsUpReachNoRecord)
{
    makeRecords({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    Copy &b = run(QStringLiteral("b"), Boxes);
    Copy &a = run(QStringLiteral("a"));
    ASSERT_FALSE(a.window.isEmpty() || b.window.isEmpty()) << "a window did not show";
    ASSERT_TRUE(editFirstName(a)) << "copy A holds no record";
    key(QStringLiteral("ctrl+2"));
    ASSERT_TRUE(WaitFor([&] { return data().contains("Alpha1"); })) << "copy A did not save record 1";

    holdSpaceUnderMessage(b);
    activate(b);
    type(QStringLiteral("x"));
    click(b, numberBox); // a changed record is saved as the box takes the focus
    EXPECT_TRUE(WaitFor([&] { return data().contains("Alpha1 X"); })) << "B's typing after the answer was lost";
    close(b);
    close(a);
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Alpha1 X"), QStringLiteral("Beta")}));
    EXPECT_FALSE(data().contains("B9"));
}

// Copy A edits record 1; copy B clicks the record's check box: the click is
// refused as keys are, the box shows the stored empty square, and B is told
// once.
TEST_F(OnScreenRecords, ACheckBoxOnARecordAnotherCopyHoldsKeepsItsStoredTick)
{
    makeRecords({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    Copy &b = run(QStringLiteral("b"));
    Copy &a = run(QStringLiteral("a"));
    ASSERT_FALSE(a.window.isEmpty() || b.window.isEmpty()) << "a window did not show";
    ASSERT_TRUE(editFirstName(a)) << "copy A holds no record";

    activate(b);
    const auto square = [&] { return screen.Grab(b.window).copy(vipBox); };
    const QImage stored = square();
    ASSERT_FALSE(stored.isNull());
    click(b, vipBox.center());
    ASSERT_TRUE(WaitFor([&] { return b.messages().contains(QStringLiteral("being edited")); }))
        << qPrintable(b.messages());
    // Compared with the focus gone from the box, as before the click.
    click(b, nameBox);
    EXPECT_TRUE(WaitFor([&] { return square() == stored; }, 5000)) << "the box shows a tick it will not save";
    close(b);
    close(a);
    EXPECT_EQ(b.messages().count(QStringLiteral("being edited")), 1) << qPrintable(b.messages());
}

// The login of an application with a main password, as a user meets it: a
// wrong password and Enter are told, and the login stays; the right one,
// typed over it, logs in, and the start goes on to the question that the
// data file is missing.
TEST_F(OnScreenRecords, TheLoginTellsAWrongPasswordAndStays)
{
    definition::AppDefinition d = samples::SampleDefinition();
    d.Menus.MainPassword = QStringLiteral("main"); // plain, as an older designer wrote it
    const QString program = writeProgram(d, QStringLiteral("Sample.exe"));
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    Copy &copy = run(QStringLiteral("copy"), Boxes);
    const QString login = copy.window;
    ASSERT_FALSE(login.isEmpty()) << "the login did not show";

    type(QStringLiteral("wrong"));
    key(QStringLiteral("Return"));
    const QString told = otherWindow(copy, {login});
    ASSERT_FALSE(told.isEmpty()) << "the wrong password was not told";
    EXPECT_TRUE(windows(copy).contains(login)) << "the login went";
    screen.Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), told});
    key(QStringLiteral("Return"));
    ASSERT_TRUE(WaitFor([&] { return windows(copy) == QStringList{login}; })) << "the message did not go";
    screen.Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), login});

    type(QStringLiteral("main"));
    const QString question = otherWindow(copy, {login});
    ASSERT_FALSE(question.isEmpty()) << "the right password did not log in";
    EXPECT_FALSE(windows(copy).contains(login));
    screen.Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), question});
    key(QStringLiteral("Return")); // Yes: create the data file
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(path(QStringLiteral("Sample.dat"))); }))
        << "the data file was not created";
    close(copy);
}

// A kill after Insert Picture has written the new picture, before the
// record naming it is saved: the stored record still names its picture,
// and that file is still there.
TEST_F(OnScreenRecords, AKillBetweenInsertPictureAndTheSaveKeepsTheStoredPicture)
{
    makeRecords({QStringLiteral("Alpha")});
    QString old, folder;
    {
        auto e = engine::Engine::Start(path(QStringLiteral("Sample.exe")), {});
        ASSERT_TRUE(e);
        recordstore::RecordStore &store = e->store();
        store.LockRecord();
        folder = QFileInfo(store.state().Paths.PicturesFolder).absoluteFilePath();
        ASSERT_TRUE(QDir().mkpath(folder));
        old = store.ClaimPictureFile();
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(store.state().Paths.PicturesFolder + old, "PNG"));
        e->pageState().PictureFile[Photo] = old;
        ASSERT_TRUE(store.SaveRecord());
    }
    ASSERT_TRUE(QFileInfo::exists(folder + u'/' + old)) << qPrintable(folder);
    QImage blue(300, 200, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(path(QStringLiteral("new.jpg")), "JPG")); // beside the data set

    Copy &copy = run(QStringLiteral("copy"));
    ASSERT_FALSE(copy.window.isEmpty()) << "the program's window did not show";
    click(copy, detailsTab);
    click(copy, photo);
    QString dialog;
    ASSERT_TRUE(WaitFor([&] {
        const QStringList shown = windows(copy);
        for (const QString &w : shown)
            if (w != copy.window)
                dialog = w;
        return !dialog.isEmpty();
    })) << "Insert Picture did not open";
    screen.Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog});
    // Places in the dialog: its preview, the first row of its file list
    // and of its folder list, and Load.
    const QPoint preview(387, 70), firstFile(40, 56), firstFolder(200, 32), load(526, 52);
    const auto previewIs = [&](QRgb colour) {
        const QImage shown = screen.Grab(dialog);
        if (!shown.valid(preview))
            return false;
        const QRgb p = shown.pixel(preview);
        return std::abs(qRed(p) - qRed(colour)) < 40 && std::abs(qGreen(p) - qGreen(colour)) < 40 &&
               std::abs(qBlue(p) - qBlue(colour)) < 40;
    };
    // It opens in the pictures folder on the record's own picture.
    ASSERT_TRUE(WaitFor([&] { return previewIs(qRgb(255, 0, 0)); })) << "the record's picture is not shown";
    // ".." of the folder list leads to the data set's folder, whose only
    // picture is new.jpg; picked, the preview turns blue.
    doubleClick(dialog, firstFolder);
    ASSERT_TRUE(WaitFor([&] {
        screen.Click(firstFile, 1, dialog);
        return previewIs(qRgb(0, 0, 255));
    })) << "new.jpg was not picked";
    screen.Click(load, 1, dialog);
    const QString replaced = QStringLiteral("%1").arg(old.toInt() + 1, 8, 10, QLatin1Char('0'));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(folder + u'/' + replaced).size() > 0; }))
        << "the new picture was not stored";
    copy.process->kill();
    ASSERT_TRUE(copy.process->waitForFinished(30000));

    EXPECT_TRUE(QFileInfo::exists(folder + u'/' + old)) << "the stored record's picture is gone";
    QStringList pictures;
    EXPECT_EQ(storedNames(&pictures), QStringList{QStringLiteral("Alpha")});
    EXPECT_EQ(pictures, QStringList{old});
}

// The report window's Save as PDF: its file dialog stands over the report
// window, drawn, with the report's name offered and selected; a name typed
// over it and Enter write the PDF, and the message tells where.
TEST_F(OnScreenRecords, TheReportWindowSavesItsPdfThroughADrawnDialog)
{
    makeRecords({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    Copy &copy = run(QStringLiteral("copy"));
    ASSERT_FALSE(copy.window.isEmpty()) << "the program's window did not show";
    key(QStringLiteral("alt+f"));
    ASSERT_TRUE(WaitFor([&] { return windows(copy).size() > 1; })) << "the File menu did not open";
    key(QStringLiteral("l")); // Customer List
    const QString report = waitForWindow(copy, QStringLiteral("Customer List"));
    ASSERT_FALSE(report.isEmpty()) << "the report window did not show";
    screen.Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), report});
    screen.Click(QPoint(28, 8), 1, report); // its Options menu
    const QString menu = otherWindow(copy, {copy.window, report});
    ASSERT_FALSE(menu.isEmpty()) << "the Options menu did not open";
    screen.Click(QPoint(40, 56), 1, menu); // Save as PDF...
    const QString dialog = waitForWindow(copy, QStringLiteral("Save as PDF"));
    ASSERT_FALSE(dialog.isEmpty()) << "the file dialog did not show";
    // Drawn: mostly the light colours of the dialog, not the black of a
    // window nobody painted.
    EXPECT_TRUE(WaitFor([&] { return lightShare(dialog) > 0.5; }, 5000)) << "the dialog shows black";
    type(QStringLiteral("Walked"));
    key(QStringLiteral("Return"));
    const QString pdf = path(QStringLiteral("Walked.PDF"));
    ASSERT_TRUE(WaitFor([&] { return copy.messages().contains(QStringLiteral("saved")); }))
        << "no PDF was saved: " << qPrintable(copy.messages());
    EXPECT_EQ(copy.messages().trimmed(), QStringLiteral("The report was saved as %1.").arg(pdf));
    const QByteArray written = testsupport::ReadAll(pdf);
    EXPECT_TRUE(written.startsWith("%PDF") && written.trimmed().endsWith("%%EOF"));
    close(copy);
}

// With a chart window open, its Option menu and the main window's Print
// dialog come up drawn on the screen, not black.
TEST_F(OnScreenRecords, MenusAndDialogsOverAnOpenChartAreDrawn)
{
    makeRecords({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")},
                {QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("5")});
    Copy &copy = run(QStringLiteral("copy"));
    ASSERT_FALSE(copy.window.isEmpty()) << "the program's window did not show";
    // The chart button shows once the amount box has the focus.
    const QRect button(chartImage - QPoint(8, 8), QSize(16, 16));
    const QImage hidden = screen.Grab(copy.window).copy(button);
    click(copy, amountBox);
    ASSERT_TRUE(WaitFor([&] { return screen.Grab(copy.window).copy(button) != hidden; }, 5000))
        << "the chart button did not show";
    click(copy, chartImage);
    const QString chart = otherWindow(copy, {copy.window});
    ASSERT_FALSE(chart.isEmpty()) << "the chart window did not show";
    ASSERT_TRUE(WaitFor([&] { return lightShare(chart) > 0.5; }, 5000)) << "the chart shows black";
    screen.Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), chart});
    screen.Click(QPoint(28, 8), 1, chart); // its Option menu
    const QString menu = otherWindow(copy, {copy.window, chart});
    ASSERT_FALSE(menu.isEmpty()) << "the Option menu did not open";
    EXPECT_TRUE(WaitFor([&] { return lightShare(menu) > 0.5; }, 5000)) << "the Option menu shows black";
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(WaitFor([&] { return windows(copy).size() == 2; })) << "the Option menu did not close";
    activate(copy);
    key(QStringLiteral("alt+f"));
    ASSERT_TRUE(WaitFor([&] { return windows(copy).size() > 2; })) << "the File menu did not open";
    key(QStringLiteral("p"));
    QString dialog;
    ASSERT_TRUE(WaitFor([&] {
        dialog.clear();
        for (const QString &w : windows(copy))
            if (w != copy.window && w != chart)
                dialog = w;
        return !dialog.isEmpty() && screen.Grab(dialog).width() > 200;
    })) << "the Print dialog did not show";
    EXPECT_TRUE(WaitFor([&] { return lightShare(dialog) > 0.5; }, 5000)) << "the Print dialog shows black";
    key(QStringLiteral("Escape"));
    close(copy);
}
