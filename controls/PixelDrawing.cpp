#include "controls/PixelDrawing.h"

#include <QPoint>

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
    switch (pattern) {
    case LinePattern::Dash: return dash;
    case LinePattern::Dot: return dot;
    case LinePattern::DashDot: return dashDot;
    case LinePattern::DashDotDot: return dashDotDot;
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

} // namespace

void SetPixel(QImage &image, int x, int y, const QColor &color)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        image.setPixelColor(x, y, color);
}

void Outline(QImage &image, int x1, int y1, int x2, int y2, const QColor &color)
{
    PatternOutline(image, x1, y1, x2, y2, color, LinePattern::Solid);
}

void LineH(QImage &image, int x1, int x2, int y, const QColor &color)
{
    const int step = x2 >= x1 ? 1 : -1;
    for (int x = x1; x != x2; x += step)
        SetPixel(image, x, y, color);
}

void LineV(QImage &image, int x, int y1, int y2, const QColor &color)
{
    const int step = y2 >= y1 ? 1 : -1;
    for (int y = y1; y != y2; y += step)
        SetPixel(image, x, y, color);
}

void PatternOutline(QImage &image, int x1, int y1, int x2, int y2, const QColor &color, LinePattern pattern)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // The perimeter once round, each pixel once.
    std::vector<QPoint> path;
    for (int x = x1; x <= x2; ++x)
        path.emplace_back(x, y1);
    for (int y = y1 + 1; y <= y2; ++y)
        path.emplace_back(x2, y);
    if (y2 > y1)
        for (int x = x2 - 1; x >= x1; --x)
            path.emplace_back(x, y2);
    if (x2 > x1)
        for (int y = y2 - 1; y > y1; --y)
            path.emplace_back(x1, y);
    PatternWalker walker(pattern);
    for (const QPoint &p : path)
        if (walker.on())
            SetPixel(image, p.x(), p.y(), color);
}

} // namespace controls
