/*
 * Provides the process and opener service behind Shell(): a desktop implementation by default,
 * replaceable through InstallShell, with ShellRecorder installing itself for tests. Opening goes
 * through xdg-open when it is found, else QDesktopServices; starting is detached; runAndWait
 * blocks until the program ends.
 */
#include "platform/Shell.h"

#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

// The desktop's opener ends at once, with a failure status, when no
// program takes the document; one that is still running after a moment
// has handed it on, and is left to end by itself.
bool RunOpener(const QString &opener, const QUrl &url)
{
    constexpr int AnswerWaitMs = 3000;
    // One still running is owned by the application, so it goes with it
    // at the latest.
    auto *process = new QProcess(QCoreApplication::instance());
    // The process deletes itself once it ends, whether within the wait below or long after it.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // The opener's output and errors go to this program's own streams.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    // Still running after 3 s: taken as handed on, left alive, and answered true.
    if (!process->waitForFinished(AnswerWaitMs))
        return true;
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
}

class DesktopShell : public ShellService {
public:
    bool open(const QString &target) override
    {
        QUrl url(target);
        if (url.scheme().size() <= 1 || QFileInfo::exists(target)) // a path, or a drive-letter-like name
            url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty())
            return QDesktopServices::openUrl(url);
        return RunOpener(opener, url);
    }

    bool start(const QString &program, const QStringList &args, const QString &workingDir) override
    {
        return QProcess::startDetached(program, args, workingDir);
    }

    int runAndWait(const QString &program, const QStringList &args, const QString &workingDir) override
    {
        QProcess p;
        p.setProgram(program);
        p.setArguments(args);
        if (!workingDir.isEmpty())
            p.setWorkingDirectory(workingDir);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start();
        if (!p.waitForStarted())
            return -1;
        // Waits with no time limit.
        p.waitForFinished(-1);
        // A crash answers -1 rather than an exit code.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
};

DesktopShell g_desktop;
ShellService *g_shell = nullptr;

} // namespace

QStringList SplitCommandLine(const QString &commandLine)
{
    return QProcess::splitCommand(commandLine);
}

bool OpenOrTell(const QString &target)
{
    if (Shell().open(target))
        return true;
    MsgBox(QStringLiteral("No program on this system opens %1.").arg(target), vbExclamation);
    return false;
}

ShellService &Shell()
{
    // Without an installed service the desktop one answers.
    return g_shell ? *g_shell : g_desktop;
}

ShellService *InstallShell(ShellService *service)
{
    ShellService *previous = g_shell;
    g_shell = service;
    return previous;
}

// Installs itself on construction and restores the previous service on destruction, so recorders
// nest when destroyed in reverse order.
ShellRecorder::ShellRecorder() : m_previous(InstallShell(this)) {}

ShellRecorder::~ShellRecorder()
{
    InstallShell(m_previous);
}

bool ShellRecorder::open(const QString &target)
{
    opened << target;
    return succeed;
}

bool ShellRecorder::start(const QString &program, const QStringList &args, const QString &workingDir)
{
    started.append({program, args, workingDir, false});
    return succeed;
}

int ShellRecorder::runAndWait(const QString &program, const QStringList &args, const QString &workingDir)
{
    started.append({program, args, workingDir, true});
    // Records the call as waited; with succeed false it answers -1, as a failed start would.
    return succeed ? exitStatus : -1;
}

} // namespace platform
