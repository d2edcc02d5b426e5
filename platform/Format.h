#pragma once

#include <QChar>
#include <QString>

namespace platform {

// Display forms of numbers and dates as the system's Format function and
// named forms write them, in the default QLocale (tests switch it with
// QLocale::setDefault). Shared by the engine and the designer's test run.
//
// Numbers are rounded in decimal, halves away from zero, after taking the
// value to 15 significant digits (2.675 with two decimals gives 2.68).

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

// Formats a date serial by a format text: a named form ("General Date",
// "Short Date", "Medium Date", "Long Date", "Short Time", "Medium Time",
// "Long Time") or a user form of d dd ddd dddd ddddd dddddd w ww m mm mmm
// mmmm q y yy yyyy h hh n nn s ss ttttt AM/PM am/pm A/P a/p AMPM, ":" and
// "/" (the locale's separators), "\"-escaped and double-quoted literals.
// "m" right after an "h" (or before an "s") is the minute, otherwise the
// month; "n" is always the minute.
QString FormatDate(double serial, const QString &format);

// The general date form: the short date, then the long time when the time
// of day is not midnight; the time alone when the day part is zero.
QString GeneralDate(double serial);

// Reads text as a date and time the way the locale writes them (its short,
// medium and long dates, month names, an optional time with AM/PM, times
// alone). Returns false when the text is not a date.
bool ReadDate(const QString &text, double *serial);

} // namespace platform
