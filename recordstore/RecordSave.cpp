/*
 * Saves the values shown on the record page into the current record of the data file. SaveRecord
 * calls WriteShownRecord, which packs the page with PackShownRecord into a fixed-length,
 * space-filled record laid out by S.Layout. It scrambles the record when T.ScrambleOn is 1, writes
 * it, and keeps the written bytes as the shown copy. After a successful write, SaveRecord releases
 * the lock and deletes the picture files that ReplacePictureFile queued for this record.
 * EmptyUnstorableFields tries each number or date field first and empties those that cannot be
 * packed.
 */
#include "recordstore/RecordStore.h"
#include "platform/Files.h"

#include "recordstore/AppTables.h"
#include "recordstore/FieldText.h"
#include "recordstore/FlowPageArea.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/Scramble.h"
#include "recordstore/ValuePacking.h"

#include "platform/Codec.h"
#include "platform/MsgBox.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace recordstore {

using platform::At;

const char *const UnheldCharactersText = "Characters that the data set cannot hold were stored as \"?\".";

namespace {

// '*' becomes the record number and '#' the error number in SaveRecord.
const char *const RecordNotSavedText = "Record * could not be saved (error #). The changes are still on the page.";

// unheld counts the caption characters the record cannot hold.
FlowPageArea CollectFlowItems(const RecordPage &page, const PageState &p, int &unheld)
{
    FlowPageArea area;
    // Both bounds apply, so elements the page has not loaded or the state does not count are
    // skipped; element 0, the template, is never collected.
    for (int k = 1; k <= p.FlowLabelCount && k <= page.flowLabelUBound(); ++k) {
        const FlowLabelItem item = page.flowLabel(k);
        const int onPage = At(p.FlowLabelPage, k);
        if (!OnAPage(onPage) || item.caption.trimmed().isEmpty())
            continue;
        FlowLabelEntry e;
        e.page = onPage;
        e.style = FlowStyle(item.bold, item.italic, item.underline);
        e.fontSize = item.fontSize;
        e.alignment = item.alignment;
        // The buffer gets one byte per UTF-16 unit of the caption before conversion.
        e.caption.resize(item.caption.size());
        unheld += platform::ToCodePageInto(item.caption, e.caption.data());
        e.foreColor = qint32(item.foreColor);
        e.left = item.left;
        e.top = item.top;
        area.labels.push_back(e);
    }
    for (int k = 1; k <= p.FlowPictureCount && k <= page.flowPictureUBound(); ++k) {
        const FlowPictureItem item = page.flowPicture(k);
        const int onPage = At(p.FlowPicturePage, k);
        if (!OnAPage(onPage))
            continue;
        // Aggregate initialisation, so the values follow FlowPictureEntry's member order.
        area.pictures.push_back({onPage, item.left, item.top, item.width, item.height, At(p.FlowPictureNumber, k),
                                 At(p.FlowItemRecordRef, k)});
    }
    return area;
}

} // namespace

// Throws away the count of unheld characters.
QByteArray RecordStore::PackShownRecord() const
{
    QByteArray record;
    PackShownRecord(record);
    return record;
}

void RecordStore::PackShownRecord(QByteArray &record, int *unheld) const
{
    // Whatever no item overwrites stays a space, and so does the tail of a text shorter than its
    // width.
    record.fill(' ', S.RecordLength());
    // Items go straight into their place over the blanks.
    int replaced = 0;
    const auto putText = [&](const LayoutItem &item, const QString &text) {
        // Offsets are 1-based; text beyond item.width is cut, so offset 11 with width 10 fills
        // bytes 10 to 19.
        replaced += platform::ToCodePageInto(QStringView(text).left(item.width), record.data() + item.offset - 1);
    };
    for (const LayoutItem &item : S.Layout.Items) {
        const int i = item.index;
        char *const start = record.data();
        switch (item.kind) {
        case LayoutItem::Field: {
            const int type = At(T.FieldType, i);
            // A PackFieldItem error passes out through WriteShownRecord to SaveRecord's catch.
            if (!platform::IsNumberType(type) && !platform::IsDateType(type)) // stored as its text
                putText(item, m_page.fieldText(i));
            else
                PackFieldItem(type, m_page.fieldText(i), At(P.FieldDateValue, i), start + item.offset - 1, item.width);
            break;
        }
        case LayoutItem::Combo:
            putText(item, m_page.comboText(i));
            break;
        case LayoutItem::Check:
            // Only the low 8 bits are kept: a value of 256 is stored as 0.
            if (item.width > 0)
                start[item.offset - 1] = char(m_page.checkValue(i) & 0xFF);
            break;
        case LayoutItem::Picture:
            // The name comes from the page state, not from the page.
            putText(item, At(P.PictureFile, i));
            break;
        case LayoutItem::Memo:
            putText(item, m_page.memoText(i));
            break;
        case LayoutItem::DateStamp: {
            char bytes[8];
            qToLittleEndian<qint64>(Currency::FromDouble(P.DateStampValue).units, bytes);
            // A date-stamp item narrower than 8 bytes keeps only the low-order bytes.
            std::memcpy(start + item.offset - 1, bytes, size_t(std::min(8, item.width)));
            break;
        }
        case LayoutItem::FlowArea:
            // Caption characters the flow area cannot hold are added to the same counter as the
            // boxes'.
            WriteFlowPageArea(record, item.offset, CollectFlowItems(m_page, P, replaced));
            break;
        }
    }
    if (unheld)
        *unheld = replaced;
}

// Trial-packs each number or date field into an 8-byte scratch, writing nothing to the record.
// Each field that throws is emptied on the page and its date value set to 0, so the next pack does
// not fail on it. Returns those indices in layout order.
std::vector<int> RecordStore::EmptyUnstorableFields()
{
    std::vector<int> emptied;
    char bytes[8];
    for (const LayoutItem &item : S.Layout.Items) {
        if (item.kind != LayoutItem::Field)
            continue;
        const int i = item.index;
        const int type = At(T.FieldType, i);
        if (!platform::IsNumberType(type) && !platform::IsDateType(type))
            continue;
        try {
            PackFieldItem(type, m_page.fieldText(i), At(P.FieldDateValue, i), bytes, int(sizeof bytes));
        } catch (const platform::RuntimeError &) {
            m_page.setFieldText(i, QString());
            platform::Put(P.FieldDateValue, i, 0.0);
            emptied.push_back(i);
        }
    }
    return emptied;
}

void RecordStore::WriteShownRecord()
{
    QByteArray record;
    int unheld = 0;
    PackShownRecord(record, &unheld);
    // Scrambled before being kept, so the buffer and m_shownBytes match the stored bytes that
    // SavedElsewhere compares against.
    if (T.ScrambleOn == 1)
        ScrambleText(record);
    m_files.WriteRecord(S.CurrentRecord, record);
    // Pictures the written record names are taken off the unsaved list, so ClearUnsavedPictures no
    // longer deletes them.
    SettleUnsavedPictures(record, 1, 1);
    S.RecordBuffer = record;
    // Without this, this copy's own save would later look like another copy's change.
    m_shownBytes = record;
    m_unheldWritten = unheld;
}

bool RecordStore::SaveRecord()
{
    // Nothing can be saved here, so it counts as success.
    if (ReadOnly() || S.CurrentRecord < 1)
        return true;
    if (!S.LoadComplete) {
        // The page mixes this record with the one before; the failed load
        // said so, and the record stays as it is on disk.
        DropLock();
        S.RecordDirty = 0;
        return true;
    }
    try {
        // A throw from either call skips the file deletions and the clearing of the dirty flag
        // below.
        WriteShownRecord();
        ReleaseLock();
    } catch (const platform::RuntimeError &e) {
        // On a full disk the change is given up: the lock is dropped and the dirty flag cleared.
        // On other errors the lock and flag stay, so the next save tries again.
        if (e.number() == platform::ErrDiskFull) {
            ShowDiskFull(e);
            DropLock();
            S.RecordDirty = 0;
        } else {
            Show(QString::fromLatin1(RecordNotSavedText)
                     .replace(QLatin1Char('*'), QString::number(S.CurrentRecord))
                     .replace(QLatin1Char('#'), QString::number(e.number())));
        }
        return false;
    }
    DeleteReplacedFiles();
    m_page.yieldToEvents();
    m_page.hideFlowEditors();
    S.RecordDirty = 0;
    // Said once, after the lock is let go: a user who types such characters
    // often would otherwise hear it at every save.
    if (m_unheldWritten > 0 && !m_toldUnheld) {
        m_toldUnheld = true;
        Show(QString::fromLatin1(UnheldCharactersText), platform::vbInformation);
    }
    return true;
}

void RecordStore::ReplacePictureFile(int field, const QString &name)
{
    // Queued for deletion only when the name changes, is a bare file name, and no other record
    // names it; PictureNamedElsewhere also answers true when the records cannot be checked, which
    // keeps the file.
    const QString old = platform::At(P.PictureFile, field);
    // A file another record names (a copy pasted before copies had files
    // of their own, or a file linked twice) stays for that record.
    if (!old.isEmpty() && old != name && platform::IsBareFileName(old) && !PictureNamedElsewhere(old))
        m_replacedFiles.emplace_back(S.CurrentRecord, old);
    platform::Put(P.PictureFile, field, name);
}

// Only the files of the record just written go, and none it names again.
void RecordStore::DeleteReplacedFiles()
{
    for (const auto &[record, name] : m_replacedFiles) {
        // Entries queued for another record are skipped, and so is a name still shown in some
        // picture field.
        if (record == S.CurrentRecord && std::find(P.PictureFile.begin(), P.PictureFile.end(), name) == P.PictureFile.end()) {
            QFile::remove(S.Paths.PicturesFolder + name);
            m_unsaved.remove({name});
        }
    }
    // Cleared either way, so files queued for a record that was left unsaved stay on disk.
    m_replacedFiles.clear();
}

} // namespace recordstore
