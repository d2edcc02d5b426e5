/*
 * Paints each picture with QPainter on a new transparent ARGB canvas every time it is called;
 * nothing is cached in this file. Outline sets the shared dark one-pixel pen and a fill. The fixed
 * Draw helpers use 32 x 32 coordinates, while DrawArrow and DrawGlyph work out their shapes from
 * their arguments. The public functions choose a helper by number, and ButtonIconImage maps one
 * button icon number onto the other sets.
 */
#include "controls/WindowPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace controls::pictures {

namespace {

QImage Canvas(int w, int h)
{
    // The premultiplied format with a transparent fill lets unpainted areas show whatever lies
    // below the picture.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void Outline(QPainter &p, const QColor &fill)
{
    // Callers that set their own pen after this keep its brush, as the magnifier lens and the
    // printer's light do.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(fill);
}

void DrawFolder(QPainter &p)
{
    Outline(p, QColor(240, 200, 80));
    p.drawRect(4, 9, 24, 17);
    p.drawRect(4, 6, 10, 4);
    Outline(p, QColor(250, 225, 130));
    p.drawPolygon(QPolygonF({QPointF(7, 13), QPointF(30, 13), QPointF(27, 26), QPointF(4, 26)}));
}

void DrawPrinter(QPainter &p)
{
    Outline(p, Qt::white);
    p.drawRect(9, 4, 14, 9);
    Outline(p, QColor(170, 170, 180));
    p.drawRect(4, 12, 24, 11);
    Outline(p, Qt::white);
    p.drawRect(9, 20, 14, 8);
    p.setPen(QColor(60, 160, 60));
    p.drawPoint(24, 15);
}

void DrawEnvelope(QPainter &p)
{
    Outline(p, Qt::white);
    p.drawRect(3, 8, 26, 17);
    p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(16, 18), QPointF(29, 8)}));
}

void DrawMagnifier(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The handle is drawn first. Its inner end at (19, 19) is about 8.5 pixels from the lens
    // centre, so the filled lens of radius 9 covers it.
    p.setPen(QPen(QColor(60, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(19, 19, 28, 28);
    Outline(p, QColor(200, 230, 255));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawEllipse(QPointF(13, 13), 9, 9);
}

void DrawCalculator(QPainter &p)
{
    Outline(p, QColor(90, 90, 110));
    p.drawRoundedRect(7, 3, 18, 26, 2, 2);
    Outline(p, QColor(190, 230, 190));
    p.drawRect(10, 6, 12, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The keypad has 4 rows of 3 squares, 3 pixels each at a 4-pixel pitch, at x 10, 14, 18 and y
    // 14 to 26. The last row ends at the body's bottom edge, y 29.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRect(10 + 4 * c, 14 + 4 * r, 3, 3);
}

void DrawReport(QPainter &p)
{
    Outline(p, Qt::white);
    p.drawRect(7, 3, 18, 26);
    p.setPen(QColor(80, 80, 160));
    for (int y = 8; y <= 24; y += 4)
        p.drawLine(10, y, 22, y);
}

void DrawChart(QPainter &p)
{
    p.setPen(QColor(40, 40, 40));
    p.drawLine(4, 28, 28, 28);
    p.drawLine(4, 4, 4, 28);
    const QColor colours[] = {QColor(220, 60, 60), QColor(60, 140, 220), QColor(80, 180, 80)};
    const int heights[] = {12, 20, 8};
    for (int i = 0; i < 3; ++i) {
        Outline(p, colours[i]);
        p.drawRect(8 + 7 * i, 28 - heights[i], 5, heights[i]);
    }
}

void DrawArrow(QPainter &p, int w, int h, int direction, int count, bool bar)
{
    // direction -1 left, 1 right; count arrows; bar: a stop line at the end.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 120));
    const double cy = h / 2.0;
    const double size = 7;
    // The group is centred on the canvas. With w 25, two arrows pointing left: x starts at 16,
    // giving a tip at 12.5 and a back at 19.5. The next arrow then has its tip at 5.5 and its back
    // at 12.5, so the pair spans 5.5 to 19.5 around the centre 12.5.
    double x = w / 2.0 - direction * (count - 1) * size / 2;
    for (int i = 0; i < count; ++i) {
        const double tip = x + direction * size / 2;
        const double back = x - direction * size / 2;
        p.drawPolygon(QPolygonF({QPointF(tip, cy), QPointF(back, cy - size), QPointF(back, cy + size)}));
        x += direction * size;
    }
    if (bar) {
        // The bar sits one pixel past the outermost tip. For one left arrow, at is 8 and the bar
        // spans 6 to 8, while the tip is at 9.
        const double at = w / 2.0 + direction * (count * size / 2 + 1);
        p.drawRect(QRectF(direction > 0 ? at : at - 2, cy - size, 2, 2 * size));
    }
}

void DrawGlyph(QPainter &p, int shape, const QColor &colour, int size)
{
    p.setRenderHint(QPainter::Antialiasing);
    Outline(p, colour);
    // The margin is 15% of the size. At 32 pixels that gives m 4.8 and a shape span s of 22.4.
    const double m = size * 0.15, s = size - 2 * m;
    switch (shape) {
    case 0:
        p.drawEllipse(QRectF(m, m, s, s));
        break;
    case 1:
        p.drawRect(QRectF(m, m, s, s));
        break;
    case 2:
        p.drawPolygon(QPolygonF({QPointF(size / 2.0, m), QPointF(size - m, size - m), QPointF(m, size - m)}));
        break;
    case 3:
        p.drawPolygon(QPolygonF({QPointF(size / 2.0, m), QPointF(size - m, size / 2.0), QPointF(size / 2.0, size - m),
                                 QPointF(m, size / 2.0)}));
        break;
    case 4: {
        QPolygonF star;
        // The ten star points alternate between an outer radius of s/2 and an inner radius of
        // s/4.5. They start straight up and advance 36 degrees each.
        for (int k = 0; k < 10; ++k) {
            const double r = (k % 2 == 0 ? s / 2 : s / 4.5);
            const double a = -M_PI / 2 + k * M_PI / 5;
            star << QPointF(size / 2.0 + r * std::cos(a), size / 2.0 + r * std::sin(a));
        }
        p.drawPolygon(star);
        break;
    }
    case 5:
        p.drawRoundedRect(QRectF(m, size * 0.3, s, size * 0.4), 3, 3);
        break;
    case 6: {
        QPainterPath heart;
        heart.moveTo(size / 2.0, size - m);
        heart.cubicTo(m - 2, size / 2.0, m, m, size / 2.0, size * 0.35);
        heart.cubicTo(size - m, m, size - m + 2, size / 2.0, size / 2.0, size - m);
        p.drawPath(heart);
        break;
    }
    default:
        p.drawRect(QRectF(size * 0.4, m, size * 0.2, s));
        p.drawRect(QRectF(m, size * 0.4, s, size * 0.2));
    }
}

} // namespace

QImage ToolbarImage(int which)
{
    QImage image = Canvas(32, 32);
    QPainter p(&image);
    // An unknown number gives a blank transparent 32 x 32 image, not a null one.
    switch (which) {
    case Open:
        DrawFolder(p);
        break;
    case Print:
        DrawPrinter(p);
        break;
    case Find:
        DrawMagnifier(p);
        break;
    case Calculator:
        DrawCalculator(p);
        break;
    case Mail:
        DrawEnvelope(p);
        break;
    case Report:
        DrawReport(p);
        break;
    case Chart:
        DrawChart(p);
        break;
    default:
        break;
    }
    return image;
}

QImage SpareToolbarImage(int index)
{
    QImage image = Canvas(32, 32);
    QPainter p(&image);
    switch (index) {
    case 1: // the link opener: a globe
        p.setRenderHint(QPainter::Antialiasing);
        Outline(p, QColor(120, 180, 240));
        p.drawEllipse(4, 4, 24, 24);
        p.drawEllipse(11, 4, 10, 24);
        p.drawLine(4, 16, 28, 16);
        break;
    case 2:
        DrawEnvelope(p);
        break;
    case 3:
        DrawReport(p);
        break;
    default:
        // Index 0 and indexes 4 and above fall through to a glyph shape. For example, 4 gives a
        // star with hue 188.
        DrawGlyph(p, index, QColor::fromHsv((index * 47) % 360, 160, 230), 32);
    }
    return image;
}

QImage NavigationImage(int index)
{
    QImage image = Canvas(25, 32);
    QPainter p(&image);
    switch (index) {
    case 0:
        DrawArrow(p, 25, 32, -1, 1, true);
        break;
    case 1:
        DrawArrow(p, 25, 32, -1, 2, false);
        break;
    case 2:
        DrawArrow(p, 25, 32, -1, 1, false);
        break;
    case 3:
        DrawArrow(p, 25, 32, 1, 1, false);
        break;
    case 4:
        DrawArrow(p, 25, 32, 1, 2, false);
        break;
    default:
        DrawArrow(p, 25, 32, 1, 1, true);
    }
    return image;
}

QImage NewRecordImage()
{
    QImage image = Canvas(25, 32);
    QPainter p(&image);
    Outline(p, Qt::white);
    p.drawRect(5, 7, 14, 18);
    p.setPen(QPen(QColor(30, 130, 30), 3));
    p.drawLine(12, 11, 12, 21);
    p.drawLine(7, 16, 17, 16);
    return image;
}

QImage IconSetImage(int index)
{
    QImage image = Canvas(24, 24);
    QPainter p(&image);
    // Shapes repeat every 8 icons, and each group of 8 shares one hue. Icons 0 to 7 have hue 0,
    // and icon 67 is in group 8 with hue 320.
    DrawGlyph(p, index % 8, QColor::fromHsv((index / 8) * 40 % 360, 170, 230), 24);
    return image;
}

QImage ButtonIconImage(int code)
{
    // For example, code 9 gives spare picture 3, the report, and code 14 gives icon set picture 0.
    if (code <= 0 || code > LastButtonIcon)
        return {};
    if (code <= 6)
        return NavigationImage(code - 1);
    if (code == 7)
        return NewRecordImage();
    if (code <= 13)
        return SpareToolbarImage(code - 6);
    return IconSetImage(code - 14);
}

QImage BlankPicture()
{
    QImage image(115, 112, QImage::Format_RGB32);
    image.fill(QColor(245, 245, 245));
    QPainter p(&image);
    p.setPen(QColor(190, 190, 190));
    // The rectangle is pulled in by one pixel so the outline fits inside the 115 x 112 image. The
    // two diagonals then cross it from corner to corner.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    p.drawLine(0, 0, image.width() - 1, image.height() - 1);
    p.drawLine(0, image.height() - 1, image.width() - 1, 0);
    return image;
}

QImage DownMaskImage()
{
    QImage image = Canvas(32, 32);
    image.fill(QColor(0, 0, 0, 28));
    return image;
}

} // namespace controls::pictures
