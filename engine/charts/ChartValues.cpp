/*
 * Reads the values a chart counts from a data set. Each value comes first from the object's index
 * file, one line a record in record order. From where the file ends, or from record 1 when a line
 * cannot be read, each value comes from the stored records through a RecordWalker. FieldChartItem
 * turns a field's type into a ChartItem giving the kind, offset and width to read. CategoryKeys
 * gives a text key per record and NumberValues a number per record. Both pass every
 * ProgressEvery-th record to the progress callback and return nothing once it answers false.
 */
#include "engine/charts/ChartValues.h"

#include "engine/search/IndexFile.h"
#include "platform/Codec.h"
#include "platform/DateReading.h"
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "recordstore/RecordWalker.h"
#include "recordstore/StoreState.h"
#include "recordstore/ValuePacking.h"

#include <QFile>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace charts {

namespace {

// Progress is told at records 600, 1200 and so on, never at any other record.
constexpr int ProgressEvery = 600;

// The most keys CategoryKeys keeps by their stored bytes at a time.
constexpr size_t MadeKeys = 4096;

// Transparent together with std::equal_to<>, so the key cache can be searched by a string_view
// without building a std::string for each record.
struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
};

// The index file's value lines, one a record; none when there is no file
// or it was cut short.
std::vector<QByteArray> IndexLines(const QString &path)
{
    std::vector<QByteArray> lines;
    QFile file;
    if (!search::OpenIndexFile(file, path))
        return lines;
    const QByteArray all = file.readAll();
    qsizetype start = 0;
    // A last line without a newline still counts; a file ending in a newline gives no empty last
    // line. Empty lines in between stay, so line k - 1 remains record k.
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        QByteArray line = all.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The index file's kind of number line for an item.
search::IndexItem::Kind IndexKind(const ChartItem &item)
{
    switch (item.kind) {
    case ChartItem::Check: return search::IndexItem::Check;
    case ChartItem::Double: return search::IndexItem::Double;
    case ChartItem::Long: return search::IndexItem::Long;
    case ChartItem::Date:
    // A date's index line is read as a currency number, as its stored bytes are.
    case ChartItem::Currency: return search::IndexItem::Currency;
    default: return search::IndexItem::Text;
    }
}

// A time field's text as the fraction of a day it stands for; 0 when it
// is no time.
double TimeOf(QByteArrayView text)
{
    double serial = 0;
    return platform::ReadDate(platform::FromCodePage(text).trimmed(), &serial) ? serial : 0;
}

// A line's value; nothing when the line is damaged (no number of the
// item's kind), which makes the whole index file untrusted.
std::optional<double> NumberOfLine(const ChartItem &item, const QByteArray &line)
{
    // Text and None lines are never read, so they can never mark the index as damaged; nor can a
    // Time line, which gives 0 when it cannot be read.
    if (item.kind == ChartItem::None || item.kind == ChartItem::Text)
        return 0;
    if (item.kind == ChartItem::Time)
        return TimeOf(line);
    const std::optional<double> v = search::ReadIndexValue(line, IndexKind(item));
    // Whole-number values round half to even, so 2.5 counts 2.
    if (v && item.kind == ChartItem::Long)
        return platform::RoundHalfEven(*v);
    return v;
}

double NumberOfBytes(const ChartItem &item, QByteArrayView bytes)
{
    switch (item.kind) {
    case ChartItem::Check:
        // A check box counts its first byte's code; an empty slice counts 0.
        return bytes.isEmpty() ? 0 : double(quint8(bytes[0]));
    case ChartItem::Double:
        return recordstore::DoubleFromBytes(bytes);
    case ChartItem::Long:
        return recordstore::LongFromBytes(bytes);
    case ChartItem::Currency:
    case ChartItem::Date:
        return recordstore::CurrencyFromBytes(bytes).toDouble();
    case ChartItem::Time:
        return TimeOf(bytes);
    default:
        return 0;
    }
}

QString DayText(double serial)
{
    // The floor drops the time of day, so 45000.75 gives "45000" and -0.5 gives "-1".
    return QString::number(qint64(std::floor(serial)));
}

std::optional<QString> KeyOfLine(const ChartItem &item, const QByteArray &line)
{
    // Only check box and date lines must read as numbers; a failed read returns nothing and marks
    // the index as damaged. Any other kind takes the line's trimmed text and never fails.
    switch (item.kind) {
    case ChartItem::Check:
    case ChartItem::Date: {
        const std::optional<double> v = search::ReadIndexValue(line, IndexKind(item));
        if (!v)
            return std::nullopt;
        return item.kind == ChartItem::Check ? platform::GeneralNumber(*v) : DayText(*v);
    }
    default:
        return platform::FromCodePage(line).trimmed();
    }
}

QString KeyOfBytes(const ChartItem &item, QByteArrayView bytes)
{
    switch (item.kind) {
    case ChartItem::Check:
        return QString::number(bytes.isEmpty() ? 0 : int(quint8(bytes[0])));
    case ChartItem::Date:
        return DayText(recordstore::CurrencyFromBytes(bytes).toDouble());
    default:
        return platform::FromCodePage(bytes).trimmed();
    }
}

QByteArrayView ItemBytes(const recordstore::RecordWalker::Record &record, const ChartItem &item)
{
    // An item that reaches past the record's end gives no bytes, which counts 0 or reads as empty
    // text.
    if (item.offset < 0 || item.offset + item.width > record.bytes.size())
        return {};
    return record.bytes.sliced(item.offset, item.width);
}

} // namespace

ChartItem FieldChartItem(int fieldType, int offset, int width, const QString &indexPath, bool forStatistics)
{
    ChartItem item;
    item.offset = offset;
    item.indexPath = indexPath;
    item.width = width;
    // The numeric kinds set their own stored width over the one given: 8 bytes, or 4 for type 5.
    // Times (types 10-12) keep the given width. An unlisted type stays Text for a chart and
    // becomes None for the statistics.
    if (fieldType == 1) {
        item.kind = ChartItem::Double;
        item.width = 8;
    } else if (fieldType == 5) {
        item.kind = ChartItem::Long;
        item.width = 4;
    } else if (fieldType >= 2 && fieldType <= 4) {
        item.kind = ChartItem::Currency;
        item.width = 8;
    } else if (fieldType >= 6 && fieldType <= 9) {
        item.kind = forStatistics ? ChartItem::Currency : ChartItem::Date;
        item.width = 8;
    } else if (fieldType >= 10 && fieldType <= 12 && forStatistics) {
        // Stored as their text: the statistics read it as a time.
        item.kind = ChartItem::Time;
    } else if (forStatistics) {
        item.kind = ChartItem::None;
    }
    return item;
}

std::optional<std::vector<QString>> CategoryKeys(const recordstore::StoreState &store, bool scrambled,
                                                 const ChartItem &item, const ChartProgress &progress)
{
    const int count = store.RecordCount;
    // One slot more than records, so record k sits at slot k and slot 0 stays empty.
    std::vector<QString> keys(size_t(count) + 1);
    const std::vector<QByteArray> lines = IndexLines(item.indexPath);
    int k = 1;
    // Progress is asked only on a multiple of ProgressEvery; the records in between always go on.
    const auto step = [&](int record) { return !progress || record % ProgressEvery != 0 || progress(record); };
    for (; k <= count && size_t(k) <= lines.size(); ++k) {
        std::optional<QString> key = KeyOfLine(item, lines[size_t(k - 1)]);
        if (!key) {
            // Keys already taken from the index stay in place until the records overwrite them
            // from record 1 on.
            k = 1; // a damaged index: every key comes from the records
            break;
        }
        keys[size_t(k)] = std::move(*key);
        if (!step(k))
            return std::nullopt;
    }
    // The index ended before the last record or was damaged: the records from k to the end give
    // the rest.
    if (k <= count) {
        // A record another copy holds still gives its stored value: nothing
        // is written, so its lock does not matter here.
        recordstore::RecordWalker walker(store, k, count, scrambled);
        recordstore::RecordWalker::Record record;
        // The keys made so far, by their stored bytes: a value that comes
        // again shares the key made the first time.
        std::unordered_map<std::string, QString, BytesHash, std::equal_to<>> made;
        while (walker.next(record)) {
            const QByteArrayView bytes = ItemBytes(record, item);
            const std::string_view raw(bytes.data(), size_t(bytes.size()));
            auto known = made.find(raw);
            if (known == made.end()) {
                QString key = KeyOfBytes(item, bytes);
                // The cache is emptied before it grows past MadeKeys entries, which bounds its
                // memory; a value met again after that simply makes its key anew.
                if (made.size() >= MadeKeys)
                    made.clear();
                known = made.emplace(std::string(raw), std::move(key)).first;
            }
            // Each key goes to the slot of the record's own number.
            keys[size_t(record.number)] = known->second;
            if (!step(record.number))
                return std::nullopt;
        }
    }
    return keys;
}

std::optional<std::vector<double>> NumberValues(const recordstore::StoreState &store, bool scrambled,
                                                const ChartItem &item, const std::vector<int> &order,
                                                const ChartProgress &progress)
{
    const int count = store.RecordCount;
    std::vector<double> values;
    values.reserve(size_t(count));
    std::vector<QByteArray> lines = IndexLines(item.indexPath);
    const auto step = [&](int k) { return !progress || k % ProgressEvery != 0 || progress(k); };
    int k = 1;
    for (; k <= count && size_t(k) <= lines.size(); ++k) {
        const std::optional<double> v = NumberOfLine(item, lines[size_t(k - 1)]);
        if (!v) {
            // A damaged index: every value comes from the records.
            values.clear();
            lines.clear();
            k = 1;
            break;
        }
        values.push_back(*v);
        if (!step(k))
            return std::nullopt;
    }
    // The index covered every record, so no record is read.
    if (k > count)
        return values;
    // The order is followed only when no index line was used and it has exactly one entry per
    // record. With 100 index lines for 250 records, lines give records 1-100 and the walker
    // 101-250 in record order, whatever the order.
    const bool ordered = lines.empty() && order.size() == size_t(count);
    std::unique_ptr<recordstore::RecordWalker> walker =
        ordered ? std::make_unique<recordstore::RecordWalker>(store, order, scrambled)
                : std::make_unique<recordstore::RecordWalker>(store, k, count, scrambled);
    recordstore::RecordWalker::Record record;
    while (walker->next(record)) {
        values.push_back(NumberOfBytes(item, ItemBytes(record, item)));
        // k goes on from where the index stopped, so the progress numbers keep climbing.
        if (!step(k++))
            return std::nullopt;
    }
    return values;
}

} // namespace charts
