#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform {

// Date serials: days since 30 December 1899 with the time of day as the
// fraction. Before that day the whole part counts days back and the
// fraction still counts the time forward (-1.25 is 29 December 1899, 06:00).
inline QDate SerialEpoch() { return QDate(1899, 12, 30); }

// The first and last days a serial may stand for.
constexpr double kMinDateSerial = -657434.0;     // 1 January 100
constexpr double kMaxDateSerial = 2958465.99999; // 31 December 9999

double ToDateSerial(QDate date);
double ToDateSerial(const QDateTime &dateTime);
double ToTimeSerial(QTime time); // the fraction of a day, 0 <= t < 1

// The day and time a serial stands for, to the nearest millisecond; an
// invalid QDateTime for a serial whose day is outside 1 January 100 to
// 31 December 9999 (2958466.5 is no time of any day). Its date() and
// time() are the serial's own, whatever the time zone.
QDateTime FromDateSerial(double serial);
QDate DateFromSerial(double serial);

} // namespace platform
