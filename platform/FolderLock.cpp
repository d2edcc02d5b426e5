#include "platform/FolderLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FolderLock::FolderLock(const QString &file, int waitMs)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    m_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        m_held = true;
        return;
    }
    // A lock of the open folder, not of a file beside the data: nothing is
    // left in the folder, and the file itself is renamed over as it is
    // replaced, which would take a lock on it along.
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_held = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_held = true; // a file system without locks: nobody can hold it
            return;
        }
        if (deadline.hasExpired())
            return;
        QThread::msleep(2);
    }
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

} // namespace platform
