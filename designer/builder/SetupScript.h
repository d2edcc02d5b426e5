#pragma once

#include "designer/model/AppSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace designer {

struct Design;

// What the setup script is written from.
struct SetupScriptInputs {
    QString Name;           // the application's name
    FilePropWindow FileProp; // the version and setup texts, defaults filled in
    QString WebAddress;     // the About box's address, "" for none
    bool HelpFile = false;  // the program has its help file beside it
    QString DesignerFolder; // where the PDF control lies
    QString OutputFolder;   // the full path the setup file is written to
};

// The texts a setup needs: a product name under 3 characters becomes the
// application's name, a version worth 0 becomes "1".
void ApplySetupDefaults(FilePropWindow &fileProp, const QString &name);

// A text for one line of the script: control characters (CR and LF among
// them) dropped, so that no text can add a line of its own.
QString OneLineText(const QString &text);

// The licence or readme text is long enough to be written as a file.
bool SetupTextWritten(const QString &text);

// The script, Windows-1252, every line ended by CR LF.
QByteArray SetupScript(const SetupScriptInputs &inputs);
// The licence or readme file: the text with its line breaks as CR LF and
// none added at its end, Windows-1252.
QByteArray SetupTextFile(const QString &text);

// The setup compiler beside the designer.
QString SetupCompilerPath(const QString &designerFolder);

struct SetupRequest {
    QString Name;
    QString OutputFolder;   // holds <Name>.exe, written by the build
    QString DesignerFolder;
};

struct SetupResult {
    QString SetupFile; // <Name>_Setup.exe, "" when none was made
    QString Message;   // what the author was told, "" when it was made
    QStringList Left;  // the files of the output folder that the step wrote and left there
};

// Writes <Name>.iss (mode 0600, it may hold the setup password) with
// License.txt and Readme.txt beside it, runs the setup compiler in the
// output folder with the script's name as its one argument and waits for
// it. Only when it ended with 0 and left <Name>_Setup.exe does it delete
// the script, the program, its help file and the texts; otherwise they
// stay and the author is told what failed. Where a file that it would
// write already stands, it writes nothing and tells the author: the file
// is not the step's own. The defaults are written back into the design's
// texts.
SetupResult CreateSetupFile(Design &design, const SetupRequest &request);

} // namespace designer
