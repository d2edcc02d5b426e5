#pragma once

#include <QString>

#include <QtGlobal>
#include <vector>

namespace search {

// The search, sort and index subsystem's module state: one per running
// engine, owned by the program and handed to the windows and commands that
// search, sort, index, replace, export or show progress.
//
// What the rest of the engine reads of this subsystem lives here under its
// own name, except for the values another module already owns and this one
// only writes:
//   ViewOrder, OrderList, ViewPosition, SortRunning  recordstore::ViewState
//   IndexPrefix                                      recordstore::StoreState::Paths
//   SumTotal, SumAverage, CountTotal                 formula::FormulaState
//   SearchDirection's start value, ResultsMultiSelect engine::FormState
struct SearchState {
    // Set to 1 by the progress window's Cancel and a results window's Stop
    // or close; every long operation sets it to 0 when it starts and ends at
    // its next progress step once it is 1.
    qint32 StopFlag = 0;
    // The progress bar's width per step: the bar's 3015 twips divided by
    // the operation's number of steps.
    double ProgressScale = 0;

    // The item the last search, sort or chart worked on: its position in
    // the record from 0, and the name part of its index file.
    qint32 KeyOffset = 0;
    QString IndexFileName;

    // The record numbers of a results window's rows in list order (from 0),
    // of its selected rows (from 1; entry 0 holds no record), and the
    // records of the next report: 0 all, 3 the hits, 4 the selected hits.
    std::vector<qint32> HitRecordList;
    std::vector<qint32> SelectedHits;
    qint32 ReportScope = 0;
    // -1 while an export of a results window's hits runs.
    qint16 ExportHitsOnly = 0;

    // The Find dialog's shared values: the next search text, 1 while a
    // button script's query is pending, the scan direction (0 last record
    // first, 1 first record first), the results windows made so far, the
    // results window the next Find narrows (0 none), and the field type for
    // which Find or Replace was last opened.
    QString SearchText;
    qint16 ScriptQuery = 0;
    qint32 SearchDirection = 0;
    qint32 SearchWindowCount = 0;
    qint32 RefineWindow = 0;
    qint16 LastFindType = 0;
};

} // namespace search
