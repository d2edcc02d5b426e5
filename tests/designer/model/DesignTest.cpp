/*
 * Checks a fresh Design and DesignerState: every object table has a fixed size and a starting
 * count per kind, and template sizes are converted from twips into page pixels at the current
 * logical DPI. Further checks cover which built-in entries start placed, the blank mockup's
 * defaults, the mapping from menu-label numbers to mock menu items, access to tables by kind and
 * index, and deep equality of copies. DpiScope lets a single test run at another DPI and still
 * hand 96 on to the rest.
 */
#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include "platform/Units.h"

#include <gtest/gtest.h>

using namespace designer;

namespace {

// The destructor puts back 96 even when an ASSERT leaves the test early, so later tests are not
// left at another DPI.
struct DpiScope {
    explicit DpiScope(double dpi) { platform::SetLogicalDpiForTesting(dpi); }
    ~DpiScope() { platform::SetLogicalDpiForTesting(96); }
};

} // namespace

// Each table covers index 0 through its highest, so its size is highest + 1. A count of -1 is
// where picture, check and square start, while labels start at 5.
TEST(NewDesign, TablesHaveTheFixedSizesAndTheStartingCounts)
{
    Design d;
    struct Row {
        const char *kind;
        int highest;
        int count;
        int size;
    } rows[] = {
        {"field", 2000, 0, d.nameing.Size()},   {"memo", 500, 0, d.notes.Size()},
        {"combo", 2000, 0, d.cbedit.Size()},    {"picture", 500, -1, d.Pixbox.Size()},
        {"check", 2000, -1, d.Checkbox.Size()}, {"label", 5000, 5, d.Title.Size()},
        {"line", 5000, 0, d.LineXY.Size()},     {"square", 5000, -1, d.BOXes.Size()},
        {"script", 2000, 0, d.DivBox.Size()},   {"button", 2000, 0, d.Command1.Size()},
    };
    // Must list the kinds in the same order as rows, since both are walked with one index.
    const int kinds[] = {KindField, KindMemo,   KindCombo, KindPicture, KindCheck,
                         KindLabel, KindLine,   KindSquare, KindScript, KindButton};
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        SCOPED_TRACE(rows[k].kind);
        EXPECT_EQ(rows[k].size, rows[k].highest + 1);
        ASSERT_NE(d.ObjectCount(kinds[k]), nullptr);
        EXPECT_EQ(*d.ObjectCount(kinds[k]), rows[k].count);
    }
    // Kinds without an object table, such as KindArea, have no count.
    EXPECT_EQ(d.ObjectCount(KindArea), nullptr);
    // The tables live on the heap: a design is cheap to make and to move.
    EXPECT_LT(sizeof(Design), 4096u);
}

TEST(NewDesign, TemplatesTakeTheirDesignSizesInPagePixels)
{
    for (double dpi : {96.0, 120.0}) {
        DpiScope scope(dpi);
        // Twips per pixel: 15 at 96 DPI and 12 at 120. A field's 2160 twips become 144 pixels at
        // 96 and 180 at 120.
        const double tpp = 1440.0 / dpi;
        SCOPED_TRACE(dpi);
        Design d;
        const FieldBox &f = d.nameing[0];
        EXPECT_FLOAT_EQ(f.Place.Width, float(2160 / tpp));
        EXPECT_FLOAT_EQ(f.Place.Height, float(225 / tpp));
        EXPECT_EQ(f.MaxLength, 30);
        EXPECT_EQ(f.Font.Name, "Arial");
        EXPECT_FLOAT_EQ(f.Font.Size, 9);
        EXPECT_EQ(f.BackColor, White);
        EXPECT_EQ(f.BorderStyle, 0);
        EXPECT_FLOAT_EQ(f.Frame.Place.Width, float(2265 / tpp));
        EXPECT_FLOAT_EQ(d.notes[0].Place.Width, float(1440 / tpp));
        EXPECT_EQ(d.notes[0].MaxLength, 2000);
        EXPECT_EQ(d.notes[1].MaxLength, 400);
        EXPECT_EQ(d.notes[1].ScrollBars, 3);
        EXPECT_FLOAT_EQ(d.cbedit[0].Place.Width, float(2280 / tpp));
        EXPECT_EQ(d.cbedit[0].Border, 2);
        EXPECT_FLOAT_EQ(d.Pixbox[0].Place.Height, float(675 / tpp));
        EXPECT_EQ(d.Pixbox[0].BorderStyle, 1);
        EXPECT_FALSE(d.Pixbox[0].Stretch);
        EXPECT_FLOAT_EQ(d.Checkbox[0].Place.Width, float(195 / tpp));
        EXPECT_EQ(d.Title[0].Caption, "D");
        EXPECT_FLOAT_EQ(d.LineXY[0].X2, float(3195 / tpp));
        EXPECT_EQ(d.BOXes[0].Shape, 1);
        EXPECT_EQ(d.DivBox[0].ToolTipText, "Included HTML Export...");
        EXPECT_FLOAT_EQ(d.PageWidth, float(76800 / tpp));
        EXPECT_FLOAT_EQ(d.PageHeight, float(61440 / tpp));
        // The navigation strip's size is rescaled by DpiScale: the same
        // pixels at every resolution; its place is not.
        EXPECT_FLOAT_EQ(d.Form.Strip.Width, 257);
        EXPECT_FLOAT_EQ(d.Form.Strip.Height, 32);
        // The strip's left of 4410 twips becomes 294 pixels at 96 DPI and 367.5 at 120.
        EXPECT_FLOAT_EQ(d.Form.Strip.Left, float(4410 / tpp));
    }
}

TEST(NewDesign, OnlyTheNewRecordButtonIsPlaced)
{
    Design d;
    // Every label from 0 through RecordNumberLabel starts unplaced and hidden, whatever its
    // caption.
    for (int i = 0; i <= RecordNumberLabel; ++i) {
        EXPECT_EQ(d.Title[i].Tables.Page, NotPlaced) << i;
        EXPECT_FALSE(d.Title[i].Visible) << i;
    }
    EXPECT_EQ(d.Title[HelpBarLabel].Caption, "Help Text Displays Here");
    EXPECT_EQ(d.Title[DateStampLabel].Caption, "Date");
    EXPECT_EQ(d.Title[RecordNumberLabel].Caption, "0000000001");
    EXPECT_EQ(d.notes[DocumentBoxMemo].Tables.Page, NotPlaced);
    EXPECT_EQ(d.LineXY[0].Tables.Page, NotPlaced);
    EXPECT_EQ(d.nameing[0].Tables.Page, NotPlaced);
    EXPECT_EQ(d.nameing[2000].Tables.Page, NotPlaced);

    const Button &b = d.Command1[0];
    // Page index 0 is shown to the user as page 1.
    EXPECT_EQ(b.Tables.Page, 0) << "the New Record button stands on page 1";
    EXPECT_TRUE(b.Visible);
    EXPECT_EQ(b.Tag, "<>");
    EXPECT_EQ(b.Caption, "&New Record");
    // The button shares its caption with the mock menu's Deletemarkrec item.
    EXPECT_EQ(b.Caption, d.Form.Menus.Deletemarkrec.Caption);
    EXPECT_EQ(b.Tag, "<>");
    EXPECT_TRUE(b.Font.Bold);
}

TEST(NewDesign, MockupStartsBlank)
{
    Design d;
    EXPECT_EQ(d.Form.Caption, "Blank");
    EXPECT_EQ(d.Form.PageCaption[0], "Page 1");
    EXPECT_EQ(d.Form.PageCaption[4], "Page 5");
    EXPECT_EQ(d.BackgroundMode, 3);
    for (Colour c : d.PageBackColor)
        EXPECT_EQ(c, DefaultPageColour);
    EXPECT_TRUE(d.Form.ToolbarVisible);
    EXPECT_TRUE(d.Form.Strip.Visible);
    const MockMenus &m = d.Form.Menus;
    EXPECT_FALSE(m.newview.Visible);
    EXPECT_FALSE(m.DeleteRecord.Visible);
    EXPECT_FALSE(m.ViewDoc.Visible);
    EXPECT_TRUE(m.ViewDocName[0].Visible);
    EXPECT_FALSE(m.ViewDocName[1].Visible);
    EXPECT_FALSE(m.Opt[9].Visible);
    EXPECT_EQ(m.Opt[3].Caption, "Optional Program");
    ASSERT_EQ(m.PrintReport.size(), 1u);
    EXPECT_EQ(m.PrintReport[0].Caption, "");
}

// Targets 1 to 26 name fixed items. 18 picks Opt by index and 21 picks PrintReport by index, and
// 27 to 36 pick ViewDocName 0 to 9.
TEST(MenuLabels, EveryNumberNamesItsItem)
{
    MockMenus m;
    const struct {
        int target;
        const char *caption;
    } rows[] = {
        {1, "&Open.."},        {2, "Create..."},      {3, "&Print..."},    {4, "E&xit"},
        {5, "&Copy All..."},   {6, "C&lear Record"},  {7, "&New Record"},  {8, "Find..."},
        {9, "Sort A-Z..."},    {10, "Calculator"},    {11, "Help"},        {12, "&About"},
        {13, "Export..."},     {14, "Copy..."},       {15, "Paste"},       {16, "Cut"},
        {17, "Sort Z-A..."},   {19, "New View"},      {20, "Import..."},   {22, "&Delete Record"},
        {23, "Replace..."},    {24, "Sort Old-New"},  {25, "Statistics"},  {26, "Index"},
    };
    for (const auto &row : rows) {
        MenuItem *item = MenuLabelItem(m, row.target, 0);
        ASSERT_NE(item, nullptr) << row.target;
        EXPECT_EQ(item->Caption, row.caption) << row.target;
    }
    EXPECT_EQ(MenuLabelItem(m, 18, 3), &m.Opt[3]);
    EXPECT_EQ(MenuLabelItem(m, 21, 0), &m.PrintReport[0]);
    EXPECT_EQ(MenuLabelItem(m, 27, 0), &m.ViewDocName[0]);
    EXPECT_EQ(MenuLabelItem(m, 36, 0), &m.ViewDocName[9]);
    // Out of range means null: targets 0 and 37, Opt indexes 10 and -1, and PrintReport index 1
    // when it has one entry.
    for (auto [target, index] : {std::pair{0, 0}, {37, 0}, {18, 10}, {18, -1}, {21, 1}})
        EXPECT_EQ(MenuLabelItem(m, target, index), nullptr) << target << " " << index;
    // FindenLabel gives the target number of the matching item: 8 "Find...", 9 "Sort A-Z...", 17
    // "Sort Z-A..." and 24 "Sort Old-New". For 2 it gives 0, which names no item.
    EXPECT_EQ(FindenLabel(0), 8);
    EXPECT_EQ(FindenLabel(3), 9);
    EXPECT_EQ(FindenLabel(4), 17);
    EXPECT_EQ(FindenLabel(5), 24);
    EXPECT_EQ(FindenLabel(2), 0);
}

// Tables gives null outside 0 through the table's highest index (label 5000 and memo 500 are the
// highest) and for a kind with no table, such as KindToolbarStrip.
TEST(DesignTables, ReachedByKindAndIndexWithinTheTableOnly)
{
    Design d;
    d.cbedit[7].Tables.Page = 3;
    ASSERT_NE(d.Tables(KindCombo, 7), nullptr);
    EXPECT_EQ(d.Tables(KindCombo, 7)->Page, 3);
    EXPECT_NE(d.Tables(KindLabel, 5000), nullptr);
    EXPECT_EQ(d.Tables(KindLabel, 5001), nullptr);
    EXPECT_EQ(d.Tables(KindMemo, 501), nullptr);
    EXPECT_EQ(d.Tables(KindField, -1), nullptr);
    EXPECT_EQ(d.Tables(KindToolbarStrip, 0), nullptr);
}

// Equality reaches every entry, such as label 4000, and the mock menus too.
TEST(DesignTables, CopiesCompareEqualUntilOneValueDiffers)
{
    Design a;
    Design b = a;
    EXPECT_TRUE(a == b);
    b.Title[4000].Caption = QStringLiteral("x");
    EXPECT_FALSE(a == b);
    b = a;
    b.Form.Menus.Opt[2].Visible = true;
    EXPECT_FALSE(a == b);
}

TEST(DesignerStateTest, StartsWithNoToolOnPageOneAndNamesGroupArrays)
{
    DesignerState s;
    EXPECT_EQ(s.CurrentTool, ToolNone);
    EXPECT_EQ(s.CurrentPage, 0);
    EXPECT_FALSE(s.DesignModified);
    EXPECT_TRUE(s.SelectionGroup.empty());
    // SelectedIndex returns a reference into SelectedIndexes; KindButton's slot is 20.
    s.SelectedIndex(KindButton) = 4;
    EXPECT_EQ(s.SelectedIndexes[20], 4);
    // GroupArrayName spells each enumerator as its own name.
    EXPECT_EQ(GroupArrayName(GroupArray::FieldShape), "FieldShape");
    EXPECT_EQ(GroupArrayName(GroupArray::Boxedit), "Boxedit");
}
