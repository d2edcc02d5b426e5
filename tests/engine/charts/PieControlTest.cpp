// The chart control's drawings looked at pixel by pixel: its least sizes,
// the 3D pie's slices, the bar chart's grid, labels and bars, and a 3D bar
// column against a picture written out by hand.

#include "engine/charts/ChartMath.h"
#include "engine/charts/PieControl.h"
#include "platform/Units.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace charts;

namespace {

constexpr double Pi = 3.14159265358979;

QRgb Rgb(platform::ColorNumber c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QRgb Colour(size_t entry)
{
    return Rgb(ChartColors[entry]);
}

// The face of a 3D bar column: its colour halved plus 90, 89, 90.
QRgb Face(size_t entry)
{
    const QColor c = QColor::fromRgb(Colour(entry));
    const auto half = [](int v) { return int(std::nearbyint(v / 2.0)); };
    return qRgb(std::min(half(c.red()) + 90, 255), std::min(half(c.green()) + 89, 255),
                std::min(half(c.blue()) + 90, 255));
}

// A control of the chart window's size on a white drawing.
std::unique_ptr<Pie> Control(int w, int h)
{
    auto pie = std::make_unique<Pie>();
    pie->Resize(w, h);
    pie->SetBackColor(platform::RGB(255, 255, 255));
    return pie;
}

// The point of the top face half-way out at p percent.
QPoint TopFace(const Pie &pie, double p)
{
    const double w = pie.PieChartWidth(), h = pie.PieChartHeight(), t = (p - 38) / 50 * Pi;
    return QPoint(int(std::lround(w / 2 + w / 4 * std::cos(t))), int(std::lround(h / 2 + h / 4 * std::sin(t))));
}

// The point of the front band half-way down at p percent.
QPoint FrontBand(const Pie &pie, double p)
{
    const double w = pie.PieChartWidth(), h = pie.PieChartHeight(), t = (p - 38) / 50 * Pi;
    return QPoint(int(std::lround(w / 2 + w / 2 * std::cos(t))),
                  int(std::lround(h / 2 + h / 2 * std::sin(t) + pie.PieChartLength() / 2.0)));
}

bool DarkIn(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

TEST(ChartControl, LeastSizesAndADrawingThatOutlivesANarrowing)
{
    Pie pie;
    pie.Resize(50, 200);
    EXPECT_EQ(pie.size(), QSize(platform::Px(1100), 200));
    pie.Resize(200, 100);
    EXPECT_EQ(pie.size(), QSize(200, platform::Px(1650)));
    pie.show();
    pie.resize(40, 300); // as a window's layout would
    EXPECT_EQ(pie.size(), QSize(platform::Px(1100), 300));
    pie.hide();

    auto drawn = Control(300, 150);
    drawn->CreatePie(std::vector<double>{1}, 10);
    const QPoint right = TopFace(*drawn, 38);
    ASSERT_EQ(drawn->Image().pixel(right), Colour(0));
    drawn->Resize(100, drawn->height());
    drawn->Resize(301, drawn->height());
    EXPECT_EQ(drawn->Image().pixel(right), Colour(0)) << "what lay beyond the narrowed width is kept";
    drawn->SetBackColor(platform::RGB(255, 0, 0));
    EXPECT_EQ(drawn->Image().pixel(right), qRgb(255, 0, 0)) << "a new back colour empties the drawing";
}

TEST(ThreeDPie, ThreeEqualValuesOnTheChartWindowsControl)
{
    auto pie = Control(433, 237);
    std::vector<QString> values{"1", "1", "1"};
    pie->CreatePie(values, 10);
    EXPECT_EQ(pie->PieValues(), std::vector<double>({33, 34, 33}));
    EXPECT_EQ(pie->PieChartWidth(), 433);
    EXPECT_EQ(pie->PieChartHeight(), 237);
    EXPECT_EQ(pie->PieChartLength(), 15) << "a depth of 10 is raised to 15";
    EXPECT_EQ(pie->size(), QSize(434, 252));
    const QImage image = pie->Image();
    // Slices 0-33, 33-67, 67-100 clockwise from the upper left, each on the
    // top face and on its part of the front band.
    EXPECT_EQ(image.pixel(TopFace(*pie, 16.5)), Colour(0));
    EXPECT_EQ(image.pixel(TopFace(*pie, 50)), Colour(1));
    EXPECT_EQ(image.pixel(TopFace(*pie, 83.5)), Colour(2));
    EXPECT_EQ(image.pixel(FrontBand(*pie, 53)), Colour(1));
    EXPECT_EQ(image.pixel(FrontBand(*pie, 76)), Colour(2));
    const QPointF edge = PercentPoint(67, 433, 237);
    EXPECT_EQ(image.pixel(int(std::lround(edge.x())), int(std::lround(edge.y())) + 7), qRgb(0, 0, 0))
        << "the front edge between slices 2 and 3";
    // Nothing leaks out of the outline.
    for (const QPoint corner : {QPoint(0, 0), QPoint(433, 0), QPoint(0, 251), QPoint(433, 251), QPoint(216, 251)})
        EXPECT_EQ(image.pixel(corner), qRgb(255, 255, 255)) << corner.x() << "," << corner.y();
}

TEST(ThreeDPie, OnePositiveValueIsAWholeDiscWithoutRadii)
{
    auto pie = Control(433, 237);
    std::vector<QString> values{"0", "7", "-2"};
    pie->CreatePie(values, 10);
    EXPECT_EQ(pie->PieValues(), std::vector<double>({100}));
    const QImage image = pie->Image();
    EXPECT_EQ(image.pixel(216, 118), Colour(0)) << "no radius at the centre";
    for (double p : {5.0, 30.0, 55.0, 80.0})
        EXPECT_EQ(image.pixel(TopFace(*pie, p)), Colour(0)) << p;
    for (double p : {42.0, 63.0, 84.0})
        EXPECT_EQ(image.pixel(FrontBand(*pie, p)), Colour(0)) << p;
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));

    // 1 and 300: the first is 0 percent and takes no colour; the second is
    // the disc, with both its radii on the 0 percent line.
    std::vector<QString> lopsided{"1", "300"};
    pie->Resize(433, 237);
    pie->CreatePie(lopsided, 10);
    EXPECT_EQ(pie->PieValues(), std::vector<double>({0, 100}));
    const QImage disc = pie->Image();
    EXPECT_EQ(disc.pixel(TopFace(*pie, 50)), Colour(0));
    const QPointF rim = PercentPoint(0, 433, 237);
    EXPECT_TRUE(DarkIn(disc, QRect(int((216 + rim.x()) / 2) - 1, int((118 + rim.y()) / 2) - 1, 3, 3)))
        << "the radius at 0 percent";
}

TEST(ThreeDPie, TextsAreReadAndWrittenBackAndTheColoursComeRound)
{
    auto pie = Control(433, 237);
    std::vector<QString> texts{"12abc", "-3", "zero", "12"};
    pie->CreatePie(texts, 20);
    EXPECT_EQ(texts, std::vector<QString>({"12", "-3", "0", "12"}));
    EXPECT_EQ(pie->PieValues(), std::vector<double>({50, 50}));
    EXPECT_EQ(pie->PieChartLength(), 20) << "a depth above 15 stays";
    EXPECT_EQ(pie->size(), QSize(434, 257));

    // Thirty-two slices: the 32nd takes the first colour again.
    pie->Resize(433, 237);
    pie->CreatePie(std::vector<double>(32, 1.0), 10);
    const std::vector<double> &shares = pie->PieValues();
    ASSERT_EQ(shares.size(), 32u);
    double from = 0;
    std::vector<double> middles;
    for (double share : shares) {
        middles.push_back(from + share / 2);
        from += share;
    }
    const QImage image = pie->Image();
    EXPECT_EQ(image.pixel(TopFace(*pie, middles[30])), Colour(30));
    EXPECT_EQ(image.pixel(TopFace(*pie, middles[31])), Colour(0));

    // A control that has not been resized reads its last size: one pixel
    // wider and the depth taller every time.
    pie->CreatePie(std::vector<double>{1}, 10);
    EXPECT_EQ(pie->PieChartWidth(), 434);
    EXPECT_EQ(pie->size(), QSize(435, 252 + 15));
}

TEST(ThreeDPie, SmallControlsGrowAndNoPositiveValueDrawsNothing)
{
    auto pie = Control(150, 110);
    pie->CreatePie(std::vector<double>{3, 1}, 10);
    EXPECT_EQ(pie->PieChartWidth(), 200);
    EXPECT_EQ(pie->PieChartHeight(), 110);
    EXPECT_EQ(pie->size(), QSize(201, 125));
    EXPECT_EQ(pie->PieValues(), std::vector<double>({75, 25}));
    pie->CreatePie(std::vector<double>{0, -4}, 10);
    EXPECT_EQ(pie->PieValues(), std::vector<double>({75, 25})) << "kept from the last pie";
    const QImage empty = pie->Image();
    EXPECT_FALSE(DarkIn(empty, empty.rect()));
    EXPECT_EQ(empty.pixel(TopFace(*pie, 20)), qRgb(255, 255, 255));
}

TEST(BarChart, ThreeValuesOnTheChartWindowsControl)
{
    auto pie = Control(649, 417);
    int cl = 1, shading = 0;
    ASSERT_TRUE(pie->BarChart({50, 30, 20}, cl, shading, true));
    EXPECT_EQ(pie->PieValues(), std::vector<double>({50, 30, 20}));
    EXPECT_EQ(pie->width(), 649 + platform::Px(4000)) << "widened at the end";
    const QImage image = pie->Image();

    // Ten bands from y 400 up, the lowest the darker; the axis at x 634.
    EXPECT_EQ(image.pixel(620, 380), qRgb(240, 240, 240));
    EXPECT_EQ(image.pixel(620, 340), qRgb(250, 250, 250));
    EXPECT_EQ(image.pixel(620, 60), qRgb(240, 240, 240));
    EXPECT_EQ(image.pixel(620, 20), qRgb(250, 250, 250));
    EXPECT_EQ(image.pixel(634, 200), qRgb(160, 160, 160));
    // Labels 0 to 45 at x 636, y 393 - 40i; none at the top.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(DarkIn(image, QRect(636, 393 - 40 * i, 40, 14))) << i;
    EXPECT_FALSE(DarkIn(image, QRect(600, 0, 100, 31)));

    // Bars over x 0-186, 206-392 and 412-598 showing their faces; the first
    // rises 397 pixels, to y 4.
    for (int x : {0, 100, 186})
        EXPECT_EQ(image.pixel(x, 300), Face(0)) << x;
    for (int x : {206, 392})
        EXPECT_EQ(image.pixel(x, 350), Face(1)) << x;
    for (int x : {412, 598})
        EXPECT_EQ(image.pixel(x, 380), Face(2)) << x;
    EXPECT_EQ(image.pixel(100, 4), qRgb(132, 134, 255)) << "the top's lightest tint";
    EXPECT_EQ(image.pixel(100, 3), qRgb(250, 250, 250));
    EXPECT_EQ(image.pixel(191, 300), qRgb(115, 113, 243)) << "the bar's side right of its last column";
    EXPECT_EQ(image.pixel(203, 380), qRgb(240, 240, 240)) << "the gap shows the grid";
}

TEST(BarChart, FlatBarsShadeColumnByColumnAndThirtyOneValuesAreStillBars)
{
    auto pie = Control(649, 417);
    int cl = 1, shading = 1;
    ASSERT_TRUE(pie->BarChart({1, 1}, cl, shading, false));
    QImage image = pie->Image();
    EXPECT_EQ(image.pixel(0, 300), qRgb(1, 0, 255));
    EXPECT_EQ(image.pixel(1, 300), qRgb(2, 0, 255));
    EXPECT_EQ(image.pixel(310, 300), qRgb(1, 128, 0)) << "the next bar starts again from + 1";
    EXPECT_EQ(shading, 1);
    EXPECT_EQ(image.pixel(13, 2), qRgb(250, 250, 250)) << "no wall";

    pie = Control(649, 417);
    shading = 0;
    ASSERT_TRUE(pie->BarChart(std::vector<double>(31, 1.0), cl, shading, false));
    image = pie->Image();
    for (size_t k = 0; k < 31; ++k)
        EXPECT_EQ(image.pixel(19 * int(k) + 5, 300), Colour(k)) << k;
    EXPECT_EQ(pie->width(), 649 + platform::Px(4000));

    // 32 values are pixel columns: the first value over 21 of them, the
    // next over 20, each as high as its value.
    pie = Control(649, 417);
    std::vector<double> rising;
    for (int i = 1; i <= 32; ++i)
        rising.push_back(i);
    ASSERT_TRUE(pie->BarChart(rising, cl, shading, false));
    image = pie->Image();
    EXPECT_EQ(image.pixel(20, 393), Colour(0));
    EXPECT_NE(image.pixel(20, 392), Colour(0));
    EXPECT_EQ(image.pixel(21, 385), Colour(0));
    EXPECT_NE(image.pixel(21, 384), Colour(0));
    EXPECT_EQ(pie->width(), 649 + int(std::nearbyint(pie->ScaleLabelWidth() - 5)));
}

TEST(BarChart, PixelColumnsInColourGroups)
{
    auto pie = Control(648, 417);
    int cl = 32, shading = 0;
    ASSERT_TRUE(pie->BarChart(std::vector<double>(40, 10.0), cl, shading, false));
    QImage image = pie->Image();
    EXPECT_EQ(image.pixel(303, 395), Colour(0));
    EXPECT_EQ(image.pixel(304, 395), Colour(1));
    EXPECT_EQ(image.pixel(608, 395), Colour(1));
    EXPECT_EQ(cl, 2) << "the colour choice is left as the drawing ends";

    // 43: the colour changes where the height does.
    pie = Control(648, 417);
    std::vector<double> steps(20, 5.0);
    steps.resize(40, 10.0);
    cl = 43;
    ASSERT_TRUE(pie->BarChart(steps, cl, shading, false));
    image = pie->Image();
    EXPECT_EQ(image.pixel(320, 400), Colour(0));
    EXPECT_EQ(image.pixel(321, 400), Colour(1));
}

TEST(BarChart, BeyondTheScaleNothingAndWithoutValuesOnlyTheGrid)
{
    auto pie = Control(649, 417);
    int cl = 1, shading = 0;
    pie->SetBackColor(platform::RGB(0, 255, 0));
    ASSERT_TRUE(pie->BarChart({100000001}, cl, shading, true));
    EXPECT_EQ(pie->width(), 649);
    EXPECT_EQ(pie->Image().pixel(300, 200), qRgb(0, 255, 0)) << "the control keeps its drawing";

    ASSERT_TRUE(pie->BarChart({-5}, cl, shading, true));
    EXPECT_TRUE(pie->PieValues().empty());
    EXPECT_EQ(pie->width(), 649) << "no bars, no widening";
    EXPECT_EQ(pie->Image().pixel(620, 380), qRgb(240, 240, 240));
}

TEST(BarChart, AYieldThatSaysStopEndsTheBarsAtOnce)
{
    auto pie = Control(649, 417);
    int yields = 0;
    int cl = 1, shading = 0;
    // Every yield lets the interval pass, so the drawing yields again at
    // its next step; the second one says stop.
    pie->Yield = [&yields] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() <= Pie::YieldInterval) {
        }
        return ++yields < 2;
    };
    EXPECT_FALSE(pie->BarChart({50, 30, 20}, cl, shading, true));
    EXPECT_EQ(yields, 2);
    EXPECT_EQ(pie->width(), 649) << "not widened: the drawing did not end";
}

TEST(StringChart, AColumnMatchesThePictureWrittenOutByHand)
{
    // Two steps of a column at x 1 from y 6 in RGB(255, 123, 65): halved to
    // 128 (127.5 to the even neighbour), 62 (61.5 likewise) and 32 (32.5),
    // the tints are L = (255, 196, 164) (260 held at 255), E = (218, 151,
    // 122), M = (235, 167, 139) and N = (243, 175, 147).
    const char *const golden[] = {
        ".................", // 0
        ".................", // 1
        ".................", // 2
        ".................", // 3
        "..............LE.", // 4
        ".............LEE.", // 5
        "............LEME.", // 6
        "...........LEMNE.", // 7
        "..........LEMNNE.", // 8
        ".........LEMNNN..", // 9
        "........LEMNNN...", // 10
        ".......LEMNNN....", // 11
        "......LEMNNN.....", // 12
        ".....LEMNNN......", // 13
        "....LEMNNN.......", // 14
        "...LEMNNN........", // 15
        "..LEMNNN.........", // 16
        ".LEMNNN..........", // 17
        ".EMNNN...........", // 18
        ".ENNN............", // 19
        ".ENN.............", // 20
        ".EN..............", // 21
        ".................", // 22
    };
    const auto expected = [](char c) {
        switch (c) {
        case 'L': return qRgb(255, 196, 164);
        case 'E': return qRgb(218, 151, 122);
        case 'M': return qRgb(235, 167, 139);
        case 'N': return qRgb(243, 175, 147);
        default: return qRgb(255, 255, 255);
        }
    };
    auto pie = Control(100, 120);
    int yz = 6;
    ASSERT_TRUE(pie->StringChart(1, yz, 2.4, platform::RGB(255, 123, 65)));
    EXPECT_EQ(yz, 4);
    const QImage image = pie->Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), expected(x < 17 && y < 23 ? golden[y][x] : '.')) << x << "," << y;

    // A flat column of three steps covers the rows from 3 above its start to
    // 1 below it; under half a step draws nothing.
    yz = 40;
    pie->Chart2D(50, yz, 3, platform::RGB(0, 0, 255));
    EXPECT_EQ(yz, 37);
    const QImage flat = pie->Image();
    for (int y = 36; y <= 42; ++y)
        EXPECT_EQ(flat.pixel(50, y), y >= 37 && y <= 41 ? qRgb(0, 0, 255) : qRgb(255, 255, 255)) << y;
    yz = 40;
    ASSERT_TRUE(pie->StringChart(60, yz, 0.4, platform::RGB(0, 0, 255)));
    EXPECT_EQ(yz, 40);
}
