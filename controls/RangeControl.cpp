/*
 * Implements what the sliders share: property setters that report through PropertyChanged, reading
 * and writing the stored settings, the arithmetic for the thumb's place and length, and the keys
 * that drive the repeat timer. A key press sets m_KeyState through OnKeyDown, the arrow keys step
 * once at once through the slider's DragScroll, and keyPressEvent then starts Timer1, whose ticks
 * call DragScroll again. A key release or a loss of focus clears the key state and stops the
 * timer. Each slider supplies FullRedraw and DragScroll.
 */
#include "controls/RangeControl.h"

#include "controls/ControlSettings.h"
#include "platform/Rounding.h"
#include "platform/WinInput.h"

#include <QKeyEvent>

#include <cmath>

namespace controls {

using platform::RoundHalfEven;

namespace {
const QString KeyBackColor = QStringLiteral("BackColor");
const QString KeyValueMax = QStringLiteral("ValueMax");
const QString KeyValue = QStringLiteral("Value");
const QString KeyEnabled = QStringLiteral("Enabled");
const QString KeyValueMin = QStringLiteral("ValueMin");
const QString KeyValueLargeChange = QStringLiteral("ValueLargeChange");
const QString KeyValueSmallChange = QStringLiteral("ValueSmallChange");
} // namespace

// Timer ticks reach DragScroll through Timer1_Timer. StrongFocus lets the control take the keys
// below. WA_OpaquePaintEvent tells Qt the control paints every pixel itself, so the background is
// not erased first.
RangeControl::RangeControl(int timerInterval, QWidget *parent) : QWidget(parent)
{
    m_Timer1.setInterval(timerInterval);
    connect(&m_Timer1, &QTimer::timeout, this, &RangeControl::Timer1_Timer);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// ---- properties ----------------------------------------------------------

void RangeControl::setBackColor(platform::ColorNumber color)
{
    m_BackColor = color;
    markChanged("BackColor");
    FullRedraw();
}

// The range and step setters neither hold Value to the new range nor redraw; they only report the
// change.
void RangeControl::setValueMax(qint32 value)
{
    m_ValueMax = value;
    markChanged("ValueMax");
}

void RangeControl::setValueMin(qint32 value)
{
    m_ValueMin = value;
    markChanged("ValueMin");
}

void RangeControl::setValueLargeChange(qint32 value)
{
    m_ValueLargeChange = value;
    markChanged("ValueLargeChange");
}

void RangeControl::setValueSmallChange(qint32 value)
{
    m_ValueSmallChange = value;
    markChanged("ValueSmallChange");
}

void RangeControl::Refresh()
{
    FullRedraw();
    repaint();
}

// Value is written directly rather than through setValue, so it is not held to the range and
// Change is not raised. m_ownEnabled is stored before setEnabled, so changeEvent finds no
// difference and raises no PropertyChanged for it.
void RangeControl::ReadSettings(const QVariantMap &store)
{
    m_BackColor = ReadSetting<platform::ColorNumber>(store, KeyBackColor, DefaultBackColor);
    m_ValueMax = ReadSetting<qint32>(store, KeyValueMax, DefaultValueMax);
    m_Value = ReadSetting<qint32>(store, KeyValue, DefaultValue);
    m_ownEnabled = ReadSetting<bool>(store, KeyEnabled, true);
    setEnabled(m_ownEnabled);
    m_ValueMin = ReadSetting<qint32>(store, KeyValueMin, DefaultValueMin);
    m_ValueLargeChange = ReadSetting<qint32>(store, KeyValueLargeChange, DefaultValueLargeChange);
    m_ValueSmallChange = ReadSetting<qint32>(store, KeyValueSmallChange, DefaultValueSmallChange);
    ReadOwnSettings(store);
}

QVariantMap RangeControl::WriteSettings() const
{
    QVariantMap store;
    WriteSetting<platform::ColorNumber>(store, KeyBackColor, m_BackColor, DefaultBackColor);
    WriteSetting<qint32>(store, KeyValueMax, m_ValueMax, DefaultValueMax);
    WriteSetting<qint32>(store, KeyValue, m_Value, DefaultValue);
    WriteSetting<bool>(store, KeyEnabled, m_ownEnabled, true);
    WriteSetting<qint32>(store, KeyValueMin, m_ValueMin, DefaultValueMin);
    WriteSetting<qint32>(store, KeyValueLargeChange, m_ValueLargeChange, DefaultValueLargeChange);
    WriteSetting<qint32>(store, KeyValueSmallChange, m_ValueSmallChange, DefaultValueSmallChange);
    WriteOwnSettings(store);
    return store;
}

// ---- arithmetic ----------------------------------------------------------

std::optional<qint16> RangeControl::MapValue(int span, int offset) const
{
    // The difference is taken in double so that ValueMax - ValueMin cannot overflow qint32. For
    // example, Min 0, Max 100, Value 25, span 200 and offset 10 give 0.25 x 200 + 10 = 60.
    const double range = double(m_ValueMax) - double(m_ValueMin);
    if (range == 0)
        return std::nullopt;
    const double place = RoundHalfEven((double(m_Value) - m_ValueMin) / range * span + offset);
    if (!FitsInt16(place))
        return std::nullopt;
    return qint16(place);
}

std::optional<qint16> RangeControl::PagedThumbLength(int extent) const
{
    const double range = double(m_ValueMax) - m_ValueMin;
    // For example, Max 100, Min 0 and LargeChange 5 give 20 pages. An extent of 440 then gives
    // (440 - 40) / 20 / 2 = 10. An empty range also gives 0 pages and so no length.
    const double pages = m_ValueLargeChange != 0 ? range / m_ValueLargeChange : 0;
    if (pages == 0)
        return std::nullopt;
    const double length = RoundHalfEven((extent - 40) / pages / 2);
    if (!FitsInt16(length))
        return std::nullopt;
    return qint16(length);
}

qint32 RangeControl::ClampValue(qint64 value, qint32 min, qint32 max)
{
    // Because the upper bound is tested first, min > max yields max.
    if (value > max)
        return max;
    if (value < min)
        return min;
    return qint32(value);
}

bool RangeControl::FitsInt16(double v)
{
    // isfinite rejects the NaN and infinities that a zero divisor or a huge range can produce.
    return std::isfinite(v) && v >= -32768.0 && v <= 32767.0;
}

// ---- the repeat timer ----------------------------------------------------

void RangeControl::setTimerInterval(int ms)
{
    if (m_Timer1.interval() != ms)
        m_Timer1.setInterval(ms);
}

void RangeControl::enableTimer()
{
    if (!m_Timer1.isActive())
        m_Timer1.start();
}

// ---- events --------------------------------------------------------------

void RangeControl::resizeEvent(QResizeEvent *)
{
    FullRedraw();
}

void RangeControl::OnKeyDown(int keyCode)
{
    switch (keyCode) {
    // Page keys only arm the timer, so their first step comes at the first tick; the arrow keys
    // step here at once.
    case platform::vbKeyPageUp:
        setTimerInterval(100);
        m_KeyState = 1;
        break;
    case platform::vbKeyPageDown:
        setTimerInterval(100);
        m_KeyState = 2;
        break;
    case platform::vbKeyLeft:
    case platform::vbKeyUp:
        m_KeyState = 3;
        DragScroll();
        break;
    case platform::vbKeyRight:
    case platform::vbKeyDown:
        m_KeyState = 4;
        DragScroll();
        break;
    default: break;
    }
}

void RangeControl::keyPressEvent(QKeyEvent *event)
{
    const int code = platform::KeyCodeOf(*event);
    switch (code) {
    case platform::vbKeyPageUp:
    case platform::vbKeyPageDown:
    case platform::vbKeyLeft:
    case platform::vbKeyUp:
    case platform::vbKeyRight:
    case platform::vbKeyDown: event->accept(); break;
    default: event->ignore(); break;
    }
    // Any other key leaves m_KeyState as it was, so a key already held keeps the timer running.
    OnKeyDown(code);
    if (m_KeyState > 0)
        enableTimer();
}

void RangeControl::keyReleaseEvent(QKeyEvent *event)
{
    // Auto-repeat sends releases while a key is held; skipping them keeps the timer from stopping
    // between repeats. The interval goes back to 100 ms for the next press.
    if (event->isAutoRepeat())
        return;
    m_KeyState = 0;
    disableTimer();
    setTimerInterval(100);
}

void RangeControl::focusOutEvent(QFocusEvent *)
{
    // A key released elsewhere never reaches the control: stop stepping now.
    m_KeyState = 0;
    disableTimer();
}

void RangeControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // An enabled state that differs from the stored one is recorded and reported under
        // "Enabled".
        const bool own = !testAttribute(Qt::WA_Disabled);
        if (own != m_ownEnabled) {
            m_ownEnabled = own;
            markChanged("Enabled");
        }
    }
    QWidget::changeEvent(event);
}

} // namespace controls
