/*
 * Rewrites a button script into the form it is kept in, and builds the list of what may be
 * inserted into it. NormaliseButtonScript works on one copy in three steps: references, then
 * keywords, then the decimal separator. Each step swaps characters one for one, so positions in
 * the text stay valid throughout. ButtonScriptInsertion turns an entry made by ButtonScriptEntries
 * into the text that is inserted.
 */
#include "designer/dialogs/ButtonScript.h"

namespace designer::dialogs {

namespace {

// The letters of the references with the range of numbers each takes.
struct Family {
    char16_t Letter;
    int From;
    int To;
};

// Compares without regard to case, so upper must be given as the capital. A p past the end gives
// false, so callers may look ahead without checking the length.
bool Is(const QString &s, qsizetype p, char16_t upper)
{
    return p < s.size() && s[p].toUpper() == QChar(upper);
}

bool Exactly(const QString &s, qsizetype p, char16_t c)
{
    return p < s.size() && s[p] == QChar(c);
}

// Whether the letters of word (capitals) stand at p with before and after
// as the exact characters around them (0 for none).
bool WordAt(const QString &s, qsizetype p, char16_t before, const char *word, char16_t after)
{
    // q first steps over the optional before character, then over the word, and ends on the place
    // where after must stand.
    qsizetype q = p;
    if (before && !Exactly(s, q++, before))
        return false;
    for (const char *c = word; *c; ++c)
        if (!Is(s, q++, char16_t(*c)))
            return false;
    return !after || Exactly(s, q, after);
}

void Capitalise(QString &s, qsizetype from, qsizetype count)
{
    for (qsizetype k = from; k < from + count; ++k)
        s[k] = s[k].toUpper();
}

// Each lower-case family letter followed by a number in its range: the
// shortest number after the letter decides (it has no leading zero but 0
// itself), and the longer ones in range begin with it.
void CapitaliseReferences(QString &s, const Design &d)
{
    const Family families[] = {
        {u'f', 1, d.nameing.ObjectCount}, {u'm', 1, d.notes.ObjectCount}, {u'c', 1, d.cbedit.ObjectCount},
        {u'k', 0, d.Checkbox.ObjectCount}, {u'v', 0, 99},
    };
    // p stops one short of the end, so s[p + 1] always exists. Only the one digit after the letter
    // is checked against the range. With two field boxes, "f2" and "f21" are capitalised but "f3"
    // and "f0" are not. For "v" any digit qualifies, since its range is 0 to 99.
    for (qsizetype p = 0; p + 1 < s.size(); ++p) {
        const QChar digit = s[p + 1];
        if (digit < u'0' || digit > u'9')
            continue;
        const int first = digit.unicode() - u'0';
        for (const Family &f : families)
            if (s[p] == QChar(f.Letter) && first >= f.From && first <= f.To) {
                s[p] = s[p].toUpper();
                break;
            }
    }
}

void CapitaliseKeywords(QString &s)
{
    const qsizetype length = s.size();
    qsizetype p = 0;
    while (p < length) {
        // IF needs a blank only after it, so it is also found at the very start of the text. OR,
        // AND, ELSE and THEN need a blank on both sides and never are. After IF, p skips the two
        // letters and the blank.
        if (Is(s, p, u'I')) {
            if (WordAt(s, p, 0, "IF", u' ')) {
                Capitalise(s, p, 2);
                p += 3;
                continue;
            }
        } else if (Exactly(s, p, u' ') && Is(s, p + 1, u'O')) {
            if (WordAt(s, p, u' ', "OR", u' '))
                Capitalise(s, p + 1, 2);
        } else if (Exactly(s, p, u' ') && Is(s, p + 1, u'A')) {
            if (WordAt(s, p, u' ', "AND", u' '))
                Capitalise(s, p + 1, 3);
        } else if (Is(s, p, u'S')) {
            // SUM and NOT must be followed directly by an opening parenthesis: "sum(" becomes
            // "SUM(", but "sum (" is left alone.
            if (WordAt(s, p, 0, "SUM", u'('))
                Capitalise(s, p, 3);
        } else if (Is(s, p, u'N')) {
            if (WordAt(s, p, 0, "NOT", u'('))
                Capitalise(s, p, 3);
        } else if (Exactly(s, p, u' ') && Is(s, p + 1, u'E')) {
            if (WordAt(s, p, u' ', "ELSE", u' '))
                Capitalise(s, p + 1, 4);
        } else if (Exactly(s, p, u' ') && Is(s, p + 1, u'T')) {
            if (WordAt(s, p, u' ', "THEN", u' '))
                Capitalise(s, p + 1, 4);
        }
        ++p;
    }
}

} // namespace

QString NormaliseButtonScript(const QString &script, const Design &design, QChar decimalSeparator)
{
    QString s = script;
    CapitaliseReferences(s, design);
    CapitaliseKeywords(s);
    // Every occurrence of the separator is swapped, not only those between digits. With a comma
    // separator, "1,5" becomes "1.5", and so does every other comma in the script.
    if (decimalSeparator != u'.')
        s.replace(decimalSeparator, u'.');
    return s;
}

QStringList ButtonScriptEntries(const Design &design)
{
    QStringList entries{QStringLiteral("Select   Where "), QStringLiteral("SUM"), QStringLiteral("Replace"),
                        QStringLiteral("Count"), QStringLiteral("SumTotal$"), QStringLiteral("SumAdv$"),
                        QStringLiteral("CountTotal$"), QStringLiteral(" "), QStringLiteral("ID"),
                        QStringLiteral("Date$"), QStringLiteral("DateVal$")};
    // Each loop stops at the first number without a slot, so boxes after a gap are not listed.
    // Check boxes are counted from 0, field and combo boxes from 1.
    for (int n = 1; n <= design.nameing.ObjectCount && design.nameing.HasSlot(n); ++n)
        entries << design.nameing[n].Tag + QStringLiteral(" / F%1").arg(n);
    for (int n = 1; n <= design.cbedit.ObjectCount && design.cbedit.HasSlot(n); ++n)
        entries << design.cbedit[n].Tag + QStringLiteral(" / C%1").arg(n);
    for (int n = 0; n <= design.Checkbox.ObjectCount && design.Checkbox.HasSlot(n); ++n)
        entries << design.Checkbox[n].Tag + QStringLiteral(" / K%1").arg(n);
    return entries;
}

QString ButtonScriptInsertion(const QString &entry)
{
    const QStringList pieces = entry.split(QStringLiteral(" / "));
    // "Name / F3" gives "F3 ". A fixed entry has no separator and comes back whole, except the
    // single-blank entry, which trims to empty and inserts nothing.
    if (pieces.size() > 1)
        return pieces[1] + u' ';
    return entry.trimmed().isEmpty() ? QString() : entry;
}

} // namespace designer::dialogs
