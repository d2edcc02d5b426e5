#include "engine/startup/WindowFrame.h"

#include <QWidget>

namespace engine {

namespace {

void SetFrameButton(QWidget *window, Qt::WindowType button, bool enable)
{
    // The window manager draws only the buttons a customised frame asks for.
    Qt::WindowFlags flags = window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (!(window->windowFlags() & Qt::CustomizeWindowHint))
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    flags.setFlag(button, enable);
    const bool shown = window->isVisible();
    window->setWindowFlags(flags);
    if (shown)
        window->show();
}

} // namespace

void EnableMinButton(QWidget *window, bool enable)
{
    SetFrameButton(window, Qt::WindowMinimizeButtonHint, enable);
}

void EnableMaxButton(QWidget *window, bool enable)
{
    SetFrameButton(window, Qt::WindowMaximizeButtonHint, enable);
}

} // namespace engine
