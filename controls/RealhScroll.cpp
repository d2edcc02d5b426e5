/*
 * The horizontal bar's own rules on top of SelfPaintedBar: the thumb's length, how a new Value
 * places the thumb, and what each repeat step does. DragScroll reads the press point and key state
 * the base class recorded, picks one step, and passes the new value to EndStep, which clamps it,
 * moves the thumb and emits Change.
 */
#include "controls/RealhScroll.h"

#include "platform/Rounding.h"

#include <QCoreApplication>

namespace controls {

using platform::RoundHalfEven;

// The repeat interval given here is 50, where the vertical bar passes 100.
RealhScroll::RealhScroll(QWidget *parent) : SelfPaintedBar(Qt::Horizontal, 50, parent) {}

void RealhScroll::ComputeThumbLength()
{
    if (auto length = PagedThumbLength(width()))
        m_ThumbLength = *length;
    // A computed length below 30 becomes 30 even where width - 100 is smaller; at width 120 a
    // length of 10 gives 30, a length of 40 gives 20.
    if (m_ThumbLength < 30)
        m_ThumbLength = 30;
    else if (m_ThumbLength > width() - 100)
        m_ThumbLength = qint16(width() - 100);
    if (!ownEnabled()) // the thumb fills the whole track
        m_ThumbLength = qint16(width() - 39);
}

void RealhScroll::setValue(qint32 v)
{
    // Example: with ValueMax -5, a v of 0 stays 0; a v of -100 is stored as it is, whatever
    // ValueMin holds.
    if (v > m_ValueMax && v != 0)
        v = m_ValueMax;
    m_Value = v;
    markChanged("Value");
    if (auto place = MapValue(width() - (m_ThumbLength + 23), 17))
        m_ThumbPos = *place;
    emit Change();
    RepaintThumb();
}

void RealhScroll::DragScroll()
{
    const int W = width(), P = m_PressPos, t = m_ThumbPos, L = m_ThumbLength;
    if (m_KeyState == 0 && t - 3 <= P && P <= t + L + 6)
        return; // the thumb has reached the pointer

    qint64 value = m_Value;
    int offset = 17;
    bool stopMark = false;
    // Steps toward ValueMax pass offset 17 to EndStep, steps toward ValueMin pass 0.
    if (m_KeyState == 2) {
        value += m_ValueLargeChange;
    } else if (m_KeyState == 1) {
        value -= m_ValueLargeChange;
        offset = 0;
    } else if (m_KeyState == 3 && value >= m_ValueMin) {
        value -= m_ValueSmallChange;
        setTimerInterval(10);
        offset = 0;
    } else if (m_KeyState == 4 && value <= m_ValueMax) {
        value += m_ValueSmallChange;
        setTimerInterval(10);
    } else if (P < 17 && value > m_ValueMin) { // the left button
        value -= m_ValueSmallChange;
        setTimerInterval(10);
        offset = 0;
    } else if (P > W - 17 && value < m_ValueMax) { // the right button
        value += m_ValueSmallChange;
        setTimerInterval(10);
    } else if (17 < P && P < t) { // the track left of the thumb
        // Example: W 200, t 100, L 30, P 90, range 0 to 100, value 50: P is not below t - 36, so
        // value becomes 50 - 10 / 200 x 100 = 45.
        if (P < t - (L + 6))
            value -= m_ValueLargeChange;
        else // just left of the thumb: a step in proportion to the gap
            value = qint64(RoundHalfEven(value - double(t - P) / W * (double(m_ValueMax) - m_ValueMin)));
        offset = 0;
    } else if (t + L + 6 < P && P < W - 17) { // the track right of the thumb
        value += m_ValueLargeChange;
        stopMark = true;
    }
    EndStep(value, W - (L + 22), offset, stopMark);
}

void RealhScroll::AfterDragRepaint()
{
    // Runs the pending events, among them the repaint RepaintThumb queued, before Drag emits
    // Change.
    QCoreApplication::processEvents();
}

} // namespace controls
