/*
 * Builds the formula editor's text services from the design's field, combo and check-box tables.
 * It supplies the operator list with its object references, the text each entry inserts, and the
 * tooltip for a selected field code. It also normalises case and the decimal separator, and hints
 * at object names written where codes belong. FormulaListEntries and FirstReferenceEntry share the
 * FixedEntries table, so the reference entries start right after it. ObjectsByName and
 * FormulaListEntries walk the three tables over the same ranges: field and combo boxes from 1,
 * check boxes from 0.
 */
#include "designer/dialogs/FormulaText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace designer::dialogs {

namespace {

// The fixed part of the operator list, in display order. Entries without " = ", such as "IF " or "
// AND ", insert whole, spaces included. Adding or removing an entry moves FirstReferenceEntry with
// it.
const char *const FixedEntries[] = {
    "+ = Add",
    "- = Subtract",
    "/ = Divide",
    "* = Multiply",
    "^ = Power",
    "A = Abs",
    "B = Atn",
    "C = Cos",
    "E = Exp",
    "R = Round",
    "M = Mod",
    "L = Log",
    "S = Sqr",
    "T = Tan",
    "< = Less than",
    "> = Greater than",
    "<= = Less equal",
    ">= = Greater equal",
    "ID = Current Record Number",
    "CUR() = Currency in Words",
    "CUR0() = Currency 0 Decimals",
    "CUR1() = Currency 1 Decimals",
    "CUR2() = Currency 2 Decimals",
    "CUR3() = Currency 3 Decimals",
    "CUR4() = Currency 4 Decimals",
    "NUM0() = Number 0 Decimals",
    "NUM1() = Number 1 Decimals",
    "NUM2() = Number 2 Decimals",
    "NUM3() = Number 3 Decimals",
    "NUM4() = Number 4 Decimals",
    "IF ",
    " AND ",
    " OR ",
    " NOT() ",
    " THEN ",
    " ELSE ",
    "SUM(F1:F4) = Add F1 to F4",
    "MSGBOX=",
    " ",
    "ID = Record ID",
    "Date$",
    "DateVal$",
};

// Both the separator of list entries and what InsertionText splits on. The spaces matter: "<= =
// Less equal" splits after "<=", not at its own "=".
const QString NameSeparator = QStringLiteral(" = ");

// The highest index of a kind that stands in its table.
template <typename T>
int LastIndex(const KindTable<T> &table)
{
    // The smaller of the object count and the table's highest index, so loops running up to it
    // stay within both.
    return std::min(table.ObjectCount, table.HighestIndex());
}

// Words of the language that a formula may hold whole: keywords, built-in
// values and the names of the value functions.
const char *const LanguageWords[] = {
    "IF",    "THEN",   "ELSE", "AND",  "OR",   "NOT",  "TRUE",    "FALSE",  "ID",       "SDATE",
    "SUM",   "MSGBOX", "CUR",  "CUR0", "CUR1", "CUR2", "CUR3",    "CUR4",   "NUM0",     "NUM1",
    "NUM2",  "NUM3",   "NUM4", "DATE", "DATEVAL", "SUMTOTAL", "SUMADV", "COUNTTOTAL",
};

// A formula word is a run of these characters, so "F12" is one word and "F1+F2" is two.
bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// A word that is no name: a code such as F5 or v2, a one-letter function, a
// number, or a word of the language.
bool IsLanguageWord(const QString &upper)
{
    // One of F, C, K, V or M followed only by digits: "F5" and "M12" match, "F5A" and "FX" do not.
    static const QRegularExpression code(QStringLiteral("^[FCKVM][0-9]+$"));
    // Built from LanguageWords on the first call; being static, later calls reuse it.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char *w : LanguageWords)
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    // The word must not be empty, since its first character is read. Any one-letter word counts,
    // so an object named with a single letter is never offered as a name.
    return upper.size() == 1 || upper.at(0).isDigit() || code.match(upper).hasMatch() || words.contains(upper);
}

struct NamedObject {
    QString Name; // as the object's name is written
    QString Code;
};

// Each name of a field, combo and check box with its code, looked up by
// the name in capitals; the first object of a name keeps it.
QHash<QString, NamedObject> ObjectsByName(const Design &design)
{
    QHash<QString, NamedObject> byName;
    // Keys are upper case, so lookups ignore case. A name is skipped if it is empty, reads as a
    // code or language word, or is already taken. If fields 2 and 4 are both named "Total", only
    // F2 is kept. The loop order makes fields win over combos, and combos over check boxes.
    auto add = [&](const QString &name, QChar letter, int n) {
        const QString upper = name.toUpper();
        if (name.isEmpty() || IsLanguageWord(upper) || byName.contains(upper))
            return;
        byName.insert(upper, {name, letter + QString::number(n)});
    };
    for (int n = 1; n <= LastIndex(design.nameing); ++n)
        add(design.nameing[n].Tag, QLatin1Char('F'), n);
    for (int n = 1; n <= LastIndex(design.cbedit); ++n)
        add(design.cbedit[n].Tag, QLatin1Char('C'), n);
    for (int n = 0; n <= LastIndex(design.Checkbox); ++n)
        add(design.Checkbox[n].Tag, QLatin1Char('K'), n);
    return byName;
}

} // namespace

QStringList NamesForCodes(const Design &design, const QString &formula)
{
    QStringList hints;
    if (formula.isEmpty())
        return hints;
    const QHash<QString, NamedObject> byName = ObjectsByName(design);
    if (byName.isEmpty())
        return hints;
    QSet<QString> told;
    // A quote toggles quoted text. After an unpaired quote, the rest of the formula is treated as
    // quoted.
    bool outsideQuotes = true;
    for (qsizetype i = 0; i < formula.size();) {
        const QChar c = formula.at(i);
        if (c == QLatin1Char('"')) {
            outsideQuotes = !outsideQuotes;
            ++i;
            continue;
        }
        if (!IsWordCharacter(c)) {
            ++i;
            continue;
        }
        // The whole word is consumed even inside quotes, so a quoted word's tail is never read as
        // a new word.
        qsizetype end = i;
        while (end < formula.size() && IsWordCharacter(formula.at(end)))
            ++end;
        if (outsideQuotes) {
            const QString upper = formula.mid(i, end - i).toUpper();
            const auto found = byName.constFind(upper);
            // told limits each name to one hint. Given "Price * 2 + price" and a field F5 named
            // Price, one hint reads "Price is not a field code: use F5 for Price", with the name
            // as the design writes it.
            if (found != byName.constEnd() && !told.contains(upper)) {
                told.insert(upper);
                hints << QStringLiteral("%1 is not a field code: use %2 for %1").arg(found->Name, found->Code);
            }
        }
        i = end;
    }
    return hints;
}

QString NormaliseFormula(const QString &text, QChar decimalSeparator)
{
    QString shown = text;
    bool outsideQuotes = true;
    // Each quote toggles before its own test. So 'say "abc" def' becomes 'SAY "abc" DEF'; the
    // quotes themselves have no case.
    for (QChar &c : shown) {
        if (c == QLatin1Char('"'))
            outsideQuotes = !outsideQuotes;
        if (outsideQuotes)
            c = c.toUpper();
    }
    // Replaced one for one, quoted text included: with ",", "1,5" becomes "1.5", and so does a
    // comma inside quotes.
    if (decimalSeparator != QLatin1Char('.'))
        shown.replace(decimalSeparator, QLatin1Char('.'));
    return shown;
}

QString MendComparisons(QString text)
{
    // Each replacement swaps two characters in place, so "A=<B" becomes "A<=B". The length is
    // kept, and "<=" and ">=" are left alone.
    text.replace(QLatin1String("=<"), QLatin1String("<="));
    text.replace(QLatin1String("=>"), QLatin1String(">="));
    return text;
}

QStringList FormulaListEntries(const Design &design)
{
    QStringList entries;
    for (const char *entry : FixedEntries)
        entries << QString::fromLatin1(entry);
    for (int n = 1; n <= LastIndex(design.nameing); ++n)
        entries << QStringLiteral("F%1").arg(n) + NameSeparator + design.nameing[n].Tag;
    for (int n = 1; n <= LastIndex(design.cbedit); ++n)
        entries << QStringLiteral("C%1").arg(n) + NameSeparator + design.cbedit[n].Tag;
    for (int n = 0; n <= LastIndex(design.Checkbox); ++n)
        entries << QStringLiteral("K%1").arg(n) + NameSeparator + design.Checkbox[n].Tag;
    return entries;
}

// The count of fixed entries is also the index, from 0, of the F1 entry in FormulaListEntries'
// result.
int FirstReferenceEntry() { return int(std::size(FixedEntries)); }

QString InsertionText(const QString &entry)
{
    // "F3 = Price" inserts "F3". "MSGBOX=" has no " = " and inserts whole.
    const qsizetype at = entry.indexOf(NameSeparator);
    return at < 0 ? entry : entry.left(at);
}

QString ReferenceTip(const Design &design, const QString &selected)
{
    // Only field codes are matched, and only exactly, so "F1" finds F1 and never F10. The result
    // reads like "F3 = Price, <help text>".
    for (int n = LastIndex(design.nameing); n >= 1; --n) {
        const QString reference = QStringLiteral("F%1").arg(n);
        if (selected == reference) {
            const FieldBox &f = design.nameing[n];
            return reference + NameSeparator + f.Tag + QStringLiteral(", ") + f.ToolTipText;
        }
    }
    return {};
}

} // namespace designer::dialogs
