// A report's page without a window: loading the layout, starting it over
// each scope, composing pages from the records the main window loads, the
// page buttons and the page box, templates and memo texts.

#include "engine/reports/ReportPage.h"
#include "tests/engine/reports/FakeRecords.h"

#include <gtest/gtest.h>

using reports::ReportPage;
using reportstest::FakeRecords;

namespace {

// Builds a 1000 by 250 Arial 10 label with the given caption, source and slot. Captions such as
// "F1,1" are what the loading test turns into tags and bindings.
definition::ReportLabel Bound(const char *caption, qint16 source, quint8 slot)
{
    definition::ReportLabel l;
    l.FontName = QStringLiteral("Arial");
    l.FontSize = 10;
    l.Width = 1000;
    l.Height = 250;
    l.Source = source;
    l.Caption = QString::fromLatin1(caption);
    l.Slot = slot;
    return l;
}

// Source -1 marks the label as unbound.
definition::ReportLabel Free(const char *caption, quint8 slot = 0)
{
    return Bound(caption, -1, slot);
}

// A page of n slots, each with a Field Box 1 label.
ReportPage Slots(int n)
{
    definition::ReportLayout layout;
    // Each slot from 1 to n gets one label bound to source 1, so a page holds n records and
    // Captions lists one entry per record.
    for (int s = 1; s <= n; ++s)
        layout.Labels.push_back(Bound("F1,1", 1, quint8(s)));
    return ReportPage::FromLayout(layout);
}

// What each label of the page shows.
QStringList Captions(const ReportPage &page)
{
    QStringList captions;
    // Labels are numbered from 1, so index 0 is skipped.
    for (int i = 1; i <= page.LabelCount(); ++i)
        captions.append(page.Labels[size_t(i)].Caption);
    return captions;
}

// Each character 100 twips wide, each line 200 high.
QSizeF Fixed(const QString &text)
{
    // For example, "short" measures 500 by 200, well inside the 900 that a 1000-wide label allows.
    return QSizeF(100.0 * text.size(), 200);
}

} // namespace

TEST(ReportLoading, TurnsTheLayoutIntoBoundLabelsTemplatesChecksAndPictures)
{
    definition::ReportLayout layout;
    layout.Shapes.resize(2);
    layout.Lines.resize(1);
    definition::ReportPicture unslotted;
    unslotted.Slot = 0;
    definition::ReportPicture second;
    second.Slot = 2;
    // The picture stored with slot 0 loads with slot 1, and the one with slot 2 keeps it.
    layout.Pictures = {unslotted, second};
    // "F3,1" becomes tag "F" with an empty caption, and "x2,1" becomes a check label. "Total=5$"
    // has both "=" and "$", so it becomes a template whose tag equals its text. "p$", "Price" and
    // "a=b" stay plain text with empty tags.
    layout.Labels = {Bound("F3,1", 3, 1), Bound("x2,1", 2, 1), Free("Total=5$"), Free("p$"), Free("Price"),
                     Free("a=b")};
    const ReportPage page = ReportPage::FromLayout(layout);
    EXPECT_EQ(page.Shapes.size(), 2u);
    EXPECT_EQ(page.Lines.size(), 1u);
    ASSERT_EQ(page.PictureCount(), 2);
    EXPECT_EQ(page.Pictures[0].PictureSlot, 1) << "a stored slot 0 reads as 1";
    EXPECT_EQ(page.Pictures[1].PictureSlot, 2);
    ASSERT_EQ(page.LabelCount(), 6);
    EXPECT_EQ(page.Labels[1].Tag, "F");
    EXPECT_EQ(page.Labels[1].Caption, "");
    EXPECT_TRUE(page.Labels[2].HasCheck);
    EXPECT_EQ(page.Labels[3].Tag, "Total=5$");
    EXPECT_EQ(page.Labels[3].Caption, "Total=5$");
    EXPECT_EQ(page.Labels[4].Tag, "") << "p$ stays literal text";
    EXPECT_EQ(page.Labels[4].Caption, "p$");
    EXPECT_EQ(page.Labels[5].Tag, "");
    EXPECT_EQ(page.Labels[6].Tag, "") << "a template needs both = and $";

    EXPECT_EQ(ReportPage::FromLayout(definition::ReportLayout{}).LabelCount(), 0);
}

TEST(ReportStart, ThePageHoldsTheHighestSlotAndTheButtonsLockBelowIt)
{
    definition::ReportLayout layout;
    layout.Labels = {Bound("F1,1", 1, 1), Bound("F1,2", 1, 2), Bound("F1,3", 1, 3)};
    definition::ReportPicture picture;
    picture.Slot = 5;
    picture.Source = 1;
    layout.Pictures = {picture};
    // The picture's slot 5 lies above the label slots 1..3, so a page holds 5 records. With 4
    // records NavigationLock becomes 4; with 5 it is 0.
    for (const auto &[records, lock] : {std::pair{4, 4}, std::pair{5, 0}}) {
        ReportPage page = ReportPage::FromLayout(layout);
        FakeRecords r;
        r.count = records;
        r.current = 1;
        page.Start(r, 0);
        EXPECT_EQ(page.RecordsPerPage, 5);
        EXPECT_EQ(page.NavigationLock, lock) << records << " records";
    }
}

TEST(ReportStart, AReportOverHitsCoversThemAndTheRecordPageShowsRecordOneAfter)
{
    for (int scope : {3, 4}) {
        ReportPage page = Slots(3);
        FakeRecords r;
        r.count = 20;
        r.current = 9;
        r.shown = 9;
        // Scopes 3 and 4 page through the given list, so positions 1..5 read records 12, 14, 2, 3
        // and 4, and LastIndex is 4. Afterwards the main window's current and shown record are
        // both set to 1.
        page.Start(r, scope, {12, 14, 2, 3, 4});
        EXPECT_EQ(page.LastIndex, 4);
        EXPECT_EQ(page.PageOffset, 0);
        EXPECT_EQ(Captions(page), QStringList({"F1 r12", "F1 r14", "F1 r2"}));
        EXPECT_EQ(r.current, 1);
        EXPECT_EQ(r.shown, 1);
        page.Navigate(r, 2);
        EXPECT_EQ(Captions(page), QStringList({"F1 r3", "F1 r4", ""})) << "scope " << scope;
    }
}

TEST(ReportStart, OpensThePageOfTheShownRecordAndShowsItAgain)
{
    // At three a page, shown record 7 opens page 3 at offset 6 and shown record 6 opens page 2
    // starting at record 4. Record 1 opens page 1. In each case the shown record is loaded again
    // afterwards.
    for (const auto &[shown, pageNumber, first] : {std::tuple{7, 3, 7}, std::tuple{6, 2, 4}, std::tuple{1, 1, 1}}) {
        ReportPage page = Slots(3);
        FakeRecords r;
        r.count = 9;
        r.current = r.shown = shown;
        page.Start(r, 0);
        EXPECT_EQ(page.PageNumber(), pageNumber);
        EXPECT_EQ(page.PageBoxText, QString::number(pageNumber));
        EXPECT_EQ(page.Labels[1].Caption, QStringLiteral("F1 r%1").arg(first));
        EXPECT_EQ(r.current, shown);
        EXPECT_EQ(r.shown, shown);
    }
    // Above ten a page the first page still holds the shown record.
    ReportPage wide = Slots(20);
    FakeRecords r;
    r.count = 40;
    r.current = r.shown = 21;
    // At 20 a page, record 21 opens offset 20, so the second page begins with the shown record.
    wide.Start(r, 0);
    EXPECT_EQ(wide.PageOffset, 20);
}

TEST(ReportStart, SavesAChangedRecordBeforeMovingAway)
{
    ReportPage page = Slots(3);
    FakeRecords r;
    r.count = 9;
    r.current = r.shown = 5;
    // A dirty current record is saved once before a hit-scope start loads other records.
    r.dirty = true;
    page.Start(r, 3, {1, 2});
    EXPECT_EQ(r.savedOver, std::vector<int>({5}));
}

TEST(ReportStart, PageTimeAndDateLabelsTurnIntoLiveLabels)
{
    definition::ReportLayout layout;
    // "P$", "T$" and "D$" become live labels that keep their tags and are auto-sized. With one
    // slot a page, record 4 is on page 4, so P$ shows "4". A second Start finds them already
    // converted and leaves them as they are.
    layout.Labels = {Free("P$"), Free("T$"), Free("D$"), Bound("F1,1", 1, 1)};
    ReportPage page = ReportPage::FromLayout(layout);
    FakeRecords r;
    r.count = 5;
    r.current = 4;
    page.Start(r, 0);
    EXPECT_EQ(page.Labels[1].Tag, "P$");
    EXPECT_TRUE(page.Labels[1].AutoSize);
    EXPECT_EQ(Captions(page), QStringList({"4", "12:00:00", "01-Jan-2026", "F1 r4"}));
    page.Start(r, 0);
    EXPECT_EQ(page.Labels[1].Tag, "P$") << "a second start keeps them";
}

TEST(ReportComposition, PagesThroughTheScopeAsItsArithmeticSays)
{
    struct Case {
        const char *what;
        int records;
        int perPage;
        std::vector<int> moves;    // page buttons pressed after the start
        QStringList captions;      // what the page then shows
        int pages;
    };
    // Navigate codes, as these cases use them: 0 first, 1 previous, 2 next, 3 last. Seven records
    // at three a page give 3 pages, with only r7 on the last. Six records give exactly 2 pages.
    // With a single page or less, the buttons change nothing.
    const std::vector<Case> cases = {
        {"7 at 3: last holds one", 7, 3, {3}, {"F1 r7", "", ""}, 3},
        {"7 at 3: next on the last", 7, 3, {3, 2}, {"F1 r7", "", ""}, 3},
        {"7 at 3: previous from the last", 7, 3, {3, 1}, {"F1 r4", "F1 r5", "F1 r6"}, 3},
        {"6 at 3: no empty third page", 6, 3, {3}, {"F1 r4", "F1 r5", "F1 r6"}, 2},
        {"3 at 3: buttons do nothing", 3, 3, {2}, {"F1 r1", "F1 r2", "F1 r3"}, 1},
        {"2 at 3: buttons do nothing", 2, 3, {3}, {"F1 r1", "F1 r2", ""}, 1},
        {"one a page: last", 5, 1, {3}, {"F1 r5"}, 5},
        {"one a page: first", 5, 1, {3, 0}, {"F1 r1"}, 5},
    };
    for (const Case &c : cases) {
        ReportPage page = Slots(c.perPage);
        FakeRecords r;
        r.count = c.records;
        r.current = 1;
        page.Start(r, 0);
        for (int move : c.moves)
            page.Navigate(r, move);
        EXPECT_EQ(Captions(page), c.captions) << c.what;
        EXPECT_EQ(page.PageCount(), c.pages) << c.what;
    }
}

TEST(ReportComposition, NextOnTheLastPageComposesNothing)
{
    ReportPage page = Slots(3);
    FakeRecords r;
    r.count = 7;
    r.current = 7;
    page.Start(r, 0);
    // Next on the last page returns false, loads no record and keeps offset 6.
    const size_t loads = r.loaded.size();
    EXPECT_FALSE(page.Navigate(r, 2));
    EXPECT_EQ(r.loaded.size(), loads);
    EXPECT_EQ(page.PageOffset, 6);
}

TEST(ReportComposition, HitsAndSortedOrderMapPositionsToRecords)
{
    ReportPage hits = Slots(2);
    FakeRecords r;
    r.count = 20;
    // Scope 3 reads the hit list in its given order, so 12 and 5 share the first page and 9 has
    // the second page to itself.
    hits.Start(r, 3, {12, 5, 9});
    EXPECT_EQ(Captions(hits), QStringList({"F1 r12", "F1 r5"}));
    hits.Navigate(r, 2);
    EXPECT_EQ(Captions(hits), QStringList({"F1 r9", ""}));

    ReportPage sorted = Slots(2);
    FakeRecords s;
    s.count = 10;
    s.current = 1;
    // With viewOrder 2 the order is read from its end: position 1 is 7 and position 2 is 8. With
    // viewOrder 1 it is read from its start (3, 1). LoadReport recomposes at the same offset.
    s.viewOrder = 2;
    s.order = {3, 1, 4, 10, 5, 9, 2, 6, 8, 7};
    sorted.Start(s, 0);
    EXPECT_EQ(Captions(sorted), QStringList({"F1 r7", "F1 r8"})) << "position 1 is the order's last entry";
    s.viewOrder = 1;
    sorted.LoadReport(s);
    EXPECT_EQ(Captions(sorted), QStringList({"F1 r3", "F1 r1"}));
}

TEST(ReportComposition, ThePageBoxTakesAnyNumberWithinTheReport)
{
    struct Case {
        const char *typed;
        qint32 offset;
        bool composed;
    };
    // Ten records at four a page, shown from page 1.
    for (const Case &c : {Case{"0", 0, false}, Case{"-3", 0, false}, Case{"99", 8, true}, Case{"1", 0, false},
                          Case{"2.5", 6, true}, Case{"abc", 0, false}, Case{"3", 8, true}}) {
        ReportPage page = Slots(4);
        FakeRecords r;
        r.count = 10;
        r.current = 1;
        page.Start(r, 0);
        EXPECT_EQ(page.Navigate(r, 8, QString::fromLatin1(c.typed)), c.composed) << c.typed;
        EXPECT_EQ(page.PageOffset, c.offset) << c.typed;
    }
    ReportPage page = Slots(4);
    FakeRecords r;
    r.count = 10;
    r.current = 1;
    page.Start(r, 0);
    page.Navigate(r, 8, QStringLiteral("2.5"));
    EXPECT_EQ(page.PageBoxText, "2");
    EXPECT_EQ(Captions(page), QStringList({"F1 r7", "F1 r8", "F1 r9", "F1 r10"}));
}

TEST(ReportComposition, RecordNumberCombosTemplatesAndChecks)
{
    definition::ReportLayout layout;
    // At offset 8 slot 1 holds record 9 and slot 2 holds record 10. "R0,1" shows the record
    // number. The slot-1 template fills its "=1$" tokens from record 9 and leaves "F2=2$" as
    // written. The check label on slot 2 reads record 10's box. "Q1,1" stays empty.
    layout.Labels = {Bound("R0,1", 0, 1), Bound("C2,1", 2, 1), Free("Customer: F2=1$ (C1=1$) F2=2$", 1),
                     Free("Next: F1=2$", 1), Bound("x1,2", 1, 2), Bound("Q1,1", 1, 1)};
    ReportPage page = ReportPage::FromLayout(layout);
    FakeRecords r;
    r.count = 10;
    r.current = 1;
    r.held = {};
    page.Start(r, 0);
    page.Navigate(r, 8, QStringLiteral("5")); // offset 8 at two a page
    EXPECT_EQ(Captions(page), QStringList({"9", "C2 r9", "Customer: F2 r9 (C1 r9) F2=2$", "Next: F1 r10", "", ""}));
    EXPECT_EQ(page.Labels[4].LabelSlot, 2) << "the template's own slot comes from its text";
    EXPECT_EQ(page.Labels[5].CheckValue, 10) << "record 10's check box";
    // Previous moves to offset 6, so slot 2 now holds record 8.
    page.Navigate(r, 1);
    EXPECT_EQ(page.Labels[5].CheckValue, 8) << "record 8's check box";
}

TEST(ReportComposition, ALockedRecordShowsItsNeighbourInTheDirectionOfTheMove)
{
    definition::ReportLayout layout;
    layout.Labels = {Bound("R0,1", 0, 1), Bound("R0,2", 0, 2)};
    ReportPage page = ReportPage::FromLayout(layout);
    FakeRecords r;
    r.count = 6;
    r.current = 1;
    // Record 3 is held. On page 2, position 3 is shown as its next neighbour, 4. Coming back from
    // page 3 it is shown as its previous neighbour, 2.
    r.held = {3};
    page.Start(r, 0);
    page.Navigate(r, 2);
    EXPECT_EQ(Captions(page), QStringList({"4", "4"}));
    page.Navigate(r, 3);
    page.Navigate(r, 1);
    EXPECT_EQ(Captions(page), QStringList({"2", "4"})) << "backward from the last page";
}

TEST(ReportComposition, OnePageOfAHundredThousandRecordsLoadsOnlyThatPage)
{
    ReportPage page = Slots(20);
    FakeRecords r;
    r.count = 100000;
    r.current = r.shown = 54321;
    // 54321 at 20 a page starts offset 54320, so record 54321 is the page's first. Only its 20
    // records load, followed by the shown record once more. Last then ends with record 100000 in
    // slot 20.
    page.Start(r, 0);
    // The page's 20 records, then the shown record again.
    ASSERT_EQ(r.loaded.size(), 21u);
    EXPECT_EQ(r.loaded.front(), 54321 - 0);
    EXPECT_EQ(page.PageOffset, 54320);
    r.loaded.clear();
    page.Navigate(r, 3);
    EXPECT_EQ(r.loaded.size(), 20u);
    EXPECT_EQ(page.Labels[20].Caption, "F1 r100000");
}

TEST(ReportComposition, SavesAChangedRecordBeforeEachLoad)
{
    ReportPage page = Slots(3);
    FakeRecords r;
    r.count = 9;
    r.current = 1;
    int yields = 0;
    // An edit made while the composition lets events run.
    page.Yield = [&] {
        // The first Yield during composition marks record 1 dirty. The test expects it saved
        // before the next load, and saved only once.
        if (++yields == 1)
            r.dirty = true;
    };
    page.Start(r, 0);
    EXPECT_EQ(r.savedOver, std::vector<int>({1})) << "the edit of record 1 is saved before record 2 loads";
}

TEST(ReportComposition, ClosingTheWindowStopsAfterTheCurrentLabel)
{
    ReportPage page = Slots(3);
    FakeRecords r;
    r.count = 9;
    r.current = 1;
    page.Start(r, 0);
    int yields = 0;
    page.Yield = [&] {
        // The second Yield sets ReportClosing, so the label being filled is finished and the rest
        // are left empty. The next Navigate resets ReportClosing to 0 and fills the whole page.
        if (++yields == 2)
            page.ReportClosing = 1;
    };
    page.Navigate(r, 2);
    EXPECT_EQ(Captions(page), QStringList({"F1 r4", "F1 r5", ""}));
    page.Yield = nullptr;
    page.Navigate(r, 3);
    EXPECT_EQ(page.ReportClosing, 0) << "the next composition starts afresh";
    EXPECT_EQ(Captions(page), QStringList({"F1 r7", "F1 r8", "F1 r9"}));
}

TEST(ReportComposition, BadBindingsLeaveEmptyLabels)
{
    definition::ReportLayout layout;
    // Unknown sources, an unreadable binding and slot 200 all leave empty captions. Slot 200 still
    // sets 200 records a page, and picture source 42 stays null.
    layout.Labels = {Bound("F99,1", 99, 1), Bound("C99,1", 99, 1), Bound("M7,1", 7, 1), Bound("x9,1", 9, 1),
                     Bound("F1,200", 1, 200)};
    definition::ReportPicture missing;
    missing.Source = 42;
    missing.Slot = 1;
    layout.Pictures = {missing};
    ReportPage page = ReportPage::FromLayout(layout);
    FakeRecords r;
    r.count = 3;
    r.current = 1;
    page.Start(r, 0);
    EXPECT_EQ(Captions(page), QStringList({"", "", "", "", ""}));
    EXPECT_TRUE(page.Pictures[0].Picture.isNull());
    EXPECT_EQ(page.RecordsPerPage, 200);

    // No slots at all: one record a page, nothing bound.
    definition::ReportLayout bare;
    bare.Labels = {Free("Title")};
    // A layout with no slots gets one record a page and leaves its free text as written.
    ReportPage plain = ReportPage::FromLayout(bare);
    plain.Start(r, 0);
    EXPECT_EQ(plain.RecordsPerPage, 1);
    EXPECT_EQ(Captions(plain), QStringList({"Title"}));
    EXPECT_FALSE(plain.Navigate(r, 2) && plain.PageOffset != 1);
}

TEST(ReportComposition, PicturesOfASlotTakeTheRecordsPicture)
{
    definition::ReportLayout layout;
    layout.Labels = {Bound("F1,1", 1, 1)};
    definition::ReportPicture picture;
    picture.Source = 1;
    picture.Slot = 1;
    layout.Pictures = {picture};
    ReportPage page = ReportPage::FromLayout(layout);
    FakeRecords r;
    r.count = 2;
    r.current = 1;
    // A record with a picture fills the slot's picture and gives it border style 1.
    r.picture = QImage(4, 4, QImage::Format_RGB32);
    page.Start(r, 0);
    EXPECT_FALSE(page.Pictures[0].Picture.isNull());
    EXPECT_EQ(page.Pictures[0].BorderStyle, 1);
}

TEST(MemoWrapping, BreaksAtBlanksCutsLongWordsAndStopsBelowTheLabel)
{
    // 1000 twips wide: a line may reach 900 (the width less an "A").
    EXPECT_EQ(reports::WrapMemo(QStringLiteral("short"), 1000, 400, Fixed), "short") << "a text that fits stays";
    EXPECT_EQ(reports::WrapMemo(QStringLiteral("two\nlines"), 1000, 400, Fixed), "two\nlines");
    // Ten letters measure 1000, more than 900, so the break falls after the tenth letter and the
    // crossing character stays on the line. In the next case "alpha " fits but "alpha beta" does
    // not, so lines break after blanks. With a 300-high label, two 200-high lines end the output.
    EXPECT_EQ(reports::WrapMemo(QStringLiteral("ABCDEFGHIJKLMNOPQRST"), 1000, 2000, Fixed),
              "ABCDEFGHIJ\r\nKLMNOPQRST\r\n\r\n")
        << "no blanks: cut where a piece grows wider than 900";
    EXPECT_EQ(reports::WrapMemo(QStringLiteral("alpha beta gamma delta"), 1000, 2000, Fixed),
              "alpha \r\nbeta \r\ngamma \r\ndelta\r\n");
    EXPECT_EQ(reports::WrapMemo(QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh"), 1000, 300, Fixed),
              "aaaa bbbb \r\ncccc dddd \r\n\r\n")
        << "stops once the lines are taller than the label";
}

TEST(TemplateSlots, TheNumberAfterTheFirstEquals)
{
    // The slot is read after the first "=", skipping blanks. With no digits it is 0. At most five
    // characters are read, so "123456789" gives 12345.
    EXPECT_EQ(reports::TemplateSlot(QStringLiteral("F2=3$")), 3);
    EXPECT_EQ(reports::TemplateSlot(QStringLiteral("Total=  12$")), 12);
    EXPECT_EQ(reports::TemplateSlot(QStringLiteral("x=$")), 0);
    EXPECT_EQ(reports::TemplateSlot(QStringLiteral("a=123456789$")), 12345) << "five characters at most";
}
