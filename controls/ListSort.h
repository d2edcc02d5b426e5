#pragma once

#include "controls/ListRows.h"

#include <QCollatorSortKey>

#include <optional>
#include <random>
#include <vector>

namespace controls {

// Sort keys of one column, read once per header click. A cell that does
// not read as its column's type has no key and sorts before every key.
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

// Ascending sorts of a key array that permute the shown order along with
// the keys: a randomised quicksort with an explicit stack of pending
// ranges, finishing ranges of ten keys or fewer by selection.
void VeryQuickSort(std::vector<TextKey> &keys, std::vector<qint32> &ShowOrder);
void VeryQuickSortB(std::vector<WholeKey> &keys, std::vector<qint32> &ShowOrder);
void VeryQuickSortC(std::vector<DecimalKey> &keys, std::vector<qint32> &ShowOrder);

// A click on header Index (0 the record numbers, k data column k): the
// record-number header turns the shown order between the data order and its
// reverse; the header clicked last reverses the shown order; any other
// sorts its column ascending by the column's type.
void SortByHeader(ListRows &rows, int Index);

} // namespace controls
