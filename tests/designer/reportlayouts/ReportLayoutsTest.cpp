/*
 * Checks the report model and its layout block: objects are added by index up to a limit, labels
 * are written in a slot order, a report is saved to a block and a block is loaded back with labels
 * and pictures bound to design objects, and a report page stacks and draws its views.
 * BindableDesign and BlockLabel build the inputs the reading tests bind against. Tpp is passed to
 * every save and load, and the pixel values in the tests become block values times 15.
 */
#include "designer/model/Design.h"
#include "designer/model/ReportModel.h"
#include "designer/reportlayouts/ReportBlock.h"
#include "designer/reportlayouts/ReportPage.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace designer;
using namespace designer::reportlayouts;

namespace {

// Each save multiplies pixel sizes by this and each load divides by it, so a page width of 775 is
// written as 11625.
constexpr double Tpp = 15;

// A design with field box 1 ("Name"), combo box 1 ("Town"), check box 0
// ("Paid"), memo box 1 ("Notes") and picture 0 (field "Photo").
Design BindableDesign()
{
    // Check boxes and pictures are bound from element 0, so a count of 0 with element 0 filled is
    // what the reading test's source 0 finds. The other kinds are filled at element 1 with a count
    // of 1.
    Design d;
    d.nameing.ObjectCount = 1;
    d.nameing[1].Tag = QStringLiteral("Name");
    d.cbedit.ObjectCount = 1;
    d.cbedit[1].Tag = QStringLiteral("Town");
    d.Checkbox.ObjectCount = 0;
    d.Checkbox[0].Tag = QStringLiteral("Paid");
    d.notes.ObjectCount = 1;
    d.notes[1].Tag = QStringLiteral("Notes");
    d.Pixbox.ObjectCount = 0;
    d.Pixbox[0].PictureFieldName = QStringLiteral("Photo");
    d.Pixbox[0].PicturePath = QStringLiteral("/pictures/photo.jpg");
    return d;
}

// Builds a label as it is stored in a block, in twips: 150, 300, 1500 and 225 read back at 15 per
// pixel as the rectangle 20, 10, 100, 15. AutoSize is set only for bound labels, the reverse of
// what loading gives, so the reading test shows that the reader sets it itself.
definition::ReportLabel BlockLabel(int source, const QString &caption, int slot)
{
    definition::ReportLabel l;
    l.FontName = QStringLiteral("Arial");
    l.FontSize = 10;
    l.Top = 150;
    l.Left = 300;
    l.Width = 1500;
    l.Height = 225;
    l.AutoSize = source != -1;
    l.Source = qint16(source);
    l.Caption = caption;
    l.Slot = quint8(slot);
    return l;
}

} // namespace

// Each add returns the kind's count before it and then raises it. A label hidden by clearing
// Visible keeps its index and its place in the count. The source and slot vectors carry one
// element past the count, left at 0.
TEST(ReportModel, ObjectsTakeTheIndexOfTheirCountAndKeepItWhenRemoved)
{
    Report r;
    // A free label is added with source -1 and slot 0.
    EXPECT_EQ(AddReportLabel(r, -1, 0), 0);
    EXPECT_EQ(AddReportShape(r), 0);
    EXPECT_EQ(AddReportLine(r), 0);
    EXPECT_EQ(AddReportPicture(r, 0, 1), 0);
    EXPECT_EQ(r.FLabel.size(), 1u) << "the first label is element 0";
    EXPECT_EQ(r.ReportLabelCount, 1);

    AddReportLabel(r, 3, 2);
    AddReportLabel(r, 4, 1);
    r.FLabel[1].Visible = false; // removed
    EXPECT_EQ(r.ReportLabelCount, 3);
    EXPECT_EQ(AddReportLabel(r, 5, 7), 3);
    EXPECT_EQ(r.ReportLabelSource, (std::vector<int>{-1, 3, 4, 5, 0}));
    EXPECT_EQ(r.ReportLabelSlot, (std::vector<int>{0, 2, 1, 7, 0}));

    // Label 0's font is changed to show that a new label copies the model's template font, not the
    // first label's.
    r.FLabel[0].Font.Name = QStringLiteral("Courier New");
    AddReportLabel(r, 0, 1);
    EXPECT_EQ(r.FLabel[4].Font.Name, "Arial") << "new labels come from the model, not from label 0";
}

// An add past the last allowed index is refused with a result that tests false, unlike the valid
// index 0, and the count stays at the limit. Reports are refused past MaxReports in the same way.
TEST(ReportModel, LimitsAreRefused)
{
    Report r;
    for (int i = 0; i <= MaxReportPictureIndex; ++i)
        ASSERT_EQ(AddReportPicture(r, 0, 1), i);
    EXPECT_FALSE(AddReportPicture(r, 0, 1)) << "a 202nd picture";
    EXPECT_EQ(r.ReportPictureCount, MaxReportPictureIndex + 1);

    Design d;
    for (int i = 0; i < MaxReports; ++i)
        ASSERT_EQ(AddReport(d, QStringLiteral("Report %1").arg(i)), i);
    EXPECT_FALSE(AddReport(d, QStringLiteral("one more")));
    EXPECT_EQ(d.ReportCount(), MaxReports);
    // A report's Tag is its index as text, while ReportName gives the name the report was added
    // with.
    EXPECT_EQ(d.ReportDesigners[20].Tag, "20");
    EXPECT_EQ(ReportName(d, 20), "Report 20");
}

// Each case pairs the labels' slots with the element order they are written in, ascending by slot.
// Ties are not kept in order in every case: in {1,1,3} and in the first pair of {0,0,1,1} they
// come out exchanged, while {1,1,1} keeps its order.
TEST(ReportBlock, LabelsAreWrittenInTheExchangeOrderOfTheirSlots)
{
    const std::pair<std::vector<int>, std::vector<int>> cases[] = {
        {{1, 1, 3}, {1, 0, 2}},
        {{1, 1, 1}, {0, 1, 2}},
        {{0, 0, 1, 1}, {1, 0, 2, 3}},
        {{3, 2, 1}, {2, 1, 0}},
        {{}, {}},
    };
    for (const auto &[labelSlots, order] : cases)
        EXPECT_EQ(LabelWritingOrder(labelSlots), order);
}

// An empty report still writes its sizes and counts. In the filled report, labels 1 and 3 are
// hidden, so only elements 0, 2 and 4 are written, and block label 1 is L2.
TEST(ReportBlock, OnlyVisibleObjectsAreWrittenInTwips)
{
    Report empty;
    empty.WindowWidth = 9000;
    empty.WindowHeight = 5440;
    definition::StreamWriter out = definition::StreamWriter::Design();
    definition::WriteReportLayout(out, SaveReport(empty, Tpp));
    EXPECT_EQ(out.bytes().size(), 128) << "four sizes and four counts";

    Report r;
    r.WindowWidth = 9000;
    r.WindowHeight = 5440;
    r.PageWidth = 775;
    r.PageHeight = 1000;
    for (int i = 0; i < 5; ++i) {
        const int at = AddReportLabel(r, -1, 0);
        r.FLabel[std::size_t(at)].Visible = i != 1 && i != 3;
        r.FLabel[std::size_t(at)].Caption = QStringLiteral("L%1").arg(at);
    }
    AddReportShape(r);
    r.FieldShape[0].Visible = true;
    r.FieldShape[0].Place = Rect{10, 20, 30, 40};
    AddReportLine(r); // armed, never drawn: stays hidden
    const definition::ReportLayout block = SaveReport(r, Tpp);
    // The window height is stored 1440 below the report's: 5440 becomes 4000, and loading adds the
    // 1440 back.
    EXPECT_EQ(block.WindowHeight, 4000);
    EXPECT_EQ(block.PageWidth, 775 * Tpp);
    ASSERT_EQ(block.Labels.size(), 3u);
    EXPECT_EQ(block.Labels[1].Caption, "L2");
    ASSERT_EQ(block.Shapes.size(), 1u);
    // The shape's place 10,20,30,40 is left, top, width and height, so left 10 × 15 = 150 and
    // height 40 × 15 = 600.
    EXPECT_EQ(block.Shapes[0].Left, 150);
    EXPECT_EQ(block.Shapes[0].Height, 600);
    EXPECT_TRUE(block.Lines.empty());
    EXPECT_EQ(r.ReportLabelCount, 5) << "the report itself is not changed";
}

// The block holds one free label, five bound ones and one whose source 9 has no field box. It also
// holds a picture bound to source 0 and one bound to source 4, which the design lacks.
TEST(ReportBlock, ReadingBindsLabelsAndPictures)
{
    const Design design = BindableDesign();
    definition::ReportLayout block;
    block.WindowWidth = 9000;
    block.WindowHeight = 4000;
    block.PageWidth = 11625;
    block.PageHeight = 15000;
    block.Labels = {
        BlockLabel(-1, QStringLiteral("Title"), 0), BlockLabel(1, QStringLiteral("F1,2"), 2),
        BlockLabel(1, QStringLiteral("C1,1"), 1),   BlockLabel(0, QStringLiteral("x"), 1),
        BlockLabel(1, QStringLiteral("M1,1"), 1),   BlockLabel(0, QStringLiteral("R0,1"), 1),
        BlockLabel(9, QStringLiteral("F9,1"), 1),
    };
    block.Pictures = {{.Top = 150, .Left = 150, .Height = 300, .Width = 450, .Source = 0, .Slot = 0},
                      {.Top = 0, .Left = 0, .Height = 15, .Width = 15, .Source = 4, .Slot = 3}};

    Report r;
    LoadReport(r, block, design, Tpp);
    EXPECT_EQ(r.WindowHeight, 5440);
    EXPECT_EQ(r.PageWidth, 775);
    ASSERT_EQ(r.ReportLabelCount, 7);
    // There are seven labels, and the source vector holds the extra trailing element.
    EXPECT_EQ(r.ReportLabelSource.size(), 8u);

    // A free label is transparent and sizes itself, and its tooltip is the caption alone. Bound
    // labels are opaque and fixed in size. Their tooltips join the bound object's tag with a kind
    // letter, source and slot: label 3, whose caption is only x, still reads as Paid K0,1.
    const ReportLabel &free = r.FLabel[0];
    EXPECT_FALSE(free.Opaque);
    EXPECT_TRUE(free.AutoSize);
    EXPECT_EQ(free.ToolTipText, "Title");
    const std::pair<int, const char *> tooltips[] = {
        {1, "Name F1,2"}, {2, "Town C1,1"}, {3, "Paid K0,1"}, {4, "Notes M1,1"}, {5, "R0,1"},
    };
    for (const auto &[i, tooltip] : tooltips) {
        const ReportLabel &l = r.FLabel[std::size_t(i)];
        EXPECT_TRUE(l.Opaque) << i;
        EXPECT_FALSE(l.AutoSize) << i;
        EXPECT_EQ(l.ToolTipText, tooltip) << i;
    }
    // An unknown source shows Error as the caption but keeps its source number.
    EXPECT_EQ(r.FLabel[6].Caption, "Error") << "field box 9 is gone";
    EXPECT_EQ(r.ReportLabelSource[6], 9);
    // 150, 300, 1500 and 225 twips divided by 15 give top 10, left 20, width 100 and height 15.
    EXPECT_EQ(r.FLabel[1].Place, (Rect{20, 10, 100, 15}));
    EXPECT_EQ(r.ReportLabelSlot[1], 2);

    ASSERT_EQ(r.ReportPictureCount, 2);
    // A picture slot of 0 is read as 1. A picture whose source is missing keeps that source but
    // loads no path.
    EXPECT_EQ(r.ReportPictureSlot[0], 1) << "slot 0 is read as 1";
    EXPECT_EQ(r.Image3[0].PicturePath, "/pictures/photo.jpg");
    EXPECT_EQ(r.Image3[0].ToolTipText, "Photo / P0,1");
    EXPECT_TRUE(r.Image3[1].PicturePath.isEmpty()) << "picture 4 is gone: it shows none";
    EXPECT_EQ(r.ReportPictureSource[1], 4);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(r.FLabel[std::size_t(i)].Caption, "Error") << i;
    }
}

// Labels with slots 1, 1 and 3, each with Left equal to its index, are saved and loaded. The
// loaded order 1, 0, 2 is the writing order, and a window height of 6000 comes back through the
// 1440 shift.
TEST(ReportBlock, SavedAndLoadedReportComesBackInSlotOrder)
{
    const Design design = BindableDesign();
    Report r;
    r.WindowWidth = 9000;
    r.WindowHeight = 6000;
    for (int slot : {1, 1, 3}) {
        const int i = AddReportLabel(r, 1, slot);
        r.FLabel[std::size_t(i)].Visible = true;
        r.FLabel[std::size_t(i)].Caption = QStringLiteral("F1,%1").arg(slot);
        r.FLabel[std::size_t(i)].Place = Rect{float(i), 2, 50, 15};
    }
    Report back;
    LoadReport(back, SaveReport(r, Tpp), design, Tpp);
    ASSERT_EQ(back.ReportLabelCount, 3);
    EXPECT_EQ(back.FLabel[0].Place.Left, 1) << "element 1 first";
    EXPECT_EQ(back.FLabel[1].Place.Left, 0);
    EXPECT_EQ(back.FLabel[2].Place.Left, 2);
    EXPECT_EQ(back.WindowHeight, 6000);

    // Equal slots are exchanged again on the next save: 1, 1, 3 swaps the
    // first two each time, while distinct or all-equal slots keep their order.
    const auto savedTwice = [&](std::vector<int> labelSlots) {
        Report first;
        for (int slot : labelSlots) {
            const int i = AddReportLabel(first, 1, slot);
            first.FLabel[std::size_t(i)].Visible = true;
            first.FLabel[std::size_t(i)].Place.Left = float(i);
        }
        // The bytes of a first save are compared with those of a save made after a load. The load
        // reorders elements, so any exchange of tied slots changes the second save.
        definition::StreamWriter once = definition::StreamWriter::Design();
        definition::WriteReportLayout(once, SaveReport(first, Tpp));
        Report again;
        LoadReport(again, SaveReport(first, Tpp), design, Tpp);
        definition::StreamWriter twice = definition::StreamWriter::Design();
        definition::WriteReportLayout(twice, SaveReport(again, Tpp));
        return once.bytes() == twice.bytes();
    };
    EXPECT_TRUE(savedTwice({1, 2, 3}));
    EXPECT_TRUE(savedTwice({1, 1, 1}));
    EXPECT_FALSE(savedTwice({1, 1, 3}));
}

// Two labels overlap, one line is visible and one is not, and a shape and a picture lie under and
// over the lines. The page's children list runs bottom to top, so a smaller index is drawn lower.
TEST(ReportPage, NewZStacksTheKindsAndDrawsTheVisibleLinesInRed)
{
    Report r;
    for (int i = 0; i < 2; ++i) {
        AddReportLabel(r, -1, 0);
        r.FLabel[std::size_t(i)].Visible = true;
        r.FLabel[std::size_t(i)].Caption = QStringLiteral("overlapping");
        r.FLabel[std::size_t(i)].Place = Rect{10, 10, 80, 15};
    }
    AddReportLine(r);
    r.LineXY[0] = ReportLine{5, 50, 100, 50, Black, true};
    AddReportLine(r);
    r.LineXY[1] = ReportLine{5, 80, 100, 80, Black, false};
    AddReportShape(r);
    r.FieldShape[0].Visible = true;
    r.FieldShape[0].Place = Rect{0, 0, 200, 200};
    AddReportPicture(r, 0, 1);
    r.Image3[0].Visible = true;
    r.Image3[0].Place = Rect{0, 0, 40, 40};

    ReportPage page(r);
    const QObjectList &stack = page.children(); // bottom to top
    const auto at = [&](QWidget *w) { return stack.indexOf(w); };
    EXPECT_LT(at(page.ShapeViews()[0]), at(page.LineViews()[0]));
    EXPECT_LT(at(page.LineViews()[1]), at(page.PictureViews()[0]));
    EXPECT_LT(at(page.PictureViews()[0]), at(page.LabelViews()[0]));
    EXPECT_LT(at(page.LabelViews()[0]), at(page.LabelViews()[1])) << "label 1 lies on label 0";
    EXPECT_LT(at(page.LabelViews()[1]), at(page.Linend(0)));
    // The selection frame lies above every other view.
    EXPECT_EQ(at(page.UserSel()), stack.size() - 1);

    // Visible lines are painted onto the layer image in opaque red, while the hidden line's row
    // stays white.
    EXPECT_EQ(page.Layer().pixel(50, 50), 0xFFFF0000u);
    EXPECT_EQ(page.Layer().pixel(50, 80), 0xFFFFFFFFu) << "a hidden line is not drawn";

    // En(false) makes labels, pictures and shape buttons let mouse events through and clears each
    // label's Enabled in the model. The line end marker and the selection frame still take the
    // mouse.
    page.En(false);
    EXPECT_TRUE(page.LabelViews()[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(page.PictureViews()[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(page.ShapeButtons()[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(page.Linend(0)->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(page.UserSel()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(r.FLabel[1].Enabled);
    page.En(true);
    EXPECT_FALSE(page.LabelViews()[1]->testAttribute(Qt::WA_TransparentForMouseEvents));
}
