#include "recordstore/RecordWalker.h"

#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"

#include <algorithm>

namespace recordstore {

RecordWalker::RecordWalker(const StoreState &state, int first, int last, bool unscramble, qint64 blockBytes)
    : m_paths(state.Paths), m_recordLength(state.RecordLength()), m_partRecords(state.PartRecords),
      m_next(qMax(first, 1)), m_last(qMin(last, state.RecordCount)), m_unscramble(unscramble),
      m_blockRecords(int(qBound(qint64(1), blockBytes / qMax(state.RecordLength(), 1), qint64(state.PartRecords))))
{
}

bool RecordWalker::next(Record &out)
{
    if (m_next > m_last)
        return false;
    if (m_next >= m_blockFirst + m_blockCount && !readBlock())
        return false;
    const int i = m_next - m_blockFirst;
    out.number = m_next;
    out.bytes = QByteArrayView(m_block).sliced(qsizetype(i) * m_recordLength, m_recordLength);
    out.locked = m_lockedInBlock[size_t(i)];
    ++m_next;
    return true;
}

bool RecordWalker::readBlock()
{
    const RecordPosition at = PositionOfRecord(m_next, m_partRecords);
    if (at.part != m_openPart) {
        m_file.open(m_paths.partFile(at.part), platform::SharedFile::Access::ReadOnly);
        m_openPart = at.part;
    }
    // A block stays within one part file.
    const int wanted = std::min({m_blockRecords, m_last - m_next + 1, m_partRecords - at.slot + 1});
    const qint64 start = SlotOffset(at.slot, m_recordLength);
    const qint64 length = qint64(wanted) * m_recordLength;
    m_block.resize(length);
    const qint64 got = m_file.readAt(start, m_block.data(), length);
    const int count = int(got / m_recordLength);
    if (count == 0)
        return false;
    m_block.truncate(qint64(count) * m_recordLength);
    if (m_unscramble)
        UnscrambleBytes(m_block.data(), m_block.size());

    // One question for the whole block, and one more after each lock found.
    m_lockedInBlock.assign(size_t(count), false);
    const qint64 end = start + m_block.size();
    for (qint64 from = start; from < end;) {
        const qint64 lock = m_file.firstForeignLock(from, end - from);
        if (lock < 0)
            break;
        const qint64 index = (lock - start) / m_recordLength;
        m_lockedInBlock[size_t(index)] = true;
        from = start + (index + 1) * m_recordLength;
    }
    m_blockFirst = m_next;
    m_blockCount = count;
    if (count < wanted)
        m_last = m_next + count - 1; // the file ends here
    return true;
}

} // namespace recordstore
