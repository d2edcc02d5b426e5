/*
 * Tests how the settings file is read at start and written at close, including kept label
 * captions, kept field values and the user table with its passwords. Each test builds an AppRun,
 * calls ReadApplicationSettings, changes something, calls WriteApplicationSettings, and then
 * checks the file through its raw bytes or through a fresh AppRun. ScriptedMessages catches the
 * message boxes, so the tests can count them and read their text. The later tests open two copies
 * on one file, and check that a close merges only its own changes and leaves a damaged or rebuilt
 * file alone.
 */
#include "engine/startup/LoginContext.h"
#include "recordstore/SettingsFile.h"

#include "recordstore/AppTables.h"
#include "recordstore/RecordPage.h"
#include "recordstore/Scramble.h"

#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/MsgBox.h"
#include "platform/Password.h"
#include "tests/recordstore/StoreFixture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace engine;
using namespace recordstore;

namespace {

// One running copy of an application with labels 1 to 7 and field boxes 1
// to 3, of which 2 is "N/A".
struct AppRun {
    // tables and page are declared before context, so member initialisation order builds them
    // before context is constructed from them.
    recordstore::AppTables tables;
    recordstore::MemoryRecordPage page;
    LoginContext context{tables, page};

    AppRun(const QString &settingsPath, const QString &mainPassword = {})
    {
        // The counts are set before sizeTables is called, and indices 1..7 and 1..3 are used
        // throughout the tests.
        tables.LabelCount = 7;
        tables.FieldCount = 3;
        tables.sizeTables();
        // A nonzero FieldNA marks field 2 as the field whose value is kept between runs; field 1,
        // which keeps 0, holds a record's value.
        tables.FieldNA[2] = -1;
        tables.AppTitle = QStringLiteral("App");
        // Message 21 is the prefix of the report shown when the file cannot be read, which the
        // unreadable-file test checks.
        tables.AppMessages[21] = QStringLiteral("Error ");
        page.resize(3, -1, -1, -1, -1, 7);
        // Each label starts as "designed N", so a caption read from the file can be told apart
        // from the design's own.
        for (int i = 1; i <= 7; ++i)
            page.labels[size_t(i)] = QStringLiteral("designed %1").arg(i);
        page.fields[2].text = QStringLiteral("default");
        context.SettingsPath = settingsPath;
        context.MainPassword = mainPassword;
    }

    UserTable &users() { return context.State.Users; }
};

} // namespace

// With no settings file, the design stays as it is. A main password, plain or hashed, creates a
// 10-row user table whose row 0 matches it; with no main password, the table stays empty.
TEST(ApplicationSettings, NoFileLeavesTheDesignAndTheDefinitionsMainPassword)
{
    testsupport::TempDir dir;
    // An older designer's plain main password works as well as a hash.
    const QString hash = platform::HashPassword(QStringLiteral("m"), 10);
    // Both forms must match "m" after the read.
    for (const QString &main : {QStringLiteral("m"), hash}) {
        AppRun run(dir.file("app.cfg"), main);
        ASSERT_TRUE(ReadApplicationSettings(run.context));
        EXPECT_EQ(run.page.labels[6], QStringLiteral("designed 6"));
        EXPECT_EQ(run.page.fields[2].text, QStringLiteral("default"));
        // Creating the table from the main password gives it 10 rows.
        EXPECT_EQ(run.users().rows(), 10);
        EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("m"), run.users().UserPassword[0]));
    }
    AppRun none(dir.file("app.cfg"));
    ASSERT_TRUE(ReadApplicationSettings(none.context));
    // With neither a file nor a main password, the table stays a default-constructed UserTable.
    EXPECT_EQ(none.users(), UserTable{});
}

TEST(ApplicationSettings, CaptionsKeptValuesAndUsersComeBackAtTheNextStart)
{
    testsupport::TempDir dir;
    const QString path = dir.file("app.cfg");
    {
        AppRun run(path, QStringLiteral("main"));
        ASSERT_TRUE(ReadApplicationSettings(run.context));
        run.page.labels[7] = QStringLiteral("Edited caption");
        // Label 3 is not kept between runs: the next start shows "designed 3" again.
        run.page.labels[3] = QStringLiteral("clock, not kept");
        run.page.fields[2].text = QStringLiteral("kept value");
        // Field 1 is not an N/A field, so its value belongs to a record and must never reach the
        // file.
        run.page.fields[1].text = QStringLiteral("a record's value");
        // Growing the table to 12 rows checks that rows beyond the default 10 are both written and
        // read back.
        run.users().resize(12);
        run.users().UserName[11] = QStringLiteral("eleven");
        run.users().UserPassword[11] = platform::HashPassword(QStringLiteral("e"), 10);
        run.users().UserReadOnly[11] = 1;
        ASSERT_TRUE(WriteApplicationSettings(run.context));
    }
    const QByteArray onDisk = testsupport::ReadAll(path);
    // It holds the passwords: its owner and the folder's group only, also
    // where it replaced a file that others could read.
    // 0660 less the user's umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // umask is read by setting it to 0 and restoring it at once. The owner always gets read and
    // write, the group gets each right the mask leaves, and others get none; for example, a mask
    // of 022 leaves group read but not group write.
    QFileDevice::Permissions rights = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                      QFileDevice::WriteUser;
    if (!(mask & 040))
        rights |= QFileDevice::ReadGroup;
    if (!(mask & 020))
        rights |= QFileDevice::WriteGroup;
    EXPECT_EQ(QFile::permissions(path), rights);
    // Opening the file to others, then running a read and write cycle, must narrow its rights back
    // to exactly this set.
    QFile::setPermissions(path, rights | QFileDevice::ReadOther | QFileDevice::WriteOther);
    {
        AppRun again(path, QStringLiteral("main"));
        ASSERT_TRUE(ReadApplicationSettings(again.context));
        ASSERT_TRUE(WriteApplicationSettings(again.context));
    }
    EXPECT_EQ(QFile::permissions(path), rights);
    // Captions are stored through ScrambleText, so the plain text must be absent and its scrambled
    // bytes present. Kept values are stored plain.
    EXPECT_FALSE(onDisk.contains("Edited caption")) << "captions are stored scrambled";
    QByteArray scrambled("Edited caption");
    EXPECT_TRUE(onDisk.contains(recordstore::ScrambleText(scrambled)));
    EXPECT_TRUE(onDisk.contains("kept value"));
    EXPECT_FALSE(onDisk.contains("a record's value"));

    AppRun next(path, QStringLiteral("main"));
    ASSERT_TRUE(ReadApplicationSettings(next.context));
    EXPECT_EQ(next.page.labels[6], QStringLiteral("designed 6"));
    EXPECT_EQ(next.page.labels[7], QStringLiteral("Edited caption"));
    EXPECT_EQ(next.page.labels[3], QStringLiteral("designed 3"));
    EXPECT_EQ(next.page.fields[2].text, QStringLiteral("kept value"));
    EXPECT_EQ(next.page.fields[1].text, QString());
    ASSERT_EQ(next.users().rows(), 12);
    EXPECT_EQ(next.users().UserName[11], QStringLiteral("eleven"));
    EXPECT_EQ(next.users().UserReadOnly[11], 1);
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("e"), next.users().UserPassword[11]));
}

TEST(ApplicationSettings, RowZeroOfTheFileReplacesTheMainPasswordOnlyWhenItHoldsOne)
{
    testsupport::TempDir dir;
    const QString path = dir.file("app.cfg");
    // Each case builds a file by hand with a chosen row 0 in the password column, and names the
    // password that must work afterwards.
    struct Case { QByteArray rowZero; const char *works; int damageReports; };
    const Case cases[] = {
        {QByteArray(), "definition", 0},                        // empty
        {QByteArray("12345"), "definition", 1},                 // not the digit code: damage
        {ScramblePassword(QStringLiteral("file")), "file", 0},  // an older file's code
    };
    for (const Case &c : cases) {
        QByteArray bytes;
        // Each entry is a length byte, a zero byte and then the bytes themselves; for example,
        // "12345" becomes 05 00 followed by its five characters.
        auto counted = [&](const QByteArray &t) { bytes += char(t.size()) + QByteArray(1, '\0') + t; };
        // The layout is ten empty names, then ten passwords with the case's row 0 first, then ten
        // zero read-only flags.
        for (int r = 0; r < 10; ++r)
            counted({});
        counted(c.rowZero);
        for (int r = 1; r < 10; ++r)
            counted({});
        bytes += QByteArray(10, '\0');
        testsupport::WriteAll(path, bytes);

        AppRun run(path, QStringLiteral("definition"));
        // These settings let the hand-built bytes be read as users alone, with no captions or kept
        // values in front of them.
        run.tables.LabelCount = 5; // no kept labels: the file is all users
        run.tables.FieldNA[2] = 0;
        platform::ScriptedMessages messages;
        ASSERT_TRUE(ReadApplicationSettings(run.context));
        // Only "12345", which is not in the digit code, counts as damage and brings a message.
        EXPECT_EQ(messages.shown.size(), c.damageReports) << c.works;
        const QString &kept = run.users().UserPassword[0];
        EXPECT_TRUE(platform::PasswordMatches(QString::fromLatin1(c.works), kept)) << c.works;
    }

    // No main password anywhere: the file's row 0 brings the login.
    AppRun run(path);
    // With no main password from the definition, the password of the file's row 0 becomes the
    // login.
    ASSERT_TRUE(ReadApplicationSettings(run.context));
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("file"), run.users().UserPassword[0]));
}

TEST(ApplicationSettings, OlderDigitCodePasswordsAreWrittenBackAsHashes)
{
    testsupport::TempDir dir;
    const QString path = dir.file("app.cfg");
    SettingsFileData data;
    data.LabelCaptions = {QStringLiteral("a"), QStringLiteral("b")};
    data.KeptValues = {QStringLiteral("v")};
    // An empty table's tail is 10 names and 10 passwords at two bytes each plus 10 flag bytes,
    // which makes 50 bytes to cut.
    QByteArray bytes = WriteSettingsBytes(data);
    // Replace the users with an older file's: names and passwords in the digit code.
    bytes.chop(10 * 2 + 10 * 2 + 10);
    auto counted = [&](const QByteArray &t) { bytes += char(t.size()) + QByteArray(1, '\0') + t; };
    // Row 0's name is also in the digit code, and it reads back as "boss".
    counted(ScramblePassword(QStringLiteral("boss")));
    for (int r = 1; r < 10; ++r)
        counted({});
    // Rows 0 and 1 of the password column are written in the older code.
    counted(ScramblePassword(QStringLiteral("old main")));
    counted(ScramblePassword(QStringLiteral("old user")));
    for (int r = 2; r < 10; ++r)
        counted({});
    bytes += QByteArray(10, '\0');
    testsupport::WriteAll(path, bytes);

    AppRun run(path);
    ASSERT_TRUE(ReadApplicationSettings(run.context));
    EXPECT_EQ(run.users().UserName[0], QStringLiteral("boss"));
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("old user"), run.users().UserPassword[1]));
    // The write must turn both coded passwords into hashes that still match their plain text.
    ASSERT_TRUE(WriteApplicationSettings(run.context));
    const QByteArray rewritten = testsupport::ReadAll(path);
    EXPECT_FALSE(rewritten.contains(ScramblePassword(QStringLiteral("old main"))));
    const UserTable back = ReadSettingsBytes(rewritten, 2).Users;
    EXPECT_TRUE(platform::IsPasswordHash(back.UserPassword[0]));
    EXPECT_TRUE(platform::IsPasswordHash(back.UserPassword[1]));
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("old main"), back.UserPassword[0]));
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("old user"), back.UserPassword[1]));
}

TEST(ApplicationSettings, AReadOnlyFileIsReadAndAFailedWriteIsReported)
{
    testsupport::TempDir dir;
    const QString path = dir.file("app.cfg");
    {
        AppRun run(path);
        run.page.labels[6] = QStringLiteral("saved");
        ASSERT_TRUE(WriteApplicationSettings(run.context));
    }
    // The file is made read-only for owner and group; the start must still read it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    AppRun run(path);
    ASSERT_TRUE(ReadApplicationSettings(run.context));
    EXPECT_EQ(run.page.labels[6], QStringLiteral("saved"));

    // A folder that cannot take the file: reported, and the run goes on.
    testsupport::WriteAll(dir.file("plain"), "x");
    // A plain file named "plain" makes plain/app.cfg impossible to create, so the write fails.
    AppRun nowhere(dir.file("plain/app.cfg"));
    ASSERT_TRUE(ReadApplicationSettings(nowhere.context));
    platform::ScriptedMessages messages;
    EXPECT_FALSE(WriteApplicationSettings(nowhere.context));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(dir.file("plain/app.cfg")));
    // The report's title is the AppTitle that AppRun sets.
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("App"));
}

TEST(ApplicationSettings, AFileThatCannotBeReadEndsTheStartWithTheErrorNumber)
{
    testsupport::TempDir dir;
    // A folder in the file's place cannot be read as a file, so the start ends with a report that
    // begins with message 21.
    QDir(dir.path()).mkdir("app.cfg");
    AppRun run(dir.file("app.cfg"));
    platform::ScriptedMessages messages;
    EXPECT_FALSE(ReadApplicationSettings(run.context));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Error "))) << qPrintable(messages.shown[0].text);
}

TEST(ApplicationSettings, AnotherUsersRunWritesTheTableAsItWasRead)
{
    testsupport::TempDir dir;
    const QString path = dir.file("app.cfg");
    {
        AppRun run(path, QStringLiteral("main"));
        ASSERT_TRUE(ReadApplicationSettings(run.context));
        run.users().UserName[1] = QStringLiteral("ann");
        run.users().UserPassword[1] = platform::HashPassword(QStringLiteral("a"), 10);
        ASSERT_TRUE(WriteApplicationSettings(run.context));
    }
    const UserTable before = ReadSettingsBytes(testsupport::ReadAll(path), 2).Users;

    AppRun run(path, QStringLiteral("main"));
    ASSERT_TRUE(ReadApplicationSettings(run.context));
    // LoginRow 1 together with TableSealed stands for a run handed to user 1; SetPasswords must
    // then leave the table alone and open no editor.
    run.context.State.LoginRow = 1; // as the hand-off leaves another user's run
    run.context.State.TableSealed = true;
    // A zero-delay timer fires once an event loop runs, including inside a modal dialog. If an
    // editor is up, the test records a failure and closes it, so the run cannot hang.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the user editor came up in another user's run";
            editor->done(0);
        }
    });
    guard.start(0);
    SetPasswords(run.context);
    ASSERT_TRUE(WriteApplicationSettings(run.context));
    // The table that is written must equal the one read before this run.
    EXPECT_EQ(ReadSettingsBytes(testsupport::ReadAll(path), 2).Users, before);
}

TEST(ApplicationSettings, ADamagedFileIsReportedKeptBesideAndNeverWrittenFromWhatCouldBeRead)
{
    testsupport::TempDir dir;
    const QString path = dir.file("app.cfg");
    {
        AppRun run(path, QStringLiteral("main"));
        ASSERT_TRUE(ReadApplicationSettings(run.context));
        for (int r = 1; r <= 3; ++r) {
            run.users().UserName[size_t(r)] = QStringLiteral("user%1").arg(r);
            run.users().UserPassword[size_t(r)] = platform::HashPassword(QStringLiteral("p%1").arg(r), 10);
        }
        ASSERT_TRUE(WriteApplicationSettings(run.context));
    }
    QByteArray damaged = testsupport::ReadAll(path);
    // One byte inside the coded form of "user2" is overwritten, so that name no longer reads as
    // the digit code.
    const qsizetype name2 = damaged.indexOf(ScramblePassword(QStringLiteral("user2")));
    ASSERT_GT(name2, 0);
    damaged[name2 + 4] = 'Z';
    testsupport::WriteAll(path, damaged);

    // The second start meets the same damage: it must report it again but not keep a second copy.
    for (int start = 0; start < 2; ++start) {
        platform::ScriptedMessages messages;
        AppRun run(path, QStringLiteral("main"));
        ASSERT_TRUE(ReadApplicationSettings(run.context));
        ASSERT_EQ(messages.shown.size(), 1) << "start " << start;
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("damaged"))) << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains(path + QStringLiteral(".damaged")));
        // Rows 1 and 3 still read back around the damaged row 2.
        EXPECT_EQ(run.users().UserName[1], QStringLiteral("user1"));
        EXPECT_EQ(run.users().UserName[3], QStringLiteral("user3"));
        EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("p3"), run.users().UserPassword[3]));
        ASSERT_TRUE(WriteApplicationSettings(run.context));
        // The close writes nothing over a damaged file.
        EXPECT_EQ(testsupport::ReadAll(path), damaged) << "the close leaves the damaged file as it was";
    }
    EXPECT_EQ(testsupport::ReadAll(path + QStringLiteral(".damaged")), damaged);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".damaged2"))) << "the same damage is kept once";
}

TEST(ApplicationSettings, ClosingTheMainWindowSavesTheRecordThenWritesTheFile)
{
    testsupport::TempDir dir;
    // A record is locked and its text field changed, so the record is dirty when the application
    // closes.
    storetest::StoreInstance app(dir.file("data.dat"));
    app.open(1);
    app.store->LockRecord();
    app.page().fields[storetest::FText].text = QStringLiteral("unsaved");
    ASSERT_NE(app.S().RecordDirty, 0);
    LoginContext context(app.design.tables, app.page());
    context.SettingsPath = dir.file("app.cfg");
    // UnloadApplication must save the dirty record and also write the settings file.
    ASSERT_TRUE(UnloadApplication(context, *app.store));
    EXPECT_EQ(app.S().RecordDirty, 0);
    EXPECT_TRUE(storetest::ReadSlot(dir.file("data.dat"), 1, storetest::StandardLength).startsWith("unsaved"));
    EXPECT_TRUE(QFileInfo::exists(dir.file("app.cfg")));
}

// A file cut inside its read-only flags is damage: reported, and the user
// whose flag was cut stays read-only and is never written back as a
// writer. The report counts the accounts that can log in.
TEST(ApplicationSettings, AFileCutInItsFlagsIsReportedAndKeepsItsReadOnlyUserReadOnly)
{
    testsupport::TempDir dir;
    const QString path = dir.file("app.cfg");
    {
        AppRun run(path, QStringLiteral("main"));
        ASSERT_TRUE(ReadApplicationSettings(run.context));
        UserTable &u = run.users();
        u.UserName[0] = QStringLiteral("boss"); // the login asks for names
        u.UserName[1] = QStringLiteral("ann");
        u.UserPassword[1] = platform::HashPassword(QStringLiteral("a"), 10);
        u.UserName[2] = QStringLiteral("bob"); // no password: cannot log in
        u.UserPassword[3] = platform::HashPassword(QStringLiteral("n"), 10); // no name: cannot log in
        u.UserName[8] = QStringLiteral("clerk");
        u.UserPassword[8] = platform::HashPassword(QStringLiteral("c"), 10);
        u.UserReadOnly[8] = 1;
        ASSERT_TRUE(WriteApplicationSettings(run.context));
    }
    // Each read-only flag is one byte, so cutting 3 bytes loses rows 7 to 9, including clerk's
    // flag in row 8.
    const QByteArray cut = testsupport::ReadAll(path).chopped(3); // the flags of rows 7 to 9
    testsupport::WriteAll(path, cut);

    platform::ScriptedMessages messages;
    AppRun run(path, QStringLiteral("main"));
    ASSERT_TRUE(ReadApplicationSettings(run.context));
    ASSERT_EQ(messages.shown.size(), 1);
    const QString told = messages.shown[0].text;
    EXPECT_TRUE(told.contains(QStringLiteral("damaged"))) << told.toStdString();
    // Logging in needs a name and a password. boss (row 0, with the main password), ann and clerk
    // make 3; bob has no password and row 3 has no name.
    EXPECT_TRUE(told.contains(QStringLiteral(" 3 user accounts"))) << "boss, ann and clerk: " << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\"clerk\""))) << told.toStdString();
    // The flag that was cut off is taken as read-only, never as writer.
    EXPECT_EQ(run.users().UserReadOnly[8], 1);
    EXPECT_EQ(run.users().UserReadOnly[1], 0);
    ASSERT_TRUE(WriteApplicationSettings(run.context));
    // No write goes over the cut file.
    EXPECT_EQ(testsupport::ReadAll(path), cut);
}

namespace {

// A run of the application with the main password "main" that makes its
// changes and closes.
void RunAndClose(const QString &path, const std::function<void(AppRun &)> &change)
{
    // Each step is asserted, so a failed read returns from the helper before change runs.
    AppRun run(path, QStringLiteral("main"));
    ASSERT_TRUE(ReadApplicationSettings(run.context));
    change(run);
    ASSERT_TRUE(WriteApplicationSettings(run.context));
}

// The settings file as a copy that ran meanwhile left it: label 6 and a
// user of its own.
void AnotherCopyCloses(const QString &path, bool changeUsers = true)
{
    // With changeUsers false, the other copy changes only label 6 and writes the users back as it
    // read them.
    RunAndClose(path, [changeUsers](AppRun &other) {
        other.page.labels[6] = QStringLiteral("the other's six");
        if (changeUsers)
            other.users().UserName[2] = QStringLiteral("other");
    });
}

// Records every message as ScriptedMessages does, and whether the lock
// that writers of the settings file take was free while it was up: a box
// shown under it would keep every other copy's close waiting on the user.
class LockWatchingMessages : public platform::ScriptedMessages {
public:
    explicit LockWatchingMessages(QString settings) : m_settings(std::move(settings)) {}
    int show(const QString &text, int style, const QString &title) override
    {
        // The lock is tried with the value 0; an entry of true means no writer held the lock while
        // this box was up.
        lockFree.push_back(platform::FolderLock(m_settings, 0).held());
        return ScriptedMessages::show(text, style, title);
    }
    // There is one entry per shown message, in the order the messages came.
    std::vector<bool> lockFree;

private:
    QString m_settings;
};

} // namespace

// A close never puts its start-time reading over a file that another copy
// wrote since: it writes only what its own user changed, where the file
// still holds there what this copy started with, and says what it could not
// once it has let the file go.
TEST(ApplicationSettings, ACloseMergesOnlyItsOwnChangesIntoANewerFile)
{
    // Each case lists the expected label 6, label 7, kept value and user names 1 and 2 at the next
    // start, and whether the close showed a message.
    struct Case {
        const char *what;
        std::function<void(AppRun &)> change;
        const char *label6, *label7, *kept, *user1, *user2;
        bool told;
    };
    // A change to something the other copy left alone is merged in. A change that clashes with the
    // other copy is dropped with everything else this copy changed, and it is reported.
    const Case cases[] = {
        {"nothing changed", [](AppRun &) {}, "the other's six", "seven", "kept", "", "other", false},
        {"another label and a kept value",
         [](AppRun &a) {
             a.page.labels[7] = QStringLiteral("mine");
             a.page.fields[2].text = QStringLiteral("my value");
         },
         "the other's six", "mine", "my value", "", "other", false},
        {"the label the other changed", [](AppRun &a) { a.page.labels[6] = QStringLiteral("mine"); },
         "the other's six", "seven", "kept", "", "other", true},
        {"the users, which the other changed too", [](AppRun &a) { a.users().UserName[1] = QStringLiteral("mine"); },
         "the other's six", "seven", "kept", "", "other", true},
    };
    for (const Case &c : cases) {
        testsupport::TempDir dir;
        const QString path = dir.file("app.cfg");
        RunAndClose(path, [](AppRun &first) {
            first.page.labels[6] = QStringLiteral("six");
            first.page.labels[7] = QStringLiteral("seven");
            first.page.fields[2].text = QStringLiteral("kept");
        });
        // mine reads the file before the other copy writes, so at close its start-time reading is
        // older than the file.
        AppRun mine(path, QStringLiteral("main"));
        ASSERT_TRUE(ReadApplicationSettings(mine.context));
        AnotherCopyCloses(path);
        const QByteArray theirs = testsupport::ReadAll(path);

        c.change(mine);
        LockWatchingMessages messages(path);
        ASSERT_TRUE(WriteApplicationSettings(mine.context)) << c.what;
        EXPECT_EQ(messages.shown.size(), c.told ? 1 : 0) << c.what;
        // Every message must have come while the lock was free.
        EXPECT_EQ(messages.lockFree, std::vector<bool>(messages.shown.size(), true)) << c.what;
        // On a clash, the file must stay exactly as the other copy left it.
        if (c.told)
            EXPECT_EQ(testsupport::ReadAll(path), theirs) << c.what << ": nothing of this copy's fits";

        AppRun next(path, QStringLiteral("main"));
        ASSERT_TRUE(ReadApplicationSettings(next.context));
        EXPECT_EQ(next.page.labels[6], QString::fromUtf8(c.label6)) << c.what;
        EXPECT_EQ(next.page.labels[7], QString::fromUtf8(c.label7)) << c.what;
        EXPECT_EQ(next.page.fields[2].text, QString::fromUtf8(c.kept)) << c.what;
        EXPECT_EQ(next.users().UserName[1], QString::fromUtf8(c.user1)) << c.what;
        EXPECT_EQ(next.users().UserName[2], QString::fromUtf8(c.user2)) << c.what;
    }
}

// A copy of the earlier program closing after a rebuild: the settings file
// belongs to the new design now. Its captions and kept values never go into
// it (nor into a file the rebuild did not make); an administrator's changes
// to the users do, where the file's users are still those it started with.
TEST(ApplicationSettings, AnEarlierProgramsCloseLeavesTheRebuiltProgramsFile)
{
    // The test runs both with a settings file present when the earlier program starts and without
    // one.
    for (const bool fileAtStart : {true, false}) {
        testsupport::TempDir dir;
        const QString path = dir.file("app.cfg");
        // Rewriting this file later makes the copies started from it behave as an earlier program
        // that has been rebuilt.
        const QString program = dir.file("app.exe");
        testsupport::WriteAll(program, "earlier program");
        if (fileAtStart)
            RunAndClose(path, [](AppRun &) {});
        // Two copies of the earlier program: one closes untouched, one not.
        AppRun idle(path, QStringLiteral("main"));
        // Both copies record the program's path and identity before reading the settings.
        AppRun old(path, QStringLiteral("main"));
        for (AppRun *run : {&idle, &old}) {
            run->context.ProgramPath = program;
            run->context.ProgramIdentity = platform::IdentityOf(program);
            ASSERT_TRUE(ReadApplicationSettings(run->context));
        }

        // Rewriting the program stands for a rebuild, so its identity no longer matches the one
        // recorded at start.
        platform::WriteFileWhole(program, "rebuilt program", true);
        // The copy of the rebuilt program changes label 6 only and leaves the users as they were.
        if (fileAtStart)
            AnotherCopyCloses(path, false); // the rebuild fits the file to the new design
        const QByteArray fitted = fileAtStart ? testsupport::ReadAll(path) : QByteArray();

        {
            platform::ScriptedMessages messages;
            // idle changed nothing, so its close must write no file, not even where none existed,
            // and show no message.
            ASSERT_TRUE(WriteApplicationSettings(idle.context));
            EXPECT_TRUE(messages.shown.isEmpty()) << fileAtStart;
            EXPECT_EQ(QFileInfo::exists(path), fileAtStart) << "a close that changed nothing writes nothing";
            if (fileAtStart)
                EXPECT_EQ(testsupport::ReadAll(path), fitted);
        }

        // A caption change and a user change: the caption must be dropped and the user change
        // kept, because the file's users are still those old started with.
        old.page.labels[7] = QStringLiteral("edited in the earlier program");
        old.users().UserName[1] = QStringLiteral("added by the administrator");
        platform::ScriptedMessages messages;
        ASSERT_TRUE(WriteApplicationSettings(old.context));
        ASSERT_EQ(messages.shown.size(), 1) << fileAtStart;
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("built anew"))) << fileAtStart;

        AppRun rebuilt(path, QStringLiteral("main"));
        ASSERT_TRUE(ReadApplicationSettings(rebuilt.context));
        // Label 6 shows what the rebuilt copy wrote, or the design's own text when there was no
        // file; label 7 never takes the earlier program's caption.
        EXPECT_EQ(rebuilt.page.labels[6], fileAtStart ? QStringLiteral("the other's six") : QStringLiteral("designed 6"));
        EXPECT_EQ(rebuilt.page.labels[7], QStringLiteral("designed 7"));
        EXPECT_EQ(rebuilt.users().UserName[1], QStringLiteral("added by the administrator"));
    }
}
