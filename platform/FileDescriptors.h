#pragma once

// Descriptor-level steps the file writers of this folder share; not for
// use outside platform/.

#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/types.h>

namespace platform {

// Opens path without following a symbolic link in its place and without
// waiting on a special file, closed on exec; -1 with errno when it cannot.
inline int OpenNoFollow(const QString &path, int flags, mode_t mode = 0)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A write lock on the whole open file, taken without waiting. It belongs to
// the opening, so it ends with the last descriptor of it, and with the
// process however it ends. False while another opening holds any lock on
// the file (also on a file system without locks).
inline bool HoldWholeFile(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

} // namespace platform
