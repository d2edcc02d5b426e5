/*
 * Checks the image MyFrame draws for each border style. A fixture sizes a frame to 40 × 30 and
 * sets its fill and border colours, and the tests read Image(), Picture() or a grab() of the shown
 * widget. Rings are one-pixel outlines counted inward from the edge. Styles draw rings 0 to 2 in
 * the border colour, its shades or system colours, and leave the area inside ring 2 in the fill.
 * Further tests cover the group frame's caption, when a redraw happens, and that only the caption
 * is stored.
 */
#include "controls/MyFrame.h"

#include "ControlTestHelpers.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace controls;
using namespace controltest;

namespace {

constexpr int W = 40;
constexpr int H = 30;
// Fill and Border are the fixture's colours in QRgb form, for comparing with pixels.
const QRgb Fill = Rgb(10, 20, 30);
const QRgb Border = Rgb(200, 100, 50);

// Ring a: the outline from (a, a) to (W - 1 - a, H - 1 - a).
std::set<QRgb> ringColours(const QImage &image, int a)
{
    std::set<QRgb> colours;
    // Collects the top and bottom rows, then the left and right columns, of the outline inset by
    // a; the set drops order and repeats.
    for (int x = a; x <= W - 1 - a; ++x) {
        colours.insert(image.pixel(x, a));
        colours.insert(image.pixel(x, H - 1 - a));
    }
    for (int y = a; y <= H - 1 - a; ++y) {
        colours.insert(image.pixel(a, y));
        colours.insert(image.pixel(W - 1 - a, y));
    }
    return colours;
}

// Each test builds its own fixture, so every style starts from the same size and colours.
struct FrameFixture {
    FrameFixture()
    {
        frame.resize(W, H);
        frame.setFillcolor(platform::RGB(10, 20, 30));
        frame.setBorderColor(platform::RGB(200, 100, 50));
    }
    MyFrame frame;
};

} // namespace

TEST(MyFrame, RingStylesInTheBorderColourAndItsShades)
{
    using Set = std::set<QRgb>;
    const Set fill{Fill}, border{Border}, both{Fill, Border};
    // The shaded styles use fractions of the border colour (200, 100, 50): (160, 80, 40) is 0.8 of
    // it, (140, 70, 35) is 0.7, (120, 60, 30) is 0.6 and (100, 50, 25) is 0.5. Style 6 draws in
    // system colours and has its own test.
    struct Case {
        int style;
        Set ring0, ring1, ring2;
    } cases[] = {
        {0, fill, fill, fill},
        {1, border, fill, fill},
        {2, both, fill, fill}, // dashed
        {3, both, fill, fill}, // dotted
        {4, both, fill, fill},
        {5, both, fill, fill},
        {7, {Rgb(160, 80, 40)}, border, {Rgb(160, 80, 40)}},
        {8, {Rgb(100, 50, 25)}, {Rgb(140, 70, 35)}, border},
        {9, border, {Rgb(160, 80, 40)}, {Rgb(120, 60, 30)}},
        {10, both, fill, both},
        {11, border, fill, border},
        {12, border, both, border},
        {13, fill, fill, fill}, // outside the styles: a plain area
        {-1, fill, fill, fill},
    };
    for (const Case &c : cases) {
        // A new fixture per case ensures that no earlier style's drawing remains in the image.
        FrameFixture f;
        f.frame.setBorderStyle(c.style);
        const QImage &image = f.frame.Image();
        EXPECT_EQ(ringColours(image, 0), c.ring0) << "style " << c.style;
        EXPECT_EQ(ringColours(image, 1), c.ring1) << "style " << c.style;
        EXPECT_EQ(ringColours(image, 2), c.ring2) << "style " << c.style;
        EXPECT_EQ(ColoursIn(image, QRect(3, 3, W - 6, H - 6)), fill) << "style " << c.style << ": inside ring 2";
        EXPECT_EQ(f.frame.Picture(), image) << "the drawing is the picture";
    }
}

TEST(MyFrame, LinePatternsRunOnAroundTheRing)
{
    FrameFixture f;
    f.frame.setBorderStyle(3); // dotted: three on, three off
    const QImage &image = f.frame.Image();
    // Dotted runs start with the line drawn at x = 0: columns 0 to 2 border, 3 to 5 fill, and so
    // on.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(image.pixel(x, 0), (x / 3) % 2 == 0 ? Border : Fill) << x;
    f.frame.setBorderStyle(2); // dashed: eighteen on, six off
    // Dashed: 18 on from x = 0, so column 17 is the last border pixel, 18 to 23 are fill, and 24
    // starts the next dash.
    EXPECT_EQ(f.frame.Image().pixel(17, 0), Border);
    EXPECT_EQ(f.frame.Image().pixel(18, 0), Fill);
    EXPECT_EQ(f.frame.Image().pixel(24, 0), Border);
}

TEST(MyFrame, SunkenEdgeLeavesOutLineEnds)
{
    FrameFixture f;
    f.frame.setBorderStyle(6);
    const QImage &im = f.frame.Image();
    // Style 6 takes its colours from the system, so the expected values are read the same way when
    // the test runs.
    const QRgb shadow = systemRgb(platform::ButtonShadowColor);
    const QRgb dark = systemRgb(platform::DarkShadow3DColor);
    const QRgb light = systemRgb(platform::Light3DColor);
    // The outer ring is in the shadow colour, and the inner ring is dark on top and left and light
    // on bottom and right. Each line stops one pixel short, so (W − 1, 0), (0, H − 1) and the last
    // row and column stay in the fill.
    struct Px {
        int x, y;
        QRgb colour;
    } pixels[] = {
        {0, 0, shadow}, {W - 2, 0, shadow}, {W - 1, 0, Fill}, {0, H - 2, shadow}, {0, H - 1, Fill},
        {1, 1, dark}, {W - 3, 1, dark}, {1, H - 3, dark},
        {1, H - 2, light}, {W - 3, H - 2, light}, {W - 2, 1, light}, {W - 2, H - 2, light}, {W - 2, H - 1, Fill},
        {W - 1, H - 1, Fill}, {5, 5, Fill},
    };
    for (const Px &p : pixels)
        EXPECT_EQ(im.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(MyFrame, GroupFrameIsEtchedThroughTheCaptionLine)
{
    // With no style set, the frame draws the group frame.
    MyFrame frame; // a new frame is the group frame
    frame.resize(120, 60);
    frame.setFillcolor(platform::RGB(10, 20, 30));
    frame.setCaption("Name");
    // setCaption stores the text with a space appended, while an empty caption stays empty.
    EXPECT_EQ(frame.Caption(), "Name ");
    const QImage &im = frame.Image();
    const QRgb shadow = systemRgb(platform::ButtonShadowColor);
    const QRgb highlight = systemRgb(platform::ButtonHighlightColor);
    // The edge is etched: the highlight line lies outside the shadow on the bottom (rows 58 and
    // 59) and on the right (columns 118 and 119), and inside it on the left.
    EXPECT_EQ(im.pixel(60, 59), highlight);
    EXPECT_EQ(im.pixel(60, 58), shadow);
    EXPECT_EQ(im.pixel(0, 40), shadow);
    EXPECT_EQ(im.pixel(1, 40), highlight);
    EXPECT_EQ(im.pixel(118, 40), shadow);
    EXPECT_EQ(im.pixel(119, 40), highlight);
    // The top edge runs at half a line's height, right of the caption.
    int top = -1;
    // Column 110 lies right of the caption, so the first shadow pixel found there is the top edge,
    // which must fall between rows 4 and 11.
    for (int y = 0; y < 30 && top < 0; ++y)
        if (im.pixel(110, y) == shadow)
            top = y;
    EXPECT_GT(top, 3);
    EXPECT_LT(top, 12);
    EXPECT_EQ(im.pixel(0, top), shadow);
    // More than two colours above the top edge, near the left, show that caption text was drawn
    // there.
    EXPECT_GT(ColoursIn(im, QRect(8, 0, 30, 2 * top)).size(), 2u) << "the caption is drawn";

    frame.setCaption("");
    EXPECT_EQ(frame.Caption(), "");
}

TEST(MyFrame, RedrawsOnlyWhenAValueChanges)
{
    // A system colour shows whether the frame was drawn again after the
    // palette changed.
    FrameFixture f;
    f.frame.setBorderStyle(6);
    const QPalette saved = QGuiApplication::palette();
    QPalette changed = saved;
    // The shadow at (0, 0) of style 6 is expected to follow QPalette::Mid, so a changed Mid shows
    // only after a redraw.
    changed.setColor(QPalette::Mid, QColor(1, 2, 3));
    QGuiApplication::setPalette(changed);
    f.frame.setBorderStyle(6);
    f.frame.setFillcolor(platform::RGB(10, 20, 30));
    // Setting the same style and fill again must not redraw, so (0, 0) keeps the old shadow.
    EXPECT_NE(f.frame.Image().pixel(0, 0), Rgb(1, 2, 3)) << "the same values again: no redraw";
    // A new border colour is a changed value, which redraws and so picks up the changed Mid.
    f.frame.setBorderColor(platform::RGB(1, 1, 1));
    EXPECT_EQ(f.frame.Image().pixel(0, 0), Rgb(1, 2, 3));
    QGuiApplication::setPalette(saved);

    f.frame.show();
    // Resizing the shown frame redraws it at 50 × 20, where style 6's top line now ends at column
    // 48.
    f.frame.resize(50, 20);
    EXPECT_EQ(f.frame.Image().size(), QSize(50, 20)) << "a resize redraws";
    EXPECT_EQ(f.frame.Image().pixel(48, 0), systemRgb(platform::ButtonShadowColor)) << "drawn to the new size";
    EXPECT_EQ(f.frame.Image().pixel(49, 0), Fill);
}

TEST(MyFrame, PaintsItsLookAfterEveryChange)
{
    // What the screen shows: a frame shown, then given a new colour, fill,
    // style and size, paints the look it was last given.
    FrameFixture f;
    f.frame.setBorderStyle(1);
    f.frame.show();
    // grab() renders what the widget paints, which is checked apart from Image().
    QImage shown = f.frame.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0), Border);
    EXPECT_EQ(shown.pixel(W / 2, H / 2), Fill);

    f.frame.setBorderColor(platform::RGB(0, 0, 255));
    f.frame.setFillcolor(platform::RGB(0, 255, 0));
    shown = f.frame.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(W / 2, H / 2), Rgb(0, 255, 0));

    f.frame.resize(2 * W, H + 10);
    // Style 11 draws rings 0 and 2 solid, checked here on the diagonal at the new bottom-right
    // corner.
    f.frame.setBorderStyle(11); // rings 0 and 2
    shown = f.frame.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(2 * W, H + 10));
    EXPECT_EQ(shown.pixel(2 * W - 1, H + 9), Rgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(2 * W - 2, H + 8), Rgb(0, 255, 0));
    EXPECT_EQ(shown.pixel(2 * W - 3, H + 7), Rgb(0, 0, 255));
    EXPECT_EQ(f.frame.Image(), shown);
}

TEST(MyFrame, OnlyTheCaptionIsStored)
{
    MyFrame frame;
    // A new frame, and one whose border style alone has changed, both write empty settings and
    // report no change.
    EXPECT_TRUE(frame.WriteSettings().isEmpty());
    frame.setBorderStyle(3);
    EXPECT_TRUE(frame.WriteSettings().isEmpty());
    EXPECT_FALSE(frame.SettingsChanged());
    frame.setCaption("Address");
    EXPECT_TRUE(frame.SettingsChanged());
    const SettingsBag bag = frame.WriteSettings();
    EXPECT_EQ(bag.value("Caption").toString(), "Address ");

    MyFrame other;
    // Reading the bag restores the caption; the style is not stored, so the new frame keeps the
    // group frame.
    other.ReadSettings(bag);
    EXPECT_EQ(other.Caption(), "Address ");
    EXPECT_EQ(other.BorderStyle(), MyFrame::GroupFrame);
}
