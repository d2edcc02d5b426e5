// The field dialog opened from the canvas, a formula typed into it, and the
// stored formula run by the formula engine over the design's fields.

#include "DialogFixtures.h"

#include "controls/ComboBorder.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/dialogs/Form5.h"
#include "formula/FieldFormulas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::dialogs;

namespace {

// The design's field boxes as the formula engine reaches them.
class DesignBoxes : public formula::FormulaBoxes {
public:
    explicit DesignBoxes(Design &d) : m_d(d) {}
    int fieldCount() const override { return m_d.nameing.ObjectCount; }
    int comboCount() const override { return 0; }
    int memoCount() const override { return 0; }
    int checkCount() const override { return -1; }
    int fieldType(int i) const override { return m_d.nameing[i].FieldType; }
    int comboType(int) const override { return 0; }
    QString fieldScript(int i) const override { return m_d.nameing[i].FieldScript; }
    int fieldDayOffset(int i) const override { return m_d.nameing[i].FieldDayOffset; }
    QString fieldText(int i) const override { return m_d.nameing[i].Text; }
    void setFieldText(int i, const QString &text) override { m_d.nameing[i].Text = text; }
    double fieldDateValue(int i) const override { return m_d.nameing[i].FieldDefault; }
    void setFieldDateValue(int i, double serial) override { m_d.nameing[i].FieldDefault = serial; }
    QString comboText(int) const override { return {}; }
    void setComboText(int, const QString &) override {}
    void setMemoText(int, const QString &) override {}
    int checkAppearance(int) const override { return 0; }
    int checkValue(int) const override { return 0; }
    void setCheckValue(int, int) override {}
    void showMessage(const QString &) override {}

private:
    Design &m_d;
};

TEST(FieldDialogEndToEnd, FormulaTypedForAFieldOpenedOnTheCanvas)
{
    dialogtest::DialogWorld w;
    Design &d = w.design;
    d.PageWidth = 500;
    d.PageHeight = 400;
    d.nameing.ObjectCount = 2;
    d.nameing[1].FieldType = 1;
    d.nameing[1].Text = QStringLiteral("21");
    d.nameing[1].Place = Rect{40, 40, 100, 15};
    d.nameing[2].Place = Rect{40, 80, 100, 15};
    for (int i = 1; i <= 2; ++i) {
        d.nameing[i].Visible = true;
        d.nameing[i].Tables.Page = 0;
    }

    Form2 canvas(d, w.state);
    DialogContext context = w.Context();
    context.Owner = &canvas;
    context.RefreshObject = [&](int kind, int i) { canvas.RefreshObject(kind, i); };
    PropertyDialogs dialogs(context, nullptr);
    canvas.SetSelectionBar(nullptr, &dialogs);
    canvas.resize(700, 600);
    canvas.show();
    canvas.PGE_Click(0);
    QApplication::setActiveWindow(&canvas);
    QApplication::processEvents();

    QWidget *box = canvas.Views().Widget(KindField, 2);
    ASSERT_NE(box, nullptr);
    const QPoint at = box->mapTo(&canvas, QPoint(5, 5));
    QTest::mouseMove(canvas.windowHandle(), at);
    QTest::mouseDClick(canvas.windowHandle(), Qt::LeftButton, {}, at);
    QApplication::processEvents();

    Form5 &f = dialogs.FieldDialog();
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("T121 F2"));
    EXPECT_EQ(f.parentWidget(), &canvas);
    // Shown, the dialog was activated: its type list is built.
    ASSERT_EQ(f.Text5->ListCount(), 23);

    f.Text5->setListIndex(2);
    EXPECT_EQ(d.nameing[2].FieldType, 2);
    EXPECT_EQ(static_cast<QLineEdit *>(box)->maxLength(), 12);
    QTest::keyClicks(f.Text7, QStringLiteral("f1*2"));
    EXPECT_EQ(d.nameing[2].FieldScript, QStringLiteral("F1*2"));

    DesignBoxes boxes(d);
    formula::FormulaState state;
    formula::RunFieldFormulas(boxes, state, formula::RecordFacts{}, false);
    EXPECT_EQ(d.nameing[2].Text, QStringLiteral("42.00"));
}

TEST(FieldDialogEndToEnd, QuickScriptOnField7TakesTheBoxesClickedOnTheCanvas)
{
    dialogtest::DialogWorld w;
    Design &d = w.design;
    d.PageWidth = 500;
    d.PageHeight = 400;
    d.nameing.ObjectCount = 7;
    for (int i = 1; i <= 7; ++i) {
        d.nameing[i].Place = Rect{40, float(10 + 40 * i), 100, 15};
        d.nameing[i].Visible = true;
        d.nameing[i].Tables.Page = 0;
        d.nameing[i].FieldScript = QStringLiteral("F%1").arg(i == 1 ? 2 : 1);
    }

    Form2 canvas(d, w.state);
    DialogContext context = w.Context();
    context.Owner = &canvas;
    context.RefreshObject = [&](int kind, int i) { canvas.RefreshObject(kind, i); };
    PropertyDialogs dialogs(context, nullptr);
    canvas.SetSelectionBar(nullptr, &dialogs);
    canvas.resize(700, 600);
    canvas.show();
    canvas.PGE_Click(0);
    QApplication::setActiveWindow(&canvas);
    QApplication::processEvents();
    const auto at = [&](int i) {
        QWidget *box = canvas.Views().Widget(KindField, i);
        EXPECT_NE(box, nullptr) << i;
        return box ? box->mapTo(&canvas, QPoint(5, 5)) : QPoint();
    };

    QTest::mouseMove(canvas.windowHandle(), at(7));
    QTest::mouseDClick(canvas.windowHandle(), Qt::LeftButton, {}, at(7));
    QApplication::processEvents();
    Form5 &f = dialogs.FieldDialog();
    ASSERT_TRUE(f.isVisible());
    f.Vc->click();
    ASSERT_TRUE(w.state.QuickScriptOn);
    ASSERT_EQ(w.state.QuickScriptTarget, 7);

    for (int i : {2, 5})
        QTest::mouseClick(canvas.windowHandle(), Qt::LeftButton, {}, at(i));
    QApplication::processEvents();
    EXPECT_EQ(d.nameing[7].FieldScript, QStringLiteral("F1+F2+F5"));
    EXPECT_EQ(f.Text7->toPlainText(), QStringLiteral("F1+F2+F5"));
    for (int i : {1, 2, 5})
        EXPECT_EQ(d.nameing[i].FieldScript, QStringLiteral("F%1").arg(i == 1 ? 2 : 1)) << i;
    EXPECT_EQ(d.nameing[2].Place.Top, 90) << "a quick-script press drags nothing";

    f.Text7->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.Text7, QStringLiteral("*2"));
    EXPECT_EQ(d.nameing[7].FieldScript, QStringLiteral("F1+F2+F5*2"));
    EXPECT_EQ(d.nameing[5].FieldScript, QStringLiteral("F1"));

    // Ok ends it: the next press on a box adds nothing.
    f.Ok->click();
    EXPECT_FALSE(w.state.QuickScriptOn);
    QTest::mouseClick(canvas.windowHandle(), Qt::LeftButton, {}, at(3));
    QApplication::processEvents();
    EXPECT_EQ(d.nameing[7].FieldScript, QStringLiteral("F1+F2+F5*2"));
}

} // namespace
