#include "platform/LocaleDateForms.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <iterator>
#include <limits>
#include <vector>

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

// A short date pattern of day, month and year numbers and the marks
// between them ("M/d/yyyy", "dd.MM.yyyy"), written straight from a date's
// numbers. Any other pattern, or a locale with digits of its own, is left
// to the locale (usable false).
class NumericDatePattern {
public:
    NumericDatePattern() = default;
    NumericDatePattern(const QLocale &locale, const QString &pattern)
    {
        if (locale.zeroDigit() != QLatin1String("0"))
            return;
        for (qsizetype i = 0; i < pattern.size();) {
            const QChar c = pattern[i];
            qsizetype run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c)
                ++run;
            if (c == u'd' || c == u'M') {
                if (run > 2)
                    return; // the names of days and months
                m_parts.push_back({char(c.unicode()), int(run), {}});
            } else if (c == u'y') {
                if (run != 2 && run != 4)
                    return;
                m_parts.push_back({'y', int(run), {}});
            } else if (c.isLetter() || c == u'\'' || c.isDigit()) {
                return;
            } else {
                if (m_parts.empty() || m_parts.back().field)
                    m_parts.push_back({0, 0, {}});
                m_parts.back().literal += QString(run, c);
            }
            i += run;
        }
        m_usable = true;
    }

    // Nothing when the pattern is not usable or the year has other than four digits.
    bool write(QDate date, QString &out) const
    {
        int year = 0, month = 0, day = 0;
        date.getDate(&year, &month, &day);
        if (!m_usable || year < 1000 || year > 9999)
            return false;
        char16_t text[32];
        qsizetype n = 0;
        const auto digits = [&](int value, int width) {
            char16_t d[4];
            int k = 0;
            do {
                d[k++] = char16_t(u'0' + value % 10);
                value /= 10;
            } while (value != 0);
            while (k < width)
                d[k++] = u'0';
            while (k > 0 && n < qsizetype(std::size(text)))
                text[n++] = d[--k];
        };
        for (const Part &part : m_parts) {
            switch (part.field) {
            case 'd': digits(day, part.width); break;
            case 'M': digits(month, part.width); break;
            case 'y': digits(part.width == 2 ? year % 100 : year, part.width); break;
            default:
                if (n + part.literal.size() > qsizetype(std::size(text)))
                    return false;
                for (const QChar c : part.literal)
                    text[n++] = c.unicode();
            }
            if (n >= qsizetype(std::size(text)))
                return false;
        }
        out = QString(reinterpret_cast<const QChar *>(text), n);
        return true;
    }

private:
    struct Part {
        char field = 0; // 'd', 'M' or 'y'; 0 for marks
        int width = 0;
        QString literal;
    };
    std::vector<Part> m_parts;
    bool m_usable = false;
};

// The patterns of the default locale, kept while it stays the same: dates
// are written and read a column at a time, and the locale's system data
// is dear to ask for.
struct Patterns {
    QLocale locale = QLocale::c();
    QString shortDate, longTime;
    NumericDatePattern numericShortDate;
    KeptShortDates shortDates;
};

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
    p.numericShortDate = NumericDatePattern(locale, p.shortDate);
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
    QString written;
    if (p.numericShortDate.write(date, written))
        return written;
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
