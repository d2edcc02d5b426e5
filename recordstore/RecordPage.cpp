#include "recordstore/RecordPage.h"

namespace recordstore {

namespace {
template <typename T> void sizeTo(std::vector<T> &v, int highest)
{
    v.resize(size_t(highest < 0 ? 0 : highest + 1));
}
} // namespace

void MemoryRecordPage::resize(int fieldCount, int comboCount, int memoCount, int checkCount, int pictureCount,
                              int labelCount)
{
    sizeTo(fields, fieldCount);
    sizeTo(combos, comboCount);
    sizeTo(memos, memoCount);
    sizeTo(checks, checkCount);
    sizeTo(pictures, pictureCount);
    sizeTo(labels, qMax(labelCount, 5)); // the Date Stamp and record-number labels always exist
}

void MemoryRecordPage::setFlowLabel(int i, const FlowLabelItem &item)
{
    if (i >= int(flowLabels.size()))
        flowLabels.resize(size_t(i) + 1);
    flowLabels[size_t(i)] = item;
}

void MemoryRecordPage::setFlowPicture(int i, const FlowPictureItem &item)
{
    if (i >= int(flowPictures.size()))
        flowPictures.resize(size_t(i) + 1);
    flowPictures[size_t(i)] = item;
}

} // namespace recordstore
