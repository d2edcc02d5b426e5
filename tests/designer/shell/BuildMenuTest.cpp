/*
 * Drives the Build menu of a started designer. Compile95 asks for a program name in the file
 * dialog widened to builder mode, then builds the application or runs the setup compiler into a
 * folder named after that name, and reports where the result went. BuildFixture starts the
 * designer with a language whose texts are T plus their number and answers the chooser with its
 * first button. It also routes every file dialog through a hook that counts it, records its mode
 * and the offered name, and then runs answer or presses Cancel. The design holds one field box, so
 * a record is long enough to build.
 */
#include "ShellFixtures.h"

#include "designer/designfile/DesignFile.h"
#include "designer/shell/BuildMenu.h"
#include "designer/shell/FileCommands.h"
#include "designer/shell/FileDialog.h"
#include "designer/shell/Form1.h"
#include "designer/shell/Form18.h"
#include "designer/shell/Startup.h"
#include "platform/MsgBox.h"

#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::shell;

namespace {

// Records each program a build would start instead of starting it, and reports none as running, so
// the test build can be checked without a process.
class RecordingRunner : public TestProgramRunner {
public:
    explicit RecordingRunner(QStringList &started) : m_started(started) {}
    bool Start(const QString &program, const QString &) override
    {
        m_started << program;
        return true;
    }
    bool Running(const QString &) const override { return false; }

private:
    // Refers to the caller's list, which must outlive the runner.
    QStringList &m_started;
};

// A started designer whose design can be built: one field box long enough
// for a record. The file dialog is answered by `answer`.
struct BuildFixture : ::testing::Test {
    // program holds the language file and anything placed beside the designer, and work is the
    // folder that builds go into.
    testsupport::TempDir program, data, temp, work;
    std::unique_ptr<Designer> designer;
    // When empty, each dialog is cancelled.
    std::function<void(mailopen &)> answer;
    int dialogsShown = 0;
    bool builderModeShown = false;
    QString nameOffered;

    void SetUp() override
    {
        shelltest::WriteLanguage(program.path(), QStringLiteral("English.txt"), shelltest::LanguageBytes("T"));
        designer = std::make_unique<Designer>(
            ShellFolders{program.path(), data.path() + QStringLiteral("/Formacet"), temp.path()}, QString());
        // Answers the startup chooser with its first button, so Form_Load finishes without waiting
        // for a user.
        designer->RunChooser = [](Form18 &chooser) { chooser.Command1(0)->click(); };
        ASSERT_TRUE(designer->Form_Load());
        // The mode and name are recorded before answer runs, so nameOffered is what the box held
        // when the dialog appeared.
        designer->Files().RunDialog = [this](mailopen &dialog) {
            ++dialogsShown;
            builderModeShown = dialog.BuilderMode();
            nameOffered = dialog.txtSearchSpec->text();
            if (answer)
                answer(dialog);
            else
                dialog.Command1_2->click();
        };
        Design &d = designer->Context().design;
        d.nameing[1] = FieldTemplate();
        // A maximum length of 40 makes the record long enough to build. A later test lowers it to
        // 20 to see the build refused.
        d.nameing[1].MaxLength = 40;
        d.nameing[1].Tables.Page = 0;
        d.nameing.ObjectCount = 1;
        d.Form.Caption = QStringLiteral("Shop Orders");
        // Cleared so that a test can tell whether the build wrote into the design.
        designer->Context().state.DesignModified = false;
    }

    void Name(const QString &name)
    {
        // Sets the work folder, types the name and presses OK. The lambda holds its own copy of
        // name, so it outlives the caller's string.
        answer = [this, name](mailopen &dialog) {
            dialog.SetFolder(work.path());
            dialog.txtSearchSpec->setText(name);
            dialog.Command1_1->click();
        };
    }
    Form1 &Main() { return designer->MainWindow(); }
    // Compile95 is disabled while a long job runs, so its state tells whether the build gave the
    // commands back.
    bool LongWorkEnabled() { return Main().Action(QStringLiteral("Compile95"))->isEnabled(); }
};

TEST_F(BuildFixture, CreateApplicationAsksTheNameInTheWidenedDialogAndBuildsThere)
{
    // Orders.v2 is typed, and the checks below expect Orders/Orders.exe and a message naming its
    // full path.
    Name(QStringLiteral("Orders.v2"));
    platform::ScriptedMessages messages;
    Main().Action(QStringLiteral("Compile95"))->trigger();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The application was created: ") +
                                            QFileInfo(work.path() + QStringLiteral("/Orders/Orders.exe")).absoluteFilePath()})
        << "a build says where the program is";
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(builderModeShown);
    EXPECT_EQ(nameOffered, "Shop Orders") << "an empty name box offers the title";
    EXPECT_FALSE(designer->Files().Dialog().BuilderMode()) << "narrowed again after it closed";

    const QFileInfo built(work.path() + QStringLiteral("/Orders/Orders.exe"));
    ASSERT_TRUE(built.isFile()) << "the name is cut before its first dot";
    EXPECT_TRUE(built.isExecutable());
    EXPECT_TRUE(designer->Context().state.DesignModified) << "the field's default name went into the design";
    EXPECT_TRUE(LongWorkEnabled()) << "the commands come back after the build";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the progress strip ended";

    // The name the author typed stays in the box for the next build.
    answer = nullptr;
    // With answer cleared, the dialog is cancelled, so only the offered name is checked.
    Main().Action(QStringLiteral("Compile95"))->trigger();
    EXPECT_EQ(nameOffered, "Orders.v2");

    // Another design opened: its own title is offered, so one click cannot
    // replace the program built from the first.
    Design other = designer->Context().design;
    // Another design, saved with a different title and read in, replaces the remembered name with
    // its own title.
    other.Form.Caption = QStringLiteral("Lending List");
    const QString path = work.file(QStringLiteral("Lending.vmf"));
    designfile::SaveParameters save;
    save.ProjectPath = path;
    testsupport::WriteAll(path, designfile::Savefile(other, save));
    ASSERT_TRUE(designer->Files().ReadDesign(path, false));
    Main().Action(QStringLiteral("Compile95"))->trigger();
    EXPECT_EQ(nameOffered, "Lending List");

    // Saved under a new name: the design file's name is not offered as the
    // program's.
    Name(QStringLiteral("First.vmf"));
    // Save As under First.vmf. The offer afterwards is still the title, not the design file's
    // name.
    ASSERT_TRUE(designer->Files().savefileit_Click(1));
    answer = nullptr;
    Main().Action(QStringLiteral("Compile95"))->trigger();
    EXPECT_EQ(nameOffered, "Lending List");
}

// "Create Setup File" runs the setup compiler beside the designer; the box
// keeps its state for the next build.
TEST_F(BuildFixture, CreateSetupFileMakesTheSetupFileWithTheCompilerBesideTheDesigner)
{
    // The compiler is looked for in a folder beside the designer. Here a shell script writes the
    // setup file into its working folder, so where the file lands shows where it ran.
    QDir().mkpath(program.file(QStringLiteral("InnoSetup")));
    const QString compiler = program.file(QStringLiteral("InnoSetup/ISCC.exe"));
    testsupport::WriteAll(compiler, "#!/bin/sh\necho setup > Orders_Setup.exe\n");
    QFile::setPermissions(compiler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Name(QStringLiteral("Orders"));
    const auto named = answer;
    // Ticks Bit64 before the name is typed and OK is pressed.
    answer = [named](mailopen &dialog) {
        dialog.Bit64->setChecked(true);
        named(dialog);
    };
    platform::ScriptedMessages messages;
    Main().Action(QStringLiteral("Compile95"))->trigger();
    // The Orders folder ends holding the setup file alone.
    EXPECT_EQ(QDir(work.file(QStringLiteral("Orders"))).entryList(QDir::Files), QStringList{"Orders_Setup.exe"});
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("The setup file was created: "))) << messages.texts()[0].toStdString();
    EXPECT_TRUE(designer->Files().Dialog().Bit64->isChecked());
    // The design's product name text holds the program name Orders.
    EXPECT_EQ(designer->Context().design.FileProp.Comments[4], "Orders") << "the default product name is kept";
}

// With no answer, the dialog is cancelled: no folder is made, no message is shown, and the
// commands return.
TEST_F(BuildFixture, CancelledOrTooSmallBuildsWriteNothing)
{
    platform::ScriptedMessages messages;
    Main().Action(QStringLiteral("Compile95"))->trigger();
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(QDir(work.path()).isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(LongWorkEnabled());

    // Too small a record: the message, before any dialog; the toolbar's
    // test build says the same.
    designer->Context().design.nameing[1].MaxLength = 20;
    // A name is ready, yet the dialog count stays at 1, because a field box of length 20 is
    // refused with text 298 before any dialog opens.
    Name(QStringLiteral("Orders"));
    Main().Action(QStringLiteral("Compile95"))->trigger();
    // Image11 is the toolbar's test build, which makes the same check.
    QWidget *testBuild = Main().Control(QStringLiteral("Image11"));
    QTest::mouseClick(testBuild, Qt::LeftButton);
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(messages.texts(), (QStringList{"T298", "T298"}));
    EXPECT_TRUE(QDir(work.path()).isEmpty());
}

// CompileApp(1) is the test build: it asks for no name, builds Test.exe and hands that path to the
// runner.
TEST_F(BuildFixture, TheTestBuildIsStartedFromItsOwnFolder)
{
    QStringList started;
    // A separate menu is made with the recording runner, so the program is listed rather than
    // started.
    BuildMenu builds(designer->Context(), Main(), designer->Files(), std::make_unique<RecordingRunner>(started));
    const std::optional<BuildResult> result = builds.CompileApp(1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Outcome, BuildOutcome::Built);
    EXPECT_EQ(dialogsShown, 0) << "the test build asks no name";
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], result->Program);
    EXPECT_EQ(QFileInfo(result->Program).fileName(), "Test.exe");
}

} // namespace
