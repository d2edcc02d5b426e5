#pragma once

#include "definition/AppDefinition.h"
#include "designer/builder/SettingsCarry.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace designer {

// The file name in folder, or one differing only in letter case; "" when
// there is none.
QString FileIgnoringCase(const QString &folder, const QString &name);

// The definition of the program name + ".exe" in folder, as an earlier
// build wrote it; nothing when there is none or it cannot be read.
std::optional<definition::AppDefinition> EarlierDefinition(const QString &folder, const QString &name);

// What a build cut short had set out to do with the records, as its
// record (BuildJournal) says: the design it converted them to, where the
// earlier files are kept, the parts of either data set, and what it would
// have told of the conversion.
struct CutConversion {
    definition::AppDefinition Next;
    QString KeptSuffix;
    int EarlierParts = 0;
    int NewParts = 0;
    QString Note;
};

// What a rebuild into a folder keeps from the build before it: the data
// file and the settings file beside the program, and the designs they are
// laid out for. These are the earlier program's, unless a build cut short
// left its record (BuildJournal): then the settings file's is what that
// build's step on it had made of it, done or not, and the data file's is
// one of the designs the record names or the program in place's, which
// the data file's own header tells (DataCarry).
struct EarlierBuild {
    QString DataFile; // the data file's name in the folder, "" when none
    QString SettingsFile; // <name>.cfg when there is one, else ""
    std::optional<definition::AppDefinition> Definition; // the settings file's, when known
    // The designs the data file may be laid out for, the likeliest first;
    // empty when none could be read.
    std::vector<definition::AppDefinition> RecordsDesigns;
    std::optional<CutConversion> Cut; // the conversion of a build cut short
    bool Unfinished = false; // a build before this one was cut short
    bool UnfinishedUnread = false; // and its record could not be read

    bool KeptAnything() const { return !DataFile.isEmpty() || !SettingsFile.isEmpty(); }
    // One line for the author: what was kept, and that the design's changes
    // show, as far as the settings file could be carried and the records
    // brought to the new design (recordsLeft: they could not be).
    QString Note(SettingsCarry::Outcome settings, bool recordsLeft = false) const;
};

// Looks at what the build before this one left in folder for the program
// name, whose data files take the extension given; next is the definition
// being built. Reads nothing it cannot and never throws.
EarlierBuild FindEarlierBuild(const QString &folder, const QString &name, const QString &dataExtension,
                              const definition::AppDefinition &next);

} // namespace designer
