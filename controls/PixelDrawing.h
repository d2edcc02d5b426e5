#pragma once

#include <QColor>
#include <QImage>

namespace controls {

// Pixel-exact drawing on a control's drawing layer, clipped to the image.
// Outlines include both corners; lines leave out their end point, as the
// system's line drawing does.
void SetPixel(QImage &image, int x, int y, const QColor &color);
void Outline(QImage &image, int x1, int y1, int x2, int y2, const QColor &color);
// From (x1, y) up to but not including (x2, y), and likewise vertically.
void LineH(QImage &image, int x1, int x2, int y, const QColor &color);
void LineV(QImage &image, int x, int y1, int y2, const QColor &color);

// The system's line styles for one-pixel lines, as runs of drawn and left
// out pixels along the line.
enum class LinePattern { Solid, Dash, Dot, DashDot, DashDotDot };
// The outline with the pattern running on around it clockwise from the
// top-left corner.
void PatternOutline(QImage &image, int x1, int y1, int x2, int y2, const QColor &color, LinePattern pattern);

} // namespace controls
