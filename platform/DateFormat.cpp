/*
 * Turns date serials into display text in the default QLocale. FormatDate maps each named form
 * either to a locale form or to a fixed user pattern, and hands any other text to FormatUserDate.
 * FormatUserDate tokenizes the pattern with TokenizeDateFormat and writes each token from the date
 * and time. The tokenizer reads runs of letters left to right, then turns a month token next to an
 * hour or a second into a minute. GeneralDate gives the short date and long time, and is also what
 * the "c" token writes.
 */
#include "platform/DateFormat.h"

#include "platform/DateSerial.h"
#include "platform/LocaleDateForms.h"

#include <QLocale>

#include <cmath>
#include <cstring>

namespace platform {

namespace {

QString Pad2(int n)
{
    return QString::number(n).rightJustified(2, '0');
}

// Week of the year with weeks starting on Sunday and week 1 holding 1 January.
int WeekOfYear(QDate date)
{
    // Qt numbers Monday 1 to Sunday 7, so the remainder puts Sunday at 0. If 1 January is a
    // Wednesday, the offset is 3, and 5 January (day 5) gives (4 + 3) / 7 + 1 = 2: the Sunday
    // begins week 2.
    const QDate jan1(date.year(), 1, 1);
    const int offset = jan1.dayOfWeek() % 7; // Sunday 0 .. Saturday 6
    return (date.dayOfYear() - 1 + offset) / 7 + 1;
}

int WeekdayNumber(QDate date)
{
    // Maps Qt's Monday 2 .. Sunday 7 onto Monday 2, with Sunday 7 becoming 1.
    return date.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
}

enum class Tok { Literal, Day, Day2, DayShort, DayLong, ShortDate, LongDate, Weekday, Week, Month, Month2,
                 MonthShort, MonthLong, Quarter, DayOfYear, Year2, Year4, Hour, Hour2, Minute, Minute2,
                 Second, Second2, LongTime, AmPmUpper, AmPmLower, APUpper, APLower, AmPmLocale, General,
                 TimeSep, DateSep };

struct Token {
    Tok kind;
    QString text;
};

// c must be passed lower case, since only the text's letters are lowered; counts upper and lower
// case alike, so "Dd" is a run of two.
int RunLength(const QString &f, int i, QChar c)
{
    int n = 0;
    while (i + n < f.size() && f[i + n].toLower() == c)
        ++n;
    return n;
}

bool StartsWithCI(const QString &f, int i, const char *word)
{
    // mid clips at the end of the text, so a tail shorter than the word never matches.
    return f.mid(i, int(std::strlen(word))).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QList<Token> TokenizeDateFormat(const QString &f)
{
    QList<Token> out;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        const QChar lc = c.toLower();
        // A quote with no closing quote takes the rest of the format as one literal.
        if (c == '"') {
            const int end = f.indexOf('"', i + 1);
            out.append({Tok::Literal, f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1)});
            i = end < 0 ? f.size() : end + 1;
        } else if (c == '\\' && i + 1 < f.size()) {
            out.append({Tok::Literal, QString(f[i + 1])});
            i += 2;
        } else if (StartsWithCI(f, i, "am/pm")) {
            // Only the first letter's case picks the output, so "Am/pm" writes "AM" or "PM".
            out.append({f[i].isUpper() ? Tok::AmPmUpper : Tok::AmPmLower, {}});
            i += 5;
        } else if (StartsWithCI(f, i, "a/p")) {
            out.append({f[i].isUpper() ? Tok::APUpper : Tok::APLower, {}});
            i += 3;
        } else if (StartsWithCI(f, i, "ampm")) {
            out.append({Tok::AmPmLocale, {}});
            i += 4;
        } else if (lc == 'd') {
            const int n = RunLength(f, i, 'd');
            static const Tok kinds[] = {Tok::Day, Tok::Day2, Tok::DayShort, Tok::DayLong, Tok::ShortDate, Tok::LongDate};
            // n is at least 1 here, and runs longer than six clamp to the long date.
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
            const int n = RunLength(f, i, 'y');
            // One y is the day of the year, two the two-digit year, and three or more the
            // four-digit year.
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
    // A command formats many values in one form: the form is read once.
    thread_local QString lastFormat;
    thread_local QList<Token> lastTokens;
    if (lastTokens.isEmpty() || format != lastFormat) {
        lastTokens = TokenizeDateFormat(format);
        lastFormat = format;
    }
    const QList<Token> tokens = lastTokens;
    // Any AM/PM-type token anywhere switches every hour token to the 12-hour clock: 0 becomes 12
    // and 13 becomes 1.
    bool twelveHour = false;
    for (const Token &t : tokens)
        if (t.kind >= Tok::AmPmUpper && t.kind <= Tok::AmPmLocale)
            twelveHour = true;
    const QDate d = dt.date();
    const QTime t = dt.time();
    int hour = t.hour();
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    // Taken from the 24-hour hour, before the 12-hour conversion above.
    const bool pm = t.hour() >= 12;

    QString out;
    for (const Token &tok : tokens) {
        switch (tok.kind) {
        case Tok::Literal: out += tok.text; break;
        case Tok::Day: out += QString::number(d.day()); break;
        case Tok::Day2: out += Pad2(d.day()); break;
        case Tok::DayShort: out += loc.dayName(d.dayOfWeek(), QLocale::ShortFormat); break;
        case Tok::DayLong: out += loc.dayName(d.dayOfWeek(), QLocale::LongFormat); break;
        case Tok::ShortDate: out += ShortDateText(d); break;
        case Tok::LongDate: out += loc.toString(d, loc.dateFormat(QLocale::LongFormat)); break;
        case Tok::Weekday: out += QString::number(WeekdayNumber(d)); break;
        case Tok::Week: out += QString::number(WeekOfYear(d)); break;
        case Tok::Month: out += QString::number(d.month()); break;
        case Tok::Month2: out += Pad2(d.month()); break;
        case Tok::MonthShort: out += loc.monthName(d.month(), QLocale::ShortFormat); break;
        case Tok::MonthLong: out += loc.monthName(d.month(), QLocale::LongFormat); break;
        // For example, July gives (7 - 1) / 3 + 1 = 3.
        case Tok::Quarter: out += QString::number((d.month() - 1) / 3 + 1); break;
        case Tok::DayOfYear: out += QString::number(d.dayOfYear()); break;
        // 2026 gives "26" and 2005 gives "05".
        case Tok::Year2: out += Pad2(d.year() % 100); break;
        // Pads short years, so 987 gives "0987".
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
        // Goes back to a serial so the general form follows the same rules as GeneralDate.
        case Tok::General: out += GeneralDate(ToDateSerial(dt)); break;
        case Tok::TimeSep: out += TimeSeparator(); break;
        case Tok::DateSep: out += DateSeparator(); break;
        }
    }
    return out;
}

} // namespace

QString GeneralDate(double serial)
{
    // A day without a time of day, as most stored dates are.
    if (serial == std::trunc(serial) && serial >= kMinDateSerial && serial <= std::trunc(kMaxDateSerial))
        return ShortDateText(SerialEpoch().addDays(qint64(serial)));
    const QDateTime dt = FromDateSerial(serial);
    if (!dt.isValid())
        return {};
    // The day part is zero for serials between -1 and 1, for example 0.5, so those show the time
    // alone. Midnight shows the date alone.
    const bool hasDate = std::trunc(serial) != 0;
    const bool hasTime = dt.time() != QTime(0, 0);
    QString out;
    if (hasDate || !hasTime)
        out = ShortDateText(dt.date());
    if (hasTime) {
        if (!out.isEmpty())
            out += ' ';
        out += QLocale().toString(dt.time(), QtPatternLongTime());
    }
    return out;
}

QString FormatDate(double serial, const QString &format)
{
    // A serial outside the calendar gives an empty string before any named form is checked.
    const QDateTime dt = FromDateSerial(serial);
    if (!dt.isValid())
        return {};
    const QLocale loc;
    // Named forms are matched trimmed and in any case; an empty or blank format gives the general
    // date.
    const QString named = format.trimmed();
    if (named.isEmpty() || named.compare("General Date", Qt::CaseInsensitive) == 0)
        return GeneralDate(serial);
    if (named.compare("Short Date", Qt::CaseInsensitive) == 0)
        return ShortDateText(dt.date());
    if (named.compare("Medium Date", Qt::CaseInsensitive) == 0)
        return FormatUserDate(dt, "dd-mmm-yy");
    if (named.compare("Long Date", Qt::CaseInsensitive) == 0)
        return loc.toString(dt.date(), loc.dateFormat(QLocale::LongFormat));
    if (named.compare("Short Time", Qt::CaseInsensitive) == 0)
        return FormatUserDate(dt, "hh:nn");
    // The AM/PM in this pattern switches hh to the 12-hour clock.
    if (named.compare("Medium Time", Qt::CaseInsensitive) == 0)
        return FormatUserDate(dt, "hh:nn AM/PM");
    if (named.compare("Long Time", Qt::CaseInsensitive) == 0)
        return loc.toString(dt.time(), QtPatternLongTime());
    // The untrimmed text is passed on, so leading and trailing blanks are written as literals.
    return FormatUserDate(dt, format);
}

} // namespace platform
