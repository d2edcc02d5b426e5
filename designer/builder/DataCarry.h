#pragma once

#include "definition/AppDefinition.h"
#include "platform/SharedFile.h"
#include "recordstore/LayoutConversion.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace designer {

// The record layout the engine gives a definition's data set, its items
// named by their objects' names.
recordstore::NamedLayout LayoutOfDefinition(const definition::AppDefinition &d);

struct EarlierBuild;

// The data file an earlier build's program used, brought to the record
// layout of the program built now. Its layout is the one of the designs it
// may be laid out for (EarlierBuild::RecordsDesigns) whose record length
// and layout mark its header names, the likeliest first; one the new
// design gives is converted already, and one of none of them is left as it
// is. A file whose layout stays is not touched. A conversion that a build
// cut short while it put its files in place is first finished, or its
// earlier files put back, as the files themselves tell. While it converts,
// the carry holds the data file's open byte alone, so no copy of the
// application opens the records meanwhile.
class DataCarry {
public:
    // Looks at dataFile, left by the builds described by earlier, for a
    // program of definition next, whose data files grow to fileLimit
    // bytes at most. Never throws.
    DataCarry(const QString &dataFile, const EarlierBuild &earlier, const definition::AppDefinition &next,
              qint64 fileLimit = recordstore::PartFileLimit);
    ~DataCarry();
    DataCarry(const DataCarry &) = delete;
    DataCarry &operator=(const DataCarry &) = delete;

    bool Converts() const { return m_conversion != nullptr; }
    // Why the build must stop before it changes anything (a running copy
    // has the records open, or a conversion cut short cannot be finished);
    // "" when it may go on. WriteRefused: the files could not be changed.
    QString Refusal() const { return m_refusal; }
    bool WriteRefused() const { return m_writeRefused; }

    // Writes the converted data set beside the earlier one; progress runs
    // now and then. The names the earlier files will be kept under are
    // chosen too, after the time given. Throws RuntimeError; nothing is in
    // place yet.
    void Write(const std::function<void()> &progress, const QDateTime &now);
    // Puts the converted data set in place, the earlier files kept under
    // the names chosen, and drops the index files that no longer pair with
    // the records. Throws RuntimeError, the earlier files back in place.
    void Commit();
    // After Commit: the earlier files back in place.
    void Undo();
    // For tests: called as each file of the data set is kept, put in place
    // or moved away by Commit.
    void SetFileStepDone(std::function<void()> done);

    // The design the records were found laid out for; nothing when none.
    const std::optional<definition::AppDefinition> &RecordsDesign() const { return m_recordsDesign; }
    // When no design was found: those tried, for a later build to try again.
    const std::vector<definition::AppDefinition> &DesignsTried() const { return m_designsTried; }
    // The records stay in a layout the new program refuses.
    bool LeftInAnotherLayout() const { return m_leftInAnotherLayout; }
    // After Write: what a later build must know to finish the conversion
    // if this one is cut short while it puts the files in place.
    QString KeptSuffix() const;
    int EarlierParts() const;
    int NewParts() const;

    // For the author: what a conversion cut short and finished now had
    // carried, then what this one carried, cut and dropped, or why the file
    // was left as it is though the new program will not open it; "" when
    // there is nothing to say. After Write, it names the files the earlier
    // ones will be kept as.
    QString Note() const;

private:
    void FinishCutConversion(const EarlierBuild &earlier);
    void Look(const EarlierBuild &earlier, const definition::AppDefinition &next, qint64 fileLimit);
    bool OpenInRunningCopy(const recordstore::DataSetPaths &paths);
    QString ConversionNote() const;

    QString m_dataFile;
    QString m_refusal;
    bool m_writeRefused = false;
    QString m_leftNote;
    QString m_cutNote;        // told by the build cut short, finished now
    QString m_cutSuffix;      // its kept names, taken again where its conversion is done again
    bool m_cutLeftEarlier = false; // its conversion had put no new file in place
    bool m_leftInAnotherLayout = false;
    std::optional<definition::AppDefinition> m_recordsDesign;
    std::vector<definition::AppDefinition> m_designsTried;
    std::unique_ptr<recordstore::DataSetConversion> m_conversion;
    recordstore::DataSetPaths m_paths;
    platform::SharedFile m_guard; // the data file, holding its open byte alone
};

} // namespace designer
