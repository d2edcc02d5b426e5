/*
 * Checks the cImage wrapper over a QImage: padded row lengths, which depths and sizes are refused,
 * and the grey palette of a 4-bit image. It also checks the depth taken from a copied picture,
 * plus the results of turning, mirroring, resampling and greyscale conversion, each read back
 * through image().
 */
#include "engine/pdfmail/cImage.h"

#include <gtest/gtest.h>

using engine::cImage;

TEST(cImage, RowLengthsArePaddedToFourBytes)
{
    struct Case { int width, bits, bytes; };
    // Rows round up to whole 4-byte words: 5 pixels at 24 bits are 15 bytes, padded to 16; 33
    // one-bit pixels need 5 bytes, padded to 8; 9 four-bit pixels need 5 bytes, also padded to 8.
    const Case cases[] = {{1, 1, 4}, {32, 1, 4}, {33, 1, 8}, {5, 24, 16}, {4, 24, 12}, {7, 4, 4}, {9, 4, 8}, {5, 8, 8}};
    for (const Case &c : cases) {
        cImage image;
        ASSERT_TRUE(image.Create(c.width, 2, c.bits));
        EXPECT_EQ(image.BytesPerScanLine(), c.bytes) << c.width << "x" << c.bits;
    }
    cImage bad;
    // A depth of 16 bits and a zero width are both refused, and the refused image stays empty.
    EXPECT_FALSE(bad.Create(4, 4, 16));
    EXPECT_FALSE(bad.Create(0, 4, 24));
    EXPECT_TRUE(bad.isEmpty());
}

TEST(cImage, GreyRampAndDepthFromThePicture)
{
    cImage four;
    ASSERT_TRUE(four.Create(2, 2, 4));
    ASSERT_EQ(four.image().colorCount(), 16);
    // The 16 entries climb evenly from black in steps of 17, so index 1 is 17 and index 15 is 255.
    EXPECT_EQ(four.image().color(1), qRgb(17, 17, 17));
    EXPECT_EQ(four.image().color(15), qRgb(255, 255, 255));

    QImage sixteen(3, 2, QImage::Format_RGB16);
    sixteen.fill(Qt::red);
    cImage copy;
    int bits = 0;
    // The 16-bit source has no colour table, so the copy is kept at 24 bits and that depth is
    // written back through bits.
    ASSERT_TRUE(copy.CopyStdPicture(sixteen, bits));
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(copy.BitCount(), 24);
    EXPECT_EQ(copy.image().pixel(2, 1), qRgb(255, 0, 0));

    QImage plain(4, 4, QImage::Format_RGB32);
    plain.fill(Qt::blue);
    cImage fromContext;
    ASSERT_TRUE(fromContext.CopyHDC(plain, 2, 2, 0, 1, 1));
    EXPECT_EQ(fromContext.BitCount(), 24) << "no colour table: 24 bits";
}

TEST(cImage, TurnsAndMirrors)
{
    QImage source(3, 2, QImage::Format_RGB32);
    source.fill(Qt::white);
    source.setPixel(0, 0, qRgb(255, 0, 0)); // top-left marked
    cImage image;
    int bits = 24;
    ASSERT_TRUE(image.CopyStdPicture(source, bits));

    // Positive angles turn anticlockwise and swap width with height; angles count modulo 360, so
    // -90 equals 270 and 450 equals 90, and 45 is refused.
    const auto r90 = image.Rotate(90);
    ASSERT_TRUE(r90);
    EXPECT_EQ(r90->Width(), 2);
    EXPECT_EQ(r90->Height(), 3);
    EXPECT_EQ(r90->image().pixel(0, 2), qRgb(255, 0, 0)) << "anticlockwise: top-left goes to bottom-left";
    EXPECT_EQ(image.Rotate(-90)->image(), image.Rotate(270)->image());
    EXPECT_EQ(image.Rotate(450)->image(), r90->image());
    EXPECT_FALSE(image.Rotate(45));
    EXPECT_EQ(image.Rotate(180)->image().pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.Mirror(true)->image().pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.Mirror(false)->image().pixel(2, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.Resample(3, 2)->image(), image.image()) << "same size copies pixel for pixel";
    EXPECT_EQ(image.Resample(6, 4)->Width(), 6);
}

TEST(cImage, GreyscaleTakesThePlainMean)
{
    QImage source(1, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(30, 60, 91)); // mean 60.33
    cImage image;
    int bits = 0;
    ASSERT_TRUE(image.CopyStdPicture(source, bits));
    const auto grey = image.Greyscale();
    EXPECT_EQ(grey->BitCount(), 8);
    // The plain mean of 30, 60 and 91 is 60.33, and the 8-bit result holds 60.
    EXPECT_EQ(qGray(grey->image().pixel(0, 0)), 60);
}
