#pragma once

#include "platform/PrintSurface.h"

#include <QImage>
#include <QRect>

class QPainter;
class QWidget;

namespace reports {

// Magenta is the transparent colour of printed control images.
constexpr QRgb PrintTransparent = 0xFFFF00FF;

// A control as it looks on screen, drawn onto magenta, with every magenta
// pixel made transparent: what is left prints over the sheet.
QImage CaptureControl(QWidget &control);
// The picture with its magenta pixels transparent; white stays white.
QImage WithMagentaTransparent(const QImage &picture);

// Prints a captured control image at (x, y) twips at the size it has on
// screen. The current point goes to (1, 1) and an empty line is printed
// first; an image whose top is not above the printable height is left out.
void PrintControlImage(platform::PrintSurface &printer, const QImage &captured, qint32 x, qint32 y);

// The box a picture is stretched into: (x, y) its corner, or its centre
// with centre on (halves truncated); a mirrored side gets a negative size.
QRect MirroredBox(int x, int y, int width, int height, bool centre, bool mirrorX, bool mirrorY);
// Draws the whole picture stretched into the box, in the device's pixels,
// optionally centred on (x, y) or mirrored. An empty picture fails with
// run-time error 481.
void PaintMirrored(QPainter &dc, const QImage &picture, int x, int y, int width, int height, bool centre = false,
                   bool mirrorX = false, bool mirrorY = false);
void PaintMirrored(platform::PrintSurface &dc, const QImage &picture, int x, int y, int width, int height,
                   bool centre = false, bool mirrorX = false, bool mirrorY = false);

} // namespace reports
