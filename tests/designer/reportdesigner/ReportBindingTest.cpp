/*
 * Checks which design objects a report can bind to, as chooser and relink entries, and how
 * AddBoundObject makes a label or picture from an entry and the slider's slot. It also checks how
 * RebindSlot rewrites the selected object's binding for a new slot, and how Relink moves the
 * selected label to another entry. Texts come from reporttest::Texts, so each entry shows the
 * language number it used.
 */
#include "designer/reportdesigner/ReportBinding.h"

#include "ReportTestDesign.h"

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::reportdesigner;
using reporttest::FixedMeasure;
using reporttest::PlaceField;

namespace {

// Flattens the entries to their Text, in order, so whole lists compare at once.
QStringList Texts(const std::vector<BindingEntry> &entries)
{
    QStringList out;
    for (const BindingEntry &e : entries)
        out << e.Text;
    return out;
}

// Only the slot varies between tests; captions are measured by FixedMeasure at 7 pixels a
// character.
AddContext Context(int slot = 0) { return AddContext{slot, -80, 3, FixedMeasure}; }

} // namespace

// Relink lists fields that stand on some page: 1, 3 (all pages) and 12 (page 2), but not 2 (not
// placed) or 4 (deleted page). Combos and checkboxes are listed up to their ObjectCount whatever
// their page, and memo 12 on page 1 is listed too. The chooser puts "Label..." first and pictures
// 0 to 3 last.
TEST(ReportLists, ListPlacedFieldsAndMemosButEveryComboCheckAndPicture)
{
    Design d;
    PlaceField(d, 1, 0, "a");
    PlaceField(d, 2, NotPlaced, "free slot");
    PlaceField(d, 3, AllPages, "all pages");
    PlaceField(d, 4, DeletedPage, "deleted");
    PlaceField(d, 12, 2, "twelve");
    d.cbedit.ObjectCount = 1;
    d.cbedit[1].Tables.Page = NotPlaced;
    d.notes.ObjectCount = 12;
    d.notes[12].Tables.Page = 1;
    d.Checkbox.ObjectCount = 0;
    d.Pixbox.ObjectCount = 3;

    const ReportTexts texts = reporttest::Texts();
    const QStringList expected{"T242 R0",   "T121 F0001", "T121 F0003", "T121 F0012",
                               "T124 C0001", "T123 M012", "T122 K0000"};
    EXPECT_EQ(Texts(RelinkEntries(d, texts)), expected);
    QStringList chooser = QStringList{"Label..."} + expected;
    chooser << "Picture...P000" << "Picture...P001" << "Picture...P002" << "Picture...P003";
    EXPECT_EQ(Texts(ChooserEntries(d, texts)), chooser);

    const Design empty;
    // An empty design still offers the record id, and the chooser still offers its free text
    // entry.
    EXPECT_EQ(Texts(ChooserEntries(empty, texts)), (QStringList{"Label...", "T242 R0"}));
    EXPECT_EQ(Texts(RelinkEntries(empty, texts)), QStringList{"T242 R0"});
}

// The entry's kind decides the label's look. Field 12 with slot 3 gives caption "F12,3", its tag
// in the tooltip, the field's width 120, and its font and alignment. The combo gets 30-8 = 22
// high, and the checkbox shows "x". A free text gets LangText(27), auto-size, no fill, source -1
// and slot 0 although the context says 7.
TEST(ReportBinding, AddedLabelsTakeTheirKindsLookAndTheSlidersSlot)
{
    Design d;
    PlaceField(d, 12, 0, "Amount");
    d.nameing[12].Place = Rect{300, 40, 120, 21};
    d.nameing[12].Font = FontSetting{"Courier", 12, true, false, true, 0};
    d.nameing[12].Alignment = 1;
    d.cbedit.ObjectCount = 2;
    d.cbedit[2].Place = Rect{0, 0, 90, 30};
    d.cbedit[2].Tag = "Colour";
    d.Checkbox.ObjectCount = 0;
    d.Checkbox[0].Tag = "Paid";
    Report r;
    ReportDesk desk;
    const ReportTexts texts = reporttest::Texts();

    const AddOutcome field = AddBoundObject(r, d, desk, {BindKind::Field, 12, "T121 F0012"}, Context(3), texts);
    ASSERT_EQ(field.Label, 0) << "the first label is element 0";
    const ReportLabel &f = r.FLabel[0];
    EXPECT_EQ(f.Caption, "F12,3");
    EXPECT_EQ(f.ToolTipText, "Amount F12,3");
    EXPECT_EQ(f.Place, (Rect{10, 195, 120, 15}));
    EXPECT_EQ(f.Font.Name, "Courier");
    EXPECT_TRUE(f.Font.Underline);
    EXPECT_EQ(f.Alignment, 1);
    EXPECT_TRUE(f.Opaque && f.Visible);
    EXPECT_EQ(r.ReportLabelSource[0], 12);
    EXPECT_EQ(r.ReportLabelSlot[0], 3);
    EXPECT_EQ(desk.ReportEditMode, ModeLabel);

    AddBoundObject(r, d, desk, {BindKind::Combo, 2, ""}, Context(), texts);
    EXPECT_EQ(r.FLabel[1].Caption, "C2,0") << "before the slider moves the slot is 0";
    EXPECT_EQ(r.FLabel[1].Place.Height, 22);
    EXPECT_EQ(r.FLabel[1].Place.Width, 90);

    AddBoundObject(r, d, desk, {BindKind::Check, 0, ""}, Context(5), texts);
    EXPECT_EQ(r.FLabel[2].Caption, "x");
    EXPECT_EQ(r.FLabel[2].ToolTipText, "Paid K0,5");

    AddBoundObject(r, d, desk, {BindKind::RecordId, 0, "T242 R0"}, Context(1), texts);
    EXPECT_EQ(r.FLabel[3].Caption, "R0,1");

    const AddOutcome free = AddBoundObject(r, d, desk, {BindKind::FreeText, -1, "Label..."}, Context(7), texts);
    const ReportLabel &t = r.FLabel[4];
    EXPECT_EQ(t.Caption, "T27");
    EXPECT_EQ(free.EditorText, "T27");
    EXPECT_FALSE(t.Opaque);
    EXPECT_TRUE(t.AutoSize);
    EXPECT_EQ(r.ReportLabelSource[4], -1);
    EXPECT_EQ(r.ReportLabelSlot[4], 0) << "a free text keeps its table's slot";
    EXPECT_EQ(r.ReportLabelCount, 5);
    // Each add selects the label it made, here the fifth.
    EXPECT_EQ(r.ReportSelectedLabel, 4);
}

// Element 0 takes the Pixbox size 64 by 48 and a tooltip of chooser text, " / " and the tag. After
// MaxReportPictureIndex more adds the report holds indices 0 to 200, 201 pictures. The next add
// then returns -1 with TooManyReportPicturesText and changes no count.
TEST(ReportBinding, PicturesStopAt201WithAMessage)
{
    Design d;
    d.Pixbox.ObjectCount = 0;
    d.Pixbox[0].Place = Rect{0, 0, 64, 48};
    d.Pixbox[0].Tag = "Photo";
    Report r;
    ReportDesk desk;
    const AddOutcome first =
        AddBoundObject(r, d, desk, {BindKind::Picture, 0, "Picture...P000"}, Context(2), reporttest::Texts());
    EXPECT_EQ(first.Picture, 0);
    EXPECT_EQ(r.Image3[0].Place, (Rect{10, 195, 64, 48}));
    EXPECT_EQ(r.Image3[0].ToolTipText, "Picture...P000 / Photo");
    EXPECT_EQ(first.WidthText, "64");
    EXPECT_EQ(desk.ReportEditMode, ModePicture);
    for (int i = 1; i <= MaxReportPictureIndex; ++i)
        AddBoundObject(r, d, desk, {BindKind::Picture, 0, ""}, Context(), reporttest::Texts());
    const AddOutcome refused = AddBoundObject(r, d, desk, {BindKind::Picture, 0, ""}, Context(), reporttest::Texts());
    EXPECT_EQ(refused.Picture, -1);
    EXPECT_EQ(refused.Refusal, TooManyReportPicturesText);
    EXPECT_EQ(r.ReportPictureCount, 201);
}

// Labels 0 to 3 are a field, a checkbox, the record id and a free text, and picture 0 is bound to
// Pixbox 7. RebindSlot sets slot 4 on each label, rewrites caption and tooltip by kind, and
// returns the chooser text. For the free text it returns nothing, and its caption stays "T27". The
// picture's tooltip takes PictureFieldName, and in ModeLine nothing is rebound.
TEST(ReportBinding, SlotChangesRewriteTheBindingByTheCaptionsKind)
{
    Design d;
    PlaceField(d, 12, 0, "Amount");
    d.Checkbox.ObjectCount = 1;
    d.Checkbox[1].Tag = "Paid";
    d.Pixbox.ObjectCount = 7;
    d.Pixbox[7].PictureFieldName = "Photo";
    Report r;
    ReportDesk desk;
    const ReportTexts texts = reporttest::Texts();
    AddBoundObject(r, d, desk, {BindKind::Field, 12, ""}, Context(1), texts);
    AddBoundObject(r, d, desk, {BindKind::Check, 1, ""}, Context(1), texts);
    AddBoundObject(r, d, desk, {BindKind::RecordId, 0, "T242 R0"}, Context(1), texts);
    AddBoundObject(r, d, desk, {BindKind::FreeText, -1, ""}, Context(1), texts);
    AddBoundObject(r, d, desk, {BindKind::Picture, 7, "P"}, Context(1), texts);

    desk.ReportEditMode = ModeLabel;
    struct Case {
        int label;
        std::optional<QString> chooser;
        QString caption, tip;
    };
    const Case cases[] = {
        {0, "T121 F12,4", "F12,4", "Amount F12,4"},
        {1, "T122 K1,4", "x", "Paid K1,4"},
        {2, "T242 R0,4", "R0,4", "T242 R0 / "},
        {3, std::nullopt, "T27", "T27"},
    };
    for (const Case &c : cases) {
        r.ReportSelectedLabel = c.label;
        EXPECT_EQ(RebindSlot(r, d, desk, 4, texts), c.chooser) << c.label;
        EXPECT_EQ(r.FLabel[std::size_t(c.label)].Caption, c.caption);
        EXPECT_EQ(r.FLabel[std::size_t(c.label)].ToolTipText, c.tip);
        EXPECT_EQ(r.ReportLabelSlot[std::size_t(c.label)], 4);
    }
    desk.ReportEditMode = ModePicture;
    r.ReportSelectedPicture = 0;
    EXPECT_EQ(RebindSlot(r, d, desk, 12, texts), QString("Picture...P7, 12"));
    EXPECT_EQ(r.Image3[0].ToolTipText, "Photo P7, 12");
    EXPECT_EQ(r.ReportPictureSlot[0], 12);
    desk.ReportEditMode = ModeLine;
    EXPECT_EQ(RebindSlot(r, d, desk, 9, texts), std::nullopt);
}

// The cases run in order on the same labels, so each binding replaces the last. Label 0 (slot 0)
// becomes field 5, and label 1 (slot 2) turns in turn into the checkbox, the record id and memo 7.
// Captions keep the label's slot, the checkbox and record id set source 0, and every relink makes
// the label opaque, even the free text that was not.
TEST(ReportBinding, RelinkingRebindsTheSelectedLabel)
{
    Report r;
    AddReportLabel(r, -1, 0);
    r.FLabel[0].Caption = "free";
    r.FLabel[0].Opaque = false;
    AddReportLabel(r, 3, 2);
    r.FLabel[1].Caption = "F3,2";
    struct Case {
        int label;
        BindingEntry entry;
        QString caption;
        int source;
    };
    const Case cases[] = {
        {0, {BindKind::Field, 5, ""}, "F5, 0", 5},
        {1, {BindKind::Check, 0, ""}, "x", 0},
        {1, {BindKind::RecordId, 0, ""}, "R0, 2", 0},
        {1, {BindKind::Memo, 7, ""}, "M7, 2", 7},
    };
    for (const Case &c : cases) {
        r.ReportSelectedLabel = c.label;
        Relink(r, c.entry);
        EXPECT_EQ(r.FLabel[std::size_t(c.label)].Caption, c.caption);
        EXPECT_EQ(r.ReportLabelSource[std::size_t(c.label)], c.source);
        EXPECT_TRUE(r.FLabel[std::size_t(c.label)].Opaque);
    }
}
