/*
 * Tests several number and colour helpers. RoundHalfEven rounds halves to even, and the int16 and
 * int32 conversions built on it throw. Twips convert to pixels at a logical DPI set for the test,
 * and whole pixels are clamped to PixelLimit. Colour numbers use 0x00BBGGRR for fixed colours,
 * while the high bit picks an entry of the application palette.
 */
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/Units.h"
#include "platform/WinColor.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, double> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {177.5, 178},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(RoundHalfEven(in), out) << in;
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_THROW(ToInt16(32767.5), RuntimeError) << "rounds to 32768";
    // The int32 minimum is written as -2147483647 - 1 because 2147483648 alone does not fit in an
    // int.
    EXPECT_EQ(ToInt32(-2147483648.0), -2147483647 - 1);
    try {
        ToInt32(3e9);
        FAIL();
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), ErrOverflow);
    }
}

TEST(Units, TwipsAndDpiScale)
{
    SetLogicalDpiForTesting(96);
    // 1440 twips per inch over 96 pixels per inch gives 15.
    EXPECT_DOUBLE_EQ(TwipsPerPixel(), 15);
    EXPECT_DOUBLE_EQ(DpiScale(), 1);
    EXPECT_DOUBLE_EQ(TwipsToPixels(1440), 96);
    EXPECT_EQ(TwipsToPixelsRounded(37.5), 2); // 2.5 pixels
    SetLogicalDpiForTesting(120);
    // 1440 / 120 gives 12 twips per pixel and a scale of 96 / 120 = 0.8.
    EXPECT_DOUBLE_EQ(TwipsPerPixel(), 12);
    EXPECT_FLOAT_EQ(DpiScale(), 0.8);
    EXPECT_DOUBLE_EQ(PixelsToTwips(10), 120);
    SetLogicalDpiForTesting(96);
}

// Whole pixels stay a number a window can have, whatever the twips: two
// results can be added or subtracted without overflow.
TEST(Units, WholePixelsStayInsideTheWindowRange)
{
    SetLogicalDpiForTesting(96);
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double twips;
        int pixels;
    } cases[] = {
        {1e9, PixelLimit}, {-1e9, -PixelLimit}, {inf, PixelLimit}, {-inf, -PixelLimit},
        {std::nan(""), 0}, {-15, -1},           {14.9, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TwipsToPixelsRounded(c.twips), c.pixels) << c.twips;
}

TEST(WinColor, FixedAndSystemColours)
{
    // Red sits in the low byte, so 0x00FF8000 is red 0x00, green 0x80, blue 0xFF.
    EXPECT_EQ(ColorFromNumber(0x00FF8000), QColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(NumberFromColor(QColor(0x12, 0x34, 0x56)), 0x00563412u);
    EXPECT_EQ(RGB(255, 0, 0), 0x000000FFu);
    EXPECT_TRUE(IsSystemColor(SystemColor(ButtonFaceColor)));
    EXPECT_EQ(ColorFromNumber(0x8000000F), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(ColorFromNumber(0x8000000E), QGuiApplication::palette().color(QPalette::HighlightedText));
    // An index the palette lacks gives black.
    EXPECT_EQ(ColorFromNumber(0x800000FF), QColor(Qt::black));
}
