#include "engine/search/SortRecords.h"

#include "engine/search/IndexFile.h"
#include "engine/search/SortKeys.h"
#include "platform/Codec.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "recordstore/RecordWalker.h"
#include "recordstore/StoreState.h"
#include "recordstore/ValuePacking.h"

#include <QCollator>

#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <optional>

namespace search {

namespace {

constexpr int ProgressEvery = 600;
// Record i's stored item, read in order through a walker made at the first
// record that needs one. Empty when the record cannot be read; locked set
// when another running copy holds it.
class RecordKeys {
public:
    RecordKeys(const recordstore::StoreState &store, bool scrambled, const SortItem &item)
        : m_store(store), m_scrambled(scrambled), m_item(item)
    {
    }
    QByteArrayView item(int i, bool &locked)
    {
        locked = false;
        if (!m_walker)
            m_walker = std::make_unique<recordstore::RecordWalker>(m_store, i, m_store.RecordCount, m_scrambled);
        while (m_have.number < i && m_walker->next(m_have)) {
        }
        if (m_have.number != i)
            return {}; // the file ends before it
        locked = m_have.locked;
        if (locked || m_item.offset >= m_have.bytes.size())
            return {};
        return m_have.bytes.sliced(m_item.offset,
                                   std::min<qsizetype>(m_item.length, m_have.bytes.size() - m_item.offset));
    }

private:
    const recordstore::StoreState &m_store;
    bool m_scrambled;
    const SortItem &m_item;
    std::unique_ptr<recordstore::RecordWalker> m_walker;
    recordstore::RecordWalker::Record m_have;
};

// A stored text without the blanks that pad it to its width: every key
// is padded alike, and the padding only lengthens each comparison.
QByteArrayView WithoutPadding(QByteArrayView bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == ' ')
        --end;
    return bytes.first(end);
}

bool Progress(const SortHooks &hooks, int i)
{
    return i % ProgressEvery != 0 || !hooks.progress || hooks.progress(i);
}

SortOutcome SortText(const recordstore::StoreState &store, bool scrambled, const SortItem &item,
                     const SortHooks &hooks)
{
    const int n = store.RecordCount;
    if (hooks.phase)
        hooks.phase(SortPhase::Buffering);
    IndexLines index(item.indexPath);
    // Index lines may be as long as any key; record keys are the item's
    // width (a check box's value is at most three digits).
    const int stride = std::max(item.kind == SortItem::Check ? 3 : item.length, index.inUse() ? MaxSortKeyLength : 1);
    TextKeyBlock keys(n, stride);
    std::vector<qint32> order(size_t(n) + 1);
    if (hooks.phase)
        hooks.phase(SortPhase::Retrieving);
    RecordKeys records(store, scrambled, item);
    for (int i = 1; i <= n; ++i) {
        if (!Progress(hooks, i))
            return {SortOutcome::Stopped, 0, {}};
        order[size_t(i)] = i;
        if (index.inUse()) {
            if (const std::optional<QByteArrayView> line = index.next()) {
                keys.set(i, *line);
                // The record of the index's last line is read from the data
                // set, as every later one is.
                if (!index.atEnd())
                    continue;
                index.stop();
            }
        }
        bool locked = false;
        const QByteArrayView bytes = records.item(i, locked);
        if (bytes.isEmpty())
            keys.set(i, {}); // a record that cannot be read sorts by a blank key
        else if (item.kind == SortItem::Check)
            keys.set(i, QByteArray::number(uchar(bytes[0]))); // as its index line holds it
        else
            keys.set(i, WithoutPadding(bytes));
    }
    if (hooks.phase)
        hooks.phase(SortPhase::Sorting);
    SortOutcome out;
    if (!SortKeys(keys, order, hooks.random))
        out.error = platform::ErrOutOfMemory; // the records stay in their order
    out.order.assign(order.begin() + 1, order.end());
    return out;
}

// A number key's value from an index line or the record's bytes.
template <typename V> struct NumberKind;
template <> struct NumberKind<double> {
    static double fromBytes(QByteArrayView b) { return recordstore::DoubleFromBytes(b); }
    static double fromNumber(double v) { return v; }
    static constexpr int width = 8;
    static constexpr IndexItem::Kind index = IndexItem::Double;
};
template <> struct NumberKind<qint64> {
    static qint64 fromBytes(QByteArrayView b) { return recordstore::CurrencyFromBytes(b).units; }
    static qint64 fromNumber(double v) { return recordstore::Currency::FromDouble(v).units; }
    static constexpr int width = 8;
    static constexpr IndexItem::Kind index = IndexItem::Currency;
};
template <> struct NumberKind<qint32> {
    static qint32 fromBytes(QByteArrayView b) { return recordstore::LongFromBytes(b); }
    static qint32 fromNumber(double v) { return platform::ToInt32(platform::RoundHalfEven(v)); }
    static constexpr int width = 4;
    static constexpr IndexItem::Kind index = IndexItem::Long;
};

template <typename V>
SortOutcome SortNumbers(const recordstore::StoreState &store, bool scrambled, const SortItem &item,
                        const SortHooks &hooks)
{
    const int n = store.RecordCount;
    std::vector<V> keys(size_t(n) + 1, V(0));
    std::vector<qint32> order(size_t(n) + 1);
    IndexLines index(item.indexPath);
    RecordKeys records(store, scrambled, item);
    for (int i = 1; i <= n; ++i) {
        if (!Progress(hooks, i))
            return {SortOutcome::Stopped, 0, {}};
        order[size_t(i)] = i;
        if (index.inUse()) {
            if (const std::optional<QByteArrayView> line = index.next()) {
                if (const std::optional<double> value = ReadIndexValue(*line, NumberKind<V>::index)) {
                    keys[size_t(i)] = NumberKind<V>::fromNumber(*value);
                    continue;
                }
                // A damaged index: every key comes from the records.
                index.stop();
                i = 0;
                continue;
            }
        }
        bool locked = false;
        const QByteArrayView bytes = records.item(i, locked);
        if (bytes.size() >= NumberKind<V>::width)
            keys[size_t(i)] = NumberKind<V>::fromBytes(bytes);
    }
    ShellSort(keys, order, 1, n);
    SortOutcome out;
    out.order.assign(order.begin() + 1, order.end());
    return out;
}

} // namespace

SortItem FieldSortItem(int fieldType, int offset, int width)
{
    SortItem item{SortItem::Text, offset, std::min(width, MaxSortKeyLength), {}};
    if (fieldType == 1)
        item = {SortItem::Double, offset, 8, {}};
    else if ((fieldType >= 2 && fieldType <= 4) || (fieldType >= 6 && fieldType <= 9))
        item = {SortItem::Currency, offset, 8, {}};
    else if (fieldType == 5)
        item = {SortItem::Long, offset, 4, {}};
    return item;
}

SortOutcome SortRecordKeys(const recordstore::StoreState &store, bool scrambled, const SortItem &item,
                           const SortHooks &hooks)
{
    if (store.RecordCount < 1)
        return {};
    try {
        switch (item.kind) {
        case SortItem::Text:
        case SortItem::Check: return SortText(store, scrambled, item, hooks);
        case SortItem::Double: return SortNumbers<double>(store, scrambled, item, hooks);
        case SortItem::Currency: return SortNumbers<qint64>(store, scrambled, item, hooks);
        case SortItem::Long: return SortNumbers<qint32>(store, scrambled, item, hooks);
        }
    } catch (const platform::RuntimeError &e) {
        return {SortOutcome::Failed, e.number(), {}};
    } catch (const std::bad_alloc &) {
        return {SortOutcome::Failed, platform::ErrOutOfMemory, {}};
    }
    return {};
}

} // namespace search
