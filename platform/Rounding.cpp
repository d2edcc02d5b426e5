/*
 * Rounds halves to even and converts to 16- or 32-bit integers, throwing overflow past the type's
 * range.
 */
#include "platform/Rounding.h"

#include "platform/RuntimeError.h"

#include <cmath>
#include <limits>

namespace platform {

double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5)
        return floor;
    if (diff > 0.5)
        return floor + 1;
    // An exact half: -2.5 has floor -3, which is odd, so it gives -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

template <typename T> static T toInt(double value)
{
    const double r = RoundHalfEven(value);
    // Checked on the double before the cast, since converting an out-of-range double is undefined;
    // 32767.5 rounds to 32768 and throws for qint16.
    if (!std::isfinite(r) || r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        throw RuntimeError(ErrOverflow);
    return T(r);
}

qint16 ToInt16(double value)
{
    return toInt<qint16>(value);
}

qint32 ToInt32(double value)
{
    return toInt<qint32>(value);
}

} // namespace platform
