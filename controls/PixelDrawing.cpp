#include "controls/PixelDrawing.h"

#include "platform/WinColor.h"

#include <QPoint>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

namespace controls {

namespace {

std::span<const int> runsOf(LinePattern pattern)
{
    static constexpr int dash[] = {18, 6};
    static constexpr int dot[] = {3, 3};
    static constexpr int dashDot[] = {9, 6, 3, 6};
    static constexpr int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    static constexpr int alternate[] = {1, 1};
    switch (pattern) {
    case LinePattern::Dash: return dash;
    case LinePattern::Dot: return dot;
    case LinePattern::DashDot: return dashDot;
    case LinePattern::DashDotDot: return dashDotDot;
    case LinePattern::Alternate: return alternate;
    case LinePattern::Solid: break;
    }
    return {};
}

// Walks a pattern pixel by pixel: on() says whether the next pixel is drawn.
class PatternWalker {
public:
    explicit PatternWalker(LinePattern pattern) : m_runs(runsOf(pattern)) {}
    bool on()
    {
        if (m_runs.empty())
            return true;
        const bool drawn = m_run % 2 == 0;
        if (++m_step >= m_runs[m_run]) {
            m_step = 0;
            m_run = (m_run + 1) % m_runs.size();
        }
        return drawn;
    }

private:
    std::span<const int> m_runs;
    size_t m_run = 0;
    int m_step = 0;
};

// Sets pixels of one colour, clipped to the image. The formats controls
// draw on take the colour straight into the row, as the image would store
// it, with the rows found once; the others go the general way.
class PixelSetter {
public:
    PixelSetter(QImage &image, const QColor &color)
        : m_image(image), m_color(color), m_width(image.width()), m_height(image.height())
    {
        if (!color.isValid() || m_width <= 0 || m_height <= 0)
            return;
        if (image.format() == QImage::Format_RGB32)
            m_stored = 0xff000000u | color.rgb();
        else if (image.format() == QImage::Format_ARGB32)
            m_stored = color.rgba();
        else
            return;
        m_bits = image.bits();
        m_stride = image.bytesPerLine();
    }

    void operator()(int x, int y)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        if (m_bits)
            reinterpret_cast<QRgb *>(m_bits + qsizetype(y) * m_stride)[x] = m_stored;
        else
            m_image.setPixelColor(x, y, m_color);
    }

private:
    QImage &m_image;
    const QColor &m_color;
    int m_width;
    int m_height;
    uchar *m_bits = nullptr;
    qsizetype m_stride = 0;
    QRgb m_stored = 0;
};

// Bresenham: visits the pixels from (x1, y1) to (x2, y2), the end point
// only when withEnd is true.
template <typename Visit>
void WalkLine(int x1, int y1, int x2, int y2, bool withEnd, Visit visit)
{
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    while (x1 != x2 || y1 != y2) {
        visit(x1, y1);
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
    if (withEnd)
        visit(x2, y2);
}

} // namespace

void SetPixel(QImage &image, int x, int y, const QColor &color)
{
    PixelSetter(image, color)(x, y);
}

void SetPixelRgb(QImage &image, int x, int y, QRgb rgb)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = 0xff000000u | rgb;
    else
        image.setPixelColor(x, y, QColor(rgb));
}

void Outline(QImage &image, int x1, int y1, int x2, int y2, const QColor &color)
{
    PatternOutline(image, x1, y1, x2, y2, color, LinePattern::Solid);
}

void Line(QImage &image, int x1, int y1, int x2, int y2, const QColor &color)
{
    WalkLine(x1, y1, x2, y2, true, PixelSetter(image, color));
}

void LineWithoutEnd(QImage &image, int x1, int y1, int x2, int y2, const QColor &color)
{
    WalkLine(x1, y1, x2, y2, false, PixelSetter(image, color));
}

void FloodFill(QImage &image, int x, int y, QRgb fill, const QRect &within)
{
    if (image.depth() != 32)
        return;
    const QRect area = within.isEmpty() ? image.rect() : within.intersected(image.rect());
    if (!area.contains(x, y))
        return;
    // The fill as this image's format stores it.
    const QRgb stored = image.format() == QImage::Format_RGB32 ? 0xff000000u | fill : fill;
    const auto row = [&image](int at) { return reinterpret_cast<QRgb *>(image.scanLine(at)); };
    const QRgb target = row(y)[x];
    if (target == stored)
        return;
    // Each entry is a pixel from which a run of the target colour is filled;
    // the runs above and below it each add one entry.
    std::vector<QPoint> seeds{{x, y}};
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        QRgb *line = row(seed.y());
        if (line[seed.x()] != target)
            continue;
        int left = seed.x(), right = seed.x();
        while (left > area.left() && line[left - 1] == target)
            --left;
        while (right < area.right() && line[right + 1] == target)
            ++right;
        std::fill(line + left, line + right + 1, stored);
        for (const int next : {seed.y() - 1, seed.y() + 1}) {
            if (next < area.top() || next > area.bottom())
                continue;
            const QRgb *other = row(next);
            for (int at = left; at <= right; ++at) {
                if (other[at] != target)
                    continue;
                seeds.emplace_back(at, next);
                while (at < right && other[at + 1] == target)
                    ++at;
            }
        }
    }
}

void LineH(QImage &image, int x1, int x2, int y, const QColor &color)
{
    if (x1 != x2)
        Line(image, x1, y, x2 > x1 ? x2 - 1 : x2 + 1, y, color);
}

void LineV(QImage &image, int x, int y1, int y2, const QColor &color)
{
    if (y1 != y2)
        Line(image, x, y1, x, y2 > y1 ? y2 - 1 : y2 + 1, color);
}

void FilledBox(QImage &image, int x1, int y1, int x2, int y2, const QColor &color)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, image.width() - 1);
    y2 = std::min(y2, image.height() - 1);
    if (x1 > x2 || y1 > y2)
        return; // wholly outside the picture
    // The first pixel, set the ordinary way, gives the colour as this
    // image's format stores it; a 32-bit image takes the rest row by row.
    image.setPixelColor(x1, y1, color);
    if (image.depth() != 32) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                image.setPixelColor(x, y, color);
        return;
    }
    const QRgb stored = reinterpret_cast<const QRgb *>(image.constScanLine(y1))[x1];
    for (int y = y1; y <= y2; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(row + x1, row + x2 + 1, stored);
    }
}

void PatternOutline(QImage &image, int x1, int y1, int x2, int y2, const QColor &color, LinePattern pattern)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // The perimeter once round clockwise, each pixel once.
    PatternWalker walker(pattern);
    PixelSetter set(image, color);
    const auto visit = [&](int x, int y) {
        if (walker.on())
            set(x, y);
    };
    for (int x = x1; x <= x2; ++x)
        visit(x, y1);
    for (int y = y1 + 1; y <= y2; ++y)
        visit(x2, y);
    if (y2 > y1)
        for (int x = x2 - 1; x >= x1; --x)
            visit(x, y2);
    if (x2 > x1)
        for (int y = y2 - 1; y > y1; --y)
            visit(x1, y);
}

QColor SystemColorOf(int index)
{
    return platform::ColorFromNumber(platform::SystemColor(index));
}

} // namespace controls
