/*
 * A scroll control drawn as a wedge of two-shade stripes with a three-box thumb, all painted into
 * an off-screen layer that paintEvent copies to the screen. Layout rebuilds the wedge as the
 * layer's background, sizes and places the thumb and repaints. Paint clears the layer and draws
 * only the thumb. Pressing on the thumb starts a drag that follows the pointer; pressing beside it
 * records the press point and starts the timer, and DragScroll then moves the value by steps. Each
 * change of value emits Change.
 */
#include "controls/DepthScroll.h"

#include "controls/ControlSettings.h"
#include "platform/Rounding.h"
#include "platform/WinInput.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

using platform::RoundHalfEven;

namespace {
const QString KeyLowToHeigh = QStringLiteral("LowToHeigh");
const QString KeyMousePointer = QStringLiteral("MousePointer");
const QString KeyMouseIcon = QStringLiteral("MouseIcon");

QRgb plainRgb(platform::ColorNumber color)
{
    // The low byte is red, the next green, the next blue: 0x00FF8040 gives red 0x40, green 0x80,
    // blue 0xFF.
    return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
} // namespace

DepthScroll::DepthScroll(QWidget *parent) : RangeControl(50, parent), m_surfaceBack(plainRgb(DefaultBackColor))
{
    m_Shades = Shades::OfWedge(m_BackColor);
}

// ---- properties ----------------------------------------------------------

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
    // A value above ValueMax is cut to it unless it is 0; nothing is checked against ValueMin
    // here.
    m_Value = (v > m_ValueMax && v != 0) ? m_ValueMax : v;
    markChanged("Value");
    PlaceThumb();
    emit Change();
    Paint();
}

void DepthScroll::ReadOwnSettings(const QVariantMap &store)
{
    // The surface colour follows the back colour as it stands when the control's own settings are
    // read.
    m_surfaceBack = plainRgb(m_BackColor);
    m_LowToHeigh = ReadSetting<qint16>(store, KeyLowToHeigh, DefaultLowToHeigh);
    m_MousePointer = ReadSetting<qint16>(store, KeyMousePointer, DefaultMousePointer);
    m_MouseIcon = ReadSetting<QPixmap>(store, KeyMouseIcon, QPixmap());
    platform::ApplyPointer(this, m_MousePointer, m_MouseIcon);
}

void DepthScroll::WriteOwnSettings(QVariantMap &store) const
{
    WriteSetting<qint16>(store, KeyLowToHeigh, m_LowToHeigh, DefaultLowToHeigh);
    WriteSetting<qint16>(store, KeyMousePointer, m_MousePointer, DefaultMousePointer);
    // The icon is written only when one is set, so a control with no icon stores no key for it.
    if (!m_MouseIcon.isNull())
        store.insert(KeyMouseIcon, m_MouseIcon);
}

// ---- layout and paint ----------------------------------------------------

void DepthScroll::PlaceThumb()
{
    // The left edge changes only when MapValue yields a place; otherwise the thumb stays where it
    // was.
    if (auto place = MapValue(Track(), 0))
        m_ThumbLeft = *place;
}

void DepthScroll::BoundThumb()
{
    // Keeps the left edge between 0 and the track length, the latter clamped to the 16-bit range.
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
    // The wedge is drawn before the background is kept, so Paint can later draw only the thumb
    // over it.
    DrawWedge(m_Shades);
    m_layer.KeepAsBackground();

    ComputeThumbWidth();
    // The thumb width is set after ComputeThumbWidth so that this rule overrides it.
    if (!ownEnabled()) // a thumb over nearly the whole width
        m_ThumbWidth = qint16(RoundHalfEven(width() - 39));
    PlaceThumb();
    BoundThumb();

    // The wedge was drawn on the button face; the thumb is painted on the control's own back
    // colour.
    m_surfaceBack = plainRgb(m_BackColor);
    Paint();
}

void DepthScroll::DrawWedge(const Shades &shades)
{
    const int W = width(), H = height();
    if (W <= 0 || H <= 0)
        return;
    // Each stripe drops y by one slope, so across the full width y falls from H to about 0.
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
    // A LowToHeigh of 1 fills stripes from the left; any other value fills from the right and also
    // draws the slanted edge and the high end.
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
    if (auto w = PagedThumbLength(width()))
        m_ThumbWidth = *w;
    // A width below 5 becomes 5; otherwise a width above the control's width minus 40 is set to
    // the control's width minus 100.
    if (m_ThumbWidth < 5)
        m_ThumbWidth = 5;
    else if (width() - 40 < m_ThumbWidth)
        m_ThumbWidth = qint16(RoundHalfEven(width() - 100));
}

void DepthScroll::Paint()
{
    m_layer.Cls(m_surfaceBack);
    const int t = m_ThumbLeft, w = m_ThumbWidth, H = height();
    // Three nested boxes, each inset by one pixel, in three shades of the back colour.
    m_layer.Box(t, 0, t + w + 4, H - 1, m_Shades[11]);
    m_layer.Box(t + 1, 1, t + w + 3, H - 2, m_Shades[16]);
    m_layer.Box(t + 2, 2, t + w + 2, H - 3, m_Shades[20]);
    update();
}

// ---- stepping and dragging -----------------------------------------------

void DepthScroll::DragScroll()
{
    const int P = m_PressX, t = m_ThumbLeft, w = m_ThumbWidth, W = width();
    // Only a press (key state 0) stops once the thumb covers the press point; key states step on
    // every call.
    if (m_KeyState == 0 && t - 3 <= P && P <= t + w + 6)
        return; // the thumb has reached the press point

    qint64 value = m_Value;
    bool stepRight = false;
    bool byKey = true;
    // Key states 1 and 2 take a large step down or up; 3 and 4 take a small step and shorten the
    // timer to 150.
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
            // Example: thumb at 60, press at 40, width 200 and a range of 100 lower the value by
            // 20/200*100 = 10.
            value = qint64(RoundHalfEven(value - double(t - P) / W * (double(m_ValueMax) - m_ValueMin)));
        } else if (P > t + w + 6 && P < W) {
            value += m_ValueLargeChange;
            stepRight = true;
        }
    }
    // Large steps can pass the range; the value is clamped before the thumb is placed.
    m_Value = ClampValue(value, m_ValueMin, m_ValueMax);

    PlaceThumb();
    BoundThumb();
    Paint();
    emit Change();
    // A press to the right stops its timer once the thumb's left edge has passed the press point.
    if (stepRight && m_KeyState == 0 && P < m_ThumbLeft)
        disableTimer(); // the thumb has passed the pointer
}

void DepthScroll::Drag(double x)
{
    const int T = Track();
    // Centres the thumb on the pointer: x 50 with a width of 20 places its left edge at 37.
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
            m_Value = ClampValue(qint64(RoundHalfEven(x / T * (double(m_ValueMax) - m_ValueMin) + m_ValueMin)),
                                 m_ValueMin, m_ValueMax);
    }
    m_Value = ClampValue(m_Value, m_ValueMin, m_ValueMax);
    Paint();
    // Lets the repaint queued by update() in Paint run before hosts receive Change.
    QCoreApplication::processEvents();
    emit Change();
}

// ---- events --------------------------------------------------------------

void DepthScroll::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_layer.image());
}

void DepthScroll::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const double x = event->position().x();
    // The thumb's hit area runs 6 pixels past its width, to match the boxes Paint draws.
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
    // Any button's release ends both the drag and the stepping.
    m_Dragging = false;
    disableTimer();
}

} // namespace controls
