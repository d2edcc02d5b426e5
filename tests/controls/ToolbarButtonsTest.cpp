/*
 * Tests for two toolbar controls, each checked through exact pixels of its Image(). RealButton
 * draws a frame whose edges switch between raised and sunken as BorderButton changes, and it shows
 * its down-mask widget only while sunken. DownButton draws an arrow sized to its height, and each
 * press toggles an attached DropDownCalendar between show and hide, redrawing the rim and turning
 * the arrow over. RecordingCalendar logs the calendar calls in order, and columnsIn lists which
 * columns of one image row hold a given colour.
 */
#include "controls/DownButton.h"
#include "controls/RealButton.h"

#include "ControlTestHelpers.h"

#include <gtest/gtest.h>

using namespace controls;
using namespace controltest;

namespace {

// Overrides both calendar calls to log "show" or "hide". take returns the log and empties it, so
// each check sees only the calls made since the last take.
struct RecordingCalendar : DropDownCalendar {
    void ShowCalendar() override { calls << "show"; }
    void HideCalendar() override { calls << "hide"; }
    QStringList take() { return std::exchange(calls, {}); }
    QStringList calls;
};

// The columns of a row of the button's image drawn in a colour.
std::vector<int> columnsIn(const QImage &image, int row, QRgb colour)
{
    // Scans from left to right, so the columns come out in ascending order. The result is empty
    // when the row holds no pixel of that colour.
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, row) == colour)
            columns.push_back(x);
    return columns;
}

} // namespace

TEST(RealButton, RaisedAndSunkenEdges)
{
    QWidget window;
    QWidget downMask(&window);
    RealButton frame(&window);
    // The mask is a sibling in the same shown window, so its isVisible follows the sunken state
    // that RealButton sets.
    frame.setDownMask(&downMask);
    frame.resize(20, 20);
    window.show();
    const QRgb shadow = systemRgb(platform::ButtonShadowColor);
    const QRgb highlight = systemRgb(platform::ButtonHighlightColor);
    const QImage &start = frame.Image();
    // Before any BorderButton value is set, the left edge at row 5 is Light3D while the right edge
    // is already shadow.
    EXPECT_EQ(start.pixel(0, 5), systemRgb(platform::Light3DColor)) << "as designed";
    EXPECT_EQ(start.pixel(19, 5), shadow);
    EXPECT_EQ(qAlpha(start.pixel(10, 10)), 0) << "transparent inside";

    // Only value 1 sinks the frame; 0, 2 and -1 leave it raised. Value 1 comes twice so that
    // sinking is also checked after a raised state.
    struct Case {
        int value;
        bool sunken;
    } cases[] = {{1, true}, {0, false}, {2, false}, {1, true}, {-1, false}};
    for (const Case &c : cases) {
        frame.setBorderButton(qint16(c.value));
        const QImage &im = frame.Image();
        const QRgb leftTop = c.sunken ? shadow : highlight;
        const QRgb rightBottom = c.sunken ? highlight : shadow;
        EXPECT_EQ(im.pixel(0, 10), leftTop) << c.value;
        EXPECT_EQ(im.pixel(10, 0), leftTop) << c.value;
        EXPECT_EQ(im.pixel(19, 10), rightBottom) << c.value;
        EXPECT_EQ(im.pixel(10, 19), rightBottom) << c.value;
        // In both states the right and bottom colour wins at the corners (19, 0) and (0, 19), so
        // those edges are painted after the top and left ones.
        EXPECT_EQ(im.pixel(19, 0), rightBottom) << "the right edge lies over the top one";
        EXPECT_EQ(im.pixel(0, 19), rightBottom) << "the bottom edge lies over the left one";
        EXPECT_EQ(downMask.isVisible(), c.sunken) << c.value;
    }

    // A frame with no parent and no mask still sinks: row 5 of its left edge turns shadow.
    RealButton withoutMask;
    withoutMask.setBorderButton(1); // a report window's frame has no mask to show
    EXPECT_EQ(withoutMask.Image().pixel(0, 5), shadow);
}

// For the tip row, 17 gives (17 + 2) / 2 = 9.5, which rounds to even as 10, and 14 gives 8. The
// mid column is (H - 1) / 2: 8 and 6. Rows above the tip widen by 2 each (1, 3, 5, 7), and the
// rows just outside hold no arrow pixels.
TEST(DownButton, ArrowRowsFollowTheHeight)
{
    struct Case {
        int size;
        int tip; // a = (H + 2) / 2, halves to even
    } cases[] = {{17, 10}, {14, 8}};
    for (const Case &c : cases) {
        QWidget window;
        DownButton button(&window);
        button.resize(c.size, c.size);
        window.show();
        const QImage &im = button.Image();
        const QRgb fore = platform::ColorFromNumber(button.ForeColor()).rgb();
        const int mid = (c.size - 1) / 2;
        EXPECT_EQ(columnsIn(im, c.tip, fore), std::vector<int>{mid}) << c.size;
        EXPECT_EQ(columnsIn(im, c.tip - 1, fore).size(), 3u) << c.size;
        EXPECT_EQ(columnsIn(im, c.tip - 2, fore).size(), 5u) << c.size;
        EXPECT_EQ(columnsIn(im, c.tip - 3, fore), (std::vector<int>{mid - 3, mid - 2, mid - 1, mid, mid + 1, mid + 2, mid + 3}))
            << c.size;
        EXPECT_TRUE(columnsIn(im, c.tip + 1, fore).empty()) << c.size;
        EXPECT_TRUE(columnsIn(im, c.tip - 4, fore).empty()) << c.size;
        EXPECT_FALSE(button.IsOpen()) << "the first draw leaves it ready";
    }
}

TEST(DownButton, PressesOpenAndShutTheCalendar)
{
    QWidget window;
    RecordingCalendar calendar;
    DownButton button(&window);
    button.setCalendar(&calendar);
    button.resize(17, 17);
    window.show();
    const QRgb back = platform::ColorFromNumber(button.BackColor()).rgb();
    const QRgb shadow = systemRgb(platform::ButtonShadowColor);
    const QRgb dark = systemRgb(platform::DarkShadow3DColor);
    const QRgb highlight = systemRgb(platform::ButtonHighlightColor);

    // The host hears of the press before the calendar opens.
    QStringList seenAtMouseDown;
    // Records the button number and the calendar log at MouseDown. "1:" shows the left button
    // arrives as 1 and nothing is logged yet, so MouseDown is emitted before ShowCalendar.
    QObject::connect(&button, &DownButton::MouseDown, [&](qint16 &b, qint16 &, float &, float &) {
        seenAtMouseDown << QStringLiteral("%1:%2").arg(b).arg(calendar.calls.join(','));
    });

    Press(&button, QPoint(8, 8));
    EXPECT_EQ(seenAtMouseDown, QStringList{"1:"});
    EXPECT_EQ(calendar.take(), QStringList{"show"});
    EXPECT_TRUE(button.IsOpen());
    // Taken by value, so the checks below read the pressed state's pixels.
    const QImage pressed = button.Image();
    // The dark rim runs down column 1; the arrow points up from row 7.
    EXPECT_EQ(columnsIn(pressed, 7, dark), (std::vector<int>{1, 8}));
    EXPECT_EQ(columnsIn(pressed, 10, dark), (std::vector<int>{1, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(columnsIn(pressed, 11, dark), std::vector<int>{1});
    // Pressed rim from the outside in: shadow, then dark, then highlight. The right edge is shadow
    // at column 16 with back colour at 15.
    EXPECT_EQ(pressed.pixel(0, 0), shadow);
    EXPECT_EQ(pressed.pixel(1, 1), dark);
    EXPECT_EQ(pressed.pixel(2, 2), highlight);
    EXPECT_EQ(pressed.pixel(15, 8), back);
    EXPECT_EQ(pressed.pixel(16, 8), shadow);
    Release(&button, QPoint(8, 8));

    Press(&button, QPoint(8, 8));
    EXPECT_EQ(calendar.take(), QStringList{"hide"});
    EXPECT_FALSE(button.IsOpen());
    const QImage raised = button.Image();
    // Raised rim: back colour then highlight at the top left, and dark outside with shadow inside
    // at the right and bottom.
    EXPECT_EQ(raised.pixel(0, 0), back);
    EXPECT_EQ(raised.pixel(1, 1), highlight);
    EXPECT_EQ(raised.pixel(16, 8), dark);
    EXPECT_EQ(raised.pixel(15, 8), shadow);
    EXPECT_EQ(raised.pixel(8, 16), dark);
    EXPECT_EQ(raised.pixel(8, 15), shadow);

    // Refresh between two presses: the next press opens again, and the
    // calendar itself is left alone.
    Press(&button, QPoint(8, 8));
    // Refresh marks the button closed without calling HideCalendar, so the next press calls
    // ShowCalendar again and the log holds two "show" entries.
    button.Refresh();
    EXPECT_FALSE(button.IsOpen());
    Press(&button, QPoint(8, 8));
    EXPECT_EQ(calendar.take(), (QStringList{"show", "show"}));
}

TEST(DownButton, DoubleClickDoesNotShutTheCalendarAgain)
{
    QWidget window;
    RecordingCalendar calendar;
    DownButton button(&window);
    button.setCalendar(&calendar);
    button.resize(17, 17);
    window.show();
    int doubleClicks = 0;
    QObject::connect(&button, &DownButton::DblClick, [&] { ++doubleClicks; });
    // Sends events with explicit timestamps. The release carries NoButton as its held buttons,
    // since none remains down.
    auto send = [&](QEvent::Type type, quint64 time) {
        QMouseEvent event(type, QPointF(8, 8), button.mapToGlobal(QPointF(8, 8)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(&button, &event);
    };
    // Press, release, then the second press with its double click.
    send(QEvent::MouseButtonPress, 1000);
    send(QEvent::MouseButtonRelease, 1050);
    send(QEvent::MouseButtonPress, 1150);
    send(QEvent::MouseButtonDblClick, 1150);
    send(QEvent::MouseButtonRelease, 1200);
    // The press that comes with the double click leaves the calendar as it was, and DblClick fires
    // once.
    EXPECT_EQ(calendar.take(), QStringList{"show"});
    EXPECT_EQ(doubleClicks, 1);

    // A later press shuts it as usual.
    send(QEvent::MouseButtonPress, 9000);
    // The open state survived the double click: a later press hides the calendar.
    EXPECT_EQ(calendar.take(), QStringList{"hide"});
}
