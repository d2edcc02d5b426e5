#pragma once

#include "recordstore/DataSetFiles.h"
#include "recordstore/RecordLayout.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace recordstore {

// The record store's module state: the open data set, the shown record and
// its editing cycle. One per running engine, owned by the program and
// handed to whoever reads records.
struct StoreState {
    // The data set.
    QString DataFilePath;  // the data file's name as given (relative to the current folder or absolute)
    DataSetPaths Paths;    // DataBasePath, PicturesFolder, IndexPrefix and the files
    RecordLayout Layout;   // RecordLength and the item offsets
    quint32 LayoutFingerprint = 0; // Layout's, which the data file's header names
    int RecordCount = 0;
    int CurrentRecord = 0;
    qint64 FileLimit = PartFileLimit; // no file grows past it (tests use small ones)
    int ShortLockWaitMs = 5000; // how long a copy waits for another's append or picture lock
    int PartRecords = 1;   // records per file
    int PartCount = 0;     // part files beside the data file
    int PartNumber = 0;    // part of the record being accessed
    int OpenPart = 0;      // part open on the data-set handle
    double CreationDate = 0;
    int PictureCounter = 0;
    int DataReadOnly = 1;  // 1: nothing may be written (read-only file or user, or no data set)
    QByteArray RecordBuffer; // the record last read or written, RecordLength bytes

    // A second data set for exports into and imports from it: its files,
    // and [0] the part wanted, [1] the part open on its handle.
    DataSetPaths TransferPaths;
    std::array<int, 2> TransferPart{0, 0};

    // The shown record's editing cycle.
    int RecordLocked = 0;  // 1 while this copy holds the shown record's lock
    int RecordDirty = 0;   // non-zero while the shown record has unsaved changes
    int MoveDirection = 0; // 0 forward, 1 backward: where a load steps past a locked record
    // 0 after a load that stopped half-way: the page then mixes two
    // records and must not be saved over this one.
    int LoadComplete = 1;
    // 1 after a change to the shown record was refused because another
    // copy holds it: the page stays on the record and takes no change
    // until the record is let go or another one is shown.
    int HeldElsewhere = 0;

    // A build of the program was cut short before it ended (its record
    // stands beside the program): a data file that does not fit is
    // refused with that cause, and the user is then told of it.
    bool BuildUnfinished = false;
    bool ToldUnfinishedBuild = false;

    int RecordLength() const { return Layout.RecordLength; }
};

} // namespace recordstore
