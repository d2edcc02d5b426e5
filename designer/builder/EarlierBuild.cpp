/*
 * Finds what an earlier build left beside the program: the data file, matched ignoring letter
 * case, and the .cfg settings file, plus the designs each may be laid out for. Those designs come
 * from the program in place, read back from its .exe through the designer's scramble, unless an
 * unfinished-build record stands next to it. In that case the record's BuildJournal decides. The
 * settings file's item digest and the data file's device and inode are checked against what the
 * journal noted, to tell whether the cut-short build's steps took effect. Note turns the result
 * and the settings outcome into one line for the author.
 */
#include "designer/builder/EarlierBuild.h"

#include "definition/DefinitionCodec.h"
#include "definition/DefinitionError.h"
#include "definition/UnfinishedBuild.h"
#include "designer/builder/BuildJournal.h"
#include "designer/builder/ProgramFile.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFileInfo>

namespace designer {

// An exact hit is taken first. Otherwise the first listed entry that matches ignoring case wins.
// Directories are listed too, so a directory of that name is returned like a file.
QString FileIgnoringCase(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

std::optional<definition::AppDefinition> EarlierDefinition(const QString &folder, const QString &name)
{
    // A missing or unreadable program and an undecodable definition both end in nullopt, so no
    // exception leaves this function.
    try {
        const platform::MappedFile program(QDir(folder).filePath(name + QStringLiteral(".exe")));
        // The definition is read through the same scramble that ProgramTail writes it with.
        return definition::ReadDefinition(program.bytes(), DefinitionScramble());
    } catch (const platform::RuntimeError &) {
    } catch (const definition::DefinitionError &) {
    }
    return std::nullopt;
}

namespace {

// Whether the cut-short build put its settings file in place: the file
// holds the items it wrote.
bool SettingsCarried(const BuildJournal &journal, const QString &settingsFile)
{
    // With no digest noted, or no settings file, nothing shows the step was done, so the caller
    // falls back to the journal's earlier settings layout.
    if (journal.CarriedSettings.isEmpty() || settingsFile.isEmpty())
        return false;
    try {
        // Equal digests mean the file holds the items the cut-short build wrote. An unreadable
        // file counts as not carried.
        return SettingsItemsDigest(platform::ReadFileWhole(settingsFile)) == journal.CarriedSettings;
    } catch (const platform::RuntimeError &) {
        return false;
    }
}

// Whether the cut-short build put its converted records in place: the data
// file is no longer the one it converted.
bool RecordsConverted(const BuildJournal &journal, const QString &dataFile)
{
    // A file of another name than the journal's is not the one the step converted, so no
    // conversion is assumed.
    if (journal.DataFile.isEmpty() || dataFile.isEmpty() || QFileInfo(dataFile).fileName() != journal.DataFile)
        return false;
    const std::optional<platform::FileIdentity> now = platform::IdentityOf(dataFile);
    // A changed device or inode means the file was replaced since the journal noted it. A file
    // whose identity cannot be read counts as unconverted.
    return now && (now->device != journal.DataDevice || now->inode != journal.DataInode);
}

} // namespace

// Lists the kept files and adds the captions sentence unless the settings were left as they were.
// It then adds one sentence about a cut-short build. For example, Carried with recordsLeft true
// and Unfinished true ends with "done now but for the records".
QString EarlierBuild::Note(SettingsCarry::Outcome settings, bool recordsLeft) const
{
    QStringList kept;
    if (!DataFile.isEmpty())
        kept << QStringLiteral("the records in %1").arg(QFileInfo(DataFile).fileName());
    if (!SettingsFile.isEmpty())
        kept << (settings == SettingsCarry::Outcome::CarriedFromDamaged
                     ? QStringLiteral("the user accounts that could be read")
                     : QStringLiteral("the user accounts"));
    QString note = QStringLiteral("Kept from the earlier build: %1").arg(kept.join(QStringLiteral(" and ")));
    if (settings != SettingsCarry::Outcome::LeftAsItWas)
        note += QStringLiteral("; captions and settings changed in the design replace the earlier ones");
    note += u'.';
    const bool settingsLeft = settings == SettingsCarry::Outcome::LeftAsItWas;
    // UnfinishedUnread is tested first, since it is only ever set together with Unfinished.
    if (UnfinishedUnread)
        note += QStringLiteral(" A build before this one was cut short, and what it left undone could not be read: "
                               "the records were carried by the layout their data file holds, and the settings as the "
                               "program in place lays them out.");
    else if (Unfinished && (settingsLeft || recordsLeft))
        note += QStringLiteral(" A build before this one was cut short; what it left undone is done now but for %1, "
                               "as said below.")
                    .arg(settingsLeft && recordsLeft ? QStringLiteral("the records and the settings")
                         : recordsLeft               ? QStringLiteral("the records")
                                                     : QStringLiteral("the settings"));
    else if (Unfinished)
        note += QStringLiteral(" A build before this one was cut short; what it left undone is done now.");
    return note;
}

EarlierBuild FindEarlierBuild(const QString &folder, const QString &name, const QString &dataExtension,
                              const definition::AppDefinition &)
{
    EarlierBuild found;
    // An empty extension means the design keeps no data file, so none is looked for.
    if (!dataExtension.isEmpty())
        found.DataFile = FileIgnoringCase(folder, name + u'.' + dataExtension);
    const QString settingsPath = QDir(folder).filePath(name + QStringLiteral(".cfg"));
    if (QFileInfo(settingsPath).isFile())
        found.SettingsFile = settingsPath;
    // The program in place is read only when some file is there to carry.
    const std::optional<definition::AppDefinition> inPlace =
        found.KeptAnything() ? EarlierDefinition(folder, name) : std::nullopt;
    // Appends each design that could be read, in call order, so RecordsDesigns runs likeliest
    // first and absent designs leave no gap.
    const auto tryRecords = [&found](const std::optional<definition::AppDefinition> &d) {
        if (d)
            found.RecordsDesigns.push_back(*d);
    };
    const QString record = definition::UnfinishedBuildPath(QDir(folder).filePath(name + QStringLiteral(".exe")));
    const QFileInfo standing(record);
    // isSymLink also catches a dangling link, which exists() reports as absent, so such a link
    // still marks the build as cut short.
    if (standing.exists() || standing.isSymLink()) {
        found.Unfinished = true;
        // Only a plain file of this user is the record: a link, a pipe or
        // another user's file standing there is not read.
        std::optional<BuildJournal> journal;
        // The read is capped at LongestBuildJournal bytes. A refused or failed read leaves journal
        // empty.
        if (const std::optional<QByteArray> bytes = platform::ReadOwnFile(record, LongestBuildJournal))
            journal = ReadBuildJournal(*bytes);
        if (journal) {
            // The settings file's layout is the new design when the digest shows the step wrote
            // the file, else the layout the step started from.
            found.Definition = SettingsCarried(*journal, found.SettingsFile) ? journal->Next : journal->SettingsLayout;
            // What the build's step made of the data file, as far as the file
            // it names tells; its header has the last word.
            tryRecords(RecordsConverted(*journal, found.DataFile) ? journal->Next : journal->RecordsLayout);
            // The rest are fallbacks behind the likeliest pick: the journal's records layout, its
            // next design, its other layouts, the program in place, and last its settings layout.
            tryRecords(journal->RecordsLayout);
            tryRecords(journal->Next);
            for (const definition::AppDefinition &d : journal->OtherLayouts)
                tryRecords(d);
            tryRecords(inPlace);
            tryRecords(journal->SettingsLayout);
            // A cut conversion is recorded only when both a next design and a kept-files suffix
            // are known.
            if (journal->Next && !journal->KeptSuffix.isEmpty())
                found.Cut = CutConversion{*journal->Next, journal->KeptSuffix, journal->EarlierParts,
                                          journal->NewParts, journal->RecordsNote};
            // Returning here means the journal's layouts, not the program in place, give
            // Definition.
            return found;
        }
        // The record stands but cannot be read, so the program in place speaks for both files
        // below.
        found.UnfinishedUnread = true;
    }
    // With no kept file, Definition and RecordsDesigns stay empty even after a cut-short build.
    if (found.KeptAnything()) {
        found.Definition = inPlace;
        tryRecords(inPlace);
    }
    return found;
}

} // namespace designer
