// A rebuild replaces the program only when the new one is whole: killed at
// any point, or stopped by a full disk, it leaves the old program or the
// new one, never neither, and no temporary file for good.

#include "designer/builder/CompileApp.h"
#include "designer/builder/EngineImage.h"
#include "platform/MsgBox.h"
#include "tests/designer/builder/BuilderFixtures.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace designer;

namespace {

constexpr const char *LoopVariable = "FORMACET_BUILD_LOOP";

// The two designs the kill test builds in turn: the same objects, another
// caption, so the two programs differ.
Design Version(int v, const QString &pictureFolder)
{
    Design design = buildertest::EveryKindDesign(pictureFolder);
    design.Form.Caption = QStringLiteral("Shop version %1").arg(v);
    design.Form8.FieldToolBox = 1; // the flow-page pictures go along
    return design;
}

BuildRequest Request(const QString &folder, const QStringList &resources)
{
    BuildRequest r;
    r.Folder = folder;
    r.Name = QStringLiteral("Shop");
    r.ResourceFolders = resources;
    r.LangText = [](int n) { return QStringLiteral("text %1").arg(n); };
    r.ProgressStep = [] {};
    return r;
}

// The designer's flow-page pictures, so a build has companions to write.
QStringList DesignerResources(const testsupport::TempDir &dir)
{
    QDir().mkpath(dir.file("designer/Images"));
    for (int n = 100000; n <= 100064; ++n)
        testsupport::WriteAll(dir.file(QStringLiteral("designer/Images/%1.gif").arg(n)), QByteArray(300, char(n)));
    return {dir.file("designer")};
}

QByteArray BuiltProgram(int version, const QString &folder, const QStringList &resources)
{
    Design design = Version(version, QString());
    const BuildResult r = CompileApp(design, Request(folder, resources));
    EXPECT_EQ(r.Outcome, BuildOutcome::Built) << r.Message.toStdString();
    return testsupport::ReadAll(r.Program);
}

} // namespace

// Run by the test below in a process of its own: builds the two versions
// in turn into the folder it is given until it is killed.
TEST(BuildKilled, ChildBuildsUntilKilled)
{
    const QString folder = qEnvironmentVariable(LoopVariable);
    if (folder.isEmpty())
        return; // only as the child
    const QStringList resources = {folder + QStringLiteral("/designer")};
    platform::ScriptedMessages quiet;
    Design versions[] = {Version(1, QString()), Version(2, QString())};
    for (int k = 0;; ++k) {
        CompileApp(versions[k % 2], Request(folder, resources));
        if (k == 0)
            testsupport::WriteAll(folder + QStringLiteral("/ready"), "1");
    }
}

TEST(BuildKilled, TheOldOrTheNewProgramIsWholeWhereverTheBuildIsKilled)
{
    testsupport::TempDir dir;
    const QStringList resources = DesignerResources(dir);
    testsupport::TempDir reference;
    QElapsedTimer timer;
    timer.start();
    const QByteArray programs[] = {BuiltProgram(1, reference.path(), resources),
                                   BuiltProgram(2, reference.path(), resources)};
    // Kills land anywhere within about two builds of the child's.
    const int span = int(std::max<qint64>(timer.elapsed(), 10));
    ASSERT_NE(programs[0], programs[1]);
    BuiltProgram(1, dir.path(), resources);

    // Built with the sanitizers the program is twenty times larger and
    // every build as much slower: fewer runs keep the test's time modest.
    const int runs = testsupport::SlowdownFactor() > 1 ? 8 : 30;
    const QString program = dir.file("Shop/Shop.exe");
    QRandomGenerator random(58);
    int killedMidway = 0;
    for (int run = 0; run < runs; ++run) {
        const int delay = int(random.bounded(span));
        killedMidway += testsupport::KillChildOnceReady("BuildKilled.ChildBuildsUntilKilled", LoopVariable, dir.path(),
                                                       dir.file("ready"), delay);
        const QByteArray left = testsupport::ReadAll(program);
        ASSERT_TRUE(left == programs[0] || left == programs[1])
            << "run " << run << " after " << delay << " ms left a program of " << left.size() << " bytes";
    }
    EXPECT_GE(killedMidway, runs - 2) << "the child was killed while it built";

    // The next build clears what the killed ones left behind.
    BuiltProgram(2, dir.path(), resources);
    for (const QString &folder : {dir.file("Shop"), dir.file("Shop/Images")})
        for (const QString &name : testsupport::SmallFileSystem::Entries(folder))
            EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString() << " left in " << folder.toStdString();
}

TEST(BuildOnAFullDisk, TheOldProgramStaysAndTheAuthorIsToldWhichFile)
{
    // Room for one program and its pictures, not for a second program.
    testsupport::SmallFileSystem disk(int(EngineImage().size() / 1024) * 3 / 2 + 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    testsupport::TempDir dir;
    const QStringList resources = DesignerResources(dir);
    const QByteArray old = BuiltProgram(1, disk.file(""), resources);
    ASSERT_FALSE(old.isEmpty());
    const QStringList before = testsupport::SmallFileSystem::Entries(disk.file("Shop"));
    disk.fill();

    platform::ScriptedMessages messages;
    Design design = Version(2, QString());
    const BuildResult r = CompileApp(design, Request(disk.file(""), resources));
    EXPECT_EQ(r.Outcome, BuildOutcome::WriteFailed);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(disk.file("Shop/Shop.exe"))) << messages.texts()[0].toStdString();
    EXPECT_EQ(testsupport::ReadAll(disk.file("Shop/Shop.exe")), old);
    EXPECT_EQ(testsupport::SmallFileSystem::Entries(disk.file("Shop")), before) << "no file left half-written";
    for (const QString &name : testsupport::SmallFileSystem::Entries(disk.file("Shop/Images")))
        EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
}
