/*
 * Draws a composed report page onto a print surface: squares first, then lines, then pictures,
 * then the labels and check-box pictures, so each later kind stands over the earlier ones. Each
 * page's parts are read from the ReportPage vectors in order, and PrintState carries the
 * single-page flag and the top offset between calls. Labels are positioned in twips with the
 * printer's CurrentX and CurrentY, and are either cut into several lines at carriage returns or
 * printed as one line.
 */
#include "engine/reports/ReportPrinting.h"

#include "engine/reports/ControlImages.h"
#include "platform/RuntimeError.h"

namespace reports {

using platform::PrintSurface;

namespace {

// Alignment 1 is right, 2 is centred, anything else is left; e.g. Left 1000, Width 2000 and a text
// 800 wide give 2200 right-aligned and 1600 centred.
double AlignedLeft(const ReportLabelEntry &label, double textWidth)
{
    switch (label.Alignment) {
    case 1:
        return label.Left + label.Width - textWidth;
    case 2:
        return label.Left + (label.Width - textWidth) / 2;
    default:
        return label.Left;
    }
}

// Each layout square is copied field by field into a ShapeObject and drawn by PrintShape with the
// shared print state.
void PrintShapes(const ReportPage &page, PrintSurface &printer, const PrintState &state)
{
    for (const definition::ReportShape &s : page.Shapes) {
        ShapeObject shape;
        shape.Left = s.Left;
        shape.Top = s.Top;
        shape.Width = s.Width;
        shape.Height = s.Height;
        shape.BorderWidth = s.BorderWidth;
        shape.BorderStyle = s.BorderStyle;
        shape.BorderColor = platform::ColorNumber(s.BorderColor);
        shape.BackColor = 0xFFFFFF; // the page's squares are opaque white behind their fill
        shape.FillStyle = s.FillStyle;
        shape.FillColor = platform::ColorNumber(s.FillColor);
        shape.Shape = s.Shape;
        PrintShape(printer, state, shape);
    }
}

// The border box reaches one screen pixel outside the picture on the left and top and two pixels
// past its width and height on the right and bottom, with the pixel size given in twips by the
// context.
void PrintPictures(const ReportPage &page, PrintSurface &printer, const ReportPrintContext &context)
{
    const double sx = context.ScreenTwipsX, sy = context.ScreenTwipsY;
    for (const ReportPictureEntry &p : page.Pictures) {
        if (!p.Visible || p.Picture.isNull())
            continue; // an empty placeholder is an invalid picture: passed over
        try {
            if (p.BorderStyle == 1)
                printer.Box(p.Left - sx, p.Top - sy, p.Left + p.Width + 2 * sx, p.Top + p.Height + 2 * sy, 0, true);
            printer.PaintPicture(p.Picture, p.Left, p.Top, p.Width, p.Height);
        } catch (const platform::RuntimeError &e) {
            // Only the invalid-picture error is swallowed, so that picture is left out; any other
            // printer error passes on to Printreport's caller.
            if (e.number() != platform::ErrInvalidPicture)
                throw;
        }
    }
}

// Lines of a caption that holds carriage returns: each aligned by itself,
// cut where it grows wider than the label, until one starts near the
// label's bottom edge.
void PrintLines(PrintSurface &printer, const ReportLabelEntry &label, double letterHeight)
{
    // A line is printed at each carriage return and at the caption's end; line feeds are dropped.
    // E.g. "AB\rCD" prints "AB", then "CD", with the final D added without a width check.
    const QString &caption = label.Caption;
    QString line;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        const bool last = i == caption.size() - 1;
        if (c == u'\r' || last) {
            if (last && c != u'\r' && c != u'\n')
                line += c;
            printer.CurrentX = AlignedLeft(label, printer.TextWidth(line));
            printer.Print(line);
            line.clear();
            // The letter's height is screen pixels taken off twips, as the
            // page has always measured it.
            if (!(printer.CurrentY < label.Top + label.Height - letterHeight / 2))
                return;
        } else if (c != u'\n' && !(printer.TextWidth(line) > label.Width)) {
            line += c;
        }
    }
}

void PrintOneLine(PrintSurface &printer, const ReportLabelEntry &label)
{
    // A label with LabelSource -1 prints its whole caption; any other is cut after the first
    // character whose addition brings the text to the label's width.
    const QString &caption = label.Caption;
    QString line;
    if (label.LabelSource == -1) {
        line = caption;
    } else {
        for (const QChar c : caption) {
            line += c;
            if (printer.TextWidth(line) >= label.Width)
                break;
        }
    }
    // The start is aligned by the whole caption's width, not by the width of the line that is
    // printed.
    printer.CurrentX = AlignedLeft(label, printer.TextWidth(caption));
    printer.Print(line);
}

void PrintLabels(const ReportPage &page, PrintSurface &printer, const PrintState &state,
                 const ReportPrintContext &context)
{
    // Labels are indexed from 1 to LabelCount, the same numbering the check-box picture callback
    // receives.
    for (int i = 1; i <= page.LabelCount(); ++i) {
        const ReportLabelEntry &label = page.Labels[size_t(i)];
        if (!label.Visible)
            continue;
        // A label tagged "x" prints the check box picture instead of its text, at whole twips and
        // raised by PrinterTopOffset.
        if (label.Tag == QLatin1String("x")) {
            const QImage picture = context.CheckPicture ? context.CheckPicture(i) : QImage();
            PrintControlImage(printer, picture, Whole(label.Left), Whole(label.Top - state.PrinterTopOffset));
            continue;
        }
        printer.CurrentY = label.Top;
        printer.CurrentX = label.Left;
        printer.ForeColor = label.ForeColor;
        printer.Font = label.Font;
        printer.Font.charset = context.UiCharset;
        double letterHeight = 0;
        // Without a screen measure the letter height stays 0, so multi-line captions run until a
        // line begins at or past the label's bottom edge.
        if (context.ScreenMeasure)
            letterHeight = context.ScreenMeasure(label.Font, QStringLiteral("A")).height() / context.ScreenTwipsY;
        // A carriage return at position 0 alone does not count: such a caption goes the one-line
        // way.
        if (label.Caption.indexOf(u'\r') > 0)
            PrintLines(printer, label, letterHeight);
        else
            PrintOneLine(printer, label);
    }
}

} // namespace

void Printreport(const ReportPage &page, PrintSurface &printer, PrintState &state, const ReportPrintContext &context)
{
    // The surface gets an empty print before the state is reset and anything is drawn.
    printer.Print(QString());
    state.PrinterTopOffset = 0;
    // Language codes above 5 print every part of the page in the interface's character set; labels
    // set it themselves regardless.
    if (context.LanguageCode > 5)
        printer.Font.charset = context.UiCharset;
    PrintShapes(page, printer, state);
    for (const definition::ReportLine &line : page.Lines)
        printer.Line(line.X1, line.Y1, line.X2, line.Y2, platform::ColorNumber(line.Color));
    PrintPictures(page, printer, context);
    // Transparent text keeps the labels from painting their background over the squares, lines and
    // pictures already drawn.
    printer.FontTransparent = true;
    PrintLabels(page, printer, state, context);
    // With SinglePagePrint at 1 the caller ends the document instead, so no blank page follows the
    // one printed.
    if (state.SinglePagePrint != 1)
        printer.NewPage();
}

} // namespace reports
