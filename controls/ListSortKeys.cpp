#include "controls/ListSortKeys.h"

#include "platform/DateSerial.h"
#include "platform/Rounding.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace controls {

namespace {

constexpr double KeyScale = 10000.0; // four decimals

// A number text in the locale: currency symbol, thousands separators and
// blanks dropped, then read with the locale's decimal separator.
std::optional<double> readLocaleNumber(const QString &text)
{
    const QLocale locale;
    QString t = text;
    t.remove(locale.currencySymbol(QLocale::CurrencySymbol));
    t.remove(locale.groupSeparator());
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = locale.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

DecimalKey decimalKey(double v)
{
    const double scaled = platform::RoundHalfEven(v * KeyScale);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18)
        return std::nullopt;
    return qint64(scaled);
}

bool hasDatePart(const QString &form)
{
    return form.contains(u'd') || form.contains(u'M') || form.contains(u'y');
}

// One text read by one form; a form without a date gives a time on day 0.
QDateTime readAs(const QLocale &locale, const QString &text, const QString &form)
{
    if (!hasDatePart(form)) {
        const QTime time = locale.toTime(text, form);
        return time.isValid() ? QDateTime(platform::SerialEpoch(), time) : QDateTime();
    }
    QDateTime when = locale.toDateTime(text, form);
    if (!when.isValid())
        return {};
    // Two-digit years run from 1930 to 2029.
    if (!form.contains(QLatin1String("yyyy")) && when.date().year() < 1930)
        when = when.addYears(100);
    return when;
}

} // namespace

DecimalKey ReadNumberKey(const QString &text)
{
    const auto v = readLocaleNumber(text);
    return v ? decimalKey(*v) : std::nullopt;
}

WholeKey ReadWholeKey(const QString &text)
{
    const auto v = readLocaleNumber(text);
    if (!v)
        return std::nullopt;
    const double whole = platform::RoundHalfEven(*v);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(whole);
}

DecimalKey ReadDateKey(const QString &text)
{
    return DateKeyReader()(text);
}

// The date and time forms of the user's locale and the application's date
// fields, each date form alone and followed by a time, and times alone.
DateKeyReader::DateKeyReader()
{
    const QLocale locale;
    QStringList dates;
    for (auto format : {QLocale::ShortFormat, QLocale::LongFormat, QLocale::NarrowFormat}) {
        const QString form = locale.dateFormat(format);
        dates << form;
        if (!form.contains(QLatin1String("yyyy")))
            dates << QString(form).replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    dates << QStringLiteral("d-MMM-yy") << QStringLiteral("d-MMM-yyyy") << QStringLiteral("d-MMMM-yyyy")
          << QStringLiteral("d-M-yyyy") << QStringLiteral("yyyy-M-d") << QStringLiteral("d MMM yyyy")
          << QStringLiteral("MMM d, yyyy");
    QStringList times;
    for (auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        QString form = locale.timeFormat(format);
        form.remove(QLatin1String(" t")); // no time zones in cell texts
        times << form;
    }
    times << QStringLiteral("h:mm") << QStringLiteral("h:mm:ss") << QStringLiteral("h:mm AP")
          << QStringLiteral("h:mm:ss AP");
    dates.removeDuplicates();
    times.removeDuplicates();
    for (const QString &date : dates) {
        m_forms << date;
        for (const QString &time : times)
            m_forms << date + u' ' + time;
    }
    m_forms << times;
    m_forms.removeDuplicates();
}

DecimalKey DateKeyReader::operator()(const QString &text)
{
    const QString t = text.trimmed();
    // Every date form holds a digit; other texts are not tried form by form.
    if (std::none_of(t.begin(), t.end(), [](QChar ch) { return ch.isDigit(); }))
        return std::nullopt;
    const QLocale locale;
    for (qsizetype n = 0; n < m_forms.size(); ++n) {
        const qsizetype f = (m_lastHit + n) % m_forms.size();
        const QDateTime when = readAs(locale, t, m_forms[f]);
        if (!when.isValid())
            continue;
        m_lastHit = f;
        return decimalKey(platform::ToDateSerial(when));
    }
    return std::nullopt;
}

} // namespace controls
