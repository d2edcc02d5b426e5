/*
 * Checks the day serials, which count whole days from 30 December 1899 and use the fraction as the
 * time of day. ToDateSerial, FromDateSerial and ToTimeSerial convert them both ways; the tests
 * cover known values, rounding and the range of valid dates.
 */
#include "platform/DateSerial.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace platform;

TEST(DateSerial, KnownDaysAndTimes)
{
    struct Case { QDateTime when; double serial; };
    // Before day 0 the whole part counts back while the fraction still adds time forward: -1.25 is
    // day -1 (29 December) plus 0.25 of a day, which is 06:00.
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1899, 12, 30), QTime(18, 0)), 0.75},
        {QDateTime(QDate(9999, 12, 31), QTime(0, 0)), 2958465.0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(ToDateSerial(c.when), c.serial) << c.when.toString().toStdString();
        EXPECT_EQ(FromDateSerial(c.serial).date(), c.when.date()) << c.serial;
        EXPECT_EQ(FromDateSerial(c.serial).time(), c.when.time()) << c.serial;
    }
}

TEST(DateSerial, TimeRoundingAndRange)
{
    // A fraction this close to 1 rounds up to the next midnight.
    EXPECT_EQ(FromDateSerial(0.99999999999), QDateTime(QDate(1899, 12, 31), QTime(0, 0), Qt::UTC));
    EXPECT_FALSE(FromDateSerial(1e12).isValid());
    EXPECT_FALSE(FromDateSerial(std::nan("")).isValid());
    // Only the days from 1 January 100 to 31 December 9999 are dates.
    EXPECT_EQ(FromDateSerial(2958465.5), QDateTime(QDate(9999, 12, 31), QTime(12, 0), Qt::UTC));
    EXPECT_FALSE(FromDateSerial(2958466.5).isValid());
    EXPECT_FALSE(FromDateSerial(2958465.999999999).isValid()) << "rounds into the year 10000";
    // Negative serials follow the same rule as -1.25: -657434.5 is 1 January 100 at noon, and one
    // day earlier lies outside the range.
    EXPECT_EQ(FromDateSerial(-657434.5), QDateTime(QDate(100, 1, 1), QTime(12, 0), Qt::UTC));
    EXPECT_FALSE(FromDateSerial(-657435.5).isValid());
    EXPECT_DOUBLE_EQ(ToTimeSerial(QTime(6, 0)), 0.25);
}

// A serial is a day and a time on the calendar: the time zone's rules play
// no part, not even in the hour that clocks skip when they go forward.
TEST(DateSerial, DaysAndTimesWhateverTheTimeZone)
{
    // TZ is saved so that it can be put back; isNull tells an unset TZ apart from an empty one.
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // tzset makes the C library read TZ again, so the Berlin rules are in force for the
    // conversions below.
    tzset();
    const QDateTime cases[] = {
        QDateTime(QDate(2021, 3, 28), QTime(2, 30)), // skipped in Berlin
        QDateTime(QDate(2021, 10, 31), QTime(2, 30)), // there twice
        QDateTime(QDate(2021, 7, 1), QTime(23, 59, 59)),
    };
    for (const QDateTime &when : cases) {
        // Adding the day serial and the time serial and reading the sum back must give the same
        // wall-clock day and time, even for the skipped and the doubled hour.
        const QDateTime back = FromDateSerial(ToDateSerial(when.date()) + ToTimeSerial(when.time()));
        EXPECT_TRUE(back.isValid()) << when.toString().toStdString();
        EXPECT_EQ(back.date(), when.date()) << when.toString().toStdString();
        EXPECT_EQ(back.time(), when.time()) << when.toString().toStdString();
    }
    if (before.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
    // After TZ is restored, tzset runs again so that later tests use the earlier zone.
    tzset();
}
