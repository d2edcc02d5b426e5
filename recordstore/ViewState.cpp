/*
 * Maps between positions in the navigation order and record numbers, in natural, ascending or
 * descending order, falling back to a record's own number where the list cannot answer.
 */
#include "recordstore/ViewState.h"

#include <algorithm>

namespace recordstore {

int RecordAtPosition(int viewOrder, const std::vector<int> &orderList, int position, int recordCount)
{
    if (viewOrder != 1 && viewOrder != 2)
        return position;
    // Descending reads the list backwards: with 5 records, position 1 is listPosition 5, which is
    // orderList[4].
    const int listPosition = viewOrder == 1 ? position : recordCount - position + 1;
    if (listPosition < 1 || size_t(listPosition) > orderList.size())
        return listPosition;
    const int record = orderList[size_t(listPosition - 1)];
    return record >= 1 && record <= recordCount ? record : listPosition;
}

int PositionOfRecord(int viewOrder, const std::vector<int> &orderList, int record, int recordCount)
{
    if (viewOrder != 1 && viewOrder != 2)
        return record;
    // Looked for from the end, where records added since the sort stand.
    const auto listed = std::find(orderList.rbegin(), orderList.rend(), record);
    // The reverse iterator's distance to rend() gives the 1-based index from the front; with {3,
    // 1, 2}, record 1 is at 2.
    const int listPosition = listed != orderList.rend() ? int(orderList.rend() - listed) : record;
    return viewOrder == 1 ? listPosition : std::max(recordCount - listPosition + 1, 1);
}

} // namespace recordstore
