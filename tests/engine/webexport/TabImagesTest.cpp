/*
 * Checks the two tab images the web export writes as GIF files. It tests their header, the size
 * byte of the global colour table and the first table entries, their decoded pixels row by row,
 * and the bytes from the graphic control extension to the LZW code size. It also checks that
 * writing the buttons into a folder twice leaves identical files. Qt's GIF reader decodes each
 * image, and every row is compared as runs of colour against a tab outline that narrows by one
 * pixel on each side every two rows.
 */
#include "engine/webexport/TabImages.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace webexport;

namespace {

// Reads through QImageReader with the format forced to gif, then converts to ARGB32 so that
// pixel() carries an alpha that ExpectRow can test; a failed read gives a null image, and the size
// checks in the tests then fail.
QImage Decoded(const QByteArray &gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    QImageReader reader(&buffer, "gif");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// A row as runs of (count, colour); 0 stands for transparent.
using Runs = std::vector<std::pair<int, QRgb>>;

// Walks the runs left to right and checks each pixel in turn. A run colour of 0 only demands zero
// alpha, so a transparent pixel may hold any RGB. The final check makes the runs add up to exactly
// the image width, so a run list that is too short or too long fails even when every checked pixel
// matched. An ASSERT in this void helper leaves only the helper, not the test.
void ExpectRow(const QImage &image, int y, const Runs &runs)
{
    int x = 0;
    for (const auto &[count, colour] : runs)
        for (int i = 0; i < count; ++i, ++x) {
            const QRgb p = image.pixel(x, y);
            if (colour == 0)
                ASSERT_EQ(qAlpha(p), 0) << "row " << y << " x " << x;
            else
                ASSERT_EQ(p, colour) << "row " << y << " x " << x;
        }
    EXPECT_EQ(x, image.width()) << "row " << y;
}

constexpr QRgb Black = 0xFF000000, White = 0xFFFFFFFF, Olive = 0xFF5F5F3F;
constexpr QRgb Grey = 0xFF808080, Silver = 0xFFC0C0C0, Light = 0xFFFFF8FF;

} // namespace

TEST(TabImages, ShownTabDecodesToItsRows)
{
    const QByteArray gif = ShownTabGif();
    ASSERT_TRUE(gif.startsWith("GIF89a"));
    EXPECT_EQ(quint8(gif[10]), 0xF1) << "a global table of four colours";
    EXPECT_EQ(gif.mid(13, 12), QByteArray::fromHex("0000005f5f3fff00ffffffff"));
    const QImage image = Decoded(gif);
    ASSERT_EQ(image.size(), QSize(77, 15));
    // Rows 0 to 13 lose one pixel on each side every two rows; for y = 5, k = 2, which gives 2 + 1
    // + 71 + 1 + 2 = 77 pixels.
    for (int y = 0; y < 14; ++y) {
        const int k = y / 2;
        ExpectRow(image, y, {{k, 0}, {1, Black}, {75 - 2 * k, White}, {1, Black}, {k, 0}});
    }
    // The bottom row is an olive line inset by seven on each side: 7 + 63 + 7 = 77.
    ExpectRow(image, 14, {{7, 0}, {63, Olive}, {7, 0}});
}

TEST(TabImages, OtherTabDecodesToItsRows)
{
    const QByteArray gif = OtherTabGif();
    EXPECT_EQ(quint8(gif[10]), 0xF2) << "a global table of eight colours";
    const QImage image = Decoded(gif);
    ASSERT_EQ(image.size(), QSize(76, 15));
    for (int y = 0; y < 14; ++y) {
        const int k = y / 2;
        // Each row adds up to 76, for example y = 13, k = 6: 6 + 1 + 1 + 60 + 1 + 1 + 6.
        ExpectRow(image, y, {{k, 0}, {1, Grey}, {1, Light}, {72 - 2 * k, Silver}, {1, Grey}, {1, Black}, {k, 0}});
    }
    // 7 + 61 + 1 + 7 = 76.
    ExpectRow(image, 14, {{7, 0}, {61, Grey}, {1, Black}, {7, 0}});
}

// The bytes from the graphic control extension to the LZW code size, as
// the images have always carried them (the shown tab's descriptor byte is 1).
TEST(TabImages, ExtensionAndImageDescriptorBytes)
{
    const struct {
        QByteArray gif;
        int at;
        const char *hex;
    } cases[] = {
        {ShownTabGif(), 25, "21f9040900000200" "2c000000004d000f0001" "02"},
        {OtherTabGif(), 37, "21f9040900000100" "2c000000004c000f0000" "03"},
    };
    // The offsets are 13 header bytes plus the colour table, 4 × 3 = 12 giving 25 and 8 × 3 = 24
    // giving 37; mid(at, 19) takes exactly the 8 + 10 + 1 bytes of each expected string, and
    // comparing as hex prints a mismatch readably.
    for (const auto &c : cases)
        EXPECT_EQ(testsupport::Hex(c.gif.mid(c.at, 19)), testsupport::Hex(QByteArray::fromHex(c.hex))) << c.at;
}

TEST(TabImages, ASecondExportWritesTheSameBytes)
{
    testsupport::TempDir dir;
    const QString folder = dir.path() + "/";
    WriteButtonImages(folder);
    const QByteArray first = testsupport::ReadAll(folder + "button.gif");
    const QByteArray second = testsupport::ReadAll(folder + "button2.gif");
    // A second write into the same folder replaces both files and must reproduce them byte for
    // byte.
    WriteButtonImages(folder);
    EXPECT_EQ(testsupport::ReadAll(folder + "button.gif"), first);
    EXPECT_EQ(testsupport::ReadAll(folder + "button2.gif"), second);
    // button2.gif is the shown tab's image.
    EXPECT_EQ(second, ShownTabGif());
}
