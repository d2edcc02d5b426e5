// Whole files put in place only when complete: a failure or an unfinished
// writer leaves the earlier file and nothing beside it. Whole files mapped
// for reading.

#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The mode a writer gives its file while it is unfinished.
constexpr mode_t UnfinishedMode = S_ISVTX | 0600;

// A file with the mode of a writer's unfinished file, as a killed writer
// leaves it (a real one is left in the export tests).
void LeaveMarked(const QString &path)
{
    testsupport::WriteAll(path, "left");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), UnfinishedMode), 0);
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

    // What a killed writer left: only the marked temporary files of the
    // files asked for go.
    for (const char *name : {".a.formacet-Xy12Z9", ".b.formacet-abcdef", ".c.formacet-abcdef"})
        LeaveMarked(dir.file(QString::fromLatin1(name)));
    RemoveStagedLeftovers(dir.path(), {"a", "b"});
    EXPECT_EQ(Entries(dir), (QStringList{".c.formacet-abcdef", "a", "b"}));
}

// While a set is staged, its files carry the writers' mark: a copy killed
// before the commit leaves leftovers that the next write clears.
TEST(StagedFiles, StagedFilesCarryTheWritersMarkUntilTheCommit)
{
    testsupport::TempDir dir;
    StagedFiles staged;
    staged.Add(dir.file("a"), "new a");
    const QStringList hidden = Entries(dir).filter(QRegularExpression("^\\.a\\.formacet-[A-Za-z0-9]{6}$"));
    ASSERT_EQ(hidden.size(), 1) << Entries(dir).join(' ').toStdString();
    EXPECT_EQ(Mode(dir.file(hidden[0])), UnfinishedMode);
    staged.Commit();
    EXPECT_EQ(Entries(dir), QStringList{"a"});
    EXPECT_EQ(Mode(dir.file("a")) & S_ISVTX, 0u) << "in place, the file has its own mode";
}

// What killed writers left beside a file goes at the next write into its
// folder: only files with a writer's name and mark, which no live writer
// holds. A user's backups, a copy tool's files, files of the earlier
// naming and anything else stay, whatever their name.
TEST(ReplacingFile, OnlyLeftoversOfKilledWritersGoAtTheNextWrite)
{
    testsupport::TempDir dir;
    testsupport::WriteAll(dir.file("notes.txt"), "mine");
    testsupport::WriteAll(dir.file("00000012"), "");
    const QStringList users{".out.pdf.backup", ".notes.txt.backup", ".notes.txt.fresh1", ".bashrc.backup"};
    for (const QString &name : users)
        LeaveMarked(dir.file(name)); // even with the mode of the mark
    testsupport::WriteAll(dir.file(".out.pdf.formacet-Ab12Cd"), "left"); // the name, but no mark
    LeaveMarked(dir.file(".out.pdf.Zz99zz"));                             // the earlier naming
    LeaveMarked(dir.file("out.pdf.formacet-Qq11qq"));                     // not hidden
    LeaveMarked(dir.file(".out.pdf.formacet-toolong1"));
    LeaveMarked(dir.file(".secret.formacet-Hh77hh"));
    ASSERT_EQ(::link(QFile::encodeName(dir.file(".secret.formacet-Hh77hh")).constData(),
                     QFile::encodeName(dir.file("keys")).constData()),
              0); // a second name, not the one it was written for: any file of the user's
    ASSERT_TRUE(QFile::link("notes.txt", dir.file(".notes.txt.formacet-Ll00ll")));
    const QStringList leftovers{".out.pdf.formacet-Zz99zz", ".00000012.formacet-Xy34Zz", ".gone.formacet-Nn55nn"};
    for (const QString &name : leftovers)
        LeaveMarked(dir.file(name));
    const QStringList before = Entries(dir);

    WriteFileWhole(dir.file("out.pdf"), "pdf");
    QStringList expected = before;
    for (const QString &name : leftovers)
        expected.removeOne(name);
    expected << "out.pdf";
    expected.sort();
    EXPECT_EQ(Entries(dir), expected);
    EXPECT_EQ(testsupport::ReadAll(dir.file(".notes.txt.backup")), "left");
    EXPECT_EQ(testsupport::ReadAll(dir.file("keys")), "left");

    // Another writer at work in the folder holds its file, marked as it is.
    LeaveMarked(dir.file(".notes.txt.formacet-Old111"));
    ReplacingFile live;
    live.open(dir.file("notes.txt"));
    live.write("new notes");
    const auto writers = [&] { return Entries(dir).filter(QRegularExpression("^\\.notes\\.txt\\.formacet-")); };
    RemoveStagedLeftovers(dir.path(), {"notes.txt"});
    ASSERT_EQ(writers().size(), 2) << "the live writer's file and the link stay";
    for (const QString &name : writers()) {
        if (!QFileInfo(dir.file(name)).isSymLink()) {
            EXPECT_EQ(Mode(dir.file(name)), UnfinishedMode);
        }
    }
    live.commit();
    EXPECT_EQ(testsupport::ReadAll(dir.file("notes.txt")), "new notes");
    EXPECT_EQ(writers(), QStringList{".notes.txt.formacet-Ll00ll"});
}

// A writer that puts a new file in place links it to its name and then
// removes its temporary name: one killed between the two leaves the
// temporary name as a second name of the file in place, which goes at the
// next write into the folder, and the file keeps its bytes without the
// writers' mark.
TEST(ReplacingFile, AWriterKilledAfterLinkingLeavesNothingAfterTheNextWrite)
{
    testsupport::TempDir dir;
    const QString kept = dir.file("Shop.cfg.damaged");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        KillNewFileWritersAfterLinking(true);
        WriteNewFileWhole(kept, "whole");
        _exit(1); // not reached: killed after the link
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const QStringList left = Entries(dir).filter(QRegularExpression("^\\.Shop\\.cfg\\.damaged\\.formacet-[A-Za-z0-9]{6}$"));
    ASSERT_EQ(left.size(), 1) << Entries(dir).join(' ').toStdString();
    ASSERT_TRUE(SameFile(dir.file(left[0]), kept)) << "killed between the link and the removal";

    WriteFileWhole(dir.file("Shop.cfg"), "next");
    EXPECT_EQ(Entries(dir), (QStringList{"Shop.cfg", "Shop.cfg.damaged"}));
    EXPECT_EQ(testsupport::ReadAll(kept), "whole");
    EXPECT_EQ(Mode(kept) & S_ISVTX, 0u);
}

// A user's file that its owner made read-only is not replaced, though its
// folder would let it be: the refusal comes before anything is written, or
// at the commit when the file was made read-only meanwhile, and leaves the
// file and no temporary one. The program's own files are replaced as
// before. Seen as a plain user: root may write any file.
constexpr char PlainUserFolder[] = "FORMACET_PLAIN_USER_FOLDER";

TEST(ReplacingFile, ChildIsRefusedAUsersReadOnlyFile)
{
    const QString folder = qEnvironmentVariable(PlainUserFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as the child of ReplacingFile.AUsersReadOnlyFileIsNotReplaced";
    const QString design = folder + "/Invoice.vmf";
    const QString exported = folder + "/Export.csv";
    const auto refused = [](const char *what, const std::function<void()> &write) {
        try {
            write();
            ADD_FAILURE() << what << " was replaced";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), ErrPathFileAccess) << what;
            EXPECT_TRUE(e.detail().contains("Invoice.vmf") || e.detail().contains("Export.csv")) << what;
        }
    };
    refused("the design", [&] { WriteFileWhole(design, "new design"); });
    refused("the design as a program", [&] { WriteFileWhole(design, "new design", true); });
    refused("the design written in blocks", [&] {
        ReplacingFile file;
        file.open(design);
    });
    refused("the export made read-only meanwhile", [&] {
        ReplacingFile file;
        file.open(exported);
        file.write("new rows");
        ASSERT_EQ(::chmod(QFile::encodeName(exported).constData(), 0444), 0);
        file.commit();
    });
    WriteGroupFileWhole(folder + "/Shop.cfg", "new settings");
    WriteFileWhole(design + ".bak", "copy"); // a new file is made
}

TEST(ReplacingFile, AUsersReadOnlyFileIsNotReplaced)
{
    testsupport::TempDir dir;
    const QString design = dir.file("Invoice.vmf");
    const QString settings = dir.file("Shop.cfg");
    testsupport::WriteAll(design, "design");
    testsupport::WriteAll(dir.file("Export.csv"), "old rows");
    testsupport::WriteAll(settings, "settings");
    for (const QString &path : {dir.path(), design, dir.file("Export.csv"), settings})
        testsupport::GiveToPlainUser(path);
    ASSERT_EQ(::chmod(QFile::encodeName(design).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(settings).constData(), 0444), 0);

    const testsupport::ChildReport child =
        testsupport::RunTestAsPlainUser("ReplacingFile.ChildIsRefusedAUsersReadOnlyFile", PlainUserFolder, dir.path());
    if (!child.notStarted.isEmpty())
        GTEST_SKIP() << child.notStarted.toStdString();
    EXPECT_TRUE(testsupport::ChildPassed(child)) << child.output.toStdString();
    EXPECT_EQ(testsupport::ReadAll(design), "design");
    EXPECT_EQ(Mode(design), 0444u);
    EXPECT_EQ(testsupport::ReadAll(dir.file("Export.csv")), "old rows");
    EXPECT_EQ(testsupport::ReadAll(settings), "new settings") << "the program's own file";
    EXPECT_EQ(Entries(dir), (QStringList{"Export.csv", "Invoice.vmf", "Invoice.vmf.bak", "Shop.cfg"}))
        << "no temporary file";
}

// A file a record names must be a plain file of the folder with no other
// name: a symbolic link may lead anywhere, and a second name (a hard link)
// may be any file of the disk. Told by the file opened.
TEST(FolderFiles, OnlyAPlainFileWithOneNameIsTheFoldersOwn)
{
    testsupport::TempDir dir;
    const QString folder = dir.path() + "/";
    testsupport::WriteAll(dir.file("secret"), "PRIVATE KEY");
    testsupport::WriteAll(dir.file("00000001"), "JPEG");
    QDir().mkpath(dir.file("sub"));
    ASSERT_TRUE(QFile::link(dir.file("secret"), dir.file("00000002")));
    ASSERT_EQ(::link(QFile::encodeName(dir.file("secret")).constData(), QFile::encodeName(dir.file("00000003")).constData()),
              0);
    const struct {
        const char *name;
        FolderFile kind;
    } cases[] = {
        {"00000001", FolderFile::Plain},   {"00000002", FolderFile::Link},  {"00000003", FolderFile::HardLink},
        {"secret", FolderFile::HardLink},  {"missing", FolderFile::Missing}, {"sub", FolderFile::Missing},
        {"../secret", FolderFile::Missing}, {"", FolderFile::Missing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileInFolder(folder, c.name), c.kind);
        const std::optional<QByteArray> bytes = ReadFileInFolder(folder, c.name);
        EXPECT_EQ(bytes.has_value(), c.kind == FolderFile::Plain);
        if (bytes) {
            EXPECT_EQ(*bytes, "JPEG");
        }
    }
}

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

// A mapped file gives what a whole read gives, fails as it does, and keeps
// its bytes when the file is replaced meanwhile (as a build replaces a
// program).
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
