#pragma once

#include "formula/Decimal.h"
#include "platform/WinColor.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace charts {

// The statistics of one value per record and their ten bands.
struct FieldStatistics {
    int N = 0;
    formula::Decimal Sum;
    formula::Decimal Average;
    double Deviation = 0;
    double Median = 0;
    double Minimum = 0;
    double Maximum = 0;
    std::array<double, 11> Bounds{}; // 0 the minimum; k the upper edge of band k
    std::array<int, 11> Counts{};    // bands 1 to 10
    double Step = 0;
    double AxisTop = 0;

    // The four lines over the histogram, after texts 0 to 6.
    std::array<QString, 4> Lines(const std::array<QString, 7> &texts) const;
    // The axis label of grid line k (1 to 10): only whole values show.
    QString AxisLabel(int k) const;
    // Legend row k (1 to 10): the band's range, count and share.
    QString BandRange(int k) const;
    QString BandCount(int k) const;
    QString BandShare(int k) const;
    // The pie slices of the bands, in percent: band, from, to.
    struct Slice {
        int band = 0;
        double from = 0, to = 0;
    };
    std::vector<Slice> Slices() const;
};

// The band colours, bands 1 to 10.
platform::ColorNumber BandColour(int band);

// Nothing when the values add up to 0: there is nothing to show.
std::optional<FieldStatistics> ComputeStatistics(const std::vector<double> &values);

// The top of the histogram's count axis for the largest band count.
double CountAxisTop(double largestCount);

} // namespace charts
