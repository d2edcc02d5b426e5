#include "platform/AnswerKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

AnswerKeys::AnswerKeys(QWidget &dialog) : m_dialog(dialog)
{
    QCoreApplication::instance()->installEventFilter(this);
}

AnswerKeys::~AnswerKeys()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool AnswerKeys::ForDialog(const QObject *watched) const
{
    if (watched->isWidgetType())
        return static_cast<const QWidget *>(watched)->window() == &m_dialog;
    return watched == m_dialog.windowHandle();
}

bool AnswerKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint) {
        if (!m_drawn && ForDialog(watched))
            m_drawn = true;
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    if (!ForDialog(watched))
        return false;
    if (Taken(*static_cast<QKeyEvent *>(event), type != QEvent::KeyRelease))
        return false;
    // An override accepted here keeps the key from pressing a button by
    // its shortcut; the press that follows is kept back too.
    event->accept();
    return true;
}

bool AnswerKeys::Taken(const QKeyEvent &key, bool press)
{
    const int code = key.key();
    const quint64 time = key.timestamp();
    if (m_decided && m_lastPress == press && m_lastKey == code && m_lastTime == time)
        return m_lastTaken;
    bool taken = false;
    if (press) {
        const bool repeat = key.isAutoRepeat() || (time != 0 && m_release.value(code, 0) == time);
        taken = m_drawn && !repeat;
        if (taken)
            m_down.insert(code);
    } else {
        if (time != 0)
            m_release.insert(code, time);
        // A key released that went down before the dialog was drawn, or
        // whose presses were repeats, was never the dialog's.
        taken = !key.isAutoRepeat() && m_down.remove(code);
    }
    m_decided = true;
    m_lastPress = press;
    m_lastKey = code;
    m_lastTime = time;
    m_lastTaken = taken;
    return taken;
}

} // namespace platform
