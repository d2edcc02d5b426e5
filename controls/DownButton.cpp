#include "controls/DownButton.h"

#include "controls/ControlInput.h"
#include "controls/PixelDrawing.h"
#include "platform/Rounding.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

DownButton::DownButton(QWidget *parent)
    : QWidget(parent),
      m_backColor(platform::SystemColor(platform::ButtonFaceColor)),
      m_foreColor(platform::SystemColor(platform::ButtonTextColor))
{
    resize(14, 14);
}

void DownButton::Refresh()
{
    press(0);
}

void DownButton::resizeEvent(QResizeEvent *)
{
    press(0);
}

void DownButton::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, m_layer);
}

// The press: a real mouse button (Button above 0) tells the host first and
// then toggles the calendar; Button 0 (a resize or Refresh) only redraws the
// button raised and ready.
void DownButton::press(qint16 Button, qint16 Shift, float X, float Y)
{
    if (Button > 0)
        emit MouseDown(Button, Shift, X, Y);
    m_layer = QImage(size(), QImage::Format_RGB32);
    m_layer.fill(platform::ColorFromNumber(m_backColor));
    if (Button == 0)
        m_open = true;
    if (!m_open) {
        drawPressed();
        m_open = true;
        if (m_calendar)
            m_calendar->ShowCalendar();
    } else {
        drawRaised();
        if (Button > 0) {
            if (m_calendar)
                m_calendar->HideCalendar();
            // Let the window repaint round the closed calendar first.
            QCoreApplication::processEvents();
        }
        m_open = false;
    }
    update();
}

// Arrow rows: a single pixel at the tip, then runs of 3, 5 and 7 pixels,
// each centred on the button; step -1 points the arrow down, +1 up.
void DownButton::drawArrow(int tipRow, int step, const QColor &color)
{
    const int W = width();
    SetPixel(m_layer, (W - 1) / 2, tipRow, color);
    for (int i = 1; i <= 3; ++i) {
        const int n = 2 * i + 1;
        const int left = (W - n) / 2;
        LineH(m_layer, left, left + n, tipRow + i * step, color);
    }
}

void DownButton::drawPressed()
{
    const int W = width();
    const int H = height();
    const int a = int(platform::RoundHalfEven((H + 2) / 2.0));
    drawArrow(a - 3, +1, SystemColorOf(platform::DarkShadow3DColor));
    Outline(m_layer, 0, 0, W - 1, H - 1, SystemColorOf(platform::ButtonShadowColor));
    Outline(m_layer, 1, 1, W - 3, H - 3, SystemColorOf(platform::DarkShadow3DColor));
    Outline(m_layer, 2, 2, W - 3, H - 3, SystemColorOf(platform::ButtonHighlightColor));
    Outline(m_layer, -1, -1, W - 2, H - 2, platform::ColorFromNumber(m_backColor));
}

// The raised look: the highlight on the second row and column, the shadows
// on the right and bottom.
void DownButton::drawRaised()
{
    const int W = width();
    const int H = height();
    const int a = int(platform::RoundHalfEven((H + 2) / 2.0));
    drawArrow(a, -1, platform::ColorFromNumber(m_foreColor));
    Outline(m_layer, 1, 1, W + 2, H + 2, SystemColorOf(platform::ButtonHighlightColor));
    Outline(m_layer, 0, 0, W - 1, H - 1, SystemColorOf(platform::DarkShadow3DColor));
    Outline(m_layer, 0, 0, W - 2, H - 2, SystemColorOf(platform::ButtonShadowColor));
    Outline(m_layer, 0, 0, W + 2, H + 2, platform::ColorFromNumber(m_backColor));
}

// The second press of a double click is only a double click: the calendar
// that the first press opened stays open. The window system may deliver
// that press before the double click or not at all; either way the double
// click is raised once.
bool DownButton::isSecondPressOfDoubleClick(const QMouseEvent &event) const
{
    // Events made without a time (timestamp 0) are never taken as one.
    return m_lastPressButton == event.button() && m_lastPressTime != 0 && event.timestamp() >= m_lastPressTime &&
           event.timestamp() - m_lastPressTime < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void DownButton::mousePressEvent(QMouseEvent *event)
{
    if (isSecondPressOfDoubleClick(*event)) {
        m_lastPressButton = Qt::NoButton;
        m_doubleClickRaised = true;
        emit DblClick();
        return;
    }
    m_lastPressTime = event->timestamp();
    m_lastPressButton = event->button();
    m_doubleClickRaised = false;
    const MouseArgs args = MouseArgsOf(*event);
    press(args.Button, args.Shift, args.X, args.Y);
}

void DownButton::mouseMoveEvent(QMouseEvent *event)
{
    MouseArgs args = MouseArgsOf(*event);
    emit MouseMove(args.Button, args.Shift, args.X, args.Y);
}

void DownButton::mouseReleaseEvent(QMouseEvent *event)
{
    MouseArgs args = MouseArgsOf(*event);
    emit MouseUp(args.Button, args.Shift, args.X, args.Y);
    if (ReleasedOver(*this, *event))
        emit Click();
}

void DownButton::mouseDoubleClickEvent(QMouseEvent *)
{
    m_lastPressButton = Qt::NoButton;
    if (m_doubleClickRaised)
        m_doubleClickRaised = false;
    else
        emit DblClick();
}

} // namespace controls
