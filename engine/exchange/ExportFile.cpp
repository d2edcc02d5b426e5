/*
 * Writes an export's output through a hidden temporary file in the target's folder, buffering
 * bytes and handing them to the descriptor a block at a time. open drops any unfinished earlier
 * file and makes the temporary one, write appends to the buffer (text through the exchange
 * conversion) and flushes on reaching a block, and commit flushes, syncs, closes and renames the
 * temporary file over the target. A failed write is remembered, so every later write, flush and
 * commit throws it again. discard, also run by the destructor, closes and unlinks the temporary
 * file. FailExportWritesAfter sets counters shared by all files that writeBuffer checks before
 * each write.
 */
#include "engine/exchange/ExportFile.h"

#include "platform/ExchangeText.h"
#include "platform/RuntimeError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// One block is 1 << 20 = 1048576 bytes; write flushes once the buffer reaches at least this size.
constexpr qsizetype BlockBytes = 1 << 20;

// Shared by every ExportFile: writes fail past g_faultAfter bytes of a file, and g_faultErrno 0
// means no fault is set.
qint64 g_faultAfter = 0;
int g_faultErrno = 0;

// Making, closing or renaming the file: the folder decides the number.
[[noreturn]] void ThrowFileAccess(int err, const QString &path)
{
    // Any error other than the ones tested below keeps the file access number.
    int number = platform::ErrPathFileAccess;
    if (err == ENOSPC || err == EDQUOT)
        number = platform::ErrDiskFull;
    else if (err == ENOENT || err == ENOTDIR)
        number = platform::ErrPathNotFound;
    throw platform::RuntimeError(number, path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err)));
}

} // namespace

void FailExportWritesAfter(qint64 bytes, int err)
{
    g_faultAfter = bytes;
    g_faultErrno = err;
}

ExportFile::~ExportFile()
{
    discard();
}

void ExportFile::open(const QString &path, Content content)
{
    discard();
    m_content = content;
    const QFileInfo info(path);
    // Example: "/data/out.txt" gives "/data/.out.txt.XXXXXX". mkstemp overwrites the six X's in
    // place, so the name must be a writable buffer, and it is kept for the unlink or rename later.
    QByteArray temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                        QStringLiteral(".XXXXXX"));
    // mkstemp makes the file readable only by its owner; fchmod sets 0644 so the renamed target is
    // readable by others.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        ThrowFileAccess(errno, path);
    ::fchmod(fd, 0644);
    m_fd = fd;
    m_path = path;
    m_tempName = temp;
    m_written = 0;
    m_error = 0;
    m_buffer.clear();
    m_buffer.reserve(BlockBytes);
}

void ExportFile::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        throw platform::RuntimeError(platform::ErrBadFileName, m_path);
    if (m_error != 0)
        throw platform::RuntimeError(m_error, m_errorDetail);
    if (m_content == Content::Text)
        platform::AppendExchangeBytes(m_buffer, bytes);
    else
        m_buffer.append(bytes);
    // A large view may push the buffer well past a block; it is then written whole.
    if (m_buffer.size() >= BlockBytes)
        flush();
}

void ExportFile::flush()
{
    if (m_error != 0)
        throw platform::RuntimeError(m_error, m_errorDetail);
    // The failure is stored before it is rethrown, so the file stays failed for good.
    try {
        writeBuffer();
    } catch (const platform::RuntimeError &e) {
        m_error = e.number();
        m_errorDetail = e.detail();
        throw;
    }
}

void ExportFile::writeBuffer()
{
    qsizetype done = 0;
    while (done < m_buffer.size()) {
        qsizetype len = m_buffer.size() - done;
        // Example: fault after 100 bytes, 60 written, 50 buffered: 40 bytes are written, then on
        // the next pass len is 0 and the fault is thrown.
        if (g_faultErrno != 0 && m_written + len > g_faultAfter) {
            len = qMax<qsizetype>(0, g_faultAfter - m_written);
            if (len == 0) {
                m_buffer.clear();
                platform::ThrowErrno(g_faultErrno, m_path);
            }
        }
        const ssize_t n = ::write(m_fd, m_buffer.constData() + done, size_t(len));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a full disk; without this the loop would never end.
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            m_buffer.clear();
            platform::ThrowErrno(err, m_path);
        }
        done += n;
        m_written += n;
    }
    m_buffer.clear();
}

void ExportFile::commit()
{
    if (m_fd < 0)
        throw platform::RuntimeError(platform::ErrBadFileName, m_path);
    flush();
    // The descriptor is marked closed before anything can fail, so discard and the destructor do
    // not close it a second time; each failure path unlinks the temporary file itself.
    const int fd = m_fd;
    m_fd = -1;
    // EINVAL means the file cannot be synced, and it is not treated as a failure.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int err = errno;
        ::close(fd);
        ::unlink(m_tempName.constData());
        ThrowFileAccess(err, m_path);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(m_tempName.constData());
        ThrowFileAccess(err, m_path);
    }
    if (::rename(m_tempName.constData(), QFile::encodeName(m_path).constData()) != 0) {
        const int err = errno;
        ::unlink(m_tempName.constData());
        ThrowFileAccess(err, m_path);
    }
    // An empty name marks the file as committed.
    m_tempName.clear();
}

void ExportFile::discard()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_tempName.constData());
    m_tempName.clear();
    m_buffer.clear();
}

} // namespace engine
