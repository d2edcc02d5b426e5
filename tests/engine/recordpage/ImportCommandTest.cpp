// File > Import on a running engine, through its file dialog: cancel, XML
// record files one or all, delimited text under any pattern, and another
// data set of the application.

#include "tests/engine/recordpage/RunningEngine.h"
#include "tests/engine/webexport/ExportDialog.h"

#include "engine/exchange/mailopen.h"
#include "engine/recordpage/Form2.h"
#include "platform/DateSerial.h"
#include "platform/FieldTypes.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <memory>

using namespace recordpagetest;
using engine::Form2;

namespace {

class ImportCommand : public RunningEngine {
protected:
    void SetUp() override
    {
        definition::AppDefinition d = Definition();
        d.Header.TextExtension = "csv";
        d.FieldBoxes = {TextField(300, "First", 11), TextField(700, "Second", 12), TextField(1100, "Amount", 13, 2),
                        TextField(1500, "Count", 14, 5), TextField(1900, "Born", 15, platform::TypeShortDate)};
        e = start(d);
        ASSERT_TRUE(e);
        w = &e->window();
        QDir(dir.path()).mkdir("in");
    }

    // Runs Import with the dialog answered: the pattern picked, the name
    // typed, "Select all xml files..." ticked or not; no name cancels.
    void importFile(const QString &pattern, const QString &name, bool allXml = false)
    {
        engine::mailopen *dialog = w->fileDialog();
        ASSERT_TRUE(dialog);
        // Pending events run before the dialog is up (the save lets them):
        // answer once it is shown.
        answer = [=, this] {
            if (!dialog->isVisible()) {
                QTimer::singleShot(10, dialog, [this] { answer(); });
                return;
            }
            dialog->setFolder(path("in"));
            dialog->Combo1->setCurrentIndex(dialog->Combo1->findText(pattern));
            dialog->Combo1_Click();
            dialog->Allxml->setChecked(allXml);
            dialog->txtSearchSpec->setText(name);
            dialog->Command1_Click(name.isEmpty() ? 2 : 1);
        };
        QTimer::singleShot(0, dialog, [this] { answer(); });
        w->importtxt_Click();
    }

    recordstore::StoreState &S() { return e->store().state(); }

    std::unique_ptr<engine::Engine> e;
    Form2 *w = nullptr;
    std::function<void()> answer; // retries itself until the dialog shows
};

} // namespace

TEST_F(ImportCommand, CancelChangesNothing)
{
    w->Nameing[1]->setText("typed");
    S().RecordDirty = -1;
    importFile("*.csv", QString());
    EXPECT_EQ(S().RecordCount, 1);
    EXPECT_EQ(S().RecordDirty, 0) << "the typed record was saved before the dialog, and not locked after";
    EXPECT_EQ(w->Nameing[1]->text(), "typed");
}

TEST_F(ImportCommand, XmlFilesBecomeRecordsOneOrAll)
{
    testsupport::WriteAll(path("in/a.xml"), "<First>A</First>");
    testsupport::WriteAll(path("in/b.xml"), "<First>B</First>");
    testsupport::WriteAll(path("in/c.xml"), "<Second>C</Second>");
    testsupport::WriteAll(path("in/d.csv"), "First\r\nnot xml\r\n");

    importFile("*.xml", "c.xml");
    EXPECT_EQ(S().RecordCount, 2) << "one record, also beside a single record";
    EXPECT_EQ(w->Nameing[1]->text(), "");
    EXPECT_EQ(w->Nameing[2]->text(), "C");

    messages.shown.clear();
    importFile("*.xml", "a.xml", true);
    EXPECT_EQ(S().RecordCount, 5);
    EXPECT_EQ(messages.texts(), QStringList{"3 records were added."});
    for (int r = 3; r <= 5; ++r) {
        e->store().SaveRecord();
        S().CurrentRecord = r;
        e->store().LoadRecord();
        EXPECT_EQ(w->Nameing[1]->text(), QString(r == 3 ? "A" : r == 4 ? "B" : "")) << r;
    }

    importFile("*.xml", "missing.xml", true);
    EXPECT_EQ(S().RecordCount, 5) << "the named file must exist";
}

// An XML file none of whose elements names a box of the form (an empty
// one, one of another application) would make a record as empty as a new
// one: no record is made for it, it is named, and the data file stays as
// it was. Among all the folder's files, the others are imported.
TEST_F(ImportCommand, XmlFilesThatNameNoBoxAddNoRecordAndAreNamed)
{
    testsupport::WriteAll(path("in/a.xml"), "<First>A</First>");
    testsupport::WriteAll(path("in/b.xml"), "<Foo>x</Foo><first>names compare case included</first>");
    testsupport::WriteAll(path("in/c.xml"), "");
    const QString data = S().DataFilePath;
    const QByteArray before = testsupport::ReadAll(data);

    importFile("*.xml", "c.xml");
    EXPECT_EQ(S().RecordCount, 1);
    EXPECT_EQ(messages.texts(), QStringList{"c.xml names none of this form's boxes: no complete element of it bears "
                                            "a box's name, so nothing of it would go into a record. Nothing was "
                                            "imported from it.\n\nNo record was added."});
    EXPECT_EQ(testsupport::ReadAll(data), before);

    messages.shown.clear();
    importFile("*.xml", "b.xml", true);
    EXPECT_EQ(S().RecordCount, 2);
    EXPECT_EQ(w->Nameing[1]->text(), "A");
    EXPECT_EQ(messages.texts(), QStringList{"2 files name none of this form's boxes: no complete element of them "
                                            "bears a box's name, so nothing of them would go into a record. Nothing "
                                            "was imported from them:\nb.xml, c.xml\n\n1 record was added."});
}

// A date of an XML record file is read as the delimited import reads it:
// "03.04.1975" from a computer that writes dates day first with "." keeps
// its day, and is named by its file.
TEST_F(ImportCommand, XmlDatesAreReadByTheirFormAndNamed)
{
    testsupport::WriteAll(path("in/a.xml"), "<First>A</First><Born>03.04.1975</Born>");
    testsupport::WriteAll(path("in/b.xml"), "<First>B</First><Born>4/3/1975</Born>");
    importFile("*.xml", "a.xml", true);
    ASSERT_EQ(S().RecordCount, 3);
    e->store().SaveRecord();
    for (int r = 2; r <= 3; ++r) {
        S().CurrentRecord = r;
        e->store().LoadRecord();
        EXPECT_EQ(w->Nameing[5]->text(), "4/3/1975") << r;
        EXPECT_EQ(e->pageState().FieldDateValue[5], platform::ToDateSerial(QDate(1975, 4, 3))) << r;
    }
    EXPECT_EQ(messages.texts(), QStringList{"2 records were added.\n\n"
                                            "1 value was changed so that its box could take it:\n"
                                            "File a.xml, Born: 03.04.1975 is written day first, as a date with "
                                            "\".\" is; it was read as 3 April 1975."});
}

// XML record files from a computer that writes "," as the decimal sign:
// their numbers are read so, also those that either way reads once the
// record shows the other way, and each one is named by its file.
TEST_F(ImportCommand, XmlNumbersWrittenTheOtherWayRoundAreReadSoAndNamed)
{
    testsupport::WriteAll(path("in/a.xml"), "<First>A</First><Count>1.234</Count><Amount>1.234,50</Amount>");
    testsupport::WriteAll(path("in/b.xml"), "<First>B</First><Amount>1,2,3</Amount>");
    testsupport::WriteAll(path("in/c.xml"), "<First>C</First><Amount>8.75</Amount>");
    importFile("*.xml", "a.xml", true);
    ASSERT_EQ(S().RecordCount, 4);
    e->store().SaveRecord();
    const char *const amounts[] = {"1,234.50", "", "8.75"};
    for (int r = 2; r <= 4; ++r) {
        S().CurrentRecord = r;
        e->store().LoadRecord();
        EXPECT_EQ(w->Nameing[3]->text(), amounts[r - 2]) << r;
        EXPECT_EQ(w->Nameing[4]->text(), r == 2 ? "1,234" : "") << r;
    }
    EXPECT_EQ(messages.texts(),
              QStringList{"3 records were added.\n\n"
                          "3 values were changed so that their boxes could take them:\n"
                          "File a.xml, Amount: 1.234,50 is written with \",\" as the decimal sign; it was read as "
                          "1,234.50.\n"
                          "File a.xml, Count: 1.234 is written with \",\" as the decimal sign; it was read as 1,234.\n"
                          "File b.xml, Amount: \"1,2,3\" cannot be read as a number: its \".\" and \",\" stand where "
                          "no number has them; the box was left as it was."});
}

// The dialog keeps its name between commands, but offers it only where it
// fits: Import never offers the open data set, Open never an export's text.
TEST_F(ImportCommand, OpenAndImportOfferNoUnrelatedName)
{
    // Runs command and answers its dialog: what its name box offered, then
    // the name typed (Cancel when none).
    const auto offered = [&](const std::function<void()> &command, const QString &typed = {}) {
        QString shown;
        EXPECT_TRUE(AnswerFileDialog(command, [&](engine::mailopen &d) {
            shown = d.txtSearchSpec->text();
            if (!typed.isEmpty())
                d.txtSearchSpec->setText(typed);
            d.Command1_Click(typed.isEmpty() ? 2 : 1);
        }));
        return shown;
    };
    EXPECT_EQ(offered([this] { w->OpenCommand(); }), QFileInfo(S().DataFilePath).fileName())
        << "a data set of the filter may stand in Open";
    EXPECT_EQ(offered([this] { w->importtxt_Click(); }), "") << "not the open data set";
    EXPECT_EQ(offered([this] { w->RunExport(nullptr); }, "imp5.csv"), "");
    EXPECT_EQ(offered([this] { w->importtxt_Click(); }), "imp5.csv") << "an export's text fits Import";
    EXPECT_EQ(offered([this] { w->OpenCommand(); }), "") << "but is no data set";
}

TEST_F(ImportCommand, AnyOtherPatternReadsDelimitedText)
{
    testsupport::WriteAll(path("in/list.txt"), "No.,second,FIRST\r\n1,b1,a1\r\n2,b2,a2\r\n");
    testsupport::WriteAll(path("in/r.xml"), "<First>x</First>");
    importFile("*.*", "list.txt");
    EXPECT_EQ(S().RecordCount, 2) << "the data set's only record took the first row";
    EXPECT_EQ(w->Nameing[1]->text(), "a2");
    EXPECT_EQ(w->Nameing[2]->text(), "b2");
    EXPECT_EQ(S().RecordDirty, 0) << "the last row's record is saved";
    EXPECT_TRUE(w->importtxt->isEnabled());
    EXPECT_EQ(messages.texts(),
              QStringList{"1 record was added. The data set's only record was filled from the first row."})
        << "what was added and what was filled, counted apart";

    messages.shown.clear();
    importFile("*.*", "r.xml");
    EXPECT_EQ(S().RecordCount, 2) << "an XML file under *.* is delimited text: one heading line, no rows";
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("No heading in the first line of r.xml names a box of this form"))
        << "its one heading names no box";
}

// The data set's only record takes the first row only while it is the
// empty record a new data set starts with: one holding a user's values is
// kept, and every row becomes a new record.
TEST_F(ImportCommand, AnOnlyRecordHoldingValuesKeepsThem)
{
    testsupport::WriteAll(path("in/list.csv"), "First,Count\r\nBerta,2\r\n");
    w->Nameing[1]->setText("Anna");
    S().RecordDirty = -1;
    importFile("*.csv", "list.csv");
    EXPECT_EQ(S().RecordCount, 2);
    EXPECT_EQ(messages.texts(), QStringList{"1 record was added."});
    EXPECT_EQ(w->Nameing[1]->text(), "Berta");
    S().CurrentRecord = 1;
    e->store().LoadRecord();
    EXPECT_EQ(w->Nameing[1]->text(), "Anna") << "the user's record is kept";
}

// Files from other programs: UTF-8 with or without a mark, or single-byte;
// what the data set cannot hold is stored as "?" and counted.
TEST_F(ImportCommand, TextFilesInUtf8OrTheCodePage)
{
    testsupport::WriteAll(path("in/utf8.csv"), "First,Second\r\nAnna M\xC3\xBCller,\xCE\xA9 \xE2\x82\xAC\r\n");
    testsupport::WriteAll(path("in/marked.csv"), "\xEF\xBB\xBF" "First\r\nZo\xC3\xAB\r\n");
    testsupport::WriteAll(path("in/ansi.csv"), "First\r\nM\xFCller\r\n");
    testsupport::WriteAll(path("in/a.xml"), "\xEF\xBB\xBF<First>J\xC3\xBCrgen \xE2\x9C\x93</First>");
    const struct {
        const char *file;
        QString first, second, message;
    } cases[] = {
        {"utf8.csv", QStringLiteral("Anna M\u00FCller"), QStringLiteral("? \u20AC"),
         "1 record was added. 1 character that the data set cannot hold was stored as \"?\"."},
        {"marked.csv", QStringLiteral("Zo\u00EB"), "", "1 record was added."},
        {"ansi.csv", QStringLiteral("M\u00FCller"), "", "1 record was added."},
        {"a.xml", QStringLiteral("J\u00FCrgen ?"), "",
         "1 record was added. 1 character that the data set cannot hold was stored as \"?\"."},
    };
    ASSERT_TRUE(e->store().NewRecord()); // rows go to new records, not into the data set's only one
    ASSERT_TRUE(e->store().SaveRecord());
    int records = 2;
    for (const auto &c : cases) {
        messages.shown.clear();
        importFile(QString::fromLatin1(c.file).endsWith("xml") ? "*.xml" : "*.*", c.file);
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.file;
        EXPECT_EQ(S().RecordCount, ++records) << c.file;
        e->store().SaveRecord();
        S().CurrentRecord = records;
        e->store().LoadRecord();
        EXPECT_EQ(w->Nameing[1]->text(), c.first) << c.file;
        EXPECT_EQ(w->Nameing[2]->text(), c.second) << c.file;
    }
}

TEST_F(ImportCommand, AnotherDataSetIsAppendedAndItsLastCopyShown)
{
    w->Nameing[1]->setText("own");
    S().RecordDirty = -1;
    ASSERT_TRUE(e->store().SaveRecord());
    QFile::copy(path("App.dat"), path("in/Copy.dat"));
    importFile("*.dat", "Copy.dat");
    EXPECT_EQ(S().RecordCount, 2);
    EXPECT_EQ(S().CurrentRecord, 2);
    EXPECT_EQ(w->Nameing[1]->text(), "own");
    EXPECT_EQ(w->Text1->text(), "2");
}

// A data set of twenty records imported at record 21 of another: the page,
// the number box and the moves all stand on the last copy, 41. Opening the
// twenty-record set from there shows its first record.
TEST_F(ImportCommand, NavigationFollowsAnImportAndAnOpenedSmallerDataSet)
{
    recordstore::RecordStore &store = e->store();
    const auto fill = [&](int count) {
        while (S().RecordCount < count) {
            ASSERT_TRUE(store.NewRecord());
            w->Nameing[1]->setText(QString::number(S().CurrentRecord));
            ASSERT_TRUE(store.SaveRecord());
        }
    };
    w->Nameing[1]->setText("1");
    S().RecordDirty = -1;
    ASSERT_TRUE(store.SaveRecord());
    fill(20);
    ASSERT_TRUE(QFile::copy(path("App.dat"), path("in/Twenty.dat")));
    fill(21);
    ASSERT_EQ(S().CurrentRecord, 21);
    // The window is activated again while the records are shown, as when
    // the dialog over it has closed.
    store.hooks().RunFieldFormulas = [this] { ActivateLater(w); };
    testsupport::Activate(w);

    importFile("*.dat", "Twenty.dat");
    EXPECT_EQ(S().RecordCount, 41);
    EXPECT_EQ(S().CurrentRecord, 41);
    EXPECT_EQ(w->Nameing[1]->text(), "20");
    EXPECT_EQ(w->Text1->text(), "41");
    w->Command2_Click(2);
    EXPECT_EQ(S().CurrentRecord, 40);
    w->Command2_Click(5);
    ASSERT_EQ(S().CurrentRecord, 41);

    engine::mailopen *dialog = w->fileDialog();
    answer = [=, this] {
        if (!dialog->isVisible()) {
            QTimer::singleShot(10, dialog, [this] { answer(); });
            return;
        }
        dialog->setFolder(path("in"));
        dialog->txtSearchSpec->setText("Twenty.dat");
        dialog->Command1_Click(1);
        ActivateLater(w);
    };
    QTimer::singleShot(0, dialog, [this] { answer(); });
    w->Mlist_Click();
    EXPECT_EQ(S().RecordCount, 20);
    EXPECT_EQ(S().CurrentRecord, 1);
    EXPECT_EQ(S().LoadComplete, 1);
    EXPECT_EQ(w->Nameing[1]->text(), "1");
    EXPECT_EQ(w->Text1->text(), "1");
    EXPECT_EQ(messages.texts(), QStringList{"20 records were added."}) << "the import's count, and nothing of the open";
}

// A damaged record of the other data set is left out, and the closing
// message says how many were added and how many were not.
TEST_F(ImportCommand, AnotherDataSetsDamagedRecordIsCountedNotCopied)
{
    w->Nameing[1]->setText("one");
    S().RecordDirty = -1;
    ASSERT_TRUE(e->store().SaveRecord());
    ASSERT_TRUE(e->store().NewRecord());
    w->Nameing[1]->setText("two");
    S().RecordDirty = -1;
    ASSERT_TRUE(e->store().SaveRecord());
    QByteArray copy = testsupport::ReadAll(path("App.dat"));
    const int length = S().RecordLength();
    copy[2 * length - 2] = 'x'; // the spare byte at the end of record 1
    testsupport::WriteAll(path("in/Copy.dat"), copy);
    messages.shown.clear();
    importFile("*.dat", "Copy.dat");
    EXPECT_EQ(S().RecordCount, 3);
    EXPECT_EQ(w->Nameing[1]->text(), "two");
    EXPECT_EQ(messages.texts(), QStringList{"1 record was added.\n1 record could not be read as a record of this data "
                                            "set and was not copied."});
}

TEST_F(ImportCommand, AReadOnlyUserImportsNothing)
{
    e->window().tables().UserReadOnly = 1;
    testsupport::WriteAll(path("in/a.xml"), "<First>A</First>");
    importFile("*.xml", "a.xml");
    EXPECT_EQ(S().RecordCount, 1);
}
