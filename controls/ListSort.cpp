#include "controls/ListSort.h"

#include <QCollator>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace controls {

namespace {

constexpr int SelectionSortLimit = 10;

// The quicksort the three key types share. K and order are permuted
// together; equal keys end in no defined order.
template <typename Key> class KeySorter {
public:
    KeySorter(std::vector<Key> &keys, std::vector<qint32> &order)
        : K(keys), m_order(order), m_random(std::uint32_t(QTime::currentTime().msecsSinceStartOfDay()))
    {
    }

    void run()
    {
        if (K.size() < 2 || m_order.size() != K.size())
            return;
        std::vector<qint32> stack;
        stack.reserve(K.size() + 1);
        qint32 lo = 0;
        qint32 hi = qint32(K.size()) - 1;
        for (;;) {
            if (hi - lo + 1 > SelectionSortLimit)
                partitionDown(lo, hi, stack);
            else
                selectionSort(lo, hi);
            if (stack.empty())
                return;
            hi = stack.back();
            stack.pop_back();
            lo = stack.back();
            stack.pop_back();
        }
    }

private:
    void swapAt(qint32 a, qint32 b)
    {
        std::swap(K[size_t(a)], K[size_t(b)]);
        std::swap(m_order[size_t(a)], m_order[size_t(b)]);
    }

    qint32 randomPivot(qint32 lo, qint32 hi)
    {
        const double r = std::generate_canonical<double, 32>(m_random);
        const qint32 offset = qint32(std::floor(r * double(hi - lo) + 0.5));
        return lo + std::min(offset, hi - lo);
    }

    // Partitions the range, pushes the larger part and goes on with the
    // smaller one down to a single key.
    void partitionDown(qint32 lo, qint32 hi, std::vector<qint32> &stack)
    {
        while (lo < hi) {
            qint32 i = lo;
            qint32 j = hi;
            const Key P = K[size_t(randomPivot(lo, hi))];
            do {
                while (K[size_t(i)] < P)
                    ++i;
                while (P < K[size_t(j)])
                    --j;
                if (i <= j) {
                    swapAt(i, j);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (hi - i > j - lo) {
                if (i < hi) {
                    stack.push_back(i);
                    stack.push_back(hi);
                }
                hi = j;
            } else {
                if (lo < j) {
                    stack.push_back(lo);
                    stack.push_back(j);
                }
                lo = i;
            }
        }
    }

    void selectionSort(qint32 lo, qint32 hi)
    {
        for (qint32 a = lo; a < hi; ++a) {
            qint32 m = a;
            for (qint32 b = a + 1; b <= hi; ++b)
                if (K[size_t(b)] < K[size_t(m)])
                    m = b;
            if (m > a)
                swapAt(a, m);
        }
    }

    std::vector<Key> &K;
    std::vector<qint32> &m_order;
    std::mt19937 m_random;
};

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

void VeryQuickSort(std::vector<TextKey> &keys, std::vector<qint32> &ShowOrder)
{
    KeySorter<TextKey>(keys, ShowOrder).run();
}

void VeryQuickSortB(std::vector<WholeKey> &keys, std::vector<qint32> &ShowOrder)
{
    KeySorter<WholeKey>(keys, ShowOrder).run();
}

void VeryQuickSortC(std::vector<DecimalKey> &keys, std::vector<qint32> &ShowOrder)
{
    KeySorter<DecimalKey>(keys, ShowOrder).run();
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
    if (Index == rows.LastSortCol) {
        reverseShownOrder(rows);
        return;
    }
    std::iota(order.begin(), order.end(), 0);
    sortColumn(rows, Index);
    rows.LastSortCol = qint16(Index);
}

} // namespace controls
