/*
 * Runs the statement lines and IF lines of a formula. A statement line is split into
 * blank-separated tokens, each handed to RunAssignment. An IF line is scanned token by token:
 * EvalCondition gives each condition's truth, and the scan picks which statements after THEN or
 * ELSE go to RunAssignment. Conditions compare by leading number, or as texts through CompareTexts
 * once mode is TextMode.
 */
#include "formula/Statements.h"

#include "formula/Assignment.h"
#include "formula/Evaluator.h"
#include "formula/LineText.h"
#include "formula/NumberText.h"
#include "formula/ValueText.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

namespace formula {

namespace {

bool isKeyword(const QString &token, const char *keyword, Dialect dialect)
{
    return token.compare(QLatin1String(keyword), WordCase(dialect)) == 0;
}

// The first token from `from` on that is keyword, or -1.
qsizetype findKeyword(const QStringList &tokens, qsizetype from, const char *keyword, Dialect dialect)
{
    for (qsizetype i = from; i < tokens.size(); ++i)
        if (isKeyword(tokens[i], keyword, dialect))
            return i;
    return -1;
}

// Runs the statements after token k, up to and including an "ELSE".
void runStatementsAfter(const QStringList &tokens, qsizetype k, FormulaContext &context)
{
    // The ELSE token itself also goes to RunAssignment before the loop stops. Called at an ELSE,
    // the loop runs to the line's end or to a later ELSE.
    for (qsizetype i = k + 1; i < tokens.size(); ++i) {
        RunAssignment(tokens[i], context);
        if (isKeyword(tokens[i], "ELSE", context.dialect))
            return;
    }
}

bool holdsArithmetic(const QString &operand, Dialect dialect)
{
    // "-" is not counted, because subtraction has become "~" in preparation; a leading minus sign
    // alone is no arithmetic.
    for (const QChar c : operand) {
        if (c == QLatin1Char('+') || c == QLatin1Char('~') || c == QLatin1Char('/') || c == QLatin1Char('*') ||
            c == QLatin1Char('^') || c == QLatin1Char('M'))
            return true;
        if (dialect == Dialect::Engine && c == QLatin1Char('m'))
            return true;
    }
    return false;
}

struct Split {
    QString op, left, right;
};

// Cuts a condition at the first operator of the list that it holds (in the
// order of the list); the right side ends at a second occurrence.
bool splitAt(const QString &condition, std::initializer_list<const char *> operators, Split *split)
{
    // Operators are tried in list order, not by position. "a<=b" is cut at "<=", because "<>" is
    // absent, and never at "<" or "=".
    for (const char *op : operators) {
        const QString o = QLatin1String(op);
        const qsizetype at = condition.indexOf(o);
        if (at < 0)
            continue;
        const qsizetype rightStart = at + o.size();
        const qsizetype next = condition.indexOf(o, rightStart);
        split->op = o;
        split->left = DecodeValue(condition.left(at));
        split->right = DecodeValue(next < 0 ? condition.mid(rightStart) : condition.mid(rightStart, next - rightStart));
        return true;
    }
    return false;
}

bool holds(const QString &op, int order)
{
    if (op == QLatin1String("<>"))
        return order != 0;
    if (op == QLatin1String("<="))
        return order <= 0;
    if (op == QLatin1String(">="))
        return order >= 0;
    if (op == QLatin1String(">"))
        return order > 0;
    if (op == QLatin1String("<"))
        return order < 0;
    return order == 0;
}

bool evalNegatedOrder(QString condition, Dialect dialect)
{
    // Every ")" is removed, not only the one closing NOT(. Only the four order operators are
    // tried, so NOT(a=b) gives false. The sides always compare as numbers, whatever mode is.
    condition.remove(QStringLiteral("NOT("), WordCase(dialect));
    condition.remove(QLatin1Char(')'));
    Split s;
    if (!splitAt(condition, {">=", "<=", "<", ">"}, &s))
        return false;
    return !holds(s.op, CompareLeadingNumbers(s.left, s.right));
}

} // namespace

QString ReplaceTruthWords(const QString &line, Dialect dialect)
{
    return ReplaceWholeWords(line, {{"TRUE", "-1"}, {"FALSE", "0"}}, WordCase(dialect));
}

int CompareTexts(const QString &a, const QString &b, Dialect dialect)
{
    if (dialect == Dialect::DesignerTestRun)
        return a.compare(b, Qt::CaseSensitive);
    // Texts that differ only in letter case are equal before any collation. The static collator
    // and its locale name are shared by every call.
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return 0;
    // Making a collator is costly: one is kept and made again only when
    // the locale changes.
    static QString collatorLocale;
    static QCollator collator;
    const QLocale locale;
    if (collatorLocale != locale.name()) {
        collator = QCollator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collatorLocale = locale.name();
    }
    const int order = collator.compare(a, b);
    // Texts the collator ranks equal are still ordered by the case-insensitive code comparison.
    return order != 0 ? order : a.compare(b, Qt::CaseInsensitive);
}

void RunStatementLine(const QString &line, FormulaContext &context)
{
    const QString prepared = QuotedBlanksToUnderscore(ReplaceTruthWords(line, context.dialect));
    for (const QString &token : prepared.split(QLatin1Char(' ')))
        RunAssignment(token, context);
}

void RunIfStatement(const QString &line, int &mode, FormulaContext &context)
{
    const Dialect dialect = context.dialect;
    QString text = dialect == Dialect::DesignerTestRun ? ReplaceTruthWords(line, dialect) : line;
    // Each "_" in a token becomes a blank again, including any the author wrote, so quoted
    // conditions compare with their blanks.
    QStringList tokens = QuotedBlanksToUnderscore(text).split(QLatin1Char(' '));
    for (QString &t : tokens)
        t.replace(QLatin1Char('_'), QLatin1Char(' '));

    // last holds the truth of the condition or AND chain scanned most recently.
    bool last = false;
    qsizetype i = 1; // token 0 is the IF
    while (i < tokens.size()) {
        const QString &t = tokens[i];
        // A true side before OR decides the whole test, so the rest up to THEN is skipped.
        if (last && isKeyword(t, "OR", dialect)) {
            const qsizetype then = findKeyword(tokens, i + 1, "THEN", dialect);
            if (then >= 0)
                return runStatementsAfter(tokens, then, context);
        }
        // A false condition before AND makes its chain false. Example: in IF A AND B OR C THEN x
        // with A false, the scan skips to OR and tests C. With no OR or ELSE, nothing runs.
        if (!last && isKeyword(t, "AND", dialect)) {
            // Skip the rest of this AND chain: to the next OR, or the ELSE.
            qsizetype j = i;
            for (; j < tokens.size(); ++j)
                if (isKeyword(tokens[j], "OR", dialect) || isKeyword(tokens[j], "ELSE", dialect))
                    break;
            if (j == tokens.size())
                return;
            if (isKeyword(tokens[j], "ELSE", dialect))
                return runStatementsAfter(tokens, j, context);
            i = j + 1;
            continue;
        }
        if (isKeyword(t, "THEN", dialect)) {
            if (last)
                return runStatementsAfter(tokens, i, context);
            const qsizetype otherwise = findKeyword(tokens, i + 1, "ELSE", dialect);
            if (otherwise >= 0)
                runStatementsAfter(tokens, otherwise, context);
            return;
        }
        // An AND after a true condition, or an OR after a false one, also lands here. It holds no
        // operator, so it reads false, and the next condition then sets last.
        last = EvalCondition(t, mode, dialect);
        ++i;
    }
}

bool EvalCondition(const QString &input, int &mode, Dialect dialect)
{
    QString condition = input;
    if (condition.contains(QLatin1Char('"'))) {
        condition.remove(QLatin1Char('"'));
        // Only TextMode is ever set here, never NumericMode, so within one IF a quoted condition
        // makes every later one compare as text.
        mode = TextMode;
    }
    // Only "NOT(" makes the negated form: a text such as "Notes" or
    // "Nottingham" is compared like any other.
    if (condition.contains(QStringLiteral("NOT("), WordCase(dialect)))
        return evalNegatedOrder(condition, dialect);

    Split s;
    if (!splitAt(condition, {"<>", "<=", ">=", ">", "<", "="}, &s))
        return false;
    // With "=" the sides are compared as written, so arithmetic on either side is not worked out.
    if (s.op != QLatin1String("=")) {
        if (holdsArithmetic(s.left, dialect))
            s.left = FormulaNumberText(EvalArithmetic(s.left, dialect));
        if (holdsArithmetic(s.right, dialect))
            s.right = FormulaNumberText(EvalArithmetic(s.right, dialect));
    }
    const int order = mode == TextMode ? CompareTexts(s.left, s.right, dialect)
                                       : CompareLeadingNumbers(s.left, s.right);
    return holds(s.op, order);
}

} // namespace formula
