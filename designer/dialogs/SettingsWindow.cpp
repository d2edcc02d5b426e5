/*
 * Base of the settings windows: a top-level dialog that is hidden rather than closed and reloads
 * its values through Form_Activate whenever it becomes the active window.
 */
#include "designer/dialogs/SettingsWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace designer::dialogs {

SettingsWindow::SettingsWindow(const QString &name, DialogContext context)
    : QWidget(context.Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(std::move(context)), m_design(*m_context.design), m_state(*m_context.state)
{
    setObjectName(name);
}

void SettingsWindow::ShowCentred()
{
    // The window's centre goes to the primary screen's centre; with no screen it stays where it
    // was.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void SettingsWindow::ApplyDefaultFont(QWidget *widget) const
{
    QFont font = widget->font();
    font.setFamily(m_design.Form8.Fonttext);
    widget->setFont(font);
}

void SettingsWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the close keeps the single instance alive for its next showing.
    event->ignore();
    hide();
}

void SettingsWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only gaining activation runs Form_Activate, not losing it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

} // namespace designer::dialogs
