/*
 * Drives a ListPlus through its widget surface and reads back what it drew, what it selected and
 * what it raised. A fixture builds a white, black-text, 400-by-200 list, Results form unless a
 * subclass asks for the design preview, and shows it so layout and painting run. Tests fill it
 * with AddArray, click or key its surface and scroll bar through the helpers, then check pixels of
 * its layer image, sort-button geometry, scroll ranges and the row state from Rows(). Every row's
 * y is FirstRowTop plus the shown index times RowHeight(), so the row-hit and band checks depend
 * on that sum.
 */
#include "controls/ListPlus.h"

#include "ControlTestHelpers.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace controls;
using namespace controltest;

namespace {

constexpr int W = 400;
constexpr int H = 200;
constexpr int FirstRowTop = 17;
const QRgb White = Rgb(255, 255, 255);

// Makes rows of the form record~text~text with records 10, 20, 30…, so for count 3 it gives
// "10~row 10~x" up to "30~row 30~x". A record read back tells which data row was hit: the record
// of data row i is (i + 1) * 10.
QStringList numberedRows(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("%1~row %1~x").arg((i + 1) * 10);
    return rows;
}

// A list as the results window sets it up: white, black text, no border.
class ListPlusTest : public ::testing::Test {
protected:
    // The list has no parent, so show() makes it its own window. The size is set before show so
    // the first layout already uses W and H.
    explicit ListPlusTest(ListPlus::Form form = ListPlus::Form::Results) : list(nullptr, form)
    {
        list.setBackGroundColor(platform::RGB(255, 255, 255));
        list.setForeColor(platform::RGB(0, 0, 0));
        list.resize(W, H);
        list.show();
    }

    QWidget *surface() { return list.Surface(); }
    // A point inside shown row j, right of the record numbers.
    QPoint rowPoint(int j) { return QPoint(W / 2, FirstRowTop + j * list.RowHeight() + 3); }
    // The alpha byte is forced to full, so only the colour channels decide the comparisons with
    // White and the Rgb values below.
    QRgb layerPixel(int x, int y) { return list.Image().pixel(x, y) | 0xFF000000u; }
    // True when anything but the back colour is drawn in the rectangle.
    bool inked(const QRect &r)
    {
        // An empty rectangle yields no colours and so counts as not inked. A single colour counts
        // only if it differs from the white back colour.
        const auto colours = ColoursIn(list.Image(), r);
        return colours.size() > 1 || (colours.size() == 1 && *colours.begin() != White);
    }

    ListPlus list;
};

// Same white, black-text setup, but built in the designer's preview form, which parses commas,
// uses a paler band and neither sorts nor writes settings.
class PreviewListTest : public ListPlusTest {
protected:
    PreviewListTest() : ListPlusTest(ListPlus::Form::DesignPreview) {}
};

} // namespace

TEST_F(ListPlusTest, LayoutDividesTheWidthAmongTheColumns)
{
    list.AddArray(numberedRows(3));
    // cSelect 0 is stored as 1: one text column after the record numbers.
    EXPECT_EQ(list.Rows().cSelect, 1) << "0 is laid out as one column";
    EXPECT_FALSE(list.SortButton(2)->isVisibleTo(&list));
    // With one column, header 1 reaches 10 pixels short of the total width, the same gap later
    // kept for header 10.
    EXPECT_EQ(list.SortButton(1)->geometry().right(), list.TotalWidth() - 10) << "header 1 spans to the right end";
    EXPECT_FALSE(list.HScroll1()->isVisibleTo(&list));
    EXPECT_FALSE(list.sbar()->isEnabled()) << "all rows fit";
    EXPECT_EQ(list.sbar()->maximum(), 0);

    list.setCSelect(11);
    list.AddArray(numberedRows(50));
    for (int k = 1; k <= 10; ++k)
        EXPECT_TRUE(list.SortButton(k)->isVisibleTo(&list)) << k;
    EXPECT_FALSE(list.SortButton(11)->isVisibleTo(&list)) << "the eleventh column stays hidden";
    EXPECT_EQ(list.SortButton(10)->geometry().right(), list.TotalWidth() - 10);
    EXPECT_TRUE(list.HScroll1()->isVisibleTo(&list)) << "eleven columns need about 990 pixels";
    // Eleven columns at 90 pixels each give 990. The sum works out to 990 - 15 = 975, wider than
    // W, so the horizontal bar appears.
    EXPECT_EQ(list.TotalWidth(), 11 * 90 - W + W - 15);
    EXPECT_TRUE(list.sbar()->isEnabled());
    const double rowsFit = double(H - FirstRowTop) / list.RowHeight();
    // The bar's maximum is the last data row, 49, minus the rows that fit below FirstRowTop,
    // rounded. With a row height of 15, say, 183 / 15 = 12.2 rows fit and the maximum is
    // round(36.8) = 37.
    EXPECT_EQ(list.sbar()->maximum(), int(std::nearbyint(49 - rowsFit)));

    // The horizontal bar moves the headers with the rows.
    const int header3 = list.SortButton(3)->x();
    // Scrolling 30 pixels shifts every header by the same 30. Header 0 lands at -30, so unscrolled
    // it starts at x 0.
    list.HScroll1()->setValue(30);
    EXPECT_EQ(list.SortButton(3)->x(), header3 - 30);
    EXPECT_EQ(list.SortButton(0)->x(), -30);
}

TEST_F(ListPlusTest, HighlightBandAndColumnSeparators)
{
    list.setCSelect(2);
    list.AddArray(numberedRows(3));
    // Sampled near the right edge, past the short row texts, so the pixel shows the band or the
    // back colour, not glyphs.
    const int bandX = W - 40; // right of the short texts
    auto bandAt = [&](int j) { return layerPixel(bandX, FirstRowTop + j * list.RowHeight() + 1); };
    EXPECT_EQ(bandAt(0), White) << "nothing highlighted before a click";

    Click(surface(), rowPoint(1));
    EXPECT_EQ(bandAt(1), Rgb(0xF0, 0xF0, 0xF0));
    Click(surface(), rowPoint(2));
    // In single select a second click moves the F0F0F0 band; the earlier row goes back to white.
    EXPECT_EQ(bandAt(1), White) << "single select: the previous row returns to normal";
    EXPECT_EQ(bandAt(2), Rgb(0xF0, 0xF0, 0xF0));

    // Separators sit 10 pixels left of each column's left edge. Sampled at H - 3, below the three
    // rows, they still show, so they run down the whole surface. The one after the record numbers
    // is black, the others E0E0E0.
    EXPECT_EQ(layerPixel(list.ColLeft(1) - 10, H - 3), Rgb(0, 0, 0)) << "after the record numbers";
    EXPECT_EQ(layerPixel(list.ColLeft(2) - 10, H - 3), Rgb(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(layerPixel(list.ColLeft(2) - 10, FirstRowTop + 2 * list.RowHeight() + 1), Rgb(0xE0, 0xE0, 0xE0))
        << "separators are drawn over the band";
}

// mSelect -1 turns on multi-select: each click toggles a row's selection, and PrintSelection gives
// the record of a selected data row, else -1.
TEST_F(ListPlusTest, MultiSelectTogglesRowsWithoutCurrentHighlight)
{
    list.setMSelect(-1);
    list.AddArray(numberedRows(3));
    const int x = W - 40;
    Click(surface(), rowPoint(0));
    Click(surface(), rowPoint(2));
    EXPECT_EQ(layerPixel(x, FirstRowTop + 1), Rgb(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(list.PrintSelection(0), 10);
    EXPECT_EQ(list.PrintSelection(2), 30);

    Click(surface(), rowPoint(0));
    // The third click unselects row 0 while leaving it current, so GetArrayItem still gives 10,
    // but no band is drawn there.
    EXPECT_EQ(layerPixel(x, FirstRowTop + 1), White) << "unselected and not highlighted, though current";
    EXPECT_EQ(list.PrintSelection(0), -1);
    EXPECT_EQ(list.GetArrayItem(), 10);
}

// Click is raised after the selection changes, so a handler reading GetArrayItem sees the new
// current row.
TEST_F(ListPlusTest, ClickEventFollowsTheSelection)
{
    list.AddArray(numberedRows(3));
    std::vector<qint32> clicked;
    int doubleClicks = 0;
    QObject::connect(&list, &ListPlus::Click, [&] { clicked.push_back(list.GetArrayItem()); });
    QObject::connect(&list, &ListPlus::DblClick, [&] { ++doubleClicks; });

    Click(surface(), rowPoint(2));
    EXPECT_EQ(clicked, std::vector<qint32>{30}) << "the host reads the new current row";

    Click(surface(), QPoint(W / 2, H - 10)); // below the last row
    // A click below the last row still raises Click, with the current row unchanged at record 30.
    EXPECT_EQ(clicked, (std::vector<qint32>{30, 30})) << "raised, nothing changed";

    Click(surface(), QPoint(W / 2, 3)); // above the first row
    // y 3 lies above FirstRowTop, yet the click lands on the first row, record 10.
    EXPECT_EQ(clicked.back(), 10);

    Click(surface(), rowPoint(1), Qt::RightButton);
    EXPECT_EQ(clicked.size(), 3u) << "other buttons do nothing";
    EXPECT_EQ(list.GetArrayItem(), 10);

    // A double click: press, release, double click, release.
    Click(surface(), rowPoint(1));
    SendMouse(surface(), QEvent::MouseButtonDblClick, rowPoint(1), Qt::LeftButton, Qt::LeftButton);
    Release(surface(), rowPoint(1));
    // The press-release pair raises Click once more, making four. The double-click event raises
    // DblClick once and no further Click.
    EXPECT_EQ(clicked.size(), 4u) << "one click, then the double click";
    EXPECT_EQ(doubleClicks, 1);
}

// With the vertical bar at 10, the first shown position is data row 10, so a click on shown row 0
// reads record (10 + 1) * 10 = 110.
TEST_F(ListPlusTest, ScrolledListHitsRowsFromTheFirstShownPosition)
{
    list.AddArray(numberedRows(50));
    list.sbar()->setValue(10);
    Click(surface(), rowPoint(0));
    EXPECT_EQ(list.GetArrayItem(), 110);
    list.AddArray(numberedRows(50));
    EXPECT_EQ(list.sbar()->value(), 0) << "new rows scroll back to the top";
}

// SortButton_Click(0) reverses the shown order, yet Up and Down on the focused scroll bar step the
// current row through data rows 0, 1, 2. Each step moves the bar by one.
TEST_F(ListPlusTest, ArrowKeysOnTheScrollBarMoveInDataOrder)
{
    list.AddArray(numberedRows(50));
    list.SortButton_Click(0); // shown in reverse
    list.sbar()->setFocus();
    QTest::keyClick(list.sbar(), Qt::Key_Up);
    EXPECT_EQ(list.Rows().CurRow, 0) << "nothing above data row 0";
    QTest::keyClick(list.sbar(), Qt::Key_Down);
    QTest::keyClick(list.sbar(), Qt::Key_Down);
    EXPECT_EQ(list.Rows().CurRow, 2);
    EXPECT_EQ(list.GetArrayItem(), 30);
    EXPECT_EQ(list.sbar()->value(), 2) << "the scroll bar scrolls by one row a key";
    QTest::keyClick(list.sbar(), Qt::Key_Up);
    EXPECT_EQ(list.Rows().CurRow, 1);
}

// With only three rows the vertical bar is disabled, so key presses go to the surface and are
// passed on to the host unhandled.
TEST_F(ListPlusTest, KeysOnTheSurfaceGoToTheHost)
{
    list.AddArray(numberedRows(3)); // the scroll bar is off: the surface takes the keys
    Click(surface(), rowPoint(0));
    std::vector<std::pair<int, int>> downs;
    std::vector<int> presses;
    QObject::connect(&list, &ListPlus::KeyDown, [&](qint16 &code, qint16 &shift) { downs.emplace_back(code, shift); });
    QObject::connect(&list, &ListPlus::KeyPress, [&](qint16 &ascii) { presses.push_back(ascii); });
    QTest::keyClick(surface(), Qt::Key_A);
    QTest::keyClick(surface(), 'A', Qt::ShiftModifier); // the shift key goes down first
    QTest::keyClick(surface(), Qt::Key_Down);
    // KeyDown carries virtual-key codes and a shift flag. 'a' is 65 with shift 0; Shift+A first
    // sends the Shift key itself (16, 1), then 65 with shift 1. Down is 40.
    EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{65, 0}, {16, 1}, {65, 1}, {40, 0}}));
    // KeyPress comes only for keys with text, as character codes: 97 for 'a' and 65 for 'A'. Shift
    // and Down give none.
    EXPECT_EQ(presses, (std::vector<int>{97, 65}));
    EXPECT_EQ(list.Rows().CurRow, 0) << "the list does nothing else with surface keys";
}

// A separator grabs at ColLeft(k) - 10 and moves column k's edge, except the one after the record
// numbers. A drag stops 40 pixels from either neighbouring edge and otherwise follows the pointer
// plus 10.
TEST_F(ListPlusTest, DraggingASeparatorKeepsColumnsFortyPixelsWide)
{
    list.setCSelect(3);
    list.AddArray(numberedRows(3));
    const int y = rowPoint(1).y();

    Move(surface(), QPoint(list.ColLeft(1) - 10, y));
    EXPECT_EQ(list.ResizeCol(), 0) << "the record-number separator cannot move";
    EXPECT_EQ(surface()->cursor().shape(), Qt::ArrowCursor);
    Move(surface(), QPoint(list.ColLeft(2) - 10, y));
    EXPECT_EQ(list.ResizeCol(), 1);
    EXPECT_EQ(surface()->cursor().shape(), Qt::SizeHorCursor);

    Press(surface(), QPoint(list.ColLeft(2) - 10, y));
    Move(surface(), QPoint(0, y), Qt::LeftButton);
    EXPECT_EQ(list.ColLeft(2), list.ColLeft(1) + 40);
    EXPECT_EQ(list.SortButton(1)->width(), 40);
    EXPECT_EQ(list.SortButton(2)->x(), list.ColLeft(2) - 9);
    Move(surface(), QPoint(W - 1, y), Qt::LeftButton);
    EXPECT_EQ(list.ColLeft(2), list.ColLeft(3) - 40);
    Move(surface(), QPoint(200, y), Qt::LeftButton);
    // Dropping the pointer at x 200 puts the separator there, so the column edge is at 210.
    EXPECT_EQ(list.ColLeft(2), 200 + 10) << "the separator follows the pointer";

    std::vector<qint32> clicked;
    QObject::connect(&list, &ListPlus::Click, [&] { clicked.push_back(list.GetArrayItem()); });
    Release(surface(), QPoint(200, y));
    // The release ends the drag and also acts as a click on the row under the pointer, shown row
    // 1, record 20.
    EXPECT_EQ(clicked, std::vector<qint32>{20}) << "the release selects the row under the pointer";

    // The last laid-out column keeps 40 pixels before the right end.
    Move(surface(), QPoint(list.ColLeft(3) - 10, y));
    EXPECT_EQ(list.ResizeCol(), 2);
    Press(surface(), QPoint(list.ColLeft(3) - 10, y));
    Move(surface(), QPoint(W - 1, y), Qt::LeftButton);
    // For the last laid-out column the limit on the right is TotalWidth() rather than a next
    // column: its edge stops 40 short of it.
    EXPECT_EQ(list.ColLeft(3), list.TotalWidth() - 40);
    Release(surface(), QPoint(W - 1, y));
}

// Sixty W's overflow column 1, so ink must appear up to about 20 pixels before column 2, then
// stop. The strip from there to just before the separator at ColLeft(2) - 10 stays clear.
TEST_F(ListPlusTest, TextsAreCutToTheirColumnExceptColumnTen)
{
    list.setCSelect(2);
    list.AddArray({"1~" + QString(60, u'W') + "~b"});
    const int rowTop = FirstRowTop + 1;
    const int rowBottom = FirstRowTop + list.RowHeight() - 2;
    const int end = list.ColLeft(2) - 20; // the text ends about 20 pixels before the next column
    EXPECT_TRUE(inked(QRect(QPoint(end - 30, rowTop), QPoint(end - 10, rowBottom))));
    EXPECT_FALSE(inked(QRect(QPoint(end + 4, rowTop), QPoint(list.ColLeft(2) - 11, rowBottom))));

    list.setCSelect(10);
    QString row = "1";
    for (int k = 1; k <= 10; ++k)
        row += u'~' + QString(60, u'W');
    list.AddArray({row});
    list.HScroll1()->setValue(list.HScroll1()->maximum());
    // With the bar at its maximum, column 10's long text still reaches the last eight pixels of
    // the surface: it is not cut.
    EXPECT_TRUE(inked(QRect(QPoint(W - 8, rowTop), QPoint(W - 1, rowBottom)))) << "column 10 runs on";

    // A text without width leaves nothing to cut by: it is drawn as it is.
    list.setCSelect(2);
    // Five zero-width spaces give a text with no width. The row must still load and parse, with
    // column 2 read as "b".
    list.AddArray({"1~" + QString(5, QChar(0x200B)) + "~b"});
    EXPECT_EQ(list.Rows().Text(0, 2), "b");
}

// REFscreen(0) on an unfilled list paints the blank row's record 0 in the record-number area. In
// this Results form REFscreen(1) only clears it.
TEST_F(ListPlusTest, NewListPaintsOneRowWithRecordZero)
{
    list.REFscreen(0);
    EXPECT_TRUE(inked(QRect(0, FirstRowTop, list.ColLeft(1) - 12, list.RowHeight())));
    list.REFscreen(1);
    EXPECT_FALSE(inked(QRect(0, FirstRowTop, list.ColLeft(1) - 12, list.RowHeight()))) << "only cleared";
}

// Sorting column 1 as text orders b, a, c as data rows 1, 0, 2. Hits and ImportReport then go
// through that shown order.
TEST_F(ListPlusTest, HeaderClickSortsTheShownRows)
{
    list.AddArray({"1~b", "2~a", "3~c"});
    list.ASearchTypes(1, SortAsText);
    list.SortButton(1)->click();
    EXPECT_EQ(list.Rows().ShowOrder, (std::vector<qint32>{1, 0, 2}));
    Click(surface(), rowPoint(0));
    EXPECT_EQ(list.GetArrayItem(), 2) << "the click finds the row as shown";
    std::vector<qint32> hits;
    list.ImportReport(hits);
    EXPECT_EQ(hits, (std::vector<qint32>{2, 1, 3}));
}

// WriteSettings writes only values that differ from their defaults, yet any setter marks the set
// changed, even one that sets a default.
TEST_F(ListPlusTest, SettingsKeepOnlyValuesOffTheirDefaults)
{
    ListPlus fresh;
    EXPECT_TRUE(fresh.WriteSettings().isEmpty());
    EXPECT_FALSE(fresh.SettingsChanged());
    fresh.setFontSize(12);
    fresh.setBorderType(2);
    fresh.setFontItalic(false); // the default: still marks the set changed, not written
    EXPECT_TRUE(fresh.SettingsChanged());
    const SettingsBag bag = fresh.WriteSettings();
    EXPECT_EQ(bag.keys(), (QStringList{"BorderType", "FontSize"}));

    ListPlus other;
    other.ReadSettings(bag);
    EXPECT_EQ(other.FontSize(), 12);
    EXPECT_EQ(other.BorderType(), 2);
    // Reading BorderType 2 also sets the frame to a panel.
    EXPECT_EQ(other.frameShape(), QFrame::Panel);
    EXPECT_FALSE(other.SettingsChanged()) << "reading is not a change";

    ListPlus damaged;
    // Unusable values fall back: text for a size leaves 9, an empty name leaves Arial, while a
    // valid Enabled false is taken.
    damaged.ReadSettings({{"FontSize", "big"}, {"FontName", ""}, {"Enabled", false}});
    EXPECT_EQ(damaged.FontSize(), 9);
    EXPECT_EQ(damaged.FontName(), "Arial");
    EXPECT_FALSE(damaged.Enabled());

    list.setFontName("");
    EXPECT_EQ(list.FontName(), "Arial") << "an empty name keeps the font";
}

// 100,000 rows, 200 scroll positions and two sorts must finish within five seconds. This holds
// only if each step paints the rows in view, not all of them.
TEST_F(ListPlusTest, LargeListPaintsOnlyTheShownRows)
{
    QStringList rows;
    for (int i = 1; i <= 100000; ++i)
        rows << QStringLiteral("%1~name %1~%1").arg(i);
    list.setCSelect(2);
    list.ASearchTypes(2, SortAsWholeNumber);
    QElapsedTimer timer;
    timer.start();
    list.AddArray(rows);
    for (int i = 0; i < 200; ++i)
        list.sbar()->setValue(i * 400);
    list.SortButton_Click(2);
    list.SortButton_Click(2);
    // A second click on the same header reverses the first sort. The largest number, 100000, is in
    // data row 99999 and now comes first.
    EXPECT_EQ(list.Rows().ShowOrder.front(), 99999);
    EXPECT_LT(timer.elapsed(), 5000);
}

// The preview form differs from Results: it splits rows at commas, ignores header clicks, uses a
// FAFAFA band, paints on REFscreen(1) and writes no settings even after a change.
TEST_F(PreviewListTest, CommaRowsPaleBandNoSortNoSettings)
{
    list.AddArray({"1,b,x", "2,a,y"});
    EXPECT_EQ(list.Rows().Text(0, 2), "x");
    list.ASearchTypes(1, SortAsText);
    list.SortButton(1)->click();
    EXPECT_EQ(list.Rows().ShowOrder, (std::vector<qint32>{0, 1})) << "headers do not sort";

    Click(surface(), rowPoint(0));
    EXPECT_EQ(layerPixel(W - 40, FirstRowTop + 1), Rgb(0xFA, 0xFA, 0xFA));

    list.REFscreen(1);
    EXPECT_TRUE(inked(QRect(0, FirstRowTop, list.ColLeft(1) - 12, list.RowHeight()))) << "always paints";

    list.setFontSize(14);
    EXPECT_TRUE(list.WriteSettings().isEmpty());
}
