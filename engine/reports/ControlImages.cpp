/*
 * Turns on-screen controls into printable images, and draws pictures into boxes that may be
 * centred or mirrored. CaptureControl renders a widget onto magenta, and WithMagentaTransparent
 * then clears every magenta pixel, so only the control's own drawing is left. PrintControlImage
 * places such an image on the print surface. MirroredBox expresses centring and mirroring as a
 * rectangle with negative sizes, and both PaintMirrored overloads pass it through Drawable, which
 * turns it back into a positive box and a flipped copy of the picture.
 */
#include "engine/reports/ControlImages.h"

#include "platform/RuntimeError.h"

#include <QPainter>
#include <QWidget>

namespace reports {

QImage CaptureControl(QWidget &control)
{
    // A widget with no width or height gives a null image, which PrintControlImage then leaves
    // out.
    if (control.width() <= 0 || control.height() <= 0)
        return {};
    QImage image(control.size(), QImage::Format_RGB32);
    image.fill(PrintTransparent);
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return WithMagentaTransparent(image);
}

QImage WithMagentaTransparent(const QImage &picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Alpha is forced to opaque before the compare, so a magenta pixel matches whatever its
        // alpha was; it becomes fully transparent black.
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] | 0xFF000000) == PrintTransparent)
                row[x] = 0;
    }
    return image;
}

void PrintControlImage(platform::PrintSurface &printer, const QImage &captured, qint32 x, qint32 y)
{
    printer.CurrentX = 1;
    printer.CurrentY = 1;
    printer.Print(QString());
    if (y < printer.ScaleHeight() && !captured.isNull())
        printer.PaintPicture(captured, x, y);
}

QRect MirroredBox(int x, int y, int width, int height, bool centre, bool mirrorX, bool mirrorY)
{
    if (centre) {
        x -= width / 2;
        y -= height / 2;
    }
    if (mirrorY) {
        // Mirroring moves the corner to the far edge and negates the size: y 100 with height 50
        // becomes y 150 with height -50, which Drawable turns back into 100 to 150 with the
        // picture flipped.
        y += height;
        height = -height;
    }
    if (mirrorX) {
        x += width;
        width = -width;
    }
    return QRect(x, y, width, height);
}

namespace {

// The box with positive sizes, and the picture turned as its signs say.
std::pair<QRect, QImage> Drawable(const QImage &picture, const QRect &box)
{
    if (picture.isNull())
        throw platform::RuntimeError(platform::ErrInvalidPicture, QStringLiteral("invalid picture"));
    const bool flipX = box.width() < 0, flipY = box.height() < 0;
    QRect r(box.x() + (flipX ? box.width() : 0), box.y() + (flipY ? box.height() : 0), std::abs(box.width()),
            std::abs(box.height()));
    return {r, flipX || flipY ? picture.mirrored(flipX, flipY) : picture};
}

} // namespace

void PaintMirrored(QPainter &dc, const QImage &picture, int x, int y, int width, int height, bool centre,
                   bool mirrorX, bool mirrorY)
{
    const auto [box, image] = Drawable(picture, MirroredBox(x, y, width, height, centre, mirrorX, mirrorY));
    dc.drawImage(box, image);
}

void PaintMirrored(platform::PrintSurface &dc, const QImage &picture, int x, int y, int width, int height,
                   bool centre, bool mirrorX, bool mirrorY)
{
    const auto [box, image] = Drawable(picture, MirroredBox(x, y, width, height, centre, mirrorX, mirrorY));
    dc.PaintDevicePicture(image, box);
}

} // namespace reports
