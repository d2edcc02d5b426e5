#pragma once

#include "designer/model/Design.h"

#include <QString>

#include <functional>

namespace designer::dialogs {

constexpr int FieldTypeEntryCount = 23; // type codes 0 to 22

// The type list's entry for a type code, from the language texts: 243,
// 244, 245 with " 0.00", " 0.000" and " 0.0000", then 246 to 263.
QString FieldTypeEntry(int type, const std::function<QString(int)> &langText);

// Whether the "Days" box takes input and the "No default date" box shows,
// for a field of this type.
struct DayControls {
    bool DaysEnabled = false;
    bool NoDateShown = false;

    bool operator==(const DayControls &) const = default;
};
DayControls DayControlsFor(int type);

// A type picked in the field dialog: the field takes the type, the length
// of the type and the default text shown for it (a number read from the
// text and formatted anew, or now plus the day offset in the type's date
// form), and loses its "No default date" tick where the type keeps none.
// now is a date serial. False, with nothing changed, when the type is the
// stored one or no type code.
bool ApplyFieldType(FieldBox &field, int type, double now);

// "Days" as typed: the number at the start of the text, rounded halves to
// even. A number outside a 16-bit day offset keeps the old value.
int ReadDayOffset(const QString &text, int previous);

// The e-mail name box as left: every capital "F" dropped, then the number
// read as "Days" is.
int ReadEmailNameField(const QString &text, int previous);

} // namespace designer::dialogs
