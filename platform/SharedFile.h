#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// A file opened shared by several running copies, read and written in whole
// blocks at byte offsets (from 0). Failures throw RuntimeError with the
// run-time error number of the cause.
//
// Byte-range locks are open-file-description locks: they belong to this
// object, not to the process, so two SharedFile objects on one file refuse
// each other as two processes do. A lock taken through one object refuses
// the other objects' checked reads of those bytes with error 70.
class SharedFile {
public:
    enum class Access { ReadWrite, ReadOnly };

    SharedFile() = default;
    ~SharedFile();
    SharedFile(const SharedFile &) = delete;
    SharedFile &operator=(const SharedFile &) = delete;
    SharedFile(SharedFile &&other) noexcept;
    SharedFile &operator=(SharedFile &&other) noexcept;

    // Opens path; with create, a missing file is made empty.
    void open(const QString &path, Access access, bool create = false);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    bool isReadOnly() const { return m_access == Access::ReadOnly; }
    QString path() const { return m_path; }

    qint64 length() const;
    void truncate(qint64 length);
    void sync();

    // Reads up to len bytes at offset into buf; returns the count read,
    // fewer than len only at the end of the file.
    qint64 readAt(qint64 offset, char *buf, qint64 len) const;
    QByteArray readAt(qint64 offset, qint64 len) const;
    // As readAt, but fails with error 70 when another description holds a
    // lock on any byte of the range.
    QByteArray readChecked(qint64 offset, qint64 len) const;

    void writeAt(qint64 offset, const char *data, qint64 len);
    void writeAt(qint64 offset, QByteArrayView data) { writeAt(offset, data.data(), data.size()); }

    // Takes an exclusive lock on the range without waiting; false when
    // another description holds a lock on any of its bytes.
    bool tryLock(qint64 offset, qint64 len);
    // Takes a shared lock on the range without waiting: other descriptions
    // may share it, and none may lock the range alone meanwhile. False when
    // another description holds it alone.
    bool tryLockShared(qint64 offset, qint64 len);
    void unlock(qint64 offset, qint64 len);
    bool lockedByOther(qint64 offset, qint64 len) const;
    // The lowest byte offset in [offset, offset + len) that another
    // description has locked, or -1 when none is.
    qint64 firstForeignLock(qint64 offset, qint64 len) const;

    // Whether both are open on the same file (not merely the same name:
    // a file put in place of another under its name is another file).
    bool sameFileAs(const SharedFile &other) const;

private:
    bool foreignLockIn(qint64 offset, qint64 len, qint64 *start, qint64 *end) const;

    int m_fd = -1;
    Access m_access = Access::ReadOnly;
    QString m_path;
};

} // namespace platform
