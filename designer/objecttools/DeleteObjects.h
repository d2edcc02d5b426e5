#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <QString>

#include <functional>
#include <set>
#include <vector>

namespace designer {

// What a deletion asks of the windows around the design.
struct DeleteEffects {
    // Runs before each object is deleted: painting and timers, no input.
    std::function<void()> Yield;
    // The kinds whose property dialog is to be hidden.
    std::set<int> DialogsHidden;
    // The e-mail field box went: the mock-up's mail button hides.
    bool MailButtonHidden = false;
};

// The new number of each field box 0 .. N: NewNumber[old]; 0 for a box
// that is deleted.
using FieldNumbers = std::vector<int>;

// A text with its field references renumbered: "F", the whole run of
// digits (no leading zero, 1 to N) and an optional ":". A reference to a
// kept box takes its new number; one to a deleted box keeps its number and
// gains a ":". Lower-case "f" and other numbers are left alone.
QString RenumberFieldReferences(const QString &text, const FieldNumbers &numbers);

// Copies field box `from`, with its frame and table entries, onto slot
// `to`; underline, character set and the enabled state stay with the slot.
void MoveFieldBox(Design &design, int from, int to);

// Deletes the field boxes marked in doomed (index 1 .. N): the kept ones
// move down in order, every field reference in the design follows them,
// the surplus slots are freed, `EmailField` follows its box.
void DeleteFieldBoxes(Design &design, DesignerState &state, const std::vector<bool> &doomed, DeleteEffects &effects);

// The object named by `SelectedKind` and the kind's `SelectedIndex`:
// compaction for field, memo, combo boxes, pictures and scripts; the page
// entry alone for check boxes, labels, lines, squares and buttons. An index
// outside the kind's objects deletes nothing.
void DeleteOneObject(Design &design, DesignerState &state, DeleteEffects &effects);

// Every object of an area selection: the soft-deleted kinds by their page
// entry, the field boxes together, then the memo boxes, combo boxes,
// pictures and scripts one by one. The Document Box is hidden once.
void DeleteArea(Design &design, DesignerState &state, const std::vector<GroupMember> &group, DeleteEffects &effects);

} // namespace designer
