// "Create Application..." and the test build, headless: the checks before
// anything is written, the output folder, what goes beside the program, and
// the program file's safety.

#include "designer/builder/BuildJournal.h"
#include "designer/builder/CompileApp.h"
#include "definition/DefinitionCodec.h"
#include "designer/builder/DefinitionFromDesign.h"
#include "designer/builder/EarlierBuild.h"
#include "designer/builder/EngineImage.h"
#include "designer/builder/ProgramFile.h"
#include "designer/builder/ProgramIdentity.h"
#include "designer/builder/SettingsCarry.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "recordstore/SettingsFile.h"
#include "tests/designer/builder/BuilderFixtures.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace designer;

namespace {

// Records every start instead of launching anything. It reports a program as running only when the
// test sets running and that exact path was started, so a test controls when a second test build
// sees the first still open.
class FakeRunner : public TestProgramRunner {
public:
    bool Start(const QString &program, const QString &folder) override
    {
        started << program;
        folders << folder;
        return true;
    }
    bool Running(const QString &program) const override { return running && started.contains(program); }

    QStringList started;
    QStringList folders;
    bool running = false;
};

class CompileAppTest : public ::testing::Test {
protected:
    // The temp folder itself is the picture folder, so the fixture's logo.png lands beside the
    // build folders and is embedded from there.
    CompileAppTest() : design(buildertest::EveryKindDesign(dir.file(""))) {}

    BuildRequest Request(const QString &name, bool test = false)
    {
        BuildRequest r;
        r.Test = test;
        r.Folder = dir.path();
        r.Name = name;
        // Resources come from a "designer" subfolder that exists only when a test creates it.
        // Without it, no help file or blank picture is found.
        r.ResourceFolders = {dir.file("designer")};
        // Each language text is "text n", so a test can tell which numbered message was shown, as
        // with "text 298".
        r.LangText = [](int n) { return QStringLiteral("text %1").arg(n); };
        r.ProgressStep = [this] { ++steps; };
        r.Runner = &runner;
        return r;
    }

    testsupport::TempDir dir;
    Design design;
    platform::ScriptedMessages messages;
    FakeRunner runner;
    int steps = 0;
};

} // namespace

// "Shop.v2.exe" is cut at its first dot to "Shop", and the program goes into a folder of that name
// as Shop.exe.
TEST_F(CompileAppTest, WritesTheProgramUnderTheNameCutAtItsFirstDot)
{
    const BuildResult r = CompileApp(design, Request("Shop.v2.exe"));
    ASSERT_EQ(r.Outcome, BuildOutcome::Built) << r.Message.toStdString();
    EXPECT_EQ(r.Name, "Shop");
    EXPECT_EQ(r.Program, dir.file("Shop/Shop.exe"));
    const QFileInfo info(r.Program);
    ASSERT_TRUE(info.isFile());
    // Qt's permission flags use one hex digit per class (owner, user, group, other), so masking
    // with 0x7777 keeps all four. The expected set is rwx for owner and user and r-x for group and
    // other.
    EXPECT_EQ(info.permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                               QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther)
        << "mode 0755";
    // Hidden files are listed too, so a leftover temporary file or build record would show up
    // here.
    EXPECT_EQ(QDir(dir.file("Shop")).entryList(QDir::Files | QDir::Hidden), QStringList{"Shop.exe"})
        << "no temporary file is left";
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(runner.started.isEmpty()) << "a normal build starts nothing";
    EXPECT_GE(steps, 3);

    // The file is the engine image with the design's icon and version texts,
    // then the definition, whole and in that order.
    QByteArray image = EngineImage().toByteArray();
    PatchIcon(image, design.Settings.IconBytes);
    PatchVersionTexts(image, design.FileProp, r.Name);
    EXPECT_EQ(platform::ReadFileWhole(r.Program), ProgramBytes(DefinitionFromDesign(design, r.Name), image));
}

TEST_F(CompileAppTest, RefusesBeforeWritingAnything)
{
    // Each name must be refused with exactly one message: a leading dot, empty, a forward or back
    // slash, a drive colon, or a control character.
    const struct {
        const char *name;
        BuildOutcome outcome;
    } names[] = {
        {".hidden", BuildOutcome::NameRefused},  {"", BuildOutcome::NameRefused},
        {"a/b", BuildOutcome::NameRefused},      {"a\\b", BuildOutcome::NameRefused},
        {"c:app", BuildOutcome::NameRefused},    {"tab\tname", BuildOutcome::NameRefused},
    };
    for (const auto &n : names) {
        messages.shown.clear();
        const BuildResult r = CompileApp(design, Request(QString::fromLatin1(n.name)));
        EXPECT_EQ(r.Outcome, n.outcome) << n.name;
        EXPECT_EQ(messages.texts().size(), 1) << n.name;
    }
    // The refusals all happen before the output folder is made, so the temp folder still has no
    // subfolders.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{})
        << "no folder was made";
    // NameFromTitle drops ':' and '/' and keeps the spaces; a 70-character title is cut to 60.
    EXPECT_EQ(NameFromTitle("My: Shop/Inventory"), "My ShopInventory");
    EXPECT_EQ(NameFromTitle(QString(70, 'x')).size(), 60);

    // Two field boxes of ten characters make records too short to build.
    Design small;
    for (int i = 1; i <= 2; ++i) {
        small.nameing[i] = FieldTemplate();
        small.nameing[i].MaxLength = 10;
    }
    small.nameing.ObjectCount = 2;
    messages.shown.clear();
    EXPECT_EQ(CompileApp(small, Request("Small")).Outcome, BuildOutcome::DesignTooSmall);
    EXPECT_EQ(messages.texts(), QStringList{"text 298"});
    EXPECT_FALSE(QFileInfo::exists(dir.file("Small")));
}

TEST_F(CompileAppTest, ADesignThatCannotTravelLeavesTheOldProgram)
{
    // A first good build gives the bytes that a refused second build must leave untouched.
    ASSERT_EQ(CompileApp(design, Request("Shop")).Outcome, BuildOutcome::Built);
    const QByteArray before = testsupport::ReadAll(dir.file("Shop/Shop.exe"));
    // A 40000-character tooltip cannot go into the definition. The one message names the object as
    // "field box 1".
    design.nameing[1].ToolTipText = QString(40000, 'x');
    const BuildResult r = CompileApp(design, Request("Shop"));
    EXPECT_EQ(r.Outcome, BuildOutcome::DefinitionRefused);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("field box 1")) << messages.texts()[0].toStdString();
    EXPECT_EQ(testsupport::ReadAll(dir.file("Shop/Shop.exe")), before);
}

TEST_F(CompileAppTest, TextsTheProgramCannotHoldAreBuiltOnlyWhenTheAuthorAgrees)
{
    // The name mixes Latin-1, Cyrillic, CJK and Polish letters. Only the characters the program's
    // texts can hold survive; the rest become '?'.
    design.nameing[1].Tag = QStringLiteral("Kunde_Привет_漢字_Łódź");
    // The scripted answers are used in order: No to this build, then Yes to the next.
    messages.answers << platform::vbNo;
    BuildResult r = CompileApp(design, Request("Shop"));
    EXPECT_EQ(r.Outcome, BuildOutcome::ChangedTextsDeclined);
    ASSERT_EQ(messages.texts().size(), 1);
    // The question lists each changed text on its own indented line, followed by the kind of text
    // in brackets.
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("\n    Kunde_Привет_漢字_Łódź (name)\n")))
        << messages.texts()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file("Shop"))) << "nothing was built";

    messages.answers << platform::vbYes;
    r = CompileApp(design, Request("Shop"));
    ASSERT_EQ(r.Outcome, BuildOutcome::Built) << r.Message.toStdString();
    // Each build asks once, so two builds give two messages.
    EXPECT_EQ(messages.texts().size(), 2) << "asked once a build";
    const definition::AppDefinition built =
        definition::ReadDefinition(platform::ReadFileWhole(r.Program), DefinitionScramble());
    EXPECT_EQ(built.FieldBoxes[0].Tag, QStringLiteral("Kunde_??????_??_?ód?"));
}

// Files of the names a build may leave, which the author put in the folder
// before the first build there, stay byte for byte through every build.
TEST_F(CompileAppTest, ABuildLeavesEveryFileItDidNotWrite)
{
    // The author's files go in before any build, so no build record can claim them as its own.
    QDir().mkpath(dir.file("Shop"));
    // These names include every file a build may write or delete (help, blank picture, installer
    // script, setup program) plus one unrelated note.
    const QStringList own = {"Readme.txt", "License.txt", "0.jpg", "Shop.chm", "Shop.iss", "Shop_Setup.exe", "notes.txt"};
    for (const QString &f : own)
        testsupport::WriteAll(dir.file("Shop/" + f), "the author's " + f.toUtf8());
    // Two builds, because the second one reads the first build's record and could delete what it
    // thinks it left.
    for (int build = 1; build <= 2; ++build) {
        ASSERT_EQ(CompileApp(design, Request("Shop")).Outcome, BuildOutcome::Built);
        for (const QString &f : own)
            EXPECT_EQ(testsupport::ReadAll(dir.file("Shop/" + f)), "the author's " + f.toUtf8())
                << build << f.toStdString();
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

// A rebuild deletes what an earlier build wrote and this one does not
// write again.
TEST_F(CompileAppTest, HelpFileAndBlankPictureGoBesideTheProgram)
{
    // The help file is stored in lower case under languages; the build must find it whatever its
    // case and copy it as <name>.chm.
    QDir().mkpath(dir.file("designer/languages"));
    testsupport::WriteAll(dir.file("designer/languages/englishb.chm"), "help");
    testsupport::WriteAll(dir.file("designer/main.jpg"), "blank");
    // Check1 set to 1 asks for the help file beside the program.
    design.Form8.Check1 = 1;
    design.Pixbox[1].Stretch = true;
    ASSERT_EQ(CompileApp(design, Request("Shop")).Outcome, BuildOutcome::Built);
    EXPECT_EQ(testsupport::ReadAll(dir.file("Shop/Shop.chm")), "help") << "found ignoring letter case";
    EXPECT_EQ(testsupport::ReadAll(dir.file("Shop/0.jpg")), "blank") << "the design has a picture field";

    testsupport::WriteAll(dir.file("own.jpg"), "own blank");
    // An own blank picture replaces the designer's main.jpg in the next build's 0.jpg.
    design.DefaultFieldImagePath = dir.file("own.jpg");
    // With help turned off, the rebuild deletes the Shop.chm the first build wrote.
    design.Form8.Check1 = 0;
    ASSERT_EQ(CompileApp(design, Request("Shop")).Outcome, BuildOutcome::Built);
    EXPECT_FALSE(QFileInfo::exists(dir.file("Shop/Shop.chm")));
    EXPECT_EQ(testsupport::ReadAll(dir.file("Shop/0.jpg")), "own blank");

    // With Stretch off the design has no picture field, so the blank picture goes too.
    design.Pixbox[1].Stretch = false;
    ASSERT_EQ(CompileApp(design, Request("Shop")).Outcome, BuildOutcome::Built);
    EXPECT_FALSE(QFileInfo::exists(dir.file("Shop/0.jpg"))) << "no picture field, no blank picture";
    // With nothing beside the program to track, no hidden build record is kept either.
    EXPECT_EQ(QDir(dir.file("Shop")).entryList(QDir::Files | QDir::Hidden), QStringList{"Shop.exe"})
        << "nothing left to record";
}

// A file an earlier build left is deleted only while it is still the file
// that build left: one the author wrote over, put in its place or that
// came with a copy of the folder stays.
TEST_F(CompileAppTest, ARebuildLeavesTheBuildsFilesThatAreNoLongerItsOwn)
{
    QDir().mkpath(dir.file("designer/languages"));
    testsupport::WriteAll(dir.file("designer/languages/englishb.chm"), "help");
    testsupport::WriteAll(dir.file("designer/main.jpg"), "blank");
    design.Form8.Check1 = 1;
    design.Pixbox[1].Stretch = true;
    ASSERT_EQ(CompileApp(design, Request("Shop")).Outcome, BuildOutcome::Built);
    {
        QFile chm(dir.file("Shop/Shop.chm"));
        // Appending changes the file's contents, so it is no longer what the build wrote.
        ASSERT_TRUE(chm.open(QIODevice::WriteOnly | QIODevice::Append));
        chm.write(" and the author's notes");
    }
    testsupport::WriteAll(dir.file("Shop/mine.jpg"), "the author's picture");
    // Removing 0.jpg and renaming another file into its place gives the same name, but a different
    // file.
    ASSERT_TRUE(QFile::remove(dir.file("Shop/0.jpg")));
    ASSERT_TRUE(QFile::rename(dir.file("Shop/mine.jpg"), dir.file("Shop/0.jpg")));
    design.Form8.Check1 = 0;
    design.Pixbox[1].Stretch = false;
    ASSERT_EQ(CompileApp(design, Request("Shop")).Outcome, BuildOutcome::Built);
    EXPECT_EQ(testsupport::ReadAll(dir.file("Shop/Shop.chm")), "help and the author's notes");
    EXPECT_EQ(testsupport::ReadAll(dir.file("Shop/0.jpg")), "the author's picture");

    // A copy of a built folder: its files are others than those recorded.
    design.Form8.Check1 = 1;
    ASSERT_TRUE(QFile::remove(dir.file("Shop/Shop.chm")));
    ASSERT_EQ(CompileApp(design, Request("Shop")).Outcome, BuildOutcome::Built);
    ASSERT_EQ(testsupport::ProgramOutput("cp", {"-a", dir.file("Shop"), dir.file("Copy")}), QByteArray());
    ASSERT_TRUE(QDir(dir.file("Shop")).removeRecursively());
    ASSERT_TRUE(QDir().rename(dir.file("Copy"), dir.file("Shop")));
    design.Form8.Check1 = 0;
    ASSERT_EQ(CompileApp(design, Request("Shop")).Outcome, BuildOutcome::Built);
    EXPECT_EQ(testsupport::ReadAll(dir.file("Shop/Shop.chm")), "help");
}

TEST_F(CompileAppTest, TheFlowPageTakesTheDesignersPictureLibraryAlong)
{
    // The library the designer ships, drawn at build time beside it.
    BuildRequest request = Request("Shop");
    // DESIGNER_PROGRAM comes from the build setup; the designer's own folder holds the picture
    // library that is copied from.
    request.ResourceFolders = {QFileInfo(QStringLiteral(DESIGNER_PROGRAM)).absolutePath()};
    // With FieldToolBox off, no Images folder is made.
    design.Form8.FieldToolBox = 0;
    ASSERT_EQ(CompileApp(design, request).Outcome, BuildOutcome::Built);
    EXPECT_FALSE(QFileInfo::exists(dir.file("Shop/Images")));

    design.Form8.FieldToolBox = 1;
    ASSERT_EQ(CompileApp(design, request).Outcome, BuildOutcome::Built);
    const QStringList pictures = QDir(dir.file("Shop/Images")).entryList(QDir::Files, QDir::Name);
    // The library holds 65 GIFs named 100000.gif to 100064.gif, each 64 by 64.
    ASSERT_EQ(pictures.size(), 65);
    EXPECT_EQ(pictures.first(), "100000.gif") << "the name the engine opens";
    EXPECT_EQ(pictures.last(), "100064.gif");
    for (const QString &name : pictures) {
        const QImage picture(dir.file("Shop/Images/" + name));
        EXPECT_EQ(picture.size(), QSize(64, 64)) << name.toStdString();
    }
}

TEST_F(CompileAppTest, TheTestBuildStartsItsProgramOnceAtATime)
{
    // TestAppName with the test flag builds Test/Test.exe and starts it from inside its own
    // folder.
    const BuildResult r = CompileApp(design, Request(TestAppName, true));
    ASSERT_EQ(r.Outcome, BuildOutcome::Built);
    EXPECT_EQ(runner.started, QStringList{dir.file("Test/Test.exe")});
    EXPECT_EQ(runner.folders, QStringList{dir.file("Test")});

    // While the runner reports the first test program as running, a second test build refuses with
    // a fixed English message, writes nothing and starts nothing.
    runner.running = true;
    const QByteArray before = testsupport::ReadAll(r.Program);
    design.nameing[1].Tag = "Changed";
    const BuildResult again = CompileApp(design, Request(TestAppName, true));
    EXPECT_EQ(again.Outcome, BuildOutcome::PreviousRunning);
    EXPECT_EQ(messages.texts(), QStringList{"Close previous running Application"});
    EXPECT_EQ(testsupport::ReadAll(r.Program), before) << "nothing is written";
    EXPECT_EQ(runner.started.size(), 1);

    // A normal build replaces a running program's file without a word.
    messages.shown.clear();
    // Only a test build checks for a running program; a normal build under the same name
    // overwrites it without a message.
    EXPECT_EQ(CompileApp(design, Request(TestAppName, false)).Outcome, BuildOutcome::Built);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(CompileAppTest, CommandsAskForTheNameAndBuildTheTestInTheWorkingFolder)
{
    // The commands take ownership of the runner, so a raw pointer is kept to read its starts
    // afterwards.
    auto fake = std::make_unique<FakeRunner>();
    FakeRunner *started = fake.get();
    QString suggested;
    std::optional<BuildCommands::Choice> answer;
    BuildCommands::Services services;
    // AskName returns the author's choice; an empty optional means the dialog was cancelled.
    services.AskName = [&](const QString &s) {
        suggested = s;
        return answer;
    };
    services.TestFolder = dir.file("work");
    services.ProgressStep = [] {};
    BuildCommands commands(services, std::move(fake));

    design.Form.Caption = "Shop: Stock";
    // The caption's ':' is dropped to suggest "Shop Stock", and the cancel means nothing is built.
    EXPECT_FALSE(commands.CreateApplication(design)) << "cancelled";
    EXPECT_EQ(suggested, "Shop Stock");

    answer = BuildCommands::Choice{dir.path(), "Stock.app"};
    const std::optional<BuildResult> built = commands.CreateApplication(design);
    ASSERT_TRUE(built);
    // The chosen name "Stock.app" is cut at its dot, just like a request's name.
    EXPECT_EQ(built->Program, dir.file("Stock/Stock.exe"));
    EXPECT_FALSE(commands.Building());

    // The test build goes into TestFolder, which must already exist.
    QDir().mkpath(dir.file("work"));
    const std::optional<BuildResult> test = commands.CompileAndRunApp(design);
    ASSERT_TRUE(test);
    EXPECT_EQ(test->Program, dir.file("work/Test/Test.exe"));
    EXPECT_EQ(started->started, QStringList{dir.file("work/Test/Test.exe")});
}

// A settings file carried over a rebuild, label by label and field by
// field: the end user's text stays only where the design kept the label or
// N/A field as it was; without the earlier definition only the users stay.
TEST(CarrySettings, KeepsTheEndUsersTextsOnlyWhereTheDesignDidNotChange)
{
    // Labels 6 and 7 sit at indices 5 and 6. Both field boxes are N/A, which is what makes their
    // end-user values carried.
    definition::AppDefinition earlier;
    earlier.Labels.resize(7);
    earlier.Labels[5].Caption = QStringLiteral("Name");   // label 6
    earlier.Labels[6].Caption = QStringLiteral("Street"); // label 7
    earlier.FieldBoxes.resize(2);
    earlier.FieldBoxes[0].FieldNA = true;
    earlier.FieldBoxes[0].Tag = QStringLiteral("Clerk");
    earlier.FieldBoxes[1].FieldNA = true;
    earlier.FieldBoxes[1].Tag = QStringLiteral("Desk");
    definition::AppDefinition next = earlier;
    next.Labels[6].Caption = QStringLiteral("Road");
    next.FieldBoxes[1].Tag = QStringLiteral("Room");
    next.Labels.resize(8);
    next.Labels[7].Caption = QStringLiteral("City");

    // The settings file holds the end user's captions for labels 6 and 7 and their values for the
    // two N/A fields, plus one user with read-only set.
    recordstore::SettingsFileData left;
    left.LabelCaptions = {QStringLiteral("Full name"), QStringLiteral("Lane")};
    left.KeptValues = {QStringLiteral("Kim"), QStringLiteral("4")};
    left.Users.UserName[1] = QStringLiteral("clerk");
    left.Users.UserReadOnly[1] = 1;
    const QByteArray settings = recordstore::WriteSettingsBytes(left);

    const recordstore::SettingsFileRead carried =
        recordstore::ReadSettingsBytes(CarrySettings(settings, earlier, next).Bytes, 3);
    // Label 6 is unchanged, so "Full name" stays. Label 7 changed, so it becomes "Road". The new
    // label 8 gets "City". Field 1's tag is unchanged, so "Kim" stays. Field 2 was renamed, so its
    // value is cleared.
    EXPECT_EQ(carried.TaggedTexts, (std::vector<QString>{"Full name", "Road", "City", "Kim", ""}));
    EXPECT_EQ(carried.Users.UserName[1], "clerk");
    EXPECT_EQ(carried.Users.UserReadOnly[1], 1);

    const recordstore::SettingsFileRead unknown =
        recordstore::ReadSettingsBytes(CarrySettings(settings, std::nullopt, next).Bytes, 3);
    EXPECT_EQ(unknown.TaggedTexts, (std::vector<QString>{"Name", "Road", "City", "", ""}));
    EXPECT_EQ(unknown.Users.UserName[1], "clerk");
}

// The record a build keeps beside the program reads back as written, with
// the pictures' files left out, and a record cut short or of another kind
// reads as none.
TEST(BuildJournal, ReadsBackWhatWasWrittenAndNothingOfADamagedOne)
{
    Design design = buildertest::EveryKindDesign(QString());
    const definition::AppDefinition earlier = DefinitionFromDesign(design, QStringLiteral("Shop"));
    design.Title[6].Caption = QStringLiteral("Client");
    const definition::AppDefinition next = DefinitionFromDesign(design, QStringLiteral("Shop"));
    BuildJournal journal;
    journal.SettingsLayout = earlier;
    journal.RecordsLayout = earlier;
    journal.Next = next;
    // The digest of the settings items lets a later build tell whether the carried settings were
    // touched. A different caption must give a different digest.
    journal.CarriedSettings = SettingsItemsDigest(recordstore::WriteSettingsBytes({{"Client"}, {}, {}}));
    journal.DataFile = QStringLiteral("Shop.dbd");
    // Eight distinct bytes, so a swapped or truncated byte order in the device number would fail
    // the comparison.
    journal.DataDevice = 0x0102030405060708ull;
    journal.DataInode = 99;
    const QByteArray bytes = WriteBuildJournal(journal);

    const std::optional<BuildJournal> read = ReadBuildJournal(bytes);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->SettingsLayout && read->RecordsLayout && read->Next);
    EXPECT_EQ(read->SettingsLayout->Labels, earlier.Labels);
    EXPECT_EQ(read->RecordsLayout->FieldBoxes, earlier.FieldBoxes);
    EXPECT_EQ(read->Next->Labels, next.Labels);
    EXPECT_EQ(read->Next->Pictures.size(), next.Pictures.size());
    EXPECT_EQ(read->CarriedSettings, journal.CarriedSettings);
    EXPECT_EQ(read->DataFile, "Shop.dbd");
    EXPECT_EQ(read->DataDevice, journal.DataDevice);
    EXPECT_EQ(read->DataInode, 99u);
    EXPECT_NE(SettingsItemsDigest(recordstore::WriteSettingsBytes({{"Customer"}, {}, {}})), journal.CarriedSettings);

    EXPECT_EQ(read->KeptSuffix, "");
    EXPECT_TRUE(read->OtherLayouts.empty());

    // A record of the first version, with no conversion's files, note or
    // other designs, reads as it did.
    QByteArray first = bytes;
    // Byte 15 holds the record's version digit. Setting it to '1' and chopping the 12 bytes that
    // version lacks gives a first-version record.
    first[15] = '1';
    first.chop(12);
    const std::optional<BuildJournal> firstRead = ReadBuildJournal(first);
    ASSERT_TRUE(firstRead && firstRead->RecordsLayout && firstRead->Next);
    EXPECT_EQ(firstRead->DataInode, 99u);
    // A current version digit followed by a first-version body must be refused, not read with the
    // later parts missing.
    EXPECT_FALSE(ReadBuildJournal(bytes.left(16) + first.mid(16))) << "this version's record holds eight parts";

    // These fields are written only while a conversion is in progress; the plain record reads them
    // as empty.
    journal.KeptSuffix = QStringLiteral(".before-rebuild-2026-01-02-030405");
    journal.EarlierParts = 2;
    journal.NewParts = 1;
    journal.RecordsNote = QStringLiteral("Left empty: Name (record 3).");
    journal.OtherLayouts = {next, earlier};
    const QByteArray converting = WriteBuildJournal(journal);
    const std::optional<BuildJournal> again = ReadBuildJournal(converting);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->KeptSuffix, journal.KeptSuffix);
    EXPECT_EQ(again->EarlierParts, 2);
    EXPECT_EQ(again->NewParts, 1);
    EXPECT_EQ(again->RecordsNote, journal.RecordsNote);
    ASSERT_EQ(again->OtherLayouts.size(), 2u);
    EXPECT_EQ(again->OtherLayouts[0].Labels, next.Labels);
    EXPECT_EQ(again->OtherLayouts[1].Labels, earlier.Labels);

    for (const QByteArray &whole : {bytes, converting}) {
        // Cuts at zero, in the header, midway and one byte short must all give no record. So must
        // one extra byte or an unknown version digit.
        for (const qsizetype cut : {qsizetype(0), qsizetype(10), qsizetype(20), whole.size() / 2, whole.size() - 1})
            EXPECT_FALSE(ReadBuildJournal(whole.left(cut))) << cut;
        EXPECT_FALSE(ReadBuildJournal(whole + "x"));
        QByteArray otherKind = whole;
        otherKind[15] = '9';
        EXPECT_FALSE(ReadBuildJournal(otherKind));
    }
    // Part counts past any record number.
    QByteArray parts = converting;
    // The part counts are stored just before the kept suffix. Setting the byte at files+3 to 0x80
    // gives a count no record number reaches, and the read must refuse it.
    const qsizetype files = parts.indexOf(journal.KeptSuffix.toUtf8()) - 8;
    parts[files + 3] = char(0x80);
    EXPECT_FALSE(ReadBuildJournal(parts));
}
