#pragma once

#include <QImage>
#include <QPainter>

#include <memory>

namespace engine {

// One bitmap of 1, 4, 8 or 24 bits per pixel, rows bottom-up as a
// device-independent bitmap keeps them, with its colour table; pictures are
// copied into it and it hands its pixels to the JPEG encoder.
class cImage {
public:
    // Raster operations of PaintHDC.
    static constexpr quint32 SRCCOPY = 0x00CC0020;
    static constexpr quint32 SRCPAINT = 0x00EE0086;
    static constexpr quint32 SRCAND = 0x008800C6;
    static constexpr quint32 SRCINVERT = 0x00660046;
    static constexpr quint32 NOTSRCCOPY = 0x00330008;

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    int BitCount() const { return m_bits; }
    bool isEmpty() const { return m_image.isNull(); }
    // The pixels as an image, for drawing and for the encoder.
    const QImage &image() const { return m_image; }
    int BytesPerScanLine() const;

    // Makes an empty bitmap; false for a bit count other than 1, 4, 8 or 24
    // or a size that cannot be made. Below 24 bits the colour table is a
    // grey ramp.
    bool Create(int width, int height, int bits);
    // Copies a picture; bits 0 takes the picture's own depth (16 and 32
    // becoming 24) and writes it back.
    bool CopyStdPicture(const QImage &picture, int &bits);
    // Copies width x height pixels at (left, top) of source; bits 0 guesses
    // the depth from the source's colour table (none: 24 bits).
    bool CopyHDC(const QImage &source, int width, int height, int bits, int left, int top);
    // Takes over the source's colour table; true when all of it was set.
    bool CopyPalletHDC(const QImage &source);
    // Draws the whole bitmap at (left, top) of target with a raster operation.
    void PaintHDC(QImage &target, int left, int top, quint32 rasterOp = SRCCOPY) const;

    std::unique_ptr<cImage> Greyscale() const;
    std::unique_ptr<cImage> Resample(int width, int height) const;
    std::unique_ptr<cImage> Mirror(bool vertical) const;
    // 90 (anticlockwise), 180 or 270 degrees, after bringing the angle into
    // 0 to 359; any other angle gives nothing.
    std::unique_ptr<cImage> Rotate(int degrees) const;

private:
    void setColorTable(const QList<QRgb> &table);
    QImage converted(const QImage &source) const;

    QImage m_image;
    int m_bits = 0;
};

} // namespace engine
