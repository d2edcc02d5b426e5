#include "formula/Substitution.h"

#include "formula/NumberText.h"
#include "formula/ValueText.h"
#include "platform/DateSerial.h"
#include "platform/Format.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"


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

// The built-in values, in the order they are replaced. Each is made only
// when the line names it; moment outlives s.
void addBuiltIns(ValueSubstitution &s, const FormulaState &state, const RecordFacts &facts, Wrap wrap,
                 Qt::CaseSensitivity cs, Moment *moment)
{
    s.addWord(QStringLiteral("ID"), [&facts, wrap] { return wrap(NormalizeNumber(QString::number(facts.CurrentRecord))); },
              cs);
    s.addWord(QStringLiteral("SDATE"),
              [&facts, wrap] { return wrap(FormulaNumberText(platform::RoundHalfEven(facts.CreationDate))); }, cs);
    s.addWord(QStringLiteral("Date$"), [moment, wrap] {
        return wrap(platform::FormatDate(platform::ToDateSerial(moment->get().date()), QStringLiteral("Short Date")));
    }, cs);
    s.addWord(QStringLiteral("DateVal$"),
              [moment, wrap] { return wrap(platform::GeneralDate(platform::ToDateSerial(moment->get()))); }, cs);
    s.addWord(QStringLiteral("SumTotal$"), [&state, wrap] { return wrap(state.SumTotal.formulaText()); }, cs);
    s.addWord(QStringLiteral("SumAdv$"), [&state, wrap] { return wrap(state.SumAverage.formulaText()); }, cs);
    s.addWord(QStringLiteral("CountTotal$"), [&state, wrap] { return wrap(QString::number(state.CountTotal)); }, cs);
}

void addVariables(ValueSubstitution &s, const FormulaState &state, Wrap wrap)
{
    s.addNumbered(QLatin1Char('V'), 0, ScriptVariableCount - 1,
                  [&state, wrap](int n) { return wrap(state.ScriptVariables[size_t(n)].formulaText()); });
}

} // namespace

QString SubstituteFormulaVariables(const QString &line, int mode, const FormulaBoxes &boxes,
                                   const FormulaState &state, const RecordFacts &facts, bool withVariables)
{
    Moment moment{state, {}};
    ValueSubstitution s;
    const Wrap wrap = EncodeValue;
    if (mode == 1) {
        s.addNumbered(QLatin1Char('F'), 1, boxes.fieldCount(), [&boxes](int n) { return EncodeValue(boxes.fieldText(n)); });
        s.addNumbered(QLatin1Char('C'), 1, boxes.comboCount(), [&boxes](int n) { return EncodeValue(boxes.comboText(n)); });
    } else {
        addBuiltIns(s, state, facts, wrap, Qt::CaseInsensitive, &moment);
        s.addNumbered(QLatin1Char('F'), 1, boxes.fieldCount(),
                      [&state](int n) { return EncodeValue(At(state.FieldValues, n)); });
        s.addNumbered(QLatin1Char('C'), 1, boxes.comboCount(), [&state, &boxes](int n) {
            const QString value = EncodeValue(At(state.ComboValues, n));
            if (boxes.comboType(n) != 0)
                return value;
            // A text combo goes in quoted, its minus written as the
            // language's subtraction like the author's own texts.
            return QLatin1Char('"') + QString(value).replace(QLatin1Char('-'), QLatin1Char('~')) + QLatin1Char('"');
        });
    }
    s.addNumbered(QLatin1Char('K'), 0, boxes.checkCount(),
                  [&state](int n) { return EncodeValue(At(state.CheckValues, n)); });
    if (withVariables)
        addVariables(s, state, wrap);
    return s.apply(line);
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
