#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace charts {

// Sorts elements 1 to the end ascending by character codes (element 0
// stays): a quicksort with a random pivot and its own stack, small ranges
// finished by selection. Every seed gives the same order.
void ChartSort(std::vector<QString> &keys, unsigned seed);

// One row of a chart's legend.
struct LegendRow {
    QString name;
    int count = 0;
    float share = 0; // percent
    double sliceFrom = 0, sliceTo = 0;
};

struct CategoryLegend {
    int valueCount = 0;
    std::vector<LegendRow> rows; // at most 30, then "Other" as the 31st
    bool other = false;
    bool singleDisc = false; // one row: drawn as a full disc
};

// Counts the sorted keys (elements 1 on) by runs equal apart from case,
// each named by its run's last key; the 30 largest become rows, largest
// first, and the values of any others one "Other" row. Shares are percent
// of all values; the slices run from 0.001 round to 99.999.
CategoryLegend CountCategories(const std::vector<QString> &sortedKeys, const QString &otherName);
// The same legend from keys in any order (elements 1 on): each distinct key
// is counted once, and only the distinct keys are sorted (ChartSort).
CategoryLegend CountKeys(const std::vector<QString> &keys, const QString &otherName, unsigned seed);

// The legend's texts: the count with a leading blank, the share with two
// decimals as the locale writes numbers and "%".
QString CountText(int count);
QString ShareText(double share);

} // namespace charts
