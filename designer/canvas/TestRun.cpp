/*
 * Runs the design's field formulas at design time through the formula engine. DesignBoxes adapts
 * the design's tables to the engine's box interface. TestRun first gathers the boxes' current
 * values into the shared FormulaState. RunField then prepares one field's formula, replaces its
 * operand tokens with encoded values, and either runs it as statement lines or evaluates it as a
 * plain expression and writes the result back. Fields run in index order after Gather, so a later
 * field's operands include earlier fields' results. A RuntimeError drops only the step that raised
 * it.
 */
#include "designer/canvas/TestRun.h"

#include "designer/canvas/CanvasModel.h"

#include "formula/Evaluator.h"
#include "formula/FieldFormulas.h"
#include "formula/NumberText.h"
#include "formula/Prepare.h"
#include "formula/Statements.h"
#include "formula/ValueText.h"
#include "platform/DateReading.h"
#include "platform/FieldTypes.h"
#include "platform/RuntimeError.h"

#include <QStringList>

#include <algorithm>

namespace designer {

namespace {

using formula::Dialect;
using formula::FormulaState;
using formula::ValueSubstitution;

constexpr Dialect TestDialect = Dialect::DesignerTestRun;
const QString LineBreak = QStringLiteral("\r\n");

template <typename T>
int Count(const KindTable<T> &table)
{
    // The engine sees the smaller of the two counts: ObjectCount 5 with a highest index of 3 gives
    // 3.
    return std::min(table.ObjectCount, table.HighestIndex());
}

QString At(const std::vector<QString> &values, int i)
{
    // An index outside the vector gives an empty string rather than failing.
    return i >= 0 && std::size_t(i) < values.size() ? values[std::size_t(i)] : QString();
}

bool IsIfLine(const QString &line) { return line.startsWith(QLatin1String("IF")); }

// The number a field's text stands for in number formulas.
QString NumberOfField(const FieldBox &f)
{
    const int type = f.FieldType;
    // Types 6 to 12 are read as dates. Empty or unreadable text gives an empty value, and a date
    // becomes its serial number in formula form.
    if (type >= 6 && type <= 12) {
        double serial = 0;
        if (f.Text.isEmpty() || !platform::ReadDate(f.Text, &serial))
            return QString();
        return formula::FormulaNumberText(serial);
    }
    // Type 0 passes the normalised text through LeadingNumber. Other types keep the normalised
    // text unchanged.
    if (type == 0)
        return formula::FormulaNumberText(formula::LeadingNumber(formula::NormalizeNumberExact(f.Text)));
    return formula::NormalizeNumberExact(f.Text);
}

class TestRun {
public:
    TestRun(Design &design, FormulaState &state) : m_design(design), m_boxes(design), m_state(state) {}

    void Gather()
    {
        const int fields = m_boxes.fieldCount(), combos = m_boxes.comboCount(), checks = m_boxes.checkCount();
        // The vectors are sized count+1 so that box n sits at index n. Fields and combos leave
        // index 0 unused, while checks start at 0 so K0 has a value. A negative check count leaves
        // CheckValues empty.
        m_state.FieldValues.assign(std::size_t(std::max(fields, 0) + 1), QString());
        m_state.ComboValues.assign(std::size_t(std::max(combos, 0) + 1), QString());
        m_state.CheckValues.clear();
        if (checks >= 0)
            m_state.CheckValues.assign(std::size_t(checks + 1), QString());
        for (int n = 1; n <= fields; ++n) {
            try {
                // A field whose read throws keeps its empty value.
                m_state.FieldValues[std::size_t(n)] = NumberOfField(m_design.nameing[n]);
            } catch (const platform::RuntimeError &) {
            }
        }
        for (int n = 1; n <= combos; ++n)
            m_state.ComboValues[std::size_t(n)] = formula::NormalizeNumberExact(m_design.cbedit[n].Text);
        for (int n = 0; n <= checks; ++n)
            m_state.CheckValues[std::size_t(n)] = m_design.Checkbox[n].Value == 1 ? QStringLiteral("-1")
                                                                                  : QStringLiteral("0");
        // Script variables are reset so that no run sees values left by an earlier one.
        for (formula::ScriptValue &v : m_state.ScriptVariables)
            v = formula::ScriptValue();
    }

    void RunField(int n)
    {
        const FieldBox &f = m_design.nameing[n];
        // A field with no formula is skipped and its box is left unchanged.
        if (f.FieldScript.isEmpty())
            return;
        const int type = f.FieldType;
        // Types 1 to 11 take the number route. Type 0 and types 12 and above take the text route.
        const bool numberRoute = type >= 1 && type <= 11;
        QString text;
        // A formula that is too long, or that fails to prepare, skips this field only.
        try {
            formula::CheckFormulaLength(f.FieldScript);
            text = formula::PrepareFormula(f.FieldScript, Counts(), formula::ScriptKind::FieldFormula, TestDialect);
        } catch (const platform::RuntimeError &) {
            return;
        }
        // F, C and K tokens are replaced once across the whole text. Every line of a multi-line
        // formula therefore sees those values as they stood before this formula ran.
        text = numberRoute ? NumberValues().apply(text) : TextValues().apply(text);
        const int mode = numberRoute ? formula::NumericMode : formula::TextMode;
        if (text.contains(LineBreak)) {
            // V tokens are replaced per line in RunLine, so a later line sees variables that an
            // earlier line assigned.
            for (const QString &line : text.split(LineBreak))
                RunLine(line, mode);
            return;
        }
        // A single line is treated as a statement if it starts with "IF" or contains "=";
        // otherwise it is a plain expression.
        if (IsIfLine(text) || text.contains(QLatin1Char('='))) {
            RunLine(text, mode);
            return;
        }
        if (numberRoute)
            ShowExpression(n, text);
        else
            m_boxes.setFieldText(n, formula::DecodeValue(text));
    }

private:
    formula::PrepareCounts Counts() const
    {
        return formula::PrepareCounts{m_boxes.fieldCount(), m_boxes.memoCount(), m_boxes.comboCount(),
                                      m_boxes.checkCount()};
    }

    void AddChecks(ValueSubstitution &s) const
    {
        const std::vector<QString> checks = m_state.CheckValues;
        // The check values are copied into the lambda, so the tokens get the values current when
        // the substitution is built.
        s.addNumbered(QLatin1Char('K'), 0, m_boxes.checkCount(),
                      [checks](int n) { return formula::EncodeValue(At(checks, n)); });
    }

    // The number route's operands, as the values stood before this
    // formula ran.
    ValueSubstitution NumberValues() const
    {
        ValueSubstitution s;
        // "ID:" matches case-sensitively and becomes "0".
        s.addWord(QStringLiteral("ID:"), QStringLiteral("0"), Qt::CaseSensitive);
        const std::vector<QString> fields = m_state.FieldValues, combos = m_state.ComboValues;
        s.addNumbered(QLatin1Char('F'), 1, m_boxes.fieldCount(),
                      [fields](int n) { return formula::EncodeValue(At(fields, n)); });
        s.addNumbered(QLatin1Char('C'), 1, m_boxes.comboCount(),
                      [combos](int n) { return formula::EncodeValue(At(combos, n)); });
        AddChecks(s);
        return s;
    }

    // The text route's operands: the boxes' texts, blanks as "_".
    ValueSubstitution TextValues() const
    {
        ValueSubstitution s;
        const Design &d = m_design;
        s.addNumbered(QLatin1Char('F'), 1, m_boxes.fieldCount(),
                      [&d](int n) { return formula::EncodeValue(d.nameing[n].Text); });
        s.addNumbered(QLatin1Char('C'), 1, m_boxes.comboCount(),
                      [&d](int n) { return formula::EncodeValue(d.cbedit[n].Text); });
        AddChecks(s);
        return s;
    }

    QString WithVariables(const QString &line) const
    {
        ValueSubstitution s;
        const FormulaState &state = m_state;
        // Covers V0 through ScriptVariableCount-1. Each variable is written as its formula text,
        // read when the line runs.
        s.addNumbered(QLatin1Char('V'), 0, formula::ScriptVariableCount - 1, [&state](int n) {
            return formula::EncodeValue(state.ScriptVariables[std::size_t(n)].formulaText());
        });
        return s.apply(line);
    }

    void RunLine(const QString &line, int mode)
    {
        formula::FormulaContext context{m_boxes, m_state, TestDialect};
        try {
            const QString withVariables = WithVariables(line);
            // The IF test is made on the raw line, before variable substitution.
            if (IsIfLine(line)) {
                // The copy keeps any change RunIfStatement makes to the mode within this one line.
                int lineMode = mode;
                formula::RunIfStatement(withVariables, lineMode, context);
            } else {
                formula::RunStatementLine(withVariables, context);
            }
        } catch (const platform::RuntimeError &) {
        }
    }

    // A plain expression computes the field's own value.
    void ShowExpression(int n, const QString &text)
    {
        QString value;
        try {
            // Already the "." form: normalising it again would drop the
            // point where the locale's separator is a comma.
            value = formula::FormulaNumberText(formula::EvalArithmetic(formula::DecodeValue(text), TestDialect));
        } catch (const platform::RuntimeError &) {
            // A failed evaluation leaves both the state and the box unchanged.
            return;
        }
        // The state takes the value even when ShowFieldValue then returns false.
        m_state.FieldValues[std::size_t(n)] = value;
        if (!formula::ShowFieldValue(m_boxes, n, value))
            return;
        double number = 0;
        try {
            number = formula::LeadingNumber(value);
        } catch (const platform::RuntimeError &) {
        }
        // A zero result is no value.
        if (number == 0)
            m_boxes.setFieldText(n, QString());
    }

    Design &m_design;
    DesignBoxes m_boxes;
    FormulaState &m_state;
};

} // namespace

int DesignBoxes::fieldCount() const { return Count(m_design.nameing); }
int DesignBoxes::comboCount() const { return Count(m_design.cbedit); }
int DesignBoxes::memoCount() const { return Count(m_design.notes); }
int DesignBoxes::checkCount() const { return Count(m_design.Checkbox); }
// Reads of a missing slot give 0 or an empty string, and writes to one are ignored.
int DesignBoxes::fieldType(int i) const { return m_design.nameing.HasSlot(i) ? m_design.nameing[i].FieldType : 0; }
int DesignBoxes::comboType(int i) const { return m_design.cbedit.HasSlot(i) ? m_design.cbedit[i].ComboType : 0; }

QString DesignBoxes::fieldScript(int i) const
{
    return m_design.nameing.HasSlot(i) ? m_design.nameing[i].FieldScript : QString();
}

int DesignBoxes::fieldDayOffset(int i) const
{
    return m_design.nameing.HasSlot(i) ? m_design.nameing[i].FieldDayOffset : 0;
}

QString DesignBoxes::fieldText(int i) const { return m_design.nameing.HasSlot(i) ? m_design.nameing[i].Text : QString(); }

// A box keeps what its edit box on the page holds, so a formula that joins
// texts cannot grow one beyond its length from run to run.
void DesignBoxes::setFieldText(int i, const QString &text)
{
    if (!m_design.nameing.HasSlot(i))
        return;
    FieldBox &box = m_design.nameing[i];
    // The text is cut to FieldTextLimit(box) characters.
    box.Text = text.left(FieldTextLimit(box));
}

double DesignBoxes::fieldDateValue(int i) const
{
    return m_design.nameing.HasSlot(i) ? m_design.nameing[i].FieldDefault : 0;
}

void DesignBoxes::setFieldDateValue(int i, double serial)
{
    if (m_design.nameing.HasSlot(i))
        m_design.nameing[i].FieldDefault = serial;
}

QString DesignBoxes::comboText(int i) const { return m_design.cbedit.HasSlot(i) ? m_design.cbedit[i].Text : QString(); }

void DesignBoxes::setComboText(int i, const QString &text)
{
    if (!m_design.cbedit.HasSlot(i))
        return;
    ComboBox &box = m_design.cbedit[i];
    // A MaxLength of 0 or less means no cut. MaxLength 3 turns "abcdef" into "abc".
    box.Text = box.MaxLength > 0 ? text.left(box.MaxLength) : text;
}

int DesignBoxes::checkAppearance(int i) const
{
    return m_design.Checkbox.HasSlot(i) ? m_design.Checkbox[i].Appearance : 0;
}

int DesignBoxes::checkValue(int i) const { return m_design.Checkbox.HasSlot(i) ? m_design.Checkbox[i].Value : 0; }

void DesignBoxes::setCheckValue(int i, int value)
{
    if (m_design.Checkbox.HasSlot(i))
        m_design.Checkbox[i].Value = value;
}

void TestRunFormulas(Design &design, formula::FormulaState &state)
{
    // A design with no field boxes returns before Gather, which leaves the state as it was.
    if (std::min(design.nameing.ObjectCount, design.nameing.HighestIndex()) < 1)
        return;
    TestRun run(design, state);
    run.Gather();
    for (int n = 1; n <= DesignBoxes(design).fieldCount(); ++n)
        run.RunField(n);
}

} // namespace designer
