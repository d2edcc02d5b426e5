/*
 * Draws the fixed parts of one record page into a new image. It fills the image with that page's
 * back colour and may copy the page surface over it. It then paints squares, lines, pictures and
 * field boxes in that order, so each kind covers the ones before it. The helpers turn colour
 * numbers, fill styles and border styles into Qt pens and brushes, and round every place half to
 * even to whole pixels.
 */
#include "engine/webexport/PageBackground.h"

#include "engine/reports/ControlImages.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/Units.h"

#include <QPainter>

#include <cmath>

namespace webexport {

namespace {

constexpr int ErrSubscriptOutOfRange = 9;
constexpr double CornerTwips = 360;

// A page of -1 puts the object on every page.
bool OnPage(int objectPage, int page) { return objectPage == page || objectPage == -1; }

// Rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4.
int Whole(double v) { return int(platform::RoundHalfEven(v)); }

QColor Colour(platform::ColorNumber c) { return platform::ColorFromNumber(c); }

// Fill style 1 (transparent) and any unknown style give no brush, so only the back colour already
// painted shows.
Qt::BrushStyle FillPattern(int fillStyle)
{
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

// The outline of a square: broken styles only at a border width of 1.
QPen BorderPen(const BackgroundSquare &s, int width)
{
    QPen pen(Colour(s.borderColor), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    if (width != 1)
        return pen;
    // Styles 1 and 6 and any unknown style keep the solid line.
    switch (s.borderStyle) {
    case 0: pen.setStyle(Qt::NoPen); break;
    case 2: pen.setStyle(Qt::DashLine); break;
    case 3: pen.setStyle(Qt::DotLine); break;
    case 4: pen.setStyle(Qt::DashDotLine); break;
    case 5: pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    return pen;
}

void DrawSquare(QPainter &dc, const BackgroundSquare &s)
{
    // A border width below 1 is drawn as 1.
    const int bw = qMax(1, s.borderWidth);
    const double left = s.box.left(), top = s.box.top(), width = s.box.width(), height = s.box.height();
    const QPen pen = BorderPen(s, bw);
    const QBrush fill(Colour(s.fillColor), FillPattern(s.fillStyle));
    switch (s.shape) {
    case 2:
    case 3: {
        // The radius is half the longer side, and the shorter axis is scaled by the aspect. For
        // example, width 99, height 49 and border 1 give r = 50, aspect 50/100 = 0.5, so rx = 50
        // and ry = 25 around (left+49, top+24).
        const double r = platform::RoundHalfEven(qMax(width, height) / 2);
        const double aspect = (height + bw) / (width + bw);
        const double rx = aspect < 1 ? r : r / aspect;
        const double ry = aspect < 1 ? r * aspect : r;
        const QPointF centre(left + (width - 1) / 2, top + (height - 1) / 2);
        // The ellipse is first covered in the back colour, so a patterned or empty fill shows that
        // colour rather than what lies beneath.
        dc.setPen(QPen(Colour(s.backColor), bw));
        dc.setBrush(Colour(s.backColor));
        dc.drawEllipse(centre, rx, ry);
        dc.setPen(pen);
        dc.setBrush(fill);
        dc.drawEllipse(centre, rx, ry);
        break;
    }
    case 4:
    case 5: {
        // The top-left corner is just the rounded left and top. The bottom-right corner adds a
        // rounded half border width: with border 3, h = 2 and the right edge is Whole(left + width
        // + 0.5).
        const double x0 = left - bw / 2.0, y0 = top - bw / 2.0;
        const int h = Whole(bw / 2.0);
        const QRect r(QPoint(Whole(x0 + bw / 2.0), Whole(y0 + bw / 2.0)),
                      QPoint(Whole(x0 + width + h), Whole(y0 + height + h)));
        // The corner radius is 360 twips in whole pixels, halved. At 15 twips per pixel that is 24
        // pixels, so the radius is 12.
        const double cx = Whole(CornerTwips / platform::TwipsPerPixel()) / 2.0;
        dc.setPen(pen);
        dc.setBrush(Colour(s.backColor));
        dc.drawRoundedRect(r, cx, cx);
        dc.setBrush(fill);
        dc.drawRoundedRect(r, cx, cx);
        break;
    }
    default: {
        const QRect r(Whole(left), Whole(top), Whole(width), Whole(height));
        dc.fillRect(r, Colour(s.backColor));
        dc.setPen(pen);
        dc.setBrush(fill);
        // Shrinking by one keeps a one-pixel outline on the same pixels as the fill.
        dc.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    }
    }
}

QRect BoxRect(const QRectF &box) { return QRect(Whole(box.left()), Whole(box.top()), Whole(box.width()), Whole(box.height())); }

} // namespace

QImage CreateBackGround(const BackgroundSource &source, int page)
{
    QImage image(qMax(1, Whole(source.pageSize.width()) + 1), qMax(1, Whole(source.pageSize.height()) + 2),
                 QImage::Format_RGB32);
    // Any page outside 0 to 4, negative ones included, throws error 9 once the image has been
    // made.
    if (page < 0 || page > 4)
        throw platform::RuntimeError(ErrSubscriptOutOfRange, QStringLiteral("page %1").arg(page));
    image.fill(Colour(source.PageBackColor[size_t(page)]));
    QPainter dc(&image);
    if (source.PageScaleMode > 0 && !source.pageImage.isNull())
        dc.drawImage(QPoint(0, 0), source.pageImage, QRect(QPoint(0, 0), image.size()));

    for (const BackgroundSquare &s : source.squares)
        if (s.printed && OnPage(s.page, page))
            DrawSquare(dc, s);

    dc.setBrush(Qt::NoBrush);
    for (const BackgroundLine &l : source.lines)
        if (l.printed && OnPage(l.page, page)) {
            dc.setPen(QPen(Colour(l.colour), 1));
            dc.drawLine(l.line);
        }

    for (const BackgroundPicture &p : source.pictures)
        if (p.printed && !p.stretched && OnPage(p.page, page) && !p.picture.isNull())
            reports::PaintMirrored(dc, p.picture, Whole(p.box.left()), Whole(p.box.top()), Whole(p.box.width()),
                                   Whole(p.box.height()));

    // Boxes ignore the printed flag. A framed box with an image draws that image at frameAt at its
    // own size, and any other box is filled in its back colour.
    for (const BackgroundBox &b : source.boxes) {
        if (!OnPage(b.page, page))
            continue;
        if (b.framed && !b.frameImage.isNull())
            dc.drawImage(b.frameAt, b.frameImage);
        else
            dc.fillRect(BoxRect(b.box), Colour(b.backColor));
    }
    return image;
}

} // namespace webexport
