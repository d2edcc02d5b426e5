/*
 * Exercises the Clc calendar: a six-week day grid that starts on Sunday, and the blank, disabled
 * cells a month leaves over. It also checks the text colours for today and the picked day, how
 * month and year changes clamp the day and emit dateChanged, and how clicking a day picks it,
 * emits three signals and hides the window.
 */
#include "engine/recordpage/Clc.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using engine::Clc;

namespace {

QStringList Captions(const Clc &c)
{
    QStringList out;
    for (QPushButton *b : c.Calandera)
        out << b->text();
    return out;
}

QColor TextColour(const QPushButton *b)
{
    return b->palette().color(QPalette::ButtonText);
}

} // namespace

TEST(Calendar, GridOfAMonthStartsOnSunday)
{
    Clc c;
    c.setToday(QDate(2000, 1, 1));
    // February 2026 starts on a Sunday, so day 1 is cell 0, and cells 28 to 41 stay blank and
    // disabled.
    c.TheDate(QDate(2026, 2, 10)); // 28 days from a Sunday
    QStringList feb = Captions(c);
    EXPECT_EQ(feb[0], "1");
    EXPECT_EQ(feb[27], "28");
    for (int i = 28; i < 42; ++i) {
        EXPECT_EQ(feb[i], "") << i;
        EXPECT_FALSE(c.Calandera[size_t(i)]->isEnabled()) << i;
    }
    c.TheDate(QDate(2026, 8, 1)); // 31 days from a Saturday
    QStringList aug = Captions(c);
    EXPECT_EQ(aug[5], "");
    EXPECT_FALSE(c.Calandera[5]->isEnabled());
    EXPECT_EQ(aug[6], "1");
    EXPECT_EQ(aug[36], "31");
    // Cells that August filled must be blanked and disabled again.
    c.TheDate(QDate(2026, 2, 1)); // a shorter month after a long one
    EXPECT_EQ(Captions(c)[36], "");
    EXPECT_FALSE(c.Calandera[36]->isEnabled());
}

TEST(Calendar, TodayMagentaPickedRed)
{
    Clc c;
    c.setToday(QDate(2026, 3, 5));
    c.TheDate(QDate(2026, 3, 9));
    const QStringList caps = Captions(c);
    // Today shows magenta 255,0,255, the picked day red, and other days dark blue 0,0,192; when
    // today is the picked day it is red.
    EXPECT_EQ(TextColour(c.Calandera[size_t(caps.indexOf("5"))]), QColor(255, 0, 255));
    EXPECT_EQ(TextColour(c.Calandera[size_t(caps.indexOf("9"))]), QColor(255, 0, 0));
    EXPECT_EQ(TextColour(c.Calandera[size_t(caps.indexOf("10"))]), QColor(0, 0, 192));
    c.TheDate(QDate(2026, 3, 5));
    EXPECT_EQ(TextColour(c.Calandera[size_t(Captions(c).indexOf("5"))]), QColor(255, 0, 0)) << "picked wins";
}

TEST(Calendar, MonthAndYearChangesHandTheDateOver)
{
    Clc c;
    QSignalSpy changed(&c, &Clc::dateChanged);
    c.TheDate(QDate(2026, 3, 31));
    // Moving on from 31 March clamps to 30 April and emits one dateChanged, and afterwards no day
    // is marked red.
    c.Mchange_Click(1);
    EXPECT_EQ(c.GetTheDate(), QDate(2026, 4, 30));
    EXPECT_EQ(changed.count(), 1);
    for (QPushButton *b : c.Calandera)
        EXPECT_NE(TextColour(b), QColor(255, 0, 0)) << b->text().toStdString();

    c.TheDate(QDate(2024, 2, 29));
    c.Cyear->setEditText("2025");
    // 29 February 2024 moved into 2025 becomes the 28th, as does 30 January 2100 moved into
    // February.
    c.Cyear_Click();
    EXPECT_EQ(c.GetTheDate(), QDate(2025, 2, 28));

    c.TheDate(QDate(2100, 1, 30));
    c.CMonth->setCurrentIndex(1);
    c.CMonth_Click();
    EXPECT_EQ(c.GetTheDate(), QDate(2100, 2, 28));
    EXPECT_TRUE(c.Calander[0]->isEnabled()) << "28 February 2100 is a Sunday";

    c.TheDate(QDate(2226, 12, 10));
    c.Mchange_Click(1);
    // The arrows carry December into January of the next year and January back into December, even
    // past the year list's range.
    EXPECT_EQ(c.GetTheDate(), QDate(2227, 1, 10)) << "the arrows go past the list's last year";
    c.TheDate(QDate(2026, 1, 15));
    c.Mchange_Click(0);
    EXPECT_EQ(c.GetTheDate(), QDate(2025, 12, 15));
}

TEST(Calendar, ClickingADayPicksItAndCloses)
{
    Clc c;
    c.TheDate(QDate(2026, 2, 10));
    c.show();
    QSignalSpy changed(&c, &Clc::dateChanged);
    QSignalSpy picked(&c, &Clc::dayPicked);
    QSignalSpy gone(&c, &Clc::unloaded);
    // Cell 19 is 20 February. Clicking it stores the caption in PickedDay, emits dateChanged,
    // dayPicked and unloaded once each, and hides the calendar.
    QTest::mouseClick(c.Calandera[19], Qt::LeftButton);
    EXPECT_EQ(c.PickedDay, "20");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(picked.count(), 1);
    EXPECT_EQ(gone.count(), 1);
    EXPECT_FALSE(c.isVisible());
    // Typing into the year list leaves its text unchanged.
    QTest::keyClicks(c.Cyear, "1999");
    EXPECT_EQ(c.Cyear->currentText(), "2026") << "nothing is typed into the lists";
}
