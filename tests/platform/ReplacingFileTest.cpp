// Whole files put in place only when complete: a failure or an unfinished
// writer leaves the earlier file and nothing beside it. Whole files mapped
// for reading.

#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <sys/time.h>
#include <ctime>

using namespace platform;

namespace {

QStringList Entries(const testsupport::TempDir &dir)
{
    return testsupport::SmallFileSystem::Entries(dir.path());
}

mode_t Mode(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

TEST(ReplacingFile, AFailedWriteKeepsTheEarlierFileAndItsMode)
{
    testsupport::TempDir dir;
    const QString path = dir.file("settings.ini");
    WriteFileWhole(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);

    FailReplacingWritesAfter(2, ENOSPC);
    try {
        WriteFileWhole(path, QByteArray(10, 'n'));
        ADD_FAILURE() << "the write should fail";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), ErrDiskFull);
        EXPECT_TRUE(e.detail().startsWith(path)) << e.detail().toStdString();
    }
    FailReplacingWritesAfter(0, 0);
    EXPECT_EQ(testsupport::ReadAll(path), "old");
    EXPECT_EQ(Entries(dir), QStringList{"settings.ini"});

    WriteFileWhole(path, "new");
    EXPECT_EQ(testsupport::ReadAll(path), "new");
    EXPECT_EQ(Mode(path), 0600u) << "a private file stays private";
    WriteFileWhole(dir.file("tool"), "x", true);
    EXPECT_EQ(Mode(dir.file("tool")), 0755u);

    EXPECT_FALSE(WriteNewFileWhole(path, "other")) << "an existing name is never replaced";
    EXPECT_EQ(testsupport::ReadAll(path), "new");
    try {
        WriteFileWhole(dir.file("missing/x"), "x");
        ADD_FAILURE() << "a missing folder";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), ErrPathNotFound);
    }
    EXPECT_EQ(Entries(dir), (QStringList{"settings.ini", "tool"}));
}

TEST(ReplacingFile, NewFilesTakeTheUsersUmask)
{
    struct Case {
        mode_t umask;
        mode_t plain, program, group;
    };
    const Case cases[] = {
        {022, 0644, 0755, 0640},
        {077, 0600, 0700, 0600},
        {002, 0664, 0755, 0660},
    };
    for (const Case &c : cases) {
        testsupport::TempDir dir;
        const mode_t old = ::umask(c.umask);
        WriteFileWhole(dir.file("export.csv"), "x");
        WriteFileWhole(dir.file("tool"), "x", true);
        WriteGroupFileWhole(dir.file("settings.ini"), "x");
        WriteGroupFileWhole(dir.file("settings.ini"), "y"); // replaced: the mask again
        ::umask(old);
        SCOPED_TRACE(c.umask);
        EXPECT_EQ(Mode(dir.file("export.csv")), c.plain);
        EXPECT_EQ(Mode(dir.file("tool")), c.program);
        EXPECT_EQ(Mode(dir.file("settings.ini")), c.group);
    }
}

TEST(StagedFiles, NothingTakesItsNameBeforeCommitAndLeftoversAreCleared)
{
    testsupport::TempDir dir;
    testsupport::WriteAll(dir.file("a"), "old a");
    {
        StagedFiles staged;
        staged.Add(dir.file("a"), "new a");
        staged.Add(dir.file("b"), "new b");
        EXPECT_EQ(testsupport::ReadAll(dir.file("a")), "old a");
        EXPECT_EQ(Entries(dir).size(), 3) << "a and two hidden files";
    }
    EXPECT_EQ(Entries(dir), QStringList{"a"}) << "an uncommitted set leaves nothing";
    EXPECT_EQ(testsupport::ReadAll(dir.file("a")), "old a");

    StagedFiles staged;
    staged.Add(dir.file("a"), "new a");
    staged.Add(dir.file("b"), "new b");
    staged.Commit();
    EXPECT_EQ(Entries(dir), (QStringList{"a", "b"}));
    EXPECT_EQ(testsupport::ReadAll(dir.file("a")), "new a");

    // What a killed writer left: only the hidden names of the files asked
    // for go.
    for (const char *name : {".a.Xy12Z9", ".b.abcdef", ".c.abcdef", ".a.toolong1", "a.abcdef"})
        testsupport::WriteAll(dir.file(QString::fromLatin1(name)), "left");
    RemoveStagedLeftovers(dir.path(), {"a", "b"});
    EXPECT_EQ(Entries(dir), (QStringList{".a.toolong1", ".c.abcdef", "a", "a.abcdef", "b"}));
}

// What killed writers left beside a file goes at the next write into its
// folder; a live writer's temporary file, and hidden files that are not
// provably a writer's, stay.
TEST(ReplacingFile, LeftoversOfKilledWritersGoAtTheNextWrite)
{
    testsupport::TempDir dir;
    const auto leave = [&](const char *name, int ageSeconds) {
        const QString path = dir.file(QString::fromLatin1(name));
        testsupport::WriteAll(path, "left");
        const time_t when = ::time(nullptr) - ageSeconds;
        const struct timeval times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
    };
    testsupport::WriteAll(dir.file("00000012"), "");
    testsupport::WriteAll(dir.file("notes.txt"), "mine");
    leave(".out.pdf.Ab12Cd", 0);      // the file about to be written: at once
    leave(".out.pdf.Zz99zz", 3600);
    leave(".00000012.Xy34Zz", 3600);  // beside it, untouched for an hour
    leave(".notes.txt.qwerty", 5);    // beside it, but written seconds ago
    leave(".bashrc.backup", 3600);    // no file of that name: not ours
    leave(".out.pdf.toolong1", 3600); // not a temporary name

    WriteFileWhole(dir.file("out.pdf"), "pdf");
    const QStringList after = Entries(dir);
    for (const char *gone : {".out.pdf.Ab12Cd", ".out.pdf.Zz99zz", ".00000012.Xy34Zz"})
        EXPECT_FALSE(after.contains(QString::fromLatin1(gone))) << gone;
    for (const char *kept : {".notes.txt.qwerty", ".bashrc.backup", ".out.pdf.toolong1"})
        EXPECT_TRUE(after.contains(QString::fromLatin1(kept))) << kept;

    // Another writer at work in the folder holds its file.
    ReplacingFile live;
    live.open(dir.file("notes.txt"));
    live.write("new notes");
    RemoveStagedLeftovers(dir.path(), {"notes.txt"});
    EXPECT_EQ(Entries(dir).filter(QRegularExpression("^\\.notes\\.txt\\.")).size(), 1)
        << "named, the old one goes, the live one stays";
    live.commit();
    EXPECT_EQ(testsupport::ReadAll(dir.file("notes.txt")), "new notes");
    EXPECT_EQ(Entries(dir), (QStringList{".bashrc.backup", ".out.pdf.toolong1", "00000012", "notes.txt", "out.pdf"}));
}

// A mapped file gives what a whole read gives, fails as it does, and keeps
// its bytes when the file is replaced meanwhile (as a build replaces a
// program).
// A second name for a file's bytes, and a rename back over the first: a
// name given twice stays the first's, and renaming one name of a file over
// another of its names leaves only the latter.
TEST(KeepAlsoAs, SecondNamesAndRenamesBack)
{
    testsupport::TempDir dir;
    const QString file = dir.file("set.dat");
    testsupport::WriteAll(file, "records");
    ASSERT_TRUE(KeepAlsoAs(file, dir.file("set.dat.kept")));
    EXPECT_TRUE(SameFile(file, dir.file("set.dat.kept")));
    testsupport::WriteAll(dir.file("taken"), "other");
    EXPECT_FALSE(KeepAlsoAs(file, dir.file("taken")));
    EXPECT_EQ(testsupport::ReadAll(dir.file("taken")), "other");

    RenameOver(dir.file("set.dat.kept"), file);
    EXPECT_EQ(Entries(dir), (QStringList{"set.dat", "taken"}));
    ASSERT_TRUE(KeepAlsoAs(file, dir.file("set.dat.kept")));
    WriteFileWhole(file, "converted");
    RenameOver(dir.file("set.dat.kept"), file);
    EXPECT_EQ(Entries(dir), (QStringList{"set.dat", "taken"}));
    EXPECT_EQ(testsupport::ReadAll(file), "records");
}

TEST(MappedFile, GivesWhatAWholeReadGives)
{
    testsupport::TempDir dir;
    QByteArray content;
    for (int i = 0; i < 20000; ++i)
        content += char(i * 7);
    const QString path = dir.file("App.exe");
    WriteFileWhole(path, content);
    const QString empty = dir.file("empty");
    WriteFileWhole(empty, {});

    {
        const MappedFile mapped(path);
        EXPECT_EQ(mapped.bytes(), ReadFileWhole(path));
        WriteFileWhole(path, "new program");
        EXPECT_EQ(mapped.bytes(), content) << "the file replaced keeps the mapped bytes";
    }
    EXPECT_TRUE(MappedFile(empty).bytes().isEmpty());

    int wholeError = 0, mappedError = 0;
    try {
        ReadFileWhole(dir.file("missing"));
    } catch (const RuntimeError &e) {
        wholeError = e.number();
    }
    try {
        MappedFile missing(dir.file("missing"));
    } catch (const RuntimeError &e) {
        mappedError = e.number();
    }
    EXPECT_EQ(mappedError, 53);
    EXPECT_EQ(mappedError, wholeError);
}
