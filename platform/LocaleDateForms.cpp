#include "platform/LocaleDateForms.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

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

// The patterns of the default locale, kept while it stays the same: dates
// are written and read a column at a time, and the locale's system data
// is dear to ask for.
// A date pattern of day, month and year numbers and the text between them,
// in pieces: a piece names its number by letter ('d', 'M' or 'y') and
// width, or is text (letter 0).
struct DatePiece {
    char letter = 0;
    int width = 0;
    QString text;
};

// The pieces of a pattern that writes only numbers, where the locale
// writes ASCII digits; empty for any other pattern (names of days or
// months, quoted text, one- or three-letter years).
std::vector<DatePiece> NumericPieces(const QLocale &loc, const QString &pattern)
{
    if (loc.zeroDigit() != QLatin1String("0"))
        return {};
    std::vector<DatePiece> pieces;
    for (qsizetype k = 0; k < pattern.size();) {
        const QChar c = pattern[k];
        if (c == u'\'')
            return {};
        if (!c.isLetter()) {
            if (pieces.empty() || pieces.back().letter != 0)
                pieces.push_back({});
            pieces.back().text += c;
            ++k;
            continue;
        }
        qsizetype end = k;
        while (end < pattern.size() && pattern[end] == c)
            ++end;
        const int width = int(end - k);
        const bool fits = (c == u'd' || c == u'M') ? width <= 2 : c == u'y' && (width == 2 || width == 4);
        if (!fits)
            return {};
        pieces.push_back({char(c.unicode()), width, {}});
        k = end;
    }
    return pieces;
}

struct Patterns {
    QLocale locale = QLocale::c();
    QString shortDate, longTime;
    // The short date in pieces when it writes only numbers.
    std::vector<DatePiece> shortDatePieces;
    // Short dates already written, by day: a column of dates holds the
    // same days again and again.
    QHash<qint64, QString> shortDates;
};

constexpr qsizetype KeptShortDates = 8192;

int HeldDateForms = 0;
unsigned HoldNumber = 0; // of the last outermost hold

Patterns &Current()
{
    static Patterns p;
    if (HeldDateForms > 0 && !p.shortDate.isEmpty())
        return p;
    // Comparing locales is cheaper than asking for their names.
    const QLocale locale;
    if (p.locale == locale && !p.shortDate.isEmpty())
        return p;
    p.locale = locale;
    p.shortDates.clear();
    p.shortDate = FittingShortDate(locale, locale.dateFormat(QLocale::ShortFormat));
    p.shortDatePieces = NumericPieces(locale, p.shortDate);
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

DateFormsHeld::DateFormsHeld()
{
    // Made with the locale as it is now, before the hold keeps them.
    Current();
    if (HeldDateForms++ == 0)
        ++HoldNumber;
}

DateFormsHeld::~DateFormsHeld() { --HeldDateForms; }

unsigned DateFormsHold() { return HeldDateForms > 0 ? HoldNumber : 0; }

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
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!p.shortDatePieces.empty() && year >= 1000 && year <= 9999) {
        // Written here as the locale writes it: a column of dates holds
        // too many days to keep each one's text.
        QString text;
        text.reserve(16);
        const auto number = [&text](int value, int width) {
            char digits[4];
            int count = 0;
            do
                digits[count++] = char('0' + value % 10);
            while ((value /= 10) > 0);
            for (int k = count; k < width; ++k)
                text += u'0';
            while (count > 0)
                text += QLatin1Char(digits[--count]);
        };
        for (const DatePiece &piece : p.shortDatePieces) {
            switch (piece.letter) {
            case 'd': number(day, piece.width); break;
            case 'M': number(month, piece.width); break;
            case 'y': piece.width == 2 ? number(year % 100, 2) : number(year, 4); break;
            default: text += piece.text; break;
            }
        }
        return text;
    }
    const qint64 julian = date.toJulianDay();
    if (const auto kept = p.shortDates.constFind(julian); kept != p.shortDates.constEnd())
        return *kept;
    if (p.shortDates.size() >= KeptShortDates)
        p.shortDates.clear();
    const QString text = QLocale().toString(date, p.shortDate);
    p.shortDates.insert(julian, text);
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
