#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace recordstore {
struct StoreState;
}

namespace charts {

// The stored item a chart counts: where it lies in the record and how its
// bytes and its index file's lines read.
struct ChartItem {
    enum Kind {
        Text,     // a text field or combo box: the text, without its blanks
        Date,     // a date field: the day number
        Check,    // a check box: its byte's code
        Double,   // a number field
        Currency, // a currency field, or a time or date for the statistics
        Long,     // a whole-number field
        Time,     // a time field for the statistics: its text read as a time of day
        None,     // nothing to read: every value 0
    };
    Kind kind = Text;
    int offset = 0; // in the record, from 0
    int width = 0;
    QString indexPath; // the object's "-1" index file; it need not exist
};

// The item of a field box of type fieldType and stored width.
ChartItem FieldChartItem(int fieldType, int offset, int width, const QString &indexPath, bool forStatistics);

// Told every 600 records how far a reading has come; false ends it (its
// window has been closed).
using ChartProgress = std::function<bool(int record)>;

// One key per record, in record order from element 1 (element 0 empty):
// from the item's index file as far as it reaches, one value a line, the
// rest from the data set. Nothing when the progress ended the reading.
std::optional<std::vector<QString>> CategoryKeys(const recordstore::StoreState &store, bool scrambled,
                                                 const ChartItem &item, const ChartProgress &progress = {});

// One number per record, from element 0: from the index file in record
// order as far as it reaches, the rest from the data set; in the order
// given (a navigation order) when there is no index file. A line that is
// no number counts 0.
std::optional<std::vector<double>> NumberValues(const recordstore::StoreState &store, bool scrambled,
                                                const ChartItem &item, const std::vector<int> &order = {},
                                                const ChartProgress &progress = {});

} // namespace charts
