/*
 * Checks the special-object placers. The clock, date, date stamp and record-number labels each
 * fill a fixed label slot on the current page and leave the label tool following the pointer. The
 * help bar toggles on page 0 with no tool left active. The document box fills a fixed memo slot
 * with a set size, tag, length and tab order. Every case builds its own Design and DesignerState,
 * so no slot carries over from an earlier placement.
 */
#include "designer/objecttools/AddTools.h"
#include "designer/objecttools/SpecialObjects.h"

#include <gtest/gtest.h>

using namespace designer;

TEST(SpecialLabels, PlacedOnTheCurrentPageAndFollowThePointer)
{
    // One placer bound to the label slot it fills and the caption it must leave there. A null
    // caption means the slot keeps whatever caption it started with.
    struct Case {
        const char *what;
        std::function<void(Design &, DesignerState &)> place;
        int slot;
        QString caption;
    };
    const Case cases[] = {
        {"clock", [](Design &d, DesignerState &s) { PlaceClock(d, s); }, ClockLabel, QString()},
        {"date in the short form",
         [](Design &d, DesignerState &s) { PlaceDate(d, s, 5, QStringLiteral("13/12/2026")); }, DateLabel,
         QStringLiteral("13/12/2026")},
        {"date stamp", [](Design &d, DesignerState &s) { PlaceDateStamp(d, s, 2, QStringLiteral("13-12-2026")); },
         DateStampLabel, QStringLiteral("13-12-2026")},
        {"record number", [](Design &d, DesignerState &s) { PlaceRecordNumber(d, s); }, RecordNumberLabel,
         QStringLiteral("0000000001")},
    };
    for (const Case &c : cases) {
        Design d;
        DesignerState s;
        s.CurrentPage = 2;
        s.SelectedKind = KindArea;
        // Read before placing, so the clock case, whose caption is null, can check that placing
        // left the slot's caption as it was.
        const QString before = d.Title[c.slot].Caption;
        c.place(d, s);
        EXPECT_EQ(s.CurrentTool, ToolLabel) << c.what;
        EXPECT_EQ(s.SelectedIndex(KindLabel), c.slot) << c.what;
        EXPECT_EQ(d.Title[c.slot].Tables.Page, 2) << c.what;
        EXPECT_TRUE(d.Title[c.slot].Visible) << c.what;
        // isNull, not isEmpty, chooses the branch: only the clock case is built with QString(), so
        // every other case compares against its given text.
        EXPECT_EQ(d.Title[c.slot].Caption, c.caption.isNull() ? before : c.caption) << c.what;
        EXPECT_EQ(s.SelectedKind, KindArea) << "an area selection is not ended";
        // None of these placers sets the modified flag on its own.
        EXPECT_FALSE(s.DesignModified);
    }
    // A shared design checks that each style argument is stored in the settings. Two date-stamp
    // calls, style 0 and then 2, leave 2, so the last call wins.
    Design d;
    DesignerState s;
    PlaceDate(d, s, 5, QStringLiteral("x"));
    EXPECT_EQ(d.Settings.DateObjectStyle, 5);
    PlaceDateStamp(d, s, 0, QStringLiteral("a"));
    PlaceDateStamp(d, s, 2, QStringLiteral("b"));
    EXPECT_EQ(d.Settings.DateStampStyle, 2);
    PlaceRecordNumber(d, s);
    // The record number label is given a 12-point font by its placer.
    EXPECT_EQ(d.Title[RecordNumberLabel].Font.Size, 12);
}

TEST(SpecialLabels, HelpBarTogglesWithItsTick)
{
    Design d;
    DesignerState s;
    s.CurrentPage = 3;
    // The return value is the bar's new state: a tick of false places it and returns true. It
    // lands on page 0 even though page 3 is current.
    EXPECT_TRUE(ToggleHelpBar(d, s, false, QStringLiteral("Help Bar")));
    EXPECT_EQ(d.Title[HelpBarLabel].Tables.Page, 0);
    EXPECT_TRUE(d.Title[HelpBarLabel].Visible);
    EXPECT_EQ(d.Title[HelpBarLabel].Caption, QStringLiteral("Help Bar"));
    EXPECT_EQ(s.CurrentTool, ToolNone) << "the help bar does not follow the pointer";
    // With the tick set, the same call removes the bar: its page becomes NotPlaced, it is hidden,
    // and the call returns false.
    EXPECT_FALSE(ToggleHelpBar(d, s, true, QStringLiteral("Help Bar")));
    EXPECT_EQ(d.Title[HelpBarLabel].Tables.Page, NotPlaced);
    EXPECT_FALSE(d.Title[HelpBarLabel].Visible);
}

TEST(DocumentBox, SizedNamedNumberedAndLong)
{
    Design d;
    DesignerState s;
    s.CurrentPage = 1;
    PlaceDocumentBox(d, s);
    // DocumentBoxMemo is a fixed slot, so the box lands there whatever the memo count was.
    const MemoBox &box = d.notes[DocumentBoxMemo];
    EXPECT_EQ(d.notes.ObjectCount, 1);
    EXPECT_EQ(box.Tables.Page, 1);
    EXPECT_EQ(box.Tables.TabOrder, 1);
    EXPECT_EQ(box.Tag, QStringLiteral("MemoField1"));
    EXPECT_EQ(box.MaxLength, 10000);
    EXPECT_EQ(box.Place.Width, 300);
    EXPECT_EQ(box.Place.Height, 200);
    // The frame is 4 wider and 2 taller than the box: 300 becomes 304 and 200 becomes 202.
    EXPECT_EQ(box.Frame.Place.Width, 304);
    EXPECT_EQ(box.Frame.Place.Height, 202);
    EXPECT_EQ(s.CurrentTool, ToolMemo);
    EXPECT_EQ(s.SelectedKind, KindMemo);
    EXPECT_EQ(s.SelectedIndex(KindMemo), 1);

    // With memo boxes added, the count stays.
    Design more;
    DesignerState t;
    AddObject(more, t, AddTool::Memo, {});
    AddObject(more, t, AddTool::Memo, {});
    // Two memos are added by the memo tool first. Placing the box then gives a count of 3, and the
    // box's tab order is still 1.
    PlaceDocumentBox(more, t);
    EXPECT_EQ(more.notes.ObjectCount, 3);
    EXPECT_EQ(more.notes[DocumentBoxMemo].Tables.TabOrder, 1) << "numbered from the first memo box on";
}
