#pragma once

#include "recordstore/DataSetFiles.h"
#include "recordstore/RecordLayout.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class ReplacingFile;
}

namespace recordstore {

struct AppTables;
class RecordPage;

// How an item's bytes hold its value.
enum class ItemForm {
    Text,     // one byte a character, blank-padded: text and time fields, combos, memos
    Double,   // a number field
    Currency, // a currency field: four decimals, whatever number of them it shows
    Long,     // a whole-number field
    Date,     // a date field: the date serial in currency form
    Byte,     // a check box
    FileName, // a picture field: the picture file's name
    Stamp,    // the Date Stamp
    FlowArea, // the flow-page area and the spare byte after it
};

ItemForm FieldItemForm(int fieldType);

// A stored item with what carrying its value into another layout needs.
struct NamedItem {
    LayoutItem item;
    ItemForm form = ItemForm::Text;
    QString name; // the object's name; "" for the Date Stamp and the flow-page area
    int fieldType = 0; // a field's type, which says how its value shows as a text
};

// The record layout of a design, its items named.
struct NamedLayout {
    int RecordLength = 1;
    bool Scrambled = false;
    std::vector<NamedItem> Items;
};

// The layout the tables and the page's boxes give, each item named by name.
NamedLayout DescribeLayout(const AppTables &tables, const RecordPage &page,
                           const std::function<QString(const LayoutItem &)> &name);

// Which earlier item each item of a new layout takes its value from. An
// item takes the value of the earlier item of its kind with its name
// (letter case and surrounding blanks ignored; several of one name pair
// off in order). An item whose name the earlier layout lacks takes the
// value of the earlier item of its kind and number whose name the new
// layout lacks (a renamed object). A value is carried only between items
// whose values convert soundly: texts to texts, numbers (of any of the
// three number forms) to numbers, dates to dates, numbers and dates to
// texts and back; check boxes, picture fields, the Date Stamp and the
// flow-page area to their own kind.
struct CarryPlan {
    std::vector<int> From;        // per new item: the earlier item, -1 when it starts empty
    std::vector<int> Removed;     // earlier items no longer in the layout
    std::vector<int> TypeChanged; // earlier items whose namesake is a number for a date or a date for a number
    // The records need no change: the same bytes in the same places.
    bool Unchanged = false;
};
CarryPlan PlanCarry(const NamedLayout &earlier, const NamedLayout &next);

// Records by number: how many, and the first few of them.
struct RecordList {
    static constexpr int Named = 5;
    int Count = 0;
    std::vector<int> First; // ascending, at most Named
    void add(int record)
    {
        if (Count++ < Named)
            First.push_back(record);
    }
};

// What carrying the records did to an item of the new layout. A value
// left empty stays in the earlier data file, which is kept.
struct ItemOutcome {
    int Cut = 0;             // records whose text was longer than the new width: shortened to it
    int Rounded = 0;         // records whose number had decimals the new type does not keep: rounded
    RecordList NotConverted; // records whose number lies beyond the new type's range: left empty
    RecordList NotRead;      // records whose text reads as no value of the new type: left empty
    RecordList TooLong;      // records whose number or date, as a text, is longer than the new width: left empty
};

// A data set's records rewritten from an earlier layout into a new one:
// every record of every part file read in large blocks, its values carried
// as the plan says (new items empty: blank texts, zero numbers and dates,
// an empty flow page), a number made a text in the general form an import
// writes (no grouping, zero as "0"), a date as its field showed it, a text
// made a number or date as the default locale reads it (a number also
// written the other way round), scrambled as the new layout asks, and written under
// temporary names beside the earlier files, which stay as they are until
// Commit. The new data file keeps the earlier header (creation date,
// caption, picture counter) and carries the new record length and layout
// mark. Failures
// throw RuntimeError; what was not committed is deleted when the object
// ends.
class DataSetConversion {
public:
    DataSetConversion(DataSetPaths paths, NamedLayout earlier, NamedLayout next, qint64 fileLimit = PartFileLimit);
    ~DataSetConversion();
    DataSetConversion(const DataSetConversion &) = delete;
    DataSetConversion &operator=(const DataSetConversion &) = delete;

    const CarryPlan &Plan() const { return m_plan; }
    const NamedLayout &Earlier() const { return m_earlier; }
    const NamedLayout &Next() const { return m_next; }

    // Writes the converted data set; progress runs after every block. A
    // record another running copy holds refuses it (error 70).
    void Write(const std::function<void()> &progress = {});
    int Records() const { return m_records; }
    // Bytes after the earlier data set's last whole record (a record not
    // written whole): not carried.
    qint64 IncompleteBytes() const { return m_incompleteBytes; }
    const std::vector<ItemOutcome> &Outcomes() const { return m_outcomes; }

    // The names the earlier files are kept under, each its own name followed
    // by suffix, or by suffix and "-2", "-3"... where a name of those is
    // taken by another file than the earlier one; a second name of the
    // earlier file (one a conversion cut short gave it) serves as it is.
    // After Write; Commit chooses them when this was not called.
    void ChooseKeptNames(const QString &suffix);
    // The kept names, by part, the data file's first; empty until chosen.
    const QStringList &KeptNames() const { return m_kept; }
    QString KeptSuffix() const { return m_keptSuffix; }
    // The highest part number of the earlier data set and of the new one
    // (0: the data file alone), after Write.
    int EarlierParts() const { return m_earlierParts; }
    int NewParts() const { return int(m_written.size()) - 1; }

    // Puts the converted files in place, in an order from which a commit
    // cut short anywhere is finished or put back by FinishCutCommit: each
    // earlier file the new data set replaces first gets its kept name as a
    // second name (the data file's last), then the new files take their
    // names (the data file first, so no program of the earlier design opens
    // a data set part new and part earlier), and last the earlier part
    // files the new data set does not reach are renamed to their kept names.
    // A kept file is then no name of a file in place, so no write to the
    // data set changes it. Returns the kept name of the data file. On a
    // failure the earlier files are back in place.
    QString Commit(const QString &suffix);
    // After Commit: the earlier files back under their own names and the
    // kept names gone.
    void Undo();
    // For tests: called after each file Commit keeps, puts in place or
    // moves away, so that a test can end the process there.
    void SetFileStepDone(std::function<void()> done) { m_fileStepDone = std::move(done); }

    // The objects whose index files no longer pair with the records: those
    // whose values changed, moved or went.
    QStringList StaleIndexNames() const;

private:
    struct Step;
    void PrepareSteps();
    void ConvertRecord(const char *from, char *to, int record);
    void PutNumber(const Step &s, double value, bool exact, qint64 units, char *to, int record);
    void TextOfValue(const Step &s, const char *from, char *to, int record);
    void ValueOfText(const Step &s, const char *from, char *to, int record);
    QByteArray NewHeader() const;
    void FileStepDone() const;

    DataSetPaths m_paths;
    NamedLayout m_earlier;
    NamedLayout m_next;
    CarryPlan m_plan;
    qint64 m_fileLimit;
    std::vector<Step> m_steps;
    QByteArray m_blank;
    int m_earlierParts = 0;
    int m_records = 0;
    qint64 m_incompleteBytes = 0;
    std::vector<ItemOutcome> m_outcomes;
    std::vector<std::unique_ptr<platform::ReplacingFile>> m_written; // by part
    QString m_keptSuffix;
    QStringList m_kept; // the earlier files' kept names, by part
    std::function<void()> m_fileStepDone;
};

// What a build recorded of a conversion before its Commit: where the
// earlier files are kept, how many parts each data set has, and the new
// layout, which every file the conversion wrote names in its slot 0.
struct CutCommit {
    QString KeptSuffix;
    int EarlierParts = 0;
    int NewParts = 0;
    int RecordLength = 0;
    quint32 LayoutFingerprint = 0;
};

enum class CutCommitState {
    Earlier,  // no new file took its name: the earlier files are in place
    Finished, // the new data set is in place whole
    PutBack,  // it was in place in part: the earlier files are back
};

// Finishes a Commit that was cut short (its process ended), judged by the
// files alone: the data file and each part are the new ones where they are
// no longer the files of their kept names and name the new layout in
// their slot 0. A data set in place whole gets the earlier part files it
// does not reach moved to their kept names; one in place in part gets its
// earlier files back, the data file last, so that a call cut short again
// finds the same. Throws RuntimeError when a file cannot be renamed or
// removed; what was done stays done.
CutCommitState FinishCutCommit(const DataSetPaths &paths, const CutCommit &cut);
// Removes the kept names (file name and suffix) that are second names of
// the files in place, which a commit cut short before any new file took
// its name gave them: they hold nothing the data set does not.
void DropSecondNames(const DataSetPaths &paths, const QString &suffix);

} // namespace recordstore
