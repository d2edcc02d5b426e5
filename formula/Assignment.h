#pragma once

#include "formula/Statements.h"

namespace formula {

// Carries out one statement '<target>=<value>': writes a memo, field, combo
// or check box, sets a script variable or shows a message (MSGBOX=text).
// The value may be wrapped in one value function: CUR( (amount in words),
// CUR0( to CUR4( (currency text), NUM0( to NUM4( (number text), MSGBOX(
// or NOT( (negated comparison); a "<", ">", "<=", ">=" or "<>" in it
// compares its two sides and gives "True" or "False". A token without "="
// does nothing. Failures (a date that cannot be read, a currency function
// whose argument is no single number) throw a RuntimeError.
void RunAssignment(const QString &statement, FormulaContext &context);

} // namespace formula
