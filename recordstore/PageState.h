#pragma once

#include <QString>

#include <vector>

namespace recordstore {

// The page of a flow-page element that the shown record does not use.
constexpr int NoPage = 10;
// A flow-page item is part of the record only on one of the pages 0 to 4.
inline bool OnAPage(int page) { return page >= 0 && page <= 4; }

// The tables the record page keeps beside its boxes for the shown record,
// shared by the record store, the formula engine and the page's handlers.
struct PageState {
    // Per field box: the date serial of a date or time field, beside its text.
    std::vector<double> FieldDateValue;
    // Per picture object: the picture field's file name (8 characters) in
    // the pictures folder, "" for none.
    std::vector<QString> PictureFile;
    // The creation date and time of the shown record, as a date serial.
    double DateStampValue = 0;

    // 1 while Clear Record runs: lock-once values stay editable.
    int ClearingRecord = 0;
    // 1 while code writes check-box values: the click handler returns at once.
    int ValueLoadGuard = 0;

    // Flow-page items of the shown record, indexed from 1 like their
    // elements; page 10 means no page. An item on no page is not part of the
    // record: deleting an item sets its page to 10, and the save stores only
    // the items on pages 0 to 4.
    int FlowLabelCount = 0;
    int FlowPictureCount = 0;
    std::vector<int> FlowLabelPage{0};
    std::vector<int> FlowPicturePage{0};
    std::vector<int> FlowPictureNumber{0}; // image AppFolder/Images/<number>.gif
    std::vector<int> FlowItemRecordRef{0}; // the record a picture links to, 0 none

    // The page shown in the main window (0 to 4).
    int PageShown = 0;
};

} // namespace recordstore
