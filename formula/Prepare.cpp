/*
 * Rewrites a formula text before it runs. PrepareFormula first expands one SUM range over the
 * whole text. It then lowercases assignment targets line by line, keeping the conditions of IF
 * lines as written. Last, it replaces TRUE and marks subtraction on the joined text.
 */
#include "formula/Prepare.h"

#include "formula/Evaluator.h"
#include "formula/LineText.h"
#include "recordstore/AppTables.h"

#include <QRegularExpression>
#include <QStringList>

namespace formula {

namespace {

// The first SUM(Fa:Fb) range written out as a sum of its fields; a range
// running backwards holds no field and leaves nothing in its place.
QString expandSum(const QString &text)
{
    const qsizetype start = text.indexOf(QLatin1String("SUM("));
    if (start < 0)
        return text;
    // Only the first "SUM(" and the first ")" after it are looked at. If that group is no plain
    // field range, no SUM in the text is expanded.
    const qsizetype close = text.indexOf(QLatin1Char(')'), start);
    if (close < 0)
        return text;
    const QString group = text.mid(start, close - start + 1);
    static const QRegularExpression range(QStringLiteral("^SUM\\(F(\\d{1,4}):F(\\d{1,4})\\)$"));
    const auto m = range.match(group);
    if (!m.hasMatch())
        return text;
    const int a = m.captured(1).toInt(), b = m.captured(2).toInt();
    QString out = text;
    // replace changes every copy of the same group text, so a range written twice expands twice. A
    // backward range such as SUM(F5:F2) is removed.
    if (a > b)
        return out.replace(group, QString());
    // A range starting at F0 or ending past the highest field index is left as written.
    if (a < 1 || b > recordstore::MaxFieldIndex)
        return text;
    QStringList terms;
    for (int n = a; n <= b; ++n)
        terms << QStringLiteral("F%1").arg(n);
    return out.replace(group, QLatin1Char('(') + terms.join(QLatin1Char('+')) + QLatin1Char(')'));
}

bool isIfLine(const QString &line, ScriptKind kind, Dialect dialect)
{
    const Qt::CaseSensitivity cs =
        kind == ScriptKind::FieldFormula && dialect == Dialect::Engine ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return line.size() >= 2 && QStringView(line).left(2).compare(QLatin1String("IF"), cs) == 0;
}

// Where the statements of an IF line begin: the first THEN or ELSE token
// outside quotes, or the end of the line when there is none.
qsizetype statementsStart(const QString &line, Dialect dialect)
{
    bool inside = false;
    qsizetype tokenStart = 0;
    // The extra pass at i == size closes the last token. Blanks inside quotes end no token, and
    // the first token is never taken.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool end = i == line.size();
        if (!end && line[i] == QLatin1Char('"'))
            inside = !inside;
        if (!end && (inside || line[i] != QLatin1Char(' ')))
            continue;
        const QStringView token = QStringView(line).mid(tokenStart, i - tokenStart);
        if (tokenStart > 0 && (token.compare(QLatin1String("THEN"), WordCase(dialect)) == 0 ||
                               token.compare(QLatin1String("ELSE"), WordCase(dialect)) == 0))
            return tokenStart;
        tokenStart = i + 1;
    }
    return line.size();
}

// Lower-cases every "X<n>=" whose n names an existing object of kind X.
QString lowerTargets(QString part, const PrepareCounts &counts)
{
    for (qsizetype i = 0; i + 2 < part.size(); ++i) {
        const QChar letter = part[i];
        int from = 0, to = -1;
        switch (letter.unicode()) {
        case u'F': from = 1, to = counts.FieldCount; break;
        case u'M': from = 1, to = counts.MemoCount; break;
        case u'C': from = 1, to = counts.ComboCount; break;
        case u'K': from = 0, to = counts.CheckCount; break;
        case u'V': from = 0, to = 99; break;
        default: continue;
        }
        qsizetype j = i + 1;
        qint64 n = 0;
        // At most six digits are read. A longer run stops on a digit rather than on "=", so it is
        // left alone.
        while (j < part.size() && part[j].isDigit() && j - i <= 6)
            n = n * 10 + part[j++].digitValue();
        // A leading zero is allowed only as the whole number: "K0=" qualifies, "F01=" does not.
        // Example with FieldCount 3: "F2=5" becomes "f2=5", while "F4=5" stays.
        const bool digits = j > i + 1 && !(j > i + 2 && part[i + 1] == QLatin1Char('0'));
        if (digits && j < part.size() && part[j] == QLatin1Char('=') && n >= from && n <= to)
            part[i] = letter.toLower();
    }
    return part;
}

QString prepareLine(const QString &line, const PrepareCounts &counts, ScriptKind kind, Dialect dialect)
{
    // On an IF line only the part from THEN or ELSE on is changed. Without either, the whole line
    // stays as written.
    const qsizetype from = isIfLine(line, kind, dialect) ? statementsStart(line, dialect) : 0;
    return line.left(from) + lowerTargets(line.mid(from), counts);
}

} // namespace

QString PrepareFormula(const QString &text, const PrepareCounts &counts, ScriptKind kind, Dialect dialect)
{
    QStringList lines = expandSum(text).split(QStringLiteral("\r\n"));
    for (QString &line : lines)
        line = prepareLine(line, counts, kind, dialect);
    // TRUE is replaced only in capitals, whatever the dialect.
    return MinusAsOperator(ReplaceWholeWords(lines.join(QStringLiteral("\r\n")), {{"TRUE", "-1"}}, Qt::CaseSensitive));
}

} // namespace formula
