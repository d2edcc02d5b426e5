#include "platform/LocaleDateForms.h"

#include <QDate>
#include <QHash>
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

// The patterns of the default locale, kept while it stays the same: dates
// are written and read a column at a time, and the locale's system data
// is dear to ask for.
struct Patterns {
    QLocale locale = QLocale::c();
    QString shortDate, longTime;
    // Short dates already written, by day: a column of dates holds the
    // same days again and again.
    QHash<qint64, QString> shortDates;
};

constexpr qsizetype KeptShortDates = 8192;

Patterns &Current()
{
    static Patterns p;
    if (DateFormsHold() != 0 && !p.shortDate.isEmpty())
        return p; // made or checked when the hold began
    // Comparing locales is cheaper than asking for their names.
    const QLocale locale;
    if (p.locale == locale && !p.shortDate.isEmpty())
        return p;
    p.locale = locale;
    p.shortDates.clear();
    p.shortDate = FittingShortDate(locale, locale.dateFormat(QLocale::ShortFormat));
    QString f = locale.timeFormat(QLocale::LongFormat);
    // The time zone ("t") has no place in a time of day.
    static const QRegularExpression zoneAtEnd(QStringLiteral("\\s*t+\\s*$"));
    static const QRegularExpression zoneAtStart(QStringLiteral("^\\s*t+\\s*"));
    f.remove(zoneAtEnd);
    f.remove(zoneAtStart);
    p.longTime = f.trimmed();
    return p;
}

} // namespace

QString QtPatternShortDate()
{
    return Current().shortDate;
}

QString QtPatternLongTime()
{
    return Current().longTime;
}

QString ShortDateText(QDate date)
{
    Patterns &p = Current();
    const qint64 day = date.toJulianDay();
    if (const auto kept = p.shortDates.constFind(day); kept != p.shortDates.constEnd())
        return *kept;
    if (p.shortDates.size() >= KeptShortDates)
        p.shortDates.clear();
    const QString text = QLocale().toString(date, p.shortDate);
    p.shortDates.insert(day, text);
    return text;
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

namespace {

// How many DateFormsHeld live, and the number of the last outermost one.
int HeldDateForms = 0;
unsigned HoldNumber = 0;

} // namespace

DateFormsHeld::DateFormsHeld()
{
    // Made with the locale as it is now, before the hold keeps them.
    Current();
    if (HeldDateForms++ == 0)
        ++HoldNumber;
}

DateFormsHeld::~DateFormsHeld() { --HeldDateForms; }

unsigned DateFormsHold() { return HeldDateForms > 0 ? HoldNumber : 0; }

} // namespace platform
