/*
 * Drives the Calculator dialog through its click handlers and reads the Readout label. The cases
 * cover sums, percent, division by zero, long entries, the font shrinking for large results and
 * fitting a wide result into the display. The German case checks the decimal comma and the window
 * position kept in settings between instances.
 */
#include "engine/recordpage/Calculator.h"
#include "platform/Settings.h"
#include "tests/support/TestSupport.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using engine::Calculator;

namespace {

// Presses keys written as text: digits, ".", "+", "-", "*", "/", "=", "%", "C" (clear all).
QString Press(Calculator &calc, const QString &keys)
{
    for (QChar k : keys) {
        if (k.isDigit())
            calc.Number_Click(k.digitValue());
        else if (k == '.')
            calc.Decima_Click();
        else if (k == '%')
            calc.Percent_Click();
        else if (k == 'C')
            calc.Cancel_Click();
        else
            calc.Operator_Click(QString("/+*-=").indexOf(k));
    }
    return calc.Readout->text();
}

} // namespace

TEST(Calculator, KeySequences)
{
    struct Case { const char *keys, *display; };
    // Results always end with the decimal separator, drop a leading zero and group thousands, and
    // dividing by zero leaves the 7 shown.
    const Case cases[] = {
        {"12+30=", "42."},
        {"200*5%=", "10."},
        {"200+5%=", "10."},     // the percent key makes the pending operation a product
        {"-5+3=", "-2."},
        {"7/0=", "7."},
        {"1/3=", ".3333333333333333333333333333"},
        {"0.1+0.2=", ".3"},
        {"1234*1000=", "1,234,000."},
        {"2-5=", "-3."},
    };
    for (const Case &c : cases) {
        Calculator calc("Calc App", "Calculator");
        EXPECT_EQ(Press(calc, c.keys), c.display) << c.keys;
    }
}

TEST(Calculator, LongEntriesAndLargeResults)
{
    Calculator calc("Calc App", "Calculator");
    for (int i = 0; i < 50; ++i)
        calc.Number_Click(9);
    // Fifty nine keys leave 39 characters in the display.
    EXPECT_EQ(calc.Readout->text().size(), 39);
    Press(calc, "C9999999999*1000000=");
    // A large product shrinks the font to 8.25 points, and C brings back 14.
    EXPECT_DOUBLE_EQ(calc.Readout->font().pointSizeF(), 8.25);
    Press(calc, "C");
    EXPECT_DOUBLE_EQ(calc.Readout->font().pointSizeF(), 14);
    Press(calc, "-%"); // percent of a started negative entry must not fail
}

// A result wider than the display shows its start and loses digits at the
// right; the display's number stays whole for the next key.
TEST(Calculator, AWideResultKeepsItsStart)
{
    Calculator calc("Calc App", "Calculator");
    const QString full = Press(calc, "1/3=");
    const QFontMetrics metrics = calc.Readout->fontMetrics();
    const int width = calc.Readout->contentsRect().width();
    ASSERT_GT(metrics.horizontalAdvance(full), width) << "the result must not fit for this test";
    const QString shown = engine::ReadoutFitted(full, metrics, width);
    EXPECT_TRUE(shown.startsWith(".333")) << shown.toStdString();
    EXPECT_LT(shown.size(), full.size());
    EXPECT_LE(metrics.horizontalAdvance(shown), width);
    EXPECT_GT(metrics.horizontalAdvance(full.left(shown.size() + 1)), width) << "as many characters as fit";
    EXPECT_EQ(engine::ReadoutFitted("42.", metrics, width), "42.");
    // Multiplying by 3 uses the display's whole third, not the cut text, and gives a point and 28
    // nines.
    EXPECT_EQ(Press(calc, "*3="), "." + QString(28, QLatin1Char('9'))) << "computed from the whole number";
}

TEST(Calculator, GermanSeparatorAndKeptPosition)
{
    testsupport::LocaleScope de(testsupport::German());
    {
        Calculator calc("Calc App", "Rechner");
        EXPECT_EQ(calc.Decima->text(), ",");
        EXPECT_EQ(Press(calc, "1.5*2="), "3,");
        EXPECT_EQ(Press(calc, "C2.5+1000="), "1.002,5");
        calc.move(150, 90);
        calc.close();
    }
    // Moving to x 150 is saved in CalculatorLeft as 2250, fifteen times the pixel value, and a new
    // calculator reopens at 150, 90.
    EXPECT_EQ(platform::GetSetting("Calc App", "Settings", "CalculatorLeft").toString(), "2250");
    Calculator again("Calc App", "Rechner");
    EXPECT_EQ(again.pos(), QPoint(150, 90));
    again.show();
    // Escape leaves the window open.
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_TRUE(again.isVisible()) << "only the close box closes it, keeping its place";
}
