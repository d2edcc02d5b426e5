#pragma once

#include "recordstore/DataSetFiles.h"

#include "platform/SharedFile.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace recordstore {

struct StoreState;

// Reads the records of the open data set in large blocks through handles of
// its own, so a pass over many records costs a few calls per block rather
// than per record and never disturbs the data-set handle. A record whose
// lock another running copy holds is handed out flagged: its bytes are
// whatever the file holds and must not be used. Callers save the shown
// record first, so this copy holds no lock of its own during a walk.
class RecordWalker {
public:
    struct Record {
        int number = 0;
        QByteArrayView bytes; // RecordLength bytes, unscrambled; valid until the next call
        bool locked = false;  // also for a listed number the data set does not hold
    };
    enum class Order { Ascending, Descending };

    // Records first to last (clamped to the data set), in either order; with
    // unscramble the bytes come out as the record load sees them.
    RecordWalker(const StoreState &state, int first, int last, bool unscramble, qint64 blockBytes = 1 << 20,
                 Order order = Order::Ascending);
    // The records of a list of numbers, in the list's order (a sort's
    // order): a window of the list at a time is read in file order, runs of
    // nearby records in one read each.
    RecordWalker(const StoreState &state, std::vector<int> numbers, bool unscramble, qint64 windowBytes = 32 << 20);

    // A list walk goes on with a new list from its start, the part file
    // kept open: for a caller that learns the records it wants in batches.
    void relist(std::vector<int> numbers);

    // The next record; false at the end. Throws RuntimeError when a file
    // cannot be read.
    bool next(Record &out);

private:
    // Reads records first to first + count - 1 of one part into m_block with
    // their lock flags; returns how many the file held.
    int readRange(int first, int count);
    bool readBlock();
    bool readWindow();

    DataSetPaths m_paths;
    int m_recordLength;
    int m_partRecords;
    int m_recordCount;
    int m_next;
    int m_first;
    int m_last;
    bool m_unscramble;
    bool m_descending = false;
    int m_blockRecords;

    platform::SharedFile m_file;
    int m_openPart = -1;
    QByteArray m_block;
    std::vector<bool> m_lockedInBlock;
    int m_blockFirst = 0; // record number of the block's first record
    int m_blockCount = 0;

    // The list walk.
    bool m_listed = false;
    std::vector<int> m_numbers;
    size_t m_listAt = 0;     // next entry of the list
    size_t m_windowFirst = 0; // list entry of the window's first record
    size_t m_windowCount = 0;
    size_t m_windowEntries = 1;
    QByteArray m_window;
    std::vector<bool> m_lockedInWindow;
};

} // namespace recordstore
