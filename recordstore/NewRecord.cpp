#include "recordstore/RecordStore.h"
#include "recordstore/TableAccess.h"

#include "recordstore/AppTables.h"
#include "recordstore/FieldText.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/Scramble.h"
#include "recordstore/ShortLock.h"
#include "recordstore/ViewState.h"

#include "platform/DateSerial.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"

namespace recordstore {

namespace {

} // namespace

bool RecordStore::NewRecord()
{
    if (ReadOnly())
        return false;
    ReleaseLock(); // of the record shown before, which the caller has saved
    int number;
    {
        // Choosing the number and claiming its slot happen under the append
        // lock, so two copies appending at once never take the same number.
        ShortLock guard(S.Paths.DataFile, AppendLockByte);
        number = ReserveNewRecord();
    }
    if (number == 0) {
        Show(QString::fromLatin1(RecordLimitText));
        return false;
    }
    ClearPageForNewRecord();
    if (m_hooks.RunFieldFormulas)
        m_hooks.RunFieldFormulas();
    try {
        WriteShownRecord(); // the lock stays: the user's first entries go into this record
    } catch (const platform::RuntimeError &e) {
        Show(e.number() == platform::ErrDiskFull ? Message(14)
                                                 : QStringLiteral("Record %1 could not be saved (error %2).")
                                                       .arg(S.CurrentRecord)
                                                       .arg(e.number()));
    }
    S.RecordDirty = -1;
    S.LoadComplete = 1;
    m_page.setRecordNumberText(QString::number(S.CurrentRecord));
    return true;
}

int RecordStore::ReserveNewRecord()
{
    const int countBefore = S.RecordCount;
    S.PartNumber = S.PartCount;
    m_files.OpenDataPart();
    m_files.RecountRecords();
    int number = S.RecordCount + 1;
    if (MaxRecordNumber(S.PartRecords, S.FileLimit) < number) {
        S.PartNumber = S.PartCount;
        m_files.SelectPart(S.PartCount);
        return 0;
    }
    if (qint64(S.PartCount + 1) * S.PartRecords < number)
        ++S.PartCount; // the new record begins a new part file
    if (countBefore == 0)
        number = 1;

    S.RecordCount = number;
    if (V.ViewOrder > 0) {
        V.OrderList.resize(size_t(number));
        V.OrderList.back() = number;
    }
    S.CurrentRecord = number;
    V.ViewPosition = number;

    // Claim the slot: blank, and locked before anyone else can read it.
    QByteArray blank(S.RecordLength(), ' ');
    if (T.ScrambleOn == 1)
        ScrambleText(blank);
    m_files.WriteRecord(number, blank);
    S.RecordBuffer = QByteArray(S.RecordLength(), ' ');
    if (number > 1 && !m_files.handle().tryLock(m_files.LockOffsetOf(number), 1))
        throw platform::RuntimeError(platform::ErrPermissionDenied, S.Paths.DataFile);
    S.RecordLocked = 1;
    S.RecordDirty = -1;
    return number;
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
