#pragma once

#include <QStringView>

namespace search {

// Whether the whole text matches a pattern: "*" any run of characters (also
// none), "?" any one character, "#" any one digit, "[list]" one character
// of the list (with "a-z" ranges), "[!list]" one character not in it.
// Letter case counts; callers lower both sides to ignore it. A "[" without
// its "]" matches nothing.
bool MatchesPattern(QStringView text, QStringView pattern);

} // namespace search
