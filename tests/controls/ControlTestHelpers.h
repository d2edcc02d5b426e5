#pragma once

#include "platform/WinColor.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <set>

namespace controltest {

// Sends one mouse event straight to a widget, as the window system would.
inline void SendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

inline void Press(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonPress, pos, button, button);
}
inline void Release(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}
inline void Click(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    Press(w, pos, button);
    Release(w, pos, button);
}
inline void Move(QWidget *w, QPoint pos, Qt::MouseButtons held = Qt::NoButton)
{
    SendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, held);
}

// The distinct colours of a rectangle of an image.
inline std::set<QRgb> ColoursIn(const QImage &image, const QRect &rect)
{
    std::set<QRgb> colours;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

inline QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

// The colour a system colour index stands for now.
inline QRgb systemRgb(int index)
{
    return platform::ColorFromNumber(platform::SystemColor(index)).rgb();
}

} // namespace controltest
