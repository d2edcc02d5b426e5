#include "engine/search/IndexFile.h"

#include "engine/search/Scan.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "recordstore/DataSet.h"
#include "recordstore/RecordWalker.h"
#include "recordstore/StoreState.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <unistd.h>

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

std::optional<double> ReadIndexValue(QByteArrayView line, IndexItem::Kind kind)
{
    const std::optional<double> v = ReadIndexNumber(line);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    // 2^63, exactly representable: a Currency holds below it in units of 1/10000.
    constexpr double CurrencyUnitsLimit = 9223372036854775808.0;
    bool inRange = true;
    switch (kind) {
    case IndexItem::Text:
    case IndexItem::Double: break;
    case IndexItem::Currency: {
        const double units = platform::RoundHalfEven(*v * 10000.0);
        inRange = units >= -CurrencyUnitsLimit && units < CurrencyUnitsLimit;
        break;
    }
    case IndexItem::Long: {
        const double whole = platform::RoundHalfEven(*v);
        inRange = whole >= double(std::numeric_limits<qint32>::min()) && whole <= double(std::numeric_limits<qint32>::max());
        break;
    }
    case IndexItem::Check: inRange = *v >= 0 && *v <= 255; break;
    }
    return inRange ? v : std::nullopt;
}

namespace {

// The most of an index file read at a time.
constexpr qint64 IndexBlockBytes = 1 << 20;

// Whether the last of a file's size bytes is a line end: every line, the
// last too, ends with one, and a file that does not was cut short, its last
// line not to be trusted. One read, the file's position left alone.
bool EndsWithLineEnd(QFile &file, qint64 size)
{
    char last = 0;
    return size <= 0 || (pread(file.handle(), &last, 1, size - 1) == 1 && last == '\n');
}

// Opens an index file for reading as it is, without a buffer of Qt's: its
// readers read large blocks of their own.
bool OpenUnbuffered(QFile &file, const QString &path)
{
    if (path.isEmpty())
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

} // namespace

bool OpenIndexFile(QFile &file, const QString &path)
{
    if (!OpenUnbuffered(file, path))
        return false;
    if (!EndsWithLineEnd(file, file.size())) {
        file.close();
        return false;
    }
    return true;
}

IndexLines::IndexLines(const QString &path)
{
    if (!OpenUnbuffered(m_file, path))
        return;
    m_size = m_file.size();
    m_open = true;
    // A file of one block is read at once and its end checked in memory;
    // a longer one has its last byte read alone.
    const bool whole = m_size <= IndexBlockBytes && (readBlock() || m_ended);
    const bool complete = whole ? m_block.isEmpty() || m_block.endsWith('\n') : EndsWithLineEnd(m_file, m_size);
    if (!complete)
        stop();
}

std::optional<QByteArrayView> IndexLines::next()
{
    m_wasOverlong = false;
    while (m_open) {
        const qsizetype end = m_block.indexOf('\n', m_at);
        if (end >= 0)
            return take(end, end + 1);
        if (m_ended) {
            if (m_at < m_block.size())
                return take(m_block.size(), m_block.size());
            stop();
            break;
        }
        if (m_block.size() - m_at > MaxLine) {
            // An overlong line: its start is the line, the rest is passed
            // over.
            m_overlong = m_block.mid(m_at, MaxLine);
            m_at = m_block.size();
            qsizetype skipTo = -1;
            while (skipTo < 0 && readBlock())
                skipTo = m_block.indexOf('\n', m_at);
            m_at = skipTo < 0 ? m_block.size() : skipTo + 1;
            m_wasOverlong = true;
            return QByteArrayView(m_overlong);
        }
        readBlock();
    }
    return std::nullopt;
}

bool IndexLines::atEnd()
{
    if (!m_open)
        return true;
    if (m_at >= m_block.size() && !m_ended)
        readBlock();
    return m_ended && m_at >= m_block.size();
}

void IndexLines::stop()
{
    m_open = false;
    m_file.close();
    m_block = QByteArray();
}

// Keeps what is left of the block and adds the next one, no larger than
// what the file still holds, so a small file costs a small buffer and one
// read; false at the file's end.
bool IndexLines::readBlock()
{
    m_block.remove(0, m_at);
    m_at = 0;
    const qint64 wanted = std::min(IndexBlockBytes, m_size - m_read);
    if (wanted <= 0) {
        m_ended = true;
        return false;
    }
    const qsizetype kept = m_block.size();
    m_block.resize(kept + wanted);
    const qint64 got = m_file.read(m_block.data() + kept, wanted);
    m_block.resize(kept + std::max<qint64>(got, 0));
    if (got <= 0) {
        m_ended = true;
        return false;
    }
    m_read += got;
    m_ended = m_read >= m_size;
    return true;
}

QByteArrayView IndexLines::take(qsizetype end, qsizetype next)
{
    QByteArrayView line = QByteArrayView(m_block).sliced(m_at, end - m_at);
    m_at = next;
    while (line.endsWith('\r'))
        line.chop(1);
    m_wasOverlong = line.size() > MaxLine;
    return line.first(std::min<qsizetype>(line.size(), MaxLine));
}

QString IndexFilePath(const QString &indexPrefix, const QString &tag, int direction)
{
    return indexPrefix + IndexFileName(tag, direction);
}

QString IndexStampPath(const QString &indexPrefix, const QString &tag)
{
    return indexPrefix + platform::SafeFileName(tag + QStringLiteral(".inxstamp"));
}

namespace {

constexpr QByteArrayView StampMagic = "inx-stamp 1";
// A stamp names a few files; anything longer is no stamp.
constexpr qint64 MaxStampBytes = 1 << 16;
// How long the index command waits, at most, for the data set's last write
// to lie in an earlier tick of the file system's clock than the moment it
// takes the stamp: a write after the stamp then always gets a later time.
// File systems keep times to a tick of the system's clock, some to two
// seconds.
constexpr qint64 StampSettleMs = 3000;
constexpr unsigned long StampRetryMs = 10;

struct IndexStamp {
    int recordLength = 0;
    std::vector<platform::FileStamp> parts;
    std::array<std::optional<platform::FileStamp>, 2> index;
};

QByteArray StampLine(QByteArrayView what, int n, const platform::FileStamp &s)
{
    QByteArray line = what.toByteArray();
    for (const qint64 v : {qint64(n), qint64(s.device), qint64(s.inode), s.size, s.modifiedNs, s.changedNs})
        line += ' ' + QByteArray::number(v);
    return line + '\n';
}

QByteArray StampText(const IndexStamp &stamp)
{
    QByteArray text = StampMagic.toByteArray() + '\n';
    text += "length " + QByteArray::number(stamp.recordLength) + '\n';
    for (size_t p = 0; p < stamp.parts.size(); ++p)
        text += StampLine("part", int(p), stamp.parts[p]);
    for (int d = 0; d <= 1; ++d)
        if (stamp.index[size_t(d)])
            text += StampLine("index", d, *stamp.index[size_t(d)]);
    return text;
}

// One "part" or "index" line: its number, and the stamp it holds.
std::optional<std::pair<int, platform::FileStamp>> ReadStampLine(const QList<QByteArray> &words)
{
    if (words.size() != 7)
        return std::nullopt;
    bool ok = true;
    std::array<qint64, 6> v{};
    for (size_t k = 0; k < v.size() && ok; ++k)
        v[k] = words[qsizetype(k) + 1].toLongLong(&ok);
    if (!ok || v[0] < 0 || v[0] > std::numeric_limits<int>::max())
        return std::nullopt;
    return std::pair{int(v[0]), platform::FileStamp{true, quint64(v[1]), quint64(v[2]), v[3], v[4], v[5]}};
}

std::optional<IndexStamp> ReadIndexStamp(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.read(MaxStampBytes + 1);
    if (text.size() > MaxStampBytes || !text.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = text.chopped(1).split('\n');
    if (lines.size() < 3 || lines[0] != StampMagic)
        return std::nullopt;
    IndexStamp stamp;
    const QList<QByteArray> length = lines[1].split(' ');
    bool ok = false;
    stamp.recordLength = length.size() == 2 && length[0] == "length" ? length[1].toInt(&ok) : 0;
    if (!ok)
        return std::nullopt;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> words = lines[i].split(' ');
        const std::optional<std::pair<int, platform::FileStamp>> entry = ReadStampLine(words);
        if (!entry)
            return std::nullopt;
        const auto &[n, fileStamp] = *entry;
        if (words[0] == "part" && n == int(stamp.parts.size()) && stamp.index[0] == std::nullopt &&
            stamp.index[1] == std::nullopt)
            stamp.parts.push_back(fileStamp);
        else if (words[0] == "index" && n <= 1 && !stamp.index[size_t(n)] && !stamp.parts.empty())
            stamp.index[size_t(n)] = fileStamp;
        else
            return std::nullopt;
    }
    if (stamp.parts.empty())
        return std::nullopt;
    return stamp;
}

// The data set's part files, 0 to PartCount, as they stand; nothing when
// one cannot be looked at.
std::optional<std::vector<platform::FileStamp>> PartStamps(const recordstore::StoreState &store)
{
    std::vector<platform::FileStamp> parts;
    for (int p = 0; p <= store.PartCount; ++p) {
        parts.push_back(platform::StampOfFile(store.Paths.partFile(p)));
        if (!parts.back().exists)
            return std::nullopt;
    }
    return parts;
}

// The stamp file is begun before any record is read, and the moment the
// file system made it is the clock the part files' times are held against:
// once every part was last written in an earlier tick, any later write
// gives a time the stamp does not hold. A part written in the same tick
// (or dated ahead) is waited for, briefly; nothing when it stays so, or
// the stamp file cannot be made, and the index files then go unstamped.
std::optional<std::vector<platform::FileStamp>> TakePartStamps(const recordstore::StoreState &store,
                                                               platform::ReplacingFile &stampFile,
                                                               const QString &stampPath)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            stampFile.open(stampPath, platform::ErrPermissionDenied, -1, platform::Replaces::OwnFile);
        } catch (const platform::RuntimeError &) {
            return std::nullopt;
        }
        const qint64 now = stampFile.madeAtNs();
        std::optional<std::vector<platform::FileStamp>> parts = PartStamps(store);
        if (!parts || now == 0)
            return std::nullopt;
        if (std::all_of(parts->begin(), parts->end(),
                        [now](const platform::FileStamp &s) { return s.modifiedNs < now && s.changedNs < now; }))
            return parts;
        if (waited.elapsed() >= StampSettleMs)
            return std::nullopt;
        QThread::msleep(StampRetryMs);
    }
}

} // namespace

QString CurrentIndexFile(const recordstore::StoreState &store, const QString &tag, int direction)
{
    if (direction != 0 && direction != 1)
        return {};
    const QString path = IndexFilePath(store.Paths.IndexPrefix, tag, direction);
    const std::optional<IndexStamp> stamp = ReadIndexStamp(IndexStampPath(store.Paths.IndexPrefix, tag));
    if (!stamp || stamp->recordLength != store.RecordLength())
        return {};
    const std::optional<platform::FileStamp> &index = stamp->index[size_t(direction)];
    if (!index || platform::StampOfFile(path) != *index)
        return {};
    for (size_t p = 0; p < stamp->parts.size(); ++p)
        if (platform::StampOfFile(store.Paths.partFile(int(p))) != stamp->parts[p])
            return {};
    return path;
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

    IndexOutcome run(platform::ReplacingFile &file, bool descending)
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

    static bool write(platform::ReplacingFile &file, QByteArray &out)
    {
        bool ok = true;
        try {
            if (!out.isEmpty())
                file.write(out);
        } catch (const platform::RuntimeError &) {
            ok = false;
        }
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
    // What an index command that was killed left behind.
    const QString paths[] = {IndexFilePath(store.Paths.IndexPrefix, item.tag, 0),
                             IndexFilePath(store.Paths.IndexPrefix, item.tag, 1)};
    const QString stampPath = IndexStampPath(store.Paths.IndexPrefix, item.tag);
    platform::RemoveStagedLeftovers(QFileInfo(paths[0]).absolutePath(),
                                    {QFileInfo(paths[0]).fileName(), QFileInfo(paths[1]).fileName(),
                                     QFileInfo(stampPath).fileName()});
    platform::ReplacingFile stampFile;
    IndexStamp stamp;
    stamp.recordLength = store.RecordLength();
    std::optional<std::vector<platform::FileStamp>> parts = TakePartStamps(store, stampFile, stampPath);
    // The stamp names the index files put in place; it goes in place after
    // them, and until then the earlier stamp names none of them.
    const auto putStamp = [&] {
        if (!parts || (!stamp.index[0] && !stamp.index[1]))
            return;
        stamp.parts = std::move(*parts);
        try {
            stampFile.write(StampText(stamp));
            stampFile.commit();
        } catch (const platform::RuntimeError &) {
            // Unstamped, the new index files are not read.
        }
    };
    for (int direction = 0; direction <= 1; ++direction) {
        // Written under a temporary name and put in place when it ends, so
        // an index command cut short leaves the earlier file whole.
        platform::ReplacingFile file;
        try {
            file.open(paths[direction], platform::ErrPermissionDenied, -1, platform::Replaces::OwnFile);
            if (direction == 0)
                file.write(IndexNumber(qint64(store.RecordCount)) + "\r\n");
        } catch (const platform::RuntimeError &e) {
            putStamp();
            return {IndexOutcome::Failed, direction == 0 ? store.RecordCount : 1,
                    e.number() == platform::ErrPermissionDenied ? platform::ErrPermissionDenied
                                                                : platform::ErrPathFileAccess};
        }
        const IndexOutcome outcome = pass.run(file, direction == 0);
        // A stop or an unreadable record ends the file early with whole
        // lines, which readers complete from the records; a failed write
        // keeps the earlier file.
        if (outcome.result == IndexOutcome::Failed && outcome.error == platform::ErrDiskFull) {
            putStamp();
            return outcome;
        }
        try {
            file.commit();
        } catch (const platform::RuntimeError &) {
            putStamp();
            return {IndexOutcome::Failed, outcome.result == IndexOutcome::Written ? store.RecordCount : outcome.record,
                    platform::ErrDiskFull};
        }
        if (const platform::FileStamp put = platform::StampOfFile(paths[direction]); put.exists)
            stamp.index[size_t(direction)] = put;
        if (outcome.result != IndexOutcome::Written) {
            putStamp();
            return outcome;
        }
    }
    putStamp();
    return {};
}

} // namespace search
