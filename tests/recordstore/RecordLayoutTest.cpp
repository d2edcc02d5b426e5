#include "recordstore/RecordLayout.h"

#include "DesignFixture.h"

#include <gtest/gtest.h>

using namespace recordstore;

namespace {

TEST(RecordLayout, EveryKindInOrderWithItsWidth)
{
    storetest::DesignFixture d;
    d.addField(TypeText, 10);             // F1 at 1
    d.addField(TypeNumber, 0, AllPages);  // F2 at 11, all pages counts as placed
    d.addField(TypeWholeNumber);          // F3 at 19
    d.addField(TypeCurrency2, 0, 0, true);// F4 "N/A": no bytes, not counted
    d.addField(7, 0, 5);                  // F5 on no page: no bytes, counted
    d.addField(10, 5);                    // F6 a time: text of its length, at 23
    d.addField(TypeText, 0);              // F7 length 0: no bytes
    d.addField(TypeCurrency3, 0, 4);      // F8 at 28
    d.addCombo(6);                        // C1 at 36
    d.addCombo(6, 7);                     // C2 on no page
    d.addCheck();                         // K0 at 42
    d.addCheck(5);                        // K1 on no page
    d.addCheck(2);                        // K2 at 43
    d.addPicture(true, 5);                // P0 a picture field on no page: 8 bytes at 44
    d.addPicture(false);                  // P1 a plain picture: nothing
    d.addMemo(20);                        // M1 at 52
    d.addMemo(20, 6);                     // M2 on no page: not counted
    d.placeDateStamp(3);                  // at 72
    d.tables.FlowPageEnabled = 1;         // at 80

    RecordLayout layout;
    ComputeRecordLayout(layout, d.tables, d.page);

    EXPECT_EQ(layout.FieldOffset, (std::vector<int>{0, 1, 11, 19, 0, 0, 23, 28, 28}));
    EXPECT_EQ(layout.ComboOffset, (std::vector<int>{0, 36, 0}));
    EXPECT_EQ(layout.CheckOffset, (std::vector<int>{42, 0, 43}));
    EXPECT_EQ(layout.MemoOffset, (std::vector<int>{0, 52, 0}));
    EXPECT_EQ(layout.DateStampOffset, 72);
    EXPECT_EQ(layout.FlowAreaOffset, 80);
    EXPECT_EQ(layout.RecordLength, 10080);
    EXPECT_EQ(layout.FlowAreaOffset + RecordLayout::FlowAreaWidth, layout.RecordLength) << "the spare byte follows";
    // 7 stored fields, 2 combos, 3 check boxes, 2 pictures, 1 placed memo, the Date Stamp.
    EXPECT_EQ(layout.StoredItemCount, 16 + 15);

    using K = LayoutItem;
    const std::vector<LayoutItem> expected = {
        {K::Field, 1, 1, 10},  {K::Field, 2, 11, 8},    {K::Field, 3, 19, 4},     {K::Field, 6, 23, 5},
        {K::Field, 7, 28, 0},  {K::Field, 8, 28, 8},    {K::Combo, 1, 36, 6},     {K::Check, 0, 42, 1},
        {K::Check, 2, 43, 1},  {K::Picture, 0, 44, 8},  {K::Memo, 1, 52, 20},     {K::DateStamp, 0, 72, 8},
        {K::FlowArea, 0, 80, 10000},
    };
    EXPECT_EQ(layout.Items, expected);
}

TEST(RecordLayout, SmallDesigns)
{
    {
        storetest::DesignFixture d;
        RecordLayout layout;
        ComputeRecordLayout(layout, d.tables, d.page);
        EXPECT_EQ(layout.RecordLength, 1) << "nothing stored: only the spare byte";
        EXPECT_TRUE(layout.Items.empty());
        EXPECT_EQ(layout.StoredItemCount, 15);
    }
    {
        storetest::DesignFixture d;
        d.addField(TypeNumber);
        RecordLayout layout;
        ComputeRecordLayout(layout, d.tables, d.page);
        EXPECT_EQ(layout.RecordLength, 9);
    }
}

TEST(RecordLayout, AbsentDateStampAndFlowAreaKeepTheirEarlierOffsets)
{
    storetest::DesignFixture d;
    d.addField(TypeText, 4);
    d.placeDateStamp();
    d.tables.FlowPageEnabled = 1;
    RecordLayout layout;
    ComputeRecordLayout(layout, d.tables, d.page);
    ASSERT_EQ(layout.DateStampOffset, 5);
    ASSERT_EQ(layout.FlowAreaOffset, 13);

    d.tables.LabelPage[4] = 5;
    d.tables.FlowPageEnabled = 0;
    ComputeRecordLayout(layout, d.tables, d.page);
    EXPECT_FALSE(layout.HasDateStamp);
    EXPECT_FALSE(layout.HasFlowArea);
    EXPECT_EQ(layout.DateStampOffset, 5);
    EXPECT_EQ(layout.FlowAreaOffset, 13);
    EXPECT_EQ(layout.RecordLength, 5);
}

} // namespace
