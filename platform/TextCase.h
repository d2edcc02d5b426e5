#pragma once

#include <QString>

namespace platform {

// Text with the first letter of every word upper case and the others lower
// case; words are separated by blanks, tabs, line breaks and NULs.
QString ProperCase(const QString &text);

} // namespace platform
