#pragma once

#include <QChar>
#include <QDate>
#include <QString>

namespace platform {

// The default locale's date and time patterns, as the date forms and the
// reading of dates both use them.

// A Short Date field's length: the short date never gets longer.
constexpr int ShortDateLength = 10;

// The short date with a four-digit year (Qt's pattern letters): the
// locale's own form when it fits ShortDateLength and writes the month as a
// number, otherwise day, month and year in digits in the locale's order
// ("dd/MM/yyyy" where the locale's form is "d MMM yyyy").
QString QtPatternShortDate();
// The long time without a time zone (Qt's pattern letters).
QString QtPatternLongTime();
// A day in the short date pattern.
QString ShortDateText(QDate date);
// The first separator of the short date ("/" when it has none).
QChar DateSeparator();
// The first separator of the short time (":" when it has none).
QChar TimeSeparator();

// While one lives, the date patterns and the names that dates are read by
// stay those of the default locale when it was made: the locale is not
// asked again for every date. A command that writes or reads a column of
// dates holds one; holds nest.
class DateFormsHeld {
public:
    DateFormsHeld();
    ~DateFormsHeld();
    DateFormsHeld(const DateFormsHeld &) = delete;
    DateFormsHeld &operator=(const DateFormsHeld &) = delete;
};
// The number of the hold that lives, counted from 1 for each outermost
// hold; 0 when none does. What is kept for the locale once checked within
// a hold needs no check again while that hold lives.
unsigned DateFormsHold();

} // namespace platform
