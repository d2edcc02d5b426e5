#include "formula/FieldEntry.h"

#include "formula/Evaluator.h"
#include "formula/NumberText.h"
#include "platform/DateSerial.h"
#include "platform/FieldTypes.h"
#include "platform/Format.h"
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"

#include <cmath>

namespace formula {

namespace {

// The largest whole number a combo box takes: a little below the 32-bit
// limit, as it has always had it. A field box stores 32 bits and keeps
// every value of that range exact.
constexpr double LargestWholeNumber = 2147483640.0;
constexpr double LargestStoredWhole = 2147483647.0;
constexpr double SmallestWholeNumber = -2147483648.0;

// Typed arithmetic worked out ("12*3" is 36; a minus after an operator or
// "(" stays a sign, so 3*-2 is -6); nothing when it cannot be read.
std::optional<Decimal> Evaluated(const QString &normal)
{
    try {
        return EvalArithmetic(MinusAsOperator(normal));
    } catch (const platform::RuntimeError &) {
        return std::nullopt;
    }
}

// An emptied box of these types keeps no date value; an emptied "hh:nn:ss"
// box is read by position and shows midnight.
bool EmptiesToNoDate(int type)
{
    return platform::IsDateOrMediumTimeType(type) || type == platform::TypeShortTime;
}

// The number a piece of typed time starts with, as a whole number.
double PieceNumber(const QString &piece)
{
    try {
        return platform::RoundHalfEven(LeadingNumber(piece));
    } catch (const platform::RuntimeError &) {
        return 0;
    }
}

// The date a date field takes in: the typed text when a key was pressed,
// else the value it holds; the day offset added either way. Nothing when
// the text is no date or the date leaves the calendar.
std::optional<double> TakeDate(const LeavingField &f)
{
    if (!f.keyTyped)
        return AddDays(f.dateValue, f.dayOffset);
    double parsed = 0;
    if (!platform::ReadDate(f.text, &parsed))
        return std::nullopt;
    if (IsNoDate(parsed))
        return f.dateValue; // "00:00" and the like change nothing
    return AddDays(parsed, f.dayOffset);
}

// The refused date: the value the field had when it got the focus, shown
// in its form. A field that had no date shows what it showed then, not the
// zero date, so what is shown is what is stored; and the day offset is not
// added again, so a refused entry moves no date.
LeftField Refused(const LeavingField &f)
{
    LeftField out;
    out.end = LeftField::End::DateRefused;
    out.dateValue = f.focusDateValue;
    out.text = IsNoDate(f.focusDateValue) ? f.focusText : DateFieldText(f.fieldType, f.focusDateValue);
    return out;
}

} // namespace

std::optional<QString> InLocaleForm(const QString &typed)
{
    QString text = typed;
    if (platform::ToLocaleNumberForm(text, platform::DecimalSeparator()) == platform::NumberForm::Neither)
        return std::nullopt;
    return text;
}

QString DateFieldText(int fieldType, double serial)
{
    switch (fieldType) {
    case platform::TypeGeneralDate: return platform::GeneralDate(serial);
    case platform::TypeShortDate: return platform::FormatDate(serial, QStringLiteral("Short Date"));
    case platform::TypeMediumDate: return platform::FormatDate(serial, QStringLiteral("Medium Date"));
    case platform::TypeLongDate: return platform::FormatDate(serial, QStringLiteral("Long Date"));
    case platform::TypeShortTime: return platform::FormatDate(serial, QStringLiteral("nn:ss"));
    case platform::TypeMediumTime: return platform::FormatDate(serial, QStringLiteral("Medium Time"));
    case platform::TypeLongTime: return platform::FormatDate(serial, QStringLiteral("hh:nn:ss"));
    default: return {};
    }
}

bool IsNoDate(double serial)
{
    return std::round(serial * 10000.0) == 0;
}

std::optional<double> AddDays(double serial, int days)
{
    const double result = serial + days;
    if (!std::isfinite(result) || result < platform::kMinDateSerial || result > platform::kMaxDateSerial)
        return std::nullopt;
    return result;
}

double TimeByPosition(const QString &text)
{
    const qsizetype length = text.size();
    double seconds = PieceNumber(text.right(2));
    if (length > 5)
        seconds += 60 * PieceNumber(text.mid(3, 2)) + 3600 * PieceNumber(text.left(2));
    else if (length > 2)
        seconds += 60 * PieceNumber(text.left(2));
    return seconds / 86400.0;
}

std::optional<NumberEntry> ReadNumberEntry(int valueType, const QString &typed)
{
    const std::optional<QString> inForm = InLocaleForm(typed);
    if (!inForm)
        return std::nullopt;
    const QString normal = NormalizeNumber(*inForm);
    const std::optional<Decimal> value = Evaluated(normal);
    if (!value) {
        if (valueType == platform::TypeWholeNumber)
            return std::nullopt;
        return NumberEntry{normal, false}; // shown as it was worked on
    }
    switch (valueType) {
    case platform::TypeNumber: return NumberEntry{value->toString(platform::DecimalSeparator()), value->isZero()};
    case platform::TypeCurrency2:
    case platform::TypeCurrency3:
    case platform::TypeCurrency4: return NumberEntry{platform::FixedNumber(value->toDouble(), valueType), value->isZero()};
    case platform::TypeWholeNumber: {
        const double whole = platform::RoundHalfEven(std::min(value->toDouble(), LargestWholeNumber));
        if (whole < SmallestWholeNumber)
            return std::nullopt;
        return NumberEntry{platform::FixedNumber(whole, 0), whole == 0};
    }
    default: return std::nullopt;
    }
}

LeftField CheckLeavingField(const LeavingField &f)
{
    if (f.text == f.focusText)
        return {};
    const int type = f.fieldType;
    if (EmptiesToNoDate(type) && f.text.isEmpty())
        return {LeftField::End::EmptiedDate, QString(), 0};

    LeftField out{LeftField::End::Checked, f.text, f.dateValue};
    if (platform::IsDateOrMediumTimeType(type)) {
        const std::optional<double> value = TakeDate(f);
        if (!value)
            return Refused(f);
        out.dateValue = *value;
        if (!IsNoDate(out.dateValue))
            out.text = DateFieldText(type, out.dateValue);
    } else if (type == platform::TypeShortTime || type == platform::TypeLongTime) {
        out.dateValue = TimeByPosition(f.text);
        out.text = DateFieldText(type, out.dateValue);
    } else if (platform::IsNumberType(type) && !f.text.isEmpty() && !InLocaleForm(f.text)) {
        return {LeftField::End::NumberFormRefused, f.focusText, f.dateValue};
    } else if (type == platform::TypeWholeNumber && !f.text.isEmpty()) {
        // Arithmetic that cannot be read stays as typed.
        if (const std::optional<Decimal> value = Evaluated(NormalizeNumber(*InLocaleForm(f.text)))) {
            const double whole = platform::RoundHalfEven(value->toDouble());
            if (!(whole >= SmallestWholeNumber && whole <= LargestStoredWhole))
                return {LeftField::End::NumberRefused, f.focusText, f.dateValue};
            out.text = whole == 0 && !f.showZeroValues ? QString() : platform::FixedNumber(whole, 0);
        }
    } else if (platform::IsNumberType(type) && !f.text.isEmpty()) {
        if (const std::optional<NumberEntry> n = ReadNumberEntry(type, f.text))
            out.text = n->isZero && !f.showZeroValues ? QString() : n->text;
    }
    return out;
}

QString NumberFormRefusedText(const QString &typed)
{
    return QStringLiteral("\"%1\" cannot be read as a number: its \".\" and \",\" stand where no number has them. "
                          "The box keeps what it held before; write numbers like %2.")
        .arg(typed, platform::FixedNumber(1234.5, 2));
}

QString WholeNumberRefusedText()
{
    return QStringLiteral("This box takes whole numbers from %1 to %2.")
        .arg(platform::FixedNumber(SmallestWholeNumber, 0), platform::FixedNumber(LargestStoredWhole, 0));
}

} // namespace formula
