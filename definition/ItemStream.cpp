#include "definition/ItemStream.h"

#include "definition/DefinitionError.h"
#include "platform/Rounding.h"

#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace definition {

namespace {

QString typeName(SlotType type)
{
    switch (type) {
    case SlotType::Integer: return QStringLiteral("Integer");
    case SlotType::Long: return QStringLiteral("Long");
    case SlotType::Single: return QStringLiteral("Single");
    case SlotType::Boolean: return QStringLiteral("Boolean");
    case SlotType::Byte: return QStringLiteral("Byte");
    }
    return QString::number(int(type));
}

} // namespace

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

// --- reading -------------------------------------------------------------

StreamReader::StreamReader(QByteArrayView stream, QByteArrayView keyImage, QString streamName)
    : m_stream(stream), m_keys(keyImage), m_streamName(std::move(streamName))
{
}

void StreamReader::fail(const char *item, const QString &why) const
{
    throw DefinitionError(QStringLiteral("The %1 is damaged: %2: %3 (at byte %4 of %5).")
                              .arg(m_streamName, m_place.describe(item), why)
                              .arg(m_pos)
                              .arg(m_stream.size()));
}

void StreamReader::need(qint64 count, const char *item, const char *what) const
{
    if (count > remaining())
        fail(item, QStringLiteral("%1 of %2 bytes runs past the end, where %3 bytes are left")
                       .arg(QLatin1String(what))
                       .arg(count)
                       .arg(remaining()));
}

ValueSlot StreamReader::valueSlot(const char *item)
{
    need(ValueSlotSize, item, "a value");
    const char *p = m_stream.data() + m_pos;
    const quint16 type = qFromLittleEndian<quint16>(p);
    ValueSlot slot;
    slot.Type = SlotType(type);
    switch (slot.Type) {
    case SlotType::Integer: slot.Value = qFromLittleEndian<qint16>(p + 2); break;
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
    const double value = slot.Type == SlotType::Single ? platform::RoundHalfEven(slot.Value) : slot.Value;
    if (!(value >= lowest && value <= highest)) {
        m_pos -= ValueSlotSize; // name the slot itself in the message
        fail(item, QStringLiteral("the %1 value %2 is outside %3 to %4")
                       .arg(typeName(slot.Type))
                       .arg(slot.Value)
                       .arg(lowest, 0, 'f', 0)
                       .arg(highest, 0, 'f', 0));
    }
    return value;
}

QByteArray StreamReader::definitionString(const char *item)
{
    need(2, item, "a text's length");
    const std::optional<quint8> key = m_keys.next();
    if (!key)
        fail(item, QStringLiteral("the text's length key lies at byte %1, past the engine image of %2 bytes")
                       .arg(m_keys.position())
                       .arg(m_keys.imageLength()));
    const int stored = qFromLittleEndian<qint16>(m_stream.data() + m_pos);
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
    need(4, item, "a file's length");
    const qint32 lastIndex = qFromLittleEndian<qint32>(m_stream.data() + m_pos);
    if (lastIndex < -1)
        fail(item, QStringLiteral("a file whose last index is %1").arg(lastIndex));
    const qint64 length = qint64(lastIndex) + 1;
    need(4 + length, item, "a file");
    QByteArray file(m_stream.data() + m_pos + 4, qsizetype(length));
    m_pos += 4 + qsizetype(length);
    return file;
}

// --- writing -------------------------------------------------------------

StreamWriter::StreamWriter(QByteArrayView keyImage) : m_keys(keyImage) {}

void StreamWriter::fail(const char *item, const QString &why) const
{
    throw DefinitionError(QStringLiteral("The application definition cannot be written: %1: %2.")
                              .arg(m_place.describe(item), why));
}

void StreamWriter::valueSlot(SlotType type, double value, const char *item)
{
    char slot[ValueSlotSize] = {};
    qToLittleEndian(quint16(type), slot);
    auto wholeIn = [&](double lowest, double highest) {
        if (!(value >= lowest && value <= highest) || std::trunc(value) != value)
            fail(item, QStringLiteral("the value %1 does not fit a %2 slot").arg(value).arg(typeName(type)));
    };
    switch (type) {
    case SlotType::Integer:
        wholeIn(-32768, 32767);
        qToLittleEndian(qint16(value), slot + 2);
        break;
    case SlotType::Boolean: qToLittleEndian(qint16(value != 0 ? -1 : 0), slot + 2); break;
    case SlotType::Long:
        wholeIn(-2147483648.0, 2147483647.0);
        qToLittleEndian(qint32(value), slot + 2);
        break;
    case SlotType::Single: {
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
    }
    m_out.append(slot, ValueSlotSize);
}

void StreamWriter::definitionString(const QByteArray &text, const char *item)
{
    const std::optional<quint8> key = m_keys.next();
    if (!key)
        fail(item, QStringLiteral("the text's length key would lie at byte %1, past the engine image of %2 bytes; "
                                  "the design has more texts than the image holds keys for")
                       .arg(m_keys.position())
                       .arg(m_keys.imageLength()));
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

void StreamWriter::designString(const QByteArray &text, const char *item)
{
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
    qToLittleEndian(qint32(file.size() - 1), word);
    m_out.append(word, 4);
    m_out.append(file);
}

} // namespace definition
