#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

namespace engine {

// Hands a control's events to a handler of the main window before the
// control sees them; the handler returns true to keep an event from it.
// Owned by the control it watches.
class EventHook : public QObject {
public:
    using Handler = std::function<bool(QEvent *event)>;

    static void Install(QObject *watched, Handler handler)
    {
        watched->installEventFilter(new EventHook(watched, std::move(handler)));
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return m_handler(event); }

private:
    EventHook(QObject *parent, Handler handler) : QObject(parent), m_handler(std::move(handler)) {}

    Handler m_handler;
};

} // namespace engine
