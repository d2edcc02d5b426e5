/*
 * Keeps one data set's files open and maps record numbers to a part file and a byte slot in it.
 * Record calls go through PositionOfRecord and SelectPart, and the shared state S tracks in
 * OpenPart which part m_handle holds. HoldOpen marks this copy as holding the data set open with a
 * shared one-byte lock, taken through a handle of its own. The transfer handle is opened apart
 * from the data parts.
 */
#include "recordstore/DataSet.h"

#include "recordstore/ShortLock.h"
#include "recordstore/StoreState.h"

#include "platform/RuntimeError.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace recordstore {

platform::SharedFile::Access DataSet::access() const
{
    return S.DataReadOnly == 1 ? platform::SharedFile::Access::ReadOnly : platform::SharedFile::Access::ReadWrite;
}

void DataSet::OpenDataPart(bool create)
{
    S.OpenPart = S.PartNumber;
    m_handle.close();
    // A read-only data set never creates a missing part, even when create is asked.
    m_handle.open(S.Paths.partFile(S.PartNumber), access(), create && S.DataReadOnly != 1);
}

void DataSet::SelectPart(int part, bool create)
{
    S.PartNumber = part;
    // The handle is reopened only when another part is wanted or it was closed, so records in the
    // same part reuse it.
    if (S.OpenPart != part || !m_handle.isOpen())
        OpenDataPart(create);
}

void DataSet::CloseAll()
{
    m_handle.close();
    m_transfer.close();
    m_openMark.close();
}

bool DataSet::HoldOpen(int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        m_openMark.open(S.Paths.DataFile, platform::SharedFile::Access::ReadOnly);
        bool held = false;
        try {
            // A shared lock lets several copies hold the mark at once; the try fails while the
            // byte is locked exclusively, and the loop then waits and retries.
            held = m_openMark.tryLockShared(OpenLockByte, 1);
        } catch (const platform::RuntimeError &) {
            // A file system without locks: the data set opens unmarked.
            m_openMark.close();
            return true;
        }
        if (held) {
            // A rebuild may have put a converted file in place while this
            // copy waited: the data set is the file now under the name.
            if (!m_openMark.sameFileAs(m_handle)) {
                S.PartNumber = 0;
                OpenDataPart(false);
            }
            // If the reopened part still differs from the marked file, the mark is dropped and the
            // loop tries again.
            if (m_openMark.sameFileAs(m_handle))
                return true;
        }
        m_openMark.close();
        // The deadline is checked only after a try, so a waitMs of 0 still makes one attempt.
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
}

qint64 DataSet::LockOffsetOf(int record)
{
    const RecordPosition at = PositionOfRecord(record, S.PartRecords);
    SelectPart(at.part);
    return SlotOffset(at.slot, S.RecordLength());
}

bool DataSet::TryLockRecord(int record, bool createPart)
{
    const RecordPosition at = PositionOfRecord(record, S.PartRecords);
    SelectPart(at.part, createPart);
    // Only the first byte of the record's slot is locked, and createPart lets the first lock on a
    // new record make its part file.
    return m_handle.tryLock(SlotOffset(at.slot, S.RecordLength()), 1);
}

void DataSet::UnlockRecord(int record)
{
    const RecordPosition at = PositionOfRecord(record, S.PartRecords);
    // Unlocks only when the record's part is the one open now.
    if (S.OpenPart == at.part && m_handle.isOpen())
        m_handle.unlock(SlotOffset(at.slot, S.RecordLength()), 1);
}

QByteArray DataSet::ReadRecord(int record)
{
    const qint64 offset = LockOffsetOf(record);
    QByteArray bytes = m_handle.readChecked(offset, S.RecordLength());
    // A short read, as for a slot past the end of its part, is reported as reading past the end.
    if (bytes.size() != S.RecordLength())
        throw platform::RuntimeError(ErrInputPastEnd, m_handle.path());
    return bytes;
}

void DataSet::WriteRecord(int record, const QByteArray &bytes)
{
    const RecordPosition at = PositionOfRecord(record, S.PartRecords);
    // Writing may always create the part, so a record beyond the last part starts a new part file.
    SelectPart(at.part, true);
    m_handle.writeAt(SlotOffset(at.slot, S.RecordLength()), bytes);
}

void DataSet::RecountRecords()
{
    // Parts are counted upward from the known count by whether each file exists; the first missing
    // number ends the search.
    while (QFileInfo::exists(S.Paths.partFile(S.PartCount + 1)))
        ++S.PartCount;
    const qint64 length = S.OpenPart == S.PartCount && m_handle.isOpen()
                              ? m_handle.length()
                              : QFileInfo(S.Paths.partFile(S.PartCount)).size();
    S.RecordCount = CountRecords(length, S.RecordLength(), S.PartCount, S.PartRecords);
}

void DataSet::OpenTransferPart()
{
    // Element 1 records which transfer part the handle holds, as OpenPart does for data parts.
    S.TransferPart[1] = S.TransferPart[0];
    m_transfer.close();
    m_transfer.open(S.TransferPaths.partFile(S.TransferPart[0]), platform::SharedFile::Access::ReadWrite, true);
}

} // namespace recordstore
