/*
 * Exercises LayoutBar against a main window made of plain Qt widgets carrying the names the bar
 * looks up. The Bar fixture joins the layout design, the state, a canvas and those controls, with
 * objects placed on page 0 and that page shown. The tests cover the position boxes, the nudge pad,
 * the unit, grid and paper-size menus, the area-selection switch and the lock. Results are read
 * back from the design, the state, control visibility and pixels of the page.
 */
#include "LayoutFixtures.h"

#include "controls/UserSel.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "designer/propertybar/Form17.h"
#include "designer/propertybar/LayoutBar.h"
#include "designer/propertybar/LayoutUnits.h"
#include "designer/propertybar/NudgePad.h"

#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace designer;

namespace {

// The main window's controls the bar works, by their names.
struct MainWindowControls {
    // Parent of every widget made below, so they are deleted along with it.
    QWidget window;
    QMenu add;
    QMenu edit;
    std::map<QString, QWidget *> controls;

    MainWindowControls()
    {
        for (const char *name : {"LeftP", "TopP", "WidthP", "HeightP"})
            Make<QLineEdit>(name);
        // The pad's pixel positions are what the nudge tests click on.
        Make<NudgePad>("Picture4")->setGeometry(300, 0, 56, 55);
        int left = 0;
        for (const char *name : {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8", "Image9",
                                 "Image12", "Image14", "FrameBt", "Select_Button", "Image10", "Image11"}) {
            // Images sit 28 pixels apart on one row, so the pressed look's x identifies which
            // image it covers.
            Make<QLabel>(name)->setGeometry(left, 60, 25, 25);
            left += 28;
        }
        for (const char *name : {"LOckBttn_0", "LOckBttn_1", "BuShade", "BuDown"})
            Make<QLabel>(name);
        // These start hidden; the tests check when the bar shows them.
        controls["LOckBttn_1"]->hide();
        controls["BuShade"]->hide();
        controls["BuDown"]->hide();
        for (int i = 0; i < 6; ++i)
            Make<QLabel>(QStringLiteral("Line2_%1").arg(i).toLatin1().constData());
        for (const char *name : {"Pagers", "ScaleItSizes", "StGrid"})
            add.addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
        edit.addAction(QStringLiteral("Select All..."))->setObjectName(QStringLiteral("SelAll"));
        QAction *table = edit.addAction(QStringLiteral("Create Table..."));
        table->setObjectName(QStringLiteral("CreateTable"));
        // Create Table starts invisible; the area-selection switch makes it visible.
        table->setVisible(false);
        // Shown so the position boxes can take focus and receive typed keys.
        window.show();
    }
    template <typename W> W *Make(const char *name)
    {
        auto *w = new W(&window);
        w->setObjectName(QString::fromLatin1(name));
        controls[QString::fromLatin1(name)] = w;
        return w;
    }
    LayoutControls Controls() { return layouttest::NamedControls(controls, {&add, &edit}); }
    QLineEdit *Box(const char *name) { return static_cast<QLineEdit *>(controls[QString::fromLatin1(name)]); }
};

// Member order matters: the canvas takes the design and state, and the bar takes the canvas and
// the window's controls, so each member comes after what it uses.
struct Bar {
    Design design = layouttest::LayoutDesign();
    DesignerState state;
    Form2 canvas{design, state};
    MainWindowControls main;
    LayoutBar bar{design, state, canvas, main.Controls()};
    std::vector<std::array<int, 4>> releases;

    Bar()
    {
        // These objects are put on page 0 before the refresh, so the canvas builds their widgets
        // on the page shown.
        for (auto *t : {&design.nameing[1].Tables, &design.Title[6].Tables, &design.BOXes[1].Tables,
                        &design.Command1[1].Tables, &design.LineXY[1].Tables})
            t->Page = 0;
        canvas.RefreshDesign();
        canvas.PGE_Click(0);
        canvas.show();
        // Records every release the bar forwards to the page, as button, shift, x and y; Select
        // All sends one.
        bar.Picture1_MouseUp = [this](int b, int s, int x, int y) { releases.push_back({b, s, x, y}); };
    }
    void Select(int kind, int i)
    {
        state.SelectedKind = kind;
        state.SelectedIndex(kind) = i;
    }
    // OR-ing in full alpha lets the result compare with the opaque Ink value whatever alpha the
    // page stores.
    QRgb Pixel(int x, int y) { return canvas.Picture1()->Point(x, y) | 0xFF000000; }
    void Click(const char *control)
    {
        QWidget *w = main.controls[QString::fromLatin1(control)];
        // Clicks at (3, 3), inside the 25 by 25 labels.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
    }
};

constexpr QRgb Ink = 0xFF000000;

} // namespace

TEST(LayoutBarBoxes, TypedDigitsApplyAtEveryKeyRelease)
{
    Bar b;
    b.Select(KindLabel, 6);
    QLineEdit *x = b.main.Box("LeftP");
    x->setText(QStringLiteral("400"));
    x->setFocus();
    // Letters, minus, point and comma are refused, leaving 400. The key releases apply that same
    // text without setting the modified flag.
    QTest::keyClicks(x, QStringLiteral("a-.,"));
    EXPECT_EQ(x->text(), QStringLiteral("400"));
    EXPECT_EQ(b.design.Title[6].Place.Left, 400);
    EXPECT_FALSE(b.state.DesignModified) << "applying the same text changes nothing";

    x->selectAll();
    // Each key release applies the text shown at that moment: 1, then 12, then 120.
    QTest::keyClicks(x, QStringLiteral("120"));
    EXPECT_EQ(b.design.Title[6].Place.Left, 120);
    EXPECT_EQ(b.canvas.Views().Widget(KindLabel, 6)->x(), 120);
    EXPECT_TRUE(b.state.DesignModified);
    QTest::keyClick(x, Qt::Key_Backspace);
    EXPECT_EQ(b.design.Title[6].Place.Left, 12);
    QTest::keyClicks(x, QStringLiteral("3456"));
    // "12" followed by "3456" is cut off after four characters.
    EXPECT_EQ(x->text(), QStringLiteral("1234")) << "four characters at most";

    QApplication::clipboard()->setText(QStringLiteral("77"));
    x->clear();
    // Both paste shortcuts are refused, and applying the empty box moves the label to 0.
    QTest::keyClick(x, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(x, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(x->text().isEmpty()) << "nothing pasted";
    EXPECT_EQ(b.design.Title[6].Place.Left, 0) << "the emptied box put the label at 0";

    // What the designer itself writes stays whole.
    x->setText(QStringLiteral("94.48819"));
    // Text set by code skips the four-character cap.
    EXPECT_EQ(x->text(), QStringLiteral("94.48819"));
}

TEST(LayoutBarBoxes, ACircleShowsItsSideInTheOtherBox)
{
    Bar b;
    b.Select(KindSquare, 0);
    b.design.BOXes[0].Tables.Page = 0;
    QLineEdit *w = b.main.Box("WidthP");
    w->setFocus();
    // For square 0, typing a width writes the same value into the height box and the square's
    // height.
    QTest::keyClicks(w, QStringLiteral("50"));
    EXPECT_EQ(b.main.Box("HeightP")->text(), QStringLiteral("50"));
    EXPECT_EQ(b.design.BOXes[0].Place.Height, 50);
}

TEST(LayoutBarPad, PressesStepTheSelectedObjectAndShowItsPlace)
{
    Bar b;
    b.Select(KindField, 1);
    auto *pad = static_cast<NudgePad *>(b.main.controls["Picture4"]);
    // Pixel (10, 26) of the pad is (150, 390) twips: the left arrow.
    QTest::mouseClick(pad, Qt::LeftButton, {}, QPoint(10, 26));
    // A left-button press on the left arrow steps one pixel: the frame moves to 49 and the field's
    // widget to 52.
    EXPECT_EQ(b.design.nameing[1].Frame.Place.Left, 49);
    EXPECT_EQ(b.canvas.Views().Widget(KindField, 1)->x(), 52);
    EXPECT_EQ(b.main.Box("LeftP")->text(), QStringLiteral("49"));
    EXPECT_TRUE(b.state.DesignModified);

    // The right button steps 10: left 49 becomes 59 and top 50 becomes 60.
    QTest::mouseClick(pad, Qt::RightButton, {}, QPoint(40, 40)); // down and right
    EXPECT_EQ(b.design.nameing[1].Frame.Place.Left, 59);
    EXPECT_EQ(b.design.nameing[1].Frame.Place.Top, 60);
    EXPECT_EQ(b.main.Box("TopP")->text(), QStringLiteral("60"));

    b.state.ScaleUnit = UnitMillimetres;
    // In millimetres a step is one millimetre, 3.7795 pixels: 59 + 3.7795 = 62.7795, which the box
    // shows as 62.7795 / 3.7795 = 16.61042.
    QTest::mouseClick(pad, Qt::LeftButton, {}, QPoint(40, 26));
    EXPECT_NEAR(b.design.nameing[1].Frame.Place.Left, 62.7795, 1e-3);
    EXPECT_EQ(b.main.Box("LeftP")->text(), QStringLiteral("16.61042"));

    // The middle button does not move anything.
    QTest::mouseClick(pad, Qt::MiddleButton, {}, QPoint(10, 26));
    EXPECT_NEAR(b.design.nameing[1].Frame.Place.Left, 62.7795, 1e-3);
}

TEST(LayoutBarPad, ALabelGoesPastTheEdgeAndALineKeepsTheBoxes)
{
    Bar b;
    auto *pad = static_cast<NudgePad *>(b.main.controls["Picture4"]);
    b.design.Title[6].Place.Left = 0;
    b.Select(KindLabel, 6);
    // A label at 0 steps to -1, so it is not held at the page edge.
    QTest::mouseClick(pad, Qt::LeftButton, {}, QPoint(10, 26));
    EXPECT_EQ(b.main.Box("LeftP")->text(), QStringLiteral("-1"));

    b.canvas.ShowLineEnds(1);
    b.main.Box("LeftP")->setText(QStringLiteral("10"));
    QTest::mouseClick(pad, Qt::LeftButton, {}, QPoint(26, 40)); // down
    EXPECT_EQ(b.design.LineXY[1].Y1, 21);
    EXPECT_EQ(b.design.LineXY[1].Y2, 121);
    EXPECT_EQ(b.canvas.Linend(0)->pos(), QPoint(2, 13));
    EXPECT_EQ(b.canvas.Linend(1)->pos(), QPoint(111, 122));
    EXPECT_EQ(b.main.Box("LeftP")->text(), QStringLiteral("10"));
}

TEST(LayoutBarPad, AnAreaMovesItsFrameAndMembers)
{
    Bar b;
    b.bar.SelAll_Click();
    b.state.SelectionGroup = {{GroupArray::Title, 6}, {GroupArray::Command1, 1}};
    auto *pad = static_cast<NudgePad *>(b.main.controls["Picture4"]);
    // The frame and each member move one pixel right. The box shows the button's left, 601.
    QTest::mouseClick(pad, Qt::LeftButton, {}, QPoint(40, 26));
    EXPECT_EQ(b.canvas.UserSelFrame()->x(), 1);
    EXPECT_EQ(b.design.Title[6].Place.Left, 401);
    EXPECT_EQ(b.design.Command1[1].Place.Left, 601);
    EXPECT_EQ(b.main.Box("LeftP")->text(), QStringLiteral("601"));
}

TEST(LayoutBarMenus, AUnitRenamesTheGridAndTurnsItOnAtItsFinestStep)
{
    Bar b;
    // Millimetres turn snapping on (SnapOn -1) at a step of one millimetre, 3.7795 pixels.
    b.bar.TheScale(UnitMillimetres)->trigger();
    EXPECT_TRUE(b.bar.TheScale(UnitMillimetres)->isChecked());
    EXPECT_FALSE(b.bar.TheScale(UnitPixels)->isChecked());
    // Grid entries are named in the chosen unit: entry 5 reads 1 x 1mm and entry 20 reads 4 x 4mm.
    EXPECT_EQ(b.bar.Snap5(5)->text(), QStringLiteral("1 x 1mm"));
    EXPECT_EQ(b.bar.Snap5(20)->text(), QStringLiteral("4 x 4mm"));
    EXPECT_EQ(b.state.SnapOn, -1);
    EXPECT_NEAR(b.state.GridStep, 3.7795, 1e-4);
    // The first dot, at 3.78 by 3.78, lands on pixel (4, 4).
    EXPECT_EQ(b.Pixel(4, 4), Ink) << "a dot at 3.78, 3.78";
    EXPECT_NE(b.Pixel(0, 12), Ink) << "no rulers for millimetres";
    EXPECT_FALSE(b.state.DesignModified) << "the designer's own settings";

    b.bar.TheScale(UnitInches)->trigger();
    b.bar.Snap5(20)->trigger();
    EXPECT_EQ(b.Pixel(96, 19), Ink) << "the top ruler's whole-inch tick";
    EXPECT_EQ(b.Pixel(192, 191), Ink);
    // Each grid point is a five-pixel cross, here centred at (192, 192), so the diagonal pixel
    // stays blank.
    EXPECT_EQ(b.Pixel(193, 192), Ink) << "a five-dot cross";
    EXPECT_NE(b.Pixel(193, 193), Ink);
    // Cls leaves the dots, because the grid is drawn as the page's background.
    b.canvas.Picture1()->Cls();
    EXPECT_EQ(b.Pixel(193, 192), Ink) << "the grid is the page's background";

    b.bar.Snap5(0)->trigger();
    EXPECT_EQ(b.state.SnapOn, 0);
    // Entry 0 turns snapping off and puts the step at 96 pixels.
    EXPECT_EQ(b.state.GridStep, 96);
    EXPECT_NE(b.Pixel(193, 192), Ink) << "no dots";
    EXPECT_EQ(b.Pixel(96, 19), Ink) << "the rulers stay";
    b.canvas.Picture1()->Cls();
    // The rulers are ordinary drawing, so clearing the page removes them.
    EXPECT_NE(b.Pixel(96, 19), Ink) << "until the drawing is cleared";
}

TEST(LayoutBarMenus, AUnitRewritesThePositionBoxes)
{
    Bar b;
    b.Select(KindLabel, 6);
    b.bar.TheScale(UnitInches)->trigger();
    // Label 6 at 400 pixels reads 400 / 96 = 4.166667 inches.
    EXPECT_EQ(b.main.Box("LeftP")->text(), QStringLiteral("4.166667"));
}

TEST(LayoutBarMenus, PaperSizesTickAndSizeThePage)
{
    Bar b;
    b.bar.PageSize(12)->trigger();
    // Landscape swaps the page sides. The paper and orientation ticks are kept separately, so both
    // stay set.
    b.bar.PageSize(LandscapeEntry)->trigger();
    EXPECT_EQ(b.canvas.Picture1()->size(), QSize(1123, 794));
    EXPECT_TRUE(b.bar.PageSize(12)->isChecked());
    EXPECT_TRUE(b.bar.PageSize(LandscapeEntry)->isChecked());
    EXPECT_FALSE(b.bar.PageSize(PortraitEntry)->isChecked());
    EXPECT_FALSE(b.bar.PageSize(0)->isChecked());
    b.bar.PageSize(PortraitEntry)->trigger();
    EXPECT_EQ(b.canvas.Picture1()->size(), QSize(794, 1123));
    EXPECT_TRUE(b.bar.PageSize(PortraitEntry)->isChecked());
    EXPECT_TRUE(b.state.DesignModified);
}

TEST(LayoutBarMenus, TheCustomSizeDialogHidesOnOK)
{
    Bar b;
    // A zero-delay timer runs once the dialog's own event loop has started, so the dialog is found
    // as the active modal widget.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<Form17 *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Fwidth()->text(), QStringLiteral("800"));
        dialog->Fwidth()->selectAll();
        QTest::keyClicks(dialog->Fwidth(), QStringLiteral("1000000"));
        // The width box holds five characters, so 1000000 becomes 10000.
        EXPECT_EQ(dialog->Fwidth()->text(), QStringLiteral("10000")) << "five characters";
        dialog->Fwidth()->setText(QStringLiteral("640"));
        dialog->Fheight()->setText(QStringLiteral("480"));
        dialog->OK()->click();
    });
    b.bar.PageSize(CustomPaperEntry)->trigger();
    EXPECT_EQ(b.canvas.Picture1()->size(), QSize(640, 480));
    EXPECT_TRUE(b.bar.PageSize(CustomPaperEntry)->isChecked());
}

// Escape backs out of the custom size: the page, its paper and its tick
// stay as they were, and the design is not changed.
TEST(LayoutBarMenus, EscapeInTheCustomSizeDialogLeavesThePage)
{
    Bar b;
    b.bar.PageSize(12)->trigger();
    b.state.DesignModified = false;
    const QSize before = b.canvas.Picture1()->size();
    bool closed = false;
    QTimer::singleShot(0, [&closed] {
        auto *dialog = qobject_cast<Form17 *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Fwidth()->selectAll();
        QTest::keyClicks(dialog->Fwidth(), QStringLiteral("640"));
        QTest::keyClick(dialog->Fwidth(), Qt::Key_Escape);
        // Read before hide, so it records only what Escape did.
        closed = dialog->isHidden();
        dialog->hide();
    });
    b.bar.PageSize(CustomPaperEntry)->trigger();
    EXPECT_TRUE(closed);
    EXPECT_EQ(b.canvas.Picture1()->size(), before);
    EXPECT_EQ(b.design.Settings.PaperSizeIndex, 12);
    EXPECT_TRUE(b.bar.PageSize(12)->isChecked());
    EXPECT_FALSE(b.bar.PageSize(CustomPaperEntry)->isChecked());
    EXPECT_FALSE(b.state.DesignModified);
}

TEST(LayoutBarArea, TheSwitchDisablesTheObjectsAndShowsThePressedLook)
{
    Bar b;
    // Snapping is turned on first, to show that the switch turns it off and clears its dots.
    b.bar.Snap5(10)->trigger();
    b.Click("Select_Button");
    EXPECT_EQ(b.state.SelectedKind, KindArea);
    EXPECT_EQ(b.state.SnapOn, 0) << "snapping goes off";
    EXPECT_NE(b.Pixel(10, 10), Ink) << "and its dots";
    EXPECT_FALSE(b.main.controls["BuShade"]->isHidden());
    EXPECT_EQ(b.main.controls["BuShade"]->x(), b.main.controls["Select_Button"]->x());
    EXPECT_TRUE(b.main.Controls().Action(QStringLiteral("CreateTable"))->isVisible());
    EXPECT_FALSE(b.canvas.Views().Widget(KindField, 1)->isEnabled());
    EXPECT_FALSE(b.design.nameing[0].Enabled) << "templates too";
    // The page shows a cross cursor while the area selection runs.
    EXPECT_EQ(b.canvas.Picture1()->cursor().shape(), Qt::CrossCursor);

    // A second click ends the selection, enables the objects again and hides the frame.
    b.Click("Select_Button");
    EXPECT_EQ(b.state.SelectedKind, KindNone);
    EXPECT_TRUE(b.main.controls["BuShade"]->isHidden());
    EXPECT_FALSE(b.main.Controls().Action(QStringLiteral("CreateTable"))->isVisible());
    EXPECT_TRUE(b.canvas.Views().Widget(KindField, 1)->isEnabled());
    EXPECT_TRUE(b.canvas.UserSelFrame()->isHidden());
}

TEST(LayoutBarArea, SelectAllLaysTheFrameOverThePageForTheCanvasToCollect)
{
    Bar b;
    b.bar.SelAll_Click();
    EXPECT_TRUE(b.bar.AreaSelectionRuns());
    // The frame covers the whole 800 by 600 page, and one button-1 release at (0, 0) is forwarded
    // for the canvas to collect.
    EXPECT_EQ(b.canvas.UserSelFrame()->geometry(), QRect(0, 0, 800, 600));
    ASSERT_EQ(b.releases.size(), 1u);
    EXPECT_EQ(b.releases[0], (std::array<int, 4>{1, 0, 0, 0}));
    // A second Select All keeps the running selection and forwards another release.
    b.bar.SelAll_Click();
    EXPECT_TRUE(b.bar.AreaSelectionRuns()) << "a running selection stays";
    EXPECT_EQ(b.releases.size(), 2u);

    // Started by the switch, before any frame was dragged out.
    Bar started;
    // The switch starts the selection first, and Select All then finds it already running.
    started.Click("Select_Button");
    started.bar.SelAll_Click();
    EXPECT_EQ(started.state.SelectedKind, KindArea);
    EXPECT_FALSE(started.design.nameing[1].Enabled);
    EXPECT_TRUE(started.bar.AreaSelectionRuns());
}

TEST(LayoutBarLock, HidesTheToolsAndKeepsTheArea)
{
    Bar b;
    b.bar.SelAll_Click();
    b.bar.Snap5(5)->trigger();
    // Locking turns snapping off and hides the tool images, the area switch and some of the
    // separators, while the area selection keeps running.
    b.Click("LOckBttn_0");
    EXPECT_TRUE(b.state.ControlsLocked);
    EXPECT_EQ(b.state.SnapOn, 0);
    EXPECT_TRUE(b.main.controls["LOckBttn_0"]->isHidden());
    EXPECT_FALSE(b.main.controls["LOckBttn_1"]->isHidden());
    for (const char *hidden : {"Image2", "Image4", "Image14", "FrameBt", "Select_Button", "Line2_0", "Line2_3"})
        EXPECT_TRUE(b.main.controls[QString::fromLatin1(hidden)]->isHidden()) << hidden;
    for (const char *shown : {"Image10", "Image11", "Line2_4"})
        EXPECT_FALSE(b.main.controls[QString::fromLatin1(shown)]->isHidden()) << shown;
    EXPECT_TRUE(b.bar.AreaSelectionRuns());

    // Unlocking shows the area switch and the separators again.
    b.Click("LOckBttn_1");
    EXPECT_FALSE(b.state.ControlsLocked);
    EXPECT_FALSE(b.main.controls["Select_Button"]->isHidden());
    EXPECT_FALSE(b.main.controls["Line2_0"]->isHidden());
}
