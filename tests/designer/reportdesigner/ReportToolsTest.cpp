// The page tools, label editing, the format toolbar, placeholders, shapes
// and lines, each driven with the mouse and keys as the author does.
#include "ReportWindowFixture.h"

#include "designer/propertybar/LayoutUnits.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

using namespace designer;
using namespace designer::reportdesigner;
using reporttest::Fixture;

namespace {

// A shown window over a page 800 x 1000 with snapping off.
struct Page : Fixture {
    // A fresh 800 by 1000 page in a shown window. NewZ is called here and after each add or direct
    // change of a place, so the window works on the report as it now stands.
    Page()
    {
        report().PageWidth = 800;
        report().PageHeight = 1000;
        w = &window();
        w->resize(1000, 1200);
        w->show();
        w->NewZ();
    }
    int AddLabel(Rect place, int source = 3, int slot = 1)
    {
        const int i = AddReportLabel(report(), source, slot);
        ReportLabel &l = report().FLabel[std::size_t(i)];
        l.Visible = true;
        l.Place = place;
        l.Caption = source == -1 ? QStringLiteral("text") : QStringLiteral("F%1,%2").arg(source).arg(slot);
        w->NewZ();
        return i;
    }
    int AddShape(Rect place)
    {
        const int i = AddReportShape(report());
        report().FieldShape[std::size_t(i)].Visible = true;
        report().FieldShape[std::size_t(i)].Place = place;
        w->NewZ();
        return i;
    }
    int AddLine(ReportLine line)
    {
        const int i = AddReportLine(report());
        line.Visible = true;
        report().LineXY[std::size_t(i)] = line;
        w->NewZ();
        return i;
    }
    // AddReportPicture returns an optional index, dereferenced directly; these tests add only a
    // few pictures, far below the 201 limit.
    int AddPicture(Rect place)
    {
        const int i = *AddReportPicture(report(), 0, 1);
        report().Image3[std::size_t(i)].Visible = true;
        report().Image3[std::size_t(i)].Place = place;
        w->NewZ();
        return i;
    }
    // SnapOn -1 with a grid step turns snapping on; the tests set SnapOn to 0 to turn it off.
    void Snap(double step)
    {
        state.SnapOn = -1;
        state.GridStep = step;
    }
    QToolButton *Tool(const char *name) { return w->Tool(QString::fromLatin1(name)); }
    // The box is cleared and the text typed key by key, so each key passes through the box's own
    // handling, as a person's typing would.
    void Type(int box, const QString &text)
    {
        QLineEdit *t = w->T(box);
        t->clear();
        QTest::keyClicks(t, text);
    }
    const Rect &LabelPlace(int i) { return report().FLabel[std::size_t(i)].Place; }
    const Rect &ShapePlace(int i) { return report().FieldShape[std::size_t(i)].Place; }
    const Rect &PicturePlace(int i) { return report().Image3[std::size_t(i)].Place; }

    ReportWindow *w = nullptr;
};

} // namespace

// A click with the shape tool places the template's 34 by 29 shape at the press and disarms the
// tool. A drag from 100,100 that ends at 150,130 gives 50 by 30; the detour through 60,80 leaves
// no trace.
TEST(ReportTools, TheShapeToolPlacesAndStretchesAShape)
{
    Page p;
    p.Tool("Image2_0")->click();
    EXPECT_TRUE(p.w->ShapeToolArmed());
    EXPECT_EQ(p.desk().ReportEditMode, ModeShape);
    p.Click(QPoint(40, 60));
    EXPECT_FALSE(p.w->ShapeToolArmed());
    EXPECT_EQ(p.ShapePlace(0), (Rect{40, 60, 34, 29})) << "a press alone keeps the template's size";
    EXPECT_TRUE(p.state.DesignModified);

    p.Tool("Image2_0")->click();
    p.Drag({QPoint(100, 100), QPoint(60, 80), QPoint(150, 130)});
    EXPECT_EQ(p.report().ReportShapeCount, 2);
    EXPECT_EQ(p.ShapePlace(1), (Rect{100, 100, 50, 30})) << "the band spans from the anchor to the pointer";
}

// With a 10 grid, the press at 23,37 anchors at 20,40 and the release at 147,121 snaps to 150,120,
// giving a frame 130 by 80. The mode goes from ModeAreaArmed to ModeArea on release.
TEST(ReportTools, SnappingAnchorsTheAreaFrameOnTheGrid)
{
    Page p;
    p.Snap(10);
    p.Tool("LOckBttn_2")->click();
    EXPECT_EQ(p.desk().ReportEditMode, ModeAreaArmed);
    p.Press(QPoint(23, 37));
    EXPECT_EQ(p.state.AnchorX, 20);
    EXPECT_EQ(p.state.AnchorY, 40);
    p.Move(QPoint(90, 70));
    EXPECT_EQ(p.w->AreaFrame().Left, 20);
    p.Move(QPoint(147, 121));
    p.Release(QPoint(147, 121));
    const Frame &f = p.w->AreaFrame();
    EXPECT_EQ((std::array{f.Left, f.Top, f.Width, f.Height}), (std::array{20.0, 40.0, 130.0, 80.0}));
    EXPECT_EQ(p.desk().ReportEditMode, ModeArea);
}

// The press at 30,50 grabs the end at 10,50, which is dragged to 200,80. The ends are then swapped
// so that X1 = 110 comes first. The handles sit 8 pixels up and left of the first end and 1 down
// and right of the second.
TEST(ReportTools, AGrabbedLineEndFollowsAndTheEndsAreOrdered)
{
    Page p;
    p.AddLine({10, 50, 110, 50});
    p.Drag({QPoint(30, 50), QPoint(120, 70), QPoint(200, 80)});
    const ReportLine &l = p.report().LineXY[0];
    EXPECT_EQ((std::array{l.X1, l.Y1, l.X2, l.Y2}), (std::array{110.0f, 50.0f, 200.0f, 80.0f}));
    EXPECT_TRUE(p.w->LineEndsShown());
    EXPECT_EQ(p.w->LineEndPosition(0), QPoint(102, 42));
    EXPECT_EQ(p.w->LineEndPosition(1), QPoint(201, 81));
    EXPECT_EQ(p.desk().ReportEditMode, ModeLine);

    // A dark pixel that is no line (a grid dot) selects nothing.
    p.Snap(10);
    p.w->Form_Activate();
    p.Click(QPoint(300, 300));
    EXPECT_EQ(p.desk().ReportEditMode, ModePagePressed);
}

// The frame from 100,100 to 120,120 grows to 50 by 50. It takes the label at 110,110, but not the
// one whose left lies on the frame's left edge, nor the one starting outside at 90,90. The shape
// at 120,130 comes with its handle, and the line starting at 105,105 is taken though it runs out
// to 300.
TEST(ReportTools, TheAreaToolCollectsWhatLiesStrictlyInside)
{
    Page p;
    const int inside = p.AddLabel(Rect{110, 110, 40, 12});
    p.AddLabel(Rect{100, 120, 40, 12}); // on the border
    p.AddLabel(Rect{90, 90, 40, 40});   // reaches in from outside
    p.AddShape(Rect{120, 130, 10, 10});
    p.AddLine({105, 105, 300, 105});
    p.Tool("LOckBttn_2")->click();
    p.Drag({QPoint(100, 100), QPoint(120, 120)});
    const Frame &f = p.w->AreaFrame();
    EXPECT_EQ(f.Width, 50) << "a small frame grows to 50";
    EXPECT_EQ(f.Height, 50);
    EXPECT_EQ(p.w->Group(), (ReportGroup{{ReportArray::FLabel, inside},
                                         {ReportArray::FieldShape, 0},
                                         {ReportArray::shapebutton, 0},
                                         {ReportArray::LineXY, 0}}));
    EXPECT_EQ(p.state.SelectedKind, KindArea);

    // A right click off the frame ends the area: the frame is hidden, the tool is off, the mode is
    // ModeNothing and the objects are enabled again.
    p.Click(QPoint(500, 500), Qt::RightButton);
    EXPECT_FALSE(p.w->FrameShown());
    EXPECT_FALSE(p.w->AreaToolOn());
    EXPECT_EQ(p.desk().ReportEditMode, ModeNothing);
    EXPECT_TRUE(p.report().FLabel[0].Enabled) << "the objects take the mouse again";
}

// Locking swaps the lock buttons and stops moves, but not selection. Option1_2 still sets the
// label's alignment while the shape is the target, because the format toolbar acts on the label
// pressed last. LOckBttn_1 unlocks.
TEST(ReportTools, LockAndAlignment)
{
    Page p;
    const int label = p.AddLabel(Rect{100, 100, 60, 14});
    p.AddShape(Rect{300, 300, 40, 40});
    p.w->Action("LockContls")->trigger();
    EXPECT_TRUE(p.w->Locked());
    EXPECT_FALSE(p.Tool("LOckBttn_1")->isHidden());
    EXPECT_TRUE(p.Tool("LOckBttn_0")->isHidden());
    p.Move(QPoint(105, 105));
    p.Drag({QPoint(105, 105), QPoint(150, 150)});
    EXPECT_EQ(p.report().ReportSelectedLabel, label) << "a locked page still selects";
    EXPECT_EQ(p.LabelPlace(label).Left, 100) << "but nothing moves";

    p.Click(QPoint(310, 310)); // the shape is now the target
    EXPECT_EQ(p.desk().ReportEditMode, ModeShape);
    p.Tool("Option1_2")->click();
    EXPECT_EQ(p.report().FLabel[std::size_t(label)].Alignment, 2);
    p.Tool("LOckBttn_1")->click();
    EXPECT_FALSE(p.w->Locked());
}

// On release with a 10 grid, left, top, width and height each round to the grid, so 23,17,96,14
// becomes 20,20,100,10. With snapping off, a move stops at 1 on each side and a corner resize
// stops at 20. A 900 by 1200 label clicked on the 800 by 1000 page is cut to 770 by 1000.
TEST(ReportLabels, DragsAreHeldAndTheReleaseSnaps)
{
    Page p;
    const int i = p.AddLabel(Rect{23, 17, 96, 14});
    p.Snap(10);
    p.Click(QPoint(30, 20));
    EXPECT_EQ(p.LabelPlace(i), (Rect{20, 20, 100, 10}));

    p.state.SnapOn = 0;
    p.report().FLabel[std::size_t(i)].Place = Rect{50, 50, 100, 40};
    p.w->NewZ();
    p.Move(QPoint(60, 60)); // hover: the move zone
    p.Drag({QPoint(60, 60), QPoint(20, 30), QPoint(-40, -40)});
    EXPECT_EQ(p.LabelPlace(i).Left, 1) << "a move stops at 1";
    EXPECT_EQ(p.LabelPlace(i).Top, 1);

    p.report().FLabel[std::size_t(i)].Place = Rect{50, 50, 100, 40};
    p.w->NewZ();
    // 148,88 lies 2 pixels inside the label's bottom right corner at 150,90, the resize zone.
    p.Move(QPoint(50 + 98, 50 + 38)); // the corner zone
    p.Drag({QPoint(148, 88), QPoint(55, 52)});
    EXPECT_EQ(p.LabelPlace(i).Width, 20) << "a resize stops at 20";
    EXPECT_EQ(p.LabelPlace(i).Height, 20);

    p.report().FLabel[std::size_t(i)].Place = Rect{50, 50, 900, 1200};
    p.w->NewZ();
    p.Click(QPoint(60, 60));
    EXPECT_EQ(p.LabelPlace(i).Width, 770);
    EXPECT_EQ(p.LabelPlace(i).Height, 1000);
}

// Each case pairs a point in an 80 by 30 label with the zone code HoverZone must return. The
// points lie 1 to 3 pixels inside the right edge, the bottom edge or both.
TEST(ReportLabels, PointerZones)
{
    const double W = 80, H = 30;
    struct Case {
        double x, y;
        int code;
    } cases[] = {{W - 3, H - 3, 8}, {W - 1, 5, 9}, {5, H - 1, 7}, {W - 3, 5, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(HoverZone(c.x, c.y, W, H), c.code) << c.x << "," << c.y;
}

// BoxPixels reads a box's text in the given unit and limits it according to the box. 2 inches is
// 192. T2 gives 0 for -5 and stops at 790 when the fifth argument is 800. T3 gives 10 for -5 but 0
// for 0, and text that is no number gives 0. In the window, typing into T1 moves the label's left
// at once and marks the design modified.
TEST(ReportLabels, PositionBoxes)
{
    struct Case {
        PositionBox box;
        const char *text;
        int unit;
        int pixels;
    } cases[] = {
        {PositionBox::T1, "2", UnitInches, 192}, {PositionBox::T2, "900", UnitPixels, 900},
        {PositionBox::T2, "-5", UnitPixels, 0},  {PositionBox::T3, "-5", UnitPixels, 10},
        {PositionBox::T3, "0", UnitPixels, 0},   {PositionBox::T1, "abc", UnitPixels, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BoxPixels(c.box, c.text, c.unit, 800, 1000), c.pixels) << c.text;
    EXPECT_EQ(BoxPixels(PositionBox::T2, "900", UnitPixels, 800, 800), 790);

    Page p;
    p.state.ScaleUnit = UnitInches;
    const int a = p.AddLabel(Rect{10, 10, 50, 14});
    const int b = p.AddLabel(Rect{30, 60, 50, 14});
    p.AddShape(Rect{40, 40, 20, 20});
    p.Click(QPoint(12, 12));
    p.Type(1, "2");
    EXPECT_EQ(p.LabelPlace(a).Left, 192);
    EXPECT_TRUE(p.state.DesignModified);

    // A line's boxes move its end point.
    p.state.ScaleUnit = UnitPixels;
    p.AddLine({300, 300, 400, 300});
    p.Click(QPoint(320, 300));
    // For a line, T3 and T4 set the second end, here to 500,350, while the first end stays.
    p.Type(3, "500");
    p.Type(4, "350");
    const ReportLine &l = p.report().LineXY[0];
    EXPECT_EQ((std::array{l.X1, l.Y1, l.X2, l.Y2}), (std::array{300.0f, 300.0f, 500.0f, 350.0f}));

    // With an area, T1 lines up only the labels.
    p.Tool("LOckBttn_2")->click();
    p.Drag({QPoint(5, 5), QPoint(200, 200)});
    p.Type(1, "77");
    EXPECT_EQ(p.LabelPlace(a).Left, 77);
    EXPECT_EQ(p.LabelPlace(b).Left, 77);
    EXPECT_EQ(p.ShapePlace(0).Left, 40);
}

// The free label's "text" is 4 characters, 28 pixels wide. After 20 more characters the caption
// has 24 and the label is 7·24 = 168 wide. The editor is 5 percent wider: 176.4, rounded to 176.
TEST(ReportLabels, TheCaptionEditorFollowsAFreeText)
{
    Page p;
    const int i = p.AddLabel(Rect{100, 100, 28, 15}, -1, 0);
    p.Click(QPoint(105, 105));
    QLineEdit *editor = p.w->Text1();
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, "abcdefghijklmnopqrst");
    const ReportLabel &l = p.report().FLabel[std::size_t(i)];
    EXPECT_EQ(l.Caption, "textabcdefghijklmnopqrst");
    EXPECT_EQ(l.Place.Width, 7 * 24);
    EXPECT_EQ(editor->width(), qRound(7 * 24 * 1.05));
}

// The label is pressed first and the shape second, so Check1 makes the label bold though the shape
// is the target. On a shape, a left swatch click sets the fill and a right click sets the border;
// a picture takes neither. With the scroll at 76, swatch 19 is table entry 95, and a left click
// sets the label's fore colour.
TEST(ReportFormat, TheToolbarActsOnTheLabelPressedLastAndTheSwatchesOnTheTarget)
{
    Page p;
    const int label = p.AddLabel(Rect{10, 10, 60, 14});
    p.AddShape(Rect{200, 200, 40, 40});
    p.AddPicture(Rect{400, 400, 40, 40});
    p.Click(QPoint(12, 12));
    p.Move(QPoint(210, 210));
    p.Click(QPoint(210, 210));
    ASSERT_EQ(p.desk().ReportEditMode, ModeShape);
    p.Tool("Check1")->click();
    EXPECT_TRUE(p.report().FLabel[std::size_t(label)].Font.Bold);

    const std::vector<quint32> &table = p.design.Settings.ColorTable;
    QTest::mouseClick(p.w->Colort2(3), Qt::LeftButton);
    EXPECT_EQ(p.report().FieldShape[0].FillColor, table[3]);
    QTest::mouseClick(p.w->Colort2(4), Qt::RightButton);
    EXPECT_EQ(p.report().FieldShape[0].BorderColor, table[4]);

    p.Click(QPoint(410, 410));
    ASSERT_EQ(p.desk().ReportEditMode, ModePicture);
    const Report before = p.report();
    QTest::mouseClick(p.w->Colort2(5), Qt::LeftButton);
    EXPECT_EQ(p.report(), before) << "a placeholder takes no colour";

    p.w->ColorScroll()->setValue(76);
    QTest::mouseClick(p.w->Colort2(19), Qt::LeftButton);
    p.Click(QPoint(12, 12));
    QTest::mouseClick(p.w->Colort2(19), Qt::LeftButton);
    EXPECT_EQ(p.report().FLabel[std::size_t(label)].ForeColor, table[95]);
}

// The group holds three labels and the line. A right swatch click sets only the labels' fore
// colour and leaves the line's border colour.
TEST(ReportFormat, AnAreaColoursItsLabelsOnly)
{
    Page p;
    for (int i = 0; i < 3; ++i)
        p.AddLabel(Rect{float(20 + i * 30), 20, 20, 14});
    p.AddLine({30, 60, 90, 60, 0x123456});
    p.Tool("LOckBttn_2")->click();
    p.Drag({QPoint(5, 5), QPoint(150, 150)});
    ASSERT_EQ(p.w->Group().size(), 4u);
    QTest::mouseClick(p.w->Colort2(2), Qt::RightButton);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p.report().FLabel[std::size_t(i)].ForeColor, p.design.Settings.ColorTable[2]);
    EXPECT_EQ(p.report().LineXY[0].BorderColor, 0x123456u);
}

// Emptying the size box leaves the size unchanged; typing "5x00" shows 300 and sets the size to
// 300. With an identity measure FontSizeList gives 167 sizes. When sizes below 10 measure 8.5 they
// list once as 8, followed by 10 to 172. This fits a range of 6 to 172 in which the four values
// below 10 collapse into one.
TEST(ReportFormat, TheSizeBox)
{
    Page p;
    const int label = p.AddLabel(Rect{10, 10, 60, 14});
    p.Click(QPoint(12, 12));
    QComboBox *size = p.w->Combo1();
    size->lineEdit()->clear();
    EXPECT_NE(p.report().FLabel[std::size_t(label)].Font.Size, 0) << "an emptied box changes nothing";
    QTest::keyClicks(size, "5x00");
    EXPECT_EQ(size->currentText(), "300");
    EXPECT_EQ(p.report().FLabel[std::size_t(label)].Font.Size, 300);

    EXPECT_EQ(FontSizeList([](int r) { return double(r); }).size(), 167u);
    EXPECT_EQ(FontSizeList([](int r) { return r < 10 ? 8.5 : double(r); }),
              [] {
                  std::vector<int> v{8};
                  for (int r = 10; r <= 172; ++r)
                      v.push_back(r);
                  return v;
              }());
}

// A move stops at 0 at the top and left (50-60 = -10 is held at 0) but has no limit at the right,
// where it reaches 690. A corner resize stops at 20. The Fieldnumber box shows the picture's
// source 7 and slot 12.
TEST(ReportPlaceholders, DragsStopAtTheTopAndLeftAndTheReleaseSnaps)
{
    Page p;
    p.design.Pixbox.ObjectCount = 7;
    const int i = p.AddPicture(Rect{50, 50, 60, 60});
    p.report().ReportPictureSource[0] = 7;
    p.report().ReportPictureSlot[0] = 12;
    p.Move(QPoint(60, 60));
    p.Drag({QPoint(60, 60), QPoint(0, 0)});
    EXPECT_EQ(p.PicturePlace(i).Left, 0);
    EXPECT_EQ(p.PicturePlace(i).Top, 0);
    EXPECT_EQ(p.w->Fieldnumber()->currentText(), "Picture...P7, 12");
    p.Drag({QPoint(10, 10), QPoint(700, 900)});
    EXPECT_EQ(p.PicturePlace(i).Left, 690) << "no limit at the right";
    p.report().Image3[0].Place = Rect{50, 50, 60, 60};
    p.w->NewZ();
    p.Move(QPoint(108, 108));
    p.Drag({QPoint(108, 108), QPoint(30, 30)});
    EXPECT_EQ(p.PicturePlace(i).Width, 20);
    EXPECT_EQ(p.PicturePlace(i).Height, 20);

    p.report().Image3[0].Place = Rect{-5, -8, 60, 60};
    p.w->NewZ();
    // A right press on a picture that sticks out above and left of the page puts it back at 0,0.
    // ReportGrabX keeps the value from the last corner hover, 108-50 = 58.
    p.Press(QPoint(2, 2), Qt::RightButton);
    EXPECT_EQ(p.PicturePlace(i).Left, 0) << "put back at the press";
    EXPECT_EQ(p.PicturePlace(i).Top, 0);
    EXPECT_EQ(p.desk().ReportGrabX, 108 - 50) << "a right press keeps the grab point";
    p.Release(QPoint(2, 2), Qt::RightButton);

    p.Snap(10);
    p.report().Image3[0].Place = Rect{23, 27, 44, 36};
    p.w->NewZ();
    // Snapping on release turns 23,27,44,36 into 20,30,40,40.
    p.Click(QPoint(30, 30));
    EXPECT_EQ(p.PicturePlace(i), (Rect{20, 30, 40, 40}));
}

// A shape's handle drags only after the pointer has hovered it. Then a drag from 110 to 20 moves
// the left from 100 to 10, a further -65 stops at 0, and a corner drag stops at 20 by 20. A double
// click passes the shape's index and true to ShapeDialog, and a lock stops the shape.
TEST(ReportShapes, HandlesDragOnceHoveredAndTheDialogFollows)
{
    Page p;
    const int s = p.AddShape(Rect{100, 100, 60, 40});
    std::vector<std::pair<int, bool>> dialog;
    p.w->ShapeDialog = [&](int index, bool show) { dialog.emplace_back(index, show); };
    p.Drag({QPoint(110, 110), QPoint(150, 150)});
    EXPECT_EQ(p.ShapePlace(s).Left, 100) << "a handle never hovered does not move";
    EXPECT_EQ(p.desk().ReportEditMode, ModeShape);
    p.Move(QPoint(110, 110));
    p.Drag({QPoint(110, 110), QPoint(20, 20)});
    EXPECT_EQ(p.ShapePlace(s).Left, 10);
    p.Drag({QPoint(15, 15), QPoint(-50, -50)});
    EXPECT_EQ(p.ShapePlace(s).Left, 0) << "a shape stops at 0";
    EXPECT_EQ(p.ShapePlace(s).Top, 0);
    p.Move(QPoint(59, 39));
    p.Drag({QPoint(59, 39), QPoint(5, 5)});
    EXPECT_EQ(p.ShapePlace(s).Width, 20);
    EXPECT_EQ(p.ShapePlace(s).Height, 20);
    p.DoubleClick(QPoint(5, 5));
    ASSERT_FALSE(dialog.empty());
    EXPECT_EQ(dialog.back(), std::make_pair(s, true));

    // Lock stops shapes.
    p.w->Action("LockContls")->trigger();
    p.Move(QPoint(5, 5));
    p.Drag({QPoint(5, 5), QPoint(60, 60)});
    EXPECT_EQ(p.ShapePlace(s).Left, 0);
}

// Handle 0 sits 8 up and left of the end at 50,50, so h0 is 3 inside it. Moving by -20,+10 moves
// X1,Y1 to 30,60, and moving by -100 holds X1 at 0 while the handle reaches -58. On release with a
// 20 grid, 50 goes to 40 and 150 to 160, which fits rounding half to even, so the ends become 0,40
// and 160,40.
TEST(ReportLines, EndHandlesRecomputeBothEnds)
{
    Page p;
    p.AddLine({50, 50, 150, 50});
    p.Click(QPoint(100, 50));
    ASSERT_TRUE(p.w->LineEndsShown());
    p.w->Action("LockContls")->trigger(); // does not stop line ends
    const QPoint h0 = p.w->LineEndPosition(0) + QPoint(3, 3);
    p.Press(h0);
    p.Move(h0 + QPoint(-20, 10));
    EXPECT_FALSE(p.w->LineLayerDrawn()) << "the red layer is empty during the drag";
    const ReportLine &l = p.report().LineXY[0];
    EXPECT_EQ((std::array{l.X1, l.Y1, l.X2, l.Y2}), (std::array{30.0f, 60.0f, 150.0f, 50.0f}));
    p.Move(h0 + QPoint(-100, 0));
    EXPECT_EQ(l.X1, 0) << "X1 stays at 0 while the handle goes on";
    EXPECT_EQ(p.w->LineEndPosition(0).x(), 42 - 100);
    p.Snap(20);
    p.Release(h0 + QPoint(-100, 0));
    EXPECT_TRUE(p.w->LineLayerDrawn());
    EXPECT_EQ((std::array{l.X1, l.Y1, l.X2, l.Y2}), (std::array{0.0f, 40.0f, 160.0f, 40.0f}));
}
