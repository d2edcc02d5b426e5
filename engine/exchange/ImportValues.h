#pragma once

// How values brought in from outside (delimited text, XML record text)
// become the texts and values of the record page's boxes.

#include <QString>

#include <optional>

namespace engine {

// The date and time a text names by the locale's date rules; nothing for a
// text that names none (an empty text included).
std::optional<double> ImportedDate(const QString &text);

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

// A leading "'" that the exporter put before a value beginning with "=",
// "+", "-", "@", TAB or CR so that worksheets read it as text, removed.
QString WithoutFormulaGuard(QString value);

} // namespace engine
