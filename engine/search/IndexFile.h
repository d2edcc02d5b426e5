#pragma once

#include "recordstore/ValuePacking.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <functional>
#include <optional>

namespace recordstore {
struct StoreState;
}

namespace search {

// Index files: one object's value for every record, one value a line, in
// two plain text files beside the data file, named IndexPrefix + the
// object's name + "-0.inx" and "-1.inx" (the name made safe as a file
// name, see recordstore::IndexFileName):
//
//   file     line     content
//   "-0.inx" 1        N, the data set's record count when written, number form
//            2..N+1   the value of record N, N-1, ... down to record 1
//   "-1.inx" 1..N     the value of record 1, 2, ... up to record N
//
// Every line ends with CR LF; the bytes are single-byte characters as the
// records store them; nothing is quoted or escaped. A file may end early
// (a stopped or failed index command): readers pair the lines they find
// with records by position and read the rest from the records. A file is
// put in place only when its command ends; one whose last line has no
// line end, or (for a number) a line that is no number of the object's
// type, is damaged, and readers then read every value from the records.
//
//   object                         value line
//   text field (type 0, 10 to 22),  the stored text without leading and
//   combo box                      trailing blanks
//   number field (type 1)          the Double, number form
//   currency, date (2 to 4, 6 to 9) the Currency (a date's serial number),
//                                  number form
//   whole number (type 5)          the Long, number form
//   check box                      the stored byte's value, number form
//
// Number form: a blank, or "-" for a negative number; the digits with the
// locale's decimal separator and no grouping, in the shortest form the type
// allows (a Double to 15 significant digits, exponent form outside 1E-4 to
// 1E15; a Currency to four decimals; whole numbers without decimals); then
// one blank. So 12 is " 12 " and -2.5 in a decimal-comma locale "-2,5 ".

// What the index command reads of the focused object.
struct IndexItem {
    enum Kind { Text, Double, Currency, Long, Check };
    Kind kind = Text;
    int offset = 0; // in the record, from 0
    int width = 0;
    QString tag;    // the object's name
};

// The item of a field box of the given type and stored width.
IndexItem FieldIndexItem(int fieldType, int offset, int width, const QString &tag);

// The number form of index lines, in the code page, without the line end.
QByteArray IndexNumber(double value);
QByteArray IndexNumber(recordstore::Currency value);
QByteArray IndexNumber(qint64 value);

// The value line of one record's item bytes (unscrambled), without CR LF.
QByteArray IndexValueLine(const IndexItem &item, QByteArrayView bytes);

// Reads a number line as the index command writes it in the user's locale
// (surrounding blanks ignored); nothing when the line is no number. The one
// reader of index numbers: search, sort and charts all read through it.
std::optional<double> ReadIndexNumber(QByteArrayView line);
std::optional<double> ReadIndexNumber(QStringView line);

// A number line read as a value of kind: nothing when it is no number or
// lies outside what the kind holds (a Currency's, a Long's or a check
// box's range), so a damaged line never becomes a wrong key.
std::optional<double> ReadIndexValue(QByteArrayView line, IndexItem::Kind kind);

// Opens an index file for reading, unless it is missing or was cut short
// (it does not end with a line end): readers then take every value from
// the records.
bool OpenIndexFile(QFile &file, const QString &path);

// The lines of an index file one after another, read a block at a time,
// while it has any; nothing at all from a file that OpenIndexFile refuses.
class IndexLines {
public:
    // A line longer than this is damaged: only its start is handed out.
    static constexpr qsizetype MaxLine = 65536;

    explicit IndexLines(const QString &path);
    bool inUse() const { return m_open; }
    // The next line without its line end, valid until the next call;
    // nothing when the file has ended.
    std::optional<QByteArrayView> next();
    // Whether the line just read was cut at MaxLine.
    bool overlong() const { return m_wasOverlong; }
    // Whether the line just read was the last.
    bool atEnd();
    void stop();

private:
    bool readBlock();
    QByteArrayView take(qsizetype end, qsizetype next);

    QFile m_file;
    qint64 m_size = 0; // the file's length when opened
    qint64 m_read = 0; // how much of it has been read
    bool m_open = false;
    bool m_ended = false;
    bool m_wasOverlong = false;
    QByteArray m_block;
    qsizetype m_at = 0;
    QByteArray m_overlong;
};

// The path of one of an object's two index files (direction 0 or 1).
QString IndexFilePath(const QString &indexPrefix, const QString &tag, int direction);

// Index files are snapshots: a record changed after its object was indexed
// makes them wrong. The index command therefore writes beside them a stamp
// file (IndexPrefix + the object's name + ".inxstamp") saying which files of
// the data set they were read from and how those stood when the command
// began, and which index files it put in place. Text lines ending with LF,
// numbers in decimal:
//
//   line    content
//   1       "inx-stamp 1"
//   2       "length" and the record length, parted by a blank
//   next    "part", p, then the stamp of part file p (0 the data file):
//           device, inode, size, modified and changed time (nanoseconds
//           since 1970), for p = 0 to the part count at the command's start
//   next    "index", d, then the stamp of the "-d" index file, for each of
//           the two the command put in place (a stopped command may put
//           only the "-0" file)
//
// A file of the data set written after the stamp was taken, or an index
// file that is not the one the stamp names, changes its stamp; part files
// added after it hold only records above the index's count, which readers
// take from the records anyway.
QString IndexStampPath(const QString &indexPrefix, const QString &tag);

// The object's index file of a direction, when the data set's files are as
// they were when it was written and it is the file the index command put
// in place; nothing otherwise (no index file, no stamp, a damaged stamp, or
// a changed data set), and the readers then take every value from the
// records.
QString CurrentIndexFile(const recordstore::StoreState &store, const QString &tag, int direction);

struct IndexOutcome {
    enum Result { Written, Stopped, Failed };
    Result result = Written;
    int record = 0;  // Failed: the record at which it failed
    int error = 0;   // Failed: the run-time error number
};

// Writes the two index files of item over the records of the open data
// set: the "-0" file (records last to first), then the "-1" file. The
// steps of both passes count together from 1 to 2 x RecordCount; at every
// 600th, progress(k) is asked first, and false stops the command with the
// file being written put in place as far as it got (the "-1" file untouched
// when the stop comes in the first pass). A record that another running
// copy holds (not ownLockedRecord, whose stored bytes are read) ends the
// command as Failed, the file ending at that record; a file that cannot be
// made or written ends it as Failed with the earlier file left whole. Each
// file is written under a temporary name and takes its own only when its
// pass ends, so a command killed half-way leaves the earlier files.
IndexOutcome WriteIndexFiles(const recordstore::StoreState &store, bool scrambled, const IndexItem &item,
                             int ownLockedRecord, const std::function<bool(qint64 step)> &progress);

} // namespace search
