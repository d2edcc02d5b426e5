/*
 * Builds a record's fixed layout from the definition tables and the page's box lengths.
 * LayoutBuilder appends each stored item at the current end of the record, so offsets follow from
 * the order in which ComputeRecordLayout walks fields, combos, checks, pictures, memos, the Date
 * Stamp and the flow area. ComputeRecordLayout also resets and sizes the per-kind offset tables
 * and counts items for StoredItemCount.
 */
#include "recordstore/RecordLayout.h"

#include "recordstore/AppTables.h"
#include "recordstore/RecordPage.h"

#include "platform/TableAccess.h"

namespace recordstore {

namespace {

using platform::At;

// An index past the end of the page table is taken as never placed, so a short table never causes
// an out-of-range read.
bool Placed(const std::vector<int> &pages, int i)
{
    // A missing entry means the object was never put on a page.
    return platform::InTable(pages, i) && IsPlaced(pages[size_t(i)]);
}

class LayoutBuilder {
public:
    explicit LayoutBuilder(RecordLayout &layout) : m_layout(layout) {}

    // Places an item at the current end of the record; returns its offset.
    int add(LayoutItem::Kind kind, int index, int width)
    {
        // The offset is the length so far; because RecordLength starts at 1, the first item gets
        // offset 1.
        const int offset = m_layout.RecordLength;
        // A negative width is stored as 0, so the item is still listed but takes no bytes.
        width = width < 0 ? 0 : width;
        m_layout.Items.push_back({kind, index, offset, width});
        m_layout.RecordLength += width;
        return offset;
    }

private:
    RecordLayout &m_layout;
};

} // namespace

int FieldItemWidth(int fieldType, int maxLength)
{
    if ((fieldType >= TypeNumber && fieldType <= TypeCurrency4) || platform::IsDateType(fieldType))
        return 8;
    if (fieldType == TypeWholeNumber)
        return 4;
    // Text kinds take their box's maximum length, with a negative length treated as 0.
    return maxLength < 0 ? 0 : maxLength;
}

void ComputeRecordLayout(RecordLayout &layout, const AppTables &t, const RecordPage &page)
{
    // Example: a single 8-byte number field gets offset 1 and leaves RecordLength 9, so one byte
    // always follows the last item.
    layout.RecordLength = 1;
    layout.Items.clear();
    platform::SizeTable(layout.FieldOffset, t.FieldCount);
    platform::SizeTable(layout.ComboOffset, t.ComboCount);
    platform::SizeTable(layout.CheckOffset, t.CheckCount);
    platform::SizeTable(layout.MemoOffset, t.MemoCount);
    LayoutBuilder builder(layout);
    int counted = 0;

    for (int i = 1; i <= t.FieldCount; ++i) {
        if (At(t.FieldNA, i))
            continue;
        ++counted; // a stored field counts even when it is on no page
        if (Placed(t.FieldPage, i))
            layout.FieldOffset[size_t(i)] =
                builder.add(LayoutItem::Field, i, FieldItemWidth(At(t.FieldType, i), page.fieldMaxLength(i)));
    }
    for (int i = 1; i <= t.ComboCount; ++i) {
        ++counted;
        if (Placed(t.ComboPage, i))
            layout.ComboOffset[size_t(i)] = builder.add(LayoutItem::Combo, i, page.comboMaxLength(i));
    }
    for (int i = 0; i <= t.CheckCount; ++i) {
        ++counted;
        if (Placed(t.CheckPage, i))
            layout.CheckOffset[size_t(i)] = builder.add(LayoutItem::Check, i, 1);
    }
    // Stretched pictures are stored whatever their page and get no offset table; only Items
    // locates them.
    for (int i = 0; i <= t.PictureCount; ++i) {
        ++counted;
        if (At(t.PictureStretched, i))
            builder.add(LayoutItem::Picture, i, 8);
    }
    // Unlike combos and checks, a memo that is on no page is not counted.
    for (int i = 1; i <= t.MemoCount; ++i) {
        if (!Placed(t.MemoPage, i))
            continue;
        ++counted;
        layout.MemoOffset[size_t(i)] = builder.add(LayoutItem::Memo, i, page.memoMaxLength(i));
    }
    layout.HasDateStamp = Placed(t.LabelPage, RecordLayout::DateStampLabel);
    if (layout.HasDateStamp) {
        ++counted;
        layout.DateStampOffset = builder.add(LayoutItem::DateStamp, 0, 8);
    }
    layout.HasFlowArea = t.FlowPageEnabled == 1;
    if (layout.HasFlowArea)
        layout.FlowAreaOffset = builder.add(LayoutItem::FlowArea, 0, RecordLayout::FlowAreaWidth);
    layout.StoredItemCount = counted + 15;
}

} // namespace recordstore
