/*
 * Codes pictures as JPEG files carrying the program's comment, and fits pictures into fields.
 * SaveFile and SavePictureAsJpeg both code through Encode, which adds JpegProgramComment's bytes
 * and turns an empty result into an error. SaveFile leaves an existing file alone, while
 * SavePictureAsJpeg replaces it. ComposeFieldPicture draws onto a black image, at the place
 * FittedPictureRect works out when proportions are kept.
 */
#include "engine/pdfmail/JpegPicture.h"

#include "engine/pdfmail/cImage.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"

#include <QFileInfo>
#include <QPainter>

namespace engine {

namespace {

QByteArray Encode(const platform::JpegEncoder &encoder, const QString &caption)
{
    const QByteArray bytes = encoder.encode({JpegProgramComment(caption)});
    // Not a lack of memory, which would end the engine: the picture itself
    // could not be coded (a size the format cannot hold).
    if (bytes.isEmpty())
        throw platform::RuntimeError(platform::ErrInvalidProcedureCall, QStringLiteral("the picture could not be coded"));
    return bytes;
}

} // namespace

QByteArray JpegProgramComment(const QString &caption)
{
    return platform::ToCodePage(QStringLiteral("JPEG\r\n") + caption + QStringLiteral("\r\n / ") +
                                QLatin1String(kJpegCommentAddress));
}

// 1 is returned before anything is coded, and a false from WriteNewFileWhole also gives 2.
int SaveFile(const platform::JpegEncoder &encoder, const QString &path, const QString &caption)
{
    if (path.isEmpty())
        return 1;
    if (QFileInfo::exists(path))
        return 2;
    return platform::WriteNewFileWhole(path, Encode(encoder, caption)) ? 0 : 2;
}

void SavePictureAsJpeg(const QImage &picture, const QString &path, const QString &caption)
{
    cImage image;
    int bits = 0;
    image.CopyStdPicture(picture, bits);
    platform::JpegEncoder encoder;
    encoder.setQuality(100);
    encoder.SetSamplingFrequencies(1, 1, 1, 1, 1, 1);
    // A picture that cannot be copied codes as a one-pixel black picture
    // rather than failing the caller.
    if (image.isEmpty())
        encoder.SampleImage(QImage(), 1, 1, 0, 0);
    else
        encoder.SampleImage(image.image(), image.Width(), image.Height(), 0, 0);
    platform::WriteFileWhole(path, Encode(encoder, caption));
}

// Example: a 400x100 picture in a 200x200 box shrinks to 200x50 and sits at (0,75). A 100x400 one
// skips the width step and becomes 50x200 at (75,0).
QRect FittedPictureRect(QSize picture, QSize box)
{
    const double W = box.width(), H = box.height();
    const double pw = picture.width(), ph = picture.height();
    double w = pw, h = ph;
    // The > 0 tests keep a zero-sized picture from dividing by zero; it comes back as an empty
    // rectangle in the box's middle.
    if (pw > W && pw > 0) {
        w = W;
        h = ph * W / pw;
    }
    if (h > H && h > 0) {
        w *= H / h;
        h = H;
    }
    const int width = int(platform::RoundHalfEven(w));
    const int height = int(platform::RoundHalfEven(h));
    return QRect(int(platform::RoundHalfEven((W - width) / 2)), int(platform::RoundHalfEven((H - height) / 2)), width,
                 height);
}

QImage ComposeFieldPicture(const QImage &picture, QSize field, bool ratio)
{
    // expandedTo gives at least 1x1 pixels, so a zero or negative field size still yields an
    // image.
    QImage out(field.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(ratio ? FittedPictureRect(picture.size(), field) : out.rect(), picture);
    return out;
}

} // namespace engine
