#pragma once

#include "designer/propertybar/BarTargets.h"

namespace designer {

// The longest text each box of the name row takes.
constexpr int NameBoxLength = 50;
constexpr int LengthBoxLength = 5;
constexpr int TabBoxLength = 4;

// The longest text a field box, a memo box and a combo box hold.
constexpr int FieldLengthLimit = 300;
constexpr int MemoLengthLimit = 60000;
constexpr int ComboLengthLimit = 300;

// What reaches the name box of a typed or pasted text: "," is dropped,
// "~" and blanks become "_".
QString NameBoxText(const QString &typed);
// What reaches the length and tab boxes: the digits only.
QString DigitBoxText(const QString &typed);
// The number the digits of a box's text stand for, 0 for none; a value
// past a billion reads as a billion.
qint64 DigitsValue(const QString &text);

// The name box: the name (`Tag`) of the selected field, memo, combo or
// check box, or of every such member of an area selection.
BarChange ApplyName(Design &design, const DesignerState &state, const QString &text);

// The length box: the selected box's length, held to its kind's limit (the
// box then shows the limit); in an area selection each field, memo and
// combo box takes the length within its own kind's limit.
BarChange ApplyLength(Design &design, const DesignerState &state, const QString &text);

// The tab box: the tab number of the selected field, memo, combo or check
// box; an area selection takes none.
BarChange ApplyTabNumber(Design &design, const DesignerState &state, const QString &text);

} // namespace designer
