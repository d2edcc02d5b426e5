#pragma once

#include "recordstore/DataSetFiles.h"

#include "platform/SharedFile.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace recordstore {

struct StoreState;

// Reads the records of the open data set in order, in large blocks through
// handles of its own, so a pass over many records costs a few calls per
// block rather than per record and never disturbs the data-set handle. A
// record whose lock another running copy holds is handed out flagged: its
// bytes are whatever the file holds and must not be used. Callers save the
// shown record first, so this copy holds no lock of its own during a walk.
class RecordWalker {
public:
    struct Record {
        int number = 0;
        QByteArrayView bytes; // RecordLength bytes, unscrambled; valid until the next call
        bool locked = false;
    };

    // Records first to last (clamped to the data set); with unscramble the
    // bytes come out as the record load sees them.
    RecordWalker(const StoreState &state, int first, int last, bool unscramble, qint64 blockBytes = 1 << 20);

    // The next record; false at the end. Throws RuntimeError when a file
    // cannot be read.
    bool next(Record &out);

private:
    bool readBlock();

    DataSetPaths m_paths;
    int m_recordLength;
    int m_partRecords;
    int m_next;
    int m_last;
    bool m_unscramble;
    int m_blockRecords;

    platform::SharedFile m_file;
    int m_openPart = -1;
    QByteArray m_block;
    std::vector<bool> m_lockedInBlock;
    int m_blockFirst = 0; // record number of the block's first record
    int m_blockCount = 0;
};

} // namespace recordstore
