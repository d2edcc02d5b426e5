#include "platform/Files.h"

#include "platform/RuntimeError.h"
#include "platform/SharedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#include <cerrno>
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

void WriteWhole(const QString &path, const QByteArray &bytes, std::optional<QFileDevice::Permissions> permissions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const int err = QFileInfo(QFileInfo(path).absolutePath()).isDir() ? ErrPermissionDenied : ErrPathNotFound;
        throw RuntimeError(err, path + ": " + file.errorString());
    }
    // Before any byte is in it, so the bytes never lie there with wider
    // rights. A file system without modes keeps the file as it can.
    if (permissions)
        file.setPermissions(*permissions);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw RuntimeError(ErrDiskFull, path + ": " + file.errorString());
    }
    if (!file.commit())
        throw RuntimeError(file.error() == QFileDevice::WriteError ? ErrDiskFull : ErrPermissionDenied,
                           path + ": " + file.errorString());
}

} // namespace

void WriteFileWhole(const QString &path, const QByteArray &bytes, bool executable)
{
    if (executable)
        WriteWhole(path, bytes,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                       QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    else
        WriteWhole(path, bytes, std::nullopt);
}

void WriteGroupFileWhole(const QString &path, const QByteArray &bytes)
{
    WriteWhole(path, bytes,
               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
}

bool WriteNewFileWhole(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    QByteArray temp = QFile::encodeName(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        ThrowErrno(errno, path);
    ::fchmod(fd, 0644);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temp.constData());
            ThrowErrno(err, path);
        }
        done += n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        ThrowErrno(err, path);
    }
    // link() refuses an existing name, so two copies never both win.
    const int linked = ::link(temp.constData(), QFile::encodeName(path).constData());
    const int err = errno;
    ::unlink(temp.constData());
    if (linked == 0)
        return true;
    if (err == EEXIST)
        return false;
    ThrowErrno(err, path);
}

QByteArray ReadFileWhole(const QString &path)
{
    SharedFile f;
    f.open(path, SharedFile::Access::ReadOnly);
    return f.readAt(0, f.length());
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
