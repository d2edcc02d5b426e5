#include "controls/SelfPaintedBar.h"

#include "controls/StoredSettings.h"
#include "platform/Rounding.h"
#include "platform/WinInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <limits>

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

// A colour number as red, green and blue; a system colour is looked up
// in the palette first.
platform::ColorNumber plainColor(platform::ColorNumber color)
{
    if (platform::IsSystemColor(color))
        return platform::NumberFromColor(platform::ColorFromNumber(color));
    return color & 0xFFFFFF;
}

QRgb rgbOf(platform::ColorNumber color)
{
    const platform::ColorNumber c = plainColor(color);
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

bool fitsInt16(double v)
{
    return std::isfinite(v) && v >= -32768.0 && v <= 32767.0;
}
} // namespace

SelfPaintedBar::SelfPaintedBar(Qt::Orientation orientation, int timerInterval, QWidget *parent)
    : QWidget(parent), m_orientation(orientation)
{
    m_Shades = Shades::OfScrollBar(m_BackColor);
    m_Timer1.setInterval(timerInterval);
    connect(&m_Timer1, &QTimer::timeout, this, &SelfPaintedBar::Timer1_Timer);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int SelfPaintedBar::along() const
{
    return m_orientation == Qt::Vertical ? height() : width();
}

int SelfPaintedBar::across() const
{
    return m_orientation == Qt::Vertical ? width() : height();
}

// ---- properties ----------------------------------------------------------

void SelfPaintedBar::setBackColor(platform::ColorNumber color)
{
    m_BackColor = color;
    markChanged("BackColor");
    FullRedraw();
}

void SelfPaintedBar::setValueMax(qint32 value)
{
    m_ValueMax = value;
    markChanged("ValueMax");
}

void SelfPaintedBar::setValueMin(qint32 value)
{
    m_ValueMin = value;
    markChanged("ValueMin");
}

void SelfPaintedBar::setValueLargeChange(qint32 value)
{
    m_ValueLargeChange = value;
    markChanged("ValueLargeChange");
}

void SelfPaintedBar::setValueSmallChange(qint32 value)
{
    m_ValueSmallChange = value;
    markChanged("ValueSmallChange");
}

void SelfPaintedBar::setPattern(qint16 pattern)
{
    m_Pattern = pattern;
    FullRedraw();
}

void SelfPaintedBar::Refresh()
{
    FullRedraw();
    repaint();
}

void SelfPaintedBar::ReadSettings(const QVariantMap &store)
{
    m_BackColor = ReadSetting<platform::ColorNumber>(store, KeyBackColor, DefaultBackColor);
    m_ValueMax = ReadSetting<qint32>(store, KeyValueMax, DefaultValueMax);
    m_Value = ReadSetting<qint32>(store, KeyValue, DefaultValue);
    m_ownEnabled = ReadSetting<bool>(store, KeyEnabled, true);
    setEnabled(m_ownEnabled);
    m_ValueMin = ReadSetting<qint32>(store, KeyValueMin, DefaultValueMin);
    m_ValueLargeChange = ReadSetting<qint32>(store, KeyValueLargeChange, DefaultValueLargeChange);
    m_ValueSmallChange = ReadSetting<qint32>(store, KeyValueSmallChange, DefaultValueSmallChange);
}

QVariantMap SelfPaintedBar::WriteSettings() const
{
    QVariantMap store;
    WriteSetting<platform::ColorNumber>(store, KeyBackColor, m_BackColor, DefaultBackColor);
    WriteSetting<qint32>(store, KeyValueMax, m_ValueMax, DefaultValueMax);
    WriteSetting<qint32>(store, KeyValue, m_Value, DefaultValue);
    WriteSetting<bool>(store, KeyEnabled, m_ownEnabled, true);
    WriteSetting<qint32>(store, KeyValueMin, m_ValueMin, DefaultValueMin);
    WriteSetting<qint32>(store, KeyValueLargeChange, m_ValueLargeChange, DefaultValueLargeChange);
    WriteSetting<qint32>(store, KeyValueSmallChange, m_ValueSmallChange, DefaultValueSmallChange);
    return store;
}

// ---- arithmetic ----------------------------------------------------------

std::optional<qint16> SelfPaintedBar::MapValue(int span, int offset) const
{
    const double range = double(m_ValueMax) - double(m_ValueMin);
    if (range == 0)
        return std::nullopt;
    const double place = RoundHalfEven((double(m_Value) - m_ValueMin) / range * span + offset);
    if (!fitsInt16(place))
        return std::nullopt;
    return qint16(place);
}

void SelfPaintedBar::ClampThumb()
{
    const int highest = along() - (m_ThumbLength + 22);
    if (m_ThumbPos > highest)
        m_ThumbPos = qint16(qBound(-32768, highest, 32767));
    else if (m_ThumbPos < 17)
        m_ThumbPos = 17;
}

qint32 SelfPaintedBar::ClampValue(qint64 value, qint32 min, qint32 max)
{
    if (value > max)
        return max;
    if (value < min)
        return min;
    return qint32(value);
}

void SelfPaintedBar::setTimerInterval(int ms)
{
    if (m_Timer1.interval() != ms)
        m_Timer1.setInterval(ms);
}

void SelfPaintedBar::enableTimer()
{
    if (!m_Timer1.isActive())
        m_Timer1.start();
}

// ---- drawing -------------------------------------------------------------

void SelfPaintedBar::pset(int a, int c, int shade)
{
    if (!Shades::has(shade))
        return;
    if (m_orientation == Qt::Vertical)
        m_layer.Pset(c, a, shadeColor(shade));
    else
        m_layer.Pset(a, c, shadeColor(shade));
}

void SelfPaintedBar::line(int a1, int c1, int a2, int c2, int shade)
{
    if (!Shades::has(shade))
        return;
    if (m_orientation == Qt::Vertical)
        m_layer.Line(c1, a1, c2, a2, shadeColor(shade));
    else
        m_layer.Line(a1, c1, a2, c2, shadeColor(shade));
}

void SelfPaintedBar::box(int a1, int c1, int a2, int c2, int shade)
{
    if (!Shades::has(shade))
        return;
    if (m_orientation == Qt::Vertical)
        m_layer.Box(c1, a1, c2, a2, shadeColor(shade));
    else
        m_layer.Box(a1, c1, a2, c2, shadeColor(shade));
}

void SelfPaintedBar::filledBox(int a1, int c1, int a2, int c2, int shade)
{
    if (!Shades::has(shade))
        return;
    if (m_orientation == Qt::Vertical)
        m_layer.FilledBox(c1, a1, c2, a2, shadeColor(shade));
    else
        m_layer.FilledBox(a1, c1, a2, c2, shadeColor(shade));
}

void SelfPaintedBar::FullRedraw()
{
    const int A = along(), C = across();
    const int centre = int(RoundHalfEven(C / 2.0));
    m_Shades = Shades::OfScrollBar(plainColor(m_BackColor));
    m_layer.RemoveBackground();
    m_layer.resize(width(), height(), rgbOf(m_BackColor));

    drawTrackPattern();
    box(0, 0, A - 1, C - 1, 11);
    drawButtonsAndArrows();
    drawArrow(NearArrowTip(), +1, centre);
    drawArrow(A - 7, -1, centre);
    m_layer.KeepAsBackground();

    ComputeThumbLength();
    if (auto place = MapValue(A - (m_ThumbLength + 23), 0))
        m_ThumbPos = *place;
    ClampThumb();
    RepaintThumb();
}

void SelfPaintedBar::drawTrackPattern()
{
    const int A = along(), C = across();
    switch (m_Pattern) {
    case 0: // a lit cylinder along the bar, brightest along its middle
        for (int k = 0; k <= 9; ++k)
            line(0, k, A, k, 10 + k);
        for (int k = 0; k <= 9; ++k)
            line(0, C - k, A, C - k, 10 + k);
        break;
    case 1: // a checkerboard of dots darkening across the bar
    case 2: // the same dots in one shade
        for (int a = 16; a <= A; a += 2) {
            int c = C;
            for (int x = 0; x <= C; x += 2) {
                --c;
                pset(a, x, m_Pattern == 1 ? c : 11);
                --c;
                pset(a + 1, x + 1, m_Pattern == 1 ? c : 11);
            }
        }
        break;
    case 3: // stripes along the bar
        for (int x = 0; x <= C; x += 2)
            line(0, x, A, x, C - x);
        break;
    case 4: // single dots, one shade darker every second one across
        for (int a = 16; a <= A; a += 2) {
            int c = 20;
            for (int x = 0; x <= C; x += 2)
                pset(a, x, --c);
        }
        break;
    default: // a plain track in BackColor
        break;
    }
}

void SelfPaintedBar::drawButtonsAndArrows()
{
    const int A = along(), C = across();
    box(0, 0, 17, C - 1, 11);
    box(1, 1, 16, C - 2, 16);
    box(2, 2, 15, C - 3, 20);
    filledBox(3, 3, 14, C - 4, 18);

    box(A - 1, 0, A - 18, C - 1, 11);
    box(A - 2, 1, A - 17, C - 2, 16);
    box(A - 3, 2, A - 16, C - 3, 20);
    filledBox(A - 4, 3, A - 15, C - 4, 18);
}

void SelfPaintedBar::drawArrow(int tip, int direction, int centre)
{
    pset(tip, centre, 11);
    for (int i = 1; i <= 3; ++i)
        line(tip + direction * i, centre - i, tip + direction * i, centre + i, 11);
    line(tip + direction * 4, centre - 4, tip + direction * 4, centre + 4, 10);
}

void SelfPaintedBar::RepaintThumb()
{
    m_layer.Cls(rgbOf(m_BackColor));
    if (ShowsThumb()) {
        const int t = m_ThumbPos, L = m_ThumbLength, C = across();
        const int pressed = m_Dragging ? 1 : 0;
        box(t, 0, t + L + 4, C - 1, 11 - pressed);
        box(t + 1, 1, t + L + 3, C - 2, 16 - pressed);
        box(t + 2, 2, t + L + 2, C - 3, 20 - pressed);
        filledBox(t + 3, 3, t + L + 1, C - 4, 14 - pressed);
        filledBox(t + 4, 4, t + L, C - 5, 18 - pressed);
        box(t + 5, 5, t + L - 1, C - 6, 19 - pressed);
    }
    update();
}

// ---- input ---------------------------------------------------------------

void SelfPaintedBar::Drag(double pointer)
{
    const int A = along(), L = m_ThumbLength;
    const double place = RoundHalfEven(pointer - L / 2.0 - 3);
    double raw;
    if (place < 17) {
        m_ThumbPos = 17;
        raw = 0;
    } else if (place > A - (L + 22)) {
        m_ThumbPos = qint16(qBound(-32768, A - (L + 22), 32767));
        raw = A - 17;
    } else {
        m_ThumbPos = qint16(place);
        raw = RoundHalfEven(pointer - 17);
    }
    const double travel = A - (L + 12);
    if (travel != 0) {
        const double range = double(m_ValueMax) - m_ValueMin;
        double v = RoundHalfEven(raw / travel * range + m_ValueMin);
        v = qBound(double(std::numeric_limits<qint32>::min()), v, double(std::numeric_limits<qint32>::max()));
        qint32 value = qint32(v);
        if (value > m_ValueMax)
            value = m_ValueMax;
        if (value < m_ValueMin)
            value = m_ValueMin;
        m_Value = value;
    }
    RepaintThumb();
    AfterDragRepaint();
    emit Change();
}

void SelfPaintedBar::KeyUp()
{
    m_KeyState = 0;
    disableTimer();
    setTimerInterval(100);
}

void SelfPaintedBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_layer.image());
    if (hasFocus()) { // the focus rectangle over the whole bar
        p.setPen(Qt::black);
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
}

void SelfPaintedBar::resizeEvent(QResizeEvent *)
{
    FullRedraw();
}

void SelfPaintedBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const double pos = m_orientation == Qt::Vertical ? event->position().y() : event->position().x();
    if (m_ThumbPos < pos && pos < m_ThumbPos + m_ThumbLength + 6) {
        m_Dragging = true;
        RepaintThumb();
    } else {
        const double press = RoundHalfEven(pos);
        m_PressPos = qint16(qBound(-32768.0, press, 32767.0));
        OnPressBesideThumb();
        enableTimer();
    }
}

void SelfPaintedBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_Dragging)
        Drag(m_orientation == Qt::Vertical ? event->position().y() : event->position().x());
}

void SelfPaintedBar::mouseReleaseEvent(QMouseEvent *event)
{
    OnRelease(event);
    m_Dragging = false;
    RepaintThumb();
    disableTimer();
}

void SelfPaintedBar::keyPressEvent(QKeyEvent *event)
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
    OnKeyDown(code);
    if (m_KeyState > 0)
        enableTimer();
}

void SelfPaintedBar::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    KeyUp();
}

void SelfPaintedBar::focusInEvent(QFocusEvent *)
{
    update();
}

void SelfPaintedBar::focusOutEvent(QFocusEvent *)
{
    // A key released elsewhere never reaches the bar: stop stepping now.
    m_KeyState = 0;
    disableTimer();
    update();
}

void SelfPaintedBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        const bool own = !testAttribute(Qt::WA_Disabled);
        if (own != m_ownEnabled) {
            m_ownEnabled = own;
            markChanged("Enabled");
        }
    }
    QWidget::changeEvent(event);
}

} // namespace controls
