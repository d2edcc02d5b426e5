#include "engine/exchange/ImportValues.h"

#include "platform/DateFormat.h"
#include "platform/DateReading.h"
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "recordstore/ValuePacking.h"

#include <cmath>

namespace engine {

std::optional<double> ImportedDate(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    double serial = 0;
    if (!platform::ReadDate(text, &serial))
        return std::nullopt;
    return serial;
}

QString DateFieldText(double serial)
{
    return platform::GeneralDate(serial);
}

QString NumberFieldText(const QString &value, QChar decimalSeparator)
{
    QString text = value;
    recordstore::NormalizeNumber(text, decimalSeparator);
    double number = platform::Val(text);
    if (!std::isfinite(number))
        number = 0;
    return platform::GeneralNumber(number);
}

std::optional<int> CheckValueFromText(const QString &value, int appearance)
{
    const double number = platform::Val(value);
    int v = 0;
    try {
        v = platform::ToInt32(platform::RoundHalfEven(number));
    } catch (const platform::RuntimeError &) {
        return std::nullopt;
    }
    if (v < 0 || v > 255)
        return std::nullopt;
    if (appearance > 1 && v > appearance)
        v = 0;
    return v;
}

QString WithoutFormulaGuard(const QString &value)
{
    if (value.size() >= 2 && value[0] == u'\'' &&
        (value[1] == u'=' || value[1] == u'+' || value[1] == u'-' || value[1] == u'@' || value[1] == u'\t' ||
         value[1] == u'\r'))
        return value.mid(1);
    return value;
}

} // namespace engine
