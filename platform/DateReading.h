#pragma once

#include <QString>

#include <optional>

namespace platform {

// Reads text as a date and time the way the default locale writes them (its
// short, medium and long dates, month names, an optional time with AM/PM,
// times alone). Returns false when the text is not a date.
bool ReadDate(const QString &text, double *serial);

// How a date of three numbers ("03.04.1975") is written beside the
// locale's own short date.
enum class DateForm {
    Locale,    // with the locale's separator, or no date of three numbers
    DayFirst,  // with "." where the locale writes another: day, month, year
    YearFirst, // a four-digit year first, where the locale writes another separator
    Unsettled, // another separator, which does not tell the order: the locale's order
};

// ReadDate for a text written on another computer: a date of three numbers
// whose separator is not the locale's own is read in the order its form
// settles (day.month.year for dots, year first for a four-digit year
// first), and otherwise in the locale's order. form tells which; for
// Unsettled, other is the other order's reading where that names another
// day (nothing otherwise).
bool ReadDateOfForm(const QString &text, double *serial, DateForm *form, std::optional<double> *other);

} // namespace platform
