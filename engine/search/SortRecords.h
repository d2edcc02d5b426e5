#pragma once

#include <QString>

#include <functional>
#include <random>
#include <vector>

namespace recordstore {
struct StoreState;
}

namespace search {

// Keys are at most this many characters: longer texts are ordered by
// their start.
constexpr int MaxSortKeyLength = 64;

// The key of each record by the focused object.
struct SortItem {
    enum Kind { Text, Check, Double, Currency, Long };
    Kind kind = Text;
    int offset = 0;    // in the record, from 0 (KeyOffset)
    int length = 0;    // stored characters, at most MaxSortKeyLength for texts
    QString indexPath; // the object's "-1.inx" file; empty for none (memo boxes)
};

// The item of a field box of the given type: number kinds for types 1 to
// 9, text otherwise (cut to 64 characters).
SortItem FieldSortItem(int fieldType, int offset, int width);

// The phases a sort goes through, for the progress window's title.
enum class SortPhase { Buffering, Retrieving, Sorting };

struct SortHooks {
    // Every 600 records while the keys are read: i of total (N + N/2);
    // false stops the sort.
    std::function<bool(int i)> progress;
    std::function<void(SortPhase)> phase;
    std::mt19937 *random = nullptr; // the quicksort's pivots; from the clock when unset
};

struct SortOutcome {
    enum Result { Sorted, Stopped, Failed };
    Result result = Sorted;
    int error = 0;          // Failed: the run-time error number
    std::vector<int> order; // Sorted: the record numbers by ascending key, first at [0]
};

// Sorts the records 1 to RecordCount of the open data set by item. Keys
// come from the index file while it has lines (in a text sort the record
// of its last line is read from the data set too), the rest from the
// records. A record that another running copy holds gets a blank text key,
// or 0 as a number key.
SortOutcome SortRecordKeys(const recordstore::StoreState &store, bool scrambled, const SortItem &item,
                           const SortHooks &hooks);

} // namespace search
