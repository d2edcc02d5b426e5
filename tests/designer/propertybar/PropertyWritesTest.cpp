/*
 * Exercises the write functions behind the property bar directly on a Design and a DesignerState,
 * with no widgets involved. Each function takes the current selection, either one object by kind
 * and index or an area's group of members. It writes only to kinds that carry the property and
 * returns a BarChange, whose Changed says whether anything was stored and whose BoxText, where
 * present, is the text the box should show instead. Most tests are tables run by RunCases, which
 * starts each case from a fresh LayoutDesign.
 */
#include "LayoutFixtures.h"

#include "designer/propertybar/FontBoxes.h"
#include "designer/propertybar/FrameBorder.h"
#include "designer/propertybar/MoveToPage.h"
#include "designer/propertybar/NameBoxes.h"
#include "designer/propertybar/ObjectFlags.h"

#include <functional>

#include <gtest/gtest.h>

using namespace designer;
using layouttest::LayoutDesign;
using layouttest::Selecting;

namespace {

// Builds an area selection. Each GroupMember names an array and an index, and page becomes
// CurrentPage for writes that depend on it.
DesignerState Area(std::vector<GroupMember> members, int page = 0)
{
    DesignerState s;
    s.SelectedKind = KindArea;
    s.SelectionGroup = std::move(members);
    s.CurrentPage = page;
    return s;
}

// One case of a table: a selection, what the control is given, and what
// the design shows afterwards.
template <typename Apply>
struct WriteCase {
    // Label for SCOPED_TRACE, so a failing case is reported by name.
    const char *what;
    DesignerState state;
    Apply apply;
    std::function<void(const Design &)> check;
    // The expected BarChange::Changed for the case.
    bool changed;
};

template <typename Apply>
void RunCases(std::initializer_list<WriteCase<Apply>> cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh design per case keeps one case's writes from reaching the next.
        Design d = LayoutDesign();
        const BarChange change = c.apply(d, c.state);
        c.check(d);
        EXPECT_EQ(change.Changed, c.changed);
    }
}

using Write = std::function<BarChange(Design &, const DesignerState &)>;

Write Flag(FlagButton button, int pressed)
{
    // Captures button and pressed by value, so the Write stays valid after Flag returns.
    return [=](Design &d, const DesignerState &s) { return SetObjectFlag(d, s, button, pressed); };
}

// Compares the whole design against a fresh layout, so it also catches writes to objects the case
// never names.
const auto Unchanged = [](const Design &d) { EXPECT_EQ(d, LayoutDesign()); };

} // namespace

TEST(ObjectFlags, EachButtonStoresItsStateInTheKindsThatHaveItsTable)
{
    // Kinds without the button's table return false and leave the design untouched. In an area,
    // only members that carry the flag take it, and all those that do get the same value.
    RunCases<Write>({
        {"print on a script", Selecting(KindScript, 1), Flag(FlagButton::Printon, 1), Unchanged, false},
        {"print on a button", Selecting(KindButton, 1), Flag(FlagButton::Printon, 1), Unchanged, false},
        {"print on a line", Selecting(KindLine, 1), Flag(FlagButton::Printon, 1),
         [](const Design &d) { EXPECT_EQ(d.LineXY[1].Tables.Print, 1); }, true},
        {"lock on a check box", Selecting(KindCheck, 0), Flag(FlagButton::LockEnabled, 1),
         [](const Design &d) { EXPECT_EQ(d.Checkbox[0].Tables.Lock, 1); }, true},
        {"chart is no table of memo boxes", Selecting(KindMemo, 2), Flag(FlagButton::NoChart, 1), Unchanged, false},
        {"no search on a combo box", Selecting(KindCombo, 3), Flag(FlagButton::NOsearch, 1),
         [](const Design &d) { EXPECT_EQ(d.cbedit[3].Tables.NoSearch, 1); }, true},
        {"nothing selected", Selecting(KindNone, 0), Flag(FlagButton::Printon, 1), Unchanged, false},
        {"an area of labels and lines takes print", Area({{GroupArray::Title, 6}, {GroupArray::LineXY, 1}}),
         Flag(FlagButton::Printon, 1),
         [](const Design &d) {
             EXPECT_EQ(d.Title[6].Tables.Print, 1);
             EXPECT_EQ(d.LineXY[1].Tables.Print, 1);
         },
         true},
        {"an area of labels and lines has no search flag", Area({{GroupArray::Title, 6}, {GroupArray::LineXY, 1}}),
         Flag(FlagButton::NOsearch, 1), Unchanged, false},
        {"an area's frames and handles are passed over", Area({{GroupArray::FieldShape, 1}, {GroupArray::Boxedit, 1}}),
         Flag(FlagButton::Printon, 1), Unchanged, false},
        {"an empty area", Area({}), Flag(FlagButton::LockEnabled, 1), Unchanged, false},
        {"an area gets one common state", Area({{GroupArray::nameing, 1}, {GroupArray::cbedit, 3}, {GroupArray::Checkbox, 0}}),
         Flag(FlagButton::NoChart, 1),
         [](const Design &d) {
             EXPECT_EQ(d.nameing[1].Tables.Chart, 1);
             EXPECT_EQ(d.cbedit[3].Tables.Chart, 1);
             EXPECT_EQ(d.Checkbox[0].Tables.Chart, 1);
         },
         true},
    });
}

TEST(ObjectFlags, ARaisedButtonStoresZero)
{
    Design d = LayoutDesign();
    d.cbedit[3].Tables.Lock = 1;
    // A raised button writes 0 over a stored 1, and that counts as a change.
    EXPECT_TRUE(SetObjectFlag(d, Selecting(KindCombo, 3), FlagButton::LockEnabled, 0).Changed);
    EXPECT_EQ(d.cbedit[3].Tables.Lock, 0);
}

TEST(ObjectFlags, AllPagesSwapsEachObjectsOwnEntry)
{
    Design d = LayoutDesign();
    DesignerState s = Selecting(KindSquare, 1);
    s.CurrentPage = 2;
    d.BOXes[1].Tables.Page = AllPages;
    // A single object swaps between AllPages and the current page: AllPages becomes 2, and 2
    // becomes AllPages again.
    ToggleAllPages(d, s);
    EXPECT_EQ(d.BOXes[1].Tables.Page, 2);
    ToggleAllPages(d, s);
    EXPECT_EQ(d.BOXes[1].Tables.Page, AllPages);

    // Each member swaps its own state; buttons and scripts take part.
    d.nameing[1].Tables.Page = AllPages;
    d.Title[6].Tables.Page = 0;
    d.Command1[1].Tables.Page = 0;
    d.DivBox[1].Tables.Page = 2;
    const DesignerState area = Area({{GroupArray::FieldShape, 1}, {GroupArray::nameing, 1}, {GroupArray::Title, 6},
                                     {GroupArray::Command1, 1}, {GroupArray::DivBox, 1}},
                                    2);
    // Each member swaps on its own state. The AllPages field goes to 2, while members on 0 or on 2
    // go to AllPages, even one already on the current page.
    EXPECT_TRUE(ToggleAllPages(d, area).Changed);
    EXPECT_EQ(d.nameing[1].Tables.Page, 2);
    EXPECT_EQ(d.Title[6].Tables.Page, AllPages);
    EXPECT_EQ(d.Command1[1].Tables.Page, AllPages);
    EXPECT_EQ(d.DivBox[1].Tables.Page, AllPages);

    // An empty area swaps nothing and reports no change.
    EXPECT_FALSE(ToggleAllPages(d, Area({}, 2)).Changed);
}

TEST(NameBoxes, FiltersOfTypedAndPastedText)
{
    EXPECT_EQ(NameBoxText(QStringLiteral("Last name, first")), QStringLiteral("Last_name_first"));
    EXPECT_EQ(NameBoxText(QStringLiteral("a~b,")), QStringLiteral("a_b"));
    // Only digits survive, so letters, signs, dots and spaces all fall away.
    EXPECT_EQ(DigitBoxText(QStringLiteral("1a2-3.4 5")), QStringLiteral("12345"));
}

TEST(NameBoxes, NameLengthAndTabByKind)
{
    auto name = [](const char *text) {
        return Write([=](Design &d, const DesignerState &s) { return ApplyName(d, s, QString::fromLatin1(text)); });
    };
    auto tab = [](const char *text) {
        return Write([=](Design &d, const DesignerState &s) { return ApplyTabNumber(d, s, QString::fromLatin1(text)); });
    };
    // Names reach field, memo and check boxes, and never labels, whether alone or in an area. A
    // tab number is read as a number, so "0007" stores 7. Empty text and area selections store no
    // tab number.
    RunCases<Write>({
        {"a field's name", Selecting(KindField, 1), name("Total"),
         [](const Design &d) { EXPECT_EQ(d.nameing[1].Tag, QStringLiteral("Total")); }, true},
        {"a check box's name", Selecting(KindCheck, 0), name("Done"),
         [](const Design &d) { EXPECT_EQ(d.Checkbox[0].Tag, QStringLiteral("Done")); }, true},
        {"a label has no name here", Selecting(KindLabel, 6), name("Total"), Unchanged, false},
        {"an area names its boxes and leaves the label",
         Area({{GroupArray::nameing, 1}, {GroupArray::notes, 2}, {GroupArray::Title, 6}}), name("Total"),
         [](const Design &d) {
             EXPECT_EQ(d.nameing[1].Tag, QStringLiteral("Total"));
             EXPECT_EQ(d.notes[2].Tag, QStringLiteral("Total"));
             EXPECT_EQ(d.Title[6].Tag, QString());
         },
         true},
        {"tab 0007", Selecting(KindMemo, 2), tab("0007"),
         [](const Design &d) { EXPECT_EQ(d.notes[2].Tables.TabOrder, 7); }, true},
        {"tab emptied", Selecting(KindCheck, 0), tab(""), Unchanged, false},
        {"an area takes no tab number", Area({{GroupArray::nameing, 1}}), tab("3"), Unchanged, false},
    });
}

TEST(NameBoxes, LengthsStayWithinEachKindsLimit)
{
    // shown is the BoxText the write hands back when it had to alter the text, and nullopt when
    // the typed text stands.
    struct Case {
        const char *what;
        DesignerState state;
        const char *text;
        int field, memo, combo;
        std::optional<QString> shown;
    };
    const Design base = LayoutDesign();
    // The layout's own limits, expected for every kind a case does not reach.
    const int f = base.nameing[1].MaxLength, m = base.notes[2].MaxLength, c = base.cbedit[3].MaxLength;
    // The limits are 300 for fields, 60000 for memos and 300 for combos. Above a limit the box is
    // corrected; exactly at it, nothing is shown. Empty text stores 0. In an area each member is
    // held to its own kind's limit, and no corrected text is returned.
    const Case cases[] = {
        {"field 500", Selecting(KindField, 1), "500", 300, m, c, QStringLiteral("300")},
        {"field 300", Selecting(KindField, 1), "300", 300, m, c, std::nullopt},
        {"field emptied", Selecting(KindField, 1), "", 0, m, c, std::nullopt},
        {"memo 70000", Selecting(KindMemo, 2), "70000", f, 60000, c, QStringLiteral("60000")},
        {"combo 400", Selecting(KindCombo, 3), "400", f, m, 300, QStringLiteral("300")},
        {"combo 250", Selecting(KindCombo, 3), "250", f, m, 250, std::nullopt},
        {"a check box has none", Selecting(KindCheck, 0), "20", f, m, c, std::nullopt},
        {"an area, each within its kind",
         Area({{GroupArray::nameing, 1}, {GroupArray::notes, 2}, {GroupArray::cbedit, 3}}), "99999", 300, 60000, 300,
         std::nullopt},
        {"an area below the limits", Area({{GroupArray::nameing, 1}, {GroupArray::notes, 2}}), "120", 120, 120, c,
         std::nullopt},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Design d = LayoutDesign();
        const BarChange change = ApplyLength(d, k.state, QString::fromLatin1(k.text));
        EXPECT_EQ(d.nameing[1].MaxLength, k.field);
        EXPECT_EQ(d.notes[2].MaxLength, k.memo);
        EXPECT_EQ(d.cbedit[3].MaxLength, k.combo);
        EXPECT_EQ(change.BoxText, k.shown);
    }
}

TEST(FontBoxes, NameAndStylesByKind)
{
    auto font = [](const char *name) {
        // The character set 2 passed here is stored with the name, as the field case checks.
        return Write([=](Design &d, const DesignerState &s) { return ApplyFontName(d, s, QString::fromLatin1(name), 2); });
    };
    auto style = [](FontStyle st, bool on) {
        return Write([=](Design &d, const DesignerState &s) { return ApplyFontStyle(d, s, st, on); });
    };
    // Font names reach labels, buttons, fields, memos and combos, but not lines or pictures.
    // Underline is refused for a single memo box yet reaches memo and combo boxes in an area.
    // Writing a style that is already set reports no change.
    RunCases<Write>({
        {"a field's font with the character set", Selecting(KindField, 1), font("Courier"),
         [](const Design &d) {
             EXPECT_EQ(d.nameing[1].Font.Name, QStringLiteral("Courier"));
             EXPECT_EQ(d.nameing[1].Font.CharSet, 2);
         },
         true},
        {"a combo's font", Selecting(KindCombo, 3), font("Courier"),
         [](const Design &d) { EXPECT_EQ(d.cbedit[3].Font.CharSet, 2); }, true},
        {"a line has no font", Selecting(KindLine, 1), font("Courier"), Unchanged, false},
        {"an area's fonts, buttons included, pictures not",
         Area({{GroupArray::Title, 6}, {GroupArray::Command1, 1}, {GroupArray::Pixbox, 0}, {GroupArray::notes, 2}}),
         font("Courier"),
         [](const Design &d) {
             EXPECT_EQ(d.Title[6].Font.Name, QStringLiteral("Courier"));
             EXPECT_EQ(d.Command1[1].Font.Name, QStringLiteral("Courier"));
             EXPECT_EQ(d.notes[2].Font.Name, QStringLiteral("Courier"));
         },
         true},
        {"bold on an area of a label and a field", Area({{GroupArray::Title, 6}, {GroupArray::nameing, 1}}),
         style(FontStyle::Bold, true),
         [](const Design &d) {
             EXPECT_TRUE(d.Title[6].Font.Bold);
             EXPECT_TRUE(d.nameing[1].Font.Bold);
         },
         true},
        {"italic on a memo box", Selecting(KindMemo, 2), style(FontStyle::Italic, true),
         [](const Design &d) { EXPECT_TRUE(d.notes[2].Font.Italic); }, true},
        {"underline on a single field box", Selecting(KindField, 1), style(FontStyle::Underline, true),
         [](const Design &d) { EXPECT_TRUE(d.nameing[1].Font.Underline); }, true},
        {"no underline for a single memo box", Selecting(KindMemo, 2), style(FontStyle::Underline, true), Unchanged,
         false},
        {"underline in an area reaches memo and combo boxes", Area({{GroupArray::notes, 2}, {GroupArray::cbedit, 3}}),
         style(FontStyle::Underline, true),
         [](const Design &d) {
             EXPECT_TRUE(d.notes[2].Font.Underline);
             EXPECT_TRUE(d.cbedit[3].Font.Underline);
         },
         true},
        {"bold on a picture", Selecting(KindPicture, 0), style(FontStyle::Bold, true), Unchanged, false},
        {"the same state again changes nothing", Selecting(KindField, 1), style(FontStyle::Bold, false), Unchanged,
         false},
    });
}

TEST(FontBoxes, SizesFitFieldAndComboFrames)
{
    // The combo height stub answers 30 for any size, so every combo case expects a height of 30.
    const ComboHeight comboHeight = [](int) { return 30.f; };
    auto size = [&](Design &d, const DesignerState &s, const char *text) {
        return ApplyFontSize(d, s, QString::fromLatin1(text), comboHeight);
    };
    Design d = LayoutDesign();
    // Sizes below 2 and empty text return no result at all, and the design stays as it was.
    EXPECT_FALSE(size(d, Selecting(KindField, 1), "1"));
    EXPECT_FALSE(size(d, Selecting(KindField, 1), ""));
    EXPECT_EQ(d, LayoutDesign());

    // 250 is cut to 200, and "200" comes back for the box.
    const auto big = size(d, Selecting(KindMemo, 2), "250");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->BoxText, QStringLiteral("200"));
    EXPECT_EQ(d.notes[2].Font.Size, 200);

    // A field at size 12 is 12 high, its frame 18 high and 6 wider.
    ASSERT_TRUE(size(d, Selecting(KindField, 1), "12"));
    EXPECT_EQ(d.nameing[1].Font.Size, 12);
    EXPECT_EQ(d.nameing[1].Place.Height, 12);
    EXPECT_EQ(d.nameing[1].Frame.Place.Height, 18);
    EXPECT_EQ(d.nameing[1].Frame.Place.Width, d.nameing[1].Place.Width + 6);

    // A combo's frame follows by its style, from where it stood.
    for (auto [style, margin] : {std::pair{3, 2}, std::pair{7, 6}}) {
        d = LayoutDesign();
        d.cbedit[3].Frame.BorderStyle = style;
        ASSERT_TRUE(size(d, Selecting(KindCombo, 3), "14"));
        const ComboBox &c = d.cbedit[3];
        EXPECT_EQ(c.Place.Height, 30);
        EXPECT_EQ(c.Frame.Place, (Rect{50, 150, c.Place.Width + margin, 30.f + margin})) << style;
    }

    // In an area a field box still fits its frame; a combo's frame stays.
    d = LayoutDesign();
    // The field's frame becomes 9+6 = 15 high. The combo takes height 30, but its frame keeps its
    // layout place, and the picture member is passed over.
    ASSERT_TRUE(size(d, Area({{GroupArray::nameing, 1}, {GroupArray::cbedit, 3}, {GroupArray::Pixbox, 0}}), "9"));
    EXPECT_EQ(d.nameing[1].Frame.Place.Height, 15);
    EXPECT_EQ(d.cbedit[3].Place.Height, 30);
    EXPECT_EQ(d.cbedit[3].Frame.Place, LayoutDesign().cbedit[3].Frame.Place);

    d = LayoutDesign();
    // Unlike a too-small size, a kind without a font still returns a result, one whose Changed is
    // false.
    const auto none = size(d, Selecting(KindSquare, 1), "14");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->Changed);
}

TEST(FrameBorder, AlignmentOfFieldBoxesAndLabels)
{
    auto align = [](int code) {
        return Write([=](Design &d, const DesignerState &s) { return ApplyAlignment(d, s, code); });
    };
    // Alignment reaches field boxes and labels only. Memo boxes, combo boxes and buttons refuse
    // it.
    RunCases<Write>({
        {"right on a field", Selecting(KindField, 1), align(1),
         [](const Design &d) { EXPECT_EQ(d.nameing[1].Alignment, 1); }, true},
        {"centre on an area of a label and a field", Area({{GroupArray::Title, 6}, {GroupArray::nameing, 1}}), align(2),
         [](const Design &d) {
             EXPECT_EQ(d.Title[6].Alignment, 2);
             EXPECT_EQ(d.nameing[1].Alignment, 2);
         },
         true},
        {"a memo box", Selecting(KindMemo, 2), align(2), Unchanged, false},
        {"a combo box", Selecting(KindCombo, 3), align(2), Unchanged, false},
        {"a button", Selecting(KindButton, 1), align(2), Unchanged, false},
    });
}

TEST(FrameBorder, FramesTakeTheStyleAndStandByIt)
{
    auto border = [](int style) {
        // Every case passes 15 as the last argument.
        return Write([=](Design &d, const DesignerState &s) { return ApplyBorder(d, s, style, 15); });
    };
    // The border style sets the frame rectangle around the box. The first memo case expects no
    // change because its frame already has this rectangle.
    RunCases<Write>({
        {"memo 1", Selecting(KindMemo, 2), border(1),
         [](const Design &d) {
             EXPECT_EQ(d.notes[2].Frame.BorderStyle, 1);
             EXPECT_EQ(d.notes[2].Frame.Place, (Rect{50, 100, 104, 62}));
         },
         false},
        {"memo 6", Selecting(KindMemo, 2), border(6),
         [](const Design &d) { EXPECT_EQ(d.notes[2].Frame.Place, (Rect{51, 99, 104, 64})); }, true},
        {"memo 9", Selecting(KindMemo, 2), border(9),
         [](const Design &d) { EXPECT_EQ(d.notes[2].Frame.Place, (Rect{50, 98, 106, 66})); }, true},
        {"combo 6: a 3-pixel margin", Selecting(KindCombo, 3), border(6),
         [](const Design &d) { EXPECT_EQ(d.cbedit[3].Frame.Place, (Rect{48, 148, 104, 27})); }, true},
        {"combo 5: a 1-pixel margin", Selecting(KindCombo, 3), border(5),
         [](const Design &d) { EXPECT_EQ(d.cbedit[3].Frame.Place, (Rect{50, 150, 100, 23})); }, true},
        {"field 1 at 9 points: 12 high in a frame 6 larger", Selecting(KindField, 1),
         [](Design &d, const DesignerState &s) {
             d.nameing[1].Font.Size = 9;
             return ApplyBorder(d, s, 1, 15);
         },
         [](const Design &d) {
             EXPECT_EQ(d.nameing[1].Place.Height, 12);
             EXPECT_EQ(d.nameing[1].Frame.Place, (Rect{50, 50, 106, 18}));
         },
         true},
        {"0 hides the frame and keeps the box", Selecting(KindField, 1), border(0),
         [](const Design &d) {
             EXPECT_EQ(d.nameing[1].Frame.BorderStyle, 0);
             EXPECT_EQ(d.nameing[1].Place, LayoutDesign().nameing[1].Place);
             EXPECT_EQ(d.nameing[1].Frame.Place, LayoutDesign().nameing[1].Frame.Place);
         },
         true},
        {"an area: each frame around its own box",
         Area({{GroupArray::notes, 2}, {GroupArray::cbedit, 3}, {GroupArray::Title, 6}, {GroupArray::NoteShape, 2}}),
         border(7),
         [](const Design &d) {
             EXPECT_EQ(d.notes[2].Frame.Place, (Rect{50, 98, 106, 66}));
             EXPECT_EQ(d.cbedit[3].Frame.Place, (Rect{48, 148, 104, 27}));
             EXPECT_EQ(d.cbedit[3].Frame.BorderStyle, 7);
         },
         true},
        {"a picture has no frame", Selecting(KindPicture, 0), border(4), Unchanged, false},
    });
}

TEST(MoveToPage, TheSelectionOrEachMemberGoesToThePage)
{
    auto move = [](int page, bool areaRuns = true) {
        // areaRuns is passed through to MoveToPage. The area case with it false expects nothing to
        // move.
        return Write([=](Design &d, const DesignerState &s) { return MoveToPage(d, s, page, areaRuns); });
    };
    // Pages count from 0, so page index 2 is the case's "page 3". A single selection moves even a
    // script, and an area moves each member that has a page.
    RunCases<Write>({
        {"a field to page 3", Selecting(KindField, 1), move(2),
         [](const Design &d) { EXPECT_EQ(d.nameing[1].Tables.Page, 2); }, true},
        {"a script too", Selecting(KindScript, 1), move(0),
         [](const Design &d) { EXPECT_EQ(d.DivBox[1].Tables.Page, 0); }, true},
        {"nothing selected", Selecting(KindNone, 0), move(1), Unchanged, false},
        {"an area of fields, a combo, a line, a label and a button",
         Area({{GroupArray::FieldShape, 1}, {GroupArray::nameing, 1}, {GroupArray::cbedit, 3}, {GroupArray::LineXY, 1},
               {GroupArray::Title, 6}, {GroupArray::Command1, 1}}),
         move(4),
         [](const Design &d) {
             for (int page : {d.nameing[1].Tables.Page, d.cbedit[3].Tables.Page, d.LineXY[1].Tables.Page,
                              d.Title[6].Tables.Page, d.Command1[1].Tables.Page})
                 EXPECT_EQ(page, 4);
         },
         true},
        {"an area mode without a frame yet", Area({{GroupArray::nameing, 1}}), move(4, false), Unchanged, false},
    });
    Design d = LayoutDesign();
    d.Pixbox[0].Tables.Page = AllPages;
    // A single picture leaves AllPages for page 1 even with areaRuns false, because that flag only
    // stops area moves.
    MoveToPage(d, Selecting(KindPicture, 0), 1, false);
    EXPECT_EQ(d.Pixbox[0].Tables.Page, 1);
}
