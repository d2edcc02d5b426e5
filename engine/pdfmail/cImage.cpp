/*
 * Wraps one QImage as a bitmap of 1, 4, 8 or 24 bits per pixel and builds its transformed copies.
 * Create sets the depth and a grey colour table; the Copy methods then replace the pixels through
 * converted, which maps any source onto the stored format and table. Because setColorTable trims a
 * table to the current depth, m_bits must be set before a table is applied. Greyscale, Resample,
 * Mirror and Rotate each return a new bitmap, sized by Create, that is empty when this one is.
 */
#include "engine/pdfmail/cImage.h"

#include "platform/Rounding.h"

#include <QTransform>

namespace engine {

namespace {

QList<QRgb> GreyRamp(int bits)
{
    // n is the highest index, so the ramp runs from 0 to 255 inclusive: for 4 bits n is 15 and the
    // levels are 0, 17, 34 … 255; for 8 bits each index is its own grey level.
    const int n = (1 << bits) - 1;
    QList<QRgb> table;
    for (int i = 0; i <= n; ++i) {
        const int v = int(platform::RoundHalfEven(double(i) * 255 / n));
        table << qRgb(v, v, v);
    }
    return table;
}

// Gives the depth a picture copies at, or 0 when it has none of these.
int PictureBits(const QImage &picture)
{
    switch (picture.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
        // An indexed picture of 3 to 16 colours fits 4 bits; one of 2 colours or fewer, or more
        // than 16, is kept at 8 bits.
        return picture.colorCount() <= 16 && picture.colorCount() > 2 ? 4 : 8;
    case QImage::Format_Grayscale8:
        return 8;
    default:
        // Deep formats (16 and 32 bits) become 24 bits; any other shallow format gives 0, which
        // makes CopyStdPicture fail.
        return picture.depth() >= 16 ? 24 : 0;
    }
}

QPainter::CompositionMode ModeFor(quint32 rop)
{
    // SRCCOPY and any code not listed here draw as a plain copy.
    switch (rop) {
    case cImage::SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case cImage::SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case cImage::SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case cImage::NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    default: return QPainter::CompositionMode_Source;
    }
}

} // namespace

// Each row's byte count rounded up to a multiple of 4: for 1 bit and width 10, (9 / 8 + 4) & ~3 =
// 4; for 24 bits and width 5, (15 + 3) & ~3 = 16.
int cImage::BytesPerScanLine() const
{
    const int w = Width();
    switch (m_bits) {
    case 1: return ((w - 1) / 8 + 4) & ~3;
    case 4: return ((w - 1) / 2 + 4) & ~3;
    case 8: return (w + 3) & ~3;
    default: return (3 * w + 3) & ~3;
    }
}

bool cImage::Create(int width, int height, int bits)
{
    // Cleared first, so every failing path leaves the bitmap empty with 0 bits.
    m_image = QImage();
    m_bits = 0;
    // Also refuses more than 256 Mi pixels, before any memory is asked for.
    if (width <= 0 || height <= 0 || qint64(width) * height > 256LL * 1024 * 1024)
        return false;
    switch (bits) {
    case 1: m_image = QImage(width, height, QImage::Format_Mono); break;
    case 4:
    // A 4-bit bitmap is held as 8-bit indexed pixels; only its 16-entry table marks it as 4 bits.
    case 8: m_image = QImage(width, height, QImage::Format_Indexed8); break;
    case 24: m_image = QImage(width, height, QImage::Format_RGB888); break;
    default: return false;
    }
    if (m_image.isNull())
        return false;
    // Set before setColorTable, which trims the table to 1 << m_bits entries.
    m_bits = bits;
    if (bits < 24) {
        setColorTable(GreyRamp(bits));
        // Index 0 of the grey ramp is black, so both branches start black.
        m_image.fill(0);
    } else {
        m_image.fill(Qt::black);
    }
    return true;
}

void cImage::setColorTable(const QList<QRgb> &table)
{
    QList<QRgb> t = table.mid(0, 1 << m_bits);
    // A mono image needs two entries; a shorter table is padded with black.
    if (m_image.format() == QImage::Format_Mono)
        while (t.size() < 2)
            t << qRgb(0, 0, 0);
    m_image.setColorTable(t);
}

QImage cImage::converted(const QImage &source) const
{
    // At 24 bits the image has no colour table, so it is converted to RGB888 alone.
    if (m_bits == 24)
        return source.convertToFormat(QImage::Format_RGB888);
    // Each pixel takes the nearest entry of this bitmap's own table, without a dithering pattern.
    return source.convertToFormat(m_image.format(), m_image.colorTable(), Qt::ThresholdDither);
}

bool cImage::CopyStdPicture(const QImage &picture, int &bits)
{
    if (picture.isNull())
        return false;
    // bits is both input and output: 0 on entry lets the picture choose, and the chosen depth is
    // written back.
    const bool ownDepth = bits == 0;
    if (ownDepth) {
        bits = PictureBits(picture);
        if (bits == 0)
            return false;
    }
    if (!Create(picture.width(), picture.height(), bits))
        return false;
    // Only a depth the picture chose takes over its colours; with a depth the caller gave, the
    // grey ramp from Create stays.
    if (ownDepth && bits < 24 && !picture.colorTable().isEmpty())
        setColorTable(picture.colorTable());
    m_image = converted(picture);
    return true;
}

bool cImage::CopyHDC(const QImage &source, int width, int height, int bits, int left, int top)
{
    const QList<QRgb> table = source.colorTable().mid(0, 256);
    if (bits == 0)
        bits = table.isEmpty() ? 24 : table.size() <= 2 ? 1 : table.size() <= 16 ? 4 : 8;
    if (!Create(width, height, bits))
        return false;
    if (!table.isEmpty() && bits < 24)
        setColorTable(table);
    // Source pixels outside the requested rectangle leave this black background.
    QImage part(width, height, QImage::Format_RGB32);
    part.fill(Qt::black);
    QPainter p(&part);
    p.drawImage(QPoint(0, 0), source, QRect(left, top, width, height));
    p.end();
    m_image = converted(part);
    return true;
}

bool cImage::CopyPalletHDC(const QImage &source)
{
    // Fails for an empty bitmap, a 24-bit one or a source without colours.
    if (isEmpty() || m_bits >= 24 || source.colorTable().isEmpty())
        return false;
    const QList<QRgb> table = source.colorTable().mid(0, 1 << m_bits);
    setColorTable(table);
    // Compares only as many entries as were taken, so padding added for a mono image does not
    // count.
    return m_image.colorTable().mid(0, table.size()) == table;
}

void cImage::PaintHDC(QImage &target, int left, int top, quint32 rasterOp) const
{
    if (isEmpty())
        return;
    QPainter p(&target);
    p.setCompositionMode(ModeFor(rasterOp));
    // Converted to RGB32 first, so the raster operation works on full colour pixels whatever the
    // stored depth.
    p.drawImage(QPoint(left, top), m_image.convertToFormat(QImage::Format_RGB32));
}

std::unique_ptr<cImage> cImage::Greyscale() const
{
    auto out = std::make_unique<cImage>();
    // Create fails for an empty source's zero size, so the result is then empty too.
    out->Create(Width(), Height(), 8);
    if (isEmpty())
        return out;
    // Each pixel goes to the nearest level of the grey ramp: the plain mean
    // of red, green and blue, without weighting.
    const QImage rgb = m_image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *dst = out->m_image.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            dst[x] = uchar(platform::RoundHalfEven((qRed(src[x]) + qGreen(src[x]) + qBlue(src[x])) / 3.0));
    }
    return out;
}

std::unique_ptr<cImage> cImage::Resample(int width, int height) const
{
    auto out = std::make_unique<cImage>();
    out->Create(width, height, m_bits);
    if (isEmpty() || out->isEmpty())
        return out;
    // The source's colours are taken first, so that converted maps the scaled pixels onto them
    // rather than onto the grey ramp.
    if (m_bits < 24)
        out->CopyPalletHDC(m_image);
    // At the same size the pixels are copied unchanged; any other size is scaled smoothly in full
    // colour, then mapped back to this depth.
    if (width == Width() && height == Height())
        out->m_image = m_image.copy();
    else
        out->m_image = out->converted(m_image.convertToFormat(QImage::Format_RGB32)
                                          .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return out;
}

std::unique_ptr<cImage> cImage::Mirror(bool vertical) const
{
    auto out = std::make_unique<cImage>();
    out->Create(Width(), Height(), m_bits);
    if (isEmpty())
        return out;
    // vertical true flips top to bottom only; false flips left to right only.
    out->m_image = m_image.mirrored(!vertical, vertical);
    return out;
}

std::unique_ptr<cImage> cImage::Rotate(int degrees) const
{
    // The remainder keeps the sign: -90 gives -90 and then 270, and -370 gives -10, then 350,
    // which is refused.
    int angle = degrees % 360;
    if (angle < 0)
        angle += 360;
    if (angle != 90 && angle != 180 && angle != 270)
        return nullptr;
    auto out = std::make_unique<cImage>();
    // A quarter turn swaps width and height; a half turn keeps them.
    const bool swap = angle != 180;
    out->Create(swap ? Height() : Width(), swap ? Width() : Height(), m_bits);
    if (isEmpty())
        return out;
    // Positive angles turn anticlockwise; the image's y axis points down.
    out->m_image = m_image.transformed(QTransform().rotate(-angle));
    return out;
}

} // namespace engine
