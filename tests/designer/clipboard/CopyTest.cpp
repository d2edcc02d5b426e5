// Edit > Copy: the selected object, or every object inside the area frame.

#include "ClipFixtures.h"

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::clipboard;

namespace {

// Returns the first comma-separated field of each record: mid(1) drops the marker line and the
// empty piece after the last CR LF is skipped, so "~FMCET2.0\r\nLine,1\r\n" gives ["Line"].
QStringList KindWords(const QString &text)
{
    QStringList words;
    for (const QString &line : text.split(QStringLiteral("\r\n")).mid(1))
        if (!line.isEmpty())
            words << line.section(QLatin1Char(','), 0, 0);
    return words;
}

} // namespace

TEST(CopyObjects, WithNothingCopyableTheClipIsTheMarkerAlone)
{
    const Design d = cliptest::SampleDesign();
    // No selection, the toolbar strip, and an area whose frame is hidden all copy nothing but the
    // marker line.
    for (int kind : {int(KindNone), int(KindToolbarStrip), int(KindArea)}) {
        DesignerState state = cliptest::Selecting(kind, 1);
        ClipScroll scroll;
        ClipCanvas canvas; // the frame is hidden
        EXPECT_EQ(CopyObjects(d, state, scroll, canvas), QStringLiteral("~FMCET2.0\r\n")) << kind;
    }
}

TEST(CopyObjects, TheSelectedObjectIsCopiedAndTheScrollPositionsKept)
{
    Design d = cliptest::SampleDesign();
    const Design before = d;
    DesignerState state = cliptest::Selecting(KindLabel, 2); // the clock: an ordinary label record
    d.Title[2].Caption = QStringLiteral("9:41am");
    ClipScroll scroll;
    ClipCanvas canvas;
    // The copy takes the X scroll negated and the Y scroll as it is: -30 becomes 30 and 200 stays
    // 200.
    canvas.ScrollX = -30;
    canvas.ScrollY = 200;
    const QString text = CopyObjects(d, state, scroll, canvas);
    EXPECT_TRUE(text.startsWith(QStringLiteral("~FMCET2.0\r\nTitle,9:41am,")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(scroll.X, 30);
    EXPECT_EQ(scroll.Y, 200);
    // A second copy with the same state gives the same text, so the scroll it recorded does not
    // feed into the output.
    EXPECT_EQ(CopyObjects(d, state, scroll, canvas), text);

    state = cliptest::Selecting(KindField, 1);
    d.Title[2].Caption = before.Title[2].Caption;
    CopyObjects(d, state, scroll, canvas);
    // Copying a field box leaves the design exactly as it was.
    EXPECT_EQ(d, before);
}

TEST(CopyArea, TakesTheObjectsStrictlyInsideKindByKind)
{
    Design d = cliptest::SampleDesign();
    DesignerState state = cliptest::Selecting(KindArea, 0);
    state.SelectionGroup = {{GroupArray::Title, 6}};
    ClipScroll scroll;
    ClipCanvas canvas;
    canvas.AreaFrameVisible = true;
    canvas.AreaFrame = Rect{0, 0, 400, 300};
    // Outside: a line starting left of the frame, a hidden label.
    d.LineXY[1].X1 = -5;
    d.Title[6].Visible = false;
    const QString text = CopyObjects(d, state, scroll, canvas);
    // The clip runs by kind rather than by position: squares, pictures, field boxes, memos, check
    // boxes, combos, buttons, scripts. The line and the label are absent because they lie outside.
    EXPECT_EQ(KindWords(text), (QStringList{QStringLiteral("Square"), QStringLiteral("Picture"),
                                            QStringLiteral("Field"), QStringLiteral("Notes"),
                                            QStringLiteral("Checkbox"), QStringLiteral("Combo"),
                                            QStringLiteral("Button"), QStringLiteral("Script")}));
    // The new group replaces the old label entry, pairs field boxes, memos and combos with their
    // shape entries, and lists the square under both BOXes and Boxedit.
    const std::vector<GroupMember> group{
        {GroupArray::BOXes, 0},      {GroupArray::Boxedit, 0},  {GroupArray::Pixbox, 0},
        {GroupArray::FieldShape, 1}, {GroupArray::nameing, 1},  {GroupArray::NoteShape, 2},
        {GroupArray::notes, 2},      {GroupArray::Checkbox, 0}, {GroupArray::ComboShape, 1},
        {GroupArray::cbedit, 1},     {GroupArray::Command1, 1}, {GroupArray::DivBox, 1},
    };
    EXPECT_EQ(state.SelectionGroup, group);
    EXPECT_EQ(state.SelectedKind, KindArea);
}

TEST(CopyArea, AnObjectOnTheFramesEdgeStaysOut)
{
    Design d = cliptest::SampleDesign();
    // The script stands at (100, 50).
    struct Case {
        Rect frame;
        bool taken;
    } cases[] = {
        {Rect{100, 0, 50, 100}, false}, // on the left edge
        {Rect{0, 50, 200, 50}, false},  // on the top edge
        {Rect{0, 0, 100, 100}, false},  // on the right edge
        {Rect{0, 0, 200, 50}, false},   // on the bottom edge
        {Rect{99, 49, 2, 2}, true},     // widened to 10 by 10, it lies inside
        {Rect{99, 49, 20, 20}, true},
    };
    // Only the top-left corner counts, and it must lie strictly inside. The script at (100, 50) is
    // out when an edge passes through 100 or 50. Yet the 2 by 2 frame at (99, 49), widened to 10
    // by 10, reaches 109 and 59 and takes the script, though the script is 51 wide.
    for (const Case &c : cases) {
        DesignerState state = cliptest::Selecting(KindArea, 0);
        state.SelectionGroup = {{GroupArray::Title, 6}};
        // Only the script counts here.
        d.nameing[1].Visible = d.notes[2].Visible = d.cbedit[1].Visible = d.Pixbox[0].Visible = false;
        d.Checkbox[0].Visible = d.Title[6].Visible = d.LineXY[1].Visible = d.BOXes[0].Visible = false;
        d.Command1[1].Visible = false;
        ClipScroll scroll;
        ClipCanvas canvas{0, 0, c.frame, true};
        const QString text = CopyObjects(d, state, scroll, canvas);
        EXPECT_EQ(KindWords(text).size(), c.taken ? 1 : 0) << c.frame.Left << "," << c.frame.Top;
        // After each copy the frame is at least 10 by 10, whatever size it had.
        EXPECT_GE(canvas.AreaFrame.Width, 10);
        EXPECT_GE(canvas.AreaFrame.Height, 10);
        // With nothing inside the selection keeps what it had.
        if (!c.taken) {
            EXPECT_EQ(state.SelectionGroup, (std::vector<GroupMember>{{GroupArray::Title, 6}}));
        }
    }
}

TEST(CopyArea, ALineByItsFirstEndAndASquareByItsHandle)
{
    Design d = cliptest::SampleDesign();
    DesignerState state = cliptest::Selecting(KindArea, 0);
    ClipScroll scroll;
    // The frame spans 290 to 310 across and 240 to 260 down.
    ClipCanvas canvas{0, 0, Rect{290, 240, 20, 20}, true};
    // The line from (300, 250) runs far out of the frame; the square at
    // (10, 20) lies outside it.
    d.LineXY[1] = Line{300, 250, 0, 0, 0, true, {}};
    const QString text = CopyObjects(d, state, scroll, canvas);
    EXPECT_EQ(KindWords(text), QStringList{QStringLiteral("Line")});
    // The square's corner (295, 245) is inside; its 30 by 40 size running past the frame does not
    // matter.
    d.BOXes[0].Place.Left = 295;
    d.BOXes[0].Place.Top = 245;
    EXPECT_EQ(KindWords(CopyObjects(d, state, scroll, canvas)),
              (QStringList{QStringLiteral("Line"), QStringLiteral("Square")}));
    d.BOXes[0].Visible = false;
    EXPECT_EQ(KindWords(CopyObjects(d, state, scroll, canvas)), QStringList{QStringLiteral("Line")});
}
