#include "engine/exchange/ExportCommand.h"
#include "engine/exchange/mailopen.h"
#include "engine/recordpage/Form2Page.h"
#include "engine/reports/ReportCommands.h"
#include "engine/reports/ReportWindow.h"
#include "engine/search/Form1.h"
#include "engine/search/Form3.h"
#include "engine/search/ProgressWindow.h"
#include "engine/search/SearchSession.h"
#include "recordstore/RecordStore.h"
#include "tests/engine/recordpage/ShownApplication.h"
#include "tests/engine/webexport/ExportDialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace recordpagetest;

namespace {

// The cells of one line of delimited text, quotes taken off.
QList<QByteArray> CsvCells(const QByteArray &line)
{
    QList<QByteArray> cells{{}};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
            cells.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            cells.append(QByteArray());
        else if (c != '\r')
            cells.back() += c;
    }
    return cells;
}

// The sample's Field Boxes by index.
enum { Name = 1, Street = 2, City = 3, Birthday = 4, Amount = 5, Twice = 6 };

class ExportEndToEnd : public ShownApplication {
protected:
    // Runs the Export command (over hits when given), answering its dialog
    // with name, or with Cancel when name is empty.
    void exportAs(engine::Form2 &w, const QString &name, const std::vector<int> *hits = nullptr,
                  const QString &pattern = {}, const QString &folder = {})
    {
        EXPECT_TRUE(AnswerFileDialog([&] { w.RunExport(hits); }, [&](engine::mailopen &dialog) {
            EXPECT_EQ(dialog.Text1[0]->isHidden(), hits != nullptr) << "the range shows only for a range";
            if (name.isEmpty()) {
                dialog.Command1_2->click();
                return;
            }
            if (!pattern.isEmpty()) {
                dialog.Combo1->setCurrentIndex(dialog.Combo1->findText(pattern));
                dialog.Combo1_Click();
            }
            if (!folder.isEmpty())
                dialog.setFolder(folder);
            dialog.txtSearchSpec->setText(name);
            dialog.Command1_1->click();
        }));
    }

    // Types three records into the sample's window.
    void typeRecords(engine::Engine &e)
    {
        engine::Form2 &w = e.window();
        const QStringList names{"anna", "bert", "carl"};
        const QStringList amounts{"12.50", "7", "1000.25"};
        for (int r = 0; r < 3; ++r) {
            if (r > 0)
                QTest::mouseClick(w.newbut, Qt::LeftButton);
            focus(w.Nameing[Name]);
            type(names[r]);
            focus(w.Nameing[Street]);
            type(r == 1 ? QStringLiteral("=cmd|' /C calc'!A0") : QStringLiteral("Main Street %1").arg(r + 1));
            focus(w.Nameing[Amount]);
            type(amounts[r]);
            focus(w.Nameing[City]); // the amount's check and the formulas run
        }
    }

    // Every record's values as the window shows them, by column name.
    QList<QMap<QString, QString>> shownRecords(engine::Engine &e)
    {
        QList<QMap<QString, QString>> records;
        engine::Form2 &w = e.window();
        for (int r = 1; r <= e.store().state().RecordCount; ++r) {
            e.store().state().CurrentRecord = r;
            e.store().LoadRecord();
            QMap<QString, QString> values;
            for (int i = 1; i <= Twice; ++i)
                values[w.Nameing[i]->Tag] = w.Nameing[i]->text();
            records << values;
        }
        return records;
    }
};

} // namespace

// A record whose amount was left blank holds 0, and so does the formula
// field computed from it: both go out as 0, as the data set holds them,
// though the page shows them blank.
TEST_F(ExportEndToEnd, ABlankAmountAndTheFormulaOverItGoOutAsZero)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    typeRecords(*e);
    QTest::mouseClick(w.newbut, Qt::LeftButton);
    focus(w.Nameing[Name]);
    type(QStringLiteral("dora"));
    focus(w.Nameing[City]);
    EXPECT_EQ(w.Nameing[Twice]->text(), "") << "the page shows no zero";
    w.Command2_Click(0);

    exportAs(w, QStringLiteral("customers.txt"));
    const QList<QByteArray> lines = testsupport::ReadAll(path("customers.txt")).split('\n');
    ASSERT_GE(lines.size(), 5);
    const QList<QByteArray> cells = CsvCells(lines[4]);
    ASSERT_GE(cells.size(), 7);
    EXPECT_EQ(cells[1], "Dora");
    EXPECT_EQ(cells[5], "0.00");
    EXPECT_EQ(cells[6], "0.00") << "the formula's 0 too";
}

TEST_F(ExportEndToEnd, TypedRecordsGoOutAsTextAndWorksheet)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    typeRecords(*e);

    exportAs(w, QString());
    EXPECT_TRUE(messages.texts().isEmpty()) << "Cancel writes and says nothing";
    EXPECT_EQ(e->store().state().RecordDirty, 0) << "the typed record was saved first";

    exportAs(w, QStringLiteral("customers.txt"));
    ASSERT_EQ(messages.texts().size(), 1);
    const QByteArray text = testsupport::ReadAll(path("customers.txt"));
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("No.,Name,Street,City,Birthday,Amount,Twice,Country,VIP,")) << lines[0].data();
    EXPECT_TRUE(text.contains("\"'=cmd|' /C calc'!A0\"")) << "a text a spreadsheet would compute is marked";

    const QList<QMap<QString, QString>> shown = shownRecords(*e);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0]["Twice"], "25.00") << "the formula ran";
    for (int r = 0; r < 3; ++r) {
        const QList<QByteArray> cells = CsvCells(lines[r + 1]);
        EXPECT_EQ(cells[0], QByteArray::number(r + 1));
        EXPECT_EQ(QString::fromLatin1(cells[1]), shown[r]["Name"]);
        EXPECT_EQ(QString::fromLatin1(cells[5]), shown[r]["Amount"]);
        EXPECT_EQ(QString::fromLatin1(cells[6]), shown[r]["Twice"]);
    }

    // The worksheet, read by another program.
    exportAs(w, QStringLiteral("customers.xls"), nullptr, QStringLiteral("*.xls"));
    QProcess python;
    python.start(testsupport::Python(),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, json, xlrd\n"
                                 "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                 "print(json.dumps([[s.cell(r, c).value if s.cell(r, c).ctype else None\n"
                                 "  for c in range(s.ncols)] for r in range(s.nrows)]))\n"),
                  path("customers.xls")});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QByteArray json = python.readAllStandardOutput();
    const QJsonArray rows = QJsonDocument::fromJson(json).array();
    ASSERT_EQ(rows.size(), 3) << json.toStdString();
    for (int r = 0; r < 3; ++r) {
        const QJsonArray row = rows[r].toArray();
        EXPECT_EQ(row[0].toDouble(), r + 1);
        EXPECT_EQ(row[1].toString(), shown[r]["Name"]);
        EXPECT_EQ(row[2].toString(), shown[r]["Street"]) << "a label, read back as text";
        EXPECT_DOUBLE_EQ(row[5].toDouble(), QLocale().toDouble(shown[r]["Amount"]));
        EXPECT_DOUBLE_EQ(row[6].toDouble(), QLocale().toDouble(shown[r]["Twice"]));
    }
    EXPECT_EQ(rows[1].toArray()[2].toString(), "=cmd|' /C calc'!A0");

    // A results window's hits, in their order.
    const std::vector<int> hits{3, 1};
    exportAs(w, QStringLiteral("hits.txt"), &hits);
    const QList<QByteArray> hitLines = testsupport::ReadAll(path("hits.txt")).split('\n');
    ASSERT_GE(hitLines.size(), 3);
    EXPECT_TRUE(hitLines[1].startsWith("3,"));
    EXPECT_TRUE(hitLines[2].startsWith("1,"));
    EXPECT_EQ(e->store().state().CurrentRecord, 1) << "the last record exported is shown";
}

// Another running copy adds records while this one stays on its record:
// Export and Find, started without a move, take them in.
TEST_F(ExportEndToEnd, ExportAndFindTakeInRecordsAnotherCopyAdded)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    typeRecords(*e);
    const auto otherCopyAdds = [&](const QString &name) {
        auto other = engine::Engine::Start(path(QStringLiteral("App.exe")), {});
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->store().NewRecord());
        other->window().Nameing[Name]->setText(name);
        ASSERT_TRUE(other->store().SaveRecord());
    };

    otherCopyAdds(QStringLiteral("Dora"));
    exportAs(w, QStringLiteral("all.txt"));
    const QList<QByteArray> lines = testsupport::ReadAll(path("all.txt")).split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(CsvCells(lines[4]).value(1), "Dora") << "the export left out the other copy's record";

    otherCopyAdds(QStringLiteral("Emil"));
    messages.shown.clear();
    testsupport::Activate(&w); // as a click on the record page would, once the export's dialog is gone
    focus(w.Nameing[Name]);
    w.Image3_Click();
    search::Form1 *dialog = e->searchSession().LoadedFindDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    dialog->Text1->setEditText(QStringLiteral("emil"));
    const int before = e->searchSession().SearchWindowCount();
    dialog->Command2->click();
    ASSERT_GT(e->searchSession().SearchWindowCount(), before);
    const search::Form3 *results = e->searchSession().SearchWindows.back().data();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->HitList, (std::vector<int>{5, 0})) << messages.texts().join('|').toStdString();
}

// The progress window is drawn a few times a second rather than for every
// few records; its Stop must still reach a long export while it runs.
TEST_F(ExportEndToEnd, StopEndsALongExport)
{
    auto e = open();
    ASSERT_TRUE(e);
    struct BlankRows : recordstore::RecordStore::RowSource {
        int left = 40000;
        bool readRow() override { return left-- > 0; }
        void fillPage() override {}
    } rows;
    const int count = e->store().AppendRows(rows);
    ASSERT_EQ(count, 40000);

    bool stopped = false;
    QTimer stop;
    stop.setInterval(1);
    QObject::connect(&stop, &QTimer::timeout, [&] {
        // Stop once the bar has moved: the export is under way.
        engine::Form4 *window = e->progress().loaded();
        if (stopped || !window || !window->isVisible() || window->percent().chopped(1).toInt() <= 0)
            return;
        stopped = true;
        window->Command1->click();
    });
    stop.start();
    exportAs(e->window(), QStringLiteral("long.txt"));
    ASSERT_TRUE(stopped) << "the bar moved and events ran while the export ran";
    const qsizetype lines = testsupport::ReadAll(path("long.txt")).count('\n');
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, count) << "the export ended at Stop";
}

// The type's extension may make the export write another file than the
// one named: keep.txt for a typed keep.xml. Where that file exists, the
// user is asked first; No writes nothing and goes back to the dialog, Yes
// replaces it. The file the user named is written without a question.
TEST_F(ExportEndToEnd, AFileOfAnotherNameThanTheOneGivenIsReplacedOnlyWhenTheUserSaysSo)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    typeRecords(*e);
    const QString extension = e->formState().TextExtension;
    const QString kept = path("keep." + extension);
    testsupport::WriteAll(kept, "the user's own");
    const auto dirEntries = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    const QStringList before = dirEntries();

    // No: the dialog stays, nothing is written; Cancel then ends the command.
    messages.shown.clear();
    messages.answers.clear();
    messages.answers.enqueue(platform::vbNo);
    bool stayed = false;
    EXPECT_TRUE(AnswerFileDialog([&] { w.RunExport(nullptr); }, [&](engine::mailopen &dialog) {
        dialog.Combo1->setCurrentIndex(dialog.Combo1->findText("*." + extension));
        dialog.Combo1_Click();
        dialog.txtSearchSpec->setText("keep.xml");
        dialog.Command1_1->click();
        stayed = dialog.isVisible();
        dialog.Command1_2->click();
    }));
    EXPECT_TRUE(stayed) << "No goes back to the dialog";
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, engine::ReplaceOtherFileText("keep." + extension));
    EXPECT_EQ(messages.shown[0].style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
    EXPECT_EQ(testsupport::ReadAll(kept), "the user's own");
    EXPECT_EQ(dirEntries(), before) << "nothing written";

    // Yes: replaced.
    messages.shown.clear();
    messages.answers.clear();
    messages.answers.enqueue(platform::vbYes);
    exportAs(w, "keep.xml", nullptr, "*." + extension);
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].text, engine::ReplaceOtherFileText("keep." + extension));
    EXPECT_EQ(messages.shown[1].text, e->tables().AppMessages[15]);
    EXPECT_TRUE(testsupport::ReadAll(kept).toLower().contains("anna"));

    // The name given itself, and a name whose file does not exist yet: no question.
    messages.shown.clear();
    exportAs(w, "keep." + extension, nullptr, "*." + extension);
    exportAs(w, "fresh.xml", nullptr, "*." + extension);
    EXPECT_EQ(messages.texts(), QStringList(2, e->tables().AppMessages[15]));
    EXPECT_TRUE(QFile::exists(path("fresh." + extension)));
}

// Escape is the user's cancel in the file dialog of every command that asks
// for a file. The name box has taken each key typed; with a name typed over
// a file that stands there, Escape writes, reads and opens nothing and says
// nothing. So does Escape in the dialog that comes back after No to
// "Replace it?".
TEST_F(ExportEndToEnd, EscapeInTheFileDialogCancelsEveryCommand)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    typeRecords(*e);
    w.Printreport[0]->trigger(); // the report window, whose PDF save asks too
    reports::Report *report = e->reports().window(0);
    ASSERT_NE(report, nullptr);
    const QString text = e->formState().TextExtension;
    const QStringList kept = {"chk1." + text, "other.dat", "chk1.pdf"};
    for (const QString &name : kept)
        testsupport::WriteAll(path(name), "KEEP ME");

    const struct {
        const char *command;
        std::function<void()> run;
        QString typed;
        bool noFirst; // confirmed first, and "Replace it?" answered No
    } rows[] = {
        {"Export", [&] { w.RunExport(nullptr); }, "chk1", false},
        {"Export after No", [&] { w.RunExport(nullptr); }, "chk1", true},
        {"Import", [&] { w.importtxt_Click(); }, "chk1." + text, false},
        {"Open", [&] { w.OpenCommand(); }, "other.dat", false},
        {"New data set", [&] { w.CreateCommand(); }, "fresh", false},
        {"report's PDF", [&] { report->SavePDFFile->trigger(); }, "chk1.pdf", false},
    };
    for (const auto &row : rows) {
        e->store().SaveRecord(); // nothing of the shown record is left for a command to save
        const QString dataFile = e->store().state().DataFilePath;
        const int records = e->store().state().RecordCount;
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        messages.shown.clear();
        messages.answers.clear();
        if (row.noFirst)
            messages.answers.enqueue(platform::vbNo);
        bool closed = false;
        EXPECT_TRUE(AnswerFileDialog(row.run, [&](engine::mailopen &dialog) {
            dialog.setFolder(dir.path());
            dialog.txtSearchSpec->selectAll();
            QTest::keyClicks(dialog.txtSearchSpec, row.typed);
            if (row.noFirst)
                dialog.Command1_1->click();
            QTest::keyClick(dialog.txtSearchSpec, Qt::Key_Escape);
            closed = dialog.isHidden();
            if (!closed)
                dialog.Command1_2->click();
        })) << row.command;
        EXPECT_TRUE(closed) << row.command;
        for (const QString &name : kept)
            EXPECT_EQ(testsupport::ReadAll(path(name)).toStdString(), "KEEP ME")
                << row.command << ": " << qPrintable(name);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files) << row.command;
        EXPECT_EQ(messages.texts().join('\n').toStdString(),
                  row.noFirst ? engine::ReplaceOtherFileText("chk1." + text).toStdString() : std::string())
            << row.command;
        EXPECT_EQ(e->store().state().DataFilePath, dataFile) << row.command;
        EXPECT_EQ(e->store().state().RecordCount, records) << row.command;
    }
}

namespace {

constexpr char RoundTripReport[] = "FORMACET_ROUND_TRIP_REPORT";
constexpr char RoundTripFolder[] = "FORMACET_ROUND_TRIP_FOLDER";
constexpr char RoundTripStep[] = "FORMACET_ROUND_TRIP_STEP";

// The sample's whole-number box.
enum { CustomerNo = 7 };

class NumberLocaleRoundTrip : public ExportEndToEnd {
protected:
    // Runs Import with its dialog answered: the file in folder under the
    // text pattern.
    void importFrom(engine::Form2 &w, const QString &file)
    {
        EXPECT_TRUE(AnswerFileDialog([&] { w.importtxt_Click(); }, [&](engine::mailopen &dialog) {
            dialog.setFolder(QFileInfo(file).absolutePath());
            dialog.txtSearchSpec->setText(QFileInfo(file).fileName());
            dialog.Command1_1->click();
        }));
    }

    // Four records typed as a user of the locale types amounts and
    // customer numbers.
    void typeNumbers(engine::Engine &e)
    {
        engine::Form2 &w = e.window();
        const QChar point = QLocale().decimalPoint().at(0);
        const QStringList amounts{"8%175", "1234%15", "1000000", "0%105"};
        const QStringList customers{"1234", "7", "65536", "12"};
        for (int r = 0; r < 4; ++r) {
            if (r > 0)
                QTest::mouseClick(w.newbut, Qt::LeftButton);
            focus(w.Nameing[Name]);
            type(QStringLiteral("customer %1").arg(r + 1));
            focus(w.Nameing[Amount]);
            type(QString(amounts[r]).replace(QStringLiteral("%1"), QString(point)));
            focus(w.Nameing[City]);
            w.PGE_Click(1); // the customer number's page
            focus(w.Nameing[CustomerNo]);
            type(customers[r]);
            w.PGE_Click(0);
        }
        w.Command2_Click(0);
    }

    // The folder the children of a round trip work in, and the step each
    // takes, told to them while the scope lives.
    struct RoundTripScope {
        explicit RoundTripScope(const QString &folder) { qputenv(RoundTripFolder, QFile::encodeName(folder)); }
        ~RoundTripScope()
        {
            qunsetenv(RoundTripFolder);
            qunsetenv(RoundTripStep);
        }
    };

    // The report of childTest run for step in a real process of locale,
    // by lines, its locale first; empty when the child did not end well.
    static QStringList childStep(const char *locale, const char *reportVariable, const char *childTest,
                                 const char *step)
    {
        qputenv(RoundTripStep, step);
        const testsupport::ChildReport run =
            testsupport::RunInLocale(locale, reportVariable, QString::fromLatin1(childTest));
        EXPECT_TRUE(run.finished && run.exitCode == 0) << run.output.constData();
        return run.finished && run.exitCode == 0 ? QString::fromUtf8(run.report).split(u'\n') : QStringList();
    }

    // Each record's amount, its double and the customer number as shown.
    QStringList shownNumbers(engine::Engine &e)
    {
        QStringList lines;
        engine::Form2 &w = e.window();
        for (int r = 1; r <= e.store().state().RecordCount; ++r) {
            e.store().state().CurrentRecord = r;
            e.store().LoadRecord();
            lines << QStringList{w.Nameing[Amount]->text(), w.Nameing[Twice]->text(), w.Nameing[CustomerNo]->text()}
                         .join(u' ');
        }
        return lines;
    }
};

} // namespace

// The child's half, on a desktop that writes "," as the decimal sign:
// types and exports the records, or imports what the parent exported.
TEST_F(NumberLocaleRoundTrip, ChildExportsOrImports)
{
    const QString report = qEnvironmentVariable(RoundTripReport);
    if (report.isEmpty())
        GTEST_SKIP() << "runs as the child of AmountsKeepTheirValuesBetweenLocales";
    testsupport::LocaleScope desktop(QLocale::system());
    const QString folder = qEnvironmentVariable(RoundTripFolder) + u'/';
    auto e = open();
    ASSERT_TRUE(e);
    QStringList lines{QStringLiteral("locale ") + QLocale().name()};
    if (qEnvironmentVariable(RoundTripStep) == QLatin1String("export")) {
        typeNumbers(*e);
        exportAs(e->window(), QStringLiteral("comma.txt"), nullptr, {}, folder);
    } else {
        importFrom(e->window(), folder + QStringLiteral("point.txt"));
        lines << shownNumbers(*e);
    }
    lines << messages.texts();
    testsupport::WriteAll(report, lines.join(u'\n').toUtf8());
}

// Records exported where "," is the decimal sign and imported where "." is,
// and back: every amount arrives as it left, and the closing words say that
// the numbers were written the other way round.
TEST_F(NumberLocaleRoundTrip, AmountsKeepTheirValuesBetweenLocales)
{
    const RoundTripScope scope(dir.path());
    const auto child = [](const char *step) {
        const QStringList report =
            childStep("de_DE.UTF-8", RoundTripReport, "NumberLocaleRoundTrip.ChildExportsOrImports", step);
        EXPECT_TRUE(!report.isEmpty() && report[0] == "locale de_DE") << report.join(u'\n').toStdString();
        return report;
    };
    ASSERT_FALSE(child("export").isEmpty());
    const QByteArray comma = testsupport::ReadAll(path("comma.txt"));
    ASSERT_TRUE(comma.contains("\"1.234,50\"")) << comma.constData();

    // Imported where "." is the decimal sign.
    auto e = open();
    ASSERT_TRUE(e);
    importFrom(e->window(), path("comma.txt"));
    const QStringList expected{"8.75 17.50 1,234", "1,234.50 2,469.00 7", "1,000,000.00 2,000,000.00 65,536",
                               "0.05 0.10 12"};
    EXPECT_EQ(shownNumbers(*e), expected);
    ASSERT_EQ(messages.texts().size(), 1);
    const QString closing = messages.texts()[0];
    EXPECT_TRUE(closing.contains("Row 1 (line 2), AMOUNT: 8,75 is written with \",\" as the decimal sign; it was read "
                                 "as 8.75."))
        << closing.toStdString();

    // And back.
    messages.shown.clear();
    exportAs(e->window(), QStringLiteral("point.txt"), nullptr, {}, dir.path());
    const QStringList importReport = child("import");
    ASSERT_GE(importReport.size(), 6);
    EXPECT_EQ(importReport.mid(1, 4), (QStringList{"8,75 17,50 1.234", "1.234,50 2.469,00 7",
                                                   "1.000.000,00 2.000.000,00 65.536", "0,05 0,10 12"}));
    EXPECT_TRUE(importReport.join(u'\n').contains("AMOUNT: 8.75 is written with \".\" as the decimal sign; it was read "
                                                  "as 8,75."))
        << importReport.join(u'\n').toStdString();
}

namespace {

constexpr char BirthdaysReport[] = "FORMACET_BIRTHDAYS_REPORT";

} // namespace

// The child's half: on a desktop that writes dates day first with ".",
// types two birthdays and exports them; on one that writes them month
// first with "/", imports what the other child exported.
TEST_F(NumberLocaleRoundTrip, ChildWritesOrReadsBirthdays)
{
    const QString report = qEnvironmentVariable(BirthdaysReport);
    if (report.isEmpty())
        GTEST_SKIP() << "runs as the child of ABirthdayWrittenDayFirstKeepsItsDayWhereDatesGoMonthFirst";
    testsupport::LocaleScope desktop(QLocale::system());
    const QString folder = qEnvironmentVariable(RoundTripFolder) + u'/';
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    QStringList lines{QStringLiteral("locale ") + QLocale().name()};
    if (qEnvironmentVariable(RoundTripStep) == QLatin1String("export")) {
        const QStringList birthdays{"03.04.1975", "28.10.1999"};
        for (int r = 0; r < 2; ++r) {
            if (r > 0)
                QTest::mouseClick(w.newbut, Qt::LeftButton);
            focus(w.Nameing[Name]);
            type(QStringLiteral("customer %1").arg(r + 1));
            focus(w.Nameing[Birthday]);
            type(birthdays[r]);
            focus(w.Nameing[City]);
        }
        w.Command2_Click(0);
        exportAs(w, QStringLiteral("birthdays.txt"), nullptr, {}, folder);
    } else {
        importFrom(w, folder + QStringLiteral("birthdays.txt"));
        for (int r = 1; r <= e->store().state().RecordCount; ++r) {
            e->store().state().CurrentRecord = r;
            e->store().LoadRecord();
            lines << w.Nameing[Birthday]->text();
        }
    }
    lines << messages.texts();
    testsupport::WriteAll(report, lines.join(u'\n').toUtf8());
}

// Birthdays exported where dates are written "dd.mm.yyyy" and imported
// where they are written "m/d/yyyy", each program in a real process of its
// locale: "03.04.1975" stays 3 April, and the closing words say how the
// dates were read.
TEST_F(NumberLocaleRoundTrip, ABirthdayWrittenDayFirstKeepsItsDayWhereDatesGoMonthFirst)
{
    const RoundTripScope scope(dir.path());
    const auto child = [](const char *locale, const char *step) {
        return childStep(locale, BirthdaysReport, "NumberLocaleRoundTrip.ChildWritesOrReadsBirthdays", step);
    };
    const QStringList exported = child("de_DE.UTF-8", "export");
    ASSERT_FALSE(exported.isEmpty());
    EXPECT_EQ(exported[0], "locale de_DE");
    const QByteArray file = testsupport::ReadAll(path("birthdays.txt"));
    ASSERT_TRUE(file.contains(",03.04.1975,") && file.contains(",28.10.1999,")) << file.constData();

    const QStringList imported = child("en_US.UTF-8", "import");
    ASSERT_GE(imported.size(), 4) << imported.join(u'\n').toStdString();
    EXPECT_EQ(imported.mid(0, 3), (QStringList{"locale en_US", "4/3/1975", "10/28/1999"}));
    const QString closing = imported.mid(3).join(u'\n');
    EXPECT_TRUE(closing.contains("Row 1 (line 2), BIRTHDAY: 03.04.1975 is written day first, as a date with \".\" "
                                 "is; it was read as 3 April 1975."))
        << closing.toStdString();
    EXPECT_TRUE(closing.contains("Row 2 (line 3), BIRTHDAY: 28.10.1999")) << closing.toStdString();
}

namespace {

constexpr char PasteReport[] = "FORMACET_PASTE_REPORT";

} // namespace

// The child's half: on a desktop that writes dates day first with ".",
// types a birthday and copies the record with Copy All, keeping the
// clipboard's text in a file; on one that writes them month first with
// "/", pastes that text into its record, saves it and reads it back.
TEST_F(NumberLocaleRoundTrip, ChildCopiesOrPastesABirthday)
{
    const QString report = qEnvironmentVariable(PasteReport);
    if (report.isEmpty())
        GTEST_SKIP() << "runs as the child of ABirthdayCopiedDayFirstKeepsItsDayWhenPastedWhereDatesGoMonthFirst";
    testsupport::LocaleScope desktop(QLocale::system());
    const QString record = qEnvironmentVariable(RoundTripFolder) + QStringLiteral("/record.xml");
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    QStringList lines{QStringLiteral("locale ") + QLocale().name()};
    if (qEnvironmentVariable(RoundTripStep) == QLatin1String("copy")) {
        focus(w.Nameing[Name]);
        type(QStringLiteral("ada"));
        focus(w.Nameing[Birthday]);
        type(QStringLiteral("03.04.1975"));
        focus(w.Nameing[City]);
        w.copyadress_Click();
        testsupport::WriteAll(record, QGuiApplication::clipboard()->text().toUtf8());
    } else {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(testsupport::ReadAll(record)));
        focus(w.Nameing[City]);
        w.pasting_Click();
        EXPECT_TRUE(e->store().SaveRecord());
        e->store().LoadRecord();
        lines << w.Nameing[Name]->text() << w.Nameing[Birthday]->text();
    }
    lines << messages.texts();
    testsupport::WriteAll(report, lines.join(u'\n').toUtf8());
}

// A record copied where dates are written "dd.mm.yyyy" and pasted where
// they are written "m/d/yyyy", each program in a real process of its
// locale: "03.04.1975" stays 3 April in the saved record, and the paste
// says how the date was read.
TEST_F(NumberLocaleRoundTrip, ABirthdayCopiedDayFirstKeepsItsDayWhenPastedWhereDatesGoMonthFirst)
{
    const RoundTripScope scope(dir.path());
    const auto child = [](const char *locale, const char *step) {
        return childStep(locale, PasteReport, "NumberLocaleRoundTrip.ChildCopiesOrPastesABirthday", step);
    };
    const QStringList copied = child("de_DE.UTF-8", "copy");
    ASSERT_FALSE(copied.isEmpty());
    EXPECT_EQ(copied[0], "locale de_DE");
    const QByteArray text = testsupport::ReadAll(path("record.xml"));
    ASSERT_TRUE(text.contains("<Birthday>03.04.1975</Birthday>")) << text.constData();

    const QStringList pasted = child("en_US.UTF-8", "paste");
    ASSERT_GE(pasted.size(), 4) << pasted.join(u'\n').toStdString();
    EXPECT_EQ(pasted.mid(0, 3), (QStringList{"locale en_US", "Ada", "4/3/1975"}));
    const QString said = pasted.mid(3).join(u'\n');
    EXPECT_TRUE(said.contains("Birthday: 03.04.1975 is written day first, as a date with \".\" is; it was read as 3 "
                              "April 1975."))
        << said.toStdString();
}
