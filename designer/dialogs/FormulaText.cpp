#include "designer/dialogs/FormulaText.h"

#include <algorithm>

namespace designer::dialogs {

namespace {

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

const QString NameSeparator = QStringLiteral(" = ");

// The highest index of a kind that stands in its table.
template <typename T>
int LastIndex(const KindTable<T> &table)
{
    return std::min(table.ObjectCount, table.HighestIndex());
}

} // namespace

QString NormaliseFormula(const QString &text, QChar decimalSeparator)
{
    QString shown = text;
    bool outsideQuotes = true;
    for (QChar &c : shown) {
        if (c == QLatin1Char('"'))
            outsideQuotes = !outsideQuotes;
        if (outsideQuotes)
            c = c.toUpper();
    }
    if (decimalSeparator != QLatin1Char('.'))
        shown.replace(decimalSeparator, QLatin1Char('.'));
    return shown;
}

QString MendComparisons(QString text)
{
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

QString InsertionText(const QString &entry)
{
    const qsizetype at = entry.indexOf(NameSeparator);
    return at < 0 ? entry : entry.left(at);
}

QString ReferenceTip(const Design &design, const QString &selected)
{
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
