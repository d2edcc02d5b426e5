/*
 * Helpers for the tests: reading and writing whole files, running outside tools (qpdf, python3)
 * and collecting their standard output, and starting this same test binary again with a single
 * gtest filter so one test runs in another locale, as another user, or until it is killed
 * part-way. Each child run passes --gtest_filter with applicationFilePath(), scales its waits by
 * SlowdownFactor() and fills a ChildReport that ChildPassed judges. SmallFileSystem mounts a tmpfs
 * over its own TempDir for full-disk tests.
 */
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

void Activate(QWidget *window)
{
    window->activateWindow();
    // Waits at most 100 rounds of 10 ms, about a second and not scaled by SlowdownFactor,
    // processing events meanwhile; it returns silently if the window never becomes active.
    for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i)
        QTest::qWait(10);
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A file that cannot be opened is skipped without any report.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray ProgramOutput(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // qpdf's check of a long file can take tens of seconds on a busy machine.
    p.waitForFinished(120000 * SlowdownFactor());
    // Standard error is not returned; after a timeout, whatever the program wrote so far is
    // returned.
    return p.readAllStandardOutput();
}

QMap<int, int> PdfObjectStreams(const QString &path)
{
    QMap<int, int> streams;
    // A line such as "12/0: compressed; stream = 5" maps object 12 to stream 5; only generation-0
    // objects match.
    const QRegularExpression compressed(QStringLiteral("^(\\d+)/0: compressed; stream = (\\d+)"));
    for (const QByteArray &line : ProgramOutput(QStringLiteral("qpdf"), {QStringLiteral("--show-xref"), path}).split('\n'))
        if (const QRegularExpressionMatch m = compressed.match(QString::fromLatin1(line)); m.hasMatch())
            streams.insert(m.captured(1).toInt(), m.captured(2).toInt());
    return streams;
}

QString Python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                              : QStringLiteral("python3");
}

ParsedDraft ParseMailDraft(const QString &draftPath, const QString &attachmentPath)
{
    const QString script = QStringLiteral("import email, sys\n"
                                          "m = email.message_from_binary_file(open(sys.argv[1], 'rb'))\n"
                                          "print(repr(m['To']))\n"
                                          "print(repr(m['Date']))\n"
                                          "print(m.defects)\n"
                                          "for part in m.walk():\n"
                                          "    if part.get_filename():\n"
                                          "        open(sys.argv[2], 'wb').write(part.get_payload(decode=True))\n"
                                          "        print(part.get_filename())\n");
    const QStringList out =
        QString::fromUtf8(ProgramOutput(Python(), {QStringLiteral("-c"), script, draftPath, attachmentPath}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ParsedDraft draft;
    draft.to = out.value(0);
    draft.date = out.value(1);
    draft.defects = out.value(2);
    // Each printed filename follows; every attachment overwrites attachmentPath, so only the last
    // one's bytes remain.
    draft.attachments = out.mid(3);
    return draft;
}

QString Hex(const QByteArray &bytes)
{
    // For example, the bytes 0x41 0x0a give "41 0a".
    return QString::fromLatin1(bytes.toHex(' '));
}

void SetLocale(QProcessEnvironment &env, const char *locale)
{
    // LOCPATH makes the C library look for locales in the build folder's generated set instead of
    // the system's.
    env.insert(QStringLiteral("LOCPATH"), QStringLiteral(COMMA_LOCALE_PATH));
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
}

ChildReport RunInCommaLocale(const char *reportVariable, const QString &childTest)
{
    return RunInLocale("de_DE.UTF-8", reportVariable, childTest);
}

ChildReport RunInLocale(const char *locale, const char *reportVariable, const QString &childTest)
{
    // The report lies in a folder removed when this returns, after its contents have been read.
    TempDir dir;
    const QString report = dir.file(QStringLiteral("report.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    SetLocale(env, locale);
    env.insert(QString::fromLatin1(reportVariable), report);
    QProcess child;
    child.setProcessEnvironment(env);
    // Standard error is merged in so that output carries everything the child printed, for failure
    // messages.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + childTest});
    ChildReport result;
    result.finished = child.waitForFinished(120000 * SlowdownFactor());
    result.exitCode = child.exitCode();
    result.output = child.readAll();
    QFile file(report);
    if (file.open(QIODevice::ReadOnly))
        result.report = file.readAll();
    return result;
}

bool KillChildOnceReady(const QString &childTest, const char *variable, const QString &value, const QString &ready,
                        int delayMs)
{
    // A leftover ready file from an earlier run would otherwise count as ready at once.
    QFile::remove(ready);
    // What the killed child cannot remove itself (its home and temporary
    // folders) lies in a folder of the parent's, removed with it.
    const TempDir temporary;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), value);
    env.insert(QStringLiteral("TMPDIR"), temporary.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + childTest});
    if (!child.waitForStarted(10000 * SlowdownFactor()))
        return false;
    const QDeadlineTimer deadline(30000 * SlowdownFactor());
    // Polls every 2 ms until the file appears, the child ends, or the scaled 30 s pass.
    while (!QFile::exists(ready) && child.state() == QProcess::Running && !deadline.hasExpired())
        QThread::msleep(2);
    const bool gotReady = QFile::exists(ready) && child.state() == QProcess::Running;
    if (gotReady)
        QThread::msleep(delayMs);
    const bool running = child.state() == QProcess::Running;
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(10000 * SlowdownFactor());
    // True only when the ready file was seen and the child was still running just before the kill.
    return gotReady && running;
}

namespace {

struct PlainUser {
    uid_t uid;
    gid_t gid;
};

PlainUser ThePlainUser()
{
    // When not root, the plain user is the current effective user; as root it is nobody, or 65534
    // when there is no such entry.
    if (::geteuid() != 0)
        return {::geteuid(), ::getegid()};
    const passwd *nobody = ::getpwnam("nobody");
    return nobody ? PlainUser{nobody->pw_uid, nobody->pw_gid} : PlainUser{65534, 65534};
}

// Whether the plain user may pass through every folder above path.
bool ReachableBy(const PlainUser &user, const QString &path)
{
    for (QString folder = QFileInfo(path).absolutePath();; folder = QFileInfo(folder).path()) {
        struct stat st;
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
            return false;
        // Checks the owner's execute bit on folders the user owns and the others' bit elsewhere;
        // the group bit is not consulted.
        if (!(st.st_uid == user.uid ? st.st_mode & S_IXUSR : st.st_mode & S_IXOTH))
            return false;
        if (folder == QLatin1String("/"))
            return true;
    }
}

} // namespace

ChildReport RunTestAsPlainUser(const QString &childTest, const char *variable, const QString &value)
{
    TempDir temporary;
    // Lets the child, once it has become the plain user, make and remove entries in its TMPDIR.
    GiveToPlainUser(temporary.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), value);
    env.insert(QStringLiteral("TMPDIR"), temporary.path());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const PlainUser user = ThePlainUser();
    ChildReport result;
    // value + "/." makes ReachableBy check value itself as well as the folders above it, since the
    // absolute path of "value/." is value.
    for (const QString &path : {QCoreApplication::applicationFilePath(), value + QStringLiteral("/.")})
        if (!ReachableBy(user, path)) {
            result.notStarted = QStringLiteral("user %1 cannot reach %2").arg(user.uid).arg(path);
            return result;
        }
    // Runs in the forked child before exec: supplementary groups are dropped first, and the group
    // is set before the user, because after setuid the group can no longer be changed.
    child.setChildProcessModifier([user] {
        // Never on as root: a child that cannot become the user ends.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
            ::_exit(126);
    });
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + childTest});
    result.finished = child.waitForFinished(120000 * SlowdownFactor());
    // A child that outran its budget is killed here, so it does not outlive the call.
    if (!result.finished)
        child.kill();
    result.exitCode = child.exitCode();
    result.output = child.readAll();
    return result;
}

bool ChildPassed(const ChildReport &child)
{
    // Exactly one test must have passed; a child that skipped itself, for example without its
    // variable, does not count.
    return child.finished && child.exitCode == 0 && child.output.contains("[  PASSED  ] 1 test") &&
           !child.output.contains("[  SKIPPED ]");
}

void GiveToPlainUser(const QString &path)
{
    const PlainUser user = ThePlainUser();
    (void)!::chown(QFile::encodeName(path).constData(), user.uid, user.gid);
}

SmallFileSystem::SmallFileSystem(int kib)
{
    // For example, kib 256 gives "size=256k,mode=0700"; mounting needs privileges, and otherwise
    // the error text goes into m_why for the skip message.
    const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0700";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) == 0)
        m_mounted = true;
    else
        m_why = QStringLiteral("a small file system cannot be mounted here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallFileSystem::~SmallFileSystem()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallFileSystem::fill()
{
    const QByteArray block(4096, 'f');
    const int fd = ::open(QFile::encodeName(file(QStringLiteral("filler"))).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    // Whole pages first, then whatever smaller pieces still fit.
    for (qint64 size = block.size(); size >= 1; size /= 2)
        while (::write(fd, block.constData(), size_t(size)) == size) {
        }
    ::close(fd);
}

QStringList SmallFileSystem::Entries(const QString &folder)
{
    // Hidden and system entries are included and . and .. are left out; sorting makes the list
    // independent of directory order.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace testsupport
