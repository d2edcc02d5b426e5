/*
 * Converts currency, double and long values to and from their little-endian record bytes, and
 * cleans typed numbers into a plain form. Reads share ReadLittleEndian and writes share
 * WriteLittleEndian, with a double passing through its 64-bit pattern both ways. NormalizeNumber
 * works on its own, using Narrow and IsNoBreakSpace to decide what it drops or turns.
 */
#include "recordstore/ValuePacking.h"

#include <algorithm>

#include "platform/Rounding.h"
#include "platform/RuntimeError.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace recordstore {

namespace {

template <typename T> T ReadLittleEndian(QByteArrayView bytes)
{
    T value{};
    // Input shorter than T reads as zero rather than past its end; longer input uses only its
    // first sizeof(T) bytes.
    if (bytes.size() >= qsizetype(sizeof(T)))
        value = qFromLittleEndian<T>(bytes.data());
    return value;
}

template <typename T> QByteArray WriteLittleEndian(T value)
{
    QByteArray out(sizeof(T), Qt::Uninitialized);
    qToLittleEndian<T>(value, out.data());
    return out;
}

// The character as NormalizeNumber compares it: full-width forms of the
// ASCII punctuation (U+FF01 to U+FF5E) count as their narrow forms.
QChar Narrow(QChar ch, NumberMatch match)
{
    const char16_t u = ch.unicode();
    // The full-width block lies 0xFEE0 above ASCII, so U+FF0C, the full-width comma, becomes
    // U+002C ','.
    if (match == NumberMatch::IgnoreWidth && u >= 0xFF01 && u <= 0xFF5E)
        return QChar(char16_t(u - 0xFEE0));
    return ch;
}

bool IsNoBreakSpace(QChar ch)
{
    // The locale's grouping may also use the narrow no-break space.
    return ch.unicode() == 0x00A0 || ch.unicode() == 0x202F;
}

} // namespace

Currency Currency::FromDouble(double value)
{
    // The scaled value is rounded half to even: a product of exactly 12344.5 gives 12344 units,
    // and 12345.5 gives 12346.
    const double scaled = platform::RoundHalfEven(value * 10000.0);
    // 2^63 is exactly representable; anything at or beyond it overflows.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0)
        throw platform::RuntimeError(platform::ErrOverflow);
    // The cast comes only after the range check, because converting an out-of-range double to
    // qint64 is undefined.
    return Currency{qint64(scaled)};
}

Currency CurrencyFromBytes(QByteArrayView bytes) { return Currency{ReadLittleEndian<qint64>(bytes)}; }

double DoubleFromBytes(QByteArrayView bytes)
{
    const quint64 raw = ReadLittleEndian<quint64>(bytes);
    double value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

qint32 LongFromBytes(QByteArrayView bytes) { return ReadLittleEndian<qint32>(bytes); }

QByteArray BytesFromCurrency(Currency value) { return WriteLittleEndian<qint64>(value.units); }

QByteArray BytesFromDouble(double value)
{
    quint64 raw;
    std::memcpy(&raw, &value, sizeof raw);
    return WriteLittleEndian<quint64>(raw);
}

QByteArray BytesFromLong(qint32 value) { return WriteLittleEndian<qint32>(value); }

QString &NormalizeNumber(QString &text, QChar decimalSeparator, NumberMatch match)
{
    const QChar separator = Narrow(decimalSeparator, match).toCaseFolded();
    const bool separatorIsPoint = separator == QLatin1Char('.');
    const auto kept = [&](QChar ch) {
        const QChar c = Narrow(ch, match);
        if (!separatorIsPoint && (c == QLatin1Char('.') || c.toCaseFolded() == separator))
            return false;
        return c != QLatin1Char(',') && c != QLatin1Char('\'') && !IsNoBreakSpace(c);
    };
    // This scan repeats the loop's tests, so text that needs no change is returned without
    // building a copy.
    if (std::all_of(text.cbegin(), text.cend(), kept))
        return text; // nothing to drop or turn, as most numbers are
    QString out;
    out.reserve(text.size());
    for (QChar ch : std::as_const(text)) {
        const QChar c = Narrow(ch, match);
        if (!separatorIsPoint) {
            if (c == QLatin1Char('.'))
                continue;
            // The separator is checked before the comma rule, so a ',' separator becomes '.'
            // instead of being dropped: with ',' as separator, "1.234,5" becomes "1234.5".
            if (c.toCaseFolded() == separator) {
                out.append(QLatin1Char('.'));
                continue;
            }
        }
        if (c == QLatin1Char(',') || c == QLatin1Char('\''))
            continue;
        if (IsNoBreakSpace(c))
            continue;
        // The character is kept as typed, not in its narrowed form, so full-width digits stay
        // full-width.
        out.append(ch);
    }
    text = out;
    return text;
}

} // namespace recordstore
