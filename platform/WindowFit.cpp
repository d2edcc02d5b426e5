#include "platform/WindowFit.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// A title bar and thin borders, as most window managers draw them: the
// frame assumed until the first window has shown its own.
constexpr QMargins UsualFrame(4, 27, 4, 4);

QMargins ShownFrame(const QWidget &window)
{
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// Puts the window's frame at the point. A window that exists but shows no
// frame now (hidden again after it showed) is placed by its inside, or the
// window manager would put its inside where the frame was meant to go.
void MoveFrameTo(QWidget &window, QPoint at, const QMargins &frame)
{
    if (window.testAttribute(Qt::WA_WState_Created) && ShownFrame(window).isNull())
        window.setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window.size()));
    else
        window.move(at);
}

} // namespace

QMargins FrameMargins(const QWidget &window)
{
    if (!ShownFrame(window).isNull())
        return ShownFrame(window);
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && !other->isMinimized() && !ShownFrame(*other).isNull())
            return ShownFrame(*other);
    return UsualFrame;
}

QSize PageWindowNeed(const QWidget &window, QSize page, int strip)
{
    const auto *main = qobject_cast<const QMainWindow *>(&window);
    const QWidget *menus = main ? main->menuWidget() : nullptr;
    const int menu = menus && menus->isVisibleTo(&window) ? menus->sizeHint().height() : 0;
    return QSize(page.width() + 2, page.height() + 2 * strip + menu);
}

QSize FittedSize(QSize size, QSize needed, QSize bars, const QRect &area, const QMargins &frame)
{
    const QSize room = area.marginsRemoved(frame).size().expandedTo(QSize(1, 1));
    QSize withBars = needed;
    if (needed.height() > room.height())
        withBars.rwidth() += bars.width();
    if (withBars.width() > room.width())
        withBars.rheight() += bars.height();
    if (needed.height() <= room.height() && withBars.height() > room.height())
        withBars.rwidth() += bars.width();
    return size.expandedTo(withBars).boundedTo(room);
}

QPoint PlaceWithin(QPoint at, QSize size, const QRect &area, const QMargins &frame)
{
    const QSize outer = size.grownBy(frame);
    const int x = std::max(area.left(), std::min(at.x(), area.left() + area.width() - outer.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.top() + area.height() - outer.height()));
    return QPoint(x, y);
}

QPoint CentredWithin(QSize size, const QRect &area, const QMargins &frame)
{
    const QSize outer = size.grownBy(frame);
    return PlaceWithin(QPoint(area.left() + (area.width() - outer.width()) / 2,
                              area.top() + (area.height() - outer.height()) / 2),
                       size, area, frame);
}

void FitWindow(QWidget &window, QSize needed, QSize bars, const QRect &area)
{
    const QMargins frame = FrameMargins(window);
    const QSize size = FittedSize(window.size(), needed, bars, area, frame);
    if (size != window.size())
        window.resize(size);
    const QPoint at = PlaceWithin(window.pos(), size, area, frame);
    if (at != window.pos())
        MoveFrameTo(window, at, frame);
}

void CentreWindow(QWidget &window, const QRect &area)
{
    const QMargins frame = FrameMargins(window);
    MoveFrameTo(window, CentredWithin(window.size(), area, frame), frame);
}

} // namespace platform
