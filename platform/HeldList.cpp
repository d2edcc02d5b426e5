#include "platform/HeldList.h"

#include "platform/FileDescriptors.h"
#include "platform/RuntimeError.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// The longest list read: far more lines than a list ever holds.
constexpr qint64 LongestList = 16 << 20;

// Whether fd is a plain file that still has its name: one taken over and
// removed by another copy between the opening and the hold has none.
bool Linked(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 0;
}

QStringList LinesOf(int fd, const QString &path)
{
    QByteArray bytes;
    char block[4096];
    for (qint64 at = 0; at < LongestList;) {
        const ssize_t n = ::pread(fd, block, sizeof block, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(errno, path);
        if (n == 0)
            break;
        bytes.append(block, qsizetype(n));
        at += n;
    }
    // A line is taken with its end only: a write cut short ends in none.
    bytes.truncate(bytes.lastIndexOf('\n') + 1);
    QStringList lines;
    for (const QByteArray &line : bytes.split('\n'))
        if (!line.isEmpty())
            lines << QString::fromUtf8(line);
    return lines;
}

} // namespace

HeldList::~HeldList()
{
    close();
}

HeldList::HeldList(HeldList &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path))
{
}

HeldList &HeldList::operator=(HeldList &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

void HeldList::create(const QString &folder, const QString &prefix)
{
    close();
    const QString stem = folder + prefix + QString::number(::getpid()) + QLatin1Char('-');
    for (int count = 1;; ++count) {
        const QString path = stem + QString::number(count);
        const int fd = OpenNoFollow(path, O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd < 0) {
            if (errno == EEXIST && count < 1000)
                continue; // a list of an earlier process of this number
            ThrowErrno(errno, path);
        }
        if (HoldWholeFile(fd) && Linked(fd)) {
            m_fd = fd;
            m_path = path;
            return;
        }
        ::close(fd); // another copy took it for a leftover meanwhile
    }
}

bool HeldList::takeOver(const QString &path)
{
    close();
    const int fd = OpenNoFollow(path, O_RDWR);
    if (fd < 0)
        return false;
    if (!Linked(fd) || !HoldWholeFile(fd) || !Linked(fd)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

QStringList HeldList::lines() const
{
    return LinesOf(m_fd, m_path);
}

void HeldList::append(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        ThrowErrno(errno, m_path);
    // At the end, in one write: a line is there whole or not at all for a
    // reader after a kill.
    ssize_t n;
    do {
        n = ::pwrite(m_fd, bytes.constData(), size_t(bytes.size()), st.st_size);
    } while (n < 0 && errno == EINTR);
    if (n != bytes.size()) {
        const int err = n < 0 ? errno : ENOSPC;
        // Without the part written; a part that stays has no line end, and
        // no reader takes it.
        static_cast<void>(::ftruncate(m_fd, st.st_size) == 0);
        ThrowErrno(err, m_path);
    }
}

void HeldList::replace(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(m_fd, bytes.constData() + done, size_t(bytes.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ThrowErrno(n < 0 ? errno : ENOSPC, m_path);
        done += n;
    }
    if (::ftruncate(m_fd, bytes.size()) != 0)
        ThrowErrno(errno, m_path);
}

void HeldList::remove()
{
    if (m_fd < 0)
        return;
    // A list that cannot be deleted is emptied at least: it costs its next
    // reader nothing.
    if (::unlink(QFile::encodeName(m_path).constData()) != 0)
        static_cast<void>(::ftruncate(m_fd, 0) == 0);
    close();
}

void HeldList::close()
{
    if (m_fd >= 0)
        ::close(m_fd); // the hold ends with it
    m_fd = -1;
    m_path.clear();
}

QStringList HeldList::Read(const QString &path)
{
    const int fd = OpenNoFollow(path, O_RDONLY);
    if (fd < 0)
        return {};
    QStringList lines;
    try {
        if (Linked(fd))
            lines = LinesOf(fd, path);
    } catch (const RuntimeError &) {
    }
    ::close(fd);
    return lines;
}

QStringList EntriesStartingWith(const QString &folder, const QString &prefix)
{
    QStringList paths;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return paths;
    const QByteArray start = QFile::encodeName(prefix);
    while (const dirent *entry = ::readdir(dir))
        if (qstrncmp(entry->d_name, start.constData(), size_t(start.size())) == 0)
            paths << folder + QFile::decodeName(entry->d_name);
    ::closedir(dir);
    return paths;
}

} // namespace platform
