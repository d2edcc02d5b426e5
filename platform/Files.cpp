#include "platform/Files.h"

#include "platform/FileDescriptors.h"
#include "platform/RuntimeError.h"
#include "platform/SharedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool isPrivateFolder(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

// The process's file mode creation mask, read without changing it (umask()
// alone cannot read it without setting it for a moment).
mode_t CreationMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.readAll();
        const qsizetype at = text.indexOf("\nUmask:");
        if (at >= 0) {
            bool ok = false;
            const QByteArray line = text.mid(at + 7, text.indexOf('\n', at + 1) - at - 7).trimmed();
            const uint mask = line.toUInt(&ok, 8);
            if (ok)
                return mode_t(mask & 0777);
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

QString PrivateTempFolder()
{
    static QString folder;
    if (!folder.isEmpty() && isPrivateFolder(QFile::encodeName(folder)))
        return folder;

    const QString base = QDir::tempPath() + QStringLiteral("/formacet-%1").arg(::getuid());
    const QByteArray name = QFile::encodeName(base);
    if (::mkdir(name.constData(), 0700) == 0 || (errno == EEXIST && isPrivateFolder(name))) {
        folder = base;
        return folder;
    }
    // The usual name is taken by someone else or is not private: make a
    // fresh folder of our own instead.
    QByteArray templ = QFile::encodeName(QDir::tempPath() + "/formacet-XXXXXX");
    if (::mkdtemp(templ.data()) == nullptr)
        ThrowErrno(errno, base);
    folder = QFile::decodeName(templ);
    return folder;
}

QString TempFolder() { return PrivateTempFolder() + QLatin1Char('/'); }

namespace {

constexpr qsizetype BlockBytes = 1 << 20;

qint64 Nanoseconds(const struct timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

qint64 g_faultAfter = 0;
int g_faultErrno = 0;
bool g_killAfterLinking = false;

// A writer's temporary file is named ".<name>" + TempMark + six random
// letters or digits, a name that neither a person nor another tool gives a
// file. From its making until it is in place it also carries the writers'
// mark: the sticky bit, which nothing else puts on a plain file and every
// file system with Unix modes keeps (also tmpfs and NFS, where extended
// attributes may be refused). Only a file with both is ever taken for a
// leftover: a user's ".notes.txt.backup" or a copy tool's
// ".notes.txt.fresh1" stays, and so do the hidden files that earlier
// versions left under a plainer name, which cannot be told from a user's
// own.
const QLatin1String TempMark(".formacet-");
constexpr qsizetype TempRandom = 6;
// While it is written the file is its owner's alone.
constexpr mode_t UnfinishedMode = S_ISVTX | S_IRUSR | S_IWUSR;

QString RandomLetters(qsizetype count)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    for (qsizetype k = 0; k < count; ++k)
        out += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))]);
    return out;
}

// The name of the file whose temporary file entry is; "" for any other
// entry.
QString TempTarget(const QString &entry)
{
    const qsizetype mark = entry.size() - TempRandom - TempMark.size();
    if (mark < 2 || entry[0] != u'.' || QStringView(entry).mid(mark, TempMark.size()) != TempMark)
        return {};
    for (qsizetype k = mark + TempMark.size(); k < entry.size(); ++k) {
        const char16_t c = entry[k].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return {};
    }
    return entry.mid(1, mark - 1);
}

// A writer holds a lock on its temporary file from the moment it is made
// until it is renamed or removed; a leftover is deleted only under a lock
// of the deleter's own, so a live writer's file (in this process or
// another) is never taken. A leftover must also be a plain file of this
// user that still carries the writers' mark, and have one name, or two
// where the other is the file it was written for (target): a writer that
// puts a new file in place links it to its name and then removes the
// temporary name, and one killed between the two leaves both. Any other
// second name may be any file of the user's. False when it stays, also on
// a file system without locks or modes.
bool RemoveIfLeftover(const QString &path, const QString &target)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = OpenNoFollow(path, O_RDWR);
    if (fd < 0)
        return false;
    struct stat st;
    struct stat named;
    struct stat placed;
    const auto sameFile = [&](const struct stat &other) {
        return other.st_dev == st.st_dev && other.st_ino == st.st_ino;
    };
    bool removed = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_nlink == 1 || st.st_nlink == 2) && (st.st_mode & S_ISVTX) != 0 && HoldWholeFile(fd) &&
        // Still the file looked at, not one put under its name meanwhile.
        ::lstat(name.constData(), &named) == 0 && sameFile(named) &&
        (st.st_nlink == 1 ||
         (::lstat(QFile::encodeName(target).constData(), &placed) == 0 && S_ISREG(placed.st_mode) && sameFile(placed)))) {
        removed = ::unlink(name.constData()) == 0;
        // The file in place loses the mark its writer did not live to take
        // away.
        if (removed && st.st_nlink == 2)
            ::fchmod(fd, st.st_mode & 07777 & ~S_ISVTX);
    }
    ::close(fd);
    return removed;
}

// The leftovers in folder of the files named (of any file when names is
// null).
void RemoveLeftoversIn(const QString &folder, const QStringList *names)
{
    const QDir dir(folder);
    for (const QString &entry :
         dir.entryList({QStringLiteral(".*") + TempMark + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString target = TempTarget(entry);
        if (!target.isEmpty() && (!names || names->contains(target)))
            RemoveIfLeftover(dir.filePath(entry), dir.filePath(target));
    }
}

// Before a file is written in a folder, what killed writers left there is
// cleared. A folder is looked through at most every few minutes, so a
// folder of many files (the pictures) is not listed for every file
// written into it.
void ClearLeftoversBefore(const QString &folder)
{
    static QMutex guard;
    static QHash<QString, qint64> cleared; // folder -> when, in seconds
    const qint64 now = ::time(nullptr);
    {
        const QMutexLocker locker(&guard);
        const auto at = cleared.constFind(folder);
        if (at != cleared.constEnd() && now - *at < 600)
            return;
        cleared.insert(folder, now);
    }
    RemoveLeftoversIn(folder, nullptr);
}

[[noreturn]] void ThrowFileAccess(int err, const QString &path, int refusedError)
{
    int number = refusedError;
    if (err == ENOSPC || err == EDQUOT)
        number = ErrDiskFull;
    else if (err == ENOENT || err == ENOTDIR)
        number = ErrPathNotFound;
    throw RuntimeError(number, path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err)));
}

// A user's file of that name that the user may not write is not replaced:
// its owner made it read-only. Asked as the real user, as opening it would
// be; a missing file may be made, and every other answer (a read-only file
// system, a program that runs) is left to the rename.
void RefuseReadOnlyTarget(const QString &path)
{
    if (::access(QFile::encodeName(path).constData(), W_OK) == 0)
        return;
    const int err = errno;
    if (err == EACCES || err == EPERM)
        throw RuntimeError(ErrPathFileAccess, path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err)));
}

} // namespace

void FailReplacingWritesAfter(qint64 bytes, int err)
{
    g_faultAfter = bytes;
    g_faultErrno = err;
}

void KillNewFileWritersAfterLinking(bool kill)
{
    g_killAfterLinking = kill;
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

void ReplacingFile::open(const QString &path, int refusedError, int mode, Replaces replaces)
{
    discard();
    if (replaces == Replaces::UsersFile)
        RefuseReadOnlyTarget(path);
    const QFileInfo info(path);
    ClearLeftoversBefore(info.absolutePath());
    const QString base = info.absolutePath() + QStringLiteral("/.") + info.fileName() + TempMark;
    QByteArray temp;
    int fd = -1;
    for (int taken = 0, busy = 0;;) {
        temp = QFile::encodeName(base + RandomLetters(TempRandom));
        // Made with the writers' mark, so whenever a writer is killed what
        // it leaves is known for a leftover. Unfinished, the file is its
        // owner's alone, so the bytes never lie there with wider rights.
        fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, UnfinishedMode);
        if (fd < 0 && errno == EEXIST && ++taken < 100)
            continue;
        if (fd < 0)
            ThrowFileAccess(errno, path, refusedError);
        // Held at once; a file another copy clearing leftovers took between
        // its making and the lock is left to it, and another one made.
        struct stat made;
        if (HoldWholeFile(fd) ? ::fstat(fd, &made) == 0 && made.st_nlink > 0 : errno != EAGAIN && errno != EACCES)
            break;
        ::close(fd);
        if (++busy == 8)
            ThrowFileAccess(EBUSY, path, refusedError);
    }
    struct stat made;
    m_madeAtNs = ::fstat(fd, &made) == 0 ? Nanoseconds(made.st_mtim) : 0;
    ::fchmod(fd, UnfinishedMode); // whatever the user's mask took away
    // The lock lasts while this second descriptor is open, beyond the
    // writing one's close in finish(); the file's mode is given through it.
    m_holdFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (m_holdFd < 0) {
        const int err = errno;
        ::unlink(temp.constData());
        ::close(fd);
        ThrowFileAccess(err, path, refusedError);
    }
    // The mode the file takes as it is put in place. Without a mode asked
    // for, a file that is replaced keeps its own; every other mode is
    // narrowed by the user's mask, as a file made by open() is. A file
    // system without modes keeps the file as it can.
    struct stat existing;
    if (mode < 0 && ::stat(QFile::encodeName(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        m_mode = int(existing.st_mode & 07777);
    else
        m_mode = int(mode_t(mode < 0 ? 0666 : mode) & ~CreationMask());
    m_fd = fd;
    m_finished = false;
    m_refusedError = refusedError;
    m_replaces = replaces;
    m_path = path;
    m_tempName = temp;
    m_written = 0;
    m_error = 0;
    m_buffer.clear();
}

void ReplacingFile::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        throw RuntimeError(ErrBadFileName, m_path);
    if (m_error != 0)
        throw RuntimeError(m_error, m_errorDetail);
    if (m_buffer.isEmpty() && bytes.size() >= BlockBytes) {
        // A large piece goes out as it is, without a copy.
        m_buffer = QByteArray::fromRawData(bytes.data(), bytes.size());
        flush();
        return;
    }
    m_buffer.append(bytes);
    if (m_buffer.size() >= BlockBytes)
        flush();
}

void ReplacingFile::flush()
{
    if (m_error != 0)
        throw RuntimeError(m_error, m_errorDetail);
    try {
        writeBuffer();
    } catch (const RuntimeError &e) {
        m_error = e.number();
        m_errorDetail = e.detail();
        throw;
    }
}

void ReplacingFile::writeBuffer()
{
    qsizetype done = 0;
    while (done < m_buffer.size()) {
        qsizetype len = m_buffer.size() - done;
        if (g_faultErrno != 0 && m_written + len > g_faultAfter) {
            len = qMax<qsizetype>(0, g_faultAfter - m_written);
            if (len == 0) {
                m_buffer.clear();
                ThrowErrno(g_faultErrno, m_path);
            }
        }
        const ssize_t n = ::write(m_fd, m_buffer.constData() + done, size_t(len));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            m_buffer.clear();
            ThrowErrno(err, m_path);
        }
        done += n;
        m_written += n;
    }
    // The buffer keeps its room for the next block; a caller's own bytes
    // are only let go.
    if (m_buffer.isDetached())
        m_buffer.resize(0);
    else
        m_buffer.clear();
}

void ReplacingFile::finish()
{
    if (m_finished)
        return;
    if (m_fd < 0)
        throw RuntimeError(ErrBadFileName, m_path);
    flush();
    const int fd = m_fd;
    m_fd = -1;
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int err = errno;
        ::close(fd);
        ::unlink(m_tempName.constData());
        letGo();
        ThrowFileAccess(err, m_path, m_refusedError);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(m_tempName.constData());
        letGo();
        ThrowFileAccess(err, m_path, m_refusedError);
    }
    m_finished = true;
}

void ReplacingFile::commit()
{
    finish();
    m_finished = false;
    if (m_replaces == Replaces::UsersFile) {
        try {
            // Made read-only while the file was written.
            RefuseReadOnlyTarget(m_path);
        } catch (const RuntimeError &) {
            ::unlink(m_tempName.constData());
            letGo();
            throw;
        }
    }
    giveMode(m_mode | S_ISVTX);
    if (::rename(m_tempName.constData(), QFile::encodeName(m_path).constData()) != 0) {
        const int err = errno;
        ::unlink(m_tempName.constData());
        letGo();
        ThrowFileAccess(err, m_path, m_refusedError);
    }
    giveMode(m_mode);
    letGo();
}

bool ReplacingFile::commitNew()
{
    finish();
    m_finished = false;
    giveMode(m_mode | S_ISVTX);
    // link() refuses an existing name, so two copies never both win.
    const int linked = ::link(m_tempName.constData(), QFile::encodeName(m_path).constData());
    const int err = errno;
    if (linked == 0 && g_killAfterLinking)
        ::kill(::getpid(), SIGKILL);
    ::unlink(m_tempName.constData());
    if (linked == 0)
        giveMode(m_mode);
    letGo();
    if (linked == 0)
        return true;
    if (err == EEXIST)
        return false;
    ThrowFileAccess(err, m_path, m_refusedError);
}

void ReplacingFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_finished = false;
    if (!m_tempName.isEmpty())
        ::unlink(m_tempName.constData());
    letGo();
    m_buffer.clear();
}

void WriteFileWhole(const QString &path, const QByteArray &bytes, bool executable, Replaces replaces)
{
    ReplacingFile file;
    file.open(path, ErrPermissionDenied, executable ? 0755 : -1, replaces);
    file.write(bytes);
    file.commit();
}

void WriteGroupFileWhole(const QString &path, const QByteArray &bytes)
{
    ReplacingFile file;
    file.open(path, ErrPermissionDenied, 0660, Replaces::OwnFile);
    file.write(bytes);
    file.commit();
}

bool WriteNewFileWhole(const QString &path, const QByteArray &bytes, bool groupOnly)
{
    ReplacingFile file;
    // Never replaces a file, whatever its mode.
    file.open(path, ErrPermissionDenied, groupOnly ? 0660 : -1, Replaces::OwnFile);
    file.write(bytes);
    return file.commitNew();
}

void StagedFiles::Add(const QString &path, QByteArrayView bytes, bool executable, int refusedError)
{
    Add(path, {bytes}, executable, refusedError);
}

void StagedFiles::Add(const QString &path, std::initializer_list<QByteArrayView> parts, bool executable,
                      int refusedError)
{
    auto file = std::make_unique<ReplacingFile>();
    file->open(path, refusedError, executable ? 0755 : -1, Replaces::OwnFile);
    for (const QByteArrayView part : parts)
        file->write(part);
    file->finish();
    m_staged.push_back(std::move(file));
}

void StagedFiles::Commit()
{
    std::vector<std::unique_ptr<ReplacingFile>> staged = std::move(m_staged);
    m_staged.clear();
    for (const auto &file : staged)
        file->commit(); // a failure discards the rest as they end
}

void RemoveStagedLeftovers(const QString &folder, const QStringList &names)
{
    RemoveLeftoversIn(folder, &names);
}

void ReplacingFile::giveMode(int mode)
{
    // The file's own mode is given with the writers' mark before it takes
    // its name and without it after, so a finished file that is not yet in
    // place (a set of staged files killed before its commit) is still a
    // leftover by its mark, and a file in place has the mode it should,
    // also when the writer is killed between the two.
    if (m_holdFd >= 0)
        ::fchmod(m_holdFd, mode_t(mode));
}

void ReplacingFile::letGo()
{
    if (m_holdFd >= 0)
        ::close(m_holdFd);
    m_holdFd = -1;
    m_tempName.clear();
}

FileStamp StampOfFile(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), Nanoseconds(st.st_mtim),
            Nanoseconds(st.st_ctim)};
}

bool KeepAlsoAs(const QString &path, const QString &also)
{
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(also);
    if (::link(from.constData(), to.constData()) == 0)
        return true;
    const int err = errno;
    if (err == EEXIST)
        return false;
    if (err != EPERM && err != EOPNOTSUPP && err != EMLINK && err != EXDEV)
        ThrowFileAccess(err, also, ErrPermissionDenied);
    // No second name on this file system: a copy, in blocks.
    SharedFile source;
    source.open(path, SharedFile::Access::ReadOnly);
    ReplacingFile copy;
    copy.open(also, ErrPermissionDenied, -1, Replaces::OwnFile); // never replaces
    QByteArray block(BlockBytes, Qt::Uninitialized);
    for (qint64 at = 0;;) {
        const qint64 got = source.readAt(at, block.data(), block.size());
        if (got <= 0)
            break;
        copy.write(QByteArrayView(block.constData(), got));
        at += got;
    }
    return copy.commitNew();
}

void RenameOver(const QString &from, const QString &to)
{
    // rename() leaves both names of one file as they are.
    const int done = SameFile(from, to) ? ::unlink(QFile::encodeName(from).constData())
                                        : ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
    if (done != 0)
        ThrowFileAccess(errno, to, ErrPermissionDenied);
}

bool SameFile(const QString &a, const QString &b)
{
    struct stat sa, sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool OpenInAnotherProcess(const QString &path)
{
    struct stat target;
    if (::stat(QFile::encodeName(path).constData(), &target) != 0)
        return false;
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    DIR *processes = ::opendir("/proc");
    if (!processes)
        return false;
    bool found = false;
    while (!found) {
        const dirent *process = ::readdir(processes);
        if (!process)
            break;
        const char *pid = process->d_name;
        if (*pid < '1' || *pid > '9' || self == pid)
            continue;
        const QByteArray fds = QByteArray("/proc/") + pid + "/fd";
        // Another user's process cannot be opened: it is passed over.
        DIR *open = ::opendir(fds.constData());
        if (!open)
            continue;
        while (const dirent *fd = ::readdir(open)) {
            struct stat st;
            if (fd->d_name[0] != '.' && ::stat((fds + '/' + fd->d_name).constData(), &st) == 0 &&
                st.st_dev == target.st_dev && st.st_ino == target.st_ino) {
                found = true;
                break;
            }
        }
        ::closedir(open);
    }
    ::closedir(processes);
    return found;
}

QByteArray ReadFileWhole(const QString &path)
{
    SharedFile f;
    f.open(path, SharedFile::Access::ReadOnly);
    return f.readAt(0, f.length());
}

bool IsBareFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

namespace {

// folder + name opened without following a link, for reading or (path)
// only to look at it; -1 when it cannot be opened.
int OpenInFolder(const QString &folder, const QString &name, bool path)
{
    if (!IsBareFileName(name))
        return -1;
    return OpenNoFollow(folder + name, path ? O_PATH : O_RDONLY);
}

// What the file open on fd is, by the file itself rather than its name:
// a name swapped meanwhile for a link changes nothing.
FolderFile KindOf(int fd)
{
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return FolderFile::Missing;
    if (S_ISLNK(st.st_mode))
        return FolderFile::Link;
    if (!S_ISREG(st.st_mode))
        return FolderFile::Missing;
    return st.st_nlink > 1 ? FolderFile::HardLink : FolderFile::Plain;
}

} // namespace

FolderFile FileInFolder(const QString &folder, const QString &name)
{
    const int fd = OpenInFolder(folder, name, true);
    const FolderFile kind = KindOf(fd);
    if (fd >= 0)
        ::close(fd);
    return kind;
}

QString MakeFolderIn(const QString &parent, const QString &name)
{
    const QString base = parent.endsWith(QLatin1Char('/')) ? parent : parent + QLatin1Char('/');
    const QString path = base + name;
    if (!IsBareFileName(name))
        throw RuntimeError(ErrBadFileName, path);
    int dir;
    do {
        dir = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (dir < 0 && errno == EINTR);
    if (dir < 0)
        ThrowErrno(errno, base);
    const QByteArray local = QFile::encodeName(name);
    // mkdirat never follows a link at the name; the opening checks that what
    // stands there now is a folder, and not one a link leads to.
    if (::mkdirat(dir, local.constData(), 0777) != 0 && errno != EEXIST) {
        const int err = errno;
        ::close(dir);
        ThrowErrno(err, path);
    }
    const int fd = ::openat(dir, local.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int err = errno;
    struct stat st {};
    const bool link = fd < 0 && ::fstatat(dir, local.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    ::close(dir);
    if (fd >= 0) {
        ::close(fd);
        return path + QLatin1Char('/');
    }
    if (link)
        throw RuntimeError(ErrPathFileAccess,
                           QStringLiteral("%1 is a symbolic link: nothing is written through it.").arg(path));
    if (err == ENOTDIR || err == ELOOP)
        throw RuntimeError(ErrPathFileAccess, QStringLiteral("%1 is no folder.").arg(path));
    ThrowErrno(err, path);
}

namespace {

// The rest of an open file, read in large blocks: nothing when a read
// fails or the file has grown past maxBytes since its size was looked at.
std::optional<QByteArray> ReadToEnd(int fd, qint64 size, qint64 maxBytes)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(size));
    for (;;) {
        char block[1 << 16];
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(block, qsizetype(n));
        if (bytes.size() > maxBytes)
            return std::nullopt;
    }
}

} // namespace

std::optional<QByteArray> ReadFileInFolder(const QString &folder, const QString &name)
{
    const int fd = OpenInFolder(folder, name, false);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    std::optional<QByteArray> bytes;
    if (KindOf(fd) == FolderFile::Plain && ::fstat(fd, &st) == 0)
        bytes = ReadToEnd(fd, st.st_size, std::numeric_limits<qint64>::max());
    ::close(fd);
    return bytes;
}

std::optional<QByteArray> ReadOwnFile(const QString &path, qint64 maxBytes)
{
    const int fd = OpenNoFollow(path, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size <= maxBytes)
        bytes = ReadToEnd(fd, st.st_size, maxBytes);
    ::close(fd);
    return bytes;
}

MappedFile::MappedFile(const QString &path)
{
    SharedFile f;
    f.open(path, SharedFile::Access::ReadOnly);
    const qint64 length = f.length();
    if (length > 0 && quint64(length) <= std::numeric_limits<size_t>::max()) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            void *map = ::mmap(nullptr, size_t(length), PROT_READ, MAP_PRIVATE, fd, 0);
            ::close(fd);
            if (map != MAP_FAILED) {
                m_map = map;
                m_size = qsizetype(length);
                return;
            }
        }
    }
    m_read = f.readAt(0, length);
}

MappedFile::~MappedFile()
{
    if (m_map)
        ::munmap(m_map, size_t(m_size));
}

std::optional<FileIdentity> IdentityOf(const QString &path)
{
    const FileStamp s = StampOfFile(path);
    if (!s.exists)
        return std::nullopt;
    return FileIdentity{s.device, s.inode, s.size, s.modifiedNs};
}

QString OwnProgramPath()
{
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return self.isEmpty() ? QCoreApplication::applicationFilePath() : self;
}

bool ProcessRunsProgram(qint64 pid, const QString &path)
{
    if (pid <= 0)
        return false;
    // The link names the file the process was started from; a replaced or
    // deleted file is named with " (deleted)" after it.
    const QString running = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    const QFileInfo file(path);
    const QString folder = file.absoluteDir().canonicalPath();
    const QString program = (folder.isEmpty() ? file.absolutePath() : folder) + u'/' + file.fileName();
    return running == program || running == program + QStringLiteral(" (deleted)");
}

} // namespace platform
