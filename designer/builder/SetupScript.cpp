/*
 * Makes an installer for a built program. It fills in a default product name and version, writes a
 * setup-compiler script (.iss) and the licence and readme texts beside the program, then runs the
 * compiler under the designer folder and waits for it. Every file is written only where nothing
 * stands. On success the script, the texts this step wrote, the program and its help file are
 * removed, leaving the setup file alone. On failure a message box tells the author, and
 * SetupResult.Left lists what stays in the folder.
 */
#include "designer/builder/SetupScript.h"

#include "designer/model/Design.h"
#include "platform/Codec.h"
#include "platform/MsgBox.h"
#include "platform/NumberReading.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace designer {

namespace {

constexpr int ShortestProductName = 3;
constexpr int ShortestNamedText = 3;   // company and product names written as such
constexpr int ShortestSetupText = 10;  // licence and readme
const QString LicenseFile = QStringLiteral("License.txt");
const QString ReadmeFile = QStringLiteral("Readme.txt");

// Slots of FilePropWindow::Comments that this file reads.
enum Comment : int {
    CompanyText = 0,
    ProductText = 4,
    VersionText = 5,
    PasswordText = 6,
    LicenseText = 7,
    ReadmeText = 8,
};

// A slot the author never filled reads as empty.
QString Text(const FilePropWindow &p, int n)
{
    return n < int(p.Comments.size()) ? p.Comments[size_t(n)] : QString();
}

// A parameter value in double quotes: a double quote in it doubled.
QString Quoted(const QString &text)
{
    // For example, He said "hi" becomes "He said ""hi""".
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A text inside a value where the compiler expands "{...}" constants: a
// brace of its own doubled, so it stands for itself.
QString Literal(const QString &text)
{
    // For example, {app} becomes {{app}, which the compiler shows as the text itself.
    return QString(text).replace(u'{', QStringLiteral("{{"));
}

// A [Setup] directive's value: braces doubled as Literal does, and a value
// that begins or ends with a double quote enclosed in one more pair, since
// the compiler takes one pair around a value away.
QString DirectiveValue(const QString &text)
{
    // For example, "Best" becomes ""Best"", and the compiler's removal of one pair gives back
    // "Best".
    const QString value = Literal(text);
    if (value.startsWith(u'"') || value.endsWith(u'"'))
        return u'"' + value + u'"';
    return value;
}

// Writes the bytes into a file made afresh with the owner's permissions only.
bool WritePrivateFile(const QString &path, const QByteArray &bytes)
{
    // Removing first lets NewOnly open a fresh file with owner-only permissions. A file made
    // between the remove and the open makes the open fail.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    // A short write or a failed flush counts as failure.
    return file.write(bytes) == bytes.size() && file.flush();
}

// Writes a new file; a file of that name, made meanwhile, stays as it is.
bool WriteTextFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // Success rests on the byte count written, with no explicit flush.
    return file.write(bytes) == bytes.size();
}

} // namespace

void ApplySetupDefaults(FilePropWindow &fileProp, const QString &name)
{
    // Grows Comments to cover the readme slot, so the indexing below and in SetupScript stays in
    // range.
    if (fileProp.Comments.size() < size_t(ReadmeText + 1))
        fileProp.Comments.resize(size_t(ReadmeText + 1));
    // A product name of fewer than 3 characters becomes the program's name.
    if (fileProp.Comments[ProductText].size() < ShortestProductName)
        fileProp.Comments[ProductText] = name;
    // A version that Val reads as zero becomes "1".
    if (platform::Val(fileProp.Comments[VersionText]) == 0)
        fileProp.Comments[VersionText] = QStringLiteral("1");
}

QString OneLineText(const QString &text)
{
    QString line = text;
    // Control characters, such as CR, LF and tab, are dropped so a value cannot start a new script
    // line.
    line.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return line;
}

bool SetupTextWritten(const QString &text)
{
    // More than 10 characters, that is 11 or more.
    return text.size() > ShortestSetupText;
}

QByteArray SetupTextFile(const QString &text)
{
    QString crlf = text;
    // Lone CRs and CRLFs first become LF and then every LF becomes CRLF. For example, "a\rb\r\nc"
    // ends as "a\r\nb\r\nc" with no doubled CR.
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(u'\r', u'\n');
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return platform::ToCodePage(crlf);
}

QByteArray SetupScript(const SetupScriptInputs &in)
{
    const FilePropWindow &p = in.FileProp;
    // Braces in the name are doubled, since it stands inside values where the compiler expands
    // constants. OutputBaseFilename takes the undoubled name.
    const QString name = Literal(OneLineText(in.Name));
    const QString product = OneLineText(Text(p, ProductText));
    const QString company = OneLineText(Text(p, CompanyText));
    const QString password = OneLineText(Text(p, PasswordText));
    const QString web = OneLineText(in.WebAddress);

    QStringList lines;
    lines << QStringLiteral("[Setup]");
    // The product name is written as AppName only when longer than 3 characters, but
    // DefaultGroupName below always takes it.
    if (product.size() > ShortestNamedText)
        lines << QStringLiteral("AppName=") + DirectiveValue(product);
    lines << QStringLiteral("AppVersion=") + DirectiveValue(OneLineText(Text(p, VersionText)));
    if (company.size() > ShortestNamedText)
        lines << QStringLiteral("AppPublisher=") + DirectiveValue(company);
    if (!web.isEmpty())
        for (const char *key : {"AppPublisherURL", "AppSupportURL", "AppUpdatesURL"})
            lines << QString::fromLatin1(key) + QLatin1Char('=') + DirectiveValue(QStringLiteral("http://") + web + u'/');
    lines << QStringLiteral("DefaultDirName={pf}\\") + name;
    lines << QStringLiteral("DefaultGroupName=") + DirectiveValue(product);
    lines << QStringLiteral("UninstallDisplayIcon={app}\\") + name + QStringLiteral(".exe");
    if (SetupTextWritten(Text(p, LicenseText)))
        lines << QStringLiteral("LicenseFile=") + LicenseFile;
    if (SetupTextWritten(Text(p, ReadmeText)))
        lines << QStringLiteral("InfoBeforeFile=") + ReadmeFile;
    lines << QStringLiteral("OutputBaseFilename=") + OneLineText(in.Name) + QStringLiteral("_Setup");
    if (!password.isEmpty())
        lines << QStringLiteral("Password=") + password;
    lines << QStringLiteral("Compression=lzma2") << QStringLiteral("SolidCompression=yes");
    lines << QStringLiteral("OutputDir=") + OneLineText(in.OutputFolder);
    lines << QString() << QStringLiteral("[Files]");
    const QString app = QStringLiteral("; DestDir: ") + Quoted(QStringLiteral("{app}"));
    lines << QStringLiteral("Source: ") + Quoted(name + QStringLiteral(".exe")) + app;
    if (in.HelpFile)
        lines << QStringLiteral("Source: ") + Quoted(name + QStringLiteral(".chm")) + app;
    // The control is copied from the designer folder into the system folder, shared and
    // registered, and replaced at restart if in use.
    lines << QStringLiteral("Source: ") + Quoted(OneLineText(in.DesignerFolder) + QStringLiteral("\\Pdf_In_The_Box.ocx")) +
                 QStringLiteral("; DestDir: ") + Quoted(QStringLiteral("{sys}")) +
                 QStringLiteral("; Flags: restartreplace sharedfile regserver");
    lines << QString() << QStringLiteral("[Icons]");
    lines << QStringLiteral("Name: ") + Quoted(QStringLiteral("{group}\\") + name) + QStringLiteral("; Filename: ") +
                 Quoted(QStringLiteral("{app}\\") + name + QStringLiteral(".exe"));
    // The desktop-icon task appears only when DeskIcon is set, and it starts unchecked.
    if (p.DeskIcon != 0) {
        lines << QString() << QStringLiteral("[Tasks]");
        lines << QStringLiteral("Name: ") + Quoted(QStringLiteral("desktopicon")) + QStringLiteral("; Description: ") +
                     Quoted(QStringLiteral("{cm:CreateDesktopIcon}")) + QStringLiteral("; GroupDescription: ") +
                     Quoted(QStringLiteral("{cm:AdditionalIcons}")) + QStringLiteral("; Flags: unchecked");
    }
    QByteArray script;
    for (const QString &line : lines)
        script += platform::ToCodePage(line) + "\r\n";
    return script;
}

QString SetupCompilerPath(const QString &designerFolder)
{
    return QDir(designerFolder).filePath(QStringLiteral("InnoSetup/ISCC.exe"));
}

SetupResult CreateSetupFile(Design &design, const SetupRequest &request)
{
    SetupResult result;
    const QDir out(request.OutputFolder);
    const QString name = request.Name;
    // The defaults are written back into the design itself, not only into this run's inputs.
    ApplySetupDefaults(design.FileProp, name);

    SetupScriptInputs inputs;
    inputs.Name = name;
    inputs.FileProp = design.FileProp;
    inputs.WebAddress = design.Form8.Text6;
    inputs.HelpFile = design.Form8.Check1 != 0;
    inputs.DesignerFolder = request.DesignerFolder;
    // An absolute output folder keeps OutputDir meaningful whatever folder the compiler runs in.
    inputs.OutputFolder = out.absolutePath();

    const QString scriptName = name + QStringLiteral(".iss");
    const QString script = out.filePath(scriptName);
    const QString setupName = name + QStringLiteral("_Setup.exe");
    const FilePropWindow &p = design.FileProp;
    QStringList texts; // the licence and readme files the script names
    if (SetupTextWritten(Text(p, LicenseText)))
        texts << LicenseFile;
    if (SetupTextWritten(Text(p, ReadmeText)))
        texts << ReadmeFile;
    const auto tell = [&result](const QString &message) {
        result.Message = message;
        platform::MsgBox(message, platform::vbOKOnly);
        return result;
    };
    // The script and the texts go only where no file stands: one that this
    // program did not write (the author's own Readme.txt) stays as it is.
    QStringList standing;
    for (const QString &file : QStringList{scriptName} + texts) {
        const QFileInfo there(out.filePath(file));
        // A dangling link counts as standing, so nothing is written through it.
        if (there.exists() || there.isSymLink())
            standing << file;
    }
    // Nothing is written when any of the files stands, so a partial set is never made.
    if (!standing.isEmpty())
        return tell(QStringLiteral("No setup file was made: the setup would write over %1 in %2, which this program "
                                   "did not write. Move %3 elsewhere and build again; the program is in %2.")
                        .arg(standing.join(QStringLiteral(" and ")), out.absolutePath(),
                             standing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")));
    if (!WritePrivateFile(script, SetupScript(inputs)))
        return tell(QStringLiteral("The setup script %1 could not be written; no setup file was made.").arg(script));
    result.Left << scriptName;
    // A text that cannot be written is skipped. Left lists only the texts this step wrote, so only
    // those are removed later.
    for (const QString &file : std::as_const(texts))
        if (WriteTextFile(out.filePath(file), SetupTextFile(Text(p, file == LicenseFile ? LicenseText : ReadmeText))))
            result.Left << file;

    const QString compiler = SetupCompilerPath(request.DesignerFolder);
    const QString kept = QStringLiteral("The program and its setup script are in %1.").arg(out.absolutePath());
    if (!QFileInfo(compiler).isFile())
        return tell(QStringLiteral("No setup file was made: the setup compiler %1 was not found.\n%2").arg(compiler, kept));
    // A compiler that fails may have begun the setup file: it stands with
    // what the step wrote.
    const auto failed = [&](const QString &message) {
        const QFileInfo begun(out.filePath(setupName));
        // A setup file no older than the script is taken as this run's and listed. An older one
        // stays unlisted.
        if (begun.isFile() && begun.lastModified() >= QFileInfo(script).lastModified())
            result.Left << setupName;
        return tell(message);
    };

    // The designer waits, taking no input, until the compiler ends.
    QProcess process;
    process.setWorkingDirectory(out.absolutePath());
    // The compiler's output and errors are discarded.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(compiler, {scriptName});
    // -1 waits without a time limit, here and for the finish.
    if (!process.waitForStarted(-1))
        return failed(QStringLiteral("No setup file was made: the setup compiler %1 could not be started.\n%2")
                          .arg(compiler, kept));
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return failed(QStringLiteral("No setup file was made: the setup compiler %1 stopped abnormally.\n%2")
                          .arg(compiler, kept));
    if (process.exitCode() != 0)
        return failed(QStringLiteral("No setup file was made: the setup compiler %1 ended with exit code %2.\n%3")
                          .arg(compiler)
                          .arg(process.exitCode())
                          .arg(kept));
    const QFileInfo setup(out.filePath(setupName));
    // Even with exit code 0, the setup file must exist and be no older than the script.
    if (!setup.isFile() || setup.lastModified() < QFileInfo(script).lastModified())
        return tell(QStringLiteral("No setup file was made: the setup compiler %1 did not write %2.\n%3")
                        .arg(compiler, setupName, kept));

    // Once the setup file stands, the script, program and help file are removed, along with only
    // those texts this step wrote.
    QFile::remove(script);
    if (inputs.HelpFile)
        QFile::remove(out.filePath(name + QStringLiteral(".chm")));
    QFile::remove(out.filePath(name + QStringLiteral(".exe")));
    for (const QString &file : std::as_const(texts))
        if (result.Left.contains(file))
            QFile::remove(out.filePath(file));
    // On success Left names the setup file alone.
    result.Left = QStringList{setupName};
    result.SetupFile = setup.absoluteFilePath();
    return result;
}

} // namespace designer
