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

// How the "." and "," of the numbers in a text fit the way the locale
// writes numbers, where one is the decimal sign and the other groups the
// digits, and the other way round, as a computer of the other kind writes
// them. In both ways a grouping mark ("'" and the no-break spaces too)
// stands after a digit and before the decimal sign, with exactly three
// digits after it, and a number has at most one decimal sign.
enum class NumberForm {
    Locale,  // the locale's way (also a number with no "." or "," at all)
    Either,  // both ways, meaning numbers a thousand times apart: a lone
             // "." or "," with three digits after it ("1,234")
    Other,   // only the other way ("8,75" where "." is the decimal sign)
    Neither, // neither way ("1,2,3", "1.234.5")
};

// Finds the form of every number in text (a run of digits with the marks
// between them) and writes those of the other way, and with eitherAsOther
// those of either way, in the locale's way by swapping their "." and ",".
// Returns the farthest form met: Neither before Other before Either before
// Locale. A locale whose decimal sign is neither "." nor "," has no other
// way: Locale. text is copied only where a number is swapped.
NumberForm ToLocaleNumberForm(QString &text, QChar decimalSeparator, bool eitherAsOther = false);

// Reads a number as ReadNumber does, or written the other way round
// ("45.5" where "," is the decimal sign), as an import reads it; a number
// that both ways read is read the locale's way. Nothing for an empty text,
// one that neither way reads, or one with more than a number in it.
std::optional<double> ReadNumberEitherWay(const QString &text);

} // namespace platform
