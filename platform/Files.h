#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// The user's private working folder (mode 0700, owned by the user), made on
// first use under the system's temporary folder. Working files go here,
// never into a fixed shared path.
QString PrivateTempFolder();
// The same folder ending with "/", ready for a file name to be appended.
QString TempFolder();

// Writes a whole file: the bytes go to a temporary name beside path, which
// is then renamed over it, so a failure leaves the old file as it was.
// Throws RuntimeError with the number of the failure. With executable the
// file gets mode 0755.
void WriteFileWhole(const QString &path, const QByteArray &bytes, bool executable = false);

// As WriteFileWhole, but never replaces a file: returns false, writing
// nothing, when a file of that name exists (also one made meanwhile by
// another running copy).
bool WriteNewFileWhole(const QString &path, const QByteArray &bytes);

// Several files written together: each is written whole under a hidden
// temporary name beside its own (".<name>.XXXXXX") and flushed to disk;
// Commit then renames them over their names in the order they were added.
// Whatever is not committed is deleted again when the object ends, so a
// failure leaves every earlier file as it was. A process killed half-way
// leaves only hidden temporary files, which RemoveStagedLeftovers clears.
class StagedFiles {
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles &) = delete;
    StagedFiles &operator=(const StagedFiles &) = delete;
    ~StagedFiles();

    // Throws RuntimeError naming path (61 when the disk is full); nothing of
    // the file is left behind then.
    void Add(const QString &path, const QByteArray &bytes, bool executable = false);
    // Throws RuntimeError naming the file that could not be put in place;
    // the files before it are in place, those after it are deleted.
    void Commit();
    bool IsEmpty() const { return m_staged.empty(); }

private:
    struct Staged {
        QByteArray temp; // encoded temporary name
        QString path;
    };
    std::vector<Staged> m_staged;
};

// Deletes the temporary files that StagedFiles left in folder for the
// given file names (a writer killed before it could clean up).
void RemoveStagedLeftovers(const QString &folder, const QStringList &names);

// Reads a whole file; throws RuntimeError (53 when it is missing).
QByteArray ReadFileWhole(const QString &path);

// The path of the running program's own file.
QString OwnProgramPath();
// Whether process pid still runs the program file at path (also when that
// file has been replaced or deleted since it started).
bool ProcessRunsProgram(qint64 pid, const QString &path);

} // namespace platform
