#pragma once

// Internal: the two sides of the item lists. Every section of the
// definition and of a report block is written once, as a function template
// over an ItemReader or an ItemWriter, so reading and writing can never
// disagree on the order or the kinds of the items. A section reads into
// its plain data through ItemReader and writes from it through ItemWriter.

#include "definition/DefinitionError.h"
#include "definition/ItemStream.h"
#include "definition/TextScramble.h"
#include "definition/ValueBounds.h"
#include "platform/Codec.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace definition::io {

class ItemReader {
public:
    ItemReader(StreamReader &stream, const TextScramble &scramble) : m_s(stream), m_scramble(scramble) {}

    // A value slot, converted to the member's type: the slot type given is
    // the one the writer uses; a reader takes any type that converts.
    void slot(qint16 &v, SlotType, const char *item) { v = m_s.int16(item); }
    void slot(qint32 &v, SlotType, const char *item) { v = m_s.int32(item); }
    void slot(quint8 &v, SlotType, const char *item) { v = m_s.byte(item); }
    void slot(float &v, SlotType, const char *item) { v = m_s.single(item); }
    void slot(bool &v, SlotType, const char *item) { v = m_s.boolean(item); }

    // A Single of a bounded kind (ValueBounds.h): one that is no finite
    // number is damage; one outside its bounds is brought to the nearer.
    void single(float &v, SingleBounds bounds, const char *item)
    {
        v = std::clamp(m_s.single(item), bounds.lowest, bounds.highest);
    }
    // A box's stored length, a Long: brought into 0 to MaxTextLength.
    void textLength(qint32 &v, const char *item) { v = std::clamp(m_s.int32(item), 0, MaxTextLength); }

    void text(QString &v, const char *item) { v = platform::FromCodePage(m_s.definitionString(item)); }
    void scrambledText(QString &v, const char *item)
    {
        const QByteArray stored = m_s.definitionString(item);
        v = platform::FromCodePage(m_scramble.Unscramble ? m_scramble.Unscramble(stored) : stored);
    }
    void designText(QString &v, const char *item) { v = platform::FromCodePage(m_s.designString(item)); }
    void file(QByteArray &v, const char *item) { v = m_s.embeddedFile(item); }

    // A count of objects numbered from firstIndex (0 or 1): the count item
    // holds the highest index, firstIndex - 1 for none. Out of range is
    // damage; in range sizes the list.
    // leastBytesEach: what one entry takes at the least, so that a count
    // the rest of the stream cannot hold is refused before the list is made.
    template <class T>
    void count(std::vector<T> &list, int firstIndex, int highestIndex, SlotType, const char *item,
               qint64 leastBytesEach = 0)
    {
        const qint32 n = m_s.int32(item);
        if (n < firstIndex - 1 || n > highestIndex)
            m_s.fail(item, QStringLiteral("the count %1 is outside %2 to %3").arg(n).arg(firstIndex - 1).arg(highestIndex));
        if (qint64(n - firstIndex + 1) * leastBytesEach > m_s.remaining())
            m_s.fail(item, QStringLiteral("the count %1 is more than the rest of the stream holds").arg(n));
        list.assign(size_t(n - firstIndex + 1), T{});
    }

    // The "visible" mark that starts every report entry: always true in a
    // written block. A hidden entry has no agreed length, so it is refused.
    void visibleMark(const char *item)
    {
        if (!m_s.boolean(item))
            m_s.fail(item, QStringLiteral("an entry marked hidden"));
    }

    void section(const QString &name) { m_s.place().setSection(name); }
    void object(const char *kind, int index) { m_s.place().setObject(kind, index); }
    [[noreturn]] void fail(const char *item, const QString &why) { m_s.fail(item, why); }

private:
    StreamReader &m_s;
    const TextScramble &m_scramble;
};

class ItemWriter {
public:
    ItemWriter(StreamWriter &stream, const TextScramble &scramble) : m_s(stream), m_scramble(scramble) {}

    // A Boolean slot stores true as -1; a flag written into another type
    // (a chart flag as Byte) stores true as 1.
    template <class T> void slot(const T &v, SlotType type, const char *item) { m_s.valueSlot(type, double(v), item); }
    // Written as it stands (a reader brings it inside its bounds), but a
    // value that is no finite number would only make a damaged definition.
    void single(const float &v, SingleBounds, const char *item)
    {
        if (!std::isfinite(v))
            m_s.fail(item, QStringLiteral("the value %1 is not a finite number").arg(v));
        m_s.valueSlot(SlotType::Single, v, item);
    }
    void textLength(const qint32 &v, const char *item) { m_s.valueSlot(SlotType::Long, v, item); }

    void text(const QString &v, const char *item) { m_s.definitionString(m_s.codePageText(v, item), item); }
    void scrambledText(const QString &v, const char *item)
    {
        const QByteArray plain = m_s.codePageText(v, item);
        m_s.definitionString(m_scramble.Scramble ? m_scramble.Scramble(plain) : plain, item);
    }
    void designText(const QString &v, const char *item) { m_s.designString(m_s.codePageText(v, item), item); }
    void file(const QByteArray &v, const char *item) { m_s.embeddedFile(v, item); }

    template <class T>
    void count(const std::vector<T> &list, int firstIndex, int highestIndex, SlotType type, const char *item,
               qint64 = 0)
    {
        const qint64 n = qint64(list.size()) + firstIndex - 1;
        if (n > highestIndex)
            m_s.fail(item, QStringLiteral("%1 entries are more than the %2 the kind allows")
                               .arg(list.size())
                               .arg(highestIndex - firstIndex + 1));
        m_s.valueSlot(type, double(n), item);
    }

    void visibleMark(const char *item) { m_s.valueSlot(SlotType::Boolean, -1, item); }

    void section(const QString &name) { m_s.place().setSection(name); }
    void object(const char *kind, int index) { m_s.place().setObject(kind, index); }
    [[noreturn]] void fail(const char *item, const QString &why) { m_s.fail(item, why); }

private:
    StreamWriter &m_s;
    const TextScramble &m_scramble;
};

} // namespace definition::io
