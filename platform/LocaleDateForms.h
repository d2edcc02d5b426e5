#pragma once

#include <QChar>
#include <QString>

namespace platform {

// The default locale's date and time patterns, as the date forms and the
// reading of dates both use them.

// The short date with a four-digit year (Qt's pattern letters).
QString QtPatternShortDate();
// The long time without a time zone (Qt's pattern letters).
QString QtPatternLongTime();
// The first separator of the short date ("/" when it has none).
QChar DateSeparator();
// The first separator of the short time (":" when it has none).
QChar TimeSeparator();

} // namespace platform
