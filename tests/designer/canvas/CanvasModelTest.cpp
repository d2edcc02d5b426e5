/*
 * Tests the canvas's model functions without any widgets. Covered are page switching, the timer's
 * tool switch, the clock and date texts, menu renaming, position text in the scale unit, the
 * return of the navigation strip, tile painting and the window layout. Each test builds a Design
 * and a DesignerState by hand, calls one free function and compares the result with a table of
 * inputs and expected values, so the tables state the rules. Kinds count their objects
 * differently: fields, labels and lines use indices 1 up to ObjectCount, while pictures,
 * checkboxes, squares and buttons start at index 0.
 */
#include "designer/canvas/CanvasLayout.h"
#include "designer/canvas/CanvasModel.h"
#include "designer/canvas/TilePainting.h"

#include "platform/DateSerial.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace designer;

// ShowPage must make an object visible when its page matches the shown page or is -1 (all pages),
// and hide it otherwise.
TEST(PageSwitch, ShowsExactlyTheObjectsOfThePageOrOfAllPages)
{
    Design d;
    DesignerState s;
    d.nameing.ObjectCount = 5;
    // With these pages, on page index 1 only field 2 (page 1) and field 3 (page -1) show; fields 4
    // and 5, on pages 5 and 95, stay hidden.
    const int pages[] = {0, 0, 1, -1, 5, 95}; // fields 1 .. 5 (0 the template)
    for (int i = 1; i <= 5; ++i)
        d.nameing[i].Tables.Page = pages[i];
    d.nameing[0].Tables.Page = 0; // the template never shows
    d.Title.ObjectCount = 7;
    // The help bar label starts visible on page 0 and must stay visible after switching to page 1,
    // because ShowPage leaves it alone.
    d.Title[HelpBarLabel].Tables.Page = 0;
    d.Title[HelpBarLabel].Visible = true;
    d.Title[ClockLabel].Tables.Page = 1;
    d.Title[7].Tables.Page = -1;
    // A checkbox count of 0 still takes in checkbox 0, so it is switched like any other object on
    // page 1.
    d.Checkbox.ObjectCount = 0;
    d.Checkbox[0].Tables.Page = 1;
    // A count of -1 takes in no square at all.
    d.BOXes.ObjectCount = -1;
    d.BOXes[0].Tables.Page = 1; // beyond the count: untouched
    d.LineXY.ObjectCount = 1;
    d.LineXY[1].Tables.Page = 95;
    d.LineXY[1].Visible = true;
    d.Command1[0].Tables.Page = 0;

    // Switching to index 1 also records it as the current page in the state.
    ShowPage(d, s, 1);
    EXPECT_EQ(s.CurrentPage, 1);
    const bool fieldShown[] = {false, false, true, true, false, false};
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(d.nameing[i].Visible, fieldShown[i]) << "field " << i;
    EXPECT_TRUE(d.Title[HelpBarLabel].Visible) << "the help bar keeps its state";
    EXPECT_TRUE(d.Title[ClockLabel].Visible);
    EXPECT_TRUE(d.Title[7].Visible);
    EXPECT_FALSE(d.Title[0].Visible);
    EXPECT_TRUE(d.Checkbox[0].Visible);
    EXPECT_FALSE(d.BOXes[0].Visible);
    EXPECT_FALSE(d.LineXY[1].Visible);
    EXPECT_TRUE(d.Command1[0].Visible == false) << "button 0 stands on page 1 (index 0)";

    // Back on index 0, field 1 (page 0) and field 3 (all pages) show, field 2 hides, and the clock
    // label on page 1 is hidden again.
    ShowPage(d, s, 0);
    EXPECT_TRUE(d.nameing[1].Visible);
    EXPECT_FALSE(d.nameing[2].Visible);
    EXPECT_TRUE(d.nameing[3].Visible);
    EXPECT_FALSE(d.nameing[4].Visible);
    EXPECT_FALSE(d.Title[ClockLabel].Visible);
    EXPECT_TRUE(d.Command1[0].Visible);
}

// ShowPage touches visibility only: the selected kind, the selected index and the selection group
// all come through unchanged.
TEST(PageSwitch, KeepsTheSelectionAndCountsBeyondTheTableAreCut)
{
    Design d;
    DesignerState s;
    s.SelectedKind = KindField;
    s.SelectedIndex(KindField) = 3;
    s.SelectionGroup.push_back({GroupArray::nameing, 3});
    d.nameing.ObjectCount = 99999; // a damaged count never reaches past the table
    ShowPage(d, s, 2);
    EXPECT_EQ(s.SelectedKind, KindField);
    EXPECT_EQ(s.SelectedIndex(KindField), 3);
    EXPECT_EQ(s.SelectionGroup.size(), 1u);
}

// FrameShows needs both a shown box and a nonzero border style; either one alone leaves the frame
// hidden.
TEST(PageSwitch, FrameShowsOnlyWithItsBoxAndABorder)
{
    BoxFrame framed;
    framed.BorderStyle = 3;
    BoxFrame bare;
    bare.BorderStyle = 0;
    EXPECT_TRUE(FrameShows(true, framed));
    EXPECT_FALSE(FrameShows(true, bare));
    EXPECT_FALSE(FrameShows(false, framed));
}

// Each step passes the armed tool together with last. The function reports whether it acted and
// always leaves the tool in last. A repeated ToolNone reports no switch. Every change of tool
// reports a switch, even from ToolField to ToolButton, where both tools disable. Any armed tool
// disables pictures 0 and 1 and square 0's handle, and ToolNone enables them again.
TEST(CanvasTimer, SwitchesPicturesAndSquareHandlesByTheArmedTool)
{
    Design d;
    // A picture count of 1 covers indices 0 and 1, both checked in each step.
    d.Pixbox.ObjectCount = 1;
    d.BOXes.ObjectCount = 0;
    int last = 0;
    const struct {
        int tool;
        bool switched;
        bool enabled;
    } steps[] = {
        {ToolNone, true, true},     {ToolNone, false, true},   {ToolField, true, false},
        {ToolButton, true, false},  {ToolScript, true, false}, {ToolLineRefused, true, false},
        {ToolNone, true, true},     {ToolSquare, true, false}, {ToolLabel, true, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.tool);
        EXPECT_EQ(SwitchHandlesForTool(d, step.tool, last), step.switched);
        EXPECT_EQ(last, step.tool);
        EXPECT_EQ(d.Pixbox[0].Enabled, step.enabled);
        EXPECT_EQ(d.Pixbox[1].Enabled, step.enabled);
        EXPECT_EQ(d.BOXes[0].HandleEnabled, step.enabled);
    }
}

// ClockText gives a 12-hour time with no leading zero and a lowercase am or pm, so hour 14 becomes
// 2:07pm. DateLabelText gives the weekday name followed by dd-Mmm-yyyy.
TEST(CanvasTimer, ClockAndDateTexts)
{
    const double serial = platform::ToDateSerial(QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    EXPECT_EQ(ClockText(serial), "2:07pm");
    EXPECT_EQ(DateLabelText(serial), "Thursday 05-Mar-2026");
    const double morning = platform::ToDateSerial(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    EXPECT_EQ(ClockText(morning), "9:30am");
}

// RenameMenuItem returns true and marks the design modified only when it renames something.
TEST(MenuLabelEditor, OkRenamesTheItemAndMarksTheDesign)
{
    Design d;
    DesignerState s;
    // Renaming the new-record item also renames button 0, whose caption follows it.
    EXPECT_TRUE(RenameMenuItem(d, s, LabelNewRecord, 0, QStringLiteral("&Add")));
    EXPECT_EQ(d.Form.Menus.Deletemarkrec.Caption, "&Add");
    EXPECT_EQ(d.Command1[0].Caption, "&Add");
    EXPECT_TRUE(s.DesignModified);

    s.DesignModified = false;
    d.Form.Menus.Opt[3].Visible = true;
    // An optional program item is renamed by its own index only: item 3 keeps its visibility, item
    // 2 keeps its default caption, and button 0 is unchanged.
    EXPECT_TRUE(RenameMenuItem(d, s, LabelOptionalProgram, 3, QStringLiteral("Mail")));
    EXPECT_EQ(d.Form.Menus.Opt[3].Caption, "Mail");
    EXPECT_TRUE(d.Form.Menus.Opt[3].Visible);
    EXPECT_EQ(d.Form.Menus.Opt[2].Caption, "Optional Program");
    EXPECT_EQ(d.Command1[0].Caption, "&Add");
    EXPECT_TRUE(s.DesignModified);

    s.DesignModified = false;
    // An unknown label id and a report index the design does not offer are refused, return false
    // and leave DesignModified false.
    EXPECT_FALSE(RenameMenuItem(d, s, 40, 0, QStringLiteral("x")));
    EXPECT_FALSE(RenameMenuItem(d, s, LabelReport, 5, QStringLiteral("x")));
    EXPECT_FALSE(s.DesignModified);
}

// The unit numbers are worked out from the rows: 96 pixels give 25.4 in unit 6 (millimetres) and
// 2.54 in unit 7 (centimetres), 120 pixels give 1.25 in unit 5 (inches), and unit 3 keeps pixels.
// Values print to single precision, seven significant digits: 1/96 inch prints as 0.01041667, and
// 100 pixels print as 26.45833 mm. Each row is checked under an English locale and again under a
// German one, which changes only the decimal separator.
TEST(RightPlaceText, ConvertsPixelsToTheScaleUnitAsASingle)
{
    const struct {
        double pixels;
        int unit;
        const char *english;
        const char *german;
    } rows[] = {
        {120, 5, "1.25", "1,25"},         {120, 3, "120", "120"},       {12345, 3, "12345", "12345"},
        {96, 6, "25.4", "25,4"},          {96, 7, "2.54", "2,54"},      {1, 5, "0.01041667", "0,01041667"},
        {100, 6, "26.45833", "26,45833"}, {0, 5, "0", "0"},             {-30, 3, "-30", "-30"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.english);
        {
            // The inner scope ends the English locale before the German one is set for the second
            // check.
            testsupport::LocaleScope english(testsupport::English());
            EXPECT_EQ(PositionText(row.pixels, row.unit), row.english);
        }
        testsupport::LocaleScope german(testsupport::German());
        EXPECT_EQ(PositionText(row.pixels, row.unit), row.german);
    }
}

// With a width of 257, a left edge of -300 puts the right edge at -43, wholly off the window, so
// the strip comes back to 1. A left edge of -256 leaves the right edge at 1, so it stays. With a
// height of 32 the same rule applies to a top edge of -40. Positions beyond the right or bottom
// edge are never pulled back.
TEST(NavigationStripDrop, ComesBackOnlyWhenWhollyOffTheLeftOrTop)
{
    const struct {
        float left, top, wantLeft, wantTop;
    } rows[] = {
        {-300, 10, 1, 10},   // off the left
        {-256, 10, -256, 10}, // one pixel still on the window
        {10, -40, 10, 1},    // off the top
        {-500, -500, 1, 1},
        {5000, 4000, 5000, 4000}, // right and bottom stay open
    };
    for (const auto &row : rows) {
        NavigationStrip s;
        s.Width = 257;
        s.Height = 32;
        s.Left = row.left;
        s.Top = row.top;
        KeepStripReachable(s);
        EXPECT_EQ(s.Left, row.wantLeft) << row.left;
        EXPECT_EQ(s.Top, row.wantTop) << row.top;
    }
}

// PaintTiles returns the number of tiles drawn. Tiles are placed at steps of the tile size for as
// long as the position is not past the page edge. Mode 1 is a column down the left edge, mode 2 a
// row along the top, and mode 0 covers the whole page. Modes 3 and 7 draw nothing.
TEST(TilePaintingTest, DrawsByModeAndNeverLoopsOnAnEmptyTile)
{
    QImage tile(100, 100, QImage::Format_RGB32);
    tile.fill(Qt::red);
    const struct {
        int mode;
        int pageWidth, pageHeight;
        int tiles;
    } rows[] = {
        {1, 300, 600, 7},  // y = 0, 100, ..., 600: the last on the bottom edge
        {2, 450, 600, 5},  // x = 0, 100, ..., 400
        {0, 250, 199, 6},  // 3 columns x 2 rows
        {3, 300, 300, 0},
        {7, 300, 300, 0},
    };
    for (const auto &row : rows) {
        QImage page(row.pageWidth, row.pageHeight, QImage::Format_RGB32);
        page.fill(Qt::white);
        EXPECT_EQ(PaintTiles(page, tile, row.mode), row.tiles) << row.mode;
    }
    // After mode 1 on a 300 by 600 page, a point in the left column is red and a point beside it
    // is still white.
    QImage page(300, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    PaintTiles(page, tile, 1);
    EXPECT_EQ(page.pixelColor(50, 550), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(150, 550), QColor(Qt::white));

    // A tile with no width or no height would give a step of zero, so PaintTiles must draw nothing
    // and return 0 rather than loop.
    for (QSize size : {QSize(0, 10), QSize(10, 0), QSize()}) {
        QImage empty(size, QImage::Format_RGB32);
        EXPECT_EQ(PaintTiles(page, empty, 0), 0);
    }
}

// LayOut places the page, the bars and the strips from the window size. Where the window is wider
// than the page, the page is centred across it: (1000 - 800) / 2 = 100. Where the window is taller
// than the page, the page is centred down it: (700 - 600) / 2 = 50. In any other case the page
// keeps its given position. HValueMax is the page width less the window width without the 19-pixel
// bar, so 800 - (600 - 19) = 219. A window wider than the page gives a negative maximum, for
// example -181.
TEST(CanvasLayoutTest, PlacesPageAndBarsByTheWindowSize)
{
    LayoutInput base;
    base.PageWidth = 800;
    base.PageHeight = 600;
    base.PageLeft = -6;
    base.PageTop = 39;
    base.ToolbarHeight = 40;
    base.VScrollWidth = 19;
    base.VScrollTop = 39;
    base.HScrollHeight = 19;
    base.BottomStripHeight = 25;
    base.ResizeGripWidth = 17;
    const struct {
        const char *name;
        int width, height;
        bool toolbar;
        double pageLeft, pageTop;
        bool hVisible, vVisible, vEnabled;
        int hMax, vMax;
        double tabsTop;
    } rows[] = {
        {"smaller both ways", 600, 400, true, -6, 39, true, true, true, 219, 219, 40},
        {"wider only: centred, no horizontal bar", 1000, 400, true, 100, 39, false, true, true, -181, 219, 40},
        {"taller only: centred, vertical bar disabled", 600, 700, true, -6, 50, true, true, false, 219, -81, 40},
        {"fits both ways: no bars", 1000, 700, true, 100, 50, false, false, false, -181, -81, 40},
        {"without the toolbar the tabs stand at 0", 600, 400, false, -6, 39, true, true, true, 219, 219, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LayoutInput in = base;
        in.WindowWidth = row.width;
        in.WindowHeight = row.height;
        in.ToolbarVisible = row.toolbar;
        // Every row also checks that the strips and bars hug the window's right and bottom edges,
        // with the vertical bar running from its top of 39 down to the bottom strip.
        const LayoutResult r = LayOut(in);
        EXPECT_DOUBLE_EQ(r.PageLeft, row.pageLeft);
        EXPECT_DOUBLE_EQ(r.PageTop, row.pageTop);
        EXPECT_EQ(r.HScrollVisible, row.hVisible);
        EXPECT_EQ(r.VScrollVisible, row.vVisible);
        EXPECT_EQ(r.VScrollEnabled, row.vEnabled);
        EXPECT_TRUE(r.HScrollEnabled);
        EXPECT_EQ(r.HValueMax, row.hMax);
        EXPECT_EQ(r.VValueMax, row.vMax);
        EXPECT_DOUBLE_EQ(r.TabsTop, row.tabsTop);
        EXPECT_DOUBLE_EQ(r.StripWidth, row.width);
        EXPECT_DOUBLE_EQ(r.VScrollLeft, row.width - 19);
        EXPECT_DOUBLE_EQ(r.BottomStripTop, row.height - 25);
        EXPECT_DOUBLE_EQ(r.VScrollHeight, row.height - 25 - 39);
        EXPECT_DOUBLE_EQ(r.HScrollTop, row.height - 25 - 19);
        EXPECT_DOUBLE_EQ(r.HScrollWidth, row.width - 19);
        EXPECT_DOUBLE_EQ(r.ResizeGripLeft, row.width - 17);
    }
    // Maxima of 219.5 and 220.5 both round to 220, because halves go to the even neighbour.
    LayoutInput half = base;
    half.WindowWidth = 600;
    half.WindowHeight = 400;
    half.PageWidth = 800.5;  // 219.5: halves go to the even neighbour
    half.PageHeight = 601.5; // 220.5
    EXPECT_EQ(LayOut(half).HValueMax, 220);
    EXPECT_EQ(LayOut(half).VValueMax, 220);
    // A scrolled page top is the toolbar height less the scroll value when the toolbar shows, so
    // 40 - 100 = -60, and 0 less the value without the toolbar. A scrolled left edge is the
    // negated value.
    EXPECT_DOUBLE_EQ(PageTopForScroll(100, true, 40), -60);
    EXPECT_DOUBLE_EQ(PageTopForScroll(0, false, 40), 0);
    EXPECT_DOUBLE_EQ(PageLeftForScroll(25), -25);
}
