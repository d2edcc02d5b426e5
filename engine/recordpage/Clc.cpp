/*
 * Builds a frameless tool window of fixed size, laid out in twips, with two month-step buttons,
 * read-only month and year lists, seven weekday labels and a six-by-seven grid of day buttons.
 * PickedDay holds the chosen day as text, and the lists' edit text holds the shown month and year.
 * CalcDate redraws the grid from those values and GetTheDate reads them back, trimming the day to
 * the month's length. Each handler redraws and then emits dateChanged so the host can read
 * GetTheDate; a day click also emits dayPicked and closes the window, which emits unloaded.
 */
#include "engine/recordpage/Clc.h"

#include "platform/Units.h"
#include "platform/WinColor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace engine {

namespace {

const QColor kDayText(0, 0, 192);
const QColor kToday(255, 0, 255);
const QColor kPicked(255, 0, 0);
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// Each of the four twip values is rounded to whole pixels on its own.
QRect Twips(int left, int top, int width, int height)
{
    return QRect(platform::TwipsToPixelsRounded(left), platform::TwipsToPixelsRounded(top),
                 platform::TwipsToPixelsRounded(width), platform::TwipsToPixelsRounded(height));
}

// A list with a text part in which nothing can be typed.
QComboBox *MakeList(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    // Editable so the text part can show any month or year through setEditText, which currentText
    // then returns; read-only and NoInsert keep the user from adding entries, and eventFilter also
    // swallows key presses.
    box->setEditable(true);
    box->lineEdit()->setReadOnly(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

QString DaysInMonth(QDate date)
{
    // Goes through the first of the month, so every day of a month gives the same count, e.g. 15
    // February 2024 gives "29".
    return QString::number(QDate(date.year(), date.month(), 1).daysInMonth());
}

Clc::Clc(QWidget *owner, const QString &uiFontName)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), m_today(QDate::currentDate())
{
    setFixedSize(Twips(0, 0, 3360, 2010).size());

    Mchange[0] = new QPushButton(QStringLiteral("<"), this);
    Mchange[0]->setGeometry(Twips(0, 0, 615, 330));
    Mchange[1] = new QPushButton(QStringLiteral(">"), this);
    Mchange[1]->setGeometry(Twips(2745, 0, 625, 330));
    CMonth = MakeList(this);
    CMonth->setGeometry(Twips(585, 0, 1395, 330));
    CMonth->setToolTip(tr("Select Month..."));
    Cyear = MakeList(this);
    Cyear->setGeometry(Twips(1920, 0, 870, 330));

    static const char *const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QFont labelFont(QStringLiteral("Arial"), 9);
    labelFont.setBold(true);
    labelFont.setItalic(true);
    for (int n = 0; n < 7; ++n) {
        Calander[size_t(n)] = new QLabel(QLatin1String(kWeekdays[n]), this);
        Calander[size_t(n)]->setGeometry(Twips(480 * n, 330, 465, 225));
        Calander[size_t(n)]->setAlignment(Qt::AlignCenter);
        Calander[size_t(n)]->setFont(labelFont);
        QPalette pal = Calander[size_t(n)]->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
        Calander[size_t(n)]->setPalette(pal);
    }
    QFont dayFont(QStringLiteral("Arial"));
    dayFont.setPointSizeF(8.25);
    dayFont.setBold(true);
    // Button i sits in column i % 7 and row i / 7, e.g. button 9 in column 2 of row 1; all start
    // disabled and blank until CalcDate fills them.
    for (int i = 0; i < 42; ++i) {
        auto *b = new QPushButton(this);
        b->setGeometry(Twips(480 * (i % 7), 550 + 240 * (i / 7), 495, 255));
        b->setFont(dayFont);
        b->setEnabled(false);
        b->setAutoFillBackground(true);
        b->installEventFilter(this);
        // Each lambda captures its own index, so Calandera_Click knows which cell was hit; the
        // event filter installed above sets the cell's tool tip on hover.
        connect(b, &QPushButton::clicked, this, [this, i] { Calandera_Click(i); });
        Calandera[size_t(i)] = b;
    }

    // Window load: the lists, their font, and today.
    const QLocale loc;
    for (int m = 1; m <= 12; ++m)
        CMonth->addItem(loc.monthName(m, QLocale::LongFormat));
    const int year = m_today.year();
    // Offers 401 years, from 200 before to 200 after the current year, though CalcDate can write
    // any year from 100 to 9999 into the edit text.
    for (int y = year + FirstYearOffset; y <= year + LastYearOffset; ++y)
        Cyear->addItem(QString::number(y));
    CMonth->setFont(QFont(uiFontName));
    Cyear->setFont(QFont(uiFontName));
    // PickedDay starts at today's day, but the grid stays empty until TheDate or CalcDate is
    // called.
    PickedDay = QString::number(m_today.day());
    CMonth->setEditText(loc.monthName(m_today.month(), QLocale::LongFormat));
    Cyear->setEditText(QString::number(year));
    CMonth->lineEdit()->installEventFilter(this);
    Cyear->lineEdit()->installEventFilter(this);

    connect(Mchange[0], &QPushButton::clicked, this, [this] { Mchange_Click(0); });
    connect(Mchange[1], &QPushButton::clicked, this, [this] { Mchange_Click(1); });
    connect(CMonth, &QComboBox::activated, this, [this](int) { CMonth_Click(); });
    connect(Cyear, &QComboBox::activated, this, [this](int) { Cyear_Click(); });
}

int Clc::monthNumber(const QString &month) const
{
    // A numeric text is clamped, so "13" gives 12 and "0" gives 1; a name is matched
    // case-insensitively against the locale's long month names, and anything else falls back to
    // January.
    bool isNumber = false;
    const int n = month.toInt(&isNumber);
    if (isNumber)
        return qBound(1, n, 12);
    const QLocale loc;
    for (int m = 1; m <= 12; ++m)
        if (loc.monthName(m, QLocale::LongFormat).compare(month, Qt::CaseInsensitive) == 0)
            return m;
    return 1;
}

int Clc::shownYear() const
{
    // A year text that does not parse gives 0 from toInt, which the clamp lifts to 100.
    return qBound(kFirstYear, Cyear->currentText().toInt(), kLastYear);
}

void Clc::paintDay(QPushButton *button, const QColor &text)
{
    QPalette pal = button->palette();
    pal.setColor(QPalette::ButtonText, text);
    // The face is reset to the system button colour on each call, so a day painted as picked or
    // today loses that look when repainted.
    pal.setColor(QPalette::Button, platform::ColorFromNumber(platform::SystemColor(platform::ButtonFaceColor)));
    button->setPalette(pal);
}

void Clc::TheDate(QDate date)
{
    PickedDay = QString::number(date.day());
    CalcDate(PickedDay, QString::number(date.month()), QString::number(date.year()));
}

void Clc::CalcDate(const QString &dayText, const QString &month, const QString &yearText)
{
    // All weekday labels are greyed here; GetTheDate later enables only the label of the picked
    // day's weekday.
    for (QLabel *l : Calander)
        l->setEnabled(false);
    const int m = monthNumber(month);
    const int y = qBound(kFirstYear, yearText.toInt(), kLastYear);
    const QDate first(y, m, 1);
    // Writing the edit text is what makes currentText, and so GetTheDate, follow the redrawn
    // month.
    CMonth->setEditText(QLocale().monthName(m, QLocale::LongFormat));
    Cyear->setEditText(QString::number(y));

    for (QPushButton *b : Calandera) {
        b->setText(QString());
        paintDay(b, kDayText);
    }
    // The grid starts on the Sunday on or before the first of the month.
    const QDate start = first.addDays(-(first.dayOfWeek() % 7));
    int i = 0;
    for (; i <= 36; ++i) {
        const QDate date = start.addDays(i);
        QPushButton *b = Calandera[size_t(i)];
        // In the first row a day above 8 belongs to the previous month, whose last days are at
        // least the 22nd; these cells stay blank and disabled.
        if (i < 7 && date.day() > 8) {
            b->setEnabled(false);
            continue;
        }
        // From the fifth row on, a day below 8 means the next month has begun, so filling stops;
        // the 37 cells the loop covers fit a 31-day month starting on a Saturday (6 + 31).
        if (i >= 28 && date.day() < 8)
            break;
        b->setText(QString::number(date.day()));
        b->setEnabled(true);
        if (date == m_today)
            paintDay(b, kToday);
        // Painted after today's colour, so the picked colour wins when both fall on the same day.
        if (QString::number(date.day()) == dayText)
            paintDay(b, kPicked);
    }
    // Cells after the month's last day stay blank and disabled.
    for (; i < 42; ++i)
        Calandera[size_t(i)]->setEnabled(false);
}

QDate Clc::GetTheDate()
{
    const int m = monthNumber(CMonth->currentText());
    const int y = shownYear();
    const int last = QDate(y, m, 1).daysInMonth();
    // A picked day the month lacks is trimmed and stored back, e.g. "31" in April becomes "30".
    if (PickedDay.toInt() > last)
        PickedDay = QString::number(last);
    // qMax makes an empty or zero PickedDay read as day 1 instead of giving an invalid date.
    const QDate date(y, m, qMax(1, PickedDay.toInt()));
    Calander[size_t(date.dayOfWeek() % 7)]->setEnabled(true);
    return date;
}

void Clc::Mchange_Click(int index)
{
    // The month comes from GetTheDate but the year from the list's raw text, which CalcDate
    // clamps; for example, December 2023 with next gives 13, which wraps to January 2024.
    int m = GetTheDate().month() + (index == 0 ? -1 : 1);
    int y = Cyear->currentText().toInt();
    if (m < 1) {
        m = 12;
        --y;
    } else if (m > 12) {
        m = 1;
        ++y;
    }
    CalcDate(PickedDay, QString::number(m), QString::number(y));
    // Called again to trim PickedDay to the new month and to light the picked weekday's label,
    // which CalcDate greyed.
    GetTheDate();
    emit dateChanged();
    CMonth->setFocus();
}

void Clc::CMonth_Click()
{
    // Redrawn with no picked day first, because the old PickedDay may not exist in the new month;
    // the matching button is painted after GetTheDate trims it.
    CalcDate(QString(), CMonth->currentText(), Cyear->currentText());
    GetTheDate();
    for (QPushButton *b : Calandera)
        if (b->text() == PickedDay)
            paintDay(b, kPicked);
    emit dateChanged();
}

void Clc::Cyear_Click()
{
    // PickedDay is passed as it stands, so a day the new month lacks, such as 29 in a February of
    // 28 days, is left unpainted and untrimmed here.
    CalcDate(PickedDay, CMonth->currentText(), Cyear->currentText());
    emit dateChanged();
}

void Clc::Calandera_Click(int index)
{
    // Only filled cells are enabled, so the text is a day number; dateChanged comes before
    // dayPicked so the host reads the new date first, and close then leads to unloaded.
    PickedDay = Calandera[size_t(index)]->text();
    emit dateChanged();
    emit dayPicked();
    close();
}

void Clc::closeEvent(QCloseEvent *event)
{
    // Emitted before the base handler, on any close that reaches this event.
    emit unloaded();
    QWidget::closeEvent(event);
}

bool Clc::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses on the lists' text parts are eaten, so neither list can be typed into.
    if (event->type() == QEvent::KeyPress && (watched == CMonth->lineEdit() || watched == Cyear->lineEdit()))
        return true; // nothing is typed into the lists
    // The tool tip is built when the pointer enters, so it names the month and year shown at that
    // moment, e.g. "7 March 2024".
    if (event->type() == QEvent::Enter) {
        for (QPushButton *b : Calandera)
            if (watched == b)
                b->setToolTip(b->text() + ' ' + CMonth->currentText() + ' ' + Cyear->currentText());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace engine
