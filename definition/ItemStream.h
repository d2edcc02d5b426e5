#pragma once

#include "definition/LengthKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <utility>
#include <vector>

namespace definition {

// The items that the application definition, design files and report
// blocks are made of. All numbers are little-endian.
//
// ValueSlot: 16 bytes whatever the type
//   0   2   type code (SlotType)
//   2   w   the value, w bytes by type: Integer 2, Long 4, Single 4
//           (IEEE 754), Boolean 2 (-1 true, 0 false), Byte 1
//   2+w     zero up to byte 16
//
// DefinitionString (application definition only)
//   0   2   W, signed 16-bit: n + K, K the LengthKey of this text (0-255)
//   2   n   the text, one byte a character
//
// DesignString (design files and report blocks)
//   0   2   n, signed 16-bit
//   2   n   the text, one byte a character
//
// EmbeddedFile (application definition)
//   0   4   M, signed 32-bit: N - 1, N the file's length (-1: empty file)
//   4   N   the file's bytes
//
// EmbeddedFile (design files)
//   0   4   N, signed 32-bit: the file's length (0: empty file)
//   4   N   the file's bytes
//
// A design file is read item by item with no end marker. An item that
// starts at or past the end of a design stream reads as the empty value:
// a slot of type 0 (0, false), the empty text, the empty file; the
// position moves on by the item's size as though it were there. The last
// slot of a design file may end after its value, without the zeros.
enum class SlotType : quint16 {
    Empty = 0, // read only: a design stream's slot at or past its end
    Integer = 2,
    Long = 3,
    Single = 4,
    Boolean = 11,
    Byte = 17,
};

constexpr int ValueSlotSize = 16;
// The longest text a definition string holds whatever its length key
// (0 to 255) adds to its signed 16-bit length word.
constexpr int LongestDefinitionText = 32767 - 255;

// The two kinds of stream the items make up. They differ in the count of
// an embedded file and in what lies at the end (above).
enum class StreamFormat { Definition, Design };

// One tagged value. Every value of the five types is exact in a double.
struct ValueSlot {
    SlotType Type = SlotType::Integer;
    double Value = 0;

    bool operator==(const ValueSlot &) const = default;
};

// Where in the stream a reader or writer is, for its messages: "labels,
// label 7, caption".
class StreamPlace {
public:
    void setSection(const QString &section)
    {
        m_section = section;
        m_kind = nullptr;
    }
    void setObject(const char *kind, int index)
    {
        m_kind = kind;
        m_index = index;
    }
    QString describe(const char *item) const;

    const QString &section() const { return m_section; }
    const char *kind() const { return m_kind; }
    int index() const { return m_index; }

private:
    QString m_section;
    const char *m_kind = nullptr;
    int m_index = 0;
};

// A text that the stream holds with "?" in place of characters its code
// page has no byte for: where it was written.
struct ChangedText {
    QString Section;
    const char *Kind = nullptr; // the object's kind; none outside objects
    int Index = 0;
    const char *Item = "";

    // "<object> (<item>)": the object by objectName, or else by its kind
    // and number; a text outside objects by its section.
    QString describe(const QString &objectName = {}) const;
};

// Reads items from a stream of bytes, checking every length and count
// against what is left before using it. A damaged stream throws
// DefinitionError; nothing is ever read past the end.
class StreamReader {
public:
    // keyImage: the bytes the LengthKeys come from (the engine image, that
    // is, the program file before the definition). Both views must outlive
    // the reader.
    explicit StreamReader(QByteArrayView stream, QByteArrayView keyImage = {},
                          QString streamName = QStringLiteral("application definition"),
                          StreamFormat format = StreamFormat::Definition);

    // A reader of a design stream, whose end reads as empty values.
    static StreamReader Design(QByteArrayView stream, QString streamName = QStringLiteral("design file"));

    // Whether an item of a design stream that starts at or past the end
    // reads as empty (the default) or is damage. A reader that has found
    // the header it expects holds the rest of the file to its items.
    void setEndReadsEmpty(bool empty) { m_endReadsEmpty = empty; }

    ValueSlot valueSlot(const char *item);
    QByteArray definitionString(const char *item);
    QByteArray designString(const char *item);
    QByteArray embeddedFile(const char *item);
    // count raw bytes, no type word or length (a design's icon).
    QByteArray rawBytes(qint64 count, const char *item);

    // A value slot converted as the reader needs it. Whole-number
    // conversions round a Single half to even; a value that does not fit
    // is damage.
    qint16 int16(const char *item) { return qint16(wholeNumber(item, -32768, 32767)); }
    qint32 int32(const char *item) { return qint32(wholeNumber(item, -2147483648.0, 2147483647.0)); }
    quint8 byte(const char *item) { return quint8(wholeNumber(item, 0, 255)); }
    // A Single that is no finite number (NaN, an infinity) is damage.
    float single(const char *item);
    bool boolean(const char *item) { return valueSlot(item).Value != 0; }

    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_stream.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_stream.size(); }
    qsizetype size() const { return m_stream.size(); }

    StreamPlace &place() { return m_place; }
    [[noreturn]] void fail(const char *item, const QString &why) const;

private:
    void need(qint64 count, const char *item, const char *what) const;
    bool readsEmptyHere() const;
    double wholeNumber(const char *item, double lowest, double highest);

    QByteArrayView m_stream;
    qsizetype m_pos = 0;
    KeyCursor m_keys;
    QString m_streamName;
    StreamFormat m_format;
    bool m_endReadsEmpty;
    StreamPlace m_place;
};

// Appends items to a buffer. Plain data that cannot be written as the
// items need (a text too long for its length word, a value that does not
// fit its slot, no image to take keys from) throws DefinitionError: an item is
// never left out or cut short.
class StreamWriter {
public:
    explicit StreamWriter(QByteArrayView keyImage = {}, StreamFormat format = StreamFormat::Definition,
                          QString streamName = QStringLiteral("application definition"));

    static StreamWriter Design(QString streamName = QStringLiteral("design file"));

    void valueSlot(SlotType type, double value, const char *item);
    void definitionString(const QByteArray &text, const char *item);
    void designString(const QByteArray &text, const char *item);
    void embeddedFile(const QByteArray &file, const char *item);
    void rawBytes(QByteArrayView bytes) { m_out.append(bytes); }

    // A text's bytes in the streams' single-byte code page, one a
    // character, in one pass: a character the page cannot hold becomes "?",
    // and the text is listed in changedTexts() at the place written now.
    QByteArray codePageText(QStringView text, const char *item);
    const std::vector<ChangedText> &changedTexts() const { return m_changed; }

    // Writes one slot again at a position written before (a count known
    // only at the end); the end of the stream does not move.
    void rewriteSlot(qsizetype position, SlotType type, double value, const char *item);

    qsizetype position() const { return m_out.size(); }
    const QByteArray &bytes() const { return m_out; }
    // The stream's bytes handed over, leaving the writer empty: a caller
    // that adds to them then copies nothing.
    QByteArray takeBytes() { return std::exchange(m_out, {}); }

    StreamPlace &place() { return m_place; }
    [[noreturn]] void fail(const char *item, const QString &why) const;

private:
    void encodeSlot(char *slot, SlotType type, double value, const char *item) const;

    QByteArray m_out;
    KeyCursor m_keys;
    StreamFormat m_format;
    QString m_streamName;
    StreamPlace m_place;
    std::vector<ChangedText> m_changed;
};

} // namespace definition
