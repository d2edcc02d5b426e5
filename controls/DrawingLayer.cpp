#include "controls/DrawingLayer.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace controls {

void DrawingLayer::resize(int width, int height, QRgb fill)
{
    m_image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    m_image.fill(fill);
}

void DrawingLayer::Cls(QRgb back)
{
    m_image.fill(back);
    if (!m_background.isNull()) {
        QPainter p(&m_image);
        p.drawImage(0, 0, m_background);
    }
}

void DrawingLayer::Pset(int x, int y, QRgb color)
{
    if (x >= 0 && y >= 0 && x < m_image.width() && y < m_image.height())
        reinterpret_cast<QRgb *>(m_image.scanLine(y))[x] = color;
}

void DrawingLayer::Line(int x1, int y1, int x2, int y2, QRgb color)
{
    // Bresenham, both ends drawn.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Pset(x1, y1, color);
        if (x1 == x2 && y1 == y2)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void DrawingLayer::Box(int x1, int y1, int x2, int y2, QRgb color, Dash dash)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (dash == Dash::Solid) {
        Line(x1, y1, x2, y1, color);
        Line(x2, y1, x2, y2, color);
        Line(x2, y2, x1, y2, color);
        Line(x1, y2, x1, y1, color);
        return;
    }
    // Dotted: every other pixel, counted once round the outline from the
    // top-left corner, so the dots keep their rhythm at the corners.
    int n = 0;
    auto dot = [&](int x, int y) {
        if (n++ % 2 == 0)
            Pset(x, y, color);
    };
    for (int x = x1; x < x2; ++x)
        dot(x, y1);
    for (int y = y1; y < y2; ++y)
        dot(x2, y);
    for (int x = x2; x > x1; --x)
        dot(x, y2);
    for (int y = y2; y > y1; --y)
        dot(x1, y);
    if (x1 == x2 && y1 == y2)
        dot(x1, y1);
}

void DrawingLayer::FilledBox(int x1, int y1, int x2, int y2, QRgb color)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, m_image.width() - 1);
    y2 = std::min(y2, m_image.height() - 1);
    for (int y = y1; y <= y2; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        std::fill(row + x1, row + x2 + 1, color);
    }
}

} // namespace controls
