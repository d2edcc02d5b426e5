#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

namespace formula {

// Small text steps shared by the statement runners and the preparation.

// Blanks between double quotes become "_" so the quoted text stays one
// token; the quotes stay.
QString QuotedBlanksToUnderscore(const QString &line);

// Replaces each word of `words` standing as a whole word (not inside a
// longer word of letters, digits and "_") outside double quotes.
QString ReplaceWholeWords(const QString &line, std::initializer_list<std::pair<const char *, const char *>> words,
                          Qt::CaseSensitivity cs);

} // namespace formula
