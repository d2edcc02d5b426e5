#pragma once

#include <QByteArray>
#include "platform/Format.h"

#include <QString>

namespace platform {
class SharedFile;
}

namespace recordstore {

// A data set is one data file (part 0) and, once that holds PartRecords
// records, numbered part files beside it, all of fixed-length slots:
//
//   file        name                         slot 0          slots 1 to PartRecords
//   data file   <base>.<extension>           the header      records 1 to PartRecords
//   part p      <base> + p as "0001", "0002" zero bytes      records p x PartRecords + 1 ...
//
// Slot s covers file bytes s x RecordLength to (s + 1) x RecordLength - 1,
// counted from 1, so slot 0 is one byte short and a data file of three
// records of 1,000 bytes is 3,999 bytes long.

// No file grows past this many bytes.
constexpr qint64 PartFileLimit = 2140000000;

// Records per file: the last byte of a full file stays below the limit.
int PartRecordsFor(int recordLength, qint64 fileLimit = PartFileLimit);
// The highest record number a data set accepts.
int MaxRecordNumber(int partRecords, qint64 fileLimit = PartFileLimit);

// Where record r (from 1) lies: part p = r / PartRecords, one less when r
// is an exact multiple, and slot s = r - p x PartRecords (1 to PartRecords).
struct RecordPosition {
    int part = 0;
    int slot = 0;
    bool operator==(const RecordPosition &) const = default;
};
RecordPosition PositionOfRecord(int record, int partRecords);

// The 0-based file offset of a slot's first byte.
inline qint64 SlotOffset(int slot, int recordLength) { return qint64(slot) * recordLength - 1; }

// Records in a data set: the slots the last part file holds whole, plus the
// full parts before it. Throws RuntimeError 6 past the 32-bit range.
int CountRecords(qint64 lastPartLength, int recordLength, int partCount, int partRecords);

// The names of a data set's files, from the data file's name. A relative
// name is taken in currentFolder; an absolute one stays as given. The data
// file keeps its own spelling; the pictures folder and the index stem take
// the file's name in proper case (folders are never changed).
struct DataSetPaths {
    QString DataFile;       // the data file, part 0
    QString DataBasePath;   // the data file without "." and extension: stem of the part files
    QString PicturesFolder; // "<Name>Pics/" beside the data file, ending with "/"
    QString IndexPrefix;    // stem of the index files

    // The file of part p; p <= 0 is the data file.
    QString partFile(int part) const;
};
DataSetPaths ResolveDataSetPaths(const QString &dataFilePath, const QString &extension, const QString &currentFolder);

// The name of a searched object's index file beside the data set, after
// IndexPrefix: the object's name and the scan direction (0 or 1), made safe
// for a file name.
QString IndexFileName(const QString &objectName, int direction);

using platform::ProperCase;

// DataFileHeader, slot 0 of the data file (bytes counted from 1, numbers
// little-endian):
//
//   bytes      field            written
//   1 to 8     CreationDate     IEEE double, a date serial; when the data
//                               file is opened while shorter than 9 bytes
//   9 to RL    caption          the main window's caption and zero bytes,
//                               cut to RL - 8 bytes; once, at creation (an
//                               export into another data set writes the
//                               whole header of one shorter than 9 bytes)
//   10 to 13   PictureCounter   signed 32-bit, number of the last picture
//                               file stored; 0 after the caption, then
//                               rewritten whenever a picture is stored
//   14 to 15   zero             with the record length, over the caption
//   16 to 19   record length    signed 32-bit; with the creation date, and
//                               over the caption at creation, when slot 0
//                               holds it (records of 20 bytes or more)
//
// The last caption byte is the first byte of slot 1, which record 1 covers.
// Data files made before the length was written over the caption hold
// caption bytes in 14 to 19: a file carries a length only where bytes 14
// and 15 are zero, which a caption leaves them only when it ended before
// them (and so left 16 to 19 zero too), and the length is one a record can
// have.
namespace header {
constexpr qint64 CreationDateOffset = 0;
constexpr qint64 CaptionOffset = 8;
constexpr qint64 PictureCounterOffset = 9;
constexpr qint64 LengthMarkOffset = 13;
constexpr qint64 RecordLengthOffset = 15;
constexpr qint64 MinimumLength = 9; // shorter data files get a new header start
constexpr qint64 EndOfHeader = PictureCounterOffset + 4; // the last byte of the header any reader uses
constexpr qint64 LengthEnd = RecordLengthOffset + 4;     // bytes a header carrying its length takes

struct Values {
    double CreationDate = 0;
    qint32 PictureCounter = 0;
    int RecordLength = 0; // the length the file carries; 0 when it carries none
};

// Whether records of this length leave room for the length in slot 0.
inline bool HoldsRecordLength(int recordLength) { return recordLength > LengthEnd; }

// Bytes 1 to 8 and 16 to 19, in one write; 16 to 19 only when they lie
// before the first record.
void WriteStart(platform::SharedFile &file, double creationDate, int recordLength);
// The caption, zero-filled and cut to RecordLength - 8 bytes (none at all
// for shorter records), then PictureCounter 0 and the record length.
void WriteCaption(platform::SharedFile &file, const QByteArray &caption, int recordLength);
void WritePictureCounter(platform::SharedFile &file, qint32 counter);
// The header of a data set made by the engine, as the two writes above
// leave it, in one write that ends with slot 0: a data set made with no
// record yet (an export into a new data set) holds no part of one.
void WriteNewHeader(platform::SharedFile &file, double creationDate, const QByteArray &caption, int recordLength);
// Puts the record length into a header's bytes (slot 0, at least
// LengthEnd bytes), when the records leave it room.
void PutRecordLength(QByteArray &slot0, int recordLength);
// Missing bytes of a short file read as 0.
Values Read(const platform::SharedFile &file);
Values ReadBytes(QByteArrayView bytes);
// Whether a header names a record length other than this layout's: the
// file holds records laid out for another design, which must be neither
// read nor written as this one's. A header carrying no length names none.
bool NamesOtherLength(const Values &values, int recordLength);
} // namespace header

} // namespace recordstore
