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
//   part p      <base> + p as "0001", "0002" zero bytes (*)  records p x PartRecords + 1 ...
//
// (*) A part file that the rebuild's conversion wrote carries the record
// length and the layout mark there, at the header's places (bytes 14 to 19
// and the last 8 bytes of slot 0), the rest zero: what tells a part of the
// new layout from one of the earlier when a conversion was cut short while
// it put its files in place. No reader of records looks at slot 0 of a part.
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
//   RL - 8     layout mark      the last 8 bytes of slot 0: a zero byte,
//   to RL - 1                   "LAY", and the layout's fingerprint
//                               (LayoutFingerprint), unsigned 32-bit; with
//                               the record length, when slot 0 holds both
//                               (records of 28 bytes or more); the caption
//                               ends before it
//
// The last caption byte is the first byte of slot 1, which record 1 covers.
// Data files made before the length was written over the caption hold
// caption bytes in 14 to 19: a file carries a length only where bytes 14
// and 15 are zero, which a caption leaves them only when it ended before
// them (and so left 16 to 19 zero too), and the length is one a record can
// have. A file carries a layout mark only where it carries its length and
// the mark's first four bytes are there: files made before the mark hold
// the rest of a caption there, text followed by zero bytes only, which
// never has a zero byte before a letter.
namespace header {
constexpr qint64 CreationDateOffset = 0;
constexpr qint64 CaptionOffset = 8;
constexpr qint64 PictureCounterOffset = 9;
constexpr qint64 LengthMarkOffset = 13;
constexpr qint64 RecordLengthOffset = 15;
constexpr qint64 MinimumLength = 9; // shorter data files get a new header start
constexpr qint64 EndOfHeader = PictureCounterOffset + 4; // the last byte of the header any reader uses
constexpr qint64 LengthEnd = RecordLengthOffset + 4;     // bytes a header carrying its length takes
constexpr qint64 LayoutMarkWidth = 8;

struct Values {
    double CreationDate = 0;
    qint32 PictureCounter = 0;
    int RecordLength = 0; // the length the file carries; 0 when it carries none
    bool HasLayoutMark = false;
    quint32 LayoutFingerprint = 0; // the layout the file carries, with HasLayoutMark
};

// Whether records of this length leave room for the length in slot 0.
inline bool HoldsRecordLength(int recordLength) { return recordLength > LengthEnd; }
// Whether they leave room for the layout mark after it.
inline bool HoldsLayoutMark(int recordLength) { return recordLength - 1 >= LengthEnd + LayoutMarkWidth; }
// The 0-based offset of the layout mark: the last bytes of slot 0.
inline qint64 LayoutMarkOffset(int recordLength) { return recordLength - 1 - LayoutMarkWidth; }

// Bytes 1 to 8, and 16 to 19 and the layout mark where they lie before
// the first record, in one write (the rest of slot 0 zero).
void WriteStart(platform::SharedFile &file, double creationDate, int recordLength, quint32 layoutFingerprint);
// The caption, zero-filled and cut to RecordLength - 8 bytes (none at all
// for shorter records), then PictureCounter 0, the record length and the
// layout mark.
void WriteCaption(platform::SharedFile &file, const QByteArray &caption, int recordLength, quint32 layoutFingerprint);
void WritePictureCounter(platform::SharedFile &file, qint32 counter);
// The header of a data set made by the engine, as the two writes above
// leave it, in one write that ends with slot 0: a data set made with no
// record yet (an export into a new data set) holds no part of one.
void WriteNewHeader(platform::SharedFile &file, double creationDate, const QByteArray &caption, int recordLength,
                    quint32 layoutFingerprint);
// Puts the record length and the layout mark into a header's bytes (slot 0
// whole), where the records leave them room; a mark the bytes carried for
// another length goes, and records too short for a length leave bytes 14
// on zero.
void PutLayout(QByteArray &slot0, int recordLength, quint32 layoutFingerprint);
// Missing bytes of a short file read as 0; the layout mark is read where
// the length the file carries puts it (ReadBytes: when bytes hold it).
Values Read(const platform::SharedFile &file);
Values ReadBytes(QByteArrayView bytes);
// Whether a header names a record length other than this layout's: the
// file holds records laid out for another design, which must be neither
// read nor written as this one's. A header carrying no length names none.
bool NamesOtherLength(const Values &values, int recordLength);
// Whether a header names another length, or this length with a layout
// mark of another layout: records of another design all the same. A
// header carrying no mark names only its length.
bool NamesOtherLayout(const Values &values, int recordLength, quint32 layoutFingerprint);
// Whether slot 0 (a data file's header, or a part file's first bytes)
// names this layout itself: its mark where the records leave room for
// one, else its length where they leave room for that. Records too short
// for either are named by nothing: true.
bool NamesLayout(const Values &values, int recordLength, quint32 layoutFingerprint);
} // namespace header

} // namespace recordstore
