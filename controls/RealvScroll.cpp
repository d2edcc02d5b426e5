#include "controls/RealvScroll.h"

#include "controls/ControlInput.h"
#include "platform/Rounding.h"
#include "platform/WinInput.h"

#include <QMouseEvent>

namespace controls {

using platform::RoundHalfEven;

RealvScroll::RealvScroll(QWidget *parent) : SelfPaintedBar(Qt::Vertical, 100, parent) {}

void RealvScroll::ComputeThumbLength()
{
    if (auto length = PagedThumbLength(height()))
        m_ThumbLength = *length;
    if (m_ThumbLength < 30)
        m_ThumbLength = 30;
    else if (m_ThumbLength > height() - 40)
        m_ThumbLength = qint16(height() - 100);
}

void RealvScroll::setValue(qint32 v)
{
    if (v > m_ValueMax)
        v = m_ValueMax;
    if (v < m_ValueMin)
        v = m_ValueMin;
    m_Value = v;
    markChanged("Value");
    if (m_ValueMax > 0)
        if (auto place = MapValue(height() - (m_ThumbLength + 23), 0))
            m_ThumbPos = *place;
    ClampThumb();
    emit Change();
    RepaintThumb();
}

void RealvScroll::DragScroll()
{
    const int H = height(), P = m_PressPos, t = m_ThumbPos, L = m_ThumbLength;
    if (m_KeyState == 0 && t - 3 <= P && P <= t + L + 6)
        return; // the thumb has reached the pointer

    qint64 value = m_Value;
    int offset = 0;
    bool stopMark = false;
    if (m_KeyState == 2) {
        value += m_ValueLargeChange;
        offset = 17;
    } else if (m_KeyState == 1) {
        value -= m_ValueLargeChange;
    } else if (m_KeyState == 3 && value >= m_ValueMin) {
        value -= m_ValueSmallChange;
        setTimerInterval(10);
    } else if (m_KeyState == 4 && value <= m_ValueMax) {
        value += m_ValueSmallChange;
        setTimerInterval(10);
        offset = 17;
    } else if ((P < 17 || m_KeyState == 3) && value > m_ValueMin) { // the top button
        value -= m_ValueSmallChange;
        setTimerInterval(10);
    } else if ((P > H - 17 || m_KeyState == 4) && value < m_ValueMax) { // the bottom button
        value += m_ValueSmallChange;
        setTimerInterval(10);
        offset = 17;
    } else if (t < P && P < H - 17) { // the track below the thumb
        value += m_ValueLargeChange;
        offset = 17;
        stopMark = true;
    } else if (17 < P && P < t) { // the track above the thumb
        if (P < t - (L + 6))
            value -= m_ValueLargeChange;
        else // just above the thumb: a step in proportion to the gap
            value = qint64(RoundHalfEven(value - double(t - P) / H * (double(m_ValueMax) - m_ValueMin)));
    }
    EndStep(value, H - (L + 23), offset, stopMark);
}

void RealvScroll::OnKeyDown(int keyCode)
{
    // The page keys work as on every slider; Up and Down only arm the
    // timer, whose ticks take the steps; Left and Right do nothing here.
    switch (keyCode) {
    case platform::vbKeyUp:
        setTimerInterval(10);
        m_KeyState = 3;
        break;
    case platform::vbKeyDown:
        setTimerInterval(10);
        m_KeyState = 4;
        break;
    case platform::vbKeyLeft:
    case platform::vbKeyRight: break;
    default: RangeControl::OnKeyDown(keyCode); break;
    }
}

void RealvScroll::OnRelease(QMouseEvent *event)
{
    MouseArgs args = MouseArgsOf(*event);
    emit MouseUp(args.Button, args.Shift, args.X, args.Y);
}

} // namespace controls
