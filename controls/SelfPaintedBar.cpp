/*
 * Draws and drives a scroll bar in bar coordinates, mapped onto x and y by the orientation.
 * FullRedraw paints the static track, buttons and arrows, keeps them as the layer's background,
 * then sizes and places the thumb; RepaintThumb clears to BackColor and draws the thumb, and
 * paintEvent copies the layer to the screen. A press on the thumb starts a drag that mouse moves
 * turn into Value; a press elsewhere records its place and starts the repeat timer, and EndStep
 * finishes each step the subclasses take.
 */
#include "controls/SelfPaintedBar.h"

#include "platform/Rounding.h"

#include <QMouseEvent>
#include <QPainter>

#include <limits>

namespace controls {

using platform::RoundHalfEven;

namespace {
// A colour number as red, green and blue; a system colour is looked up
// in the palette first.
platform::ColorNumber plainColor(platform::ColorNumber color)
{
    if (platform::IsSystemColor(color))
        return platform::NumberFromColor(platform::ColorFromNumber(color));
    // Only the low 24 bits are kept, so any high byte is dropped.
    return color & 0xFFFFFF;
}

QRgb rgbOf(platform::ColorNumber color)
{
    const platform::ColorNumber c = plainColor(color);
    // Red sits in the low byte and blue in the third: 0x00FF8000 gives red 0x00, green 0x80, blue
    // 0xFF.
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
} // namespace

SelfPaintedBar::SelfPaintedBar(Qt::Orientation orientation, int timerInterval, QWidget *parent)
    : RangeControl(timerInterval, parent), m_orientation(orientation)
{
    // Shades from the raw BackColor; FullRedraw recomputes them from the resolved colour before it
    // draws.
    m_Shades = Shades::OfScrollBar(m_BackColor);
}

int SelfPaintedBar::along() const
{
    return m_orientation == Qt::Vertical ? height() : width();
}

int SelfPaintedBar::across() const
{
    return m_orientation == Qt::Vertical ? width() : height();
}

void SelfPaintedBar::setPattern(qint16 pattern)
{
    m_Pattern = pattern;
    FullRedraw();
}

void SelfPaintedBar::setLook(qint16 pattern, platform::ColorNumber backColor)
{
    m_Pattern = pattern;
    m_BackColor = backColor;
    markChanged("BackColor");
    FullRedraw();
}

void SelfPaintedBar::ClampThumb()
{
    const int highest = along() - (m_ThumbLength + 22);
    // The high bound is tested first, so on a bar too short for it the thumb can end below 17:
    // along 60 and length 30 give 8.
    if (m_ThumbPos > highest)
        m_ThumbPos = qint16(qBound(-32768, highest, 32767));
    else if (m_ThumbPos < 17)
        m_ThumbPos = 17;
}

void SelfPaintedBar::EndStep(qint64 value, int span, int offset, bool stopOncePassed)
{
    m_Value = ClampValue(value, m_ValueMin, m_ValueMax);
    if (auto place = MapValue(span, offset))
        m_ThumbPos = *place;
    ClampThumb();
    RepaintThumb();
    emit Change();
    // The stop test runs after Change and uses the thumb's new place: only a button-held step
    // whose thumb now lies past the press point stops the timer.
    if (stopOncePassed && m_PressPos < m_ThumbPos && m_KeyState == 0)
        disableTimer();
}

// ---- drawing -------------------------------------------------------------

QPoint SelfPaintedBar::xy(int a, int c) const
{
    // The vertical bar swaps the pair, so along becomes y.
    return m_orientation == Qt::Vertical ? QPoint(c, a) : QPoint(a, c);
}

void SelfPaintedBar::pset(int a, int c, int shade)
{
    if (!Shades::has(shade))
        return;
    const QPoint p = xy(a, c);
    m_layer.Pset(p.x(), p.y(), shadeColor(shade));
}

void SelfPaintedBar::line(int a1, int c1, int a2, int c2, int shade)
{
    if (!Shades::has(shade))
        return;
    const QPoint p = xy(a1, c1), q = xy(a2, c2);
    m_layer.Line(p.x(), p.y(), q.x(), q.y(), shadeColor(shade));
}

void SelfPaintedBar::box(int a1, int c1, int a2, int c2, int shade)
{
    if (!Shades::has(shade))
        return;
    const QPoint p = xy(a1, c1), q = xy(a2, c2);
    m_layer.Box(p.x(), p.y(), q.x(), q.y(), shadeColor(shade));
}

void SelfPaintedBar::filledBox(int a1, int c1, int a2, int c2, int shade)
{
    if (!Shades::has(shade))
        return;
    const QPoint p = xy(a1, c1), q = xy(a2, c2);
    m_layer.FilledBox(p.x(), p.y(), q.x(), q.y(), shadeColor(shade));
}

void SelfPaintedBar::FullRedraw()
{
    const int A = along(), C = across();
    // Half-way across, halves to even: thickness 17 gives 8, thickness 15 also gives 8.
    const int centre = int(RoundHalfEven(C / 2.0));
    m_Shades = Shades::OfScrollBar(plainColor(m_BackColor));
    m_layer.RemoveBackground();
    m_layer.resize(width(), height(), rgbOf(m_BackColor));

    drawTrackPattern();
    box(0, 0, A - 1, C - 1, 11);
    drawButtonsAndArrows();
    drawArrow(NearArrowTip(), +1, centre);
    drawArrow(A - 7, -1, centre);
    // Everything drawn up to here is the static background; the thumb is drawn after it.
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
        // Shades 10 to 19 from each long edge inwards, so the middle rows are the brightest.
        for (int k = 0; k <= 9; ++k)
            line(0, k, A, k, 10 + k);
        for (int k = 0; k <= 9; ++k)
            line(0, C - k, A, C - k, 10 + k);
        break;
    case 1: // a checkerboard of dots darkening across the bar
    case 2: // the same dots in one shade
        for (int a = 16; a <= A; a += 2) {
            // The shade falls by one per dot across, starting just below the thickness; at
            // thickness 17 the first two dots use 16 and 15, and numbers below 1 draw nothing.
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
            // c starts at 20, so the first dot is shade 19 and each later dot across is one shade
            // darker.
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
    // The tip is one pixel; rows 1 to 3 away from it widen by one pixel on each side, and the
    // fourth, widest row uses shade 10.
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
        // While dragging each ring is one shade lower, so the held thumb looks darker.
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
        // raw A - 17 exceeds travel A - (L + 12) whenever L is above 5, so the value comes out
        // above ValueMax and is held to it below.
        raw = A - 17;
    } else {
        m_ThumbPos = qint16(place);
        raw = RoundHalfEven(pointer - 17);
    }
    // Example: along 200, length 30, range 0 to 100, pointer 100: place 82, raw 83, travel 158,
    // value 83 / 158 x 100 = 52.53, so 53.
    const double travel = A - (L + 12);
    // A travel of 0 leaves Value as it was but still repaints and emits Change.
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

void SelfPaintedBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_layer.image());
    if (hasFocus()) { // the focus rectangle over the whole bar
        p.setPen(Qt::black);
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
}

void SelfPaintedBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const double pos = m_orientation == Qt::Vertical ? event->position().y() : event->position().x();
    // Both bounds are exclusive: a press exactly at m_ThumbPos counts as beside the thumb.
    if (m_ThumbPos < pos && pos < m_ThumbPos + m_ThumbLength + 6) {
        m_Dragging = true;
        RepaintThumb();
    } else {
        const double press = RoundHalfEven(pos);
        // Rounded halves to even, then held to the 16-bit range of m_PressPos.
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
    // Any button's release ends the drag and the repeat; the subclass's handling runs first, while
    // m_Dragging still holds.
    OnRelease(event);
    m_Dragging = false;
    RepaintThumb();
    disableTimer();
}

void SelfPaintedBar::focusInEvent(QFocusEvent *)
{
    update();
}

void SelfPaintedBar::focusOutEvent(QFocusEvent *event)
{
    RangeControl::focusOutEvent(event);
    update(); // without the focus rectangle
}

} // namespace controls
