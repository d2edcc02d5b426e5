#pragma once

#include <vector>

namespace recordstore {

struct AppTables;
class RecordPage;

// One stored item of a record: which object, where it starts (1-based
// position in the record) and how many bytes it takes.
struct LayoutItem {
    enum Kind { Field, Combo, Check, Picture, Memo, DateStamp, FlowArea };
    Kind kind;
    int index; // the object's control-array index; 0 for the Date Stamp and flow area
    int offset;
    int width;
    bool operator==(const LayoutItem &) const = default;
};

// Every record of a data set has the same fixed length and arrangement,
// derived from the design each time a data set is opened; the data file's
// header names it only by the record length and a fingerprint of its items
// (DataSetFiles.h, LayoutFingerprint.h). Items, in this order, each kind
// by ascending index:
//
//   item            which objects                      width
//   field box       placed, not "N/A", from 1          8 number, currency, date;
//                                                      4 whole number; else MaxLength
//   combo box       placed, from 1                     MaxLength
//   check box       placed, from 0                     1
//   picture field   stretched picture, any page, from 0 8 (file name)
//   memo box        placed, from 1                     MaxLength
//   Date Stamp      label 4 placed                     8
//   flow-page area  the application has the flow page  10,000
//   spare byte      always                             1
//
// Offsets are 1-based positions in the record; objects that are not stored
// have offset 0.
struct RecordLayout {
    static constexpr int FlowAreaWidth = 10000;
    static constexpr int DateStampLabel = 4;
    static constexpr int RecordNumberLabel = 5;

    int RecordLength = 1;
    std::vector<int> FieldOffset; // per field box, 1 to FieldCount
    std::vector<int> ComboOffset;
    std::vector<int> CheckOffset; // per check box, 0 to CheckCount
    std::vector<int> MemoOffset;
    // These two keep their earlier values when their item is not stored.
    int DateStampOffset = 0;
    int FlowAreaOffset = 0;
    bool HasDateStamp = false;
    bool HasFlowArea = false;
    // The highest tab number that scans over tab numbers look at.
    int StoredItemCount = 15;

    // The stored items in record order: the one walk that the save and the
    // load share, so they can never disagree.
    std::vector<LayoutItem> Items;
};

// The width of a field box's item by its type; maxLength for the text kinds.
int FieldItemWidth(int fieldType, int maxLength);

// Rebuilds layout from the definition tables and the boxes' maximum lengths.
void ComputeRecordLayout(RecordLayout &layout, const AppTables &tables, const RecordPage &page);

} // namespace recordstore
