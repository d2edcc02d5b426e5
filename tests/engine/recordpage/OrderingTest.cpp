// Index, sort and replace on the sample application started in this
// process: records typed in, the City field indexed, sorted both ways and
// walked with "next", its values replaced, and everything there again after
// a restart; a record that a second running process holds sorts by a blank
// key.

#include "tests/engine/recordpage/ShownApplication.h"

#include "engine/recordpage/Form2Page.h"
#include "controls/ListPlus.h"
#include "engine/search/Form1.h"
#include "engine/search/Form3.h"
#include "engine/search/IndexFile.h"
#include "engine/search/ProgressWindow.h"
#include "engine/search/ReplaceDialog.h"
#include "engine/search/SearchSession.h"
#include "engine/search/SearchState.h"
#include "platform/SharedFile.h"
#include "recordstore/DataSet.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ViewState.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

using namespace recordpagetest;

namespace {

enum Field { Name = 1, Street, City, Birthday, Amount };

const QStringList Cities = {"Paris", "lyon", "Berlin", "10", "9", "Amsterdam"};

class Ordering : public ShownApplication {
protected:
    // Record r gets the name "n<r>" and the city Cities[r - 1], typed into
    // the page as a user would.
    void typeRecords(engine::Engine &e)
    {
        engine::Form2 &w = e.window();
        for (int r = 1; r <= Cities.size(); ++r) {
            if (r > 1)
                QTest::mouseClick(w.newbut, Qt::LeftButton);
            focus(w.Nameing[Name]);
            type(QStringLiteral("n%1").arg(r));
            focus(w.Nameing[City]);
            type(Cities[r - 1]);
            focus(w.Nameing[Street]);
        }
        focus(w.Nameing[City]);
        QTest::mouseClick(w.Command2[0], Qt::LeftButton); // saves the last one
    }
    // The cities in navigation order from the shown record on, by "next".
    static QStringList walk(engine::Engine &e)
    {
        engine::Form2 &w = e.window();
        QStringList seen = {w.Nameing[City]->text()};
        for (int i = 1; i < Cities.size(); ++i) {
            QTest::mouseClick(w.Command2[3], Qt::LeftButton);
            seen << w.Nameing[City]->text();
        }
        return seen;
    }
};

TEST_F(Ordering, IndexSortReplaceAndRestart)
{
    {
        auto e = open();
        ASSERT_TRUE(e);
        engine::Form2 &w = e->window();
        typeRecords(*e);
        ASSERT_EQ(e->store().state().RecordCount, 6);

        focus(w.Nameing[City]);
        w.IndexFLD->trigger();
        const QString prefix = e->store().state().Paths.IndexPrefix;
        EXPECT_EQ(testsupport::ReadAll(prefix + "City-1.inx"), QByteArray("Paris\r\nlyon\r\nBerlin\r\n10\r\n9\r\nAmsterdam\r\n"));
        EXPECT_EQ(testsupport::ReadAll(prefix + "City-0.inx").left(5), QByteArray(" 6 \r\n"));
        EXPECT_TRUE(w.isEnabled() && w.Client->isEnabled()) << "the main window is on again";
        EXPECT_EQ(e->progress().loaded(), nullptr) << "unloaded after indexing";

        focus(w.Nameing[City]);
        w.finden[2]->trigger();
        EXPECT_EQ(e->view().ViewOrder, 1);
        EXPECT_EQ(e->view().ViewPosition, 1);
        EXPECT_EQ(e->search().KeyOffset, e->store().state().Layout.FieldOffset[City] - 1);
        EXPECT_EQ(e->search().IndexFileName, QStringLiteral("City-1.inx"));
        EXPECT_EQ(walk(*e), (QStringList{"10", "9", "Amsterdam", "Berlin", "lyon", "Paris"}));

        focus(w.Nameing[City]);
        w.finden[3]->trigger();
        EXPECT_EQ(walk(*e), (QStringList{"Paris", "lyon", "Berlin", "Amsterdam", "9", "10"}));

        const int shown = e->store().state().CurrentRecord;
        w.OldNew->trigger();
        EXPECT_EQ(e->view().ViewOrder, 0);
        EXPECT_EQ(e->view().ViewPosition, shown);
        EXPECT_EQ(e->store().state().CurrentRecord, shown) << "the record on the page stays";

        // Replace in City: every record, and the shown record shows the new
        // value at once.
        QTest::mouseClick(w.Command2[0], Qt::LeftButton);
        ASSERT_EQ(w.Nameing[City]->text(), QStringLiteral("Paris"));
        focus(w.Nameing[City]);
        w.ReplaceMenu->trigger();
        engine::Form7 *dialog = w.findChild<engine::Form7 *>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        dialog->Combo1->setCurrentText(QStringLiteral("r"));
        dialog->Combo2->setCurrentText(QStringLiteral("R"));
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(w.Nameing[City]->text(), QStringLiteral("PaRis"));
        w.close();
    }

    auto e = open();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->view().ViewOrder, 0) << "the order is not kept";
    QStringList cities;
    for (int r = 1; r <= Cities.size(); ++r) {
        QTest::mouseClick(e->window().Command2[r == 1 ? 0 : 3], Qt::LeftButton);
        cities << e->window().Nameing[City]->text();
    }
    EXPECT_EQ(cities, (QStringList{"PaRis", "lyon", "BeRlin", "10", "9", "AmsteRdam"}));
}

// Index into a folder where the files cannot be made: the message, and the
// main window is on again. Sorting a data set of one record shows it at
// position 1; a sort with the focus on no stored object does nothing.
TEST_F(Ordering, IndexFailureAndSmallCases)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    focus(w.Nameing[City]);
    recordstore::StoreState &s = e->store().state();
    const QString prefix = s.Paths.IndexPrefix;
    s.Paths.IndexPrefix = path(QStringLiteral("missing/App"));
    w.IndexFLD->trigger();
    s.Paths.IndexPrefix = prefix;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("stopped"))) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(w.Client->isEnabled());
    EXPECT_TRUE(w.menuBar()->isEnabled());

    w.finden[3]->trigger();
    EXPECT_EQ(e->view().ViewOrder, 2);
    EXPECT_EQ(e->view().OrderList, (std::vector<int>{1}));
    EXPECT_EQ(s.CurrentRecord, 1);

    w.OldNew->trigger();
    e->formState().FocusKind = 6; // a flow-page item
    w.finden[2]->trigger();
    EXPECT_EQ(e->view().ViewOrder, 0);
}

// A memo box's sort reads its keys from the records whatever index file
// stands under its name; a field that the record does not store is not
// indexed.
TEST_F(Ordering, MemoSortsFromRecordsAndUnstoredFieldsAreNotIndexed)
{
    auto e = open();
    ASSERT_TRUE(e);
    recordstore::RecordStore &store = e->store();
    const QStringList notes = {"b", "c", "a"};
    for (int r = 1; r <= 3; ++r) {
        if (r > 1) {
            ASSERT_TRUE(store.NewRecord());
        }
        store.LockRecord();
        e->page().setMemoText(2, notes[r - 1]);
        ASSERT_TRUE(store.SaveRecord());
    }
    const QString prefix = store.state().Paths.IndexPrefix;
    testsupport::WriteAll(prefix + "Notes-1.inx", "a\r\nb\r\nc\r\nd\r\n");
    engine::Form2 &w = e->window();
    e->formState().FocusKind = 4;
    e->formState().FocusIndex = 2;
    w.finden[2]->trigger();
    EXPECT_EQ(e->view().OrderList, (std::vector<int>{3, 1, 2}));

    e->formState().FocusKind = 1;
    e->formState().FocusIndex = City;
    e->tables().FieldNA[City] = -1;
    w.IndexFLD->trigger();
    EXPECT_FALSE(QFileInfo::exists(prefix + "City-0.inx"));
    EXPECT_FALSE(QFileInfo::exists(prefix + "City-1.inx"));
}

// Cancel while the keys are read: the natural order and the record that
// was shown; the progress window is gone and the Search menu on again.
TEST_F(Ordering, CancelledSortKeepsTheNaturalOrder)
{
    auto e = open();
    ASSERT_TRUE(e);
    recordstore::RecordStore &store = e->store();
    store.LockRecord();
    e->page().setFieldText(City, QStringLiteral("zz"));
    ASSERT_TRUE(store.SaveRecord());
    while (store.state().RecordCount < 1300) {
        ASSERT_TRUE(store.NewRecord());
        e->page().setFieldText(City, QString::number(store.state().RecordCount % 97));
        ASSERT_TRUE(store.SaveRecord());
    }
    engine::Form2 &w = e->window();
    QTest::mouseClick(w.Command2[0], Qt::LeftButton);
    QTest::mouseClick(w.Command2[4], Qt::LeftButton); // record 11
    focus(w.Nameing[City]);
    bool pressed = false;
    QTimer::singleShot(0, [&] {
        if (engine::Form4 *f = e->progress().loaded(); f && f->isVisible()) {
            pressed = true;
            QTest::mouseClick(f->Command1, Qt::LeftButton);
        }
    });
    w.finden[2]->trigger();
    EXPECT_TRUE(pressed) << "the window was up for Cancel";
    EXPECT_EQ(e->view().ViewOrder, 0);
    EXPECT_EQ(e->view().SortRunning, 0);
    EXPECT_EQ(store.state().CurrentRecord, 11);
    EXPECT_EQ(e->view().ViewPosition, 11);
    EXPECT_FALSE(e->progress().isVisible());
    EXPECT_TRUE(w.Findings->menuAction()->isEnabled());

    w.finden[2]->trigger(); // not stopped: the first of the order
    EXPECT_EQ(e->view().ViewOrder, 1);
    EXPECT_EQ(w.Nameing[City]->text(), QStringLiteral("0"));
}

// The Replace dialog: number keys only in a number field's boxes, the texts
// emptied for a field of another type, a date replacement of three
// characters refused with the application's message, nothing for a user
// who may only read.
TEST_F(Ordering, ReplaceDialogKeysAndRefusals)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    focus(w.Nameing[Amount]);
    w.ReplaceMenu->trigger();
    engine::Form7 *dialog = w.replaceDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), w.ReplaceMenu->text().remove('&'));
    EXPECT_TRUE(dialog->numberKeys());
    dialog->Combo1->lineEdit()->setFocus();
    QTest::keyClicks(dialog->Combo1->lineEdit(), QStringLiteral("1a2.5x"));
    EXPECT_EQ(dialog->Combo1->currentText(), QStringLiteral("12.5")) << "letters are dropped";
    EXPECT_FALSE(dialog->KeyAccepted(1, QChar(160)));
    EXPECT_TRUE(dialog->KeyAccepted(2, QChar(160)));

    focus(w.Nameing[Birthday]);
    w.ReplaceMenu->trigger();
    EXPECT_TRUE(dialog->Combo1->currentText().isEmpty());
    EXPECT_FALSE(dialog->numberKeys()) << "a date field takes any key";
    dialog->Combo1->setCurrentText(QStringLiteral("1/2/2000"));
    dialog->Combo2->setCurrentText(QStringLiteral("1/3"));
    messages.shown.clear();
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, e->tables().AppMessages[43]);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
    EXPECT_EQ(dialog->Combo2->count(), 1) << "the text went into the list";
    QTest::mouseClick(dialog->Command2, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());

    e->tables().UserReadOnly = 1;
    w.ReplaceMenu->trigger();
    EXPECT_FALSE(dialog->isVisible()) << "a user who may only read replaces nothing";
}

// The child's half of the test below: skipped unless it starts it.
TEST_F(Ordering, CommaChildIndexesAndSorts)
{
    const QString report = qEnvironmentVariable("FORMACET_COMMA_INDEX_REPORT");
    if (report.isEmpty())
        GTEST_SKIP() << "runs as the child of CommaLocaleIndex";
    testsupport::LocaleScope desktop(QLocale::system());
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    focus(w.Nameing[Amount]);
    type(QStringLiteral("1,5"));
    key(Qt::Key_Tab);
    QTest::mouseClick(w.newbut, Qt::LeftButton);
    focus(w.Nameing[Amount]);
    type(QStringLiteral("-2,25"));
    key(Qt::Key_Tab);
    QTest::mouseClick(w.Command2[0], Qt::LeftButton);
    focus(w.Nameing[Amount]);
    w.IndexFLD->trigger();
    QByteArray lines = testsupport::ReadAll(e->store().state().Paths.IndexPrefix + "Amount-1.inx");
    // A search of the indexed field reads the same lines (in natural order,
    // where the index is used).
    QByteArray found;
    focus(w.Nameing[Amount]);
    QTest::mouseClick(w.Image[3], Qt::LeftButton);
    search::SearchSession &session = e->searchSession();
    ASSERT_TRUE(session.LoadedFindDialog());
    session.LoadedFindDialog()->Text1->setEditText(QStringLiteral(">1"));
    session.LoadedFindDialog()->Command2->click();
    ASSERT_FALSE(session.SearchWindows.empty());
    const controls::ListRows &rows = session.SearchWindows.back()->List1->Rows();
    for (int j = 0; j <= rows.LastRow; ++j)
        found += "\nfound: " + QByteArray::number(rows.RecNo[size_t(j)]) + ' ' + rows.ColText[size_t(j)][0].toUtf8();
    focus(w.Nameing[Amount]);
    w.finden[2]->trigger(); // from the index just written
    lines += "first: " + w.Nameing[Amount]->text().toUtf8() + found;
    testsupport::WriteAll(report, lines);
}

// On a desktop whose locale writes a decimal comma, index lines carry the
// comma, and a sort and a search read them back as the same numbers.
TEST(CommaLocaleIndex, IndexLinesInTheDesktopsForm)
{
    const testsupport::ChildReport child = testsupport::RunInCommaLocale(
        "FORMACET_COMMA_INDEX_REPORT", QStringLiteral("Ordering.CommaChildIndexesAndSorts"));
    ASSERT_TRUE(child.finished) << child.output.constData();
    EXPECT_EQ(child.exitCode, 0) << child.output.constData();
    EXPECT_EQ(child.report, QByteArray(" 1,5 \r\n-2,25 \r\nfirst: -2,25\nfound: 1 1,50")) << child.output.constData();
}

// A second process holds record 2's lock as a copy editing it would: the
// text sort finishes and puts that record first, by its blank key.
TEST_F(Ordering, RecordHeldByAnotherProcessSortsByABlankKey)
{
    auto e = open();
    ASSERT_TRUE(e);
    typeRecords(*e);
    recordstore::DataSet probe(e->store().state());
    const qint64 offset = probe.LockOffsetOf(2);
    const QString file = e->store().state().Paths.partFile(0);

    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FORMACET_HOLD_LOCK"), file + QLatin1Char('@') + QString::number(offset));
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LockHolder.*")});
    bool held = false;
    QByteArray said;
    while (!held && holder.waitForReadyRead(30000 * testsupport::SlowdownFactor())) {
        said += holder.readAll();
        held = said.contains("held\n");
    }
    ASSERT_TRUE(held) << "the second process holds the lock: " << said.constData();

    engine::Form2 &w = e->window();
    focus(w.Nameing[City]);
    w.finden[2]->trigger();
    EXPECT_EQ(e->view().ViewOrder, 1);
    EXPECT_EQ(e->view().OrderList.front(), 2);
    EXPECT_EQ(e->view().OrderList.size(), 6u);

    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(30000 * testsupport::SlowdownFactor()));
}

// Run by the test above in a process of its own: takes the lock the
// environment names, says so, and holds it until its input ends.
TEST(LockHolder, HoldsTheLockItIsGiven)
{
    const QByteArray what = qgetenv("FORMACET_HOLD_LOCK");
    if (what.isEmpty())
        GTEST_SKIP() << "only as the second process";
    const qsizetype at = what.lastIndexOf('@');
    platform::SharedFile f;
    f.open(QString::fromLocal8Bit(what.left(at)), platform::SharedFile::Access::ReadWrite);
    ASSERT_TRUE(f.tryLock(what.mid(at + 1).toLongLong(), 1));
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    char buffer[16];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
}

} // namespace
