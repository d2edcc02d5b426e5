/*
 * Turns a typed plain-search term into a matcher that is built once and then asked about each
 * value: TextMatcher for text, NumberMatcher for numbers, times and check boxes, and DateMatcher
 * for dates. Number and date terms share one scheme. FindOperator picks the first operator of a
 * fixed order found in the term, the rest is read as one value (or two for "><"), and Holds
 * applies the operator. DateMatcher also decides at construction whether its term is compared as
 * days or searched as text, and asText() tells the caller whether to use matchesDay or
 * matchesText.
 */
#include "engine/search/Matchers.h"

#include "engine/search/Wildcard.h"
#include "platform/DateReading.h"
#include "platform/NumberReading.h"
#include "recordstore/ValuePacking.h"

#include <QLocale>
#include <QTime>

#include <cmath>

namespace search {

TextMatcher::TextMatcher(const QString &term)
{
    m_terms = QStringList{term};
    // indexOf from position 1 ignores a leading "+", so "+5" stays one term while "a+b" becomes
    // "a" and "b".
    if (term.indexOf(QLatin1Char('+'), 1) > 0)
        m_terms = term.split(QLatin1Char('+'));
    // An " or " split replaces any "+" split made above, so "a+b or c" gives the two terms "a+b"
    // and "c", either of which may hit.
    if (term.indexOf(QLatin1String(" or "), 1) > 0) {
        m_terms = term.split(QLatin1String(" or "));
        m_or = true;
    }
}

bool TextMatcher::matches(QStringView value) const
{
    // Under or, the loop stops at the first hit; under and, it stops at the first miss. Running
    // out of terms means every term hit under and, or none hit under or, which is exactly what
    // !m_or returns.
    for (const QString &t : m_terms) {
        const bool hit = value.contains(t) || MatchesPattern(value, t);
        if (m_or && hit)
            return true;
        if (!m_or && !hit)
            return false;
    }
    return !m_or;
}

QString NumericText(const QString &text, QChar decimalSeparator)
{
    QString out;
    // Every other character, a minus sign or grouping separator included, is dropped before
    // normalizing.
    for (QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == decimalSeparator)
            out += c;
    return recordstore::NormalizeNumber(out, decimalSeparator);
}

std::optional<double> SearchTime(const QString &term, int timeType)
{
    QString digits;
    for (QChar c : term)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    int h = 0, m = 0, s = 0;
    // Type 12 reads hhmmss and the others hhmm, both from the last digits typed and padded with
    // leading zeros. "9:30:15" gives "093015", that is 9 h 30 min 15 s, and "930" under type 10
    // gives "0930".
    if (timeType == 12) {
        const QString t = (QStringLiteral("000000") + digits).right(6);
        h = t.left(2).toInt();
        m = t.mid(2, 2).toInt();
        s = t.right(2).toInt();
    } else {
        const QString t = (QStringLiteral("0000") + digits).right(4);
        h = t.left(2).toInt();
        m = t.right(2).toInt();
        // Type 11 uses a 12-hour clock: only hours 1 to 12 are accepted, and it is pm when a "p"
        // appears anywhere. 12 am gives 0, 9 pm gives 21 and 12 pm stays 12.
        if (timeType == 11) {
            const bool pm = term.contains(QLatin1Char('p'), Qt::CaseInsensitive);
            if (h < 1 || h > 12)
                return std::nullopt;
            h = h % 12 + (pm ? 12 : 0);
        }
    }
    // Out-of-range parts, such as "2575" read as 25:75, give no time.
    if (h > 23 || m > 59 || s > 59)
        return std::nullopt;
    // 9:30 gives 34200 / 86400 = 0.395833.
    return (h * 3600 + m * 60 + s) / 86400.0;
}

namespace {

struct OpText {
    const char *text;
    Compare op;
};

Compare FindOperator(const QString &term, const OpText (&order)[6], QString *sign)
{
    // The first listed operator found anywhere in the term wins, which is why the two-character
    // signs come before their one-character parts: "<>5" contains "<" and ">" too, but "<>" is
    // tried first. When nothing is found, sign is left untouched and stays empty.
    for (const OpText &o : order)
        if (term.contains(QLatin1String(o.text))) {
            *sign = QLatin1String(o.text);
            return o.op;
        }
    return Compare::Equal;
}

template <typename T> bool Holds(Compare op, T v, T a, T b)
{
    switch (op) {
    case Compare::Equal: return v == a;
    case Compare::NotEqual: return v != a;
    case Compare::Greater: return v > a;
    case Compare::Less: return v < a;
    case Compare::AtLeast: return v >= a;
    case Compare::AtMost: return v <= a;
    // Range excludes both ends, so "5><10" holds for 7 but not for 5 or 10.
    case Compare::Range: return v > a && v < b;
    }
    return false;
}

} // namespace

NumberMatcher::NumberMatcher(const QString &term, int timeType)
{
    static constexpr OpText Order[] = {{"<>", Compare::NotEqual}, {"><", Compare::Range}, {">=", Compare::AtLeast},
                                       {"<=", Compare::AtMost},   {">", Compare::Greater}, {"<", Compare::Less}};
    QString sign;
    m_op = FindOperator(term, Order, &sign);
    if (m_op == Compare::Range) {
        // The low value is the text before the first ">" and the high value is the text after the
        // first "<", so "5><10" gives 5 and 10.
        m_value = platform::Val(term.left(term.indexOf(QLatin1Char('>'))));
        m_value2 = platform::Val(term.mid(term.indexOf(QLatin1Char('<')) + 1));
        return;
    }
    QString rest = term;
    if (!sign.isEmpty())
        rest.remove(sign);
    if (timeType >= 10 && timeType <= 12) {
        // -1 lies below every time of day (those run from 0 to under 1), so an unreadable time
        // never equals a stored one.
        m_value = SearchTime(rest, timeType).value_or(-1);
        return;
    }
    // The first character of the locale's decimal point is the separator kept by NumericText.
    m_value = platform::Val(NumericText(rest, QLocale().decimalPoint().at(0)));
}

bool NumberMatcher::matches(double value) const
{
    return Holds(m_op, value, m_value, m_value2);
}

DateMatcher::DateMatcher(const QString &term) : m_term(term)
{
    static constexpr OpText Order[] = {{"<>", Compare::NotEqual}, {"><", Compare::Range}, {"<=", Compare::AtMost},
                                       {">=", Compare::AtLeast},  {">", Compare::Greater}, {"<", Compare::Less}};
    QString sign;
    m_op = FindOperator(term, Order, &sign);
    bool isDate = false;
    if (m_op == Compare::Range) {
        // A range counts as a date only when both sides, trimmed, read as dates.
        isDate = platform::ReadDate(term.left(term.indexOf(QLatin1Char('>'))).trimmed(), &m_value) &&
                 platform::ReadDate(term.mid(term.indexOf(QLatin1Char('<')) + 1).trimmed(), &m_value2);
    } else {
        if (!sign.isEmpty())
            m_term.remove(sign);
        isDate = platform::ReadDate(m_term.trimmed(), &m_value);
    }
    // The length of the original term is tested, so any term under four characters is searched as
    // text even when it read as a date.
    m_asText = !isDate || term.size() < 4;
}

bool DateMatcher::matchesDay(double day) const
{
    return Holds(m_op, day, m_value, m_value2);
}

bool DateMatcher::matchesText(const QString &lowerDateText) const
{
    // m_term has its sign removed but is not trimmed or lower-cased here; in a range it is still
    // the whole term.
    return lowerDateText.contains(m_term) || MatchesPattern(lowerDateText, m_term);
}

} // namespace search
