#include "formula/Assignment.h"

#include "formula/Evaluator.h"
#include "formula/FieldEntry.h"
#include "formula/Money.h"
#include "formula/NumberText.h"
#include "formula/ValueText.h"
#include "platform/DateSerial.h"
#include "platform/FieldTypes.h"
#include "platform/Format.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"
#include "recordstore/AppTables.h"

#include <cmath>

namespace formula {

namespace {

using platform::RuntimeError;
namespace rs = recordstore;

const QString TrueText = QStringLiteral("True");
const QString FalseText = QStringLiteral("False");

// The argument of a value function: numbers in formula lines are in the
// "." form in every locale, so only grouping marks go.
QString normalized(const QString &text, Dialect dialect)
{
    return NormalizeFormulaNumber(text, dialect == Dialect::DesignerTestRun);
}

QString underscoresToBlanks(QString text)
{
    return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// The value: the text after the target's "=", up to the next "=" that is
// not part of "<=" or ">=" (further pieces are ignored).
QString valuePiece(const QString &statement, qsizetype equals)
{
    for (qsizetype i = equals + 1; i < statement.size(); ++i) {
        if (statement[i] != QLatin1Char('='))
            continue;
        const QChar before = statement[i - 1];
        if (i > equals + 1 && (before == QLatin1Char('<') || before == QLatin1Char('>')))
            continue;
        return statement.mid(equals + 1, i - equals - 1);
    }
    return statement.mid(equals + 1);
}

// A comparison inside a value: its two sides evaluated and compared.
// Returns false when the value holds no "<" or ">".
bool compareSides(const QString &value, Dialect dialect, bool *result)
{
    const QChar mark = value.contains(QLatin1Char('<')) ? QLatin1Char('<') : QLatin1Char('>');
    const qsizetype at = value.indexOf(mark);
    if (at < 0)
        return false;
    QString op = mark;
    const QChar next = at + 1 < value.size() ? value[at + 1] : QChar();
    if (next == QLatin1Char('=') || (mark == QLatin1Char('<') && next == QLatin1Char('>')))
        op += next;
    const qsizetype rightStart = at + op.size();
    const qsizetype end = value.indexOf(mark, rightStart);
    const QString left = DecodeValue(value.left(at));
    const QString right = DecodeValue(end < 0 ? value.mid(rightStart) : value.mid(rightStart, end - rightStart));
    const Decimal a = EvalArithmetic(left, dialect), b = EvalArithmetic(right, dialect);
    if (op == QLatin1String("<"))
        *result = a < b;
    else if (op == QLatin1String(">"))
        *result = a > b;
    else if (op == QLatin1String("<="))
        *result = a <= b;
    else if (op == QLatin1String(">="))
        *result = a >= b;
    else
        *result = a != b;
    return true;
}

QString withoutFunction(QString value, const QString &name, Dialect dialect)
{
    value.remove(name, WordCase(dialect));
    value.remove(QLatin1Char(')'));
    return value;
}

double singleNumber(const QString &value, Dialect dialect)
{
    double v = 0;
    if (!ReadStrictNumber(DecodeValue(normalized(value, dialect)), &v))
        throw RuntimeError(platform::ErrTypeMismatch);
    return v;
}

// Applies the first value function the statement holds; without one, a
// comparison in the value becomes its truth text.
QString applyValueFunction(const QString &statement, QString value, FormulaContext &context)
{
    const Dialect dialect = context.dialect;
    const auto holdsName = [&](const QString &name) { return statement.contains(name, WordCase(dialect)); };

    if (holdsName(QStringLiteral("CUR("))) {
        value = withoutFunction(value, QStringLiteral("CUR("), dialect);
        QString words = CMoney().MonetaryToWords(DecodeValue(normalized(value, dialect)));
        return words.replace(QLatin1Char(' '), QLatin1Char('_'));
    }
    for (int d = 0; d <= 4; ++d) {
        const QString name = QStringLiteral("CUR%1(").arg(d);
        if (holdsName(name))
            return platform::CurrencyText(singleNumber(withoutFunction(value, name, dialect), dialect), d);
    }
    for (int d = 0; d <= 4; ++d) {
        const QString name = QStringLiteral("NUM%1(").arg(d);
        if (holdsName(name))
            return platform::FixedNumber(singleNumber(withoutFunction(value, name, dialect), dialect), d);
    }
    if (dialect == Dialect::Engine && holdsName(QStringLiteral("MSGBOX("))) {
        value = normalized(withoutFunction(value, QStringLiteral("MSGBOX("), dialect), dialect);
        context.boxes.showMessage(DecodeValue(value));
        return value;
    }
    bool truth = false;
    if (holdsName(QStringLiteral("NOT("))) {
        value = withoutFunction(value, QStringLiteral("NOT("), dialect);
        return compareSides(value, dialect, &truth) ? (truth ? FalseText : TrueText) : value;
    }
    return compareSides(value, dialect, &truth) ? (truth ? TrueText : FalseText) : value;
}

// The object a target names: its kind letter and number, or kind 0.
struct Target {
    char kind = 0;
    int n = -1;
};

Target parseTarget(const QString &target, FormulaContext &context)
{
    const Dialect dialect = context.dialect;
    if (dialect == Dialect::Engine && target.compare(QLatin1String("MSGBOX"), Qt::CaseInsensitive) == 0)
        return {'!', 0};
    if (target.size() < 2 || target.size() > 6)
        return {};
    const QString digits = target.mid(1);
    if (digits.size() > 1 && digits[0] == QLatin1Char('0'))
        return {}; // "f01" names nothing
    int n = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        n = n * 10 + c.digitValue();
    }
    QChar letter = target[0];
    if (dialect == Dialect::Engine)
        letter = letter.toLower();
    const FormulaBoxes &b = context.boxes;
    struct Kind {
        char letter;
        int from, to;
    };
    const Kind kinds[] = {{'m', 1, b.memoCount()},
                          {'f', 1, b.fieldCount()},
                          {'c', 1, b.comboCount()},
                          {'k', 0, b.checkCount()},
                          {'v', 0, ScriptVariableCount - 1}};
    for (const Kind &k : kinds)
        if (letter == QLatin1Char(k.letter))
            return n >= k.from && n <= k.to ? Target{k.letter, n} : Target{};
    return {};
}

// What a field box of the engine shows of a value written into it: an
// amount or a whole number in the field type's own form, as a number typed
// into the box shows once the box is left and as the record shows it when
// loaded again (a currency "90" as "90.00"); a plain number as it is. The
// designer's test run shows the plain value.
QString shownNumber(int type, const QString &plain, const FormulaContext &context)
{
    if (context.dialect != Dialect::Engine || !(platform::IsCurrencyType(type) || type == platform::TypeWholeNumber))
        return plain;
    const std::optional<NumberEntry> entry = ReadNumberEntry(type, plain);
    if (!entry)
        return plain;
    return entry->isZero && !context.showZeroValues ? QString() : entry->text;
}

QString shownDate(int type, double serial, const FormulaContext &context)
{
    if (context.dialect != Dialect::Engine)
        return platform::GeneralDate(serial);
    // 0 is no date, as a loaded record shows it; in a time box it is
    // midnight, which the record keeps as the text shown.
    return serial == 0 && platform::IsDateType(type) ? QString() : DateFieldText(type, serial);
}

void writeField(int n, const QString &value, FormulaContext &context)
{
    FormulaBoxes &boxes = context.boxes;
    const int type = boxes.fieldType(n);
    QString snapshot;
    if (type == rs::TypeText) {
        snapshot = DecodeValue(value);
        boxes.setFieldText(n, underscoresToBlanks(snapshot));
    } else if (type == platform::TypeShortTime || type == platform::TypeLongTime) {
        // Times 10 and 12: the value evaluated as a serial, shown as a time.
        const Decimal v = EvalArithmetic(DecodeValue(value), context.dialect);
        const double serial = v.toDouble();
        if (!platform::FromDateSerial(serial).isValid())
            throw RuntimeError(platform::ErrOverflow);
        boxes.setFieldText(n, platform::FormatDate(serial, type == platform::TypeShortTime ? QStringLiteral("Short Time")
                                                                      : QStringLiteral("hh:nn:ss")));
        snapshot = FormulaNumberText(v);
    } else if (platform::IsDateOrMediumTimeType(type)) {
        // Dates: the value read as a date. The serial goes beside the text,
        // where the record is saved from, and into the snapshot.
        double serial = 0;
        if (!platform::ReadDate(underscoresToBlanks(DecodeValue(value)).trimmed(), &serial))
            throw RuntimeError(platform::ErrTypeMismatch);
        boxes.setFieldText(n, shownDate(type, serial, context));
        boxes.setFieldDateValue(n, serial);
        snapshot = FormulaNumberText(serial);
    } else {
        // The box shows the number as the user's locale writes it, in the
        // field's form, so that reading the box back (the next run, the
        // record's save) gives the number the record keeps; formulas go on
        // with the "." form.
        const Decimal v = EvalArithmetic(DecodeValue(value), context.dialect);
        snapshot = FormulaNumberText(v);
        boxes.setFieldText(n, shownNumber(type, LocalePlainForm(snapshot), context));
    }
    platform::Put(context.state.FieldValues, n, snapshot);
}

void writeCheck(int n, QString value, FormulaContext &context)
{
    FormulaBoxes &boxes = context.boxes;
    const double number = LeadingNumber(DecodeValue(value));
    const int appearance = boxes.checkAppearance(n);
    if (appearance <= 1) {
        const bool checked = context.dialect == Dialect::Engine ? (number < 0 || number == 1) : number < 0;
        value = checked ? QStringLiteral("1") : QStringLiteral("0");
    } else {
        // A row of appearance - 1 circles: never choose one that is not there.
        const int circles = appearance - 1;
        if (number > circles)
            value = QString::number(circles);
        if (number < 0)
            value = QStringLiteral("0");
    }
    const double chosen = platform::RoundHalfEven(LeadingNumber(DecodeValue(value)));
    boxes.setCheckValue(n, int(std::clamp(chosen, 0.0, 255.0)));
    platform::Put(context.state.CheckValues, n, DecodeValue(value));
}

void writeVariable(int n, const QString &value, FormulaContext &context)
{
    const QString plain = DecodeValue(value);
    static const QString operators = QStringLiteral("+*/M~^");
    bool arithmetic = false;
    for (const QChar c : plain)
        if (operators.contains(c) || (context.dialect == Dialect::Engine && c == QLatin1Char('m')))
            arithmetic = true;
    ScriptValue &variable = context.state.ScriptVariables[size_t(n)];
    if (arithmetic && LeadingNumber(plain) > 0)
        variable = ScriptValue::number(EvalArithmetic(plain, context.dialect));
    else
        variable = ScriptValue::text(plain);
}

} // namespace

void RunAssignment(const QString &input, FormulaContext &context)
{
    QString statement = input;
    statement.remove(QLatin1Char('"'));
    const qsizetype equals = statement.indexOf(QLatin1Char('='));
    if (equals < 0)
        return;
    const Target target = parseTarget(statement.left(equals), context);
    const QString value = applyValueFunction(statement, valuePiece(statement, equals), context);

    switch (target.kind) {
    case 'm': context.boxes.setMemoText(target.n, underscoresToBlanks(DecodeValue(value))); break;
    case 'f': writeField(target.n, value, context); break;
    case 'c':
        context.boxes.setComboText(target.n, DecodeValue(value));
        platform::Put(context.state.ComboValues, target.n, DecodeValue(value));
        break;
    case 'k': writeCheck(target.n, value, context); break;
    case 'v': writeVariable(target.n, value, context); break;
    case '!': context.boxes.showMessage(DecodeValue(value)); break;
    default: break;
    }
}

} // namespace formula
