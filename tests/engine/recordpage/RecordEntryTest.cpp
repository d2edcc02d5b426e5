// Typing into the sample application's field, combo and check boxes through
// the real widgets: the value check on leaving, keys, function keys, the
// link image, the calendar, and the Ctrl-click multi-selection.

#include "tests/engine/recordpage/ShownApplication.h"

#include "tests/engine/recordpage/RunningEngine.h"

#include "engine/recordpage/Clc.h"
#include "engine/recordpage/Form2Page.h"
#include "formula/FieldEntry.h"
#include "platform/DateSerial.h"
#include "platform/Format.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"
#include "recordstore/RecordStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWindow>

using namespace recordpagetest;
using definition::AppDefinition;

namespace {

// Types into the sample application's boxes the way a user does, using the focus, type and key
// helpers of ShownApplication. Each test checks the shown text, the stored values in the page
// state, the store's RecordDirty and RecordLocked flags, and the message texts. The four fixture
// classes add nothing to ShownApplication; they only sort the tests by subject. Each test opens
// its own engine with open(), sometimes from a changed sample definition, and reaches field boxes
// through the Field numbers and other boxes through Cb, CheckBox and Notes. A value is checked
// when its box is left, so most steps end with Tab before the expectations.
class FieldBoxes : public ShownApplication {};
class ComboAndCheckBoxes : public ShownApplication {};
class MultiSelection : public ShownApplication {};
class TabKey : public ShownApplication {};

// The back colour a box shows while it is part of the multi-selection.
constexpr platform::ColorNumber Highlight = platform::SystemColor(platform::Light3DColor);

// The sample's boxes: fields 1 Name (capitals), 2 Street, 3 City, 4
// Birthday (short date), 5 Amount (two decimals), 6 Twice (F5*2); 7
// CustomerNo (whole number), 8 Since and 9 Operator on the second page.
enum Field { Name = 1, Street, City, Birthday, Amount, Twice, CustomerNo };

// Turns a day into the serial number that FieldDateValue holds, so stored dates can be compared.
double Serial(QDate date)
{
    return platform::ToDateSerial(date);
}

} // namespace

TEST_F(FieldBoxes, TypedValuesAreCheckedWhenTheBoxIsLeft)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();

    focus(w.Nameing[Name]);
    // The capitals format acts at every key release: "new york road" becomes "New York Road", and
    // the caret stays at its end, position 13.
    type(QStringLiteral("new york road"));
    EXPECT_EQ(w.Nameing[Name]->text(), "New York Road") << "letter case at every key release";
    EXPECT_EQ(w.Nameing[Name]->cursorPosition(), 13);
    EXPECT_EQ(e->store().state().RecordDirty, -1) << "typing marks the record changed";

    focus(w.Nameing[Amount]);
    // While typing, Amount keeps "1234.5" as typed. Tab formats it with grouping and two decimals,
    // 1,234.50, and Twice, which holds F5*2, becomes 2,469.00.
    type(QStringLiteral("1234.5"));
    EXPECT_EQ(w.Nameing[Amount]->text(), "1234.5") << "nothing is converted while typing";
    key(Qt::Key_Tab);
    EXPECT_EQ(w.Nameing[Amount]->text(), "1,234.50");
    EXPECT_EQ(w.Nameing[Twice]->text(), "2,469.00") << "the formulas ran";

    focus(w.Nameing[Birthday]);
    // 12/1/2025 is read month first, as 1 December 2025.
    type(QStringLiteral("12/1/2025"));
    key(Qt::Key_Tab);
    EXPECT_EQ(e->pageState().FieldDateValue[Birthday], Serial(QDate(2025, 12, 1)));

    focus(w.Nameing[Birthday]);
    // Adding " soon" to the date gives text that is no date. Leaving the box refuses it with one
    // message, and the stored date stays as it was.
    type(QStringLiteral(" soon"));
    key(Qt::Key_Tab);
    ASSERT_EQ(messages.texts(), QStringList{"This is not a date."});
    EXPECT_EQ(w.Nameing[Birthday]->text(), "12/1/2025") << "the date it had is back";
    EXPECT_EQ(focused(), w.Nameing[Birthday]) << "and the focus with it";
    EXPECT_EQ(e->pageState().FieldDateValue[Birthday], Serial(QDate(2025, 12, 1)));

    // Saving and loading again shows that the values reached the record.
    ASSERT_TRUE(e->store().SaveRecord());
    e->store().LoadRecord();
    EXPECT_EQ(w.Nameing[Name]->text(), "New York Road");
    EXPECT_EQ(w.Nameing[Amount]->text(), "1,234.50");
    EXPECT_EQ(w.Nameing[Birthday]->text(), "12/1/2025");
}

// Characters the data file has no byte for are stored as "?"; the first
// save that stores one says so, and later ones keep quiet.
TEST_F(FieldBoxes, CharactersTheDataSetCannotHoldAreToldOnce)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    const QString told = QStringLiteral("Characters that the data set cannot hold were stored as \"?\".");
    // Only key presses are sent, each with key code 0 and the character as the event's text, so no
    // key of the layout is involved.
    const auto typeText = [this](const QString &text) { // as a keyboard layout sends them
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(focused(), &press);
        }
    };

    focus(w.Nameing[Street]);
    // é has a byte in the data file's code page, so this save says nothing.
    typeText(QStringLiteral("Café"));
    ASSERT_TRUE(e->store().SaveRecord());
    EXPECT_TRUE(messages.texts().isEmpty()) << "a character of the code page";

    focus(w.Nameing[Street]);
    // Ł and ź have no byte in the code page. This save stores them as "?" and gives the single
    // message.
    typeText(QStringLiteral(" Łódź"));
    ASSERT_TRUE(e->store().SaveRecord());
    EXPECT_EQ(messages.texts(), QStringList{told});

    focus(w.Nameing[City]);
    typeText(QStringLiteral("Kraków → Gdańsk"));
    ASSERT_TRUE(e->store().SaveRecord());
    EXPECT_EQ(messages.texts(), QStringList{told}) << "once a session";
    e->store().LoadRecord();
    // The characters with no byte come back as "?", while ó, which has one, stays: "Café Łódź" is
    // read back as "Café ?ód?".
    EXPECT_EQ(w.Nameing[Street]->text(), "Café ?ód?");
}

// A whole-number box keeps every value its record stores exactly and
// refuses a larger one as a date box refuses a non-date.
TEST_F(FieldBoxes, WholeNumbersBeyondWhatTheBoxStoresAreRefused)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    // CustomerNo is on the second page, which PGE_Click(1) shows.
    w.PGE_Click(1);

    focus(w.Nameing[CustomerNo]);
    // 2147483647 is the largest signed 32-bit integer. It is taken and shown with grouping.
    type(QStringLiteral("2147483647"));
    key(Qt::Key_Tab);
    EXPECT_EQ(w.Nameing[CustomerNo]->text(), "2,147,483,647");
    EXPECT_TRUE(messages.texts().isEmpty());

    focus(w.Nameing[CustomerNo]);
    w.Nameing[CustomerNo]->selectAll();
    // selectAll makes the typing replace the old text. 3000000000 is beyond that largest value and
    // is refused with the whole-number text.
    type(QStringLiteral("3000000000"));
    key(Qt::Key_Tab);
    EXPECT_EQ(messages.texts(), QStringList{formula::WholeNumberRefusedText()});
    EXPECT_EQ(w.Nameing[CustomerNo]->text(), "2,147,483,647") << "the value it had is back";
    EXPECT_EQ(focused(), w.Nameing[CustomerNo]) << "and the focus with it";

    ASSERT_TRUE(e->store().SaveRecord());
    e->store().LoadRecord();
    EXPECT_EQ(w.Nameing[CustomerNo]->text(), "2,147,483,647");

    // A number neither way of writing numbers reads is refused the same way.
    messages.shown.clear();
    focus(w.Nameing[CustomerNo]);
    w.Nameing[CustomerNo]->selectAll();
    // In 1,2,3 the commas fit neither a grouping nor a decimal sign, so the number is refused with
    // the form text.
    type(QStringLiteral("1,2,3"));
    key(Qt::Key_Tab);
    EXPECT_EQ(messages.texts(), QStringList{formula::NumberFormRefusedText(QStringLiteral("1,2,3"))});
    EXPECT_EQ(w.Nameing[CustomerNo]->text(), "2,147,483,647");
    EXPECT_EQ(focused(), w.Nameing[CustomerNo]);
}

// On a screen the refusal's message box holds the activation, and the
// window system gives it back only after the box has closed: the date
// typed next over the refused one is still checked, and is the one saved.
TEST_F(FieldBoxes, ADateCorrectedAfterARefusalIsTheOneSaved)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    QWidget other; // stands for the message box
    other.resize(50, 50);
    other.show();
    // A message sink that records each text, hands the activation to the other widget as a shown
    // message box takes it, and answers with the default button of the style.
    class BoxOverWindow : public platform::MessageSink {
    public:
        explicit BoxOverWindow(QWidget *box) : m_box(box) {}
        int show(const QString &text, int style, const QString &) override
        {
            texts << text;
            testsupport::Activate(m_box);
            return platform::DefaultAnswer(style);
        }
        QStringList texts;

    private:
        QWidget *m_box;
    } boxes(&other);
    // The sink is installed for this test only; the previous one is put back before the checks.
    platform::MessageSink *previous = platform::InstallMessageSink(&boxes);
    testsupport::Activate(&w);

    focus(w.Nameing[Birthday]);
    // 31 Feb 2020 is no real day, so leaving the box refuses it.
    type(QStringLiteral("31 Feb 2020"));
    key(Qt::Key_Tab);
    ASSERT_EQ(boxes.texts, QStringList{"This is not a date."});
    testsupport::Activate(&w); // the window system, once the box is gone
    ASSERT_EQ(focused(), w.Nameing[Birthday]);
    w.Nameing[Birthday]->selectAll();
    // The corrected date is typed only after the window has its activation back. It must still be
    // checked on Tab and stored, and must bring no second message.
    type(QStringLiteral("4 Jul 2019"));
    key(Qt::Key_Tab);
    platform::InstallMessageSink(previous);

    // The corrected date brings no second message; only the refusal was shown.
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(e->pageState().FieldDateValue[Birthday], Serial(QDate(2019, 7, 4)));
    ASSERT_TRUE(e->store().SaveRecord());
    e->store().LoadRecord();
    EXPECT_EQ(e->pageState().FieldDateValue[Birthday], Serial(QDate(2019, 7, 4)));
}

TEST_F(FieldBoxes, KeysAreFilteredByTypeAndControlKeysTypeSpecialCharacters)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();

    focus(w.Nameing[Street]);
    type(QStringLiteral("5 "));
    // The three keys after "5 " leave "5 ¢÷" in the box, with no line break from Return.
    key(Qt::Key_Q, Qt::ControlModifier);
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    EXPECT_EQ(w.Nameing[Street]->text(), QStringLiteral("5 \u00A2\u00F7")) << "cent and division signs, no Enter";
    key(Qt::Key_Left, Qt::ShiftModifier);
    // Shift with an arrow key is not filtered: it moves the caret and selects.
    EXPECT_TRUE(w.Nameing[Street]->hasSelectedText()) << "a key with Shift still moves the caret";

    focus(w.Nameing[Amount]);
    // A number box drops the letter and whatever Ctrl+Q would type: "1x2.5" ends as "12.5".
    type(QStringLiteral("1x2.5"));
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(w.Nameing[Amount]->text(), "12.5");

    w.PGE_Click(1);
    focus(w.Nameing[CustomerNo]);
    // In a whole-number box the point and the letter are dropped, while the comma and the minus
    // stay: "1.2a,3-" ends as "12,3-".
    type(QStringLiteral("1.2a,3-"));
    EXPECT_EQ(w.Nameing[CustomerNo]->text(), "12,3-") << "no point in a whole number";
}

// Alt belongs to the menus: with a letter that no menu takes it types
// nothing anywhere on the page and leaves the record unchanged.
TEST_F(FieldBoxes, AltWithALetterTypesNothing)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    // One row per kind of box, a field box, a combo box's edit and Text1, each with a way to read
    // its text.
    const struct {
        QWidget *box;
        std::function<QString()> text;
    } boxes[] = {
        {w.Nameing[Street], [&] { return w.Nameing[Street]->text(); }},
        {w.Cb[1]->ComboBx(), [&] { return w.Cb[1]->Text(); }},
        {w.Text1, [&] { return w.Text1->text(); }},
    };
    for (const auto &b : boxes) {
        focus(b.box);
        const QString before = b.text();
        // Alt alone, then Alt with a letter and with a digit.
        key(Qt::Key_Alt, Qt::AltModifier);
        key(Qt::Key_Q, Qt::AltModifier);
        key(Qt::Key_7, Qt::AltModifier);
        EXPECT_EQ(b.text(), before) << b.box->metaObject()->className();
        EXPECT_EQ(e->store().state().RecordDirty, 0) << b.box->metaObject()->className();
    }

    w.PGE_Click(2);
    focus(w.Notes[2]);
    // The memo is on the third page; Alt with a letter types nothing there either.
    key(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(w.Notes[2]->toPlainText(), "");
    EXPECT_EQ(e->store().state().RecordDirty, 0);

    w.PGE_Click(1);
    focus(w.Nameing[CustomerNo]);
    key(Qt::Key_F1, Qt::AltModifier);
    EXPECT_TRUE(w.Nameing[Name]->isVisible()) << "Alt with F1 still shows the first page";
}

TEST_F(FieldBoxes, FunctionKeysTypeTheirTextsExceptForAReadOnlyUser)
{
    AppDefinition d = samples::SampleDefinition();
    // FunctionKeyTexts is indexed from 0 for F1, so [2] is F3 and [3] is F4.
    d.Tail.FunctionKeyTexts[2] = QStringLiteral("3"); // F3: the text of field 3
    // F4 types today formatted by the text after the "*", here the year.
    d.Tail.FunctionKeyTexts[3] = QStringLiteral("*yyyy");
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    w.Nameing[City]->setText(QStringLiteral("Lyon"));

    focus(w.Nameing[Street]);
    // Each function key replaces the box's text instead of adding to it: Street goes from
    // "Formacet" to "Lyon".
    key(Qt::Key_F2);
    EXPECT_EQ(w.Nameing[Street]->text(), "Formacet");
    key(Qt::Key_F3);
    EXPECT_EQ(w.Nameing[Street]->text(), "Lyon");
    key(Qt::Key_F4);
    EXPECT_EQ(w.Nameing[Street]->text(), QString::number(QDate::currentDate().year()));

    ASSERT_TRUE(e->store().SaveRecord());
    e->tables().UserReadOnly = 1;
    // After a save, F2 and typing by a read-only user change nothing and take no lock on the
    // record.
    key(Qt::Key_F2);
    type(QStringLiteral("abc"));
    EXPECT_EQ(w.Nameing[Street]->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(e->store().state().RecordDirty, 0);
    EXPECT_EQ(e->store().state().RecordLocked, 0) << "a read-only user holds no record";
}

TEST_F(FieldBoxes, PageKeysScrollKeysAndTheStopwatch)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    w.resize(400, 250); // the page no longer fits
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.HScroll1->isVisible());

    focus(w.Nameing[Amount]);
    // Each Down moves the scroll bar by 10, from 0 to 20, and Up takes it back to 10.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(w.HScroll1->Value(), 20);
    EXPECT_EQ(w.Picture1->y(), w.Frame1->height() - 20) << "the page follows its scroll bar, below the toolbar";
    key(Qt::Key_Up);
    EXPECT_EQ(w.HScroll1->Value(), 10);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w.HScroll1->Value(), 10) << "not with a shift key";

    // Pause starts and stops the stopwatch together with Timer1. It is started a third time here
    // so the test can see that Tab stops it.
    key(Qt::Key_Pause);
    EXPECT_EQ(e->formState().StopwatchRunning, 1);
    EXPECT_TRUE(w.Timer1->isActive());
    key(Qt::Key_Pause);
    EXPECT_FALSE(w.Timer1->isActive());
    key(Qt::Key_Pause);
    key(Qt::Key_Tab);
    EXPECT_EQ(e->formState().StopwatchRunning, 0) << "leaving the box stops it";
    EXPECT_FALSE(w.Timer1->isActive());

    focus(w.Nameing[Street]);
    // PageShown counts from 0, so the third page is 2.
    key(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(e->pageState().PageShown, 2) << "Ctrl+F3 shows the third page";

    focus(w.Picture1);
    // On the page surface Shift+F2 shows page index 1. Adding Ctrl to Shift+F1 leaves that page
    // shown.
    key(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(e->pageState().PageShown, 1);
    key(Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(e->pageState().PageShown, 1) << "the page surface takes Shift alone";
}

TEST_F(FieldBoxes, LinkImageOpensAddressesAndPlainDocuments)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    platform::ShellRecorder shell;
    testsupport::WriteAll(path(QStringLiteral("letter.txt")), "Dear Ann");

    // Each case gives the text put in Street, the link image's tooltip, and the address expected
    // at the shell.
    struct Case {
        QString text;
        const char *tip;
        QString opened; // "" : the file is missing
    };
    const Case cases[] = {
        {QStringLiteral("www.example.com"), "Internet", QStringLiteral("http://www.example.com")},
        {QStringLiteral("ann@example.com"), "E-mail", QStringLiteral("mailto:ann@example.com")},
        {QStringLiteral("letter.txt"), "View Doc...", QUrl::fromLocalFile(path(QStringLiteral("letter.txt"))).toString()},
        {QStringLiteral("gone.pdf"), "View PDF", QString()},
    };
    for (const Case &c : cases) {
        shell.opened.clear();
        messages.shown.clear();
        w.Nameing[Street]->setText(c.text);
        focus(w.Nameing[Street]);
        // The link image shows for the focused box when its text reads as an address or a
        // document; the tooltip names the kind.
        EXPECT_FALSE(w.Image8[1]->isHidden()) << qPrintable(c.text);
        EXPECT_EQ(w.Image8[1]->toolTip(), c.tip);
        QTest::mouseClick(w.Image8[1], Qt::LeftButton);
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(shell.opened.isEmpty());
            // A missing file reaches no shell call and gives the message instead.
            EXPECT_EQ(messages.texts(), QStringList{"The file or program cannot be found."});
        } else {
            EXPECT_EQ(shell.opened, QStringList{c.opened});
        }
        // Focusing Name between cases hides the image again, so each case has to show it afresh.
        focus(w.Nameing[Name]);
    }
    EXPECT_TRUE(w.Image8[1]->isHidden()) << "a name is no link";
}

TEST_F(FieldBoxes, CalendarHandsItsDateToTheFieldWithTheOffsetOnce)
{
    AppDefinition d = samples::SampleDefinition();
    // FieldDayOffset 30 is added to the day the calendar hands over.
    d.FieldBoxes[Birthday - 1].FieldDayOffset = 30;
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    ASSERT_TRUE(w.Nameing[Birthday]->text().isEmpty());

    focus(w.Nameing[Birthday]);
    // The drop-down button DownB opens the calendar for this field.
    QTest::mouseClick(w.DownB[Birthday], Qt::LeftButton);
    ASSERT_TRUE(w.calendarLoaded());
    engine::Clc *calendar = w.calendar();
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->GetTheDate(), QDate::currentDate()) << "an empty field opens on today";

    ASSERT_TRUE(e->store().SaveRecord());
    // Mchange[1] moves the calendar on by one month. The field already holds that day plus 30, and
    // the record is marked changed.
    QTest::mouseClick(calendar->Mchange[1], Qt::LeftButton);
    const QDate nextMonth = calendar->GetTheDate();
    EXPECT_EQ(e->pageState().FieldDateValue[Birthday], Serial(nextMonth) + 30) << "browsing already writes the field";
    EXPECT_EQ(e->store().state().RecordDirty, -1);

    // The calendar's buttons are searched by caption for the 10th; the last button captioned "10"
    // is the one clicked.
    QPushButton *tenth = nullptr;
    for (QPushButton *day : calendar->Calandera)
        if (day->text() == "10")
            tenth = day;
    ASSERT_TRUE(tenth);
    QTest::mouseClick(tenth, Qt::LeftButton);
    QTRY_VERIFY2(!w.calendarLoaded(), "a picked day closes the calendar");
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_FALSE(w.DownB[Birthday]->IsOpen());
    // The picked 10th of the shown month plus the 30-day offset, added once.
    const double picked = Serial(QDate(nextMonth.year(), nextMonth.month(), 10)) + 30;
    EXPECT_EQ(e->pageState().FieldDateValue[Birthday], picked);
    EXPECT_EQ(focused(), w.Nameing[Birthday]);

    key(Qt::Key_Tab);
    EXPECT_EQ(e->pageState().FieldDateValue[Birthday], picked) << "leaving adds no second offset";
    EXPECT_EQ(w.Nameing[Birthday]->text(), platform::FormatDate(picked, QStringLiteral("Short Date")));
}

TEST_F(FieldBoxes, FocusAndPointerShowTheFieldsCommandsAndHelp)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    int finds = 0;
    // FindCommand is replaced by a counter, so the test sees each search without one running.
    w.FindCommand = [&] { ++finds; };

    // Focusing Amount shows Image[7], the chart image, and the tooltip and the Search menu's title
    // are taken from the field's name.
    focus(w.Nameing[Amount]);
    EXPECT_FALSE(w.Image[7]->isHidden()) << "Amount can be charted";
    EXPECT_TRUE(w.ChartMenu->isVisible());
    EXPECT_EQ(w.Image[7]->toolTip(), "Chart Amount");
    EXPECT_EQ(w.Findings->title(), "Amount");
    focus(w.Nameing[Name]);
    EXPECT_TRUE(w.Image[7]->isHidden());
    QTest::mouseMove(w.Nameing[Name]);
    // Hovering over Name puts the field's help text into Title[1].
    EXPECT_EQ(w.Title[1]->Caption(), "The customer's full name");

    QTest::mouseDClick(w.Nameing[Name], Qt::LeftButton);
    EXPECT_EQ(finds, 1) << "a double click finds in the field";
    w.PGE_Click(1);
    constexpr int Operator = 9; // kept in the settings file, not searched
    focus(w.Nameing[Operator]);
    EXPECT_TRUE(w.Image[3]->isHidden());
    EXPECT_FALSE(w.Findings->menuAction()->isVisible());
    // A double click on Operator runs no search; the count stays at 1.
    QTest::mouseDClick(w.Nameing[Operator], Qt::LeftButton);
    EXPECT_EQ(finds, 1);
    w.PGE_Click(0);

    ASSERT_TRUE(e->store().SaveRecord());
    w.Nameing_MouseDown(Street, 2, 0);
    EXPECT_EQ(e->store().state().RecordDirty, -1) << "the box's menu may cut or paste";
    // A middle click pops up the Search menu and makes City the focused box.
    QTest::mouseClick(w.Nameing[City], Qt::MiddleButton);
    EXPECT_TRUE(w.Findings->isVisible()) << "the Search menu pops up";
    w.Findings->hide();
    EXPECT_EQ(e->formState().FocusIndex, City);

    QTest::mouseClick(w.DownB[Birthday], Qt::LeftButton);
    ASSERT_TRUE(w.calendarLoaded());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.Nameing[Name], Qt::LeftButton);
    // Pressing a field while the calendar is open closes it and leaves its button shut.
    EXPECT_FALSE(w.calendarLoaded()) << "pressing a field closes the calendar";
    EXPECT_FALSE(w.DownB[Birthday]->IsOpen());

    // Back on the bare page the lit label and the help bar are cleared.
    e->formState().HoverLabel = 6;
    // HoverLabel and its colour are set by hand. The bare spot must give label 6 that colour back,
    // in place of the green set on it.
    e->formState().HoverLabelColor = 0x0000FF;
    w.Title[6]->setForeColor(0x00FF00);
    QPoint bare;
    // Scans up from the bottom in steps of 5 for a point with no child widget on it.
    for (int y = w.Picture1->height() - 2; y > 0 && bare.isNull(); y -= 5)
        for (int x = 2; x < w.Picture1->width() && bare.isNull(); x += 5)
            if (!w.Picture1->childAt(QPoint(x, y)))
                bare = QPoint(x, y);
    ASSERT_FALSE(bare.isNull());
    QTest::mouseMove(w.Picture1, bare);
    EXPECT_EQ(w.Title[6]->ForeColor(), 0x0000FFu);
    EXPECT_EQ(w.Title[1]->Caption(), "");
}

// A number typed the other way round is read so; one neither way reads is
// refused and the text the box had comes back.
TEST_F(ComboAndCheckBoxes, NumericCombosReadNumbersWrittenTheOtherWayRound)
{
    AppDefinition d = samples::SampleDefinition();
    // ComboType 2 makes the first combo a number box.
    d.ComboBoxes[0].ComboType = 2;
    auto e = open(d);
    ASSERT_TRUE(e);
    controls::ComboBorder *price = e->window().Cb[1];
    focus(price->ComboBx());
    // 8,75 is read as 8.75, and no message is given for it.
    type(QStringLiteral("8,75"));
    key(Qt::Key_Tab);
    EXPECT_EQ(price->Text(), "8.75");
    EXPECT_TRUE(messages.texts().isEmpty());

    focus(price->ComboBx());
    price->setText(QString());
    // 1,2,3 is refused, and the box gets back the 8.75 it had.
    type(QStringLiteral("1,2,3"));
    key(Qt::Key_Tab);
    EXPECT_EQ(price->Text(), "8.75") << "never read as 123";
    EXPECT_EQ(messages.texts(), QStringList{formula::NumberFormRefusedText(QStringLiteral("1,2,3"))});
}

TEST_F(ComboAndCheckBoxes, NumericCombosWorkOutTheirTextAndListsGrow)
{
    AppDefinition d = samples::SampleDefinition();
    d.ComboBoxes[0].ComboType = 2;
    // MaxLength 8 caps what can be typed; the list starts with the one item 10.00.
    d.ComboBoxes[0].MaxLength = 8;
    d.ComboBoxes[0].Items = {QStringLiteral("10.00")};
    d.Tail.FunctionKeyTexts[1] = QStringLiteral("2"); // F2: the text of combo 2
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    controls::ComboBorder *price = w.Cb[1];
    controls::ComboBorder *status = w.Cb[2];

    focus(price->ComboBx());
    // The x is dropped while typing. Tab formats the text to 1,234.50 and adds it as a second list
    // item.
    type(QStringLiteral("1234.5x"));
    EXPECT_EQ(price->Text(), "1234.5");
    key(Qt::Key_Tab);
    EXPECT_EQ(price->Text(), "1,234.50");
    EXPECT_EQ(price->ListCount(), 2) << "the text joined the list";
    EXPECT_EQ(e->store().state().RecordDirty, -1);

    focus(price->ComboBx());
    price->setText(QStringLiteral("12345678"));
    // With 8 characters the box is full and the 9 is dropped. Backspace and an 8 fill it again.
    key(Qt::Key_9);
    EXPECT_EQ(price->Text(), "12345678") << "the box is full";
    key(Qt::Key_Backspace);
    EXPECT_EQ(price->Text(), "1234567");
    type(QStringLiteral("8"));
    key(Qt::Key_Return);
    // Return adds the full text as item 2, after 10.00 at 0 and 1,234.50 at 1.
    EXPECT_EQ(price->List(2), "12345678") << "Enter still adds a full text";

    status->setText(QStringLiteral("Active"));
    price->setText(QString());
    // Here F2's text "2" names combo 2, so Price takes Status's text.
    key(Qt::Key_F2);
    EXPECT_EQ(price->Text(), "Active") << "a number names a combo box here";
    // Shift+F3 from a combo box shows page index 2.
    key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(e->pageState().PageShown, 2);
}

TEST_F(ComboAndCheckBoxes, TextCombosAddTextsThatDifferMoreThanInCase)
{
    auto e = open();
    ASSERT_TRUE(e);
    controls::ComboBorder *country = e->window().Cb[1];
    const int items = country->ListCount();
    focus(country->ComboBx());
    // FRANCE differs from an item already in the list only in letter case, so Tab adds nothing.
    type(QStringLiteral("FRANCE"));
    key(Qt::Key_Tab);
    EXPECT_EQ(country->ListCount(), items) << "differs only in letter case";
    focus(country->ComboBx());
    // Return compares with letter case, so the same text is added as a new item.
    key(Qt::Key_Return);
    EXPECT_EQ(country->ListCount(), items + 1) << "Enter compares letter case too";
    focus(country->ComboBx());
    country->setText(QStringLiteral("Peru"));
    key(Qt::Key_Tab);
    // A new name such as Peru is added at the end of the list on Tab.
    EXPECT_EQ(country->List(items + 1), "Peru");
}

TEST_F(ComboAndCheckBoxes, CheckBoxesMarkTheRecordAndOpenFindOnTheRightButton)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    int finds = 0;
    w.FindCommand = [&] { ++finds; };
    controls::OptionBox *vip = w.CheckBox[0];

    // LoadRecord sets the boxes' values without marking the record changed.
    e->store().LoadRecord();
    EXPECT_EQ(e->store().state().RecordDirty, 0) << "loading values is no click";
    QTest::mouseClick(vip->Check1(), Qt::LeftButton);
    EXPECT_EQ(vip->Value(), 1);
    EXPECT_EQ(e->store().state().RecordDirty, -1);
    // FocusKind 3 stands for a check box, the kind that multi-selection entries also give check
    // boxes.
    EXPECT_EQ(e->formState().FocusKind, 3);
    EXPECT_TRUE(w.Shape1->isVisible()) << "the focus frame";
    // The focus frame is 2 twips larger than the box on each side.
    EXPECT_EQ(engine::TwipsRect(w.Shape1), engine::TwipsRect(vip).adjusted(-2, -2, 2, 2));

    key(Qt::Key_Space);
    EXPECT_EQ(vip->Value(), 0) << "a tick from the keyboard reaches the value";

    // The focus frame drawn round a box reached by the keyboard lets a
    // click through to the box.
    focus(vip->Check1());
    ASSERT_TRUE(w.Shape1->isVisible());
    // Pressed where the window system finds the box: on the window.
    QWindow *window = vip->window()->windowHandle();
    ASSERT_TRUE(window);
    const QPoint middle = vip->Check1()->mapTo(vip->window(), vip->Check1()->rect().center());
    // The click is sent to the window at the box's centre, so it passes through the frame's area
    // as a real press would.
    QTest::mouseClick(window, Qt::LeftButton, {}, middle);
    EXPECT_EQ(vip->Value(), 1);
    QTest::mouseClick(window, Qt::LeftButton, {}, middle);
    EXPECT_EQ(vip->Value(), 0);

    focus(w.Nameing[Name]);
    EXPECT_FALSE(w.Shape1->isVisible());
    // A right click runs Find and makes check box 0 the focused box.
    QTest::mouseClick(vip->Check1(), Qt::RightButton);
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(e->formState().FocusKind, 3);
    EXPECT_EQ(e->formState().FocusIndex, 0);
}

TEST_F(ComboAndCheckBoxes, ReadOnlyDataSetsTakeNoLockFromAnyBox)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    ASSERT_TRUE(e->store().SaveRecord());
    // Read-only is set after a save, so the record starts with nothing unsaved.
    e->store().state().DataReadOnly = 1;
    const recordstore::StoreState &S = e->store().state();

    // Every way into a change is tried in turn: typing and F2 in a combo, a combo click, a check
    // click, setting the date, and typing and clicking in a field.
    focus(w.Cb[1]->ComboBx());
    type(QStringLiteral("Peru"));
    key(Qt::Key_F2);
    EXPECT_EQ(w.Cb[1]->Text(), "");
    w.Cb_Click(1);
    w.CheckBox_Click(0);
    w.SetTheDate();
    focus(w.Nameing[Name]);
    type(QStringLiteral("x"));
    QTest::mouseClick(w.Nameing[Name], Qt::LeftButton);
    EXPECT_EQ(S.RecordDirty, 0);
    EXPECT_EQ(S.RecordLocked, 0);
}

// Another running copy holds the shown record: a click on a check box or on
// an option row is refused as a key is, the tick or the choice stays as
// stored, and the user is told once.
TEST_F(ComboAndCheckBoxes, ClicksOnARecordAnotherCopyHoldsKeepTheStoredTicks)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    controls::OptionBox *vip = w.CheckBox[0];
    controls::OptionBox *rating = w.CheckBox[1];
    ASSERT_TRUE(vip && rating && rating->IsOptionRow());
    // This copy locks the record, sets the rating to 2 and saves it, so 2 is the stored choice.
    e->store().LockRecord();
    rating->setValue(2);
    ASSERT_TRUE(e->store().SaveRecord());
    // A second engine on the same application takes the lock on record 1.
    auto other = engine::Engine::Start(path(QStringLiteral("App.exe")), {});
    ASSERT_TRUE(other);
    other->store().LockRecord();
    // A local recorder of messages, so only the texts given from here on are counted.
    platform::ScriptedMessages messages;

    QTest::mouseClick(vip->Check1(), Qt::LeftButton);
    EXPECT_EQ(vip->Value(), 0);
    EXPECT_FALSE(qobject_cast<QAbstractButton *>(vip->Check1())->isChecked()) << "the tick shown";
    key(Qt::Key_Space);
    EXPECT_EQ(vip->Value(), 0) << "a tick from the keyboard";
    w.PGE_Click(1);
    // A point 4 pixels in, at half the height, falls on the first option.
    QTest::mouseClick(rating, Qt::LeftButton, {}, QPoint(4, rating->height() / 2)); // the first option
    EXPECT_EQ(rating->Value(), 2);
    EXPECT_EQ(e->store().state().RecordDirty, 0);
    EXPECT_EQ(messages.texts(), QStringList{"Record 1 is being edited by another user."});

    // Once the other copy lets go, a click changes the record again.
    other.reset();
    // After the other engine is gone, the record is loaded again before the click.
    e->store().LoadRecord();
    w.PGE_Click(0);
    QTest::mouseClick(vip->Check1(), Qt::LeftButton);
    EXPECT_EQ(vip->Value(), 1);
    EXPECT_EQ(e->store().state().RecordDirty, -1);
}

TEST_F(MultiSelection, CtrlClicksGatherSameNamedBoxesAndAPlainClickEndsIt)
{
    AppDefinition d = samples::SampleDefinition();
    // Street and City share the tag Price; the first combo and Amount share Qty.
    d.FieldBoxes[Street - 1].Tag = QStringLiteral("Price");
    d.FieldBoxes[City - 1].Tag = QStringLiteral("Price");
    d.ComboBoxes[0].Tag = QStringLiteral("Qty");
    d.FieldBoxes[Amount - 1].Tag = QStringLiteral("Qty");
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    const auto &list = e->formState().MultiSelection;
    using Entry = engine::FormState::SelectedObject;

    // A Ctrl-click on Street gathers every field box with its tag, City too, as kind 1 entries.
    // The Search title shows the tag once, and FocusKind becomes 80.
    QTest::mouseClick(w.Nameing[Street], Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(list, (std::vector<Entry>{{1, Street}, {1, City}}));
    EXPECT_EQ(w.Nameing[City]->BackColor(), Highlight);
    EXPECT_EQ(w.Findings->title(), "Price") << "the name once";
    EXPECT_EQ(e->formState().FocusKind, 80);
    QTest::mouseClick(w.Nameing[City], Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(list.size(), 2u) << "already chosen";

    // Ctrl is held as a key around the click; after its release CtrlHeld is 0 again.
    QTest::keyPress(focused(), Qt::Key_Control, Qt::ControlModifier);
    QTest::mouseClick(w.Cb[1]->ComboBx(), Qt::LeftButton, Qt::ControlModifier);
    QTest::keyRelease(focused(), Qt::Key_Control);
    EXPECT_EQ(w.Findings->title(), "Price+Qty");
    EXPECT_EQ(w.Cb[1]->BackColor(), Highlight);
    EXPECT_EQ(list.back(), (Entry{1, Amount})) << "a combo box's name gathers field boxes while one is chosen";
    EXPECT_EQ(e->formState().CtrlHeld, 0);

    QTest::mouseClick(w.CheckBox[0]->Check1(), Qt::LeftButton, Qt::ControlModifier);
    // A second Ctrl-click on the same check box adds no second entry.
    QTest::mouseClick(w.CheckBox[0]->Check1(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(std::count(list.begin(), list.end(), Entry{3, 0}), 1);
    EXPECT_EQ(w.Findings->title(), "Price+Qty+VIP");

    w.Nameing[Name]->setText(QString()); // an empty name field ends it like any
    QTest::mouseClick(w.Nameing[Name], Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(w.Findings->title(), "Name");
    // Each gathered box gets its own colour back from the back-colour tables.
    for (int i : {Street, City, Amount})
        EXPECT_EQ(w.Nameing[i]->BackColor(), e->formState().Fields.BackColorTable[size_t(i)]) << i;
    EXPECT_EQ(w.Cb[1]->BackColor(), e->formState().Combos.BackColorTable[1]);
}

// Tab follows the tab numbers across the kinds of boxes, over gaps in the
// numbers, whatever order the boxes were built in (field boxes first, then
// combo, memo and check boxes). Numbers run up to the stored items' count
// and 15.
TEST_F(TabKey, FollowsTheNumbersAcrossKindsAndGaps)
{
    AppDefinition d = samples::MinimalDefinition();
    d.FieldBoxes = {TextField(300, "F1", 21), TextField(700, "F2", 12), TextField(1100, "F3", 17)};
    d.ComboBoxes = {TextCombo(1500, "C1", 19), TextCombo(1900, "C2", 11)};
    d.MemoBoxes = {Memo(2300, "M1", 22)};
    d.CheckBoxes = {Check(300, "K0", 16), Check(700, "K1", 13)};
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();

    // The order sorts the tab numbers: C2 11, F2 12, K1 13, K0 16, F3 17, C1 19, F1 21, M1 22. The
    // gaps between the numbers are skipped.
    const std::vector<QWidget *> order = {w.Cb[2]->ComboBx(),     w.Nameing[2], w.CheckBox[1]->Check1(),
                                          w.CheckBox[0]->Check1(), w.Nameing[3], w.Cb[1]->ComboBx(),
                                          w.Nameing[1],            w.Notes[1]};
    focus(order.front());
    for (size_t i = 1; i < order.size(); ++i) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), order[i]) << "tab stop " << i;
    }
    focus(w.Nameing[1]);
    // From F1 at index 6, Shift+Tab is checked at indexes 5, 4 and 3 (C1, F3, K0); the loop stops
    // when i reaches 3.
    for (size_t i = order.size() - 2; i-- > 3;) {
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), order[i]) << "back to tab stop " << i;
    }
}
