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
            ClearPageForNewRecord();
            pageCleared = true;
            WriteShownRecord();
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
            Show(Message(14));
        else
            ShowFailure(QString::fromLatin1(NewRecordFailedText), e);
        return false;
    }
    if (number == 0) {
        Show(QString::fromLatin1(RecordLimitText));
        return false;
    }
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
            Show(Message(14));
        else
            ShowFailure(WithRecordNumber("Record * could not be saved"), e);
    }
    S.RecordDirty = -1;
    S.LoadComplete = 1;
    m_entryRefusalReported = false;
    m_page.setRecordNumberText(QString::number(S.CurrentRecord));
    return true;
}

// Under the append lock: counts the records again, takes the next number
// and locks its first byte (which may lie past the end of the file), and
// makes it the shown record. 0 when the data set is full.
int RecordStore::ReserveNewRecord()
{
    S.PartNumber = S.PartCount;
    m_files.OpenDataPart();
    m_files.RecountRecords();
    int number = S.RecordCount + 1;
    // Records shorter than the header find its bytes where records would
    // be: a data file that holds no more than its header holds no record.
    if (S.PartCount == 0 && m_files.handle().length() <= header::EndOfHeader)
        number = 1;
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
    V.ViewPosition = number;
    S.RecordBuffer = QByteArray(S.RecordLength(), ' ');
    return number;
}

void RecordStore::AppendStoredRecords(const QByteArray &records, int count, int &written)
{
    written = 0;
    const int length = S.RecordLength();
    if (count < 1 || length < 1 || records.size() < qint64(count) * length)
        return;
    ShortLock guard(S.Paths.DataFile, AppendLockByte, S.ShortLockWaitMs);
    S.PartNumber = S.PartCount;
    m_files.OpenDataPart();
    m_files.RecountRecords();
    int first = S.RecordCount + 1;
    if (S.PartCount == 0 && m_files.handle().length() <= header::EndOfHeader)
        first = 1;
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
        m_files.handle().writeAt(SlotOffset(at.slot, length),
                                 QByteArrayView(records).sliced(qsizetype(written) * length, qsizetype(room) * length));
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

// A new record that could not be written: its lock goes, and a page that
// was cleared for it shows the record shown before again.
void RecordStore::AbandonNewRecord(bool pageCleared)
{
    DropLock();
    S.RecordDirty = 0;
    if (pageCleared && S.CurrentRecord >= 1 && S.CurrentRecord <= S.RecordCount)
        LoadRecord();
}

void RecordStore::ClearPageForNewRecord()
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

    for (int i = 1; i <= T.FieldCount; ++i) {
        if (!IsPlaced(At(T.FieldPage, i)) || At(T.FieldNA, i))
            continue;
        m_page.setFieldLocked(i, false);
        m_page.setFieldText(i, QString());
        SetFieldDefault(i);
        if (At(T.NoDefaultDate, i) == 1) {
            Put(P.FieldDateValue, i, 0.0);
            m_page.setFieldText(i, QString());
        }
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
        P.DateStampValue = platform::ToDateSerial(m_hooks.Now());
        m_page.setLabelCaption(RecordLayout::DateStampLabel,
                               DateStampText(P.DateStampValue, T.DateStampStyle,
                                             m_page.labelCaption(RecordLayout::DateStampLabel)));
    }
    m_page.setLabelCaption(RecordLayout::RecordNumberLabel, QStringLiteral("0000000%1").arg(S.RecordCount).right(8));
}

void RecordStore::SetFieldDefault(int index)
{
    const FieldDefault d =
        FieldDefaultFor(At(T.FieldType, index), T.ShowZeroValues == 1, At(T.FieldDayOffset, index), m_hooks.Now());
    if (d.setsText)
        m_page.setFieldText(index, d.text);
    if (d.setsDate)
        Put(P.FieldDateValue, index, d.dateValue);
}

} // namespace recordstore
