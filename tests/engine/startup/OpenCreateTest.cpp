/*
 * Tests the Open and Create data-set commands, which show a mailopen file dialog and then move the
 * store to the chosen file. The fixture opens a store on first.dat in a temporary folder and wires
 * DataSetCommands to that store, to the fixture's dialog and to a FileDialogResults shared with
 * the dialog. SetUp also fills the captions that the dialog's title and confirm button are taken
 * from. Each test calls choose before OpenDataSet or CreateDataSet, because the dialog runs
 * modally and the queued timer in choose acts inside its event loop. Message boxes are recorded in
 * messages and answered from its queue.
 */
#include "engine/startup/OpenCreate.h"

#include "engine/exchange/mailopen.h"
#include "tests/recordstore/StoreFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct DataSetCommandsTest : ::testing::Test {
    testsupport::TempDir dir;
    // The store starts on first.dat, which the tests compare against to see whether the open data
    // set stayed or changed.
    storetest::StoreInstance app{dir.file("first.dat")};
    FileDialogContext dialogContext;
    FileDialogResults results;
    mailopen dialog{dialogContext, results};
    // The lambda hands the commands the fixture's own dialog, so the timer queued by choose acts
    // on the dialog the command shows; results is shared so the tests can read the path the dialog
    // reported.
    DataSetCommands commands{*app.store, app.design.tables, [this]() -> mailopen & { return dialog; }, results};
    platform::ScriptedMessages messages;
    // Counts calls to ClearToolbarPress; Open is expected to make one call and Create none.
    int toolbarCleared = 0;
    QString dialogTitle, confirmCaption;
    QStringList types;

    void SetUp() override
    {
        // Opens the store so each test starts with first.dat as the current data file and record 1
        // loaded.
        app.open(1);
        // The tests read these captions back through the dialog: "&Open" is the confirm button's
        // text as is, and "Open &Data Set" becomes the title "Open Data Set" with the ampersand
        // removed.
        commands.AppCaptions[35] = QStringLiteral("&Open");
        commands.AppCaptions[36] = QStringLiteral("Open &Data Set");
        commands.AppCaptions[41] = QStringLiteral("&Create");
        commands.AppCaptions[42] = QStringLiteral("Create &Data Set");
        commands.ClearToolbarPress = [this] { ++toolbarCleared; };
        // Relative names given to choose resolve against this folder, so every file a test makes
        // stays in the temporary folder.
        dialog.setFolder(dir.path());
    }

    // The next dialog picks name (relative to the temporary folder), or is
    // cancelled when name is empty.
    void choose(const QString &name)
    {
        // A zero-delay timer fires only once an event loop runs, and here that is the modal loop
        // the command starts, so choose must come before the command.
        QTimer::singleShot(0, &dialog, [this, name] {
            dialogTitle = dialog.windowTitle();
            confirmCaption = dialog.Command1_1->text();
            types.clear();
            for (int i = 0; i < dialog.Combo1->count(); ++i)
                types << dialog.Combo1->itemText(i);
            dialog.txtSearchSpec->setText(name);
            // Passes 2 to cancel when no name is given and 1 to confirm otherwise, after the name
            // box is filled.
            dialog.Command1_Click(name.isEmpty() ? 2 : 1);
        });
    }

    // Reads the data file path from the store's state, which is what shows whether Open or Create
    // switched files.
    QString openFile() const { return app.store->state().Paths.DataFile; }
};

} // namespace

// The forced extension replaces only the last suffix of the file's own name: "/d/b.x.y" becomes
// "/d/b.x.dat", a trailing dot gives "/d/b.dat", and a dot in a folder name is left alone.
TEST(ForceDataExtension, ReplacesOrAddsTheFilesOwnExtension)
{
    struct Case { const char *path, *forced; };
    const Case cases[] = {
        {"/d/b.txt", "/d/b.dat"}, {"/d/b", "/d/b.dat"}, {"/d/b.x.y", "/d/b.x.dat"}, {"/d/b.", "/d/b.dat"},
        {"/my.folder/name", "/my.folder/name.dat"}, // a folder's "." is no extension
        {"name", "name.dat"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ForceDataExtension(QString::fromLatin1(c.path), QStringLiteral("dat")), QString::fromLatin1(c.forced))
            << c.path;
}

// The record is locked and its text changed before a cancelled Open; the change still reaches slot
// 1 of first.dat, the dirty flag clears, the toolbar is cleared once and the same file stays open.
TEST_F(DataSetCommandsTest, AChangedRecordIsSavedEvenWhenTheDialogIsCancelled)
{
    app.store->LockRecord();
    app.page().fields[storetest::FText].text = QStringLiteral("changed");
    choose({});
    OpenDataSet(commands);
    EXPECT_EQ(app.S().RecordDirty, 0);
    EXPECT_TRUE(storetest::ReadSlot(dir.file("first.dat"), 1, storetest::StandardLength).startsWith("changed"));
    EXPECT_EQ(toolbarCleared, 1);
    EXPECT_EQ(dialogTitle, QStringLiteral("Open Data Set"));
    EXPECT_EQ(confirmCaption, QStringLiteral("&Open"));
    // The dialog's type list offers the data extension's pattern first and then all files.
    EXPECT_EQ(types, QStringList({"*.dat", "*.*"}));
    EXPECT_EQ(openFile(), dir.file("first.dat"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DataSetCommandsTest, OpenTakesTheChosenNameWithTheDataExtension)
{
    {
        // The second store goes out of scope before Open runs, so second.dat exists on disk as a
        // data set.
        storetest::StoreInstance other(dir.file("second.dat"));
        other.open(1);
    }
    testsupport::WriteAll(dir.file("notes.txt"), "x");
    testsupport::WriteAll(dir.file("plain"), "x");
    struct Case { const char *chosen, *opened; int answer; };
    // An existing .dat opens without a question, so its vbNo answer goes unread; "notes.txt" and
    // "plain" map to notes.dat and plain.dat, which are missing, so one question is shown and
    // vbYes makes them.
    const Case cases[] = {
        {"second.dat", "second.dat", platform::vbNo},
        {"notes.txt", "notes.dat", platform::vbYes}, // offered to be made, and made
        {"plain", "plain.dat", platform::vbYes},
    };
    for (const Case &c : cases) {
        messages.shown.clear();
        messages.answers.clear();
        // The answer queue is reset per case so an unread answer from an earlier case is never
        // taken by a later one.
        messages.answers.enqueue(c.answer);
        choose(QString::fromLatin1(c.chosen));
        OpenDataSet(commands);
        EXPECT_EQ(openFile(), dir.file(c.opened)) << c.chosen;
        EXPECT_EQ(results.DataFilePath, dir.file(c.opened));
        EXPECT_EQ(messages.shown.size(), c.answer == platform::vbYes ? 1 : 0) << c.chosen;
    }
    // Making notes.dat must not touch the chosen notes.txt.
    EXPECT_EQ(testsupport::ReadAll(dir.file("notes.txt")), "x");
}

TEST_F(DataSetCommandsTest, OpenOfAMissingNameReportsItAndKeepsTheDataSet)
{
    choose(QStringLiteral("nothing.dat"));
    OpenDataSet(commands);
    // A missing .dat name is reported with its full path under the application's title, no file is
    // made and first.dat with its one record stays open.
    EXPECT_EQ(messages.texts(), QStringList{"entry 1 " + dir.file("nothing.dat")});
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Test App"));
    EXPECT_EQ(openFile(), dir.file("first.dat"));
    EXPECT_EQ(app.S().RecordCount, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.file("nothing.dat")));
    EXPECT_EQ(toolbarCleared, 1);
}

TEST_F(DataSetCommandsTest, CreateMakesANewDataSetAndNeverReplacesAFile)
{
    choose(QStringLiteral("fresh"));
    CreateDataSet(commands);
    EXPECT_EQ(dialogTitle, QStringLiteral("Create Data Set"));
    EXPECT_EQ(confirmCaption, QStringLiteral("&Create"));
    EXPECT_EQ(openFile(), dir.file("fresh.dat"));
    EXPECT_TRUE(QFileInfo::exists(dir.file("fresh.dat")));
    EXPECT_TRUE(messages.shown.isEmpty());
    // Create makes fresh.dat and opens it with no message shown and no toolbar clearing.
    EXPECT_EQ(toolbarCleared, 0) << "only Open clears the toolbar";

    const QByteArray before = testsupport::ReadAll(dir.file("first.dat"));
    // Both names map to first.dat, which already exists, so Create refuses with a message and the
    // bytes of first.dat stay exactly as before.
    for (const char *name : {"first", "first.txt"}) {
        messages.shown.clear();
        choose(QString::fromLatin1(name));
        CreateDataSet(commands);
        EXPECT_EQ(messages.texts(), QStringList{"entry 44 " + dir.file("first.dat")}) << name;
        EXPECT_EQ(openFile(), dir.file("fresh.dat")) << "the open data set stays";
    }
    EXPECT_EQ(testsupport::ReadAll(dir.file("first.dat")), before);

    // A cancelled Create leaves fresh.dat open.
    choose({});
    CreateDataSet(commands);
    EXPECT_EQ(openFile(), dir.file("fresh.dat"));
}

TEST_F(DataSetCommandsTest, ANameInAFolderWithADotKeepsItsFolder)
{
    QDir(dir.path()).mkdir("my.folder");
    dialog.setFolder(dir.file("my.folder"));
    choose(QStringLiteral("name"));
    CreateDataSet(commands);
    EXPECT_EQ(openFile(), dir.file("my.folder/name.dat"));
    // A folder name holding a dot must not be read as an extension; otherwise the result would be
    // "my.dat" beside the folder.
    EXPECT_FALSE(QFileInfo::exists(dir.file("my.dat")));
}
