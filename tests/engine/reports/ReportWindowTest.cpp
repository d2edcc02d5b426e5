// The sample's report windows as a user meets them: opened from the File
// menu and the toolbar, paged, scrolled, clicked, printed and closed, on
// a recording printer; and once printed to a PDF on the engine's own.

#include "controls/OptionBox.h"
#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"
#include "engine/exchange/mailopen.h"
#include "engine/pdfmail/PdfBox.h"
#include "engine/pdfmail/PdfDocumentBox.h"
#include "engine/recordpage/Form2Page.h"
#include "engine/recordpage/PageControls.h"
#include "controls/WindowPictures.h"
#include "engine/reports/Printformer.h"
#include "engine/reports/ReportCommands.h"
#include "engine/reports/ReportPdfCommands.h"
#include "engine/reports/ReportWindow.h"
#include "engine/search/ProgressWindow.h"
#include "engine/search/SearchSession.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "recordstore/RecordStore.h"
#include "tests/engine/reports/PrintFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace reportstest {

namespace {

// Builds one bound label for a report layout: Arial at 10 points, 3000 wide and 300 high, 600 from
// the left edge, at the given top. Source picks the record field (-1 for the page number), caption
// is the label's code and slot is the record's place on the page.
definition::ReportLabel Bound(const char *caption, qint16 source, quint8 slot, double top)
{
    definition::ReportLabel l;
    l.FontName = QStringLiteral("Arial");
    l.FontSize = 10;
    l.Left = 600;
    l.Top = top;
    l.Width = 3000;
    l.Height = 300;
    l.Source = source;
    l.Caption = QString::fromLatin1(caption);
    l.Slot = slot;
    return l;
}

// The sample with its report at three records a page: the name of each
// record and its VIP check box, and a page number.
definition::AppDefinition ThreeAPage(double pageWidth = 11906)
{
    definition::AppDefinition d = samples::SampleDefinition();
    // Only the first report's layout is rewritten; the rest of the sample definition is kept as it
    // is.
    definition::ReportLayout &layout = d.Tail.Reports[0].Layout;
    layout.PageWidth = float(pageWidth);
    definition::ReportLabel page = Bound("P$", -1, 0, 100);
    // The page-number label comes first, so the page numbers it 1. Each slot then adds its name
    // and its check box, which become labels 2 and 3, 4 and 5, and 6 and 7; the later tests index
    // FLabel and OptionBox by those numbers.
    layout.Labels = {page};
    for (int s = 1; s <= 3; ++s) {
        // Slot s sits 600 twips lower than slot s-1, so the three records stack at tops 600, 1200
        // and 1800.
        layout.Labels.push_back(Bound("F1,1", 1, quint8(s), 600.0 * s));
        definition::ReportLabel check = Bound("x1,1", 1, quint8(s), 600.0 * s);
        // The check box shares its name's slot and top but sits further right and is only 300
        // wide.
        check.Left = 4000;
        check.Width = 300;
        layout.Labels.push_back(check);
    }
    return d;
}

QString RunTool(const QString &program, const QStringList &args)
{
    // The wait is bounded at 60 seconds. Only standard output is read back, so a tool that fails
    // or times out yields whatever it had written, often an empty string.
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ReportWindowTest : public SampleOutput {
protected:
    // The PDF output path is static printer state, so each test clears it. Otherwise the one test
    // that sets it would send later tests' printing to its file.
    ~ReportWindowTest() override { platform::Printer::SetPdfOutputForTesting({}); }

    // The sample started with count records, its reports on this test's
    // printer, record shown in the main window.
    std::unique_ptr<engine::Engine> openWith(const definition::AppDefinition &d, int count, int shown = 1)
    {
        // A null engine is handed back untouched, so callers' ASSERT_TRUE stops the test before
        // the report windows are built on it.
        auto e = open(d);
        if (!e)
            return e;
        fillTo(*e, count);
        show(*e, shown);
        // These report windows are the fixture's own. They print to the recording printer in
        // output, not to the engine's printer, and are reached through windows rather than
        // e->reports().
        windows = std::make_unique<reports::ReportWindows>(e->window(), e->store(), e->view(), *output);
        windows->Connect();
        // Messages raised while the sample was filled and shown are dropped, so the tests' counts
        // cover only what the report commands say.
        messages.shown.clear();
        return e;
    }
    // All tests here use the first report, the sample's "Customer List".
    reports::Report &report() { return *windows->window(0); }
    QStringList names()
    {
        QStringList shown;
        for (int i = 1; i <= report().page().LabelCount(); ++i)
            if (report().page().Labels[size_t(i)].Tag == QLatin1String("F"))
                shown.append(report().FLabel[size_t(i)]->text());
        return shown;
    }
    // Answers the next set-up dialog.
    void answer(std::function<void(reports::Printformer &)> fill)
    {
        // The callback runs when the dialog is shown. It fills the fields and then presses
        // Command1, which the tests use to go on and print. It has to be set up before the command
        // that opens the dialog.
        reports::Printformer &dialog = output->PrintDialog();
        // The dialog is captured by reference because it belongs to output and outlives the
        // callback; fill is copied in because the caller's lambda may be a temporary.
        WhenShown(dialog, [&dialog, fill] {
            fill(dialog);
            dialog.Command1->click();
        });
    }
    void answerRange(const QString &from, const QString &to, const QString &copies)
    {
        // Text1[0] and Text1[1] are the first and last page of the range, and Copying is the
        // number of copies, all typed as text.
        answer([from, to, copies](reports::Printformer &dialog) {
            dialog.Text1[0]->setText(from);
            dialog.Text1[1]->setText(to);
            dialog.Copying->setText(copies);
        });
    }

    // Set by openWith; tests that call open() directly use the engine's own windows instead.
    std::unique_ptr<reports::ReportWindows> windows;
};

} // namespace

TEST_F(ReportWindowTest, TheFileMenuOpensTheReportOnThePageOfTheShownRecord)
{
    // With 7 records at three a page and record 5 shown, the report opens on page 2 (records 4 to
    // 6), because record 5 falls there.
    auto e = openWith(ThreeAPage(), 7, 5);
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    ASSERT_TRUE(report().isVisible());
    EXPECT_EQ(report().windowTitle(), "Customer List");
    EXPECT_EQ(names(), QStringList({"Name 4", "Name 5", "Name 6"}));
    EXPECT_EQ(report().Text1->text(), "2");
    EXPECT_EQ(report().FLabel[1]->text(), "2") << "the page-number label";
    // Filling the pages loads the other records, so the main window must be put back on record 5
    // afterwards.
    EXPECT_EQ(e->window().Nameing.at(Name)->text(), "Name 5") << "the main window shows its record again";

    // Command2 holds the page buttons: 0 goes to the first page, 2 goes to the next page and 3 to
    // the last. Page 3 holds only record 7, so its two other slots read empty.
    report().Command2[2]->click();
    EXPECT_EQ(names(), QStringList({"Name 7", "", ""}));
    report().Command2[0]->click();
    EXPECT_EQ(names(), QStringList({"Name 1", "Name 2", "Name 3"}));
    // Typing a page number and pressing Return jumps straight to that page.
    report().Text1->setText(QStringLiteral("3"));
    QTest::keyClick(report().Text1, Qt::Key_Return);
    EXPECT_EQ(names(), QStringList({"Name 7", "", ""}));
    EXPECT_EQ(report().Text1->text(), "3");
}

TEST_F(ReportWindowTest, TheToolbarOpensTheFirstReportFromTwoRecords)
{
    auto e = openWith(ThreeAPage(), 1);
    ASSERT_TRUE(e);
    // Image[6] is the main window's report button; it acts on mouse release, not on press.
    QTest::mouseRelease(e->window().Image[6], Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(report().isVisible()) << "one record: nothing to report";
    fillTo(*e, 2);
    QTest::mouseRelease(e->window().Image[6], Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(report().isVisible());
    EXPECT_EQ(names(), QStringList({"Name 1", "Name 2", ""}));
}

// The print and mail buttons show the main window's print and mail
// pictures, with the sample's English tooltips.
TEST_F(ReportWindowTest, TheToolbarButtonsShowThePrintAndMailPictures)
{
    auto e = openWith(ThreeAPage(), 2);
    ASSERT_TRUE(e);
    QTest::mouseRelease(e->window().Image[6], Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(report().isVisible());
    EXPECT_EQ(report().Image2->toolTip(), "Print");
    EXPECT_EQ(report().Image1->toolTip(), "Send Page by Mail");
    using namespace controls::pictures;
    const auto shown = [](const QLabel *button) {
        // The button's picture must fit within the button; converting it to RGB32 lets the pixels
        // be compared, whatever format each image was stored in.
        const QImage picture = button->pixmap().toImage();
        EXPECT_LE(picture.width(), button->width());
        return picture.convertToFormat(QImage::Format_RGB32);
    };
    // Rebuilds the toolbar image scaled to the button's picture size, keeping its aspect ratio
    // with smooth scaling. An equal image proves the button shows that toolbar picture and not
    // some other picture of the same size.
    const auto fitted = [](int which, QSize size) {
        return ToolbarImage(which)
            .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(shown(report().Image2), fitted(Print, report().Image2->pixmap().size()));
    EXPECT_EQ(shown(report().Image1), fitted(Mail, report().Image1->pixmap().size()));
    EXPECT_LE(report().Image2->x() + report().Image2->pixmap().width(), report().Image1->x())
        << "the two pictures stand side by side";
}

TEST_F(ReportWindowTest, AChangedRecordIsSavedBeforeTheReportLoadsOthers)
{
    auto e = openWith(ThreeAPage(), 3, 2);
    ASSERT_TRUE(e);
    // Locking the record and typing into the page leaves an edit that is not yet saved. The report
    // must save it first, or record 2's slot would show the old name.
    e->store().LockRecord();
    e->page().setFieldText(Name, QStringLiteral("Edited"));
    e->window().Printreport[0]->trigger();
    EXPECT_EQ(names(), QStringList({"Name 1", "Edited", "Name 3"}));
    // The record with the edit stays the current one, and the main window still shows the edited
    // name.
    EXPECT_EQ(e->store().state().CurrentRecord, 2);
    EXPECT_EQ(e->window().Nameing.at(Name)->text(), "Edited");
}

TEST_F(ReportWindowTest, AResultsWindowsReportCoversJustItsHits)
{
    // Uses open() and the engine's own report windows, since a results window starts its report
    // through the search session, not through this fixture.
    auto e = open(ThreeAPage());
    ASSERT_TRUE(e);
    fillTo(*e, 9);
    // The engine's own report windows, as a results window starts them.
    e->search().HitRecordList = {8, 2, 5};
    e->search().ReportScope = 3;
    e->searchSession().RunReport(0);
    reports::Report &own = *e->reports().window(0);
    ASSERT_TRUE(own.isVisible());
    QStringList shown;
    // Reads the captions straight off the page's labels; these are the names the report filled in.
    for (int i = 1; i <= own.page().LabelCount(); ++i)
        if (own.page().Labels[size_t(i)].Tag == QLatin1String("F"))
            shown.append(own.page().Labels[size_t(i)].Caption);
    EXPECT_EQ(shown, QStringList({"Name 8", "Name 2", "Name 5"}));
    // Reporting on the hits leaves the main window's current record at 1.
    EXPECT_EQ(e->store().state().CurrentRecord, 1);

    // With ReportScope 4 the report covers SelectedHits. Of 0, 9 and 3 only records 9 and 3
    // appear, in slots 1 and 2 (labels 2 and 4), and LastIndex is 1.
    e->search().SelectedHits = {0, 9, 3};
    e->search().ReportScope = 4;
    e->searchSession().RunReport(0);
    EXPECT_EQ(own.page().LastIndex, 1);
    EXPECT_EQ(own.page().Labels[2].Caption, "Name 9");
    EXPECT_EQ(own.page().Labels[4].Caption, "Name 3");
}

// A layout without a window size (as designs have written it) opens at the
// window's own size, on the screen, its page buttons and some page in view.
TEST_F(ReportWindowTest, ALayoutWithoutWindowSizeOpensOnScreenShowingItsButtons)
{
    definition::AppDefinition d = ThreeAPage();
    // Zero width and height stand for a layout that gives no window size.
    d.Tail.Reports[0].Layout.WindowWidth = 0;
    d.Tail.Reports[0].Layout.WindowHeight = 0;
    auto e = openWith(d, 3);
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    reports::Report &r = report();
    ASSERT_TRUE(r.isVisible());
    // The window must reach a least size unless the screen is smaller, where it must fill the
    // available area less a frame allowance of 16 pixels across and 48 down.
    EXPECT_GE(r.width(), std::min(platform::Px(10875), r.screen()->availableGeometry().width() - 16));
    EXPECT_GE(r.height(), std::min(platform::Px(6510), r.screen()->availableGeometry().height() - 48));
    EXPECT_TRUE(r.screen()->availableGeometry().contains(r.frameGeometry())) << "on the screen";
    const QRect client = r.Client->rect();
    const QWidget *last = r.Command2[3];
    // The last-page button, Command2[3], is the rightmost page button; it must lie wholly inside
    // the client area.
    EXPECT_TRUE(client.contains(QRect(last->mapTo(r.Client, QPoint()), last->size()))) << "the last-page button";
    EXPECT_TRUE(client.intersects(QRect(r.Picture1->pos(), QSize(50, 50)))) << "the page's corner";
}

TEST_F(ReportWindowTest, TheWindowKeepsItsLeastSizeAndItsScrollBarsFollowThePage)
{
    auto e = openWith(ThreeAPage(), 3);
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    reports::Report &r = report();
    // Asking for 20 by 20 pixels is overruled; once the events are handled, the window keeps at
    // least 4000 twips each way.
    r.resize(20, 20);
    QCoreApplication::processEvents();
    EXPECT_GE(r.width(), platform::Px(4000));
    EXPECT_GE(r.height(), platform::Px(4000));
    EXPECT_TRUE(r.VScroll1->isVisible());
    EXPECT_TRUE(r.HScroll1->isVisible());

    // Form_Resize shows each scroll bar only while the page picture is bigger than the client area
    // in that direction. A 50-pixel page needs neither bar; a 2000 by 3000 page needs both.
    r.Picture1->resize(50, 50);
    r.Form_Resize();
    EXPECT_FALSE(r.VScroll1->isVisible());
    EXPECT_FALSE(r.HScroll1->isVisible());
    r.Picture1->resize(2000, 3000);
    r.Form_Resize();
    EXPECT_TRUE(r.VScroll1->isVisible());
    EXPECT_TRUE(r.HScroll1->isVisible());

    // At the vertical maximum the page's bottom sits 50 pixels above the client's bottom edge. At
    // horizontal value 10 the page's left edge is at x 30.
    r.VScroll1->setValue(r.VScroll1->ValueMax());
    EXPECT_EQ(r.Picture1->y() + r.Picture1->height(), r.Client->height() - 50);
    r.HScroll1->setValue(10);
    EXPECT_EQ(r.Picture1->x(), 30);
}

TEST_F(ReportWindowTest, ALabelClickShowsItsRecordAndMovesTheBlueMark)
{
    // Record 7 is shown, so the report opens on page 3. Pressing the first-page button puts
    // records 1 to 3 in view.
    auto e = openWith(ThreeAPage(), 7, 7);
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    report().Command2[0]->click();
    const platform::ColorNumber blue = platform::RGB(0, 0, 255);
    // The label's own colour is kept so the test can check that the mark comes off when it moves
    // on.
    const platform::ColorNumber own = report().FLabel[4]->ForeColor();
    // FLabel[4] is slot 2's name, record 2 here. Clicking it marks it blue and makes record 2
    // current in the main window.
    QTest::mouseClick(report().FLabel[4], Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(report().FLabel[4]->ForeColor(), blue);
    EXPECT_EQ(e->store().state().CurrentRecord, 2);
    EXPECT_EQ(e->window().Nameing.at(Name)->text(), "Name 2");

    // The page-number label only takes the mark.
    QTest::mouseClick(report().FLabel[1], Qt::LeftButton, {}, QPoint(2, 2));
    // The mark moves: label 4 gets its own colour back, while the page-number label turns blue and
    // the current record stays 2.
    EXPECT_EQ(report().FLabel[4]->ForeColor(), own);
    EXPECT_EQ(report().FLabel[1]->ForeColor(), blue);
    EXPECT_EQ(e->store().state().CurrentRecord, 2);

    // Pressing a check box clicks its label; the box stays as it was.
    controls::OptionBox *check = report().OptionBox[3];
    ASSERT_TRUE(check);
    // Its value is read first, so the test can show that pressing it changes nothing.
    const quint8 value = check->Value();
    report().Command2[3]->click(); // the last page: Name 7
    QTest::mousePress(check, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(check, Qt::LeftButton, {}, QPoint(3, 3));
    // A press and release on the box count as a click on label 3 and make record 7 current, as a
    // name click would.
    EXPECT_EQ(report().ClickedLabel(), 3);
    EXPECT_EQ(e->store().state().CurrentRecord, 7);
    EXPECT_EQ(check->Value(), value);

    // An empty slot: nothing but the mark.
    QTest::mouseClick(report().FLabel[4], Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(e->store().state().CurrentRecord, 7);
}

TEST_F(ReportWindowTest, ExitWritesTheWindowValuesAndClosingAMaximisedWindowWritesNone)
{
    auto e = openWith(ThreeAPage(), 3);
    ASSERT_TRUE(e);
    // The window values are kept under the app title, in the Settings section, with keys led by
    // the app name. The section is deleted first, so a key found later must have been written by
    // this test.
    const QString app = e->tables().AppTitle, section = QStringLiteral("Settings");
    const QString prefix = e->formState().AppName;
    platform::DeleteSection(app, section);
    e->window().Printreport[0]->trigger();
    // A window closed while maximised writes no size; ReportWidth must still be missing after the
    // close.
    report().showMaximized();
    QCoreApplication::processEvents();
    report().close();
    EXPECT_FALSE(report().isVisible());
    EXPECT_FALSE(platform::GetSetting(app, section, prefix + QStringLiteral("ReportWidth")).isValid());
    // Closing the report puts ButtonShadow on the main window back in view.
    EXPECT_TRUE(e->window().ButtonShadow->isVisible());

    e->window().Printreport[0]->trigger();
    // The Exit menu command writes all four window values: left, top, width and height.
    report().exitxffas->trigger();
    EXPECT_FALSE(report().isVisible());
    for (const char *key : {"ReportLeft", "ReportTop", "ReportWidth", "ReportHeight"})
        EXPECT_TRUE(platform::GetSetting(app, section, prefix + QString::fromLatin1(key)).isValid()) << key;
}

TEST_F(ReportWindowTest, TheToolbarPrintsTheShownPageWithoutTheDialog)
{
    auto e = openWith(ThreeAPage(), 7);
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    // The toolbar picture prints the page in view, here page 1, as one document with one page. The
    // set-up dialog stays hidden throughout.
    report().Image2_Click();
    EXPECT_EQ(printer.documents, 1);
    EXPECT_EQ(printer.pages, 1);
    EXPECT_EQ(printedNames(), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(output->PrintDialog().isHidden());
}

TEST_F(ReportWindowTest, PrintRoundsItsCopiesHalvesToEven)
{
    auto e = openWith(ThreeAPage(), 3);
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    // Copies are rounded half to even: 2.5 gives 2 pages, 3.5 gives 4, and 0 prints nothing. Each
    // copy is one printed page with three names.
    for (const auto &[copies, pages] : {std::pair{"2.5", 2}, std::pair{"3.5", 4}, std::pair{"1", 1}, std::pair{"0", 0}}) {
        // The printer's record is reset per case, so each count covers only that case.
        printer.calls.clear();
        printer.pages = 0;
        const QString text = QString::fromLatin1(copies);
        answer([text](reports::Printformer &dialog) {
            // Frame2 is hidden for Print, which prints a single page; PrintAll's check does not
            // look at it.
            EXPECT_TRUE(dialog.Frame2->isHidden());
            dialog.Copying->setText(text);
        });
        report().PrintM->trigger();
        EXPECT_EQ(printer.pages, pages) << copies;
        EXPECT_EQ(printedNames().size(), 3 * pages) << copies;
    }
}

TEST_F(ReportWindowTest, PrintAllPrintsTheRangeInCollatedCopies)
{
    auto e = openWith(ThreeAPage(), 7);
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    struct Case {
        const char *from, *to, *copies;
        QStringList names;
    };
    const QStringList all = {"1", "2", "3", "4", "5", "6", "7"};
    for (const Case &c : {Case{"2", "2", "1", {"4", "5", "6"}}, Case{"0", "1", "1", {"1", "2", "3"}},
                          Case{"3", "99", "1", {"7"}}, Case{"1", "3", "2", all + all}, Case{"3", "1", "1", {}}}) {
        printer.calls.clear();
        printer.pages = 0;
        QString presetFrom, presetTo;
        reports::Printformer &dialog = output->PrintDialog();
        const QString from = QString::fromLatin1(c.from), to = QString::fromLatin1(c.to),
                      copies = QString::fromLatin1(c.copies);
        answer([&, from, to, copies](reports::Printformer &d) {
            presetFrom = d.Text1[0]->text();
            presetTo = d.Text1[1]->text();
            d.Text1[0]->setText(from);
            d.Text1[1]->setText(to);
            d.Copying->setText(copies);
        });
        report().PrintAllR->trigger();
        // Whatever the case, the dialog opens with the whole range, 1 to 3, and RangeLimit at the
        // report's 3 pages.
        EXPECT_EQ(presetFrom, "1");
        EXPECT_EQ(presetTo, "3");
        EXPECT_EQ(dialog.RangeLimit, 3);
        EXPECT_EQ(printedNames(), c.names) << c.from << "-" << c.to << " x" << c.copies;
    }
    // After these cases the window is left on page 3, not the page it showed before.
    EXPECT_EQ(report().page().PageNumber(), 3) << "the window shows the last page printed";
}

TEST_F(ReportWindowTest, RescaleFitsThePageToThePaperWidth)
{
    // The page is 11625 wide and the paper's scale width is 10000, so fitting the page to the
    // paper scales it to 10000 / 11625, about 0.86.
    auto e = openWith(ThreeAPage(11625), 3);
    ASSERT_TRUE(e);
    platform::RecordingSurface narrow(600, 10720, 15840, 360);
    ASSERT_EQ(narrow.ScaleWidth(), 10000);
    // A second output and window set on the narrow surface; this test does not use the fixture's
    // printer.
    reports::OutputCommands narrowOutput(e->window(), narrow);
    reports::ReportWindows narrowWindows(e->window(), e->store(), e->view(), narrowOutput);
    // The report is started on the narrow surface by ReportStart(0) directly, not by a menu
    // command.
    narrowWindows.window(0)->ReportStart(0);
    reports::Printformer &dialog = narrowOutput.PrintDialog();
    WhenShown(dialog, [&dialog] {
        // PageScl asks for the page to be rescaled to the paper.
        dialog.PageScl->setChecked(true);
        dialog.Copying->setText(QStringLiteral("1"));
        dialog.Command1->click();
    });
    narrowWindows.window(0)->PrintM->trigger();
    // 100 × 10000 / 11625 is about 86.02, so the zoom is 86 percent.
    EXPECT_EQ(narrow.Zoom(), 86);
}

TEST_F(ReportWindowTest, ClosingTheWindowWhilePrintAllComposesCancelsTheDocument)
{
    // 15 records at three a page make 5 pages.
    auto e = openWith(ThreeAPage(), 15);
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    reports::ReportPage &page = report().page();
    // Yield is called while pages are composed. Wrapping it runs the test's step in the middle of
    // a print, and the old hook still runs first so the window keeps working.
    const std::function<void()> yield = page.Yield;
    page.Yield = [&] {
        yield();
        // PageOffset 3 is the start of page 2. Closing there leaves the document part written, so
        // it must be aborted and not finished.
        if (page.PageOffset == 3 && report().isVisible())
            report().close();
    };
    answerRange(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("1"));
    report().PrintAllR->trigger();
    EXPECT_EQ(printer.aborted, 1);
    EXPECT_EQ(printer.documents, 0);
    // The close also clears the busy state and turns the menu back on.
    EXPECT_FALSE(report().busy());
    EXPECT_TRUE(report().menuBar()->isEnabled());
}

TEST_F(ReportWindowTest, WhileAPageIsComposedTheWindowsCommandsWait)
{
    auto e = openWith(ThreeAPage(), 9);
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    reports::ReportPage &page = report().page();
    const std::function<void()> yield = page.Yield;
    int during = 0;
    page.Yield = [&] {
        yield();
        // The check runs only on the first Yield, while the next page is composed.
        if (during++ == 0) {
            EXPECT_FALSE(report().Frame3->isEnabled());
            EXPECT_FALSE(report().menuBar()->isEnabled());
            // A last-page press made while composing is refused, so the window lands on the page
            // the first press asked for.
            report().Command2_Click(3); // a second press is refused
        }
    };
    report().Command2[2]->click();
    // The old hook is put back before the test reads the page, so later composing is not checked.
    page.Yield = yield;
    EXPECT_EQ(names(), QStringList({"Name 4", "Name 5", "Name 6"}));
    EXPECT_TRUE(report().Frame3->isEnabled());
}

// The sample's own "Customer List", one record a page, printed to a PDF
// through the engine's printer.
TEST_F(ReportWindowTest, PrintAllOfTheSamplesReportMakesAPageARecordInAPdf)
{
    // The test reads the PDF back with these two tools and is skipped where either one is missing.
    for (const char *tool : {"pdfinfo", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    auto e = open();
    ASSERT_TRUE(e);
    // Settings kept by earlier runs are cleared, so the print dialog starts from its defaults.
    platform::DeleteSection(e->formState().AppName, QStringLiteral("Settings"));
    fillTo(*e, 10);
    const QString pdf = path(QStringLiteral("report.pdf"));
    // From here the engine's printer writes to this file; the fixture's destructor clears it
    // again.
    platform::Printer::SetPdfOutputForTesting(pdf);
    e->window().Printreport[0]->trigger();
    reports::Report &own = *e->reports().window(0);
    ASSERT_TRUE(own.isVisible());
    reports::Printformer &dialog = e->output().PrintDialog();
    QString presetTo;
    WhenShown(dialog, [&dialog, &presetTo] {
        presetTo = dialog.Text1[1]->text();
        dialog.Command1->click();
    });
    own.PrintAllR->trigger();
    // The first message's text is shown when the print reported something.
    ASSERT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).text.toStdString();
    // With one record a page, 10 records make the default range end at page 10.
    EXPECT_EQ(presetTo, "10");
    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+10\\n"))));
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    qsizetype at = 0;
    for (int n = 1; n <= 10; ++n) {
        // The \b stops "Name 1" from matching inside "Name 10". Searching from the last position
        // found makes the names appear in record order.
        const qsizetype found = text.indexOf(QRegularExpression(QStringLiteral("Name %1\\b").arg(n)), at);
        ASSERT_GE(found, at) << "Name " << n << " in order";
        at = found;
    }
}

namespace {

// A recording PDF writer whose calls outlive it.
struct KeptRecorder : engine::PdfBoxRecorder {
    // The reference points at the test's list, so it must outlive the recorder.
    QStringList &kept;
    // writes is stored in endResult; passing false is how the mail test makes the PDF write fail.
    explicit KeptRecorder(QStringList &into, bool writes = true) : kept(into) { endResult = writes; }
    // The engine destroys the recorder when it is done; copying its calls out then lets the test
    // read them afterwards.
    ~KeptRecorder() override { kept = calls; }
};

// Answers the next file dialog with a name typed in folder.
void AnswerSave(engine::Form2 &w, const QString &folder, const QString &typed)
{
    engine::mailopen &dialog = *w.fileDialog();
    // The folder is set at once, while the name is typed only when the dialog shows. The typed
    // text is then taken as it is, with Command1_1 pressed to accept it.
    dialog.setFolder(folder);
    WhenShown(dialog, [&dialog, typed] {
        dialog.txtSearchSpec->setText(typed);
        dialog.Command1_1->click();
    });
}

} // namespace

TEST_F(ReportWindowTest, SavePdfWritesEveryPageAfterSavingTheChangedRecord)
{
    auto e = openWith(ThreeAPage(), 7, 5);
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    // The record is edited before the save, so the save must store the edit before it composes its
    // pages.
    e->store().LockRecord();
    e->page().setFieldText(Name, QStringLiteral("Edited"));
    QStringList calls;
    reports::ReportPdfCommands &pdf = *windows->pdf(0);
    // Each PDF is written to a recorder instead of a file.
    pdf.MakeBox = [&calls] { return std::make_unique<KeptRecorder>(calls); };
    reports::ReportPage &page = report().page();
    const std::function<void()> yield = page.Yield;
    bool checked = false;
    page.Yield = [&] {
        yield();
        // Only the first Yield is checked, once the save is under way.
        if (checked)
            return;
        checked = true;
        EXPECT_FALSE(report().menuBar()->isEnabled());
        EXPECT_FALSE(report().Frame3->isEnabled());
        EXPECT_TRUE(e->window().progress()->isVisible());
        // While one save runs, both a second save and a page mail return an empty path.
        EXPECT_EQ(pdf.SavePdf(), "") << "a second save is refused";
        EXPECT_EQ(pdf.MailPage(), "");
    };
    QString title, offered;
    // Reads the file dialog's title and the offered name on show. AnswerSave then sets that
    // dialog's folder and typed name.
    WhenShown(*e->window().fileDialog(), [&] {
        title = e->window().fileDialog()->windowTitle();
        offered = e->window().fileDialog()->txtSearchSpec->text();
    });
    AnswerSave(e->window(), dir.path(), "Sales.txt");
    report().SavePDFFile->trigger();
    page.Yield = yield;
    ASSERT_TRUE(checked);
    EXPECT_EQ(title, "Save as PDF");
    EXPECT_EQ(offered, report().windowTitle() + ".pdf");
    EXPECT_EQ(report().SavePDFFile->text(), "Save as PDF...") << "not the Create dialog's caption";
    ASSERT_EQ(messages.shown.size(), 1);
    // The typed "Sales.txt" has its extension replaced, so the file is Sales.PDF in the chosen
    // folder.
    EXPECT_EQ(messages.shown[0].text, "The report was saved as " + QDir(dir.path()).absoluteFilePath("Sales.PDF") + ".");
    EXPECT_TRUE(report().menuBar()->isEnabled());
    EXPECT_FALSE(e->window().progress()->isVisible());

    // Call 1 names the file and call 2 gives the main window's title as the document title. The
    // page is 595 by 842 points.
    EXPECT_EQ(calls.value(1), "FileName(" + QDir(dir.path()).absoluteFilePath("Sales.PDF") + ")");
    EXPECT_EQ(calls.value(2), "DocTitle(" + e->window().windowTitle() + ")");
    EXPECT_TRUE(calls.contains("PageWidth(595)") && calls.contains("PageHeight(842)"));
    // Pages start at offsets 0, 3 and 6; the first needs no NewPage call, which leaves two.
    EXPECT_EQ(calls.filter("NewPage").size(), 2) << "offsets 0, 3 and 6";
    QStringList texts;
    for (const QString &c : calls.filter(QRegularExpression("^DrawTextBox.*,Name |Edited")))
        texts << c.section(',', 6);
    EXPECT_EQ(texts, QStringList({"Name 1)", "Name 2)", "Name 3)", "Name 4)", "Edited)", "Name 6)", "Name 7)"}))
        << "the edit was saved before the pages were composed";
    // Each record's name at 600 twips a slot, 30 points; its check box
    // comes out as an empty text.
    EXPECT_TRUE(calls.contains("DrawTextBox(30,30,230,45,0,2,Name 1)")) << calls.filter("DrawTextBox").join('\n').toStdString();
    // The check box is drawn as an empty text at 4000 twips, 200 points, with twips divided by 20.
    EXPECT_TRUE(calls.contains("DrawTextBox(200,30,265,45,0,2,)"));
    EXPECT_EQ(calls.last(), "EndDocument()");
    // After the save, the window shows the last page written, page 3 at offset 6.
    EXPECT_EQ(page.PageOffset, 6) << "the window shows the last page written";
    EXPECT_EQ(report().Text1->text(), "3");
}

TEST(ReportMailPdf, TheMailedPageIsNamedAfterTheWindowInTheFolder)
{
    // The file name is the window title with "." and "/" taken out, spaces kept and "Report.PDF"
    // added, placed in the given folder.
    EXPECT_EQ(reports::ReportMailPdfPath("/tmp/x/", "Sales 2.0"), "/tmp/x/Sales 20Report.PDF");
    EXPECT_EQ(reports::ReportMailPdfPath("/tmp/x/", "In/Out"), "/tmp/x/InOutReport.PDF");
}

// One record a page over 26 records: the progress moves at the offsets 0,
// 10 and 20, and a Cancel is seen there, keeping the pages written.
TEST_F(ReportWindowTest, CancelInTheProgressWindowEndsTheSaveWithItsPages)
{
    // This uses the unchanged sample, whose report holds one record a page, so 26 records make 26
    // pages.
    auto e = openWith(samples::SampleDefinition(), 26);
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    QStringList calls;
    reports::ReportPdfCommands &pdf = *windows->pdf(0);
    pdf.MakeBox = [&calls] { return std::make_unique<KeptRecorder>(calls); };
    reports::ReportPage &page = report().page();
    const std::function<void()> yield = page.Yield;
    QStringList percents;
    page.Yield = [&] {
        yield();
        // Clicking Cancel unloads the progress form, so a null here means the save is ending.
        engine::Form4 *progress = e->window().progress()->loaded();
        if (!progress)
            return; // Cancel unloaded it
        // Each percentage shown is noted once, in the order it first appears.
        if (!percents.contains(progress->percent()))
            percents << progress->percent();
        // The Cancel is clicked at offset 15 but acts at offset 20, where the progress is next
        // updated. That is why 20 NewPage calls are made.
        if (page.PageOffset == 15)
            progress->Command1->click();
    };
    // A cancelled save still counts as written; the document is ended with the pages it has.
    EXPECT_TRUE(pdf.WriteReport(dir.file("Stopped.PDF")));
    page.Yield = yield;
    EXPECT_EQ(calls.filter("NewPage").size(), 20) << "the pages at the offsets 0 to 20";
    EXPECT_TRUE(percents.contains("0%") && percents.contains("40%")) << percents.join(' ').toStdString();
    EXPECT_EQ(calls.last(), "EndDocument()");
}

TEST_F(ReportWindowTest, ASaveThatCannotBeWrittenIsToldAndClosingTheWindowDropsIt)
{
    auto e = openWith(ThreeAPage(), 7);
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    reports::ReportPdfCommands &pdf = *windows->pdf(0);
    const QString missing = dir.file("missing/Sales.PDF");
    // The folder does not exist, so the write fails. The user is told with the full path, and no
    // file is left behind.
    EXPECT_FALSE(pdf.WriteReport(missing));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(missing));
    EXPECT_FALSE(QFile::exists(missing));

    messages.shown.clear();
    reports::ReportPage &page = report().page();
    const std::function<void()> yield = page.Yield;
    int labels = 0;
    // Counts Yield calls and closes the window on the tenth, partway through the document.
    page.Yield = [&] {
        yield();
        if (++labels == 10)
            report().close();
    };
    const QString closed = dir.file("Closed.PDF");
    EXPECT_FALSE(pdf.WriteReport(closed));
    page.Yield = yield;
    EXPECT_FALSE(QFile::exists(closed)) << "no half-composed pages";
    // A save ended by closing the window returns false, leaves no file and tells the user nothing.
    EXPECT_TRUE(messages.shown.isEmpty()) << "the user closed it: nothing to tell";
    EXPECT_TRUE(report().menuBar()->isEnabled());
}

// The sample's own report, saved and mailed through the engine's own PDF
// writer, read back with the PDF tools and python3's mail parser.
TEST_F(ReportWindowTest, TheSamplesReportSavedAndMailedAsRealFiles)
{
    for (const char *tool : {"pdfinfo", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    definition::AppDefinition d = samples::SampleDefinition();
    // The mail's address comes from the Street field and its display name from Name.
    d.Tail.EmailField = Street;
    d.Tail.EmailNameField = Name;
    auto e = open(d);
    ASSERT_TRUE(e);
    fillTo(*e, 4);
    e->window().Printreport[0]->trigger();
    reports::Report &own = *e->reports().window(0);
    // A name typed without an extension gets ".PDF" added.
    AnswerSave(e->window(), dir.path(), "Customers");
    own.SavePDFFile->trigger();
    const QString saved = dir.file("Customers.PDF");
    ASSERT_EQ(messages.texts(), QStringList{"The report was saved as " + saved + "."});
    messages.shown.clear();
    const QString info = RunTool("pdfinfo", {saved});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+4\\n"))) << info.toStdString();
    // pdfinfo may print the width as 595 or 595.3 points.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.3)? x 842 pts"))) << info.toStdString();
    const QString text = RunTool("pdftotext", {"-layout", saved, "-"});
    // pdftotext puts a form feed between pages, so the four names must fall on four pages in
    // order.
    EXPECT_TRUE(text.contains(QRegularExpression("Name 1.*\\f.*Name 2.*\\f.*Name 3.*\\f.*Name 4",
                                                 QRegularExpression::DotMatchesEverythingOption)))
        << text.toStdString();

    const QString street = e->window().Nameing.at(Street)->text();
    const QString shownName = e->window().Nameing.at(Name)->text();
    // Image1 mails the page shown; the draft is handed to the shell to open, and the test expects
    // just one draft.
    QTest::mouseClick(own.Image1, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(shell.opened.size(), 1) << messages.texts().join('\n').toStdString();
    const QString draft = shell.opened[0];
    EXPECT_TRUE(QFileInfo(draft).fileName().startsWith("Newmail"));
    const QString attached = dir.file("attached.pdf");
    const testsupport::ParsedDraft parsed = testsupport::ParseMailDraft(draft, attached);
    QFile::remove(draft);
    // The values are compared as the parser prints them, in Python quoting, so an empty date reads
    // as ''.
    EXPECT_EQ(parsed.to, "'\"" + shownName + "\"<" + street + ">'");
    EXPECT_EQ(parsed.date, "''");
    EXPECT_EQ(parsed.defects, "[]");
    // The attachment is named after the record number in the main window's Text1, not after the
    // report.
    EXPECT_EQ(parsed.attachments, QStringList{"Record" + e->window().Text1->text() + ".pdf"})
        << "named after the record shown, as every draft's";
    EXPECT_TRUE(RunTool("pdfinfo", {attached}).contains(QRegularExpression("Pages:\\s+1\\n")))
        << "the page shown, alone";
    EXPECT_TRUE(RunTool("pdftotext", {attached, "-"}).contains("Name 4"));
    // The PDF written for the mail in the temp folder is deleted once the draft is made.
    EXPECT_FALSE(QFile::exists(platform::TempFolder() + "Customer ListReport.PDF")) << "the temporary PDF is gone";
}

TEST_F(ReportWindowTest, TheMailsAddressLineAndAFailedPdfWritesNoDraft)
{
    auto e = openWith(ThreeAPage(), 3); // the sample has no address field
    ASSERT_TRUE(e);
    e->window().Printreport[0]->trigger();
    reports::ReportPdfCommands &pdf = *windows->pdf(0);
    QStringList calls;
    // The recorder's EndDocument reports failure, so MailPage makes no draft and returns an empty
    // path, with one message.
    pdf.MakeBox = [&calls] { return std::make_unique<KeptRecorder>(calls, false); };
    EXPECT_EQ(pdf.MailPage(), "");
    EXPECT_TRUE(shell.opened.isEmpty()) << "no draft after a failed PDF";
    ASSERT_EQ(messages.shown.size(), 1);

    // With the engine's own PDF writer the draft is written; its path is returned.
    pdf.MakeBox = [] { return std::make_unique<engine::PdfDocumentBox>(); };
    const QString draft = pdf.MailPage();
    ASSERT_FALSE(draft.isEmpty());
    const QByteArray text = testsupport::ReadAll(draft);
    QFile::remove(draft);
    // The sample sets no email field, so the headers come out with empty values and no To line,
    // and the body ends by closing the last MIME part.
    EXPECT_TRUE(text.startsWith("Reply-To: \r\nFrom: \r\nSubject: Attached, \r\nDate: \r\n")) << "no To line";
    EXPECT_TRUE(text.endsWith("--NextMimePart--\r\n"));
}

} // namespace reportstest
