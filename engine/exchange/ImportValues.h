#pragma once

// How values brought in from outside (delimited text, XML record text)
// become the texts and values of the record page's boxes.

#include "platform/NumberReading.h"

#include <QString>

#include <optional>

namespace engine {

// A date field's text for an imported date value: the general date form.
QString DateFieldText(double serial);

// A number field's text for an imported value: the value normalised from
// the locale's notation, its leading number (0 when there is none) in its
// shortest form with the locale's decimal sign and no grouping.
QString NumberFieldText(const QString &value, QChar decimalSeparator);

// A check box's value for an imported text: its leading number rounded;
// nothing outside 0 to 255. An option row of n circles (appearance above
// 1) turns a value above n into 0.
std::optional<int> CheckValueFromText(const QString &value, int appearance);

// What an import did to a value so that its box could take it, as typing
// would have left it; None when the value went in as it stood.
enum class ValueChange {
    None,
    NotANumber, // read as the number it begins with (0 when none)
    Rounded,    // more decimals than the box keeps
    TooLarge,   // beyond what the box can hold: the box is left empty
    Cut,        // longer than the box takes
    NotADate,   // the box keeps the new record's date
    CheckTaken, // a check value the box cannot show, taken as one it can
    NotACheck,  // no check value: the box keeps its default
    OtherForm,  // a number written the other way round ("8,75" where "."
                // is the decimal sign), read so
    NoNumberForm, // a number neither way reads ("1,2,3"): the box is left
                  // as it was
    DayFirstDate,  // a date with "." where this computer writes another
                   // separator, read day first ("03.04.1975", 3 April)
    YearFirstDate, // a date with its year first and another separator than
                   // this computer's ("1975-04-03"), read year first
    OtherSeparatorDate, // a date with another separator, which does not
                        // tell the order: read as this computer writes dates
};

// A date field's value for an imported text, the one reading of dates
// that every reader of exchanged text uses: the date and time the text
// names by the locale's date rules, with a date of three numbers whose
// separator is not the locale's own read in the order its form settles,
// and that form told (one of the date changes above). No date for a text
// that names none (an empty text included).
struct ImportedDay {
    std::optional<double> serial; // nothing: no date
    ValueChange change = ValueChange::None;
    std::optional<double> other; // OtherSeparatorDate: the other order's day, where there is one
};
ImportedDay DateForField(const QString &value);

// A number field's text for an imported value, by field type (1 to 5):
// NumberFieldText, then for the whole numbers and the currencies the value
// rounded to the decimals the type keeps (as typing rounds it) and an empty
// text where the stored value cannot hold it. A value written the other
// way round is read so (OtherForm); with eitherAsOther, so is one that both
// ways read; one that neither way reads gives NoNumberForm and no text.
struct ImportedNumber {
    QString text;
    ValueChange change = ValueChange::None;
    platform::NumberForm form = platform::NumberForm::Locale; // as the value was written
};
ImportedNumber NumberForField(const QString &value, int fieldType, QChar decimalSeparator, bool eitherAsOther = false);

// A check box's value for an imported text: CheckValueFromText, and a
// plain check box (appearance 0 or 1), which shows ticked or not, takes any
// value above 1 as 1.
struct ImportedCheck {
    std::optional<int> value; // nothing: the box keeps what it shows
    ValueChange change = ValueChange::None;
};
ImportedCheck CheckForBox(const QString &value, int appearance);

// The leading "'" that the exporter put before a value beginning with "=",
// "+", "-", "@", TAB or CR (so that worksheets read it as text), or before
// a value whose own leading "'"s stand before one of those, removed: one
// "'", so that every text comes back as it was exported.
QString WithoutFormulaGuard(QString value);

} // namespace engine
