#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

namespace recordstore {

// Numbers and dates stand in records in their raw machine form, least
// significant byte first:
//
//   form      bytes  content
//   currency  8      signed 64-bit integer = value x 10,000 (four decimals)
//   double    8      IEEE 754 binary64
//   long      4      signed 32-bit integer
//
// Dates travel as the currency form of their date serial, so a stored time
// of day is kept to 1/10,000 of a day.

// A fixed-point amount with four decimals, as records and the formula
// engine's currency values hold it.
struct Currency {
    qint64 units = 0; // the value times 10,000

    // Rounds to the nearest 1/10,000, halves to the even neighbour; a value
    // outside the range throws RuntimeError 6 (overflow).
    static Currency FromDouble(double value);
    double toDouble() const { return double(units) / 10000.0; }
    bool operator==(const Currency &) const = default;
};

// Readers take the first 8 (or 4) bytes of what they are handed; callers
// always hand them the item's own bytes.
Currency CurrencyFromBytes(QByteArrayView bytes);
double DoubleFromBytes(QByteArrayView bytes);
qint32 LongFromBytes(QByteArrayView bytes);

QByteArray BytesFromCurrency(Currency value);
QByteArray BytesFromDouble(double value);
QByteArray BytesFromLong(qint32 value);

// How NormalizeNumber matches its characters: the engine ignores character
// width (a full-width comma counts as a comma); the designer's test run of
// formulas compares exactly.
enum class NumberMatch { IgnoreWidth, Exact };

// Turns a number as typed or as the locale wrote it into the plain form
// with "." as decimal point and no grouping: where the decimal separator is
// not ".", every "." goes and the separator becomes "."; then every ",",
// "'" and no-break space goes. Nothing else is checked. Changes text in
// place and returns it.
QString &NormalizeNumber(QString &text, QChar decimalSeparator, NumberMatch match = NumberMatch::IgnoreWidth);

} // namespace recordstore
