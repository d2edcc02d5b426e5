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

#include <memory>

using namespace designer;
using namespace designer::dialogs;

namespace {

// The design's field boxes as the formula engine reaches them.
class DesignBoxes : public formula::FormulaBoxes {
public:
    // Maps the formula engine's box interface onto the design's field boxes only; the other kinds
    // report no boxes and ignore writes.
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
    // A field's date value is kept in FieldDefault.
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
    // Held by reference, so the design must outlive the adapter.
    Design &m_d;
};

// Field boxes 1 .. n on page 0 of a design, one below the other, and the
// canvas over it with the object dialogs, shown and active.
struct CanvasWorld {
    // Boxes are stacked with top 40*i, so box 2 starts at 80, the value the quick-script test
    // checks has not moved.
    explicit CanvasWorld(int fields)
    {
        Design &d = w.design;
        d.PageWidth = 500;
        d.PageHeight = 400;
        d.nameing.ObjectCount = fields;
        for (int i = 1; i <= fields; ++i) {
            d.nameing[i].Place = Rect{40, float(40 * i), 100, 15};
            d.nameing[i].Visible = true;
            d.nameing[i].Tables.Page = 0;
        }
    }
    void Show()
    {
        // The canvas must exist before the dialogs, since the context names it as owner and routes
        // refresh requests to it.
        canvas = std::make_unique<Form2>(w.design, w.state);
        DialogContext context = w.Context();
        context.Owner = canvas.get();
        context.RefreshObject = [this](int kind, int i) { canvas->RefreshObject(kind, i); };
        dialogs = std::make_unique<PropertyDialogs>(context, nullptr);
        canvas->SetSelectionBar(nullptr, dialogs.get());
        canvas->resize(700, 600);
        canvas->show();
        // Shows page 0, where every box was placed, then activates the window and runs pending
        // events so that later mouse clicks reach the box views.
        canvas->PGE_Click(0);
        QApplication::setActiveWindow(canvas.get());
        QApplication::processEvents();
    }
    // A point inside field box i, in the canvas window.
    QPoint At(int i) const
    {
        // A missing view records a failure and yields the origin, so the following clicks land on
        // no box.
        QWidget *box = canvas->Views().Widget(KindField, i);
        EXPECT_NE(box, nullptr) << i;
        return box ? box->mapTo(canvas.get(), QPoint(5, 5)) : QPoint();
    }
    void Click(int i)
    {
        QTest::mouseClick(canvas->windowHandle(), Qt::LeftButton, {}, At(i));
        QApplication::processEvents();
    }
    void DoubleClick(int i)
    {
        // The pointer is moved first so the double click arrives at the box with a hover already
        // in place.
        QTest::mouseMove(canvas->windowHandle(), At(i));
        QTest::mouseDClick(canvas->windowHandle(), Qt::LeftButton, {}, At(i));
        QApplication::processEvents();
    }

    dialogtest::DialogWorld w;
    std::unique_ptr<Form2> canvas;
    std::unique_ptr<PropertyDialogs> dialogs;
};

TEST(FieldDialogEndToEnd, FormulaTypedForAFieldOpenedOnTheCanvas)
{
    CanvasWorld c(2);
    Design &d = c.w.design;
    d.nameing[1].FieldType = 1;
    d.nameing[1].Text = QStringLiteral("21");
    c.Show();
    // Double-clicking box 2 opens the field dialog for it, parented to the canvas.
    c.DoubleClick(2);
    QWidget *box = c.canvas->Views().Widget(KindField, 2);
    ASSERT_NE(box, nullptr);

    Form5 &f = c.dialogs->FieldDialog();
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("T121 F2"));
    EXPECT_EQ(f.parentWidget(), c.canvas.get());
    // Shown, the dialog was activated: its type list is built.
    ASSERT_EQ(f.Text5->ListCount(), 23);

    f.Text5->setListIndex(2);
    EXPECT_EQ(d.nameing[2].FieldType, 2);
    // Type 2 gives the canvas box length 12, the same length the combo type-change table expects
    // for type 2.
    EXPECT_EQ(static_cast<QLineEdit *>(box)->maxLength(), 12);
    QTest::keyClicks(f.Text7, QStringLiteral("f1*2"));
    // The lowercase "f1" typed in is stored as "F1".
    EXPECT_EQ(d.nameing[2].FieldScript, QStringLiteral("F1*2"));

    DesignBoxes boxes(d);
    formula::FormulaState state;
    formula::RunFieldFormulas(boxes, state, formula::RecordFacts{}, false);
    // Field 1 is a type-1 field holding 21, so F1*2 gives 42, shown with two decimals in the
    // type-2 field.
    EXPECT_EQ(d.nameing[2].Text, QStringLiteral("42.00"));
}

TEST(FieldDialogEndToEnd, QuickScriptOnField7TakesTheBoxesClickedOnTheCanvas)
{
    CanvasWorld c(7);
    Design &d = c.w.design;
    for (int i = 1; i <= 7; ++i)
        d.nameing[i].FieldScript = QStringLiteral("F%1").arg(i == 1 ? 2 : 1);
    c.Show();
    c.DoubleClick(7);
    Form5 &f = c.dialogs->FieldDialog();
    ASSERT_TRUE(f.isVisible());
    // The Vc button turns quick script on, aimed at the field the dialog is editing.
    f.Vc->click();
    ASSERT_TRUE(c.w.state.QuickScriptOn);
    ASSERT_EQ(c.w.state.QuickScriptTarget, 7);

    c.Click(2);
    c.Click(5);
    // Field 7's own "F1" is kept, and each clicked box is appended with "+" in click order.
    EXPECT_EQ(d.nameing[7].FieldScript, QStringLiteral("F1+F2+F5"));
    EXPECT_EQ(f.Text7->toPlainText(), QStringLiteral("F1+F2+F5"));
    for (int i : {1, 2, 5})
        EXPECT_EQ(d.nameing[i].FieldScript, QStringLiteral("F%1").arg(i == 1 ? 2 : 1)) << i;
    EXPECT_EQ(d.nameing[2].Place.Top, 80) << "a quick-script press drags nothing";

    f.Text7->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.Text7, QStringLiteral("*2"));
    EXPECT_EQ(d.nameing[7].FieldScript, QStringLiteral("F1+F2+F5*2"));
    EXPECT_EQ(d.nameing[5].FieldScript, QStringLiteral("F1"));

    // Ok ends it: the next press on a box adds nothing.
    f.Ok->click();
    EXPECT_FALSE(c.w.state.QuickScriptOn);
    c.Click(3);
    EXPECT_EQ(d.nameing[7].FieldScript, QStringLiteral("F1+F2+F5*2"));
}

} // namespace
