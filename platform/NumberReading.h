#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

// Numbers read from text. Nothing here asks the C library, whose reading
// follows the process's locale (a German desktop would read "0.5" as 0).

// The value of a number written in the "." form whatever the locale: an
// optional sign, digits with at most one ".", an optional exponent, and
// nothing else. Beyond the double range it is an infinity of its sign;
// below the smallest double, zero. Nothing for any other text.
std::optional<double> ParsePointNumber(QStringView text);

// The number at the start of a text as the system's Val reads it: blanks,
// tabs and line breaks are skipped wherever they stand, then an optional
// sign, digits with "." as the point and an optional exponent, up to the
// first character that does not fit. LeadingNumberText gives that part
// ("" when the text starts with no number); Val its value (0 for ""; an
// infinity when it is beyond the double range).
QString LeadingNumberText(QStringView text);
double Val(QStringView text);

// Reads a number the way the locale writes it: its currency symbol, group
// separators and blanks are dropped, then the rest must be one number with
// the locale's decimal separator. Nothing for an empty text or any other.
std::optional<double> ReadNumber(const QString &text);

} // namespace platform
