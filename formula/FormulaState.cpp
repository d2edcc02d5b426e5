/*
 * Builds script values of one kind each and turns them back into formula text, with numbers going
 * through FormulaNumberText.
 */
#include "formula/FormulaState.h"

#include "formula/NumberText.h"

namespace formula {

ScriptValue ScriptValue::text(const QString &text)
{
    ScriptValue v;
    v.m_kind = Kind::Text;
    v.m_text = text;
    return v;
}

ScriptValue ScriptValue::number(const Decimal &number)
{
    ScriptValue v;
    v.m_kind = Kind::Number;
    v.m_number = number;
    return v;
}

QString ScriptValue::formulaText() const
{
    switch (m_kind) {
    case Kind::Text: return m_text;
    case Kind::Number: return FormulaNumberText(m_number);
    // An empty value gives an empty text, the same as a text value holding an empty string.
    default: return {};
    }
}

} // namespace formula
