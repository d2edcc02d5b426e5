#pragma once

#include "definition/AppDefinition.h"
#include "designer/builder/SettingsCarry.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace designer {

// The file name in folder, or one differing only in letter case; "" when
// there is none.
QString FileIgnoringCase(const QString &folder, const QString &name);

// The definition of the program name + ".exe" in folder, as an earlier
// build wrote it; nothing when there is none or it cannot be read.
std::optional<definition::AppDefinition> EarlierDefinition(const QString &folder, const QString &name);

// What a rebuild into a folder keeps from the build before it: the data
// file and the settings file beside the program, and the designs they are
// laid out for. These are the earlier program's, unless a build cut short
// left its record (BuildJournal): then each is what that build's step on
// the file had made of it, done or not.
struct EarlierBuild {
    QString DataFile; // the data file's name in the folder, "" when none
    QString SettingsFile; // <name>.cfg when there is one, else ""
    std::optional<definition::AppDefinition> Definition; // the settings file's, when known
    std::optional<definition::AppDefinition> Records;    // the data file's, when known
    bool Unfinished = false; // a build before this one was cut short
    bool UnfinishedUnread = false; // and its record could not be read

    bool KeptAnything() const { return !DataFile.isEmpty() || !SettingsFile.isEmpty(); }
    // One line for the author: what was kept, and that the design's changes
    // show, as far as the settings file could be carried.
    QString Note(SettingsCarry::Outcome settings) const;
};

// Looks at what the build before this one left in folder for the program
// name, whose data files take the extension given; next is the definition
// being built. Reads nothing it cannot and never throws.
EarlierBuild FindEarlierBuild(const QString &folder, const QString &name, const QString &dataExtension,
                              const definition::AppDefinition &next);

} // namespace designer
