/*
 * Checks the report layout block reader and writer against hand-built item streams: a full current
 * block, an empty one, damaged ones and blocks in three older formats. Each test spells the block
 * out with the Items fixture over one shared image. It then either compares the result to an
 * expected ReportLayout through fixtures::ExpectItems, or calls ReadReportLayout directly and
 * checks the result and that the stream is used up.
 */
#include "Fixtures.h"

#include "definition/DefinitionError.h"
#include "definition/ReportLayout.h"
#include "definition/ReportLayoutItems.h"

#include <gtest/gtest.h>

using namespace definition;
using fixtures::Items;

namespace {

// Built once on first use and shared, so every block and every check in this file works over the
// same image.
const QByteArray &Image()
{
    static const QByteArray image = fixtures::TestImage();
    return image;
}

// A generic lambda, so ExpectItems can run io::ReportLayoutItems with whatever io object and
// layout it passes in.
auto LayoutItems = [](auto &io, auto &layout) { io::ReportLayoutItems(io, layout); };

} // namespace

TEST(ReportLayout, BlockItemsStandInTheirOrder)
{
    Items block(Image());
    // The four sizes come first: window width and height, then page width and height, as the
    // expected values below show.
    block.S(9000).S(4000).S(11906).S(16838);
    // Each section opens with its count, where 1 means one entry, and each entry starts with a
    // flag item before its members; here 2, 1, 3, 4 land in BorderWidth, FillStyle, BorderStyle
    // and Shape.
    block.I(1).B(true).I(2).I(1).I(3).I(4).L(255).L(0x800000).S(500).S(2000).S(100).S(200);
    block.I(1).B(true).L(0xFF).S(1).S(2).S(3).S(4);
    block.I(1).B(true).S(50).S(60).S(1000).S(1500).I(2).I(0);
    block.I(1).B(true).D("Arial").B(true).B(false).B(true).S(10).L(0x123456).S(300).S(400).S(1200).S(250)
        .I(1).B(false).I(3).D("F3,1").Y(7);

    ReportLayout expected;
    expected.WindowWidth = 9000;
    expected.WindowHeight = 4000;
    expected.PageWidth = 11906;
    expected.PageHeight = 16838;
    expected.Shapes = {{.BorderWidth = 2, .FillStyle = 1, .BorderStyle = 3, .Shape = 4, .FillColor = 255,
                        .BorderColor = 0x800000, .Height = 500, .Width = 2000, .Top = 100, .Left = 200}};
    expected.Lines = {{.Color = 0xFF, .X1 = 1, .Y1 = 2, .X2 = 3, .Y2 = 4}};
    expected.Pictures = {{.Top = 50, .Left = 60, .Height = 1000, .Width = 1500, .Source = 2, .Slot = 0}};
    expected.Labels = {{.FontName = "Arial", .FontBold = true, .FontUnderline = true, .FontSize = 10,
                        .ForeColor = 0x123456, .Top = 300, .Left = 400, .Width = 1200, .Height = 250,
                        .Alignment = 1, .Source = 3, .Caption = "F3,1", .Slot = 7}};
    fixtures::ExpectItems(Image(), block, expected, LayoutItems);
}

TEST(ReportLayout, EmptyReportIsEightSlots)
{
    Items block(Image());
    // Four sizes, then a count of zero for each of the four sections with no entries after them.
    block.S(4000).S(4000).S(100).S(100).I(0).I(0).I(0).I(0);
    // Eight items come to 128 bytes, 16 bytes for each item.
    EXPECT_EQ(block.bytes().size(), 128);
    ReportLayout expected{.WindowWidth = 4000, .WindowHeight = 4000, .PageWidth = 100, .PageHeight = 100};
    fixtures::ExpectItems(Image(), block, expected, LayoutItems);

    // Writing the layout and reading it back must give an equal layout and consume the whole
    // stream.
    StreamWriter out;
    WriteReportLayout(out, expected);
    StreamReader in(out.bytes());
    EXPECT_EQ(ReadReportLayout(in), expected);
    EXPECT_TRUE(in.atEnd());
}

TEST(ReportLayout, DamagedBlocksAreRefused)
{
    const auto sizes = [] {
        Items b(Image());
        // Every damaged block shares these four sizes and goes wrong only after them.
        b.S(1).S(1).S(1).S(1);
        return b;
    };
    Items hiddenShape = sizes();
    // A shape entry whose flag item is false is refused, even though all of its members follow.
    hiddenShape.I(1).B(false).I(1).I(0).I(0).I(0).L(0).L(0).S(0).S(0).S(0).S(0).I(0).I(0).I(0);
    Items tooManyPictures = sizes();
    // A picture count one past MaxReportPictures.
    tooManyPictures.I(0).I(0).I(MaxReportPictures + 1);
    Items negativeLabels = sizes();
    negativeLabels.I(0).I(0).I(0).I(-1);
    Items cutShort = sizes();
    // A label count of 2 with no entries after it, so the read runs out of items.
    cutShort.I(0).I(0).I(0).I(2);

    for (const Items *block : {&hiddenShape, &tooManyPictures, &negativeLabels, &cutShort}) {
        StreamReader in(block->bytes());
        EXPECT_THROW(ReadReportLayout(in), DefinitionError);
    }
}

TEST(ReportLayout, OlderDesignFilesHoldOlderLayouts)
{
    // Older versions store fewer shape members, and the reader fills the rest from this template;
    // version 21 carries its own values instead.
    ReportShape shapeTemplate{.BorderWidth = 3, .FillStyle = 5, .BorderStyle = 2, .Shape = 4};
    const auto label = [](Items &b, float size, float place) {
        b.I(1).B(true).D("Arial").B(false).B(true).B(false).S(size).L(0).S(place).S(place).S(place).S(place);
        b.I(0).B(true).I(-1).D("Hi").Y(0);
    };

    // Version 15: 7-item shapes, no line section, pixels.
    Items v15(Image());
    // The window sizes are twips, but the page sizes and all later places are pixels, scaled by
    // TwipsPerPixel.
    v15.S(9000).S(4000).S(775).S(1000);
    v15.I(1).B(true).L(255).L(0).S(10).S(20).S(30).S(40);
    v15.I(0);
    label(v15, 12, 10);
    // Version 19: 7-item shapes with a line section, pixels.
    Items v19(Image());
    v19.S(9000).S(4000).S(775).S(1000);
    v19.I(1).B(true).L(255).L(0).S(10).S(20).S(30).S(40);
    v19.I(1).B(true).L(7).S(1).S(2).S(3).S(4);
    v19.I(0);
    label(v19, 12, 10);
    // Version 21: the current entries, still in pixels.
    Items v21(Image());
    v21.S(9000).S(4000).S(775).S(1000);
    v21.I(1).B(true).I(1).I(0).I(1).I(3).L(255).L(0).S(10).S(20).S(30).S(40);
    v21.I(0).I(0);
    label(v21, 12, 10);

    const struct {
        int Version;
        const Items *Block;
        ReportShape Shape;
        std::size_t Lines;
    } cases[] = {
        {15, &v15, shapeTemplate, 0},
        {19, &v19, shapeTemplate, 1},
        {21, &v21, ReportShape{.BorderWidth = 1, .FillStyle = 0, .BorderStyle = 1, .Shape = 3}, 0},
    };
    for (const auto &c : cases) {
        StreamReader in(c.Block->bytes());
        const ReportLayout layout = ReadReportLayout(in, {.Version = c.Version, .TwipsPerPixel = 15,
                                                          .ShapeTemplate = shapeTemplate});
        EXPECT_TRUE(in.atEnd()) << c.Version;
        EXPECT_EQ(layout.WindowWidth, 9000) << "the window is in twips in every format";
        EXPECT_EQ(layout.WindowHeight, 4000);
        // 775 pixels times 15 gives 11625 twips.
        EXPECT_EQ(layout.PageWidth, 775 * 15) << c.Version;
        ASSERT_EQ(layout.Shapes.size(), 1u);
        ReportShape expected = c.Shape;
        expected.FillColor = 255;
        // The shape's 10, 20, 30 and 40 pixels times 15 give 150, 300, 450 and 600 twips for
        // Height, Width, Top and Left.
        expected.Height = 150;
        expected.Width = 300;
        expected.Top = 450;
        expected.Left = 600;
        EXPECT_EQ(layout.Shapes[0], expected) << c.Version;
        EXPECT_EQ(layout.Lines.size(), c.Lines) << c.Version;
        ASSERT_EQ(layout.Labels.size(), 1u);
        EXPECT_FLOAT_EQ(layout.Labels[0].FontSize, 9) << "12 pixels at 15 twips per pixel";
        EXPECT_EQ(layout.Labels[0].Left, 150);
    }
}
