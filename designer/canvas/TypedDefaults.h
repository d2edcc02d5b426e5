#pragma once

#include "designer/model/Design.h"

#include <QString>

namespace designer {

// What becomes of a default value typed into a field box on the page when
// the box loses the focus. focusText is what the box held when it took the
// focus; today is the date serial of the current day.
struct TypedDefault {
    // The box's text afterwards.
    QString Text;
    // Whether the test run of the formulas follows (not for an empty box).
    bool RunFormulas = false;
    // A date that could not be read: the box is emptied and takes the focus
    // back.
    bool Refused = false;
};
// Dates (types 6 to 8) are read and shown in the type's form with the day
// offset added once per edit; a long date (9) is today plus the offset;
// times of fixed layout (10, 12) are read by position and kept in
// FieldDefault; numbers (1 to 5) are worked out as arithmetic and a zero is
// no default; every other type keeps its text.
TypedDefault FieldDefaultText(FieldBox &box, const QString &focusText, double today);

// A combo box's typed default after its test run: a number combo (value
// type 1 to 5) shows the worked-out value in its type's form, a zero as
// nothing; a text combo keeps its text.
QString ComboDefaultText(const ComboBox &combo);

// Enter in a combo box: the typed text becomes its next list item and the
// box is emptied. False, changing nothing, when the list is full.
bool AddComboItem(ComboBox &combo);

// The most items a combo box's list holds.
constexpr int MaxComboItems = 2000;

} // namespace designer
