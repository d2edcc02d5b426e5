#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QDateTime>
#include <QString>

namespace recordstore {

// How a record's values appear in the boxes of the record page and how the
// boxes' texts turn back into values, by field type, in the default locale.

// The text a field box shows for its stored item. Dates (types 6 to 9) also
// give their serial in *dateValue. Throws RuntimeError 13 when the item
// holds no value of the type (a date outside the calendar).
QString FieldDisplayText(int fieldType, QByteArrayView item, double *dateValue);

// A date item's serial; throws RuntimeError 13 outside the calendar.
double DateSerialFromItem(QByteArrayView item);

// A number box showing zero stays empty unless zero values are shown: "0",
// or "0" with the decimal separator and two to four zeros.
bool IsZeroText(const QString &text, QChar decimalSeparator);

// A box's text as a number, as the locale writes numbers (grouping and
// currency symbol allowed); an empty text is 0. Throws RuntimeError 13 when
// the text is not a number.
double NumberFromText(const QString &text);

// The record number label's caption: the number in eight digits, with
// leading zeros or its last eight.
QString RecordNumberCaption(int number);

// The Date Stamp label's caption for style 0 to 5; other styles keep
// current.
QString DateStampText(double serial, int style, const QString &current);

// The first text of a field box of a new record, and its date value, by
// type (see SetFieldDefault); returns false when the box's text is left as
// it is.
struct FieldDefault {
    bool setsText = false;
    QString text;
    bool setsDate = false;
    double dateValue = 0;
};
FieldDefault FieldDefaultFor(int fieldType, bool showZeroValues, int dayOffset, const QDateTime &now);

// A number or date field's stored bytes, written at out: its text as a
// number of the type, or a date's serial; bytes beyond width are cut.
// Throws RuntimeError 13 when a number text is no number.
void PackFieldItem(int fieldType, const QString &text, double dateValue, char *out, int width);

// The text a field box shows for its stored item, as a record load shows
// it: an item that holds no value of the type shows empty (its date 0), a
// number box's zero stays empty unless zero values are shown.
QString ShownFieldText(int fieldType, QByteArrayView item, double *dateValue, bool showZeroValues,
                       QChar decimalSeparator);

// A record's text item: one byte a character, trailing blanks removed.
QString TextFromItem(QByteArrayView item);
// The item's bytes without its trailing blanks.
QByteArrayView TrimmedItem(QByteArrayView item);

// Told once when a save or a replace stored characters as "?".
extern const char *const UnheldCharactersText;

// A text as an item of width bytes: cut, or padded with blanks.
QByteArray ItemFromText(const QString &text, int width);

} // namespace recordstore
