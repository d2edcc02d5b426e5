/*
 * Drives the shape dialog (Form4) and the line window (Form14) through PropertyDialogs over small
 * fixture designs, checking that each control writes to its target at once. ShapeWorld gives two
 * squares with different styles, so pointing the dialog at one or the other shows whether the
 * controls reload without writing anything back. A report shape can also be made the target
 * through pointers to its fields, and it stays apart from the design's squares. LineWorld spreads
 * four lines over pages with page 2 current. The line test attaches a canvas so it can also check
 * the line-end handles and how Remove works.
 */
#include "DialogFixtures.h"

#include "designer/canvas/Form2.h"
#include "designer/dialogs/ColorForm.h"
#include "designer/dialogs/Form14.h"
#include "designer/dialogs/Form4.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::dialogs;
using dialogtest::DialogWorld;

namespace {

// Square 1 gets shape 4, fill 6, border style 3 and width 9, which differ from square 0's template
// values, so retargeting shows up in every control.
struct ShapeWorld : DialogWorld {
    ShapeWorld()
    {
        design.BOXes.ObjectCount = 1;
        // Entries 0 and 1 are both filled even though ObjectCount is 1, and both get the same 60
        // by 30 place.
        for (int i = 0; i <= 1; ++i) {
            design.BOXes[i] = SquareTemplate();
            design.BOXes[i].Place = {10, 10, 60, 30};
        }
        design.BOXes[0].Shape = 0;
        design.BOXes[1].Shape = 4;
        design.BOXes[1].FillStyle = 6;
        design.BOXes[1].BorderStyle = 3;
        design.BOXes[1].BorderWidth = 9;
    }
};

TEST(ShapeDialog, ControlsWriteAtOnceAndTheCircleSquaresTheShape)
{
    ShapeWorld w;
    PropertyDialogs &d = w.Dialogs();
    d.PointShapeDialog(0);
    Form4 &f = d.ShapeDialog();
    EXPECT_TRUE(f.TableShape(0)->isChecked());
    // Only some shape numbers have a button: 1 and 5 give null while 0 is present and checked.
    EXPECT_EQ(f.TableShape(1), nullptr);
    EXPECT_EQ(f.TableShape(5), nullptr);

    // Shape 3 squares the place, so the height takes the width: 30 becomes 60.
    f.TableShape(3)->click();
    EXPECT_EQ(w.design.BOXes[0].Shape, 3);
    EXPECT_EQ(w.design.BOXes[0].Place.Width, 60);
    EXPECT_EQ(w.design.BOXes[0].Place.Height, 60);
    // Moving on to shape 2 does not restore the old height, which stays 60.
    f.TableShape(2)->click();
    EXPECT_EQ(w.design.BOXes[0].Shape, 2);
    EXPECT_EQ(w.design.BOXes[0].Place.Height, 60);

    // The border-width bar's limits map to a width of 25 at the top and 1 at the bottom.
    f.HScroll1->setValue(f.HScroll1->maximum());
    EXPECT_EQ(w.design.BOXes[0].BorderWidth, 25);
    f.HScroll1->setValue(f.HScroll1->minimum());
    EXPECT_EQ(w.design.BOXes[0].BorderWidth, 1);
    f.HScroll3->setValue(7);
    f.HScroll4->setValue(4);
    EXPECT_EQ(w.design.BOXes[0].FillStyle, 7);
    EXPECT_EQ(w.design.BOXes[0].BorderStyle, 4);

    // A press on another square retargets it and the controls follow.
    const Square before = w.design.BOXes[1];
    // Retargeting loads 4, 6, 3 and 9 into the controls. Those programmatic setValue calls must
    // not write back, so square 1 stays as copied and square 0 keeps fill 7.
    d.PointShapeDialog(1);
    EXPECT_TRUE(f.TableShape(4)->isChecked());
    EXPECT_EQ(f.HScroll3->value(), 6);
    EXPECT_EQ(f.HScroll4->value(), 3);
    EXPECT_EQ(f.HScroll1->value(), 9);
    EXPECT_EQ(w.design.BOXes[1], before);
    EXPECT_EQ(w.design.BOXes[0].FillStyle, 7);
}

// PointShape takes pointers to the report shape's shape, styles, width and place, plus a callback
// that counts how often the shape is redrawn.
TEST(ShapeDialog, AReportShapeIsATargetOfItsOwn)
{
    ShapeWorld w;
    PropertyDialogs &d = w.Dialogs();
    d.PointShapeDialog(0);
    Report report;
    ReportShape shape = ReportShapeTemplate();
    shape.Place = {0, 0, 40, 20};
    shape.Shape = 1; // no button: the last one stays on
    int shown = 0;
    d.PointShape({&shape.Shape, &shape.FillStyle, &shape.BorderStyle, &shape.BorderWidth, &shape.Place,
                  [&] { ++shown; }, {}});
    Form4 &f = d.ShapeDialog();
    // Shape 1 has no button, so button 0 stays checked from square 0, and loading leaves the
    // shape's value at 1.
    EXPECT_TRUE(f.TableShape(0)->isChecked());
    EXPECT_EQ(shape.Shape, 1);
    f.TableShape(3)->click();
    // Squaring uses the report shape's own width of 40, and the callback runs while square 0 is
    // untouched.
    EXPECT_EQ(shape.Place.Height, 40);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(w.design.BOXes[0].Shape, 0);
    // And back to a square of the design.
    d.PointShapeDialog(1);
    // After PointShapeDialog(1), writes go only to square 1, and the report shape keeps its
    // template fill.
    f.HScroll3->setValue(2);
    EXPECT_EQ(w.design.BOXes[1].FillStyle, 2);
    EXPECT_EQ(shape.FillStyle, ReportShapeTemplate().FillStyle);
}

struct LineWorld : DialogWorld {
    LineWorld()
    {
        design.LineXY.ObjectCount = 4;
        const int pages[] = {0, 2, 0, AllPages, 2};
        for (int i = 1; i <= 4; ++i) {
            design.LineXY[i] = LineTemplate();
            design.LineXY[i].Tables.Page = pages[i];
            design.LineXY[i].Visible = true;
        }
        design.LineXY[4].X1 = 10;
        design.LineXY[4].Y1 = 20;
        design.LineXY[4].X2 = 110;
        design.LineXY[4].Y2 = 20;
        design.LineXY[4].Tables.Print = 0;
        state.CurrentPage = 2;
    }
};

TEST(LineWindow, ListsThePageLinesAndEditsTheChosenOne)
{
    // LeadingNumber reads only a leading number: "12a" gives 12, while empty text or a non-digit
    // start gives 0. The sign and fraction are kept, as -3.5 shows.
    EXPECT_EQ(LeadingNumber(QStringLiteral("12a")), 12);
    EXPECT_EQ(LeadingNumber(QString()), 0);
    EXPECT_EQ(LeadingNumber(QStringLiteral("x5")), 0);
    EXPECT_EQ(LeadingNumber(QStringLiteral("-3.5")), -3.5);

    LineWorld w;
    Form2 canvas(w.design, w.state);
    auto c = w.Context();
    c.Canvas = &canvas;
    // The dialogs are rebuilt with the canvas in their context so the line window can move the
    // canvas's line-end handles.
    w.dialogs = std::make_unique<PropertyDialogs>(c, nullptr);
    Form14 &f = w.dialogs->LineWindow();
    f.Form_Activate();
    ASSERT_EQ(f.Combo1->count(), 2);
    EXPECT_EQ(f.Combo1->itemText(0), QStringLiteral("Line 1"));
    EXPECT_EQ(f.Combo1->itemText(1), QStringLiteral("Line 4"));
    // Nothing chosen: nothing to edit, so the template is safe.
    EXPECT_FALSE(f.T[0]->isEnabled());
    EXPECT_FALSE(f.Printon->isEnabled());

    f.Combo1->setCurrentIndex(1);
    f.Combo1_Click(1);
    EXPECT_EQ(f.T[0]->text(), QStringLiteral("10"));
    EXPECT_EQ(f.T[1]->text(), QStringLiteral("20"));
    EXPECT_EQ(f.T[2]->text(), QStringLiteral("110"));
    EXPECT_EQ(f.T[3]->text(), QStringLiteral("20"));
    EXPECT_FALSE(f.Printon->isChecked());
    // The handles sit off the endpoints: (10,20) puts the first at (2,12), 8 up and left, and
    // (110,20) puts the second at (111,21), 1 down and right.
    EXPECT_EQ(canvas.Linend(0)->pos(), QPoint(2, 12));
    EXPECT_EQ(canvas.Linend(1)->pos(), QPoint(111, 21));
    EXPECT_FALSE(canvas.Linend(0)->isHidden());

    // Each text edit writes through LeadingNumber at once: "12a" gives X1 12 and empty text gives
    // Y2 0.
    f.T[0]->setText(QStringLiteral("12a"));
    EXPECT_EQ(w.design.LineXY[4].X1, 12);
    f.T[3]->setText(QString());
    EXPECT_EQ(w.design.LineXY[4].Y2, 0);
    f.Printon->click();
    EXPECT_EQ(w.design.LineXY[4].Tables.Print, 1);

    // The swatches start at entry 1; the bar at 76 shows 76 to 95.
    EXPECT_EQ(f.Colort2[0]->ColourShown(), w.design.Settings.ColorTable[1]);
    f.ColorScroll->setValue(76);
    EXPECT_EQ(f.Colort2[19]->ColourShown(), w.design.Settings.ColorTable[95]);
    // Swatch 19 at scroll 76 stands for entry 76 + 19 = 95.
    QTest::mouseClick(f.Colort2[19], Qt::LeftButton);
    EXPECT_EQ(w.design.LineXY[4].BorderColor, w.design.Settings.ColorTable[95]);

    f.Command2_Click();
    EXPECT_EQ(w.design.LineXY[4].Tables.Page, NotPlaced);
    EXPECT_FALSE(w.design.LineXY[4].Visible);
    ASSERT_EQ(f.Combo1->count(), 1);
    EXPECT_EQ(f.Combo1->itemText(0), QStringLiteral("Line 1"));
    EXPECT_TRUE(canvas.Linend(0)->isHidden());
    EXPECT_EQ(w.design.LineXY.ObjectCount, 4);
    // Nothing chosen any more: Remove again changes nothing.
    const Design after = w.design;
    f.Command2_Click();
    EXPECT_EQ(w.design, after);
    // It keeps no place: closing destroys it and stores nothing.
    f.show();
    f.close();
    // Deletion after close is deferred; handling the posted DeferredDelete events makes it happen
    // before the loaded check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.dialogs->LineWindowLoaded());
    EXPECT_EQ(dialogtest::Stored("Form14Left"), QString());
    // The canvas is a local declared after w, so it is destroyed first; resetting the dialogs here
    // keeps them from outliving the canvas they point at.
    w.dialogs.reset();
}

} // namespace
