#pragma once

#include "platform/WinColor.h"

#include <QPointF>
#include <QString>

#include <array>
#include <vector>

namespace charts {

// The colours of pie slices, bars and legend rows, in order.
extern const std::array<platform::ColorNumber, 31> ChartColors;

// The top of a bar chart's value scale for its largest value: the first
// of 0.0001, 0.001, ... 100000000 that is not below it; 0 beyond the last.
double Bshow(double largest);

// The point on the rim of an ellipse of width w and height h (box from 0,
// 0) at p percent of a clockwise turn: 38 lies at 3 o'clock, 13 at 12.
QPointF PercentPoint(double p, double w, double h);

// Whole percentages of a pie's values: each text is read as a number (its
// leading number when it is no number) and written back; the positive
// ones become whole percentages that carry their rounding on to the next,
// so that they add up to 100. Empty when no value is positive.
std::vector<int> WholePercentages(std::vector<QString> &values);
// The same of numbers: the whole percentages of the positive ones.
std::vector<int> WholePercentages(const std::vector<double> &values);
// A pie's value as its text reads: the number in the user's form, else the
// text's leading number ("." its decimal point), else 0.
double PieValueOf(const QString &text);

// The geometry of a bar chart of up to 31 values on a control of width w
// (after the grid) and inner height h, in pixels.
struct BarLayout {
    double Top = 0;  // the scale's top
    double Step = 0; // the value of one band
    int BandHeight = 0;
    struct Label {
        int x = 0, y = 0;
        QString text;
    };
    std::vector<Label> Labels; // 0 to 9 steps; the top gets none
    struct Bar {
        int from = 0, to = 0; // pixel columns, both drawn
        int steps = 0;        // pixels the bar rises
        platform::ColorNumber colour = 0;
    };
    std::vector<Bar> Bars;
};
BarLayout LayOutBars(const std::vector<double> &values, int w, int h, int threeDShading = 0);

// The value of every pixel column 0 to cols of a chart of more than 31
// values on a control width pixels wide: stretched, each value over the
// same number of columns (the first one more), when there are at least as
// many pixels as values; otherwise compressed, values that fall on one
// column overwriting each other. Columns no value reaches stay 0.
std::vector<double> ColumnTable(const std::vector<double> &values, int cols, int width);

// The colour index (into ChartColors) of every pixel column 0 to cols of a
// chart of more than 31 values: one colour (cl 0 to 31), cl - 30 groups
// across the width (32 to 42), or a change at every change of height (43).
// finalChoice, when given, receives the colour choice the drawing ends with.
std::vector<int> ColumnColours(const std::vector<double> &heights, int cl, int *finalChoice = nullptr);

} // namespace charts
