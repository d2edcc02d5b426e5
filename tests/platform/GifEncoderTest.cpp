/*
 * Checks that platform::EncodeGif writes GIF89a data which Qt's own GIF reader decodes back to the
 * same picture. Pictures with a few colours must come back pixel for pixel, and their fully
 * transparent pixels must stay transparent. A three-stop gradient with far more colours must come
 * back within a small colour distance at sampled points. A null picture must give empty bytes.
 * ReadBack is the decoding step that both comparing tests share.
 */
#include "platform/GifEncoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {

QImage ReadBack(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "gif");
    // Converting to ARGB32 makes pixel() carry alpha, so results compare directly with the ARGB32
    // sources whatever format the reader yields.
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

TEST(GifEncoder, FewColoursComeBackExactlyWithTheirTransparency)
{
    // Sizes that end mid-byte and colour counts on either side of a power of two.
    for (const auto &[w, h, colours] : std::vector<std::tuple<int, int, int>>{{1, 1, 1}, {7, 3, 2}, {33, 17, 5}, {64, 64, 255}}) {
        QImage image(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // c cycles through 0 to colours-1 along the row-major pixel index, so every colour
                // appears whenever w*h reaches the count; the 1x1 case only ever has c=0.
                const int c = (x + y * w) % colours;
                // Colour 0 is transparent only when there is more than one colour, so the
                // single-colour picture stays opaque; c=5 gives (5, 250, 35).
                image.setPixel(x, y, c == 0 && colours > 1 ? qRgba(0, 0, 0, 0) : qRgb(c, 255 - c, (c * 7) & 255));
            }
        const QByteArray gif = platform::EncodeGif(image);
        ASSERT_TRUE(gif.startsWith("GIF89a")) << w << "x" << h;
        const QImage back = ReadBack(gif);
        ASSERT_EQ(back.size(), image.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb want = image.pixel(x, y), got = back.pixel(x, y);
                // For a transparent source pixel only the alpha of the result is checked; its RGB
                // is left free.
                if (qAlpha(want) == 0)
                    EXPECT_EQ(qAlpha(got), 0) << x << "," << y;
                else
                    EXPECT_EQ(got, want) << x << "," << y << " of " << colours << " colours";
            }
    }
}

TEST(GifEncoder, ManyColoursAreReducedToAPaletteNearTheOriginal)
{
    QImage image(200, 100, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 200, 100);
    g.setColorAt(0, Qt::red);
    g.setColorAt(0.5, Qt::green);
    g.setColorAt(1, Qt::blue);
    p.fillRect(image.rect(), g);
    p.end();
    const QImage back = ReadBack(platform::EncodeGif(image));
    ASSERT_EQ(back.size(), image.size());
    for (const QPoint at : {QPoint(0, 0), QPoint(100, 50), QPoint(199, 99)}) {
        const QColor want = image.pixelColor(at), got = back.pixelColor(at);
        // The sum of the three channel differences may be at most 96: a pure red read back as
        // (230, 20, 10) gives 25+20+10=55 and passes.
        EXPECT_LE(std::abs(want.red() - got.red()) + std::abs(want.green() - got.green()) +
                      std::abs(want.blue() - got.blue()),
                  96)
            << at.x() << "," << at.y();
        // The source is RGB32, so no colour of the reduced palette may come back transparent.
        EXPECT_EQ(got.alpha(), 255);
    }
}

TEST(GifEncoder, NullPictureGivesNothing)
{
    EXPECT_TRUE(platform::EncodeGif(QImage()).isEmpty());
}

} // namespace
