#pragma once

#include "platform/NumberFormat.h"

#include <QByteArray>
#include <QLocale>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QWidget;

namespace testsupport {

// Makes window the active window, as a click on it would, and waits until
// the window system has made it so.
void Activate(QWidget *window);

// A fresh temporary folder for one test.
class TempDir {
public:
    TempDir() { m_dir.setAutoRemove(true); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Switches the default locale for the life of the object.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale &locale) : m_previous(QLocale())
    {
        QLocale::setDefault(locale);
        platform::DefaultLocaleChanged();
    }
    ~LocaleScope()
    {
        QLocale::setDefault(m_previous);
        platform::DefaultLocaleChanged();
    }

private:
    QLocale m_previous;
};

inline QLocale English() { return QLocale(QLocale::English, QLocale::UnitedStates); }
inline QLocale German() { return QLocale(QLocale::German, QLocale::Germany); }

QByteArray ReadAll(const QString &path);
void WriteAll(const QString &path, const QByteArray &bytes);

// Bytes as spaced hex, for readable failure output.
QString Hex(const QByteArray &bytes);

// What a program writes to its standard output, run with args to its end
// (a tool that looks inside a written file).
QByteArray ProgramOutput(const QString &program, const QStringList &args);

// The objects of a PDF file that sit in object streams, each with the
// number of the stream that holds it, as qpdf finds them through the
// file's cross-reference.
QMap<int, int> PdfObjectStreams(const QString &path);

// The system's python3 (a user-level shim in front of it can take seconds
// to start).
QString Python();

// A mail draft as python3's email module reads it: its To and Date headers
// (repr, so an absent one reads None), the defects it found, and each
// attachment's name; the last attachment's bytes go to attachmentPath.
struct ParsedDraft {
    QString to, date, defects;
    QStringList attachments;
};
ParsedDraft ParseMailDraft(const QString &draftPath, const QString &attachmentPath);

// A test that must see what a user on a decimal-comma desktop sees runs
// twice: the parent starts this binary again with the one test named by
// childTest, in de_DE.UTF-8 (generated into the build folder), and names a
// report file in reportVariable; the child writes its findings there.
struct ChildReport {
    bool finished = false;
    int exitCode = -1;
    QByteArray output; // the child's output, for failure messages
    QByteArray report;
    // Why the child could not be started at all, for a skip message (a
    // plain user who cannot reach this binary).
    QString notStarted;
};
ChildReport RunInCommaLocale(const char *reportVariable, const QString &childTest);
// A program started with env runs in the locale, one of those generated
// into the build folder ("de_DE.UTF-8", "hu_HU.UTF-8").
void SetLocale(QProcessEnvironment &env, const char *locale);
// The same in another locale generated into the build folder (hu_HU.UTF-8,
// whose own short date is longer than a Short Date field).
ChildReport RunInLocale(const char *locale, const char *reportVariable, const QString &childTest);

// A test that must see a process killed part-way runs twice: this binary
// is started again with only childTest and with variable set to value in
// its environment; once the child has made the file ready it is killed
// (SIGKILL) delayMs later. False when the child ended, or did not get
// ready in time, before it could be killed. The child's temporary folder
// is one of the parent's, removed after the kill.
bool KillChildOnceReady(const QString &childTest, const char *variable, const QString &value, const QString &ready,
                        int delayMs);

// Tests run as root, whom no file's mode refuses. What a plain user meets
// (a file its owner made read-only) is seen by starting this binary again
// with only childTest, as the user nobody (as the user itself when the
// tests do not run as root), with variable set to value; the child test
// skips itself without it. Its temporary folder is one of the parent's,
// removed after it ends. Not started where that user cannot reach this
// binary or value's folder (a build in a private home folder).
ChildReport RunTestAsPlainUser(const QString &childTest, const char *variable, const QString &value);
// Whether a child test ran whole and passed.
bool ChildPassed(const ChildReport &child);
// Gives path to the user RunTestAsPlainUser runs as: a folder so that its
// entries may be made and removed.
void GiveToPlainUser(const QString &path);

// A file system of its own of a few hundred KiB (a tmpfs), for the tests of
// a full disk. Not mounted where the machine does not allow it: why() then
// says why, for the test's skip message.
class SmallFileSystem {
public:
    explicit SmallFileSystem(int kib);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString file(const QString &name) const { return m_dir.file(name); }
    // Takes every byte left with a filler file.
    void fill();
    // The names in folder (hidden ones too), sorted.
    static QStringList Entries(const QString &folder);

private:
    TempDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

// How many times longer time budgets, and waits that give work a moment to
// run, must be than in the plain build: built with the address sanitizer
// the code checks every memory access and a forked copy takes tens of
// milliseconds before it does anything. Generous, as budgets are.
constexpr int SlowdownFactor()
{
#if defined(__SANITIZE_ADDRESS__)
    return 20;
#else
    return 1;
#endif
}

// Whether the process's resident memory tells what the code holds: the
// address sanitizer keeps freed memory in quarantine, so it does not.
constexpr bool ResidentMemoryMeasurable()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}

} // namespace testsupport
