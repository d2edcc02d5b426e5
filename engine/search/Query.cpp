/*
 * Compiles a query typed into the search box into a CompiledQuery, which QueryRun then evaluates.
 * ParseQuery first shields blanks inside single quotes, collapses runs of blanks and drops the
 * quotes. It then picks the query kind from the leading word and splits the text once at " where
 * ". Each token names record objects by their lower-cased names: SplitCondition cuts a token at
 * the first operator of a fixed order, and AddConditions adds one condition for each stored object
 * of that name, with its value also converted by ConditionNumber. A select head picks result
 * columns by pattern, and a replace head builds assignments.
 */
#include "engine/search/Query.h"

#include "engine/search/Wildcard.h"
#include "formula/ButtonScripts.h"
#include "platform/DateReading.h"
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "recordstore/ValuePacking.h"

#include <cmath>

namespace search {

namespace {

// Stands for a blank inside quotes while the text is cut into tokens.
constexpr QChar QuotedBlank(0xE000);

QString RestoreBlanks(QString token)
{
    token.replace(QuotedBlank, QLatin1Char(' '));
    return token;
}

QStringList Tokens(const QString &text)
{
    QStringList out;
    // Splitting an empty string would yield one empty token, so empty text gives no tokens at all.
    if (text.isEmpty())
        return out;
    for (const QString &t : text.split(QLatin1Char(' ')))
        out << RestoreBlanks(t);
    return out;
}

struct Operator {
    const char *text;
    int op;
};
// Longer signs come first: "<=" must be tried before "<" and "=", and "=" comes last, so "a<=5"
// splits into "a", "5" and OpLessEqual.
constexpr Operator Operators[] = {{"<>", OpNotEqual}, {"<=", OpLessEqual}, {">=", OpGreaterEqual},
                                  {"<", OpLess},      {">", OpGreater},    {"=", OpEqual}};

struct SplitToken {
    QString name;
    QString value;
    int op = OpBare;
};

SplitToken SplitCondition(const QString &token)
{
    for (const Operator &o : Operators) {
        const QLatin1String sign(o.text);
        const qsizetype at = token.indexOf(sign);
        if (at < 0)
            continue;
        // The value stops at the operator's next occurrence, so "a=b=c" gives the name "a" and the
        // value "b".
        const qsizetype from = at + sign.size();
        const qsizetype second = token.indexOf(sign, from);
        return {token.left(at), second < 0 ? token.mid(from) : token.mid(from, second - from), o.op};
    }
    // A token with no operator becomes a bare name, such as the column of a sum.
    return {token, {}, OpBare};
}

void AddConditions(const QString &token, const std::vector<QueryObject> &objects, std::vector<QueryCondition> &out)
{
    const SplitToken t = SplitCondition(token);
    const QString name = t.name.toLower();
    for (const QueryObject &o : objects) {
        // Unstored objects are skipped. Every stored object with the name adds its own condition,
        // and an unknown name adds none.
        if (o.offset < 0 || o.name != name)
            continue;
        QueryCondition c;
        c.Type = o.type;
        c.Offset = o.offset;
        c.Width = o.width;
        c.Op = t.op;
        c.TextValue = t.value;
        // The number is computed for every condition, text ones included, so a value out of the
        // currency range throws here even for a text field.
        c.NumberValue = ConditionNumber(o.type, t.value);
        out.push_back(c);
    }
}

} // namespace

int ColumnCode(const QueryObject &object)
{
    static constexpr int Base[] = {0, 2000, 4000, 6000};
    // kind indexes Base, so a combo box of index 3 gives 2003.
    return Base[object.kind] + object.index;
}

bool IsQueryText(const QString &text)
{
    return formula::IsQueryLine(text);
}

qint64 ConditionNumber(int type, const QString &value)
{
    // Date and time types first try the text as a date; text that does not read as one falls
    // through to the number reading.
    if (type >= 6 && type <= 12) {
        double serial = 0;
        if (platform::ReadDate(value, &serial))
            return recordstore::Currency::FromDouble(serial).units;
    }
    // In a locale whose decimal separator is not ".", a value that holds
    // the separator is read in the locale's form ("2,5", "1.234,5"), as the
    // plain search reads it; "2.5" keeps its point.
    const QChar separator = platform::DecimalSeparator();
    // Both conditions are needed: a non-dot locale alone is not enough, and the value must
    // actually hold the separator.
    if (separator != QLatin1Char('.') && value.contains(separator)) {
        QString number = value;
        // "2,5" with "," as the separator gives 2.5, stored as 25000 ten-thousandths.
        return recordstore::Currency::FromDouble(platform::Val(recordstore::NormalizeNumber(number, separator))).units;
    }
    return recordstore::Currency::FromDouble(platform::Val(value)).units;
}

CompiledQuery ParseQuery(const QString &term, const std::vector<QueryObject> &objects, const ColumnCodes &presetColumns)
{
    CompiledQuery q;
    q.columns = presetColumns;

    // Quoted blanks belong to their token.
    QString text = term;
    bool quoting = false;
    // A single quote toggles quoting, and blanks inside the quotes become QuotedBlank. They
    // survive the split on blanks and are restored by Tokens.
    for (QChar &c : text) {
        if (c == QLatin1Char('\''))
            quoting = !quoting;
        else if (quoting && c == QLatin1Char(' '))
            c = QuotedBlank;
    }
    // Replacing three blanks and then two turns any run of two to four blanks into one.
    text.replace(QLatin1String("   "), QLatin1String(" "));
    text.replace(QLatin1String("  "), QLatin1String(" "));
    // Quotes are removed only after the blanks are shielded, so an unclosed ' shields every blank
    // to the end of the text.
    text.remove(QLatin1Char('\''));

    const QString lower = text.toLower();
    if (lower.startsWith(QLatin1String("sum ")))
        q.kind = QuerySum;
    else if (lower.startsWith(QLatin1String("count ")))
        q.kind = QueryCount;
    else if (lower.startsWith(QLatin1String("replace ")) && lower.contains(QLatin1String(" where ")))
        q.kind = QueryReplace;
    else
        q.kind = QuerySelect;

    const qsizetype where = lower.indexOf(QLatin1String(" where "));
    // Only the first " where " is rewritten in lower case, so the case-sensitive split below finds
    // it whatever its letter case; 7 is its length.
    if (where >= 0)
        text.replace(where, 7, QLatin1String(" where "));
    const QStringList parts = text.split(QLatin1String(" where "));
    const QString head = parts.value(0);
    // Any text after a second " where " is not used.
    const QString tail = parts.size() > 1 ? parts[1] : QString();

    switch (q.kind) {
    case QuerySum:
    case QueryCount: {
        // 4 and 6 are the lengths of "sum " and "count ".
        const int skip = q.kind == QuerySum ? 4 : 6;
        QStringList tokens = Tokens(head.mid(skip));
        if (parts.size() > 1) {
            // Every token, from both head and tail, goes to AddConditions. The inserted "where"
            // token yields a condition only if an object has that name, and the first head token
            // also becomes the sum's title.
            tokens << QStringLiteral("where");
            tokens << Tokens(tail);
        }
        if (q.kind == QuerySum)
            q.sumTitle = tokens.value(0);
        for (const QString &t : tokens)
            AddConditions(t, objects, q.conditions);
        break;
    }
    case QueryReplace:
        // 8 skips "replace ". A token needs "=" to assign, and its value ends at a second "=", as
        // in SplitCondition.
        for (const QString &t : Tokens(head.mid(8))) {
            const qsizetype eq = t.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            const qsizetype second = t.indexOf(QLatin1Char('='), eq + 1);
            const QString name = t.left(eq).toLower();
            const QString value = second < 0 ? t.mid(eq + 1) : t.mid(eq + 1, second - eq - 1);
            for (const QueryObject &o : objects) {
                if (o.offset < 0 || o.name != name)
                    continue;
                // The value text is not checked here; AssignmentBytes converts it later or refuses
                // it.
                q.assignments.push_back({o.type, o.offset, o.width, value});
            }
        }
        for (const QString &t : Tokens(tail))
            AddConditions(t, objects, q.conditions);
        break;
    case QuerySelect: {
        const QStringList items = Tokens(head.mid(7));
        // At most ColumnCount items are read. Each is a lower-cased pattern tested against every
        // object name, and the last match in list order sets the column, so "pr*" with objects
        // "price" then "prize" picks "prize".
        for (int k = 0; k < items.size() && k < ColumnCount; ++k) {
            const QString pattern = items[k].toLower();
            for (const QueryObject &o : objects)
                if (MatchesPattern(o.name, pattern))
                    q.columns[size_t(k)] = ColumnCode(o);
        }
        // "*" puts back the preset columns after the loop, undoing whatever the pattern matched.
        if (items.value(0) == QLatin1String("*"))
            q.columns = presetColumns;
        for (QString t : Tokens(tail)) {
            // Double quotes are dropped from select conditions only.
            t.remove(QLatin1Char('"'));
            AddConditions(t, objects, q.conditions);
        }
        break;
    }
    }
    return q;
}

} // namespace search
