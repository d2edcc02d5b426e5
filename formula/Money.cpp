/*
 * Spells a money amount text in English words with the currency's unit and fraction names.
 * MonetaryToWords checks and cuts the text, splits it at the point and calls DigitsToWords for the
 * whole part and again for the two fraction digits. DigitsToWords pads the digits to groups of
 * three and builds each group with groupWords. The currency words are set by the constructor and
 * never change. Failures inside DigitsToWords throw InvalidAmountError, which MonetaryToWords
 * turns into the invalid-amount text.
 */
#include "formula/Money.h"

#include "formula/Decimal.h"
#include "formula/NumberText.h"
#include "platform/Format.h"

namespace formula {

namespace {

const char *const Units[] = {"Zero",    "One",     "Two",       "Three",    "Four",     "Five",    "Six",
                             "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
                             "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};
const char *const Tens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
// Indexed by the group's place counted from the right, starting at 1, so the units group (index 1)
// adds no name and index 0 is never used.
const char *const GroupNames[] = {"",            "",            "Thousand",   "Million",    "Billion",   "Trillion",
                                  "Quadrillion", "Quintillion", "Sextillion", "Septillion", "Octillion"};
const char *const InvalidAmount = "Invalid Dollar Amount.";

// Any failure inside a conversion ends it with the invalid-amount text.
struct InvalidAmountError {};

QString unitWord(int n)
{
    return QString::fromLatin1(Units[n]);
}

// The words of one group of three digits h, t, u, followed by its name.
QString groupWords(int h, int t, int u, int k)
{
    // Example: h=2, t=3, u=4, k=2 gives " Thousand", then "Thirty-Four Thousand", then "Two
    // Hundred Thirty-Four Thousand". For k=1 the name is empty and the part keeps a trailing
    // blank, which DigitsToWords trims.
    QString part = QLatin1Char(' ') + QString::fromLatin1(GroupNames[k]);
    if (t <= 1) {
        if (10 * t + u > 0)
            part.prepend(unitWord(10 * t + u));
    } else if (u == 0) {
        part.prepend(QString::fromLatin1(Tens[t]));
    } else {
        part.prepend(QString::fromLatin1(Tens[t]) + QLatin1Char('-') + unitWord(u));
    }
    if (h > 0)
        part.prepend(unitWord(h) + QStringLiteral(" Hundred "));
    return part;
}

// The digits read as a number, as the conversion reads them: blanks around
// and a "+" are taken, anything else that is not a plain number fails.
Decimal readAmount(const QString &digits)
{
    QString text = digits.trimmed();
    if (text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    const auto value = Decimal::parse(text);
    if (!value)
        throw InvalidAmountError();
    return *value;
}

// Removes only blank characters, not tabs or other white space.
QString trimBlanks(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

} // namespace

CMoney::CMoney()
{
    const QString zero = platform::CurrencyText(0);
    // The currency is recognised by the pound sign or the euro sign in the locale's text for zero,
    // checked in that order.
    if (zero.contains(QChar(0x00A3)))
        m_words = {" Pound", " Pounds", "No Pence", " Pence", " Pence"};
    else if (zero.contains(QChar(0x20AC)))
        m_words = {" Euro", " Euros", "No Cents", " Cent", " Cents"};
    else
        m_words = {" Dollar", " Dollars", "No Cents", " Cent", " Cents"};
}

QString CMoney::MonetaryToWords(QString value) const
{
    try {
        const qsizetype point = value.indexOf(QLatin1Char('.'));
        // More than two digits after the point are cut, so "12.345" becomes "12.34".
        if (point >= 0 && value.size() - point - 1 > 2)
            value.truncate(point + 3);
        double number = 0;
        if (!ReadStrictNumber(value, &number) || number < 0)
            return QString::fromLatin1(InvalidAmount);
        // Without a point the whole text is the whole part and the fraction is "00". A one-digit
        // fraction is padded on the right, so "1234.5" gives "50", read as Fifty.
        QString whole = value, fraction = QStringLiteral("00");
        if (point >= 0) {
            whole = value.left(point);
            fraction = value.mid(point + 1).leftJustified(2, QLatin1Char('0'));
        }
        QString fractionWords;
        if (fraction == QLatin1String("00"))
            fractionWords = m_words.noFraction;
        else
            fractionWords = DigitsToWords(fraction, false) +
                            (fraction == QLatin1String("01") ? m_words.fractionOne : m_words.fractionOther);
        return DigitsToWords(whole, true) + QStringLiteral(" and ") + fractionWords;
    } catch (const InvalidAmountError &) {
        return QString::fromLatin1(InvalidAmount);
    }
}

QString CMoney::DigitsToWords(const QString &digits, bool withUnit) const
{
    const Decimal amount = readAmount(digits);
    QString unit;
    if (withUnit)
        unit = amount == Decimal(1) ? m_words.unitOne : m_words.unitOther;
    if (amount.isZero())
        return QStringLiteral("Zero") + unit;
    if (amount == Decimal(1))
        return QStringLiteral("One") + unit;

    QString padded = digits;
    // readAmount accepts surrounding blanks and a "+", but any character other than a digit fails
    // here.
    for (const QChar c : padded)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw InvalidAmountError();
    // Example: "1234" becomes "001234", read as the groups "234" (k=1) and "001" (k=2).
    if (padded.size() % 3)
        padded.prepend(QString(3 - padded.size() % 3, QLatin1Char('0')));
    QString words;
    const int groups = int(padded.size() / 3);
    for (int k = 1; k <= groups; ++k) {
        const QStringView group = QStringView(padded).mid(padded.size() - 3 * k, 3);
        if (group == u"000")
            continue;
        // The size check comes after the "000" skip, so leading zero groups never fail. A nonzero
        // group past Octillion, beyond 30 digits, does fail.
        if (k >= int(std::size(GroupNames)))
            throw InvalidAmountError();
        words.prepend(groupWords(group[0].digitValue(), group[1].digitValue(), group[2].digitValue(), k) +
                      QLatin1Char(' '));
    }
    return trimBlanks(words) + unit;
}

} // namespace formula
