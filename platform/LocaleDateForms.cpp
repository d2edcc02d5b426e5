#include "platform/LocaleDateForms.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <limits>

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

// Short dates already written, by day: a column of dates holds the same
// days again and again. A day has one place, by its number, and takes it
// over from the day there before.
class KeptShortDates {
public:
    const QString *find(qint64 day) const
    {
        const Entry &e = m_entries[size_t(day) % Size];
        return e.day == day ? &e.text : nullptr;
    }
    void keep(qint64 day, const QString &text) { m_entries[size_t(day) % Size] = {day, text}; }
    void clear() { m_entries.fill(Entry{}); }

private:
    static constexpr size_t Size = 8192;
    struct Entry {
        qint64 day = std::numeric_limits<qint64>::min(); // no day
        QString text;
    };
    std::array<Entry, Size> m_entries;
};

// The patterns of the default locale, kept while it stays the same: dates
// are written and read a column at a time, and the locale's system data
// is dear to ask for.
struct Patterns {
    QLocale locale = QLocale::c();
    QString shortDate, longTime;
    KeptShortDates shortDates;
};

Patterns &Current()
{
    static Patterns p;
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
    if (const QString *kept = p.shortDates.find(day))
        return *kept;
    const QString text = QLocale().toString(date, p.shortDate);
    p.shortDates.keep(day, text);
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

} // namespace platform
