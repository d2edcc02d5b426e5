#pragma once

#include <QDate>
#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace engine {

// The month picker of date field boxes: a strip with the previous-month
// button, the month and year lists and the next-month button over a grid of
// day buttons. Every change of month or year is handed to the field at once
// (dateChanged, after which the host reads GetTheDate); a click on a day
// hands it over and closes the picker.
class Clc : public QWidget {
    Q_OBJECT
public:
    static constexpr int FirstYearOffset = -200;
    static constexpr int LastYearOffset = 200;

    explicit Clc(QWidget *owner = nullptr, const QString &uiFontName = QStringLiteral("Arial"));

    // Shows the month of date with its day picked.
    void TheDate(QDate date);
    // The picked date; a picked day past the month's end becomes its last day.
    QDate GetTheDate();
    // Redraws the grid for a month given by name or as "1" to "12"; dayText
    // marks the picked day ("" marks none).
    void CalcDate(const QString &dayText, const QString &month, const QString &yearText);

    QString PickedDay;

    // Controls, by their names.
    std::array<QPushButton *, 2> Mchange;
    QComboBox *CMonth;
    QComboBox *Cyear;
    std::array<QLabel *, 7> Calander;
    std::array<QPushButton *, 42> Calandera;

    // Handlers.
    void Mchange_Click(int index);
    void CMonth_Click();
    void Cyear_Click();
    void Calandera_Click(int index);

    // For tests: the day taken as today.
    void setToday(QDate today) { m_today = today; }

signals:
    // The picked date changed: the host reads GetTheDate and shows it.
    void dateChanged();
    // A day was clicked: the host redraws the drop-down button released and
    // gives the focus back to the field; the picker then closes.
    void dayPicked();
    // The picker is going away: the drop-down button is redrawn released.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int monthNumber(const QString &month) const;
    int shownYear() const;
    void paintDay(QPushButton *button, const QColor &text);

    QDate m_today;
};

// Days in the month of date: "28" to "31".
QString DaysInMonth(QDate date);

} // namespace engine
