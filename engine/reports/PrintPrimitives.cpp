/*
 * Turns page controls into plain print objects and draws them on the print surface in twips.
 * ShapeOf and LabelOf copy a control's twips geometry and formatting, so the print routines read
 * no widgets. PrintShape and PrintLabel place their output using PrintState's PrinterTopOffset,
 * and leave out anything whose top is at or past the printable height. Whole is the shared
 * rounding step: half-even integers clamped to the qint32 range.
 */
#include "engine/reports/PrintPrimitives.h"

#include "engine/recordpage/PageControls.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace reports {

using platform::PrintSurface;

qint32 Whole(double value)
{
    // A non-finite value gives 0, and a value out of range is clamped: 2.5 gives 2, 3.5 gives 4,
    // and 1e12 gives 2147483647.
    if (!std::isfinite(value))
        return 0;
    const double r = platform::RoundHalfEven(value);
    return qint32(std::clamp(r, double(std::numeric_limits<qint32>::min()), double(std::numeric_limits<qint32>::max())));
}

ShapeObject ShapeOf(const engine::ShapeControl &shape)
{
    const QRectF r = engine::TwipsRect(&shape);
    ShapeObject s;
    s.Left = r.left();
    s.Top = r.top();
    s.Width = r.width();
    s.Height = r.height();
    s.BorderWidth = shape.BorderWidth;
    s.BorderStyle = shape.BorderStyle;
    s.BorderColor = shape.BorderColor;
    s.BackColor = shape.BackColor;
    s.FillStyle = shape.FillStyle;
    s.FillColor = shape.FillColor;
    s.Shape = shape.Shape;
    return s;
}

LabelObject LabelOf(const engine::LabelControl &label)
{
    const QRectF r = engine::TwipsRect(&label);
    LabelObject l;
    l.Left = r.left();
    l.Top = r.top();
    l.Width = r.width();
    l.Caption = label.Caption();
    l.Alignment = label.Alignment();
    l.ForeColor = label.ForeColor();
    const QFont font = label.font();
    l.FontName = font.family();
    l.FontSize = font.pointSizeF();
    l.FontBold = font.bold();
    l.FontItalic = font.italic();
    l.FontUnderline = font.underline();
    return l;
}

namespace {

int PenStyleOf(int borderStyle)
{
    // Border styles 0 and 2 to 6 map to surface pen styles; 1 and any other value draw solid.
    switch (borderStyle) {
    case 0: return PrintSurface::Invisible;
    case 2: return PrintSurface::Dash;
    case 3: return PrintSurface::Dot;
    case 4: return PrintSurface::DashDot;
    case 5: return PrintSurface::DashDotDot;
    case 6: return PrintSurface::InsideSolid;
    default: return PrintSurface::Solid;
    }
}

double AlignedX(const PrintSurface &printer, double left, double width, int alignment, const QString &text)
{
    switch (alignment) {
    // Alignment 1 puts the text's right edge on the box's right edge, and 2 centres it. With left
    // 100, width 1000 and text 400 wide, these give 700 and 400.
    case 1: return left + width - printer.TextWidth(text);
    case 2: return left + (width - printer.TextWidth(text)) / 2;
    default: return left;
    }
}

bool IsBlank(QChar c)
{
    // Only a plain space counts as blank; tabs do not.
    return c == u' ';
}

QString DropLeadingBlanks(const QString &text, qsizetype from)
{
    // from is clamped, so a start past the end gives an empty string.
    qsizetype i = std::min(from, text.size());
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return text.mid(i);
}

} // namespace

void PrintShape(PrintSurface &printer, const PrintState &state, const ShapeObject &shape)
{
    const int w = shape.BorderWidth;
    // Half the border width is taken off x and added to y, then rounded: left 500 with width 3
    // gives 498.5, which rounds to 498.
    const double x = Whole(shape.Left - w / 2.0);
    const double y = Whole(shape.Top - state.PrinterTopOffset + w / 2.0);
    if (y >= printer.ScaleHeight())
        return;
    // Dash and dot styles apply only to a one-pixel border; a wider border prints solid.
    printer.DrawStyle = w == 1 ? PenStyleOf(shape.BorderStyle) : PrintSurface::Solid;
    // The pen is twice the border width in printer pixels, expressed in twips: a width of 1 at 15
    // twips per pixel gives 30.
    printer.DrawWidth = Whole(w * printer.TwipsPerPixelX() * 2);

    switch (shape.Shape) {
    // Shapes 2 and 3 are drawn with Circle around the centre of the box: first filled with
    // BackColor, then outlined in BorderColor with the shape's own fill style.
    case 2:
    case 3: {
        const double cx = x + (shape.Width + state.sx) / 2;
        const double cy = y + (shape.Height + state.sx) / 2;
        const double radius = std::max(shape.Width, shape.Height) / 2;
        // The aspect is height over width, with the border added to both: 1000 by 500 with w 1
        // gives 501/1001. A zero sum falls back to 1.
        const double aspect = shape.Width + w != 0 ? (shape.Height + w) / (shape.Width + w) : 1;
        printer.FillStyle = PrintSurface::FillSolid;
        printer.FillColor = shape.BackColor;
        printer.Circle(cx, cy, radius, shape.BackColor, aspect);
        printer.FillStyle = shape.FillStyle;
        printer.FillColor = shape.FillColor;
        printer.Circle(cx, cy, radius, shape.BorderColor, aspect);
        return;
    }
    case 4:
    case 5: {
        // Shapes 4 and 5 are rounded rectangles in device pixels, with corners 360 twips across
        // converted per axis.
        const double tx = printer.TwipsPerPixelX(), ty = printer.TwipsPerPixelY();
        const int left = Whole((x + w / 2.0) / tx);
        const int top = Whole((y + w / 2.0) / ty);
        const int right = Whole((x + shape.Width + w / 2.0) / tx);
        const int bottom = Whole((y + shape.Height + w / 2.0) / ty);
        const int cornerWidth = Whole(360 / tx), cornerHeight = Whole(360 / ty);
        printer.FillStyle = PrintSurface::FillSolid;
        printer.FillColor = shape.BackColor;
        printer.RoundRect(left, top, right, bottom, cornerWidth, cornerHeight);
        printer.FillStyle = shape.FillStyle;
        printer.FillColor = shape.FillColor;
        printer.ForeColor = shape.BorderColor;
        printer.RoundRect(left, top, right, bottom, cornerWidth, cornerHeight);
        return;
    }
    default: {
        // Any other shape is a box from the unrounded left and top, shrunk by sx at the right and
        // sy at the bottom.
        const double left = shape.Left, top = shape.Top - state.PrinterTopOffset;
        const double right = left + shape.Width - state.sx, bottom = top + shape.Height - state.sy;
        printer.FillStyle = PrintSurface::FillSolid;
        printer.FillColor = shape.BackColor;
        printer.Box(left, top, right, bottom, shape.BackColor, true);
        printer.FillStyle = shape.FillStyle;
        printer.FillColor = shape.FillColor;
        printer.Box(left, top, right, bottom, shape.BorderColor, false);
        return;
    }
    }
}

void PrintLabel(PrintSurface &printer, PrintState &state, const LabelObject &label)
{
    printer.Font.size = label.FontSize;
    printer.Font.name = label.FontName;
    printer.Font.italic = label.FontItalic;
    printer.Font.bold = label.FontBold;
    printer.Font.underline = label.FontUnderline;
    printer.Font.charset = state.UiCharset;
    // PrintLineY is stored in state before the height check, so it is updated even when the label
    // is left out.
    state.PrintLineY = Whole(label.Top - state.PrinterTopOffset);
    if (state.PrintLineY >= printer.ScaleHeight())
        return;
    printer.CurrentY = state.PrintLineY;
    printer.ForeColor = label.ForeColor;
    const QString &caption = label.Caption;
    printer.CurrentX = AlignedX(printer, label.Left, label.Width, label.Alignment, caption);
    // A caption with no CR after its first character prints as one line.
    if (caption.indexOf(u'\r') <= 0) {
        printer.Print(caption);
        return;
    }
    QString line;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        const bool last = i == caption.size() - 1;
        // Each CR ends a line, each LF is dropped, and the final character closes the last line.
        // Each line is aligned by its own width.
        if (c == u'\r' || last) {
            if (last && c != u'\r' && c != u'\n')
                line += c;
            printer.CurrentX = AlignedX(printer, label.Left, label.Width, label.Alignment, line);
            printer.Print(line);
            line.clear();
        } else if (c != u'\n') {
            line += c;
        }
    }
}

void PrintTextBlock(PrintSurface &printer, const QString &text, qint32 x, qint32 y, qint32 width, qint32 height)
{
    QString rest = text;
    printer.CurrentY = y;
    // b is the position of the last blank seen, and 0 when there is none.
    qsizetype p = 0; // counted from 1, as the characters
    qsizetype b = 0;
    const double bottom = double(y) + height - printer.TextHeight(QStringLiteral("H"));
    while (p < rest.size()) {
        printer.CurrentX = x;
        ++p;
        // A CRLF prints the text before it; printing restarts after it, and spaces that open the
        // next line are dropped.
        if (rest.mid(p - 1, 2) == QLatin1String("\r\n")) {
            printer.Print(rest.left(p - 1));
            rest = DropLeadingBlanks(rest, p + 1);
            p = b = 0;
        } else if (IsBlank(rest[p - 1])) {
            b = p;
        }
        // When the text taken so far is wider than width, the line breaks at the last blank, or
        // else before the current character. If "ab cd" fits and "ab cde" does not, b is 3: "ab"
        // is printed and the text continues at "cde".
        if (p > 0 && printer.TextWidth(rest.left(p)) > width) {
            if (b != 0)
                p = b;
            printer.Print(rest.left(p - 1));
            rest = DropLeadingBlanks(rest, p - 1);
            p = b = 0;
        }
        // Printing stops once the current line passes bottom, which is y plus height less the
        // height of one line of "H".
        if (printer.CurrentY > bottom)
            return;
    }
    // The text still left when the loop ends goes out as the last line, with no width check.
    if (!rest.isEmpty()) {
        printer.CurrentX = x;
        printer.Print(rest);
    }
}

} // namespace reports
