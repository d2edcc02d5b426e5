/*
 * Serializes a BuildJournal as a mark followed by length-prefixed parts: settings layout, carried
 * settings, records layout, next layout, data file identity, file parts, records note and other
 * layouts. Reading accepts both marks, and the first format ends after the data part. Layouts are
 * kept as program bytes with their images dropped, keyed from a fixed image, and read back with
 * DefinitionScramble. A layout that fails either way becomes unknown. SettingsItemsDigest
 * separately hashes a settings file's tagged texts.
 */
#include "designer/builder/BuildJournal.h"

#include "definition/DefinitionCodec.h"
#include "definition/DefinitionError.h"
#include "designer/builder/ProgramFile.h"
#include "recordstore/SettingsFile.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <limits>

namespace designer {

namespace {

const QByteArray Mark = QByteArrayLiteral("Formacet build 2");
const QByteArray FirstMark = QByteArrayLiteral("Formacet build 1");
constexpr quint32 SameAsBefore = 0xFFFFFFFF;

// The image a kept definition's length keys are taken from.
const QByteArray &KeyImage()
{
    // A fixed 2048-byte pattern, byte i being (i * 37 + 11) & 0xFF (byte 0 is 11, byte 1 is 48),
    // so writer and reader derive the same length keys without an engine image.
    static const QByteArray image = [] {
        QByteArray bytes(2048, Qt::Uninitialized);
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 37 + 11) & 0xFF);
        return bytes;
    }();
    return image;
}

QByteArray KeptDefinition(const std::optional<definition::AppDefinition> &d)
{
    if (!d)
        return {};
    // The copy drops every picture's image and the tile, so the journal holds only layout while
    // the caller's definition is untouched.
    definition::AppDefinition kept = *d;
    for (definition::Picture &p : kept.Pictures) {
        p.ImageFile.clear();
        p.ImageBytes.clear();
    }
    kept.Tail.TileFileName.clear();
    kept.Tail.TileBytes.clear();
    try {
        return ProgramBytes(kept, KeyImage());
    } catch (const definition::DefinitionError &) {
        return {}; // kept as unknown: the carry then takes the new design's
    }
}

std::optional<definition::AppDefinition> DefinitionKept(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    try {
        return definition::ReadDefinition(bytes, DefinitionScramble());
    } catch (const definition::DefinitionError &) {
        return std::nullopt;
    }
}

void PutPart(QByteArray &out, const QByteArray &part)
{
    char length[4];
    // Each part is its size as 4 little-endian bytes, then the bytes; an empty part is four zero
    // bytes.
    qToLittleEndian<quint32>(quint32(part.size()), length);
    out.append(length, 4);
    out.append(part);
}

class PartReader {
public:
    // Both marks have the same length, so starting after Mark skips either one.
    explicit PartReader(const QByteArray &bytes, qsizetype from = Mark.size()) : m_bytes(bytes), m_at(from) {}

    // The next part; sameAsBefore set for that mark. False when the bytes end first.
    bool next(QByteArray &part, bool *sameAsBefore = nullptr)
    {
        if (m_bytes.size() - m_at < 4)
            return false;
        const quint32 n = qFromLittleEndian<quint32>(m_bytes.constData() + m_at);
        m_at += 4;
        if (sameAsBefore)
            *sameAsBefore = n == SameAsBefore;
        // The same-as-before mark carries no bytes. It counts as a part only where the caller
        // passes sameAsBefore; anywhere else the read fails.
        if (n == SameAsBefore) {
            part.clear();
            return sameAsBefore != nullptr;
        }
        // The comparison is done in 64 bits so a length near 4 GiB cannot wrap past the remaining
        // byte count.
        if (qint64(n) > m_bytes.size() - m_at)
            return false;
        part = m_bytes.mid(m_at, qsizetype(n));
        m_at += qsizetype(n);
        return true;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    const QByteArray &m_bytes;
    qsizetype m_at;
};

} // namespace

QByteArray WriteBuildJournal(const BuildJournal &journal)
{
    QByteArray out = Mark;
    const QByteArray settings = KeptDefinition(journal.SettingsLayout);
    PutPart(out, settings);
    PutPart(out, journal.CarriedSettings);
    const QByteArray records = KeptDefinition(journal.RecordsLayout);
    // Equal records and settings layouts are written once, with the records part replaced by the
    // mark. Two empty ones are written as two empty parts instead.
    if (records == settings && !records.isEmpty()) {
        char same[4];
        qToLittleEndian<quint32>(SameAsBefore, same);
        out.append(same, 4);
    } else {
        PutPart(out, records);
    }
    PutPart(out, KeptDefinition(journal.Next));
    QByteArray data;
    // The data part is device and inode, 8 little-endian bytes each, then the file name in UTF-8.
    // A name "d.dat" gives 21 bytes, and no data file gives an empty part.
    if (!journal.DataFile.isEmpty()) {
        data.resize(16);
        qToLittleEndian<quint64>(journal.DataDevice, data.data());
        qToLittleEndian<quint64>(journal.DataInode, data.data() + 8);
        data.append(journal.DataFile.toUtf8());
    }
    PutPart(out, data);
    QByteArray files;
    // The files part is the two part counts, 4 bytes each, then the kept suffix; no suffix gives
    // an empty part.
    if (!journal.KeptSuffix.isEmpty()) {
        files.resize(8);
        qToLittleEndian<quint32>(quint32(journal.EarlierParts), files.data());
        qToLittleEndian<quint32>(quint32(journal.NewParts), files.data() + 4);
        files.append(journal.KeptSuffix.toUtf8());
    }
    PutPart(out, files);
    PutPart(out, journal.RecordsNote.toUtf8());
    QByteArray others;
    // Each layout becomes its own length-prefixed part inside one outer part, and a layout the
    // codec refused is left out.
    for (const definition::AppDefinition &d : journal.OtherLayouts) {
        const QByteArray kept = KeptDefinition(d);
        if (!kept.isEmpty())
            PutPart(others, kept);
    }
    PutPart(out, others);
    return out;
}

std::optional<BuildJournal> ReadBuildJournal(const QByteArray &bytes)
{
    // A first-format journal ends after the data part, so its files, note and other layouts stay
    // empty.
    const bool first = bytes.startsWith(FirstMark);
    if (!first && !bytes.startsWith(Mark))
        return std::nullopt;
    PartReader parts(bytes);
    QByteArray settings, carried, records, next, data, files, note, others;
    bool same = false;
    // A non-empty data part must hold at least one name byte past its 16 identity bytes, or the
    // journal is refused.
    if (!parts.next(settings) || !parts.next(carried) || !parts.next(records, &same) || !parts.next(next) ||
        !parts.next(data) || (!data.isEmpty() && data.size() <= 16))
        return std::nullopt;
    if (!first && (!parts.next(files) || !parts.next(note) || !parts.next(others) ||
                   (!files.isEmpty() && files.size() <= 8)))
        return std::nullopt;
    // Bytes left after the last part mean the journal is refused rather than partly read.
    if (!parts.atEnd())
        return std::nullopt;
    BuildJournal journal;
    journal.SettingsLayout = DefinitionKept(settings);
    journal.CarriedSettings = carried;
    // With the same-as-before mark, the records layout is a copy of the settings layout.
    journal.RecordsLayout = same ? journal.SettingsLayout : DefinitionKept(records);
    journal.Next = DefinitionKept(next);
    if (!data.isEmpty()) {
        journal.DataDevice = qFromLittleEndian<quint64>(data.constData());
        journal.DataInode = qFromLittleEndian<quint64>(data.constData() + 8);
        journal.DataFile = QString::fromUtf8(data.mid(16));
    }
    if (!files.isEmpty()) {
        const quint32 earlierParts = qFromLittleEndian<quint32>(files.constData());
        const quint32 newParts = qFromLittleEndian<quint32>(files.constData() + 4);
        // No data set has more parts than a record number has values.
        if (earlierParts > quint32(std::numeric_limits<qint32>::max()) ||
            newParts > quint32(std::numeric_limits<qint32>::max()))
            return std::nullopt;
        journal.EarlierParts = int(earlierParts);
        journal.NewParts = int(newParts);
        journal.KeptSuffix = QString::fromUtf8(files.mid(8));
    }
    journal.RecordsNote = QString::fromUtf8(note);
    // The inner parts carry no mark, so reading starts at 0. A cut-short part refuses the journal,
    // while a layout that fails to decode is only skipped.
    PartReader layouts(others, 0);
    for (QByteArray layout; !layouts.atEnd();) {
        if (!layouts.next(layout))
            return std::nullopt;
        if (std::optional<definition::AppDefinition> d = DefinitionKept(layout))
            journal.OtherLayouts.push_back(std::move(*d));
    }
    return journal;
}

QByteArray SettingsItemsDigest(const QByteArray &settings)
{
    // Read without a caption count, every item stays as the file holds it.
    const recordstore::SettingsFileRead read = recordstore::ReadSettingsBytes(settings, 0);
    // Each text is hashed as its 4-byte little-endian UTF-8 length followed by its bytes, so
    // ["ab", "c"] and ["a", "bc"] give different digests.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &item : read.TaggedTexts) {
        const QByteArray text = item.toUtf8();
        char length[4];
        qToLittleEndian<quint32>(quint32(text.size()), length);
        hash.addData(QByteArrayView(length, 4));
        hash.addData(text);
    }
    return hash.result();
}

} // namespace designer
