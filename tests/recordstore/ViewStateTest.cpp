// Positions of the navigation order and the records they show.

#include "recordstore/ViewState.h"

#include <gtest/gtest.h>

using namespace recordstore;

TEST(NavigationOrder, SortedPositionsFallBackToTheRecordNumberPastTheList)
{
    const std::vector<int> order{3, 1, 2}; // sorted when there were three records
    EXPECT_EQ(RecordAtPosition(0, order, 2, 5), 2);
    EXPECT_EQ(RecordAtPosition(1, order, 1, 5), 3);
    EXPECT_EQ(RecordAtPosition(1, order, 3, 5), 2);
    EXPECT_EQ(RecordAtPosition(1, order, 4, 5), 4) << "appended by another copy since the sort";
    EXPECT_EQ(RecordAtPosition(2, order, 3, 3), 3) << "descending: the list read from its end";
    EXPECT_EQ(RecordAtPosition(2, order, 1, 3), 2);
    EXPECT_EQ(RecordAtPosition(2, order, 1, 5), 5) << "past the list's end";
    EXPECT_EQ(RecordAtPosition(2, order, 3, 5), 2);
    EXPECT_EQ(RecordAtPosition(1, {9}, 1, 5), 1) << "an entry beyond the records";
}

// A record's place in the order is the position that shows it, listed or
// appended since the sort, in every order.
TEST(NavigationOrder, ARecordsPositionShowsThatRecord)
{
    const std::vector<int> order{12, 5, 3, 6, 1, 2, 4, 7, 8, 9, 10, 11}; // sorted when there were twelve
    for (const int viewOrder : {0, 1, 2})
        for (int record = 1; record <= 14; ++record) {
            const int position = PositionOfRecord(viewOrder, order, record, 14);
            EXPECT_EQ(RecordAtPosition(viewOrder, order, position, 14), record)
                << "order " << viewOrder << ", record " << record << " at " << position;
        }
    EXPECT_EQ(PositionOfRecord(1, order, 5, 12), 2);
    EXPECT_EQ(PositionOfRecord(2, order, 5, 12), 11);
    EXPECT_EQ(PositionOfRecord(0, order, 5, 12), 5);
}
