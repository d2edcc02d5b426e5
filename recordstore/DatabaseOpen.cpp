#include "recordstore/RecordStore.h"

#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/LayoutFingerprint.h"
#include "recordstore/ShortLock.h"
#include "recordstore/ViewState.h"

#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"

#include <QDir>
#include <QFileInfo>

namespace recordstore {

using platform::At;
using platform::GrowTo;

const char *const RecordStore::OtherDesignText =
    "The data file %1 belongs to another version of this application's design: its records are %2 bytes long, this "
    "application's are %3. It was not opened, and nothing in it was changed. Open another data set, or open this one "
    "with the version of the application it was made for: a build of a new version converts the records only of the "
    "data file named after the application beside the program it replaces.";
const char *const RecordStore::UnfinishedBuildText =
    "The data file %1 does not fit this program. A build of this application was cut short before it ended, and the "
    "records may have been converted for the program it was building. The file was not opened, and nothing in it was "
    "changed. Build the application again in the designer: the build finishes what was left undone.";
const char *const RecordStore::OtherDesignSameLengthText =
    "The data file %1 belongs to another version of this application's design: its records are %2 bytes long, as "
    "this application's are, but they hold their values in other places or of other kinds. It was not opened, and "
    "nothing in it was changed. Open another data set, or open this one with the version of the application it was "
    "made for: a build of a new version converts the records only of the data file named after the application "
    "beside the program it replaces.";
const char *const RecordStore::DataSetConvertingText =
    "The data file %1 is being converted to a new design by a build of the application. Open it again when the build "
    "has ended.";

namespace {

// A file the user may not change: no write permission for its owner (the
// read-only attribute), or none for this user.
bool IsReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    return !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable();
}

} // namespace

void RecordStore::OpenDatabase(int &create)
{
    if (S.DataFilePath.isEmpty()) {
        EnterNoDataState();
        return;
    }
    PrepareOpening();
    try {
        if (!DecideAccess(create)) {
            EnterNoDataState();
            return;
        }
        if (!OpenFiles(create == 1)) {
            EnterNoDataState(); // the user has been told why
            return;
        }
        // Only beside a data set that opened: a refused one gets nothing.
        if (T.PicturesInFolder == 1 && !ReadOnly() && !QFileInfo(S.Paths.PicturesFolder).isDir())
            QDir().mkpath(S.Paths.PicturesFolder);
        const bool shown = create == 0 ? ShowOpenedDataSet() : StartNewDataSet();
        if (!shown)
            return;
    } catch (const platform::RuntimeError &) {
        Show(Message(5), platform::vbInformation);
        EnterNoDataState();
        return;
    }
    LoadRecord();
}

// Forgets the data set open before, lays the record out for the definition
// and opens the record page's commands and focus order for the new one.
void RecordStore::PrepareOpening()
{
    V.ViewOrder = 0;
    m_files.CloseAll();
    m_unsaved.close();
    S.RecordLocked = 0;
    S.RecordDirty = 0;
    S.LoadComplete = 1;
    S.HeldElsewhere = 0;
    ComputeRecordLayout(S.Layout, T, m_page);
    S.LayoutFingerprint = LayoutFingerprint(S.Layout, T);
    S.RecordBuffer = QByteArray(S.RecordLength(), ' ');
    m_shownBytes.clear();
    GrowTo(P.FieldDateValue, T.FieldCount);
    GrowTo(P.PictureFile, T.PictureCount);
    AssignTabOrder();
    S.DataReadOnly = 0;
    S.Paths = ResolveDataSetPaths(S.DataFilePath, T.DataExtension, QDir::currentPath());
    m_page.setDataCommandsEnabled(true);
    for (int i = 0; i <= T.PictureCount; ++i)
        m_page.setPictureEnabled(i, true);
}

// Whether the data set is opened, created or left, and whether it may be
// written: a missing file is created on the user's word (never for a
// read-only user), a read-only file or user opens it read-only. False
// when no data set is to be open.
bool RecordStore::DecideAccess(int &create)
{
    const bool exists = QFileInfo::exists(S.Paths.DataFile);
    if (!exists && T.ReadOnlyUser()) {
        // A read-only login creates nothing, so it is not asked to.
        Show(Message(5), platform::vbInformation);
        return false;
    }
    if (!exists && !AskToCreate(create))
        return false;
    if (create == 0 && exists)
        S.DataReadOnly = IsReadOnlyFile(S.Paths.DataFile) ? 1 : 0;
    if (T.LoginUser == 1)
        S.DataReadOnly = 1;
    if (ReadOnly())
        create = 0; // nothing is written into a read-only data set
    ApplyEditingState(!ReadOnly());
    return true;
}

// Opens the data file (made, with its header, when created), reads the
// header and counts the parts and records; the last part is left open.
// False when the data file is not one to open (said to the user).
bool RecordStore::OpenFiles(bool create)
{
    S.CurrentRecord = 1;
    V.ViewPosition = 1;
    S.OpenPart = 0;
    S.PartCount = 0;
    bool ownLength = false;
    if (!OpenDataFile(create, ownLength))
        return false;
    CountPartsAndRecords();
    KeepIncompleteRecord(ownLength);
    ShowRecordNumber();
    m_page.yieldToEvents();
    return true;
}

// An existing data set shows its first record, or its last when the
// definition asks for that; one without records gets a new one. False when
// there is nothing to load (read-only and empty, or the new record failed).
bool RecordStore::ShowOpenedDataSet()
{
    S.RecordBuffer = QByteArray(S.RecordLength(), ' ');
    if (T.OpenAtLastRecord == 1) {
        // As the "last" button does; the record is loaded after this.
        S.RecordDirty = 0;
        P.ClearingRecord = 0;
        S.CurrentRecord = qMax(S.RecordCount, 1);
        V.ViewPosition = S.CurrentRecord;
    }
    if (S.RecordCount >= 1)
        return true;
    if (ReadOnly()) {
        // Nothing to show and nothing may be added.
        S.CurrentRecord = 0;
        m_page.setRecordNumberText(QStringLiteral("0"));
        return false;
    }
    if (!NewRecord()) {
        EnterNoDataState(); // the failure has been reported
        return false;
    }
    S.RecordCount = 1;
    SaveRecord();
    return true;
}

// A data set made now: the caption goes into its header and record 1 is
// written at once, and let go as it is shown unchanged, so other copies
// can open it. False when record 1 could not be added.
bool RecordStore::StartNewDataSet()
{
    header::WriteCaption(m_files.handle(), platform::ToCodePage(m_page.windowCaption()), S.RecordLength(),
                         S.LayoutFingerprint);
    S.RecordCount = 0;
    if (!NewRecord()) {
        EnterNoDataState();
        return false;
    }
    SaveRecord();
    m_page.setRecordNumberText(QStringLiteral("1"));
    return true;
}

bool RecordStore::AskToCreate(int &create)
{
    if (create == 0) {
        const QString question = Message(4).replace(QLatin1Char('*'), S.DataFilePath);
        if (platform::MsgBox(question, platform::vbYesNo, T.AppTitle) != platform::vbYes)
            return false;
    }
    create = 1;
    return true;
}

bool RecordStore::OpenDataFile(bool create, bool &ownLength)
{
    S.PartNumber = 0;
    try {
        m_files.OpenDataPart(create);
    } catch (const platform::RuntimeError &e) {
        // A data file this user may not write opens read-only.
        if (e.number() != platform::ErrPermissionDenied || create)
            throw;
        S.DataReadOnly = 1;
        ApplyEditingState(false);
        m_files.OpenDataPart(false);
    }
    const QString shownName = QDir::toNativeSeparators(S.Paths.DataFile);
    if (!m_files.HoldOpen(S.ShortLockWaitMs)) {
        Show(QString::fromLatin1(DataSetConvertingText).arg(shownName), platform::vbExclamation);
        return false;
    }
    platform::SharedFile &file = m_files.handle();
    if (!ReadOnly() && file.length() < header::MinimumLength)
        header::WriteStart(file, S.CreationDate, S.RecordLength(), S.LayoutFingerprint);
    const header::Values values = header::Read(file);
    // Records laid out for another design would be read and written as
    // this design's: such a file is left as it is.
    if (header::NamesOtherLayout(values, S.RecordLength(), S.LayoutFingerprint)) {
        const QString length = QString::number(values.RecordLength), ours = QString::number(S.RecordLength());
        Show(S.BuildUnfinished ? QString::fromLatin1(UnfinishedBuildText).arg(shownName)
             : values.RecordLength != S.RecordLength()
                 ? QString::fromLatin1(OtherDesignText).arg(shownName, length, ours)
                 : QString::fromLatin1(OtherDesignSameLengthText).arg(shownName, ours),
             platform::vbExclamation);
        S.ToldUnfinishedBuild = S.BuildUnfinished;
        return false;
    }
    ownLength = values.RecordLength == S.RecordLength();
    S.CreationDate = values.CreationDate;
    S.PictureCounter = values.PictureCounter;
    return true;
}

void RecordStore::CountPartsAndRecords()
{
    S.PartRecords = PartRecordsFor(S.RecordLength(), S.FileLimit);
    while (QFileInfo::exists(S.Paths.partFile(S.PartCount + 1)))
        ++S.PartCount;
    try {
        if (S.PartCount > 0)
            m_files.SelectPart(S.PartCount);
        S.RecordCount = CountRecords(m_files.handle().length(), S.RecordLength(), S.PartCount, S.PartRecords);
    } catch (const platform::RuntimeError &e) {
        if (e.number() != platform::ErrOverflow)
            throw;
        // More parts than record numbers: count only those that can be reached.
        S.PartCount = int(S.FileLimit / S.PartRecords) - 1;
        m_files.SelectPart(S.PartCount);
        S.RecordCount = CountRecords(m_files.handle().length(), S.RecordLength(), S.PartCount, S.PartRecords);
    }
    S.PartNumber = 0;
}

// A data file that ends inside a record (a copy ended while it added the
// record, or a file cut short) is said so as it opens. The record's bytes
// are kept in a file beside the data file and the data file ends again
// after its last whole record, so no new record takes the bytes in or
// writes over them unseen. Only a file whose header carries this
// application's record length is known to hold its records; the message
// names a cause only then.
void RecordStore::KeepIncompleteRecord(bool ownLength)
{
    const int length = S.RecordLength();
    const auto partial = [&](qint64 size) {
        // Slot 0 of each part holds no record (the header in part 0).
        return length > 1 && (size + 1) % length != 0 &&
               size > (S.PartCount > 0 ? length - 1 : std::max<qint64>(header::EndOfHeader, length - 1));
    };
    if (!partial(m_files.handle().length()))
        return;
    const int number = S.RecordCount + 1;
    QString kept;
    qint64 bytes = 0;
    if (!ReadOnly()) {
        try {
            // No other copy is adding a record meanwhile.
            ShortLock guard(S.Paths.DataFile, AppendLockByte, S.ShortLockWaitMs);
            const qint64 size = m_files.handle().length();
            if (!partial(size))
                return; // another copy has written it whole meanwhile
            const qint64 end = SlotOffset(int((size + 1) / length), length);
            const QByteArray tail = m_files.handle().readAt(end, size - end);
            for (int k = 1; kept.isEmpty() && k < 100; ++k) {
                const QString name = S.Paths.partFile(S.PartCount) +
                                     QStringLiteral(".record%1%2.incomplete")
                                         .arg(number)
                                         .arg(k > 1 ? QStringLiteral("-%1").arg(k) : QString());
                if (platform::WriteNewFileWhole(name, tail))
                    kept = name;
            }
            if (!kept.isEmpty()) {
                m_files.handle().truncate(end);
                bytes = tail.size();
            }
        } catch (const platform::RuntimeError &) {
            kept.clear();
        }
    }
    QString text = ownLength ? QStringLiteral("The data file ends inside record %1, which was not written whole (the "
                                              "program was ended while adding it, or the file was cut short).")
                                   .arg(number)
                             : QStringLiteral("The data file ends inside record %1: its length is not a whole number of "
                                              "this application's records.")
                                   .arg(number);
    if (!kept.isEmpty())
        text += QStringLiteral(" Its %1 bytes were kept in %2; the data set holds %3 records.")
                    .arg(bytes)
                    .arg(QDir::toNativeSeparators(kept))
                    .arg(S.RecordCount);
    else
        text += QStringLiteral(" The record is not shown and the file was left as it is.");
    Show(text, platform::vbExclamation);
}

void RecordStore::AssignTabOrder()
{
    // The first object carrying each tab number, fields before check boxes
    // before combos before memos, takes that focus position.
    const int last = S.Layout.StoredItemCount;
    std::vector<bool> taken(size_t(qMax(last, 0) + 1), false);
    auto claim = [&](int tab) {
        if (tab < 11 || tab > last || taken[size_t(tab)])
            return false;
        taken[size_t(tab)] = true;
        return true;
    };
    for (int i = 1; i <= T.FieldCount; ++i)
        if (claim(At(T.FieldTabOrder, i)))
            m_page.setFieldTabIndex(i, At(T.FieldTabOrder, i));
    for (int i = 0; i <= T.CheckCount; ++i)
        if (claim(At(T.CheckTabOrder, i)))
            m_page.setCheckTabIndex(i, At(T.CheckTabOrder, i));
    for (int i = 1; i <= T.ComboCount; ++i)
        if (claim(At(T.ComboTabOrder, i)))
            m_page.setComboTabIndex(i, At(T.ComboTabOrder, i));
    for (int i = 1; i <= T.MemoCount; ++i)
        if (claim(At(T.MemoTabOrder, i)))
            m_page.setMemoTabIndex(i, At(T.MemoTabOrder, i));
}

void RecordStore::ApplyEditingState(bool writable)
{
    for (int i = 1; i <= T.FieldCount; ++i)
        if (IsPlaced(At(T.FieldPage, i)))
            m_page.setFieldLocked(i, !writable);
    for (int i = 1; i <= T.ComboCount; ++i)
        if (IsPlaced(At(T.ComboPage, i)))
            m_page.setComboLocked(i, !writable);
    for (int i = 1; i <= T.MemoCount; ++i)
        if (IsPlaced(At(T.MemoPage, i)))
            m_page.setMemoLocked(i, !writable);
    for (int i = 0; i <= T.CheckCount; ++i)
        if (IsPlaced(At(T.CheckPage, i)))
            m_page.setCheckEnabled(i, writable);
    m_page.setWriteCommandsShown(writable);
    if (!writable)
        for (int i = 0; i <= T.PictureCount; ++i)
            m_page.setPictureEnabled(i, false);
}

void RecordStore::EnterNoDataState()
{
    m_files.CloseAll();
    m_unsaved.close();
    S.DataReadOnly = 1;
    S.RecordCount = 0;
    S.CurrentRecord = 0;
    S.RecordLocked = 0;
    S.RecordDirty = 0;
    m_page.setDataCommandsEnabled(false);
    for (int i = 0; i <= T.PictureCount; ++i)
        m_page.setPictureEnabled(i, false);
}

} // namespace recordstore
