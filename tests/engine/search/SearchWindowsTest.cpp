// The Find dialog and the results windows of a running application:
// searches typed through the real widgets, the rows they list, a row
// click, narrowing, the kept places and queries, the hit limits, Stop, the
// script queries and a record held by a second process.

#include "tests/engine/recordpage/ShownApplication.h"
#include "tests/engine/search/QtPrinting.h"

#include "controls/ListPlus.h"
#include "engine/exchange/mailopen.h"
#include "engine/reports/ReportCommands.h"
#include "engine/reports/ReportWindow.h"
#include "engine/recordpage/Form2Page.h"
#include "engine/search/Form1.h"
#include "engine/search/Form3.h"
#include "engine/search/IndexFile.h"
#include "engine/search/ReplaceDialog.h"
#include "engine/search/SearchSession.h"
#include "engine/search/SearchState.h"
#include "formula/FormulaState.h"
#include "platform/DateSerial.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "recordstore/DataSet.h"
#include "recordstore/ValuePacking.h"
#include "recordstore/Scramble.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ViewState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

using namespace recordpagetest;
using definition::AppDefinition;

namespace {

// The sample's fields: 1 Name (capitals), 2 Street, 3 City, 5 Amount (two
// decimals); combo 1 Country. Its results columns: Name, Street, City,
// Country.
enum Field { Name = 1, Street, City, Birthday, Amount, Twice };

class SearchWindows : public ShownApplication {
protected:
    search::SearchSession &session() { return e->searchSession(); }
    engine::Form2 &w() { return e->window(); }
    search::Form1 *dialog() { return session().LoadedFindDialog(); }
    search::Form3 *last() { return session().SearchWindows.back().data(); }

    void typeInto(QWidget *box, const QString &text)
    {
        focus(box);
        type(text);
    }
    // A record typed in through the boxes, then a new record begun.
    void typeRecord(const QString &name, const QString &city, const QString &amount, bool thenNew = true)
    {
        typeInto(w().Nameing[Name], name);
        typeInto(w().Nameing[City], city);
        typeInto(w().Nameing[Amount], amount);
        focus(w().Nameing[Street]);
        if (thenNew)
            QTest::mouseClick(w().newbut, Qt::LeftButton);
    }
    // A click where a toolbar image shows, the pointer first moved over it,
    // taken by whatever lies on top there, as a user's click is.
    void clickImage(int n)
    {
        QWidget *image = w().Image[size_t(n)];
        const QPoint at = image->mapTo(&w(), image->rect().center());
        if (QWidget *under = w().childAt(at)) {
            const QPoint local = under->mapFrom(&w(), at);
            QMouseEvent move(QEvent::MouseMove, local, under->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(under, &move);
        }
        QWidget *top = w().childAt(at);
        ASSERT_TRUE(top);
        QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(&w(), at));
    }
    // Find on the focused box from the toolbar, the text typed and Enter.
    search::Form3 *find(QWidget *box, const QString &text)
    {
        // As a click on the record page would, once the windows shown or
        // hidden before have settled.
        testsupport::Activate(&w());
        EXPECT_EQ(QApplication::activeWindow(), &w());
        focus(box);
        QTest::mouseClick(w().Image[3], Qt::LeftButton); // the small fixtures' strip lies over the toolbar
        if (!dialog() || !dialog()->isVisible())
            return nullptr;
        dialog()->Text1->lineEdit()->selectAll();
        // QTest types ASCII only; other characters come in as an input
        // method puts them.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QTest::keyClicks(dialog()->Text1->lineEdit(), text);
        else
            dialog()->Text1->lineEdit()->insert(text);
        const int before = session().SearchWindowCount();
        QTest::keyClick(dialog()->Text1->lineEdit(), Qt::Key_Return);
        return session().SearchWindowCount() > before ? last() : nullptr;
    }
    static QStringList rows(const search::Form3 &window)
    {
        const controls::ListRows &r = window.List1->Rows();
        QStringList out;
        for (int j = 0; j <= r.LastRow; ++j) {
            QString row = QString::number(r.RecNo[size_t(j)]);
            for (int k = 0; k < 5; ++k)
                row += u'~' + r.ColText[size_t(j)][size_t(k)];
            out << row;
        }
        return out;
    }
    static void clickRow(search::Form3 &window, int row)
    {
        controls::ListPlus *list = window.List1;
        const int header = list->SortButton(0)->height();
        QTest::mouseClick(list->Surface(), Qt::LeftButton, {},
                          QPoint(20, header + row * list->RowHeight() + list->RowHeight() / 2));
    }
    // The sample with two records typed in: anna of Lyon, then bert of
    // the city given, shown.
    bool openWithAnnaAndBert(const char *bertsCity)
    {
        e = open();
        if (!e)
            return false;
        typeRecord("anna", "lyon", "1");
        typeRecord("bert", bertsCity, "2", false);
        return true;
    }
    // The minimal application, its results rows listing field 1.
    bool openMinimalListingField1()
    {
        AppDefinition d = samples::MinimalDefinition();
        d.Tail.SearchColumns = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        e = open(d);
        return bool(e);
    }
    // Records appended straight into the data file: field 1 holds text.
    void appendRecords(int count, const QByteArray &text)
    {
        recordstore::StoreState &s = e->store().state();
        recordstore::DataSet writer(s);
        QByteArray record(s.RecordLength(), ' ');
        const int offset = s.Layout.FieldOffset[1] - 1;
        record.replace(offset, text.size(), text);
        const int first = s.RecordCount + 1;
        for (int r = first; r < first + count; ++r)
            writer.WriteRecord(r, record);
        e->store().RecountRecords();
    }

    std::unique_ptr<engine::Engine> e;
};

} // namespace

TEST_F(SearchWindows, CitySearchListsRowsAndARowClickShowsItsRecord)
{
    testsupport::LocaleScope english(testsupport::English());
    e = open();
    ASSERT_TRUE(e);
    typeRecord("anna smith", "Lyon", "10");
    typeRecord("bert jones", "Paris", "20");
    typeRecord("carl brown", "Lyon", "5.5", false);

    search::Form3 *window = find(w().Nameing[City], "lyon");
    ASSERT_TRUE(window);
    EXPECT_EQ(dialog()->windowTitle(), "City " + e->formState().AppCaptions[43]);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(window->isVisible());
    // Newest first; City is column 1 and not repeated.
    EXPECT_EQ(rows(*window), (QStringList{"3~lyon~Carl Brown~~~", "1~lyon~Anna Smith~~~"}));
    EXPECT_EQ(window->List1->SortButton(1)->text(), "City");
    EXPECT_EQ(window->List1->SortButton(2)->text(), "Name");
    EXPECT_EQ(window->List1->SortButton(4)->text(), "Country");
    EXPECT_EQ(window->StatusLine->text(),
              e->formState().AppCaptions[47] + " 2 " + e->formState().AppCaptions[48]);
    EXPECT_FALSE(window->Command1->isVisible());
    EXPECT_EQ(window->HitList, (std::vector<int>{3, 1, 0}));

    // Export goes to the main window's export with the rows' records.
    std::vector<int> exported;
    w().RunExport = [&](const std::vector<int> *hits) {
        exported = hits ? *hits : std::vector<int>{};
        EXPECT_EQ(e->search().ExportHitsOnly, -1);
    };
    window->ExportRes->trigger();
    EXPECT_EQ(exported, (std::vector<int>{3, 1}));
    EXPECT_EQ(e->search().ExportHitsOnly, 0);

    clickRow(*window, 1);
    EXPECT_EQ(e->store().state().CurrentRecord, 1);
    EXPECT_EQ(w().Nameing[Name]->text(), "Anna Smith");
    EXPECT_EQ(w().Text1->text(), "1");

    // The window's Find narrows its list instead of searching again.
    window->FindMenu->trigger();
    ASSERT_TRUE(dialog()->isVisible());
    dialog()->Text1->setEditText("carl");
    dialog()->Command2->click();
    EXPECT_EQ(session().SearchWindowCount(), 1);
    EXPECT_EQ(window->List1->ListCount(), "0");
    EXPECT_EQ(window->StatusLine->text(), "Found 1 record");
    window->FindMenu->trigger();
    dialog()->Text1->setEditText("nobody");
    dialog()->Command2->click();
    EXPECT_EQ(window->List1->ListCount(), "0") << "nothing kept leaves the list";
    EXPECT_EQ(window->StatusLine->text(),
              e->formState().AppCaptions[47] + " 0 " + e->formState().AppCaptions[48]);

    // A number field: the value in the field's form.
    search::Form3 *amounts = find(w().Nameing[Amount], ">6");
    ASSERT_TRUE(amounts);
    EXPECT_EQ(rows(*amounts), (QStringList{"2~20.00~Bert Jones~~Paris~", "1~10.00~Anna Smith~~Lyon~"}));
}

// A results window lists the records of the data set it searched, and a
// report window shows a page of them: when another data set is opened or
// made, they close, so that none shows a record of the other one under its
// own values.
TEST_F(SearchWindows, ResultsAndReportsOfTheDataSetBeforeCloseWhenAnotherIsShown)
{
    e = open();
    ASSERT_TRUE(e);
    typeRecord("anna smith", "Lyon", "10", false);
    QPointer<search::Form3> window = find(w().Nameing[City], "lyon");
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    e->reports().Start(0, 0);
    QWidget *report = e->reports().window(0);
    ASSERT_TRUE(report && report->isVisible());

    engine::mailopen *files = w().fileDialog();
    ASSERT_TRUE(files);
    std::function<void()> answer = [&] {
        if (!files->isVisible()) {
            QTimer::singleShot(10, files, [&] { answer(); });
            return;
        }
        files->setFolder(dir.path());
        files->txtSearchSpec->setText(QStringLiteral("Other"));
        files->Command1_Click(1);
    };
    QTimer::singleShot(0, files, [&] { answer(); });
    w().newin_Click();
    ASSERT_TRUE(e->store().state().DataFilePath.endsWith(QLatin1String("Other.dat")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!window || (window->Closed() && !window->isVisible()));
    EXPECT_FALSE(report->isVisible()) << "the report's page was of the data set before";

    // The new data set's own searches open as before.
    testsupport::Activate(&w());
    typeRecord("bert jones", "Lyon", "20", false);
    search::Form3 *own = find(w().Nameing[City], "lyon");
    ASSERT_TRUE(own);
    EXPECT_EQ(rows(*own), QStringList{"1~lyon~Bert Jones~~~"});
}

TEST_F(SearchWindows, NoHitHidesTheWindowAndBringsFindBackAndTheRecordIsKept)
{
    e = open();
    ASSERT_TRUE(e);
    typeRecord("anna", "Lyon", "1", false);
    search::Form3 *window = find(w().Nameing[City], "rome");
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(window->StatusLine->text(), e->formState().AppCaptions[50]);
    EXPECT_EQ(messages.texts(), QStringList{e->formState().AppCaptions[50]}) << "the user is told";
    EXPECT_EQ(w().Nameing[City]->text(), "Lyon") << "the typed record was saved, not dropped";
    EXPECT_EQ(e->store().state().RecordDirty, 0);

    // "~" cannot be typed; an empty text finds nothing and keeps the dialog.
    dialog()->Text1->setEditText(QString());
    QTest::keyClicks(dialog()->Text1->lineEdit(), "a~b");
    EXPECT_EQ(dialog()->Text1->currentText(), "ab");
    dialog()->Text1->setEditText(QString());
    dialog()->Command2->click();
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(session().SearchWindowCount(), 1);
}

// Keys go where a user's keys go, to the focused box: it keeps what is
// typed, whatever the earlier entries, and Enter finds as the button does.
TEST_F(SearchWindows, TheFindBoxKeepsWhatIsTypedAndEnterFinds)
{
    testsupport::LocaleScope english(testsupport::English());
    e = open();
    ASSERT_TRUE(e);
    const QString app = e->tables().AppTitle;
    platform::SaveSetting(app, "Settings", "SQLcommands", "{London}{London TOWN}");
    typeRecord("anna", "london", "1", false);
    w().activateWindow();
    focus(w().Nameing[City]);
    clickImage(3);
    ASSERT_TRUE(dialog() && dialog()->isVisible());
    dialog()->Check1->setChecked(true);
    testsupport::Activate(dialog());
    QWidget *typedInto = QApplication::focusWidget();
    ASSERT_TRUE(typedInto == dialog()->Text1 || typedInto == dialog()->Text1->lineEdit());
    QTest::keyClicks(typedInto, "london");
    EXPECT_EQ(dialog()->Text1->currentText(), "london");
    QTest::keyClick(typedInto, Qt::Key_Return);
    ASSERT_EQ(session().SearchWindowCount(), 1);
    EXPECT_EQ(session().state().SearchText, "london");

    engine::Form7 replace(&w());
    replace.Combo2->addItem("London TOWN");
    replace.Combo2->setEditText(QString());
    QTest::keyClicks(replace.Combo2, "London");
    EXPECT_EQ(replace.Combo2->currentText(), "London");
}

// A search command over the box being typed into: Find opened on it by a
// double-click and cancelled (the dialog took the focus as it came up and
// the box got it back with its window), or Sort A-Z (which ends the entry
// and leaves the focus in the box). What is typed then is checked on
// leaving as any entry is, and is what the record keeps. A date or a number
// that skipped the check would be saved as the value the box had before.
TEST_F(SearchWindows, WhatIsTypedIntoABoxAfterASearchCommandIsKept)
{
    testsupport::LocaleScope english(testsupport::English());
    ASSERT_TRUE(openWithAnnaAndBert("rome"));
    const struct {
        const char *name;
        std::function<bool(QLineEdit *)> run; // false when it did not run as a user sees it
    } commands[] = {
        {"Find cancelled",
         [&](QLineEdit *box) {
             QTest::mouseDClick(box, Qt::LeftButton);
             if (!dialog() || !dialog()->isVisible())
                 return false;
             testsupport::Activate(dialog());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             return !dialog()->isVisible();
         }},
        // Last: the order it leaves stays.
        {"Sort A-Z",
         [&](QLineEdit *) {
             w().SortMenu(2);
             return e->view().ViewOrder == 1;
         }},
    };
    // Each value differs from what either record holds before it is typed.
    const struct {
        int command, field;
        const char *typed, *shown;
    } cases[] = {
        {0, Birthday, "8/12/2026", "8/12/2026"},
        {0, Amount, "12*3", "36.00"},
        {1, Birthday, "9/13/2027", "9/13/2027"},
        {1, Amount, "7*7", "49.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(commands[c.command].name) + ", " + c.typed);
        w().Command2_Click(0); // the first of the two records in the order shown
        testsupport::Activate(&w());
        QLineEdit *box = w().Nameing[size_t(c.field)];
        focus(box);
        ASSERT_TRUE(commands[c.command].run(box));
        testsupport::Activate(&w()); // the window system, once the other window is gone
        ASSERT_EQ(focused(), box);
        box->selectAll();
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_Tab);
        EXPECT_EQ(box->text(), c.shown);
        w().Command2_Click(3);
        w().Command2_Click(2);
        EXPECT_EQ(box->text(), c.shown) << "the record did not keep it";
        if (c.field == Birthday) {
            EXPECT_EQ(e->pageState().FieldDateValue[Birthday],
                      platform::ToDateSerial(QDate::fromString(QString::fromLatin1(c.typed), "M/d/yyyy")));
        }
    }
}

// A date being typed when a row of a results window is clicked belongs to
// the record it was typed into: it is taken in before that record is saved.
TEST_F(SearchWindows, ADateBeingTypedWhenARowIsClickedIsSavedWithItsRecord)
{
    testsupport::LocaleScope english(testsupport::English());
    ASSERT_TRUE(openWithAnnaAndBert("lyon"));
    search::Form3 *window = find(w().Nameing[City], "lyon");
    ASSERT_TRUE(window);
    testsupport::Activate(&w());
    focus(w().Nameing[Birthday]);
    type("8/12/2026");
    testsupport::Activate(window);
    clickRow(*window, 1); // record 1, the newest first
    ASSERT_EQ(e->store().state().CurrentRecord, 1);
    clickRow(*window, 0);
    ASSERT_EQ(e->store().state().CurrentRecord, 2);
    EXPECT_EQ(w().Nameing[Birthday]->text(), "8/12/2026");
    EXPECT_EQ(e->pageState().FieldDateValue[Birthday], platform::ToDateSerial(QDate(2026, 8, 12)));
}

// A row of a results window shows its record while a box of the main
// window keeps the focus: leaving the box then changes nothing of that
// record, not even where the field adds days to a date typed into it.
TEST_F(SearchWindows, LeavingABoxAfterARowShowedItsRecordChangesNothing)
{
    testsupport::LocaleScope english(testsupport::English());
    definition::AppDefinition d = samples::SampleDefinition();
    d.FieldBoxes[Birthday - 1].FieldDayOffset = 30;
    e = open(d);
    ASSERT_TRUE(e);
    typeInto(w().Nameing[Birthday], "1/1/2020");
    typeRecord("anna", "lyon", "1");
    typeInto(w().Nameing[Birthday], "2/2/2020");
    typeRecord("bert", "lyon", "2", false);
    const double annas = platform::ToDateSerial(QDate(2020, 1, 31));
    search::Form3 *window = find(w().Nameing[City], "lyon");
    ASSERT_TRUE(window);
    testsupport::Activate(&w());
    focus(w().Nameing[Birthday]); // bert's
    testsupport::Activate(window);
    clickRow(*window, 1); // record 1, the newest first
    ASSERT_EQ(e->store().state().CurrentRecord, 1);
    testsupport::Activate(&w());
    focus(w().Nameing[Name]);
    EXPECT_EQ(e->pageState().FieldDateValue[Birthday], annas);
    EXPECT_EQ(w().Nameing[Birthday]->text(), "1/31/2020");
    type("e"); // the record is changed and saved
    w().Command2_Click(3);
    w().Command2_Click(2);
    EXPECT_EQ(w().Nameing[Name]->text(), "Annae");
    EXPECT_EQ(e->pageState().FieldDateValue[Birthday], annas);
}

// The toolbar's Find opens its dialog again after a search: the pressed
// look left over the image does not take the next click.
TEST_F(SearchWindows, TheToolbarFindOpensItsDialogAfterASearch)
{
    e = open();
    ASSERT_TRUE(e);
    typeRecord("anna", "lyon", "1", false);
    for (int round = 0; round < 2; ++round) {
        testsupport::Activate(&w());
        focus(w().Nameing[City]);
        clickImage(3);
        ASSERT_TRUE(dialog() && dialog()->isVisible()) << "round " << round;
        dialog()->Text1->setEditText("lyon");
        QTest::keyClick(dialog()->Text1->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(session().SearchWindowCount(), round + 1);
    }
}

TEST_F(SearchWindows, FindDialogTemplatesKeptQueriesAndPlaces)
{
    testsupport::LocaleScope english(testsupport::English());
    e = open();
    ASSERT_TRUE(e);
    const QString app = e->tables().AppTitle;
    platform::SaveSetting(app, "Settings", "SQLcommands", "{a}{b");
    platform::SaveSetting(app, "Settings", "FindWidth", "7000");
    typeRecord("smith", "Lyon", "1234.5", false);
    focus(w().Nameing[Amount]);
    clickImage(3);
    ASSERT_TRUE(dialog());
    QStringList list;
    for (int i = 0; i < dialog()->Text1->count(); ++i)
        list << dialog()->Text1->itemText(i);
    EXPECT_EQ(list, (QStringList{"a", "COUNT Amount=1234.5", "SELECT Amount WHERE Amount=1234.5", "SUM Amount"}));
    EXPECT_EQ(dialog()->width(), platform::Px(7000));
    EXPECT_EQ(dialog()->height(), platform::Px(1650));
    dialog()->resize(dialog()->width(), 300);
    EXPECT_EQ(dialog()->height(), platform::Px(1650)) << "the height stays";

    // Keep a text, take one out; written when the dialog is closed.
    dialog()->Text1->setEditText("c");
    dialog()->CommLines_Click();
    dialog()->Text1->setEditText("a");
    dialog()->CommLines_Click();
    EXPECT_EQ(dialog()->KeptQueries, "{b{c}") << "a piece that never closed stays as it was stored";
    dialog()->resize(platform::Px(7995), dialog()->height());
    dialog()->close();
    EXPECT_EQ(platform::GetSetting(app, "Settings", "SQLcommands").toString(), "{b{c}");
    EXPECT_EQ(platform::GetSetting(app, "Settings", "FindWidth").toString(), "7995");

    // A field of another type empties the text; one of the same keeps it.
    clickImage(3);
    dialog()->Text1->setEditText("kept");
    dialog()->hide();
    focus(w().Nameing[Name]);
    clickImage(3);
    EXPECT_EQ(dialog()->Text1->currentText(), "");
    dialog()->Text1->setEditText("kept");
    dialog()->hide();
    focus(w().Nameing[Street]);
    clickImage(3);
    EXPECT_EQ(dialog()->Text1->currentText(), "kept");
}

TEST_F(SearchWindows, TheFirstWindowOpensCentredAtItsLeastSizeAndKeepsItsPlace)
{
    e = open();
    ASSERT_TRUE(e);
    typeRecord("anna", "Lyon", "1", false);
    search::Form3 *window = find(w().Nameing[City], "lyon");
    ASSERT_TRUE(window);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const double tpp = platform::TwipsPerPixel();
    EXPECT_EQ(window->size(), QSize(platform::Px(8940), platform::Px(3840)));
    EXPECT_EQ(window->pos(), QPoint(platform::Px(int((screen.width() * tpp - 8520) / 2)),
                                    platform::Px(int((screen.height() * tpp - 2835) / 2))));
    window->move(platform::Px(1500), platform::Px(900));
    window->resize(platform::Px(9990), platform::Px(4500));
    window->close();
    const QString app = e->tables().AppTitle, name = e->formState().AppName;
    EXPECT_EQ(platform::GetSetting(app, "Settings", name + "SearchLeft").toString(), "1500");
    EXPECT_EQ(platform::GetSetting(app, "Settings", name + "SearchHeight").toString(), "4500");
    search::Form3 *again = find(w().Nameing[City], "lyon");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pos(), QPoint(platform::Px(1500), platform::Px(900)));
    EXPECT_EQ(again->size(), QSize(platform::Px(9990), platform::Px(4500)));
}

TEST_F(SearchWindows, ScriptQueriesFillFieldsAndSelectOpensAWindow)
{
    AppDefinition d = samples::SampleDefinition();
    d.Buttons[0].ButtonScript = QStringLiteral("sum Amount\r\nf2=SumTotal$");
    d.Buttons[2].ButtonScript = QStringLiteral("select Name where City=lyon");
    e = open(d);
    ASSERT_TRUE(e);
    typeRecord("anna", "Lyon", "10");
    typeRecord("bert", "Paris", "2.5", false);
    QTest::mouseClick(w().Command1[0], Qt::LeftButton);
    EXPECT_EQ(w().Nameing[Street]->text(), "12.5");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(last()->isVisible()) << "a sum's window stays hidden";

    w().PGE_Click(2);
    QTest::mouseClick(w().Command1[2], Qt::LeftButton);
    search::Form3 *window = last();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(rows(*window), QStringList{"1~Anna~~Lyon~~"});
    EXPECT_EQ(window->List1->SortButton(1)->text(), "Name");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SearchWindows, AQueryBeyondTheNumberRangeEndsWithTheSearchMessage)
{
    e = open();
    ASSERT_TRUE(e);
    typeRecord("anna", "Lyon", "1", false);
    e->view().ViewOrder = 1;
    e->view().OrderList = {1};
    search::Form3 *window = find(w().Nameing[City], "select * where amount=1e300");
    ASSERT_TRUE(window);
    QString expected = e->tables().AppMessages[9];
    expected.replace('*', "0");
    EXPECT_EQ(messages.texts(), QStringList{expected});
    EXPECT_EQ(e->view().ViewOrder, 0);
}

// A sum gives its total and average; one that counts nothing ends with the
// search's error message, no total, and the last average kept.
TEST_F(SearchWindows, ASumThatCountsNothingShowsNoTotalAndKeepsTheAverage)
{
    testsupport::LocaleScope english(testsupport::English());
    e = open();
    ASSERT_TRUE(e);
    typeRecord("anna", "Lyon", "10");
    typeRecord("bert", "Paris", "2.5", false);
    find(w().Nameing[City], "sum Amount");
    EXPECT_EQ(messages.texts(), QStringList{"Total: 12.5          Average: 6.25"});
    messages.shown.clear();
    find(w().Nameing[City], "sum Amount>100");
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_FALSE(messages.texts()[0].startsWith("Total")) << messages.texts()[0].toStdString();
    QString expected = e->tables().AppMessages[9];
    expected.replace('*', "2");
    EXPECT_EQ(messages.texts()[0], expected);
    EXPECT_EQ(e->formulas().SumAverage.numberValue().toString(), "6.25");
    EXPECT_EQ(e->formulas().SumTotal.numberValue().toString(), "0");
}

TEST_F(SearchWindows, HitLimitsStopAndSortedOrder)
{
    ASSERT_TRUE(openMinimalListingField1());
    const engine::FormState &F = e->formState();
    appendRecords(search::MaxRows, "same");
    search::Form3 *window = find(w().Nameing[1], "same");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->List1->ListCount().toInt(), search::MaxRows - 1);
    EXPECT_TRUE(window->StatusLine->text().endsWith(" " + F.AppCaptions[48]));
    appendRecords(1, "same");
    window = find(w().Nameing[1], "same");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->List1->ListCount().toInt(), search::MaxRows - 1);
    EXPECT_EQ(window->HitCount, search::MaxRows + 1);
    EXPECT_EQ(window->HitList.size(), size_t(search::MaxRows + 2));
    EXPECT_EQ(window->StatusLine->text(), F.AppCaptions[47] + " 32,001 " + F.AppCaptions[49]);

    // Stop pressed while the first rows come in ends the scan within 600.
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (search::Form3 *running = last(); running && running->Searching()) {
            running->Command1->click();
            stopper.stop();
        }
    });
    stopper.start(0);
    window = find(w().Nameing[1], "same");
    ASSERT_TRUE(window);
    EXPECT_LE(window->List1->ListCount().toInt() + 1, search::LiveRows);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Command1->isVisible());
    EXPECT_FALSE(window->StatusLine->text().endsWith(F.AppCaptions[48])) << "no count line after a stop";
    stopper.stop();

    // A sorted view: positions follow the order list, then natural order.
    e->view().ViewOrder = 2;
    e->view().OrderList = {5, 3};
    e->search().SearchDirection = 1;
    window = find(w().Nameing[1], "same");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->HitList[0], 5);
    EXPECT_EQ(window->HitList[1], 3);
    EXPECT_EQ(window->HitList[2], 3);
    EXPECT_EQ(e->view().ViewOrder, 0);
}

// The first rows come in faster than a screen shows them: the list is
// drawn a few times while the search runs, not once for every hit, and
// ends with every row.
TEST_F(SearchWindows, TheFirstHitsAreNotDrawnOneByOne)
{
    ASSERT_TRUE(openMinimalListingField1());
    appendRecords(search::LiveRows - 1, "same");
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && qobject_cast<controls::ListPlus *>(watched->parent()))
                ++paints;
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    search::Form3 *window = find(w().Nameing[1], "same");
    qApp->removeEventFilter(&counter);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->List1->ListCount().toInt(), search::LiveRows - 2);
    EXPECT_LE(counter.paints, 5);
}

// A search that ends at once brings its window up once, already holding
// every row; one that finds nothing never shows its window; one that runs
// longer shows its window, and the Stop button, while it runs.
TEST_F(SearchWindows, TheWindowComesUpWithItsRowsOrWhileALongSearchRuns)
{
    ASSERT_TRUE(openMinimalListingField1());
    appendRecords(30, "same");
    struct Watcher : QObject {
        std::vector<int> rowsPainted; // the list's rows at each of its paints
        int shows = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                if (auto *list = qobject_cast<controls::ListPlus *>(watched->parent()))
                    rowsPainted.push_back(list->ListCount().toInt());
            if (event->type() == QEvent::Show && qobject_cast<search::Form3 *>(watched))
                ++shows;
            return false;
        }
    } watcher;
    qApp->installEventFilter(&watcher);
    search::Form3 *window = find(w().Nameing[1], "same");
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(watcher.shows, 1);
    QCoreApplication::processEvents();
    ASSERT_FALSE(watcher.rowsPainted.empty());
    for (const int rows : watcher.rowsPainted)
        EXPECT_EQ(rows, 29) << "the list is first drawn with every row";

    watcher.shows = 0;
    window = find(w().Nameing[1], "nowhere");
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(watcher.shows, 0) << "no empty window comes and goes";
    qApp->removeEventFilter(&watcher);

    // A search held up at its first step is shown at its next one.
    appendRecords(3 * search::ProgressStep, "same");
    int steps = 0;
    bool shownWhileRunning = false, stopShown = false;
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&] {
        search::Form3 *running = last();
        if (!running || !running->Searching())
            return;
        if (++steps == 1) {
            QThread::msleep(60);
            return;
        }
        shownWhileRunning = running->isVisible();
        stopShown = running->Command1->isVisible();
        step.stop();
    });
    step.start(0);
    window = find(w().Nameing[1], "same");
    step.stop();
    ASSERT_TRUE(window);
    EXPECT_GE(steps, 2);
    EXPECT_TRUE(shownWhileRunning);
    EXPECT_TRUE(stopShown);
    EXPECT_TRUE(window->isVisible());
}

// What reaches the screen while rows come in and the list is scrolled is
// what a full drawing of the window shows.
TEST_F(SearchWindows, TheListOnScreenIsTheWholeDrawing)
{
    ASSERT_TRUE(openMinimalListingField1());
    appendRecords(300, "same");
    search::Form3 *window = find(w().Nameing[1], "same");
    ASSERT_TRUE(window);
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        const QRect r(window->List1->mapTo(window, QPoint(0, 0)), window->List1->size());
        const QImage screen = window->screen()->grabWindow(window->winId()).toImage().copy(r);
        const QImage drawn = window->List1->grab().toImage();
        return screen.convertToFormat(QImage::Format_RGB32) == drawn.convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_TRUE(onScreen());
    window->List1->sbar()->setValue(40);
    EXPECT_TRUE(onScreen());
    clickRow(*window, 2);
    EXPECT_TRUE(onScreen());
}

// Another running copy holds record 2 while a search and a replace run: it
// reads as blanks and keeps its value.
TEST_F(SearchWindows, ARecordHeldByASecondProcessReadsAsBlanksAndIsNotReplaced)
{
    e = open();
    ASSERT_TRUE(e);
    typeRecord("anna", "Lyon", "1");
    typeRecord("bert", "Lyon", "2");
    typeRecord("carl", "Lyon", "3", false);
    focus(w().Nameing[Street]); // the record is saved by the Find below
    recordstore::DataSet data(e->store().state());
    const qint64 lockAt = data.LockOffsetOf(2);
    const QByteArray path = e->store().state().Paths.partFile(0).toLocal8Bit();

    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDWR);
        struct flock lock{};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = lockAt;
        lock.l_len = 1;
        const char held = fd >= 0 && fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 'y' : 'n';
        (void)!::write(fromChild[1], &held, 1);
        char done;
        (void)!::read(toChild[0], &done, 1);
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(fromChild[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');

    search::Form3 *window = find(w().Nameing[City], "lyon");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->HitList, (std::vector<int>{3, 1, 0}));
    window = find(w().Nameing[City], "replace city=Rome where city=lyon");
    ASSERT_TRUE(window);
    EXPECT_EQ(messages.texts().last(),
              "2 Replacements\n1 record is being edited by another user and was left as it was.");

    const char done = 'x';
    ASSERT_EQ(::write(toChild[1], &done, 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        ::close(fd);
    window = find(w().Nameing[City], "lyon");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->HitList, (std::vector<int>{2, 0})) << "the held record kept its value";
}

// A Find on an indexed box answers what the records hold: a record changed
// after the Index command, by this copy or by another running one, is found
// by its new value and no longer by its old one.
TEST_F(SearchWindows, AnIndexMadeBeforeARecordChangedIsNotAnswered)
{
    e = open();
    ASSERT_TRUE(e);
    typeRecord("anna", "Oslo", "1");
    typeRecord("bert", "Lyon", "2", false);
    w().Command2_Click(0); // saved, and the first record shown
    recordstore::StoreState &S = e->store().state();
    const auto indexCity = [&] {
        focus(w().Nameing[City]);
        w().IndexFLD_Click();
        return !search::CurrentIndexFile(S, "City", 0).isEmpty() && !search::CurrentIndexFile(S, "City", 1).isEmpty();
    };
    // The records each Find lists; none when it finds nothing.
    const auto hits = [&](const QString &text) {
        search::Form3 *window = find(w().Nameing[City], text);
        std::vector<int> out;
        if (window && window->isVisible())
            out.assign(window->HitList.begin(), window->HitList.end() - 1);
        if (dialog())
            dialog()->hide();
        return out;
    };
    ASSERT_TRUE(indexCity());
    EXPECT_EQ(hits("oslo"), std::vector<int>{1}) << "the index answers while it holds what the records hold";

    testsupport::Activate(&w());
    focus(w().Nameing[City]);
    w().Nameing[City]->selectAll();
    type("Osaka");
    w().Command2_Click(3); // saved
    EXPECT_EQ(hits("osaka"), std::vector<int>{1});
    EXPECT_EQ(hits("oslo"), std::vector<int>{});

    // Another running copy writes "Bergen" over record 2's "Lyon".
    ASSERT_TRUE(indexCity());
    ASSERT_EQ(e->tables().ScrambleOn, 0);
    recordstore::DataSet data(S);
    const qint64 at = data.LockOffsetOf(2) + S.Layout.FieldOffset[City] - 1;
    const QByteArray path = QFile::encodeName(S.Paths.partFile(0));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDWR);
        const bool written = fd >= 0 && ::pwrite(fd, "Bergen", 6, at) == 6;
        _exit(written ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(hits("bergen"), std::vector<int>{2});
    EXPECT_EQ(hits("lyon"), std::vector<int>{});
}

// Replace writes what the field formulas give for the new values (Twice is
// Amount * 2), by the Replace dialog and by a replace query, and says how
// many it replaced; a read-only login is told why nothing was replaced.
TEST_F(SearchWindows, ReplaceRunsTheFieldFormulasOfEveryRecordItWrites)
{
    testsupport::LocaleScope english(testsupport::English());
    e = open();
    ASSERT_TRUE(e);
    typeRecord("anna", "Lyon", "8.5");
    typeRecord("bert", "Lyon", "8.5");
    typeRecord("carl", "Rome", "3", false);
    focus(w().Nameing[Street]);
    const auto storedTwice = [&](int record) {
        const recordstore::StoreState &s = e->store().state();
        QByteArray bytes = recordstore::DataSet(e->store().state()).ReadRecord(record);
        if (e->tables().ScrambleOn == 1)
            recordstore::UnscrambleText(bytes);
        return double(recordstore::CurrencyFromBytes(bytes.mid(s.Layout.FieldOffset[Twice] - 1, 8)).units) / 10000;
    };
    ASSERT_EQ(storedTwice(1), 17.0);

    focus(w().Nameing[Amount]);
    w().ReplaceMenu->trigger();
    engine::Form7 *replace = w().findChild<engine::Form7 *>();
    ASSERT_TRUE(replace);
    replace->Combo1->setCurrentText(QStringLiteral("8.5"));
    replace->Combo2->setCurrentText(QStringLiteral("8.75"));
    QTest::mouseClick(replace->Command1, Qt::LeftButton);
    EXPECT_EQ(messages.texts().last(), "2 Replacements");
    EXPECT_EQ(storedTwice(1), 17.5);
    EXPECT_EQ(storedTwice(2), 17.5);
    EXPECT_EQ(storedTwice(3), 6.0) << "a record left alone keeps its value";

    ASSERT_TRUE(find(w().Nameing[City], "replace amount=4 where city=rome"));
    EXPECT_EQ(messages.texts().last(), "1 Replacements");
    EXPECT_EQ(storedTwice(3), 8.0);
    // The sum reads what the file holds.
    ASSERT_TRUE(find(w().Nameing[City], "sum twice"));
    EXPECT_TRUE(messages.texts().last().startsWith("Total: 43 ")) << messages.texts().last().toStdString();

    // A replacement the data set cannot hold whole is stored with "?", and
    // the user is told so, by the dialog and by the query alike.
    const QString told = QStringLiteral("\nCharacters that the data set cannot hold were stored as \"?\".");
    focus(w().Nameing[City]);
    w().ReplaceMenu->trigger();
    replace = w().findChild<engine::Form7 *>();
    ASSERT_TRUE(replace);
    replace->Combo1->setCurrentText(QStringLiteral("Lyon"));
    replace->Combo2->setCurrentText(QStringLiteral("Lyon\u03a9"));
    QTest::mouseClick(replace->Command1, Qt::LeftButton);
    EXPECT_EQ(messages.texts().last(), "2 Replacements" + told);
    ASSERT_TRUE(find(w().Nameing[City], QStringLiteral("replace city=\u0141od\u017a where city=rome")));
    EXPECT_EQ(messages.texts().last(), "1 Replacements" + told);
    ASSERT_TRUE(find(w().Nameing[City], QStringLiteral("replace street=Caf\u00e9 where name=anna")));
    EXPECT_EQ(messages.texts().last(), "1 Replacements") << "\u00e9 is held";

    e->tables().UserReadOnly = 1;
    ASSERT_TRUE(find(w().Nameing[City], "replace amount=1 where name=carl"));
    EXPECT_EQ(messages.texts().last(), "Nothing was replaced: you are logged in with read-only rights.");
    EXPECT_EQ(storedTwice(3), 8.0);
}
