/*
 * Checks how Assemble turns the visible objects of design page 0 into report shapes, lines,
 * pictures and labels, and how AssembleList lays bound cells out as a grid over the page. It also
 * checks how column codes are listed and chosen, how page sizes are read from text in a unit, and
 * how grid dots are spaced. Each test builds its Design and Report by hand and compares the
 * results field by field.
 */
#include "designer/reportdesigner/ReportAssemble.h"
#include "designer/propertybar/LayoutUnits.h"
#include "designer/reportdesigner/ReportWindow.h"

#include "ReportTestDesign.h"

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::reportdesigner;
using reporttest::PlaceField;

namespace {

// A design page 0 with one object of each kind, and a label on page 1.
Design PageWithEverything()
{
    Design d;
    // In these designs ObjectCount is the highest index in use, so 0 means one square at index 0.
    d.BOXes.ObjectCount = 0;
    Square &sq = d.BOXes[0];
    sq.Visible = true;
    sq.Place = Rect{5, 6, 70, 80};
    sq.Shape = 2;
    sq.FillColor = 0x123456;
    d.LineXY.ObjectCount = 2;
    d.LineXY[1].Visible = false; // another page
    d.LineXY[2] = Line{1, 2, 300, 4, 0x0000FF, true, {}};
    d.Pixbox.ObjectCount = 0;
    d.Pixbox[0].Visible = true;
    d.Pixbox[0].Place = Rect{100, 100, 40, 30};
    d.Title.ObjectCount = 7;
    for (int i = 1; i <= 5; ++i)
        d.Title[i].Visible = true; // the help bar, clock and date are never taken
    d.Title[4].Caption = "stamp";
    d.Title[5].Caption = "No. 7";
    d.Title[6].Visible = false;
    d.Title[7].Visible = true;
    d.Title[7].Caption = "Name:";
    d.Title[7].Font.Name = "Times";
    PlaceField(d, 12, AllPages, "Amount");
    d.nameing[12].Place = Rect{200, 50, 120, 21};
    d.cbedit.ObjectCount = 1;
    d.cbedit[1].Visible = true;
    d.cbedit[1].Place = Rect{200, 80, 100, 30};
    d.cbedit[1].Tag = "Colour";
    d.notes.ObjectCount = 1;
    d.notes[1].Visible = true;
    d.notes[1].Place = Rect{10, 200, 300, 100};
    d.Checkbox.ObjectCount = 0;
    d.Checkbox[0].Visible = true;
    d.Checkbox[0].Place = Rect{400, 10, 13, 13};
    d.Checkbox[0].Tag = "Paid";
    return d;
}

} // namespace

TEST(Assemble, CopiesTheVisibleObjectsOfTheDesignPage)
{
    const Design d = PageWithEverything();
    Report r;
    r.LabelModel.Font.Name = "Template";
    AddReportLine(r);
    r.LineXY[0].Visible = true;
    ReportDesk desk;
    // Assemble returns 0 when every object fits, and it leaves the desk in ModeAssembling.
    EXPECT_EQ(Assemble(r, d, desk), 0);
    EXPECT_EQ(desk.ReportEditMode, ModeAssembling);

    ASSERT_EQ(r.ReportShapeCount, 1);
    EXPECT_EQ(r.FieldShape[0].Place, d.BOXes[0].Place);
    EXPECT_EQ(r.FieldShape[0].Shape, 2);
    EXPECT_EQ(r.FieldShape[0].FillColor, 0x123456u);
    ASSERT_EQ(r.ReportLineCount, 1);
    EXPECT_EQ(r.LineXY[0], (ReportLine{1, 2, 300, 4, 0x0000FF, true}));
    ASSERT_EQ(r.ReportPictureCount, 1);
    EXPECT_EQ(r.Image3[0].ToolTipText, "P0, 1");
    EXPECT_EQ(r.ReportPictureSlot[0], 1);

    // Label 0 stays the hidden first element.
    EXPECT_FALSE(r.FLabel[0].Visible);
    // Labels from 1 on follow the design's order. Titles 4, 5 and 7 come first: 1 to 3 are never
    // taken and 6 is hidden. Then come field 12, combo 1, memo 1 and the checkbox, shown as "x".
    QStringList captions;
    for (int i = 1; i < r.ReportLabelCount; ++i)
        captions << r.FLabel[std::size_t(i)].Caption;
    EXPECT_EQ(captions, (QStringList{"stamp", "No. 7", "Name:", "F12, 1", "C1, 1", "M1, 1", "x"}));
    const auto label = [&](int i) { return r.FLabel[std::size_t(i)]; };
    EXPECT_EQ(r.ReportLabelSource[3], -1);
    EXPECT_EQ(r.ReportLabelSlot[3], 0);
    EXPECT_FALSE(label(3).Opaque);
    EXPECT_EQ(label(3).Font.Name, "Times");
    EXPECT_EQ(label(4).Place, d.nameing[12].Place);
    EXPECT_EQ(label(4).ToolTipText, "Amount F12, 1");
    EXPECT_EQ(r.ReportLabelSource[4], 12);
    EXPECT_EQ(r.ReportLabelSlot[4], 1);
    EXPECT_EQ(label(5).Place, (Rect{200, 84, 100, 22})) << "combo labels are 8 less high, 4 lower";
    // Memos follow the same rule as combos: top 200+4 = 204 and height 100-8 = 92.
    EXPECT_EQ(label(6).Place, (Rect{10, 204, 300, 92}));
    EXPECT_EQ(label(7).Place, d.Checkbox[0].Place);
    // The checkbox label takes the report's LabelModel font, while title 7 kept its own Times
    // font.
    EXPECT_EQ(label(7).Font.Name, "Template");
    EXPECT_EQ(label(7).ToolTipText, "Paid K0, 1");

    Report again = r;
    Assemble(again, d, desk);
    EXPECT_EQ(again, r) << "assembling again gives the same report";

    Report empty;
    Assemble(empty, Design(), desk);
    // An empty design still leaves the hidden label 0.
    EXPECT_EQ(empty.ReportLabelCount, 1);
    EXPECT_EQ(empty.ReportShapeCount + empty.ReportLineCount + empty.ReportPictureCount, 0);
}

// Indices 0 to 205 make 206 visible pictures. The report takes 201, and Assemble returns the 5 it
// left out.
TEST(Assemble, LeavesOutPicturesBeyondTheReportsTables)
{
    Design d;
    d.Pixbox.ObjectCount = 205;
    for (int i = 0; i <= 205; ++i)
        d.Pixbox[i].Visible = true;
    Report r;
    ReportDesk desk;
    EXPECT_EQ(Assemble(r, d, desk), 5);
    EXPECT_EQ(r.ReportPictureCount, 201);
}

// The 800 width less 20 at each side leaves 760, split over three columns. With row height 15, the
// 960 pixels between margins of 20 hold 64 rows, the last at top 20 + 63·15 = 965. A call with
// only the empty column returns false and keeps the old shape; a successful call clears the
// shapes.
TEST(AssembleList, BuildsAGridOfBoundCells)
{
    Design d;
    PlaceField(d, 12, 0, "Amount");
    d.Checkbox.ObjectCount = 0;
    d.Checkbox[0].Tag = "Paid";
    Report r;
    r.PageWidth = 800;
    r.PageHeight = 1000;
    AddReportShape(r);
    r.FieldShape[0].Visible = true;
    EXPECT_FALSE(AssembleList(r, d, {QString()}, {"Arial", 9, 15})) << "no column leaves the page";
    EXPECT_TRUE(r.FieldShape[0].Visible);

    ASSERT_TRUE(AssembleList(r, d, {"R0", "F12", "K0"}, {"Arial", 11, 15}));
    EXPECT_EQ(r.ReportShapeCount, 0);
    EXPECT_FALSE(r.FieldShape[0].Visible);
    EXPECT_EQ(r.ReportLabelCount, 64 * 3);
    const ReportLabel &c0 = r.FLabel[0], &c1 = r.FLabel[1], &c2 = r.FLabel[2];
    EXPECT_FLOAT_EQ(c0.Place.Width, 760.0f / 3);
    EXPECT_FLOAT_EQ(c0.Place.Left, 20);
    EXPECT_FLOAT_EQ(c1.Place.Left, 20 + 760.0f / 3);
    EXPECT_FLOAT_EQ(c2.Place.Left, 20 + 2 * 760.0f / 3);
    EXPECT_EQ(c0.Caption, "R0, 1");
    EXPECT_TRUE(c0.ToolTipText.isEmpty());
    EXPECT_EQ(c1.Caption, "F12, 1");
    EXPECT_EQ(c1.ToolTipText, "Amount F12, 1");
    EXPECT_EQ(c2.Caption, "x");
    EXPECT_EQ(c2.ToolTipText, "Paid K0, 1");
    EXPECT_EQ(c0.Font.Size, 11);
    const ReportLabel &last = r.FLabel[std::size_t(r.ReportLabelCount - 3)];
    EXPECT_EQ(last.Caption, "R0, 64");
    EXPECT_EQ(last.Place.Top, 20 + 63 * 15);
    EXPECT_EQ(r.ReportLabelSlot[std::size_t(r.ReportLabelCount - 1)], 64);
    EXPECT_EQ(r.ReportLabelSource[1], 12);

    AssembleList(r, d, {"R0"}, {"Arial", 9, 16});
    // At row height 16, 960/16 gives 60 rows; at 0.2, the 4800 rows are cut to MaxListRows.
    EXPECT_EQ(r.ReportLabelCount, 60);
    AssembleList(r, d, {"R0"}, {"Arial", 1, 0.2});
    EXPECT_EQ(r.ReportLabelCount, MaxListRows) << "the grid stops at the slider's range";
}

// ColumnCodes starts with an empty choice and R0, then lists fields and combos from index 1 and
// checkboxes from 0, each up to its ObjectCount. ChosenColumns drops empty picks but returns one
// empty column when all are empty, which is the input AssembleList refuses.
TEST(AssembleList, ColumnChoices)
{
    Design d;
    d.nameing.ObjectCount = 2;
    d.cbedit.ObjectCount = 1;
    d.Checkbox.ObjectCount = 0;
    EXPECT_EQ(ColumnCodes(d), (QStringList{"", "R0", "F1", "F2", "C1", "K0"}));
    EXPECT_EQ(ChosenColumns({"F1", "", "K0", "", "", "", "", "", ""}), (std::vector<QString>{"F1", "K0"}));
    EXPECT_EQ(ChosenColumns({"", ""}), std::vector<QString>{QString()});
}

// 2 inches is 192 pixels, a rate of 96 an inch, which turns 264.5833 mm into 1000 pixels. Text
// that is not a number or is negative gives 0, and large values stop at 32767. GridPoints(800, 10)
// gives the dots 0, 10, ... 800, 81 in all, and a step of 0 gives none.
TEST(ReportPage, PaperSizeTextsAndGrid)
{
    EXPECT_EQ(PageSizeFromText("205.0521", UnitMillimetres), 775);
    EXPECT_EQ(PageSizeFromText("264.5833", UnitMillimetres), 1000);
    EXPECT_EQ(PageSizeFromText("abc", UnitPixels), 0);
    EXPECT_EQ(PageSizeFromText("-50", UnitPixels), 0);
    EXPECT_EQ(PageSizeFromText("99999", UnitPixels), 32767);
    EXPECT_EQ(PageSizeFromText("2", UnitInches), 192);

    const std::vector<int> dots = GridPoints(800, 10);
    ASSERT_EQ(dots.size(), 81u);
    EXPECT_EQ(dots.front(), 0);
    EXPECT_EQ(dots[1], 10);
    EXPECT_EQ(dots.back(), 800);
    EXPECT_TRUE(GridPoints(800, 0).empty());
}
