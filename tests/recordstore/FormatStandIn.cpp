// Display forms for this test binary while the platform's own are not yet
// built: this library is linked after the platform's, so the linker takes
// it only for what the platform does not define. The forms follow the
// default QLocale, as the platform's do.
#include "platform/DateSerial.h"
#include "platform/Format.h"

#include <QLocale>

#include <cmath>

namespace platform {

namespace {

// Turns one lowercase run of a single letter into its text: w and ww are counted here, the rest
// map onto QLocale patterns, and any other run comes back as it came.
QString DatePart(const QDateTime &t, const QString &token)
{
    const QLocale l;
    const QDate d = t.date();
    // Qt numbers Monday 1 to Sunday 7; the modulo makes Sunday 1 and Saturday 7.
    if (token == QLatin1String("w"))
        return QString::number(d.dayOfWeek() % 7 + 1);
    if (token == QLatin1String("ww")) {
        const QDate first(d.year(), 1, 1);
        const int offset = first.dayOfWeek() % 7; // Sunday starts a week
        // Days since 1 January plus the weekday that year began on, in whole weeks. Example: 1
        // January a Wednesday gives offset 3, and Sunday 5 January gives (4 + 3) / 7 + 1 = 2.
        return QString::number((first.daysTo(d) + offset) / 7 + 1);
    }
    // Here nn is minutes and mm the month, so they become Qt's mm and MM; tokens are matched
    // whole, so the order of the list does not matter.
    static const QList<QPair<QString, QString>> map = {
        {"dddd", "dddd"}, {"ddd", "ddd"}, {"dd", "dd"}, {"d", "d"},   {"mmmm", "MMMM"}, {"mmm", "MMM"},
        {"mm", "MM"},     {"m", "M"},     {"yyyy", "yyyy"}, {"yy", "yy"}, {"hh", "HH"}, {"nn", "mm"}, {"ss", "ss"},
    };
    for (const auto &[from, to] : map)
        if (token == from)
            return l.toString(token == "hh" || token == "nn" || token == "ss" ? QDateTime(t) : QDateTime(d, QTime()), to);
    return token;
}

} // namespace

// Formats 1.1 in the default locale and takes the character between the two ones.
QChar DecimalSeparator() { return QLocale().toString(1.1).at(1); }

QString GeneralNumber(double value)
{
    QString s = QString::number(value, 'g', 15);
    // The exponent form keeps its point and shows a capital E, so 1e+20 becomes 1E+20.
    if (s.contains(QLatin1Char('e'))) {
        s.replace(QLatin1Char('e'), QLatin1Char('E'));
        return s;
    }
    return s.replace(QLatin1Char('.'), DecimalSeparator());
}

QString FixedNumber(double value, int decimals, bool grouping)
{
    QLocale l;
    if (!grouping)
        l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(value, 'f', decimals);
}

// A null symbol lets QLocale use its own currency sign.
QString CurrencyText(double value, int decimals) { return QLocale().toCurrencyString(value, QString(), decimals); }

QString FormatNumber(double value, const QString &) { return GeneralNumber(value); }

QString FormatDate(double serial, const QString &format)
{
    const QDateTime t = FromDateSerial(serial);
    const QLocale l;
    if (format == QLatin1String("Short Date"))
        return l.toString(t.date(), QLocale::ShortFormat);
    if (format == QLatin1String("Long Date"))
        return l.toString(t.date(), QLocale::LongFormat);
    if (format == QLatin1String("Medium Date"))
        return l.toString(t.date(), QStringLiteral("dd-MMM-yy"));
    if (format == QLatin1String("Short Time"))
        return l.toString(t, QStringLiteral("HH:mm"));
    // Any other format is read as runs of one character, case ignored: dd/mm/yyyy gives dd, /, mm,
    // /, yyyy; letter runs go to DatePart and the others are copied.
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        qsizetype j = i;
        while (j < format.size() && format[j].toLower() == c)
            ++j;
        const QString token = format.mid(i, j - i).toLower();
        out += c.isLetter() ? DatePart(t, token) : token;
        i = j;
    }
    return out;
}

QString GeneralDate(double serial)
{
    const QDateTime t = FromDateSerial(serial);
    const QLocale l;
    const double day = std::floor(serial);
    // Day zero shows only the time.
    if (day == 0)
        return l.toString(t.time(), QLocale::LongFormat);
    QString s = l.toString(t.date(), QLocale::ShortFormat);
    // A fractional serial adds the time to the date; a whole one shows the date alone.
    if (serial != day)
        s += QLatin1Char(' ') + l.toString(t.time(), QStringLiteral("HH:mm:ss"));
    return s;
}

// Returns false for every text and leaves the result untouched.
bool ReadDate(const QString &, double *) { return false; }

} // namespace platform
