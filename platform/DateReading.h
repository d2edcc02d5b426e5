#pragma once

#include <QString>

namespace platform {

// Reads text as a date and time the way the default locale writes them (its
// short, medium and long dates, month names, an optional time with AM/PM,
// times alone). Returns false when the text is not a date.
bool ReadDate(const QString &text, double *serial);

} // namespace platform
