#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// Processes and the desktop's opener. Programs start with an argument list,
// never through a shell.
class ShellService {
public:
    virtual ~ShellService() = default;
    // Opens a document, folder, link or mail draft with the desktop's
    // associated program; false when nothing could open it.
    virtual bool open(const QString &target) = 0;
    // Starts program and returns at once; false when it could not start.
    virtual bool start(const QString &program, const QStringList &args, const QString &workingDir) = 0;
    // Starts program and waits for it to end; returns its exit status, or
    // -1 when it could not start or crashed.
    virtual int runAndWait(const QString &program, const QStringList &args, const QString &workingDir) = 0;
};

ShellService &Shell();
// Installs service for every later call; nullptr restores the real one.
ShellService *InstallShell(ShellService *service);

inline bool ShellOpen(const QString &target) { return Shell().open(target); }
// Opens target as ShellOpen does; when no program on the system opens it,
// the user is told so. Returns whether it opened.
bool OpenOrTell(const QString &target);
inline bool StartProgram(const QString &program, const QStringList &args = {}, const QString &workingDir = {})
{
    return Shell().start(program, args, workingDir);
}
// A command line split into the program and its arguments the way a
// shell would split it (blanks separate, double quotes group), without
// running any shell.
QStringList SplitCommandLine(const QString &commandLine);

inline int RunAndWait(const QString &program, const QStringList &args = {}, const QString &workingDir = {})
{
    return Shell().runAndWait(program, args, workingDir);
}

// Records what would have been opened or started; for tests.
class ShellRecorder : public ShellService {
public:
    struct Started {
        QString program;
        QStringList args;
        QString workingDir;
        bool waited;
    };

    ShellRecorder();
    ~ShellRecorder() override;

    bool open(const QString &target) override;
    bool start(const QString &program, const QStringList &args, const QString &workingDir) override;
    int runAndWait(const QString &program, const QStringList &args, const QString &workingDir) override;

    QStringList opened;
    QList<Started> started;
    bool succeed = true;
    int exitStatus = 0;

private:
    ShellService *m_previous;
};

} // namespace platform
