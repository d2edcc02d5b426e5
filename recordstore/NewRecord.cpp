#include "recordstore/RecordStore.h"

#include "recordstore/AppTables.h"
#include "recordstore/FieldText.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/Scramble.h"
#include "recordstore/ShortLock.h"
#include "recordstore/ViewState.h"

#include "platform/DateSerial.h"
#include "recordstore/DataSetFiles.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"

#include <QElapsedTimer>

#include <algorithm>

namespace recordstore {

using platform::At;
using platform::Put;

namespace {

const char *const NewRecordFailedText = "No record could be added";

} // namespace

// The new record's number is chosen, its lock taken and its slot written
// whole, with the page's defaults, while this copy holds the short append
// lock: no other copy can choose the same number, nor read or lock the
// record before it is complete. A write cut short leaves a part of a slot
// that the record count does not include, so the next append writes that
// record whole. The formulas run after the append lock is let go; what they
// change is saved over the complete record like any change.
bool RecordStore::NewRecord()
{
    if (ReadOnly())
        return false;
    const int shownBefore = S.CurrentRecord;
    const int countBefore = S.RecordCount;
    const int partsBefore = S.PartCount;
    const int positionBefore = V.ViewPosition;
    const size_t orderBefore = V.OrderList.size();
    int number = 0;
    bool pageCleared = false;
    try {
        DropLock(); // of the record shown before, which the caller has saved
        ShortLock guard(S.Paths.DataFile, AppendLockByte, S.ShortLockWaitMs);
        number = ReserveNewRecord();
        if (number > 0) {
            m_newRecordDefaults.made = false;
            ClearPageForNewRecord(m_hooks.Now());
            pageCleared = true;
            try {
                WriteShownRecord();
            } catch (const platform::RuntimeError &) {
                // A write cut short (a full disk) leaves no part of a slot
                // behind: the part ends where the new record would begin,
                // and no other copy appends while the append lock is held.
                const qint64 slot = SlotOffset(PositionOfRecord(number, S.PartRecords).slot, S.RecordLength());
                try {
                    if (m_files.handle().length() > slot)
                        m_files.handle().truncate(slot);
                } catch (const platform::RuntimeError &) {
                }
                throw;
            }
        }
    } catch (const platform::RuntimeError &e) {
        S.CurrentRecord = shownBefore;
        S.RecordCount = countBefore;
        S.PartCount = partsBefore;
        V.ViewPosition = positionBefore;
        if (V.OrderList.size() > orderBefore)
            V.OrderList.resize(orderBefore);
        AbandonNewRecord(pageCleared);
        if (e.number() == platform::ErrDiskFull)
            ShowDiskFull(e);
        else
            ShowFailure(QString::fromLatin1(NewRecordFailedText), e);
        return false;
    }
    if (number == 0) {
        Show(QString::fromLatin1(RecordLimitText));
        return false;
    }
    ShowRecordNumber();
    if (m_hooks.RunFieldFormulas)
        m_hooks.RunFieldFormulas();
    try {
        QByteArray record = PackShownRecord();
        if (T.ScrambleOn == 1)
            ScrambleText(record);
        if (record != m_shownBytes)
            WriteShownRecord();
    } catch (const platform::RuntimeError &e) {
        // The record stands complete with its defaults; the page keeps the
        // formulas' values, changed, for the next save.
        if (e.number() == platform::ErrDiskFull)
            ShowDiskFull(e);
        else
            ShowFailure(WithRecordNumber("Record * could not be saved"), e);
    }
    S.RecordDirty = -1;
    S.LoadComplete = 1;
    S.HeldElsewhere = 0;
    m_entryRefusalReported = false;
    return true;
}

// Under the append lock: counts the records again, takes the next number
// and locks its first byte (which may lie past the end of the file), and
// makes it the shown record. 0 when the data set is full.
int RecordStore::ReserveNewRecord()
{
    const int number = NextAppendNumber();
    if (MaxRecordNumber(S.PartRecords, S.FileLimit) < number) {
        m_files.SelectPart(S.PartCount);
        return 0;
    }
    if (qint64(S.PartCount + 1) * S.PartRecords < number)
        ++S.PartCount; // the new record begins a new part file
    if (!m_files.TryLockRecord(number, true))
        throw platform::RuntimeError(platform::ErrPermissionDenied,
                                     S.Paths.DataFile + QStringLiteral(": record %1 is held by another running copy")
                                                            .arg(number));
    S.RecordLocked = 1;
    m_lockedRecord = number;
    S.RecordDirty = -1;
    S.RecordCount = number;
    if (V.ViewOrder > 0) {
        V.OrderList.resize(size_t(number));
        V.OrderList.back() = number;
    }
    S.CurrentRecord = number;
    FollowShownRecord();
    S.RecordBuffer = QByteArray(S.RecordLength(), ' ');
    return number;
}

int RecordStore::NextAppendNumber()
{
    S.PartNumber = S.PartCount;
    m_files.OpenDataPart();
    m_files.RecountRecords();
    // Records shorter than the header find its bytes where records would
    // be: a data file that holds no more than its header holds no record.
    if (S.PartCount == 0 && m_files.handle().length() <= header::EndOfHeader)
        return 1;
    return S.RecordCount + 1;
}

void RecordStore::WriteAppended(int first, const QByteArray &records, int count, int &written)
{
    written = 0;
    const int length = S.RecordLength();
    const int limit = MaxRecordNumber(S.PartRecords, S.FileLimit);
    while (written < count && first + written <= limit) {
        const int number = first + written;
        if (qint64(S.PartCount + 1) * S.PartRecords < number)
            ++S.PartCount; // this record begins a new part file
        // As many as the part holds from here, in one write.
        const RecordPosition at = PositionOfRecord(number, S.PartRecords);
        const int room = std::min({S.PartRecords - at.slot + 1, count - written, limit - number + 1});
        S.PartNumber = at.part;
        m_files.OpenDataPart();
        const qint64 from = SlotOffset(at.slot, length);
        try {
            m_files.handle().writeAt(from,
                                     QByteArrayView(records).sliced(qsizetype(written) * length, qsizetype(room) * length));
        } catch (const platform::RuntimeError &) {
            // A write cut short may have stored whole records that the
            // count would take in at the next recount: the part goes back
            // to where this write began (no other copy appends meanwhile).
            try {
                if (m_files.handle().length() > from)
                    m_files.handle().truncate(from);
            } catch (const platform::RuntimeError &) {
            }
            throw;
        }
        written += room;
        S.RecordCount = first + written - 1;
        if (V.ViewOrder > 0) {
            const size_t old = V.OrderList.size();
            V.OrderList.resize(size_t(S.RecordCount));
            for (size_t k = old; k < V.OrderList.size(); ++k)
                V.OrderList[k] = int(k) + 1;
        }
    }
}

void RecordStore::AppendStoredRecords(const QByteArray &records, int count, int &written)
{
    written = 0;
    const int length = S.RecordLength();
    if (count < 1 || length < 1 || records.size() < qint64(count) * length)
        return;
    // The pictures copied for records that are not stored go with them.
    try {
        ShortLock guard(S.Paths.DataFile, AppendLockByte, S.ShortLockWaitMs);
        WriteAppended(NextAppendNumber(), records, count, written);
    } catch (const platform::RuntimeError &) {
        SettleUnsavedPictures(records, written, count);
        throw;
    }
    SettleUnsavedPictures(records, written, count);
}

int RecordStore::AppendRows(RowSource &rows)
{
    if (ReadOnly())
        return 0;
    // A block ends at whichever bound comes first; the time bound keeps
    // other copies' appends (which wait seconds for the lock) moving. A
    // block small enough to stay in the processor's cache is copied into
    // the file's pages several times faster than one read back from memory.
    constexpr int BlockRows = 4096;
    constexpr qsizetype BlockBytes = 256 << 10;
    constexpr qint64 BlockMs = 200;
    const int length = S.RecordLength();
    const int limit = MaxRecordNumber(S.PartRecords, S.FileLimit);
    const int shownBefore = S.CurrentRecord;
    int lastStored = shownBefore;
    int stored = 0;
    bool more = true;
    bool pageChanged = false;
    DropLock(); // of the record shown before, which the caller has saved
    const HeldValues held(m_page); // only the last record is drawn
    m_newRecordDefaults.made = false;
    QByteArray block; // one room for every block
    QByteArray record; // and for every record
    block.reserve(std::min<qsizetype>(qsizetype(BlockRows) * length, std::max<qsizetype>(BlockBytes, length)));
    while (more) {
        block.resize(0);
        int count = 0;
        int first = 0;
        int written = 0;
        int countBefore = -1;
        try {
            ShortLock guard(S.Paths.DataFile, AppendLockByte, S.ShortLockWaitMs);
            first = NextAppendNumber();
            countBefore = S.RecordCount;
            // The block's records are made at one moment.
            const QDateTime now = m_hooks.Now();
            QElapsedTimer held;
            held.start();
            while (count < BlockRows && block.size() + length <= std::max<qsizetype>(BlockBytes, length) &&
                   (count == 0 || held.elapsed() < BlockMs)) {
                if (!rows.readRow()) {
                    more = false;
                    break;
                }
                const int number = first + count;
                if (number > limit) {
                    Show(QString::fromLatin1(RecordLimitText));
                    more = false;
                    break;
                }
                S.RecordCount = number;
                S.CurrentRecord = number;
                ClearPageForNewRecord(now);
                pageChanged = true;
                if (m_hooks.RunFieldFormulas)
                    m_hooks.RunFieldFormulas();
                rows.fillPage();
                PackRow(rows, record);
                if (T.ScrambleOn == 1)
                    ScrambleText(record);
                block += record;
                ++count;
            }
            S.RecordCount = countBefore;
            WriteAppended(first, block, count, written);
            SettleUnsavedPictures(block, written, count);
        } catch (const platform::RuntimeError &e) {
            // The pictures of the rows not stored go with them, that of the
            // row on the page too.
            SettleUnsavedPictures(block, written, count);
            for (const QString &name : P.PictureFile)
                DropUnsavedPicture(name);
            if (written == 0 && countBefore >= 0)
                S.RecordCount = countBefore;
            stored += written;
            S.CurrentRecord = written > 0 ? first + written - 1 : lastStored;
            if (e.number() == platform::ErrDiskFull)
                ShowDiskFull(e);
            else
                ShowFailure(QString::fromLatin1(NewRecordFailedText), e);
            // The page shows a row that was not stored: show the last
            // record that was.
            if (pageChanged)
                AbandonNewRecord(true);
            return stored;
        }
        stored += written;
        if (written > 0) {
            S.CurrentRecord = lastStored = first + written - 1;
            FollowShownRecord();
            S.RecordBuffer = block.sliced(qsizetype(written - 1) * length, length);
            m_shownBytes = S.RecordBuffer;
        }
        if (more)
            m_page.yieldToEvents();
    }
    if (stored > 0) {
        S.RecordDirty = 0;
        S.LoadComplete = 1;
        S.HeldElsewhere = 0;
        m_entryRefusalReported = false;
        m_page.setRecordNumberText(QString::number(S.CurrentRecord));
    } else if (pageChanged) {
        S.CurrentRecord = shownBefore;
        AbandonNewRecord(true);
    }
    return stored;
}

// A row whose page holds a value the record cannot store (a whole number
// beyond 32 bits that a formula wrote) is stored with that box emptied and
// its formulas run again, rather than losing the row and its block.
void RecordStore::PackRow(RowSource &rows, QByteArray &record)
{
    std::vector<int> emptied;
    for (int attempt = 0;; ++attempt) {
        try {
            PackShownRecord(record);
            break;
        } catch (const platform::RuntimeError &e) {
            if (attempt == 2 || (e.number() != platform::ErrOverflow && e.number() != platform::ErrTypeMismatch))
                throw;
        }
        const std::vector<int> more = EmptyUnstorableFields();
        if (more.empty())
            throw platform::RuntimeError(platform::ErrOverflow);
        for (const int i : more)
            if (std::find(emptied.begin(), emptied.end(), i) == emptied.end())
                emptied.push_back(i);
        if (attempt == 0 && m_hooks.RunFieldFormulas)
            m_hooks.RunFieldFormulas();
    }
    if (!emptied.empty())
        rows.fieldsEmptied(emptied);
}

// A new record that could not be written: its lock goes, and a page that
// was cleared for it shows the record shown before again.
void RecordStore::AbandonNewRecord(bool pageCleared)
{
    DropLock();
    S.RecordDirty = 0;
    if (pageCleared && S.CurrentRecord >= 1 && S.CurrentRecord <= S.RecordCount)
        LoadRecord();
}

void RecordStore::ClearPageForNewRecord(const QDateTime &now)
{
    P.FlowPictureCount = 0;
    P.FlowLabelCount = 0;
    for (int k = 1; k <= m_page.flowPictureUBound(); ++k) {
        FlowPictureItem item = m_page.flowPicture(k);
        item.visible = false;
        m_page.setFlowPicture(k, item);
    }
    for (int k = 1; k <= m_page.flowLabelUBound(); ++k) {
        FlowLabelItem item = m_page.flowLabel(k);
        item.visible = false;
        m_page.setFlowLabel(k, item);
    }

    const NewRecordDefaults &defaults = DefaultsFor(now);
    for (int i = 1; i <= T.FieldCount; ++i) {
        if (!IsPlaced(At(T.FieldPage, i)) || At(T.FieldNA, i))
            continue;
        m_page.setFieldLocked(i, false);
        const FieldDefault &d = defaults.fields[size_t(i)];
        const bool noDefaultDate = At(T.NoDefaultDate, i) == 1;
        m_page.setFieldText(i, d.setsText && !noDefaultDate ? d.text : QString());
        if (d.setsDate)
            Put(P.FieldDateValue, i, d.dateValue);
        if (noDefaultDate)
            Put(P.FieldDateValue, i, 0.0);
    }
    for (int i = 0; i <= T.CheckCount; ++i) {
        if (!IsPlaced(At(T.CheckPage, i)))
            continue;
        P.ValueLoadGuard = 1;
        m_page.setCheckValue(i, At(T.CheckDefault, i));
        P.ValueLoadGuard = 0;
        m_page.setCheckEnabled(i, true);
    }
    for (int i = 1; i <= T.ComboCount; ++i) {
        m_page.setComboText(i, QString());
        m_page.setComboLocked(i, false);
    }
    for (int i = 1; i <= T.MemoCount; ++i) {
        m_page.setMemoText(i, QString());
        m_page.setMemoLocked(i, false);
    }
    for (int i = 0; i <= T.PictureCount; ++i) {
        if (!At(T.PictureStretched, i))
            continue;
        Put(P.PictureFile, i, QString());
        m_page.setPictureFile(i, QString());
    }
    if (S.Layout.HasDateStamp) {
        P.DateStampValue = defaults.dateStamp;
        if (T.DateStampStyle >= 0 && T.DateStampStyle <= 5)
            m_page.setLabelCaption(RecordLayout::DateStampLabel, defaults.dateStampText);
    }
    m_page.setLabelCaption(RecordLayout::RecordNumberLabel, RecordNumberCaption(S.RecordCount));
}

const RecordStore::NewRecordDefaults &RecordStore::DefaultsFor(const QDateTime &now)
{
    NewRecordDefaults &d = m_newRecordDefaults;
    if (d.made && d.now == now && d.now.timeSpec() == now.timeSpec())
        return d;
    d.made = true;
    d.now = now;
    d.fields.assign(size_t(std::max(0, T.FieldCount + 1)), FieldDefault());
    for (int i = 1; i <= T.FieldCount; ++i)
        d.fields[size_t(i)] =
            FieldDefaultFor(At(T.FieldType, i), T.ShowZeroValues == 1, At(T.FieldDayOffset, i), now);
    d.dateStamp = platform::ToDateSerial(now);
    d.dateStampText = DateStampText(d.dateStamp, T.DateStampStyle, QString());
    return d;
}

void RecordStore::SetFieldDefault(int index) { SetFieldDefault(index, m_hooks.Now()); }

void RecordStore::SetFieldDefault(int index, const QDateTime &now)
{
    const FieldDefault d =
        FieldDefaultFor(At(T.FieldType, index), T.ShowZeroValues == 1, At(T.FieldDayOffset, index), now);
    if (d.setsText)
        m_page.setFieldText(index, d.text);
    if (d.setsDate)
        Put(P.FieldDateValue, index, d.dateValue);
}

} // namespace recordstore
