/*
 * Implements the plain-table record page's table sizing and flow-item setters; every other member
 * of that page is inline in its header.
 */
#include "recordstore/RecordPage.h"

#include "platform/TableAccess.h"

namespace recordstore {

using platform::GrowTo;

void MemoryRecordPage::resize(int fieldCount, int comboCount, int memoCount, int checkCount, int pictureCount,
                              int labelCount)
{
    GrowTo(fields, fieldCount);
    GrowTo(combos, comboCount);
    GrowTo(memos, memoCount);
    GrowTo(checks, checkCount);
    GrowTo(pictures, pictureCount);
    // A labelCount of -1 still gives entries 0 to 5, so captions 4 and 5 can be read and set on
    // any page.
    GrowTo(labels, qMax(labelCount, 5)); // the Date Stamp and record-number labels always exist
}

void MemoryRecordPage::setFlowLabel(int i, const FlowLabelItem &item)
{
    platform::Put(flowLabels, i, item);
}

void MemoryRecordPage::setFlowPicture(int i, const FlowPictureItem &item)
{
    platform::Put(flowPictures, i, item);
}

} // namespace recordstore
