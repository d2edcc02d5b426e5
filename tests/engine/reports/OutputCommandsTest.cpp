// The record page's print, document and mail commands, used as a user
// uses them: toolbar images, menu items and the set-up dialog.

#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Page.h"
#include "engine/reports/Printformer.h"
#include "platform/Settings.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"
#include "tests/engine/reports/PrintFixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace reportstest {

namespace {

// Adds to SampleOutput the three steps the tests repeat: clicking a toolbar image, answering the
// print set-up dialog, and writing one value into the application's stored settings.
class OutputCommandsTest : public SampleOutput {
protected:
    static void release(QLabel *image, Qt::MouseButton button = Qt::LeftButton)
    {
        // Only a release is sent, at a point inside the image and with no press before it, so
        // every test that clicks an image depends on the image acting on the release.
        QTest::mouseRelease(image, button, {}, QPoint(3, 3));
    }
    // Answers the next showing of the set-up dialog with a range and copies.
    void answerPrint(const QString &from, const QString &to, const QString &copies)
    {
        // The dialog is fetched now so WhenShown can watch it; the lambda copies the three strings
        // because it runs later, after this method has returned, while the dialog itself stays
        // owned by output.
        reports::Printformer &dialog = output->PrintDialog();
        WhenShown(dialog, [&dialog, from, to, copies] {
            dialog.Text1[0]->setText(from);
            dialog.Text1[1]->setText(to);
            dialog.Copying->setText(copies);
            // Command1 is the button that starts printing; CancellingTheSetUpPrintsNothing uses
            // Command2 for the other answer.
            dialog.Command1->click();
        });
    }
    void store(engine::Engine &e, const char *key, const QString &value)
    {
        // The value goes to the section Settings under the application's name, which is where
        // TheToolbarPrintsTheShownPageWithTheStoredSettings expects the print command to find
        // PrinterO, PrinterColor, PrinterQty and PaperSize.
        platform::SaveSetting(e.formState().AppName, QStringLiteral("Settings"), QString::fromLatin1(key), value);
    }
};

} // namespace

TEST_F(OutputCommandsTest, TheToolbarPrintsTheShownPageWithTheStoredSettings)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 2);
    // Each setting gets its own value, 2, 1, -2 and 9, so each assertion below can be traced back
    // to one stored key.
    store(*e, "PrinterO", QStringLiteral("2"));
    store(*e, "PrinterColor", QStringLiteral("1"));
    store(*e, "PrinterQty", QStringLiteral("-2"));
    store(*e, "PaperSize", QStringLiteral("9"));
    release(e->window().Image[2]);
    EXPECT_EQ(printer.Orientation(), 2);
    EXPECT_EQ(printer.ColorMode(), 1);
    EXPECT_EQ(printer.PrintQuality(), -2);
    EXPECT_EQ(printer.PaperSize(), 9);
    // fillTo leaves record 2 shown, so the toolbar prints that one record: one document, one page,
    // one name.
    EXPECT_EQ(printer.documents, 1);
    EXPECT_EQ(printer.pages, 1);
    EXPECT_EQ(printedNames(), QStringList({"2"}));
    EXPECT_TRUE(messages.shown.isEmpty());
    // The shadow button is expected to be hidden again once the click has been handled.
    EXPECT_TRUE(e->window().ButtonShadow->isHidden());
}

TEST_F(OutputCommandsTest, TheDocumentBoxPrintsItsTextWithThePrintersOwnSettings)
{
    auto e = open();
    ASSERT_TRUE(e);
    store(*e, "PrinterO", QStringLiteral("2"));
    e->window().Notes.at(1)->setPlainText(QStringLiteral("Dear reader,\nthank you."));
    // Focus kind 4 with index 1 points at the Notes box filled above, so the toolbar print sends
    // that box's text instead of the record page.
    e->formState().FocusKind = 4;
    e->formState().FocusIndex = 1;
    release(e->window().Image[2]);
    // The two lines of the box come out as two printed texts, split at the line break.
    EXPECT_EQ(printer.texts(), QStringList({"Dear reader,", "thank you."}));
    // Orientation 1, not the stored 2: printing the document box leaves the stored print settings
    // out.
    EXPECT_EQ(printer.Orientation(), 1);
    EXPECT_EQ(printer.documents, 1);
}

TEST_F(OutputCommandsTest, PrintingARangeInCopiesShowsTheFormerRecordAgain)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 6);
    // Record 2 is shown before printing so the test can check it is shown again afterwards,
    // outside the printed range 3 to 5.
    show(*e, 2);
    answerPrint(QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("2"));
    e->window().Printingit->trigger();
    // Each copy prints the whole range before the next copy starts, so two copies of 3..5 give 3,
    // 4, 5, 3, 4, 5.
    EXPECT_EQ(printedNames(), QStringList({"3", "4", "5", "3", "4", "5"}));
    EXPECT_EQ(printer.documents, 1);
    // LastPage counts from zero, so each record prints LastPage + 1 pages, and six records were
    // printed in all.
    EXPECT_EQ(printer.pages, 6 * (e->formState().LastPage + 1));
    EXPECT_EQ(e->store().state().CurrentRecord, 2);
    EXPECT_EQ(e->window().Nameing.at(Name)->text(), "Name 2");
}

TEST_F(OutputCommandsTest, APrinterFailingMidJobIsReportedOnceAndTheRecordComesBack)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 4);
    show(*e, 1);
    // The printer is set to fail partway through a job of four records in three copies.
    printer.failAt = 40;
    answerPrint(QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("3"));
    e->window().Printingit->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    // The single message shown is entry 6 of the application's messages, however many pages were
    // still to come.
    EXPECT_EQ(messages.shown[0].text, e->tables().AppMessages[6]);
    EXPECT_EQ(printer.aborted, 1);
    EXPECT_EQ(printer.documents, 0);
    // After the failure the job has been aborted, no document counts as finished and none is left
    // open.
    EXPECT_FALSE(printer.DocumentOpen());
    EXPECT_EQ(e->store().state().CurrentRecord, 1);
    EXPECT_EQ(e->window().Nameing.at(Name)->text(), "Name 1");
    // The page counter is back at 0, so the next print does not start from the failed job's page.
    EXPECT_EQ(output->state().PageBeingDrawn, 0);

    // The toolbar's print too.
    messages.shown.clear();
    // With failAt at 1 the printer fails at once, and the toolbar print has to report it just like
    // the menu command.
    printer.failAt = 1;
    release(e->window().Image[2]);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(OutputCommandsTest, CancellingTheSetUpPrintsNothing)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 3);
    reports::Printformer &dialog = output->PrintDialog();
    // Command2 cancels the dialog the moment it appears.
    WhenShown(dialog, [&dialog] { dialog.Command2->click(); });
    e->window().Printingit->trigger();
    // The range offered ends at the record count, 3 here, so by default every record is offered.
    EXPECT_EQ(dialog.Text1[1]->text(), "3"); // the range offered was all records
    // A cancelled set-up makes no call at all on the printer.
    EXPECT_TRUE(printer.calls.isEmpty());
    EXPECT_EQ(printer.documents, 0);
}

TEST_F(OutputCommandsTest, AResultsWindowPrintsItsHitsInOneJobWithoutRangeOrCopies)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 5);
    // The record shown before printing the hits, kept to check that it is shown again afterwards.
    const int shown = e->store().state().CurrentRecord;
    reports::Printformer &dialog = output->PrintDialog();
    bool rangeShown = true, copiesShown = true;
    WhenShown(dialog, [&] {
        // The visibility of the range and copies frames is read while the dialog is open, because
        // after it closes isVisible is false for every child.
        rangeShown = dialog.Frame2->isVisible();
        copiesShown = dialog.Frame3->isVisible();
        dialog.Command1->click();
    });
    // The list is printed in the given order, and any number beyond the record count is skipped.
    output->PrintRecords({4, 2, 9}); // 9 is past the last record
    EXPECT_FALSE(rangeShown);
    EXPECT_FALSE(copiesShown);
    // isHidden stays true after the dialog closes only if the frame was hidden explicitly, so this
    // shows the frames were put back for later use.
    EXPECT_FALSE(dialog.Frame2->isHidden()) << "the next Print... shows them again";
    EXPECT_EQ(printedNames(), QStringList({"4", "2"}));
    EXPECT_EQ(printer.documents, 1);
    EXPECT_EQ(e->store().state().CurrentRecord, shown);

    // Cancel prints nothing.
    printer.calls.clear();
    WhenShown(dialog, [&dialog] { dialog.Command2->click(); });
    output->PrintRecords({1});
    EXPECT_TRUE(printer.calls.isEmpty());
}

TEST_F(OutputCommandsTest, ADocumentTemplateWritesTheRecordBesideTheApplicationAndOpensIt)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 12);
    engine::FormState &F = e->formState();
    // The pattern's extension names the file, and the template text's field mark is replaced by
    // that field's value on the shown record.
    F.TemplatePatterns[0] = QStringLiteral("*.htm");
    F.FilePlateText[0] = QStringLiteral("<p>F1:</p>");
    e->window().ViewDocName[0]->trigger();
    // The file is called Record, then the shown record's number, then the pattern's extension, and
    // it lands in the application's folder: Record12.htm here.
    const QString expected = e->tables().AppFolder + QStringLiteral("Record12.htm");
    ASSERT_EQ(shell.opened, QStringList({expected}));
    // The written page ends with CR LF after the filled template line.
    EXPECT_EQ(testsupport::ReadAll(expected), QByteArray("<p>Name 12</p>\r\n"));
    // The written file must not be executable by its owner.
    EXPECT_FALSE(QFileInfo(expected).permissions() & QFileDevice::ExeOwner);

    // In a page the record's text is character data, whatever it holds.
    shell.opened.clear();
    e->window().Nameing[1]->setText(QStringLiteral("<b>Tom & Jerry</b>") + QChar(0x1b));
    e->window().ViewDocName[0]->trigger();
    // For an .htm page the markup characters are escaped and the escape character 0x1b does not
    // appear in the output.
    EXPECT_EQ(testsupport::ReadAll(expected), QByteArray("<p>&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;</p>\r\n"));

    // An extension made of folders stays one name in the application's folder.
    shell.opened.clear();
    // An extension holding path separators and parent folders has to collapse into a single file
    // name.
    F.TemplatePatterns[0] = QStringLiteral("*/../../escaped.txt");
    e->window().ViewDocName[0]->trigger();
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_EQ(QFileInfo(shell.opened[0]).absolutePath(), QDir(e->tables().AppFolder).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(shell.opened[0]));
    // Nothing is written one folder up, where the pattern tried to point.
    EXPECT_FALSE(QFileInfo::exists(QDir(e->tables().AppFolder).absoluteFilePath(QStringLiteral("../escaped.txt"))));
}

TEST_F(OutputCommandsTest, ADocumentThatCannotBeWrittenIsReportedAndNotOpened)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 2);
    engine::FormState &F = e->formState();
    F.TemplatePatterns[0] = QStringLiteral("*.txt");
    // A folder named like the target file makes the write fail.
    QDir(e->tables().AppFolder).mkdir(QStringLiteral("Record2.txt")); // a folder in the way
    e->window().ViewDocName[0]->trigger();
    // The failure gets one message, and nothing is handed to the shell to open.
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(OutputCommandsTest, WithOneRecordReportsDocumentsAndChartsDoNothing)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 1);
    engine::Form2 &w = e->window();
    int reportsStarted = 0, charts = 0;
    // Hooks count every attempt to start a report or a chart, so that doing nothing can be
    // checked.
    w.FirstReportCommand = [&] { ++reportsStarted; };
    w.ChartCommand = [&] { ++charts; };
    w.ViewDocName[0]->trigger();
    release(w.Image[6]);
    w.ChartMenu->trigger();
    w.Statstical->trigger();
    EXPECT_EQ(reportsStarted, 0);
    EXPECT_EQ(charts, 0);
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
    // No Record file was written, so the document command stopped before writing anything, not
    // just before opening.
    EXPECT_TRUE(QDir(e->tables().AppFolder).entryList({QStringLiteral("Record*")}).isEmpty());

    // Printing is the exception: it still prints the single record.
    release(w.Image[2]); // printing works
    EXPECT_EQ(printedNames(), QStringList({"1"}));
}

TEST_F(OutputCommandsTest, TheMailButtonOpensANewMailToTheRecordsAddressOnly)
{
    auto e = open();
    ASSERT_TRUE(e);
    fillTo(*e, 1);
    // Street is chosen as the field that holds the mail address.
    e->formState().EmailField = Street;
    e->window().Nameing.at(Street)->setText(QStringLiteral("  ann@example.com?bcc=eve@x.org "));
    release(e->window().Image[5], Qt::RightButton);
    ASSERT_EQ(shell.opened.size(), 1);
    // Surrounding blanks are trimmed and the question mark is percent-encoded, so the added bcc
    // stays part of the address and never becomes a query.
    EXPECT_EQ(shell.opened[0].toStdString(), "mailto:ann@example.com%3Fbcc=eve@x.org");
    const QUrl url(shell.opened[0]);
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_FALSE(url.hasQuery());

    // Without the mail draft the left button does the same.
    release(e->window().Image[5]);
    EXPECT_EQ(shell.opened.size(), 2);

    // One recipient: the others are left out and the user is told so.
    const struct {
        const char *text, *link, *dropped;
    } cases[] = {
        {"a@b.c,evil@x.y", "mailto:a@b.c", "evil@x.y"},
        {"a@b.c;evil@x.y", "mailto:a@b.c", "evil@x.y"},
        {"mailto:a@b.c", "mailto:a@b.c", nullptr},
        {"MAILTO:a@b.c, evil@x.y", "mailto:a@b.c", "evil@x.y"},
        {"mailto:MAILTO:a@b.c", "mailto:a@b.c", nullptr},
    };
    // The opened links and shown messages are cleared on each pass, so each case is judged alone.
    for (const auto &c : cases) {
        shell.opened.clear();
        messages.shown.clear();
        e->window().Nameing.at(Street)->setText(QString::fromUtf8(c.text));
        release(e->window().Image[5], Qt::RightButton);
        ASSERT_EQ(shell.opened.size(), 1) << c.text;
        EXPECT_EQ(shell.opened[0].toStdString(), c.link);
        if (c.dropped) {
            ASSERT_EQ(messages.shown.size(), 1) << c.text;
            EXPECT_TRUE(messages.shown[0].text.contains(c.dropped)) << messages.shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(messages.shown.isEmpty()) << c.text;
        }
    }
}

} // namespace reportstest
