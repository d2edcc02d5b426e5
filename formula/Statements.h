#pragma once

#include "formula/Dialect.h"
#include "formula/FormulaBoxes.h"
#include "formula/FormulaState.h"

#include <QString>

namespace formula {

// What a line runs against: the boxes it reads and writes, the engine's
// state and the letter-case rules of the program running it.
struct FormulaContext {
    FormulaBoxes &boxes;
    FormulaState &state;
    Dialect dialect = Dialect::Engine;
    // Whether a number box given 0 shows it (the application's setting),
    // or stays empty as a loaded record's box does.
    bool showZeroValues = true;
};

// ComparisonMode: 0 compares numbers, 1 compares texts.
enum ComparisonMode : int { NumericMode = 0, TextMode = 1 };

// Runs a line of statements: TRUE and FALSE become -1 and 0, blanks inside
// double quotes become "_", and every blank-separated token goes to
// RunAssignment. A failing statement throws a RuntimeError, which ends the
// line; statements already made stay made.
void RunStatementLine(const QString &line, FormulaContext &context);

// Runs "IF" condition [AND|OR condition ...] THEN statements [ELSE
// statements]. AND binds tighter than OR; evaluation stops once the outcome
// is known. mode may become TextMode when a condition holds a quote.
void RunIfStatement(const QString &line, int &mode, FormulaContext &context);

// The truth of one condition token: NOT(a<b) forms, then the first of
// <> <= >= > < = found. Sides holding arithmetic are evaluated, except for
// "="; numbers compare by value, texts ignoring case in the engine.
bool EvalCondition(const QString &condition, int &mode, Dialect dialect);

// TRUE and FALSE as whole words outside quotes become -1 and 0 ("untrue"
// stays); any case in the engine, capitals only in the designer's test run.
QString ReplaceTruthWords(const QString &line, Dialect dialect);

// Text comparison of the language: the engine ignores letter case and
// orders by the locale, the designer's test run compares character codes.
int CompareTexts(const QString &a, const QString &b, Dialect dialect);

} // namespace formula
