#pragma once

#include "controls/ListRows.h"
#include "controls/ListSortKeys.h"

#include <vector>

namespace controls {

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
