#pragma once

#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"

#include <QByteArray>

namespace recordstore {
struct AppTables;
struct RecordLayout;
} // namespace recordstore

namespace formula {

struct FormulaState;

// Runs the field formulas over a stored record that is not shown, as a
// load and a save of it on the record page would: its items are read into
// boxes of their own (fields kept outside the record take the shown
// page's texts), the formulas run, and every field, combo, memo and check
// item whose value they changed is written back into the record's bytes.
// A command that changes records straight in the file uses it, so that
// computed fields never keep a value their formula no longer gives.
class StoredRecordFormulas {
public:
    StoredRecordFormulas(const recordstore::AppTables &tables, const recordstore::RecordLayout &layout,
                         const recordstore::RecordPage &shownPage, const recordstore::PageState &shownState,
                         FormulaState &state);

    // Whether any field box has a formula; without one recompute changes nothing.
    bool active() const { return m_active; }

    // record: the plain (unscrambled) bytes of record number; changed in place.
    void recompute(QByteArray &record, int number);

private:
    const recordstore::AppTables &T;
    const recordstore::RecordLayout &m_layout;
    FormulaState &m_state;
    bool m_active = false;
    recordstore::MemoryRecordPage m_values;
    recordstore::PageState m_pageState;
};

} // namespace formula
