#include "Fixtures.h"

#include "definition/DefinitionError.h"
#include "definition/ReportLayout.h"
#include "definition/ReportLayoutItems.h"

#include <gtest/gtest.h>

using namespace definition;
using fixtures::Items;

namespace {

const QByteArray &Image()
{
    static const QByteArray image = fixtures::TestImage();
    return image;
}

auto LayoutItems = [](auto &io, auto &layout) { io::ReportLayoutItems(io, layout); };

} // namespace

TEST(ReportLayout, BlockItemsStandInTheirOrder)
{
    Items block(Image());
    block.S(9000).S(4000).S(11906).S(16838);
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
    block.S(4000).S(4000).S(100).S(100).I(0).I(0).I(0).I(0);
    EXPECT_EQ(block.bytes().size(), 128);
    ReportLayout expected{.WindowWidth = 4000, .WindowHeight = 4000, .PageWidth = 100, .PageHeight = 100};
    fixtures::ExpectItems(Image(), block, expected, LayoutItems);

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
        b.S(1).S(1).S(1).S(1);
        return b;
    };
    Items hiddenShape = sizes();
    hiddenShape.I(1).B(false).I(1).I(0).I(0).I(0).L(0).L(0).S(0).S(0).S(0).S(0).I(0).I(0).I(0);
    Items tooManyPictures = sizes();
    tooManyPictures.I(0).I(0).I(MaxReportPictures + 1);
    Items negativeLabels = sizes();
    negativeLabels.I(0).I(0).I(0).I(-1);
    Items cutShort = sizes();
    cutShort.I(0).I(0).I(0).I(2);

    for (const Items *block : {&hiddenShape, &tooManyPictures, &negativeLabels, &cutShort}) {
        StreamReader in(block->bytes());
        EXPECT_THROW(ReadReportLayout(in), DefinitionError);
    }
}
