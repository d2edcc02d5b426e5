/*
 * Sorts parallel arrays of text keys and record numbers into the case-insensitive collation of the
 * user's locale, over positions 1 to N. The QString overload turns each text into a collator sort
 * key once, sorts the positions through the sort-key overload, then rearranges texts and record
 * numbers by the order found. The TextKeyBlock overload rewrites each printable-ASCII key into
 * per-character places when the locale allows it and sorts packed heads; otherwise it falls back
 * to sort keys. The collator and the ASCII place table are cached in statics and rebuilt when the
 * locale changes.
 */
#include "engine/search/SortKeys.h"

#include "controls/QuickSort.h"
#include "platform/Codec.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>

namespace search {

QCollator &TextSortCollator()
{
    // Made again when the default locale changes.
    static QCollator collator;
    static QLocale made;
    static bool ready = false;
    // The flag is needed because a default QLocale already equals QLocale(), so on the first call
    // the comparison alone would never configure the collator.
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
    // n is the last index, so a vector of size 3 gives n = 2; fewer than two keys, or recnos
    // shorter than keys, return true with nothing moved.
    const qint64 n = qint64(keys.size()) - 1;
    if (n < 2 || qint64(recnos.size()) <= n)
        return true;
    try {
        // The local generator is used only when the caller gives none, and it lives until the sort
        // returns.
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
            // Entry 0 gets an empty key so that indexes line up, and at(p) = p remembers each
            // key's original position.
            sortKeys.push_back(collator.sortKey(p == 0 ? QString() : keys[size_t(p)]));
            at[size_t(p)] = qint32(p);
        }
        // Afterwards at(p) is the original position of the p-th smallest key.
        if (!SortKeys(sortKeys, at, random))
            return false;
        // The sort keys are freed before the two copies are allocated, which lowers peak memory.
        sortKeys = {};
        // The results are gathered into new arrays because permuting in place would overwrite
        // entries still to be read: with at = {_, 3, 1, 2}, position 1 takes key 3 before key 1
        // moves.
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

// A negative count becomes 0, and the stride is kept within 1 to 255 so that every length fits a
// quint8; row 0 is allocated but left unused.
TextKeyBlock::TextKeyBlock(int count, int stride)
    : m_count(std::max(count, 0)), m_stride(std::clamp(stride, 1, 255)),
      m_bytes(qsizetype(m_count + 1) * m_stride, '\0'), m_length(size_t(m_count) + 1, 0)
{
}

void TextKeyBlock::set(int position, QByteArrayView text)
{
    if (position < 1 || position > m_count)
        return;
    // Text longer than the stride is cut, so with a stride of 3, "abcd" is stored as "abc".
    const qsizetype n = std::min<qsizetype>(text.size(), m_stride);
    char *to = m_bytes.data() + qsizetype(position) * m_stride;
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = uchar(text[i]);
        to[i] = char(c);
        // A single byte outside space to tilde clears the flag for the whole block, and nothing
        // sets it back.
        if (c < 0x20 || c > 0x7E)
            m_printableAscii = false;
    }
    m_length[size_t(position)] = quint8(n);
}

QByteArrayView TextKeyBlock::at(int position) const
{
    // Returns only the stored length of the row, not its zero padding.
    return QByteArrayView(m_bytes).sliced(qsizetype(position) * m_stride, m_length[size_t(position)]);
}

namespace {

// Each printable ASCII character's place in the locale's order (1 up;
// characters that compare equal, such as "a" and "A", share one), when
// comparing texts of them character by character in that order is exactly
// the locale's comparison; nothing otherwise.
using AsciiPlaces = std::array<quint8, 128>;

std::optional<AsciiPlaces> OrderOfAscii(const QCollator &collator)
{
    std::vector<QString> texts;
    // This builds 1 + 95 + 9025 texts: the empty text, each printable character, and each pair of
    // them.
    texts.reserve(1 + 95 + 95 * 95);
    texts.emplace_back();
    for (int a = 0x20; a <= 0x7E; ++a) {
        texts.emplace_back(QChar(a));
        for (int b = 0x20; b <= 0x7E; ++b)
            texts.push_back(QString(QChar(a)) + QChar(b));
    }
    std::vector<QCollatorSortKey> sortKeys;
    sortKeys.reserve(texts.size());
    std::vector<int> at(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        sortKeys.push_back(collator.sortKey(texts[i]));
        at[i] = int(i);
    }
    std::sort(at.begin(), at.end(), [&](int x, int y) { return sortKeys[size_t(x)].compare(sortKeys[size_t(y)]) < 0; });

    AsciiPlaces places{};
    int place = 0;
    for (size_t i = 0; i < at.size(); ++i) {
        const QString &t = texts[size_t(at[i])];
        if (t.size() != 1)
            continue;
        // Only single characters take places, starting at 1, and a new place begins when a key
        // differs from the entry just before it in locale order; "a" and "A" compare equal and so
        // share one.
        if (place == 0 || sortKeys[size_t(at[i])].compare(sortKeys[size_t(at[i - 1])]) != 0)
            ++place;
        places[t.at(0).unicode()] = quint8(place);
    }
    // The character-by-character order must agree with the locale's on
    // every neighbouring pair, equal where it finds them equal.
    auto byPlaces = [&](const QString &x, const QString &y) {
        for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
            if (const int d = int(places[x.at(i).unicode()]) - int(places[y.at(i).unicode()]))
                return d;
        return int(x.size() - y.size());
    };
    // Every neighbouring pair in locale order must come out in the same order under the places,
    // and equal exactly when the locale finds them equal; any disagreement gives no table.
    for (size_t i = 1; i < at.size(); ++i) {
        const int locale = sortKeys[size_t(at[i - 1])].compare(sortKeys[size_t(at[i])]);
        const int ours = byPlaces(texts[size_t(at[i - 1])], texts[size_t(at[i])]);
        if ((locale == 0) != (ours == 0) || ours > 0)
            return std::nullopt;
    }
    return places;
}

const std::optional<AsciiPlaces> &AsciiOrderFor(const QCollator &collator)
{
    static QString madeFor;
    static std::optional<AsciiPlaces> places;
    // The flag makes the first call compute the table whatever the locale's name is.
    static bool made = false;
    const QString name = collator.locale().bcp47Name();
    if (!made || madeFor != name) {
        places = OrderOfAscii(collator);
        madeFor = name;
        made = true;
    }
    return places;
}

// A key by its first eight places, then its position in the block.
struct PlacedKey {
    // Holds the first eight place bytes, most significant first and zero-padded; because places
    // start at 1, a shorter key sorts before any longer key with the same start.
    quint64 head;
    quint32 position;
};

} // namespace

bool AsciiOrderedByCharacter()
{
    return AsciiOrderFor(TextSortCollator()).has_value();
}

bool SortKeys(TextKeyBlock &keys, std::vector<qint32> &recnos, std::mt19937 *random)
{
    const qint64 n = keys.count();
    if (n < 2 || qint64(recnos.size()) <= n)
        return true;
    std::mt19937 own;
    if (!random) {
        own = controls::ClockSeededRandom();
        random = &own;
    }
    const QCollator &collator = TextSortCollator();
    try {
        // The table is looked up only when every key is printable ASCII; an empty table falls
        // through to sort keys.
        const std::optional<AsciiPlaces> &places = keys.m_printableAscii ? AsciiOrderFor(collator) : std::nullopt;
        if (!places) {
            std::vector<QCollatorSortKey> sortKeys;
            sortKeys.reserve(size_t(n) + 1);
            sortKeys.push_back(collator.sortKey(QString()));
            for (qint64 p = 1; p <= n; ++p)
                sortKeys.push_back(collator.sortKey(platform::FromCodePage(keys.at(int(p)))));
            // The block's bytes are released before the sort, which is why the block is used up.
            keys.m_bytes = QByteArray();
            return SortKeys(sortKeys, recnos, random);
        }
        // Each key's characters become their places, compared as bytes.
        const int stride = keys.m_stride;
        uchar *bytes = reinterpret_cast<uchar *>(keys.m_bytes.data());
        std::vector<PlacedKey> placed(size_t(n) + 1);
        std::vector<qint32> order(size_t(n) + 1);
        for (qint64 p = 1; p <= n; ++p) {
            uchar *key = bytes + p * stride;
            const int length = keys.m_length[size_t(p)];
            quint64 head = 0;
            for (int i = 0; i < length; ++i)
                key[i] = (*places)[key[i]];
            for (int i = 0; i < 8; ++i)
                head = (head << 8) | (i < length ? key[i] : 0);
            placed[size_t(p)] = {head, quint32(p)};
            // Record numbers are sorted in a copy and written back to recnos only after the sort
            // completes.
            order[size_t(p)] = recnos[size_t(p)];
        }
        const std::vector<quint8> &lengths = keys.m_length;
        controls::QuickSortRange(placed, order, 1, n, *random, [&](const PlacedKey &a, const PlacedKey &b) {
            if (a.head != b.head)
                return a.head < b.head;
            const int la = lengths[a.position], lb = lengths[b.position];
            // Equal heads with both lengths of 8 or less mean equal lengths, because padding zeros
            // sit below every place; when only one key is longer, it has the other as its prefix
            // and sorts after it.
            if (la > 8 && lb > 8)
                if (const int d = std::memcmp(bytes + qint64(a.position) * stride + 8,
                                              bytes + qint64(b.position) * stride + 8, size_t(std::min(la, lb) - 8)))
                    return d < 0;
            return la < lb;
        });
        for (qint64 p = 1; p <= n; ++p)
            recnos[size_t(p)] = order[size_t(p)];
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

void ShellSortSingles(std::vector<float> &values, std::vector<QString> &labels)
{
    // Mismatched sizes or empty arrays leave both untouched; otherwise whole arrays from index 0
    // are sorted.
    if (values.size() != labels.size() || values.empty())
        return;
    ShellSort(values, labels, 0, qint64(values.size()) - 1);
}

} // namespace search
