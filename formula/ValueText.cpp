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

} // namespace

QString EncodeValue(const QString &value)
{
    QString out = value;
    for (QChar &c : out) {
        switch (c.unicode()) {
        case u' ': c = QLatin1Char('_'); break;
        case u'"': c = QChar(QuoteMark); break;
        case u'=': c = QChar(EqualsMark); break;
        case u'<': c = QChar(LessMark); break;
        case u'>': c = QChar(GreaterMark); break;
        default: break;
        }
    }
    return out;
}

QString DecodeValue(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        switch (c.unicode()) {
        case QuoteMark: c = QLatin1Char('"'); break;
        case EqualsMark: c = QLatin1Char('='); break;
        case LessMark: c = QLatin1Char('<'); break;
        case GreaterMark: c = QLatin1Char('>'); break;
        default: break;
        }
    }
    return out;
}

QString QueryLiteral(const QString &value)
{
    QString inner = value;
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
    if (to < from)
        return;
    Rule r;
    r.letter = letter;
    r.from = from;
    r.to = to;
    r.lookup = std::move(value);
    m_rules.push_back(std::move(r));
}

bool ValueSubstitution::match(Rule &rule, const QString &line, qsizetype at, qsizetype *length,
                              QString *value) const
{
    if (!rule.word.isEmpty()) {
        // The first character turns most places away before any comparing.
        const QChar first = line[at];
        const QChar wordFirst = std::as_const(rule.word).front();
        if (first != wordFirst &&
            (rule.cs == Qt::CaseSensitive || first.toCaseFolded() != wordFirst.toCaseFolded()))
            return false;
        if (QStringView(line).mid(at, rule.word.size()).compare(rule.word, rule.cs) != 0)
            return false;
        *length = rule.word.size();
        if (rule.make) {
            rule.value = rule.make();
            rule.make = nullptr;
        }
        *value = rule.value;
        return true;
    }
    if (line[at] != rule.letter)
        return false;
    // The longest run of digits after the letter that names an object.
    int best = -1;
    qsizetype bestLength = 0;
    qint64 n = 0;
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
    *value = rule.lookup(best);
    return true;
}

QString ValueSubstitution::apply(const QString &line) const
{
    QString out;
    out.reserve(line.size());
    qsizetype at = 0;
    while (at < line.size()) {
        qsizetype length = 0;
        QString value;
        bool matched = false;
        for (Rule &rule : m_rules) {
            if (match(rule, line, at, &length, &value)) {
                matched = true;
                break;
            }
        }
        if (matched) {
            out += value;
            at += length;
        } else {
            out += line[at++];
        }
    }
    return out;
}

} // namespace formula
