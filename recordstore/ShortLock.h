#pragma once

#include "recordstore/DataSetFiles.h"

#include "platform/SharedFile.h"

#include <QString>

namespace recordstore {

// Bytes past any record of a data file, never written: running copies lock
// them for a moment while they choose a number that another copy could
// choose at the same time.
constexpr qint64 AppendLockByte = PartFileLimit;
constexpr qint64 PictureLockByte = PartFileLimit + 1;
// Every running copy holds a shared lock on this byte while it has the data
// set open; a rebuild that converts the data set to a new layout holds it
// alone, and does not convert while any copy holds it.
constexpr qint64 OpenLockByte = PartFileLimit + 2;

// Holds one of those bytes of dataFile for its lifetime, waiting waitMs at
// most for another copy to let go (then RuntimeError 70).
class ShortLock {
public:
    ShortLock(const QString &dataFile, qint64 byte, int waitMs);
    platform::SharedFile &file() { return m_file; }

private:
    platform::SharedFile m_file;
};

} // namespace recordstore
