/*
 * Builds run-time errors that carry a number and a detail, and turns errno values into those
 * numbers for file failures.
 */
#include "platform/RuntimeError.h"

#include <cerrno>
#include <cstring>

namespace platform {

RuntimeError::RuntimeError(int number, const QString &detail)
    : std::runtime_error(QStringLiteral("run-time error %1: %2").arg(number).arg(detail).toStdString()),
      m_number(number), m_detail(detail)
{
}

int ErrorNumberFromErrno(int err)
{
    switch (err) {
    case ENOENT:
        return ErrFileNotFound;
    case ENOTDIR:
        return ErrPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErrDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EAGAIN:
    case EDEADLK:
    case ETXTBSY:
        return ErrPermissionDenied;
    case ENOMEM:
        return ErrOutOfMemory;
    case ENAMETOOLONG:
    case EINVAL:
        return ErrBadFileName;
    // Any errno not listed falls back to 75.
    default:
        return ErrPathFileAccess;
    }
}

void ThrowErrno(int err, const QString &path)
{
    // The detail is the path, then the system's text for err.
    throw RuntimeError(ErrorNumberFromErrno(err),
                       QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err))));
}

} // namespace platform
