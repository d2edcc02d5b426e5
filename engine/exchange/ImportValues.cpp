#include "engine/exchange/ImportValues.h"

#include "engine/exchange/ExportText.h"

#include "platform/DateFormat.h"
#include "platform/DateReading.h"
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/FieldTypes.h"
#include "recordstore/FieldText.h"
#include "recordstore/ValuePacking.h"

#include <algorithm>
#include <cmath>

namespace engine {

ImportedDay DateForField(const QString &value)
{
    ImportedDay out;
    if (QStringView(value).trimmed().isEmpty())
        return out;
    double serial = 0;
    platform::DateForm form = platform::DateForm::Locale;
    if (!platform::ReadDateOfForm(value, &serial, &form, &out.other))
        return out;
    out.serial = serial;
    switch (form) {
    case platform::DateForm::Locale: break;
    case platform::DateForm::DayFirst: out.change = ValueChange::DayFirstDate; break;
    case platform::DateForm::YearFirst: out.change = ValueChange::YearFirstDate; break;
    case platform::DateForm::Unsettled: out.change = ValueChange::OtherSeparatorDate; break;
    }
    return out;
}

QString DateFieldText(double serial)
{
    return platform::GeneralDate(serial);
}

namespace {

// The text GeneralNumber gives for the number a text names, worked out from
// the text's digits where that is sure to give the same: a text of ASCII
// digits, a leading "-", grouping marks and one decimal sign that names at
// most fifteen significant digits, no more than fifteen of them whole, and
// no less than 0.0001. Such a number reads as the double nearest to it,
// whose fifteen digits are its own, so its general form is its digits
// without leading or trailing zeros. Nothing for any other text.
std::optional<QString> PlainNumberText(QStringView value, QChar decimalSeparator)
{
    const char16_t separator = decimalSeparator.unicode();
    if (separator != u'.' && separator != u',')
        return std::nullopt;
    // The text as NormalizeNumber leaves it, checked to be -?d+(.d+)?.
    constexpr qsizetype MaxLength = 64;
    if (value.size() > MaxLength)
        return std::nullopt;
    char digits[MaxLength];
    int count = 0;
    int point = -1; // digits before the decimal sign
    bool negative = false;
    for (qsizetype k = 0; k < value.size(); ++k) {
        const char16_t c = value[k].unicode();
        if (c >= u'0' && c <= u'9')
            digits[count++] = char(c);
        else if (c == separator) {
            if (point >= 0 || count == 0)
                return std::nullopt;
            point = count;
        } else if (c == u'-' && k == 0)
            negative = true;
        else if (c != u',' && c != u'\'' && c != u'.')
            return std::nullopt;
        // a grouping mark (or a "." beside a "," sign) goes
    }
    if (count == 0 || point == count)
        return std::nullopt;
    if (point < 0)
        point = count;
    int first = 0;
    while (first < count && digits[first] == '0')
        ++first;
    int last = count;
    while (last > point && digits[last - 1] == '0')
        --last;
    if (first == count)
        return QStringLiteral("0");
    if (point - first > 15 || last - first > 15 || point - first < -3)
        return std::nullopt;
    char16_t text[MaxLength + 3];
    int length = 0;
    if (negative)
        text[length++] = u'-';
    if (first >= point)
        text[length++] = u'0';
    for (int k = std::min(first, point); k < point; ++k)
        text[length++] = char16_t(digits[k]);
    if (last > point) {
        text[length++] = platform::DecimalSeparator().unicode();
        for (int k = point; k < last; ++k)
            text[length++] = char16_t(digits[k]);
    }
    return QString(reinterpret_cast<const QChar *>(text), length);
}

} // namespace

namespace {

// NumberFieldText; *change tells a value that is more than a number (or
// none) and one beyond the double range, which reads as 0.
QString NumberText(const QString &value, QChar decimalSeparator, ValueChange *change)
{
    if (std::optional<QString> plain = PlainNumberText(value, decimalSeparator))
        return *std::move(plain);
    QString text = value;
    recordstore::NormalizeNumber(text, decimalSeparator);
    double number = platform::Val(text);
    if (change && !QStringView(text).trimmed().isEmpty() &&
        !platform::ParsePointNumber(QStringView(text).trimmed()))
        *change = ValueChange::NotANumber;
    if (!std::isfinite(number)) {
        number = 0;
        if (change)
            *change = ValueChange::TooLarge;
    }
    return platform::GeneralNumber(number);
}

// The digits of a number's general text before and after its decimal sign;
// false for the exponent form.
bool DigitCounts(const QString &text, QChar decimalSeparator, int &whole, int &decimals)
{
    whole = decimals = 0;
    bool afterSign = false;
    for (const QChar c : text) {
        if (c.isDigit())
            ++(afterSign ? decimals : whole);
        else if (c == decimalSeparator)
            afterSign = true;
        else if (c != u'-')
            return false;
    }
    return true;
}

} // namespace

QString NumberFieldText(const QString &value, QChar decimalSeparator)
{
    return NumberText(value, decimalSeparator, nullptr);
}

namespace {

// NumberForField of a value in the locale's form.
ImportedNumber NumberOfType(const QString &value, int fieldType, QChar decimalSeparator)
{
    ImportedNumber out;
    out.text = NumberText(value, decimalSeparator, &out.change);
    if (out.change == ValueChange::TooLarge) {
        out.text.clear();
        return out;
    }
    if (fieldType == platform::TypeNumber || !platform::IsNumberType(fieldType))
        return out;
    // Whole numbers keep 32 bits, currencies 64 bits of ten-thousandths:
    // most values show by their digits alone that they fit as they are.
    const bool whole = fieldType == platform::TypeWholeNumber;
    const int kept = whole ? 0 : fieldType;
    int wholeDigits = 0;
    int decimals = 0;
    if (DigitCounts(out.text, platform::DecimalSeparator(), wholeDigits, decimals) && decimals <= kept &&
        wholeDigits <= (whole ? 9 : 14))
        return out;
    double number = 0;
    try {
        number = recordstore::NumberFromText(out.text);
    } catch (const platform::RuntimeError &) {
        number = HUGE_VAL; // a text no box could store
    }
    const double limit = whole ? 2147483647.0 : 922337203685477.0;
    const double rounded = whole ? platform::RoundHalfEven(number) : number;
    if (!(rounded <= limit && rounded >= -limit - (whole ? 1 : 0))) {
        out.text.clear();
        out.change = ValueChange::TooLarge;
        return out;
    }
    const QString fixed = platform::FixedNumber(rounded, kept, false);
    if (out.change == ValueChange::None && (whole ? rounded != number : decimals > kept))
        out.change = ValueChange::Rounded;
    out.text = fixed;
    return out;
}

} // namespace

ImportedNumber NumberForField(const QString &value, int fieldType, QChar decimalSeparator, bool eitherAsOther)
{
    using platform::NumberForm;
    QString text = value;
    const NumberForm form = platform::ToLocaleNumberForm(text, decimalSeparator, eitherAsOther);
    if (form == NumberForm::Neither)
        return {QString(), ValueChange::NoNumberForm, form};
    ImportedNumber out = NumberOfType(text, fieldType, decimalSeparator);
    out.form = form;
    // Read the other way round: said so, whether or not it was also rounded.
    const bool turned = form == NumberForm::Other || (form == NumberForm::Either && eitherAsOther);
    if (turned && (out.change == ValueChange::None || out.change == ValueChange::Rounded))
        out.change = ValueChange::OtherForm;
    return out;
}

std::optional<int> CheckValueFromText(const QString &value, int appearance)
{
    int v = 0;
    if (!value.isEmpty() && value.size() <= 3 &&
        std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        for (const QChar c : value) // a whole number as most check values are
            v = v * 10 + (c.unicode() - u'0');
    } else {
        const double number = platform::Val(value);
        try {
            v = platform::ToInt32(platform::RoundHalfEven(number));
        } catch (const platform::RuntimeError &) {
            return std::nullopt;
        }
    }
    if (v < 0 || v > 255)
        return std::nullopt;
    if (appearance > 1 && v > appearance)
        v = 0;
    return v;
}

ImportedCheck CheckForBox(const QString &value, int appearance)
{
    ImportedCheck out;
    const std::optional<int> read = CheckValueFromText(value, 0);
    if (!read) {
        out.change = ValueChange::NotACheck;
        return out;
    }
    int taken = *read;
    if (appearance > 1 && taken > appearance)
        taken = 0;
    else if (appearance <= 1 && taken > 1)
        taken = 1;
    out.value = taken;
    if (taken != *read || (!value.isEmpty() && !platform::ParsePointNumber(QStringView(value).trimmed())))
        out.change = ValueChange::CheckTaken;
    return out;
}

QString WithoutFormulaGuard(QString value)
{
    if (ApostrophesBeforeFormula(QStringView(value)) > 0)
        value.remove(0, 1);
    return value;
}

} // namespace engine
