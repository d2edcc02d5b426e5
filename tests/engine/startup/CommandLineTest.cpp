/*
 * Tests the two start-up helpers that turn the program's path and command line into names.
 * NamesFromCommandLine yields the application name, folder, base path, definition path and paste
 * flag. StartDataFilePath picks the data file from the command line or from the application name.
 * Each test runs a table of cases through one call in a loop, and the second test also writes
 * files to a temporary folder, since its result depends on which files exist.
 */
#include "engine/startup/CommandLine.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using engine::NamesFromCommandLine;

TEST(CommandLine, NamesComeFromTheProgramOrANamedProgram)
{
    // One row per case: the program's own path and command line go in, and the other fields are
    // the names and paste flag the call must return.
    struct Case {
        const char *program;
        const char *commandLine;
        const char *appName;
        const char *appFolder;
        const char *definitionPath;
        bool paste;
    };
    // A named program takes its name without the suffix and gets a lower-case ".exe" definition
    // path; "-PASTE" only sets the paste flag; a data-file argument leaves the program's own names
    // in place.
    const Case cases[] = {
        {"/apps/Shop.exe", "", "Shop", "/apps/", "/apps/Shop.exe", false},
        {"/apps/Shop.exe", "Other.EXE", "Other", "/apps/", "/apps/Other.exe", false},
        {"/apps/Shop.exe", "MyApp.EXE", "MyApp", "/apps/", "/apps/MyApp.exe", false},
        {"/apps/Shop.exe", "-PASTE", "Shop", "/apps/", "/apps/Shop.exe", true},
        {"/apps/Shop.exe", "/data/cust.dat", "Shop", "/apps/", "/apps/Shop.exe", false},
        {"/Shop.exe", "", "Shop", "/", "/Shop.exe", false},
        // A program renamed without its suffix still reads its own file.
        {"/apps/shop", "", "shop", "/apps/", "/apps/shop", false},
    };
    for (const Case &c : cases) {
        const engine::StartNames names = NamesFromCommandLine(c.program, c.commandLine);
        EXPECT_EQ(names.AppName, c.appName) << c.commandLine;
        EXPECT_EQ(names.AppFolder, c.appFolder) << c.program;
        // The base path is checked on every case to be exactly the folder followed by the name, so
        // folders keep their trailing slash.
        EXPECT_EQ(names.AppBasePath, names.AppFolder + names.AppName);
        EXPECT_EQ(names.DefinitionPath, c.definitionPath) << c.commandLine;
        EXPECT_EQ(names.PasteStart, c.paste) << c.commandLine;
    }
}

// The command line is a data file only when it ends in the data extension,
// so a program whose own name holds the extension never opens itself.
TEST(CommandLine, DataFileFromTheCommandLineOrTheApplicationName)
{
    struct Case {
        const char *commandLine;
        const char *appName;
        const char *expected;
    };
    // The temporary folder holds the files for the cases whose answer depends on what exists on
    // disk.
    testsupport::TempDir dir;
    const QByteArray app = dir.file("Library loans").toUtf8(), earlier = dir.file("Library Loans.dat").toUtf8();
    const QByteArray both = dir.file("Both loans").toUtf8();
    // Two files differ only in the case of "Loans", so the case for "Both loans" shows that the
    // exact-case file wins when it exists.
    testsupport::WriteAll(dir.file("Both loans.dat"), "new");
    testsupport::WriteAll(dir.file("Both Loans.dat"), "old");
    const QByteArray bothNamed = dir.file("Both loans.dat").toUtf8(), appNamed = app + ".dat";
    // A command line that only contains ".dat" ("/data/cust.dat.bak"), is just ".dat" or is
    // "-paste" falls back to the application name plus ".dat"; surrounding quotes are removed from
    // a real data path.
    const Case cases[] = {
        {"", "Shop", "Shop.dat"},
        {"", "my shop", "my shop.dat"},
        {"\"/data/Cust Files/Cust.DAT\"", "Shop", "/data/Cust Files/Cust.DAT"},
        {"/data/cust.dat.bak", "Shop", "Shop.dat"},
        {"", "update", "update.dat"},
        {"-paste", "shop", "shop.dat"},
        {".dat", "Shop", "Shop.dat"},
        {"", "/apps/sub.dir/SHOP", "/apps/sub.dir/SHOP.dat"},
        {"", app.constData(), appNamed.constData()},
        {"", both.constData(), bothNamed.constData()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(engine::StartDataFilePath(c.commandLine, c.appName, QStringLiteral("dat")), c.expected)
            << c.commandLine << " / " << c.appName;

    // A data file an earlier build named in proper case stays in use.
    testsupport::WriteAll(dir.file("Library Loans.dat"), "records");
    // This runs after the table, where "Library loans" still gave its own exact-case name; now
    // that only "Library Loans.dat" exists, that file is returned.
    EXPECT_EQ(engine::StartDataFilePath(QString(), QString::fromUtf8(app), QStringLiteral("dat")),
              QString::fromUtf8(earlier));
}
