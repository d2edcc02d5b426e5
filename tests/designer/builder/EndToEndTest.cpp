// A design made in code is saved, opened, built and started: in this
// process through the engine's start-up, and once as a program of its own.

#include "definition/UnfinishedBuild.h"
#include "designer/builder/BuildJournal.h"
#include "designer/builder/CompileApp.h"
#include "designer/builder/DataCarry.h"
#include "designer/builder/DefinitionFromDesign.h"
#include "designer/builder/EarlierBuild.h"
#include "designer/builder/EngineImage.h"
#include "designer/designfile/DesignFile.h"
#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Page.h"
#include "engine/startup/LoginContext.h"
#include "engine/startup/Engine.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/MsgBox.h"
#include "platform/Password.h"
#include "platform/Shell.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/LayoutFingerprint.h"
#include "recordstore/RecordStore.h"
#include "recordstore/SettingsFile.h"
#include "tests/designer/builder/BuilderFixtures.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

    // Builds the design and makes the program's folder the current one, as
    // the program finds it started from there; returns the program.
    QString BuildAndEnter(Design &design)
    {
        const QString program = Build(design);
        QDir::setCurrent(QFileInfo(program).absolutePath());
        return program;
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

    // Types records into the running program, one after the other.
    struct Typed {
        QString name, amount, colour, remarks;
        int paid = 0;
    };
    static void TypeRecords(engine::Engine &e, const std::vector<Typed> &records)
    {
        engine::Form2 &w = e.window();
        for (size_t r = 0; r < records.size(); ++r) {
            if (r > 0) {
                ASSERT_TRUE(e.store().NewRecord());
            }
            e.store().LockRecord();
            w.Nameing[1]->setText(records[r].name);
            w.Nameing[2]->setText(records[r].amount);
            w.Cb[1]->setText(records[r].colour);
            w.Notes[2]->setPlainText(records[r].remarks);
            w.CheckBox[0]->setValue(records[r].paid);
            ASSERT_TRUE(e.store().SaveRecord());
        }
    }

    // What the program shows of record r: the three fields, the combo, the
    // memo, the check box and the picture's file.
    static QStringList Shown(engine::Engine &e, int r)
    {
        e.store().state().CurrentRecord = r;
        e.store().LoadRecord();
        engine::Form2 &w = e.window();
        return {w.Nameing[1]->text(), w.Nameing[2]->text(),       w.Nameing[3]->text(),
                w.Cb[1]->Text(),      w.Notes[2]->toPlainText(),   QString::number(w.CheckBox[0]->Value()),
                e.pageState().PictureFile[1]};
    }

    // The design with a longer Name field and a field Email added.
    static void LongerNameAndEmail(Design &design)
    {
        design.nameing[1].MaxLength = 30;
        design.nameing[4] = design.nameing[1];
        design.nameing[4].Tag = QStringLiteral("Email");
        design.nameing[4].MaxLength = 15;
        design.nameing[4].Place.Top += 100;
        design.nameing[4].Tables.TabOrder = 7;
        design.nameing.ObjectCount = 4;
    }

    // The files of the build's folder whose names hold part.
    QStringList FilesHolding(const QString &part) const
    {
        return QDir(dir.file("out/Shop")).entryList({QStringLiteral("*%1*").arg(part)}, QDir::Files);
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
    const QByteArray records = testsupport::ReadAll(dir.file("out/Shop/Shop.dbd"));

    design.Title[6].Caption = QStringLiteral("Client");
    messages.shown.clear();
    ASSERT_EQ(Build(design), program);
    EXPECT_EQ(testsupport::ReadAll(dir.file("out/Shop/Shop.dbd")), records) << "the same layout: left as it was";
    EXPECT_TRUE(FilesHolding("before").isEmpty());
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

// The author makes a text field longer and adds a field, and builds again
// into the same folder: the records are converted, every value under its
// field's name, the new field empty; the earlier data file stays beside,
// byte for byte.
TEST_F(BuiltApplication, ARebuildAfterALayoutChangeConvertsTheRecords)
{
    Design design = SavedAndOpened();
    const QString program = BuildAndEnter(design);
    const QString folder = QDir::currentPath();
    std::vector<QStringList> shownBefore;
    QString picture;
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
        ASSERT_TRUE(e) << messages.texts().join("\n").toStdString();
        TypeRecords(*e, {{"Ada", "21.50", "Green", "first customer", 1},
                         {"Twenty characters!!!", "-3", "Red", "", 0},
                         {"", "1234.56", "", "third\nof three", 2}});
        e->store().LockRecord();
        picture = e->store().ClaimPictureFile();
        e->pageState().PictureFile[1] = picture;
        ASSERT_TRUE(e->store().SaveRecord());
        for (int r = 1; r <= 3; ++r)
            shownBefore.push_back(Shown(*e, r));
        e->window().close();
    }
    ASSERT_EQ(shownBefore[2].last(), picture);
    const QByteArray earlier = testsupport::ReadAll(folder + "/Shop.dbd");
    // Index files: Name's values stay as they were, Email's file (of a field
    // an earlier design had) no longer pairs with the records.
    testsupport::WriteAll(folder + "/ShopName-1.inx", "Ada\r\n");
    testsupport::WriteAll(folder + "/ShopEmail-1.inx", "old\r\n");

    LongerNameAndEmail(design);
    messages.shown.clear();
    ASSERT_EQ(Build(design), program);
    ASSERT_EQ(messages.shown.size(), 1);
    const QString said = messages.shown[0].text;
    EXPECT_TRUE(said.contains("The records in Shop.dbd were converted to the new design (3 records).") &&
                said.contains("New, and empty in every record: Email.") && !said.contains("Dropped"))
        << said.toStdString();
    const QStringList kept = FilesHolding("Shop.dbd.before-rebuild-");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(said.contains(kept[0])) << said.toStdString();
    EXPECT_EQ(testsupport::ReadAll(folder + '/' + kept[0]), earlier);

    std::unique_ptr<engine::Engine> again = engine::Engine::Start(program, {});
    ASSERT_TRUE(again) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(messages.shown.size(), 1) << messages.texts().join("\n").toStdString();
    ASSERT_EQ(again->store().state().RecordCount, 3);
    EXPECT_EQ(recordstore::header::ReadBytes(testsupport::ReadAll(folder + "/Shop.dbd")).RecordLength,
              again->store().state().RecordLength());
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(Shown(*again, r), shownBefore[size_t(r - 1)]) << r;
        EXPECT_EQ(again->window().Nameing[4]->text(), "") << r;
    }
    EXPECT_TRUE(QFileInfo::exists(folder + "/ShopPics/" + picture));
    EXPECT_TRUE(QFileInfo::exists(folder + "/ShopName-1.inx"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/ShopEmail-1.inx"));
}

// The author makes a text field a number and a currency field a text, then
// the text a whole number, then the whole number a text of four
// characters: each rebuild keeps every value the new type can hold, a
// number written as an import writes it (no grouping, zero as "0"), and
// names the record whose text is no number.
TEST_F(BuiltApplication, ARebuildThatChangesFieldTypesCarriesTheValues)
{
    Design design = SavedAndOpened();
    const QString program = BuildAndEnter(design);
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
        ASSERT_TRUE(e) << messages.texts().join("\n").toStdString();
        TypeRecords(*e, {{"60", "60", "Red", "", 0}, {"45.5", "1234", "", "", 0}, {"abc", "0", "", "", 0}});
        e->window().close();
    }
    // Name and Amount as the program shows them after each build.
    const auto shown = [&] {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
        EXPECT_TRUE(e) << messages.texts().join("\n").toStdString();
        std::vector<QStringList> values;
        for (int r = 1; e && r <= 3; ++r) {
            const QStringList all = Shown(*e, r);
            values.push_back({all[0], all[1]});
        }
        return values;
    };
    const auto rebuilt = [&](int nameType, int amountType) {
        design.nameing[1].FieldType = nameType;
        design.nameing[2].FieldType = amountType;
        messages.shown.clear();
        EXPECT_EQ(Build(design), program);
        EXPECT_EQ(messages.shown.size(), 1);
        return messages.shown.isEmpty() ? QString() : messages.shown[0].text;
    };

    QString said = rebuilt(1, 0);
    EXPECT_TRUE(said.contains("Left empty, their texts do not read as the new type: Name (record 3).") &&
                !said.contains("Dropped") && !said.contains("cannot hold"))
        << said.toStdString();
    EXPECT_EQ(shown(), (std::vector<QStringList>{{"60", "60"}, {"45.5", "1234"}, {"", "0"}}));

    said = rebuilt(1, 5);
    EXPECT_TRUE(!said.contains("Left empty") && !said.contains("Dropped")) << said.toStdString();
    EXPECT_EQ(shown(), (std::vector<QStringList>{{"60", "60"}, {"45.5", "1,234"}, {"", ""}}));

    design.nameing[2].MaxLength = 4;
    said = rebuilt(1, 0);
    EXPECT_TRUE(!said.contains("Left empty") && !said.contains("Dropped")) << said.toStdString();
    EXPECT_EQ(shown(), (std::vector<QStringList>{{"60", "60"}, {"45.5", "1234"}, {"", "0"}}));
}

// A data file of another design (a copy kept from before a rebuild, opened
// by the new program) is refused at the start and is the same after the
// program closes.
TEST_F(BuiltApplication, ADataFileOfAnotherDesignIsUnchangedAfterAStartAndClose)
{
    Design design = SavedAndOpened();
    const QString program = BuildAndEnter(design);
    const QString folder = QDir::currentPath();
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
        ASSERT_TRUE(e);
        TypeRecords(*e, {{"Ada", "1", "Red", "", 0}, {"Bob", "2", "Green", "", 1}});
        e->window().close();
    }
    const QByteArray earlier = testsupport::ReadAll(folder + "/Shop.dbd");
    testsupport::WriteAll(folder + "/Old.dbd", earlier);
    LongerNameAndEmail(design);
    Build(design);

    messages.shown.clear();
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, QStringLiteral("Old.dbd"));
        ASSERT_TRUE(e);
        ASSERT_EQ(messages.shown.size(), 1) << messages.texts().join("\n").toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains("Old.dbd belongs to another version of this application's design"))
            << messages.shown[0].text.toStdString();
        EXPECT_EQ(e->store().state().DataReadOnly, 1);
        e->show();
        e->window().close();
    }
    EXPECT_EQ(testsupport::ReadAll(folder + "/Old.dbd"), earlier);
    EXPECT_TRUE(FilesHolding("Old.dbd.").isEmpty()) << FilesHolding("Old.dbd.").join(' ').toStdString();
}

// The author makes the amount, a number of 8 bytes, a text of 8
// characters, so the records keep their length: the rebuild converts them
// and the new program opens them, while the earlier data file, kept beside
// and opened in the new program, is refused and stays byte for byte.
TEST_F(BuiltApplication, ARebuildThatKeepsTheRecordLengthTellsTheLayoutsApart)
{
    Design design = SavedAndOpened();
    const QString program = BuildAndEnter(design);
    const QString folder = QDir::currentPath();
    int length = 0;
    std::optional<definition::AppDefinition> earlierDefinition, laterDefinition;
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
        ASSERT_TRUE(e);
        TypeRecords(*e, {{"Ada", "21.50", "Green", "first", 1}, {"Bob", "2", "Red", "", 0}});
        length = e->store().state().RecordLength();
        earlierDefinition = e->definition();
        e->window().close();
    }
    design.nameing[2].FieldType = 0;
    design.nameing[2].MaxLength = 8;
    messages.shown.clear();
    ASSERT_EQ(Build(design), program);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains("The records in Shop.dbd were converted to the new design (2 records)."))
        << messages.shown[0].text.toStdString();
    const QStringList kept = FilesHolding("Shop.dbd.before-rebuild-");
    ASSERT_EQ(kept.size(), 1);
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
        ASSERT_TRUE(e);
        EXPECT_EQ(messages.shown.size(), 1) << messages.texts().join("\n").toStdString();
        EXPECT_EQ(e->store().state().RecordLength(), length);
        ASSERT_EQ(e->store().state().RecordCount, 2);
        EXPECT_EQ(Shown(*e, 2).first(), "Bob");
        laterDefinition = e->definition();
        e->window().close();
    }
    {
        // A build cut short once the records were converted, before its
        // program was in place, leaves the earlier program: the next build
        // finds the records in the new layout and leaves them as they are.
        const QByteArray converted = testsupport::ReadAll(folder + "/Shop.dbd");
        EarlierBuild earlier;
        earlier.RecordsDesigns = {*earlierDefinition};
        DataCarry again(folder + "/Shop.dbd", earlier, *laterDefinition);
        EXPECT_FALSE(again.Converts());
        EXPECT_EQ(again.Refusal(), "");
        EXPECT_EQ(again.Note(), "");
        EXPECT_EQ(testsupport::ReadAll(folder + "/Shop.dbd"), converted);
    }

    const QByteArray earlier = testsupport::ReadAll(folder + '/' + kept[0]);
    testsupport::WriteAll(folder + "/Kept.dbd", earlier);
    messages.shown.clear();
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, QStringLiteral("Kept.dbd"));
        ASSERT_TRUE(e);
        ASSERT_EQ(messages.shown.size(), 1) << messages.texts().join("\n").toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains("Kept.dbd belongs to another version of this application's design") &&
                    messages.shown[0].text.contains(QStringLiteral("%1 bytes long, as this application's are").arg(length)))
            << messages.shown[0].text.toStdString();
        EXPECT_EQ(e->store().state().DataReadOnly, 1);
        e->show();
        e->window().close();
    }
    EXPECT_EQ(testsupport::ReadAll(folder + "/Kept.dbd"), earlier);
    EXPECT_TRUE(FilesHolding("Kept.dbd.").isEmpty()) << FilesHolding("Kept.dbd.").join(' ').toStdString();
}

// Records a running copy has open are not converted under it: the build
// stops before it changes anything, whether the copy is one that marks
// the data file as open or one that only holds it open.
TEST_F(BuiltApplication, ARebuildThatWouldConvertWaitsForTheRunningCopies)
{
    Design design = SavedAndOpened();
    const QString program = BuildAndEnter(design);
    const QString folder = QDir::currentPath();
    std::unique_ptr<engine::Engine> running = engine::Engine::Start(program, {});
    ASSERT_TRUE(running);
    const QByteArray programBytes = testsupport::ReadAll(program);
    const QByteArray records = testsupport::ReadAll(folder + "/Shop.dbd");
    LongerNameAndEmail(design);

    const auto refused = [&](const char *copy) {
        messages.shown.clear();
        BuildRequest request;
        request.Folder = dir.file("out");
        request.Name = QStringLiteral("Shop");
        request.ProgressStep = [] {};
        const BuildResult r = CompileApp(design, request);
        EXPECT_EQ(r.Outcome, BuildOutcome::PreviousRunning) << copy;
        EXPECT_TRUE(r.Message.startsWith(PreviousRunningText) && r.Message.contains("open in a running copy"))
            << r.Message.toStdString();
        EXPECT_EQ(testsupport::ReadAll(program), programBytes) << copy;
        EXPECT_EQ(testsupport::ReadAll(folder + "/Shop.dbd"), records) << copy;
        EXPECT_TRUE(FilesHolding("before").isEmpty()) << copy;
    };
    refused("a copy that marks the records open");
    running.reset();

    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t other = fork();
    if (other == 0) {
        const int fd = ::open(QFile::encodeName(folder + "/Shop.dbd").constData(), O_RDWR);
        (void)!write(ready[1], "r", 1);
        char go;
        (void)!read(release[0], &go, 1);
        _exit(fd >= 0 ? 0 : 1);
    }
    char r;
    ASSERT_EQ(read(ready[0], &r, 1), 1);
    refused("a copy that holds the file open");
    (void)!write(release[1], "g", 1);
    int status = -1;
    waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);

    messages.shown.clear();
    Build(design);
    EXPECT_EQ(FilesHolding("Shop.dbd.before-rebuild-").size(), 1) << "converted once no copy has the records open";
}

// The builder reads an earlier program's records with the layout that
// program gives them: the same as the engine computes for every kind of
// stored item.
TEST_F(BuiltApplication, TheBuilderLaysRecordsOutAsTheProgramDoes)
{
    Design design = SavedAndOpened();
    design.Form8.FieldToolBox = 1;                  // the flow page
    design.Form8.Check7 = 1;                        // scrambled records
    design.Title[DateStampLabel].Tables.Page = 0;   // the Date Stamp
    design.nameing[2].FieldNA = -1;                 // a field kept outside the record
    design.nameing[3].Tables.Page = 5;              // a field on no page
    design.Pixbox[2] = design.Pixbox[1];            // a picture field on no page
    design.Pixbox[2].Tables.Page = 5;
    design.Pixbox[2].PictureFieldName = QStringLiteral("Spare");
    design.Pixbox.ObjectCount = 2;
    const QString program = Build(design);
    QDir::setCurrent(QFileInfo(program).absolutePath());
    std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
    ASSERT_TRUE(e) << messages.texts().join("\n").toStdString();

    const recordstore::RecordLayout &engineLayout = e->store().state().Layout;
    const recordstore::NamedLayout built = LayoutOfDefinition(e->definition());
    EXPECT_EQ(built.RecordLength, engineLayout.RecordLength);
    EXPECT_TRUE(built.Scrambled);
    std::vector<recordstore::LayoutItem> items;
    for (const recordstore::NamedItem &n : built.Items)
        items.push_back(n.item);
    EXPECT_EQ(items, engineLayout.Items);
    EXPECT_EQ(recordstore::LayoutFingerprint(built), e->store().state().LayoutFingerprint);
    EXPECT_TRUE(engineLayout.HasDateStamp && engineLayout.HasFlowArea);
    QStringList names;
    for (const recordstore::NamedItem &n : built.Items)
        names << n.name;
    EXPECT_EQ(names, (QStringList{"Name", "Colour", "Paid", "Photo", "Remarks", "", ""}));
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

namespace {

constexpr const char *StopVariable = "FORMACET_BUILD_STOP";

const struct {
    BuildStep step;
    const char *name;
} StopPoints[] = {
    {BuildStep::Recorded, "recorded"},
    {BuildStep::RecordsInPlace, "records"},
    {BuildStep::ProgramInPlace, "program"},
    {BuildStep::SettingsInPlace, "settings"},
};

// The design of the Customer build, its caption changed to Client, a field
// lengthened and one added, so the rebuild converts the records.
void ClientDesign(Design &design)
{
    design.Title[6].Caption = QStringLiteral("Client");
    design.nameing[1].MaxLength = 30;
    design.nameing[4] = design.nameing[1];
    design.nameing[4].Tag = QStringLiteral("Email");
    design.nameing[4].MaxLength = 15;
    design.nameing[4].Place.Top += 100;
    design.nameing[4].Tables.TabOrder = 7;
    design.nameing.ObjectCount = 4;
}

// The design changed as a child build is told: "client" (above), "number"
// (the Name field made a number) or "shorter" (Name shortened to 8, so the
// records are shorter).
void ChangeDesign(Design &design, const QString &change)
{
    if (change == QLatin1String("number"))
        design.nameing[1].FieldType = 1;
    else if (change == QLatin1String("shorter"))
        design.nameing[1].MaxLength = 8;
    else
        ClientDesign(design);
}

BuildRequest ShopRequest(const QString &folder, qint64 partFileLimit = recordstore::PartFileLimit)
{
    BuildRequest request;
    request.Folder = folder;
    request.Name = QStringLiteral("Shop");
    request.ProgressStep = [] {};
    request.PartFileLimit = partFileLimit;
    return request;
}

} // namespace

// Run by the tests below in a process of its own: builds the design, changed
// as told ("client" when not told), into the folder given, its data files
// growing to the limit given, and stops for good after the step named, or
// after the n-th file of the data set the build keeps, puts in place or
// moves away ("file<n>").
TEST_F(BuiltApplication, ChildStopsItsBuildAfterAStep)
{
    const QStringList given = qEnvironmentVariable(StopVariable).split(u'|');
    if (given.size() < 2)
        return; // only as the child
    Design design = SavedAndOpened();
    ChangeDesign(design, given.value(2));
    BuildRequest request = ShopRequest(given[0], given.size() > 3 ? given[3].toLongLong() : recordstore::PartFileLimit);
    int files = 0;
    request.StepDone = [&](BuildStep step) {
        bool stop = step == BuildStep::RecordFile && given[1] == QStringLiteral("file%1").arg(++files);
        for (const auto &point : StopPoints)
            stop = stop || (point.step == step && given[1] == QLatin1String(point.name));
        if (stop) {
            testsupport::WriteAll(given[0] + QStringLiteral("/stopped"), "1");
            for (;;)
                ::pause();
        }
    };
    CompileApp(design, request);
}

// A build killed after any of its steps leaves its record beside the
// program: the program started meanwhile says the build was cut short (and
// never that its records belong to another design), and the next build
// finishes the work: the design's new caption shows, the records are
// converted once and every value is kept.
TEST_F(BuiltApplication, ABuildKilledBetweenItsStepsIsFinishedByTheNext)
{
    for (const auto &stop : StopPoints) {
        SCOPED_TRACE(stop.name);
        const QString folder = dir.file(QStringLiteral("out-%1").arg(QLatin1String(stop.name)));
        Design design = SavedAndOpened();
        QStringList shownBefore;
        messages.shown.clear();
        const BuildResult first = CompileApp(design, ShopRequest(folder));
        ASSERT_EQ(first.Outcome, BuildOutcome::Built);
        const QString program = first.Program;
        QDir::setCurrent(first.OutputFolder);
        {
            std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
            ASSERT_TRUE(e) << messages.texts().join("\n").toStdString();
            TypeRecords(*e, {{"Ada", "21.50", "Green", "first", 1}});
            shownBefore = Shown(*e, 1);
            e->login().State.Users.UserName[1] = QStringLiteral("clerk");
            e->window().close();
        }
        ASSERT_TRUE(QFileInfo::exists(first.OutputFolder + "/Shop.cfg"));

        ASSERT_TRUE(testsupport::KillChildOnceReady("BuiltApplication.ChildStopsItsBuildAfterAStep", StopVariable,
                                                    folder + '|' + QLatin1String(stop.name),
                                                    folder + QStringLiteral("/stopped"), 0));
        ASSERT_TRUE(definition::BuildUnfinished(program)) << "the record of the build stands";

        messages.shown.clear();
        {
            std::unique_ptr<engine::Engine> between = engine::Engine::Start(program, {});
            ASSERT_TRUE(between) << messages.texts().join("\n").toStdString();
            const QString told = messages.texts().join("\n");
            EXPECT_EQ(messages.shown.size(), 1) << told.toStdString();
            EXPECT_TRUE(told.contains("was cut short")) << told.toStdString();
            EXPECT_FALSE(told.contains("another version")) << told.toStdString();
            between->window().close();
        }

        ClientDesign(design);
        messages.shown.clear();
        const BuildResult again = CompileApp(design, ShopRequest(folder));
        ASSERT_EQ(again.Outcome, BuildOutcome::Built) << again.Message.toStdString();
        EXPECT_TRUE(again.Kept.contains("cut short")) << again.Kept.toStdString();
        EXPECT_FALSE(definition::BuildUnfinished(program));
        EXPECT_EQ(QDir(folder + "/Shop").entryList({"Shop.dbd.before-rebuild-*"}, QDir::Files).size(), 1)
            << "converted once";

        messages.shown.clear();
        std::unique_ptr<engine::Engine> rebuilt = engine::Engine::Start(program, {});
        ASSERT_TRUE(rebuilt) << messages.texts().join("\n").toStdString();
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join("\n").toStdString();
        EXPECT_EQ(rebuilt->window().Title[6]->text(), "Client");
        ASSERT_EQ(rebuilt->store().state().RecordCount, 1);
        EXPECT_EQ(Shown(*rebuilt, 1), shownBefore);
        EXPECT_EQ(rebuilt->login().State.Users.UserName[1], "clerk");
        rebuilt.reset();
        QDir::setCurrent(dir.path());
    }
}

namespace {

// Ends a build of the design changed as told into folder (<folder>/Shop)
// after the step named, killing its process there.
bool KillBuild(const QString &folder, const QString &stop, const QString &change = QStringLiteral("client"),
               qint64 partFileLimit = recordstore::PartFileLimit)
{
    return testsupport::KillChildOnceReady("BuiltApplication.ChildStopsItsBuildAfterAStep", StopVariable,
                                           QStringList{folder, stop, change, QString::number(partFileLimit)}.join(u'|'),
                                           folder + QStringLiteral("/stopped"), 0);
}

// A copy of a folder with everything in it, as cp -a makes it.
bool CopyFolder(const QString &from, const QString &to)
{
    return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), from, to}) == 0;
}

} // namespace

// A build that converts a text into a number is killed once its records are
// in place: the build that finishes it tells what the conversion left
// empty, and where the earlier values are kept, as the uncut build would.
TEST_F(BuiltApplication, TheBuildThatFinishesAKilledConversionTellsWhatItLeftEmpty)
{
    for (const char *stop : {"records", "program"}) {
        SCOPED_TRACE(stop);
        const QString folder = dir.file(QStringLiteral("out-%1").arg(QLatin1String(stop)));
        Design design = SavedAndOpened();
        const BuildResult first = CompileApp(design, ShopRequest(folder));
        ASSERT_EQ(first.Outcome, BuildOutcome::Built);
        QDir::setCurrent(first.OutputFolder);
        {
            std::unique_ptr<engine::Engine> e = engine::Engine::Start(first.Program, {});
            ASSERT_TRUE(e) << messages.texts().join("\n").toStdString();
            TypeRecords(*e, {{"60", "1", "", "", 0}, {"45.5", "2", "", "", 0}, {"abc", "3", "", "", 0}});
            e->window().close();
        }
        const QByteArray earlier = testsupport::ReadAll(first.OutputFolder + "/Shop.dbd");
        ASSERT_TRUE(KillBuild(folder, QLatin1String(stop), QStringLiteral("number")));

        ChangeDesign(design, QStringLiteral("number"));
        messages.shown.clear();
        const BuildResult again = CompileApp(design, ShopRequest(folder));
        ASSERT_EQ(again.Outcome, BuildOutcome::Built) << again.Message.toStdString();
        const QStringList kept = QDir(first.OutputFolder).entryList({"Shop.dbd.before-rebuild-*"}, QDir::Files);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(again.Kept.contains("was cut short; what it left undone is done now.") &&
                    again.Kept.contains("Left empty, their texts do not read as the new type: Name (record 3).") &&
                    again.Kept.contains(kept[0]))
            << again.Kept.toStdString();
        EXPECT_EQ(testsupport::ReadAll(first.OutputFolder + '/' + kept[0]), earlier);
        EXPECT_FALSE(definition::BuildUnfinished(first.Program));

        std::unique_ptr<engine::Engine> rebuilt = engine::Engine::Start(first.Program, {});
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(Shown(*rebuilt, 1)[0], "60");
        EXPECT_EQ(Shown(*rebuilt, 3)[0], "");
        rebuilt.reset();
        QDir::setCurrent(dir.path());
    }
}

// A build's record copied with its folder (a backup put back, cp -a) no
// longer names the data file by its inode: the next build in the copy
// judges the records by their own header, converts those the cut build left
// in the earlier layout and tells what one it finished had converted.
TEST_F(BuiltApplication, ABuildsRecordCopiedWithItsFolderIsFinishedByTheRecordsHeader)
{
    for (const char *stop : {"recorded", "records"}) {
        SCOPED_TRACE(stop);
        const QString folder = dir.file(QStringLiteral("out-%1").arg(QLatin1String(stop)));
        Design design = SavedAndOpened();
        const BuildResult first = CompileApp(design, ShopRequest(folder));
        ASSERT_EQ(first.Outcome, BuildOutcome::Built);
        QDir::setCurrent(first.OutputFolder);
        {
            std::unique_ptr<engine::Engine> e = engine::Engine::Start(first.Program, {});
            ASSERT_TRUE(e);
            TypeRecords(*e, {{"Ada", "21.50", "Green", "first", 1}, {"Bob", "2", "Red", "", 0}});
            e->window().close();
        }
        QDir::setCurrent(dir.path());
        ASSERT_TRUE(KillBuild(folder, QLatin1String(stop)));
        const QString copy = dir.file(QStringLiteral("copy-%1").arg(QLatin1String(stop)));
        ASSERT_TRUE(QDir().mkpath(copy));
        ASSERT_TRUE(CopyFolder(first.OutputFolder, copy + "/Shop"));

        ChangeDesign(design, QStringLiteral("client"));
        messages.shown.clear();
        const BuildResult again = CompileApp(design, ShopRequest(copy));
        ASSERT_EQ(again.Outcome, BuildOutcome::Built) << again.Message.toStdString();
        EXPECT_TRUE(again.Kept.contains("what it left undone is done now.") &&
                    again.Kept.contains("The records in Shop.dbd were converted to the new design (2 records).") &&
                    !again.Kept.contains("left as they are"))
            << again.Kept.toStdString();
        EXPECT_FALSE(definition::BuildUnfinished(again.Program));

        QDir::setCurrent(again.OutputFolder);
        messages.shown.clear();
        std::unique_ptr<engine::Engine> rebuilt = engine::Engine::Start(again.Program, {});
        ASSERT_TRUE(rebuilt);
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join("\n").toStdString();
        ASSERT_EQ(rebuilt->store().state().RecordCount, 2);
        EXPECT_EQ(Shown(*rebuilt, 2)[0], "Bob");
        rebuilt.reset();
        QDir::setCurrent(dir.path());
    }
}

// What stands at the name of a build's record but is not this build's
// record is not trusted: a record naming the designs of another
// application, the same reached through a symbolic link or owned by another
// user, a pipe nobody writes. The build reads the records by their own
// header, converts them from the program in place's design, never waits,
// and leaves no record behind.
TEST_F(BuiltApplication, WhatStandsAtTheRecordsNameIsJudgedByTheDataFile)
{
    Design other = SavedAndOpened();
    other.nameing[1].MaxLength = 26;
    other.nameing[2].FieldType = 0;
    BuildJournal foreign;
    foreign.SettingsLayout = DefinitionFromDesign(other, QStringLiteral("Shop"));
    foreign.RecordsLayout = foreign.SettingsLayout;
    other.nameing[1].MaxLength = 30;
    foreign.Next = DefinitionFromDesign(other, QStringLiteral("Shop"));
    foreign.DataFile = QStringLiteral("Shop.dbd");
    const QString elsewhere = dir.file("elsewhere.unfinished-build");
    testsupport::WriteAll(elsewhere, WriteBuildJournal(foreign));

    enum Kind { OtherDesigns, Link, OtherUser, Pipe };
    const struct {
        Kind kind;
        const char *name;
    } cases[] = {{OtherDesigns, "another application's record"},
                 {Link, "a link to it"},
                 {OtherUser, "another user's record"},
                 {Pipe, "a pipe"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == OtherUser && ::geteuid() != 0)
            continue; // only root can give a file to another user
        const QString folder = dir.file(QStringLiteral("out-%1").arg(int(c.kind)));
        Design design = SavedAndOpened();
        const BuildResult first = CompileApp(design, ShopRequest(folder));
        ASSERT_EQ(first.Outcome, BuildOutcome::Built);
        QDir::setCurrent(first.OutputFolder);
        {
            std::unique_ptr<engine::Engine> e = engine::Engine::Start(first.Program, {});
            ASSERT_TRUE(e);
            TypeRecords(*e, {{"Ada", "21.50", "Green", "first", 1}});
            e->window().close();
        }
        const QString record = definition::UnfinishedBuildPath(first.Program);
        const QByteArray path = QFile::encodeName(record);
        switch (c.kind) {
        case OtherDesigns: testsupport::WriteAll(record, WriteBuildJournal(foreign)); break;
        case Link: ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), path.constData()), 0); break;
        case OtherUser:
            testsupport::WriteAll(record, WriteBuildJournal(foreign));
            ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
            break;
        case Pipe: ASSERT_EQ(::mkfifo(path.constData(), 0600), 0); break;
        }
        // A build that waits on the pipe is let go after a while, and told.
        const int patience = 3000 * testsupport::SlowdownFactor();
        std::atomic<bool> built{false};
        std::thread letGo([&] {
            for (int waited = 0; !built && waited < patience; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            while (!built) {
                const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        QElapsedTimer took;
        took.start();
        ChangeDesign(design, QStringLiteral("client"));
        messages.shown.clear();
        const BuildResult again = CompileApp(design, ShopRequest(folder));
        const qint64 ms = took.elapsed();
        built = true;
        letGo.join();
        EXPECT_LT(ms, patience) << "the build waited on what stands at its record's name";
        ASSERT_EQ(again.Outcome, BuildOutcome::Built) << again.Message.toStdString();
        EXPECT_TRUE(again.Kept.contains("The records in Shop.dbd were converted to the new design (1 record).") &&
                    !again.Kept.contains("left as they are"))
            << again.Kept.toStdString();
        EXPECT_FALSE(QFileInfo(record).exists() || QFileInfo(record).isSymLink());
        EXPECT_EQ(testsupport::ReadAll(elsewhere), WriteBuildJournal(foreign)) << "nothing written through the link";

        messages.shown.clear();
        std::unique_ptr<engine::Engine> rebuilt = engine::Engine::Start(first.Program, {});
        ASSERT_TRUE(rebuilt);
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join("\n").toStdString();
        EXPECT_EQ(Shown(*rebuilt, 1)[0], "Ada");
        rebuilt.reset();
        QDir::setCurrent(dir.path());
    }
}

// Records that none of the designs a cut build's record names lays out
// (their header names another record length) stay as they are: the next
// build says so, never that the cut build's work is done, and keeps the
// record for a build after it; the new program still says a build was cut
// short rather than that the records are another version's.
TEST_F(BuiltApplication, RecordsOfNoKnownDesignKeepTheCutBuildsRecord)
{
    const QString folder = dir.file("out");
    Design design = SavedAndOpened();
    const BuildResult first = CompileApp(design, ShopRequest(folder));
    ASSERT_EQ(first.Outcome, BuildOutcome::Built);
    QDir::setCurrent(first.OutputFolder);
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(first.Program, {});
        ASSERT_TRUE(e);
        TypeRecords(*e, {{"Ada", "21.50", "Green", "first", 1}});
        e->window().close();
    }
    QDir::setCurrent(dir.path());
    ASSERT_TRUE(KillBuild(folder, QStringLiteral("recorded")));
    const QString data = first.OutputFolder + "/Shop.dbd";
    QByteArray records = testsupport::ReadAll(data);
    records.replace(recordstore::header::RecordLengthOffset, 4, QByteArray("\xE7\x03\0\0", 4)); // 999 bytes
    testsupport::WriteAll(data, records);

    ChangeDesign(design, QStringLiteral("client"));
    messages.shown.clear();
    const BuildResult again = CompileApp(design, ShopRequest(folder));
    ASSERT_EQ(again.Outcome, BuildOutcome::Built) << again.Message.toStdString();
    EXPECT_TRUE(again.Kept.contains("what it left undone is done now but for the records, as said below.") &&
                again.Kept.contains("The records in Shop.dbd were left as they are: their records are 999 bytes long"))
        << again.Kept.toStdString();
    EXPECT_EQ(testsupport::ReadAll(data), records);
    EXPECT_TRUE(definition::BuildUnfinished(first.Program)) << "kept for a later build";

    QDir::setCurrent(first.OutputFolder);
    messages.shown.clear();
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(first.Program, {});
        ASSERT_TRUE(e);
        const QString told = messages.texts().join("\n");
        EXPECT_TRUE(told.contains("was cut short") && !told.contains("another version")) << told.toStdString();
        e->show();
        e->window().close();
    }
    EXPECT_EQ(testsupport::ReadAll(data), records);
    QDir::setCurrent(dir.path());
}

namespace {

// The highest part number of a data set of so many records.
int HighestPart(int records, int recordLength, qint64 limit)
{
    return recordstore::PositionOfRecord(records, recordstore::PartRecordsFor(recordLength, limit)).part;
}

// Splits the data file a program wrote into part files, as a program whose
// data files grow to limit bytes would have written them.
void SplitIntoParts(const QString &dataFile, int recordLength, qint64 limit)
{
    const QByteArray whole = testsupport::ReadAll(dataFile);
    const int partRecords = recordstore::PartRecordsFor(recordLength, limit);
    const qint64 partBytes = qint64(partRecords) * recordLength;
    testsupport::WriteAll(dataFile, whole.left(partBytes + recordLength - 1));
    const QString base = dataFile.chopped(4); // ".dbd"
    for (int p = 1; recordLength - 1 + p * partBytes < whole.size(); ++p)
        testsupport::WriteAll(base + QStringLiteral("%1").arg(p, 4, 10, QLatin1Char('0')),
                              QByteArray(recordLength - 1, '\0') +
                                  whole.mid(recordLength - 1 + p * partBytes, partBytes));
}

// The files of folder whose names start with Shop.dbd or Shop000, by name.
std::map<QString, QByteArray> DataSetFiles(const QString &folder)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList({"Shop.dbd*", "Shop000*"}, QDir::Files | QDir::Hidden))
        files[name] = testsupport::ReadAll(folder + '/' + name);
    return files;
}

} // namespace

// A data set of part files converted to two parts, from one part and to
// one part, the build killed after each file it keeps, puts in place or
// moves away: the next build ends with the very files an uncut build
// writes, every earlier file kept once, byte for byte, under a name of its
// own that no later write to the data set reaches, and names them all.
TEST_F(BuiltApplication, APartFileConversionKilledAtEachFileIsFinishedByTheNextBuild)
{
    const QString start = dir.file("start");
    Design design = SavedAndOpened();
    const BuildResult first = CompileApp(design, ShopRequest(start));
    ASSERT_EQ(first.Outcome, BuildOutcome::Built);
    int earlierLength = 0;
    constexpr int Records = 9;
    QDir::setCurrent(first.OutputFolder);
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(first.Program, {});
        ASSERT_TRUE(e);
        std::vector<Typed> typed;
        for (int r = 1; r <= Records; ++r)
            typed.push_back({QStringLiteral("R%1").arg(r), QString::number(r), "", "", r % 2});
        TypeRecords(*e, typed);
        earlierLength = e->store().state().RecordLength();
        e->window().close();
    }
    QDir::setCurrent(dir.path());

    const struct {
        const char *name;
        const char *change;
        int earlierParts, newParts;
    } cases[] = {{"two parts to two", "client", 1, 1},
                 {"one part to two", "client", 0, 1},
                 {"two parts to one", "shorter", 1, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Design changed = design;
        ChangeDesign(changed, QLatin1String(c.change));
        const int newLength = LayoutOfDefinition(DefinitionFromDesign(changed, QStringLiteral("Shop"))).RecordLength;
        qint64 limit = 2 * earlierLength;
        while (limit < 100 * earlierLength && (HighestPart(Records, earlierLength, limit) != c.earlierParts ||
                                               HighestPart(Records, newLength, limit) != c.newParts))
            ++limit;
        ASSERT_LT(limit, 100 * earlierLength);
        // The folder as the program left it, its data set in parts.
        const auto fresh = [&](const QString &folder) {
            EXPECT_TRUE(QDir().mkpath(folder));
            EXPECT_TRUE(CopyFolder(first.OutputFolder, folder + "/Shop"));
            SplitIntoParts(folder + "/Shop/Shop.dbd", earlierLength, limit);
            return DataSetFiles(folder + "/Shop");
        };
        const QString uncut = dir.file(QStringLiteral("uncut-%1").arg(c.name));
        const std::map<QString, QByteArray> earlier = fresh(uncut);
        ASSERT_EQ(int(earlier.size()), c.earlierParts + 1);
        ASSERT_EQ(CompileApp(changed, ShopRequest(uncut, limit)).Outcome, BuildOutcome::Built);
        std::map<QString, QByteArray> expected;
        for (const auto &[name, bytes] : DataSetFiles(uncut + "/Shop"))
            if (!name.contains("before-rebuild"))
                expected[name] = bytes;
        ASSERT_EQ(int(expected.size()), c.newParts + 1);

        const int steps = std::min(c.earlierParts, c.newParts) + 1 + c.newParts + 1 +
                          std::max(0, c.earlierParts - c.newParts);
        for (int step = 1; step <= steps; ++step) {
            SCOPED_TRACE(step);
            const QString folder = dir.file(QStringLiteral("cut-%1-%2").arg(c.name).arg(step));
            fresh(folder);
            ASSERT_TRUE(KillBuild(folder, QStringLiteral("file%1").arg(step), QLatin1String(c.change), limit));
            messages.shown.clear();
            const BuildResult again = CompileApp(changed, ShopRequest(folder, limit));
            ASSERT_EQ(again.Outcome, BuildOutcome::Built) << again.Message.toStdString();
            EXPECT_TRUE(again.Kept.contains("what it left undone is done now.") &&
                        again.Kept.contains("were converted to the new design (9 records)."))
                << again.Kept.toStdString();
            EXPECT_FALSE(definition::BuildUnfinished(again.Program));

            std::map<QString, QByteArray> live, kept;
            for (const auto &[name, bytes] : DataSetFiles(again.OutputFolder))
                (name.contains("before-rebuild") ? kept : live)[name] = bytes;
            EXPECT_TRUE(live == expected) << "the data set as the uncut build wrote it";
            ASSERT_EQ(kept.size(), earlier.size()) << "each earlier file kept once";
            for (const auto &[name, bytes] : kept) {
                const QString own = name.left(name.indexOf(".before-rebuild"));
                EXPECT_EQ(bytes, earlier.at(own)) << name.toStdString();
                EXPECT_TRUE(again.Kept.contains(name)) << name.toStdString() << "\n" << again.Kept.toStdString();
                for (const auto &[liveName, liveBytes] : live)
                    EXPECT_FALSE(platform::SameFile(again.OutputFolder + '/' + name,
                                                    again.OutputFolder + '/' + liveName))
                        << name.toStdString() << " is also " << liveName.toStdString();
            }
        }
    }
}

// A running copy that keeps the settings file busy past the build's wait:
// the build puts the program in place, tells the author to build again,
// and leaves its record, so the next build carries the new captions; the
// records it converted and told of are not converted or told again.
TEST_F(BuiltApplication, SettingsKeptBusyAreCarriedByTheNextBuild)
{
    Design design = SavedAndOpened();
    const QString program = BuildAndEnter(design);
    {
        std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
        ASSERT_TRUE(e);
        e->window().close();
    }
    const QString settings = QDir::current().filePath("Shop.cfg");
    ASSERT_TRUE(QFileInfo::exists(settings));
    design.Title[6].Caption = QStringLiteral("Client");
    LongerNameAndEmail(design);
    {
        const platform::FolderLock busy(settings, 0);
        ASSERT_TRUE(busy.held());
        messages.shown.clear();
        BuildRequest request = ShopRequest(dir.file("out"));
        request.SettingsWaitMs = 50;
        const BuildResult r = CompileApp(design, request);
        ASSERT_EQ(r.Outcome, BuildOutcome::Built);
        EXPECT_TRUE(r.Kept.contains("build again") && r.Kept.contains("were converted")) << r.Kept.toStdString();
    }
    ASSERT_TRUE(definition::BuildUnfinished(program));
    messages.shown.clear();
    {
        std::unique_ptr<engine::Engine> between = engine::Engine::Start(program, {});
        ASSERT_TRUE(between);
        EXPECT_TRUE(messages.texts().join("\n").contains("was cut short")) << messages.texts().join("\n").toStdString();
        between->window().close();
    }

    messages.shown.clear();
    Build(design);
    EXPECT_FALSE(messages.texts().join("\n").contains("converted")) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(FilesHolding("Shop.dbd.before-rebuild-").size(), 1);
    EXPECT_FALSE(definition::BuildUnfinished(program));
    messages.shown.clear();
    std::unique_ptr<engine::Engine> rebuilt = engine::Engine::Start(program, {});
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(rebuilt->window().Title[6]->text(), "Client");
}
