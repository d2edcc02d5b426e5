/*
 * Checks deleting objects and building field tables. Designs are filled through AddObject so that
 * every slot has its real name, and each object is then marked with distinct values so that a move
 * can be traced. Field boxes, memos, combos, pictures and scripts are compacted: later slots move
 * down, the last slot is freed and the count drops. For field boxes, F-number references elsewhere
 * are rewritten through a FieldNumbers map. Other kinds only get their page entry changed, and
 * DeleteEffects gathers what the caller must do afterwards, such as dialogs to hide and a yield
 * callback.
 */
#include "designer/objecttools/AddTools.h"
#include "designer/objecttools/DeleteObjects.h"
#include "designer/objecttools/FieldTable.h"

#include <gtest/gtest.h>

using namespace designer;

namespace {

// Field numbers after deleting `gone` of n boxes.
FieldNumbers Without(int n, std::initializer_list<int> gone)
{
    // Index 0 stays 0, and so does each deleted number; for example, Without(6, {2, 5}) gives {0,
    // 1, 0, 2, 3, 0, 4}.
    FieldNumbers numbers(std::size_t(n) + 1, 0);
    int next = 0;
    for (int i = 1; i <= n; ++i)
        if (std::find(gone.begin(), gone.end(), i) == gone.end())
            numbers[std::size_t(i)] = ++next;
    return numbers;
}

// n objects of every compacted kind, each told apart by its name, place
// and page.
Design Filled(int fields, int memos = 0, int combos = 0, int pictures = 0, int scripts = 0)
{
    Design d;
    DesignerState s;
    for (int i = 0; i < fields; ++i)
        AddObject(d, s, AddTool::Field, {});
    // Memo slot 1 is the Document Box, so memos - 1 adds fill slots 2 to memos, and Filled(0, 5)
    // gives a count of 5.
    for (int i = 0; i < memos - 1; ++i)
        AddObject(d, s, AddTool::Memo, {});
    for (int i = 0; i < combos; ++i)
        AddObject(d, s, AddTool::Combo, {});
    // The first picture takes element 0 while the count is still 0, so n adds give a count of n -
    // 1 over elements 0 to n - 1.
    for (int i = 0; i < pictures; ++i)
        AddObject(d, s, AddTool::Picture, {});
    for (int i = 0; i < scripts; ++i)
        AddObject(d, s, AddTool::Script, {});
    // Left, page and chart differ for each box, so equality checks catch any box left in the wrong
    // slot.
    for (int i = 1; i <= fields; ++i) {
        d.nameing[i].Place.Left = float(10 * i);
        d.nameing[i].Tables.Page = i % 5;
        d.nameing[i].Tables.Chart = i % 2;
    }
    for (int i = 2; i <= d.notes.ObjectCount; ++i)
        d.notes[i].Place.Top = float(i);
    for (int i = 1; i <= combos; ++i) {
        // Combo i holds i items, so its item count shows which slot it started in.
        d.cbedit[i].Items = QStringList(i, QStringLiteral("item%1").arg(i));
        d.cbedit[i].Frame.Place.Left = float(i);
        d.cbedit[i].Tables.NoSearch = i;
    }
    // Starts at element 0 because pictures use it too.
    for (int i = 0; i <= d.Pixbox.ObjectCount; ++i)
        d.Pixbox[i].PicturePath = QStringLiteral("/p%1.jpg").arg(i);
    for (int i = 1; i <= scripts; ++i)
        d.DivBox[i].Tag = QStringLiteral("<b>%1</b>").arg(i);
    return d;
}

DesignerState Selecting(int kind, int i)
{
    DesignerState s;
    s.SelectedKind = kind;
    s.SelectedIndex(kind) = i;
    return s;
}

} // namespace

TEST(RenumberFieldReferences, FollowsTheBoxesAndMarksTheDeleted)
{
    struct Case {
        const char *before;
        FieldNumbers numbers;
        const char *after;
    };
    // A reference to a deleted box keeps its number with a colon added, and live references take
    // their new number. A reference already marked keeps its colon, and a deleted one gains a
    // second. Lower-case f, F0, a leading zero, numbers past n, a bare F and a twenty-digit number
    // stay as written, while the F3 in "FF3" is still renumbered.
    const Case cases[] = {
        {"F1+F3*F12", Without(12, {3}), "F1+F3:*F11"},
        {"F4-F2", Without(12, {3}), "F3-F2"},
        {"F12+F1", Without(12, {1}), "F11+F1:"},
        {"F7:+F4:", Without(12, {4}), "F6:+F4::"},
        {"f5+F0+F05+F13", Without(12, {4}), "f5+F0+F05+F13"},
        {"F6-F3+F2", Without(6, {2, 5}), "F4-F2+F2:"},
        {"F5*2", Without(6, {2, 5}), "F5:*2"},
        {"F12+1", Without(6, {2, 5}), "F12+1"},
        {"IF F6>FF3 THEN F", Without(6, {2}), "IF F5>FF2 THEN F"},
        {"F99999999999999999999", Without(6, {2}), "F99999999999999999999"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RenumberFieldReferences(QString::fromLatin1(c.before), c.numbers), QString::fromLatin1(c.after))
            << c.before;
}

// Deleting field 3 of 12 moves boxes 4 to 12 down one slot, resets and hides slot 12, and drops
// the count to 11. Scripts in the moved boxes are rewritten as Without(12, {3}).
TEST(DeleteOneObject, FieldBoxMovesTheLaterBoxesAndTheirReferences)
{
    Design d = Filled(12);
    d.nameing[2].FieldScript = QStringLiteral("F1+F3*F12");
    d.nameing[5].FieldScript = QStringLiteral("F4-F2");
    Design expected = d;
    for (int i = 3; i <= 11; ++i)
        expected.nameing[i] = d.nameing[i + 1];
    expected.nameing[2].FieldScript = QStringLiteral("F1+F3:*F11");
    expected.nameing[4].FieldScript = QStringLiteral("F3-F2");
    // The freed last slot loses its script, page, tab order and type, so a later reuse starts
    // blank.
    FieldBox &freed = expected.nameing[12];
    freed.Visible = false;
    freed.FieldScript.clear();
    freed.Tables.Page = NotPlaced;
    freed.Tables.TabOrder = 0;
    freed.FieldType = 0;
    expected.nameing.ObjectCount = 11;

    DesignerState s = Selecting(KindField, 3);
    DeleteEffects effects;
    int yields = 0;
    effects.Yield = [&] { ++yields; };
    DeleteOneObject(d, s, effects);
    EXPECT_TRUE(d == expected);
    // Tags move with their boxes, so slot 3 now reads Field4; the names themselves are not
    // rewritten.
    EXPECT_EQ(d.nameing[3].Tag, QStringLiteral("Field4")) << "names stay with their boxes";
    EXPECT_EQ(s.SelectedIndex(KindField), 0);
    EXPECT_EQ(effects.DialogsHidden, std::set<int>{KindField});
    // Yield runs once for this delete.
    EXPECT_EQ(yields, 1);
}

TEST(DeleteOneObject, TheMailFieldFollowsItsBox)
{
    struct Case {
        int deleted, email;
        bool hidden;
    };
    // The mail field is 5. Deleting 3 moves it to 4, deleting 5 clears it to 0 and asks for the
    // mail button to be hidden, and deleting 7 leaves it as it is.
    for (const Case &c : {Case{3, 4, false}, Case{5, 0, true}, Case{7, 5, false}}) {
        Design d = Filled(8);
        d.Settings.EmailField = 5;
        DesignerState s = Selecting(KindField, c.deleted);
        DeleteEffects effects;
        DeleteOneObject(d, s, effects);
        EXPECT_EQ(d.Settings.EmailField, c.email) << c.deleted;
        EXPECT_EQ(effects.MailButtonHidden, c.hidden) << c.deleted;
    }
}

// Deleting field 2 of 4 maps 3 to 2 and 4 to 3. Button scripts, label tags and plate text are
// rewritten like field scripts, and a setting naming the deleted box drops to 0. Form15 text
// holding an F-number becomes the new number or empty, while "C2" is left alone. A report label's
// source goes from 4 to 3 and from 2 to -1, and that label stops being opaque.
TEST(DeleteOneObject, OtherPlacesNamingFieldBoxesFollowToo)
{
    Design d = Filled(4);
    d.Command1.ObjectCount = 1;
    d.Command1[1].ButtonScript = QStringLiteral("F4=F2");
    d.Title.ObjectCount = 6;
    d.Title[6].Tag = QStringLiteral("F3:");
    d.Settings.FilePlateText[0] = QStringLiteral("Dear F4:");
    d.Settings.EmailNameField = 2;
    d.Form15.Text1[0] = QStringLiteral("F4");
    d.Form15.Text1[1] = QStringLiteral("F2");
    d.Form15.Text1[2] = QStringLiteral("C2");
    Report report;
    report.FLabel.resize(3);
    report.ReportLabelSource = {0, 4, 2};
    report.FLabel[1].Caption = QStringLiteral("Field4");
    report.FLabel[2].Caption = QStringLiteral("Field2");
    d.ReportDesigners.push_back(report);
    DesignerState s = Selecting(KindField, 2);
    s.QuickScriptTarget = 3;
    DeleteEffects effects;
    DeleteOneObject(d, s, effects);
    EXPECT_EQ(d.Command1[1].ButtonScript, QStringLiteral("F3=F2:"));
    EXPECT_EQ(d.Title[6].Tag, QStringLiteral("F2:"));
    EXPECT_EQ(d.Settings.FilePlateText[0], QStringLiteral("Dear F3:"));
    EXPECT_EQ(d.Settings.EmailNameField, 0);
    EXPECT_EQ(s.QuickScriptTarget, 2);
    EXPECT_EQ(d.Form15.Text1[0], QStringLiteral("F3"));
    EXPECT_EQ(d.Form15.Text1[1], QString());
    EXPECT_EQ(d.Form15.Text1[2], QStringLiteral("C2"));
    EXPECT_EQ(d.ReportDesigners[0].ReportLabelSource, (std::vector<int>{0, 3, -1}));
    EXPECT_FALSE(d.ReportDesigners[0].FLabel[2].Opaque) << "a free-text label now";
}

// These kinds are not compacted; only the page entry changes. In these cases it becomes NotPlaced
// for index 0 and for labels 1 and 4, and DeletedPage for the rest. indexAfter is the selection
// left behind: 0 for checks and squares, 5 for labels, and unchanged for lines and buttons. Only
// checks, labels and squares hide a dialog.
TEST(DeleteOneObject, SoftDeleteSetsThePageEntryAlone)
{
    struct Case {
        int kind, index, page, indexAfter;
        bool dialog;
    };
    const Case cases[] = {
        {KindCheck, 0, NotPlaced, 0, true},   {KindCheck, 3, DeletedPage, 0, true},
        {KindLabel, 7, DeletedPage, 5, true}, {KindLabel, 4, NotPlaced, 5, true},
        {KindLabel, 1, NotPlaced, 5, true},   {KindLine, 0, NotPlaced, 0, false},
        {KindLine, 2, DeletedPage, 2, false}, {KindSquare, 0, NotPlaced, 0, true},
        {KindSquare, 2, DeletedPage, 0, true}, {KindButton, 0, NotPlaced, 0, false},
        {KindButton, 2, DeletedPage, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.index);
        Design d;
        for (int k : {KindCheck, KindLabel, KindLine, KindSquare, KindButton})
            *d.ObjectCount(k) = 8;
        // Label 1 is made visible so that the equality check proves the delete left Visible alone.
        d.Title[1].Visible = true;
        Design expected = d;
        expected.Tables(c.kind, c.index)->Page = c.page;
        DesignerState s = Selecting(c.kind, c.index);
        s.DesignModified = false;
        DeleteEffects effects;
        DeleteOneObject(d, s, effects);
        EXPECT_TRUE(d == expected) << "nothing but the page entry";
        EXPECT_EQ(s.SelectedIndex(c.kind), c.indexAfter);
        EXPECT_EQ(effects.DialogsHidden.count(c.kind) == 1, c.dialog);
        // A soft delete leaves the modified flag as it was.
        EXPECT_FALSE(s.DesignModified);
    }
}

TEST(DeleteOneObject, CompactsComboBoxesPicturesAndScripts)
{
    {
        Design d = Filled(0, 0, 4);
        Design expected = d;
        // Combos 3 and 4 move down, but each slot keeps its own Enabled flag.
        for (int i = 2; i <= 3; ++i) {
            expected.cbedit[i] = d.cbedit[i + 1];
            expected.cbedit[i].Enabled = d.cbedit[i].Enabled;
        }
        expected.cbedit[4].Tables.Page = NotPlaced;
        expected.cbedit[4].Visible = false;
        expected.cbedit.ObjectCount = 3;
        DesignerState s = Selecting(KindCombo, 2);
        DeleteEffects effects;
        DeleteOneObject(d, s, effects);
        EXPECT_TRUE(d == expected) << "combo 2 of 4, items, frames and flags move";
        EXPECT_EQ(d.cbedit[2].Items.size(), 3);
        // Three items and a NoSearch of 3 show that the old combo 3 now sits in slot 2.
        EXPECT_EQ(d.cbedit[2].Tables.NoSearch, 3);
        EXPECT_EQ(s.SelectedIndex(KindCombo), 0);
        EXPECT_EQ(effects.DialogsHidden, std::set<int>{KindCombo});
    }
    {
        Design d = Filled(0, 0, 4);
        // Deleting the last combo frees it without moving any other.
        DesignerState s = Selecting(KindCombo, 4);
        DeleteEffects effects;
        DeleteOneObject(d, s, effects);
        EXPECT_EQ(d.cbedit.ObjectCount, 3);
        EXPECT_EQ(d.cbedit[3].Items.size(), 3) << "the last moves nothing";
    }
    {
        // 61 adds give a count of 60 over elements 0 to 60; deleting 10 shifts 11 to 60 down and
        // clears element 60.
        Design d = Filled(0, 0, 0, 61);
        ASSERT_EQ(d.Pixbox.ObjectCount, 60);
        DesignerState s = Selecting(KindPicture, 10);
        DeleteEffects effects;
        DeleteOneObject(d, s, effects);
        EXPECT_EQ(d.Pixbox.ObjectCount, 59);
        EXPECT_EQ(d.Pixbox[10].PicturePath, QStringLiteral("/p11.jpg"));
        EXPECT_EQ(d.Pixbox[51].PicturePath, QStringLiteral("/p52.jpg"));
        EXPECT_EQ(d.Pixbox[59].PicturePath, QStringLiteral("/p60.jpg"));
        EXPECT_TRUE(d.Pixbox[60].PicturePath.isEmpty());
        EXPECT_EQ(d.Pixbox[60].Tables.Page, NotPlaced);
    }
    {
        // Two adds give a count of 1, and deleting picture 1 brings it to 0; element 0 is then
        // only hidden and cleared.
        Design d = Filled(0, 0, 0, 2);
        DesignerState s = Selecting(KindPicture, 1);
        DeleteEffects effects;
        DeleteOneObject(d, s, effects);
        EXPECT_EQ(d.Pixbox.ObjectCount, 0);
        s = Selecting(KindPicture, 0);
        DeleteOneObject(d, s, effects);
        EXPECT_EQ(d.Pixbox.ObjectCount, 0) << "the only picture at element 0 is hidden";
        EXPECT_FALSE(d.Pixbox[0].Visible);
        EXPECT_EQ(d.Pixbox[0].Tables.Page, NotPlaced);
        EXPECT_TRUE(d.Pixbox[0].PicturePath.isEmpty());
    }
    {
        Design d = Filled(0, 0, 0, 0, 5);
        // Script 4 is put on page 3 so that the move can be seen to carry its page.
        d.DivBox[4].Tables.Page = 3;
        DesignerState s = Selecting(KindScript, 3);
        DeleteEffects effects;
        DeleteOneObject(d, s, effects);
        EXPECT_EQ(d.DivBox.ObjectCount, 4);
        EXPECT_EQ(d.DivBox[3].Tag, QStringLiteral("<b>4</b>"));
        EXPECT_EQ(d.DivBox[3].Tables.Page, 3);
        EXPECT_EQ(d.DivBox[4].Tag, QStringLiteral("<b>5</b>"));
        // With a count of 4, indices 0, -1 and 5 fall outside 1 to 4 and change nothing.
        for (int outside : {0, -1, 5}) {
            const Design before = d;
            s = Selecting(KindScript, outside);
            DeleteOneObject(d, s, effects);
            EXPECT_TRUE(d == before) << "script index " << outside << " deletes nothing";
        }
    }
}

// Deleting memo 3 of 5 moves 4 and 5 down and frees slot 5. Deleting memo 1, the Document Box,
// only sets its page to NotPlaced; its name, its length, the count and the selection all stay.
TEST(DeleteOneObject, MemoBoxesMoveDownAndTheDocumentBoxIsOnlyHidden)
{
    Design d = Filled(0, 5);
    ASSERT_EQ(d.notes.ObjectCount, 5);
    Design expected = d;
    for (int i = 3; i <= 4; ++i)
        expected.notes[i] = d.notes[i + 1];
    expected.notes[5].Tables.Page = NotPlaced;
    expected.notes[5].Visible = false;
    expected.notes.ObjectCount = 4;
    DesignerState s = Selecting(KindMemo, 3);
    DeleteEffects effects;
    DeleteOneObject(d, s, effects);
    EXPECT_TRUE(d == expected);
    EXPECT_EQ(d.notes[3].Tag, QStringLiteral("MemoField4"));

    // Slot 1 is placed on page 0 with a length and a name first, so the later checks show that
    // they survive.
    d.notes[1].Tables.Page = 0;
    d.notes[1].MaxLength = 10000;
    d.notes[1].Tag = QStringLiteral("MemoField1");
    s = Selecting(KindMemo, 1);
    DeleteOneObject(d, s, effects);
    EXPECT_EQ(d.notes[1].Tables.Page, NotPlaced);
    EXPECT_EQ(d.notes[1].MaxLength, 10000);
    EXPECT_EQ(d.notes[1].Tag, QStringLiteral("MemoField1"));
    EXPECT_EQ(d.notes.ObjectCount, 4);
    EXPECT_EQ(s.SelectedIndex(KindMemo), 1);
}

// DeleteArea takes a group of (array, index) members. Fields 2 and 5 of 6 go in one pass,
// renumbered as Without(6, {2, 5}), so mail field 4 becomes 3. Combos 2 and 3 of 5 leave the old
// combo 4 in slot 2. Memo 4 goes and memo 1 is only unplaced, so the memo count drops from 6 to 5.
// Checks and labels get page entries as for a single delete. Frame members in the group remove no
// extra slots.
TEST(DeleteArea, FieldBoxesTogetherThenTheCompactedKindsOneByOne)
{
    Design d = Filled(6, 6, 5);
    d.nameing[1].FieldScript = QStringLiteral("F6-F3+F2");
    d.nameing[3].FieldScript = QStringLiteral("F5*2");
    d.nameing[4].FieldScript = QStringLiteral("F12+1");
    d.Settings.EmailField = 4;
    d.notes[1].Tag = QStringLiteral("MemoField1");
    d.notes[1].Tables.Page = 0;
    d.Checkbox.ObjectCount = 3;
    d.Title.ObjectCount = 7;
    using G = GroupArray;
    const std::vector<GroupMember> group{
        {G::FieldShape, 2}, {G::nameing, 2}, {G::nameing, 5}, {G::cbedit, 2}, {G::ComboShape, 3}, {G::cbedit, 3},
        {G::notes, 4},      {G::notes, 1},   {G::Checkbox, 0}, {G::Checkbox, 3}, {G::Title, 7}, {G::Title, 2},
    };
    DesignerState s;
    s.SelectedKind = KindArea;
    DeleteEffects effects;
    const FieldBox old3 = d.nameing[3], old4 = d.nameing[4], old6 = d.nameing[6];
    DeleteArea(d, s, group, effects);
    EXPECT_EQ(d.nameing.ObjectCount, 4);
    EXPECT_EQ(d.nameing[2].Tag, old3.Tag);
    EXPECT_EQ(d.nameing[3].Tag, old4.Tag);
    EXPECT_EQ(d.nameing[4].Tag, old6.Tag);
    EXPECT_EQ(d.nameing[1].FieldScript, QStringLiteral("F4-F2+F2:"));
    EXPECT_EQ(d.nameing[2].FieldScript, QStringLiteral("F5:*2"));
    EXPECT_EQ(d.nameing[3].FieldScript, QStringLiteral("F12+1"));
    EXPECT_EQ(d.nameing[5].Tables.Page, NotPlaced);
    EXPECT_EQ(d.Settings.EmailField, 3);
    EXPECT_EQ(d.cbedit.ObjectCount, 3);
    EXPECT_EQ(d.cbedit[2].Items.size(), 4) << "the old combo 4";
    EXPECT_EQ(d.notes.ObjectCount, 5);
    // The old memo 5, marked with Top 5, now sits in slot 4.
    EXPECT_EQ(d.notes[4].Place.Top, 5);
    EXPECT_EQ(d.notes[1].Tables.Page, NotPlaced);
    EXPECT_EQ(d.notes[1].Tag, QStringLiteral("MemoField1")) << "the Document Box keeps its name";
    EXPECT_EQ(d.Checkbox[0].Tables.Page, NotPlaced);
    EXPECT_EQ(d.Checkbox[3].Tables.Page, DeletedPage);
    EXPECT_EQ(d.Title[7].Tables.Page, DeletedPage);
    EXPECT_EQ(d.Title[2].Tables.Page, NotPlaced);
    EXPECT_EQ(s.SelectedIndex(KindField), 0);
    EXPECT_EQ(s.SelectedIndex(KindCheck), 0);

    Design empty = Filled(3, 3);
    const Design before = empty;
    // An empty group leaves the design and its counts unchanged.
    DeleteArea(empty, s, {}, effects);
    EXPECT_TRUE(empty == before) << "an empty group deletes nothing";
}

// With two fields already present, the cells take slots 3 to 10, numbered down each column and
// then across as f = 3 + c * 4 + row. The 100-wide area splits into two 50-wide columns. Each
// frame is 21 high, 6 more than field 0's 15, and rows step by 19 from 30. The box sits 3 in from
// its frame and is 44 wide.
TEST(CreateFieldTable, CellsColumnByColumnWithFollowingTabNumbers)
{
    Design d = Filled(2);
    d.nameing[0].Place.Height = 15;
    DesignerState s;
    s.CurrentPage = 1;
    const PaletteColours colours{0x010101, 0x020202, 0x030303};
    const FieldTableOutcome out = CreateFieldTable(d, s, Rect{40, 30, 100, 60}, 2, colours);
    EXPECT_EQ(out.Cells, 8);
    EXPECT_FALSE(out.LimitReached);
    EXPECT_EQ(d.nameing.ObjectCount, 10);
    const float tops[] = {30, 49, 68, 87};
    for (int c = 0; c < 2; ++c)
        for (int row = 0; row < 4; ++row) {
            const int f = 3 + c * 4 + row;
            const FieldBox &box = d.nameing[f];
            EXPECT_EQ(box.Frame.Place, (Rect{float(40 + 50 * c), tops[row], 50, 21})) << f;
            EXPECT_EQ(box.Place.Left, box.Frame.Place.Left + 3);
            EXPECT_EQ(box.Place.Width, 44);
            EXPECT_EQ(box.Tag, QStringLiteral("Cell_%1").arg(f));
            EXPECT_EQ(box.Tables.TabOrder, f);
            EXPECT_EQ(box.Tables.Page, 1);
            EXPECT_EQ(box.ForeColor, colours.Text);
            EXPECT_EQ(box.Frame.BorderColor, colours.Border);
        }

    // Four columns in 20 units would be 5 wide each; instead the table widens to 48, so each frame
    // is 12.
    Design narrow;
    const FieldTableOutcome widened = CreateFieldTable(narrow, s, Rect{0, 0, 20, 10}, 4, colours);
    EXPECT_EQ(widened.Frame.Width, 48);
    EXPECT_EQ(narrow.nameing[1].Frame.Place.Width, 12);

    // With 1995 fields already present, only 5 cells are added before the count reaches 2000 and
    // LimitReached is set.
    Design full;
    full.nameing[0].Place.Height = 15;
    full.nameing.ObjectCount = 1995;
    const FieldTableOutcome stopped = CreateFieldTable(full, s, Rect{0, 0, 100, 80}, 2, colours);
    EXPECT_TRUE(stopped.LimitReached);
    EXPECT_EQ(stopped.Cells, 5);
    EXPECT_EQ(full.nameing.ObjectCount, 2000);
    EXPECT_EQ(TableColumns(6), 5) << "the entry captioned 5";
}
