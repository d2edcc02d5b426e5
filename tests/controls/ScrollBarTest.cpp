// The self-painted scroll bars: shades, track patterns, thumb arithmetic,
// stepping by keys and by the repeat timer (ticked by hand), drags.

#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace controls;

namespace {

// Expects a grey pixel, with all three channels equal, and returns its level so expectations can
// be one number.
int greyOf(QRgb c)
{
    EXPECT_EQ(qRed(c), qGreen(c));
    EXPECT_EQ(qRed(c), qBlue(c));
    return qRed(c);
}

// A bar of w x h pixels, loaded from settings and drawn.
template <typename Bar> std::unique_ptr<Bar> makeBar(int w, int h, const QVariantMap &settings = {}, qint16 pattern = 0)
{
    // Settings are read before the resize and the pattern is set last, so the drawing reflects
    // both the range and the size.
    auto bar = std::make_unique<Bar>();
    bar->ReadSettings(settings);
    bar->resize(w, h);
    bar->setPattern(pattern); // the full redraw
    return bar;
}

QVariantMap range(qint32 min, qint32 max, qint32 large)
{
    // Uses the keys ReadSettings expects; every other setting keeps its default.
    return {{"ValueMin", min}, {"ValueMax", max}, {"ValueLargeChange", large}};
}

void press(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(w, button, {}, at);
}

} // namespace

TEST(Shades, ScrollBarShadesOfWhiteGoHalvesToEven)
{
    // Shade 20 is the colour itself and levels cap at 255 above it, so shade 25 of white is 255;
    // shade 1 is 255 / 20 = 12.75, which gives 13.
    const Shades s = Shades::OfScrollBar(0xFFFFFF);
    const std::pair<int, int> expected[] = {{10, 127}, {11, 140}, {13, 166}, {14, 178}, {15, 191}, {16, 204},
                                            {17, 217}, {18, 229}, {19, 242}, {20, 255}, {1, 13},   {25, 255}};
    for (auto [n, grey] : expected)
        EXPECT_EQ(greyOf(s[n]), grey) << "shade " << n;
}

TEST(Shades, ScrollBarShadesScaleEachChannel)
{
    // Each channel scales on its own: shade 10 halves (200, 100, 0) to (100, 50, 0), and shade 25
    // is 25/20 of each channel, 250 and 125, under the cap.
    const Shades s = Shades::OfScrollBar(platform::RGB(200, 100, 0));
    EXPECT_EQ(s[10], qRgb(100, 50, 0));
    EXPECT_EQ(s[25], qRgb(250, 125, 0));
    // Shades 1 to 25 exist, and 0 and 26 lie outside them.
    EXPECT_FALSE(Shades::has(0));
    EXPECT_FALSE(Shades::has(26));
}

TEST(Shades, WedgeShadesDivideByTwenty)
{
    // Wedge shades cap at 255 from 20 on, so shade 21 is white too.
    const Shades s = Shades::OfWedge(0xFFFFFF);
    // 127.5 goes up to the even 128 here, 178.5 down to 178.
    const std::pair<int, int> expected[] = {{10, 128}, {11, 140}, {14, 178}, {16, 204}, {20, 255}, {21, 255}};
    for (auto [n, grey] : expected)
        EXPECT_EQ(greyOf(s[n]), grey) << "shade " << n;
}

TEST(ScrollBarDrawing, TrackPatternsOfTheVerticalBar)
{
    // A bar 19 wide with ValueMax 0 shows no thumb over the track.
    struct Case {
        qint16 pattern;
        QPoint at;
        int grey;
    };
    // Greys are shades of white: 255 is 20, 242 is 19, 217 is 17, 191 is 15, 178 is 14, 166 is 13
    // and 140 is 11. Pattern 0 is darker at columns 5 and 14 and lightest at 9 and 10. Patterns 5
    // and −1 leave the plain BackColor.
    const Case cases[] = {
        {0, {5, 100}, 191},  {0, {14, 100}, 191}, {0, {9, 100}, 242}, {0, {10, 100}, 242}, // cylinder
        {1, {4, 100}, 178},  {1, {5, 101}, 166},  {1, {5, 100}, 255},                      // dots darkening
        {2, {4, 100}, 140},  {2, {5, 100}, 255},                                           // dots in shade 11
        {3, {4, 100}, 191},  {3, {5, 100}, 255},                                           // stripes
        {4, {4, 100}, 217},  {4, {4, 101}, 255},  {4, {5, 100}, 255},                      // single dots
        {5, {4, 100}, 255},  {-1, {9, 100}, 255},                                          // plain track
    };
    for (const Case &c : cases) {
        // ValueMax 0 leaves the vertical bar without a thumb, so every sampled point lands on the
        // track.
        auto bar = makeBar<RealvScroll>(19, 200, {{"ValueMax", 0}}, c.pattern);
        EXPECT_EQ(greyOf(bar->Picture().pixel(c.at)), c.grey)
            << "pattern " << c.pattern << " at " << c.at.x() << "," << c.at.y();
    }
}

TEST(ScrollBarDrawing, HorizontalDotsDarkenDownTheColumn)
{
    auto bar = makeBar<RealhScroll>(200, 19, {}, 1);
    // Rows 1, 2 and 17 get shades 17, 16 and 1, one shade lower for each row down.
    EXPECT_EQ(greyOf(bar->Picture().pixel(101, 1)), 217); // shade 17
    EXPECT_EQ(greyOf(bar->Picture().pixel(100, 2)), 204); // shade 16
    EXPECT_EQ(greyOf(bar->Picture().pixel(101, 17)), 13); // shade 1
    EXPECT_EQ(greyOf(bar->Picture().pixel(100, 1)), 255); // a gap: BackColor
}

TEST(ScrollBarDrawing, ArrowsCentreOnTheRoundedMiddle)
{
    // 19 / 2 = 9.5 goes to 10, 18 / 2 = 9 stays; the tip is shade 11 on
    // the button's shade 18.
    auto wide = makeBar<RealvScroll>(19, 100);
    EXPECT_EQ(greyOf(wide->Picture().pixel(10, 6)), 140);
    EXPECT_EQ(greyOf(wide->Picture().pixel(9, 6)), 229);
    EXPECT_EQ(greyOf(wide->Picture().pixel(10, 100 - 7)), 140);
    auto narrow = makeBar<RealvScroll>(18, 100);
    EXPECT_EQ(greyOf(narrow->Picture().pixel(9, 6)), 140);
    // The horizontal bar's left arrow stands one column nearer its edge.
    auto across = makeBar<RealhScroll>(100, 19);
    EXPECT_EQ(greyOf(across->Picture().pixel(5, 10)), 140);
    EXPECT_EQ(greyOf(across->Picture().pixel(100 - 7, 10)), 140);
}

TEST(ScrollBarDrawing, ThumbBoxesAndPressedLook)
{
    auto bar = makeBar<RealvScroll>(19, 200);
    // In the default bar, with range 0 to 100 and page 5, the thumb starts at 17.
    const int t = bar->ThumbPos(), L = bar->ThumbLength();
    ASSERT_EQ(t, 17);
    EXPECT_EQ(greyOf(bar->Picture().pixel(0, t)), 140);          // shade 11
    EXPECT_EQ(greyOf(bar->Picture().pixel(3, t + 3)), 178);      // shade 14
    EXPECT_EQ(greyOf(bar->Picture().pixel(9, t + 10)), 229);     // shade 18
    // The drawn thumb runs four rows past ThumbPos + ThumbLength to its bottom edge, and the next
    // row is track.
    EXPECT_EQ(greyOf(bar->Picture().pixel(9, t + L + 4)), 140);  // bottom edge
    EXPECT_EQ(greyOf(bar->Picture().pixel(9, t + L + 5)), 242);  // the track below: shade 19

    // A press inside the thumb starts a drag and darkens the box by one shade, 11 to 10 and 14 to
    // 13, until release.
    press(bar.get(), {9, t + 10});
    ASSERT_TRUE(bar->Dragging());
    EXPECT_EQ(greyOf(bar->Picture().pixel(0, t)), 127);      // shade 10
    EXPECT_EQ(greyOf(bar->Picture().pixel(3, t + 3)), 166);  // shade 13
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, {9, t + 10});
    EXPECT_EQ(greyOf(bar->Picture().pixel(0, t)), 140);
}

TEST(ScrollBarDrawing, VerticalBarShowsNoThumbWithoutAPositiveMaximum)
{
    // With ValueMin −50 and ValueMax 0 the maximum is not positive, so no thumb is drawn, yet a
    // write within the range still takes effect and raises Change.
    auto bar = makeBar<RealvScroll>(19, 200, {{"ValueMax", 0}, {"ValueMin", -50}});
    QSignalSpy changes(bar.get(), &RealvScroll::Change);
    EXPECT_EQ(greyOf(bar->Picture().pixel(9, 20)), greyOf(bar->Picture().pixel(9, 100))); // plain track
    bar->setValue(-10);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(bar->Value(), -10);
    // The horizontal bar draws its thumb whatever ValueMax is.
    auto across = makeBar<RealhScroll>(200, 19, {{"ValueMax", 0}, {"ValueMin", -50}});
    EXPECT_EQ(greyOf(across->Picture().pixel(across->ThumbPos(), 9)), 140);
}

TEST(ScrollBarThumb, LengthAndPlaceFromTheRange)
{
    struct Case {
        const char *name;
        bool vertical;
        int length; // along the bar
        QVariantMap settings;
        int thumbLength, thumbPos;
    };
    // length is the bar's long side in pixels. Settings left out keep the defaults, giving a
    // 30-pixel thumb at 17. The caps follow the names: H − 100 = 85 − 100 = −15 and W − 100 = 200
    // − 100 = 100.
    const Case cases[] = {
        {"short v bar, long range", true, 85, range(0, 3936, 10), 30, 17},
        {"value at the maximum: one above the lowest place", true, 85,
         {{"ValueMax", 3936}, {"ValueLargeChange", 10}, {"Value", 3936}}, 30, 32},
        {"value in the middle rounds half to even", true, 200, {{"Value", 50}}, 30, 74},
        {"page step sets a long thumb", true, 1000, {{"ValueLargeChange", 50}, {"Value", 100}}, 240, 737},
        {"range under half a page: H - 100, no minimum", true, 85, range(0, 2, 5), -15, 17},
        {"empty range keeps the first length", true, 85, range(50, 50, 5), 30, 17},
        {"zero page step keeps the first length", true, 85, range(0, 100, 0), 30, 17},
        {"h bar at its maximum", false, 112, {{"Value", 100}}, 30, 59},
        {"h bar caps at W - 100", false, 200, range(0, 1, 10), 100, 17},
        {"disabled h bar fills its track", false, 112, {{"Enabled", false}}, 73, 17},
    };
    for (const Case &c : cases) {
        std::unique_ptr<SelfPaintedBar> bar;
        if (c.vertical)
            bar = makeBar<RealvScroll>(19, c.length, c.settings);
        else
            bar = makeBar<RealhScroll>(c.length, 19, c.settings);
        EXPECT_EQ(bar->ThumbLength(), c.thumbLength) << c.name;
        EXPECT_EQ(bar->ThumbPos(), c.thumbPos) << c.name;
    }
}

TEST(ScrollBarStepping, VerticalArrowKeyStepsOnlyOnTicks)
{
    auto bar = makeBar<RealvScroll>(19, 85, {{"ValueMax", 3936}, {"ValueLargeChange", 10}, {"Value", 3935}});
    QSignalSpy changes(bar.get(), &RealvScroll::Change);
    // Down sets KeyState 4 and starts the 10 ms repeat; the value moves only on a tick.
    QTest::keyPress(bar.get(), Qt::Key_Down);
    EXPECT_EQ(bar->KeyState(), 4);
    EXPECT_TRUE(bar->Timer1().isActive());
    EXPECT_EQ(bar->Timer1().interval(), 10);
    EXPECT_EQ(changes.count(), 0); // the key itself moves nothing

    // Ticks are called directly, so real timing plays no part.
    bar->Timer1_Timer();
    EXPECT_EQ(bar->Value(), 3936);
    EXPECT_EQ(bar->ThumbPos(), 33); // a step down lands 17 lower, held at the lowest place
    bar->Timer1_Timer();            // at the maximum: no move, still a Change
    EXPECT_EQ(bar->Value(), 3936);
    EXPECT_EQ(changes.count(), 2);

    // Releasing the key clears KeyState, stops the timer and sets its interval to 100.
    QTest::keyRelease(bar.get(), Qt::Key_Down);
    EXPECT_EQ(bar->KeyState(), 0);
    EXPECT_FALSE(bar->Timer1().isActive());
    EXPECT_EQ(bar->Timer1().interval(), 100);

    // A written 3936 is placed by the plain mapping at 32, one above the 33 that a key step
    // reaches.
    bar->setValue(3936); // the plain mapping puts it one pixel higher
    EXPECT_EQ(bar->ThumbPos(), 32);
    bar->setValue(5000); // held to the range, still raises Change
    EXPECT_EQ(bar->Value(), 3936);
    bar->setValue(-5);
    EXPECT_EQ(bar->Value(), 0);
    // Five Changes: two ticks and three writes, each write raising one even when clamped.
    EXPECT_EQ(changes.count(), 5);
}

TEST(ScrollBarStepping, VerticalIgnoresLeftAndRightKeys)
{
    auto bar = makeBar<RealvScroll>(19, 200);
    // Right is no vertical key, so it sets no state and starts no timer, while PageDown sets
    // KeyState 2 at 100 ms and pages by 5.
    QTest::keyPress(bar.get(), Qt::Key_Right);
    EXPECT_EQ(bar->KeyState(), 0);
    EXPECT_FALSE(bar->Timer1().isActive());
    QTest::keyPress(bar.get(), Qt::Key_PageDown);
    EXPECT_EQ(bar->KeyState(), 2);
    EXPECT_EQ(bar->Timer1().interval(), 100);
    bar->Timer1_Timer();
    EXPECT_EQ(bar->Value(), 5);
}

TEST(ScrollBarStepping, PressBelowThumbPagesUntilThumbReachesPointer)
{
    auto bar = makeBar<RealvScroll>(19, 200); // 0..100, page 5, thumb 30 at 17
    QSignalSpy changes(bar.get(), &RealvScroll::Change);
    // A press on the track below the thumb records PressPos and starts the 100 ms page repeat.
    press(bar.get(), {9, 150});
    EXPECT_EQ(bar->PressPos(), 150);
    EXPECT_TRUE(bar->Timer1().isActive());
    EXPECT_EQ(bar->Timer1().interval(), 100);
    for (int i = 0; i < 40; ++i)
        bar->Timer1_Timer();
    // Steps stop once the pointer lies within the thumb; the timer runs on
    // until the button goes up.
    EXPECT_EQ(bar->Value(), 70);
    EXPECT_EQ(bar->ThumbPos(), 120);
    // Fourteen pages of 5 take the value from 0 to 70 and the thumb to 120, so the pointer at 150
    // lies within it; the other 26 ticks change nothing.
    EXPECT_EQ(changes.count(), 14);
    EXPECT_TRUE(bar->Timer1().isActive());
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, {9, 150});
    EXPECT_FALSE(bar->Timer1().isActive());
}

TEST(ScrollBarStepping, PageStepPastThePointerStopsTheRepeat)
{
    // Page 50 makes the thumb 40 long, with its drawn bottom at 61, so the press at 64 is just
    // below it.
    auto bar = makeBar<RealvScroll>(19, 200, {{"ValueLargeChange", 50}}); // thumb 40 at 17
    ASSERT_EQ(bar->ThumbLength(), 40);
    press(bar.get(), {9, 17 + 40 + 7});
    bar->Timer1_Timer();
    EXPECT_EQ(bar->Value(), 50);
    // One page moves the thumb to 86, past the pointer, so the repeat stops at once.
    EXPECT_EQ(bar->ThumbPos(), 86);
    EXPECT_FALSE(bar->Timer1().isActive());
}

TEST(ScrollBarStepping, PressesAboveTheThumb)
{
    struct Case {
        int y;
        qint32 value;
        bool dragging;
    };
    // Thumb at 74 (value 50), 30 long: far above pages, near above steps
    // in proportion, within 3 pixels nothing; the top row counts as track,
    // the row just below the drawn thumb as thumb.
    const Case cases[] = {{20, 45, false}, {50, 38, false}, {72, 50, false}, {74, 50, false}, {109, 50, true}};
    for (const Case &c : cases) {
        auto bar = makeBar<RealvScroll>(19, 200, {{"Value", 50}});
        ASSERT_EQ(bar->ThumbPos(), 74);
        // Only a press that started a repeat gets a tick, so each case shows at most one step.
        press(bar.get(), {9, c.y});
        if (bar->Timer1().isActive())
            bar->Timer1_Timer();
        EXPECT_EQ(bar->Value(), c.value) << "press at " << c.y;
        EXPECT_EQ(bar->Dragging(), c.dragging) << "press at " << c.y;
    }
}

TEST(ScrollBarStepping, AnyButtonReleaseTellsTheHostAndStopsTheRepeat)
{
    auto bar = makeBar<RealvScroll>(19, 200);
    qint16 button = 0;
    float releasedAt = 0;
    // MouseUp hands over the button number and y: the right button is 2, and y arrives as 150.
    QObject::connect(bar.get(), &RealvScroll::MouseUp, [&](qint16 &b, qint16 &, float &, float &y) {
        button = b;
        releasedAt = y;
    });
    press(bar.get(), {9, 150});
    // The release uses a different button from the press and still stops the repeat.
    QTest::mouseRelease(bar.get(), Qt::RightButton, {}, {9, 150});
    EXPECT_EQ(button, 2);
    EXPECT_EQ(releasedAt, 150.0f);
    EXPECT_FALSE(bar->Timer1().isActive());
}

TEST(ScrollBarStepping, HorizontalArrowKeysStepAtOnceThenOnTicks)
{
    auto bar = makeBar<RealhScroll>(112, 19);
    QSignalSpy changes(bar.get(), &RealhScroll::Change);
    // The horizontal bar steps as soon as the key goes down; at ValueMin it stays put but still
    // raises Change, and each tick raises another.
    QTest::keyPress(bar.get(), Qt::Key_Left); // at ValueMin: no move, still a Change
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(bar->Timer1().interval(), 10);
    bar->Timer1_Timer();
    EXPECT_EQ(changes.count(), 2);
    QTest::keyRelease(bar.get(), Qt::Key_Left);

    QTest::keyPress(bar.get(), Qt::Key_Right);
    EXPECT_EQ(bar->Value(), 1);
    EXPECT_TRUE(bar->Timer1().isActive());
    QTest::keyRelease(bar.get(), Qt::Key_Right);
    EXPECT_FALSE(bar->Timer1().isActive());
}

TEST(ScrollBarStepping, HorizontalPressKeepsTheLastInterval)
{
    auto bar = makeBar<RealhScroll>(300, 19);
    press(bar.get(), {200, 9});
    // The track repeat starts at 50 ms. A key release sets 100 and a right-button tick sets 10,
    // and later track presses keep whichever was set last.
    EXPECT_EQ(bar->Timer1().interval(), 50); // before any key
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, {200, 9});
    QTest::keyClick(bar.get(), Qt::Key_A);   // any key release sets 100
    press(bar.get(), {200, 9});
    EXPECT_EQ(bar->Timer1().interval(), 100);
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, {200, 9});
    // x = 295 is on the right button, so a tick steps by 1.
    press(bar.get(), {300 - 5, 9});         // the right button: small steps
    bar->Timer1_Timer();
    EXPECT_EQ(bar->Value(), 1);
    EXPECT_EQ(bar->Timer1().interval(), 10);
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, {300 - 5, 9});
    press(bar.get(), {200, 9});
    EXPECT_EQ(bar->Timer1().interval(), 10);
}

TEST(ScrollBarStepping, HorizontalValueWriteHasNoLowerBoundAndNoClamp)
{
    auto bar = makeBar<RealhScroll>(112, 19, {{"ValueMin", -100}, {"ValueMax", -10}});
    bar->setValue(0); // a 0 is always taken
    EXPECT_EQ(bar->Value(), 0);
    auto plain = makeBar<RealhScroll>(112, 19);
    plain->setValue(100); // beyond the track, over the right button
    EXPECT_EQ(plain->ThumbPos(), 76);
    plain->setValue(-20); // stored, the thumb left of column 17
    EXPECT_EQ(plain->Value(), -20);
    EXPECT_LT(plain->ThumbPos(), 17);
    // A page step from the stored −20 lands on 0, the bottom of the range.
    QTest::keyPress(plain.get(), Qt::Key_PageDown);
    plain->Timer1_Timer(); // a step brings it back into the range
    EXPECT_EQ(plain->Value(), 0);
    EXPECT_EQ(plain->ThumbPos(), 17);
}

TEST(ScrollBarDrag, ClampsAtBothEnds)
{
    auto bar = makeBar<RealvScroll>(19, 200);
    QSignalSpy changes(bar.get(), &RealvScroll::Change);
    // y = 30 is inside the thumb at 17, so the press starts a drag without raising Change.
    press(bar.get(), {9, 30});
    ASSERT_TRUE(bar->Dragging());
    EXPECT_EQ(changes.count(), 0);
    QTest::mouseMove(bar.get(), {9, -50});
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->ThumbPos(), 17);
    // Past the bottom, the value clamps at 100 and the thumb at 200 − 52 = 148, its lowest place.
    QTest::mouseMove(bar.get(), {9, 500});
    EXPECT_EQ(bar->Value(), 100);
    EXPECT_EQ(bar->ThumbPos(), 200 - (30 + 22));
    QTest::mouseMove(bar.get(), {9, 100}); // r = 83 of 158 pixels
    EXPECT_EQ(bar->ThumbPos(), 82);
    EXPECT_EQ(bar->Value(), 53);
    // Three moves give three Changes.
    EXPECT_EQ(changes.count(), 3);
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, {9, 100});
    EXPECT_FALSE(bar->Dragging());

    // The horizontal bar clamps the same way along x.
    auto across = makeBar<RealhScroll>(200, 19);
    press(across.get(), {30, 9});
    QTest::mouseMove(across.get(), {500, 9});
    EXPECT_EQ(across->Value(), 100);
    EXPECT_EQ(across->ThumbPos(), 200 - 52);
    QTest::mouseMove(across.get(), {-10, 9});
    EXPECT_EQ(across->Value(), 0);
    EXPECT_EQ(across->ThumbPos(), 17);
}

TEST(ScrollBarSafety, EmptyRangeKeepsTheThumbWhereItIs)
{
    // Min, max and value are all 50, so for either bar neither a written value nor a page step may
    // move the thumb.
    for (bool vertical : {true, false}) {
        std::unique_ptr<SelfPaintedBar> bar;
        if (vertical)
            bar = makeBar<RealvScroll>(19, 200, {{"ValueMin", 50}, {"ValueMax", 50}, {"Value", 50}});
        else
            bar = makeBar<RealhScroll>(200, 19, {{"ValueMin", 50}, {"ValueMax", 50}, {"Value", 50}});
        const qint16 place = bar->ThumbPos();
        bar->setValue(50);
        EXPECT_EQ(bar->ThumbPos(), place);
        QTest::keyPress(bar.get(), Qt::Key_PageDown);
        bar->Timer1_Timer();
        EXPECT_EQ(bar->Value(), 50);
        EXPECT_EQ(bar->ThumbPos(), place);
        QTest::keyRelease(bar.get(), Qt::Key_PageDown);
    }
}

TEST(ScrollBarSafety, ThumbFarLeftOfTheBarDrawsNothingOfIt)
{
    // The horizontal bar takes a written value below its range, which can
    // put the thumb hundreds of pixels left of the picture.
    auto bar = makeBar<RealhScroll>(112, 19);
    bar->setValue(-1000);
    EXPECT_LT(bar->ThumbPos(), -500);
    for (int x = 18; x < 112 - 18; ++x) // between the buttons' outer edges
        ASSERT_EQ(greyOf(bar->Picture().pixel(x, 9)), 242) << "track column " << x; // shade 19, no thumb
}

TEST(ScrollBarSafety, LosingTheFocusStopsTheRepeat)
{
    auto bar = makeBar<RealvScroll>(19, 200);
    QTest::keyPress(bar.get(), Qt::Key_PageDown);
    ASSERT_TRUE(bar->Timer1().isActive());
    // A focus-out sent straight to the bar must stop the repeat and clear KeyState.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(bar.get(), &out);
    EXPECT_FALSE(bar->Timer1().isActive());
    EXPECT_EQ(bar->KeyState(), 0);
}

TEST(ScrollBarSettings, DefaultsAreNotWrittenAndReadingChangesNothingElse)
{
    RealvScroll fresh;
    // A new bar with every setting at its default writes nothing.
    EXPECT_TRUE(fresh.WriteSettings().isEmpty());

    auto bar = makeBar<RealvScroll>(19, 200);
    QSignalSpy changes(bar.get(), &RealvScroll::Change);
    const QImage before = bar->Picture();
    const QVariantMap stored{{"BackColor", 0xFF0000u}, {"ValueMax", 3000}, {"Value", -80}, {"Enabled", false},
                             {"ValueMin", -80}, {"ValueLargeChange", 10}, {"ValueSmallChange", 2}};
    // Reading settings neither redraws nor raises Change, though Value and Enabled take the stored
    // values.
    bar->ReadSettings(stored);
    EXPECT_EQ(bar->Picture(), before);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(bar->Value(), -80);
    EXPECT_FALSE(bar->isEnabled());
    // Every stored key differs from its default, so all of them are written back unchanged.
    EXPECT_EQ(bar->WriteSettings(), stored);
}

TEST(ScrollBarSettings, PropertyWritesMarkTheirKeysButPatternIsNotStored)
{
    RealhScroll bar;
    QStringList marked;
    QObject::connect(&bar, &RealhScroll::PropertyChanged, [&](const QString &key) { marked << key; });
    bar.setValueMax(10);
    bar.setEnabled(false);
    bar.setPattern(3);
    bar.setBackColor(0x00FF00);
    // setPattern marks no key and Pattern is never written; the other three writes mark their keys
    // in call order.
    EXPECT_EQ(marked, (QStringList{"ValueMax", "Enabled", "BackColor"}));
    EXPECT_FALSE(bar.WriteSettings().contains("Pattern"));
}

// The pattern and colour set together draw what setting them in turn does.
TEST(ScrollBarSettings, LookSetAtOnceDrawsAsPatternThenColour)
{
    for (qint16 pattern : {0, 3}) {
        auto inTurn = makeBar<RealvScroll>(19, 200, range(0, 100, 10));
        auto atOnce = makeBar<RealvScroll>(19, 200, range(0, 100, 10));
        inTurn->setPattern(pattern);
        inTurn->setBackColor(0x4080C0);
        QStringList marked;
        QObject::connect(atOnce.get(), &RealvScroll::PropertyChanged, [&](const QString &key) { marked << key; });
        // setLook marks only BackColor and must give the same picture, pattern, colour and thumb
        // as the two setters called in turn.
        atOnce->setLook(pattern, 0x4080C0);
        EXPECT_EQ(atOnce->Picture(), inTurn->Picture()) << pattern;
        EXPECT_EQ(atOnce->Pattern(), pattern);
        EXPECT_EQ(atOnce->BackColor(), 0x4080C0u);
        EXPECT_EQ(atOnce->ThumbPos(), inTurn->ThumbPos());
        EXPECT_EQ(marked, QStringList{"BackColor"});
    }
}

// What a host window relies on: every written Value raises Change, held to
// the range; writing ValueMax neither moves Value nor raises Change, so a
// page scrolled by the bar stays where it is until the bar moves.
TEST(ScrollBarHost, ValueWritesRaiseChangeAndValueMaxWritesRaiseNothing)
{
    auto v = makeBar<RealvScroll>(19, 200, range(0, 100, 10));
    QSignalSpy vChanges(v.get(), &RealvScroll::Change);
    // Writes are held to 0 to 100, and each raises Change, three in all.
    for (auto [written, kept] : {std::pair{50, 50}, {150, 100}, {-5, 0}}) {
        v->setValue(written);
        EXPECT_EQ(v->Value(), kept) << written;
    }
    EXPECT_EQ(vChanges.count(), 3);
    v->setValue(80);
    vChanges.clear();
    // Lowering ValueMax below Value leaves Value at 80 and raises nothing.
    v->setValueMax(40);
    EXPECT_EQ(v->Value(), 80);
    EXPECT_EQ(vChanges.count(), 0);

    auto h = makeBar<RealhScroll>(200, 19, range(0, 100, 10));
    QSignalSpy hChanges(h.get(), &RealhScroll::Change);
    // A write above the range is held to ValueMax, while writes below ValueMin are stored as
    // written.
    h->setValue(150);
    EXPECT_EQ(h->Value(), 100);
    EXPECT_EQ(hChanges.count(), 1);
    h->setValueMax(20);
    EXPECT_EQ(h->Value(), 100);
    EXPECT_EQ(hChanges.count(), 1);
}
