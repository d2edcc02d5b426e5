/*
 * Reorders a result list's ShowOrder when a column header is clicked. SortByHeader chooses between
 * restoring data order, reversing the shown order, or sorting a column. To sort, sortColumn reads
 * one key per data row with columnKeys and passes the keys and ShowOrder to a typed VeryQuickSort
 * variant, which permutes both together through SortWhole. ShowOrder is reset to 0..LastRow before
 * the keys are read, so key i and ShowOrder[i] start out describing the same data row.
 */
#include "controls/ListSort.h"

#include "controls/QuickSort.h"

#include <QCollator>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace controls {

namespace {

// The shared quicksort over a whole key array, by the keys' own order.
template <typename Key> void SortWhole(std::vector<Key> &keys, std::vector<qint32> &order)
{
    // Fewer than two keys are already in order, and keys and order must be the same length because
    // they are permuted together.
    if (keys.size() < 2 || order.size() != keys.size())
        return;
    std::mt19937 random = ClockSeededRandom();
    QuickSortRange(keys, order, 0, qint64(keys.size()) - 1, random,
                   [](const Key &a, const Key &b) { return a < b; });
}

template <typename Key, typename Reader>
std::vector<Key> columnKeys(const ListRows &rows, int column, Reader read)
{
    std::vector<Key> keys;
    keys.reserve(size_t(rows.LastRow) + 1);
    for (qint32 r = 0; r <= rows.LastRow; ++r)
        keys.push_back(read(rows.Text(r, column)));
    return keys;
}

void sortColumn(ListRows &rows, int column)
{
    switch (rows.ColType[size_t(column)]) {
    case SortAsText: {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Each text is turned into its case-insensitive collator sort key once, so the sort
        // compares keys rather than strings.
        auto keys = columnKeys<TextKey>(rows, column, [&](const QString &t) { return collator.sortKey(t); });
        VeryQuickSort(keys, rows.ShowOrder);
        break;
    }
    case SortAsNumber: {
        auto keys = columnKeys<DecimalKey>(rows, column, ReadNumberKey);
        VeryQuickSortC(keys, rows.ShowOrder);
        break;
    }
    case SortAsDate: {
        auto keys = columnKeys<DecimalKey>(rows, column, DateKeyReader());
        VeryQuickSortC(keys, rows.ShowOrder);
        break;
    }
    case SortAsWholeNumber: {
        auto keys = columnKeys<WholeKey>(rows, column, ReadWholeKey);
        VeryQuickSortB(keys, rows.ShowOrder);
        break;
    }
    default:
        break; // no sort type: the rows stay in data order
    }
}

void reverseShownOrder(ListRows &rows)
{
    std::reverse(rows.ShowOrder.begin(), rows.ShowOrder.end());
}

} // namespace

std::mt19937 ClockSeededRandom()
{
    // The seed is the number of milliseconds since midnight, from 0 to 86,399,999.
    return std::mt19937(std::uint32_t(QTime::currentTime().msecsSinceStartOfDay()));
}

void VeryQuickSort(std::vector<TextKey> &keys, std::vector<qint32> &ShowOrder)
{
    SortWhole(keys, ShowOrder);
}

void VeryQuickSortB(std::vector<WholeKey> &keys, std::vector<qint32> &ShowOrder)
{
    SortWhole(keys, ShowOrder);
}

void VeryQuickSortC(std::vector<DecimalKey> &keys, std::vector<qint32> &ShowOrder)
{
    SortWhole(keys, ShowOrder);
}

void SortByHeader(ListRows &rows, int Index)
{
    if (Index < 0 || Index > ListDataColumns)
        return;
    auto &order = rows.ShowOrder;
    if (Index == 0) {
        // Data order, or its reverse when data row 0 is shown first.
        const bool reverse = order.front() == 0;
        std::iota(order.begin(), order.end(), 0);
        if (reverse)
            reverseShownOrder(rows);
        rows.LastSortCol = 0;
        return;
    }
    // A second click on the same header reverses the order the last sort produced, without reading
    // the keys again.
    if (Index == rows.LastSortCol) {
        reverseShownOrder(rows);
        return;
    }
    std::iota(order.begin(), order.end(), 0);
    sortColumn(rows, Index);
    rows.LastSortCol = qint16(Index);
}

} // namespace controls
