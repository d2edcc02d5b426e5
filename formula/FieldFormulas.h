#pragma once

#include "formula/FormulaBoxes.h"
#include "formula/FormulaState.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"

#include <vector>

namespace recordstore {
class RecordStore;
}

namespace formula {

// Runs the formula of every field box of the shown record once, in field
// order, and writes each result back in the display form of the field's
// type. Takes a snapshot of the field, combo and check values first; a
// formula sees the new values of lower-numbered fields and the old values of
// higher-numbered ones. Nothing fails out of a run: a failing line or field
// is passed over. Writes no changed mark: after a record load the record
// stays unchanged.
void RunFieldFormulas(FormulaBoxes &boxes, FormulaState &state, const RecordFacts &facts, bool showZeroValues);

// The engine's entry point, for the record store's load and new-record
// hooks and the record page's handlers.
void RunFieldFormulas(const recordstore::AppTables &tables, recordstore::RecordPage &page,
                      recordstore::PageState &pageState, FormulaState &state, int currentRecord);

// Makes the store run the field formulas after every record load and new
// record. The objects must outlive the store's use of them.
void ConnectFieldFormulas(recordstore::RecordStore &store, const recordstore::AppTables &tables,
                          recordstore::RecordPage &page, recordstore::PageState &pageState, FormulaState &state);

// The objects the field formulas of boxes may read or write, for a caller
// that leaves the texts of the others as stored: with all, any object (a
// line that assigns or tests); else the fields and combos marked by number.
struct FieldFormulaReach {
    bool all = false;
    std::vector<char> fields, combos;
};
FieldFormulaReach ReachOfFieldFormulas(const FormulaBoxes &boxes, FormulaState &state);

// How a field shows a computed value v ("." form) by its type: 1 a plain
// number, 2 to 4 fixed decimals, 5 a whole number, 10 a short time, 6 to 9
// and 11 a date (the day offset added and the serial kept beside the text).
// Returns false, writing nothing, when v is no date the field can show.
bool ShowFieldValue(FormulaBoxes &boxes, int field, const QString &v);

} // namespace formula
