/*
 * Turns cell text into comparable sort keys. Numbers and dates are read through the platform
 * helpers, scaled to ten-thousandths and rounded. Whole numbers are rounded to qint32. Text that
 * cannot be read, or that is out of range, becomes an empty optional.
 */
#include "controls/ListSortKeys.h"

#include "platform/Format.h"
#include "platform/DateSerial.h"
#include "platform/Rounding.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace controls {

namespace {

constexpr double KeyScale = 10000.0; // four decimals

DecimalKey decimalKey(double v)
{
    // For example, 1.23456 scales to 12345.6 and rounds to 12346. The 9e18 bound keeps the result
    // inside qint64.
    const double scaled = platform::RoundHalfEven(v * KeyScale);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18)
        return std::nullopt;
    return qint64(scaled);
}

} // namespace

DecimalKey ReadNumberKey(const QString &text)
{
    const auto v = platform::ReadNumber(text);
    return v ? decimalKey(*v) : std::nullopt;
}

WholeKey ReadWholeKey(const QString &text)
{
    const auto v = platform::ReadNumber(text);
    if (!v)
        return std::nullopt;
    // Rounding is half to even, so 2.5 gives 2 and -2.5 gives -2. Values beyond qint32 have no
    // key.
    const double whole = platform::RoundHalfEven(*v);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(whole);
}

DecimalKey ReadDateKey(const QString &text)
{
    return DateKeyReader()(text);
}

DecimalKey DateKeyReader::operator()(const QString &text)
{
    double serial = 0;
    if (!platform::ReadDate(text, &serial))
        return std::nullopt;
    return decimalKey(serial);
}

} // namespace controls
