#pragma once

#include "definition/AppDefinition.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace designer {

// What a build that carries records or settings over writes beside the
// program before its first step (definition::UnfinishedBuildPath), and
// removes once its last is done. Each step tells by the files themselves
// whether it was done: the data file is another file once converted, the
// settings file holds the items the carry wrote. The program is written
// by every build anew. The file, little-endian:
//
//   offset  size  meaning
//   0       16    "Formacet build 1", the mark and its version
//   16      ...   five parts, each a 32-bit length n and n bytes:
//                 1 the definition the settings file is laid out for
//                 2 the settings carry's digest of the items it writes
//                 3 the definition the data file is laid out for;
//                   n = 0xFFFFFFFF: the same as part 1
//                 4 the definition the build puts in place
//                 5 the data file the build converts: its device and
//                   inode (64 bits each) before, then its bare name
//                   (UTF-8)
//
// A part of length 0 is absent: no readable definition, no carry done, no
// conversion. A definition is kept as a program is (definition::
// ReadDefinition reads it), over a small image of its own, without the
// picture files it carries, which no carry reads.
struct BuildJournal {
    std::optional<definition::AppDefinition> SettingsLayout;
    QByteArray CarriedSettings; // SettingsItemsDigest of the file the carry writes
    std::optional<definition::AppDefinition> RecordsLayout;
    std::optional<definition::AppDefinition> Next;
    quint64 DataDevice = 0;
    quint64 DataInode = 0;
    QString DataFile; // bare name; "" when the build converts no records
};

QByteArray WriteBuildJournal(const BuildJournal &journal);
// Nothing when bytes are not a whole journal.
std::optional<BuildJournal> ReadBuildJournal(const QByteArray &bytes);

// What tells the items (captions and kept values) of a settings file from
// others, whatever design they belong to; the users are not part of it.
QByteArray SettingsItemsDigest(const QByteArray &settings);

} // namespace designer
