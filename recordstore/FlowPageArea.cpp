/*
 * Writes the flow page's free labels and pictures into a record at a 1-based offset and reads them
 * back. AreaWriter and AreaReader both take 1-based positions. The reader checks every range
 * against the record's size and throws ErrInputPastEnd, so a damaged count or length fails before
 * anything is allocated. WriteFlowPageArea writes entries while they fit and only then fills in
 * the two counts, which ReadFlowPageArea uses to walk the same layout.
 */
#include "recordstore/FlowPageArea.h"

#include "recordstore/DataSet.h"
#include "recordstore/ValuePacking.h"

#include "platform/RuntimeError.h"

#include <QtEndian>

namespace recordstore {

namespace {

// Four single bytes, the caption length and three numbers: 4 + 4 + 12. The caption adds its own
// length.
constexpr int LabelFixedBytes = 20;
// A page byte and six 32-bit numbers: 1 + 24.
constexpr int PictureBytes = 25;

// Writes at 1-based positions of the record.
class AreaWriter {
public:
    explicit AreaWriter(QByteArray &record) : m_record(record) {}
    void byte(int pos, int value) { m_record[pos - 1] = char(value & 0xFF); }
    void number(int pos, qint32 value)
    {
        // The four bytes are written in place when all of them lie inside the record; otherwise
        // the write goes through QByteArray::replace.
        if (pos >= 1 && pos - 1 + 4 <= m_record.size())
            qToLittleEndian<qint32>(value, m_record.data() + pos - 1);
        else
            m_record.replace(pos - 1, 4, BytesFromLong(value));
    }
    void bytes(int pos, const QByteArray &b) { m_record.replace(pos - 1, b.size(), b); }

private:
    QByteArray &m_record;
};

// Reads at 1-based positions, refusing anything past the record's end.
class AreaReader {
public:
    explicit AreaReader(QByteArrayView record) : m_record(record) {}
    void need(qint64 pos, qint64 length) const
    {
        // For a 100-byte record, pos 98 with length 4 would end at byte 101 and throws; a negative
        // length throws too.
        if (pos < 1 || length < 0 || pos - 1 + length > m_record.size())
            throw platform::RuntimeError(ErrInputPastEnd, QStringLiteral("flow page area"));
    }
    int byte(qint64 pos) const
    {
        need(pos, 1);
        return static_cast<unsigned char>(m_record[pos - 1]);
    }
    qint32 number(qint64 pos) const
    {
        need(pos, 4);
        return LongFromBytes(m_record.sliced(pos - 1, 4));
    }
    QByteArray bytes(qint64 pos, qint64 length) const
    {
        need(pos, length);
        return m_record.sliced(pos - 1, length).toByteArray();
    }
    // A count of entries of at least entryBytes each that follow it: one
    // the record cannot hold is damage, found before anything is allocated.
    qint32 count(qint64 pos, qint64 entryBytes) const
    {
        const qint32 n = number(pos);
        // A negative count asks for length -1, which need refuses. A count of three pictures asks
        // for 75 bytes after the count.
        need(pos + 4, n < 0 ? -1 : qint64(n) * entryBytes);
        return n;
    }

private:
    QByteArrayView m_record;
};

} // namespace

qint64 FlowAreaBytes(int labels, qint64 captionBytes, int pictures)
{
    // Eight bytes go to the two counts. Two labels with 10 caption bytes between them plus one
    // picture take 8 + 40 + 10 + 25 = 83.
    return 8 + qint64(labels) * LabelFixedBytes + captionBytes + qint64(pictures) * PictureBytes;
}

int FlowStyle(bool bold, bool italic, bool underline)
{
    // Each flag is one decimal digit, so bold with underline gives 101.
    return (bold ? 1 : 0) + (italic ? 10 : 0) + (underline ? 100 : 0);
}

// Each decimal digit is tested for exactly 1, so any other digit reads as off.
void DecodeFlowStyle(int style, bool *bold, bool *italic, bool *underline)
{
    *bold = style % 10 == 1;
    *italic = style / 10 % 10 == 1;
    *underline = style / 100 % 10 == 1;
}

FlowWriteCount WriteFlowPageArea(QByteArray &record, int areaOffset, const FlowPageArea &area)
{
    const qint64 length = record.size();
    AreaWriter w(record);
    FlowWriteCount count;

    // Labels start after the label count, which is written once the loop knows how many fitted.
    qint64 q = areaOffset + 4;
    for (const FlowLabelEntry &label : area.labels) {
        // With 1-based positions the entry runs from q to q + 19 + n and the picture count after
        // it to q + 23 + n, which must not pass length. The first label that does not fit ends the
        // labels, and later shorter ones are not tried.
        const qint64 n = label.caption.size();
        if (q + n + 23 > length) // the entry and the picture count after it
            break;
        w.byte(int(q), label.page);
        w.byte(int(q + 1), label.style);
        w.byte(int(q + 2), label.fontSize);
        w.byte(int(q + 3), label.alignment);
        w.number(int(q + 4), qint32(n));
        w.bytes(int(q + 8), label.caption);
        w.number(int(q + 8 + n), label.foreColor);
        w.number(int(q + 12 + n), label.left);
        w.number(int(q + 16 + n), label.top);
        q += LabelFixedBytes + n;
        ++count.labels;
    }
    w.number(areaOffset, count.labels);

    // Pictures start after the picture count at q, which is written last for the same reason as
    // the label count.
    qint64 r = q + 4;
    for (const FlowPictureEntry &picture : area.pictures) {
        if (r + PictureBytes > length)
            break;
        // The page is kept as a digit character, which ReadFlowPageArea turns back into a number.
        w.byte(int(r), '0' + picture.page);
        w.number(int(r + 1), picture.left);
        w.number(int(r + 5), picture.top);
        w.number(int(r + 9), picture.width);
        w.number(int(r + 13), picture.height);
        w.number(int(r + 17), picture.pictureNumber);
        w.number(int(r + 21), picture.recordRef);
        r += PictureBytes;
        ++count.pictures;
    }
    w.number(int(q), count.pictures);
    return count;
}

FlowPageArea ReadFlowPageArea(QByteArrayView record, int areaOffset)
{
    const AreaReader rd(record);
    FlowPageArea area;

    // count checks that every label's fixed bytes fit before reserve allocates.
    const qint32 labels = rd.count(areaOffset, LabelFixedBytes);
    qint64 q = qint64(areaOffset) + 4;
    area.labels.reserve(size_t(labels));
    for (qint32 k = 0; k < labels; ++k) {
        FlowLabelEntry label;
        label.page = rd.byte(q);
        label.style = rd.byte(q + 1);
        label.fontSize = rd.byte(q + 2);
        label.alignment = rd.byte(q + 3);
        const qint32 n = rd.number(q + 4);
        // The caption and the three numbers after it are checked together before slicing; a
        // negative caption length makes bytes() throw.
        rd.need(q + 8, qint64(n) + 12);
        label.caption = rd.bytes(q + 8, n);
        label.foreColor = rd.number(q + 8 + n);
        label.left = rd.number(q + 12 + n);
        label.top = rd.number(q + 16 + n);
        area.labels.push_back(std::move(label));
        q += LabelFixedBytes + n;
    }

    const qint32 pictures = rd.count(q, PictureBytes);
    qint64 r = q + 4;
    area.pictures.reserve(size_t(pictures));
    for (qint32 k = 0; k < pictures; ++k) {
        FlowPictureEntry picture;
        const int digit = rd.byte(r);
        // A page byte that is not a digit reads as page 0.
        picture.page = digit >= '0' && digit <= '9' ? digit - '0' : 0;
        picture.left = rd.number(r + 1);
        picture.top = rd.number(r + 5);
        picture.width = rd.number(r + 9);
        picture.height = rd.number(r + 13);
        picture.pictureNumber = rd.number(r + 17);
        picture.recordRef = rd.number(r + 21);
        area.pictures.push_back(picture);
        r += PictureBytes;
    }
    return area;
}

} // namespace recordstore
