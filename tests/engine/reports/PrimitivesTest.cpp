// Squares, labels and text blocks drawn on a recording print surface.

#include "engine/reports/PrintPrimitives.h"

#include <gtest/gtest.h>

using platform::PrintSurface;
using platform::RecordingSurface;
using reports::PrintState;
using reports::ShapeObject;

namespace {

// Builds a shape at 1000, 2000 with separate back, border and fill colours, so each drawing pass
// can be told apart by colour.
ShapeObject Shape(int kind, double width, double height, int borderWidth = 1, int borderStyle = 1)
{
    ShapeObject s;
    s.Left = 1000;
    s.Top = 2000;
    s.Width = width;
    s.Height = height;
    s.Shape = kind;
    s.BorderWidth = borderWidth;
    s.BorderStyle = borderStyle;
    s.BackColor = 0x00FFEE;
    s.BorderColor = 0x0000FF;
    s.FillStyle = 1;
    s.FillColor = 0x123456;
    return s;
}

} // namespace

TEST(PrintShape, EllipsesTakeTheirRadiiFromTheBoxAndTheBorder)
{
    struct Case {
        int kind;
        double width, height;
        QSizeF radii;
    };
    // The radius along the longer side is half that side; the other is that radius times (short
    // side + 1) / (long side + 1). For 2000 by 1000 that gives 1000 and 1000 · 1001 / 2001, about
    // 500.25.
    const Case cases[] = {
        {2, 2000, 1000, {1000, 1000.0 * 1001 / 2001}}, // an oval
        {3, 1500, 1000, {750, 750.0 * 1001 / 1501}},   // a circle object that is not square fills its box
        {3, 1000, 1500, {750.0 * 1001 / 1501, 750}},
    };
    for (const Case &c : cases) {
        RecordingSurface printer;
        PrintState state;
        reports::PrintShape(printer, state, Shape(c.kind, c.width, c.height));
        // Each shape is drawn in two passes, background then border, and both passes use the same
        // ellipse box.
        ASSERT_EQ(printer.calls.size(), 2) << c.kind;
        for (const auto &call : printer.calls) {
            EXPECT_EQ(call.what, "ellipse");
            EXPECT_NEAR(call.box.width() / 2, c.radii.width(), 1e-6) << c.width << "x" << c.height;
            EXPECT_NEAR(call.box.height() / 2, c.radii.height(), 1e-6) << c.width << "x" << c.height;
        }
        // The background pass first, solid in the back colour; the border
        // pass in the border colour with the shape's own fill.
        EXPECT_EQ(printer.calls[0].color, 0x00FFEEu);
        EXPECT_EQ(printer.calls[0].fillStyle, PrintSurface::FillSolid);
        EXPECT_EQ(printer.calls[0].fillColor, 0x00FFEEu);
        EXPECT_EQ(printer.calls[1].color, 0x0000FFu);
        // The border pass is left transparent so it does not paint over the background pass.
        EXPECT_EQ(printer.calls[1].fillStyle, PrintSurface::FillTransparent);
    }
}

TEST(PrintShape, DashesOnlyAtOnePixelAndPenWidthFollowsThePrinter)
{
    struct Case {
        int dpi, borderWidth, borderStyle, pen, penStyle;
    };
    // In this table the pen width halves when the dpi doubles, 10 at 300 and 5 at 600, and grows
    // with the border width; style 2 dashes only at width 1, and style 0 is invisible at width 1
    // but solid at width 3.
    const Case cases[] = {
        {600, 1, 2, 5, PrintSurface::Dash},
        {300, 1, 2, 10, PrintSurface::Dash},
        {600, 2, 2, 10, PrintSurface::Solid},  // wider than one pixel prints solid
        {600, 3, 0, 14, PrintSurface::Solid},  // also a transparent border
        {600, 1, 0, 5, PrintSurface::Invisible},
        {600, 1, 5, 5, PrintSurface::DashDotDot},
    };
    for (const Case &c : cases) {
        RecordingSurface printer(c.dpi);
        PrintState state;
        reports::PrintShape(printer, state, Shape(0, 1500, 800, c.borderWidth, c.borderStyle));
        ASSERT_EQ(printer.calls.size(), 2);
        // Only the second call is checked, because the border pass is the one that carries the
        // pen.
        EXPECT_EQ(printer.calls[1].penWidth, c.pen) << c.dpi << " dpi, width " << c.borderWidth;
        EXPECT_EQ(printer.calls[1].penStyle, c.penStyle) << c.borderStyle;
    }
}

TEST(PrintShape, RectanglesPaintTheirBackEvenWithATransparentFill)
{
    RecordingSurface printer;
    PrintState state;
    // The top offset is taken from the shape's top, so 2000 becomes 1900.
    state.PrinterTopOffset = 100;
    reports::PrintShape(printer, state, Shape(1, 1500, 800));
    ASSERT_EQ(printer.calls.size(), 2);
    // The box runs from the shifted corner to the far corner less 15 on each axis: right 2485,
    // bottom 2685.
    const QRectF expected(QPointF(1000, 1900), QPointF(1000 + 1500 - 15, 1900 + 800 - 15));
    EXPECT_EQ(printer.calls[0].box, expected);
    // The background pass fills in the back colour even though the helper set fill style 1, the
    // transparent fill the test's name refers to.
    EXPECT_TRUE(printer.calls[0].filled);
    EXPECT_EQ(printer.calls[0].color, 0x00FFEEu);
    EXPECT_EQ(printer.calls[1].box, expected);
    EXPECT_FALSE(printer.calls[1].filled);
    EXPECT_EQ(printer.calls[1].color, 0x0000FFu);
    EXPECT_EQ(printer.calls[1].fillStyle, PrintSurface::FillTransparent);
}

TEST(PrintShape, RoundedBoxesAreDrawnInPrinterPixelsWithQuarterInchCorners)
{
    // At 600 dpi one pixel is 1440 / 600 = 2.4 twips, which is how the expected edges are derived.
    RecordingSurface printer(600);
    PrintState state;
    reports::PrintShape(printer, state, Shape(4, 1440, 720));
    ASSERT_EQ(printer.calls.size(), 2);
    // Edges (1000.5 / 2.4, 2000.5 / 2.4) to (2440.5 / 2.4, 2720.5 / 2.4), rounded.
    EXPECT_EQ(printer.calls[1].box.toRect(), QRect(417, 834, 600, 300));
    // The corner size is reported as text: a quarter inch at 600 dpi is 150 pixels each way.
    EXPECT_EQ(printer.calls[1].text, "150x150");
    EXPECT_EQ(printer.calls[1].color, 0x0000FFu);
}

TEST(PrintShape, AShapeFromThePageBottomDownIsLeftOut)
{
    RecordingSurface printer;
    PrintState state;
    ShapeObject below = Shape(2, 500, 500);
    // A top equal to the page's scale height counts as past the bottom, so nothing is drawn.
    below.Top = printer.ScaleHeight();
    reports::PrintShape(printer, state, below);
    EXPECT_TRUE(printer.calls.isEmpty());
    // A shape that starts 10 above the bottom is drawn in full even though it runs past the page.
    below.Top = printer.ScaleHeight() - 10; // starts above, runs past: drawn
    reports::PrintShape(printer, state, below);
    EXPECT_EQ(printer.calls.size(), 2);
}

TEST(PrintLabel, AlignmentMeasuresEachLineInThePrinterFont)
{
    reports::LabelObject label;
    label.Left = 2000;
    label.Top = 1000;
    // The label spans 2000 to 5000, so right alignment ends at 5000 and centring puts each line's
    // centre at 3500.
    label.Width = 3000;
    label.FontSize = 12;
    label.ForeColor = 0xFF;

    {
        RecordingSurface printer;
        PrintState state;
        label.Caption = QStringLiteral("12");
        label.Alignment = 1;
        reports::PrintLabel(printer, state, label);
        ASSERT_EQ(printer.calls.size(), 1);
        EXPECT_NEAR(printer.calls[0].box.right(), 5000, 1e-6);
        EXPECT_EQ(printer.calls[0].color, 0xFFu);
        EXPECT_EQ(printer.calls[0].font.size, 12);
        // After one line the print line stays at the label's top, 1000.
        EXPECT_EQ(state.PrintLineY, 1000);
    }
    {
        RecordingSurface printer;
        PrintState state;
        label.Caption = QStringLiteral("A\r\nBBB");
        label.Alignment = 2;
        reports::PrintLabel(printer, state, label);
        ASSERT_EQ(printer.texts(), QStringList({"A", "BBB"}));
        const QRectF a = printer.calls[0].box, b = printer.calls[1].box;
        EXPECT_NEAR(a.center().x(), 3500, 1e-6);
        EXPECT_NEAR(b.center().x(), 3500, 1e-6);
        // The second line starts where the first one ends, with no gap in between.
        EXPECT_NEAR(b.top(), a.bottom(), 1e-6);
    }
    {
        RecordingSurface printer;
        PrintState state;
        label.Caption = QStringLiteral("\rA");
        reports::PrintLabel(printer, state, label);
        // A lone CR is not a line break, so the caption is printed as a single text.
        EXPECT_EQ(printer.texts(), QStringList({"\rA"}));
    }
}

TEST(PrintLabel, ALabelFromThePageBottomDownIsLeftOut)
{
    RecordingSurface printer;
    PrintState state;
    state.PrinterTopOffset = 500;
    reports::LabelObject label;
    label.Caption = QStringLiteral("low");
    // The top minus the 500 offset lands exactly on the page bottom.
    label.Top = printer.ScaleHeight() + 500;
    reports::PrintLabel(printer, state, label);
    EXPECT_TRUE(printer.calls.isEmpty());
    // The print line still moves to the label's shifted top, the page height, even though nothing
    // was drawn.
    EXPECT_EQ(state.PrintLineY, qint32(printer.ScaleHeight()));
}

TEST(PrintTextBlock, WrapsAtBlanksAndStopsAboveTheBottom)
{
    RecordingSurface printer;
    printer.Font.size = 10;
    const qint32 oneWidth = qint32(printer.TextWidth(QStringLiteral("one")));
    const double line = printer.TextHeight(QStringLiteral("H"));

    // The width fits "one" with 20 to spare but not "one two", so the block wraps at the blank.
    reports::PrintTextBlock(printer, QStringLiteral("one two"), 100, 200, oneWidth + 20, 5000);
    ASSERT_EQ(printer.texts(), QStringList({"one", "two"}));
    EXPECT_EQ(printer.calls[0].box.topLeft(), QPointF(100, 200));
    EXPECT_EQ(printer.calls[1].box.topLeft(), QPointF(100, 200 + line));

    // Paragraphs end at CR LF, and the blanks after one are dropped.
    printer.calls.clear();
    reports::PrintTextBlock(printer, QStringLiteral("a\r\n  b"), 0, 0, 5000, 5000);
    EXPECT_EQ(printer.texts(), QStringList({"a", "b"}));

    // Room for three lines: the fourth would start lower than the bottom
    // less the height of "H".
    printer.calls.clear();
    // The bottom is 3.5 lines down: the third line starts at 2 lines, no lower than the bottom
    // less one line (2.5), while the fourth would start at 3 and is dropped.
    reports::PrintTextBlock(printer, QStringLiteral("one one one one one one"), 0, 0, oneWidth + 20,
                            qint32(3 * line + line / 2));
    EXPECT_EQ(printer.texts(), QStringList({"one", "one", "one"}));

    // A box narrower than one letter prints empty lines until it is full.
    printer.calls.clear();
    printer.CurrentY = 0;
    // Width 1 is narrower than any letter, so no text fits and only the line position moves down.
    reports::PrintTextBlock(printer, QStringLiteral("word"), 0, 0, 1, qint32(4 * line));
    EXPECT_TRUE(printer.texts().isEmpty());
    EXPECT_GE(printer.CurrentY, 3 * line - 1);
}
