#pragma once

#include "formula/Decimal.h"

#include <QString>

namespace formula {

// The number text normaliser: the locale's form of a number becomes the "."
// form with no grouping (where the locale's decimal separator is not ".",
// every "." goes first and the separator becomes "."; then ",", "'" and
// no-break spaces go). Full-width forms of these marks count as the marks.
QString NormalizeNumber(const QString &text);

// The designer's test run normalises comparing characters exactly: only the
// marks themselves are touched, never their full-width forms.
QString NormalizeNumberExact(const QString &text);

// Numbers inside formula lines are already in the "." form whatever the
// locale; normalising one there only drops grouping marks (",", "'",
// no-break spaces), as NormalizeNumber does where "." is the separator.
// exact compares characters as the designer's test run does.
QString NormalizeFormulaNumber(const QString &text, bool exact = false);

// The leading-number reading: blanks, tabs and line feeds are skipped
// wherever they stand; an optional sign, digits with "." as the point and
// an optional exponent are read up to the first character that does not
// fit. A text without a number reads as 0 ("12abc" 12, "5-3" 5, "1.2.3"
// 1.2). A number beyond the double range throws RuntimeError 6.
double LeadingNumber(const QString &text);

// Compares the leading numbers of two texts, exactly when both are plain
// decimals that fit the decimal type, else as doubles. Returns <0, 0, >0.
int CompareLeadingNumbers(const QString &a, const QString &b);

// How numbers re-enter formula texts: the "." form whatever the locale,
// no grouping and never an exponent. A double keeps 15 significant digits.
QString FormulaNumberText(const Decimal &value);
QString FormulaNumberText(double value);

// A double in the locale's plain number form: 15 significant digits, the
// locale's decimal separator, no grouping and never an exponent.
QString PlainNumberText(double value);
// A number text of the "." form in the locale's plain number form.
QString LocalePlainForm(QString text);

// Strict reading of a "." number text such as the value functions take:
// optional blanks, sign, digits with one optional ".", optional exponent.
// Returns false for anything else (an empty text, "2+3", "1,5").
bool ReadStrictNumber(const QString &text, double *value);

} // namespace formula
