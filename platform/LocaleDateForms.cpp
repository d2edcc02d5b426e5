#include "platform/LocaleDateForms.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

// The locale's own short date with a four-digit year; when that names the
// month or can grow past a short date field's length, the same order of
// day, month and year in digits with the locale's separator.
QString FittingShortDate(const QLocale &loc, const QString &own)
{
    QString f = own;
    if (!f.contains("yyyy"))
        f.replace("yy", "yyyy");
    const QDate widest(2000, 12, 28);
    if (!f.contains("MMM") && loc.toString(widest, f).size() <= ShortDateLength)
        return f;
    QChar separator = '/';
    QString order;
    bool quoted = false;
    for (QChar c : f) {
        if (c == '\'')
            quoted = !quoted;
        if (quoted || c == '\'')
            continue;
        const QChar u = c.toUpper();
        if ((u == 'D' || u == 'M' || u == 'Y') && !order.contains(u))
            order += u;
        else if (!c.isLetter() && !c.isSpace() && order.size() == 1)
            separator = c;
    }
    if (order.size() != 3)
        order = QStringLiteral("DMY");
    QStringList parts;
    for (QChar u : order)
        parts << (u == 'D' ? QStringLiteral("dd") : u == 'M' ? QStringLiteral("MM") : QStringLiteral("yyyy"));
    return parts.join(separator);
}

} // namespace

QString QtPatternShortDate()
{
    // Formatting a column of dates asks once a value: the pattern is worked
    // out again only when the locale changes.
    static QString ownPattern, localeName, pattern;
    const QLocale loc;
    const QString own = loc.dateFormat(QLocale::ShortFormat);
    if (own != ownPattern || loc.name() != localeName || pattern.isEmpty()) {
        pattern = FittingShortDate(loc, own);
        ownPattern = own;
        localeName = loc.name();
    }
    return pattern;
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
