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
#include <QVarLengthArray>

#include <memory>
#include <optional>
#include <utility>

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

    Named() = default;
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
        QString &value = state.FieldValues[size_t(i)];
        value.clear();
        if (!named.fields[size_t(i)])
            continue;
        try {
            value = snapshotOfField(boxes, i);
        } catch (const RuntimeError &) {
            // An entry whose conversion fails stays empty.
        }
    }
    for (int i = 1; i <= boxes.comboCount(); ++i) {
        QString &value = state.ComboValues[size_t(i)];
        if (named.combos[size_t(i)])
            value = NormalizeNumber(boxes.comboText(i));
        else
            value.clear();
    }
    for (int i = 0; i <= boxes.checkCount(); ++i) {
        QString &value = state.CheckValues[size_t(i)];
        if (named.checks[size_t(i)])
            value = QString::number(boxes.checkValue(i));
        else
            value.clear();
    }
}

bool showFieldNumber(FormulaBoxes &boxes, int field, double number);

// How a field's formula runs, worked out once per design: field formulas
// run for every record a command loads, and their texts seldom change.
enum class Route : char { None, TooLong, Lines, Line, Template, Expression };

struct PreparedField {
    QString script;
    int type = 0;
    Route route = Route::None;
    QString tooLong; // what is wrong with a formula over the bound
    // An expression of numbers, field values and check values joined by
    // plain steps, worked from the values without writing them into it;
    // each slot reads (kind 'F' or 'K', number) of the snapshot.
    std::optional<FlatArithmetic> flat;
    std::vector<std::pair<char, int>> slotObjects;
};

Route routeOf(const QString &script, int type, QString *tooLong)
{
    if (script.isEmpty() || type >= platform::TypeLongTime)
        return Route::None; // "hh:nn:ss" and the parts of dates never run
    try {
        CheckFormulaLength(script);
    } catch (const RuntimeError &e) {
        *tooLong = e.detail();
        return Route::TooLong;
    }
    if (script.contains(LineBreak))
        return Route::Lines;
    if (startsWithIf(script) || script.contains(QLatin1Char('=')))
        return Route::Line;
    return type == rs::TypeText ? Route::Template : Route::Expression;
}

void prepareFlat(PreparedField &f, const FormulaBoxes &boxes)
{
    std::vector<FlatArithmetic::Slot> places;
    for (const FormulaOperand &op : FormulaOperands(f.script, NumericMode, boxes, false)) {
        if (op.kind != 'F' && op.kind != 'K')
            return; // built-ins and combos go in as text
        places.push_back({op.at, op.length, int(f.slotObjects.size())});
        f.slotObjects.emplace_back(op.kind, op.number);
    }
    f.flat = FlatArithmetic::prepare(f.script, places);
}

} // namespace

// The field formulas of a design as they were prepared, with what they
// were prepared from; a run whose boxes differ prepares them anew.
struct PreparedFieldFormulas {
    int fieldCount = 0, comboCount = 0, checkCount = 0;
    bool anyFormula = false;
    bool anyStatement = false; // a line that assigns or tests
    std::vector<PreparedField> fields;
    Named named;

    bool fits(const FormulaBoxes &boxes) const
    {
        if (boxes.fieldCount() != fieldCount || boxes.comboCount() != comboCount ||
            boxes.checkCount() != checkCount)
            return false;
        for (int i = 1; i <= fieldCount; ++i) {
            const PreparedField &f = fields[size_t(i)];
            if (boxes.fieldType(i) != f.type || !boxes.fieldScriptIs(i, f.script))
                return false;
        }
        return true;
    }
};

namespace {

std::shared_ptr<const PreparedFieldFormulas> prepare(const FormulaBoxes &boxes)
{
    auto p = std::make_shared<PreparedFieldFormulas>();
    p->fieldCount = boxes.fieldCount();
    p->comboCount = boxes.comboCount();
    p->checkCount = boxes.checkCount();
    p->fields.resize(size_t(std::max(p->fieldCount, 0) + 1));
    std::vector<QString> scripts(p->fields.size());
    for (int i = 1; i <= p->fieldCount; ++i) {
        PreparedField &f = p->fields[size_t(i)];
        f.script = scripts[size_t(i)] = boxes.fieldScript(i);
        f.type = boxes.fieldType(i);
        f.route = routeOf(f.script, f.type, &f.tooLong);
        p->anyFormula = p->anyFormula || !f.script.isEmpty();
        p->anyStatement = p->anyStatement || f.route == Route::Lines || f.route == Route::Line;
        if (f.route == Route::Expression)
            prepareFlat(f, boxes);
    }
    if (p->anyFormula)
        p->named = Named(boxes, scripts);
    return p;
}

// The prepared formulas of the boxes, kept in state while they fit.
const PreparedFieldFormulas &preparedFor(const FormulaBoxes &boxes, FormulaState &state)
{
    if (!state.PreparedFormulas || !state.PreparedFormulas->fits(boxes))
        state.PreparedFormulas = prepare(boxes);
    return *state.PreparedFormulas;
}

class FieldRun {
public:
    FieldRun(FormulaBoxes &boxes, FormulaState &state, const RecordFacts &facts, bool showZeroValues)
        : m_context{boxes, state, Dialect::Engine, showZeroValues}, m_facts(facts), m_showZeroValues(showZeroValues)
    {
    }

    void runField(int i, const PreparedField &f)
    {
        switch (f.route) {
        case Route::None: return;
        case Route::TooLong: reportTooLong(i, f.tooLong); return;
        case Route::Lines: {
            const int mode = f.type == rs::TypeText ? TextMode : NumericMode;
            for (const QString &line : f.script.split(LineBreak))
                runLine(line, mode);
            return;
        }
        case Route::Line: runLine(f.script, f.type == rs::TypeText ? TextMode : NumericMode); return;
        case Route::Template:
            m_context.boxes.setFieldText(i, DecodeValue(substitute(f.script, TextMode, false)));
            return;
        case Route::Expression: runExpression(i, f); return;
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

    // The expression's value from the snapshot's numbers where every value
    // it reads is a plain number; through its text otherwise.
    Decimal evaluate(const PreparedField &f) const
    {
        if (f.flat) {
            QVarLengthArray<const QString *, 16> texts;
            for (const auto &[kind, n] : f.slotObjects) {
                const QString &text = kind == 'F' ? m_context.state.FieldValues[size_t(n)]
                                                  : m_context.state.CheckValues[size_t(n)];
                if (!FlatArithmetic::IsSlotText(text)) {
                    texts.clear();
                    break;
                }
                texts.push_back(&text);
            }
            if (texts.size() == qsizetype(f.slotObjects.size()))
                return f.flat->evaluate(texts.data());
        }
        return EvalArithmetic(DecodeValue(substitute(f.script, NumericMode, false)));
    }

    void runExpression(int i, const PreparedField &f)
    {
        FormulaBoxes &boxes = m_context.boxes;
        QString v;
        try {
            v = FormulaNumberText(evaluate(f));
        } catch (const RuntimeError &) {
            // A date field keeps its value; others show their snapshot value.
            if (platform::IsDateOrMediumTimeType(f.type))
                return;
            v = m_context.state.FieldValues[size_t(i)];
        }
        m_context.state.FieldValues[size_t(i)] = v;
        double number = 0;
        try {
            number = LeadingNumber(v);
        } catch (const RuntimeError &) {
            return; // no number the field can show
        }
        if (!showFieldNumber(boxes, i, number))
            return;
        if (!m_showZeroValues && number == 0)
            boxes.setFieldText(i, QString());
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
    double number = 0;
    try {
        number = LeadingNumber(v);
    } catch (const RuntimeError &) {
        return false;
    }
    return showFieldNumber(boxes, field, number);
}

namespace {

bool showFieldNumber(FormulaBoxes &boxes, int field, double number)
{
    const int type = boxes.fieldType(field);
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

} // namespace

void RunFieldFormulas(FormulaBoxes &boxes, FormulaState &state, const RecordFacts &facts, bool showZeroValues)
{
    platform::SizeTable(state.FieldValues, boxes.fieldCount());
    platform::SizeTable(state.ComboValues, boxes.comboCount());
    if (boxes.checkCount() >= 0)
        platform::SizeTable(state.CheckValues, boxes.checkCount());
    else
        state.CheckValues.clear();

    // Kept by shared ownership: a formula's message box may let another
    // run prepare them anew while this one goes on.
    preparedFor(boxes, state);
    const std::shared_ptr<const PreparedFieldFormulas> prepared = state.PreparedFormulas;
    if (!prepared->anyFormula)
        return;

    takeSnapshot(boxes, state, prepared->named);
    for (ScriptValue &v : state.ScriptVariables)
        if (!v.isEmpty()) // an empty value is the default one
            v = ScriptValue();
    FieldRun run(boxes, state, facts, showZeroValues);
    for (int i = 1; i <= boxes.fieldCount(); ++i)
        run.runField(i, prepared->fields[size_t(i)]);
}

FieldFormulaReach ReachOfFieldFormulas(const FormulaBoxes &boxes, FormulaState &state)
{
    const PreparedFieldFormulas &prepared = preparedFor(boxes, state);
    FieldFormulaReach reach;
    reach.all = prepared.anyStatement;
    if (prepared.anyFormula) {
        reach.fields = prepared.named.fields;
        reach.combos = prepared.named.combos;
    }
    return reach;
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
