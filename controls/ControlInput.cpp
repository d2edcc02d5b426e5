#include "controls/ControlInput.h"

#include "platform/Codec.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace controls {

namespace {

qint16 buttonsNumber(Qt::MouseButtons buttons)
{
    qint16 n = 0;
    if (buttons & Qt::LeftButton)
        n |= LeftButton;
    if (buttons & Qt::RightButton)
        n |= RightButton;
    if (buttons & Qt::MiddleButton)
        n |= MiddleButton;
    return n;
}

} // namespace

qint16 ShiftOf(Qt::KeyboardModifiers modifiers)
{
    qint16 n = 0;
    if (modifiers & Qt::ShiftModifier)
        n |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        n |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        n |= AltMask;
    return n;
}

MouseArgs MouseArgsOf(const QMouseEvent &event, double unitsPerPixel)
{
    MouseArgs args;
    const bool move = event.type() == QEvent::MouseMove;
    args.Button = buttonsNumber(move ? event.buttons() : Qt::MouseButtons(event.button()));
    args.Shift = ShiftOf(event.modifiers());
    args.X = float(event.position().x() * unitsPerPixel);
    args.Y = float(event.position().y() * unitsPerPixel);
    return args;
}

qint16 KeyCodeOf(const QKeyEvent &event)
{
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return qint16(key - Qt::Key_A + 65);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return qint16(key - Qt::Key_0 + 48);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return qint16(key - Qt::Key_F1 + 112);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return KeyPageUp;
    case Qt::Key_PageDown: return KeyPageDown;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

qint16 KeyAsciiOf(const QKeyEvent &event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const int byte = platform::CharToLatin1252(text.at(0));
    return qint16(byte < 0 ? '?' : byte);
}

} // namespace controls
