#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// Sizes and places of a window opening on a screen. Sizes are inner sizes
// (what QWidget::size() gives); places are those of the frame the window
// manager puts around the window (what QWidget::pos() gives); area is the
// free part of a screen.

// The margins of the frame around a window: its own while it shows one,
// else those of another shown window of the program, else a frame of the
// usual size. (A window hidden again has lost its own to Qt.)
QMargins FrameMargins(const QWidget &window);

// The inner size a record window needs to show its page whole: the page a
// pixel clear of the window's edges, between a strip above and one below,
// each as high as strip, and under the window's menu bar where it shows one.
QSize PageWindowNeed(const QWidget &window, QSize page, int strip);

// The size a window opens at to show content that needs `needed`: its own
// size grown to that, then cut to what the area holds with the frame
// around it. Content cut one way scrolls: `bars` is the width of the
// vertical scroll bar and the height of the horizontal one, which it then
// needs beside it the other way.
QSize FittedSize(QSize size, QSize needed, QSize bars, const QRect &area, const QMargins &frame);
// The frame's place nearest to `at` at which the window with its frame
// lies in the area, or starts at its top-left corner when it is larger.
QPoint PlaceWithin(QPoint at, QSize size, const QRect &area, const QMargins &frame);
// The frame's place that centres the window with its frame in the area.
QPoint CentredWithin(QSize size, const QRect &area, const QMargins &frame);

// Applies FittedSize and PlaceWithin to a window.
void FitWindow(QWidget &window, QSize needed, QSize bars, const QRect &area);
// Applies CentredWithin to a window.
void CentreWindow(QWidget &window, const QRect &area);

} // namespace platform
