#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The user's private working folder (mode 0700, owned by the user), made on
// first use under the system's temporary folder. Working files go here,
// never into a fixed shared path.
QString PrivateTempFolder();
// The same folder ending with "/", ready for a file name to be appended.
QString TempFolder();

// Whose file a writer replaces. A file the user names (a design, an
// export, the Common Labels file) is replaced only while the user may
// write it: one its owner made read-only stays, as it would if it were
// written over in place, though its folder allows a rename over it; the
// refusal is RuntimeError 75 naming the file, as opening it for writing
// gives. A file the program keeps for itself (its settings, indexes and
// converted data, a program it builds, which may be running) is replaced
// whatever its mode, as its folder allows.
enum class Replaces { UsersFile, OwnFile };

// Writes a whole file: the bytes go to a temporary name beside path and to
// the disk, and only then is it renamed over path, so a failure (a full
// disk too) leaves the old file as it was and no temporary file. Throws
// RuntimeError naming path: 76 when its folder is missing, 61 when the disk
// is full, 75 for a user's file that may not be written (see Replaces), 70
// when the file cannot be made or replaced. With executable the file gets
// mode 0755.
void WriteFileWhole(const QString &path, const QByteArray &bytes, bool executable = false,
                    Replaces replaces = Replaces::UsersFile);

// As WriteFileWhole, the file getting mode 0660 less the user's umask: its
// owner and its folder's group may read and write it, nobody else may (a file that holds
// passwords, such as an application's settings file). The program's own
// file: replaced whatever its mode.
void WriteGroupFileWhole(const QString &path, const QByteArray &bytes);

// As WriteFileWhole, but never replaces a file: returns false, writing
// nothing, when a file of that name exists (also one made meanwhile by
// another running copy). With groupOnly the file gets the mode
// WriteGroupFileWhole gives.
bool WriteNewFileWhole(const QString &path, const QByteArray &bytes, bool groupOnly = false);

// A file written under a hidden temporary name beside its own
// (".<name>.formacet-XXXXXX"), locked while it lives and marked as a
// writer's unfinished file (the sticky bit; the owner's alone while it is
// written), in large blocks, and put in place only by commit(). What writers
// killed before they could clean up left in the folder is cleared as the
// file is opened (at most every few minutes a folder): only files with
// that name and that mark, which no live writer holds; every other file
// stays, whatever its name. Until then, and whenever something fails, the
// file of that name stays as it was; an uncommitted file is deleted when
// the object ends. Failures
// throw RuntimeError naming the file: making, closing or renaming it gives
// 76 when its folder is missing, 61 when the disk is full and refusedError
// otherwise; a failed write the number of its cause (61 for a full disk),
// and once a write has failed every later write and the commit fail alike.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;
    ~ReplacingFile();

    // The file gets mode (0755 for a program, 0660 for a file of the
    // group), or, when mode is -1, the mode of the file it replaces, or 0666
    // when there is none; a mode not taken from the file it replaces is
    // narrowed by the user's umask. A user's file that may not be written is
    // refused here and again just before it is replaced (see Replaces).
    void open(const QString &path, int refusedError = 75, int mode = -1, Replaces replaces = Replaces::UsersFile);
    void write(QByteArrayView bytes);
    // Everything written is on the disk and the temporary file closed; the
    // file of that name is not touched yet.
    void finish();
    // finish(), then the temporary file is renamed over the file's name.
    void commit();
    // finish(), then the file takes its name only when no file has it (also
    // one made meanwhile by another running copy); false, with nothing
    // written, when one has.
    bool commitNew();
    // Removes the temporary file; the file of that name stays as it was.
    void discard();

    bool isOpen() const { return m_fd >= 0 || m_finished; }
    QString path() const { return m_path; }
    // When the file system made the temporary file, in its own clock and
    // granularity (nanoseconds since 1970); 0 before open().
    qint64 madeAtNs() const { return m_madeAtNs; }

private:
    void flush();
    void writeBuffer();
    void giveMode(int mode);
    // The temporary file is gone or renamed: its lock goes too.
    void letGo();

    int m_fd = -1;
    int m_holdFd = -1; // holds the temporary file's lock until it is renamed or removed
    bool m_finished = false;
    int m_refusedError = 75;
    Replaces m_replaces = Replaces::UsersFile;
    int m_mode = 0; // the file's own, given as it is put in place
    QString m_path;
    QByteArray m_tempName;
    QByteArray m_buffer;
    qint64 m_written = 0;
    qint64 m_madeAtNs = 0;
    int m_error = 0;
    QString m_errorDetail;
};

// For tests: every ReplacingFile's writes fail with errno err once more
// than bytes bytes have been written to it; err 0 ends the fault.
void FailReplacingWritesAfter(qint64 bytes, int err);
// For tests: a writer putting a new file in place (commitNew) kills its
// process once the file has its name and before the temporary name goes,
// as a power cut may end it there.
void KillNewFileWritersAfterLinking(bool kill);

// Several files written together, the program's own (a program it builds
// and the files beside it: see Replaces): each is written whole under its
// hidden temporary name and to the disk; Commit then renames them over
// their names in the order they were added. Whatever is not committed is
// deleted when the object ends, so a failure leaves every earlier file as
// it was. A process killed half-way leaves only hidden temporary files,
// which RemoveStagedLeftovers clears.
class StagedFiles {
public:
    // Throws RuntimeError naming path (61 when the disk is full); nothing of
    // the file is left behind then.
    void Add(const QString &path, QByteArrayView bytes, bool executable = false, int refusedError = 75);
    // The same for a file made of the parts given, one after the other.
    void Add(const QString &path, std::initializer_list<QByteArrayView> parts, bool executable = false,
             int refusedError = 75);
    // Throws RuntimeError naming the file that could not be put in place;
    // the files before it are in place, those after it are deleted.
    void Commit();
    bool IsEmpty() const { return m_staged.empty(); }

private:
    std::vector<std::unique_ptr<ReplacingFile>> m_staged;
};

// Deletes the temporary files that a ReplacingFile left in folder for the
// given file names (a writer killed before it could clean up): only plain
// files of this user with a writer's name and mark that no live writer
// holds.
void RemoveStagedLeftovers(const QString &folder, const QStringList &names);

// What tells whether a file was written since: which file it is, its size,
// and the times the file system last wrote its bytes and last changed it in
// any way (the latter set by the system alone, never by a program), to the
// nanosecond the file system keeps them. A file that cannot be looked at has
// exists false and every other member 0.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp &) const = default;
};
FileStamp StampOfFile(const QString &path);

// Gives the file at path a second name, also, for the same bytes: a hard
// link, or where the file system has none a copy written whole. False,
// with nothing made, when a file of that name exists. Throws RuntimeError
// naming also when it cannot be made (61 for a full disk).
bool KeepAlsoAs(const QString &path, const QString &also);

// Renames from to to, in place of a file of that name; where both already
// name one file, only the name from goes. Throws RuntimeError naming to.
void RenameOver(const QString &from, const QString &to);

// Whether both names lead to one file.
bool SameFile(const QString &a, const QString &b);

// Whether a process other than this one holds the file at path open. Only
// this user's processes can be looked into: another user's copy of a
// program is not seen.
bool OpenInAnotherProcess(const QString &path);

// Makes the folder name inside parent, or takes the folder already there,
// without following a symbolic link that stands at name: where one stands,
// or anything else that is no folder, nothing is made and RuntimeError 75
// says so. parent itself is taken as it is (a folder the user chose).
// Returns the folder's path ending with "/". Other failures throw as the
// system's error says (76 when parent is missing).
QString MakeFolderIn(const QString &parent, const QString &name);

// Reads a whole file; throws RuntimeError (53 when it is missing).
QByteArray ReadFileWhole(const QString &path);

// Whether name is a bare file name: no folder part, not "." or "..", no
// NUL character.
bool IsBareFileName(const QString &name);

// What folder + name is, for a name that a record keeps and that must name
// a file of that folder only (a picture file). Such files are the
// program's own and have one name: a second one makes the file another's,
// as a symbolic link does. Told by the file opened, not by its name.
enum class FolderFile {
    Plain,    // a regular file of the folder itself, with no other name
    Missing,  // no file, or a name that is not bare, or a folder
    Link,     // a symbolic link: it may lead anywhere (another user's keys)
    HardLink, // a regular file with more names than this one: it may be any
              // file of the disk, also one its owner may read and the
              // person who linked it may not
};
FolderFile FileInFolder(const QString &folder, const QString &name);
inline bool IsLinkedFile(FolderFile kind) { return kind == FolderFile::Link || kind == FolderFile::HardLink; }

// The bytes of folder + name when it is a plain file of the folder with one
// name, read without following a link that someone put in its place
// meanwhile, and checked on the file opened; nothing otherwise.
std::optional<QByteArray> ReadFileInFolder(const QString &folder, const QString &name);

// The bytes of the file at path when it is a plain file of this user, no
// longer than maxBytes, and not reached through a symbolic link; nothing
// otherwise (also for a pipe or device at the name, which is never waited
// on). For a file the program keeps for itself, which another user or a
// link put in its place must not stand for.
std::optional<QByteArray> ReadOwnFile(const QString &path, qint64 maxBytes);

// A whole file's bytes mapped into memory, read only, while the object
// lives, rather than copied: for a file nobody writes meanwhile, such as a
// program's own file (the system refuses writes to a program while it
// runs). A file that cannot be mapped is read as ReadFileWhole reads it.
// Throws RuntimeError as ReadFileWhole does.
class MappedFile {
public:
    explicit MappedFile(const QString &path);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    QByteArrayView bytes() const { return m_map ? QByteArrayView(static_cast<const char *>(m_map), m_size) : m_read; }

private:
    void *m_map = nullptr;
    qsizetype m_size = 0;
    QByteArray m_read;
};

// What tells a file from another put at the same path: a file written
// anew and renamed into place differs from the one it replaced, even with
// the same bytes. A FileStamp without the time of the last change, which a
// new name or mode of the same file moves too.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileIdentity &) const = default;
};
// Nothing when no file can be found at path.
std::optional<FileIdentity> IdentityOf(const QString &path);

// The path of the running program's own file.
QString OwnProgramPath();
// Whether process pid still runs the program file at path (also when that
// file has been replaced or deleted since it started).
bool ProcessRunsProgram(qint64 pid, const QString &path);

} // namespace platform
