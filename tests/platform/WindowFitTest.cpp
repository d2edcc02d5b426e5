#include "platform/WindowFit.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A 1600 x 1200 screen whose top 80 pixels the designer's toolbar strip
// takes, and a frame with a title bar.
const QRect Area(0, 80, 1600, 1120);
const QMargins Frame(2, 24, 2, 2);

} // namespace

TEST(WindowFit, AWindowGrowsToItsContentAndStaysWithinTheFreeArea)
{
    const QSize bars(19, 17);
    const struct {
        const char *what;
        QSize size, needed, fitted;
    } cases[] = {
        {"too small: grows", {684, 407}, {835, 700}, {835, 700}},
        {"too tall: cut, with room for the vertical bar", {684, 407}, {835, 1170}, {854, 1094}},
        {"larger than needed: kept", {1200, 900}, {835, 700}, {1200, 900}},
        {"larger than the area: cut", {2000, 1500}, {835, 700}, {1596, 1094}},
        {"too wide: cut, with room for the horizontal bar", {684, 300}, {5120, 320}, {1596, 337}},
        {"too wide and so too tall", {684, 300}, {5120, 1090}, {1596, 1094}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FittedSize(c.size, c.needed, bars, Area, Frame), c.fitted) << c.what;
}

TEST(WindowFit, AWindowIsMovedIntoTheAreaOnlyAsFarAsItMust)
{
    const QSize size(800, 600); // 804 x 626 with its frame
    EXPECT_EQ(PlaceWithin(QPoint(78, 133), size, Area, Frame), QPoint(78, 133)) << "it fits where it is";
    EXPECT_EQ(PlaceWithin(QPoint(78, 10), size, Area, Frame), QPoint(78, 80)) << "below the strip";
    EXPECT_EQ(PlaceWithin(QPoint(1500, 900), size, Area, Frame), QPoint(796, 574)) << "back onto the screen";
    EXPECT_EQ(PlaceWithin(QPoint(50, 50), QSize(1700, 1300), Area, Frame), QPoint(0, 80)) << "too large: at the corner";
    EXPECT_EQ(CentredWithin(size, Area, Frame), QPoint(398, 327));
}

// A window not shown yet takes the frame of a shown window of the program,
// and the usual frame while none shows; its content's size decides.
TEST(WindowFit, FitWindowSizesAndPlacesAWindowNotShownYet)
{
    QWidget window;
    window.resize(684, 407);
    window.move(78, 133);
    const QMargins frame = FrameMargins(window);
    EXPECT_GT(frame.top(), 0) << "a title bar is counted";
    FitWindow(window, QSize(835, 1170), QSize(19, 19), Area);
    EXPECT_EQ(window.size(), QSize(854, Area.height() - frame.top() - frame.bottom()));
    EXPECT_EQ(window.pos(), QPoint(78, 80));
}
