#include "platform/LocaleDateForms.h"

#include <QLocale>
#include <QRegularExpression>

namespace platform {

QString QtPatternShortDate()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains("yyyy"))
        f.replace("yy", "yyyy");
    return f;
}

QString QtPatternLongTime()
{
    QString f = QLocale().timeFormat(QLocale::LongFormat);
    // The time zone ("t") has no place in a time of day.
    static const QRegularExpression zoneAtEnd(QStringLiteral("\\s*t+\\s*$"));
    static const QRegularExpression zoneAtStart(QStringLiteral("^\\s*t+\\s*"));
    f.remove(zoneAtEnd);
    f.remove(zoneAtStart);
    return f.trimmed();
}

QChar DateSeparator()
{
    for (QChar c : QtPatternShortDate())
        if (!c.isLetter())
            return c;
    return '/';
}

QChar TimeSeparator()
{
    for (QChar c : QLocale().timeFormat(QLocale::ShortFormat))
        if (!c.isLetter() && !c.isSpace())
            return c;
    return ':';
}

} // namespace platform
