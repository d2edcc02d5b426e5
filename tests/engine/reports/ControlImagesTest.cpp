// Check boxes and option rows printed as they look on screen, and pictures
// stretched, centred and mirrored into a box.

#include "controls/OptionBox.h"
#include "engine/reports/ControlImages.h"
#include "platform/RuntimeError.h"

#include <QPainter>

#include <gtest/gtest.h>

using platform::RecordingSurface;

namespace {

// A pixel counts as dark only if it is fully opaque and its channels sum to under 200; for example
// (60, 60, 60) sums to 180 and counts, while a transparent pixel never does.
int DarkPixels(const QImage &image, const QRect &part)
{
    int dark = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 255 && qRed(p) + qGreen(p) + qBlue(p) < 200)
                ++dark;
        }
    return dark;
}

// Counts fully opaque pixels in part, both edges included.
int Opaque(const QImage &image, const QRect &part)
{
    int opaque = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            opaque += qAlpha(image.pixel(x, y)) == 255;
    return opaque;
}

// Counts pixels with alpha 0 over the whole image.
int Transparent(const QImage &image)
{
    int clear = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            clear += qAlpha(image.pixel(x, y)) == 0;
    return clear;
}

} // namespace

TEST(ControlImages, OnlyMagentaLetsTheSheetShowThrough)
{
    QImage picture(3, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, 0xFFFF00FF);
    picture.setPixel(1, 0, 0xFFFFFFFF);
    picture.setPixel(2, 0, 0xFFFE00FF); // nearly magenta is a colour of its own
    // Only the exact value 0xFFFF00FF turns transparent; pixel 2 differs in the red channel alone
    // and keeps its colour.
    const QImage image = reports::WithMagentaTransparent(picture);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(2, 0), 0xFFFE00FFu);
}

TEST(ControlImages, AnOptionRowPrintsItsCirclesWithTheDotInTheChosenOne)
{
    controls::OptionBox row;
    row.setAppearance(4);
    row.setValue(2);
    RecordingSurface printer;
    // The row is made transparent where it is magenta, then printed with its top left at (3000,
    // 4000).
    reports::PrintControlImage(printer, reports::WithMagentaTransparent(row.Picture()), 3000, 4000);
    ASSERT_EQ(printer.calls.size(), 1);
    const auto &call = printer.calls[0];
    EXPECT_EQ(call.what, "picture");
    EXPECT_EQ(call.box.topLeft(), QPointF(3000, 4000));
    const QImage &image = call.picture;
    EXPECT_GT(Transparent(image), 0);
    // The width is split into three equal cells, one per circle; integer division drops any
    // remainder columns on the right.
    const int cell = image.width() / 3;
    int dark[3];
    for (int i = 0; i < 3; ++i) {
        const QRect part(i * cell, 0, cell, image.height());
        dark[i] = DarkPixels(image, part);
        EXPECT_GT(Opaque(image, part), 20) << "circle " << i + 1;
    }
    // Value 2 chooses the middle circle, so its dot must make it darker than each of the other two
    // by more than 10 pixels.
    EXPECT_GT(dark[1], dark[0] + 10);
    EXPECT_GT(dark[1], dark[2] + 10);
}

TEST(ControlImages, ACheckBoxPrintsTickedOrEmptyAtItsScreenSize)
{
    int dark[2];
    for (int value : {0, 1}) {
        controls::OptionBox check;
        check.setAppearance(1);
        check.setValue(quint8(value));
        const QImage image = reports::WithMagentaTransparent(check.Picture());
        ASSERT_FALSE(image.isNull());
        RecordingSurface printer;
        reports::PrintControlImage(printer, image, 0, 0);
        ASSERT_EQ(printer.calls.size(), 1);
        // Each screen pixel becomes 15 printer units, so an image 13 pixels wide prints 195 units
        // wide.
        EXPECT_NEAR(printer.calls[0].box.width(), image.width() * 15.0, 1e-6);
        dark[value] = DarkPixels(image, image.rect());
    }
    EXPECT_GT(dark[1], dark[0]);
}

TEST(ControlImages, AnImageFromThePageBottomDownIsNotPainted)
{
    RecordingSurface printer;
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::black);
    // The image starts exactly at the page height, so it falls entirely below the page.
    reports::PrintControlImage(printer, image, 0, qint32(printer.ScaleHeight()));
    EXPECT_TRUE(printer.calls.isEmpty());
    // No picture is drawn, yet the printer has been opened and CurrentY has moved on, which shows
    // a line was still printed.
    EXPECT_TRUE(printer.DocumentOpen()); // the empty line was printed
    EXPECT_GT(printer.CurrentY, 1);
}

TEST(PaintMirrored, FillsItsBoxStretchedCentredOrMirrored)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, 0xFFFF0000);
    picture.setPixel(1, 0, 0xFF0000FF);
    struct Case {
        bool centre, mirrorX, mirrorY;
        int x, y;
        QRgb left, right;
    };
    const Case cases[] = {
        {false, false, false, 10, 10, 0xFFFF0000, 0xFF0000FF},
        {false, true, false, 10, 10, 0xFF0000FF, 0xFFFF0000},
        {false, false, true, 10, 10, 0xFFFF0000, 0xFF0000FF},
        {true, false, false, 30, 20, 0xFFFF0000, 0xFF0000FF},
    };
    // With centre set, x and y are the middle of the box: 30 - 40/2 = 10 and 20 - 20/2 = 10, which
    // is the same box as the other cases.
    for (const Case &c : cases) {
        QImage dc(60, 40, QImage::Format_RGB32);
        dc.fill(Qt::white);
        {
            QPainter painter(&dc);
            // The painter is closed at the end of this block, before any pixel is read.
            reports::PaintMirrored(painter, picture, c.x, c.y, 40, 20, c.centre, c.mirrorX, c.mirrorY);
        }
        // The box is (10, 10) to (50, 30) in every case.
        EXPECT_EQ(dc.pixel(12, 15), c.left) << c.centre << c.mirrorX << c.mirrorY;
        EXPECT_EQ(dc.pixel(47, 28), c.right) << c.centre << c.mirrorX << c.mirrorY;
        // The pixels just outside each edge (x 9 and 50, y 9 and 30) stay white, so the picture
        // never spreads past the box.
        EXPECT_EQ(dc.pixel(9, 15), 0xFFFFFFFFu);
        EXPECT_EQ(dc.pixel(50, 15), 0xFFFFFFFFu);
        EXPECT_EQ(dc.pixel(20, 9), 0xFFFFFFFFu);
        EXPECT_EQ(dc.pixel(20, 30), 0xFFFFFFFFu);
    }
    // With all three flags set, the expected box has a negative width and height.
    EXPECT_EQ(reports::MirroredBox(10, 10, 40, 21, true, true, true), QRect(30, 21, -40, -21));

    RecordingSurface printer;
    try {
        reports::PaintMirrored(printer, QImage(), 0, 0, 10, 10);
        ADD_FAILURE() << "an empty picture was drawn";
    } catch (const platform::RuntimeError &e) {
        // The error number must be 481; any other error type escapes the catch and fails the test.
        EXPECT_EQ(e.number(), 481);
    }
    // The failed paint leaves the printer document unopened.
    EXPECT_FALSE(printer.DocumentOpen());
}
