/*
 * Turns a list of keys, element 0 unused, into a pie chart legend. CountCategories takes keys
 * already sorted, and CountKeys takes keys in any order, counting them in a hash and sorting only
 * the distinct keys; both build runs of equal keys and pass them to CountRuns, which merges runs,
 * keeps the 30 largest categories and sets each row's share and slice.
 */
#include "engine/charts/CategoryChart.h"

#include "controls/QuickSort.h"
#include "engine/search/SortKeys.h"
#include "platform/NumberFormat.h"

#include <QHash>

#include <random>

namespace charts {

void ChartSort(std::vector<QString> &keys, unsigned seed)
{
    // Fewer than three elements hold at most one key, so there is nothing to order.
    if (keys.size() < 3)
        return;
    std::mt19937 random(seed);
    std::vector<quint8> unused(keys.size());
    controls::QuickSortRange(keys, unused, 1, qint64(keys.size()) - 1, random, [](const QString &x, const QString &y) {
        return QString::compare(x, y, Qt::CaseSensitive) < 0;
    });
}

namespace {

// A key and how many times it stands in a row of sorted keys.
struct KeyRun {
    QString key;
    int count = 0;
};

// The legend of sorted keys given as runs of equal keys (element 0 unused):
// neighbouring runs equal apart from case are one category, named by its
// last key.
CategoryLegend CountRuns(const std::vector<KeyRun> &runs, int valueCount, const QString &otherName)
{
    CategoryLegend legend;
    legend.valueCount = std::max(valueCount, 0);
    std::vector<float> counts{0};
    std::vector<QString> names{QString()};
    for (size_t k = 1; k < runs.size(); ++k) {
        const QString &key = runs[k].key;
        // Only neighbouring runs merge: runs "Apple" twice then "apple" once become one category
        // counting 3, named "apple".
        if (k > 1 && QString::compare(key, runs[k - 1].key, Qt::CaseInsensitive) == 0) {
            counts.back() += float(runs[k].count);
            names.back() = key;
        } else {
            counts.push_back(float(runs[k].count));
            names.push_back(key);
        }
    }
    const int c = int(counts.size()) - 1;
    if (c < 1)
        return legend;
    search::ShellSortSingles(counts, names);
    const int listed = std::min(c, 30);
    int listedValues = 0;
    // Reads from the top of the ascending counts, so row 0 is the largest category.
    for (int r = 0; r < listed; ++r) {
        LegendRow row;
        row.name = names[size_t(c - r)];
        row.count = int(counts[size_t(c - r)]);
        listedValues += row.count;
        legend.rows.push_back(row);
    }
    if (c > 30) {
        legend.other = true;
        LegendRow row;
        row.name = otherName;
        // With 40 categories over 100 values and 85 of them in the 30 listed rows, the Other row
        // counts 15.
        row.count = legend.valueCount - listedValues;
        legend.rows.push_back(row);
    }
    double start = 0;
    const size_t last = legend.rows.size() - 1;
    // Slices chain end to start: shares 50, 30 and 20 give 0.001 to 50, 50 to 80 and 80 to 99.999;
    // a single row runs 0.001 to 100.
    for (size_t r = 0; r < legend.rows.size(); ++r) {
        LegendRow &row = legend.rows[r];
        row.share = float(double(row.count) / legend.valueCount * 100);
        if (r == 0) {
            row.sliceFrom = 0.001;
            row.sliceTo = last == 0 ? 100 : row.share;
        } else if (r == last) {
            row.sliceFrom = start;
            row.sliceTo = 99.999;
        } else {
            row.sliceFrom = start;
            row.sliceTo = start + row.share;
        }
        start = row.sliceTo;
    }
    legend.singleDisc = legend.rows.size() == 1;
    return legend;
}

} // namespace

CategoryLegend CountCategories(const std::vector<QString> &keys, const QString &otherName)
{
    std::vector<KeyRun> runs(1);
    for (size_t k = 1; k < keys.size(); ++k) {
        // Runs split on exact equality here; equal keys apart from case are merged later in
        // CountRuns.
        if (k > 1 && keys[k] == runs.back().key)
            ++runs.back().count;
        else
            runs.push_back({keys[k], 1});
    }
    return CountRuns(runs, int(keys.size()) - 1, otherName);
}

CategoryLegend CountKeys(const std::vector<QString> &keys, const QString &otherName, unsigned seed)
{
    QHash<QString, int> counted;
    for (size_t k = 1; k < keys.size(); ++k)
        ++counted[keys[k]];
    std::vector<QString> distinct{QString()};
    distinct.reserve(size_t(counted.size()) + 1);
    for (auto it = counted.cbegin(); it != counted.cend(); ++it)
        distinct.push_back(it.key());
    // Hash order is arbitrary, so sorting the distinct keys gives a fixed order and puts keys that
    // CountRuns may merge next to each other.
    ChartSort(distinct, seed);
    std::vector<KeyRun> runs(1);
    runs.reserve(distinct.size());
    for (size_t k = 1; k < distinct.size(); ++k)
        runs.push_back({distinct[k], counted.value(distinct[k])});
    return CountRuns(runs, int(keys.size()) - 1, otherName);
}

QString CountText(int count)
{
    return u' ' + QString::number(count);
}

QString ShareText(double share)
{
    return platform::FixedNumber(share, 2) + u'%';
}

} // namespace charts
