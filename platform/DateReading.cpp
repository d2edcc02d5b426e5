#include "platform/DateReading.h"

#include "platform/DateSerial.h"
#include "platform/LocaleDateForms.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

int ExpandYear(int year, int digits)
{
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// The order of day, month and year in the locale's short date: "DMY", "MDY" or "YMD".
QString DateOrder()
{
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
    QLocale locale = QLocale::c();
    QString dateOrder;
    QChar dateSeparator, timeSeparator;
    QStringList longMonths, shortMonths; // 12 per locale: the user's, then English
    QStringList dayNames;                // long and short, both locales
};

const LocaleNames &Names()
{
    static LocaleNames names;
    static unsigned checkedInHold = 0;
    const unsigned hold = DateFormsHold();
    if (hold != 0 && hold == checkedInHold && !names.longMonths.isEmpty())
        return names;
    checkedInHold = hold;
    // Comparing locales is cheaper than asking for their names.
    const QLocale current;
    if (names.locale == current && !names.longMonths.isEmpty())
        return names;
    names = LocaleNames();
    names.locale = current;
    names.dateOrder = DateOrder();
    names.dateSeparator = DateSeparator();
    names.timeSeparator = TimeSeparator();
    const QLocale locales[] = {current, QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const QLocale &loc : locales) {
        for (int m = 1; m <= 12; ++m) {
            names.longMonths << loc.monthName(m, QLocale::LongFormat);
            names.shortMonths << loc.monthName(m, QLocale::ShortFormat).remove('.');
        }
        for (int d = 1; d <= 7; ++d)
            names.dayNames << loc.dayName(d, QLocale::LongFormat) << loc.dayName(d, QLocale::ShortFormat).remove('.');
    }
    return names;
}

int MonthFromName(const QString &word)
{
    const LocaleNames &n = Names();
    for (int i = 0; i < n.longMonths.size(); ++i) {
        if (word.compare(n.longMonths[i], Qt::CaseInsensitive) == 0 ||
            word.compare(n.shortMonths[i], Qt::CaseInsensitive) == 0)
            return i % 12 + 1;
        if (word.size() >= 3 && n.longMonths[i].startsWith(word, Qt::CaseInsensitive))
            return i % 12 + 1;
    }
    return 0;
}

bool IsDayName(const QString &word)
{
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
    static const QRegularExpression re(
        QStringLiteral("(\\d{1,2})\\s*[:.]\\s*(\\d{1,2})(?:\\s*[:.]\\s*(\\d{1,2}))?\\s*([AaPp][Mm]?)?(?![\\d])"
                       "|(\\d{1,2})\\s*([AaPp][Mm])\\b"));
    // A time has a colon (or an AM/PM); look for the last match that does.
    QRegularExpressionMatch best;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString whole = m.captured(0);
        if (whole.contains(Names().timeSeparator) || whole.contains(':') || !m.captured(4).isEmpty() ||
            !m.captured(6).isEmpty())
            best = m;
    }
    *found = best.hasMatch();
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
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return false;
        const bool pm = ampm[0].toUpper() == 'P';
        h = (h % 12) + (pm ? 12 : 0);
    }
    if (h > 23 || mi > 59 || s > 59)
        return false;
    *time = QTime(h, mi, s);
    text.remove(best.capturedStart(0), best.capturedLength(0));
    return true;
}

// This year on the local clock, for dates written without one. Kept while
// the clock stays inside the year: asking the clock for the local date
// looks up the time zone, far dearer than comparing the UTC clock.
int ThisYear()
{
    static int year = 0;
    static qint64 from = 0, until = 0; // the year's span, ms since the epoch
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (year == 0 || now < from || now >= until) {
        year = QDate::currentDate().year();
        from = QDateTime(QDate(year, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
        until = QDateTime(QDate(year + 1, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
    }
    return year;
}

bool ReadDatePart(const QString &text, QDate *date)
{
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
    int y = 0, m = 0, d = 0;
    if (monthByName) {
        m = monthByName;
        if (numbers.size() == 1) {
            d = numbers[0].first;
            y = ThisYear();
            if (numbers[0].second > 2 || d > 31) { // month and year
                y = numbers[0].first;
                d = 1;
            }
        } else if (numbers.size() == 2) {
            const bool firstIsYear = numbers[0].second > 2 || numbers[0].first > 31;
            const auto &yy = firstIsYear ? numbers[0] : numbers[1];
            const auto &dd = firstIsYear ? numbers[1] : numbers[0];
            d = dd.first;
            y = ExpandYear(yy.first, yy.second);
        } else {
            return false;
        }
    } else if (numbers.size() == 3) {
        QString order = Names().dateOrder;
        if (numbers[0].second > 2)
            order = "YMD";
        int v[3] = {numbers[0].first, numbers[1].first, numbers[2].first};
        for (int i = 0; i < 3; ++i) {
            if (order[i] == 'D') d = v[i];
            if (order[i] == 'M') m = v[i];
            if (order[i] == 'Y') y = ExpandYear(v[i], numbers[i].second);
        }
        if (m > 12 && d <= 12) // day and month the other way round
            std::swap(m, d);
    } else if (numbers.size() == 2) {
        // Day and month in the locale's order, this year; or month and year.
        const QString order = QString(Names().dateOrder).remove('Y');
        const int a = numbers[0].first, b = numbers[1].first;
        if (numbers[1].second > 2 || b > 31) {
            m = a;
            y = ExpandYear(b, numbers[1].second);
            d = 1;
        } else {
            d = order.startsWith('D') ? a : b;
            m = order.startsWith('D') ? b : a;
            y = ThisYear();
            if (m > 12 && d <= 12)
                std::swap(m, d);
        }
    } else {
        return false;
    }
    const QDate result(y, m, d);
    if (!result.isValid() || y < 100 || y > 9999)
        return false;
    *date = result;
    return true;
}

// Where a date of three numbers comes from another computer: its form,
// and the other order's reading of an unsettled one.
struct FormRead {
    DateForm form = DateForm::Locale;
    std::optional<double> other;
};

// The form of a date of three numbers with these separators; the first
// number has firstDigits digits.
DateForm FormOf(QChar first, bool sameSeparators, int firstDigits)
{
    if (sameSeparators && first == Names().dateSeparator)
        return DateForm::Locale;
    if (firstDigits > 2)
        return DateForm::YearFirst;
    return sameSeparators && first == u'.' ? DateForm::DayFirst : DateForm::Unsettled;
}

// The common case of three numbers and separators only ("3/7/2026",
// "07.03.2026"), read without building any strings. Returns false when the
// text has any other shape; the full reading then decides. With byForm, a
// date whose separator is not the locale's is read as its form settles.
bool ReadPlainNumericDate(QStringView text, double *serial, FormRead *byForm = nullptr)
{
    int numbers[3] = {0, 0, 0}, digits[3] = {0, 0, 0}, count = 0;
    bool inNumber = false;
    QChar separator;
    bool sameSeparators = true;
    for (QChar c : text) {
        if (c.isDigit()) {
            if (!inNumber) {
                if (count == 3)
                    return false;
                inNumber = true;
                ++count;
            }
            if (++digits[count - 1] > 4)
                return false;
            const char16_t u = c.unicode();
            numbers[count - 1] = numbers[count - 1] * 10 + (u <= u'9' ? int(u - u'0') : c.digitValue());
        } else if (c == '/' || c == '-' || c == '.') {
            if (!inNumber)
                return false;
            inNumber = false;
            if (separator.isNull())
                separator = c;
            else if (c != separator)
                sameSeparators = false;
        } else {
            return false;
        }
    }
    if (count != 3 || !inNumber)
        return false;
    const DateForm form = byForm ? FormOf(separator, sameSeparators, digits[0]) : DateForm::Locale;
    // Read, never written: a written order would be copied for every date.
    const QString order = digits[0] > 2                ? QStringLiteral("YMD")
                          : form == DateForm::DayFirst ? QStringLiteral("DMY")
                                                       : Names().dateOrder;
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
    if (byForm) {
        byForm->form = form;
        byForm->other.reset();
        if (const QDate other(y, d, m); form == DateForm::Unsettled && d != m && other.isValid())
            byForm->other = ToDateSerial(other);
    }
    return true;
}

// A time as "h:mm", "h:mm:ss", each with an optional AM or PM, read without
// building any strings; false for any other shape.
bool ReadPlainTime(QStringView text, QTime *time)
{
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
    if (count < 1 || digits == 0)
        return false;
    const QStringView rest = text.mid(i).trimmed();
    int h = parts[0];
    if (!rest.isEmpty()) {
        const bool am = rest.compare(u"AM", Qt::CaseInsensitive) == 0;
        const bool pm = rest.compare(u"PM", Qt::CaseInsensitive) == 0;
        if ((!am && !pm) || h < 1 || h > 12)
            return false;
        h = h % 12 + (pm ? 12 : 0);
    }
    if (h > 23 || parts[1] > 59 || parts[2] > 59)
        return false;
    *time = QTime(h, parts[1], parts[2]);
    return true;
}

// A day, a month's name and a year, or a year, a month's name and a day
// ("3 Feb 1971", "3-Feb-1971", "1971 Feb 3"), read as the full reading
// reads them but without splitting the text into words; false for any
// other shape.
bool ReadPlainNamedDate(QStringView text, double *serial)
{
    const auto separator = [](QChar c) { return c == u' ' || c == u',' || c == u'/' || c == u'-' || c == u'.'; };
    qsizetype at = 0;
    const auto number = [&](int *value, int *digits) {
        *value = 0;
        *digits = 0;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            if (++*digits > 4)
                return false;
            *value = *value * 10 + (text[at].unicode() - u'0');
            ++at;
        }
        return *digits > 0;
    };
    const auto skipSeparators = [&] {
        const qsizetype from = at;
        while (at < text.size() && separator(text[at]))
            ++at;
        return at > from;
    };
    int first = 0, firstDigits = 0, last = 0, lastDigits = 0;
    if (!number(&first, &firstDigits) || !skipSeparators())
        return false;
    const qsizetype wordStart = at;
    while (at < text.size() && text[at].isLetter())
        ++at;
    const qsizetype wordEnd = at;
    if (wordEnd == wordStart || !skipSeparators() || !number(&last, &lastDigits) || at != text.size())
        return false;
    const int m = MonthFromName(text.sliced(wordStart, wordEnd - wordStart).toString());
    if (m == 0)
        return false;
    const bool firstIsYear = firstDigits > 2 || first > 31;
    const int d = firstIsYear ? last : first;
    const int y = firstIsYear ? ExpandYear(first, firstDigits) : ExpandYear(last, lastDigits);
    const QDate date(y, m, d);
    if (!date.isValid() || y < 100 || y > 9999)
        return false;
    *serial = ToDateSerial(date);
    return true;
}

// A day's serial with a time of day added, away from day 0 as the serials
// of days before it count.
double WithTime(double day, QTime time)
{
    return day >= 0 ? day + ToTimeSerial(time) : day - ToTimeSerial(time);
}

bool ReadDateIn(const QString &input, double *serial, FormRead *byForm)
{
    const QStringView trimmed = QStringView(input).trimmed();
    if (ReadPlainNumericDate(trimmed, serial, byForm) || ReadPlainNamedDate(trimmed, serial))
        return true;
    // The general date form of a plain date: the date, a blank, the time.
    const qsizetype colon = trimmed.indexOf(u':');
    if (const qsizetype blank = colon > 0 ? trimmed.lastIndexOf(u' ', colon) : -1; blank > 0) {
        QTime time;
        const QStringView date = trimmed.left(blank).trimmed();
        if ((ReadPlainNumericDate(date, serial, byForm) || ReadPlainNamedDate(date, serial)) &&
            ReadPlainTime(trimmed.mid(blank + 1), &time)) {
            *serial = WithTime(*serial, time);
            if (byForm && byForm->other)
                byForm->other = WithTime(*byForm->other, time);
            return true;
        }
        if (byForm)
            *byForm = FormRead();
    }
    QString text = trimmed.toString();
    if (text.isEmpty() || text.size() > 100)
        return false;
    QTime time;
    bool hasTime = false;
    if (!TakeTime(text, &time, &hasTime))
        return false;
    text = text.trimmed();
    QDate date;
    if (text.isEmpty()) {
        if (!hasTime)
            return false;
    } else if (!ReadDatePart(text, &date)) {
        return false;
    }
    double result = date.isValid() ? ToDateSerial(date) : 0.0;
    if (hasTime)
        result = WithTime(result, time);
    *serial = result;
    return true;
}

} // namespace

bool ReadDate(const QString &text, double *serial)
{
    return ReadDateIn(text, serial, nullptr);
}

bool ReadDateOfForm(const QString &text, double *serial, DateForm *form, std::optional<double> *other)
{
    FormRead read;
    const bool ok = ReadDateIn(text, serial, &read);
    *form = ok ? read.form : DateForm::Locale;
    if (other)
        *other = ok ? read.other : std::nullopt;
    return ok;
}

} // namespace platform
