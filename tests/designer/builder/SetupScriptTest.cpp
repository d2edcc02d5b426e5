// The setup step of a normal build: the script byte for byte, the texts
// beside it, the defaults written back, and the compiler run through
// stand-in scripts that make a setup file or fail.

#include "designer/builder/CompileApp.h"
#include "designer/builder/SetupScript.h"
#include "platform/MsgBox.h"
#include "tests/designer/builder/BuilderFixtures.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

using namespace designer;

namespace {

SetupScriptInputs BaseInputs()
{
    // Comments 6 to 8 (password, licence, readme) stay empty. HelpFile adds the .chm line, and
    // OutputFolder appears unchanged as OutputDir.
    SetupScriptInputs in;
    in.Name = "Stock";
    in.FileProp.Comments = {"Acme Ltd", "", "", "", "Stock Keeper", "2.1", "", "", ""};
    in.WebAddress = "acme.example";
    in.HelpFile = true;
    in.DesignerFolder = "/opt/fc";
    in.OutputFolder = "/work/out/Stock";
    return in;
}

// Every line, the last one included, ends in CR LF. The text is converted to Latin-1.
QByteArray Lines(const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines)
        text += line.toLatin1() + "\r\n";
    return text;
}

// The expected [Files] and [Icons] lines for "Stock" with a help file. The first, empty line
// separates them from the [Setup] lines.
const QStringList Files = {
    "",
    "[Files]",
    "Source: \"Stock.exe\"; DestDir: \"{app}\"",
    "Source: \"Stock.chm\"; DestDir: \"{app}\"",
    "Source: \"/opt/fc\\Pdf_In_The_Box.ocx\"; DestDir: \"{sys}\"; Flags: restartreplace sharedfile regserver",
    "",
    "[Icons]",
    "Name: \"{group}\\Stock\"; Filename: \"{app}\\Stock.exe\"",
};

// A stand-in for the setup compiler: a shell script at the path the
// designer looks in.
void StandInCompiler(const QString &designerFolder, const QByteArray &body)
{
    QDir().mkpath(designerFolder + "/InnoSetup");
    const QString path = SetupCompilerPath(designerFolder);
    testsupport::WriteAll(path, "#!/bin/sh\n" + body);
    // The script gets owner read, write and execute, so the build can run it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST(SetupScript, LinesFollowTheTextsAndOptions)
{
    // The order for BaseInputs. The cases refer to these lines by index: 1 is AppName, 4 to 6 are
    // the URLs, 8 is DefaultGroupName and 9 is UninstallDisplayIcon.
    const QStringList head = {"[Setup]", "AppName=Stock Keeper", "AppVersion=2.1", "AppPublisher=Acme Ltd",
                              "AppPublisherURL=http://acme.example/", "AppSupportURL=http://acme.example/",
                              "AppUpdatesURL=http://acme.example/", "DefaultDirName={pf}\\Stock",
                              "DefaultGroupName=Stock Keeper", "UninstallDisplayIcon={app}\\Stock.exe"};
    const QStringList tail = {"OutputBaseFilename=Stock_Setup", "Compression=lzma2", "SolidCompression=yes",
                              "OutputDir=/work/out/Stock"};
    // The [Tasks] lines come after the Files lines when the desktop icon is asked for.
    const QStringList tasks = {"", "[Tasks]",
                               "Name: \"desktopicon\"; Description: \"{cm:CreateDesktopIcon}\"; GroupDescription: "
                               "\"{cm:AdditionalIcons}\"; Flags: unchecked"};

    // For a 3-character product, the AppName line is dropped while DefaultGroupName still takes
    // the name. In the last case, CR LF is removed, so "[Run]" stays inside the AppPublisher value
    // and starts no section.
    const struct {
        const char *what;
        std::function<void(SetupScriptInputs &)> change;
        QStringList lines;
    } cases[] = {
        {"every text", [](SetupScriptInputs &) {}, head + tail + Files},
        {"a product name of 3 characters",
         [](SetupScriptInputs &in) { in.FileProp.Comments[4] = "Stk"; },
         QStringList{head[0]} + head.mid(2, 6) + QStringList{"DefaultGroupName=Stk", head[9]} + tail + Files},
        {"a licence of 10 characters, a readme of 11, a password",
         [](SetupScriptInputs &in) {
             // Ten characters are too few for the licence, so no LicenseFile line is written.
             in.FileProp.Comments[7] = "0123456789";
             // Eleven characters are enough for the readme, so InfoBeforeFile=Readme.txt goes just
             // before OutputBaseFilename.
             in.FileProp.Comments[8] = "Read me now";
             // The line break is removed, and Password=secret follows OutputBaseFilename.
             in.FileProp.Comments[6] = "se\ncret";
         },
         head + QStringList{"InfoBeforeFile=Readme.txt", tail[0], "Password=secret"} + tail.mid(1) + Files},
        {"no web address, no help file",
         [](SetupScriptInputs &in) {
             // Without a web address, the three URL lines (head 4 to 6) disappear.
             in.WebAddress.clear();
             // Without a help file, the Stock.chm line (Files[3]) disappears.
             in.HelpFile = false;
         },
         head.mid(0, 4) + head.mid(7) + tail + Files.mid(0, 3) + Files.mid(4)},
        {"the desktop icon", [](SetupScriptInputs &in) { in.FileProp.DeskIcon = 1; }, head + tail + Files + tasks},
        {"a text that tries to add a line",
         [](SetupScriptInputs &in) { in.FileProp.Comments[0] = "Acme Ltd\r\n[Run]"; },
         head.mid(0, 3) + QStringList{"AppPublisher=Acme Ltd[Run]"} + head.mid(4) + tail + Files},
    };
    for (const auto &c : cases) {
        // Each case starts from fresh inputs.
        SetupScriptInputs in = BaseInputs();
        c.change(in);
        EXPECT_EQ(QString::fromLatin1(SetupScript(in)), QString::fromLatin1(Lines(c.lines))) << c.what;
    }

    SetupScriptInputs accented = BaseInputs();
    accented.FileProp.Comments[0] = QStringLiteral("Caf\u00e9 \u20ac");
    // é becomes byte 0xE9 and € becomes byte 0x80.
    EXPECT_TRUE(SetupScript(accented).contains("AppPublisher=Caf\xe9 \x80\r\n")) << "Windows-1252";
    // A lone LF becomes CR LF, an existing CR LF is left as it is, and the text gets no trailing
    // break.
    EXPECT_EQ(SetupTextFile("one\ntwo\r\nthree"), "one\r\ntwo\r\nthree") << "no line break added";
}

// The script compiler reads a double quote in a quoted value, and a brace
// wherever it expands constants, as the start of something else: a name
// holding them has them doubled there, and the script keeps its lines.
TEST(SetupScript, QuotesAndBracesOfTheNameAreDoubled)
{
    const struct {
        // unquoted has only its braces doubled, quoted has both quotes and braces doubled, and
        // product has only its braces doubled. OutputBaseFilename takes the name unchanged. In the
        // third case, undoubled, the name would close the quoted Source value and add a Flags key.
        QString name, unquoted, quoted, product;
    } cases[] = {
        {"My\"App", "My\"App", "My\"\"App", "My\"App Keeper"},
        {"Ev{il}App", "Ev{{il}App", "Ev{{il}App", "Ev{{il}App Keeper"},
        {"{app}\"; Flags: x", "{{app}\"; Flags: x", "{{app}\"\"; Flags: x", "{{app}\"; Flags: x Keeper"},
    };
    for (const auto &c : cases) {
        SetupScriptInputs in = BaseInputs();
        in.Name = c.name;
        in.FileProp.Comments[4] = c.name + " Keeper";
        const QStringList lines = {
            "[Setup]", "AppName=" + c.product, "AppVersion=2.1", "AppPublisher=Acme Ltd",
            "AppPublisherURL=http://acme.example/", "AppSupportURL=http://acme.example/",
            "AppUpdatesURL=http://acme.example/", "DefaultDirName={pf}\\" + c.unquoted,
            "DefaultGroupName=" + c.product, "UninstallDisplayIcon={app}\\" + c.unquoted + ".exe",
            "OutputBaseFilename=" + c.name + "_Setup", "Compression=lzma2", "SolidCompression=yes",
            "OutputDir=/work/out/Stock", "", "[Files]",
            "Source: \"" + c.quoted + ".exe\"; DestDir: \"{app}\"",
            "Source: \"" + c.quoted + ".chm\"; DestDir: \"{app}\"",
            "Source: \"/opt/fc\\Pdf_In_The_Box.ocx\"; DestDir: \"{sys}\"; Flags: restartreplace sharedfile regserver",
            "", "[Icons]",
            "Name: \"{group}\\" + c.quoted + "\"; Filename: \"{app}\\" + c.quoted + ".exe\""};
        EXPECT_EQ(QString::fromLatin1(SetupScript(in)), QString::fromLatin1(Lines(lines))) << c.name.toStdString();
    }
}

// The company, version and web address stand in [Setup] values, where the
// compiler expands "{...}" and takes a pair of quotes around a value away.
TEST(SetupScript, SetupValuesKeepTheirBracesAndQuotes)
{
    const struct {
        int comment; // -1: the web address
        QString text, key, written;
    } cases[] = {
        {0, "{sys}\\Acme", "AppPublisher=", "{{sys}\\Acme"},
        {0, "\"Acme\"", "AppPublisher=", "\"\"Acme\"\""},
        {0, "\"Acme Ltd", "AppPublisher=", "\"\"Acme Ltd\""},
        {5, "2.{#Ver}", "AppVersion=", "2.{{#Ver}"},
        {5, "\"2.1\"", "AppVersion=", "\"\"2.1\"\""},
        {4, "\"Stock\"", "AppName=", "\"\"Stock\"\""},
        {-1, "acme.example/{tmp}", "AppPublisherURL=", "http://acme.example/{{tmp}/"},
    };
    for (const auto &c : cases) {
        SetupScriptInputs in = BaseInputs();
        if (c.comment < 0)
            in.WebAddress = c.text;
        else
            in.FileProp.Comments[size_t(c.comment)] = c.text;
        // The script is split into lines, so each match has to be a whole line.
        const QStringList lines = QString::fromLatin1(SetupScript(in)).split("\r\n");
        EXPECT_TRUE(lines.contains(c.key + c.written)) << c.text.toStdString() << "\n"
                                                       << lines.join('\n').toStdString();
    }
}

TEST(SetupScript, DefaultsFillAShortProductNameAndAVersionWorthNothing)
{
    const struct {
        const char *product, *version;
        const char *product2, *version2;
    } cases[] = {
        {"", "", "Stock", "1"},        {"ab", "0.0", "Stock", "1"},   {"abc", "v2", "abc", "1"},
        {"Stock Keeper", "2.1", "Stock Keeper", "2.1"}, {"x", " 0.5beta", "Stock", " 0.5beta"},
    };
    for (const auto &c : cases) {
        FilePropWindow p;
        p.Comments[4] = c.product;
        p.Comments[5] = c.version;
        // Changes the texts in place, with "Stock" as the fallback name.
        ApplySetupDefaults(p, "Stock");
        EXPECT_EQ(p.Comments[4], c.product2) << c.product;
        EXPECT_EQ(p.Comments[5], c.version2) << c.version;
    }
}

class SetupStep : public ::testing::Test {
protected:
    // dir is declared before design, so it exists when design is built from dir.file("").
    SetupStep() : design(buildertest::EveryKindDesign(dir.file(""))) {}

    BuildResult Build(bool createSetup = true)
    {
        BuildRequest request;
        request.Folder = dir.file("out");
        request.Name = "Stock";
        request.ProgressStep = [] {};
        request.CreateSetup = createSetup;
        // The build looks for the setup compiler under this folder.
        request.DesignerFolder = dir.file("designer");
        // The build is given an output folder that already exists. It writes into a subfolder
        // named after the program, out/Stock.
        QDir().mkpath(request.Folder);
        return CompileApp(design, request);
    }

    QStringList Left() const
    {
        // Lists only file names, sorted, so comparisons do not depend on the order the directory
        // returns them in.
        QStringList files = QDir(dir.file("out/Stock")).entryList(QDir::Files);
        files.sort();
        return files;
    }

    testsupport::TempDir dir;
    Design design;
    platform::ScriptedMessages messages;
};

TEST_F(SetupStep, TheCompilerRunsInTheOutputFolderAndOnlyItsSetupFileRemains)
{
    // A 2-character product and an empty version make the build fill in the defaults.
    design.FileProp.Comments[4] = "St";
    design.FileProp.Comments[5] = "";
    design.FileProp.Comments[6] = "pw";
    design.FileProp.Comments[7] = "Licence text\r\nsecond line";
    design.FileProp.Comments[8] = "short";
    // It keeps what it was given, then makes the setup file.
    StandInCompiler(dir.file("designer"),
                    "echo \"$#:$1:$(pwd)\" > ../args.txt\ncp \"$1\" ../script.iss\ncp License.txt ../license.txt\n"
                    "echo setup > Stock_Setup.exe\n");
    const BuildResult r = Build();
    ASSERT_EQ(r.Outcome, BuildOutcome::Built);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(r.SetupFile, QDir(dir.file("out/Stock")).absoluteFilePath("Stock_Setup.exe"));
    // Stock.exe, Stock.iss and License.txt are all deleted once the setup file exists.
    EXPECT_EQ(Left(), QStringList{"Stock_Setup.exe"});
    // The compiler gets one argument, the bare name Stock.iss, and runs in out/Stock. pwd resolves
    // links, so the expected path is the canonical one.
    EXPECT_EQ(testsupport::ReadAll(dir.file("out/args.txt")),
              "1:Stock.iss:" + QDir(dir.file("out/Stock")).canonicalPath().toUtf8() + "\n");
    const QByteArray script = testsupport::ReadAll(dir.file("out/script.iss"));
    EXPECT_TRUE(script.contains("\r\nDefaultGroupName=Stock\r\n")) << script.toStdString();
    EXPECT_TRUE(script.contains("\r\nAppVersion=1\r\n"));
    EXPECT_TRUE(script.contains("\r\nLicenseFile=License.txt\r\n"));
    // A 5-character readme writes no InfoBeforeFile line.
    EXPECT_FALSE(script.contains("InfoBeforeFile"));
    EXPECT_EQ(testsupport::ReadAll(dir.file("out/license.txt")), "Licence text\r\nsecond line");
    // The filled-in defaults end up in the design itself.
    EXPECT_EQ(design.FileProp.Comments[4], "Stock") << "the defaults are kept";
    EXPECT_EQ(design.FileProp.Comments[5], "1");
}

TEST_F(SetupStep, AFailedOrMissingCompilerLeavesTheProgramAndSaysWhy)
{
    design.FileProp.Comments[6] = "secret";
    design.FileProp.Comments[8] = "Readme text, long enough";
    // No compiler script exists yet in the designer folder.
    BuildResult r = Build();
    ASSERT_EQ(r.Outcome, BuildOutcome::Built);
    EXPECT_TRUE(r.SetupFile.isEmpty());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("ISCC.exe was not found")) << messages.texts()[0].toStdString();
    // When the setup step fails, the script and readme stay beside the program.
    EXPECT_EQ(Left(), (QStringList{"Readme.txt", "Stock.exe", "Stock.iss"}));
    // Masking with 0x7777 keeps every permission bit. Only the owner and the user may read and
    // write, and there is nothing for the group or others.
    EXPECT_EQ(QFileInfo(dir.file("out/Stock/Stock.iss")).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
        << "the script holds the setup password";

    // One that fails after writing something of a setup file.
    StandInCompiler(dir.file("designer"), "echo partial > Stock_Setup.exe\nexit 3\n");
    // Clearing the shown messages makes each build's message count start at zero.
    messages.shown.clear();
    r = Build();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("exit code 3")) << messages.texts()[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.file("out/Stock/Stock.exe")));
    EXPECT_TRUE(QFileInfo::exists(dir.file("out/Stock/Stock.iss")));

    // One that ends well without making the setup file.
    StandInCompiler(dir.file("designer"), "exit 0\n");
    messages.shown.clear();
    r = Build();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("did not write Stock_Setup.exe")) << messages.texts()[0].toStdString();
    // Stock_Setup.exe is gone, including the partial one the failing run before wrote.
    EXPECT_EQ(Left(), (QStringList{"Readme.txt", "Stock.exe", "Stock.iss"}));

    // A build without a setup file deletes what the failed step left.
    messages.shown.clear();
    // With no setup asked for, the build leaves only the program.
    ASSERT_EQ(Build(false).Outcome, BuildOutcome::Built);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(Left(), QStringList{"Stock.exe"});
}

// The author's own License.txt and Readme.txt in the output folder: a setup
// that names no such text leaves them and deletes only what it wrote; one
// that would write over them writes nothing, says so, and leaves the
// program.
TEST_F(SetupStep, TheAuthorsOwnTextsStay)
{
    QDir().mkpath(dir.file("out/Stock"));
    const QStringList own = {"License.txt", "Readme.txt"};
    for (const QString &f : own)
        testsupport::WriteAll(dir.file("out/Stock/" + f), "the author's " + f.toUtf8());
    const auto unchanged = [&] {
        for (const QString &f : own)
            EXPECT_EQ(testsupport::ReadAll(dir.file("out/Stock/" + f)), "the author's " + f.toUtf8()) << f.toStdString();
    };
    // The script appends to ran.txt, so the file shows how many times it ran.
    StandInCompiler(dir.file("designer"), "echo ran >> ../ran.txt\necho setup > Stock_Setup.exe\n");
    // A 5-character licence and an empty readme mean the setup writes neither text.
    design.FileProp.Comments[7] = "short";
    design.FileProp.Comments[8] = "";
    BuildResult r = Build();
    EXPECT_FALSE(r.SetupFile.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    // The program and script are deleted after the setup, while the author's two files stay.
    EXPECT_EQ(Left(), (QStringList{"License.txt", "Readme.txt", "Stock_Setup.exe"}));
    unchanged();

    design.FileProp.Comments[7] = "Licence text, long enough";
    design.FileProp.Comments[8] = "Readme text, long enough";
    // Both texts are now long enough to be written, which would write over the author's files.
    r = Build();
    EXPECT_TRUE(r.SetupFile.isEmpty());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("No setup file was made: the setup would write over License.txt and "
                                               "Readme.txt in "))
        << messages.texts()[0].toStdString();
    // The program stays, and no script or setup file is left.
    EXPECT_EQ(Left(), (QStringList{"License.txt", "Readme.txt", "Stock.exe"}));
    EXPECT_EQ(testsupport::ReadAll(dir.file("out/ran.txt")), "ran\n") << "the compiler ran for the first setup only";
    unchanged();
}

TEST_F(SetupStep, TheTestBuildMakesNoSetupFile)
{
    // If the compiler ran, it would leave ran.txt in out.
    StandInCompiler(dir.file("designer"), "echo ran > ../ran.txt\n");
    BuildRequest request;
    // A test build ignores CreateSetup.
    request.Test = true;
    request.Folder = dir.file("out");
    request.Name = TestAppName;
    request.ProgressStep = [] {};
    request.CreateSetup = true;
    request.DesignerFolder = dir.file("designer");
    QDir().mkpath(request.Folder);
    ASSERT_EQ(CompileApp(design, request).Outcome, BuildOutcome::Built);
    // The compiler never ran, and no setup script was written for the test program.
    EXPECT_FALSE(QFileInfo::exists(dir.file("out/ran.txt")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("out/Test/Test.iss")));
}
