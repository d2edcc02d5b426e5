/*
 * Encodes values so they can sit in a formula line as data, decodes them as they leave it, quotes
 * them for the query language, and substitutes operands into a line. ValueSubstitution keeps an
 * ordered list of rules. find walks the line once, tries each rule in turn at every position and
 * skips past whatever matched. apply copies the text between matches and puts each rule's value in
 * its place. A word rule's lazy value is built on its first match and kept in the rule across
 * later apply calls, while a numbered rule's lookup runs for every match.
 */
#include "formula/ValueText.h"

#include <utility>

namespace formula {

namespace {

// Private-use characters that stand for the marks a value must not bring
// into a line.
constexpr char16_t QuoteMark = 0xE000;
constexpr char16_t EqualsMark = 0xE001;
constexpr char16_t LessMark = 0xE002;
constexpr char16_t GreaterMark = 0xE003;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// text with each character c as to(c); text itself, not copied, when no
// character changes (most values carry none of the marks).
template <typename To> QString Replaced(const QString &text, To to)
{
    qsizetype first = 0;
    // Finds the first character the mapping changes; everything before it is kept as it stands in
    // the copy below.
    while (first < text.size() && to(text[first]) == text[first])
        ++first;
    if (first == text.size())
        return text;
    QString out = text;
    QChar *data = out.data();
    for (qsizetype i = first; i < out.size(); ++i)
        data[i] = to(data[i]);
    return out;
}

} // namespace

QString EncodeValue(const QString &value)
{
    const auto marked = [](QChar c) {
        switch (c.unicode()) {
        case u' ': return QChar(QLatin1Char('_'));
        case u'"': return QChar(QuoteMark);
        case u'=': return QChar(EqualsMark);
        case u'<': return QChar(LessMark);
        case u'>': return QChar(GreaterMark);
        default: return c;
        }
    };
    // Only the space becomes an ordinary character, so DecodeValue leaves "_" as written and a
    // value holding a real "_" cannot be told apart afterwards.
    return Replaced(value, marked);
}

QString DecodeValue(const QString &text)
{
    const auto unmarked = [](QChar c) {
        switch (c.unicode()) {
        case QuoteMark: return QChar(QLatin1Char('"'));
        case EqualsMark: return QChar(QLatin1Char('='));
        case LessMark: return QChar(QLatin1Char('<'));
        case GreaterMark: return QChar(QLatin1Char('>'));
        default: return c;
        }
    };
    return Replaced(text, unmarked);
}

QString QueryLiteral(const QString &value)
{
    QString inner = value;
    // For example, O'Neil becomes 'ONeil', and an empty value becomes ''.
    inner.remove(QLatin1Char('\''));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

void ValueSubstitution::addWord(const QString &word, const QString &value, Qt::CaseSensitivity cs)
{
    Rule r;
    r.word = word;
    r.cs = cs;
    r.value = value;
    m_rules.push_back(std::move(r));
}

void ValueSubstitution::addWord(const QString &word, std::function<QString()> value, Qt::CaseSensitivity cs)
{
    Rule r;
    r.word = word;
    r.cs = cs;
    r.make = std::move(value);
    m_rules.push_back(std::move(r));
}

void ValueSubstitution::addNumbered(QChar letter, int from, int to, Lookup value)
{
    // An empty range adds no rule, so the rule numbers that Match reports count only the rules
    // actually added.
    if (to < from)
        return;
    Rule r;
    r.letter = letter;
    r.from = from;
    r.to = to;
    r.lookup = std::move(value);
    m_rules.push_back(std::move(r));
}

bool ValueSubstitution::match(const Rule &rule, const QString &line, qsizetype at, qsizetype *length, int *number)
{
    // A rule with a word is a word rule; one without is a numbered rule.
    if (!rule.word.isEmpty()) {
        // The first character turns most places away before any comparing.
        const QChar first = line[at];
        const QChar wordFirst = rule.word.front();
        if (first != wordFirst &&
            (rule.cs == Qt::CaseSensitive || first.toCaseFolded() != wordFirst.toCaseFolded()))
            return false;
        // mid stops at the line's end, so a word that would run past it compares unequal.
        if (QStringView(line).mid(at, rule.word.size()).compare(rule.word, rule.cs) != 0)
            return false;
        *length = rule.word.size();
        *number = 0;
        return true;
    }
    if (line[at] != rule.letter)
        return false;
    // The longest run of digits after the letter that names an object.
    int best = -1;
    qsizetype bestLength = 0;
    qint64 n = 0;
    // At most nine digits are read, so n cannot overflow, and any accepted n fits an int because
    // it is no greater than rule.to. Each digit prefix in range becomes the new best: with twenty
    // fields, F123 gives 1, then 12, then 123 out of range, so the match is F12 and the 3 stays
    // text.
    for (qsizetype i = at + 1; i < line.size() && isDigit(line[i]) && i - at <= 9; ++i) {
        if (i > at + 1 && line[at + 1] == QLatin1Char('0'))
            break; // no leading zeros: "F01" is no reference, "K05" is K0 and "5"
        n = n * 10 + line[i].digitValue();
        if (n >= rule.from && n <= rule.to) {
            best = int(n);
            bestLength = i - at + 1;
        }
    }
    if (best < 0)
        return false;
    *length = bestLength;
    *number = best;
    return true;
}

std::vector<ValueSubstitution::Match> ValueSubstitution::find(const QString &line) const
{
    std::vector<Match> found;
    qsizetype at = 0;
    while (at < line.size()) {
        Match m;
        m.at = at;
        for (size_t r = 0; r < m_rules.size(); ++r) {
            if (match(m_rules[r], line, at, &m.length, &m.number)) {
                m.rule = int(r);
                break;
            }
        }
        // A match always has a length: a word has at least one character, and a numbered operand
        // has at least two. So the scan always moves forward.
        if (m.length > 0) {
            found.push_back(m);
            at += m.length;
        } else {
            ++at;
        }
    }
    return found;
}

QString ValueSubstitution::apply(const QString &line) const
{
    QString out;
    out.reserve(line.size());
    qsizetype from = 0;
    for (const Match &m : find(line)) {
        out += QStringView(line).mid(from, m.at - from);
        from = m.at + m.length;
        Rule &rule = m_rules[size_t(m.rule)];
        if (rule.word.isEmpty()) {
            // A numbered rule's lookup is called at every match, with nothing kept.
            out += rule.lookup(m.number);
            continue;
        }
        // The value is stored and make is cleared, so later matches, even in later apply calls,
        // reuse it.
        if (rule.make) {
            rule.value = rule.make();
            rule.make = nullptr;
        }
        out += rule.value;
    }
    out += QStringView(line).mid(from);
    return out;
}

} // namespace formula
