#pragma once

#include "platform/WinColor.h"

#include <QImage>
#include <QWidget>

namespace controls {

// The calendar window that date buttons open and shut. The record page
// provides it: shown without modality, owned by the main window.
class DropDownCalendar {
public:
    virtual ~DropDownCalendar() = default;
    virtual void ShowCalendar() = 0;
    virtual void HideCalendar() = 0;
};

// The drop-down arrow button beside a date field box. Each press toggles
// the calendar open (drawn pressed, arrow up) or shut (raised, arrow down).
// The host hears of the press first, through MouseDown, so that it can
// place and prime the calendar.
class DownButton : public QWidget {
    Q_OBJECT

public:
    explicit DownButton(QWidget *parent = nullptr);

    void setCalendar(DropDownCalendar *calendar) { m_calendar = calendar; }
    bool Enabled() const { return isEnabled(); } // written through setEnabled
    // Draws the button raised and makes it ready to open the calendar
    // again; the calendar is left as it is.
    void Refresh();

    // True while this button has the calendar open.
    bool IsOpen() const { return m_open; }
    const QImage &Image() const { return m_layer; }
    platform::ColorNumber BackColor() const { return m_backColor; }
    platform::ColorNumber ForeColor() const { return m_foreColor; }

signals:
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void press(qint16 Button, qint16 Shift = 0, float X = 0, float Y = 0);
    bool isSecondPressOfDoubleClick(const QMouseEvent &event) const;
    void drawPressed();
    void drawRaised();
    void drawArrow(int tipRow, int step, const QColor &color);

    DropDownCalendar *m_calendar = nullptr;
    platform::ColorNumber m_backColor;
    platform::ColorNumber m_foreColor;
    QImage m_layer;
    bool m_open = false;
    // The last press, to tell the second press of a double click.
    quint64 m_lastPressTime = 0;
    Qt::MouseButton m_lastPressButton = Qt::NoButton;
    bool m_doubleClickRaised = false;
};

} // namespace controls
