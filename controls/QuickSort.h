#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace controls {

// Ranges of this many keys or fewer are finished by selection sort.
constexpr qint64 SelectionSortLimit = 10;

// The quicksort of the result list's columns and of the sort command's text
// keys: positions lo to hi of keys are put into ascending order by less,
// and order is permuted with them. No recursion: pending ranges wait on an
// explicit stack, the larger part of each partition waiting while the
// smaller is worked on, so the stack stays short. The pivot is drawn at
// random in every range, so keys already in order (or in reverse order) do
// not make it quadratic. Keys that compare equal end in no defined order.
//
// The stack is allocated before anything moves: when memory runs out,
// std::bad_alloc leaves both arrays as they were.
template <typename Key, typename Order, typename Less>
void QuickSortRange(std::vector<Key> &keys, std::vector<Order> &order, qint64 lo, qint64 hi, std::mt19937 &random,
                    Less less)
{
    if (lo < 0 || hi >= qint64(keys.size()) || hi >= qint64(order.size()) || hi - lo < 1)
        return;
    std::vector<qint64> stack;
    stack.reserve(size_t(hi - lo + 2));

    auto swapAt = [&](qint64 a, qint64 b) {
        std::swap(keys[size_t(a)], keys[size_t(b)]);
        std::swap(order[size_t(a)], order[size_t(b)]);
    };
    // lo + r x (hi - lo) + 0.5 rounded down: the two ends are drawn half as
    // often as each inner position.
    auto pivotAt = [&](qint64 from, qint64 to) {
        const double r = std::generate_canonical<double, 32>(random);
        const qint64 offset = qint64(std::floor(r * double(to - from) + 0.5));
        return from + std::min(offset, to - from);
    };
    auto selectionSort = [&](qint64 from, qint64 to) {
        for (qint64 a = from; a < to; ++a) {
            qint64 m = a;
            for (qint64 b = a + 1; b <= to; ++b)
                if (less(keys[size_t(b)], keys[size_t(m)]))
                    m = b;
            if (m > a)
                swapAt(a, m);
        }
    };
    auto partitionDown = [&](qint64 from, qint64 to) {
        while (from < to) {
            qint64 i = from;
            qint64 j = to;
            const Key pivot = keys[size_t(pivotAt(from, to))];
            do {
                while (less(keys[size_t(i)], pivot))
                    ++i;
                while (less(pivot, keys[size_t(j)]))
                    --j;
                if (i <= j) {
                    swapAt(i, j);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (to - i > j - from) {
                if (i < to) {
                    stack.push_back(i);
                    stack.push_back(to);
                }
                to = j;
            } else {
                if (from < j) {
                    stack.push_back(from);
                    stack.push_back(j);
                }
                from = i;
            }
        }
    };

    for (;;) {
        if (hi - lo + 1 > SelectionSortLimit)
            partitionDown(lo, hi);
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

// A generator seeded from the time of day, a new sequence for every sort.
std::mt19937 ClockSeededRandom();

} // namespace controls
