// The area frame, removing objects and reports, copy and paste.
#include "ReportWindowFixture.h"

#include "designer/designfile/DesignFile.h"
#include "designer/reportdesigner/ReportObjects.h"
#include "platform/MsgBox.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

using namespace designer;
using namespace designer::reportdesigner;
using reporttest::Fixture;

namespace {

// Shared setup for the area and removal tests. It puts an 800 by 1000 page in a shown 1000 by 1200
// window, so every point the tests press lies on the page. Each helper adds one visible object and
// returns its index in that object's array.
struct Area : Fixture {
    Area()
    {
        report().PageWidth = 800;
        report().PageHeight = 1000;
        w = &window();
        w->resize(1000, 1200);
        w->show();
    }
    // Source and slot go to AddReportLabel and are stored in ReportLabelSource and ReportLabelSlot
    // at the returned index, where the removal and paste tests read them back.
    int Label(Rect place, int source, int slot, const QString &caption)
    {
        const int i = AddReportLabel(report(), source, slot);
        ReportLabel &l = report().FLabel[std::size_t(i)];
        l.Visible = true;
        l.Place = place;
        l.Caption = caption;
        return i;
    }
    int Shape(Rect place)
    {
        const int i = AddReportShape(report());
        report().FieldShape[std::size_t(i)].Visible = true;
        report().FieldShape[std::size_t(i)].Place = place;
        return i;
    }
    // Only Visible is forced; the caller's ends and colour are stored as given.
    int Line(ReportLine l)
    {
        const int i = AddReportLine(report());
        l.Visible = true;
        report().LineXY[std::size_t(i)] = l;
        return i;
    }
    // NewZ runs first so the window works on the objects just put into the report. The area tool
    // button is then clicked and a band is dragged from one corner to the other, which collects
    // the members.
    void Select(QPoint from, QPoint to)
    {
        w->NewZ();
        w->Tool(QStringLiteral("LOckBttn_2"))->click();
        Drag({from, to});
    }
    ReportWindow *w = nullptr;
};

} // namespace

// The band 20..150 takes label a, the shape with its handle entry and the line, but not label b at
// 300. The frame drag from 100,100 to 50,60 moves every member by -50,-40. So the label goes from
// 30,30 to -20,-10, the shape's left from 60 to 10, the line from 40,90,300,95 to -10,50,250,55,
// and the frame's left from 20 to -30.
TEST(ReportArea, DraggingTheFrameMovesEveryMember)
{
    Area a;
    a.Label(Rect{30, 30, 40, 14}, -1, 0, "a");
    a.Shape(Rect{60, 60, 20, 20});
    a.Line({40, 90, 300, 95});
    const int outside = a.Label(Rect{300, 300, 40, 14}, -1, 0, "b");
    a.Select(QPoint(20, 20), QPoint(150, 150));
    // Four members: the label, the shape, the shape's handle entry and the line.
    ASSERT_EQ(a.w->Group().size(), 4u);
    a.Drag({QPoint(100, 100), QPoint(80, 90), QPoint(50, 60)});
    const Report &r = a.report();
    EXPECT_EQ(r.FLabel[0].Place.Left, -20) << "members may go below 0";
    EXPECT_EQ(r.FLabel[0].Place.Top, -10);
    EXPECT_EQ(r.FieldShape[0].Place.Left, 10);
    EXPECT_EQ((std::array{r.LineXY[0].X1, r.LineXY[0].Y1, r.LineXY[0].X2, r.LineXY[0].Y2}),
              (std::array{-10.0f, 50.0f, 250.0f, 55.0f}));
    EXPECT_EQ(a.w->AreaFrame().Left, -30);
    EXPECT_EQ(a.w->T(1)->text(), "-30") << "the boxes show pixels";
    EXPECT_FALSE(a.w->LineLayerDrawn()) << "the red layer stays empty until the next restack";
    EXPECT_EQ(r.FLabel[std::size_t(outside)].Place.Left, 300);
    EXPECT_TRUE(a.state.DesignModified);

    // Over the other label now, but a move does not collect again.
    a.Drag({QPoint(-20, 20), QPoint(280, 300)});
    // The group is fixed when the band is drawn, so dragging the frame over label b leaves it out.
    EXPECT_EQ(a.w->Group().size(), 4u);

    // A right-button drag moves nothing.
    const Rect label = r.FLabel[0].Place, shape = r.FieldShape[0].Place;
    const ReportLine line = r.LineXY[0];
    // Only the left button drags the frame; the places are compared before and after a
    // right-button press, move and release.
    a.Press(QPoint(300, 300), Qt::RightButton);
    a.Move(QPoint(400, 400));
    a.Release(QPoint(400, 400), Qt::RightButton);
    EXPECT_EQ(r.FLabel[0].Place, label);
    EXPECT_EQ(r.FieldShape[0].Place, shape);
    EXPECT_EQ(r.LineXY[0], line);
}

// The band 20..100 holds only label a. Dragging the corner to 200,200 makes the frame 180 wide,
// which brings label b at 130 in as the second member.
TEST(ReportArea, ResizingCollectsAgain)
{
    Area a;
    a.state.ScaleUnit = 6; // the frame's boxes show pixels in any unit
    a.Label(Rect{30, 30, 40, 14}, -1, 0, "a");
    const int later = a.Label(Rect{130, 130, 40, 14}, -1, 0, "b");
    a.Select(QPoint(20, 20), QPoint(100, 100));
    ASSERT_EQ(a.w->Group().size(), 1u);
    const QPoint corner(100, 100);
    // Hovering first lets the window pick the corner grip, so the press that follows starts a
    // resize rather than a move.
    a.Move(corner); // the frame's corner grip
    a.Press(corner);
    // Text put in T(3) during the drag must survive, which shows that a corner resize does not
    // write the boxes.
    a.w->T(3)->setText("keep");
    a.Move(QPoint(160, 140));
    a.Move(QPoint(200, 200));
    a.Release(QPoint(200, 200));
    EXPECT_EQ(a.w->AreaFrame().Width, 180);
    EXPECT_EQ(a.w->T(3)->text(), "keep") << "a corner resize leaves the boxes";
    EXPECT_EQ(a.w->Group().size(), 2u);
    EXPECT_EQ(a.w->Group()[1], (ReportMember{ReportArray::FLabel, later}));

    const QPoint right(200, 110);
    a.Move(right);
    // The right edge is dragged leftward past the frame's left edge. During the drag T(3) is
    // written with 20, and the release enlarges the width to its 50 minimum.
    a.Drag({right, QPoint(150, 110), QPoint(5, 110)});
    EXPECT_EQ(a.w->AreaFrame().Width, 50) << "20 past the left edge, then at least 50 on release";
    EXPECT_EQ(a.w->T(3)->text(), "20");
}

// Command2 removes one object of the array chosen by the mode, at the selected index. Label 2 of
// five goes, and labels 3 and 4 move down to 2 and 3 together with their source and slot entries
// (103, slot 4). The mode then drops to ModeNothing.
TEST(ReportRemove, SingleObjectsCloseUp)
{
    Area a;
    for (int i = 0; i < 5; ++i)
        a.Label(Rect{float(10 * i), 10, 30, 12}, 100 + i, i, QStringLiteral("L%1").arg(i));
    a.report().FLabel[4].Font.Name = "Four";
    a.report().ReportSelectedLabel = 2;
    a.desk().ReportEditMode = ModeLabel;
    const ReportLabel three = a.report().FLabel[3], four = a.report().FLabel[4];
    a.w->Tool(QStringLiteral("Command2"))->click();
    const Report &r = a.report();
    EXPECT_EQ(r.ReportLabelCount, 4);
    EXPECT_EQ(r.FLabel.size(), 4u);
    EXPECT_EQ(r.FLabel[2], three);
    EXPECT_EQ(r.FLabel[3], four);
    EXPECT_EQ(r.ReportLabelSource[2], 103);
    EXPECT_EQ(r.ReportLabelSlot[3], 4);
    EXPECT_EQ(a.desk().ReportEditMode, ModeNothing);
    EXPECT_TRUE(a.state.DesignModified);

    // A lone label is not removed: it stays visible and the mode stays ModeLabel.
    Area one;
    one.Label(Rect{10, 10, 30, 12}, -1, 0, "only");
    one.report().ReportSelectedLabel = 0;
    one.desk().ReportEditMode = ModeLabel;
    one.w->Command2_Click();
    EXPECT_EQ(one.report().ReportLabelCount, 1);
    EXPECT_TRUE(one.report().FLabel[0].Visible);
    EXPECT_EQ(one.desk().ReportEditMode, ModeLabel) << "the only label stays";

    // Shapes stand at lefts 0, 100, 200 and 300. Removing index 1 moves the one at 200 into its
    // place, and its handle moves with it.
    Area shapes;
    for (int i = 0; i < 4; ++i)
        shapes.Shape(Rect{float(100 * i), 10, 20, 20});
    shapes.report().ReportSelectedShape = 1;
    shapes.desk().ReportEditMode = ModeShape;
    shapes.w->Command2_Click();
    EXPECT_EQ(shapes.report().ReportShapeCount, 3);
    EXPECT_EQ(shapes.report().FieldShape[1].Place.Left, 200) << "the handle goes with its shape";

    // Unlike a lone label, a lone shape is removed: the count falls to 0 and element 0 is kept but
    // hidden.
    Area single;
    single.Shape(Rect{10, 10, 20, 20});
    single.desk().ReportEditMode = ModeShape;
    single.w->Command2_Click();
    EXPECT_EQ(single.report().ReportShapeCount, 0);
    EXPECT_FALSE(single.report().FieldShape[0].Visible);
}

TEST(ReportRemove, AnAreaRemovesItsMembers)
{
    Area a;
    for (int i = 0; i < 5; ++i) {
        a.Label(Rect{float(10 + 100 * i), i % 2 ? 20.0f : 400.0f, 30, 12}, i, 0, QStringLiteral("L%1").arg(i));
        a.Line({float(10 + 100 * i), i == 2 ? 30.0f : 500.0f, 600, 600, Colour(i)});
    }
    a.Select(QPoint(0, 5), QPoint(400, 100));
    ASSERT_EQ(a.w->Group().size(), 3u);
    a.w->Command2_Click();
    const Report &r = a.report();
    EXPECT_EQ(r.ReportLabelCount, 3);
    EXPECT_EQ(r.FLabel[1].Caption, "L2");
    EXPECT_EQ(r.FLabel[2].Caption, "L4");
    EXPECT_EQ(r.ReportLineCount, 4);
    EXPECT_EQ(r.LineXY[2].BorderColor, 3u);
    EXPECT_FALSE(a.w->FrameShown());
    EXPECT_EQ(a.desk().ReportEditMode, ModeNothing);

    // An element 0 is only hidden; a save leaves it out.
    Area first;
    first.Label(Rect{30, 30, 30, 12}, -1, 0, "zero");
    first.Label(Rect{300, 300, 30, 12}, -1, 0, "one");
    first.Select(QPoint(10, 10), QPoint(100, 100));
    first.w->Command2_Click();
    // Element 0 is hidden rather than erased, so the count stays at 2.
    EXPECT_EQ(first.report().ReportLabelCount, 2);
    EXPECT_FALSE(first.report().FLabel[0].Visible);

    // An empty frame removes nothing and closes.
    Area empty;
    empty.Label(Rect{300, 300, 30, 12}, -1, 0, "x");
    empty.Select(QPoint(10, 10), QPoint(100, 100));
    // With no member in the frame, Command2 changes no count but still hides the frame.
    empty.w->Command2_Click();
    EXPECT_EQ(empty.report().ReportLabelCount, 1);
    EXPECT_FALSE(empty.w->FrameShown());
}

// Reports R1 to R3 join the fixture's report 0. Removing reports 0 and 3 hides each window, marks
// the design entry removed and calls ReportRemoved with its index. The count stays at 4 until a
// save drops them.
TEST(ReportRemove, RemovingAReportKeepsItsPlaceUntilSaved)
{
    // ScriptedMessages collects the message boxes instead of showing them, so their count and text
    // can be checked.
    platform::ScriptedMessages messages;
    Fixture f;
    for (int i = 1; i < 4; ++i)
        AddReport(f.design, QStringLiteral("R%1").arg(i));
    std::vector<int> removed;
    for (int index : {0, 3}) {
        ReportWindow &w = f.windows.Window(index);
        w.ReportRemoved = [&](int n) { removed.push_back(n); };
        w.show();
        w.Action("RemoveReport")->trigger();
        EXPECT_TRUE(w.isHidden());
        EXPECT_TRUE(f.design.ReportDesigners[std::size_t(index)].Removed());
    }
    EXPECT_EQ(removed, (std::vector<int>{0, 3}));
    EXPECT_EQ(f.design.ReportCount(), 4);
    // The removed first report's print menu item is blanked but left visible, while item 3 is
    // hidden.
    EXPECT_EQ(f.design.Form.Menus.PrintReport[0], (MenuItem{QString(), true}));
    EXPECT_FALSE(f.design.Form.Menus.PrintReport[3].Visible);
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].text, "Please Save and Reload this Project Before Compiling");
    EXPECT_EQ(messages.shown[0].style, platform::vbOKOnly);

    // Removed reports keep their indices, so the next report gets 4, not 2.
    EXPECT_EQ(AddReport(f.design, "next"), 4) << "a new report takes the next index";

    testsupport::TempDir dir;
    const std::optional<Design> back = reporttest::SavedAndOpened(f.design, dir);
    ASSERT_TRUE(back);
    // Five reports less the two removed leaves three after a save and reopen, with R1 now first.
    EXPECT_EQ(back->ReportCount(), 3);
    EXPECT_EQ(ReportName(*back, 0), "R1");
}

// Each paste adds a new label with the copied font, colour, alignment, opacity, source and slot.
// The label lands at 20,195 although the copied one stood at 300,300, and ReportSelectedLabel
// stays on the original.
TEST(ReportPaste, SingleObjects)
{
    Area a;
    a.design.DefaultFieldImagePath = "default.jpg";
    const int label = a.Label(Rect{300, 300, 44, 16}, 7, 3, "F7,3");
    ReportLabel &l = a.report().FLabel[std::size_t(label)];
    l.Font = FontSetting{"Courier", 14, true, true, true, 0};
    l.ForeColor = 0x00FF00;
    l.Alignment = 2;
    l.Opaque = false;
    a.w->NewZ();
    // The click selects the label under 305,305, so CopyE copies it.
    a.Click(QPoint(305, 305));
    a.w->Action("CopyE")->trigger();
    a.w->Action("PasteE")->trigger();
    a.w->Action("PasteE")->trigger();
    const Report &r = a.report();
    ASSERT_EQ(r.ReportLabelCount, 3);
    const ReportLabel &p = r.FLabel[1];
    EXPECT_EQ(p.Place, (Rect{20, 195, 44, 16}));
    EXPECT_EQ(p.Font, r.FLabel[0].Font);
    EXPECT_EQ(p.ForeColor, 0x00FF00u);
    EXPECT_EQ(p.Alignment, 2);
    EXPECT_FALSE(p.Opaque);
    EXPECT_EQ(r.ReportLabelSource[1], 7);
    EXPECT_EQ(r.ReportLabelSlot[1], 3);
    EXPECT_EQ(r.FLabel[2].Place, p.Place) << "a second paste lands on the same place";
    EXPECT_EQ(r.ReportSelectedLabel, 0) << "the copied label stays the target";

    // Removing the copied label does not break a later paste.
    a.w->Command2_Click();
    // The removal leaves ModeNothing, so ModeLabel is set again before pasting from the buffer
    // kept since the copy.
    a.desk().ReportEditMode = ModeLabel;
    a.w->PasteE_Click();
    EXPECT_EQ(a.report().FLabel.back().Font.Name, "Courier");

    // A pasted shape keeps its left 70 and its size but lands at top 195, with its fill colour
    // copied.
    Area s;
    s.Shape(Rect{70, 10, 30, 20});
    s.report().FieldShape[0].FillColor = 0x0000FF;
    s.desk().ReportEditMode = ModeShape;
    s.w->CopyE_Click();
    s.w->PasteE_Click();
    EXPECT_EQ(s.report().ReportShapeCount, 2);
    EXPECT_EQ(s.report().FieldShape[1].Place, (Rect{70, 195, 30, 20}));
    EXPECT_EQ(s.report().FieldShape[1].FillColor, 0x0000FFu);

    // A pasted picture keeps source 4 and slot 9 but takes the design's DefaultFieldImagePath
    // instead of its own path.
    Area pic;
    pic.design.DefaultFieldImagePath = "default.jpg";
    AddReportPicture(pic.report(), 4, 9);
    pic.report().Image3[0] = ReportPicture{Rect{33, 10, 40, 30}, true, true, "own.jpg", "tip"};
    pic.desk().ReportEditMode = ModePicture;
    pic.w->CopyE_Click();
    pic.w->PasteE_Click();
    ASSERT_EQ(pic.report().ReportPictureCount, 2);
    EXPECT_EQ(pic.report().Image3[1].Place, (Rect{33, 195, 40, 30}));
    EXPECT_EQ(pic.report().Image3[1].PicturePath, "default.jpg");
    EXPECT_EQ(pic.report().ReportPictureSource[1], 4);
    EXPECT_EQ(pic.report().ReportPictureSlot[1], 9);

    // A line is not copied, and pasting with a line selected only restacks.
    pic.desk().ReportEditMode = ModeLine;
    // In ModeLine, CopyE leaves the buffer's Held flag unchanged, and PasteE leaves the whole
    // report equal to before.
    const ReportCopyBuffer kept = pic.desk().CopyBuffer;
    pic.w->CopyE_Click();
    EXPECT_EQ(pic.desk().CopyBuffer.Held, kept.Held);
    const Report before = pic.report();
    pic.w->PasteE_Click();
    EXPECT_EQ(pic.report(), before);
}

// Copying an area keeps ModeArea, and pasting adds one copy of each member. The labels move 5
// right and 5 down (30,30 to 35,35 and 30,60 to 35,65), while the shape and the line stay at their
// old places. The group then holds the copies, with the frame still shown.
TEST(ReportPaste, AnAreaIsCopiedInPlace)
{
    Area a;
    a.Label(Rect{30, 30, 40, 14}, 5, 2, "F5,2");
    a.Label(Rect{30, 60, 40, 14}, -1, 0, "free");
    a.Shape(Rect{100, 40, 20, 20});
    a.Line({50, 100, 300, 120, 0xFF});
    a.Select(QPoint(20, 20), QPoint(200, 200));
    ASSERT_EQ(a.w->Group().size(), 5u);
    a.w->CopyE_Click();
    EXPECT_EQ(a.desk().ReportEditMode, ModeArea);
    a.w->PasteE_Click();
    const Report &r = a.report();
    EXPECT_EQ(r.ReportLabelCount, 4);
    EXPECT_EQ(r.FLabel[2].Place, (Rect{35, 35, 40, 14}));
    EXPECT_EQ(r.FLabel[2].Caption, "F5,2");
    EXPECT_EQ(r.ReportLabelSource[2], 5);
    EXPECT_EQ(r.FLabel[3].Place, (Rect{35, 65, 40, 14}));
    EXPECT_EQ(r.FieldShape[1].Place, r.FieldShape[0].Place);
    EXPECT_EQ(r.LineXY[1], r.LineXY[0]);
    EXPECT_EQ(a.w->Group(), (ReportGroup{{ReportArray::FLabel, 2},
                                         {ReportArray::FLabel, 3},
                                         {ReportArray::FieldShape, 1},
                                         {ReportArray::shapebutton, 1},
                                         {ReportArray::LineXY, 1}}));
    EXPECT_TRUE(a.w->FrameShown());
}
