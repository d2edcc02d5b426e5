#pragma once

#include "formula/FormulaBoxes.h"
#include "formula/FormulaState.h"

#include <QString>

#include <vector>

namespace formula {

// The substitution of field formulas: every operand of the line replaced by
// its value, in one pass, each value encoded as data (ValueText.h).
// Numeric mode (mode other than 1): ID, SDATE, Date$, DateVal$, SumTotal$,
// SumAdv$ and CountTotal$ in any case, then F<n>, C<n> (text combos quoted)
// and K<n> from the value snapshot. Text mode (mode 1): F<n> and C<n> from
// the boxes' live texts, K<n> from the snapshot; built-in values stay.
// With withVariables, V<n> is replaced by the script variable in the same
// pass (IF lines and statement lines; expression and template lines keep
// V<n> as written).
QString SubstituteFormulaVariables(const QString &line, int mode, const FormulaBoxes &boxes,
                                   const FormulaState &state, const RecordFacts &facts, bool withVariables);

// One operand of a field formula line, where it stands in the line: a
// built-in value (kind 'b', number telling which in the order above) or an
// object or variable (kind 'F', 'C', 'K' or 'V').
struct FormulaOperand {
    qsizetype at = 0;
    qsizetype length = 0;
    char kind = 0;
    int number = 0;
};

// The operands SubstituteFormulaVariables replaces in line, in order; found
// once per text and kept, the reference valid until the next call.
const std::vector<FormulaOperand> &FormulaOperands(const QString &line, int mode, const FormulaBoxes &boxes,
                                                   bool withVariables);

// The substitution of a button-script line, script variables included:
// names match exactly; F<n> is the number the field's normalised text
// begins with, C<n> the combo's normalised text, K<n> the check box's
// value, all read from the boxes. In a query line (queryLine) each value
// goes in as a quoted literal of the query language instead.
QString InsertV(const QString &line, const FormulaBoxes &boxes, const FormulaState &state, const RecordFacts &facts,
                bool queryLine);

} // namespace formula
