#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace controls {

// Pixel-exact drawing on a control's picture, clipped to the image: the
// one set of primitives every self-drawn control uses. Outlines, boxes and
// Line include both end points; LineH and LineV leave out their end point,
// as the system's line drawing does.
void SetPixel(QImage &image, int x, int y, const QColor &color);
// The same for a colour given as a QRgb, its alpha ignored as QColor's is.
void SetPixelRgb(QImage &image, int x, int y, QRgb rgb);
// From (x1, y1) to (x2, y2), both drawn.
void Line(QImage &image, int x1, int y1, int x2, int y2, const QColor &color);
// From (x1, y) up to but not including (x2, y), and likewise vertically.
void LineH(QImage &image, int x1, int x2, int y, const QColor &color);
void LineV(QImage &image, int x, int y1, int y2, const QColor &color);
void Outline(QImage &image, int x1, int y1, int x2, int y2, const QColor &color);
// From (x1, y1) towards (x2, y2), leaving out (x2, y2) as the system's line
// drawing does, so that a closed run of such lines meets itself exactly
// once at every corner; a line from a point to itself draws nothing.
void LineWithoutEnd(QImage &image, int x1, int y1, int x2, int y2, const QColor &color);
// Fills the 4-connected area of the colour found at (x, y) with fill, within
// the rectangle given (the whole image when it is empty), row by row; a
// seed outside, or one already of the fill colour, changes nothing. A
// 32-bit image only.
void FloodFill(QImage &image, int x, int y, QRgb fill, const QRect &within = QRect());
// Every pixel of the rectangle with corners (x1, y1) and (x2, y2).
void FilledBox(QImage &image, int x1, int y1, int x2, int y2, const QColor &color);

// The system's line styles for one-pixel lines, as runs of drawn and left
// out pixels along the line; Alternate draws every other pixel.
enum class LinePattern { Solid, Dash, Dot, DashDot, DashDotDot, Alternate };
// The outline with the pattern running on around it clockwise from the
// top-left corner, so it keeps its rhythm at the corners.
void PatternOutline(QImage &image, int x1, int y1, int x2, int y2, const QColor &color, LinePattern pattern);

// The colour that a system colour index stands for now.
QColor SystemColorOf(int index);

} // namespace controls
