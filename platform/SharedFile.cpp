/*
 * Wraps a POSIX descriptor for one file that several running copies share, with positional reads
 * and writes and open-file-description byte-range locks. open must succeed before any other call;
 * closing or reassigning drops the descriptor and with it every lock it held. Failing system calls
 * become RuntimeError through ThrowErrno, and readChecked and firstForeignLock learn through
 * foreignLockIn which locks other descriptions hold.
 */
#include "platform/SharedFile.h"

#include "platform/RuntimeError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

SharedFile::~SharedFile()
{
    close();
}

// The moved-from object is left closed, so only one destructor closes the descriptor.
SharedFile::SharedFile(SharedFile &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_access(other.m_access), m_path(std::move(other.m_path))
{
}

SharedFile &SharedFile::operator=(SharedFile &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_access = other.m_access;
        m_path = std::move(other.m_path);
    }
    return *this;
}

void SharedFile::open(const QString &path, Access access, bool create)
{
    // Any earlier file is closed first, so a failed open leaves the object closed.
    close();
    int flags = O_CLOEXEC | (access == Access::ReadWrite ? O_RDWR : O_RDONLY);
    if (create)
        flags |= O_CREAT;
    const QByteArray name = QFile::encodeName(path);
    int fd;
    // Retried when a signal interrupts the call.
    do {
        fd = ::open(name.constData(), flags, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        ThrowErrno(errno, path);
    struct stat st;
    // A directory can be opened read-only but is no file; it is refused with error 75.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw RuntimeError(ErrPathFileAccess, path);
    }
    m_fd = fd;
    m_access = access;
    m_path = path;
}

void SharedFile::close()
{
    if (m_fd >= 0) {
        ::close(m_fd); // releases this description's locks
        m_fd = -1;
    }
}

qint64 SharedFile::length() const
{
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        ThrowErrno(errno, m_path);
    return st.st_size;
}

void SharedFile::truncate(qint64 length)
{
    if (::ftruncate(m_fd, length) != 0)
        ThrowErrno(errno, m_path);
}

void SharedFile::sync()
{
    // EINVAL means this kind of file cannot be synced, which is not treated as a failure.
    if (::fdatasync(m_fd) != 0 && errno != EINVAL)
        ThrowErrno(errno, m_path);
}

qint64 SharedFile::readAt(qint64 offset, char *buf, qint64 len) const
{
    // Negative offsets or lengths are refused with error 52 before any system call.
    if (offset < 0 || len < 0)
        throw RuntimeError(ErrBadFileName, m_path);
    qint64 done = 0;
    // pread may return fewer bytes than asked, so it is repeated until len bytes are read or end
    // of file gives 0.
    while (done < len) {
        const ssize_t n = ::pread(m_fd, buf + done, size_t(len - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno, m_path);
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

QByteArray SharedFile::readAt(qint64 offset, qint64 len) const
{
    QByteArray out(len, Qt::Uninitialized);
    // The buffer is cut to the count read, so it is shorter than len at end of file.
    out.truncate(readAt(offset, out.data(), len));
    return out;
}

QByteArray SharedFile::readChecked(qint64 offset, qint64 len) const
{
    if (lockedByOther(offset, len))
        throw RuntimeError(ErrPermissionDenied, m_path);
    return readAt(offset, len);
}

void SharedFile::writeAt(qint64 offset, const char *data, qint64 len)
{
    if (offset < 0 || len < 0)
        throw RuntimeError(ErrBadFileName, m_path);
    qint64 done = 0;
    while (done < len) {
        const ssize_t n = ::pwrite(m_fd, data + done, size_t(len - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno, m_path);
        }
        // A write that makes no progress would loop forever; it is reported as a full disk.
        if (n == 0)
            throw RuntimeError(ErrDiskFull, m_path);
        done += n;
    }
}

static struct flock makeLock(short type, qint64 offset, qint64 len)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = len;
    fl.l_pid = 0; // required for open-file-description locks
    return fl;
}

bool SharedFile::tryLock(qint64 offset, qint64 len)
{
    if (len <= 0)
        return true;
    // A read-only descriptor cannot hold a write lock, so it takes a shared one instead.
    struct flock fl = makeLock(m_access == Access::ReadWrite ? F_WRLCK : F_RDLCK, offset, len);
    if (::fcntl(m_fd, F_OFD_SETLK, &fl) == 0)
        return true;
    // These errors mean another description's lock conflicts; anything else is a real failure.
    if (errno == EAGAIN || errno == EACCES)
        return false;
    ThrowErrno(errno, m_path);
}

bool SharedFile::tryLockShared(qint64 offset, qint64 len)
{
    if (len <= 0)
        return true;
    struct flock fl = makeLock(F_RDLCK, offset, len);
    if (::fcntl(m_fd, F_OFD_SETLK, &fl) == 0)
        return true;
    if (errno == EAGAIN || errno == EACCES)
        return false;
    ThrowErrno(errno, m_path);
}

void SharedFile::unlock(qint64 offset, qint64 len)
{
    if (len <= 0)
        return;
    struct flock fl = makeLock(F_UNLCK, offset, len);
    if (::fcntl(m_fd, F_OFD_SETLK, &fl) != 0)
        ThrowErrno(errno, m_path);
}

bool SharedFile::foreignLockIn(qint64 offset, qint64 len, qint64 *start, qint64 *end) const
{
    // Asking with a write lock finds any conflicting lock, read or write,
    // held by another open file description.
    struct flock fl = makeLock(F_WRLCK, offset, len);
    if (::fcntl(m_fd, F_OFD_GETLK, &fl) != 0)
        ThrowErrno(errno, m_path);
    // The system rewrites fl with a conflicting lock, or sets F_UNLCK when there is none.
    if (fl.l_type == F_UNLCK)
        return false;
    *start = fl.l_start;
    *end = fl.l_len == 0 ? -1 : fl.l_start + fl.l_len;
    return true;
}

bool SharedFile::lockedByOther(qint64 offset, qint64 len) const
{
    if (len <= 0)
        return false;
    qint64 s, e;
    return foreignLockIn(offset, len, &s, &e);
}

qint64 SharedFile::firstForeignLock(qint64 offset, qint64 len) const
{
    if (len <= 0)
        return -1;
    // The system reports some conflicting lock, not necessarily the lowest:
    // narrow the range to the bytes before the one found until none is left.
    qint64 s, e;
    if (!foreignLockIn(offset, len, &s, &e))
        return -1;
    // Example: range 0..100, others locking 40 and 10; the first answer is 40, then 0..40 finds
    // 10, then 0..10 finds none, giving 10.
    qint64 found = qMax(s, offset);
    while (found > offset && foreignLockIn(offset, found - offset, &s, &e))
        found = qMax(s, offset);
    return found;
}

bool SharedFile::sameFileAs(const SharedFile &other) const
{
    struct stat a, b;
    // Device and inode identify the file itself, whatever name it was opened by.
    return m_fd >= 0 && other.m_fd >= 0 && ::fstat(m_fd, &a) == 0 && ::fstat(other.m_fd, &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace platform
