#pragma once

#include <QString>

namespace formula {

// Amounts of money in English words with the currency unit and its fraction:
// "1234.5" gives "One Thousand Two Hundred Thirty-Four Dollars and Fifty
// Cents". The currency is chosen once, when the object is made, from the
// locale's currency text of zero: pound sterling, euro, or dollar for every
// other currency.
class CMoney {
public:
    CMoney();

    // value is a number text with "." as the point. Decimals past the
    // second are cut, not rounded. A negative amount or a text that is no
    // plain amount gives "Invalid Dollar Amount.", whatever the currency.
    QString MonetaryToWords(QString value) const;

private:
    struct CurrencyWords {
        QString unitOne, unitOther, noFraction, fractionOne, fractionOther;
    };

    QString DigitsToWords(const QString &digits, bool withUnit) const;

    CurrencyWords m_words;
};

} // namespace formula
