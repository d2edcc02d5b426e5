#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <QStringList>

#include <optional>

namespace controls {

// Sort keys of one result-list column, read once per header click. A cell
// that does not read as its column's type has no key and sorts before every
// key.
using TextKey = QCollatorSortKey;
using WholeKey = std::optional<qint32>;
using DecimalKey = std::optional<qint64>; // ten-thousandths

// A number in the user's locale (its decimal separator, thousands
// separators and currency symbol accepted), kept to four decimals.
DecimalKey ReadNumberKey(const QString &text);
// A date, with or without a time of day, in the user's locale forms: the
// date serial in days kept to four decimals.
DecimalKey ReadDateKey(const QString &text);
// A number in the user's locale rounded to a 32-bit whole number.
WholeKey ReadWholeKey(const QString &text);

// Reads a column of dates in the forms the locale reads.
class DateKeyReader {
public:
    DecimalKey operator()(const QString &text);
};

} // namespace controls
