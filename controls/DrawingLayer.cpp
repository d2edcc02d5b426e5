/*
 * Keeps a control's picture together with two facts that make clearing cheap: the rectangle drawn
 * since the last clear (m_drawn) and the one colour the rest of the picture is known to hold
 * (m_plain). Each drawing method hands the pixels to the shared pixel primitives and then widens
 * m_drawn by the area it touched. Cls uses both facts to refill only that area when it can;
 * otherwise it refills everything and lays the background picture over it. resize starts afresh,
 * while Grow keeps the old pixels and forgets the plain colour when the new edges are filled
 * differently.
 */
#include "controls/DrawingLayer.h"

#include "controls/PixelDrawing.h"

#include <QPainter>

#include <algorithm>

namespace controls {

void DrawingLayer::resize(int width, int height, QRgb fill)
{
    // Negative sizes give an empty picture; the whole picture is the fill colour, so it is plain
    // and nothing counts as drawn.
    m_image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    m_image.fill(fill);
    m_plain = fill;
    m_drawn = QRect();
}

void DrawingLayer::Drawn(int x1, int y1, int x2, int y2)
{
    // Sorting the corners lets callers pass them in either order: (5, 9)-(2, 3) adds the rectangle
    // from (2, 3) to (5, 9), 4 wide and 7 high.
    m_drawn |= QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

void DrawingLayer::Grow(int width, int height, QRgb fill)
{
    // Grow never shrinks: a 100x50 layer asked for 80x60 becomes 100x60.
    width = std::max({width, m_image.width(), 0});
    height = std::max({height, m_image.height(), 0});
    if (width == m_image.width() && height == m_image.height())
        return;
    QImage grown(width, height, QImage::Format_RGB32);
    grown.fill(fill);
    if (!m_image.isNull()) {
        QPainter p(&grown);
        // Source mode copies the old pixels exactly, with no blending.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, m_image);
    }
    m_image = grown;
    // The new strip holds fill, so unless that is the plain colour the undrawn part is no longer
    // one colour.
    if (m_plain != fill)
        m_plain.reset();
}

void DrawingLayer::Cls(QRgb back)
{
    // The fast path needs no background to restore, the undrawn part known to be back already, and
    // 32-bit rows to write directly.
    if (m_background.isNull() && m_plain == back && m_image.format() == QImage::Format_RGB32) {
        // Only the drawn part differs from the colour: a large page cleared
        // after a few lines costs those lines' rows, not the whole picture.
        const QRect drawn = m_drawn & m_image.rect();
        const QRgb pixel = back | 0xff000000u; // what fill() writes to an RGB32 picture
        // An empty m_drawn has its top below its bottom, so no row is touched.
        for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(m_image.scanLine(y)) + drawn.left();
            std::fill(row, row + drawn.width(), pixel);
        }
        m_drawn = QRect();
        return;
    }
    m_image.fill(back);
    m_drawn = QRect();
    if (m_background.isNull()) {
        m_plain = back;
        return;
    }
    // With the background laid over the fill the picture is no longer one colour, so the next Cls
    // takes this full path again.
    m_plain.reset();
    QPainter p(&m_image);
    p.drawImage(0, 0, m_background);
}

void DrawingLayer::Pset(int x, int y, QRgb color)
{
    SetPixelRgb(m_image, x, y, color);
    Drawn(x, y, x, y);
}

void DrawingLayer::Line(int x1, int y1, int x2, int y2, QRgb color)
{
    controls::Line(m_image, x1, y1, x2, y2, color);
    Drawn(x1, y1, x2, y2);
}

void DrawingLayer::LineWithoutEnd(int x1, int y1, int x2, int y2, QRgb color)
{
    controls::LineWithoutEnd(m_image, x1, y1, x2, y2, color);
    Drawn(x1, y1, x2, y2);
}

void DrawingLayer::Polyline(const std::vector<QPoint> &points, QRgb color)
{
    for (size_t i = 1; i < points.size(); ++i) {
        controls::LineWithoutEnd(m_image, points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), color);
        Drawn(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
    }
}

void DrawingLayer::FloodFill(int x, int y, QRgb fill, const QRect &within)
{
    controls::FloodFill(m_image, x, y, fill, within);
    // How far the fill spread is not tracked, so its whole bounding rectangle counts as drawn.
    Drawn(within.isEmpty() ? m_image.rect() : within);
}

std::optional<QRgb> DrawingLayer::Point(int x, int y) const
{
    if (!m_image.valid(x, y))
        return std::nullopt;
    return reinterpret_cast<const QRgb *>(m_image.constScanLine(y))[x];
}

void DrawingLayer::Box(int x1, int y1, int x2, int y2, QRgb color, Dash dash)
{
    // Dotted: every other pixel, counted once round the outline.
    const LinePattern pattern = dash == Dash::Dotted ? LinePattern::Alternate : LinePattern::Solid;
    PatternOutline(m_image, x1, y1, x2, y2, color, pattern);
    Drawn(x1, y1, x2, y2);
}

void DrawingLayer::FilledBox(int x1, int y1, int x2, int y2, QRgb color)
{
    controls::FilledBox(m_image, x1, y1, x2, y2, color);
    Drawn(x1, y1, x2, y2);
}

void DrawingLayer::Text(int x, int y, const QString &text, const QFont &font, QRgb color)
{
    // A null picture has nothing to paint on.
    if (m_image.isNull())
        return;
    QPainter p(&m_image);
    p.setFont(font);
    p.setPen(QColor::fromRgb(color));
    // drawText places the baseline, so adding the ascent puts y at the top of the line.
    p.drawText(x, y + QFontMetrics(font).ascent(), text);
    // The text's extent is not measured, so the whole picture counts as drawn and the next Cls
    // refills all of it.
    Drawn(m_image.rect());
}

} // namespace controls
