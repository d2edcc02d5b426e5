/*
 * Draws the nudge pad as a QLabel pixmap. Each mouse press is reported through MouseDown, with the
 * button and the modifiers packed as bit flags and the point converted from pixels to twips.
 */
#include "designer/propertybar/NudgePad.h"

#include "platform/Units.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace designer {

NudgePad::NudgePad(QWidget *parent) : QLabel(parent)
{
    setPixmap(Picture());
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QPixmap NudgePad::Picture()
{
    QPixmap picture(56, 55);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // A radius of 26 about (27.5, 27) keeps the circle, from x 1.5 to 53.5, inside the 56 x 55
    // picture.
    const QPointF centre(27.5, 27);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(236, 233, 216));
    p.drawEllipse(centre, 26, 26);
    p.setBrush(QColor(0, 0, 128));
    p.setPen(Qt::NoPen);
    // An arrow every eighth of a turn, from near the centre to the rim.
    for (int k = 0; k < 8; ++k) {
        // The angle runs counter-clockwise from the right; y is negated because the widget's y
        // grows downward, so k = 2 points up.
        const double a = k * M_PI / 4;
        const QPointF dir(std::cos(a), -std::sin(a));
        // side is dir turned a quarter turn, so each arrowhead's base is 10 pixels wide across its
        // shaft.
        const QPointF side(-dir.y(), dir.x());
        const QPointF tip = centre + dir * 23;
        const QPointF base = centre + dir * 14;
        QPainterPath head;
        head.moveTo(tip);
        head.lineTo(base + side * 5);
        head.lineTo(base - side * 5);
        head.closeSubpath();
        p.drawPath(head);
        // The pen is set for the shaft only and reset afterwards, so the next head fills without
        // an outline.
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.drawLine(centre + dir * 6, base);
        p.setPen(Qt::NoPen);
    }
    return picture;
}

void NudgePad::mousePressEvent(QMouseEvent *event)
{
    const Qt::MouseButtons b = event->button();
    // button() is the one button that caused the press, mapped to 1, 2 or 4. Modifiers are or-ed
    // together, so Ctrl+Shift gives shift 3.
    const int button = (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    const Qt::KeyboardModifiers m = event->modifiers();
    const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    const QPointF at = event->position();
    // The point is sent in twips, the unit NudgeZoneAt's table uses.
    emit MouseDown(button, shift, float(platform::PixelsToTwips(at.x())), float(platform::PixelsToTwips(at.y())));
}

} // namespace designer
