/*
 * Pure chart arithmetic with no state beyond the constant colour table: the top of a bar chart's
 * scale, points on a pie's rim, reading pie values as numbers, whole percentages that add up to
 * 100, the geometry of a bar chart of up to 31 values, and the value and colour of each pixel
 * column of a wider chart. LayOutBars builds on Bshow and ChartColors. The text overload of
 * WholePercentages rewrites its texts as numbers, then hands the numbers to the numeric overload.
 */
#include "engine/charts/ChartMath.h"

#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"

#include <QLocale>

#include <cmath>

namespace charts {

namespace {

constexpr double Pi14 = 3.14159265358979;

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4; every pixel count and percentage here
// becomes whole through it.
int Whole(double v)
{
    return int(platform::RoundHalfEven(v));
}

} // namespace

const std::array<platform::ColorNumber, 31> ChartColors = {
    platform::RGB(0, 0, 255),     platform::RGB(0, 128, 0),     platform::RGB(128, 0, 128),
    platform::RGB(0, 128, 128),   platform::RGB(128, 0, 0),     platform::RGB(128, 128, 255),
    platform::RGB(64, 64, 64),    platform::RGB(128, 128, 128), platform::RGB(192, 0, 0),
    platform::RGB(255, 0, 0),     platform::RGB(255, 128, 0),   platform::RGB(128, 128, 0),
    platform::RGB(192, 192, 0),   platform::RGB(255, 255, 0),   platform::RGB(192, 0, 192),
    platform::RGB(255, 128, 255), platform::RGB(0, 192, 192),   platform::RGB(0, 255, 255),
    platform::RGB(0, 192, 0),     platform::RGB(0, 255, 0),     platform::RGB(192, 255, 192),
    platform::RGB(34, 123, 65),   platform::RGB(255, 128, 128), platform::RGB(192, 192, 255),
    platform::RGB(128, 64, 64),   platform::RGB(192, 64, 0),    platform::RGB(255, 192, 128),
    platform::RGB(192, 192, 0),   platform::RGB(128, 128, 0),   platform::RGB(0, 64, 64),
    platform::RGB(0, 0, 128),
};

double Bshow(double largest)
{
    static const double Tops[] = {0.0001, 0.001, 0.01, 0.1, 0.2, 1, 2, 10, 20, 50, 100, 200, 500, 1000, 2000,
                                  5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000, 2000000, 5000000,
                                  10000000, 20000000, 50000000, 100000000};
    // The first top not below the largest value; a largest of 0 or less gives 0.0001, and 150
    // gives 200.
    for (double top : Tops)
        if (largest <= top)
            return top;
    return 0;
}

QPointF PercentPoint(double p, double w, double h)
{
    // 50 percent is Pi14 radians, so 100 is a full turn. p = 38 gives theta 0, the right edge; p =
    // 13 gives minus half of Pi14, where sin is -1, the top. Screen y grows downward, so a growing
    // p moves clockwise.
    const double theta = (p - 38) / 50 * Pi14;
    return QPointF(w / 2 + w / 2 * std::cos(theta), h / 2 + h / 2 * std::sin(theta));
}

double PieValueOf(const QString &text)
{
    bool ok = false;
    // The user's locale reads first, so "1,5" is 1.5 where the comma is the decimal mark; only
    // text it rejects falls back to Val.
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? v : platform::Val(text);
}

std::vector<int> WholePercentages(std::vector<QString> &values)
{
    std::vector<double> numbers;
    for (QString &text : values) {
        numbers.push_back(PieValueOf(text));
        // Each text is rewritten in general number form, so a label shows the number as it was
        // read.
        text = platform::GeneralNumber(numbers.back());
    }
    return WholePercentages(numbers);
}

std::vector<int> WholePercentages(const std::vector<double> &values)
{
    std::vector<double> positive;
    double sum = 0;
    // Zero and negative values are dropped, so the result can be shorter than the input and its
    // positions need not match the input's.
    for (double v : values)
        if (v > 0) {
            sum += v;
            positive.push_back(v);
        }
    std::vector<int> whole;
    if (positive.empty())
        return whole;
    double carried = 0;
    int total = 0;
    for (double v : positive) {
        // Each rounding remainder carries into the next share. Three equal values give 33.33 → 33
        // (carry 0.33), then 33.67 → 34 (carry -0.33), then 33.00 → 33, for a total of 100.
        carried += v / sum * 100;
        const int w = Whole(carried);
        carried -= w;
        total += w;
        whole.push_back(w);
    }
    // Whatever difference from 100 the rounding leaves falls on the first share.
    whole[0] += 100 - total;
    return whole;
}

BarLayout LayOutBars(const std::vector<double> &values, int w, int h, int threeDShading)
{
    BarLayout b;
    double largest = 0;
    std::vector<double> kept;
    for (double v : values)
        if (v > -1) {
            kept.push_back(v);
            largest = std::max(largest, v);
        }
    b.Top = Bshow(largest);
    // A largest value beyond the last top gives an empty layout: no labels and no bars.
    if (b.Top == 0)
        return b;
    b.Step = b.Top / 10;
    // Ten bands share h - 20 pixels; h = 380 gives bands 36 pixels high, with label i at y = h -
    // 24 - 36i.
    b.BandHeight = Whole((h - 20) / 10.0);
    for (int i = 0; i < 10; ++i)
        b.Labels.push_back({w - 13, h - 24 - b.BandHeight * i, platform::GeneralNumber(i * b.Step)});
    const int n = int(kept.size());
    // With no kept value, or more than 31, the scale's labels stay but no bar is laid out.
    if (n == 0 || n > 31)
        return b;
    int gap = 20;
    // Each bar first gets a 20-pixel gap and a 30-pixel margin. For w = 600 and n = 31, the bar
    // would be negative, so the gaps go and each bar is Whole(539 / 31) = 17 pixels.
    int bar = Whole(double(w - (20 * n + 30)) / n);
    if (bar < 20) {
        gap = 0;
        bar = Whole(double(w - (n + 30)) / n);
    }
    int x0 = 0;
    for (int k = 0; k < n; ++k) {
        BarLayout::Bar one;
        one.from = x0;
        one.to = x0 + bar;
        // The bar's rise is its share of the scale's top, over h - 20 pixels.
        one.steps = Whole(kept[size_t(k)] / b.Top * (h - 20));
        one.colour = ChartColors[size_t(k)] + platform::ColorNumber(threeDShading);
        b.Bars.push_back(one);
        x0 += bar + gap;
    }
    return b;
}

std::vector<double> ColumnTable(const std::vector<double> &values, int cols, int width)
{
    // There are cols + 1 columns, all 0 to start; a cols of -1 or less gives none.
    std::vector<double> columns(size_t(std::max(cols, -1) + 1), 0.0);
    const int n = int(values.size());
    if (cols < 0 || n < 2)
        return columns;
    if (width >= n - 1) {
        // The counter only advances after its check, so the first value fills rep + 1 columns and
        // each later one fills rep. With cols 9 and 4 values, rep is 3: columns 0-3, 4-6 and 7-9.
        const int rep = Whole(double(cols) / (n - 1));
        int j = 0, counter = 0;
        for (int i = 0; i <= cols; ++i) {
            columns[size_t(i)] = values[size_t(j)];
            if (counter == rep) {
                counter = 0;
                if (++j > n - 1)
                    break;
            }
            ++counter;
        }
    } else {
        // Value i lands on column Whole(i × d). With cols 3 and 7 values, d is 0.5, giving columns
        // 0, 0, 1, 2, 2, 2, 3; the last value on a column wins.
        const double d = double(cols) / (n - 1);
        double a = 0;
        int j = 0;
        for (double v : values) {
            if (j >= 0 && j <= cols)
                columns[size_t(j)] = v;
            a += d;
            j = Whole(a);
        }
    }
    return columns;
}

std::vector<int> ColumnColours(const std::vector<double> &heights, int cl, int *finalChoice)
{
    const int cols = int(heights.size()) - 1;
    std::vector<int> colours(heights.size(), 0);
    // Set before the empty check, so an empty table reports the choice unchanged.
    if (finalChoice)
        *finalChoice = cl;
    if (cols < 0)
        return colours;
    int group = 1;
    if (cl > 31) {
        // With cols 599 and cl 35, group is Whole(599 / 5) = 120. Choices above 43 keep group 1
        // and draw in the first colour.
        if (cl <= 42)
            group = Whole(double(cols) / (cl - 30));
        else if (cl == 43)
            group = 43;
        cl = 1;
    }
    if (cl == 0)
        cl = 1;
    double previous = heights[0];
    int counter = 0;
    for (int x = 0; x <= cols; ++x) {
        const double h = heights[size_t(x)];
        if (group == 43) {
            if (h != previous) {
                // Choice 43 swaps between the first two colours at each change of height.
                cl = cl + 1 > 2 ? 1 : cl + 1;
                previous = h;
            }
        } else if (group > 31) {
            // The counter resets to 0 and only counts on the columns where it does not advance, so
            // each colour spans group + 1 columns. A group of 31 or less never advances.
            if (counter == group) {
                ++cl;
                counter = 0;
            } else {
                ++counter;
            }
        }
        // Choices past the table reuse its last colour.
        colours[size_t(x)] = std::clamp(cl - 1, 0, 30);
    }
    if (finalChoice)
        *finalChoice = cl;
    return colours;
}

} // namespace charts
