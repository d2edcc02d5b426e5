#pragma once

#include <vector>

namespace recordstore {

// The navigation order and the sort's running flag, as far as the record
// store reads and writes them.
struct ViewState {
    // 0 natural order, 1 sorted ascending, 2 sorted descending.
    int ViewOrder = 0;
    // The record numbers in sorted order; OrderList[0] is the first.
    std::vector<int> OrderList;
    // Position of the shown record in the navigation order, from 1.
    int ViewPosition = 0;
    // 1 while a sort runs: loads then take picture names but no pictures.
    int SortRunning = 0;
};

// The record shown at a position of the navigation order: the position
// itself in natural order (0); orderList[position - 1] ascending (1);
// orderList[recordCount - position] descending (2). A position past the end
// of the list (records another copy appended since the sort) or an entry
// outside 1 to recordCount falls back to the record of that number.
int RecordAtPosition(int viewOrder, const std::vector<int> &orderList, int position, int recordCount);

// Where a record stands in the navigation order, so that the moves go on
// from it: its own number in natural order; in a sorted order its place in
// orderList (read from the end when descending), and a record the list does
// not hold (appended by another copy since the sort) at its own number, where
// RecordAtPosition shows it.
int PositionOfRecord(int viewOrder, const std::vector<int> &orderList, int record, int recordCount);

} // namespace recordstore
