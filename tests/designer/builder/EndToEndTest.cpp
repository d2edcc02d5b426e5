// A design made in code is saved, opened, built and started: in this
// process through the engine's start-up, and once as a program of its own.

#include "designer/builder/CompileApp.h"
#include "designer/builder/DefinitionFromDesign.h"
#include "designer/builder/EngineImage.h"
#include "designer/designfile/DesignFile.h"
#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Page.h"
#include "engine/startup/LoginContext.h"
#include "engine/startup/Engine.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/Password.h"
#include "platform/Shell.h"
#include "recordstore/RecordStore.h"
#include "recordstore/SettingsFile.h"
#include "tests/designer/builder/BuilderFixtures.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace designer;

namespace {

class BuiltApplication : public ::testing::Test {
protected:
    BuiltApplication() : m_previousFolder(QDir::currentPath()) {}
    ~BuiltApplication() override { QDir::setCurrent(m_previousFolder); }

    // The design saved to a file and opened again, as the author has it.
    Design SavedAndOpened()
    {
        Design made = buildertest::EveryKindDesign(dir.path());
        designfile::SaveParameters save;
        save.ProjectPath = dir.file("Shop.vmf");
        const QByteArray file = designfile::Savefile(made, save);
        testsupport::WriteAll(save.ProjectPath, file);
        designfile::OpenParameters open;
        open.ProjectPath = save.ProjectPath;
        open.PicTemp = dir.file("pictemp");
        QDir().mkpath(open.PicTemp);
        designfile::OpenResult opened = designfile::opendata(Design(), open);
        EXPECT_TRUE(opened.Opened) << opened.Refusal.Text.toStdString();
        return opened.Opened ? *opened.Opened : made;
    }

    QString Build(Design &design)
    {
        BuildRequest request;
        request.Folder = dir.file("out");
        request.Name = QStringLiteral("Shop");
        request.ProgressStep = [] {};
        const BuildResult r = CompileApp(design, request);
        EXPECT_EQ(r.Outcome, BuildOutcome::Built) << r.Message.toStdString();
        return r.Program;
    }

    testsupport::TempDir dir;
    platform::ScriptedMessages messages;
    platform::ShellRecorder shell;

private:
    QString m_previousFolder;
};

} // namespace

TEST_F(BuiltApplication, EveryObjectStandsOnItsPageAndARecordIsStoredAndFoundAgain)
{
    Design design = SavedAndOpened();
    const QString program = Build(design);
    QDir::setCurrent(QFileInfo(program).absolutePath());

    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
        ASSERT_TRUE(e) << messages.texts().join("\n").toStdString();
        e->show();
        engine::Form2 &w = e->window();
        EXPECT_EQ(w.Title[6]->text(), "Customer");
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(w.Nameing[i]->isVisibleTo(&w)) << "field " << i;
        EXPECT_TRUE(w.Cb[1]->isVisibleTo(&w));
        EXPECT_TRUE(w.Notes[2]->isVisibleTo(&w));
        EXPECT_TRUE(w.CheckBox[0]->isVisibleTo(&w));
        EXPECT_TRUE(w.Command1[1]->isVisibleTo(&w));
        EXPECT_TRUE(w.BOXes[0]->isVisibleTo(&w));
        EXPECT_TRUE(w.LineXY[1]->isVisibleTo(&w));
        EXPECT_TRUE(w.Pixbox[0]->isVisibleTo(&w));
        EXPECT_TRUE(w.Pixbox[1]->isVisibleTo(&w));
        EXPECT_EQ(e->definition().Tail.ScriptBlocks.size(), 1u);
        EXPECT_TRUE(QFileInfo::exists(QFileInfo(program).absolutePath() + "/Shop1.png"))
            << "the embedded picture is written beside the program";

        e->store().LockRecord();
        w.Nameing[1]->setText(QStringLiteral("Ada"));
        w.Nameing[2]->setText(QStringLiteral("21"));
        w.Cb[1]->setText(QStringLiteral("Green"));
        w.Notes[2]->setPlainText(QStringLiteral("first customer"));
        w.CheckBox[0]->setValue(1);
        ASSERT_TRUE(e->store().SaveRecord());
        EXPECT_EQ(e->store().state().RecordCount, 1);
    }

    std::unique_ptr<engine::Engine> again = engine::Engine::Start(program, {});
    ASSERT_TRUE(again) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(again->store().state().RecordCount, 1);
    engine::Form2 &w = again->window();
    EXPECT_EQ(w.Nameing[1]->text(), "Ada");
    EXPECT_EQ(w.Cb[1]->Text(), "Green");
    EXPECT_EQ(w.Notes[2]->toPlainText(), "first customer");
    EXPECT_EQ(w.CheckBox[0]->Value(), 1);
}

// The author changes a caption and builds again into the same folder, after
// the program has run: the new caption shows, the records and the user
// accounts are kept, and a caption the end user edited on a label the
// design left alone stays.
TEST_F(BuiltApplication, ARebuildShowsTheNewCaptionAndKeepsRecordsAndUsers)
{
    Design design = SavedAndOpened();
    design.Title[7] = design.Title[6];
    design.Title[7].Caption = QStringLiteral("Notes");
    design.Title[7].Place.Top += 40;
    design.Title.ObjectCount = 7;
    const QString program = Build(design);
    QDir::setCurrent(QFileInfo(program).absolutePath());
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
        ASSERT_TRUE(e) << messages.texts().join("\n").toStdString();
        e->store().LockRecord();
        e->window().Nameing[1]->setText(QStringLiteral("Ada"));
        ASSERT_TRUE(e->store().SaveRecord());
        e->page().setLabelCaption(7, QStringLiteral("Remarks"));
        e->login().State.Users.UserName[1] = QStringLiteral("clerk");
        e->login().State.Users.UserReadOnly[1] = 1;
        e->window().close();
    }
    ASSERT_TRUE(QFileInfo::exists(dir.file("out/Shop/Shop.cfg")));

    design.Title[6].Caption = QStringLiteral("Client");
    messages.shown.clear();
    ASSERT_EQ(Build(design), program);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text.count(u'\n'), 0) << "one line";
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Shop.dbd")) &&
                messages.shown[0].text.contains(QStringLiteral("user accounts")))
        << messages.shown[0].text.toStdString();

    std::unique_ptr<engine::Engine> again = engine::Engine::Start(program, {});
    ASSERT_TRUE(again) << messages.texts().join("\n").toStdString();
    engine::Form2 &w = again->window();
    EXPECT_EQ(w.Title[6]->text(), "Client") << "the design's new caption";
    EXPECT_EQ(w.Title[7]->text(), "Remarks") << "the end user's caption on a label the design left alone";
    EXPECT_EQ(again->store().state().RecordCount, 1);
    EXPECT_EQ(w.Nameing[1]->text(), "Ada");
    EXPECT_EQ(again->login().State.Users.UserName[1], "clerk");
    EXPECT_EQ(again->login().State.Users.UserReadOnly[1], 1);
}

// A copy of the earlier program still open while the author builds again
// closes after the rebuild: it leaves the settings file the rebuild fitted
// (or none, where there was none), so the new program shows the new
// caption. Both with a settings file before the rebuild and without one.
TEST_F(BuiltApplication, AnEarlierCopyClosedAfterARebuildLeavesTheNewCaptions)
{
    for (const bool settingsBefore : {true, false}) {
        SCOPED_TRACE(settingsBefore ? "with a settings file" : "without one");
        Design design = SavedAndOpened();
        const QString program = Build(design);
        QDir::setCurrent(QFileInfo(program).absolutePath());
        QFile::remove(dir.file("out/Shop/Shop.cfg"));
        if (settingsBefore) {
            std::unique_ptr<engine::Engine> first = engine::Engine::Start(program, {});
            ASSERT_TRUE(first);
            first->window().close();
            ASSERT_TRUE(QFileInfo::exists(dir.file("out/Shop/Shop.cfg")));
        }
        std::unique_ptr<engine::Engine> earlier = engine::Engine::Start(program, {});
        ASSERT_TRUE(earlier) << messages.texts().join("\n").toStdString();
        ASSERT_EQ(earlier->window().Title[6]->text(), "Customer");

        design.Title[6].Caption = QStringLiteral("Client");
        ASSERT_EQ(Build(design), program);
        messages.shown.clear();
        earlier->window().close();
        earlier.reset();
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join("\n").toStdString();

        std::unique_ptr<engine::Engine> rebuilt = engine::Engine::Start(program, {});
        ASSERT_TRUE(rebuilt) << messages.texts().join("\n").toStdString();
        EXPECT_EQ(rebuilt->window().Title[6]->text(), "Client");
    }
}

// A rebuild over a damaged settings file carries every account it can read,
// keeps the damaged file beside byte for byte, and tells the author which
// accounts it could not read.
TEST_F(BuiltApplication, ARebuildOverADamagedSettingsFileLosesNoAccount)
{
    Design design = SavedAndOpened();
    const QString program = Build(design);
    QDir::setCurrent(QFileInfo(program).absolutePath());
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
        ASSERT_TRUE(e);
        recordstore::UserTable &users = e->login().State.Users;
        for (int r = 1; r <= 3; ++r) {
            users.UserName[size_t(r)] = QStringLiteral("user%1").arg(r);
            users.UserPassword[size_t(r)] = platform::HashPassword(QStringLiteral("p%1").arg(r), 10);
        }
        users.UserReadOnly[3] = 1;
        e->window().close();
    }
    const QString settings = dir.file("out/Shop/Shop.cfg");
    QByteArray damaged = testsupport::ReadAll(settings);
    const qsizetype name2 = damaged.indexOf(recordstore::ScramblePassword(QStringLiteral("user2")));
    ASSERT_GT(name2, 0);
    damaged[name2 + 1] = 'Z';
    testsupport::WriteAll(settings, damaged);

    design.Title[6].Caption = QStringLiteral("Client");
    messages.shown.clear();
    ASSERT_EQ(Build(design), program);
    ASSERT_EQ(messages.shown.size(), 1);
    const QString told = messages.shown[0].text;
    EXPECT_TRUE(told.contains(QStringLiteral("the user accounts that could be read"))) << told.toStdString();
    EXPECT_TRUE(told.contains(settings + QStringLiteral(".damaged"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Not read: row 2."))) << told.toStdString();
    EXPECT_EQ(testsupport::ReadAll(settings + QStringLiteral(".damaged")), damaged);

    messages.shown.clear();
    std::unique_ptr<engine::Engine> rebuilt = engine::Engine::Start(program, {});
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(rebuilt->window().Title[6]->text(), "Client");
    const recordstore::UserTable &users = rebuilt->login().State.Users;
    EXPECT_EQ(users.UserName[1], "user1");
    EXPECT_EQ(users.UserName[3], "user3");
    EXPECT_EQ(users.UserReadOnly[3], 1);
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("p2"), users.UserPassword[2])) << "row 2 lost its name only";
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("p3"), users.UserPassword[3]));
}

// Every test build starts in an empty folder: nothing of the last test's
// data or settings reaches the next.
TEST_F(BuiltApplication, ATestBuildStartsInAnEmptyFolder)
{
    Design design = SavedAndOpened();
    BuildRequest request;
    request.Test = true;
    request.Folder = dir.file("temp");
    request.Name = TestAppName;
    request.ProgressStep = [] {};
    ASSERT_EQ(CompileApp(design, request).Outcome, BuildOutcome::Built);
    const QString folder = dir.file("temp/Test");
    testsupport::WriteAll(folder + "/Test.dbd", "records of another design");
    testsupport::WriteAll(folder + "/Test.cfg", "captions of another design");
    QDir().mkpath(folder + "/TestPics");
    ASSERT_EQ(CompileApp(design, request).Outcome, BuildOutcome::Built);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Test.exe"});
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join("\n").toStdString();
}

TEST_F(BuiltApplication, BuildingBeforeAndAfterSaveAndReopenGivesTheSameProgram)
{
    Design opened = SavedAndOpened();
    Design made = buildertest::EveryKindDesign(dir.path());
    // Opening sizes the page from the design's paper size.
    made.PageWidth = opened.PageWidth;
    made.PageHeight = opened.PageHeight;
    const QByteArray before = platform::ReadFileWhole(Build(made));
    const QByteArray after = platform::ReadFileWhole(Build(opened));
    EXPECT_TRUE(before == after);
}

TEST_F(BuiltApplication, StartsAsAProgramOfItsOwn)
{
    Design design = SavedAndOpened();
    const QString program = Build(design);
    const QString folder = QFileInfo(program).absolutePath();
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("FORMACET_MESSAGE_LOG", dir.file("messages.txt"));
    env.insert("FORMACET_QUIT_AFTER_START", "1");
    p.setProcessEnvironment(env);
    p.start(program, {});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString log = QString::fromUtf8(testsupport::ReadAll(dir.file("messages.txt")));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + "/Shop1.png")) << log.toStdString();
}
