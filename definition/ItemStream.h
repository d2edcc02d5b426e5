#pragma once

#include "definition/LengthKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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
enum class SlotType : quint16 {
    Integer = 2,
    Long = 3,
    Single = 4,
    Boolean = 11,
    Byte = 17,
};

constexpr int ValueSlotSize = 16;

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

private:
    QString m_section;
    const char *m_kind = nullptr;
    int m_index = 0;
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
                          QString streamName = QStringLiteral("application definition"));

    ValueSlot valueSlot(const char *item);
    QByteArray definitionString(const char *item);
    QByteArray designString(const char *item);
    QByteArray embeddedFile(const char *item);

    // A value slot converted as the reader needs it. Whole-number
    // conversions round a Single half to even; a value that does not fit
    // is damage.
    qint16 int16(const char *item) { return qint16(wholeNumber(item, -32768, 32767)); }
    qint32 int32(const char *item) { return qint32(wholeNumber(item, -2147483648.0, 2147483647.0)); }
    quint8 byte(const char *item) { return quint8(wholeNumber(item, 0, 255)); }
    float single(const char *item) { return float(valueSlot(item).Value); }
    bool boolean(const char *item) { return valueSlot(item).Value != 0; }

    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_stream.size() - m_pos; }
    bool atEnd() const { return m_pos == m_stream.size(); }

    StreamPlace &place() { return m_place; }
    [[noreturn]] void fail(const char *item, const QString &why) const;

private:
    void need(qint64 count, const char *item, const char *what) const;
    double wholeNumber(const char *item, double lowest, double highest);

    QByteArrayView m_stream;
    qsizetype m_pos = 0;
    KeyCursor m_keys;
    QString m_streamName;
    StreamPlace m_place;
};

// Appends items to a buffer. Plain data that cannot be written as the
// items need (a text too long for its length word, a value that does not
// fit its slot, keys past the image) throws DefinitionError: an item is
// never left out or cut short.
class StreamWriter {
public:
    explicit StreamWriter(QByteArrayView keyImage = {});

    void valueSlot(SlotType type, double value, const char *item);
    void definitionString(const QByteArray &text, const char *item);
    void designString(const QByteArray &text, const char *item);
    void embeddedFile(const QByteArray &file, const char *item);

    const QByteArray &bytes() const { return m_out; }

    StreamPlace &place() { return m_place; }
    [[noreturn]] void fail(const char *item, const QString &why) const;

private:
    QByteArray m_out;
    KeyCursor m_keys;
    StreamPlace m_place;
};

} // namespace definition
