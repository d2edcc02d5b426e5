#include "formula/Substitution.h"

#include "formula/NumberText.h"
#include "formula/ValueText.h"
#include "platform/DateSerial.h"
#include "platform/Format.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"

#include <QHash>

#include <utility>
#include <vector>

namespace formula {

namespace {

using platform::At;

// How a value goes into a line: EncodeValue, or QueryLiteral for a query.
using Wrap = QString (*)(const QString &);

// The moment Date$ and DateVal$ stand for, read from the clock once, when
// the first of them is met.
struct Moment {
    const FormulaState &state;
    QDateTime when;
    QDateTime get()
    {
        if (!when.isValid())
            when = state.now();
        return when;
    }
};

// The built-in values, in the order they are replaced.
enum BuiltIn { IdValue, CreationDate, DateText, DateValue, SumTotal, SumAverage, CountTotal, BuiltInCount };
const char *const BuiltInNames[BuiltInCount] = {"ID",        "SDATE",   "Date$",      "DateVal$",
                                                "SumTotal$", "SumAdv$", "CountTotal$"};

QString builtInValue(int which, const FormulaState &state, const RecordFacts &facts, Wrap wrap, Moment &moment)
{
    switch (which) {
    case IdValue: return wrap(NormalizeNumber(QString::number(facts.CurrentRecord)));
    case CreationDate: return wrap(FormulaNumberText(platform::RoundHalfEven(facts.CreationDate)));
    case DateText:
        return wrap(platform::FormatDate(platform::ToDateSerial(moment.get().date()), QStringLiteral("Short Date")));
    case DateValue: return wrap(platform::GeneralDate(platform::ToDateSerial(moment.get())));
    case SumTotal: return wrap(state.SumTotal.formulaText());
    case SumAverage: return wrap(state.SumAverage.formulaText());
    default: return wrap(QString::number(state.CountTotal));
    }
}

// Each is made only when the line names it; moment outlives s.
void addBuiltIns(ValueSubstitution &s, const FormulaState &state, const RecordFacts &facts, Wrap wrap,
                 Qt::CaseSensitivity cs, Moment *moment)
{
    for (int b = 0; b < BuiltInCount; ++b)
        s.addWord(QLatin1String(BuiltInNames[b]),
                  [b, &state, &facts, wrap, moment] { return builtInValue(b, state, facts, wrap, *moment); }, cs);
}

void addVariables(ValueSubstitution &s, const FormulaState &state, Wrap wrap)
{
    s.addNumbered(QLatin1Char('V'), 0, ScriptVariableCount - 1,
                  [&state, wrap](int n) { return wrap(state.ScriptVariables[size_t(n)].formulaText()); });
}

// What decides where a line's operands stand: its text and the objects
// there are.
struct LineKey {
    QString line;
    bool textMode = false;
    int fields = 0, combos = 0, checks = 0;
    bool withVariables = false;
    bool operator==(const LineKey &) const = default;
};

size_t qHash(const LineKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.line, k.textMode, k.fields, k.combos, k.checks, k.withVariables);
}

std::vector<FormulaOperand> findOperands(const LineKey &k)
{
    ValueSubstitution s;
    std::vector<std::pair<char, int>> kinds; // per rule, in the order added
    const auto numbered = [&](char letter, int from, int to) {
        if (to < from)
            return; // no rule is added
        kinds.push_back({letter, 0});
        s.addNumbered(QLatin1Char(letter), from, to, [](int) { return QString(); });
    };
    if (!k.textMode) {
        for (int b = 0; b < BuiltInCount; ++b) {
            kinds.push_back({'b', b});
            s.addWord(QLatin1String(BuiltInNames[b]), QString(), Qt::CaseInsensitive);
        }
    }
    numbered('F', 1, k.fields);
    numbered('C', 1, k.combos);
    numbered('K', 0, k.checks);
    if (k.withVariables)
        numbered('V', 0, ScriptVariableCount - 1);
    std::vector<FormulaOperand> operands;
    for (const ValueSubstitution::Match &m : s.find(k.line)) {
        const auto [kind, which] = kinds[size_t(m.rule)];
        operands.push_back({m.at, m.length, kind, kind == 'b' ? which : m.number});
    }
    return operands;
}

// The operands of a line, found once per line and kept: field formulas run
// for every record a command touches, and their texts seldom change. A
// changed formula is a new text; the kept lines are let go when they grow
// past what a design holds.
const std::vector<FormulaOperand> &operandsOf(LineKey key)
{
    constexpr qsizetype KeptLines = 4096;
    static QHash<LineKey, std::vector<FormulaOperand>> kept;
    if (const auto found = kept.constFind(key); found != kept.constEnd())
        return *found;
    if (kept.size() >= KeptLines)
        kept.clear();
    std::vector<FormulaOperand> operands = findOperands(key);
    return *kept.insert(std::move(key), std::move(operands));
}

} // namespace

const std::vector<FormulaOperand> &FormulaOperands(const QString &line, int mode, const FormulaBoxes &boxes,
                                                   bool withVariables)
{
    return operandsOf({line, mode == 1, boxes.fieldCount(), boxes.comboCount(), boxes.checkCount(), withVariables});
}

QString SubstituteFormulaVariables(const QString &line, int mode, const FormulaBoxes &boxes,
                                   const FormulaState &state, const RecordFacts &facts, bool withVariables)
{
    const bool textMode = mode == 1;
    const std::vector<FormulaOperand> &operands = FormulaOperands(line, mode, boxes, withVariables);
    if (operands.empty())
        return line;
    Moment moment{state, {}};
    const auto value = [&](const FormulaOperand &op) -> QString {
        const int n = op.number;
        switch (op.kind) {
        case 'b': return builtInValue(n, state, facts, EncodeValue, moment);
        case 'F': return EncodeValue(textMode ? boxes.fieldText(n) : At(state.FieldValues, n));
        case 'C': {
            if (textMode)
                return EncodeValue(boxes.comboText(n));
            const QString encoded = EncodeValue(At(state.ComboValues, n));
            if (boxes.comboType(n) != 0)
                return encoded;
            // A text combo goes in quoted, its minus written as the
            // language's subtraction like the author's own texts.
            return QLatin1Char('"') + QString(encoded).replace(QLatin1Char('-'), QLatin1Char('~')) + QLatin1Char('"');
        }
        case 'K': return EncodeValue(At(state.CheckValues, n));
        default: return EncodeValue(state.ScriptVariables[size_t(n)].formulaText());
        }
    };
    QString out;
    out.reserve(line.size() + 16 * qsizetype(operands.size()));
    qsizetype from = 0;
    for (const FormulaOperand &op : operands) {
        out += QStringView(line).mid(from, op.at - from);
        out += value(op);
        from = op.at + op.length;
    }
    out += QStringView(line).mid(from);
    return out;
}

QString InsertV(const QString &line, const FormulaBoxes &boxes, const FormulaState &state, const RecordFacts &facts,
                bool queryLine)
{
    const Wrap wrap = queryLine ? QueryLiteral : EncodeValue;
    Moment moment{state, {}};
    ValueSubstitution s;
    addBuiltIns(s, state, facts, wrap, Qt::CaseSensitive, &moment);
    s.addNumbered(QLatin1Char('F'), 1, boxes.fieldCount(), [&boxes, wrap](int n) {
        try {
            return wrap(FormulaNumberText(LeadingNumber(NormalizeNumber(boxes.fieldText(n)))));
        } catch (const platform::RuntimeError &) {
            return wrap(QStringLiteral("0")); // a number beyond any range reads as none
        }
    });
    s.addNumbered(QLatin1Char('C'), 1, boxes.comboCount(),
                  [&boxes, wrap](int n) { return wrap(NormalizeNumber(boxes.comboText(n))); });
    s.addNumbered(QLatin1Char('K'), 0, boxes.checkCount(),
                  [&boxes, wrap](int n) { return wrap(QString::number(boxes.checkValue(n))); });
    addVariables(s, state, wrap);
    return s.apply(line);
}

} // namespace formula
