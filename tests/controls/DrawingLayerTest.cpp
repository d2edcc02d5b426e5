// The persistent drawing's lines without their end point, its flood fill
// and its growth, as the chart control draws with them; the pixel setters
// under them in every image format.

#include "controls/DrawingLayer.h"
#include "controls/PixelDrawing.h"

#include <gtest/gtest.h>

#include <QFont>

#include <functional>

using controls::DrawingLayer;

namespace {

constexpr QRgb White = 0xffffffffu, Black = 0xff000000u, Red = 0xffff0000u, Blue = 0xff0000ffu;

DrawingLayer Blank(int w, int h)
{
    DrawingLayer layer;
    layer.resize(w, h, White);
    return layer;
}

int Count(const DrawingLayer &layer, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            n += layer.pixel(x, y) == colour;
    return n;
}

} // namespace

TEST(DrawingLayerLines, ALineLeavesOutItsEndPoint)
{
    const struct {
        QPoint from, to;
        int drawn;
    } cases[] = {
        {{2, 5}, {9, 5}, 7}, {{9, 5}, {2, 5}, 7}, {{4, 1}, {4, 8}, 7}, {{1, 1}, {8, 8}, 7}, {{1, 2}, {9, 6}, 8},
        {{5, 5}, {5, 5}, 0}, // from a point to itself: nothing
    };
    for (const auto &c : cases) {
        DrawingLayer layer = Blank(12, 12);
        layer.LineWithoutEnd(c.from.x(), c.from.y(), c.to.x(), c.to.y(), Black);
        EXPECT_EQ(Count(layer, Black), c.drawn) << c.from.x() << "," << c.from.y();
        EXPECT_EQ(layer.pixel(c.to.x(), c.to.y()), White) << "the end point stays";
        if (c.drawn) {
            EXPECT_EQ(layer.pixel(c.from.x(), c.from.y()), Black);
        }
    }
    // Beyond the drawing a line is clipped, not wrapped.
    DrawingLayer layer = Blank(5, 5);
    layer.LineWithoutEnd(-3, 2, 8, 2, Black);
    EXPECT_EQ(Count(layer, Black), 5);
}

TEST(DrawingLayerFill, AClosedRunOfLinesKeepsTheFillInside)
{
    // A diamond of diagonal lines: a 4-connected fill cannot slip between
    // pixels that touch only at their corners.
    DrawingLayer layer = Blank(40, 40);
    layer.Polyline({{20, 3}, {37, 20}, {20, 37}, {3, 20}, {20, 3}}, Black);
    EXPECT_EQ(Count(layer, Black), 4 * 17) << "each corner drawn once";
    layer.FloodFill(20, 20, Red);
    EXPECT_EQ(layer.pixel(20, 20), Red);
    EXPECT_EQ(layer.pixel(20, 35), Red);
    EXPECT_EQ(layer.pixel(0, 0), White);
    EXPECT_EQ(layer.pixel(30, 30), White) << "outside the diamond";
    const int inside = Count(layer, Red);
    layer.FloodFill(20, 20, Red);
    EXPECT_EQ(Count(layer, Red), inside) << "a seed of the fill colour changes nothing";
    layer.FloodFill(-1, 5, Red);
    layer.FloodFill(40, 5, Red);
    EXPECT_EQ(Count(layer, Red), inside) << "a seed outside changes nothing";
}

TEST(DrawingLayerFill, TheSeedsColourIsFilledWhateverItIs)
{
    DrawingLayer layer = Blank(30, 30);
    layer.Line(0, 10, 29, 10, Black);
    layer.Line(15, 0, 15, 29, Black);
    // Seeded on a line: the connected lines take the colour, nothing else.
    layer.FloodFill(3, 10, Blue);
    EXPECT_EQ(Count(layer, Blue), 59);
    EXPECT_EQ(Count(layer, Black), 0);
    // The rectangle given bounds the fill.
    layer.FloodFill(2, 2, Red, QRect(0, 0, 10, 5));
    EXPECT_EQ(Count(layer, Red), 50);
    EXPECT_EQ(layer.pixel(2, 6), White);
}

TEST(DrawingLayerFill, AWindingAreaIsFilledRowByRowWithoutRecursion)
{
    // A comb whose teeth leave a single path that winds down and up across
    // the whole width: every run reaches the next through one gap.
    const int w = 1001, h = 1000;
    DrawingLayer layer = Blank(w, h);
    for (int x = 1; x < w; x += 2) {
        if ((x / 2) % 2 == 0)
            layer.Line(x, 0, x, h - 2, Black);
        else
            layer.Line(x, 1, x, h - 1, Black);
    }
    layer.FloodFill(0, 0, Red);
    EXPECT_EQ(Count(layer, White), 0) << "every gap was found";
    EXPECT_EQ(layer.pixel(w - 1, h / 2), Red);
}

TEST(DrawingLayerGrowth, GrowingKeepsTheDrawingAndNeverShrinks)
{
    DrawingLayer layer = Blank(10, 10);
    layer.Pset(9, 9, Black);
    layer.Grow(5, 20, Red);
    EXPECT_EQ(layer.width(), 10) << "a smaller width keeps the wider drawing";
    EXPECT_EQ(layer.height(), 20);
    EXPECT_EQ(layer.pixel(9, 9), Black);
    EXPECT_EQ(layer.pixel(9, 15), Red);
    EXPECT_EQ(layer.Point(9, 9), std::optional<QRgb>(Black));
    EXPECT_FALSE(layer.Point(10, 0));
    EXPECT_FALSE(layer.Point(0, -1));
}

// The setters write straight into 32-bit rows: each format must end up as
// the image's own setter leaves it, outside points change nothing, and an
// image shared with a copy leaves the copy as it was.
TEST(PixelSetters, StoreAsTheImageItselfDoesInEveryFormat)
{
    const QColor half = QColor::fromRgb(0x11, 0x22, 0x33, 0x80);
    const QRgb withAlpha = 0x80112233u; // SetPixelRgb ignores the alpha, as QColor(QRgb) does
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                        QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888,
                                        QImage::Format_RGB16}) {
        SCOPED_TRACE(int(format));
        QImage image(6, 5, format);
        image.fill(Qt::white);
        const QImage before = image;
        QImage expected = image;
        expected.setPixelColor(1, 1, half);
        expected.setPixelColor(2, 1, QColor(withAlpha));
        for (int x = 0; x <= 5; ++x)
            expected.setPixelColor(x, 4, Qt::red);
        for (int x = 0; x <= 4; ++x)
            expected.setPixelColor(x, 0, Qt::blue);
        expected.setPixelColor(5, 3, Qt::blue);

        controls::SetPixel(image, 1, 1, half);
        controls::SetPixelRgb(image, 2, 1, withAlpha);
        controls::Line(image, -3, 4, 9, 4, Qt::red);               // clipped at both ends
        controls::LineWithoutEnd(image, 0, 0, 5, 0, Qt::blue);      // leaves out (5, 0)
        controls::SetPixel(image, 5, 3, Qt::blue);
        for (const QPoint outside : {QPoint(-1, 0), QPoint(6, 0), QPoint(0, -1), QPoint(0, 5)}) {
            controls::SetPixel(image, outside.x(), outside.y(), Qt::green);
            controls::SetPixelRgb(image, outside.x(), outside.y(), 0xff00ff00u);
        }
        EXPECT_EQ(image, expected);
        EXPECT_EQ(before.pixel(1, 1), QColor(Qt::white).rgb()) << "the shared copy is untouched";
    }
}

TEST(PixelSetters, PatternOutlineRunsOnClockwise)
{
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    controls::PatternOutline(image, 0, 0, 4, 3, Qt::black, controls::LinePattern::Alternate);
    // Clockwise from the top-left: every other pixel of the 14 round it.
    const char *rows[] = {"x.x.x", ".   .", "x   x", ".x.x."};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const char c = rows[y][x];
            if (c == ' ')
                continue;
            EXPECT_EQ(image.pixel(x, y), c == 'x' ? 0xff000000u : 0xffffffffu) << x << "," << y;
        }
}

// A clear leaves every pixel as a whole fill would, whatever was drawn
// since the last one and however: a clear to the colour the layer already
// holds redraws only what was drawn.
TEST(DrawingLayerClear, LeavesThePictureAsAWholeFillWhateverWasDrawn)
{
    const QFont font(QStringLiteral("Arial"), 12);
    const struct {
        const char *what;
        std::function<void(DrawingLayer &)> draw;
    } cases[] = {
        {"a point", [](DrawingLayer &l) { l.Pset(39, 29, Black); }},
        {"a line drawn backwards", [](DrawingLayer &l) { l.Line(35, 25, 3, 4, Black); }},
        {"a line leaving the layer", [](DrawingLayer &l) { l.Line(-10, 50, 30, -5, Black); }},
        {"a line without its end", [](DrawingLayer &l) { l.LineWithoutEnd(0, 29, 39, 0, Black); }},
        {"a dotted box", [](DrawingLayer &l) { l.Box(30, 20, 2, 2, Black, DrawingLayer::Dash::Dotted); }},
        {"a filled box", [](DrawingLayer &l) { l.FilledBox(5, 5, 60, 9, Black); }},
        {"a polyline", [](DrawingLayer &l) { l.Polyline({{1, 1}, {38, 3}, {20, 28}}, Black); }},
        {"a flood fill", [](DrawingLayer &l) { l.FloodFill(0, 0, Black); }},
        {"text", [&font](DrawingLayer &l) { l.Text(2, 2, QStringLiteral("Wg"), font, Black); }},
        {"rows written directly", [](DrawingLayer &l) { l.Surface().setPixel(17, 11, Black); }},
        {"a growth in another colour", [](DrawingLayer &l) { l.Grow(50, 40, Red); }},
        {"two clears in other colours", [](DrawingLayer &l) {
             l.Cls(Red);
             l.Pset(1, 1, Blue);
             l.Cls(Blue);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QRgb back : {White, 0x00ffffffu, Red}) {
            DrawingLayer layer;
            layer.resize(40, 30, White);
            layer.Pset(0, 0, Blue);
            layer.Cls(White);
            c.draw(layer);
            layer.Cls(back);
            QImage whole(layer.width(), layer.height(), QImage::Format_RGB32);
            whole.fill(back);
            EXPECT_EQ(layer.image(), whole) << std::hex << back;
            layer.Line(0, 0, 39, 29, Black);
            layer.Cls(back);
            EXPECT_EQ(layer.image(), whole) << "a second clear";
        }
    }
}

TEST(DrawingLayerClear, ShowsTheBackgroundPictureAgainEachTime)
{
    DrawingLayer layer = Blank(20, 10);
    QImage picture(5, 5, QImage::Format_RGB32);
    picture.fill(Red);
    layer.SetBackground(picture);
    layer.Cls(White);
    layer.FilledBox(0, 0, 19, 9, Black);
    layer.Cls(White);
    EXPECT_EQ(Count(layer, Red), 25);
    EXPECT_EQ(Count(layer, White), 200 - 25);
    layer.RemoveBackground();
    layer.Cls(White);
    EXPECT_EQ(Count(layer, White), 200) << "the picture goes with its removal";
}
