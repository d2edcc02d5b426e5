/*
 * Turns the Replace dialog's find and replacement texts into values of the focused item's stored
 * kind, then rewrites that item in every matching record. PrepareReplace converts both texts once
 * into a PreparedReplace, and ReplacedItem compares one stored slice against it and yields the new
 * bytes. ReplaceInRecords wraps that in a RecordChange; ChangeRecords finds matches block by block
 * in a read-only walk, then rereads, changes and writes each match under its record lock. A
 * PreparedReplace is fit for use only when PrepareReplace returned None.
 */
#include "engine/search/ReplaceValues.h"

#include "platform/Codec.h"
#include "platform/DateReading.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "recordstore/DataSet.h"
#include "recordstore/RecordWalker.h"
#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"
#include "recordstore/ValuePacking.h"

#include <cmath>
#include <vector>

namespace search {

namespace {

// Progress is asked at each record number divisible by this, whether or not that record matched.
constexpr int ProgressEvery = 100;

// A non-finite value, or one whose rounded whole lies outside least to most, converts to nothing;
// the range is checked after rounding.
std::optional<qint64> WholeNumber(double v, double least, double most)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const double whole = platform::RoundHalfEven(v);
    if (whole < least || whole > most)
        return std::nullopt;
    return qint64(whole);
}

// A RuntimeError from the conversion becomes nothing, which PrepareReplace turns into a refusal.
std::optional<qint64> CurrencyUnits(double v)
{
    try {
        return recordstore::Currency::FromDouble(v).units;
    } catch (const platform::RuntimeError &) {
        return std::nullopt;
    }
}

// The day count of a stored date: its whole part, earlier days below.
qint64 WholeDays(qint64 units)
{
    // Rounds toward minus infinity, so a time of day keeps a date on its own day: 25000 units give
    // day 2, and -5000 give day -1 where plain division would give 0.
    return units >= 0 ? units / 10000 : -((-units + 9999) / 10000);
}

} // namespace

// Types 1 to 9 get the fixed widths of their packed values; any other type, in range or not, is
// text as wide as maxLength.
ReplaceItem FieldReplaceItem(int fieldType, int offset, int maxLength)
{
    if (fieldType == 1)
        return {ReplaceItem::Double, offset, 8};
    if (fieldType >= 2 && fieldType <= 4)
        return {ReplaceItem::Currency, offset, 8};
    if (fieldType == 5)
        return {ReplaceItem::Long, offset, 4};
    if (fieldType >= 6 && fieldType <= 9)
        return {ReplaceItem::Date, offset, 8};
    return {ReplaceItem::Text, offset, maxLength};
}

ReplaceRefusal PrepareReplace(const ReplaceItem &item, const QString &find, const QString &replacement,
                              bool caseMatching, PreparedReplace &out)
{
    // out is reset first, so a refused call leaves no values from an earlier replace.
    out = {};
    out.item = item;
    out.caseMatching = caseMatching;
    // An empty text refuses every kind, before any conversion is tried.
    if (find.isEmpty() || replacement.isEmpty())
        return ReplaceRefusal::Silent;
    switch (item.kind) {
    case ReplaceItem::Text:
        out.find = find;
        out.replacement = replacement;
        return ReplaceRefusal::None;
    case ReplaceItem::Date: {
        double from = 0, to = 0;
        // Both texts must read as dates, and the replacement text must have at least 4 characters;
        // the dates are kept in currency units, the form a date is stored in.
        if (!platform::ReadDate(find, &from) || !platform::ReadDate(replacement, &to) || replacement.size() < 4)
            return ReplaceRefusal::NotADate;
        const std::optional<qint64> a = CurrencyUnits(from), b = CurrencyUnits(to);
        if (!a || !b)
            return ReplaceRefusal::NotADate;
        out.findValue = *a;
        out.replacementValue = *b;
        return ReplaceRefusal::None;
    }
    default: break;
    }
    // The remaining kinds read both texts as numbers; a failed or non-finite reading refuses
    // without a message.
    const std::optional<double> a = platform::ReadNumber(find), b = platform::ReadNumber(replacement);
    if (!a || !b || !std::isfinite(*a) || !std::isfinite(*b))
        return ReplaceRefusal::Silent;
    std::optional<qint64> x, y;
    switch (item.kind) {
    case ReplaceItem::Double:
        out.findDouble = *a;
        out.replacementDouble = *b;
        return ReplaceRefusal::None;
    case ReplaceItem::Currency:
        x = CurrencyUnits(*a);
        y = CurrencyUnits(*b);
        break;
    case ReplaceItem::Long:
        x = WholeNumber(*a, -2147483648.0, 2147483647.0);
        y = WholeNumber(*b, -2147483648.0, 2147483647.0);
        break;
    // Both values must round to 0 to 255, because only the item's first stored byte is compared
    // and written.
    case ReplaceItem::Check: // the typed digit against the stored character's code
        x = WholeNumber(*a, 0, 255);
        y = WholeNumber(*b, 0, 255);
        break;
    default: break;
    }
    if (!x || !y)
        return ReplaceRefusal::Silent;
    out.findValue = *x;
    out.replacementValue = *y;
    return ReplaceRefusal::None;
}

std::optional<QByteArray> ReplacedItem(const PreparedReplace &r, QByteArrayView stored)
{
    const ReplaceItem &item = r.item;
    switch (item.kind) {
    case ReplaceItem::Text: {
        QString text = platform::FromCodePage(stored);
        const Qt::CaseSensitivity cs = r.caseMatching ? Qt::CaseSensitive : Qt::CaseInsensitive;
        if (!text.contains(r.find, cs))
            return std::nullopt;
        // Every occurrence is replaced: with width 5 and a stored "abc", replacing "b" with "wxyz"
        // gives "awxyzc", which is cut to "awxyz".
        text.replace(r.find, r.replacement, cs);
        // Padded with blanks, or cut, to the item's width.
        QByteArray bytes = platform::ToCodePage(text).left(item.width);
        if (bytes.size() < item.width)
            bytes.append(item.width - bytes.size(), ' ');
        return bytes;
    }
    case ReplaceItem::Double:
        // The stored double must equal the typed number exactly; the size checks keep short slices
        // from being decoded.
        if (stored.size() < 8 || recordstore::DoubleFromBytes(stored) != r.findDouble)
            return std::nullopt;
        return recordstore::BytesFromDouble(r.replacementDouble);
    case ReplaceItem::Currency:
        if (stored.size() < 8 || recordstore::CurrencyFromBytes(stored).units != r.findValue)
            return std::nullopt;
        return recordstore::BytesFromCurrency({r.replacementValue});
    case ReplaceItem::Date:
        // Whole days against the find date: a find date with a time of day
        // matches nothing.
        if (stored.size() < 8 || r.findValue % 10000 != 0 ||
            WholeDays(recordstore::CurrencyFromBytes(stored).units) != r.findValue / 10000)
            return std::nullopt;
        // The replacement value is written whole, so the stored time of day is not kept.
        return recordstore::BytesFromCurrency({r.replacementValue});
    case ReplaceItem::Long:
        if (stored.size() < 4 || recordstore::LongFromBytes(stored) != r.findValue)
            return std::nullopt;
        // The narrowing is exact, because PrepareReplace limited both values to the 32-bit range.
        return recordstore::BytesFromLong(qint32(r.replacementValue));
    case ReplaceItem::Check:
        if (stored.isEmpty() || uchar(stored[0]) != r.findValue)
            return std::nullopt;
        return QByteArray(1, char(uchar(r.replacementValue)));
    }
    return std::nullopt;
}

ReplaceOutcome ChangeRecords(recordstore::StoreState &store, recordstore::DataSet &files, bool scrambled,
                             const RecordChange &change, const std::function<bool(int record)> &progress)
{
    ReplaceOutcome out;
    // The count is read once, so records added while the replace runs are not visited.
    const int count = store.RecordCount;
    // Matches are found in blocks; each is read again and written under its
    // lock, so a change another copy saved meanwhile is not undone.
    constexpr int Chunk = 8192;
    // 20000 records give the blocks 1 to 8192, 8193 to 16384 and 16385 to 20000.
    for (int first = 1; first <= count; first += Chunk) {
        const int last = std::min(count, first + Chunk - 1);
        std::vector<int> matching;
        {
            // The walker is destroyed at the end of this scope, before any record of the block is
            // locked or written.
            recordstore::RecordWalker walker(store, first, last, scrambled);
            recordstore::RecordWalker::Record rec;
            while (walker.next(rec)) {
                if (rec.locked)
                    ++out.held; // being edited in another copy: it cannot be read
                else if (change.matches(rec.bytes))
                    matching.push_back(rec.number);
            }
        }
        size_t next = 0;
        for (int record = first; record <= last; ++record) {
            // The progress check comes before the match test, so it runs at every 100th record
            // number; false returns with what is already written kept.
            if (record % ProgressEvery == 0 && progress && !progress(record)) {
                out.stopped = true;
                return out;
            }
            // A record is handled only when it is the next entry of matching, which lists the
            // walk's matches in the order the walker gave them.
            if (next >= matching.size() || matching[next] != record)
                continue;
            ++next;
            if (!files.TryLockRecord(record)) {
                ++out.held; // taken for editing in another copy meanwhile
                continue;
            }
            try {
                // The record is reread under the lock and apply tests the match again, so a record
                // changed since the walk that no longer matches is left unwritten.
                QByteArray bytes = files.ReadRecord(record);
                if (scrambled)
                    recordstore::UnscrambleText(bytes);
                if (change.apply(bytes)) {
                    if (change.recompute)
                        change.recompute(bytes, record);
                    if (scrambled)
                        recordstore::ScrambleText(bytes);
                    files.WriteRecord(record, bytes);
                    ++out.written;
                }
            } catch (const platform::RuntimeError &) {
                // On a failure the lock is released before the error is rethrown.
                files.UnlockRecord(record);
                throw;
            }
            files.UnlockRecord(record);
        }
    }
    return out;
}

ReplaceOutcome ReplaceInRecords(recordstore::StoreState &store, recordstore::DataSet &files, bool scrambled,
                                const PreparedReplace &r, const RecomputeRecord &recompute,
                                const std::function<bool(int record)> &progress)
{
    const ReplaceItem &item = r.item;
    // An item that lies outside the record, or has no width, writes nothing and returns an
    // all-zero outcome.
    if (item.offset < 0 || item.width < 1 || item.offset + item.width > store.RecordLength())
        return {};
    RecordChange change;
    // Both lambdas capture r and item by reference; they are called only within ChangeRecords
    // below, before this function returns.
    change.matches = [&](QByteArrayView bytes) { return ReplacedItem(r, bytes.sliced(item.offset, item.width)).has_value(); };
    change.apply = [&](QByteArray &bytes) {
        const std::optional<QByteArray> changed = ReplacedItem(r, QByteArrayView(bytes).sliced(item.offset, item.width));
        if (!changed)
            return false;
        bytes.replace(item.offset, item.width, *changed);
        return true;
    };
    change.recompute = recompute;
    return ChangeRecords(store, files, scrambled, change, progress);
}

} // namespace search
