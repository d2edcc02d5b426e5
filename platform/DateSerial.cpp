#include "platform/DateSerial.h"

#include <cmath>

namespace platform {

namespace {
constexpr qint64 kMsPerDay = 86400000;
}

double ToDateSerial(QDate date)
{
    return double(SerialEpoch().daysTo(date));
}

double ToTimeSerial(QTime time)
{
    return double(time.msecsSinceStartOfDay()) / kMsPerDay;
}

double ToDateSerial(const QDateTime &dateTime)
{
    const double days = ToDateSerial(dateTime.date());
    const double t = ToTimeSerial(dateTime.time());
    return days >= 0 ? days + t : days - t;
}

QDateTime FromDateSerial(double serial)
{
    if (!std::isfinite(serial) || serial < kMinDateSerial - 1 || serial > kMaxDateSerial + 1)
        return {};
    double whole = std::trunc(serial);
    qint64 ms = std::llround(std::fabs(serial - whole) * kMsPerDay);
    if (ms >= kMsPerDay) { // the time rounded up to the next day
        ms -= kMsPerDay;
        whole += serial >= 0 ? 1 : -1;
    }
    const QDate date = SerialEpoch().addDays(qint64(whole));
    // The slack above lets a time round into the next day; a day outside
    // the calendar is still no date.
    if (date < QDate(100, 1, 1) || date > QDate(9999, 12, 31))
        return {};
    // A serial is a day and a time on the calendar, in no time zone: held as
    // such it needs no look-up of the zone's rules, and no hour is missing
    // on the day clocks go forward.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

QDate DateFromSerial(double serial)
{
    return FromDateSerial(serial).date();
}

} // namespace platform
