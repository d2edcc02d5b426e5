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

} // namespace recordstore
