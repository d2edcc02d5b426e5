/*
 * Checks CreateBackGround, which paints one page of a BackgroundSource into a QImage. The source's
 * squares, lines, pictures and boxes are drawn or skipped by their page and print flags, with
 * border styles, oval shapes and frame images, the page image under one scale mode, and an error
 * for a page past the colour table. Page builds a source with five page colours, and Square builds
 * a plain square with a black border. Rgb turns a ColorNumber, red in its low byte, into a QRgb so
 * that pixels can be compared directly.
 */
#include "engine/webexport/PageBackground.h"
#include "platform/RuntimeError.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace webexport;

namespace {

// A ColorNumber keeps red in the low byte and blue in the third, so Red is 0x0000FF and Yellow,
// red plus green, is 0x00FFFF.
constexpr platform::ColorNumber Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Yellow = 0x00FFFF;

// Example: Yellow 0x00FFFF gives red 0xFF, green 0xFF and blue 0.
QRgb Rgb(platform::ColorNumber c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// PageBackColor holds one fill per page index 0 to 4, which the tests read back: page 0 fills
// 0xE0E0E0, page 1 0xC0C0C0 and page 2 0xA0A0A0.
BackgroundSource Page(QSizeF size = {200, 100})
{
    BackgroundSource s;
    s.pageSize = size;
    s.PageBackColor = {0xE0E0E0, 0xC0C0C0, 0xA0A0A0, 0x808080, 0x606060};
    return s;
}

// A page of -1 puts the square on every page, as the next test shows. Border colour 0 is black,
// which the border test counts.
BackgroundSquare Square(int page, QRectF box, platform::ColorNumber back)
{
    BackgroundSquare s;
    s.page = page;
    s.box = box;
    s.backColor = back;
    s.borderColor = 0;
    return s;
}

} // namespace

// A 200 by 100 page gives a 201 by 102 image. Both far corners and the middle take page 2's
// colour.
TEST(PageBackground, AnEmptyPageIsItsColourOneWiderAndTwoHigher)
{
    const QImage image = CreateBackGround(Page(), 2);
    ASSERT_EQ(image.size(), QSize(201, 102));
    for (const QPoint p : {QPoint(0, 0), QPoint(200, 101), QPoint(100, 50)})
        EXPECT_EQ(image.pixel(p), Rgb(0xA0A0A0));
}

// Each probe sits inside one item. (20,20) is the every-page square and (50,20) the page-1 square;
// (80,20) is the unprinted square, which shows only page colour. Of the two lines, only the one
// whose second member is true is drawn. Of the three pictures, only the printed one that is not a
// field shows yellow. The box is drawn on page 0 only.
TEST(PageBackground, PagesAndPrintFlagsChooseWhatIsDrawn)
{
    BackgroundSource s = Page();
    s.squares.push_back(Square(-1, {10, 10, 20, 20}, Red));   // every page
    s.squares.push_back(Square(1, {40, 10, 20, 20}, Green));  // page 1 only
    BackgroundSquare hidden = Square(0, {70, 10, 20, 20}, Blue);
    hidden.printed = false;
    s.squares.push_back(hidden);
    s.lines.push_back({0, false, QLineF(0, 50, 199, 50), Red});
    s.lines.push_back({0, true, QLineF(0, 60, 199, 60), Blue});
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::yellow);
    s.pictures.push_back({0, true, false, {100, 70, 10, 10}, tile});
    s.pictures.push_back({0, true, true, {120, 70, 10, 10}, tile});  // a picture field
    s.pictures.push_back({0, false, false, {140, 70, 10, 10}, tile}); // not printed
    BackgroundBox box;
    box.page = 0;
    box.box = {160, 70, 20, 10};
    box.backColor = Green; // boxes are drawn whatever their print flag
    s.boxes.push_back(box);

    const QImage page0 = CreateBackGround(s, 0);
    const QImage page1 = CreateBackGround(s, 1);
    EXPECT_EQ(page0.pixel(20, 20), Rgb(Red));
    EXPECT_EQ(page1.pixel(20, 20), Rgb(Red));
    EXPECT_EQ(page0.pixel(50, 20), Rgb(0xE0E0E0));
    EXPECT_EQ(page1.pixel(50, 20), Rgb(Green));
    EXPECT_EQ(page0.pixel(80, 20), Rgb(0xE0E0E0));
    EXPECT_EQ(page0.pixel(100, 50), Rgb(0xE0E0E0));
    EXPECT_EQ(page0.pixel(100, 60), Rgb(Blue));
    EXPECT_EQ(page0.pixel(105, 75), Rgb(Yellow));
    EXPECT_EQ(page0.pixel(125, 75), Rgb(0xE0E0E0));
    EXPECT_EQ(page0.pixel(145, 75), Rgb(0xE0E0E0));
    EXPECT_EQ(page0.pixel(170, 75), Rgb(Green));
    EXPECT_EQ(page1.pixel(170, 75), Rgb(0xC0C0C0));
}

// Only x from 20 to 99 along the top edge y=10 are counted, away from the corners. The dotted
// width-1 edge must have between 11 and 69 black pixels. The width-3 edge must have all 80,
// although its style is 0.
TEST(PageBackground, BorderStylesShowOnlyAtWidthOne)
{
    BackgroundSource s = Page({300, 100});
    BackgroundSquare dotted = Square(0, {10, 10, 100, 50}, 0xFFFFFF);
    dotted.borderStyle = 3;
    BackgroundSquare wide = dotted;
    wide.box = {150, 10, 100, 50};
    wide.borderWidth = 3;
    wide.borderStyle = 0; // transparent, but wide borders are solid
    s.squares = {dotted, wide};
    const QImage image = CreateBackGround(s, 0);
    int dottedBlack = 0, wideBlack = 0;
    for (int x = 20; x < 100; ++x) {
        dottedBlack += image.pixel(x, 10) == Rgb(0);
        wideBlack += image.pixel(x + 140, 10) == Rgb(0);
    }
    EXPECT_GT(dottedBlack, 10);
    EXPECT_LT(dottedBlack, 70) << "a dotted edge has gaps";
    EXPECT_EQ(wideBlack, 80) << "a wide edge is solid";
}

// The box is 100 by 50. Points near the middle of its left, right and top sides are red, while
// (52,22) near a corner keeps the page colour, so shape 3 is drawn as an oval filling the whole
// box rather than a circle of the shorter side.
TEST(PageBackground, ACircleOfUnequalSidesFillsItsBox)
{
    BackgroundSource s = Page({300, 100});
    BackgroundSquare circle = Square(0, {50, 20, 100, 50}, Red);
    circle.shape = 3;
    s.squares = {circle};
    const QImage image = CreateBackGround(s, 0);
    EXPECT_EQ(image.pixel(100, 45), Rgb(Red));
    EXPECT_EQ(image.pixel(55, 45), Rgb(Red)) << "it reaches the box's left side";
    EXPECT_EQ(image.pixel(145, 45), Rgb(Red)) << "and its right side";
    EXPECT_EQ(image.pixel(100, 23), Rgb(Red)) << "and its top";
    EXPECT_EQ(image.pixel(52, 22), Rgb(0xE0E0E0)) << "not the corners";
}

// The 30 by 20 frame image drawn at (10,10) covers (11,11), which lies outside the box that starts
// at (12,12). It also covers the box's red fill at (20,20).
TEST(PageBackground, AFramedBoxShowsItsFrameImage)
{
    BackgroundSource s = Page();
    QImage frame(30, 20, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    BackgroundBox framed;
    framed.box = {12, 12, 26, 16};
    framed.backColor = Red;
    framed.framed = true;
    framed.frameAt = {10, 10};
    framed.frameImage = frame;
    s.boxes = {framed};
    const QImage image = CreateBackGround(s, 0);
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(11, 11), qRgb(0, 0, 255));
}

// Under the default scale mode the page image is ignored and (5,5) keeps the page colour. With
// PageScaleMode 5 the image's green shows.
TEST(PageBackground, TheRecordPagesImageIsCopiedOnlyWithASnapGrid)
{
    BackgroundSource s = Page();
    s.pageImage = QImage(200, 100, QImage::Format_RGB32);
    s.pageImage.fill(Qt::green);
    EXPECT_EQ(CreateBackGround(s, 0).pixel(5, 5), Rgb(0xE0E0E0));
    s.PageScaleMode = 5;
    EXPECT_EQ(CreateBackGround(s, 0).pixel(5, 5), qRgb(0, 255, 0));
}

// PageBackColor has five entries, indexes 0 to 4, so page 5 must throw a RuntimeError numbered 9.
TEST(PageBackground, PageFiveIsASubscriptError)
{
    try {
        CreateBackGround(Page(), 5);
        // Reached only when no exception was thrown.
        FAIL();
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.number(), 9);
    }
}
