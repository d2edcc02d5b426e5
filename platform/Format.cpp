/*
 * Formats numbers and dates as text and reads them back in the application's default QLocale.
 * Numbers are rounded in decimal digits by RoundToDecimals, then laid out by fixed or currency
 * helpers or by a user pattern that ParseNumberPattern splits into literal text and placeholders
 * for ApplyNumberPattern. Dates go through a tokenizer whose tokens FormatUserDate fills from a
 * QDateTime. Reading dates first tries quick numeric shapes, then takes out a time with TakeTime
 * and reads what is left with ReadDatePart. The readers share a cache of month and day names,
 * rebuilt when the locale's name changes.
 */
#include "platform/Format.h"

#include "platform/DateSerial.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

// ---------------------------------------------------------------------------
// Decimal rounding

// A number's magnitude split into decimal digits, rounded in decimal.
struct Digits {
    bool negative = false;
    std::string whole = "0"; // no leading zeros, "0" for none
    std::string fraction;    // exactly the decimals asked for

    // True when every decimal is zero, however many were asked for.
    bool isZero() const
    {
        return whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    }
};

// The value taken to 15 significant digits, then rounded to decimals
// places with halves away from zero.
Digits RoundToDecimals(double value, int decimals)
{
    Digits d;
    // A NaN or infinity gives the default Digits: "0" with an empty fraction, whatever decimals
    // asks for.
    if (!std::isfinite(value))
        return d;
    d.negative = value < 0;
    char buf[64];
    // "%.14e" always gives one digit before the point and fourteen after it, so mant below holds
    // exactly 15 significant digits; binary noise past them is gone before the decimal rounding.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: "d.dddddddddddddde+XX"
    std::string mant;
    mant += buf[0];
    mant.append(buf + 2, 14);
    const int exp = std::atoi(std::strchr(buf, 'e') + 1);

    std::string whole, frac;
    // Example: 1234.5678 prints as "1.23456780000000e+03", so exp is 3, point is 4, whole is
    // "1234" and frac is "56780000000". For 0.005, exp is -3 and point is -2, so two zeros go
    // before the mantissa and frac is "00500000000000000".
    const int point = exp + 1; // digits before the decimal point
    if (point <= 0) {
        whole = "0";
        frac = std::string(size_t(-point), '0') + mant;
    } else if (point >= int(mant.size())) {
        whole = mant + std::string(size_t(point) - mant.size(), '0');
    } else {
        whole = mant.substr(0, size_t(point));
        frac = mant.substr(size_t(point));
    }

    bool roundUp = false;
    // Only the first dropped digit decides, and 5 rounds up: 0.005 at two places has '5' there and
    // becomes 0.01. A fraction shorter than decimals is padded with zeros instead.
    if (int(frac.size()) > decimals) {
        roundUp = frac[size_t(decimals)] >= '5';
        frac.resize(size_t(decimals));
    } else {
        frac.append(size_t(decimals) - frac.size(), '0');
    }
    // The carry runs through whole and fraction as one digit string; when every digit is 9 a '1'
    // goes in front. Example: 9.996 at two places gives "999", then "1000", so whole is "10" and
    // fraction "00".
    if (roundUp) {
        std::string all = whole + frac;
        int i = int(all.size()) - 1;
        while (i >= 0 && all[size_t(i)] == '9')
            all[size_t(i--)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[size_t(i)];
        whole = all.substr(0, all.size() - frac.size());
        frac = all.substr(all.size() - frac.size());
    }
    // whole may start with zeros after a carry into a "0" whole part; they are cut, leaving "0"
    // when nothing else is there.
    const size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    d.whole = whole;
    d.fraction = frac;
    // A negative value that rounds to all zeros, such as -0.001 at two places, loses its sign, so
    // no "-0.00" is shown.
    if (d.isZero())
        d.negative = false;
    return d;
}

// Puts separator before each digit that has a multiple of three digits after it: "1234567" becomes
// "1,234,567" with a comma separator; an empty whole gives an empty string.
QString Grouped(const std::string &whole, QString separator)
{
    QString out;
    const int n = int(whole.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += QChar(whole[size_t(i)]);
    }
    return out;
}

// Writes the magnitude only, with the locale's group separator and decimal point; callers add the
// sign. The point is left out when the fraction is empty.
QString NumberText(const Digits &d, bool grouping)
{
    const QLocale loc;
    QString out = grouping ? Grouped(d.whole, loc.groupSeparator()) : QString::fromStdString(d.whole);
    if (!d.fraction.empty())
        out += loc.decimalPoint() + QString::fromStdString(d.fraction);
    return out;
}

// ---------------------------------------------------------------------------
// User number formats

struct NumberPattern {
    // Text before the first placeholder goes to prefix, text after the number ends goes to suffix;
    // quoted text and escaped characters join whichever of the two is being filled at that moment.
    QString prefix, suffix;
    int minWhole = 0;     // "0" placeholders before the point
    int minDecimals = 0;  // "0" placeholders after the point
    int maxDecimals = 0;  // all placeholders after the point
    bool grouping = false;
    bool percent = false;
    bool scientific = false;
    QString expSign;      // "+" or "-" after the E
    QChar expLetter = 'E';
    int expDigits = 0;
    bool hasPlaceholder = false;
};

// Splits a format into literal text and the number's placeholders.
NumberPattern ParseNumberPattern(const QString &format)
{
    // Example: "#,##0.00" gives grouping, minWhole 1, minDecimals 2 and maxDecimals 2. minDecimals
    // is set to maxDecimals at each '0', so "0.#0" asks for two decimals always. Once the number
    // has ended (done), placeholder characters are plain text.
    NumberPattern p;
    bool inNumber = false, afterPoint = false, done = false;
    QString *lit = &p.prefix;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A quote with no closing quote takes the rest of the format as literal text.
        if (c == '"') {
            const int end = format.indexOf('"', i + 1);
            *lit += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end;
            continue;
        }
        if (c == '\\' && i + 1 < format.size()) {
            *lit += format[++i];
            continue;
        }
        if (!done && (c == '0' || c == '#')) {
            inNumber = true;
            p.hasPlaceholder = true;
            if (afterPoint) {
                ++p.maxDecimals;
                if (c == '0')
                    p.minDecimals = p.maxDecimals;
            } else if (c == '0') {
                ++p.minWhole;
            }
            continue;
        }
        if (!done && c == '.' && !afterPoint) {
            inNumber = true;
            afterPoint = true;
            continue;
        }
        // A comma counts only between placeholders before the point; one before any placeholder is
        // literal text, one after the point ends the number.
        if (!done && c == ',' && inNumber && !afterPoint) {
            p.grouping = true;
            continue;
        }
        // "E+" or "E-" after a placeholder starts the exponent; the '0' and '#' after the sign
        // give its digit count, and --i leaves the loop's ++i on the first character after them.
        // Example: "0.00E+00" gives expSign "+" and expDigits 2.
        if (!done && inNumber && (c == 'E' || c == 'e') && i + 1 < format.size() &&
            (format[i + 1] == '+' || format[i + 1] == '-')) {
            p.scientific = true;
            p.expLetter = c;
            p.expSign = format[i + 1];
            i += 2;
            while (i < format.size() && (format[i] == '0' || format[i] == '#')) {
                ++p.expDigits;
                ++i;
            }
            --i;
            done = true;
            lit = &p.suffix;
            continue;
        }
        // A percent sign anywhere, also in the prefix or suffix, multiplies the value by 100; it
        // is still written as literal text.
        if (c == '%')
            p.percent = true;
        // Any other character after a placeholder ends the number, and it and everything after it
        // go to the suffix.
        if (inNumber) {
            done = true;
            lit = &p.suffix;
        }
        *lit += c;
    }
    return p;
}

QString ApplyNumberPattern(double value, const NumberPattern &p, bool withSign)
{
    // A pattern without placeholders shows only its text and ignores the value.
    if (!p.hasPlaceholder)
        return p.prefix + p.suffix;
    double v = p.percent ? value * 100 : value;
    QString exponent;
    // The exponent is chosen so that the mantissa has as many whole digits as the pattern's '0'
    // placeholders, at least one. Example with "0.00E+00": 12345 gives e 4 and m 1.2345, shown as
    // "1.23E+04".
    if (p.scientific && v != 0) {
        int e = int(std::floor(std::log10(std::fabs(v))));
        const int wholeDigits = qMax(1, p.minWhole);
        e -= wholeDigits - 1;
        double m = v / std::pow(10.0, e);
        Digits probe = RoundToDecimals(m, p.maxDecimals);
        // Example: 99960 gives e 4 and m 9.996, which rounds to "10.00", one whole digit too many;
        // e becomes 5, m 0.9996, and the result is "1.00E+05".
        if (int(probe.whole.size()) > wholeDigits) { // rounding carried a digit
            ++e;
            m = v / std::pow(10.0, e);
        }
        v = m;
        QString digits = QString::number(std::abs(e)).rightJustified(qMax(1, p.expDigits), '0');
        const QString sign = e < 0 ? "-" : (p.expSign == "+" ? "+" : "");
        exponent = QString(p.expLetter) + sign + digits;
    } else if (p.scientific) {
        exponent = QString(p.expLetter) + (p.expSign == "+" ? "+" : "") + QString(qMax(1, p.expDigits), QChar(u'0'));
    }

    Digits d = RoundToDecimals(v, p.maxDecimals);
    // Trailing zeros beyond the '0' placeholders are dropped: "0.0#" shows 2.50 as "2.5" and 2.57
    // as "2.57".
    while (int(d.fraction.size()) > p.minDecimals && !d.fraction.empty() && d.fraction.back() == '0')
        d.fraction.pop_back();
    // A zero whole part is dropped so that "#.##" shows 0.5 as ".5"; the '0' placeholders then
    // bring back as many zeros as they ask for.
    std::string whole = d.whole == "0" ? std::string() : d.whole;
    if (int(whole.size()) < p.minWhole)
        whole.insert(0, size_t(p.minWhole) - whole.size(), '0');

    const QLocale loc;
    QString number = p.grouping ? Grouped(whole, loc.groupSeparator()) : QString::fromStdString(whole);
    // Whenever the pattern has decimal placeholders the decimal point is written, also with no
    // digits after it: "0.##" shows 3 as "3.".
    if (p.maxDecimals > 0 && (!d.fraction.empty() || p.minDecimals > 0))
        number += loc.decimalPoint() + QString::fromStdString(d.fraction);
    else if (p.maxDecimals > 0 && d.fraction.empty())
        number += loc.decimalPoint();
    // The sign goes after the prefix and before the digits. A section for negative numbers is
    // called with withSign false and the magnitude, so it writes its own marks instead.
    const QString sign = (withSign && d.negative) ? QString(loc.negativeSign()) : QString();
    return p.prefix + sign + number + exponent + p.suffix;
}

// ---------------------------------------------------------------------------
// Dates

QString QtPatternShortDate()
{
    // Widens a two-digit year to four digits, so that a pattern like "d/M/yy" becomes "d/M/yyyy".
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains("yyyy"))
        f.replace("yy", "yyyy");
    return f;
}

QString QtPatternLongTime()
{
    QString f = QLocale().timeFormat(QLocale::LongFormat);
    // Runs of 't', the time zone in Qt's pattern, are cut at either end together with the blanks
    // beside them.
    f.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*$")));
    f.remove(QRegularExpression(QStringLiteral("^\\s*t+\\s*")));
    return f.trimmed();
}

QChar DateSeparator()
{
    // The first character of the short date pattern that is not a letter; '/' when the pattern has
    // none.
    for (QChar c : QtPatternShortDate())
        if (!c.isLetter())
            return c;
    return '/';
}

QChar TimeSeparator()
{
    // Taken from the short time format; blanks are skipped so the space before an AM/PM marker is
    // not taken. ':' when nothing else is found.
    for (QChar c : QLocale().timeFormat(QLocale::ShortFormat))
        if (!c.isLetter() && !c.isSpace())
            return c;
    return ':';
}

QString Pad2(int n)
{
    return QString::number(n).rightJustified(2, '0');
}

// Week of the year with weeks starting on Sunday and week 1 holding 1 January.
int WeekOfYear(QDate date)
{
    // Qt numbers Monday 1 to Sunday 7, so % 7 makes Sunday 0. Example: a year starting on a
    // Wednesday has offset 3, and day 5 of the year, its first Sunday, gives (4 + 3) / 7 + 1 = 2.
    const QDate jan1(date.year(), 1, 1);
    const int offset = jan1.dayOfWeek() % 7; // Sunday 0 .. Saturday 6
    return (date.dayOfYear() - 1 + offset) / 7 + 1;
}

int WeekdayNumber(QDate date)
{
    return date.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
}

// FormatUserDate treats every kind from AmPmUpper to AmPmLocale as a request for a twelve-hour
// clock, so those four must stay next to each other in this order.
enum class Tok { Literal, Day, Day2, DayShort, DayLong, ShortDate, LongDate, Weekday, Week, Month, Month2,
                 MonthShort, MonthLong, Quarter, DayOfYear, Year2, Year4, Hour, Hour2, Minute, Minute2,
                 Second, Second2, LongTime, AmPmUpper, AmPmLower, APUpper, APLower, AmPmLocale, General,
                 TimeSep, DateSep };

struct Token {
    Tok kind;
    QString text;
};

// Counts the characters from i that equal c ignoring case; c must be given in lower case.
int RunLength(const QString &f, int i, QChar c)
{
    int n = 0;
    while (i + n < f.size() && f[i + n].toLower() == c)
        ++n;
    return n;
}

bool StartsWithCI(const QString &f, int i, const char *word)
{
    return f.mid(i, int(std::strlen(word))).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Splits a date format into tokens by runs of one letter, case ignored. "am/pm" is tried before
// "a/p" and "ampm" so the longest marker wins, and any character with no meaning becomes a literal
// token of its own.
QList<Token> TokenizeDateFormat(const QString &f)
{
    QList<Token> out;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        const QChar lc = c.toLower();
        // An unclosed quote makes the rest of the format literal text.
        if (c == '"') {
            const int end = f.indexOf('"', i + 1);
            out.append({Tok::Literal, f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1)});
            i = end < 0 ? f.size() : end + 1;
        } else if (c == '\\' && i + 1 < f.size()) {
            out.append({Tok::Literal, QString(f[i + 1])});
            i += 2;
        } else if (StartsWithCI(f, i, "am/pm")) {
            out.append({f[i].isUpper() ? Tok::AmPmUpper : Tok::AmPmLower, {}});
            i += 5;
        } else if (StartsWithCI(f, i, "a/p")) {
            out.append({f[i].isUpper() ? Tok::APUpper : Tok::APLower, {}});
            i += 3;
        } else if (StartsWithCI(f, i, "ampm")) {
            out.append({Tok::AmPmLocale, {}});
            i += 4;
        } else if (lc == 'd') {
            // One to six d's give day, two-digit day, short day name, long day name, short date
            // and long date; longer runs count as six.
            const int n = RunLength(f, i, 'd');
            static const Tok kinds[] = {Tok::Day, Tok::Day2, Tok::DayShort, Tok::DayLong, Tok::ShortDate, Tok::LongDate};
            out.append({kinds[qMin(n, 6) - 1], {}});
            i += n;
        } else if (lc == 'w') {
            const int n = RunLength(f, i, 'w');
            out.append({n >= 2 ? Tok::Week : Tok::Weekday, {}});
            i += n;
        } else if (lc == 'm') {
            const int n = RunLength(f, i, 'm');
            static const Tok kinds[] = {Tok::Month, Tok::Month2, Tok::MonthShort, Tok::MonthLong};
            out.append({kinds[qMin(n, 4) - 1], QString::number(n)});
            i += n;
        } else if (lc == 'q') {
            out.append({Tok::Quarter, {}});
            i += RunLength(f, i, 'q');
        } else if (lc == 'y') {
            // One y is the day of the year, two the two-digit year, three or more the four-digit
            // year.
            const int n = RunLength(f, i, 'y');
            out.append({n == 1 ? Tok::DayOfYear : n <= 2 ? Tok::Year2 : Tok::Year4, {}});
            i += n;
        } else if (lc == 'h') {
            const int n = RunLength(f, i, 'h');
            out.append({n >= 2 ? Tok::Hour2 : Tok::Hour, {}});
            i += n;
        } else if (lc == 'n') {
            const int n = RunLength(f, i, 'n');
            out.append({n >= 2 ? Tok::Minute2 : Tok::Minute, {}});
            i += n;
        } else if (lc == 's') {
            const int n = RunLength(f, i, 's');
            out.append({n >= 2 ? Tok::Second2 : Tok::Second, {}});
            i += n;
        } else if (lc == 't' && RunLength(f, i, 't') >= 5) {
            out.append({Tok::LongTime, {}});
            i += RunLength(f, i, 't');
        } else if (lc == 'c' && (i + 1 >= f.size() || !f[i + 1].isLetter())) {
            out.append({Tok::General, {}});
            i += 1;
        } else if (c == ':') {
            out.append({Tok::TimeSep, {}});
            ++i;
        } else if (c == '/') {
            out.append({Tok::DateSep, {}});
            ++i;
        } else {
            out.append({Tok::Literal, QString(c)});
            ++i;
        }
    }
    // "m" next to an hour or a second is the minute.
    for (int i = 0; i < out.size(); ++i) {
        if (out[i].kind != Tok::Month && out[i].kind != Tok::Month2)
            continue;
        // Only literals and time separators are skipped when looking for a neighbour; a date
        // separator counts as a neighbour that is no hour, so "h/m" keeps the month. Example: in
        // "hh:mm" and "mm:ss" the m's become minutes. Month names (mmm, mmmm) are never changed.
        bool minute = false;
        for (int j = i - 1; j >= 0; --j) {
            if (out[j].kind == Tok::Literal || out[j].kind == Tok::TimeSep)
                continue;
            minute = out[j].kind == Tok::Hour || out[j].kind == Tok::Hour2;
            break;
        }
        for (int j = i + 1; !minute && j < out.size(); ++j) {
            if (out[j].kind == Tok::Literal || out[j].kind == Tok::TimeSep)
                continue;
            minute = out[j].kind == Tok::Second || out[j].kind == Tok::Second2;
            break;
        }
        if (minute)
            out[i].kind = out[i].kind == Tok::Month ? Tok::Minute : Tok::Minute2;
    }
    return out;
}

QString FormatUserDate(const QDateTime &dt, const QString &format)
{
    const QLocale loc;
    const QList<Token> tokens = TokenizeDateFormat(format);
    // One AM/PM marker anywhere switches every hour token to the twelve-hour clock.
    bool twelveHour = false;
    for (const Token &t : tokens)
        if (t.kind >= Tok::AmPmUpper && t.kind <= Tok::AmPmLocale)
            twelveHour = true;
    const QDate d = dt.date();
    const QTime t = dt.time();
    int hour = t.hour();
    // Example: 0:30 on the twelve-hour clock shows 12 with AM, 13:05 shows 1 with PM; pm is always
    // judged from the 24-hour value.
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    const bool pm = t.hour() >= 12;

    QString out;
    for (const Token &tok : tokens) {
        switch (tok.kind) {
        case Tok::Literal: out += tok.text; break;
        case Tok::Day: out += QString::number(d.day()); break;
        case Tok::Day2: out += Pad2(d.day()); break;
        case Tok::DayShort: out += loc.dayName(d.dayOfWeek(), QLocale::ShortFormat); break;
        case Tok::DayLong: out += loc.dayName(d.dayOfWeek(), QLocale::LongFormat); break;
        case Tok::ShortDate: out += loc.toString(d, QtPatternShortDate()); break;
        case Tok::LongDate: out += loc.toString(d, loc.dateFormat(QLocale::LongFormat)); break;
        case Tok::Weekday: out += QString::number(WeekdayNumber(d)); break;
        case Tok::Week: out += QString::number(WeekOfYear(d)); break;
        case Tok::Month: out += QString::number(d.month()); break;
        case Tok::Month2: out += Pad2(d.month()); break;
        case Tok::MonthShort: out += loc.monthName(d.month(), QLocale::ShortFormat); break;
        case Tok::MonthLong: out += loc.monthName(d.month(), QLocale::LongFormat); break;
        case Tok::Quarter: out += QString::number((d.month() - 1) / 3 + 1); break;
        case Tok::DayOfYear: out += QString::number(d.dayOfYear()); break;
        // Two digits of the year, padded with a zero: a year ending in 05 shows "05".
        case Tok::Year2: out += Pad2(d.year() % 100); break;
        case Tok::Year4: out += QString::number(d.year()).rightJustified(4, '0'); break;
        case Tok::Hour: out += QString::number(hour); break;
        case Tok::Hour2: out += Pad2(hour); break;
        case Tok::Minute: out += QString::number(t.minute()); break;
        case Tok::Minute2: out += Pad2(t.minute()); break;
        case Tok::Second: out += QString::number(t.second()); break;
        case Tok::Second2: out += Pad2(t.second()); break;
        case Tok::LongTime: out += loc.toString(t, QtPatternLongTime()); break;
        case Tok::AmPmUpper: out += pm ? "PM" : "AM"; break;
        case Tok::AmPmLower: out += pm ? "pm" : "am"; break;
        case Tok::APUpper: out += pm ? "P" : "A"; break;
        case Tok::APLower: out += pm ? "p" : "a"; break;
        case Tok::AmPmLocale: out += pm ? loc.pmText() : loc.amText(); break;
        // The general date of the value, as GeneralDate gives it.
        case Tok::General: out += GeneralDate(ToDateSerial(dt)); break;
        case Tok::TimeSep: out += TimeSeparator(); break;
        case Tok::DateSep: out += DateSeparator(); break;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Reading dates

int ExpandYear(int year, int digits)
{
    // Only years written with one or two digits are widened: below 30 into the 2000s, from 30 up
    // into the 1900s. Example: "29" gives 2029, "30" gives 1930, "0005" stays 5.
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// The order of day, month and year in the locale's short date: "DMY", "MDY" or "YMD".
QString DateOrder()
{
    // The first D, M and Y in the pattern, case ignored, give the order: "dd.MM.yyyy" gives "DMY".
    // When any of the three is missing, "MDY" is used.
    const QString f = QtPatternShortDate();
    QString order;
    for (QChar c : f) {
        const QChar u = c.toUpper();
        if ((u == 'D' || u == 'M' || u == 'Y') && !order.contains(u))
            order += u;
    }
    return order.size() == 3 ? order : QStringLiteral("MDY");
}

// Month and day names and the date order of the current locale, kept while
// the locale stays the same: reading a column of dates asks for them once a
// cell.
struct LocaleNames {
    // The locale name is the cache key; the lists below are built for it.
    QString localeName;
    QString dateOrder;
    QChar timeSeparator;
    QStringList longMonths, shortMonths; // 12 per locale: the user's, then English
    QStringList dayNames;                // long and short, both locales
};

const LocaleNames &Names()
{
    // Names() always returns this one static object, so a reference kept from an earlier call
    // shows the lists of a later locale once they are rebuilt. The empty-list check rebuilds them
    // on the first call even when the locale's name matches the default empty one.
    static LocaleNames names;
    const QLocale current;
    const QString name = current.name();
    if (names.localeName == name && !names.longMonths.isEmpty())
        return names;
    names = LocaleNames();
    names.localeName = name;
    names.dateOrder = DateOrder();
    names.timeSeparator = TimeSeparator();
    // The user's locale first and English after it: longMonths and shortMonths hold 24 entries
    // each, so i % 12 + 1 turns any index into a month number.
    const QLocale locales[] = {current, QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const QLocale &loc : locales) {
        for (int m = 1; m <= 12; ++m) {
            names.longMonths << loc.monthName(m, QLocale::LongFormat);
            // Dots are removed from short names, as the date reader splits words at dots too.
            names.shortMonths << loc.monthName(m, QLocale::ShortFormat).remove('.');
        }
        for (int d = 1; d <= 7; ++d)
            names.dayNames << loc.dayName(d, QLocale::LongFormat) << loc.dayName(d, QLocale::ShortFormat).remove('.');
    }
    return names;
}

int MonthFromName(const QString &word)
{
    // Returns 0 when the word names no month, so the result can be tested as a truth value.
    const LocaleNames &n = Names();
    for (int i = 0; i < n.longMonths.size(); ++i) {
        if (word.compare(n.longMonths[i], Qt::CaseInsensitive) == 0 ||
            word.compare(n.shortMonths[i], Qt::CaseInsensitive) == 0)
            return i % 12 + 1;
        // A word of three letters or more that begins a long month name also counts, e.g. "Sept"
        // for "September"; the first month in list order that it begins wins.
        if (word.size() >= 3 && n.longMonths[i].startsWith(word, Qt::CaseInsensitive))
            return i % 12 + 1;
    }
    return 0;
}

bool IsDayName(const QString &word)
{
    // Exact matches only, long or short name, in either locale; day names are accepted in a date
    // and otherwise ignored.
    for (const QString &d : Names().dayNames)
        if (word.compare(d, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Reads the time part; removes it from text. Returns false when a time
// was there but was not valid.
bool TakeTime(QString &text, QTime *time, bool *found)
{
    const QLocale loc;
    // Two shapes: hours and minutes, optional seconds, each separated by ':' or '.', with an
    // optional AM/PM; or an hour with AM/PM. The look-ahead keeps the last number from being the
    // front digits of a longer number.
    static const QRegularExpression re(
        QStringLiteral("(\\d{1,2})\\s*[:.]\\s*(\\d{1,2})(?:\\s*[:.]\\s*(\\d{1,2}))?\\s*([AaPp][Mm]?)?(?![\\d])"
                       "|(\\d{1,2})\\s*([AaPp][Mm])\\b"));
    // A time has a colon (or an AM/PM); look for the last match that does.
    QRegularExpressionMatch best;
    // A match with only '.' separators, such as "07.03", may be part of a date, so it counts only
    // with a ':', the locale's time separator or an AM/PM. Of those that count, the last in the
    // text wins.
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString whole = m.captured(0);
        if (whole.contains(Names().timeSeparator) || whole.contains(':') || !m.captured(4).isEmpty() ||
            !m.captured(6).isEmpty())
            best = m;
    }
    *found = best.hasMatch();
    // No time in the text is no failure: found is false and text is left as it was.
    if (!*found)
        return true;
    int h, mi = 0, s = 0;
    QString ampm;
    if (!best.captured(5).isEmpty()) {
        h = best.captured(5).toInt();
        ampm = best.captured(6);
    } else {
        h = best.captured(1).toInt();
        mi = best.captured(2).toInt();
        s = best.captured(3).isEmpty() ? 0 : best.captured(3).toInt();
        ampm = best.captured(4);
    }
    // With AM or PM the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12, 3 PM gives 15. A bad
    // hour, minute or second fails the whole reading.
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return false;
        const bool pm = ampm[0].toUpper() == 'P';
        h = (h % 12) + (pm ? 12 : 0);
    }
    if (h > 23 || mi > 59 || s > 59)
        return false;
    *time = QTime(h, mi, s);
    // The time is cut out so that only the date's words remain for ReadDatePart.
    text.remove(best.capturedStart(0), best.capturedLength(0));
    return true;
}

bool ReadDatePart(const QString &text, QDate *date)
{
    // Words are split at blanks, commas, slashes, dashes and dots, so a dash never makes a
    // negative number.
    static const QRegularExpression splitter(QStringLiteral("[\\s,/\\-.]+"));
    const QStringList words = text.split(splitter, Qt::SkipEmptyParts);
    QList<QPair<int, int>> numbers; // value, digit count
    int monthByName = 0;
    for (const QString &w : words) {
        bool ok = false;
        const int n = w.toInt(&ok);
        if (ok && n >= 0) {
            numbers.append({n, int(w.size())});
        } else if (const int m = MonthFromName(w)) {
            if (monthByName)
                return false;
            monthByName = m;
        } else if (!IsDayName(w)) {
            return false;
        }
    }
    const int thisYear = QDate::currentDate().year();
    int y = 0, m = 0, d = 0;
    if (monthByName) {
        m = monthByName;
        // With a month name and one number, the number is the day in this year; when it has three
        // or more digits or is above 31 it is the year, with day 1.
        if (numbers.size() == 1) {
            d = numbers[0].first;
            y = thisYear;
            if (numbers[0].second > 2 || d > 31) { // month and year
                y = numbers[0].first;
                d = 1;
            }
        } else if (numbers.size() == 2) {
            // With a month name and two numbers, the first is the year when it has three or more
            // digits or is above 31, otherwise the second is. Example: "5 Mar 45" gives day 5 and,
            // through ExpandYear, 1945.
            const bool firstIsYear = numbers[0].second > 2 || numbers[0].first > 31;
            const auto &yy = firstIsYear ? numbers[0] : numbers[1];
            const auto &dd = firstIsYear ? numbers[1] : numbers[0];
            d = dd.first;
            y = ExpandYear(yy.first, yy.second);
        } else {
            return false;
        }
    } else if (numbers.size() == 3) {
        // Three numbers follow the locale's order, unless the first has three or more digits,
        // which makes the order year, month, day.
        QString order = Names().dateOrder;
        if (numbers[0].second > 2)
            order = "YMD";
        int v[3] = {numbers[0].first, numbers[1].first, numbers[2].first};
        for (int i = 0; i < 3; ++i) {
            if (order[i] == 'D') d = v[i];
            if (order[i] == 'M') m = v[i];
            if (order[i] == 'Y') y = ExpandYear(v[i], numbers[i].second);
        }
        // Example: in an MDY locale "25/12/1999" first gives month 25 and day 12; as no month is
        // above 12 they are swapped to day 25, month 12.
        if (m > 12 && d <= 12) // day and month the other way round
            std::swap(m, d);
    } else if (numbers.size() == 2) {
        // Day and month in the locale's order, this year; or month and year.
        const QString order = QString(Names().dateOrder).remove('Y');
        const int a = numbers[0].first, b = numbers[1].first;
        // Two numbers: when the second has three or more digits or is above 31 they are month and
        // year, with day 1; otherwise day and month in the locale's order, this year.
        if (numbers[1].second > 2 || b > 31) {
            m = a;
            y = ExpandYear(b, numbers[1].second);
            d = 1;
        } else {
            d = order.startsWith('D') ? a : b;
            m = order.startsWith('D') ? b : a;
            y = thisYear;
            if (m > 12 && d <= 12)
                std::swap(m, d);
        }
    } else {
        return false;
    }
    // QDate refuses days and months out of range, such as 31 in a thirty-day month or month 0;
    // years below 100 and above 9999 are refused as well.
    const QDate result(y, m, d);
    if (!result.isValid() || y < 100 || y > 9999)
        return false;
    *date = result;
    return true;
}

} // namespace

QChar DecimalSeparator()
{
    // Formats 1.1 with one decimal and takes the character after the first digit; '.' when the
    // result is too short.
    const QString s = QLocale().toString(1.1, 'f', 1);
    return s.size() >= 2 ? s[1] : QChar('.');
}

QString GeneralNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    char buf[64];
    // "%.15G" gives at most 15 significant digits with no trailing zeros and switches to exponent
    // form for very large or small values: 0.1 + 0.2 shows "0.3" and 1e20 "1E+20". A NaN or
    // infinity shows "0", and "-0" loses its sign.
    std::snprintf(buf, sizeof buf, "%.15G", value);
    QString s = QString::fromLatin1(buf);
    if (s == "-0")
        s = "0";
    s.replace('.', DecimalSeparator());
    return s;
}

QString FixedNumber(double value, int decimals, bool grouping)
{
    // Decimals outside 0 to 28 are clamped; the sign is put in front only when the rounded number
    // is not zero.
    const Digits d = RoundToDecimals(value, qBound(0, decimals, 28));
    const QString text = NumberText(d, grouping);
    return d.negative ? QLocale().negativeSign() + text : text;
}

QString CurrencyText(double value, int decimals)
{
    decimals = qBound(0, decimals, 28);
    const QLocale loc;
    const Digits d = RoundToDecimals(value, decimals);
    // The locale's own pattern around a probe number, with ours put in.
    const QString probeNumber = loc.toString(7.0, 'f', decimals);
    const QString pattern = loc.toCurrencyString(d.negative ? -7.0 : 7.0, QString(), decimals);
    // The locale's currency string for a probe amount shows where its symbol and sign go; the
    // probe's digits in it are replaced by the real grouped digits. Example with a "$7.00"
    // pattern: 1234.5 gives "$1,234.50".
    const int at = pattern.indexOf(probeNumber);
    const QString number = NumberText(d, true);
    // When the probe's digits cannot be found in the currency string, the sign, the currency
    // symbol and the number are simply put together.
    if (at < 0)
        return (d.negative ? loc.negativeSign() : QString()) + loc.currencySymbol() + number;
    return pattern.left(at) + number + pattern.mid(at + probeNumber.size());
}

QString FormatNumber(double value, const QString &format)
{
    // Named formats are matched on the trimmed text ignoring case; anything else is read as a
    // pattern.
    const QString named = format.trimmed();
    if (named.isEmpty() || named.compare("General Number", Qt::CaseInsensitive) == 0)
        return GeneralNumber(value);
    if (named.compare("Currency", Qt::CaseInsensitive) == 0)
        return CurrencyText(value, 2);
    if (named.compare("Fixed", Qt::CaseInsensitive) == 0)
        return FixedNumber(value, 2, false);
    if (named.compare("Standard", Qt::CaseInsensitive) == 0)
        return FixedNumber(value, 2, true);
    if (named.compare("Percent", Qt::CaseInsensitive) == 0)
        return FixedNumber(value * 100, 2, false) + '%';
    if (named.compare("Scientific", Qt::CaseInsensitive) == 0)
        return ApplyNumberPattern(value, ParseNumberPattern("0.00E+00"), true);
    if (named.compare("Yes/No", Qt::CaseInsensitive) == 0)
        return value != 0 ? "Yes" : "No";
    if (named.compare("True/False", Qt::CaseInsensitive) == 0)
        return value != 0 ? "True" : "False";
    if (named.compare("On/Off", Qt::CaseInsensitive) == 0)
        return value != 0 ? "On" : "Off";

    // Sections: positive;negative;zero.
    QStringList sections;
    QString current;
    bool quoted = false;
    // Semicolons inside quotes do not split, and a backslash keeps the next character with it, so
    // an escaped ';' or '"' stays in its section.
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
        if (c == '\\' && i + 1 < format.size())
            current += format[++i];
    }
    sections << current;

    // Zero uses the third section and a negative value the second, each only when present and not
    // empty; everything else uses the first, with the minus sign. Example: "#,##0.00;(#,##0.00)"
    // shows -1234.5 as "(1,234.50)".
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return ApplyNumberPattern(0, ParseNumberPattern(sections[2]), false);
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return ApplyNumberPattern(-value, ParseNumberPattern(sections[1]), false);
    return ApplyNumberPattern(value, ParseNumberPattern(sections[0]), true);
}

QString GeneralDate(double serial)
{
    // A serial that FromDateSerial cannot turn into a date gives an empty string.
    const QDateTime dt = FromDateSerial(serial);
    if (!dt.isValid())
        return {};
    const QLocale loc;
    // The date is written when the whole part is not zero, or when there is no time, so that a
    // value of 0 still shows a date; a value with only a time and a zero whole part shows the time
    // alone.
    const bool hasDate = std::trunc(serial) != 0;
    const bool hasTime = dt.time() != QTime(0, 0);
    QString out;
    if (hasDate || !hasTime)
        out = loc.toString(dt.date(), QtPatternShortDate());
    if (hasTime) {
        if (!out.isEmpty())
            out += ' ';
        out += loc.toString(dt.time(), QtPatternLongTime());
    }
    return out;
}

QString FormatDate(double serial, const QString &format)
{
    const QDateTime dt = FromDateSerial(serial);
    if (!dt.isValid())
        return {};
    const QLocale loc;
    const QString named = format.trimmed();
    // Named formats are matched ignoring case on the trimmed text; Medium Date, Short Time and
    // Medium Time go through FormatUserDate with fixed patterns, the others use the locale's own
    // patterns.
    if (named.isEmpty() || named.compare("General Date", Qt::CaseInsensitive) == 0)
        return GeneralDate(serial);
    if (named.compare("Short Date", Qt::CaseInsensitive) == 0)
        return loc.toString(dt.date(), QtPatternShortDate());
    if (named.compare("Medium Date", Qt::CaseInsensitive) == 0)
        return FormatUserDate(dt, "dd-mmm-yy");
    if (named.compare("Long Date", Qt::CaseInsensitive) == 0)
        return loc.toString(dt.date(), loc.dateFormat(QLocale::LongFormat));
    if (named.compare("Short Time", Qt::CaseInsensitive) == 0)
        return FormatUserDate(dt, "hh:nn");
    if (named.compare("Medium Time", Qt::CaseInsensitive) == 0)
        return FormatUserDate(dt, "hh:nn AM/PM");
    if (named.compare("Long Time", Qt::CaseInsensitive) == 0)
        return loc.toString(dt.time(), QtPatternLongTime());
    return FormatUserDate(dt, format);
}

// The common case of three numbers and separators only ("3/7/2026",
// "07.03.2026"), read without building any strings. Returns false when the
// text has any other shape; the full reading then decides.
static bool ReadPlainNumericDate(QStringView text, double *serial)
{
    // Exactly three numbers of at most four digits, joined by single '/', '-' or '.' in any mix; a
    // leading, trailing or doubled separator, or any other character, makes this return false.
    int numbers[3] = {0, 0, 0}, digits[3] = {0, 0, 0}, count = 0;
    bool inNumber = false;
    for (QChar c : text) {
        if (c.isDigit()) {
            if (!inNumber) {
                if (count == 3)
                    return false;
                inNumber = true;
                ++count;
            }
            // Four digits at most also keeps the sums below from overflowing int.
            if (++digits[count - 1] > 4)
                return false;
            numbers[count - 1] = numbers[count - 1] * 10 + c.digitValue();
        } else if (c == '/' || c == '-' || c == '.') {
            if (!inNumber)
                return false;
            inNumber = false;
        } else {
            return false;
        }
    }
    // A text ending in a separator, or with fewer than three numbers, is left to the full reading.
    if (count != 3 || !inNumber)
        return false;
    QString order = Names().dateOrder;
    if (digits[0] > 2)
        order = QStringLiteral("YMD");
    int y = 0, m = 0, d = 0;
    for (int i = 0; i < 3; ++i) {
        if (order[i] == 'D') d = numbers[i];
        if (order[i] == 'M') m = numbers[i];
        if (order[i] == 'Y') y = ExpandYear(numbers[i], digits[i]);
    }
    if (m > 12 && d <= 12)
        std::swap(m, d);
    const QDate date(y, m, d);
    if (!date.isValid() || y < 100 || y > 9999)
        return false;
    *serial = ToDateSerial(date);
    return true;
}

// A time as "h:mm", "h:mm:ss", each with an optional AM or PM, read without
// building any strings; false for any other shape.
static bool ReadPlainTime(QStringView text, QTime *time)
{
    // Up to three parts of at most two digits each, joined by ':'; the first character that is
    // neither stops the digits, and what follows must be empty or exactly AM or PM.
    int parts[3] = {0, 0, 0}, count = 0, digits = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            if (++digits > 2)
                return false;
            parts[count] = parts[count] * 10 + c.digitValue();
        } else if (c == ':' && digits > 0 && count < 2) {
            ++count;
            digits = 0;
        } else {
            break;
        }
    }
    // At least one ':' with digits after the last one is needed, so "12" and "12:" are refused;
    // seconds left unwritten stay 0.
    if (count < 1 || digits == 0)
        return false;
    const QStringView rest = text.mid(i).trimmed();
    int h = parts[0];
    if (!rest.isEmpty()) {
        const bool am = rest.compare(u"AM", Qt::CaseInsensitive) == 0;
        const bool pm = rest.compare(u"PM", Qt::CaseInsensitive) == 0;
        // "A" or "P" alone is refused here; the full reading in TakeTime takes them.
        if ((!am && !pm) || h < 1 || h > 12)
            return false;
        h = h % 12 + (pm ? 12 : 0);
    }
    if (h > 23 || parts[1] > 59 || parts[2] > 59)
        return false;
    *time = QTime(h, parts[1], parts[2]);
    return true;
}

bool ReadDate(const QString &input, double *serial)
{
    // Tries the quick shapes first, "d/m/y" and "d/m/y h:mm[:ss] [AM|PM]", then the full reading
    // that also takes month names, day names and times anywhere in the text.
    const QStringView trimmed = QStringView(input).trimmed();
    if (ReadPlainNumericDate(trimmed, serial))
        return true;
    // The general date form of a numeric date: the date, a blank, the time.
    if (const qsizetype blank = trimmed.indexOf(u' '); blank > 0) {
        QTime time;
        // The date is taken up to the first blank and the time from after it. For a negative
        // serial the time's fraction is taken away instead of added, so its distance from the
        // whole part is the time on either side of zero.
        if (ReadPlainNumericDate(trimmed.left(blank), serial) && ReadPlainTime(trimmed.mid(blank + 1), &time)) {
            *serial = *serial >= 0 ? *serial + ToTimeSerial(time) : *serial - ToTimeSerial(time);
            return true;
        }
    }
    QString text = trimmed.toString();
    // Empty texts and texts longer than 100 characters are refused before any regular expression
    // runs.
    if (text.isEmpty() || text.size() > 100)
        return false;
    QTime time;
    bool hasTime = false;
    // An invalid time fails the whole text; no time at all goes on with the date alone.
    if (!TakeTime(text, &time, &hasTime))
        return false;
    text = text.trimmed();
    QDate date;
    // A text that held only a time gives that time on day 0; a text with neither date nor time is
    // refused.
    if (text.isEmpty()) {
        if (!hasTime)
            return false;
    } else if (!ReadDatePart(text, &date)) {
        return false;
    }
    double result = date.isValid() ? ToDateSerial(date) : 0.0;
    if (hasTime)
        result = result >= 0 ? result + ToTimeSerial(time) : result - ToTimeSerial(time);
    *serial = result;
    return true;
}

QString LeadingNumberText(QStringView text)
{
    // Blanks, tabs and line breaks are dropped anywhere, so " -1 2.5e3x" reads as "-12.5e3". Then
    // an optional sign, digits, an optional '.' with more digits: without any digit the result is
    // empty. The point is always '.', whatever the locale.
    const auto skipped = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!skipped(c))
            s += c;
    qsizetype i = 0;
    QString out;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        out += s[i++];
    bool digits = false;
    while (i < s.size() && digit(s[i])) {
        out += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        out += s[i++];
        while (i < s.size() && digit(s[i])) {
            out += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return {};
    // An exponent is kept only with at least one digit: "3e" gives "3", "3e-2" gives "3e-2".
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
            exponent += s[j++];
        bool expDigits = false;
        while (j < s.size() && digit(s[j])) {
            exponent += s[j++];
            expDigits = true;
        }
        if (expDigits)
            out += exponent;
    }
    return out;
}

std::optional<double> ReadNumber(const QString &text)
{
    const QLocale locale;
    QString t = text;
    // The locale's currency symbol, group separators, spaces and no-break spaces are removed
    // first, so "$1,234.50" in an English locale reads as 1234.5.
    t.remove(locale.currencySymbol(QLocale::CurrencySymbol));
    t.remove(locale.groupSeparator());
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // What is left must be a whole number in the locale's notation; an empty text, text the locale
    // cannot read, or an infinite value gives nothing.
    const double v = locale.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double Val(QStringView text)
{
    const QString number = LeadingNumberText(text);
    // Reads the leading number that LeadingNumberText gives; text with no leading number, such as
    // "abc", gives 0, and "12abc" gives 12.
    return number.isEmpty() ? 0.0 : std::strtod(number.toLatin1().constData(), nullptr);
}

QString ProperCase(const QString &text)
{
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar &ch : out) {
        const char16_t u = ch.unicode();
        // Only NUL, space and the control characters 9 to 13 separate words; after one the next
        // character is made upper case, every other one stays lower case: "hELLO wORLD" gives
        // "Hello World", and "o'neil" gives "O'neil".
        const bool separator = u == 0 || u == ' ' || (u >= 9 && u <= 13);
        if (wordStart && !separator)
            ch = ch.toUpper();
        wordStart = separator;
    }
    return out;
}

} // namespace platform
