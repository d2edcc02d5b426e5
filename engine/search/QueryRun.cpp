/*
 * Evaluates compiled query conditions against a record's raw bytes and turns replace values into
 * bytes. Each condition reads its slice of the record, Width bytes from Offset. Text types compare
 * by pattern or as numbers, currency types compare exact counts of ten-thousandths, and other
 * types compare as doubles. RecordMeets requires every condition of a list to hold. Summary
 * accumulates a count and a Decimal total and reports their average. AssignmentBytes encodes a
 * replace assignment, and the message functions format the outcomes.
 */
#include "engine/search/QueryRun.h"

#include "engine/search/Wildcard.h"
#include "platform/Codec.h"
#include "platform/DateReading.h"
#include "platform/NumberReading.h"
#include "platform/RuntimeError.h"
#include "recordstore/FieldText.h"
#include "recordstore/ValuePacking.h"

#include <cmath>

namespace search {

namespace {

bool IsTextType(int type)
{
    // Type 0 and types 10 to 22 are handled as text.
    return type == 0 || (type >= 10 && type <= 22);
}

bool IsCurrencyType(int type)
{
    return (type >= 2 && type <= 4) || (type >= 6 && type <= 9);
}

QByteArrayView ItemOf(const QueryCondition &c, QByteArrayView record)
{
    // An offset past the record's end gives an empty item, and a width running past it is cut to
    // the bytes left.
    if (c.Offset < 0 || c.Offset >= record.size())
        return {};
    return record.sliced(c.Offset, std::min<qsizetype>(c.Width, record.size() - c.Offset));
}

double NumberOf(const QueryCondition &c, QByteArrayView item)
{
    if (IsTextType(c.Type))
        return platform::Val(recordstore::TextFromItem(item));
    // A check box is its first byte, or 0 when the item is empty.
    if (c.Type == 100)
        return item.isEmpty() ? 0 : double(uchar(item[0]));
    if (c.Type == 5)
        return item.size() >= 4 ? recordstore::LongFromBytes(item) : 0;
    // The remaining types need eight bytes; shorter items read as 0.
    if (item.size() < 8)
        return 0;
    if (c.Type == 1)
        return recordstore::DoubleFromBytes(item);
    return recordstore::CurrencyFromBytes(item).toDouble();
}

template <typename T> bool Compare(int op, T left, T right)
{
    switch (op) {
    case OpEqual: return left == right;
    case OpNotEqual: return left != right;
    case OpLessEqual: return left <= right;
    case OpGreaterEqual: return left >= right;
    case OpLess: return left < right;
    case OpGreater: return left > right;
    // OpBare and any other code hold for nothing.
    default: return false;
    }
}

} // namespace

bool ComparesTextPattern(const QueryCondition &c)
{
    return c.Op == OpEqual && IsTextType(c.Type);
}

bool ConditionHolds(const QueryCondition &c, QByteArrayView record, bool caseMatching)
{
    // A bare condition never holds, so a list containing one fails RecordMeets for every record.
    if (c.Op == OpBare)
        return false;
    const QByteArrayView item = ItemOf(c, record);
    if (IsTextType(c.Type)) {
        QString text = recordstore::TextFromItem(item);
        if (c.Op == OpEqual || c.Op == OpNotEqual) {
            // The record text is lower-cased unless letter case is to match; TextValue is used as
            // compiled.
            if (!caseMatching)
                text = text.toLower();
            // Only = matches by pattern; <> compares the text exactly.
            return ComparesTextPattern(c) ? MatchesPattern(text, c.TextValue) : text != c.TextValue;
        }
        // Ordering operators on text compare the text's number with the value: "qty>5" on the text
        // "12" compares 12 with 50000 / 10000 = 5.
        return Compare(c.Op, platform::Val(text), double(c.NumberValue) / 10000.0);
    }
    if (IsCurrencyType(c.Type)) {
        // Currency types compare integer units, so double rounding cannot make two equal amounts
        // differ.
        const qint64 units = item.size() >= 8 ? recordstore::CurrencyFromBytes(item).units : 0;
        return Compare(c.Op, units, c.NumberValue);
    }
    return Compare(c.Op, NumberOf(c, item), double(c.NumberValue) / 10000.0);
}

bool RecordMeets(const std::vector<QueryCondition> &conditions, QByteArrayView record, bool caseMatching)
{
    for (const QueryCondition &c : conditions)
        if (!ConditionHolds(c, record, caseMatching))
            return false;
    // An empty list matches nothing.
    return !conditions.empty();
}

formula::Decimal ConditionNumberValue(const QueryCondition &c, QByteArrayView record)
{
    const QByteArrayView item = ItemOf(c, record);
    // For currency types the units are divided by 10000 in Decimal, which keeps four exact
    // decimals.
    if (IsCurrencyType(c.Type))
        return formula::Decimal::fromInt64(item.size() >= 8 ? recordstore::CurrencyFromBytes(item).units : 0) /
               formula::Decimal(10000);
    // Long and check values are whole, so they pass through qint64.
    if (c.Type == 5 || c.Type == 100)
        return formula::Decimal::fromInt64(qint64(NumberOf(c, item)));
    const double v = NumberOf(c, item);
    // A stored double may be NaN or infinite; such a value is refused as overflow instead of being
    // converted.
    if (!std::isfinite(v))
        throw platform::RuntimeError(platform::ErrOverflow);
    return formula::Decimal::fromDouble(v);
}

void Summary::add(QByteArrayView record)
{
    for (const QueryCondition &c : m_query.conditions) {
        // A bare condition counts on every record, and any other condition counts when it holds.
        // Each counted condition adds one to the count and its own value to the total, so one
        // record can add several times.
        if (c.Op != OpBare && !ConditionHolds(c, record, m_caseMatching))
            continue;
        ++m_count;
        m_total = m_total + ConditionNumberValue(c, record);
    }
}

formula::Decimal Summary::average() const
{
    // An empty sum raises division by zero instead of returning 0.
    if (m_count == 0)
        throw platform::RuntimeError(platform::ErrDivisionByZero, QStringLiteral("a sum that counted nothing"));
    return m_total / formula::Decimal(m_count);
}

QString SumMessage(const formula::Decimal &total, const formula::Decimal &average, QChar decimalSeparator)
{
    QString text = QStringLiteral("Total: ") + total.toString(decimalSeparator);
    // The average is appended only for a positive total; a zero or negative total is shown alone.
    if (total > formula::Decimal())
        text += QStringLiteral("          Average: ") + average.toString(decimalSeparator);
    return text;
}

QString CountMessage(int count)
{
    return QString::number(count) + QStringLiteral(" Total");
}

QString ReplaceMessage(int count, int held, bool unheld)
{
    QString text = QString::number(count) + QStringLiteral(" Replacements");
    // The unheld-characters note is added only when something was replaced.
    if (unheld && count > 0)
        text += QLatin1Char('\n') + QString::fromLatin1(recordstore::UnheldCharactersText);
    if (held == 1)
        text += QStringLiteral("\n1 record is being edited by another user and was left as it was.");
    else if (held > 1)
        text += QStringLiteral("\n%1 records are being edited by other users and were left as they were.").arg(held);
    return text;
}

QString ReplaceRefusedMessage(bool readOnlyUser)
{
    return readOnlyUser ? QStringLiteral("Nothing was replaced: you are logged in with read-only rights.")
                        : QStringLiteral("Nothing was replaced: the data set is open read-only.");
}

bool StoresUnheld(const ReplaceAssignment &a)
{
    // Only text types are checked.
    return IsTextType(a.Type) && platform::UnheldCharacters(a.ValueText) > 0;
}

std::optional<QByteArray> AssignmentBytes(const ReplaceAssignment &a)
{
    try {
        if (IsTextType(a.Type))
            return recordstore::ItemFromText(a.ValueText, a.Width);
        if (a.Type == 100) {
            const double v = platform::Val(a.ValueText);
            // lround rounds halves away from zero, and the result is clamped to a byte: "1.5"
            // gives 2, "300" gives 255 and "-2" gives 0.
            return QByteArray(1, char(qBound(0, int(std::lround(v)), 255)));
        }
        if (a.Type == 5) {
            const double v = std::nearbyint(platform::Val(a.ValueText)); // halves to even
            // The negated test also rejects NaN, and values outside the 32-bit range give no
            // bytes.
            if (!(v >= -2147483648.0 && v <= 2147483647.0))
                return std::nullopt;
            return recordstore::BytesFromLong(qint32(v));
        }
        // Types 10 to 12 never reach this branch, because IsTextType took them above.
        if (a.Type >= 6 && a.Type <= 9) {
            double serial = 0;
            if (!platform::ReadDate(a.ValueText, &serial))
                return std::nullopt;
            return recordstore::BytesFromCurrency(recordstore::Currency::FromDouble(serial));
        }
        // All remaining types, such as 1 to 4, need a readable number.
        const std::optional<double> v = platform::ReadNumber(a.ValueText);
        if (!v)
            return std::nullopt;
        if (a.Type == 1)
            return recordstore::BytesFromDouble(*v);
        return recordstore::BytesFromCurrency(recordstore::Currency::FromDouble(*v));
    } catch (const platform::RuntimeError &) {
        return std::nullopt;
    }
}

} // namespace search
