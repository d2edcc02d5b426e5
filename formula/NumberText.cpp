/*
 * Reads, compares and writes number texts for the formula engine. Normalising hands the text to
 * the record store's normaliser, with either the locale's separator or "." and a width-folding
 * choice. Reading goes through the platform's leading-number reader and turns any non-finite
 * result into an overflow RuntimeError. Writing goes through Decimal, so doubles never show an
 * exponent.
 */
#include "formula/NumberText.h"

#include "recordstore/ValuePacking.h"

#include "platform/Format.h"
#include "platform/RuntimeError.h"

#include <QLocale>

#include <cmath>

namespace formula {

namespace {

QString normalize(const QString &text, bool foldWidths, QChar sep)
{
    QString out = text;
    return recordstore::NormalizeNumber(out, sep,
                                        foldWidths ? recordstore::NumberMatch::IgnoreWidth
                                                   : recordstore::NumberMatch::Exact);
}

QString leadingNumberText(const QString &text)
{
    return platform::LeadingNumberText(text);
}

double toDouble(const QString &numberText)
{
    // An empty leading number, from a text that has none, reads as 0.
    if (numberText.isEmpty())
        return 0;
    const double v = platform::Val(numberText);
    if (!std::isfinite(v))
        throw platform::RuntimeError(platform::ErrOverflow);
    return v;
}

std::optional<Decimal> plainDecimal(QString numberText)
{
    if (numberText.isEmpty())
        return Decimal();
    // A lowercase "e" marks an exponent form, which is left to the double comparison.
    if (numberText.contains(QLatin1Char('e')))
        return std::nullopt;
    if (numberText.startsWith(QLatin1Char('+')))
        numberText.remove(0, 1);
    return Decimal::parse(numberText);
}

} // namespace

QString NormalizeNumber(const QString &text)
{
    return normalize(text, true, platform::DecimalSeparator());
}

QString NormalizeNumberExact(const QString &text)
{
    return normalize(text, false, platform::DecimalSeparator());
}

QString NormalizeFormulaNumber(const QString &text, bool exact)
{
    return normalize(text, !exact, QLatin1Char('.'));
}

double LeadingNumber(const QString &text)
{
    // Val reads the leading number itself, without cutting it out first.
    const double v = platform::Val(text);
    if (!std::isfinite(v))
        throw platform::RuntimeError(platform::ErrOverflow);
    return v;
}

int CompareLeadingNumbers(const QString &a, const QString &b)
{
    const QString ta = leadingNumberText(a), tb = leadingNumberText(b);
    const auto da = plainDecimal(ta), db = plainDecimal(tb);
    // Example: "1e3" and "999" go the double way, since the first holds an exponent, and the
    // result is 1.
    if (da && db)
        return *da < *db ? -1 : *da == *db ? 0 : 1;
    const double x = toDouble(ta), y = toDouble(tb);
    return x < y ? -1 : x == y ? 0 : 1;
}

QString FormulaNumberText(const Decimal &value)
{
    return value.toString();
}

QString FormulaNumberText(double value)
{
    if (!std::isfinite(value))
        throw platform::RuntimeError(platform::ErrOverflow);
    try {
        return Decimal::fromDouble(value).toString();
    } catch (const platform::RuntimeError &) {
        // Beyond the decimal range: the whole digits, still without exponent.
        return QString::number(value, 'f', 0);
    }
}

QString PlainNumberText(double value)
{
    return LocalePlainForm(FormulaNumberText(value));
}

QString LocalePlainForm(QString text)
{
    const QChar sep = platform::DecimalSeparator();
    // Every "." is replaced, so the text must hold only the decimal point.
    if (sep != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), sep);
    return text;
}

bool ReadStrictNumber(const QString &text, double *value)
{
    const QString trimmed = text.trimmed();
    // Example: "2+3" has the leading number "2", which differs from the whole text, so it fails.
    // The comparison ignores letter case.
    const QString number = leadingNumberText(trimmed);
    // The whole text must be the number: no blanks or marks inside it.
    if (number.isEmpty() || number.compare(trimmed, Qt::CaseInsensitive) != 0)
        return false;
    *value = toDouble(number);
    // value is written only on success. A number beyond the double range throws instead of
    // returning false.
    return true;
}

} // namespace formula
