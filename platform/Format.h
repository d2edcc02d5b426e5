#pragma once

#include <QChar>
#include <QString>

#include <optional>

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

// Reads a number the way the locale writes it: its currency symbol, group
// separators and blanks are dropped, then the rest must be one number with
// the locale's decimal separator. Nothing for an empty text or any other.
std::optional<double> ReadNumber(const QString &text);

// The number at the start of a text as the system's Val reads it: blanks,
// tabs and line breaks are skipped wherever they stand, then an optional
// sign, digits with "." as the point and an optional exponent, up to the
// first character that does not fit. LeadingNumberText gives that part
// ("" when the text starts with no number); Val its value (0 for ""; an
// infinity when it is beyond the double range).
QString LeadingNumberText(QStringView text);
double Val(QStringView text);

// Text with the first letter of every word upper case and the others lower
// case; words are separated by blanks, tabs, line breaks and NULs.
QString ProperCase(const QString &text);

} // namespace platform
