#pragma once

#include <QChar>
#include <QString>

#include <array>

namespace platform {

// Display forms of numbers as the system's Format function and named forms
// write them, in the default QLocale (tests switch it with
// QLocale::setDefault). Shared by the engine and the designer's test run.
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

// The locale's decimal separator: the second character of 1.1 written in
// the locale's number form.
QChar DecimalSeparator();

// The general number form: at most 15 significant digits, the locale's
// decimal separator, no grouping; exponent form ("1E+15", "1E-05") outside
// 1E-4 <= |v| < 1E15.
QString GeneralNumber(double value);

// The locale's number form with exactly decimals digits after the separator
// (0 to 28), grouped unless grouping is false, with a leading zero.
QString FixedNumber(double value, int decimals, bool grouping = true);

// The locale's currency text of value with decimals digits.
QString CurrencyText(double value, int decimals = 2);

// Formats a number by a format text: a named form ("General Number",
// "Currency", "Fixed", "Standard", "Percent", "Scientific", "Yes/No",
// "True/False", "On/Off") or a user form of 0 # . , % E+ E- and literal
// characters, with up to two ";"-separated sections for negatives and zero.
QString FormatNumber(double value, const QString &format);

} // namespace platform
