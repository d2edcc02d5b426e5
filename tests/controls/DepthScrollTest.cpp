// The wedge slider: layout numbers, the wedge and thumb drawing, drags,
// presses beside the thumb and keys stepped with a hand-ticked timer.

#include "controls/DepthScroll.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace controls;

namespace {

std::unique_ptr<DepthScroll> makeSlider(int w, int h, const QVariantMap &settings = {})
{
    auto slider = std::make_unique<DepthScroll>();
    slider->ReadSettings(settings);
    slider->resize(w, h);
    slider->Refresh(); // the layout
    return slider;
}

// The colour table's slider: 151 pixels, 0 to 255, page 1.
QVariantMap colourTable()
{
    return {{"ValueMax", 255}, {"ValueLargeChange", 1}, {"LowToHeigh", 1}};
}

QRgb face()
{
    return platform::ColorFromNumber(platform::SystemColor(platform::ButtonFaceColor)).rgb();
}

} // namespace

TEST(DepthScrollLayout, ThumbWidthAndPlace)
{
    struct Case {
        const char *name;
        int width;
        QVariantMap settings;
        int thumbWidth, track, thumbLeft;
    };
    QVariantMap disabled = colourTable();
    disabled.insert("Enabled", false);
    QVariantMap middle = colourTable();
    middle.insert("Value", 128);
    const Case cases[] = {
        {"colour table: the smallest thumb", 151, colourTable(), 5, 140, 0},
        {"value 128 of 255", 151, middle, 5, 140, 70},
        {"disabled: a thumb over nearly the whole width", 151, disabled, 112, 33, 0},
        {"a page of a fifth", 200, {{"ValueMax", 10}, {"Value", 10}}, 40, 154, 154},
        {"wider than the track: W - 100", 200, {{"ValueMax", 1}}, 100, 94, 0},
        {"empty range keeps the thumb", 200, {{"ValueMax", 0}}, 5, 189, 0},
        {"zero page keeps the thumb", 200, {{"ValueLargeChange", 0}}, 5, 189, 0},
    };
    for (const Case &c : cases) {
        auto slider = makeSlider(c.width, 20, c.settings);
        EXPECT_EQ(slider->ThumbWidth(), c.thumbWidth) << c.name;
        EXPECT_EQ(slider->Track(), c.track) << c.name;
        EXPECT_EQ(slider->ThumbLeft(), c.thumbLeft) << c.name;
    }
}

TEST(DepthScrollLayout, WedgeRisesByLowToHeigh)
{
    // The thumb is moved to the right end, out of the way.
    auto falling = makeSlider(100, 20, {{"Value", 100}});
    EXPECT_EQ(falling->Picture().pixel(50, 10), qRgb(255, 255, 255)); // the white slanted edge
    EXPECT_EQ(falling->Picture().pixel(0, 5), falling->shades()[11]); // the high end
    EXPECT_EQ(falling->Picture().pixel(40, 19), falling->shades()[11]); // the base

    auto rising = makeSlider(100, 20, {{"Value", 100}, {"LowToHeigh", 1}});
    EXPECT_EQ(rising->Picture().pixel(50, 10), rising->shades()[11]); // a stripe reaching row 10
    EXPECT_EQ(rising->Picture().pixel(51, 11), rising->shades()[14]); // its neighbour in shade 14
    EXPECT_EQ(rising->Picture().pixel(0, 5), face());                 // no end line, no edge
    EXPECT_EQ(rising->Picture().pixel(86, 3), rising->shades()[11]);  // higher to the right
    EXPECT_EQ(rising->Picture().pixel(20, 3), face());
}

TEST(DepthScrollLayout, ThumbIsThreeOutlinesOverTheWedge)
{
    auto slider = makeSlider(200, 20, {{"BackColor", 0x0000FFu}, {"LowToHeigh", 1}, {"ValueMax", 10}, {"Value", 5}});
    const int t = slider->ThumbLeft(), w = slider->ThumbWidth();
    ASSERT_EQ(t, 77);
    EXPECT_EQ(slider->Picture().pixel(t, 0), qRgb(140, 0, 0));     // shade 11
    EXPECT_EQ(slider->Picture().pixel(t + 1, 1), qRgb(204, 0, 0)); // shade 16
    EXPECT_EQ(slider->Picture().pixel(t + 2, 2), qRgb(255, 0, 0)); // shade 20
    EXPECT_EQ(slider->Picture().pixel(t + w + 4, 10), qRgb(140, 0, 0));
    EXPECT_EQ(slider->Picture().pixel(t + 3, 3), face()); // not filled: the wedge (here none) shows
}

TEST(DepthScrollInput, PressOnTheThumbDragsAndClamps)
{
    auto slider = makeSlider(151, 20, colourTable());
    QSignalSpy changes(slider.get(), &DepthScroll::Change);
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, {5, 10});
    EXPECT_TRUE(slider->Dragging());
    EXPECT_FALSE(slider->Timer1().isActive());
    EXPECT_EQ(changes.count(), 0);

    QTest::mouseMove(slider.get(), {-20, 10});
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(slider->ThumbLeft(), 0);
    QTest::mouseMove(slider.get(), {500, 10});
    EXPECT_EQ(slider->Value(), 255);
    EXPECT_EQ(slider->ThumbLeft(), 140);
    QTest::mouseMove(slider.get(), {70, 10}); // the value follows the pointer's x
    EXPECT_EQ(slider->ThumbLeft(), 64);
    EXPECT_EQ(slider->Value(), 128);
    EXPECT_EQ(changes.count(), 3);
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, {70, 10});
    EXPECT_FALSE(slider->Dragging());
}

TEST(DepthScrollInput, HoldingBesideTheThumbStepsTowardThePointer)
{
    auto slider = makeSlider(151, 20, colourTable());
    QSignalSpy changes(slider.get(), &DepthScroll::Change);
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, {50, 10});
    EXPECT_TRUE(slider->Timer1().isActive());
    EXPECT_EQ(slider->Timer1().interval(), 50);
    EXPECT_EQ(changes.count(), 0); // nothing until the first tick
    for (int i = 0; i < 100; ++i)
        slider->Timer1_Timer();
    // One up a tick until the pointer lies within ThumbWidth + 6 of the
    // thumb's left edge; later ticks raise nothing.
    EXPECT_EQ(slider->Value(), 71);
    EXPECT_EQ(slider->ThumbLeft(), 39);
    EXPECT_EQ(changes.count(), 71);
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, {50, 10});
    EXPECT_FALSE(slider->Timer1().isActive());

    // Left of the thumb: pages, then steps in proportion to the gap.
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, {20, 10});
    for (int i = 0; i < 100; ++i)
        slider->Timer1_Timer();
    EXPECT_LE(slider->ThumbLeft() - 3, 20);
    EXPECT_GE(slider->ThumbLeft() + 11, 20);
}

TEST(DepthScrollInput, KeysStepAndSetTheInterval)
{
    auto slider = makeSlider(200, 20);
    QSignalSpy changes(slider.get(), &DepthScroll::Change);
    QTest::keyPress(slider.get(), Qt::Key_Right); // one step at once
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_EQ(slider->Timer1().interval(), 150);
    slider->Timer1_Timer();
    EXPECT_EQ(slider->Value(), 2);
    QTest::keyRelease(slider.get(), Qt::Key_Right);
    EXPECT_FALSE(slider->Timer1().isActive());
    EXPECT_EQ(slider->Timer1().interval(), 100);

    slider->setValue(100);
    QTest::keyPress(slider.get(), Qt::Key_PageDown); // first step at the first tick
    EXPECT_EQ(slider->KeyState(), 2);
    const int before = int(changes.count());
    slider->Timer1_Timer();
    slider->Timer1_Timer();
    EXPECT_EQ(slider->Value(), 100); // held at ValueMax, Change on every tick
    EXPECT_EQ(changes.count(), before + 2);
    QTest::keyRelease(slider.get(), Qt::Key_PageDown);

    // After a key, a press beside the thumb waits 100 ms for its first step.
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(slider->Timer1().interval(), 100);
}

TEST(DepthScrollInput, ValueWriteBelowTheRangeIsKeptUntilTheNextStep)
{
    auto slider = makeSlider(200, 20);
    QSignalSpy changes(slider.get(), &DepthScroll::Change);
    slider->setValue(-5);
    EXPECT_EQ(slider->Value(), -5);
    EXPECT_LT(slider->ThumbLeft(), 0);
    slider->setValue(500); // above ValueMax: held
    EXPECT_EQ(slider->Value(), 100);
    slider->setValue(-5);
    QTest::keyPress(slider.get(), Qt::Key_Up);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(slider->ThumbLeft(), 0);
    EXPECT_EQ(changes.count(), 4);
}

TEST(DepthScrollSafety, EmptyRangeAndLosingFocus)
{
    auto slider = makeSlider(200, 20, {{"ValueMin", 7}, {"ValueMax", 7}, {"Value", 7}});
    const qint16 left = slider->ThumbLeft();
    slider->setValue(7);
    QTest::keyPress(slider.get(), Qt::Key_Right);
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, {left + 2, 10});
    QTest::mouseMove(slider.get(), {100, 10});
    EXPECT_EQ(slider->Value(), 7);
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, {100, 10});

    QTest::keyPress(slider.get(), Qt::Key_PageUp);
    ASSERT_TRUE(slider->Timer1().isActive());
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(slider.get(), &out);
    EXPECT_FALSE(slider->Timer1().isActive());
    EXPECT_EQ(slider->KeyState(), 0);
}

TEST(DepthScrollSettings, DefaultsAreNotWritten)
{
    DepthScroll fresh;
    EXPECT_TRUE(fresh.WriteSettings().isEmpty());
    const QVariantMap stored{{"BackColor", 0x00FF00u}, {"ValueMax", 200}, {"Value", 1},  {"LowToHeigh", 1},
                             {"Enabled", false},      {"MousePointer", 2}, {"ValueMin", 1}, {"ValueLargeChange", 1},
                             {"ValueSmallChange", 3}};
    DepthScroll loaded;
    QSignalSpy changes(&loaded, &DepthScroll::Change);
    loaded.ReadSettings(stored);
    EXPECT_EQ(loaded.WriteSettings(), stored);
    EXPECT_EQ(changes.count(), 0);
}

TEST(DepthScrollSettings, DamagedValuesReadAsTheirDefaults)
{
    // Text that is no number reads as the default, shared and own keys
    // alike; a number kept as text is still that number.
    const QVariantMap damaged{{"ValueMax", "lots"}, {"LowToHeigh", "up"}, {"ValueLargeChange", "7"},
                              {"BackColor", QStringList{"red", "green"}}};
    DepthScroll loaded;
    loaded.ReadSettings(damaged);
    EXPECT_EQ(loaded.ValueMax(), DepthScroll::DefaultValueMax);
    EXPECT_EQ(loaded.LowToHeigh(), DepthScroll::DefaultLowToHeigh);
    EXPECT_EQ(loaded.BackColor(), DepthScroll::DefaultBackColor);
    EXPECT_EQ(loaded.WriteSettings(), (QVariantMap{{"ValueLargeChange", 7}}));
}
