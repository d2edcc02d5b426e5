#pragma once

#include "definition/AppDefinition.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace designer {

// What a build that carries records or settings over writes beside the
// program before its first step (definition::UnfinishedBuildPath), and
// removes once its last is done. Each step tells by the files themselves
// whether it was done: the data file and its parts name the layout they
// hold in their slot 0, the settings file holds the items the carry wrote.
// The program is written by every build anew. The file, little-endian:
//
//   offset  size  meaning
//   0       16    "Formacet build 2", the mark and its version
//   16      ...   eight parts, each a 32-bit length n and n bytes:
//                 1 the definition the settings file is laid out for
//                 2 the settings carry's digest of the items it writes
//                 3 the definition the data file is laid out for;
//                   n = 0xFFFFFFFF: the same as part 1
//                 4 the definition the build puts in place
//                 5 the data file the build converts: its device and
//                   inode (64 bits each) before, then its bare name
//                   (UTF-8)
//                 6 the conversion's files: the highest part number of
//                   the earlier data set and of the new one (32 bits
//                   each), then the suffix the earlier files are kept
//                   under (UTF-8)
//                 7 what the build tells of the conversion (UTF-8), told
//                   by the build that finds it done
//                 8 more definitions the data file may be laid out for,
//                   each a 32-bit length and its bytes
//
// A part of length 0 is absent: no readable definition, no carry done, no
// conversion. A definition is kept as a program is (definition::
// ReadDefinition reads it), over a small image of its own, without the
// picture files it carries, which no carry reads. A record of version 1
// ("Formacet build 1") holds parts 1 to 5 alone.
struct BuildJournal {
    std::optional<definition::AppDefinition> SettingsLayout;
    QByteArray CarriedSettings; // SettingsItemsDigest of the file the carry writes
    std::optional<definition::AppDefinition> RecordsLayout;
    std::optional<definition::AppDefinition> Next;
    quint64 DataDevice = 0;
    quint64 DataInode = 0;
    QString DataFile; // bare name; "" when the build converts no records
    // The conversion's files; KeptSuffix "" when the build converts none.
    int EarlierParts = 0;
    int NewParts = 0;
    QString KeptSuffix;
    QString RecordsNote;
    // Designs the data file may be laid out for besides RecordsLayout: those
    // a build tried in vain, kept for the next.
    std::vector<definition::AppDefinition> OtherLayouts;
};

// The most bytes a record is read with: several definitions at the
// tables' limits.
constexpr qint64 LongestBuildJournal = qint64(64) << 20;

QByteArray WriteBuildJournal(const BuildJournal &journal);
// Nothing when bytes are not a whole journal.
std::optional<BuildJournal> ReadBuildJournal(const QByteArray &bytes);

// What tells the items (captions and kept values) of a settings file from
// others, whatever design they belong to; the users are not part of it.
QByteArray SettingsItemsDigest(const QByteArray &settings);

} // namespace designer
