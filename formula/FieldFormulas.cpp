#include "formula/FieldFormulas.h"

#include "recordstore/RecordStore.h"

#include "formula/Evaluator.h"
#include "formula/NumberText.h"
#include "formula/PageBoxes.h"
#include "formula/Statements.h"
#include "formula/Substitution.h"
#include "formula/ValueText.h"
#include "platform/DateSerial.h"
#include "platform/FieldTypes.h"
#include "platform/Format.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"

#include <QStringList>

#include <set>
#include <vector>

namespace formula {

namespace {

using platform::RuntimeError;
namespace rs = recordstore;

const QString LineBreak = QStringLiteral("\r\n");

bool startsWithIf(const QString &line)
{
    return line.size() >= 2 && QStringView(line).left(2).compare(QLatin1String("IF"), Qt::CaseInsensitive) == 0;
}

// The numeric form of one field's text for formulas to read.
QString snapshotOfField(const FormulaBoxes &boxes, int i)
{
    const int type = boxes.fieldType(i);
    const QString text = boxes.fieldText(i);
    if (type == rs::TypeText)
        return FormulaNumberText(LeadingNumber(text));
    if (platform::IsDateType(type) || platform::IsTimeType(type)) {
        double serial = 0;
        if (text.isEmpty() || !platform::ReadDate(text, &serial))
            return {};
        return FormulaNumberText(serial);
    }
    return NormalizeNumber(text);
}

// The objects that a run's formulas may read from the snapshot: each
// number a script writes after "F", "C" or "K" (every one the digits could
// stand for, so never fewer than the substitution takes), and the formula
// fields themselves, which fall back on their own snapshot value.
struct Named {
    std::vector<char> fields, combos, checks;

    Named(const FormulaBoxes &boxes, const std::vector<QString> &scripts)
        : fields(size_t(boxes.fieldCount() + 1)), combos(size_t(boxes.comboCount() + 1)),
          checks(size_t(std::max(boxes.checkCount() + 1, 0)))
    {
        for (int i = 1; i <= boxes.fieldCount(); ++i) {
            const QString &script = scripts[size_t(i)];
            if (script.isEmpty())
                continue;
            fields[size_t(i)] = 1;
            mark(script);
        }
    }

private:
    void mark(const QString &script)
    {
        for (qsizetype at = 0; at + 1 < script.size(); ++at) {
            const QChar c = script[at];
            std::vector<char> *table = c == u'F' ? &fields : c == u'C' ? &combos : c == u'K' ? &checks : nullptr;
            if (!table)
                continue;
            qint64 n = 0;
            for (qsizetype i = at + 1; i < script.size() && i - at <= 9; ++i) {
                const char16_t d = script[i].unicode();
                if (d < u'0' || d > u'9' || (i > at + 1 && script[at + 1] == u'0'))
                    break;
                n = n * 10 + (d - u'0');
                if (n < qint64(table->size()))
                    (*table)[size_t(n)] = 1;
            }
        }
    }
};

// The values of the named objects as the run begins; the others are left
// empty, read by nothing.
void takeSnapshot(const FormulaBoxes &boxes, FormulaState &state, const Named &named)
{
    for (int i = 1; i <= boxes.fieldCount(); ++i) {
        state.FieldValues[size_t(i)].clear();
        if (!named.fields[size_t(i)])
            continue;
        try {
            state.FieldValues[size_t(i)] = snapshotOfField(boxes, i);
        } catch (const RuntimeError &) {
            // An entry whose conversion fails stays empty.
        }
    }
    for (int i = 1; i <= boxes.comboCount(); ++i)
        state.ComboValues[size_t(i)] = named.combos[size_t(i)] ? NormalizeNumber(boxes.comboText(i)) : QString();
    for (int i = 0; i <= boxes.checkCount(); ++i)
        state.CheckValues[size_t(i)] = named.checks[size_t(i)] ? QString::number(boxes.checkValue(i)) : QString();
}

class FieldRun {
public:
    FieldRun(FormulaBoxes &boxes, FormulaState &state, const RecordFacts &facts, bool showZeroValues)
        : m_context{boxes, state, Dialect::Engine}, m_facts(facts), m_showZeroValues(showZeroValues)
    {
    }

    void runField(int i, const QString &script)
    {
        const int type = m_context.boxes.fieldType(i);
        if (script.isEmpty() || type >= platform::TypeLongTime)
            return; // "hh:nn:ss" and the parts of dates never run
        try {
            CheckFormulaLength(script);
        } catch (const RuntimeError &e) {
            reportTooLong(i, e.detail());
            return;
        }
        const int mode = type == rs::TypeText ? TextMode : NumericMode;
        if (script.contains(LineBreak)) {
            for (const QString &line : script.split(LineBreak))
                runLine(line, mode);
        } else if (startsWithIf(script) || script.contains(QLatin1Char('='))) {
            runLine(script, mode);
        } else if (mode == TextMode) {
            m_context.boxes.setFieldText(i, DecodeValue(substitute(script, mode, false)));
        } else {
            runExpression(i, script);
        }
    }

private:
    // Said once per field and process: the formulas run after every load.
    static void reportTooLong(int field, const QString &detail)
    {
        static std::set<int> reported;
        if (reported.insert(field).second)
            qWarning("Field %d: %s", field, qPrintable(detail));
    }

    QString substitute(const QString &line, int mode, bool withVariables) const
    {
        return SubstituteFormulaVariables(line, mode, m_context.boxes, m_context.state, m_facts, withVariables);
    }

    // A statement or IF line; a failure abandons the rest of the line only.
    void runLine(const QString &line, int mode)
    {
        try {
            const QString substituted = substitute(line, mode, true);
            if (startsWithIf(line)) {
                int lineMode = mode;
                RunIfStatement(substituted, lineMode, m_context);
            } else {
                RunStatementLine(substituted, m_context);
            }
        } catch (const RuntimeError &) {
        }
    }

    void runExpression(int i, const QString &script)
    {
        FormulaBoxes &boxes = m_context.boxes;
        QString v;
        try {
            v = FormulaNumberText(EvalArithmetic(DecodeValue(substitute(script, NumericMode, false))));
        } catch (const RuntimeError &) {
            // A date field keeps its value; others show their snapshot value.
            if (platform::IsDateOrMediumTimeType(boxes.fieldType(i)))
                return;
            v = m_context.state.FieldValues[size_t(i)];
        }
        m_context.state.FieldValues[size_t(i)] = v;
        if (!ShowFieldValue(boxes, i, v))
            return;
        try {
            if (!m_showZeroValues && LeadingNumber(v) == 0)
                boxes.setFieldText(i, QString());
        } catch (const RuntimeError &) {
        }
    }

    FormulaContext m_context;
    const RecordFacts &m_facts;
    bool m_showZeroValues;
};

QString dateForm(int type)
{
    switch (type) {
    case platform::TypeShortDate: return QStringLiteral("Short Date");
    case platform::TypeMediumDate: return QStringLiteral("Medium Date");
    case platform::TypeLongDate: return QStringLiteral("Long Date");
    case platform::TypeMediumTime: return QStringLiteral("Medium Time");
    default: return QString();
    }
}

} // namespace

bool ShowFieldValue(FormulaBoxes &boxes, int field, const QString &v)
{
    const int type = boxes.fieldType(field);
    double number = 0;
    try {
        number = LeadingNumber(v);
    } catch (const RuntimeError &) {
        return false;
    }
    QString text;
    if (type >= rs::TypeCurrency2 && type <= rs::TypeCurrency4) {
        text = platform::FixedNumber(number, type);
    } else if (type == rs::TypeWholeNumber) {
        text = platform::FixedNumber(number, 0);
    } else if (type == platform::TypeShortTime) {
        if (!platform::FromDateSerial(number).isValid())
            return false;
        text = platform::FormatDate(number, QStringLiteral("Short Time"));
    } else if (platform::IsDateOrMediumTimeType(type)) {
        const double date = number + boxes.fieldDayOffset(field);
        if (!platform::FromDateSerial(date).isValid())
            return false;
        boxes.setFieldDateValue(field, date);
        if (date != 0)
            text = type == platform::TypeGeneralDate ? platform::GeneralDate(date) : platform::FormatDate(date, dateForm(type));
    } else {
        text = PlainNumberText(number);
    }
    boxes.setFieldText(field, text);
    return true;
}

void RunFieldFormulas(FormulaBoxes &boxes, FormulaState &state, const RecordFacts &facts, bool showZeroValues)
{
    platform::SizeTable(state.FieldValues, boxes.fieldCount());
    platform::SizeTable(state.ComboValues, boxes.comboCount());
    if (boxes.checkCount() >= 0)
        platform::SizeTable(state.CheckValues, boxes.checkCount());
    else
        state.CheckValues.clear();

    // Each field's formula, asked for once a run.
    std::vector<QString> scripts(size_t(boxes.fieldCount() + 1));
    bool anyFormula = false;
    for (int i = 1; i <= boxes.fieldCount(); ++i) {
        scripts[size_t(i)] = boxes.fieldScript(i);
        anyFormula = anyFormula || !scripts[size_t(i)].isEmpty();
    }
    if (!anyFormula)
        return;

    takeSnapshot(boxes, state, Named(boxes, scripts));
    for (ScriptValue &v : state.ScriptVariables)
        if (!v.isEmpty()) // an empty value is the default one
            v = ScriptValue();
    FieldRun run(boxes, state, facts, showZeroValues);
    for (int i = 1; i <= boxes.fieldCount(); ++i)
        run.runField(i, scripts[size_t(i)]);
}

void RunFieldFormulas(const recordstore::AppTables &tables, recordstore::RecordPage &page,
                      recordstore::PageState &pageState, FormulaState &state, int currentRecord)
{
    PageBoxes boxes(tables, page, pageState);
    RunFieldFormulas(boxes, state, RecordFacts{currentRecord, tables.CreationDate}, tables.ShowZeroValues != 0);
}

void ConnectFieldFormulas(recordstore::RecordStore &store, const recordstore::AppTables &tables,
                          recordstore::RecordPage &page, recordstore::PageState &pageState, FormulaState &state)
{
    store.hooks().RunFieldFormulas = [&store, &tables, &page, &pageState, &state] {
        RunFieldFormulas(tables, page, pageState, state, store.state().CurrentRecord);
    };
}

} // namespace formula
