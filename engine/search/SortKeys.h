#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCollatorSortKey>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <random>
#include <vector>

namespace search {

// Puts positions 1 to N of keys (N its last index) into ascending order,
// letter case ignored, in the collation of the user's locale; recnos(p)
// moves wherever keys(p) moves. Position 0 is neither read nor written.
// The quicksort draws its pivots from random, or from a generator seeded
// from the clock when none is given. Returns false, with both arrays as they
// were, when there is not memory enough (the caller shows AppMessages(2)).
bool SortKeys(std::vector<QString> &keys, std::vector<qint32> &recnos, std::mt19937 *random = nullptr);

// The same over keys already made into the collation's sort keys (see
// TextSortCollator), which the sort command makes while it reads.
bool SortKeys(std::vector<QCollatorSortKey> &keys, std::vector<qint32> &recnos, std::mt19937 *random = nullptr);

// The collation text keys are compared in: the user's locale, letter case
// ignored.
QCollator &TextSortCollator();

// The text keys of one sort side by side in one block of single-byte
// texts (the code page's), key p (1 to N) at p x stride, so that a million
// keys are a few allocations. Keys longer than the stride are cut.
class TextKeyBlock {
public:
    TextKeyBlock(int count, int stride);
    void set(int position, QByteArrayView text);
    int count() const { return m_count; }
    int stride() const { return m_stride; }
    QByteArrayView at(int position) const;

private:
    friend bool SortKeys(TextKeyBlock &, std::vector<qint32> &, std::mt19937 *);
    int m_count;
    int m_stride;
    QByteArray m_bytes;
    std::vector<quint8> m_length;
    bool m_printableAscii = true; // every key holds only the characters " " to "~"
};

// SortKeys over a block: positions 1 to N of recnos are put into the
// ascending order of their keys (the keys themselves stay where they are,
// and the block's bytes are used up). Where every key is printable ASCII
// and the locale orders those characters one by one (no contraction, no
// ignored character, as the locale's own comparison of every text of up to
// two of them confirms), keys are compared by each character's place in
// the locale's order; otherwise through the collation's sort keys.
bool SortKeys(TextKeyBlock &keys, std::vector<qint32> &recnos, std::mt19937 *random = nullptr);
// Whether the user's locale lets printable ASCII keys be compared
// character by character.
bool AsciiOrderedByCharacter();

// The Shell sort: positions first to last of values into ascending order,
// parallel travelling along, by the gaps 1, 4, 13, 40, ... (each three
// times the one before plus 1), starting with the largest gap not above
// last. Only a strictly greater value moves past the one being placed.
template <typename V, typename P, typename Less = std::less<V>>
void ShellSort(std::vector<V> &values, std::vector<P> &parallel, qint64 first, qint64 last, Less less = {})
{
    if (last < 1 || first < 0 || last >= qint64(values.size()) || last >= qint64(parallel.size()))
        return;
    qint64 h = 1;
    while (3 * h + 1 <= last)
        h = 3 * h + 1;
    for (; h >= 1; h = (h - 1) / 3) {
        for (qint64 i = first + h; i <= last; ++i) {
            V v = std::move(values[size_t(i)]);
            P w = std::move(parallel[size_t(i)]);
            qint64 j = i;
            while (j - h >= first && less(v, values[size_t(j - h)])) {
                values[size_t(j)] = std::move(values[size_t(j - h)]);
                parallel[size_t(j)] = std::move(parallel[size_t(j - h)]);
                j -= h;
            }
            values[size_t(j)] = std::move(v);
            parallel[size_t(j)] = std::move(w);
        }
    }
}

// The chart window's counts with their labels, whole arrays from index 0.
void ShellSortSingles(std::vector<float> &values, std::vector<QString> &labels);

} // namespace search
