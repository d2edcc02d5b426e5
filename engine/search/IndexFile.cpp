#include "engine/search/IndexFile.h"

#include "engine/search/Scan.h"
#include "platform/Codec.h"
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/RuntimeError.h"
#include "recordstore/DataSet.h"
#include "recordstore/RecordWalker.h"
#include "recordstore/StoreState.h"

#include <QFile>

#include <algorithm>

namespace search {

namespace {

constexpr int ProgressEvery = 600;
// Records read (and lines written) at a time.
constexpr int ChunkRecords = 8192;

QByteArray Separator()
{
    return platform::ToCodePage(QString(platform::DecimalSeparator()));
}

QByteArray Framed(const QByteArray &digits, bool negative)
{
    QByteArray out;
    out.reserve(digits.size() + 2);
    out += negative ? '-' : ' ';
    out += digits;
    out += ' ';
    return out;
}

QByteArrayView Trimmed(QByteArrayView bytes)
{
    qsizetype from = 0, to = bytes.size();
    while (from < to && bytes[from] == ' ')
        ++from;
    while (to > from && bytes[to - 1] == ' ')
        --to;
    return bytes.sliced(from, to - from);
}

} // namespace

IndexItem FieldIndexItem(int fieldType, int offset, int width, const QString &tag)
{
    IndexItem item{IndexItem::Text, offset, width, tag};
    if (fieldType == 1)
        item.kind = IndexItem::Double;
    else if ((fieldType >= 2 && fieldType <= 4) || (fieldType >= 6 && fieldType <= 9))
        item.kind = IndexItem::Currency;
    else if (fieldType == 5)
        item.kind = IndexItem::Long;
    return item;
}

QByteArray IndexNumber(double value)
{
    QString text = platform::GeneralNumber(value);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    return Framed(platform::ToCodePage(text), negative);
}

QByteArray IndexNumber(recordstore::Currency value)
{
    const bool negative = value.units < 0;
    // The magnitude without overflow at the type's least value.
    const quint64 units = negative ? quint64(0) - quint64(value.units) : quint64(value.units);
    QByteArray digits = QByteArray::number(units / 10000);
    quint64 fraction = units % 10000;
    if (fraction != 0) {
        QByteArray decimals = QByteArray::number(fraction).rightJustified(4, '0');
        while (decimals.endsWith('0'))
            decimals.chop(1);
        digits += Separator() + decimals;
    }
    return Framed(digits, negative);
}

QByteArray IndexNumber(qint64 value)
{
    const bool negative = value < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    return Framed(QByteArray::number(magnitude), negative);
}

QByteArray IndexValueLine(const IndexItem &item, QByteArrayView bytes)
{
    switch (item.kind) {
    case IndexItem::Text: {
        QByteArray text = Trimmed(bytes).toByteArray();
        // A line break inside a value would part every later line from its
        // record.
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        return text;
    }
    case IndexItem::Double:
        return bytes.size() >= 8 ? IndexNumber(recordstore::DoubleFromBytes(bytes)) : QByteArray();
    case IndexItem::Currency:
        return bytes.size() >= 8 ? IndexNumber(recordstore::CurrencyFromBytes(bytes)) : QByteArray();
    case IndexItem::Long:
        return bytes.size() >= 4 ? IndexNumber(qint64(recordstore::LongFromBytes(bytes))) : QByteArray();
    case IndexItem::Check:
        return bytes.isEmpty() ? QByteArray() : IndexNumber(qint64(uchar(bytes[0])));
    }
    return {};
}

std::optional<double> ReadIndexNumber(QByteArrayView line)
{
    return ReadIndexNumber(platform::FromCodePage(Trimmed(line)));
}

std::optional<double> ReadIndexNumber(QStringView line)
{
    QString text = line.trimmed().toString();
    const QChar separator = platform::DecimalSeparator();
    if (separator != QLatin1Char('.') && text.contains(separator))
        text.replace(separator, QLatin1Char('.'));
    return platform::ParsePointNumber(text);
}

QString IndexFilePath(const QString &indexPrefix, const QString &tag, int direction)
{
    return indexPrefix + IndexFileName(tag, direction);
}

namespace {

// One pass: the lines of records from first towards last (either way),
// written as they are read, so that a stop or failure leaves the lines of
// the records before it and no others.
class IndexPass {
public:
    IndexPass(const recordstore::StoreState &store, bool scrambled, const IndexItem &item, int ownLocked,
              const std::function<bool(qint64)> &progress, qint64 &step)
        : m_store(store), m_scrambled(scrambled), m_item(item), m_ownLocked(ownLocked), m_progress(progress),
          m_step(step)
    {
    }

    IndexOutcome run(QFile &file, bool descending)
    {
        enum Slot : char { Unread, Read, Refused };
        const int count = m_store.RecordCount;
        QByteArray out;
        std::vector<QByteArray> lines;
        std::vector<char> readState;
        for (int done = 0; done < count;) {
            const int n = std::min(ChunkRecords, count - done);
            const int lo = descending ? count - done - n + 1 : done + 1;
            lines.assign(size_t(n), QByteArray());
            readState.assign(size_t(n), Unread);
            int error = recordstore::ErrInputPastEnd; // a record the walk did not reach
            try {
                recordstore::RecordWalker walker(m_store, lo, lo + n - 1, m_scrambled);
                recordstore::RecordWalker::Record rec;
                while (walker.next(rec)) {
                    const size_t slot = size_t(rec.number - lo);
                    if (rec.locked && rec.number != m_ownLocked) {
                        readState[slot] = Refused;
                        continue;
                    }
                    lines[slot] = IndexValueLine(m_item, ItemBytes(rec.bytes));
                    readState[slot] = Read;
                }
            } catch (const platform::RuntimeError &e) {
                error = e.number();
            }
            for (int i = 0; i < n; ++i) {
                const int r = descending ? lo + n - 1 - i : lo + i;
                ++m_step;
                if (m_step % ProgressEvery == 0 && m_progress && !m_progress(m_step)) {
                    write(file, out);
                    return {IndexOutcome::Stopped, r, 0};
                }
                const char slot = readState[size_t(r - lo)];
                if (slot != Read) {
                    write(file, out);
                    return {IndexOutcome::Failed, r, slot == Refused ? int(platform::ErrPermissionDenied) : error};
                }
                out += lines[size_t(r - lo)];
                out += "\r\n";
            }
            if (!write(file, out))
                return {IndexOutcome::Failed, descending ? lo : lo + n - 1, platform::ErrDiskFull};
            done += n;
        }
        return {};
    }

private:
    QByteArrayView ItemBytes(QByteArrayView record) const
    {
        if (m_item.offset < 0 || m_item.offset >= record.size())
            return {};
        return record.sliced(m_item.offset, std::min<qsizetype>(m_item.width, record.size() - m_item.offset));
    }

    static bool write(QFile &file, QByteArray &out)
    {
        const bool ok = out.isEmpty() || file.write(out) == out.size();
        out.clear();
        return ok;
    }

    const recordstore::StoreState &m_store;
    bool m_scrambled;
    const IndexItem &m_item;
    int m_ownLocked;
    const std::function<bool(qint64)> &m_progress;
    qint64 &m_step;
};

} // namespace

IndexOutcome WriteIndexFiles(const recordstore::StoreState &store, bool scrambled, const IndexItem &item,
                             int ownLockedRecord, const std::function<bool(qint64 step)> &progress)
{
    qint64 step = 0;
    IndexPass pass(store, scrambled, item, ownLockedRecord, progress, step);
    for (int direction = 0; direction <= 1; ++direction) {
        QFile file(IndexFilePath(store.Paths.IndexPrefix, item.tag, direction));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {IndexOutcome::Failed, direction == 0 ? store.RecordCount : 1,
                    file.error() == QFileDevice::PermissionsError ? platform::ErrPermissionDenied
                                                                  : platform::ErrPathFileAccess};
        if (direction == 0 && !file.write(IndexNumber(qint64(store.RecordCount)) + "\r\n"))
            return {IndexOutcome::Failed, store.RecordCount, platform::ErrDiskFull};
        const IndexOutcome outcome = pass.run(file, direction == 0);
        if (!file.flush() && outcome.result == IndexOutcome::Written)
            return {IndexOutcome::Failed, store.RecordCount, platform::ErrDiskFull};
        if (outcome.result != IndexOutcome::Written)
            return outcome;
    }
    return {};
}

} // namespace search
