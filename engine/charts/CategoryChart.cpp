#include "engine/charts/CategoryChart.h"

#include "controls/QuickSort.h"
#include "engine/search/SortKeys.h"
#include "platform/NumberFormat.h"

#include <random>

namespace charts {

void ChartSort(std::vector<QString> &keys, unsigned seed)
{
    if (keys.size() < 3)
        return;
    std::mt19937 random(seed);
    std::vector<quint8> unused(keys.size());
    controls::QuickSortRange(keys, unused, 1, qint64(keys.size()) - 1, random, [](const QString &x, const QString &y) {
        return QString::compare(x, y, Qt::CaseSensitive) < 0;
    });
}

CategoryLegend CountCategories(const std::vector<QString> &keys, const QString &otherName)
{
    CategoryLegend legend;
    const int n = int(keys.size()) - 1;
    legend.valueCount = std::max(n, 0);
    std::vector<float> counts{0};
    std::vector<QString> names{QString()};
    for (int k = 1; k <= n; ++k) {
        const QString &key = keys[size_t(k)];
        if (k > 1 && QString::compare(key, keys[size_t(k - 1)], Qt::CaseInsensitive) == 0) {
            counts.back() += 1;
            names.back() = key;
        } else {
            counts.push_back(1);
            names.push_back(key);
        }
    }
    const int c = int(counts.size()) - 1;
    if (c < 1)
        return legend;
    search::ShellSortSingles(counts, names);
    const int listed = std::min(c, 30);
    int listedValues = 0;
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
        row.count = legend.valueCount - listedValues;
        legend.rows.push_back(row);
    }
    double start = 0;
    const size_t last = legend.rows.size() - 1;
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

QString CountText(int count)
{
    return u' ' + QString::number(count);
}

QString ShareText(double share)
{
    return platform::FixedNumber(share, 2) + u'%';
}

} // namespace charts
