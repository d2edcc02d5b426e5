#include "engine/exchange/DataSetImport.h"

#include "platform/RuntimeError.h"
#include "platform/SharedFile.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/RecordStore.h"

#include <QFileInfo>

namespace engine {

namespace {

// Records read and appended per block.
constexpr qint64 BlockBytes = 4 << 20;

// The name of source part p: the data file's name without its extension,
// then p as four digits.
QString SourcePart(const QString &path, int part)
{
    if (part == 0)
        return path;
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    qsizetype dot = path.lastIndexOf(u'.');
    if (dot < nameStart)
        dot = path.size();
    return path.left(dot) + QStringLiteral("%1").arg(part, 4, 10, QLatin1Char('0'));
}

} // namespace

QString MissingPicturesText(int missing)
{
    if (missing < 1)
        return {};
    return missing == 1 ? QStringLiteral("1 picture that a copied record named was not found beside the other data "
                                         "set: that copy has no picture.")
                        : QStringLiteral("%1 pictures that copied records named were not found beside the other data "
                                         "set: those copies have no picture.")
                              .arg(missing);
}

QString OtherLayoutText(const QString &fileName, int itsLength, int ourLength)
{
    if (itsLength == ourLength)
        return QStringLiteral("%1 holds records of another design: they are %2 bytes long, as this application's are, "
                              "but they hold their values in other places or of other kinds. It belongs to another "
                              "version of this application's design, or to another application. Nothing was copied, "
                              "and the file was not changed.")
            .arg(fileName, QString::number(ourLength));
    return QStringLiteral("%1 holds records of another design: they are %2 bytes long, this application's are %3. "
                          "It belongs to another version of this application's design, or to another application. "
                          "Nothing was copied, and the file was not changed.")
        .arg(fileName, QString::number(itsLength), QString::number(ourLength));
}

QString SkippedRecordsText(int skipped)
{
    if (skipped < 1)
        return {};
    return skipped == 1 ? QStringLiteral("1 record could not be read as a record of this data set and was not copied.")
                        : QStringLiteral("%1 records could not be read as records of this data set and were not "
                                         "copied.")
                              .arg(skipped);
}

DataSetImportOutcome ImportDataSet(recordstore::RecordStore &store, const QString &path,
                                   const QString &sourcePictures)
{
    DataSetImportOutcome out;
    recordstore::StoreState &S = store.state();
    const int length = S.RecordLength();
    if (length < 1)
        return out;
    // What an earlier import left when it was ended before its records
    // were stored.
    store.ClearUnsavedPictures();
    platform::SharedFile source;
    int partCount = 0;
    qint64 lastLength = 0;
    try {
        source.open(path, platform::SharedFile::Access::ReadOnly);
        const qint64 dataLength = source.length();
        // Records of another layout would be cut into records of this one.
        const recordstore::header::Values header = recordstore::header::Read(source);
        if (recordstore::header::NamesOtherLayout(header, length, S.LayoutFingerprint)) {
            out.problem = OtherLayoutText(QFileInfo(path).fileName(), header.RecordLength, length) +
                          QStringLiteral(" To bring its records in, export them as delimited text from the "
                                         "application it belongs to and import that file.");
            return out;
        }
        while (QFileInfo(SourcePart(path, partCount + 1)).isFile())
            ++partCount;
        lastLength = partCount == 0 ? dataLength : QFileInfo(SourcePart(path, partCount)).size();
        // Slots end one byte short of a record length's multiple; a file that
        // does not end so, and whose header does not say that its records
        // are of this layout, holds records of another layout (or a damaged
        // one). One that says so ends with a record written only in part.
        const bool headerOnly = partCount == 0 && dataLength <= length;
        if (!headerOnly && header.RecordLength != length && (lastLength + 1) % length != 0) {
            out.problem = QStringLiteral("%1 does not hold whole records of this data set (records of %2 bytes): "
                                         "it belongs to another application, or it is damaged. Nothing was copied.")
                              .arg(QFileInfo(path).fileName())
                              .arg(length);
            return out;
        }
    } catch (const platform::RuntimeError &) {
        return out; // a source that cannot be read has no records
    }
    const qint64 total = qint64(partCount) * S.PartRecords + lastLength / length;
    if (total < 1)
        return out;

    const int perBlock = int(std::max<qint64>(1, BlockBytes / length));
    QByteArray readable;
    try {
        for (int part = 0; part <= partCount; ++part) {
            if (part > 0)
                source.open(SourcePart(path, part), platform::SharedFile::Access::ReadOnly);
            const qint64 partRecords = part < partCount ? S.PartRecords : lastLength / length;
            // Part 0's records begin after the header, in slot 1.
            for (qint64 slot = 1; slot <= partRecords;) {
                const int n = int(std::min<qint64>(perBlock, partRecords - slot + 1));
                QByteArray block = source.readAt(recordstore::SlotOffset(int(slot), length), qint64(n) * length);
                const int whole = int(block.size() / length);
                // A record this data set could not show is passed over and
                // counted, never copied as it is.
                // The block goes as it is when every record in it reads.
                readable.resize(0);
                int good = 0;
                for (int k = 0; k < whole; ++k) {
                    const QByteArrayView record = QByteArrayView(block).sliced(qsizetype(k) * length, length);
                    if (!store.StoredRecordReadable(record)) {
                        if (good == k) // the readable ones before it
                            readable = block.first(qsizetype(k) * length);
                        ++out.skipped;
                        continue;
                    }
                    if (good < k)
                        readable.append(record);
                    ++good;
                }
                int written = 0;
                QByteArray &records = good == whole ? block : readable;
                try {
                    if (good > 0) {
                        // Each copy names a picture file of its own, as a
                        // pasted picture does; the source's names would
                        // show this data set's pictures of the same name.
                        out.picturesMissing += store.CopyRecordPictures(records, good, sourcePictures);
                        store.AppendStoredRecords(records, good, written);
                    }
                } catch (const platform::RuntimeError &) {
                    out.copied += written;
                    if (written > 0)
                        out.lastRecord = S.RecordCount;
                    throw;
                }
                out.copied += written;
                if (written > 0)
                    out.lastRecord = S.RecordCount;
                if (written < good) {
                    out.problem = QString::fromLatin1(recordstore::RecordStore::RecordLimitText);
                    return out;
                }
                slot += whole;
                if (whole < n) {
                    // The part is shorter than its place in the data set says.
                    out.skipped += int(partRecords - slot + 1);
                    break;
                }
            }
        }
    } catch (const platform::RuntimeError &e) {
        out.problem = QStringLiteral("Copying stopped after %1 records (error %2).").arg(out.copied).arg(e.number());
        out.diskFull = e.number() == platform::ErrDiskFull;
    }
    return out;
}

} // namespace engine
