#include "platform/Files.h"

#include "platform/RuntimeError.h"
#include "platform/SharedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

void WriteFileWhole(const QString &path, const QByteArray &bytes, bool executable)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const int err = QFileInfo(QFileInfo(path).absolutePath()).isDir() ? ErrPermissionDenied : ErrPathNotFound;
        throw RuntimeError(err, path + ": " + file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw RuntimeError(ErrDiskFull, path + ": " + file.errorString());
    }
    if (executable)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::ExeOther);
    if (!file.commit())
        throw RuntimeError(file.error() == QFileDevice::WriteError ? ErrDiskFull : ErrPermissionDenied,
                           path + ": " + file.errorString());
}

namespace {

// The hidden temporary name beside path: ".<name>.XXXXXX".
QByteArray TempTemplate(const QString &path)
{
    const QFileInfo info(path);
    return QFile::encodeName(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
}

bool IsTempOf(const QString &entry, const QString &name)
{
    const QString stem = u'.' + name + u'.';
    return entry.size() == stem.size() + 6 && entry.startsWith(stem);
}

// Writes bytes whole to a new hidden temporary file beside path and flushes
// it to disk; returns its encoded name. On failure nothing is left and
// RuntimeError names path.
QByteArray WriteTempBeside(const QString &path, const QByteArray &bytes, mode_t mode)
{
    QByteArray temp = TempTemplate(path);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        ThrowErrno(errno, path);
    ::fchmod(fd, mode);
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
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.constData());
        ThrowErrno(err, path);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        ThrowErrno(err, path);
    }
    return temp;
}

} // namespace

bool WriteNewFileWhole(const QString &path, const QByteArray &bytes)
{
    const QByteArray temp = WriteTempBeside(path, bytes, 0644);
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

StagedFiles::~StagedFiles()
{
    for (const Staged &s : m_staged)
        ::unlink(s.temp.constData());
}

void StagedFiles::Add(const QString &path, const QByteArray &bytes, bool executable)
{
    m_staged.push_back({WriteTempBeside(path, bytes, executable ? 0755 : 0644), path});
}

void StagedFiles::Commit()
{
    std::vector<Staged> staged = std::move(m_staged);
    m_staged.clear();
    for (size_t i = 0; i < staged.size(); ++i) {
        if (::rename(staged[i].temp.constData(), QFile::encodeName(staged[i].path).constData()) != 0) {
            const int err = errno;
            for (size_t k = i; k < staged.size(); ++k)
                ::unlink(staged[k].temp.constData());
            ThrowErrno(err, staged[i].path);
        }
    }
}

void RemoveStagedLeftovers(const QString &folder, const QStringList &names)
{
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!entry.startsWith(u'.'))
            continue;
        for (const QString &name : names)
            if (IsTempOf(entry, name))
                QFile::remove(dir.filePath(entry));
    }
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
