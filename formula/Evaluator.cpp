#include "formula/Evaluator.h"

#include "formula/Groups.h"
#include "formula/NumberText.h"
#include "platform/DateSerial.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <optional>

namespace formula {

namespace {

using platform::RuntimeError;

[[noreturn]] void failStep()
{
    throw RuntimeError(platform::ErrOverflow);
}

// The running value: decimal until a step of double precision ("^" and the
// functions B C E L S T) makes it a double.
struct Running {
    bool isDouble = false;
    Decimal dec;
    double dbl = 0;

    double asDouble() const { return isDouble ? dbl : dec.toDouble(); }
    Decimal asDecimal() const { return isDouble ? Decimal::fromDouble(dbl) : dec; }

    static Running ofDouble(double v)
    {
        if (!std::isfinite(v))
            failStep();
        Running r;
        r.isDouble = true;
        r.dbl = v;
        return r;
    }
    static Running ofDecimal(const Decimal &v)
    {
        Running r;
        r.dec = v;
        return r;
    }
    bool isZero() const { return isDouble ? dbl == 0 : dec.isZero(); }
};

bool isNumberChar(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-');
}

// The operator a character stands for, or 0 when it is none.
char operatorOf(QChar c, Dialect dialect)
{
    static const QString symbols = QStringLiteral("+~*/^");
    static const QString letters = QStringLiteral("ABCEROUNDLSTMX");
    if (symbols.contains(c))
        return char(c.unicode());
    const QChar letter = dialect == Dialect::Engine ? c.toUpper() : c;
    if (letter.unicode() < 128 && letters.contains(letter))
        return char(letter.unicode());
    return 0;
}

int roundingPlaces(char op)
{
    switch (op) {
    case 'R': return 0;
    case 'O': return 1;
    case 'U': return 2;
    case 'N': return 3;
    case 'D': return 4;
    default: return -1;
    }
}

// An operand: its double and, for a plain text of few digits, the decimal
// read from the text, which is what the double would give.
struct Operand {
    double n = 0;
    std::optional<Decimal> exact;

    Decimal decimal() const { return exact ? *exact : Decimal::fromDouble(n); }
};

Running basicStep(char op, const Running &value, const Operand &operand)
{
    const double n = operand.n;
    if (op == '/' && value.isZero())
        return value;
    if (op == '/' && n == 0)
        throw RuntimeError(platform::ErrDivisionByZero);
    if (value.isDouble) {
        switch (op) {
        case '+': return Running::ofDouble(value.dbl + n);
        case '~': return Running::ofDouble(value.dbl - n);
        case '*': return Running::ofDouble(value.dbl * n);
        default: return Running::ofDouble(value.dbl / n);
        }
    }
    const Decimal d = operand.decimal();
    switch (op) {
    case '+': return Running::ofDecimal(value.dec + d);
    case '~': return Running::ofDecimal(value.dec - d);
    case '*': return Running::ofDecimal(value.dec * d);
    default: return Running::ofDecimal(value.dec / d);
    }
}

Running remainderStep(const Running &value, double n)
{
    const qint32 a = platform::ToInt32(value.asDouble());
    const qint32 b = platform::ToInt32(n);
    if (b == 0)
        throw RuntimeError(platform::ErrDivisionByZero);
    return Running::ofDecimal(Decimal::fromInt64(qint64(a) % qint64(b)));
}

// The minutes since midnight of the time of day a date serial holds.
Running minutesStep(const Running &value)
{
    const QDateTime when = platform::FromDateSerial(value.asDouble());
    if (!when.isValid())
        failStep();
    return Running::ofDecimal(Decimal(when.time().hour() * 60 + when.time().minute()));
}

// A double is rounded by its own value, every digit kept: only where it
// meets the decimal type is it cut to 15 significant digits. Halves (exact
// ones only, as a double holds them) go to the even neighbour.
Running roundingStep(const Running &value, int places)
{
    if (!value.isDouble)
        return Running::ofDecimal(value.dec.rounded(places));
    if (std::fabs(value.dbl) >= 0x1p52) // a whole number already
        return value;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value.dbl, std::chars_format::fixed, places);
    return Running::ofDouble(platform::ParsePointNumber(QString::fromLatin1(text, written.ptr - text)).value());
}

Running functionStep(char op, const Running &value)
{
    const double x = value.asDouble();
    switch (op) {
    case 'A': return value.isDouble ? Running::ofDouble(std::fabs(x)) : Running::ofDecimal(value.dec.abs());
    case 'B': return Running::ofDouble(std::atan(x));
    case 'C': return Running::ofDouble(std::cos(x));
    case 'E': return Running::ofDouble(std::exp(x));
    case 'L':
        if (x <= 0)
            failStep();
        return Running::ofDouble(std::log(x));
    case 'S':
        if (x <= 0)
            failStep();
        return Running::ofDouble(std::sqrt(x));
    case 'T': return Running::ofDouble(std::tan(x));
    case 'X': return minutesStep(value);
    default: return roundingStep(value, roundingPlaces(op));
    }
}

// One piece of text without parentheses, worked from left to right.
class PieceEvaluator {
public:
    explicit PieceEvaluator(Dialect dialect) : m_dialect(dialect) {}

    Running evaluate(QStringView piece)
    {
        for (const QChar c : piece) {
            if (isNumberChar(c)) {
                m_number += c;
            } else if (const char op = operatorOf(c, m_dialect)) {
                applyPending();
                m_pending = op;
            } else {
                m_pending = 0; // an other character drops the pending step unapplied
            }
        }
        applyPending();
        return m_value;
    }

    // The pending step with an operand read before; nullptr stands for no
    // number at all, which is 0. Then op is the pending step.
    void applyOperand(const Operand *operand, char op)
    {
        try {
            m_value = step(operand ? *operand : ZeroOperand);
        } catch (const RuntimeError &) {
            // A failing step leaves the running value as it was.
        }
        m_pending = op;
    }
    // The same with an operand's number text, which holds number characters only.
    void applyNumber(const QString &text, char op)
    {
        try {
            m_value = step(operandOf(text.isEmpty() ? Zero : text));
        } catch (const RuntimeError &) {
        }
        m_pending = op;
    }
    const Running &value() const { return m_value; }

    static Operand operandOf(const QString &text) { return Operand{LeadingNumber(text), Decimal::fromShortText(text)}; }

private:
    void applyPending()
    {
        try {
            const QString &text = m_number.isEmpty() ? Zero : m_number;
            m_value = step(operandOf(text));
        } catch (const RuntimeError &) {
            // A failing step leaves the running value as it was.
        }
        m_number.resize(0); // keeps its room for the next number
    }

    Running step(const Operand &operand) const
    {
        const double n = operand.n;
        switch (m_pending) {
        case 0: return Running::ofDecimal(operand.decimal());
        case '+':
        case '~':
        case '*':
        case '/': return basicStep(m_pending, m_value, operand);
        case '^': {
            const double r = std::pow(m_value.asDouble(), n);
            if (std::isnan(r))
                failStep();
            return Running::ofDouble(r);
        }
        case 'M': return remainderStep(m_value, n);
        default: return functionStep(m_pending, m_value);
        }
    }

    inline static const QString Zero = QStringLiteral("0");
    inline static const Operand ZeroOperand = operandOf(Zero);
    Dialect m_dialect;
    Running m_value = Running::ofDecimal(Decimal());
    QString m_number;
    char m_pending = 0;
};

void checkLength(qsizetype length)
{
    if (length > MaxFormulaLength)
        throw RuntimeError(platform::ErrOutOfMemory,
                           QStringLiteral("A formula of %1 characters is too long: formulas and scripts run up to "
                                          "%2 characters.")
                               .arg(QLocale().toString(length), QLocale().toString(MaxFormulaLength)));
}

bool isStepSymbol(QChar c)
{
    return c == u'+' || c == u'~' || c == u'*' || c == u'/' || c == u'^';
}

QString groupValueText(const Running &value)
{
    return value.isDouble ? FormulaNumberText(value.dbl) : FormulaNumberText(value.dec);
}

} // namespace

void CheckFormulaLength(QStringView text)
{
    checkLength(text.size());
}

Decimal EvalArithmetic(const QString &text, Dialect dialect)
{
    CheckFormulaLength(text);
    const QString rest = ResolveGroups(text, WordCase(dialect), [dialect](QStringView inside) {
        return groupValueText(PieceEvaluator(dialect).evaluate(inside));
    });
    return PieceEvaluator(dialect).evaluate(rest).asDecimal();
}

struct FlatArithmetic::Item {
    char op = 0;     // the step that follows the operand
    int slot = -1;   // the slot the operand is read from; -1 for a number of the text
    bool hasNumber = false;
    Operand number;
};

FlatArithmetic::FlatArithmetic() = default;
FlatArithmetic::~FlatArithmetic() = default;
FlatArithmetic::FlatArithmetic(FlatArithmetic &&) noexcept = default;
FlatArithmetic &FlatArithmetic::operator=(FlatArithmetic &&) noexcept = default;

std::optional<FlatArithmetic> FlatArithmetic::prepare(const QString &text, const std::vector<Slot> &places)
{
    FlatArithmetic flat;
    flat.m_fixedLength = text.size();
    Item item;
    qsizetype at = 0;
    for (size_t s = 0; s <= places.size(); ++s) {
        const qsizetype end = s < places.size() ? places[s].at : text.size();
        if (end < at)
            return std::nullopt;
        // The author's text up to the slot: numbers and step symbols only.
        qsizetype numberFrom = -1;
        for (qsizetype i = at; i <= end; ++i) {
            const bool inNumber = i < end && isNumberChar(text[i]);
            if (inNumber && numberFrom < 0)
                numberFrom = i;
            if (inNumber)
                continue;
            if (numberFrom >= 0) {
                try {
                    item.number = PieceEvaluator::operandOf(text.mid(numberFrom, i - numberFrom));
                } catch (const RuntimeError &) {
                    return std::nullopt; // a number beyond the range: the text route says what it does
                }
                item.hasNumber = true;
                numberFrom = -1;
            }
            if (i == end)
                break;
            if (!isStepSymbol(text[i]))
                return std::nullopt;
            item.op = char(text[i].unicode());
            flat.m_items.push_back(item);
            item = Item();
        }
        if (s == places.size())
            break;
        // A slot stands alone as its number: no number character touches it.
        if (item.hasNumber || item.slot >= 0 || (places[s].at + places[s].length < text.size() &&
                               isNumberChar(text[places[s].at + places[s].length])))
            return std::nullopt;
        item.slot = places[s].slot;
        flat.m_fixedLength -= places[s].length;
        at = places[s].at + places[s].length;
    }
    flat.m_items.push_back(item); // the last operand, with no step after it
    return flat;
}

Decimal FlatArithmetic::evaluate(const QString *const *slotTexts) const
{
    qsizetype length = m_fixedLength;
    for (const Item &item : m_items)
        if (item.slot >= 0)
            length += slotTexts[item.slot]->size();
    checkLength(length);
    PieceEvaluator piece(Dialect::Engine);
    for (const Item &item : m_items) {
        if (item.slot >= 0)
            piece.applyNumber(*slotTexts[item.slot], item.op);
        else
            piece.applyOperand(item.hasNumber ? &item.number : nullptr, item.op);
    }
    return piece.value().asDecimal();
}

bool FlatArithmetic::IsSlotText(const QString &text)
{
    for (const QChar c : text)
        if (!isNumberChar(c))
            return false;
    return true;
}

QString MinusAsOperator(const QString &text)
{
    static const QString signBefore = QStringLiteral("~*+/^(=<>\r\n");
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] != QLatin1Char('-'))
            continue;
        const bool sign = i == 0 || signBefore.contains(out[i - 1]);
        if (!sign)
            out[i] = QLatin1Char('~');
    }
    return out;
}

} // namespace formula
