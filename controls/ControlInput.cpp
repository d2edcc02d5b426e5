/*
 * Converts Qt key and mouse events into the 16-bit numbers the controls pass to their hosts,
 * leaving the key and button codes to the platform layer.
 */
#include "controls/ControlInput.h"

#include "platform/WinInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace controls {

qint16 ShiftOf(Qt::KeyboardModifiers modifiers)
{
    return platform::ShiftOf(modifiers);
}

MouseArgs MouseArgsOf(const QMouseEvent &event, double unitsPerPixel, QPointF origin)
{
    MouseArgs args;
    const bool move = event.type() == QEvent::MouseMove;
    args.Button = move ? platform::ButtonsOf(event.buttons()) : platform::ButtonOf(event.button());
    args.Shift = ShiftOf(event.modifiers());
    // Example: origin (2,2), a press at (10,4) and 15 units per pixel give X 120 and Y 30.
    args.X = float((event.position().x() - origin.x()) * unitsPerPixel);
    args.Y = float((event.position().y() - origin.y()) * unitsPerPixel);
    return args;
}

bool ReleasedOver(const QWidget &widget, const QMouseEvent &event)
{
    return event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint());
}

qint16 KeyCodeOf(const QKeyEvent &event)
{
    return platform::KeyCodeOf(event);
}

qint16 KeyAsciiOf(const QKeyEvent &event)
{
    const int code = platform::KeyAsciiOf(event);
    // A character whose code is above 255, such as 0x3B1, is reported as '?' (63).
    return qint16(code > 255 ? '?' : code);
}

} // namespace controls
