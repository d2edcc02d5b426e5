#pragma once

#include "platform/Format.h"

#include <QString>

namespace engine {

// The application's names as the command line and the program's own file
// give them.
struct StartNames {
    QString AppName;     // the program's own base name, or the program a command line names
    QString AppFolder;   // the program's folder, ending with "/"
    QString AppBasePath; // AppFolder + AppName; the settings file is AppBasePath + ".cfg"
    QString DefinitionPath; // the program's own file, or AppBasePath + ".exe" for a named one
    bool PasteStart = false; // "-paste": a new record from the clipboard
};

// A command line that names a program file (".exe", any letter case) makes
// that program of the same folder the application, every ".exe" removed and
// the rest kept as written; any other command line leaves the program's own
// name in force.
StartNames NamesFromCommandLine(const QString &programPath, const QString &commandLine);

// The data file to open at start: the command line itself, without double
// quotes, when it names a file with the data extension (letter case
// ignored); otherwise the application name with "." and the extension, the
// file's own name in proper case.
QString StartDataFilePath(const QString &commandLine, const QString &appName, const QString &dataExtension);

using platform::ProperCase;

} // namespace engine
