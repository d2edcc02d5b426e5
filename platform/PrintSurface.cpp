/*
 * Carries out the drawing calls shared by every print surface, plus a surface that records its
 * drawing for tests. Each public drawing call first runs prepare, which opens the document on the
 * first call or starts a page that NewPage left pending. It then hands the device work to the
 * virtual draw methods and moves CurrentX and CurrentY. m_open and m_pagePending are the only
 * document state, and EndDoc and KillDoc clear both. RecordingSurface implements the device
 * methods by appending one Call per drawing, stamped with its page and the drawing state in force.
 * It measures text with Qt font metrics at its own resolution and can throw a printer error at a
 * chosen call.
 */
#include "platform/PrintSurface.h"

#include "platform/RuntimeError.h"
#include "platform/Units.h"

#include <QFontMetricsF>

#include <algorithm>

namespace platform {

QFont ToQFont(const PrintFont &font)
{
    QFont f(font.name);
    // Qt needs a positive point size, so a size of 0 or below is drawn at 1 point.
    f.setPointSizeF(std::max(font.size, 1.0));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

void PrintSurface::prepare()
{
    // The first drawing call only begins the document, because beginning it also gives the first
    // page. m_open is set after beginDocument returns, so if beginDocument throws, the next
    // drawing call tries again.
    if (!m_open) {
        beginDocument();
        m_open = true;
        m_pagePending = false;
    } else if (m_pagePending) {
        // The flag is cleared before startPage, so a startPage that throws leaves no page pending.
        m_pagePending = false;
        startPage();
    }
}

void PrintSurface::Print(const QString &text, bool lineEnd)
{
    prepare();
    // Measured before drawing. Empty text draws nothing but still moves the current point: with
    // lineEnd it goes down one line height of Font.
    const QSizeF size = measure(Font, text);
    if (!text.isEmpty())
        drawText(CurrentX, CurrentY, text);
    if (lineEnd) {
        CurrentX = 0;
        CurrentY += size.height();
    } else {
        CurrentX += size.width();
    }
}

void PrintSurface::Line(double x1, double y1, double x2, double y2, ColorNumber color)
{
    prepare();
    drawLine(x1, y1, x2, y2, color);
    // The current point ends at the second end, so a following call can go on from there.
    CurrentX = x2;
    CurrentY = y2;
}

void PrintSurface::Box(double x1, double y1, double x2, double y2, ColorNumber color, bool filled)
{
    prepare();
    // normalized accepts the corners in any order. (100,50)-(10,5) becomes the box at (10,5), 90
    // wide and 45 high, while the current point still goes to (10,5), the second corner as given.
    drawBox(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), color, filled);
    CurrentX = x2;
    CurrentY = y2;
}

void PrintSurface::Circle(double cx, double cy, double radius, ColorNumber color, double aspect)
{
    prepare();
    double rx = radius, ry = radius;
    // Only one radius is shortened. With radius 200, aspect 0.5 gives rx 200 and ry 100, and
    // aspect 2 gives rx 100 and ry 200.
    if (aspect < 1)
        ry = radius * aspect;
    else if (aspect > 1)
        rx = radius / aspect;
    drawEllipse(cx, cy, rx, ry, color);
    CurrentX = cx;
    CurrentY = cy;
}

void PrintSurface::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    prepare();
    // The corners stay in device pixels for the device to convert, and the current point does not
    // move.
    drawRoundRect(QRect(QPoint(left, top), QPoint(right, bottom)).normalized(), cornerWidth, cornerHeight);
}

void PrintSurface::PaintPicture(const QImage &picture, double x, double y, double width, double height)
{
    // Thrown before prepare, so a null picture neither opens the document nor starts a pending
    // page.
    if (picture.isNull())
        throw RuntimeError(ErrInvalidPicture, QStringLiteral("invalid picture"));
    const double tpp = TwipsPerPixel();
    // Each picture pixel counts as TwipsPerPixel() twips. Only the negative side is replaced; the
    // other keeps its given size.
    if (width < 0)
        width = picture.width() * tpp;
    if (height < 0)
        height = picture.height() * tpp;
    prepare();
    drawPicture(picture, QRectF(x, y, width, height));
}

void PrintSurface::PaintDevicePicture(const QImage &picture, const QRect &pixels)
{
    if (picture.isNull())
        throw RuntimeError(ErrInvalidPicture, QStringLiteral("invalid picture"));
    prepare();
    // The pixel box becomes twips at the device's own twips per pixel, so the picture covers
    // exactly those device pixels.
    drawPicture(picture, QRectF(pixels.x() * TwipsPerPixelX(), pixels.y() * TwipsPerPixelY(),
                                pixels.width() * TwipsPerPixelX(), pixels.height() * TwipsPerPixelY()));
}

void PrintSurface::NewPage()
{
    // prepare runs first, so NewPage on a fresh surface opens the document and the next drawing
    // lands on page 2. Two NewPage calls in a row start the first pending page, which leaves a
    // blank page.
    prepare();
    m_pagePending = true;
    CurrentX = 0;
    CurrentY = 0;
}

bool PrintSurface::EndDoc()
{
    CurrentX = 0;
    CurrentY = 0;
    // With no document open, nothing is sent and the result is true, so a second EndDoc does not
    // send again.
    if (!m_open)
        return true;
    // The flags are cleared before endDocument, so the surface is closed even when sending fails
    // or throws.
    m_open = false;
    m_pagePending = false;
    return endDocument();
}

void PrintSurface::KillDoc()
{
    CurrentX = 0;
    CurrentY = 0;
    // Like EndDoc, this does nothing to the device when no document is open.
    if (!m_open)
        return;
    m_open = false;
    m_pagePending = false;
    abortDocument();
}

// The recording double.

RecordingSurface::RecordingSurface(int dpi, double sheetWidth, double sheetHeight, double margin)
    : m_dpi(dpi), m_sheet(sheetWidth, sheetHeight), m_margin(margin), m_device(printers.value(0))
{
}

QList<RecordingSurface::Call> RecordingSurface::on(int page) const
{
    QList<Call> result;
    // Calls keep the order they were drawn in; pages count from 1.
    for (const Call &c : calls)
        if (c.page == page)
            result.append(c);
    return result;
}

QStringList RecordingSurface::texts() const
{
    QStringList result;
    for (const Call &c : calls)
        if (c.what == QLatin1String("text"))
            result.append(c.text);
    return result;
}

double RecordingSurface::ScaleWidth() const
{
    // Landscape (2) swaps the sheet's sides, and the margin comes off both edges. A 12240 by 15840
    // sheet with margin 360 gives 11520 portrait and 15840 - 720 = 15120 landscape.
    const double w = m_orientation == 2 ? m_sheet.height() : m_sheet.width();
    return w - 2 * m_margin;
}

double RecordingSurface::ScaleHeight() const
{
    const double h = m_orientation == 2 ? m_sheet.width() : m_sheet.height();
    return h - 2 * m_margin;
}

bool RecordingSurface::SelectPrinter(const QString &name)
{
    // An unknown name leaves m_device as it was.
    if (!printers.contains(name))
        return false;
    m_device = name;
    return true;
}

bool RecordingSurface::SetPaperSize(int code)
{
    // Codes outside 1 to 41 are refused. When acceptedPaper is empty, any code in that range
    // passes; otherwise the code must be listed.
    if (code < 1 || code > 41 || (!acceptedPaper.isEmpty() && !acceptedPaper.contains(code)))
        return false;
    m_paper = code;
    return true;
}

void RecordingSurface::SetCustomPaper(double widthTwips, double heightTwips)
{
    // Code 0 marks a size of the surface's own, and ScaleWidth and ScaleHeight follow the new
    // sheet.
    m_paper = 0;
    m_sheet = QSizeF(widthTwips, heightTwips);
}

bool RecordingSurface::SetDuplex(int duplex)
{
    // Simplex (1) is always accepted. Any other value is accepted only when duplexCapable is set,
    // and is not range-checked.
    if (!duplexCapable && duplex != 1)
        return false;
    m_duplex = duplex;
    return true;
}

QSizeF RecordingSurface::measure(const PrintFont &font, const QString &text) const
{
    // A 1x1 image given the dots per metre of m_dpi yields font metrics at printer resolution: 600
    // dpi is 600 / 0.0254, about 23622 dots per metre.
    QImage device(1, 1, QImage::Format_RGB32);
    const int perMetre = qRound(m_dpi / 0.0254);
    device.setDotsPerMeterX(perMetre);
    device.setDotsPerMeterY(perMetre);
    const QFontMetricsF metrics(ToQFont(font), &device);
    // Pixels become twips at 1440 / dpi, which is 2.4 twips per pixel at 600 dpi.
    const double twips = 1440.0 / m_dpi;
    return QSizeF(metrics.horizontalAdvance(text) * twips, metrics.height() * twips);
}

void RecordingSurface::record(Call call)
{
    // m_drawn counts every drawing call since construction and is never reset. With failAt 3, the
    // third call and every later one throw without being recorded.
    ++m_drawn;
    if (failAt > 0 && m_drawn >= failAt)
        throw RuntimeError(ErrPrinterError, QStringLiteral("printer error"));
    // The state is copied at drawing time, so later changes to DrawWidth, Font or the fill do not
    // alter calls already recorded.
    call.page = pages;
    call.penWidth = DrawWidth;
    call.penStyle = DrawStyle;
    call.fillStyle = FillStyle;
    call.fillColor = FillColor;
    call.font = Font;
    calls.append(std::move(call));
}

void RecordingSurface::beginDocument()
{
    // Fails when the first drawing would reach failAt, so failAt 1 makes beginning the document
    // itself throw. pages restarts at 1 for each document.
    if (failAt > 0 && m_drawn + 1 >= failAt)
        throw RuntimeError(ErrPrinterError, QStringLiteral("printer error"));
    pages = 1;
}

void RecordingSurface::startPage()
{
    // Counts the page begun when drawing follows NewPage.
    ++pages;
}

bool RecordingSurface::endDocument()
{
    ++documents;
    return true;
}

void RecordingSurface::abortDocument()
{
    ++aborted;
}

void RecordingSurface::drawText(double x, double y, const QString &text)
{
    Call c;
    c.what = QStringLiteral("text");
    // The box's top-left is the current point and its size is the measured text.
    c.box = QRectF(QPointF(x, y), measure(Font, text));
    c.text = text;
    c.color = ForeColor;
    record(c);
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2, ColorNumber color)
{
    Call c;
    c.what = QStringLiteral("line");
    c.box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    c.color = color;
    record(c);
}

void RecordingSurface::drawBox(const QRectF &box, ColorNumber color, bool filled)
{
    Call c;
    c.what = QStringLiteral("box");
    c.box = box;
    c.color = color;
    c.filled = filled;
    record(c);
}

void RecordingSurface::drawEllipse(double cx, double cy, double rx, double ry, ColorNumber color)
{
    Call c;
    c.what = QStringLiteral("ellipse");
    c.box = QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry);
    c.color = color;
    record(c);
}

void RecordingSurface::drawRoundRect(const QRect &pixels, int cornerWidth, int cornerHeight)
{
    Call c;
    c.what = QStringLiteral("roundrect");
    c.box = QRectF(pixels);
    // Width and height are right minus left and bottom minus top, so left 10 and right 50 give 40.
    // QRect's own width would be 41.
    c.box.setWidth(pixels.right() - pixels.left());
    c.box.setHeight(pixels.bottom() - pixels.top());
    // The corner ellipse size is kept as text, such as 20x10.
    c.text = QStringLiteral("%1x%2").arg(cornerWidth).arg(cornerHeight);
    c.color = ForeColor;
    record(c);
}

void RecordingSurface::drawPicture(const QImage &picture, const QRectF &twips)
{
    Call c;
    c.what = QStringLiteral("picture");
    c.box = twips;
    c.picture = picture;
    record(c);
}

} // namespace platform
