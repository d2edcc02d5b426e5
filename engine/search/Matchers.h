#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace search {

// The terms of a plain text search: "a + b" needs both (blanks kept), "a or
// b" either. A term hits when it occurs in the value or when the whole
// value matches it as a pattern.
class TextMatcher {
public:
    explicit TextMatcher(const QString &term);
    bool matches(QStringView value) const;
    const QStringList &terms() const { return m_terms; }
    bool anyTerm() const { return m_or; }

private:
    QStringList m_terms;
    bool m_or = false;
};

enum class Compare { Equal, NotEqual, Greater, Less, AtLeast, AtMost, Range };

// The number, time and check-box search: an operator and one or two values.
class NumberMatcher {
public:
    // timeType is 10 to 12 for time fields (the text is then read as a
    // time of day, as a fraction of a day), else 0.
    NumberMatcher(const QString &term, int timeType);
    bool matches(double value) const;

private:
    Compare m_op = Compare::Equal;
    double m_value = 0;
    double m_value2 = 0;
};

// The date search: whole days compared, or the dates' texts matched when
// the search text is no date (or shorter than 4 characters).
class DateMatcher {
public:
    explicit DateMatcher(const QString &term);
    bool asText() const { return m_asText; }
    bool matchesDay(double day) const;
    bool matchesText(const QString &lowerDateText) const;

private:
    Compare m_op = Compare::Equal;
    double m_value = 0;
    double m_value2 = 0;
    bool m_asText = false;
    QString m_term;
};

// The digits and decimal separator of a text, in "." form ("-1,234.5" gives
// "1234.5" with "." as separator); empty for a blank text.
QString NumericText(const QString &text, QChar decimalSeparator);

// A time of day typed in short ("9.30", "930", "9:30 pm") as a fraction of
// a day, by time field type 10 to 12.
std::optional<double> SearchTime(const QString &term, int timeType);

} // namespace search
