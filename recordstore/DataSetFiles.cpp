#include "recordstore/DataSetFiles.h"

#include "recordstore/ValuePacking.h"

#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "platform/SharedFile.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace recordstore {

int PartRecordsFor(int recordLength, qint64 fileLimit)
{
    const qint64 perFile = fileLimit / qMax(recordLength, 1) - 1;
    return int(qMax<qint64>(perFile, 1));
}

int MaxRecordNumber(int partRecords, qint64 fileLimit)
{
    const qint64 parts = fileLimit / qMax(partRecords, 1);
    return int(qMin<qint64>(parts * partRecords, std::numeric_limits<qint32>::max()));
}

RecordPosition PositionOfRecord(int record, int partRecords)
{
    int part = record / partRecords;
    if (part > 0 && qint64(part) * partRecords == record)
        --part; // the last record of a part
    return {part, record - part * partRecords};
}

int CountRecords(qint64 lastPartLength, int recordLength, int partCount, int partRecords)
{
    // Slot s ends with file byte (s + 1) x RecordLength - 1. A slot that the
    // file does not hold whole (an append cut short) is no record yet: the
    // next append takes its number and writes it whole.
    const qint64 whole = qMax<qint64>((lastPartLength + 1) / qMax(recordLength, 1) - 1, 0);
    const qint64 count = whole + qint64(partCount) * partRecords;
    if (qint64(partCount) * partRecords > std::numeric_limits<qint32>::max() || count > std::numeric_limits<qint32>::max())
        throw platform::RuntimeError(platform::ErrOverflow);
    return int(count);
}


QString DataSetPaths::partFile(int part) const
{
    if (part <= 0)
        return DataFile;
    return DataBasePath + QStringLiteral("%1").arg(part, 4, 10, QLatin1Char('0'));
}

DataSetPaths ResolveDataSetPaths(const QString &dataFilePath, const QString &extension, const QString &currentFolder)
{
    QString full = dataFilePath;
    if (QDir::isRelativePath(full))
        full = currentFolder.endsWith(QLatin1Char('/')) ? currentFolder + full : currentFolder + QLatin1Char('/') + full;
    const qsizetype slash = full.lastIndexOf(QLatin1Char('/'));
    const QString folder = full.left(slash + 1);
    const QString name = full.mid(slash + 1);
    const QString dotExtension = QLatin1Char('.') + extension;

    QString stem = name;
    if (!extension.isEmpty() && stem.endsWith(dotExtension, Qt::CaseInsensitive))
        stem.chop(dotExtension.size());

    DataSetPaths paths;
    paths.DataFile = full;
    paths.DataBasePath = folder + stem;
    const QString proper = ProperCase(name);
    QString pictures = proper;
    QString index = proper;
    if (!extension.isEmpty()) {
        pictures.replace(dotExtension, QStringLiteral("Pics"), Qt::CaseInsensitive);
        index.remove(dotExtension, Qt::CaseInsensitive);
    }
    paths.PicturesFolder = folder + pictures + QLatin1Char('/');
    paths.IndexPrefix = folder + index;
    return paths;
}

QString IndexFileName(const QString &objectName, int direction)
{
    return platform::SafeFileName(objectName + QLatin1Char('-') + QString::number(direction) + QStringLiteral(".inx"));
}

namespace header {

namespace {

// The first bytes of a layout mark, before the fingerprint.
constexpr char LayoutMarkTag[] = {'\0', 'L', 'A', 'Y'};
constexpr qsizetype LayoutMarkTagWidth = sizeof(LayoutMarkTag);

QByteArray LayoutMarkBytes(quint32 layoutFingerprint)
{
    return QByteArray(LayoutMarkTag, LayoutMarkTagWidth) + BytesFromLong(qint32(layoutFingerprint));
}

// Bytes 14 to 19 of a header that carries the record length.
QByteArray RecordLengthBytes(int recordLength)
{
    return QByteArray(RecordLengthOffset - LengthMarkOffset, '\0') + BytesFromLong(recordLength);
}

// Bytes 1 to 8, and 9 to the end of slot 0 when the length lies before the
// first record: zero but for the length and the layout mark.
QByteArray StartBytes(double creationDate, int recordLength, quint32 layoutFingerprint)
{
    QByteArray bytes = BytesFromDouble(creationDate);
    // Records shorter than the header would take these bytes for the first
    // records' own, and a data file that long for one more record.
    if (HoldsRecordLength(recordLength)) {
        bytes.append(QByteArray(LengthMarkOffset - 8, '\0'));
        bytes.append(RecordLengthBytes(recordLength));
        if (HoldsLayoutMark(recordLength)) {
            bytes.resize(recordLength - 1, '\0');
            bytes.replace(LayoutMarkOffset(recordLength), LayoutMarkWidth, LayoutMarkBytes(layoutFingerprint));
        }
    }
    return bytes;
}

// Bytes 9 to RecordLength: the caption, zero-filled and cut to
// RecordLength - 8 bytes, with the record length and the layout mark over
// it.
QByteArray CaptionBytes(const QByteArray &caption, int recordLength, quint32 layoutFingerprint)
{
    const qsizetype room = qMax(recordLength - 8, 0);
    QByteArray bytes = caption.left(room);
    bytes.append(QByteArray(room - bytes.size(), '\0'));
    // A new data set must not read caption bytes as its record length, nor
    // (below) as its picture counter.
    if (HoldsRecordLength(recordLength))
        bytes.replace(LengthMarkOffset - CaptionOffset, LengthEnd - LengthMarkOffset, RecordLengthBytes(recordLength));
    if (HoldsLayoutMark(recordLength)) {
        // The caption ends where the mark begins.
        const qsizetype at = LayoutMarkOffset(recordLength) - CaptionOffset;
        bytes.replace(at, room - at, LayoutMarkBytes(layoutFingerprint) + QByteArray(room - at - LayoutMarkWidth, '\0'));
    }
    return bytes;
}

// The mark at the end of slot 0, when the bytes hold it.
void ReadLayoutMark(Values &v, QByteArrayView mark)
{
    if (mark.size() == LayoutMarkWidth && mark.first(LayoutMarkTagWidth) == QByteArrayView(LayoutMarkTag, LayoutMarkTagWidth)) {
        v.HasLayoutMark = true;
        v.LayoutFingerprint = quint32(LongFromBytes(mark.sliced(LayoutMarkTagWidth)));
    }
}

bool CarriesLayoutMark(const Values &v) { return v.RecordLength != 0 && HoldsLayoutMark(v.RecordLength); }

} // namespace

void WriteStart(platform::SharedFile &file, double creationDate, int recordLength, quint32 layoutFingerprint)
{
    file.writeAt(CreationDateOffset, StartBytes(creationDate, recordLength, layoutFingerprint));
}

void WriteCaption(platform::SharedFile &file, const QByteArray &caption, int recordLength, quint32 layoutFingerprint)
{
    const QByteArray bytes = CaptionBytes(caption, recordLength, layoutFingerprint);
    if (!bytes.isEmpty())
        file.writeAt(CaptionOffset, bytes);
    WritePictureCounter(file, 0);
}

void WriteNewHeader(platform::SharedFile &file, double creationDate, const QByteArray &caption, int recordLength,
                    quint32 layoutFingerprint)
{
    QByteArray bytes = StartBytes(creationDate, recordLength, layoutFingerprint);
    const QByteArray captionBytes = CaptionBytes(caption, recordLength, layoutFingerprint);
    bytes.resize(qMax<qsizetype>(bytes.size(), qMax(CaptionOffset + captionBytes.size(), EndOfHeader)), '\0');
    bytes.replace(CaptionOffset, captionBytes.size(), captionBytes);
    bytes.replace(PictureCounterOffset, 4, BytesFromLong(0));
    // Slot 0 ends one byte before the caption's room does.
    bytes.truncate(qMax<qsizetype>(recordLength - 1, EndOfHeader));
    file.writeAt(CreationDateOffset, bytes);
}

bool NamesOtherLength(const Values &values, int recordLength)
{
    return HoldsRecordLength(recordLength) && values.RecordLength != 0 && values.RecordLength != recordLength;
}

bool NamesOtherLayout(const Values &values, int recordLength, quint32 layoutFingerprint)
{
    if (NamesOtherLength(values, recordLength))
        return true;
    return values.RecordLength == recordLength && values.HasLayoutMark && values.LayoutFingerprint != layoutFingerprint;
}

bool NamesLayout(const Values &values, int recordLength, quint32 layoutFingerprint)
{
    if (HoldsLayoutMark(recordLength))
        return values.RecordLength == recordLength && values.HasLayoutMark &&
               values.LayoutFingerprint == layoutFingerprint;
    return !HoldsRecordLength(recordLength) || values.RecordLength == recordLength;
}

void WritePictureCounter(platform::SharedFile &file, qint32 counter)
{
    file.writeAt(PictureCounterOffset, BytesFromLong(counter));
}

void PutLayout(QByteArray &slot0, int recordLength, quint32 layoutFingerprint)
{
    if (!HoldsRecordLength(recordLength)) {
        // A length or mark the bytes carried is no length of these records.
        if (slot0.size() > LengthMarkOffset)
            std::fill(slot0.begin() + LengthMarkOffset, slot0.end(), '\0');
        return;
    }
    // A mark placed for another length would be only caption bytes now.
    const Values carried = ReadBytes(slot0);
    if (carried.HasLayoutMark && carried.RecordLength != recordLength)
        slot0.replace(LayoutMarkOffset(carried.RecordLength), LayoutMarkWidth, QByteArray(LayoutMarkWidth, '\0'));
    if (slot0.size() >= LengthEnd)
        slot0.replace(LengthMarkOffset, LengthEnd - LengthMarkOffset, RecordLengthBytes(recordLength));
    if (HoldsLayoutMark(recordLength) && slot0.size() >= recordLength - 1)
        slot0.replace(LayoutMarkOffset(recordLength), LayoutMarkWidth, LayoutMarkBytes(layoutFingerprint));
}

Values Read(const platform::SharedFile &file)
{
    Values v = ReadBytes(file.readAt(0, LengthEnd));
    if (CarriesLayoutMark(v))
        ReadLayoutMark(v, file.readAt(LayoutMarkOffset(v.RecordLength), LayoutMarkWidth));
    return v;
}

Values ReadBytes(QByteArrayView start)
{
    QByteArray bytes = start.first(qMin<qsizetype>(start.size(), LengthEnd)).toByteArray();
    bytes.append(QByteArray(LengthEnd - bytes.size(), '\0'));
    Values v;
    v.CreationDate = DoubleFromBytes(QByteArrayView(bytes).sliced(CreationDateOffset, 8));
    v.PictureCounter = LongFromBytes(QByteArrayView(bytes).sliced(PictureCounterOffset, 4));
    const qint32 length = LongFromBytes(QByteArrayView(bytes).sliced(RecordLengthOffset, 4));
    if (start.size() >= LengthEnd && bytes[LengthMarkOffset] == 0 && bytes[LengthMarkOffset + 1] == 0 && HoldsRecordLength(length) &&
        length <= PartFileLimit / 2)
        v.RecordLength = length;
    if (CarriesLayoutMark(v) && start.size() >= v.RecordLength - 1)
        ReadLayoutMark(v, start.sliced(LayoutMarkOffset(v.RecordLength), LayoutMarkWidth));
    return v;
}

} // namespace header

} // namespace recordstore
