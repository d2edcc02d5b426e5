#include "recordstore/RecordStore.h"

#include "recordstore/AppTables.h"
#include "recordstore/FieldText.h"
#include "recordstore/FlowPageArea.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/Scramble.h"
#include "recordstore/ValuePacking.h"
#include "recordstore/ViewState.h"

#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"

#include <QFileInfo>

#include <cmath>

namespace recordstore {

using platform::At;
using platform::Put;

namespace {

const char *const LoadBrokenText =
    "Record * could not be shown completely (error #). It will not be saved until it is shown again.";

} // namespace

bool RecordStore::LockOnceApplies(int lockFlag) const
{
    // A read-only data set keeps every box locked whatever the record.
    return ReadOnly() || (lockFlag == 1 && P.ClearingRecord == 0);
}

void RecordStore::LoadRecord()
{
    m_entryRefusalReported = false;
    S.HeldElsewhere = 0;
    // Files noted for deletion belonged to the page shown until now: the
    // record loaded names what is stored.
    m_replacedFiles.clear();
    // A record held but unchanged (a new record's defaults, a dropped
    // picture name) is let go when another is shown, so the next change
    // locks the record it is made on.
    if (S.RecordLocked && m_lockedRecord != S.CurrentRecord)
        DropLock();
    ShowRecordNumber();
    for (int i = 0; i <= T.PictureCount; ++i) {
        if (At(T.PictureStretched, i)) {
            m_page.setPictureFile(i, QString());
            Put(P.PictureFile, i, QString());
        }
    }
    if (!ReadShownRecord())
        return;
    m_shownBytes = S.RecordBuffer;
    try {
        if (T.ScrambleOn == 1)
            UnscrambleText(S.RecordBuffer);
        ShowRecordItems();
    } catch (const platform::RuntimeError &e) {
        ReportBrokenLoad(e.number());
        return;
    }
    if (m_hooks.RunFieldFormulas)
        m_hooks.RunFieldFormulas();
    S.RecordDirty = 0;
    S.LoadComplete = 1;
    m_page.yieldToEvents();
    ShowRecordNumber();
}

bool RecordStore::ReadShownRecord()
{
    int turns = 0;
    for (;;) {
        try {
            S.RecordBuffer = m_files.ReadRecord(S.CurrentRecord);
            return true;
        } catch (const platform::RuntimeError &e) {
            if (e.number() != platform::ErrPermissionDenied || S.CurrentRecord < 1) {
                ReportBrokenLoad(e.number());
                return false;
            }
            if (!SkipLockedRecord(turns))
                return false;
        }
    }
}

// Reports the locked record CurrentRecord and moves to its neighbour in
// MoveDirection, turning back at the last record and at record 1; in a
// sorted view the position follows that record's place in the order. Every
// record may be held (record 1 is locked like any other): once the skip has
// turned back at both ends, or has nowhere to go, it stops on the last
// record it tried, marked as not loaded, so nothing is saved over it.
bool RecordStore::SkipLockedRecord(int &turns)
{
    S.RecordDirty = 0;
    // While the user reads why, the page stands on the refused record: its
    // number, and none of the values of the record shown before, which
    // would pass for the refused record's.
    m_page.showNoRecord();
    m_page.setLabelCaption(RecordLayout::RecordNumberLabel, RecordNumberCaption(S.CurrentRecord));
    Show(Message(45).replace(QLatin1Char('*'), QString::number(S.CurrentRecord)));
    const int direction = S.MoveDirection;
    if (S.CurrentRecord == S.RecordCount)
        S.MoveDirection = 1;
    else if (S.CurrentRecord == 1)
        S.MoveDirection = 0;
    if (S.MoveDirection != direction)
        ++turns;
    const int next = S.CurrentRecord + (S.MoveDirection == 0 ? 1 : -1);
    if (turns >= 2 || next < 1 || next > qMax(S.RecordCount, 1)) {
        V.SortRunning = 0;
        S.LoadComplete = 0;
        m_page.showNoRecord();
        ShowRecordNumber();
        return false;
    }
    S.CurrentRecord = next;
    FollowShownRecord();
    ShowRecordNumber();
    return true;
}

void RecordStore::FollowShownRecord()
{
    V.ViewPosition = PositionOfRecord(V.ViewOrder, V.OrderList, S.CurrentRecord, S.RecordCount);
}

void RecordStore::ReportBrokenLoad(int error)
{
    V.SortRunning = 0;
    S.LoadComplete = 0;
    m_page.showNoRecord();
    if (S.CurrentRecord == 0) {
        Show(Message(12));
        return;
    }
    ShowRecordNumber();
    Show(QString::fromLatin1(LoadBrokenText)
             .replace(QLatin1Char('*'), QString::number(S.CurrentRecord))
             .replace(QLatin1Char('#'), QString::number(error)));
}

void RecordStore::ShowRecordNumber()
{
    m_page.setRecordNumberText(QString::number(S.CurrentRecord));
}

void RecordStore::ShowRecordItems()
{
    for (int i = 1; i <= T.FieldCount; ++i)
        if (!At(T.FieldNA, i))
            Put(P.FieldDateValue, i, 0.0);

    const QByteArrayView record(S.RecordBuffer);
    for (const LayoutItem &item : S.Layout.Items) {
        const int i = item.index;
        const QByteArrayView bytes = record.sliced(item.offset - 1, item.width);
        switch (item.kind) {
        case LayoutItem::Field:
            ShowField(i, bytes);
            break;
        case LayoutItem::Combo:
            m_page.setComboText(i, TextFromItem(bytes));
            m_page.setComboLocked(i, LockOnceApplies(At(T.ComboLock, i)));
            break;
        case LayoutItem::Check:
            P.ValueLoadGuard = 1;
            m_page.setCheckValue(i, static_cast<unsigned char>(bytes[0]));
            P.ValueLoadGuard = 0;
            m_page.setCheckEnabled(i, !LockOnceApplies(At(T.CheckLock, i)));
            break;
        case LayoutItem::Picture:
            ShowPictureField(i, bytes);
            break;
        case LayoutItem::Memo:
            m_page.setMemoText(i, TextFromItem(bytes));
            m_page.setMemoLocked(i, LockOnceApplies(At(T.MemoLock, i)));
            break;
        case LayoutItem::DateStamp: {
            double serial = 0;
            try {
                serial = DateSerialFromItem(bytes);
            } catch (const platform::RuntimeError &e) {
                if (e.number() != platform::ErrTypeMismatch)
                    throw;
                break; // left out: the label keeps what it showed
            }
            P.DateStampValue = serial;
            m_page.setLabelCaption(RecordLayout::DateStampLabel,
                                   DateStampText(serial, T.DateStampStyle,
                                                 m_page.labelCaption(RecordLayout::DateStampLabel)));
            break;
        }
        case LayoutItem::FlowArea:
            break; // after the record number
        }
    }
    m_page.setLabelCaption(RecordLayout::RecordNumberLabel, RecordNumberCaption(S.CurrentRecord));
    if (S.Layout.HasFlowArea)
        ShowFlowPage(record);
}

bool RecordStore::StoredRecordReadable(QByteArrayView stored) const
{
    if (stored.size() != S.RecordLength())
        return false;
    // Only a scrambled record is copied, to be read plain.
    QByteArray plain;
    if (T.ScrambleOn == 1) {
        plain = stored.toByteArray();
        UnscrambleText(plain);
    }
    const QByteArrayView record = T.ScrambleOn == 1 ? QByteArrayView(plain) : stored;
    if (record.back() != ' ')
        return false;
    for (const LayoutItem &item : S.Layout.Items) {
        const QByteArrayView bytes = record.sliced(item.offset - 1, item.width);
        try {
            if (item.kind == LayoutItem::FlowArea)
                ReadFlowPageArea(record, item.offset);
            if (item.kind != LayoutItem::Field)
                continue;
            const int type = At(T.FieldType, item.index);
            if (type == TypeNumber && !std::isfinite(DoubleFromBytes(bytes)))
                return false;
            if (platform::IsDateType(type))
                DateSerialFromItem(bytes);
        } catch (const platform::RuntimeError &) {
            return false;
        }
    }
    return true;
}

void RecordStore::ShowField(int i, QByteArrayView item)
{
    const int type = At(T.FieldType, i);
    double date = 0;
    const QString text = ShownFieldText(type, item, &date, T.ShowZeroValues != 0, T.DecimalSeparator);
    if (platform::IsDateType(type))
        Put(P.FieldDateValue, i, date);
    m_page.setFieldText(i, text);
    m_page.setFieldLocked(i, LockOnceApplies(At(T.FieldLock, i)));
}

void RecordStore::ShowPictureField(int i, QByteArrayView item)
{
    const QString name = platform::FromCodePage(item).trimmed();
    Put(P.PictureFile, i, name);
    if (V.SortRunning || name.isEmpty())
        return;
    // A picture name kept in a record names a file in the pictures folder
    // and nothing else: no folder, no way out of it, no link.
    const bool bare = platform::IsBareFileName(name);
    if (bare && !QFileInfo(S.Paths.PicturesFolder).isDir()) {
        Show(Message(11)); // the folder is missing: the name stays
        return;
    }
    const QString path = S.Paths.PicturesFolder + name;
    const platform::FolderFile file = platform::FileInFolder(S.Paths.PicturesFolder, name);
    if (!bare || file != platform::FolderFile::Plain) {
        // The name is dropped only when the user changes the record and it
        // is saved; looking at the record leaves it as stored, so a file
        // that is back later shows again.
        if (platform::IsLinkedFile(file))
            Show(PictureLinkText(S.CurrentRecord, name, file), platform::vbExclamation);
        else
            Show(Message(11));
        Put(P.PictureFile, i, QString());
        return;
    }
    m_page.setPictureFile(i, path);
}

void RecordStore::ShowFlowPage(QByteArrayView record)
{
    const FlowPageArea area = ReadFlowPageArea(record, S.Layout.FlowAreaOffset);
    ShowFlowLabels(area.labels);
    ShowFlowPictures(area.pictures);
    m_page.stackFlowItems();
}

void RecordStore::ShowFlowLabels(const std::vector<FlowLabelEntry> &labels)
{
    // Elements stay loaded from record to record; those this record does
    // not use are hidden and on no page.
    const int loaded = m_page.flowLabelUBound();
    for (int k = 1; k <= loaded; ++k) {
        FlowLabelItem item = m_page.flowLabel(k);
        item.visible = false;
        m_page.setFlowLabel(k, item);
        Put(P.FlowLabelPage, k, NoPage);
    }
    P.FlowLabelCount = int(labels.size());
    for (int k = 1; k <= P.FlowLabelCount; ++k) {
        const FlowLabelEntry &e = labels[size_t(k - 1)];
        FlowLabelItem item = m_page.flowLabel(k <= loaded ? k : 0);
        Put(P.FlowLabelPage, k, e.page);
        DecodeFlowStyle(e.style, &item.bold, &item.italic, &item.underline);
        item.fontSize = e.fontSize;
        item.alignment = e.alignment;
        item.caption = platform::FromCodePage(e.caption);
        item.foreColor = platform::ColorNumber(quint32(e.foreColor));
        item.left = e.left;
        item.top = e.top;
        item.visible = e.page == P.PageShown;
        m_page.setFlowLabel(k, item);
    }
}

void RecordStore::ShowFlowPictures(const std::vector<FlowPictureEntry> &pictures)
{
    const int loaded = m_page.flowPictureUBound();
    for (int k = 1; k <= loaded; ++k) {
        FlowPictureItem item = m_page.flowPicture(k);
        item.visible = false;
        item.pictureFile.clear();
        m_page.setFlowPicture(k, item);
        Put(P.FlowPicturePage, k, NoPage);
    }
    const QString folder = T.AppFolder + QStringLiteral("Images/");
    P.FlowPictureCount = int(pictures.size());
    for (int k = 1; k <= P.FlowPictureCount; ++k) {
        const FlowPictureEntry &e = pictures[size_t(k - 1)];
        FlowPictureItem item = m_page.flowPicture(k <= loaded ? k : 0);
        Put(P.FlowPicturePage, k, e.page);
        Put(P.FlowPictureNumber, k, int(e.pictureNumber));
        Put(P.FlowItemRecordRef, k, int(e.recordRef));
        item.visible = e.page == P.PageShown;
        item.left = e.left;
        item.top = e.top;
        item.width = e.width;
        item.height = e.height;
        item.pictureFile.clear();
        if (e.pictureNumber > 0) {
            const QString path = folder + QString::number(e.pictureNumber) + QStringLiteral(".gif");
            if (!QFileInfo(folder).isDir()) {
                Show(Message(11));
            } else if (!QFileInfo(path).isFile()) {
                Show(Message(11));
            } else {
                item.pictureFile = path;
            }
        }
        m_page.setFlowPicture(k, item);
    }
}

} // namespace recordstore
