#pragma once

#include <QPointF>
#include <QtGlobal>
#include <qnamespace.h>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace controls {

// The numbers that the controls' mouse and key events carry to their hosts,
// as the window system numbers them: Button 1 left, 2 right, 4 middle;
// Shift 1 shift, 2 control, 4 alt.
enum MouseButtonNumber : qint16 { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
enum ShiftNumber : qint16 { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

// Key codes of the keys the controls act on.
enum KeyCodeNumber : qint16 {
    KeyPageUp = 33,
    KeyPageDown = 34,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
};

// The mouse arguments of one event: Button and Shift as 16-bit numbers,
// X and Y in the control's own unit.
struct MouseArgs {
    qint16 Button = 0;
    qint16 Shift = 0;
    float X = 0;
    float Y = 0;
};

// For a press or release, the button that changed; for a move, the
// buttons held. X and Y are measured from origin (in pixels of the widget
// that got the event), then scaled to the control's unit.
MouseArgs MouseArgsOf(const QMouseEvent &event, double unitsPerPixel = 1.0, QPointF origin = {});
// A release that ends a click: the left button let go over the widget.
bool ReleasedOver(const QWidget &widget, const QMouseEvent &event);
qint16 ShiftOf(Qt::KeyboardModifiers modifiers);

// The window system's key code of a key (0 for keys it has no code for).
qint16 KeyCodeOf(const QKeyEvent &event);
// The single-byte character a typed key gives, 0 when it gives none.
qint16 KeyAsciiOf(const QKeyEvent &event);

} // namespace controls
