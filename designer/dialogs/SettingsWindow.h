#pragma once

#include "designer/dialogs/ObjectDialog.h"

#include <QWidget>

namespace designer::dialogs {

// What the settings windows share: one window for the designer's run, a
// view over the design's settings. It opens in the middle of the screen,
// keeps no place, and OK and the close box only hide it. Each activation
// shows the design's values again and letters the window.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    SettingsWindow(const QString &name, DialogContext context);

    // Shows it in the middle of the screen, modeless, and activates it.
    void ShowCentred();
    virtual void Form_Activate() = 0;

protected:
    QString LangText(int n) const { return m_context.LangText(n); }
    // The default font (`Fonttext`) on a widget, keeping its size and style.
    void ApplyDefaultFont(QWidget *widget) const;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

    DialogContext m_context;
    Design &m_design;
    DesignerState &m_state;
};

} // namespace designer::dialogs
