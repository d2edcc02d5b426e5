/*
 * Computes the statistics shown for one value per record: count, decimal sum and average, sample
 * deviation, median, extremes, and a histogram of ten equal bands whose width is raised to a power
 * of ten. ComputeStatistics fills a FieldStatistics once. Its member functions then only format
 * those numbers into the texts, legend rows, axis labels and pie slices that the chart window
 * draws.
 */
#include "engine/charts/FieldStatistics.h"

#include "engine/charts/ChartMath.h"
#include "platform/NumberFormat.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

// Values are held at four decimals, as currency.
double AtFourDecimals(double v)
{
    // Values too large for four decimals keep their own precision.
    return std::abs(v) < 1e15 ? platform::RoundHalfEven(v * 10000) / 10000 : v;
}

QString Plain(double v)
{
    return platform::GeneralNumber(v);
}

} // namespace

platform::ColorNumber BandColour(int band)
{
    return band >= 1 && band <= 10 ? ChartColors[size_t(band - 1)] : 0;
}

double CountAxisTop(double largest)
{
    if (largest <= 0.001)
        return 0.001;
    if (largest <= 0.01)
        return 0.01;
    if (largest <= 0.1)
        return 0.1;
    if (largest <= 1)
        return 1;
    if (largest <= 5)
        return 5;
    if (largest <= 10)
        return 10;
    // Above 10 the axis goes up to the next step of the leading digit: 37 gives (3+1)·10 = 40, 100
    // gives 200, and 999 gives 1000.
    const QString digits = QString::number(qint64(largest));
    return (digits.at(0).digitValue() + 1) * std::pow(10.0, double(digits.size() - 1));
}

std::optional<FieldStatistics> ComputeStatistics(const std::vector<double> &values)
{
    FieldStatistics s;
    s.N = int(values.size());
    for (double v : values) {
        try {
            s.Sum = s.Sum + formula::Decimal::fromDouble(v);
        } catch (...) {
            // A value beyond the decimal range is left out of the sum.
        }
    }
    if (s.N == 0 || s.Sum.isZero())
        return std::nullopt;
    // Deviation, median, extremes and bands use the values rounded to four decimals, while the sum
    // uses them unrounded.
    std::vector<double> sorted(values.size());
    std::transform(values.begin(), values.end(), sorted.begin(), AtFourDecimals);
    std::sort(sorted.begin(), sorted.end());
    // N still counts any value that was left out of the sum.
    s.Average = s.Sum / formula::Decimal(s.N);
    const double average = s.Average.toDouble();
    double squares = 0;
    for (double v : sorted)
        squares += (v - average) * (v - average);
    s.Deviation = s.N > 1 ? std::sqrt(squares / (s.N - 1)) : 0;
    s.Median = s.N % 2 == 1 ? sorted[size_t(s.N / 2)] : (sorted[size_t(s.N / 2 - 1)] + sorted[size_t(s.N / 2)]) / 2;
    s.Minimum = sorted.front();
    s.Maximum = sorted.back();

    s.Bounds[0] = s.Minimum;
    // A tenth of the range is raised to the next power of ten: values from 3 to 50 give 4.7, then
    // 10. Steps of at most 0.0001, or above 10^10, stay as computed.
    double step = AtFourDecimals((s.Maximum - s.Minimum) / 10);
    for (int e = -3; e <= 10; ++e)
        if (step > std::pow(10.0, e - 1) && step <= std::pow(10.0, e))
            step = std::pow(10.0, e);
    s.Step = step;
    // If the minimum is not negative, the bands start at 0. Otherwise they start at the first
    // multiple of −step at or below the minimum, but never lower than −10 steps. For example, a
    // minimum of −23 with step 10 starts at −30, so bound 1 is −20 and bound 10 is 70.
    double start = 0;
    for (int i = 0; i < 10 && start > s.Minimum; ++i)
        start -= step;
    for (int k = 1; k <= 10; ++k)
        s.Bounds[size_t(k)] = AtFourDecimals(start + k * step);
    // The sorted values are walked once while the band only rises. Each value goes into the first
    // band whose upper bound is at or above it. Once a value is above bound 10, it and every
    // larger value are left uncounted.
    int band = 1;
    for (double v : sorted) {
        while (band <= 10 && v > s.Bounds[size_t(band)])
            ++band;
        if (band > 10)
            break;
        ++s.Counts[size_t(band)];
    }
    s.AxisTop = CountAxisTop(*std::max_element(s.Counts.begin() + 1, s.Counts.end()));
    return s;
}

std::array<QString, 4> FieldStatistics::Lines(const std::array<QString, 7> &t) const
{
    const double average = Average.toDouble();
    return {
        t[0] + u' ' + platform::FixedNumber(average, 3),
        t[1] + u' ' + Sum.toString(platform::DecimalSeparator()) + QStringLiteral("  ") + t[2] + QStringLiteral("  ") +
            Plain(Minimum) + QStringLiteral("  ") + t[3] + u' ' + Plain(Median) + QStringLiteral("  ") + t[4] + u' ' +
            Plain(Maximum),
        t[5] + u' ' + platform::FixedNumber(Deviation, 3),
        t[6] + u' ' + platform::FixedNumber(100 * Deviation / average, 3) + u'%',
    };
}

QString FieldStatistics::AxisLabel(int k) const
{
    const double v = k * AxisTop / 10;
    // Only whole values are labelled, whatever the decimal separator.
    if (std::abs(v - std::round(v)) > 1e-9)
        return {};
    return Plain(std::round(v));
}

QString FieldStatistics::BandRange(int k) const
{
    // Floored whole numbers are shown when the minimum is at least 1 away from 0; otherwise three
    // decimals are shown.
    const bool whole = Bounds[0] >= 1 || Bounds[0] <= -1;
    const auto text = [whole](double v) {
        if (!whole)
            return platform::FixedNumber(v, 3);
        const double down = std::floor(v);
        // Beyond whole 64-bit numbers the general form shows it.
        return std::abs(down) < 9.0e18 ? QString::number(qint64(down)) : platform::GeneralNumber(down);
    };
    if (k == 1)
        return QStringLiteral(" <=") + text(Bounds[1]);
    return text(Bounds[size_t(k - 1)]) + QStringLiteral(" > ") + text(Bounds[size_t(k)]);
}

QString FieldStatistics::BandCount(int k) const
{
    return Counts[size_t(k)] > 0 ? QString::number(Counts[size_t(k)]) : QString();
}

QString FieldStatistics::BandShare(int k) const
{
    // The share is of all N values, so it includes any values that lie above bound 10.
    return platform::FixedNumber(100.0 * Counts[size_t(k)] / N, 2) + u'%';
}

std::vector<FieldStatistics::Slice> FieldStatistics::Slices() const
{
    std::vector<Slice> slices;
    double cumulative = 0;
    for (int k = 1; k <= 10; ++k) {
        const int c = Counts[size_t(k)];
        if (c <= 0)
            continue;
        // The first slice starts at 0.001 and a band-10 slice ends at 99.999. Each other slice
        // starts where the one before ended. For example, 2 of 5 values in band 1 and 3 in band 3
        // give 0.001 to 40 and 40 to 100.
        const double share = 100.0 * c / N;
        if (slices.empty())
            slices.push_back({k, 0.001, share});
        else if (k == 10)
            slices.push_back({k, cumulative, 99.999});
        else
            slices.push_back({k, cumulative, cumulative + share});
        cumulative = slices.back().to;
    }
    return slices;
}

} // namespace charts
