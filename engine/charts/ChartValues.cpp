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

namespace charts {

namespace {

constexpr int ProgressEvery = 600;

// The index file's value lines, one a record; none when there is no file.
std::vector<QByteArray> IndexLines(const QString &path)
{
    std::vector<QByteArray> lines;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray all = file.readAll();
    qsizetype start = 0;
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

// A time field's text as the fraction of a day it stands for; 0 when it
// is no time.
double TimeOf(QByteArrayView text)
{
    double serial = 0;
    return platform::ReadDate(platform::FromCodePage(text).trimmed(), &serial) ? serial : 0;
}

double NumberOfLine(const ChartItem &item, const QByteArray &line)
{
    if (item.kind == ChartItem::Check)
        return platform::Val(QString::fromLatin1(line));
    if (item.kind == ChartItem::None)
        return 0;
    if (item.kind == ChartItem::Time)
        return TimeOf(line);
    const std::optional<double> v = search::ReadIndexNumber(line);
    if (!v)
        return 0;
    if (item.kind == ChartItem::Long)
        return platform::RoundHalfEven(*v);
    return *v;
}

double NumberOfBytes(const ChartItem &item, QByteArrayView bytes)
{
    switch (item.kind) {
    case ChartItem::Check:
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
    return QString::number(qint64(std::floor(serial)));
}

QString KeyOfLine(const ChartItem &item, const QByteArray &line)
{
    switch (item.kind) {
    case ChartItem::Check:
        return platform::GeneralNumber(platform::Val(QString::fromLatin1(line)));
    case ChartItem::Date:
        return DayText(search::ReadIndexNumber(line).value_or(0));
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
    std::vector<QString> keys(size_t(count) + 1);
    const std::vector<QByteArray> lines = IndexLines(item.indexPath);
    int k = 1;
    const auto step = [&](int record) { return !progress || record % ProgressEvery != 0 || progress(record); };
    for (; k <= count && size_t(k) <= lines.size(); ++k) {
        keys[size_t(k)] = KeyOfLine(item, lines[size_t(k - 1)]);
        if (!step(k))
            return std::nullopt;
    }
    if (k <= count) {
        // A record another copy holds still gives its stored value: nothing
        // is written, so its lock does not matter here.
        recordstore::RecordWalker walker(store, k, count, scrambled);
        recordstore::RecordWalker::Record record;
        while (walker.next(record)) {
            keys[size_t(record.number)] = KeyOfBytes(item, ItemBytes(record, item));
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
    const std::vector<QByteArray> lines = IndexLines(item.indexPath);
    const auto step = [&](int k) { return !progress || k % ProgressEvery != 0 || progress(k); };
    int k = 1;
    for (; k <= count && size_t(k) <= lines.size(); ++k) {
        values.push_back(NumberOfLine(item, lines[size_t(k - 1)]));
        if (!step(k))
            return std::nullopt;
    }
    if (k > count)
        return values;
    const bool ordered = lines.empty() && order.size() == size_t(count);
    std::unique_ptr<recordstore::RecordWalker> walker =
        ordered ? std::make_unique<recordstore::RecordWalker>(store, order, scrambled)
                : std::make_unique<recordstore::RecordWalker>(store, k, count, scrambled);
    recordstore::RecordWalker::Record record;
    while (walker->next(record)) {
        values.push_back(NumberOfBytes(item, ItemBytes(record, item)));
        if (!step(k++))
            return std::nullopt;
    }
    return values;
}

} // namespace charts
