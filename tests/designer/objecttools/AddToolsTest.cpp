/*
 * Checks AddObject, HideToolPreview and StackMembers, and each case starts from a default Design
 * and DesignerState. AddObject takes the design, the state, a tool and ToolInputs. Its ToolOutcome
 * reports whether and where an object was added, which selection call follows, and any message.
 * The state records the armed tool, the selection, the modified flag and whether an object follows
 * the pointer. Refusals are proved by comparing the Design with a copy taken before the call.
 * Several tests chain calls, so a later tool acts on the object an earlier one left undropped.
 */
#include "designer/objecttools/AddTools.h"

#include <gtest/gtest.h>

#include <QPointF>

#include <functional>

using namespace designer;

namespace {

// Three distinct colours, so each expectation can tell the text, back and border colours apart;
// the email field's 0xF0F0F0 back colour is none of them.
constexpr PaletteColours Palette{0x112233, 0x445566, 0x778899};

// Shared inputs for every add; only the label case reads the caption.
ToolInputs Inputs()
{
    ToolInputs in;
    in.Colours = Palette;
    in.LabelCaption = QStringLiteral("New label");
    return in;
}

// State on a given page; the table entry of each new object must carry that page.
DesignerState OnPage(int page)
{
    DesignerState s;
    s.CurrentPage = page;
    return s;
}

} // namespace

TEST(AddObject, EveryToolOnAnEmptyDesign)
{
    // kind and index are what the outcome and the selection must report, armed is the tool left in
    // CurrentTool, and look checks the new object at index n.
    struct Case {
        AddTool tool;
        int kind, index, armed;
        SelectCall select;
        std::function<void(const Design &, int)> look;
    };
    const Case cases[] = {
        {AddTool::Label, KindLabel, 6, ToolLabel, SelectCall::None,
         [](const Design &d, int n) {
             // A default design already has labels up to index 5, so the first new label lands at
             // 6 and the count rises to match.
             EXPECT_EQ(d.Title.ObjectCount, 6);
             EXPECT_EQ(d.Title[n].Caption, QStringLiteral("New label"));
             EXPECT_EQ(d.Title[n].ForeColor, Palette.Text);
             EXPECT_EQ(d.Title[n].Tables.Print, 1);
             EXPECT_TRUE(d.Title[n].Visible);
         }},
        {AddTool::Field, KindField, 1, ToolField, SelectCall::Press,
         [](const Design &d, int n) {
             // The first field takes slot 1 and copies its MaxLength from field 0, the template.
             const FieldBox &f = d.nameing[n];
             EXPECT_EQ(f.Tag, QStringLiteral("Field1"));
             EXPECT_EQ(f.Tables.TabOrder, 1);
             EXPECT_EQ(f.Tables.Print, 1);
             EXPECT_EQ(f.Tables.NoSearch, 0);
             EXPECT_EQ(f.ForeColor, Palette.Text);
             EXPECT_EQ(f.BackColor, Palette.Back);
             EXPECT_EQ(f.Frame.Fillcolor, Palette.Back);
             EXPECT_EQ(f.Frame.BorderColor, Palette.Border);
             // The frame is 6 larger each way than the box, which leaves 3 on every side.
             EXPECT_EQ(f.Frame.Place.Width, f.Place.Width + 6);
             EXPECT_EQ(f.Frame.Place.Height, f.Place.Height + 6);
             EXPECT_EQ(f.Frame.BorderStyle, 1);
             EXPECT_EQ(f.MaxLength, d.nameing[0].MaxLength);
             EXPECT_TRUE(f.Visible);
         }},
        {AddTool::Memo, KindMemo, 2, ToolMemo, SelectCall::Press,
         [](const Design &d, int n) {
             EXPECT_EQ(d.notes[n].Tag, QStringLiteral("MemoField2"));
             EXPECT_EQ(d.notes[n].Frame.BorderStyle, 1);
             EXPECT_EQ(d.notes[n].BackColor, Palette.Back);
             // The first memo takes slot 2, while the Document Box slot stays unplaced.
             EXPECT_EQ(d.notes[DocumentBoxMemo].Tables.Page, NotPlaced) << "the Document Box slot stays free";
         }},
        {AddTool::Combo, KindCombo, 1, ToolCombo, SelectCall::Release,
         [](const Design &d, int n) {
             const ComboBox &c = d.cbedit[n];
             EXPECT_EQ(c.Tag, QStringLiteral("ComboField1"));
             EXPECT_EQ(c.MaxLength, 60);
             EXPECT_EQ(c.Border, 2);
             EXPECT_FALSE(c.Enabled);
             EXPECT_EQ(c.Frame.BorderColor, Palette.Border);
             EXPECT_EQ(c.Tables.TabOrder, 1);
         }},
        {AddTool::PictureField, KindPicture, 0, ToolPicture, SelectCall::Press,
         [](const Design &d, int n) {
             // The picture field and the plain picture both use KindPicture and element 0; only
             // stretch, appearance, border and tag tell them apart.
             EXPECT_TRUE(d.Pixbox[n].Stretch);
             EXPECT_EQ(d.Pixbox[n].Appearance, 1);
             EXPECT_EQ(d.Pixbox[n].BorderStyle, 1);
             // The count stays 0 even though element 0 is now in use.
             EXPECT_EQ(d.Pixbox.ObjectCount, 0);
         }},
        {AddTool::Line, KindLine, 1, ToolLine, SelectCall::None,
         [](const Design &d, int n) {
             EXPECT_EQ(d.LineXY[n].BorderColor, Palette.Text);
             EXPECT_EQ(d.LineXY[n].X1, d.LineXY[0].X1);
             EXPECT_FALSE(d.LineXY[n].Visible) << "the canvas shows it as it places it";
         }},
        {AddTool::EmailField, KindField, 1, ToolField, SelectCall::Press,
         [](const Design &d, int n) {
             const FieldBox &f = d.nameing[n];
             EXPECT_EQ(f.Tag, QStringLiteral("Email"));
             // Settings.EmailField records which field slot is the mail field; a non-zero value
             // later blocks a second one.
             EXPECT_EQ(d.Settings.EmailField, n);
             EXPECT_EQ(f.BackColor, 0xF0F0F0u);
             EXPECT_EQ(f.Frame.Fillcolor, 0xF0F0F0u);
             // Only the back and fill colours differ from an ordinary field; the text and border
             // colours come from field 0, not the palette.
             EXPECT_EQ(f.ForeColor, d.nameing[0].ForeColor) << "text colour stays the template's";
             EXPECT_EQ(f.Frame.BorderColor, d.nameing[0].Frame.BorderColor);
             EXPECT_EQ(f.Tables.TabOrder, 1);
         }},
        {AddTool::Check, KindCheck, 0, ToolCheck, SelectCall::Press,
         [](const Design &d, int n) {
             EXPECT_EQ(d.Checkbox.ObjectCount, 0);
             EXPECT_EQ(d.Checkbox[n].Tag, QStringLiteral("CheckField1"));
             EXPECT_EQ(d.Checkbox[n].Appearance, 1);
         }},
        {AddTool::Square, KindSquare, 0, ToolSquare, SelectCall::Press,
         [](const Design &d, int n) {
             const Square &q = d.BOXes[n];
             EXPECT_EQ(q.BackColor, Palette.Back);
             EXPECT_EQ(q.BorderColor, Palette.Border);
             EXPECT_EQ(q.Place.Width, 15);
             EXPECT_EQ(q.Place.Height, 15);
             EXPECT_EQ(q.Shape, 0);
             EXPECT_EQ(q.BackStyle, 1);
             // Adding a square also disables field 0, not only the square's own slot.
             EXPECT_FALSE(d.nameing[0].Enabled) << "objects take no pointer while the square is drawn";
         }},
        {AddTool::Picture, KindPicture, 0, ToolPicture, SelectCall::Press,
         [](const Design &d, int n) {
             EXPECT_FALSE(d.Pixbox[n].Stretch);
             EXPECT_EQ(d.Pixbox[n].BorderStyle, 0);
             EXPECT_EQ(d.Pixbox[n].Appearance, 0);
             EXPECT_TRUE(d.Pixbox[n].Tag.isEmpty());
         }},
        {AddTool::Button, KindButton, 1, ToolButton, SelectCall::Press,
         [](const Design &d, int n) {
             // Buttons get a fixed caption and no tag.
             EXPECT_EQ(d.Command1[n].Caption, QStringLiteral("Button"));
             EXPECT_TRUE(d.Command1[n].Tag.isEmpty());
             EXPECT_EQ(d.Command1[n].ForeColor, Palette.Text);
         }},
        {AddTool::Script, KindScript, 1, ToolScript, SelectCall::Press,
         [](const Design &d, int n) {
             // The template's size, down from its spot under the page tabs.
             const Rect &made = d.DivBox[n].Place, &model = d.DivBox[0].Place;
             EXPECT_EQ(QPointF(made.Width, made.Height), QPointF(model.Width, model.Height));
             EXPECT_EQ(made.Left, model.Left);
             // 17 is the height of the page tabs, so the new script starts below them.
             EXPECT_GE(made.Top, 17);
         }},
    };
    for (const Case &c : cases) {
        // The trace is kind * 100 + index; Field and EmailField share both values, so their traces
        // are the same.
        SCOPED_TRACE(c.kind * 100 + c.index);
        Design d;
        DesignerState s = OnPage(2);
        // A fresh Design per case means the indices depend only on the default design.
        const ToolOutcome out = AddObject(d, s, c.tool, Inputs());
        ASSERT_TRUE(out.Added);
        EXPECT_EQ(out.Kind, c.kind);
        EXPECT_EQ(out.Index, c.index);
        EXPECT_EQ(out.Select, c.select);
        EXPECT_EQ(s.CurrentTool, c.armed);
        EXPECT_EQ(s.SelectedKind, c.kind);
        EXPECT_EQ(s.SelectedIndex(c.kind), c.index);
        EXPECT_TRUE(s.DesignModified);
        // Button and Script leave no object following the pointer, so only the other tools set the
        // preview flag.
        const bool preview = c.tool != AddTool::Button && c.tool != AddTool::Script;
        EXPECT_EQ(s.ToolPreviewShown, preview ? 1 : 0);
        // Tables(kind, index) gives a pointer to the object's table entry.
        EXPECT_EQ(d.Tables(c.kind, c.index)->Page, 2);
        c.look(d, c.index);
    }
}

TEST(AddObject, RefusesAFullKindAndAddsNothing)
{
    struct Case {
        AddTool tool;
        std::function<void(Design &)> fill;
        int entry;
        QString text;
        int toolLeft;
    };
    // Each case fills a kind to a count at which AddObject refuses; entry is the message number
    // expected. Button and Script report text with entry 0 instead. The line tool leaves
    // ToolLineRefused armed, and every other tool leaves ToolNone.
    const Case cases[] = {
        {AddTool::Label, [](Design &d) { d.Title.ObjectCount = 5000; }, 67, {}, ToolNone},
        {AddTool::Field, [](Design &d) { d.nameing.ObjectCount = 2000; }, 68, {}, ToolNone},
        {AddTool::EmailField, [](Design &d) { d.nameing.ObjectCount = 2000; }, 68, {}, ToolNone},
        {AddTool::Memo, [](Design &d) { d.notes.ObjectCount = 500; }, 69, {}, ToolNone},
        {AddTool::Combo, [](Design &d) { d.cbedit.ObjectCount = 2000; }, 70, {}, ToolNone},
        {AddTool::PictureField, [](Design &d) { d.Pixbox.ObjectCount = 500; }, 63, {}, ToolNone},
        {AddTool::Picture, [](Design &d) { d.Pixbox.ObjectCount = 500; }, 71, {}, ToolNone},
        {AddTool::Line, [](Design &d) { d.LineXY.ObjectCount = 5000; }, 72, {}, ToolLineRefused},
        {AddTool::Check, [](Design &d) { d.Checkbox.ObjectCount = 2000; }, 73, {}, ToolNone},
        {AddTool::Square, [](Design &d) { d.BOXes.ObjectCount = 5000; }, 74, {}, ToolNone},
        {AddTool::Button, [](Design &d) { d.Command1.ObjectCount = 2000; }, 0,
         QStringLiteral("No more buttons can be placed"), ToolNone},
        {AddTool::Script, [](Design &d) { d.DivBox.ObjectCount = 2000; }, 0,
         QStringLiteral("No more scripts can be placed"), ToolNone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        Design d;
        c.fill(d);
        const Design before = d;
        DesignerState s;
        // A tool is armed first so that the reset to toolLeft can be seen.
        s.CurrentTool = ToolField;
        const ToolOutcome out = AddObject(d, s, c.tool, Inputs());
        EXPECT_FALSE(out.Added);
        EXPECT_EQ(out.MessageEntry, c.entry);
        EXPECT_EQ(out.MessageText, c.text);
        EXPECT_EQ(s.CurrentTool, c.toolLeft);
        EXPECT_FALSE(s.DesignModified);
        EXPECT_EQ(s.ToolPreviewShown, 0);
        // Design equality covers every slot, so a partly written object would fail here.
        EXPECT_TRUE(d == before) << "nothing added";
    }
}

// An EmailField of 3 marks the mail field as placed. Unlike a full kind, this refusal leaves the
// armed tool and the selection as they were.
TEST(AddObject, TheMailFieldIsPlacedOnce)
{
    Design d;
    d.Settings.EmailField = 3;
    d.nameing.ObjectCount = 3;
    const Design before = d;
    DesignerState s;
    s.CurrentTool = ToolSquare;
    s.SelectedKind = KindLabel;
    const ToolOutcome out = AddObject(d, s, AddTool::EmailField, Inputs());
    EXPECT_EQ(out.MessageText, QStringLiteral("The mail field box has already been placed"));
    EXPECT_EQ(s.CurrentTool, ToolSquare);
    EXPECT_EQ(s.SelectedKind, KindLabel);
    EXPECT_FALSE(s.DesignModified);
    EXPECT_TRUE(d == before);
}

// Four combos fill slots 1 to 4. Freeing 2 and 3 makes the next add reuse slot 2, the lowest,
// without raising the count. Only Page and Visible change, so the slot's other fields, even its
// Tag, are kept rather than reset.
TEST(AddObject, ComboToolReusesTheLowestFreeSlotUnchanged)
{
    Design d;
    DesignerState s;
    for (int i = 0; i < 4; ++i)
        AddObject(d, s, AddTool::Combo, Inputs());
    d.cbedit[2].Tables.Page = NotPlaced;
    d.cbedit[2].Visible = false;
    d.cbedit[3].Tables.Page = NotPlaced;
    d.cbedit[2].Tag = QStringLiteral("Kept");
    ComboBox expected = d.cbedit[2];
    // The page is changed so that the reused slot's Page must match the new current page.
    s.CurrentPage = 4;
    const ToolOutcome out = AddObject(d, s, AddTool::Combo, Inputs());
    EXPECT_EQ(out.Index, 2);
    EXPECT_EQ(d.cbedit.ObjectCount, 4);
    expected.Tables.Page = 4;
    expected.Visible = true;
    EXPECT_EQ(d.cbedit[2], expected);
}

// Slot 1 is given script, type and lock values before the first field is added there; AddObject
// leaves them in place.
TEST(AddObject, NewElementsKeepTheirSlotsTableEntries)
{
    Design d;
    d.nameing[1].FieldScript = QStringLiteral("F2*2");
    d.nameing[1].FieldType = 3;
    d.nameing[1].Tables.Lock = 1;
    d.nameing[1].Tables.TabOrder = 0;
    DesignerState s;
    AddObject(d, s, AddTool::Field, Inputs());
    EXPECT_EQ(d.nameing[1].FieldScript, QStringLiteral("F2*2"));
    EXPECT_EQ(d.nameing[1].FieldType, 3);
    EXPECT_EQ(d.nameing[1].Tables.Lock, 1);
}

// Each case adds one object, then arms the memo tool while that object still follows the pointer.
// The outcome names the hidden object as (kind, index), and the new memo takes over the preview.
TEST(AddObject, ASecondToolHidesTheUndroppedObject)
{
    struct Case {
        AddTool first;
        int kind;
    };
    const Case cases[] = {
        {AddTool::Field, KindField},   {AddTool::Memo, KindMemo},     {AddTool::Combo, KindCombo},
        {AddTool::Picture, KindPicture}, {AddTool::Check, KindCheck}, {AddTool::Square, KindSquare},
        {AddTool::Label, KindLabel},
    };
    for (const Case &c : cases) {
        Design d;
        DesignerState s;
        const int n = AddObject(d, s, c.first, Inputs()).Index;
        const ToolOutcome out = AddObject(d, s, AddTool::Memo, Inputs());
        ASSERT_TRUE(out.Added);
        EXPECT_TRUE(out.PreviewCleared);
        ASSERT_TRUE(out.PreviewHidden) << c.kind;
        EXPECT_EQ(*out.PreviewHidden, std::make_pair(c.kind, n));
        EXPECT_EQ(s.ToolPreviewShown, 1);
        EXPECT_EQ(s.CurrentTool, ToolMemo);
        // Hidden, not removed: still counted and on its page.
        EXPECT_EQ(d.Tables(c.kind, n)->Page, 0);
        // The count check is skipped for the memo case, where both adds are of the same kind.
        if (c.kind != KindMemo) {
            EXPECT_GE(*d.ObjectCount(c.kind), n);
        }
    }
    // The square is checked on its own: once the label tool takes over, square 0 reads as not
    // visible.
    Design d;
    DesignerState s;
    AddObject(d, s, AddTool::Square, Inputs());
    AddObject(d, s, AddTool::Label, Inputs());
    EXPECT_FALSE(d.BOXes[0].Visible) << "the square and its handle";
}

// A new object starts where nothing of its kind on the page covers it and
// the page tabs do not hide it: down the page from its template's spot,
// then across. Objects on other
// pages do not count, and a page with no room keeps the template's spot.
// A new design's New Record button is 94 x 34 at (24, 24); a field's frame
// is 150 x 21 at the page's corner, which the page tabs hide (17 high).
TEST(AddObject, ANewObjectStartsWhereNothingOfItsKindCoversIt)
{
    // Drops the object the last tool left following the pointer.
    auto drop = [](DesignerState &s) {
        // Clearing the preview flag and the tool drops the object where it is, so the next add
        // does not hide it.
        s.ToolPreviewShown = 0;
        s.CurrentTool = ToolNone;
    };
    struct Case {
        const char *what;
        std::function<void(Design &, DesignerState &)> before;
        AddTool tool;
        float left, top;
    };
    // Worked from the button at (24, 24), 94 x 34: 66 = 24 + 34 + 8 and 108 = 66 + 34 + 8, so
    // objects sit 8 apart. With PageHeight 90 a button at 66 would end at 100, so it goes across
    // to 126 = 24 + 94 + 8. With PageWidth 200 that would end at 220, so it keeps (24, 24). A
    // field frame is 21 high from 0, so the first field starts at 29 = 0 + 21 + 8 and the next at
    // 58 = 29 + 21 + 8.
    const Case cases[] = {
        {"below the New Record button", [](Design &, DesignerState &) {}, AddTool::Button, 24, 66},
        {"below the button below it",
         [](Design &d, DesignerState &s) { AddObject(d, s, AddTool::Button, Inputs()); }, AddTool::Button, 24, 108},
        {"on a page of its own", [](Design &, DesignerState &s) { s.CurrentPage = 1; }, AddTool::Button, 24, 24},
        {"across when the column is full", [](Design &d, DesignerState &) { d.PageHeight = 90; }, AddTool::Button,
         126, 24},
        {"where it starts on a full page",
         [](Design &d, DesignerState &) {
             d.PageHeight = 90;
             d.PageWidth = 200;
         },
         AddTool::Button, 24, 24},
        {"a field below a field",
         [&](Design &d, DesignerState &s) {
             AddObject(d, s, AddTool::Field, Inputs());
             drop(s);
         },
         AddTool::Field, 0, 58},
        {"a field beside a button, below the page tabs", [](Design &, DesignerState &) {}, AddTool::Field, 0, 29},
    };
    for (const Case &c : cases) {
        Design d;
        DesignerState s;
        // before sets up the page, the page size or the earlier objects that the case needs.
        c.before(d, s);
        const ToolOutcome out = AddObject(d, s, c.tool, Inputs());
        ASSERT_TRUE(out.Added) << c.what;
        // A field's placement is read from its frame; a button's is read from its own Place.
        const Rect &place = out.Kind == KindField ? d.nameing[out.Index].Frame.Place : d.Command1[out.Index].Place;
        EXPECT_EQ(QPointF(place.Left, place.Top), QPointF(c.left, c.top)) << c.what;
        if (out.Kind == KindField) {
            const FieldBox &f = d.nameing[out.Index];
            EXPECT_EQ(QPointF(f.Place.Left, f.Place.Top), QPointF(c.left, c.top)) << "the box goes with its frame";
        }
    }
}

TEST(HideToolPreview, ToolsWithoutAnObjectHideNothing)
{
    // None of these tools leaves an object following the pointer, so HideToolPreview returns false
    // and field 1 stays visible.
    for (int tool : {ToolButton, ToolScript, ToolLineRefused, ToolNone}) {
        Design d;
        DesignerState s;
        AddObject(d, s, AddTool::Field, Inputs());
        s.CurrentTool = tool;
        EXPECT_FALSE(HideToolPreview(d, s)) << tool;
        EXPECT_TRUE(d.nameing[1].Visible);
    }
}

// Slot 0 of each kind is listed too. A square is followed by its handle in Boxedit, and each field
// and combo has its frame listed before its box. Buttons have no companion member.
TEST(StackMembers, KindsInOrderFramesBeforeBoxesShapesBeforeHandles)
{
    Design d;
    DesignerState s;
    AddObject(d, s, AddTool::Square, Inputs());
    AddObject(d, s, AddTool::Field, Inputs());
    AddObject(d, s, AddTool::Combo, Inputs());
    AddObject(d, s, AddTool::Button, Inputs());
    using G = GroupArray;
    const std::vector<GroupMember> full = StackMembers(
        d, {StackKind::Squares, StackKind::Fields, StackKind::Combos, StackKind::Buttons});
    const std::vector<GroupMember> expected{
        {G::BOXes, 0},      {G::Boxedit, 0}, {G::FieldShape, 0}, {G::nameing, 0}, {G::FieldShape, 1},
        {G::nameing, 1},    {G::ComboShape, 0}, {G::cbedit, 0},  {G::ComboShape, 1}, {G::cbedit, 1},
        {G::Command1, 0},   {G::Command1, 1},
    };
    EXPECT_EQ(full, expected);
    // CombosWithoutFrames lists only the combo boxes themselves.
    const std::vector<GroupMember> noFrames = StackMembers(d, {StackKind::CombosWithoutFrames});
    EXPECT_EQ(noFrames, (std::vector<GroupMember>{{G::cbedit, 0}, {G::cbedit, 1}}));
}
