#include "controls/ControlInput.h"

#include "platform/WinInput.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace controls {


qint16 ShiftOf(Qt::KeyboardModifiers modifiers)
{
    return platform::ShiftOf(modifiers);
}

MouseArgs MouseArgsOf(const QMouseEvent &event, double unitsPerPixel)
{
    MouseArgs args;
    const bool move = event.type() == QEvent::MouseMove;
    args.Button = move ? platform::ButtonsOf(event.buttons()) : platform::ButtonOf(event.button());
    args.Shift = ShiftOf(event.modifiers());
    args.X = float(event.position().x() * unitsPerPixel);
    args.Y = float(event.position().y() * unitsPerPixel);
    return args;
}

qint16 KeyCodeOf(const QKeyEvent &event)
{
    return platform::KeyCodeOf(event);
}

qint16 KeyAsciiOf(const QKeyEvent &event)
{
    const int code = platform::KeyAsciiOf(event);
    return qint16(code > 255 ? '?' : code);
}

} // namespace controls
