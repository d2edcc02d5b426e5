#include "recordstore/ShortLock.h"

#include "platform/RuntimeError.h"

#include <QDeadlineTimer>
#include <QThread>

namespace recordstore {

ShortLock::ShortLock(const QString &dataFile, qint64 byte, int waitMs)
{
    // A description of its own, so the lock is this copy's whatever part
    // the data-set handle has open; closing it releases the lock.
    m_file.open(dataFile, platform::SharedFile::Access::ReadWrite);
    const QDeadlineTimer deadline(waitMs);
    while (!m_file.tryLock(byte, 1)) {
        if (deadline.hasExpired())
            throw platform::RuntimeError(platform::ErrPermissionDenied,
                                          dataFile + QStringLiteral(" is held by another running copy"));
        QThread::msleep(1);
    }
}

} // namespace recordstore
