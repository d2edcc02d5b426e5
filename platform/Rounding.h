#pragma once

#include <QtGlobal>

namespace platform {

// Whole-number conversions as the system's own: halves go to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// Conversions to 16- and 32-bit integers; a value outside the range throws
// RuntimeError 6 (overflow).
qint16 ToInt16(double value);
qint32 ToInt32(double value);

} // namespace platform
