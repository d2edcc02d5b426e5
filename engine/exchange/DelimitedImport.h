#pragma once

// Delimited text import: a heading line naming the columns, then one row
// per record. Values are matched to the record page's objects by name,
// never by position.
//
// Rows as the exporter writes them:
//   - one character separates values; rows end with CR LF (LF or CR alone
//     are taken as line ends too);
//   - a value that begins with a double quote runs to the next double
//     quote not doubled; inside it "" stands for one quote, and separators
//     and line breaks belong to the value (a line break arrives as CR LF);
//   - elsewhere "" stands for one quote, and a lone quote opens or closes a
//     stretch in which separators and line breaks belong to the value;
//   - the other bytes are the file's text: UTF-8 or the code page, as
//     platform/ExchangeText decides for the whole file.
// The heading line is upper-cased, its quotes dropped, and cut at every
// separator; it never continues on the next line.

#include "engine/exchange/ImportValues.h"
#include "platform/ExchangeText.h"
#include "platform/SharedFile.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QImage;

namespace recordstore {
struct AppTables;
struct PageState;
class RecordPage;
class RecordStore;
} // namespace recordstore

namespace engine {

// Reads the rows of a delimited text file in large blocks, one row at a
// time; a value longer than maxValueBytes keeps its first bytes.
class DelimitedRows {
public:
    DelimitedRows(char separator, qsizetype maxValueBytes = 1 << 20) : m_sep(separator), m_maxValue(maxValueBytes)
    {
        for (const char c : {'"', '\r', '\n'})
            m_plainStops[uchar(c)] = m_quotedStops[uchar(c)] = true;
        m_plainStops[uchar(separator)] = true;
    }

    // Throws RuntimeError when the file cannot be opened or read. Reads the
    // file once to decide its encoding; a byte-order mark is passed over.
    // False for a file that holds a NUL byte: no text does (a worksheet, a
    // picture or a program does), and its rows are not read.
    bool open(const QString &path);
    // The file's texts as the data set keeps them.
    platform::ImportDecoder &decoder() { return m_decoder; }
    // The heading line; false for an empty file.
    bool headings(QStringList &names);

    enum class Result {
        Row,       // values holds the next row
        End,       // the file ended after a complete row
        OpenQuote, // the file ended inside a quoted value: the row is dropped
    };
    // Values past maxValues are read over and not kept.
    Result next(std::vector<QByteArray> &values, int maxValues);
    // The line on which the last row (or the open quote's row) began, from 1.
    qint64 rowLine() const { return m_rowLine; }
    qint64 bytesRead() const { return m_offset - (m_buf.size() - m_pos); }
    qint64 fileSize() const { return m_size; }

private:
    bool fill(); // false at the end of the file
    void keep(char c);
    void keep(const char *bytes, qsizetype count);

    enum class State { ValueStart, Quoted, QuotedQuote, Plain, PlainQuote };
    char m_sep;
    qsizetype m_maxValue;
    // The bytes that end a run of a value's plain bytes, outside quotes
    // and inside them.
    std::array<bool, 256> m_plainStops{}, m_quotedStops{};
    platform::SharedFile m_file;
    qint64 m_size = 0;
    qint64 m_offset = 0;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    qint64 m_line = 1;
    qint64 m_rowLine = 1;
    bool m_pendingCr = false;
    QByteArray m_value;          // a value read over
    QByteArray *m_into = nullptr; // where the value being read goes
    platform::ImportDecoder m_decoder{false};
};

// Names of one kind's objects for matching headings: each upper-cased tag;
// an object whose tag another object of its kind shares gets "_" and the
// kind's running counter from 2 (Abc, Def, Abc become ABC_2, DEF, ABC_3).
std::vector<QString> UniqueNames(const std::vector<QString> &tags, int first);

// The record page's objects by name, per kind, indexed as their controls;
// "" where a kind has no object at an index.
struct ImportObjects {
    std::vector<QString> FieldTags, ComboTags, MemoTags, CheckTags, PictureNames;
};

// Told before every row; false stops the import after the rows so far.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    virtual bool step(qint64 done, qint64 total) = 0;
};

// What the import writes to and calls.
struct DelimitedImportTarget {
    const recordstore::AppTables &T;
    recordstore::RecordStore &Store;
    recordstore::PageState &P;
    recordstore::RecordPage &Page;
    ImportObjects Objects;
    // A picture box's size in twips, and showing a picture in it.
    std::function<QSize(int)> PictureSizeTwips;
    std::function<void(int, const QImage &)> ShowPicture;
    QString Caption; // written into picture files
    ImportProgress *Progress = nullptr;
};

// A value that an import changed so that its box could take it.
struct ImportNote {
    qint64 row = 0;  // the data row, from 1 (the heading line is no row); 0
                     // for a pasted record, named by its column alone
    QString file;    // an XML record file's name: it stands for row and line
    qint64 line = 0; // the line of the file on which the row begins
    QString column;  // the heading
    QString value;   // as the file gave it
    ValueChange change = ValueChange::None;
    QString taken;   // what the box took (the number rounded, the check value, the length kept)
    QString other;   // a doubtful number: what the other way of writing numbers reads
};

// Why a row's picture was not brought in.
enum class PictureSkip {
    WithFolder,  // the value names a folder: only the imported file's own folder is read
    NotThere,    // no file of that name in the imported file's folder
    Linked,      // a symbolic link, or a file with a second name: not followed
    NotAPicture, // the file could not be read as a picture
    NotStored,   // the picture could not be written into the pictures folder
};

struct PictureNote {
    qint64 row = 0;
    qint64 line = 0;
    QString column;
    QString value;
    PictureSkip why = PictureSkip::NotThere;
    int error = 0; // NotStored: the run-time error
};

struct ImportOutcome {
    int imported = 0;  // rows stored, filled and added
    int filled = 0;    // rows written into the shown record (the data set's only one)
    qint64 replaced = 0; // characters the data set cannot hold, stored as "?"
    qint64 changed = 0;  // values changed so that their boxes could take them
    std::vector<ImportNote> notes; // the first of them, in row order
    qint64 picturesSkipped = 0;           // pictures named that no record took
    std::vector<PictureNote> pictureNotes; // the first of them, in row order
    // Numbers that either way of writing numbers reads ("1,234"), read the
    // locale's way before the file showed, by a number only the other way
    // reads, that it writes numbers the other way round; counted only then.
    qint64 doubtful = 0;
    std::vector<ImportNote> doubtfulNotes; // the first of them, taken the other way
    QString problem;   // a damaged file, said in words; "" when none
};

// Counts a changed value and keeps its note while fewer than the closing
// words name are kept.
void NoteChange(ImportOutcome &outcome, ImportNote note);

// Every reader of exchanged text (delimited rows, XML record files, Paste)
// reads a date field's value with DateForField; a date it read by its form
// rather than this computer's (day.change not None) is noted here under
// note's place, with the day it was read as and, where the form left the
// order open, the other order's day.
void NoteDate(ImportOutcome &outcome, ImportNote note, const ImportedDay &day);

// Imports the delimited file at path (its pictures are found beside it).
// With intoShownRecord the first row goes into the shown record, the data
// set's only one, which the caller has found holding no entry. The other
// rows are appended in blocks of records.
ImportOutcome ImportDelimitedText(DelimitedImportTarget &target, const QString &path, bool intoShownRecord);

// The message that ends an import: the records added ("1 record was
// added.") and the shown record filled from the first row, then, when
// there were any, the characters of the file that the data set cannot hold
// and that were stored as "?".
QString ImportClosingText(int added, qint64 replaced, int filled = 0);

// An XML record file that an import passed over, by its name: one that
// names no object of the record page (error 0), or one that could not be
// read (the run-time error).
struct PassedOverFile {
    QString name;
    int error = 0;
};
// The words on the files passed over, the first of them named; "" when
// none was.
QString PassedOverFilesText(const std::vector<PassedOverFile> &files);

// The closing words on the values changed to fit their boxes, each named
// by row, line and column, and on the doubtful numbers; "" when there are
// none.
QString ChangedValuesText(const ImportOutcome &outcome);

// The closing words on the pictures rows named that were not brought in,
// each named by row, line and column, with why; "" when none was.
QString SkippedPicturesText(const ImportOutcome &outcome);

} // namespace engine
