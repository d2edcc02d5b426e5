#pragma once

#include "platform/SharedFile.h"

#include <QByteArray>

namespace recordstore {

struct StoreState;

// The files of the open data set: the data-set handle, on which exactly one
// part file is open at a time, and the transfer handle for a second data
// set. Positions follow StoreState's PartRecords and RecordLength; every
// record moves in one block read or write. Failures throw RuntimeError.
class DataSet {
public:
    explicit DataSet(StoreState &state) : S(state) {}

    // Opens part PartNumber on the data-set handle (the data file for 0 or
    // less), after closing what was open; OpenPart follows. With create, a
    // missing part file is made empty unless the data set is read-only.
    void OpenDataPart(bool create = true);
    // Sets PartNumber to part and opens it when it is not the open one.
    // Readers never create a part; a missing one fails with error 53.
    void SelectPart(int part, bool create = false);
    void CloseAll();

    // Marks the data set as open in this copy for as long as it stays open
    // (a shared lock on OpenLockByte of the data file), waiting up to
    // waitMs while a rebuild converts it; the data-set handle is then opened
    // again on the data file now under its name. False when the wait ran
    // out: nothing is held then.
    bool HoldOpen(int waitMs);

    // The handle on which the open part is; valid after OpenDataPart.
    platform::SharedFile &handle() { return m_handle; }

    // Reads record r whole; a lock that another running copy holds on any
    // of its bytes refuses the read with error 70, and a record past the
    // end of its file fails with error 62.
    QByteArray ReadRecord(int record);
    // Writes record r whole, making its part file when it is the first.
    void WriteRecord(int record, const QByteArray &bytes);
    // The 0-based offset in its part file of record r's first byte, which
    // is the byte its lock covers; selects r's part first.
    qint64 LockOffsetOf(int record);

    // Takes record r's lock, its first byte, through the data-set handle;
    // false when another running copy holds it. The byte may lie past the
    // end of its file, so a record is locked before it is first written;
    // with createPart a missing part file of r is made empty.
    bool TryLockRecord(int record, bool createPart = false);
    // Lets record r's lock go, when r's part is still the open one (closing
    // a part let its locks go already).
    void UnlockRecord(int record);

    // Counts the part files again (other copies may have added one) and
    // sets RecordCount from the length of the last one.
    void RecountRecords();

    // Opens part TransferPart[0] of the data set named by TransferPaths,
    // shared, made when missing; TransferPart[1] follows.
    void OpenTransferPart();
    void CloseTransfer() { m_transfer.close(); }
    platform::SharedFile &transferHandle() { return m_transfer; }

private:
    platform::SharedFile::Access access() const;

    StoreState &S;
    platform::SharedFile m_handle;
    platform::SharedFile m_transfer;
    platform::SharedFile m_openMark; // the data file, holding OpenLockByte shared
};

// The error a read past the end of a file gives.
constexpr int ErrInputPastEnd = 62;

} // namespace recordstore
