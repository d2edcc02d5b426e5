#pragma once

#include <QString>

#include <optional>

namespace formula {

// What becomes of the text a user leaves in a field box or a numeric combo
// box: dates and times are read and shown in the field type's form, numbers
// are worked out as arithmetic and shown in the type's number form. The one
// place where typed text turns into a value, shared by the engine's record
// page and the designer's test run. Everything follows the default locale.

// The form a date or time value takes in a field of type 6 to 12: 6 the
// general date, 7 "Short Date", 8 "Medium Date", 9 "Long Date", 10 "nn:ss",
// 11 "Medium Time", 12 "hh:nn:ss". Other types give the empty text.
QString DateFieldText(int fieldType, double serial);

// A date value counts as none when it is 0 at four decimals of a day (a
// time within the first seconds after midnight counts as none too).
bool IsNoDate(double serial);

// serial + days; nothing when the result leaves the calendar.
std::optional<double> AddDays(double serial, int days);

// A time typed into a field of fixed layout ("nn:ss" or "hh:nn:ss"), read
// by position: the last two characters are the seconds; with more than five
// characters the fourth and fifth are the minutes and the first two the
// hours, otherwise the first two are the minutes. Each piece counts with the
// number it starts with (0 when none); parts carry over (75 seconds are a
// minute and 15 seconds). Returns the time as a fraction of days.
double TimeByPosition(const QString &text);

// Typed numbers written the other way round ("8,75" where "." is the
// decimal sign) in the locale's form; nothing when one of them neither way
// reads ("1,2,3"), so that it is never taken for another number.
std::optional<QString> InLocaleForm(const QString &typed);

// A number typed into a box of value type 1 to 5 (1 plain, 2 to 4 fixed
// decimals, 5 whole number), worked out as arithmetic ("12*3" is 36) and
// shown in the type's form; a number written the other way round ("8,75"
// where "." is the decimal sign) is read so. Nothing when the text stays as
// typed (a whole number below the 32-bit range, arithmetic that cannot be
// read in a whole-number box, or a number neither way reads).
struct NumberEntry {
    QString text;
    bool isZero = false; // the value is 0 (a field then hides it unless zeros are shown)
};
std::optional<NumberEntry> ReadNumberEntry(int valueType, const QString &typed);

// Leaving a field box: what the box held when it got the focus, and now.
struct LeavingField {
    int fieldType = 0;
    QString text;
    QString focusText;
    double dateValue = 0;
    double focusDateValue = 0;
    int dayOffset = 0;
    bool keyTyped = false; // a key went down in a field box since the last check
    bool showZeroValues = false;
};

struct LeftField {
    enum class End {
        Unchanged,    // the text is as it was: nothing more happens
        EmptiedDate,  // a date or time emptied: the value is 0, no formulas run
        Checked,      // text and value as below; the formulas run
        DateRefused,  // no date could be read: the value at focus time is back,
                      // the user is told and the box takes the focus again;
                      // the formulas run
        NumberRefused, // a whole number the box cannot hold: the same, with
                       // WholeNumberRefusedText
        NumberFormRefused, // a number whose "." and "," neither way of
                           // writing numbers reads ("1,2,3"): the same,
                           // with NumberFormRefusedText
    };
    End end = End::Unchanged;
    QString text;
    double dateValue = 0;
};
LeftField CheckLeavingField(const LeavingField &field);

// What a whole-number field box says when it is given a number beyond the
// 32-bit range it stores, the limits in the locale's number form.
QString WholeNumberRefusedText();

// What a number box says when given a number whose "." and "," stand where
// no number has them: the text typed, and how numbers are written here.
QString NumberFormRefusedText(const QString &typed);

} // namespace formula
