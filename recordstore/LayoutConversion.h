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

    // Keeps every earlier file under its own name followed by suffix (or
    // suffix and "-2", "-3"... where that name is taken), then puts the
    // converted files in place, the data file last; earlier part files
    // the new data set does not reach go (their kept names stay). Returns
    // the kept name of the data file. On a failure the earlier files are
    // back in place.
    QString Commit(const QString &suffix);
    // After Commit: the earlier files back under their own names and the
    // kept names gone.
    void Undo();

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
    QStringList m_kept; // the earlier files' kept names, by part
};

} // namespace recordstore
