#pragma once

#include <QString>

namespace platform {

// The lock that writers take on a folder while they read a file of it,
// change what they read and replace the file whole: two running copies of
// a program (or a program and the designer building it anew) then never
// replace the file each from a reading that the other has made old. It is
// released when the object ends, and by the system when the process ends
// however it ends, so a killed holder never leaves it taken.
class FolderLock {
public:
    // Locks the folder that holds file, waiting waitMs at most for another
    // holder to let go. A folder that cannot be opened cannot be locked by
    // anyone either: the lock then counts as held.
    FolderLock(const QString &file, int waitMs);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // False when another holder kept the folder for longer than the wait.
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

} // namespace platform
