/*
 * Capitalises the first character after each blank, tab-to-CR or NUL and lowercases the rest:
 * "hello wORLD-wide" gives "Hello World-wide".
 */
#include "platform/TextCase.h"

namespace platform {

QString ProperCase(const QString &text)
{
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar &ch : out) {
        const char16_t u = ch.unicode();
        const bool separator = u == 0 || u == ' ' || (u >= 9 && u <= 13);
        if (wordStart && !separator)
            ch = ch.toUpper();
        wordStart = separator;
    }
    return out;
}

} // namespace platform
