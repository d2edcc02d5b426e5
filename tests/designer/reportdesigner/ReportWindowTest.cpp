/*
 * Drives the report designer's window through the fixture: closing and reopening, the saved window
 * size, scroll ranges, filling lists on activation, adding, selecting and relinking labels, the
 * assemble commands, the page-size dialog, window lifetime, area selection and snapping on a
 * locked page. Modal dialogs are handled either by replacing the window's RunWizard or AskPageSize
 * hook, or by a zero-delay timer that acts on the active modal widget once its event loop runs.
 * Expected texts take the fixture's "T" and number form unless a test loads the English language
 * file.
 */
#include "designer/reportdesigner/ReportWindows.h"
#include "designer/reportdesigner/Wizard.h"

#include "ReportTestDesign.h"

#include "controls/DepthScroll.h"
#include "definition/LanguageFile.h"
#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"
#include "designer/propertybar/Form17.h"
#include "designer/propertybar/LayoutUnits.h"
#include "designer/reportlayouts/ReportPage.h"
#include "platform/MsgBox.h"
#include "platform/Units.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::reportdesigner;
using reporttest::PlaceField;

#include "ReportWindowFixture.h"

using reporttest::Fixture;

TEST(ReportWindow, ClosingHidesAndKeepsTheReport)
{
    Fixture f;
    ReportWindow &w = f.window();
    w.show();
    w.Form_Activate();
    f.Choose("T121 F0012");
    ASSERT_EQ(f.report().ReportLabelCount, 1);
    EXPECT_TRUE(f.state.DesignModified) << "adding marks the design changed";
    // Closing only hides the window: Show brings back the same object with its label and its view
    // intact.
    w.close();
    EXPECT_TRUE(w.isHidden());
    f.windows.Show(0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(&f.windows.Window(0), &w);
    EXPECT_EQ(f.report().ReportLabelCount, 1);
    EXPECT_EQ(f.report().FLabel[0].Caption, "F12,0");
    EXPECT_EQ(w.Picture1()->LabelViews().size(), 1u);

    // The window keeps a floor of 4000 twips in pixels, so a 100 by 100 resize is raised to at
    // least that.
    const int smallest = platform::TwipsToPixelsRounded(4000);
    w.resize(100, 100);
    EXPECT_GE(w.width(), smallest);
    EXPECT_GE(w.height(), smallest);
}

// The report window's size is saved with the design, so that the
// application's report opens as large as the author left it, and the
// design opened again shows its report window at that size.
TEST(ReportWindow, TheWindowSizeIsSavedWithTheDesign)
{
    Fixture f;
    ReportWindow &w = f.window();
    // A new report stores the window's opening size in twips: 12210 wide and 5400 high.
    EXPECT_EQ(f.report().WindowWidth, 12210.0f) << "a new report keeps the window's opening size";
    EXPECT_EQ(f.report().WindowHeight, 5400.0f);
    w.show();
    w.resize(700, 450);
    QTRY_COMPARE(w.size(), QSize(700, 450));
    const double twips = platform::TwipsPerPixel();

    testsupport::TempDir dir;
    std::optional<Design> back = reporttest::SavedAndOpened(f.design, dir);
    ASSERT_TRUE(back);
    const Report &read = back->ReportDesigners[0];
    // A saved size is pixels times twips per pixel, kept as a float, so 700 pixels become
    // float(700 * TwipsPerPixel()).
    EXPECT_EQ(read.WindowWidth, float(700 * twips));
    EXPECT_EQ(read.WindowHeight, float(450 * twips));

    DesignerState state;
    ReportWindows reopened(*back, state, ReportTexts{});
    // Windows built over the opened design turn the stored twips back into the same 700 by 450
    // pixels.
    EXPECT_EQ(reopened.Window(0).size(), QSize(700, 450));
}

TEST(ReportWindow, ScrollBarsAndPagePosition)
{
    Fixture f;
    f.report().PageWidth = 100;
    f.report().PageHeight = 100;
    ReportWindow &w = f.window();
    w.show();
    w.resize(600, 500);
    // A 100 by 100 page in a 600 by 500 window lets the scroll minimum go negative; the vertical
    // value of -80 places the page at y 80, as the position check shows.
    EXPECT_EQ(w.HScroll1()->ValueMin(), -12);
    EXPECT_EQ(w.VScroll1()->ValueMin(), -80);
    EXPECT_EQ(w.VScroll1()->Value(), -80);
    EXPECT_EQ(w.HScroll1()->ValueMax(), 1) << "a page smaller than the window";
    EXPECT_EQ(w.VScroll1()->ValueMax(), 1);
    EXPECT_EQ(w.Picture1()->pos(), QPoint(0, 80));
    // The page's top follows the negated vertical value, so 0 puts it at the top.
    w.VScroll1()->setValue(0);
    EXPECT_EQ(w.Picture1()->y(), 0);

    f.report().PageHeight = 1000;
    w.resize(600, 400);
    // With a 1000-pixel page, the vertical maximum is the page height less the bar's height, the
    // part that cannot be shown at once.
    EXPECT_EQ(w.VScroll1()->ValueMax(), 1000 - w.VScroll1()->height());
}

TEST(ReportWindow, ActivationFillsEachListOnceAndDrawsTheGrid)
{
    Fixture f;
    f.report().PageWidth = 800;
    ReportWindow &w = f.window();
    f.state.SnapOn = -1;
    f.state.GridStep = 10;
    f.state.ScaleUnit = UnitMillimetres;
    f.design.Form8.Fonttext = "Courier";
    f.design.Settings.UiCharset = 161;
    w.Form_Activate();
    // A second activation must not add entries again; the four counted are named in the message.
    w.Form_Activate();
    EXPECT_EQ(w.Fieldnumber()->count(), 4) << "free text, Record-ID, field 12, check box 0";
    EXPECT_EQ(w.List1()->count(), 3);
    EXPECT_EQ(w.Sc()->text(), "Millimeters");
    EXPECT_EQ(w.windowTitle(), "T126 0");
    EXPECT_EQ(w.Action("Default")->text(), "T54");
    EXPECT_EQ(w.Action("AssList")->text(), "T54 2");
    EXPECT_EQ(f.report().LabelModel.Font.Name, "Courier");
    EXPECT_EQ(f.report().LabelModel.Font.CharSet, 161);

    const controls::DrawingLayer &layer = w.Picture1()->Layer();
    // With snapping on and a 10-pixel step, grid dots fall at multiples of 10 across the 800-pixel
    // page, so (0,0) and (790,20) are black and (5,0), between dots, stays white.
    EXPECT_EQ(layer.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(layer.pixel(790, 20), 0xFF000000u);
    EXPECT_EQ(layer.pixel(5, 0), 0xFFFFFFFFu);

    f.state.SnapOn = 0;
    w.Form_Activate();
    EXPECT_EQ(w.Picture1()->Layer().pixel(0, 0), 0xFFFFFFFFu) << "no dots without snapping";
}

TEST(ReportWindow, ActivatingTheShownWindowRebuildsTheLists)
{
    Fixture f;
    ReportWindow &w = f.window();
    f.windows.Show(0);
    // Window activation is asynchronous and some platforms never grant it; the test then skips
    // rather than fails.
    if (!QTest::qWaitForWindowActive(&w))
        GTEST_SKIP() << "this platform does not activate windows";
    EXPECT_EQ(w.Fieldnumber()->count(), 4);
    // A field added while the window is active shows up only after the window loses and regains
    // activation, raising the count from 4 to 5.
    PlaceField(f.design, 13, 0, "More");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.Fieldnumber()->count(), 5);
}

TEST(ReportWindow, TheSliderRebindsAndTypingChangesNothing)
{
    Fixture f;
    ReportWindow &w = f.window();
    w.show();
    w.Form_Activate();
    f.Choose("T121 F0012");
    f.Choose("T121 F0012");
    // Choosing does not reuse an existing label: each pick adds one.
    EXPECT_EQ(f.report().ReportLabelCount, 2) << "the same entry twice adds two labels";
    // The slider rewrites the slot of the newest label, which updates its caption, its tooltip and
    // the box's shown text.
    w.FieldRecord()->setValue(3);
    EXPECT_EQ(f.report().FLabel[1].Caption, "F12,3");
    EXPECT_EQ(f.report().FLabel[1].ToolTipText, "Amount F12,3");
    EXPECT_EQ(w.Fieldnumber()->currentText(), "T121 F12,3");

    // Pressing label 0 selects it and shows its slot on the slider.
    f.report().FLabel[0].Place.Top = 300;
    // NewZ rebuilds the page's label views from the places, so the click at (15,305) meets label 0
    // at its new top of 300.
    w.NewZ();
    f.Click(QPoint(15, 305));
    EXPECT_EQ(f.report().ReportSelectedLabel, 0);
    EXPECT_EQ(f.report().FLabel[0].BackColor, 0x8000000Fu);
    EXPECT_EQ(f.report().FLabel[1].BackColor, 0xF3F3F3u);
    EXPECT_EQ(w.FieldRecord()->Value(), 0);
    f.state.DesignModified = false;
    // Pressing a label that is already selected must not mark the design changed.
    f.Click(QPoint(15, 305));
    EXPECT_FALSE(f.state.DesignModified) << "selecting changes nothing";

    const QString shown = w.Fieldnumber()->currentText();
    // The box takes typed text, but Return neither adds a label nor changes the shown entry.
    QTest::keyClicks(w.Fieldnumber(), "xyz");
    QTest::keyClick(w.Fieldnumber(), Qt::Key_Return);
    EXPECT_EQ(w.Fieldnumber()->currentText(), shown);
    EXPECT_EQ(f.report().ReportLabelCount, 2);
}

TEST(ReportWindow, ARightPressOnALabelOffersTheRelinkList)
{
    Fixture f;
    ReportWindow &w = f.window();
    w.show();
    w.Form_Activate();
    f.Choose("Label...");
    // A free text label has source -1.
    ASSERT_EQ(f.report().ReportLabelSource[0], -1);
    f.Press(QPoint(12, 197), Qt::RightButton);
    ASSERT_TRUE(w.List1()->isVisible());
    EXPECT_TRUE(w.FieldRecord()->isHidden()) << "a free text has no slot";
    QListWidgetItem *field = w.List1()->item(1);
    ASSERT_EQ(field->text(), "T121 F0012");
    const QRect at = w.List1()->visualItemRect(field);
    // Clicking the field entry relinks the label to field 12 and closes the list; the caption then
    // has a space after the comma, unlike one added by choosing.
    QTest::mouseClick(w.List1()->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_TRUE(w.List1()->isHidden());
    EXPECT_EQ(f.report().FLabel[0].Caption, "F12, 0");
    EXPECT_EQ(f.report().ReportLabelSource[0], 12);
}

TEST(ReportWindow, AssembleAndAssembleListRebuildThePage)
{
    Fixture f;
    f.report().PageWidth = 800;
    f.report().PageHeight = 1000;
    ReportWindow &w = f.window();
    w.show();
    // Default assembles the fixture's report into two labels and marks the design changed.
    w.Action("Default")->trigger();
    EXPECT_EQ(f.report().ReportLabelCount, 2);
    EXPECT_EQ(f.report().FLabel[1].Caption, "F12, 1");
    EXPECT_TRUE(f.state.DesignModified);

    int shown = 0;
    // The hook stands in for the modal chooser: it checks that the first list holds 15 entries,
    // then picks R0 and F12.
    w.RunWizard = [&](Wizard &chooser) {
        ++shown;
        EXPECT_EQ(chooser.SelectTpe(0)->count(), 2 + 12 + 1) << "empty, R0, F1 to F12, K0";
        chooser.SelectTpe(0)->setCurrentText("R0");
        chooser.SelectTpe(2)->setCurrentText("F12");
    };
    // Set after the last window() call, so the fixture does not put back its own measure.
    w.Measure = [](const FontSetting &, const QString &) { return QSizeF(10, 16); };
    w.Action("AssList")->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(f.report().ReportLabelCount, 120) << "60 rows of two columns";
    EXPECT_EQ(f.report().FLabel[1].Caption, "F12, 1");
    EXPECT_EQ(w.Picture1()->LabelViews().size(), 120u);
}

// Escape backs out of the report window's dialogs and leaves the report as
// it was: the column chooser builds no list over the page, and a size typed
// into "Page Size..." is not taken.
TEST(ReportWindow, EscapeInItsDialogsLeavesTheReportAsItWas)
{
    Fixture f;
    f.report().PageWidth = 800;
    f.report().PageHeight = 1000;
    ReportWindow &w = f.window();
    w.show();
    // Queued before the modal chooser runs, so it fires inside the dialog's event loop: it picks
    // R0 and clicks F1, which builds a list; Default then brings the report back to two labels.
    QTimer::singleShot(0, [] {
        auto *chooser = qobject_cast<Wizard *>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->SelectTpe(0)->setCurrentText("R0");
        QTest::mouseClick(chooser->F1(), Qt::LeftButton);
    });
    w.Action("AssList")->trigger();
    ASSERT_GT(f.report().ReportLabelCount, 2);
    w.Action("Default")->trigger();
    ASSERT_EQ(f.report().ReportLabelCount, 2);
    // Cleared so the checks at the end show that backing out marks nothing changed.
    f.state.DesignModified = false;

    bool chooserClosed = false, sizeClosed = false;
    QTimer::singleShot(0, [&] {
        auto *chooser = qobject_cast<Wizard *>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->SelectTpe(1)->setCurrentText("F12");
        // The lists take no other key, but Escape in one, where the focus
        // is when the chooser opens, backs out of it.
        chooser->SelectTpe(1)->setFocus();
        QTest::keyClick(chooser->SelectTpe(1), Qt::Key_Escape);
        chooserClosed = chooser->isHidden();
        // Hiding ends the modal loop even if Escape did not, so a failure shows in chooserClosed
        // instead of hanging the test.
        chooser->hide();
    });
    w.Action("AssList")->trigger();
    QTimer::singleShot(0, [&] {
        auto *size = qobject_cast<Form17 *>(QApplication::activeModalWidget());
        ASSERT_NE(size, nullptr);
        size->Fwidth()->selectAll();
        // 300 is typed over the width before Escape, so the later width check shows the typed
        // value was dropped.
        QTest::keyClicks(size->Fwidth(), "300");
        QTest::keyClick(size->Fwidth(), Qt::Key_Escape);
        sizeClosed = size->isHidden();
        size->hide();
    });
    w.Action("PaperSize")->trigger();

    EXPECT_TRUE(chooserClosed);
    EXPECT_TRUE(sizeClosed);
    EXPECT_EQ(f.report().ReportLabelCount, 2) << "no list built";
    EXPECT_EQ(f.report().FLabel[1].Caption, "F12, 1");
    EXPECT_EQ(f.report().PageWidth, 800);
    EXPECT_EQ(f.report().PageHeight, 1000);
    EXPECT_FALSE(f.state.DesignModified);
}

// With the English file that ships, the Edit menu names its two assembling
// commands, and the list's chooser bears the second name.
TEST(ReportWindow, ShippedEnglishNamesTheAssembleCommands)
{
    // ENGLISH_LANGUAGE_FILE is the build's path to the shipped English file; its texts replace the
    // fixture's numbered ones before the window is fetched.
    const definition::LanguageFile english = definition::LoadLanguageFile(QStringLiteral(ENGLISH_LANGUAGE_FILE));
    Fixture f;
    f.windows.Texts().LangText = [&english](int n) { return english.text(n); };
    ReportWindow &w = f.window();
    w.Form_Activate();
    EXPECT_EQ(w.Action("Default")->text(), "Assemble");
    EXPECT_EQ(w.Action("AssList")->text(), "Assemble List...");
    QString title;
    // The hook only records the title, so no list is built.
    w.RunWizard = [&title](Wizard &chooser) { title = chooser.windowTitle(); };
    w.Action("AssList")->trigger();
    EXPECT_EQ(title, "Assemble List...");
}

TEST(ReportWindow, PaperSizeInMillimetresGivesBackTheSamePage)
{
    // Runs under an English and a German locale, since the page size is shown with the locale's
    // decimal point.
    for (const QLocale &locale : {testsupport::English(), testsupport::German()}) {
        testsupport::LocaleScope scope(locale);
        Fixture f;
        f.state.ScaleUnit = UnitMillimetres;
        ReportWindow &w = f.window();
        QString width, height;
        w.AskPageSize = [&](const QString &wt, const QString &ht) {
            width = wt;
            height = ht;
            return std::pair{wt, ht};
        };
        w.Action("PaperSize")->trigger();
        const QString point = locale.decimalPoint();
        // The fixture's 775 by 1000 pixel page shows as 205.0521 by 264.5833 millimetres with four
        // decimals; handing those back gives the same pixels and no change.
        EXPECT_EQ(width, "205" + point + "0521");
        EXPECT_EQ(height, "264" + point + "5833");
        EXPECT_EQ(f.report().PageWidth, 775);
        EXPECT_EQ(f.report().PageHeight, 1000);
        EXPECT_FALSE(f.state.DesignModified) << "the same page is no change";

        // 100 mm becomes 378 pixels, while a height that is not a number becomes 0, and the design
        // counts as changed.
        w.AskPageSize = [](const QString &, const QString &) { return std::pair{QString("100"), QString("x")}; };
        w.Action("PaperSize")->trigger();
        EXPECT_EQ(f.report().PageWidth, 378);
        EXPECT_EQ(f.report().PageHeight, 0);
        EXPECT_TRUE(f.state.DesignModified);
    }
}

TEST(ReportWindows, ClosingForGoodMakesNewWindows)
{
    Fixture f;
    AddReport(f.design, "Second");
    // OpenAll builds a window for each of the two reports; CloseAll destroys them, so no window
    // remains for report 0, unlike close, which only hides.
    f.windows.OpenAll(2);
    EXPECT_EQ(f.windows.Count(), 2);
    f.windows.CloseAll();
    EXPECT_EQ(f.windows.Count(), 0);
    EXPECT_EQ(f.windows.Existing(0), nullptr);
}

TEST(ReportWindow, ChoosingAnEntryEndsARunningAreaSelectionFirst)
{
    Fixture f;
    ReportWindow &w = f.window();
    w.show();
    w.Form_Activate();
    // This tool button starts an area selection, whose frame the drag then shows.
    w.Tool("LOckBttn_2")->click();
    f.Drag({QPoint(10, 10), QPoint(100, 100)});
    ASSERT_TRUE(w.FrameShown());
    // Choosing an entry first ends the selection and returns to label mode, and the new label is
    // enabled.
    f.Choose("T121 F0012");
    EXPECT_FALSE(w.FrameShown());
    EXPECT_FALSE(w.AreaToolOn());
    EXPECT_EQ(f.desk().ReportEditMode, ModeLabel);
    EXPECT_TRUE(f.report().FLabel[0].Enabled);
}

TEST(ReportWindow, ALockedPageStillSnapsAPressedLabel)
{
    Fixture f;
    ReportWindow &w = f.window();
    w.show();
    const int i = AddReportLabel(f.report(), 3, 1);
    f.report().FLabel[std::size_t(i)].Visible = true;
    f.report().FLabel[std::size_t(i)].Place = Rect{23, 17, 96, 14};
    w.NewZ();
    // Controls are locked, then grid snapping is turned on with a 10-pixel step.
    w.Action("LockContls")->trigger();
    f.state.SnapOn = -1;
    f.state.GridStep = 10;
    // Pressing inside the label selects it; the locked page keeps it from following the drag, but
    // its place still snaps to the grid: left 23 to 20, top 17 to 20, width 96 to 100, height 14
    // to 10, each to the nearest multiple of 10.
    f.Drag({QPoint(30, 20), QPoint(200, 200)});
    EXPECT_EQ(f.report().ReportSelectedLabel, i);
    EXPECT_EQ(f.report().FLabel[std::size_t(i)].Place, (Rect{20, 20, 100, 10}));
}
