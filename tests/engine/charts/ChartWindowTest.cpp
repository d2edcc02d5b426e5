// The sample's chart and statistics windows, opened from the Search menu
// as a user opens them, looked at view by view and printed to a PDF.

#include "engine/charts/ChartCommands.h"
#include "engine/charts/ChartMath.h"
#include "engine/charts/ChartWindow.h"
#include "engine/charts/PieControl.h"
#include "engine/recordpage/Form2Page.h"
#include "engine/reports/Printformer.h"
#include "platform/Printer.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "recordstore/RecordStore.h"
#include "tests/engine/reports/PrintFixture.h"

#include <QAction>
#include <QPointer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace chartstest {

namespace {

// Field indexes in the sample form: FocusIndex uses them, as do setComboText for Country and
// setFieldText for Amount.
constexpr int Amount = 5;
constexpr int Country = 1;

class ChartWindowTest : public reportstest::SampleOutput {
protected:
    // Clears the PDF redirection so that printing in later tests is unaffected.
    ~ChartWindowTest() override { platform::Printer::SetPdfOutputForTesting({}); }

    // The sample with a record for each country and amount given.
    std::unique_ptr<engine::Engine> typed(const QStringList &countries, const QStringList &amounts)
    {
        // open() can fail; the null engine is returned so the caller's ASSERT_TRUE reports it.
        auto e = open();
        if (!e)
            return e;
        recordstore::RecordStore &store = e->store();
        for (qsizetype i = 0; i < countries.size(); ++i) {
            // The sample opens on a record already, so only the second and later entries need
            // NewRecord.
            if (i > 0) {
                EXPECT_TRUE(store.NewRecord());
            }
            store.LockRecord();
            e->page().setComboText(Country, countries[i]);
            // QStringList::value gives an empty text past the end, so an empty amounts list leaves
            // Amount blank.
            e->page().setFieldText(Amount, amounts.value(i));
            EXPECT_TRUE(store.SaveRecord());
        }
        // Drops messages from typing, so a test sees only the ones the chart raises.
        messages.shown.clear();
        return e;
    }
    charts::PieCh *chartOf(engine::Engine &e, int kind, int index, bool statistics = false)
    {
        // The menu commands chart the field in focus, so the focus kind and index are set before
        // triggering.
        e.formState().FocusKind = kind;
        e.formState().FocusIndex = index;
        const size_t before = e.charts().Windows().size();
        if (statistics)
            e.window().Statstical->trigger();
        else
            e.window().ChartMenu->trigger();
        const std::vector<charts::PieCh *> windows = e.charts().Windows();
        // No new window means the command refused this field.
        if (windows.size() == before)
            return nullptr;
        QPointer<charts::PieCh> w = windows.back();
        [[maybe_unused]] const bool done =
            QTest::qWaitFor([w] { return !w || w->Drawn() || (w->ChartStarted() && w->isHidden()); }, 5000);
        return w.data();
    }
    static QStringList Row(charts::PieCh &w, int row)
    {
        // Legend rows are indexed from 1, so Row(w, 1) is the first category.
        return {w.Label1[size_t(row)]->text(), w.Label2[size_t(row)]->text(), w.Label3[size_t(row)]->text()};
    }
};

} // namespace

TEST_F(ChartWindowTest, TheChartOfCountryShowsItsLegendAndEveryView)
{
    auto e = typed({"France", "Italy", "France", "Spain", "France"}, {});
    ASSERT_TRUE(e);
    charts::PieCh *w = chartOf(*e, 2, Country);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->Drawn());
    // France counts 3 of 5 = 60%. Spain and Italy tie at 1; sorted Italy precedes Spain, and the
    // later key comes first among equal counts.
    EXPECT_EQ(Row(*w, 1), QStringList({"France", " 3", "60.00%"}));
    EXPECT_EQ(Row(*w, 2), QStringList({"Spain", " 1", "20.00%"}));
    EXPECT_EQ(Row(*w, 3), QStringList({"Italy", " 1", "20.00%"}));
    // Only three categories, so the fourth legend row stays hidden.
    EXPECT_FALSE(w->Label1[4]->isVisible());
    EXPECT_TRUE(w->chrtprnt->isEnabled());

    // The views switch without counting again; each shows a drawing.
    w->ChartType_Click(1);
    EXPECT_TRUE(w->Pie2->isHidden());
    EXPECT_TRUE(w->BlackoutArea->isHidden());
    EXPECT_TRUE(w->Frame1->isHidden());
    // View 1 draws onto Canvas's pixmap, which is then read back pixel by pixel.
    const QImage flat = w->Canvas->pixmap().toImage();
    EXPECT_EQ(flat.pixelColor(210 + 100, 210 - 5).rgb() & 0xFFFFFF, 0x0000FFu) << "row 1's slice, blue, from 3 o'clock";
    w->ChartType_Click(2);
    EXPECT_TRUE(w->Pie2->isVisible());
    // View 2 gets the same shares as percentages, in legend order.
    EXPECT_EQ(w->Pie2->PieValues(), std::vector<double>({60, 20, 20}));
    EXPECT_TRUE(w->BlackoutArea->isVisible()) << "the flat pie is covered";
    // Pie2 is sized one pixel wider and 15 taller than its pie's drawing area.
    EXPECT_EQ(w->Pie2->size(), QSize(w->Pie2->PieChartWidth() + 1, w->Pie2->PieChartHeight() + 15));
    // The first slice, 0 to 60 percent, half-way out at 30 percent.
    const QPointF firstSlice = charts::PercentPoint(30, w->Pie2->PieChartWidth() / 2.0, w->Pie2->PieChartHeight() / 2.0) +
                               QPointF(w->Pie2->PieChartWidth() / 4.0, w->Pie2->PieChartHeight() / 4.0);
    EXPECT_EQ(w->Pie2->Image().pixel(firstSlice.toPoint()), qRgb(0, 0, 255));
    EXPECT_EQ(w->Pie1->PieValues(), std::vector<double>({60, 20, 20})) << "the bars of the same shares";
    // Choosing view 3 checks its button and unchecks view 1's, and the legend still shows France's
    // count.
    w->ChartType_Click(3);
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_TRUE(w->ChartType[3]->isChecked());
    EXPECT_FALSE(w->ChartType[1]->isChecked());
    EXPECT_EQ(Row(*w, 1)[1], " 3");
}

TEST_F(ChartWindowTest, StatisticsOfAmountShowTheirLinesAndBands)
{
    QStringList amounts;
    for (int i = 1; i <= 10; ++i)
        amounts << QString::number(i);
    auto e = typed(QStringList(10, QStringLiteral("France")), amounts);
    ASSERT_TRUE(e);
    // Kind 1 with Amount, through the Statistics command rather than the chart one.
    charts::PieCh *w = chartOf(*e, 1, Amount, true);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->Statistics());
    const std::array<QString, 4> lines = w->Statistics()->Lines(e->formState().StatisticsTexts);
    // For amounts 1 to 10: mean 5.5, sum 55, sample standard deviation √(82.5/9) ≈ 3.028, and
    // 3.028 / 5.5 ≈ 55.048%.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" 5.500")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" 55")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" 3.028")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(" 55.048%")));
    // The first band covers values up to 1: one amount, 10% of ten.
    EXPECT_EQ(Row(*w, 1), QStringList({" <=1", "1", "10.00%"}));
    EXPECT_EQ(w->Client->palette().color(QPalette::Window), QColor(255, 255, 192));
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_FALSE(w->Frame1->pixmap().isNull());
}

// Large amounts make a long sum line: its right-hand text still stands
// whole inside the panel, clear of the left-hand one.
TEST_F(ChartWindowTest, StatisticsLinesOfLargeAmountsStayInsideThePanel)
{
    auto e = typed(QStringList(5, QStringLiteral("France")),
                   {QStringLiteral("12.5"), QStringLiteral("1234567.89"), QStringLiteral("0.5"),
                    QStringLiteral("-300"), QStringLiteral("98765432.1")});
    ASSERT_TRUE(e);
    charts::PieCh *w = chartOf(*e, 1, Amount, true);
    ASSERT_TRUE(w && w->Statistics());
    const QImage panel = w->Frame1->pixmap().toImage();
    ASSERT_FALSE(panel.isNull());
    // Every text row is drawn, and none reaches the panel's right edge.
    const QRgb back = qRgb(255, 255, 192);
    // Reports whether any pixel in the column range x0..x1 and row range y0..y1 differs from the
    // panel's background colour.
    const auto inked = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (panel.pixel(x, y) != back)
                    return true;
        return false;
    };
    // The last three columns of the two 16-pixel text rows must be blank.
    EXPECT_FALSE(inked(panel.width() - 3, panel.width(), 0, 32)) << "a text runs off the panel";
    // Each row's two texts stand apart: two inked runs with a wide blank
    // between them (the blanks inside a text are narrower).
    for (int row = 0; row < 2; ++row) {
        const int top = row * 16 + 2, bottom = top + 10;
        // blank starts at 12 so that the first inked column opens a run. Later, a run counts only
        // after at least 12 blank columns, so the narrower gaps inside a text do not split it.
        int runs = 0, blank = 12;
        for (int x = 0; x < panel.width(); ++x) {
            if (!inked(x, x + 1, top, bottom)) {
                ++blank;
                continue;
            }
            runs += blank >= 12;
            blank = 0;
        }
        EXPECT_EQ(runs, 2) << "row " << row;
    }
}

TEST_F(ChartWindowTest, ValuesThatAddUpToZeroCloseTheStatistics)
{
    // 5 and -5 add up to 0, which closes the statistics window instead of showing it.
    auto e = typed({"France", "Italy"}, {"5", "-5"});
    ASSERT_TRUE(e);
    QPointer<charts::PieCh> w = chartOf(*e, 1, Amount, true);
    // Lets queued events run before checking the window.
    QTest::qWait(20);
    EXPECT_TRUE(!w || !w->isVisible());
    // The window must also be removed from the engine's list, not just hidden, within 2 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return e->charts().Windows().empty(); }, 2000)) << "the window is gone";
}

TEST_F(ChartWindowTest, ANumberFieldOffersOnlyItsBarChartAndWindowsOpenStaggered)
{
    auto e = typed({"France", "Italy", "Spain"}, {"50", "30", "20"});
    ASSERT_TRUE(e);
    charts::PieCh *first = chartOf(*e, 1, Amount);
    ASSERT_TRUE(first);
    // A number field hides both category views and offers only view 3 and printing.
    EXPECT_FALSE(first->ChartType[1]->isVisible());
    EXPECT_FALSE(first->ChartType[2]->isVisible());
    EXPECT_TRUE(first->ChartType[3]->isVisible());
    EXPECT_TRUE(first->chrtprnt->isVisible());
    EXPECT_FALSE(first->CategoryChart());
    EXPECT_TRUE(first->Frame1->isVisible());
    EXPECT_EQ(first->Pie1->PieValues(), std::vector<double>({50, 30, 20}));
    // Pie1 reaches its full drawn width of Px(9735) + Px(4000).
    EXPECT_EQ(first->Pie1->width(), platform::Px(9735) + platform::Px(4000)) << "the bars were drawn to the end";
    // The panel's title names the field after the caption, ending at the bars' right edge.
    const QString tag = e->window().Nameing.at(Amount)->Tag;
    EXPECT_EQ(first->PanelTitle->text(), e->window().windowTitle() + " : " + tag);
    EXPECT_EQ(first->PanelTitle->parentWidget(), first->Frame1);
    // The title ends where the bars end, 60 + 9735 from the panel's left.
    EXPECT_EQ(first->PanelTitle->geometry().right() + 1, platform::Px(60 + 9735));
    EXPECT_TRUE(first->PanelTitle->isVisible());
    EXPECT_LE(first->PanelTitle->mapTo(first, QPoint(0, first->PanelTitle->height())).y(), first->height())
        << "the title is not cut by the window's edge";
    charts::PieCh *second = chartOf(*e, 2, Country);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->PanelTitle->text(), e->window().windowTitle()) << "a combo box's chart has the caption alone";
    // Each new chart window opens Px(100) right of and below the previous one.
    EXPECT_EQ(second->pos() - first->pos(), QPoint(platform::Px(100), platform::Px(100)));

    // A memo box has no chart, and one record none either.
    EXPECT_FALSE(chartOf(*e, 4, 1));
}

TEST_F(ChartWindowTest, ClosingTheWindowWhileTheBarsGrowEndsThem)
{
    auto e = typed({"France", "Italy", "Spain"}, {"50", "30", "20"});
    ASSERT_TRUE(e);
    // Focus and menu are handled directly, not through chartOf, which would wait for the drawing
    // to finish.
    e->formState().FocusKind = 1;
    e->formState().FocusIndex = Amount;
    e->window().ChartMenu->trigger();
    ASSERT_FALSE(e->charts().Windows().empty());
    QPointer<charts::PieCh> w = e->charts().Windows().back();
    ASSERT_FALSE(w->ChartStarted()) << "the drawing starts once the window is shown";
    // The user closes the window at the bars' first yield; the window's own
    // look after that yield ends them.
    int yields = 0;
    // Keeps the original yield so the wrapper can delegate to it after closing the window.
    const std::function<bool()> own = w->Pie1->Yield;
    charts::PieCh *window = w.data();
    // On the first yield the wrapper closes the window and then calls the original yield, which
    // sees the window closed.
    w->Pie1->Yield = [&yields, own, window] {
        if (++yields == 1)
            window->close();
        return own();
    };
    EXPECT_TRUE(QTest::qWaitFor([&w] { return !w; }, 5000)) << "the window is deleted after the drawing ended";
    // Exactly one yield shows the bars stopped right after the close rather than drawing on.
    EXPECT_EQ(yields, 1);
    EXPECT_TRUE(e->charts().Windows().empty());
}

TEST_F(ChartWindowTest, PrintingThePieViewGivesAPageACopy)
{
    // Reading the PDF needs pdfinfo and pdftotext; without them the test is skipped.
    for (const char *tool : {"pdfinfo", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    auto e = typed({"France", "Italy", "France"}, {});
    ASSERT_TRUE(e);
    // Removes the app's stored Settings section before the chart opens.
    platform::DeleteSection(e->formState().AppName, QStringLiteral("Settings"));
    charts::PieCh *w = chartOf(*e, 2, Country);
    ASSERT_TRUE(w);
    w->ChartType_Click(1);
    const QString pdf = path(QStringLiteral("chart.pdf"));
    platform::Printer::SetPdfOutputForTesting(pdf);
    reports::Printformer &dialog = e->output().PrintDialog();
    // When the print dialog appears, it asks for 2 copies and clicks Command1; chrtprnt's trigger
    // returns after that.
    reportstest::WhenShown(dialog, [&dialog] {
        dialog.Copying->setText(QStringLiteral("2"));
        dialog.Command1->click();
    });
    w->chrtprnt->trigger();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    // Each copy is a document of its own: the last one is in the file.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished();
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(QStringLiteral("France")));
    // France is 2 of 3, which is 66.67%.
    EXPECT_TRUE(words.contains(QStringLiteral("66.67%")));

    // The other views print the window's picture, one document a copy.
    charts::ChartCommands recorded(e->window(), e->store(), e->view(), *output);
    e->formState().FocusKind = 2;
    e->formState().FocusIndex = Country;
    QPointer<charts::PieCh> shown = recorded.Open(0);
    ASSERT_TRUE(QTest::qWaitFor([shown] { return shown && shown->Drawn(); }, 5000));
    shown->ChartType_Click(3);
    reports::Printformer &own = output->PrintDialog();
    reportstest::WhenShown(own, [&own] {
        own.Copying->setText(QStringLiteral("3"));
        own.Command1->click();
    });
    shown->chrtprnt->trigger();
    // Three copies give three documents. The last call draws the picture scaled to the page width,
    // within a pixel.
    EXPECT_EQ(printer.documents, 3);
    ASSERT_FALSE(printer.calls.isEmpty());
    EXPECT_EQ(printer.calls.last().what, "picture");
    EXPECT_NEAR(printer.calls.last().box.width(), printer.ScaleWidth(), 1) << "scaled to the page width";
}

} // namespace chartstest
