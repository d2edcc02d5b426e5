/*
 * Matches a text against a wildcard pattern character by character. MatchesPattern advances
 * through text and pattern together, hands each bracketed list to MatchList, and on a mismatch
 * returns to the last "*" so that it can absorb one more character.
 */
#include "engine/search/Wildcard.h"

namespace search {

namespace {

// Matches one bracketed list at pattern[p] (just past "[") against c.
// Returns the pattern position past "]", or -1 when the list is not closed.
qsizetype MatchList(QStringView pattern, qsizetype p, QChar c, bool &hit)
{
    bool negate = false;
    // A "!" just after "[" negates the list.
    if (p < pattern.size() && pattern[p] == QLatin1Char('!')) {
        negate = true;
        ++p;
    }
    bool found = false;
    bool first = true;
    while (p < pattern.size()) {
        const QChar a = pattern[p];
        // A "]" in first place, even after "!", is taken literally, so "[]a]" matches "]" or "a".
        if (a == QLatin1Char(']') && !first) {
            hit = found != negate;
            return p + 1;
        }
        first = false;
        // A range needs a character after "-" that is not "]", so "[a-]" takes "-" literally;
        // ranges compare code values, so "b" is within "[a-c]".
        if (p + 2 < pattern.size() && pattern[p + 1] == QLatin1Char('-') && pattern[p + 2] != QLatin1Char(']')) {
            const QChar b = pattern[p + 2];
            if (c >= a && c <= b)
                found = true;
            p += 3;
        } else {
            if (c == a)
                found = true;
            ++p;
        }
    }
    return -1;
}

} // namespace

bool MatchesPattern(QStringView text, QStringView pattern)
{
    // Iterative matching with one back-track point for the last "*": linear
    // for the common patterns, never exponential.
    qsizetype t = 0, p = 0;
    qsizetype starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const QChar pc = pattern[p];
            if (pc == QLatin1Char('*')) {
                // The pattern resumes after the star, and starT marks where the star's run begins,
                // at first empty.
                starP = ++p;
                starT = t;
                continue;
            }
            bool hit = false;
            qsizetype next = p + 1;
            if (pc == QLatin1Char('?')) {
                hit = true;
            } else if (pc == QLatin1Char('#')) {
                hit = text[t].isDigit() && text[t].unicode() < 128;
            } else if (pc == QLatin1Char('[')) {
                next = MatchList(pattern, p + 1, text[t], hit);
                if (next < 0)
                    return false;
            } else {
                hit = pc == text[t];
            }
            if (hit) {
                ++t;
                p = next;
                continue;
            }
        }
        // On a mismatch or an exhausted pattern, the last star takes one more character: for "*b"
        // against "ab", "a" fails against "b", the star absorbs "a", and then "b" matches.
        if (starP < 0)
            return false;
        p = starP;
        t = ++starT;
    }
    // Trailing stars match the empty rest.
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace search
