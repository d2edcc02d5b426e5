/*
 * Reads and writes the items laid out in ItemStream.h. StreamReader walks a byte view with a
 * position, checks each length through need() before copying, and throws DefinitionError with a
 * message built from its StreamPlace. StreamWriter appends to m_out and encodes every value slot
 * through encodeSlot(), so valueSlot() and rewriteSlot() give the same bytes. Both sides draw one
 * length key from their KeyCursor for each definition string, so strings must be read in the order
 * they were written. Design streams differ in how an embedded file's length is stored and in
 * reading empty values past the end.
 */
#include "definition/ItemStream.h"

#include "definition/DefinitionError.h"
#include "platform/Codec.h"
#include "platform/Rounding.h"

#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace definition {

namespace {

// Names a slot type for messages. The type comes from a raw word cast to SlotType, so a code
// outside the enum falls through to its number.
QString typeName(SlotType type)
{
    switch (type) {
    case SlotType::Empty: return QStringLiteral("empty");
    case SlotType::Integer: return QStringLiteral("Integer");
    case SlotType::Long: return QStringLiteral("Long");
    case SlotType::Single: return QStringLiteral("Single");
    case SlotType::Boolean: return QStringLiteral("Boolean");
    case SlotType::Byte: return QStringLiteral("Byte");
    }
    return QString::number(int(type));
}

// The bytes a slot's value takes after its type word; -1 for a type no
// stream holds.
int ValueWidth(quint16 type)
{
    // For example, type word 3 (Long) gives 4, so a design file's last slot needs 2 + 4 = 6 bytes;
    // an unknown code gives -1, which the caller treats as 0.
    switch (SlotType(type)) {
    case SlotType::Empty: return 0;
    case SlotType::Integer:
    case SlotType::Boolean: return 2;
    case SlotType::Long:
    case SlotType::Single: return 4;
    case SlotType::Byte: return 1;
    }
    return -1;
}

} // namespace

// Leaves out every part that is not set: with a section but no object, "labels" and item "caption"
// give "labels, caption".
QString StreamPlace::describe(const char *item) const
{
    QStringList parts;
    if (!m_section.isEmpty())
        parts << m_section;
    if (m_kind)
        parts << QStringLiteral("%1 %2").arg(QLatin1String(m_kind)).arg(m_index);
    if (item && *item)
        parts << QLatin1String(item);
    return parts.join(QStringLiteral(", "));
}

// The name given wins over kind and number; a ChangedText whose Kind is null is named by its
// section, so "labels (caption)".
QString ChangedText::describe(const QString &objectName) const
{
    QString object = objectName;
    if (object.isEmpty())
        object = Kind ? QStringLiteral("%1 %2").arg(QLatin1String(Kind)).arg(Index) : Section;
    return Item && *Item ? QStringLiteral("%1 (%2)").arg(object, QLatin1String(Item)) : object;
}

// --- reading -------------------------------------------------------------

StreamReader::StreamReader(QByteArrayView stream, QByteArrayView keyImage, QString streamName, StreamFormat format)
    : m_stream(stream), m_keys(keyImage), m_streamName(std::move(streamName)), m_format(format),
      m_endReadsEmpty(format == StreamFormat::Design)
{
}

// No key image is passed, and m_endReadsEmpty starts true because the constructor sets it from the
// Design format.
StreamReader StreamReader::Design(QByteArrayView stream, QString streamName)
{
    return StreamReader(stream, {}, std::move(streamName), StreamFormat::Design);
}

bool StreamReader::readsEmptyHere() const
{
    // m_pos can go past the stream's size, because every empty read still moves it on by the
    // item's full size.
    return m_endReadsEmpty && m_pos >= m_stream.size();
}

void StreamReader::fail(const char *item, const QString &why) const
{
    throw DefinitionError(QStringLiteral("The %1 is damaged: %2: %3 (at byte %4 of %5).")
                              .arg(m_streamName, m_place.describe(item), why)
                              .arg(qMin<qint64>(m_pos, m_stream.size()))
                              .arg(m_stream.size()));
}

// Once empty reads have moved past the end, remaining() is negative, so any later need() fails;
// the message shows 0 bytes left rather than a negative count.
void StreamReader::need(qint64 count, const char *item, const char *what) const
{
    // Past the end, a design file's missing slots read empty: none are left.
    if (count > remaining())
        fail(item, QStringLiteral("%1 of %2 bytes runs past the end, where %3 bytes are left")
                       .arg(QLatin1String(what))
                       .arg(count)
                       .arg(qMax<qint64>(remaining(), 0)));
}

ValueSlot StreamReader::valueSlot(const char *item)
{
    // The position still moves 16 bytes, so later items sit where they would in a full file.
    if (readsEmptyHere()) {
        m_pos += ValueSlotSize;
        return ValueSlot{SlotType::Empty, 0};
    }
    // Only a design file's last slot may be short. For example, with 6 bytes left and type Long,
    // need(6) passes and the 4-byte value is read. Afterward m_pos is 10 bytes past the end, so
    // every later item reads empty.
    if (m_format == StreamFormat::Design && remaining() < ValueSlotSize) {
        // The file's last slot: its value must be whole, the zeros may be missing.
        need(2, item, "a value's type");
        const int width = ValueWidth(qFromLittleEndian<quint16>(m_stream.data() + m_pos));
        need(2 + qMax(width, 0), item, "a value");
    } else {
        need(ValueSlotSize, item, "a value");
    }
    const char *p = m_stream.data() + m_pos;
    const quint16 type = qFromLittleEndian<quint16>(p);
    ValueSlot slot;
    slot.Type = SlotType(type);
    switch (slot.Type) {
    case SlotType::Empty:
        // A type word of 0 read from the bytes is accepted only in design streams; in a definition
        // it is an unknown type.
        if (m_format != StreamFormat::Design)
            fail(item, QStringLiteral("a value of unknown type %1").arg(type));
        break;
    case SlotType::Integer: slot.Value = qFromLittleEndian<qint16>(p + 2); break;
    // Any nonzero word counts as true and becomes -1, so a Boolean read back always equals one
    // that was written.
    case SlotType::Boolean: slot.Value = qFromLittleEndian<qint16>(p + 2) != 0 ? -1 : 0; break;
    case SlotType::Long: slot.Value = qFromLittleEndian<qint32>(p + 2); break;
    case SlotType::Single: {
        const quint32 bits = qFromLittleEndian<quint32>(p + 2);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        slot.Value = f;
        break;
    }
    case SlotType::Byte: slot.Value = quint8(p[2]); break;
    default: fail(item, QStringLiteral("a value of unknown type %1").arg(type));
    }
    m_pos += ValueSlotSize;
    return slot;
}

double StreamReader::wholeNumber(const char *item, double lowest, double highest)
{
    const ValueSlot slot = valueSlot(item);
    // A Single is rounded before the range check: 2.5 gives 2 and 3.5 gives 4. The other types are
    // already whole.
    const double value = slot.Type == SlotType::Single ? platform::RoundHalfEven(slot.Value) : slot.Value;
    // The test is written in negated form so that a NaN, which fails every comparison, is refused
    // as well.
    if (!(value >= lowest && value <= highest)) {
        // Steps back so the byte offset in the message is where the slot starts, not where it
        // ends.
        m_pos -= ValueSlotSize; // name the slot itself in the message
        fail(item, QStringLiteral("the %1 value %2 is outside %3 to %4")
                       .arg(typeName(slot.Type))
                       .arg(slot.Value)
                       .arg(lowest, 0, 'f', 0)
                       .arg(highest, 0, 'f', 0));
    }
    return value;
}

float StreamReader::single(const char *item)
{
    const ValueSlot slot = valueSlot(item);
    // Every slot type's value fits a float; a Single's converts exactly.
    if (!std::isfinite(slot.Value)) {
        m_pos -= ValueSlotSize; // name the slot itself in the message
        fail(item, QStringLiteral("the %1 value %2 is not a finite number").arg(typeName(slot.Type)).arg(slot.Value));
    }
    return float(slot.Value);
}

QByteArray StreamReader::definitionString(const char *item)
{
    need(2, item, "a text's length");
    const std::optional<quint8> key = m_keys.next();
    if (!key)
        fail(item, QStringLiteral("there is no engine image to take the text's length key from"));
    const int stored = qFromLittleEndian<qint16>(m_stream.data() + m_pos);
    // For example, a stored word of 40 with key 12 gives 28 text bytes.
    const int length = stored - *key;
    if (length < 0)
        fail(item, QStringLiteral("the text's length word %1 is below its key %2").arg(stored).arg(*key));
    need(2 + qint64(length), item, "a text");
    QByteArray text(m_stream.data() + m_pos + 2, length);
    m_pos += 2 + length;
    return text;
}

QByteArray StreamReader::designString(const char *item)
{
    if (readsEmptyHere()) {
        m_pos += 2;
        return {};
    }
    need(2, item, "a text's length");
    const int length = qFromLittleEndian<qint16>(m_stream.data() + m_pos);
    if (length < 0)
        fail(item, QStringLiteral("a text of length %1").arg(length));
    need(2 + qint64(length), item, "a text");
    QByteArray text(m_stream.data() + m_pos + 2, length);
    m_pos += 2 + length;
    return text;
}

QByteArray StreamReader::embeddedFile(const char *item)
{
    if (readsEmptyHere()) {
        m_pos += 4;
        return {};
    }
    need(4, item, "a file's length");
    // A design file stores the length N itself, while a definition stores N - 1: a word of -1 is
    // the empty file, and 99 means 100 bytes.
    if (m_format == StreamFormat::Design) {
        const qint32 length = qFromLittleEndian<qint32>(m_stream.data() + m_pos);
        if (length < 0)
            fail(item, QStringLiteral("a file of length %1").arg(length));
        need(4 + qint64(length), item, "a file");
        QByteArray file(m_stream.data() + m_pos + 4, length);
        m_pos += 4 + length;
        return file;
    }
    const qint32 lastIndex = qFromLittleEndian<qint32>(m_stream.data() + m_pos);
    if (lastIndex < -1)
        fail(item, QStringLiteral("a file whose last index is %1").arg(lastIndex));
    // The addition is done in qint64, so a last index of 2147483647 cannot overflow; need() then
    // refuses that length against the stream.
    const qint64 length = qint64(lastIndex) + 1;
    need(4 + length, item, "a file");
    QByteArray file(m_stream.data() + m_pos + 4, qsizetype(length));
    m_pos += 4 + qsizetype(length);
    return file;
}

// Unlike the other items, raw bytes never read as empty past the end; a count that runs past the
// end fails.
QByteArray StreamReader::rawBytes(qint64 count, const char *item)
{
    if (count < 0)
        fail(item, QStringLiteral("%1 bytes").arg(count));
    need(count, item, "a run of bytes");
    QByteArray bytes(m_stream.data() + m_pos, qsizetype(count));
    m_pos += qsizetype(count);
    return bytes;
}

// --- writing -------------------------------------------------------------

StreamWriter::StreamWriter(QByteArrayView keyImage, StreamFormat format, QString streamName)
    : m_keys(keyImage), m_format(format), m_streamName(std::move(streamName))
{
}

StreamWriter StreamWriter::Design(QString streamName)
{
    return StreamWriter({}, StreamFormat::Design, std::move(streamName));
}

void StreamWriter::fail(const char *item, const QString &why) const
{
    throw DefinitionError(QStringLiteral("The %1 cannot be written: %2: %3.")
                              .arg(m_streamName, m_place.describe(item), why));
}

void StreamWriter::valueSlot(SlotType type, double value, const char *item)
{
    // Zero-filling first gives the padding after the value that every slot carries up to byte 16.
    char slot[ValueSlotSize] = {};
    encodeSlot(slot, type, value, item);
    // Grown and copied into straight: an append of a few bytes pays a
    // general insertion's checks, and a definition holds millions of slots.
    const qsizetype at = m_out.size();
    m_out.resize(at + ValueSlotSize);
    std::memcpy(m_out.data() + at, slot, ValueSlotSize);
}

void StreamWriter::rewriteSlot(qsizetype position, SlotType type, double value, const char *item)
{
    // The whole slot must lie inside what was written: with 48 bytes written, position 32 passes
    // and 33 fails.
    if (position < 0 || position > m_out.size() - ValueSlotSize)
        fail(item, QStringLiteral("no slot was written at byte %1").arg(position));
    char slot[ValueSlotSize] = {};
    encodeSlot(slot, type, value, item);
    std::memcpy(m_out.data() + position, slot, ValueSlotSize);
}

void StreamWriter::encodeSlot(char *slot, SlotType type, double value, const char *item) const
{
    qToLittleEndian(quint16(type), slot);
    auto wholeIn = [&](double lowest, double highest) {
        // The negated test refuses NaN, and the trunc test refuses fractions, so 2.5 in an Integer
        // slot fails rather than being cut to 2.
        if (!(value >= lowest && value <= highest) || std::trunc(value) != value)
            fail(item, QStringLiteral("the value %1 does not fit a %2 slot").arg(value).arg(typeName(type)));
    };
    switch (type) {
    case SlotType::Integer:
        wholeIn(-32768, 32767);
        qToLittleEndian(qint16(value), slot + 2);
        break;
    // Any nonzero value is stored as -1, so a bool true that arrives as 1.0 is still written as
    // -1.
    case SlotType::Boolean: qToLittleEndian(qint16(value != 0 ? -1 : 0), slot + 2); break;
    case SlotType::Long:
        wholeIn(-2147483648.0, 2147483647.0);
        qToLittleEndian(qint32(value), slot + 2);
        break;
    case SlotType::Single: {
        // Only a finite value beyond the float range is refused; a NaN or an infinity is encoded
        // as it stands.
        if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max())
            fail(item, QStringLiteral("the value %1 does not fit a Single slot").arg(value));
        const float f = float(value);
        quint32 bits;
        std::memcpy(&bits, &f, sizeof bits);
        qToLittleEndian(bits, slot + 2);
        break;
    }
    case SlotType::Byte:
        wholeIn(0, 255);
        slot[2] = char(quint8(value));
        break;
    // The type word is already in the buffer, but the throw means the slot is never appended.
    case SlotType::Empty: fail(item, QStringLiteral("the empty value is never written"));
    }
}

void StreamWriter::definitionString(const QByteArray &text, const char *item)
{
    const std::optional<quint8> key = m_keys.next();
    if (!key)
        fail(item, QStringLiteral("there is no engine image to take the text's length key from"));
    // For example, a 100-byte text with key 200 stores 300. A text fits only while its length is
    // at most 32767 minus its key.
    const qint64 stored = qint64(text.size()) + *key;
    if (stored > std::numeric_limits<qint16>::max())
        fail(item, QStringLiteral("a text of %1 characters is longer than its length word can hold (%2)")
                       .arg(text.size())
                       .arg(std::numeric_limits<qint16>::max() - *key));
    char word[2];
    qToLittleEndian(qint16(stored), word);
    m_out.append(word, 2);
    m_out.append(text);
}

QByteArray StreamWriter::codePageText(QStringView text, const char *item)
{
    // One output byte is made for each UTF-16 unit. When the conversion returns a count above 0,
    // the text is recorded at the current place and item.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    if (platform::ToCodePageInto(text, bytes.data()) > 0)
        m_changed.push_back(ChangedText{m_place.section(), m_place.kind(), m_place.index(), item});
    return bytes;
}

void StreamWriter::designString(const QByteArray &text, const char *item)
{
    // A design string has no key, so the whole signed 16-bit range up to 32767 is open to the
    // text.
    if (text.size() > std::numeric_limits<qint16>::max())
        fail(item, QStringLiteral("a text of %1 characters is longer than its length word can hold").arg(text.size()));
    char word[2];
    qToLittleEndian(qint16(text.size()), word);
    m_out.append(word, 2);
    m_out.append(text);
}

void StreamWriter::embeddedFile(const QByteArray &file, const char *item)
{
    if (file.size() > std::numeric_limits<qint32>::max())
        fail(item, QStringLiteral("a file of %1 bytes is too large to embed").arg(file.size()));
    char word[4];
    qToLittleEndian(qint32(m_format == StreamFormat::Design ? file.size() : file.size() - 1), word);
    m_out.append(word, 4);
    m_out.append(file);
}

} // namespace definition
