#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace recordstore {
class DataSet;
struct StoreState;
} // namespace recordstore

namespace search {

// What the Replace dialog changes in every record: the focused object's
// stored item and how it is matched.
struct ReplaceItem {
    enum Kind { Text, Double, Currency, Long, Date, Check };
    Kind kind = Text;
    int offset = 0; // in the record, from 0
    int width = 0;  // stored bytes
};

// The item of a field box by its type: text for 0 and 10 to 22, the value
// kinds for 1 to 9.
ReplaceItem FieldReplaceItem(int fieldType, int offset, int maxLength);

// A find and a replacement made ready for one kind of item.
struct PreparedReplace {
    ReplaceItem item;
    bool caseMatching = false;
    QString find, replacement;   // text items
    qint64 findValue = 0;        // whole-number, currency (units), date (units) and check items
    qint64 replacementValue = 0;
    double findDouble = 0, replacementDouble = 0;
};

// Why Replace does not run: either text empty, or a number that does not
// convert (no message), or a date that does not convert or a replacement
// date text of fewer than 4 characters (AppMessages(43)).
enum class ReplaceRefusal { None, Silent, NotADate };

// Converts the two texts for item: numbers in the user's locale, dates in
// its date forms.
ReplaceRefusal PrepareReplace(const ReplaceItem &item, const QString &find, const QString &replacement,
                              bool caseMatching, PreparedReplace &out);

// The new bytes of one stored item (unscrambled), or nothing when it does
// not match.
std::optional<QByteArray> ReplacedItem(const PreparedReplace &r, QByteArrayView stored);

struct ReplaceOutcome {
    int written = 0;
    int held = 0; // records another running copy holds, left unchanged
    bool stopped = false;
};

// Runs the field formulas over a changed record (plain bytes) and writes
// what they computed into it; empty where the design has no formulas.
using RecomputeRecord = std::function<void(QByteArray &record, int number)>;

// A change written straight into the stored records: which records it
// meets (plain bytes), and the change itself, which says whether it
// changed anything.
struct RecordChange {
    std::function<bool(QByteArrayView record)> matches;
    std::function<bool(QByteArray &record)> apply;
    RecomputeRecord recompute;
};

// Changes every record that the change meets, from the first to the last
// in record-number order: every 100th record progress(r) is asked first and
// false stops there, leaving what was written. A record another running
// copy holds is left alone and counted as held; every other match is read
// again and written under the record's lock, its field formulas run. Throws
// RuntimeError when a file fails.
ReplaceOutcome ChangeRecords(recordstore::StoreState &store, recordstore::DataSet &files, bool scrambled,
                             const RecordChange &change, const std::function<bool(int record)> &progress);

// The Replace dialog's change over every record.
ReplaceOutcome ReplaceInRecords(recordstore::StoreState &store, recordstore::DataSet &files, bool scrambled,
                                const PreparedReplace &r, const RecomputeRecord &recompute,
                                const std::function<bool(int record)> &progress);

} // namespace search
