#pragma once

#include "formula/Dialect.h"

#include <QString>

namespace formula {

// The highest numbers of the objects a formula may assign to.
struct PrepareCounts {
    int FieldCount = 0; // from 1
    int MemoCount = 0;  // from 1
    int ComboCount = 0; // from 1
    int CheckCount = -1; // from 0, -1 for none
};

enum class ScriptKind {
    FieldFormula, // IF lines start with "IF" in any case in the engine
    ButtonScript, // IF lines start with "IF" in capitals
};

// Turns an author's formula or button script into the form the engine runs,
// for the builder and the designer's test run alike:
// - the first SUM(Fa:Fb) becomes (Fa+F(a+1)+...+Fb), everywhere it stands;
// - assignment targets F<n>=, M<n>=, C<n>=, K<n>=, V<n>= of existing
//   objects are written in lower case so that the substitution of values
//   leaves them alone: on statement lines and after THEN and ELSE, never in
//   a condition, so IF F1=5 still compares field 1;
// - TRUE, as a whole word outside quotes, becomes -1;
// - every "-" that subtracts becomes "~" (MinusAsOperator).
QString PrepareFormula(const QString &text, const PrepareCounts &counts, ScriptKind kind, Dialect dialect);

} // namespace formula
