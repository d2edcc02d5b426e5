/*
 * Reads stored records from a data set's part files in blocks: either a range of record numbers
 * walked up or down, or a list of numbers handed back in the list's own order. Each record next
 * gives carries its number, a view of its bytes (unscrambled when asked) and whether another copy
 * holds a lock inside it. Range walks fill m_block through readBlock; list walks fill m_window
 * through readWindow, which sorts a window of entries by file position and reads them in runs.
 * Both read through readRange, which keeps one part file open between reads. A view next returns
 * points into the walker's own buffers and lasts only until the walker reads again.
 */
#include "recordstore/RecordWalker.h"

#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"

#include <algorithm>
#include <cstring>

namespace recordstore {

namespace {

// Records between two listed ones that a list walk reads through rather
// than starting another read.
constexpr qint64 GapBytes = 64 * 1024;
// The most one read of a list walk takes.
constexpr qint64 RunBytes = 4 << 20;

} // namespace

// The range is clipped to 1..RecordCount; a block holds blockBytes over the record length, kept
// between 1 and PartRecords records: 1 MiB of 512-byte records gives 2048.
RecordWalker::RecordWalker(const StoreState &state, int first, int last, bool unscramble, qint64 blockBytes,
                           Order order)
    : m_paths(state.Paths), m_recordLength(state.RecordLength()), m_partRecords(state.PartRecords),
      m_recordCount(state.RecordCount), m_first(qMax(first, 1)), m_last(qMin(last, state.RecordCount)),
      m_unscramble(unscramble), m_descending(order == Order::Descending),
      m_blockRecords(int(qBound(qint64(1), blockBytes / qMax(state.RecordLength(), 1), qint64(state.PartRecords))))
{
    m_next = m_descending ? m_last : m_first;
}

// A window holds windowBytes over the record length entries, at least one; the numbers may come in
// any order.
RecordWalker::RecordWalker(const StoreState &state, std::vector<int> numbers, bool unscramble, qint64 windowBytes)
    : m_paths(state.Paths), m_recordLength(state.RecordLength()), m_partRecords(state.PartRecords),
      m_recordCount(state.RecordCount), m_next(0), m_first(1), m_last(state.RecordCount), m_unscramble(unscramble),
      m_blockRecords(1), m_listed(true), m_numbers(std::move(numbers)),
      m_windowEntries(size_t(qMax(qint64(1), windowBytes / qMax(state.RecordLength(), 1))))
{
}

// Makes the walker a list walk from the list's start; the empty window makes the next call read a
// fresh one.
void RecordWalker::relist(std::vector<int> numbers)
{
    m_listed = true;
    m_numbers = std::move(numbers);
    m_listAt = 0;
    m_windowFirst = 0;
    m_windowCount = 0;
}

bool RecordWalker::next(Record &out)
{
    if (m_listed) {
        if (m_listAt >= m_numbers.size())
            return false;
        // Past the window's last entry, the next window is read.
        if (m_listAt >= m_windowFirst + m_windowCount && !readWindow())
            return false;
        const size_t i = m_listAt - m_windowFirst;
        out.number = m_numbers[m_listAt];
        out.bytes = QByteArrayView(m_window).sliced(qsizetype(i) * m_recordLength, m_recordLength);
        out.locked = m_lockedInWindow[i];
        ++m_listAt;
        return true;
    }
    if (m_descending ? m_next < m_first : m_next > m_last)
        return false;
    // A block is read only when the next number falls outside the one held.
    if ((m_next < m_blockFirst || m_next >= m_blockFirst + m_blockCount) && !readBlock())
        return false;
    const int i = m_next - m_blockFirst;
    out.number = m_next;
    out.bytes = QByteArrayView(m_block).sliced(qsizetype(i) * m_recordLength, m_recordLength);
    out.locked = m_lockedInBlock[size_t(i)];
    m_next += m_descending ? -1 : 1;
    return true;
}

int RecordWalker::readRange(int first, int count)
{
    const RecordPosition at = PositionOfRecord(first, m_partRecords);
    // The part file is opened again only when the range lies in another part.
    if (at.part != m_openPart) {
        m_file.open(m_paths.partFile(at.part), platform::SharedFile::Access::ReadOnly);
        m_openPart = at.part;
    }
    const qint64 start = SlotOffset(at.slot, m_recordLength);
    const qint64 length = qint64(count) * m_recordLength;
    m_block.resize(length);
    const qint64 got = m_file.readAt(start, m_block.data(), length);
    // A short read keeps whole records only: 1300 bytes of 512-byte records gives 2, and a failed
    // read (negative) gives none.
    const int read = int(qMax(qint64(0), got) / m_recordLength);
    m_block.truncate(qint64(read) * m_recordLength);
    if (m_unscramble)
        UnscrambleBytes(m_block.data(), m_block.size());

    // One question for the whole range, and one more after each lock found.
    m_lockedInBlock.assign(size_t(read), false);
    const qint64 end = start + m_block.size();
    for (qint64 from = start; from < end;) {
        // firstForeignLock gives the offset of the first lock another copy holds in the span, or a
        // negative value; after a hit the search resumes at the next record, so each record is
        // flagged once.
        const qint64 lock = m_file.firstForeignLock(from, end - from);
        if (lock < 0)
            break;
        const qint64 index = (lock - start) / m_recordLength;
        m_lockedInBlock[size_t(index)] = true;
        from = start + (index + 1) * m_recordLength;
    }
    return read;
}

bool RecordWalker::readBlock()
{
    // A block stays within one part file.
    const RecordPosition at = PositionOfRecord(m_next, m_partRecords);
    int first, wanted;
    if (m_descending) {
        // Going down, a block reaches no further back than the start of the record's part: at slot
        // 3 it holds at most 3 records, ending at m_next.
        wanted = std::min({m_blockRecords, m_next - m_first + 1, at.slot});
        first = m_next - wanted + 1;
    } else {
        wanted = std::min({m_blockRecords, m_last - m_next + 1, m_partRecords - at.slot + 1});
        first = m_next;
    }
    const int count = readRange(first, wanted);
    m_blockFirst = first;
    m_blockCount = count;
    // Going up, the walk ends at the last record read; going down, it goes on below what was
    // missing, reading again at once when nothing of the block was there.
    if (count < wanted) { // the file ends here
        if (!m_descending)
            m_last = first + count - 1;
        else if (count == 0)
            m_next = first - 1; // nothing of this block is there: on below it
        else
            m_next = first + count - 1;
    }
    if (count == 0)
        return m_descending && m_next >= m_first ? readBlock() : false;
    return true;
}

bool RecordWalker::readWindow()
{
    m_windowFirst = m_listAt;
    m_windowCount = std::min(m_windowEntries, m_numbers.size() - m_listAt);
    // Entries start blank and flagged as locked, so a number outside 1..RecordCount, or past the
    // file's end, comes out that way.
    m_window = QByteArray(qsizetype(m_windowCount) * m_recordLength, ' ');
    m_lockedInWindow.assign(m_windowCount, true); // until read
    // The window's entries in file order.
    std::vector<std::pair<int, size_t>> order;
    order.reserve(m_windowCount);
    for (size_t i = 0; i < m_windowCount; ++i) {
        const int number = m_numbers[m_windowFirst + i];
        if (number >= 1 && number <= m_recordCount)
            order.emplace_back(number, i);
    }
    std::sort(order.begin(), order.end());
    // With 512-byte records, a run takes in listed records up to 128 apart, and spans at most 8192
    // records from its first.
    const int gapRecords = int(qMax(qint64(1), GapBytes / qMax(m_recordLength, 1)));
    const int longestRun = int(qMax(qint64(1), RunBytes / qMax(m_recordLength, 1)));
    for (size_t a = 0; a < order.size();) {
        // A run: listed records of one part with small gaps between them.
        const int first = order[a].first;
        const int part = PositionOfRecord(first, m_partRecords).part;
        size_t b = a + 1;
        while (b < order.size() && order[b].first - order[b - 1].first <= gapRecords &&
               PositionOfRecord(order[b].first, m_partRecords).part == part && order[b].first - first < longestRun)
            ++b;
        const int last = order[b - 1].first;
        const int read = readRange(first, last - first + 1);
        for (size_t k = a; k < b; ++k) {
            const int offset = order[k].first - first;
            // This entry lies past the data read, so it stays blank and flagged.
            if (offset >= read)
                continue; // past the file's end: stays flagged
            const size_t slot = order[k].second;
            std::memcpy(m_window.data() + qsizetype(slot) * m_recordLength,
                        m_block.constData() + qsizetype(offset) * m_recordLength, size_t(m_recordLength));
            m_lockedInWindow[slot] = m_lockedInBlock[size_t(offset)];
        }
        a = b;
    }
    return m_windowCount > 0;
}

} // namespace recordstore
