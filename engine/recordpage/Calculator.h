#pragma once

#include "formula/Decimal.h"

#include <QDialog>

#include <array>

class QFontMetrics;
class QLabel;
class QPushButton;

namespace engine {

// The desk calculator of the Help menu and the toolbar: four functions and
// percent, in exact decimal arithmetic with the locale's decimal separator.
// It keeps its position in the settings store under the application's
// title; closing it forgets everything else.
class Calculator : public QDialog {
    Q_OBJECT
public:
    Calculator(const QString &appTitle, const QString &caption, QWidget *owner = nullptr);

    QLabel *Readout;
    std::array<QPushButton *, 10> Number;
    QPushButton *Decima;
    QPushButton *Cancel;
    QPushButton *CancelEntry;
    std::array<QPushButton *, 5> Operator; // "÷", "+", "×", "-", "="
    QPushButton *Percent;

    void Number_Click(int digit);
    void Decima_Click();
    void Cancel_Click();
    void CancelEntry_Click();
    void Operator_Click(int index);
    void Percent_Click();

    // The window's state, by its names.
    formula::Decimal FirstOperand;
    formula::Decimal SecondOperand;
    formula::Decimal EntryValue;
    bool PointEntered = false;
    int OperandCount = 0;
    QString InputState = QStringLiteral("NONE");
    QString PendingOperator = QStringLiteral(" ");

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearState();
    void setReadoutSize(double points);

    QString m_appTitle;
    QChar m_sep;
};

// The calculator's result form: digits grouped in thousands, no leading or
// trailing zeros, at most 28 decimals, and the separator always shown (zero
// is the separator alone).
QString CalculatorText(const formula::Decimal &value);

// What the display shows of its text in width pixels: all of it when it
// fits; else, as a pocket calculator does, its start with as many
// characters as fit, the digits at the right left off.
QString ReadoutFitted(const QString &text, const QFontMetrics &metrics, int width);

} // namespace engine
