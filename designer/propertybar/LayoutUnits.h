#pragma once

#include <QString>

namespace designer {

// The scale units of the position boxes, as scale-mode numbers.
enum ScaleUnitCode : int {
    UnitPixels = 3,
    UnitInches = 5,
    UnitMillimetres = 6,
    UnitCentimetres = 7,
};

// The length of one unit in page pixels at the screen's resolution (1 for
// pixels and for any code that names no unit).
double PixelsPerUnit(int scaleUnit);
double UnitsToPixels(double value, int scaleUnit);

// The number a position box holds, read the way the designer writes it:
// the leading part of the text that forms a number in the locale's form
// (a sign, digits, the locale's decimal separator); 0 when the text starts
// with none.
double ReadBoxNumber(const QString &text);

} // namespace designer
