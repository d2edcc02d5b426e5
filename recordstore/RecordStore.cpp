#include "recordstore/RecordStore.h"

#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/ShortLock.h"
#include "recordstore/ValuePacking.h"
#include "recordstore/ViewState.h"

#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"

#include <QFile>
#include <QFileInfo>

namespace recordstore {

const char *const RecordStore::RecordLimitText = "Maximum Record Limited Reached";

RecordStore::RecordStore(const AppTables &tables, RecordPage &page, PageState &pageState, ViewState &view)
    : T(tables), m_page(page), P(pageState), V(view)
{
    S.DataFilePath = tables.DataFilePath;
    S.CreationDate = tables.CreationDate;
}

bool RecordStore::ReadOnly() const { return S.DataReadOnly == 1 || T.UserReadOnly == 1; }

QString RecordStore::Message(int entry) const { return T.AppMessages[size_t(entry)]; }

void RecordStore::Show(const QString &text, int style) const { platform::MsgBox(text, style, T.AppTitle); }

void RecordStore::LockRecord()
{
    // A read-only data set or user changes nothing, so nothing is held.
    if (ReadOnly())
        return;
    S.RecordDirty = -1;
    if (S.RecordLocked)
        return;
    if (S.CurrentRecord > 1) {
        try {
            const qint64 at = m_files.LockOffsetOf(S.CurrentRecord);
            if (!m_files.handle().tryLock(at, 1))
                throw platform::RuntimeError(platform::ErrPermissionDenied);
        } catch (const platform::RuntimeError &e) {
            if (e.number() != platform::ErrPermissionDenied)
                return; // not held: the next change tries again
            // Another copy took the record since it was shown.
            S.RecordDirty = 0;
            S.RecordLocked = 0;
            LoadRecord();
            return;
        }
    }
    S.RecordLocked = 1; // record 1 is edited without a byte lock
    m_page.yieldToEvents();
}

void RecordStore::ReleaseLock()
{
    if (S.RecordLocked && S.CurrentRecord > 1) {
        const RecordPosition at = PositionOfRecord(S.CurrentRecord, S.PartRecords);
        // Had the part been switched since, closing it released the lock.
        if (S.OpenPart == at.part && m_files.handle().isOpen())
            m_files.handle().unlock(SlotOffset(at.slot, S.RecordLength()), 1);
    }
    S.RecordLocked = 0;
}

QString RecordStore::ClaimPictureFile()
{
    if (ReadOnly())
        throw platform::RuntimeError(platform::ErrPermissionDenied, S.Paths.DataFile);
    ShortLock guard(S.Paths.DataFile, PictureLockByte);
    // Other copies count on from the header, so take the larger count.
    qint32 number = qMax(header::Read(guard.file()).PictureCounter, qint32(S.PictureCounter));
    QString name;
    for (;;) {
        if (number == std::numeric_limits<qint32>::max())
            throw platform::RuntimeError(platform::ErrOverflow);
        ++number;
        name = QStringLiteral("%1").arg(number % 100000000, 8, 10, QLatin1Char('0'));
        QFile file(S.Paths.PicturesFolder + name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!file.exists())
            throw platform::RuntimeError(platform::ErrPathNotFound, file.fileName());
    }
    header::WritePictureCounter(guard.file(), number);
    S.PictureCounter = number;
    return name;
}

} // namespace recordstore
