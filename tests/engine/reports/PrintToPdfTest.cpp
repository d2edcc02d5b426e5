// The sample's record printed through "&Print..." on the engine's own
// printer, which a test sends to a PDF file; the file is read back with
// the PDF tools.

#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Page.h"
#include "engine/recordpage/FullView.h"
#include "engine/reports/Printformer.h"
#include "platform/Printer.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "recordstore/RecordStore.h"
#include "tests/engine/reports/PrintFixture.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace reportstest {

namespace {

QString RunTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // Waits up to a minute and returns only what the tool wrote to standard output.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The first word's box on the page, in points from the sheet's top-left corner.
QRectF WordBox(const QString &bboxHtml, const QString &word)
{
    // Captures the four edges in groups 1 to 4 and the word in group 5, which is matched against
    // the requested word exactly.
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(bboxHtml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(5) == word)
            return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    // An empty rectangle means the word was not found, and the tests check for that with isNull.
    return {};
}

class PrintToPdf : public startuptest::StartupTest {
protected:
    // Clearing the PDF target keeps later tests from printing into this test's file.
    ~PrintToPdf() override { platform::Printer::SetPdfOutputForTesting({}); }
};

} // namespace

TEST_F(PrintToPdf, ARecordsThreePagesPrintWhereTheyStandOnThreeSheets)
{
    for (const char *tool : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    auto e = start(samples::SampleDefinition());
    ASSERT_TRUE(e);
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e->window()));
    messages.shown.clear(); // the question that created the data set
    // Removing the stored Settings section means no printer choice left by earlier tests affects
    // this one.
    platform::DeleteSection(e->formState().AppName, QStringLiteral("Settings")); // no printer of earlier tests
    recordstore::RecordStore &store = e->store();
    store.LockRecord();
    e->page().setFieldText(Name, QStringLiteral("Grace"));
    ASSERT_TRUE(store.SaveRecord());
    ASSERT_TRUE(store.NewRecord());
    e->page().setFieldText(Name, QStringLiteral("Ada"));
    ASSERT_TRUE(store.SaveRecord());
    // LastPage counts from zero, so 2 means the record has three pages.
    ASSERT_EQ(e->formState().LastPage, 2);

    const QString pdf = path(QStringLiteral("record.pdf"));
    platform::Printer::SetPdfOutputForTesting(pdf);
    reports::Printformer &dialog = e->output().PrintDialog();
    WhenShown(dialog, [&dialog] {
        // The range 2 to 2 prints only the second record, Ada.
        dialog.Text1[0]->setText(QStringLiteral("2"));
        dialog.Text1[1]->setText(QStringLiteral("2"));
        dialog.Copying->setText(QStringLiteral("1"));
        dialog.Command1->click();
    });
    e->window().Printingit->trigger();
    ASSERT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).text.toStdString();

    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));

    const QString html = path(QStringLiteral("words.html"));
    // Only sheet 1 is converted, with each word's box given in points.
    RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                      QStringLiteral("-l"), QStringLiteral("1"), pdf, html});
    const QString words = QString::fromUtf8(testsupport::ReadAll(html));
    const QRectF value = WordBox(words, QStringLiteral("Ada"));
    const QRectF label = WordBox(words, QStringLiteral("Street"));
    ASSERT_FALSE(value.isNull()) << words.toStdString();
    ASSERT_FALSE(label.isNull());
    // Name's box is 1900 twips from the left, its text 30 twips below its
    // top of 1050: the sheet keeps the page's distance from its top edge.
    // The Street label stands at 600, 1530.
    EXPECT_NEAR(value.left() - label.left(), (1900 - 600) / 20.0, 1.0);
    EXPECT_NEAR(value.top(), (1050 + 30) / 20.0, 3.0);
    EXPECT_NEAR(label.top(), 1530 / 20.0, 3.0);
    // Grace belongs to record 1, which was outside the printed range.
    EXPECT_FALSE(words.contains(QStringLiteral(">Grace<")));

    // Sheet 1 is rendered at 40 dpi to a PNG file named sheet-1.png.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf,
                                     path(QStringLiteral("sheet"))});
    const QImage sheet(path(QStringLiteral("sheet-1.png")));
    ASSERT_FALSE(sheet.isNull());
    int inked = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            inked += sheet.pixel(x, y) != 0xFFFFFFFFu;
    // More than one pixel in fifty must be non-white for the sheet to count as really printed.
    EXPECT_GT(inked, sheet.width() * sheet.height() / 50);
    // Setting this variable keeps a copy of the rendered sheet at the path it names.
    if (qEnvironmentVariableIsSet("FORMACET_KEEP_PRINTOUT"))
        QFile::copy(path(QStringLiteral("sheet-1.png")), qEnvironmentVariable("FORMACET_KEEP_PRINTOUT"));
}

// The picture viewer prints on the paper the print set-up stored; with no
// printer on the system the printout is a file, and the user is told where.
TEST_F(PrintToPdf, FullViewPrintsOnTheStoredPaperAndSaysWhereThePrintoutWent)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    auto e = start(samples::SampleDefinition());
    ASSERT_TRUE(e);
    messages.shown.clear();
    platform::DeleteSection(e->formState().AppName, QStringLiteral("Settings"));
    platform::SaveSetting(e->formState().AppName, QStringLiteral("Settings"), QStringLiteral("PaperSize"),
                          QStringLiteral("5")); // Legal, 612 x 1008 points
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    engine::FullView *view = e->window().fullView();
    view->showPicture(picture);

    const QString pdf = path(QStringLiteral("picture.pdf"));
    platform::Printer::SetPdfOutputForTesting(pdf);
    view->PrintPicture_Click();
    // Legal paper, 612 by 1008 points, shows the stored PaperSize of 5 was used.
    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("612 x 1008 pts")))
        << RunTool(QStringLiteral("pdfinfo"), {pdf}).toStdString();
    EXPECT_TRUE(messages.shown.isEmpty()) << "a test's own file";

    // With a real printer installed, the next printout would go to it, so the fallback to a file
    // is not tested.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        return; // a real printer would take the next printout
    platform::Printer::SetPdfOutputForTesting({});
    view->PrintPicture_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    const QString text = messages.shown[0].text;
    const QString prefix = QStringLiteral("The printout was saved as ");
    ASSERT_TRUE(text.startsWith(prefix)) << text.toStdString();
    // The path in the message must name a file that starts with the PDF header.
    EXPECT_TRUE(testsupport::ReadAll(text.mid(prefix.size())).startsWith("%PDF"));
    QFile::remove(text.mid(prefix.size()));
}

TEST_F(PrintToPdf, APrinterThatCannotBeginTheDocumentThrowsAndKeepsNothing)
{
    // The PDF's folder does not exist, so the printer cannot begin the document.
    platform::Printer::SetPdfOutputForTesting(path(QStringLiteral("missing/folder/out.pdf")));
    platform::Printer printer;
    EXPECT_THROW(printer.Print(QStringLiteral("x")), platform::RuntimeError);
    EXPECT_FALSE(printer.DocumentOpen());
    // With no document open, EndDoc has nothing to send and still returns true.
    EXPECT_TRUE(printer.EndDoc()); // nothing to send
}

} // namespace reportstest
