#include "controls/DepthScroll.h"

#include "controls/StoredSettings.h"
#include "platform/Rounding.h"
#include "platform/WinInput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace controls {

using platform::RoundHalfEven;

namespace {
const QString KeyBackColor = QStringLiteral("BackColor");
const QString KeyValueMax = QStringLiteral("ValueMax");
const QString KeyValue = QStringLiteral("Value");
const QString KeyLowToHeigh = QStringLiteral("LowToHeigh");
const QString KeyEnabled = QStringLiteral("Enabled");
const QString KeyMousePointer = QStringLiteral("MousePointer");
const QString KeyMouseIcon = QStringLiteral("MouseIcon");
const QString KeyValueMin = QStringLiteral("ValueMin");
const QString KeyValueLargeChange = QStringLiteral("ValueLargeChange");
const QString KeyValueSmallChange = QStringLiteral("ValueSmallChange");

QRgb plainRgb(platform::ColorNumber color)
{
    return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

bool fitsInt16(double v)
{
    return std::isfinite(v) && v >= -32768.0 && v <= 32767.0;
}

qint32 bound(qint64 value, qint32 min, qint32 max)
{
    if (value > max)
        return max;
    if (value < min)
        return min;
    return qint32(value);
}
} // namespace

DepthScroll::DepthScroll(QWidget *parent) : QWidget(parent), m_surfaceBack(plainRgb(DefaultBackColor))
{
    m_Shades = Shades::OfWedge(m_BackColor);
    m_Timer1.setInterval(50);
    connect(&m_Timer1, &QTimer::timeout, this, &DepthScroll::Timer1_Timer);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// ---- properties ----------------------------------------------------------

void DepthScroll::setBackColor(platform::ColorNumber color)
{
    m_BackColor = color;
    markChanged("BackColor");
    Layout();
}

void DepthScroll::setValueMax(qint32 value)
{
    m_ValueMax = value;
    markChanged("ValueMax");
}

void DepthScroll::setValueMin(qint32 value)
{
    m_ValueMin = value;
    markChanged("ValueMin");
}

void DepthScroll::setValueLargeChange(qint32 value)
{
    m_ValueLargeChange = value;
    markChanged("ValueLargeChange");
}

void DepthScroll::setValueSmallChange(qint32 value)
{
    m_ValueSmallChange = value;
    markChanged("ValueSmallChange");
}

void DepthScroll::setLowToHeigh(qint16 value)
{
    m_LowToHeigh = value;
    markChanged("LowToHeigh");
    Layout();
}

void DepthScroll::setMousePointer(qint16 shape)
{
    m_MousePointer = shape;
    platform::ApplyPointer(this, shape, m_MouseIcon);
    markChanged("MousePointer");
}

void DepthScroll::setMouseIcon(const QPixmap &icon)
{
    m_MouseIcon = icon;
    platform::ApplyPointer(this, m_MousePointer, m_MouseIcon);
    markChanged("MouseIcon");
}

void DepthScroll::setValue(qint32 v)
{
    m_Value = (v > m_ValueMax && v != 0) ? m_ValueMax : v;
    markChanged("Value");
    double place;
    if (ThumbPlace(place) && fitsInt16(place))
        m_ThumbLeft = qint16(place);
    emit Change();
    Paint();
}

void DepthScroll::Refresh()
{
    Layout();
    repaint();
}

void DepthScroll::ReadSettings(const QVariantMap &store)
{
    m_BackColor = ReadSetting<platform::ColorNumber>(store, KeyBackColor, DefaultBackColor);
    m_surfaceBack = plainRgb(m_BackColor);
    m_ValueMax = ReadSetting<qint32>(store, KeyValueMax, DefaultValueMax);
    m_Value = ReadSetting<qint32>(store, KeyValue, DefaultValue);
    m_LowToHeigh = ReadSetting<qint16>(store, KeyLowToHeigh, DefaultLowToHeigh);
    m_ownEnabled = ReadSetting<bool>(store, KeyEnabled, true);
    setEnabled(m_ownEnabled);
    m_MousePointer = ReadSetting<qint16>(store, KeyMousePointer, DefaultMousePointer);
    m_MouseIcon = ReadSetting<QPixmap>(store, KeyMouseIcon, QPixmap());
    platform::ApplyPointer(this, m_MousePointer, m_MouseIcon);
    m_ValueMin = ReadSetting<qint32>(store, KeyValueMin, DefaultValueMin);
    m_ValueLargeChange = ReadSetting<qint32>(store, KeyValueLargeChange, DefaultValueLargeChange);
    m_ValueSmallChange = ReadSetting<qint32>(store, KeyValueSmallChange, DefaultValueSmallChange);
}

QVariantMap DepthScroll::WriteSettings() const
{
    QVariantMap store;
    WriteSetting<platform::ColorNumber>(store, KeyBackColor, m_BackColor, DefaultBackColor);
    WriteSetting<qint32>(store, KeyValueMax, m_ValueMax, DefaultValueMax);
    WriteSetting<qint32>(store, KeyValue, m_Value, DefaultValue);
    WriteSetting<qint16>(store, KeyLowToHeigh, m_LowToHeigh, DefaultLowToHeigh);
    WriteSetting<bool>(store, KeyEnabled, m_ownEnabled, true);
    WriteSetting<qint16>(store, KeyMousePointer, m_MousePointer, DefaultMousePointer);
    if (!m_MouseIcon.isNull())
        store.insert(KeyMouseIcon, m_MouseIcon);
    WriteSetting<qint32>(store, KeyValueMin, m_ValueMin, DefaultValueMin);
    WriteSetting<qint32>(store, KeyValueLargeChange, m_ValueLargeChange, DefaultValueLargeChange);
    WriteSetting<qint32>(store, KeyValueSmallChange, m_ValueSmallChange, DefaultValueSmallChange);
    return store;
}

// ---- layout and paint ----------------------------------------------------

bool DepthScroll::ThumbPlace(double &place) const
{
    const double range = double(m_ValueMax) - m_ValueMin;
    if (range == 0)
        return false;
    place = RoundHalfEven((double(m_Value) - m_ValueMin) / range * Track());
    return true;
}

void DepthScroll::BoundThumb()
{
    if (m_ThumbLeft > Track())
        m_ThumbLeft = qint16(qBound(-32768, Track(), 32767));
    else if (m_ThumbLeft < 0)
        m_ThumbLeft = 0;
}

void DepthScroll::Layout()
{
    // The wedge is drawn on the button face; what the last layout kept as
    // the background picture shows through wherever this one draws nothing.
    const QRgb face = platform::ColorFromNumber(platform::SystemColor(platform::ButtonFaceColor)).rgb();
    m_surfaceBack = face;
    m_layer.resize(width(), height(), face);
    m_layer.Cls(face);
    m_Shades = Shades::OfWedge(m_BackColor);
    DrawWedge(m_Shades);
    m_layer.KeepAsBackground();

    ComputeThumbWidth();
    if (!m_ownEnabled) // a thumb over nearly the whole width
        m_ThumbWidth = qint16(RoundHalfEven(width() - 39));
    double place;
    if (ThumbPlace(place) && fitsInt16(place))
        m_ThumbLeft = qint16(place);
    BoundThumb();

    m_surfaceBack = plainRgb(m_BackColor);
    Paint();
}

void DepthScroll::DrawWedge(const Shades &shades)
{
    const int W = width(), H = height();
    if (W <= 0 || H <= 0)
        return;
    const double slope = double(H) / W;
    double y = H;
    // One-pixel stripes alternating between two shades, each a little
    // taller than the one before.
    auto stripePair = [&](int x) {
        y -= slope;
        m_layer.Line(x, H, x, int(RoundHalfEven(y)), shades[11]);
        y -= slope;
        m_layer.Line(x + 1, H, x + 1, int(RoundHalfEven(y)), shades[14]);
    };
    if (m_LowToHeigh == 1) {
        for (int x = 0; x <= W; x += 2)
            stripePair(x);
    } else {
        for (int x = W; x >= 0; x -= 2)
            stripePair(x);
        m_layer.Line(0, 0, W - 1, H - 1, qRgb(255, 255, 255)); // the slanted edge
        m_layer.Line(0, 0, 0, H - 1, shades[11]);             // the high end
    }
    m_layer.Line(0, H - 1, W, H - 1, shades[11]); // the base
}

void DepthScroll::ComputeThumbWidth()
{
    const double range = double(m_ValueMax) - m_ValueMin;
    const double pages = m_ValueLargeChange != 0 ? range / m_ValueLargeChange : 0;
    if (pages != 0) {
        const double w = RoundHalfEven((width() - 40) / pages / 2);
        if (fitsInt16(w))
            m_ThumbWidth = qint16(w);
    }
    if (m_ThumbWidth < 5)
        m_ThumbWidth = 5;
    else if (width() - 40 < m_ThumbWidth)
        m_ThumbWidth = qint16(RoundHalfEven(width() - 100));
}

void DepthScroll::Paint()
{
    m_layer.Cls(m_surfaceBack);
    const int t = m_ThumbLeft, w = m_ThumbWidth, H = height();
    m_layer.Box(t, 0, t + w + 4, H - 1, m_Shades[11]);
    m_layer.Box(t + 1, 1, t + w + 3, H - 2, m_Shades[16]);
    m_layer.Box(t + 2, 2, t + w + 2, H - 3, m_Shades[20]);
    update();
}

// ---- stepping and dragging -----------------------------------------------

void DepthScroll::DragScroll()
{
    const int P = m_PressX, t = m_ThumbLeft, w = m_ThumbWidth, W = width();
    if (m_KeyState == 0 && t - 3 <= P && P <= t + w + 6)
        return; // the thumb has reached the press point

    qint64 value = m_Value;
    bool stepRight = false;
    bool byKey = true;
    if (m_KeyState == 2) {
        value += m_ValueLargeChange;
    } else if (m_KeyState == 1) {
        value -= m_ValueLargeChange;
    } else if (m_KeyState == 3 && value >= m_ValueMin) {
        value -= m_ValueSmallChange;
        setTimerInterval(150);
    } else if (m_KeyState == 4 && value <= m_ValueMax) {
        value += m_ValueSmallChange;
        setTimerInterval(150);
    } else {
        byKey = false;
    }
    if (!byKey && W != 0) { // a press beside the thumb
        if (P < t - (w + 6)) {
            value -= m_ValueLargeChange;
        } else if (P < t) { // close to its left: a step in proportion to the gap
            value = qint64(RoundHalfEven(value - double(t - P) / W * (double(m_ValueMax) - m_ValueMin)));
        } else if (P > t + w + 6 && P < W) {
            value += m_ValueLargeChange;
            stepRight = true;
        }
    }
    m_Value = bound(value, m_ValueMin, m_ValueMax);

    double place;
    if (ThumbPlace(place) && fitsInt16(place))
        m_ThumbLeft = qint16(place);
    BoundThumb();
    Paint();
    emit Change();
    if (stepRight && m_KeyState == 0 && P < m_ThumbLeft)
        m_Timer1.stop(); // the thumb has passed the pointer
}

void DepthScroll::Drag(double x)
{
    const int T = Track();
    const double place = RoundHalfEven(x - m_ThumbWidth / 2.0 - 3);
    if (place < 0) {
        m_ThumbLeft = 0;
        m_Value = m_ValueMin;
    } else if (T < place) {
        m_ThumbLeft = qint16(qBound(-32768, T, 32767));
        m_Value = m_ValueMax;
    } else {
        m_ThumbLeft = qint16(place);
        // The value follows the pointer's x, not the thumb's left edge.
        if (T != 0)
            m_Value = bound(qint64(RoundHalfEven(x / T * (double(m_ValueMax) - m_ValueMin) + m_ValueMin)),
                            m_ValueMin, m_ValueMax);
    }
    m_Value = bound(m_Value, m_ValueMin, m_ValueMax);
    Paint();
    QCoreApplication::processEvents();
    emit Change();
}

void DepthScroll::setTimerInterval(int ms)
{
    if (m_Timer1.interval() != ms)
        m_Timer1.setInterval(ms);
}

void DepthScroll::enableTimer()
{
    if (!m_Timer1.isActive())
        m_Timer1.start();
}

// ---- events --------------------------------------------------------------

void DepthScroll::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_layer.image());
}

void DepthScroll::resizeEvent(QResizeEvent *)
{
    Layout();
}

void DepthScroll::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const double x = event->position().x();
    if (m_ThumbLeft < x && x < m_ThumbLeft + m_ThumbWidth + 6) {
        m_Dragging = true;
    } else {
        m_PressX = qint16(qBound(-32768.0, RoundHalfEven(x), 32767.0));
        enableTimer(); // the first step comes with the next tick
    }
}

void DepthScroll::mouseMoveEvent(QMouseEvent *event)
{
    if (m_Dragging)
        Drag(event->position().x());
}

void DepthScroll::mouseReleaseEvent(QMouseEvent *)
{
    m_Dragging = false;
    m_Timer1.stop();
}

void DepthScroll::keyPressEvent(QKeyEvent *event)
{
    switch (platform::KeyCodeOf(*event)) {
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
    default:
        event->ignore();
        break;
    }
    if (m_KeyState > 0)
        enableTimer();
}

void DepthScroll::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    m_KeyState = 0;
    m_Timer1.stop();
    setTimerInterval(100);
}

void DepthScroll::focusOutEvent(QFocusEvent *)
{
    // A key released elsewhere never reaches the slider: stop stepping now.
    m_KeyState = 0;
    m_Timer1.stop();
}

void DepthScroll::changeEvent(QEvent *event)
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
