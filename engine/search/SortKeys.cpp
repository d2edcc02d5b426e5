#include "engine/search/SortKeys.h"

#include "controls/QuickSort.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <new>

namespace search {

QCollator &TextSortCollator()
{
    // Made again when the default locale changes.
    static QCollator collator;
    static QLocale made;
    static bool ready = false;
    if (!ready || made != QLocale()) {
        made = QLocale();
        collator = QCollator(made);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        ready = true;
    }
    return collator;
}

bool SortKeys(std::vector<QCollatorSortKey> &keys, std::vector<qint32> &recnos, std::mt19937 *random)
{
    const qint64 n = qint64(keys.size()) - 1;
    if (n < 2 || qint64(recnos.size()) <= n)
        return true;
    try {
        std::mt19937 own;
        if (!random) {
            own = controls::ClockSeededRandom();
            random = &own;
        }
        controls::QuickSortRange(keys, recnos, 1, n, *random,
                                 [](const QCollatorSortKey &a, const QCollatorSortKey &b) { return a.compare(b) < 0; });
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

// The keys are compared through the collator's sort keys, made once per
// key, so that each of the quicksort's comparisons is a byte comparison;
// the texts and record numbers then follow the order found.
bool SortKeys(std::vector<QString> &keys, std::vector<qint32> &recnos, std::mt19937 *random)
{
    const qint64 n = qint64(keys.size()) - 1;
    if (n < 2 || qint64(recnos.size()) <= n)
        return true;
    try {
        const QCollator &collator = TextSortCollator();
        std::vector<QCollatorSortKey> sortKeys;
        sortKeys.reserve(size_t(n) + 1);
        std::vector<qint32> at(size_t(n) + 1);
        for (qint64 p = 0; p <= n; ++p) {
            sortKeys.push_back(collator.sortKey(p == 0 ? QString() : keys[size_t(p)]));
            at[size_t(p)] = qint32(p);
        }
        if (!SortKeys(sortKeys, at, random))
            return false;
        sortKeys = {};
        std::vector<QString> sortedKeys(size_t(n) + 1);
        std::vector<qint32> sortedRecnos(size_t(n) + 1);
        for (qint64 p = 1; p <= n; ++p) {
            sortedKeys[size_t(p)] = std::move(keys[size_t(at[size_t(p)])]);
            sortedRecnos[size_t(p)] = recnos[size_t(at[size_t(p)])];
        }
        for (qint64 p = 1; p <= n; ++p) {
            keys[size_t(p)] = std::move(sortedKeys[size_t(p)]);
            recnos[size_t(p)] = sortedRecnos[size_t(p)];
        }
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

void ShellSortSingles(std::vector<float> &values, std::vector<QString> &labels)
{
    if (values.size() != labels.size() || values.empty())
        return;
    ShellSort(values, labels, 0, qint64(values.size()) - 1);
}

} // namespace search
