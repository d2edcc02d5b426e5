#pragma once

#include "formula/Decimal.h"
#include "formula/Dialect.h"

#include <QString>

namespace formula {

// The arithmetic of the formula language. The text holds numbers ("." as the
// point, "-" only as a sign), the operators + ~ * / ^ ("~" subtracts) and
// the one-letter functions A B C E L M R O U N D S T X, worked strictly from
// left to right with no precedence; parentheses are the only grouping.
// Steps that cannot be done (division by zero, the root of a negative
// number, an overflow) leave the running value as it was. A ")" before any
// "(" throws RuntimeError 5; a result beyond the decimal range throws 6.
// The designer's test run takes only capital letters as functions.
// Costs time in proportion to the text's length. A text longer than
// MaxFormulaLength is refused before it is worked (RuntimeError 7).
Decimal EvalArithmetic(const QString &text, Dialect dialect = Dialect::Engine);

// The longest formula, script line or arithmetic text that runs: far above
// what an author writes (a sum over all 2,000 fields of an application is
// some 11,000 characters, and under 40,000 once the values are put in),
// yet worked in well under a second, so no text can keep the engine busy.
constexpr qsizetype MaxFormulaLength = 1 << 20;

// Throws RuntimeError 7, with a message that says so, for a text longer
// than MaxFormulaLength.
void CheckFormulaLength(QStringView text);

// Typed arithmetic and prepared formulas write subtraction as "~": every "-"
// becomes "~", except a sign, that is a "-" at the start, after an operator
// (~ * + / ^), after "(" or after a comparison or assignment mark (= < >).
// So "3*-2" stays a product with a negative number and "10-4" subtracts.
QString MinusAsOperator(const QString &text);

} // namespace formula
