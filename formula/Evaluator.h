#pragma once

#include "formula/Decimal.h"
#include "formula/Dialect.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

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

// An arithmetic text of numbers and the steps + ~ * / ^ alone (no
// parentheses, functions or blanks), read once for many runs, with some of
// its operands left as places whose number texts are given at each run.
// evaluate works as EvalArithmetic on the text with the places' texts put in
// (in the engine's dialect), for slot texts of number characters only.
class FlatArithmetic {
public:
    // Where a slot's operand stands in the text and which slot it reads.
    struct Slot {
        qsizetype at = 0;
        qsizetype length = 0;
        int slot = 0;
    };
    // Nothing when the text is no such text, or a slot touches a number.
    // The places stand in the order of the text.
    static std::optional<FlatArithmetic> prepare(const QString &text, const std::vector<Slot> &places);

    // slotTexts[n] is the number text of slot n.
    Decimal evaluate(const QString *const *slotTexts) const;

    // Whether a value can fill a slot: digits, "." and "-" only (or nothing).
    static bool IsSlotText(const QString &text);

    FlatArithmetic(FlatArithmetic &&) noexcept;
    FlatArithmetic &operator=(FlatArithmetic &&) noexcept;
    ~FlatArithmetic();

private:
    FlatArithmetic();
    struct Item;
    std::vector<Item> m_items;
    qsizetype m_fixedLength = 0;
};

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
