/*
 * Reads the records of an export straight from the store's part files and decodes each into its
 * own value set and page state, without loading it onto the shown page. StoredRecordReader reads
 * raw record bytes in read-ahead blocks and notes which records another copy has locked.
 * ExportRecords::load decodes the bytes and runs field formulas when any field has one. It falls
 * back to the store's own LoadRecord for a locked or unreadable record. keepStoredTexts lets a
 * caller take text fields, combos and memos as trimmed stored bytes instead of decoded text,
 * except where formulas reach them. showLast puts the last record exported back on the page.
 */
#include "engine/exchange/ExportRecords.h"

#include "formula/FieldFormulas.h"
#include "formula/PageBoxes.h"
#include "platform/Codec.h"
#include "platform/FieldTypes.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"
#include "recordstore/AppTables.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/FieldText.h"
#include "recordstore/RecordStore.h"
#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace engine {

using platform::At;
using namespace recordstore;

namespace {

// The read-ahead limit is 1 << 18 = 262144 bytes; with 1000-byte records a block holds 262
// records.
constexpr qint64 BlockBytes = 1 << 18;

// The slot of a kind in the kept stored texts.
int StoredSlot(int kind)
{
    // Slots 0 to 2 index m_stored, m_hasStored and m_keepable; any other kind gives -1 and never
    // has a stored text.
    return kind == KindField ? 0 : kind == KindCombo ? 1 : kind == KindMemo ? 2 : -1;
}

} // namespace

StoredRecordReader::StoredRecordReader(const StoreState &state, bool unscramble) : S(state), m_unscramble(unscramble)
{
}

QByteArrayView StoredRecordReader::fetch(int record, bool &locked)
{
    const int length = S.RecordLength();
    // A record already in the block is served from memory. The view points into m_block and stays
    // valid only until a fetch reads again.
    if (record >= m_blockFirst && record < m_blockFirst + m_blockCount) {
        const int i = record - m_blockFirst;
        m_lastFetched = record;
        locked = m_locked[size_t(i)];
        return QByteArrayView(m_block).sliced(qsizetype(i) * length, length);
    }
    const RecordPosition at = PositionOfRecord(record, S.PartRecords);
    // The part file is reopened only when the record lies in another part.
    if (at.part != m_openPart) {
        m_file.open(S.Paths.partFile(at.part), platform::SharedFile::Access::ReadOnly);
        m_openPart = at.part;
    }
    // Consecutive numbers are read ahead in blocks that stay within one
    // part; a jump reads its record alone.
    int wanted = 1;
    // Example: length 1000, PartRecords 500, slot 480, RecordCount 10000, record 5480: min(262,
    // 21, 4521) = 21 records, so the block ends with the part and never passes the last record.
    if (record == m_lastFetched + 1)
        wanted = int(std::min<qint64>({qMax<qint64>(1, BlockBytes / qMax(length, 1)),
                                       qint64(S.PartRecords - at.slot + 1), qint64(qMax(S.RecordCount - record + 1, 1))}));
    const qint64 start = SlotOffset(at.slot, length);
    m_block.resize(qint64(wanted) * length);
    const qint64 got = m_file.readAt(start, m_block.data(), m_block.size());
    // readAt may return less than asked, near the end of a file; only whole records count, and a
    // partial last one is cut off.
    const int count = int(got / qMax(length, 1));
    m_blockFirst = record;
    m_blockCount = count;
    m_lastFetched = record;
    // Nothing readable empties the block and returns an empty view, which load treats like a
    // locked record.
    if (count == 0) {
        locked = false;
        return {};
    }
    m_block.truncate(qint64(count) * length);
    if (m_unscramble)
        UnscrambleBytes(m_block.data(), m_block.size());
    // One question for the block, and one more after each lock found.
    m_locked.assign(size_t(count), false);
    const qint64 end = start + m_block.size();
    // Example: start 0, length 100, lock found at 250: record 2 is marked and the search resumes
    // at 300. Each locked record costs one more question, and the loop ends when none is left.
    for (qint64 from = start; from < end;) {
        const qint64 lock = m_file.firstForeignLock(from, end - from);
        if (lock < 0)
            break;
        const qint64 index = (lock - start) / length;
        m_locked[size_t(index)] = true;
        from = start + (index + 1) * length;
    }
    locked = m_locked[0];
    return QByteArrayView(m_block).first(length);
}

StoredPicture ReadStoredPicture(QByteArrayView bytes, const QString &picturesFolder)
{
    // An empty name means no picture, and the file is left at its default.
    StoredPicture picture{platform::FromCodePage(bytes).trimmed()};
    if (!picture.name.isEmpty())
        picture.file = platform::FileInFolder(picturesFolder, picture.name);
    return picture;
}

ExportRecords::ExportRecords(RecordStore &store, const AppTables &tables, RecordPage &shownPage,
                             PageState &shownState, formula::FormulaState *formulas)
    : m_store(store), T(tables), m_shown(shownPage), m_shownState(shownState), m_formulas(formulas),
      m_reader(store.state(), tables.ScrambleOn == 1), m_state(shownState)
{
    // m_state's arrays are grown so that indexes up to the table counts stay in range.
    m_values.resize(T.FieldCount, T.ComboCount, T.MemoCount, T.CheckCount, T.PictureCount, T.LabelCount);
    platform::GrowTo(m_state.FieldDateValue, T.FieldCount);
    platform::GrowTo(m_state.PictureFile, T.PictureCount);
    // Formulas run only when a formula state was given and at least one field from 1 to FieldCount
    // has a script.
    for (int i = 1; i <= T.FieldCount; ++i) {
        // Fields kept outside the record show the same text on every record.
        m_values.setFieldText(i, m_shown.fieldText(i));
        if (m_formulas && !At(T.FieldScript, i).isEmpty())
            m_runFormulas = true;
    }
    for (int i = 0; i <= T.CheckCount; ++i)
        m_values.checks[size_t(i)].appearance = m_shown.checkAppearance(i);
    // Each table is indexed 0 to its count, hence count + 1 entries; a negative count still gets
    // one. Every box starts as keepable.
    const int highest[] = {T.FieldCount, T.ComboCount, T.MemoCount};
    for (size_t k = 0; k < 3; ++k) {
        m_stored[k].assign(size_t(qMax(highest[k], 0) + 1), {});
        m_hasStored[k].assign(size_t(qMax(highest[k], 0) + 1), 0);
        m_keepable[k].assign(size_t(qMax(highest[k], 0) + 1), 1);
    }
}

void ExportRecords::keepStoredTexts(bool keep)
{
    m_keepStored = keep;
    if (!keep || !m_runFormulas)
        return;
    // What the formulas read or write is made into texts for them.
    formula::PageBoxes boxes(T, m_values, m_state);
    const formula::FieldFormulaReach reach = formula::ReachOfFieldFormulas(boxes, *m_formulas);
    // When formulas may reach every box, nothing is kept as bytes.
    if (reach.all) {
        m_keepStored = false;
        return;
    }
    // Only fields and combos are marked; a box a formula touches is decoded to text. Memos stay
    // keepable.
    const std::vector<char> *const touched[] = {&reach.fields, &reach.combos};
    for (size_t k = 0; k < 2; ++k)
        for (size_t i = 0; i < touched[k]->size() && i < m_keepable[k].size(); ++i)
            m_keepable[k][i] = !(*touched[k])[i];
}

bool ExportRecords::storedText(int kind, int index, QByteArrayView &bytes) const
{
    // False for a kind that has no slot, an index out of range, or a box not stored for the
    // current record; bytes is then left unchanged.
    const int slot = StoredSlot(kind);
    if (slot < 0 || index < 0 || size_t(index) >= m_hasStored[size_t(slot)].size() ||
        !m_hasStored[size_t(slot)][size_t(index)])
        return false;
    bytes = m_stored[size_t(slot)][size_t(index)];
    return true;
}

int ExportRecords::load(int record)
{
    StoreState &S = m_store.state();
    bool locked = false;
    // A number outside 1 to RecordCount is not read; it takes the fallback path like a locked
    // record.
    const QByteArrayView bytes = record >= 1 && record <= S.RecordCount ? m_reader.fetch(record, locked)
                                                                         : QByteArrayView();
    if (!bytes.isEmpty() && !locked) {
        decode(bytes, record);
        m_last = record;
        if (m_runFormulas) {
            formula::RunFieldFormulas(T, m_values, m_state, *m_formulas, record);
            // The formulas run after decoding, and blank number boxes are then filled with zeros
            // where asked.
            fillStoredZeros(); // a formula giving 0 leaves its box blank, as on the page
        }
        return record;
    }
    // Held by another copy or unreadable: the shown record's load reports
    // it and goes on to the next record.
    saveShownEdit();
    if (S.RecordDirty != 0)
        return 0; // the edit could not be saved: nothing is loaded over it
    S.CurrentRecord = record;
    S.MoveDirection = 0;
    m_store.LoadRecord();
    if (S.LoadComplete != 1)
        return 0;
    takeShownValues();
    m_last = S.CurrentRecord;
    return m_last;
}

void ExportRecords::decode(QByteArrayView bytesOfRecord, int record)
{
    const StoreState &S = m_store.state();
    for (const LayoutItem &item : S.Layout.Items) {
        const int i = item.index;
        // Offsets count from 1: offset 1 with width 10 covers bytes 0 to 9.
        const QByteArrayView bytes = bytesOfRecord.sliced(item.offset - 1, item.width);
        // Texts shown as stored stay bytes when the caller keeps them.
        const int slot = item.kind == LayoutItem::Field   ? 0
                         : item.kind == LayoutItem::Combo ? 1
                         : item.kind == LayoutItem::Memo  ? 2
                                                          : -1;
        // Fields are kept only when they are neither numbers nor dates; combos and memos are kept
        // whatever their type. A kept box is not decoded, so its entry in m_values is not updated
        // for this record.
        if (m_keepStored && slot >= 0 && m_keepable[size_t(slot)][size_t(i)] &&
            (slot > 0 || !(platform::IsNumberType(At(T.FieldType, i)) || platform::IsDateType(At(T.FieldType, i))))) {
            m_stored[size_t(slot)][size_t(i)] = TrimmedItem(bytes);
            m_hasStored[size_t(slot)][size_t(i)] = 1;
            continue;
        }
        switch (item.kind) {
        case LayoutItem::Field: {
            const int type = At(T.FieldType, i);
            double date = 0;
            // Zeros show when the tables ask for them or the caller asked for stored zeros; a date
            // field also sets its date number.
            QString text =
                ShownFieldText(type, bytes, &date, T.ShowZeroValues != 0 || m_storedZeros, T.DecimalSeparator);
            if (platform::IsDateType(type))
                m_state.FieldDateValue[size_t(i)] = date;
            m_values.fields[size_t(i)].text = std::move(text);
            break;
        }
        case LayoutItem::Combo:
            m_values.combos[size_t(i)].text = TextFromItem(bytes);
            break;
        case LayoutItem::Memo:
            m_values.memos[size_t(i)].text = TextFromItem(bytes);
            break;
        case LayoutItem::Check:
            // The check value is the first byte, read as 0 to 255.
            m_values.checks[size_t(i)].value = static_cast<unsigned char>(bytes[0]);
            break;
        case LayoutItem::Picture: {
            // A name that is no bare file name, whose file is gone or has
            // been replaced by a link, shows no picture.
            const StoredPicture picture = ReadStoredPicture(bytes, S.Paths.PicturesFolder);
            if (platform::IsLinkedFile(picture.file))
                platform::MsgBox(PictureLinkText(record, picture.name, picture.file), platform::vbExclamation,
                                 T.AppTitle);
            // Only a plain file keeps its name; any other result leaves the picture empty.
            m_state.PictureFile[size_t(i)] = picture.file == platform::FolderFile::Plain ? picture.name : QString();
            break;
        }
        case LayoutItem::DateStamp:
        case LayoutItem::FlowArea:
            break;
        }
    }
}

// A blank number box of the record holds 0, and goes out as 0 where the
// caller asked for stored zeros.
void ExportRecords::fillStoredZeros()
{
    if (!m_storedZeros)
        return;
    // Eight zero bytes are decoded the same way as a stored value, to give the zero text that
    // fills a blank number box.
    static const QByteArray zero(8, '\0');
    for (const LayoutItem &item : m_store.state().Layout.Items) {
        const int type = At(T.FieldType, item.index);
        QString &text = m_values.fields[size_t(item.index)].text;
        // Only number fields whose text is blank or whitespace are replaced.
        if (item.kind == LayoutItem::Field && platform::IsNumberType(type) && text.trimmed().isEmpty()) {
            double date = 0;
            text = FieldDisplayText(type, zero, &date);
        }
    }
}

void ExportRecords::takeShownValues()
{
    // Values taken from the page are not stored bytes, so storedText returns false for every box
    // of this record.
    for (std::vector<char> &has : m_hasStored)
        std::fill(has.begin(), has.end(), 0);
    for (int i = 1; i <= T.FieldCount; ++i)
        m_values.fields[size_t(i)].text = m_shown.fieldText(i);
    fillStoredZeros();
    for (int i = 1; i <= T.ComboCount; ++i)
        m_values.combos[size_t(i)].text = m_shown.comboText(i);
    for (int i = 1; i <= T.MemoCount; ++i)
        m_values.memos[size_t(i)].text = m_shown.memoText(i);
    for (int i = 0; i <= T.CheckCount; ++i)
        m_values.checks[size_t(i)].value = m_shown.checkValue(i);
    for (int i = 0; i <= T.PictureCount; ++i)
        m_state.PictureFile[size_t(i)] = At(m_shownState.PictureFile, i);
}

QString ExportRecords::pictureFile(int i) const
{
    // Empty when the record has no picture or its file was refused.
    return At(m_state.PictureFile, i);
}

// An edit made on the shown record while the export let events run is
// saved before anything is loaded over it.
void ExportRecords::saveShownEdit()
{
    // SaveRecord can leave the record dirty; callers test RecordDirty afterwards.
    if (m_store.state().RecordDirty != 0)
        m_store.SaveRecord();
}

void ExportRecords::showLast()
{
    StoreState &S = m_store.state();
    // Before any record has been loaded, the page is left alone.
    if (m_last < 1)
        return;
    saveShownEdit();
    // An edit that could not be saved stays on the page instead of being loaded over.
    if (S.RecordDirty != 0)
        return;
    S.CurrentRecord = m_last;
    S.MoveDirection = 0;
    m_store.LoadRecord();
}

} // namespace engine
