#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

class DesktopShell : public ShellService {
public:
    bool open(const QString &target) override
    {
        QUrl url(target);
        if (url.scheme().size() <= 1 || QFileInfo::exists(target)) // a path, or a drive-letter-like name
            url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
        return QDesktopServices::openUrl(url);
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
        p.waitForFinished(-1);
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

ShellService &Shell()
{
    return g_shell ? *g_shell : g_desktop;
}

ShellService *InstallShell(ShellService *service)
{
    ShellService *previous = g_shell;
    g_shell = service;
    return previous;
}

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
    return succeed ? exitStatus : -1;
}

} // namespace platform
