#include "recordstore/RecordStore.h"

#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/RecordWalker.h"
#include "recordstore/Scramble.h"
#include "recordstore/ShortLock.h"
#include "recordstore/ValuePacking.h"
#include "recordstore/ViewState.h"

#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace recordstore {

const char *const RecordStore::RecordLimitText = "Maximum Record Limited Reached";
const char *const RecordStore::RecordChangedText =
    "Record * was changed by another user since it was shown. Its new values are shown now.";
const char *const RecordStore::BrokenEntryText =
    "Record * could not be shown completely, so nothing typed into it can be saved. Show it again to edit it.";

namespace {

const char *const LockFailedText = "Record * could not be locked for editing, so changes to it cannot be saved";
const char *const RecountFailedText = "The records could not be counted again";

} // namespace

RecordStore::RecordStore(const AppTables &tables, RecordPage &page, PageState &pageState, ViewState &view)
    : T(tables), m_page(page), P(pageState), V(view)
{
    S.DataFilePath = tables.DataFilePath;
    S.CreationDate = tables.CreationDate;
}

bool RecordStore::ReadOnly() const { return S.DataReadOnly == 1 || T.ReadOnlyUser(); }

QString PictureLinkText(int record, const QString &name, platform::FolderFile kind)
{
    if (kind == platform::FolderFile::HardLink)
        return QStringLiteral("The picture \"%1\" of record %2 is a second name (a hard link) of a file that may be "
                              "any file on the disk. It is neither shown nor exported; put a copy of the picture itself "
                              "in the pictures folder.")
            .arg(name)
            .arg(record);
    return QStringLiteral("The picture \"%1\" of record %2 is a link to another file. It is neither shown nor "
                          "exported; put the picture itself in the pictures folder.")
        .arg(name)
        .arg(record);
}

QString RecordStore::Message(int entry) const { return T.AppMessages[size_t(entry)]; }

void RecordStore::Show(const QString &text, int style) const { platform::MsgBox(text, style, T.AppTitle); }

void RecordStore::ShowFailure(const QString &what, const platform::RuntimeError &e) const
{
    const QString cause = e.detail().isEmpty() ? QString() : QStringLiteral(": ") + e.detail();
    Show(QStringLiteral("%1%2 (error %3).").arg(what, cause).arg(e.number()), platform::vbExclamation);
}

void RecordStore::ShowDiskFull(const platform::RuntimeError &e) const
{
    Show(e.detail().isEmpty() ? Message(14) : Message(14) + QLatin1Char('\n') + e.detail());
}

QString RecordStore::WithRecordNumber(const char *text) const
{
    return QString::fromLatin1(text).replace(QLatin1Char('*'), QString::number(S.CurrentRecord));
}

void RecordStore::LockRecord()
{
    // A read-only data set or user changes nothing, so nothing is held.
    if (ReadOnly())
        return;
    if (!S.LoadComplete) {
        // The page mixes this record with another: a change could only be
        // saved over the record's own bytes, so none is taken, and the user
        // hears why once.
        if (!m_entryRefusalReported && S.CurrentRecord >= 1)
            Show(WithRecordNumber(BrokenEntryText), platform::vbExclamation);
        m_entryRefusalReported = true;
        S.RecordDirty = 0;
        return;
    }
    S.RecordDirty = -1;
    if (S.RecordLocked || S.CurrentRecord < 1)
        return;
    // The lock is taken inside the handler of the first key or click of a
    // change; the user's next keys, already queued, wait for this one (see
    // yieldToEvents).
    if (TakeLockOfShownRecord())
        m_page.yieldToEvents();
}

// Locks the shown record and reads it again under the lock: another copy
// may have saved it since this page was loaded, and its values, not the
// page's older ones, are what the change applies to. False when no lock
// was taken (the record was refused, or the failure reported).
bool RecordStore::TakeLockOfShownRecord()
{
    bool held = false;
    bool changed = false;
    try {
        if (!m_files.TryLockRecord(S.CurrentRecord))
            throw platform::RuntimeError(platform::ErrPermissionDenied, S.Paths.DataFile);
        held = true;
        changed = SavedElsewhere();
    } catch (const platform::RuntimeError &e) {
        S.RecordDirty = 0;
        S.RecordLocked = 0;
        if (e.number() == platform::ErrPermissionDenied && !held) {
            // Another copy took the record since it was shown. The page
            // stays on it, and what the user goes on typing is refused
            // rather than landing in a record the user did not choose.
            if (!S.HeldElsewhere)
                Show(Message(45).replace(QLatin1Char('*'), QString::number(S.CurrentRecord)));
            S.HeldElsewhere = 1;
            return false;
        }
        if (held) {
            S.RecordLocked = 1;
            m_lockedRecord = S.CurrentRecord;
            DropLock();
        }
        if (!m_entryRefusalReported)
            ShowFailure(WithRecordNumber(LockFailedText), e);
        m_entryRefusalReported = true;
        return false;
    }
    S.RecordLocked = 1;
    m_lockedRecord = S.CurrentRecord;
    S.HeldElsewhere = 0;
    if (changed) {
        // The lock stays: the load neither takes nor lets it go.
        if (!ShowNewerSave()) {
            DropLock();
            S.RecordDirty = 0;
            return false;
        }
        S.RecordDirty = -1;
    }
    return true;
}

bool RecordStore::SavedElsewhere() { return m_files.ReadRecord(S.CurrentRecord) != m_shownBytes; }

// Loads the shown record again and says why; false when it could not be
// shown completely (the load has said so).
bool RecordStore::ShowNewerSave()
{
    LoadRecord();
    if (!S.LoadComplete)
        return false;
    Show(WithRecordNumber(RecordChangedText), platform::vbInformation);
    return true;
}

void RecordStore::RefreshIfSavedElsewhere()
{
    if (S.RecordDirty != 0 || !S.LoadComplete || S.CurrentRecord < 1)
        return;
    try {
        if (!SavedElsewhere())
            return;
    } catch (const platform::RuntimeError &) {
        return; // held or unreadable now: the first change meets that
    }
    ShowNewerSave();
}

void RecordStore::ReleaseLock()
{
    if (S.RecordLocked && m_lockedRecord >= 1)
        m_files.UnlockRecord(m_lockedRecord);
    S.RecordLocked = 0;
    m_lockedRecord = 0;
}

void RecordStore::DropLock()
{
    try {
        ReleaseLock();
    } catch (const platform::RuntimeError &) {
        m_files.handle().close();
        S.RecordLocked = 0;
        m_lockedRecord = 0;
    }
}

void RecordStore::RecountRecords()
{
    const int before = S.RecordCount;
    try {
        m_files.RecountRecords();
    } catch (const platform::RuntimeError &e) {
        S.RecordCount = before;
        ShowFailure(QString::fromLatin1(RecountFailedText), e);
    }
}

QString RecordStore::ClaimPictureFile()
{
    if (ReadOnly())
        throw platform::RuntimeError(platform::ErrPermissionDenied, S.Paths.DataFile);
    ShortLock guard(S.Paths.DataFile, PictureLockByte, S.ShortLockWaitMs);
    // Other copies count on from the header, so take the larger count.
    qint32 number = qMax(header::ReadBytes(guard.file().readAt(0, header::LengthEnd)).PictureCounter, qint32(S.PictureCounter));
    QString name;
    for (;;) {
        if (number == std::numeric_limits<qint32>::max())
            throw platform::RuntimeError(platform::ErrOverflow);
        ++number;
        name = QStringLiteral("%1").arg(number % 100000000, 8, 10, QLatin1Char('0'));
        if (MakeUnsavedPicture(name, {}))
            break;
    }
    header::WritePictureCounter(guard.file(), number);
    S.PictureCounter = number;
    return name;
}

// Listed before it is made, so that however this copy ends, a file it made
// is on its list; a name whose file is there already is not listed.
bool RecordStore::MakeUnsavedPicture(const QString &name, const QByteArray &bytes)
{
    const QString path = S.Paths.PicturesFolder + name;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return false;
    m_unsaved.setFolder(S.Paths.PicturesFolder);
    m_unsaved.add(name);
    bool made = false;
    try {
        if (bytes.isEmpty()) {
            QFile file(path);
            made = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
            if (!made && !file.exists())
                throw platform::RuntimeError(platform::ErrPathNotFound, path);
        } else {
            made = platform::WriteNewFileWhole(path, bytes);
        }
    } catch (const platform::RuntimeError &) {
        m_unsaved.remove({name});
        throw;
    }
    if (!made)
        m_unsaved.remove({name}); // made meanwhile by someone else: not this copy's
    return made;
}

void RecordStore::DropUnsavedPicture(const QString &name)
{
    if (!m_unsaved.contains(name))
        return;
    QFile::remove(S.Paths.PicturesFolder + name);
    m_unsaved.remove({name});
}

void RecordStore::ClearUnsavedPictures()
{
    if (ReadOnly() || S.Paths.PicturesFolder.isEmpty())
        return;
    m_unsaved.setFolder(S.Paths.PicturesFolder);
    UnsavedPictures::Leftovers left = m_unsaved.takeLeftovers();
    if (left.lists.empty())
        return;
    if (!left.names.isEmpty()) {
        try {
            // Records other copies appended since this one counted may name
            // them too.
            m_files.RecountRecords();
            if (!StrikeNamedPictures(left.names, true))
                return; // another copy is editing: the lists are let go and tried later
        } catch (const platform::RuntimeError &) {
            return;
        }
        const auto &page = P.PictureFile;
        QStringList cleared;
        for (const QString &name : std::as_const(left.names)) {
            // What the page shows goes with its record's next save: this
            // copy lists it from now on, as if it had made it.
            if (std::find(page.begin(), page.end(), name) != page.end())
                m_unsaved.add(name);
            else if (QFile::remove(S.Paths.PicturesFolder + name))
                cleared << name;
        }
        // With the half-written pictures a killed copy left beside them.
        if (!cleared.isEmpty())
            platform::RemoveStagedLeftovers(S.Paths.PicturesFolder, cleared);
    }
    for (platform::HeldList &list : left.lists)
        list.remove();
}

int RecordStore::CopyRecordPictures(QByteArray &records, int count, const QString &sourceFolder)
{
    const int length = S.RecordLength();
    const std::vector<const LayoutItem *> pictures = PictureItems();
    if (pictures.empty() || count < 1 || records.size() < qint64(count) * length)
        return 0;
    const bool scrambled = T.ScrambleOn == 1;
    const char blank = scrambled ? char(ScrambleByte(' ')) : ' ';
    int blanked = 0;
    QStringList made;
    for (int r = 0; r < count; ++r) {
        for (const LayoutItem *item : pictures) {
            char *const at = records.data() + qsizetype(r) * length + item->offset - 1;
            if (std::all_of(at, at + item->width, [blank](char c) { return c == blank; }))
                continue; // no picture, as most records
            QByteArray bytes(at, item->width);
            if (scrambled)
                UnscrambleText(bytes);
            const QString name = platform::FromCodePage(bytes).trimmed();
            QString copy;
            const bool bare = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." &&
                              name != u"..";
            if (bare && QFileInfo(sourceFolder + name).isFile()) {
                try {
                    copy = ClaimPictureFile();
                    made << copy;
                    platform::WriteFileWhole(S.Paths.PicturesFolder + copy, platform::ReadFileWhole(sourceFolder + name), false,
                                             platform::Replaces::OwnFile);
                } catch (const platform::RuntimeError &) {
                    // No record names the copies made so far: none is stored.
                    for (const QString &file : std::as_const(made))
                        DropUnsavedPicture(file);
                    throw;
                }
            } else {
                ++blanked;
            }
            QByteArray slot = platform::ToCodePage(copy).leftJustified(item->width, ' ', true);
            if (scrambled)
                ScrambleText(slot);
            std::memcpy(at, slot.constData(), size_t(item->width));
        }
    }
    return blanked;
}

bool RecordStore::PictureNamedElsewhere(const QString &name) const
{
    QSet<QString> names{name};
    return !StrikeNamedPictures(names, false) || names.isEmpty();
}

QStringList RecordStore::UnsavedPicturesIn(QByteArrayView stored, int count) const
{
    QStringList names;
    if (m_unsaved.isEmpty())
        return names;
    const int length = S.RecordLength();
    const std::vector<const LayoutItem *> pictures = PictureItems();
    for (qsizetype r = 0; r < count && (r + 1) * length <= stored.size(); ++r) {
        for (const LayoutItem *item : pictures) {
            QByteArray bytes = stored.sliced(r * length + item->offset - 1, item->width).toByteArray();
            if (T.ScrambleOn == 1)
                UnscrambleText(bytes);
            const QString name = platform::FromCodePage(bytes).trimmed();
            if (m_unsaved.contains(name))
                names << name;
        }
    }
    return names;
}

void RecordStore::SettleUnsavedPictures(QByteArrayView stored, int written, int count)
{
    const int length = S.RecordLength();
    m_unsaved.remove(UnsavedPicturesIn(stored, written));
    if (written < count)
        for (const QString &name : UnsavedPicturesIn(stored.sliced(qsizetype(written) * length), count - written))
            DropUnsavedPicture(name);
}

std::vector<const LayoutItem *> RecordStore::PictureItems() const
{
    std::vector<const LayoutItem *> pictures;
    for (const LayoutItem &item : S.Layout.Items)
        if (item.kind == LayoutItem::Picture && item.width > 0)
            pictures.push_back(&item);
    return pictures;
}

bool RecordStore::StrikeNamedPictures(QSet<QString> &names, bool shownToo) const
{
    const std::vector<const LayoutItem *> pictures = PictureItems();
    if (pictures.empty() || S.RecordCount < 1 || names.isEmpty())
        return true;
    try {
        RecordWalker walker(S, 1, S.RecordCount, T.ScrambleOn == 1);
        RecordWalker::Record record;
        while (!names.isEmpty() && walker.next(record)) {
            const bool shown = record.number == S.CurrentRecord;
            if (shown && !shownToo)
                continue;
            // The lock of the shown record is this copy's own: its stored
            // bytes are what it names until its save.
            if (record.locked && !(shown && S.RecordLocked))
                return false; // unreadable now, or another copy's page may name any
            for (const LayoutItem *item : pictures)
                names.remove(platform::FromCodePage(record.bytes.sliced(item->offset - 1, item->width)).trimmed());
        }
    } catch (const platform::RuntimeError &) {
        return false; // the records cannot be read: keep the files
    }
    return true;
}

} // namespace recordstore
