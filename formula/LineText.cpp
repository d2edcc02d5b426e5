/*
 * Rewrites formula lines with regard to double-quoted texts: blanks inside quotes become
 * underscores, and whole words outside quotes are swapped for given values.
 */
#include "formula/LineText.h"

namespace formula {

namespace {
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}
} // namespace

QString QuotedBlanksToUnderscore(const QString &line)
{
    QString out = line;
    bool inside = false;
    for (QChar &c : out) {
        // Each quote flips the state, so an unclosed quote keeps the rest of the line inside.
        if (c == QLatin1Char('"'))
            inside = !inside;
        else if (inside && c == QLatin1Char(' '))
            c = QLatin1Char('_');
    }
    return out;
}

QString ReplaceWholeWords(const QString &line, std::initializer_list<std::pair<const char *, const char *>> words,
                          Qt::CaseSensitivity cs)
{
    QString out;
    out.reserve(line.size());
    bool inside = false;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i] == QLatin1Char('"'))
            inside = !inside;
        bool replaced = false;
        // A word may start only at the line's start or after a non-word character, and the first
        // listed word that matches wins.
        if (!inside && (i == 0 || !isWordChar(line[i - 1]))) {
            for (const auto &[word, value] : words) {
                const QLatin1String w(word);
                const qsizetype end = i + w.size();
                // The match must end at the line's end or before a non-word character; near the
                // end, mid gives a shorter view, so the compare fails.
                if (QStringView(line).mid(i, w.size()).compare(w, cs) == 0 &&
                    (end >= line.size() || !isWordChar(line[end]))) {
                    out += QLatin1String(value);
                    i = end;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += line[i++];
    }
    return out;
}

} // namespace formula
