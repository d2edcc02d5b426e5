#include "engine/startup/LoginContext.h"
#include "recordstore/SettingsFile.h"

#include "recordstore/AppTables.h"
#include "recordstore/RecordPage.h"
#include "recordstore/Scramble.h"

#include "platform/MsgBox.h"
#include "platform/Password.h"
#include "tests/recordstore/StoreFixture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace engine;
using namespace recordstore;

namespace {

// One running copy of an application with labels 1 to 7 and field boxes 1
// to 3, of which 2 is "N/A".
struct AppRun {
    recordstore::AppTables tables;
    recordstore::MemoryRecordPage page;
    LoginContext context{tables, page};

    AppRun(const QString &settingsPath, const QString &mainPassword = {})
    {
        tables.LabelCount = 7;
        tables.FieldCount = 3;
        tables.sizeTables();
        tables.FieldNA[2] = -1;
        tables.AppTitle = QStringLiteral("App");
        tables.AppMessages[21] = QStringLiteral("Error ");
        page.resize(3, -1, -1, -1, -1, 7);
        for (int i = 1; i <= 7; ++i)
            page.labels[size_t(i)] = QStringLiteral("designed %1").arg(i);
        page.fields[2].text = QStringLiteral("default");
        context.SettingsPath = settingsPath;
        context.MainPassword = mainPassword;
    }

    UserTable &users() { return context.State.Users; }
};

} // namespace

TEST(ApplicationSettings, NoFileLeavesTheDesignAndTheDefinitionsMainPassword)
{
    testsupport::TempDir dir;
    // An older designer's plain main password works as well as a hash.
    const QString hash = platform::HashPassword(QStringLiteral("m"), 10);
    for (const QString &main : {QStringLiteral("m"), hash}) {
        AppRun run(dir.file("app.cfg"), main);
        ASSERT_TRUE(ReadApplicationSettings(run.context));
        EXPECT_EQ(run.page.labels[6], QStringLiteral("designed 6"));
        EXPECT_EQ(run.page.fields[2].text, QStringLiteral("default"));
        EXPECT_EQ(run.users().rows(), 10);
        EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("m"), run.users().UserPassword[0]));
    }
    AppRun none(dir.file("app.cfg"));
    ASSERT_TRUE(ReadApplicationSettings(none.context));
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
        run.page.labels[3] = QStringLiteral("clock, not kept");
        run.page.fields[2].text = QStringLiteral("kept value");
        run.page.fields[1].text = QStringLiteral("a record's value");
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
    QFileDevice::Permissions rights = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                      QFileDevice::WriteUser;
    if (!(mask & 040))
        rights |= QFileDevice::ReadGroup;
    if (!(mask & 020))
        rights |= QFileDevice::WriteGroup;
    EXPECT_EQ(QFile::permissions(path), rights);
    QFile::setPermissions(path, rights | QFileDevice::ReadOther | QFileDevice::WriteOther);
    {
        AppRun again(path, QStringLiteral("main"));
        ASSERT_TRUE(ReadApplicationSettings(again.context));
        ASSERT_TRUE(WriteApplicationSettings(again.context));
    }
    EXPECT_EQ(QFile::permissions(path), rights);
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
    struct Case { QByteArray rowZero; const char *works; int damageReports; };
    const Case cases[] = {
        {QByteArray(), "definition", 0},                        // empty
        {QByteArray("12345"), "definition", 1},                 // not the digit code: damage
        {ScramblePassword(QStringLiteral("file")), "file", 0},  // an older file's code
    };
    for (const Case &c : cases) {
        QByteArray bytes;
        auto counted = [&](const QByteArray &t) { bytes += char(t.size()) + QByteArray(1, '\0') + t; };
        for (int r = 0; r < 10; ++r)
            counted({});
        counted(c.rowZero);
        for (int r = 1; r < 10; ++r)
            counted({});
        bytes += QByteArray(10, '\0');
        testsupport::WriteAll(path, bytes);

        AppRun run(path, QStringLiteral("definition"));
        run.tables.LabelCount = 5; // no kept labels: the file is all users
        run.tables.FieldNA[2] = 0;
        platform::ScriptedMessages messages;
        ASSERT_TRUE(ReadApplicationSettings(run.context));
        EXPECT_EQ(messages.shown.size(), c.damageReports) << c.works;
        const QString &kept = run.users().UserPassword[0];
        EXPECT_TRUE(platform::PasswordMatches(QString::fromLatin1(c.works), kept)) << c.works;
    }

    // No main password anywhere: the file's row 0 brings the login.
    AppRun run(path);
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
    QByteArray bytes = WriteSettingsBytes(data);
    // Replace the users with an older file's: names and passwords in the digit code.
    bytes.chop(10 * 2 + 10 * 2 + 10);
    auto counted = [&](const QByteArray &t) { bytes += char(t.size()) + QByteArray(1, '\0') + t; };
    counted(ScramblePassword(QStringLiteral("boss")));
    for (int r = 1; r < 10; ++r)
        counted({});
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
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    AppRun run(path);
    ASSERT_TRUE(ReadApplicationSettings(run.context));
    EXPECT_EQ(run.page.labels[6], QStringLiteral("saved"));

    // A folder that cannot take the file: reported, and the run goes on.
    testsupport::WriteAll(dir.file("plain"), "x");
    run.context.SettingsPath = dir.file("plain/app.cfg");
    platform::ScriptedMessages messages;
    EXPECT_FALSE(WriteApplicationSettings(run.context));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(dir.file("plain/app.cfg")));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("App"));
}

TEST(ApplicationSettings, AFileThatCannotBeReadEndsTheStartWithTheErrorNumber)
{
    testsupport::TempDir dir;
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
    run.context.State.LoginRow = 1; // as the hand-off leaves another user's run
    run.context.State.TableSealed = true;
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
    const qsizetype name2 = damaged.indexOf(ScramblePassword(QStringLiteral("user2")));
    ASSERT_GT(name2, 0);
    damaged[name2 + 4] = 'Z';
    testsupport::WriteAll(path, damaged);

    for (int start = 0; start < 2; ++start) {
        platform::ScriptedMessages messages;
        AppRun run(path, QStringLiteral("main"));
        ASSERT_TRUE(ReadApplicationSettings(run.context));
        ASSERT_EQ(messages.shown.size(), 1) << "start " << start;
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("damaged"))) << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains(path + QStringLiteral(".damaged")));
        EXPECT_EQ(run.users().UserName[1], QStringLiteral("user1"));
        EXPECT_EQ(run.users().UserName[3], QStringLiteral("user3"));
        EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("p3"), run.users().UserPassword[3]));
        ASSERT_TRUE(WriteApplicationSettings(run.context));
        EXPECT_EQ(testsupport::ReadAll(path), damaged) << "the close leaves the damaged file as it was";
    }
    EXPECT_EQ(testsupport::ReadAll(path + QStringLiteral(".damaged")), damaged);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".damaged2"))) << "the same damage is kept once";
}

TEST(ApplicationSettings, ClosingTheMainWindowSavesTheRecordThenWritesTheFile)
{
    testsupport::TempDir dir;
    storetest::StoreInstance app(dir.file("data.dat"));
    app.open(1);
    app.store->LockRecord();
    app.page().fields[storetest::FText].text = QStringLiteral("unsaved");
    ASSERT_NE(app.S().RecordDirty, 0);
    LoginContext context(app.design.tables, app.page());
    context.SettingsPath = dir.file("app.cfg");
    ASSERT_TRUE(UnloadApplication(context, *app.store));
    EXPECT_EQ(app.S().RecordDirty, 0);
    EXPECT_TRUE(storetest::ReadSlot(dir.file("data.dat"), 1, storetest::StandardLength).startsWith("unsaved"));
    EXPECT_TRUE(QFileInfo::exists(dir.file("app.cfg")));
}
