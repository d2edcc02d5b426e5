#include "engine/startup/WindowFrame.h"

#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"
#include "engine/recordpage/Form2.h"
#include "platform/WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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

void OpenShowingPage(Form2 &form)
{
    const QScreen *screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The page is centred in the window once it fits: the strips above and
    // below it take the larger strip's height each.
    const QSize needed = platform::PageWindowNeed(form, form.Picture1->size(),
                                                  std::max(form.Frame1->height(), form.Frame2->height()));
    const QSize bars(form.HScroll1->width(), form.HScroll2->height());
    platform::FitWindow(form, needed, bars, screen->availableGeometry());
}

} // namespace engine
