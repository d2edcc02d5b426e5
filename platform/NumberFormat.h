#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

#include <array>

namespace platform {

// Display forms of numbers as the system's Format function and named forms
// write them, in the default QLocale. Whoever changes the default locale
// while running (tests do) calls DefaultLocaleChanged afterwards. Shared by
// the engine and the designer's test run.
//
// Numbers are rounded in decimal, halves away from zero, after taking the
// value to 15 significant digits (2.675 with two decimals gives 2.68).

// The 15 significant digits of a double's magnitude: |value| is
// d.dddddddddddddd x 10^exponent, rounded to the nearest. Zero (and any
// value that is not finite) is all zeros with exponent 0. Written without
// the C library, whose number forms follow the process's locale.
struct SignificantDigits {
    std::array<char, 15> digits{};
    int exponent = 0;
};
SignificantDigits FifteenDigits(double value);

// The default locale and the pieces of its number form, asked for every
// number read or shown. Asking the locale each time costs a lock and a query
// of the system's settings, so they are kept until DefaultLocaleChanged.
struct KnownLocale {
    QLocale locale;
    QChar decimalSeparator; // the second character of 1.1 in the locale's form
    QString currencySymbol;
    QString groupSeparator;
    QString decimalPoint; // as the locale names it
    QString negativeSign, positiveSign;
    QChar zeroDigit; // digits that are not 0 to 9 follow it
};
const KnownLocale &DefaultNumberLocale();
QChar DecimalSeparator();
// Forgets what was kept of the default locale.
void DefaultLocaleChanged();

// The general number form: at most 15 significant digits, the locale's
// decimal separator, no grouping; exponent form ("1E+15", "1E-05") outside
// 1E-4 <= |v| < 1E15.
QString GeneralNumber(double value);

// A number in plain decimal form, never in exponent form: at most 15
// significant digits, the locale's decimal separator, no grouping, a
// leading zero (1E+20 is "100000000000000000000", 1E-05 "0.00001").
QString DecimalNumber(double value);

// The locale's number form with exactly decimals digits after the separator
// (0 to 28), grouped unless grouping is false, with a leading zero.
QString FixedNumber(double value, int decimals, bool grouping = true);

// FixedNumber of units / 10^scale, worked on the integer: the same text as
// FixedNumber of that quotient (the double a stored currency or whole
// number gives), without taking the double apart into digits.
QString FixedNumberOfUnits(qint64 units, int scale, int decimals, bool grouping = true);

// The locale's currency text of value with decimals digits.
QString CurrencyText(double value, int decimals = 2);

// Formats a number by a format text: a named form ("General Number",
// "Currency", "Fixed", "Standard", "Percent", "Scientific", "Yes/No",
// "True/False", "On/Off") or a user form of 0 # . , % E+ E- and literal
// characters, with up to two ";"-separated sections for negatives and zero.
QString FormatNumber(double value, const QString &format);

} // namespace platform
