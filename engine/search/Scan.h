#pragma once

#include "engine/search/Query.h"
#include "recordstore/DataSetFiles.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace recordstore {
class RecordWalker;
struct StoreState;
}

namespace search {

// The kinds of searched object, as the record page names its focus.
enum FocusKinds { FocusField = 1, FocusCombo = 2, FocusCheck = 3, FocusMemo = 4, FocusDateStamp = 5, FocusFlow = 6 };

// One stored item that a plain search reads.
struct SearchItem {
    int kind = FocusField;
    int offset = 0; // from 0 within the record
    int length = 0;
    int type = 0;   // field type; 0 text; 100 check box
};

// The most rows a results window keeps.
constexpr int MaxRows = 32000;
// Records between two progress reports (and Stop checks).
constexpr int ProgressStep = 600;

// Reads the records at a run of scan positions, a block at a time, in
// scan order: positions last to first (descending) or first to last, each
// position's record number in natural order or taken from a sort's order.
class PositionReader {
public:
    struct Record {
        int position = 0;
        int number = 0;
        QByteArrayView bytes; // unscrambled; blanks when locked
        bool locked = false;
    };
    PositionReader(const recordstore::StoreState &store, bool scrambled, int count, bool ascending,
                   const std::vector<int> *order);
    // The positions first to last in natural order (each its record).
    PositionReader(const recordstore::StoreState &store, bool scrambled, int first, int last, bool ascending);
    ~PositionReader();
    bool next(Record &out);

private:
    int m_count;
    bool m_ascending;
    int m_position = 0;
    bool m_listed = false;
    std::unique_ptr<recordstore::RecordWalker> m_walker;
    QByteArray m_blank;
};

using recordstore::IndexFileName;

struct PlainRequest {
    QString term;       // trimmed, lower-cased unless caseMatching
    bool caseMatching = false;
    bool scrambled = false;               // the data set's texts are scrambled
    bool wholeRecord = false;             // "!" searches
    SearchItem item;                      // the focused object
    std::vector<SearchItem> multi;        // several objects: searched joined
    bool ascending = false;               // SearchDirection 1
    const std::vector<int> *order = nullptr; // a sort's order, position p at [p - 1]
    QString indexPath;                    // the object's index file; none there: the records
    // Every ProgressStep positions: hits so far and the position; false stops.
    std::function<bool(int hits, int position)> progress;
    // The hits that come with their value and record: later ones are
    // counted with neither.
    int valuesWanted = std::numeric_limits<int>::max();
};

struct Hit {
    int record = 0;
    QString value; // the searched value as the row shows it
};

// Each hit as it is found, with its record's bytes (unscrambled; blanks when
// another running copy holds the record; empty past the request's
// valuesWanted). When given, the outcome keeps only the count.
using HitSink = std::function<void(const Hit &hit, QByteArrayView record)>;

struct SearchOutcome {
    std::vector<Hit> hits; // every hit, unless a sink took them
    int hitCount = 0;
    bool stopped = false;
};

// Runs a plain search over the open data set. Throws RuntimeError when a
// file fails.
SearchOutcome RunPlainSearch(const recordstore::StoreState &store, const PlainRequest &request,
                             const HitSink &sink = {});

// Runs a select (hits) over the data set.
SearchOutcome RunSelect(const recordstore::StoreState &store, bool scrambled, const CompiledQuery &query, bool caseMatching,
                        bool ascending, const std::vector<int> *order,
                        const std::function<bool(int, int)> &progress, const HitSink &sink = {});

// The text of a stored item as a hit row shows it, by type.
QString ItemText(const SearchItem &item, QByteArrayView bytes);

} // namespace search
