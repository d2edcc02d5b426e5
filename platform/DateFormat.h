#pragma once

#include <QString>

namespace platform {

// Display forms of date serials as the system's Format function and named
// forms write them, in the default QLocale.

// Formats a date serial by a format text: a named form ("General Date",
// "Short Date", "Medium Date", "Long Date", "Short Time", "Medium Time",
// "Long Time") or a user form of d dd ddd dddd ddddd dddddd w ww m mm mmm
// mmmm q y yy yyyy h hh n nn s ss ttttt AM/PM am/pm A/P a/p AMPM, ":" and
// "/" (the locale's separators), "\"-escaped and double-quoted literals.
// "m" right after an "h" (or before an "s") is the minute, otherwise the
// month; "n" is always the minute. "" for a serial outside the calendar.
QString FormatDate(double serial, const QString &format);

// The general date form: the short date, then the long time when the time
// of day is not midnight; the time alone when the day part is zero.
QString GeneralDate(double serial);

} // namespace platform
