/*
 * Prints a record page's controls onto the printer, one printer page for each page number from
 * PrintPageFrom to PrintPageTo. Each page is drawn in layers: the background picture, squares,
 * lines, pictures, labels, flow pictures and labels, fields, combos, memos, then check boxes, so
 * later layers cover earlier ones. Positions come in twips from the screen controls.
 * PrinterTopOffset is subtracted from each top, and objects starting below the printable height
 * are skipped. Text controls leave PrintLineY set in the shared PrintState, and PageBeingDrawn is
 * restored when printing ends.
 */
#include "engine/reports/RecordPrinting.h"

#include "engine/recordpage/Form2.h"
#include "engine/reports/ControlImages.h"
#include "platform/RuntimeError.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"

#include <QFontMetricsF>

namespace reports {

using engine::Form2;
using platform::PrintSurface;

// Characters are added until the width first exceeds the limit, and the character that crossed the
// limit is kept. For example, with a limit of 100 and widths A = 40, AB = 80 and ABC = 120, the
// result is "ABC". Empty text gives an empty string.
QString FitText(const QString &text, double limit, const std::function<double(const QString &)> &width)
{
    QString s;
    for (const QChar c : text) {
        s += c;
        if (width(s) > limit)
            break;
    }
    return s;
}

namespace {

template <typename T>
T Entry(const std::vector<T> &table, int i)
{
    // An out-of-range index gives a default value, for example 0 for int.
    return i >= 0 && size_t(i) < table.size() ? table[size_t(i)] : T{};
}

bool Selected(const std::vector<int> &print, const std::vector<int> &pages, int i, int page)
{
    const int on = Entry(pages, i);
    // An object prints when its print flag is 1 and it sits on this page, or on page -1, which
    // stands for every page. An index beyond either table never prints.
    return Entry(print, i) == 1 && (on == page || on == -1);
}

// Text widths on the record page, in twips.
std::function<double(const QString &)> ScreenWidth(const QFont &font)
{
    // The metrics are captured by value, so the returned function stays usable after the font goes
    // away.
    return [metrics = QFontMetricsF(font)](const QString &text) {
        return platform::PixelsToTwips(metrics.horizontalAdvance(text));
    };
}

void UsePrinterFont(PrintSurface &printer, const QFont &shown, int charset)
{
    printer.Font.name = shown.family();
    // The printed size is half a point smaller than the screen font, and underline is always off.
    printer.Font.size = shown.pointSizeF() - 0.5;
    printer.Font.bold = shown.bold();
    printer.Font.italic = shown.italic();
    printer.Font.underline = false;
    printer.Font.charset = charset;
}

// A picture of the page drawn stretched into its box in printer pixels;
// one that cannot be drawn is left out and the page goes on.
void PrintPicture(PrintSurface &printer, const PrintState &state, const QImage &picture, const QRectF &r)
{
    // The test uses the shifted top, so a picture starting at or below the printable height is
    // skipped.
    if (r.top() - state.PrinterTopOffset >= printer.ScaleHeight())
        return;
    const double tx = printer.TwipsPerPixelX(), ty = printer.TwipsPerPixelY();
    try {
        // Twips are divided by the printer's twips per pixel and rounded, so the picture is
        // stretched into its box in printer pixels.
        PaintMirrored(printer, picture, Whole(r.left() / tx), Whole((r.top() - state.PrinterTopOffset) / ty),
                      Whole(r.width() / tx), Whole(r.height() / ty));
    } catch (const platform::RuntimeError &e) {
        // Only invalid-picture errors are swallowed. Any other runtime error stops the printing.
        if (e.number() != platform::ErrInvalidPicture)
            throw;
    }
}

void PrintFrameImage(PrintSurface &printer, const PrintState &state, const controls::MyFrame &frame)
{
    const QRectF r = engine::TwipsRect(&frame);
    const QImage &image = frame.Image();
    // A frame without an image draws nothing.
    if (!image.isNull())
        printer.PaintPicture(image, r.left(), r.top() - state.PrinterTopOffset);
}

void PrintField(Form2 &form, PrintSurface &printer, PrintState &state, int i)
{
    const engine::TextBoxControl *box = form.Nameing.at(i);
    if (!box)
        return;
    const engine::FormState &F = form.state();
    const recordstore::AppTables &T = form.tables();
    const QRectF r = engine::TwipsRect(box);
    const double off = state.PrinterTopOffset;
    printer.FillColor = box->BackColor();
    printer.FillStyle = PrintSurface::FillSolid;
    // The text starts 2 screen pixels down, for example 30 twips at 15 twips per pixel. A field
    // whose frame has border style 0 uses no inset.
    double inset = Whole(2 * state.sx);
    const controls::MyFrame *frame = form.FieldShape.at(i);
    // A field with a frame (FrameOnTable -1) prints the frame's image in place of a filled box.
    if (Entry(F.Fields.FrameOnTable, i) == -1 && frame) {
        if (engine::TwipsRect(frame).top() < printer.ScaleHeight()) {
            if (frame->BorderStyle() == 0)
                inset = 0;
            PrintFrameImage(printer, state, *frame);
        }
    } else if (r.top() < printer.ScaleHeight()) {
        printer.DrawStyle = PrintSurface::Solid;
        // The filled box is one screen pixel smaller on the right and bottom than the control.
        printer.Box(r.left(), r.top() - off, r.left() + r.width() - state.sx, r.top() - off + r.height() - state.sy,
                    box->BackColor(), true);
    }
    printer.ForeColor = box->ForeColor();
    UsePrinterFont(printer, box->font(), state.UiCharset);
    const auto shownWidth = ScreenWidth(box->font());
    const QString text = box->text();
    // Widths are measured with the screen font, and room for one "W" is left at the right edge.
    QString s = FitText(text, r.width() - shownWidth(QStringLiteral("W")), shownWidth);
    state.PrintLineY = Whole(inset + r.top() - off);
    // The field is skipped, box aside, when its bottom would pass the printable height.
    if (!(r.height() + state.PrintLineY < printer.ScaleHeight()))
        return;
    printer.CurrentY = state.PrintLineY;
    // Alignment is placed using the printer's own text width, not the screen width used for
    // fitting.
    const int alignment = box->alignment() & Qt::AlignRight ? 1 : box->alignment() & Qt::AlignHCenter ? 2 : 0;
    if (alignment == 1)
        printer.CurrentX = r.left() + r.width() - printer.TextWidth(s);
    else if (alignment == 2)
        printer.CurrentX = r.left() + (r.width() - printer.TextWidth(s)) / 2;
    else
        printer.CurrentX = r.left();
    // With ShowZeroValues 0, a value of "0", or 0 with two decimals in the tables' separator (such
    // as "0,00" when the separator is a comma), prints blank. The box is still drawn.
    const QString zeroWithDecimals = QStringLiteral("0") + T.DecimalSeparator + QStringLiteral("00");
    if (T.ShowZeroValues == 0 && (text == QLatin1String("0") || text == zeroWithDecimals))
        s.clear();
    printer.Print(s, false);
}

void PrintCombo(Form2 &form, PrintSurface &printer, PrintState &state, int i)
{
    const controls::ComboBorder *combo = form.Cb.at(i);
    if (!combo)
        return;
    const QRectF r = engine::TwipsRect(combo);
    const double off = state.PrinterTopOffset;
    printer.FillColor = combo->BackColor();
    printer.FillStyle = PrintSurface::FillSolid;
    printer.DrawStyle = PrintSurface::Solid;
    if (r.top() < printer.ScaleHeight()) {
        const controls::MyFrame *frame = form.ComboShape.at(i);
        // A combo without a frame, or whose frame has border style 0, gets a plain filled box.
        if (!frame || frame->BorderStyle() == 0)
            printer.Box(r.left(), r.top() - off, r.left() + r.width() - state.sx,
                        r.top() - off + r.height() - state.sy, combo->BackColor(), true);
        else
            PrintFrameImage(printer, state, *frame);
    }
    // The text is placed 3 screen pixels in from the combo's top and left.
    state.PrintLineY = Whole(r.top() + 3 * state.sy - off);
    if (!(r.height() + state.PrintLineY < printer.ScaleHeight()))
        return;
    printer.CurrentY = state.PrintLineY;
    printer.CurrentX = r.left() + 3 * state.sx;
    printer.ForeColor = combo->ForeColor();
    QFont shown(combo->FontName());
    // A font size of 0 or less falls back to 9 points.
    shown.setPointSizeF(combo->FontSize() > 0 ? combo->FontSize() : 9);
    shown.setBold(combo->FontBold());
    shown.setItalic(combo->FontItalic());
    UsePrinterFont(printer, shown, state.UiCharset);
    // Combo text uses the full width, with no "W" margin as fields have.
    const QString s = FitText(combo->Text(), r.width(), ScreenWidth(shown));
    if (printer.CurrentY < printer.ScaleHeight())
        printer.Print(s, false);
}

void PrintMemo(Form2 &form, PrintSurface &printer, PrintState &state, int i)
{
    const engine::MemoControl *memo = form.Notes.at(i);
    if (!memo)
        return;
    const engine::FormState &F = form.state();
    const QRectF r = engine::TwipsRect(memo);
    const double off = state.PrinterTopOffset;
    printer.FillColor = memo->BackColor();
    printer.FillStyle = PrintSurface::FillSolid;
    const controls::MyFrame *frame = form.noteShape.at(i);
    if (Entry(F.Memos.FrameOnTable, i) == -1 && frame) {
        if (engine::TwipsRect(frame).top() < printer.ScaleHeight())
            PrintFrameImage(printer, state, *frame);
    } else if (r.top() < printer.ScaleHeight()) {
        printer.DrawStyle = PrintSurface::Solid;
        printer.Box(r.left(), r.top() - off, r.left() + r.width() - state.sx, r.top() - off + r.height() - state.sy,
                    memo->BackColor(), true);
    }
    // For memos, PrintLineY is the memo's bottom edge. The memo's text is printed only when that
    // bottom lies within the printable height.
    state.PrintLineY = Whole(r.top() + r.height() - off);
    if (!(state.PrintLineY < printer.ScaleHeight()))
        return;
    printer.ForeColor = memo->ForeColor();
    UsePrinterFont(printer, memo->font(), state.UiCharset);
    QString text = memo->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    PrintTextBlock(printer, text, Whole(r.left()), Whole(r.top() - off), Whole(r.width()), Whole(r.height()));
}

void PrintCheck(Form2 &form, PrintSurface &printer, PrintState &state, int i)
{
    const controls::OptionBox *check = form.CheckBox.at(i);
    if (!check)
        return;
    const QRectF r = engine::TwipsRect(check);
    // No height check is made here, so a check box is drawn wherever it falls. Magenta in its
    // picture is made transparent.
    PrintControlImage(printer, WithMagentaTransparent(check->Picture()), Whole(r.left()),
                      Whole(r.top() - state.PrinterTopOffset));
}

void PrintBackground(Form2 &form, PrintSurface &printer, const PrintState &state)
{
    // The background is printed only when PageScaleMode is positive.
    if (form.state().PageScaleMode <= 0)
        return;
    QImage picture = form.Picture1->BackgroundPicture();
    if (picture.isNull())
        return;
    // In portrait (orientation 1), the picture is cropped to the printable area in screen pixels.
    // For example, 11520 twips at 15 twips per pixel gives 768 pixels.
    if (printer.Orientation() == 1)
        picture = picture.copy(0, 0, int(printer.ScaleWidth() / state.sx), int(printer.ScaleHeight() / state.sy));
    printer.PaintPicture(picture, 0, 0);
}

// Puts the page counter back however the printing ends.
struct PageCounterGuard {
    PrintState &state;
    int saved;
    // The destructor also runs when a rethrown error leaves the page loop.
    ~PageCounterGuard() { state.PageBeingDrawn = saved; }
};

} // namespace

void PrintRecord(Form2 &form, PrintSurface &printer, PrintState &state)
{
    const engine::FormState &F = form.state();
    const recordstore::AppTables &T = form.tables();
    const recordstore::PageState &P = form.pageState();
    // sx and sy are the screen's twips per pixel, used for the one-pixel and three-pixel
    // adjustments.
    state.sx = platform::TwipsPerPixel();
    state.sy = platform::TwipsPerPixel();
    state.UiCharset = F.UiCharset;
    printer.DrawMode = 13;
    // Half the difference between the sheet and the printable height. For example, a 16838-twip
    // sheet with 16000 twips printable gives 419.
    state.PrinterTopOffset = Whole((printer.SheetHeight() - printer.ScaleHeight()) / 2);
    const double off = state.PrinterTopOffset;
    const PageCounterGuard guard{state, state.PageBeingDrawn};
    for (int p = state.PrintPageFrom; p <= state.PrintPageTo; ++p) {
        state.PageBeingDrawn = p;
        printer.Print(QString());
        printer.CurrentX = 0;
        printer.CurrentY = 0;
        PrintBackground(form, printer, state);

        // Squares, lines, pictures and check boxes are counted from index 0. Fields, combos, memos
        // and flow objects start at 1, and labels start at 2.
        for (int i = 0; i <= F.SquareCount; ++i)
            if (Selected(F.Squares.PrintTable, F.SquarePage, i, p))
                if (const engine::ShapeControl *shape = form.BOXes.at(i))
                    PrintShape(printer, state, ShapeOf(*shape));

        // Lines are drawn one unit wide, solid and unfilled. Only lines whose shifted start lies
        // above the printable height are drawn.
        printer.FillStyle = PrintSurface::FillTransparent;
        printer.DrawWidth = 1;
        printer.DrawStyle = PrintSurface::Solid;
        for (int i = 0; i <= F.LineCount; ++i)
            if (Selected(F.Lines.PrintTable, F.LinePage, i, p))
                if (const engine::LineControl *line = form.LineXY.at(i); line && line->Y1() - off < printer.ScaleHeight())
                    printer.Line(line->X1(), line->Y1() - off, line->X2(), line->Y2() - off, line->BorderColor());

        for (int i = 0; i <= T.PictureCount; ++i)
            if (Selected(F.Pictures.PrintTable, T.PicturePage, i, p))
                if (const engine::ImageControl *picture = form.Pixbox.at(i))
                    PrintPicture(printer, state, picture->Picture(), engine::TwipsRect(picture));

        // The caption of label 1 is emptied on the form itself. That label is never printed, since
        // the label loop starts at 2.
        if (engine::LabelControl *help = form.Title.at(1))
            help->setCaption(QString());
        printer.FontTransparent = true;
        printer.Font.charset = F.UiCharset;
        // Pages 0 and 1 always end with a new printer page, whatever SinglePagePrint held.
        if (p == 0 || p == 1)
            state.SinglePagePrint = 0;

        for (int i = 2; i <= T.LabelCount; ++i)
            if (Selected(F.Labels.PrintTable, T.LabelPage, i, p))
                if (const engine::LabelControl *label = form.Title.at(i))
                    PrintLabel(printer, state, LabelOf(*label));

        // Flow pictures and labels are chosen by the page shown on screen, not by p. Those on the
        // shown page print in every pass of the loop.
        for (int i = 1; i <= P.FlowPictureCount; ++i)
            if (Entry(P.FlowPicturePage, i) == P.PageShown)
                if (const engine::ImageControl *picture = form.VFieldsPics.at(i))
                    PrintPicture(printer, state, picture->Picture(), engine::TwipsRect(picture));
        for (int i = 1; i <= P.FlowLabelCount; ++i)
            if (Entry(P.FlowLabelPage, i) == P.PageShown)
                if (const engine::LabelControl *label = form.VFieldsLabs.at(i))
                    PrintLabel(printer, state, LabelOf(*label));

        for (int i = 1; i <= T.FieldCount; ++i)
            if (Selected(F.Fields.PrintTable, T.FieldPage, i, p))
                PrintField(form, printer, state, i);
        for (int i = 1; i <= T.ComboCount; ++i)
            if (Selected(F.Combos.PrintTable, T.ComboPage, i, p))
                PrintCombo(form, printer, state, i);
        for (int i = 1; i <= T.MemoCount; ++i)
            if (Selected(F.Memos.PrintTable, T.MemoPage, i, p))
                PrintMemo(form, printer, state, i);
        for (int i = 0; i <= T.CheckCount; ++i)
            if (Selected(F.Checks.PrintTable, T.CheckPage, i, p))
                PrintCheck(form, printer, state, i);

        // With SinglePagePrint at 1, later pages print onto the same printer page.
        if (state.SinglePagePrint == 0)
            printer.NewPage();
    }
}

} // namespace reports
