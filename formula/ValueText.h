#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace formula {

// Values are data, never syntax. A value put into a formula line travels
// encoded: its blanks as "_" (the language's own convention) and its double
// quotes and its "=", "<" and ">" as private characters, so that it cannot
// end a token or a quote, form an assignment or a comparison. DecodeValue
// gives the marks back where a value leaves the language (a box, a
// variable, a message, a comparison); the "_" stay for the language's own
// rules to turn back into blanks.
QString EncodeValue(const QString &value);
QString DecodeValue(const QString &text);

// A value as a quoted literal of the query language: apostrophes quote, and
// since that language cannot escape one, the value's own apostrophes go.
QString QueryLiteral(const QString &value);

// Replaces the operands of a line in one pass over the author's text, so an
// inserted value is never scanned again. At each position the rules are
// tried in the order they were added; the first that matches wins.
class ValueSubstitution {
public:
    using Lookup = std::function<QString(int)>;

    ValueSubstitution() { m_rules.reserve(12); } // the formulas' own rules, grown once

    // A name such as "ID" or "Date$", matched with cs.
    void addWord(const QString &word, const QString &value, Qt::CaseSensitivity cs);
    // The same, its value made only when the line names it, and then once.
    void addWord(const QString &word, std::function<QString()> value, Qt::CaseSensitivity cs);

    // letter (matched exactly) followed by a number n from `from` to `to`,
    // written without leading zeros; the longest such number wins, so F12
    // is field 12, and with five fields F12 is field 1 followed by "2".
    void addNumbered(QChar letter, int from, int to, Lookup value);

    QString apply(const QString &line) const;

    // One operand of a line: where it stands, how long it is, the rule
    // that took it (numbered in the order the rules were added) and, for a
    // numbered rule, its number.
    struct Match {
        qsizetype at = 0;
        qsizetype length = 0;
        int rule = 0;
        int number = 0;
    };
    // The operands of line, found as apply finds them but without making a
    // value: which operands a line holds depends on its text and the rules
    // only, so they can be found once and filled in many times.
    std::vector<Match> find(const QString &line) const;

private:
    struct Rule {
        QString word;
        Qt::CaseSensitivity cs = Qt::CaseSensitive;
        QString value;
        std::function<QString()> make; // for a value made on first use
        QChar letter;
        int from = 0;
        int to = -1;
        Lookup lookup;
    };
    static bool match(const Rule &rule, const QString &line, qsizetype at, qsizetype *length, int *number);

    mutable std::vector<Rule> m_rules; // a word's value is kept once made
};

} // namespace formula
