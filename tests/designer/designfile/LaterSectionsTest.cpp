/*
 * Reads design files built by WriteDesign and checks their later sections across format numbers:
 * combo boxes, memo boxes, colours and menu captions, check boxes, buttons, the settings tail and
 * reports. Designs are then saved and the bytes compared with fixtures. Each read goes through
 * opendata with a current design, whose values survive wherever an older format lacks the items.
 * Offsets into saved bytes come from LaterSectionsAt.
 */
#include "FileFixtures.h"
#include "SectionFixtures.h"

#include "designer/designfile/DesignFile.h"
#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace designer;
using namespace designer::designfile;
using namespace fixtures;

namespace {

// Twips per pixel for every open and save. Places the reader gives in pixels are multiplied by it
// to compare with the twips stored.
constexpr double Tpp = 15;

class LaterSections : public ::testing::Test {
protected:
    // The reader needs the PicTemp folder to exist.
    LaterSections() { QDir().mkpath(dir.file(QStringLiteral("PicTemp"))); }

    OpenParameters Params()
    {
        OpenParameters p;
        p.ProjectPath = dir.file(QStringLiteral("design.vmf"));
        p.TwipsPerPixel = Tpp;
        p.PicTemp = dir.file(QStringLiteral("PicTemp"));
        p.DesignerFolder = dir.path();
        p.Show = [](const DesignMessage &) {};
        return p;
    }

    // An empty ProjectPath marks the default argument, which is then replaced by Params().
    OpenResult Open(const QByteArray &bytes, const Design &current = Design(), OpenParameters p = {})
    {
        if (p.ProjectPath.isEmpty())
            p = Params();
        testsupport::WriteAll(p.ProjectPath, bytes);
        return opendata(current, p);
    }

    // A failed open is reported and returns a fresh Design, so later checks fail on values instead
    // of dereferencing nothing.
    Design Read(int version, const DesignItems &items, const Design &current = Design())
    {
        OpenResult r = Open(WriteDesign(version, items).bytes(), current);
        EXPECT_TRUE(r.Opened) << version << ": " << r.Refusal.Text.toStdString();
        return r.Opened ? std::move(*r.Opened) : Design();
    }

    // A file's items; its default field image is the designer's own, as
    // the reader puts it.
    DesignItems Items() const
    {
        DesignItems d;
        d.DefaultImage = QDir(dir.path()).filePath(QStringLiteral("main.jpg"));
        return d;
    }

    // The project path and session date match those in the SettingsItems defaults, so a saved
    // design can equal a fixture byte for byte.
    QByteArray Save(Design &design)
    {
        SaveParameters p;
        p.ProjectPath = QStringLiteral("/designs/Old.vmf");
        p.SessionDate = 46000;
        p.TwipsPerPixel = Tpp;
        return Savefile(design, p);
    }

    testsupport::TempDir dir;
};

// Where the later sections of a design start in its saved bytes: after the
// labels, found by writing the same design without them.
qsizetype LaterSectionsAt(int version, const DesignItems &items)
{
    // Writing the later sections alone into an empty FixtureFile gives their size. Subtracting
    // that from the whole design's size gives where they start.
    FixtureFile f = WriteDesign(version, items);
    FixtureFile later(version);
    WriteLaterSections(later, items.Later);
    return f.size() - later.size();
}

} // namespace

// --- combo boxes ----------------------------------------------------------

TEST_F(LaterSections, ComboBoxesKeepTheirItemsAndGetTheirFrames)
{
    DesignItems d = Items();
    ComboItems wide, narrow, loose;
    wide.Width = 2000;
    wide.Left = 600;
    wide.Top = 600;
    wide.FrameStyle = 6;
    wide.Items = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    narrow = wide;
    narrow.FrameStyle = 1;
    narrow.Items.clear();
    loose.Page = 5;
    loose.Tab = 9;
    d.Later.Combos = {wide, narrow, loose};
    const Design design = Read(22, d);

    ASSERT_EQ(design.cbedit.ObjectCount, 3);
    EXPECT_EQ(design.cbedit[1].Items, (QStringList{"one", "two", "three"}));
    EXPECT_TRUE(design.cbedit[2].Items.isEmpty());
    // Frames grow with the frame style. Style 6 makes the frame of the 2000-twip box 2090 wide and
    // moves its left from 600 to 555. Style 1 gives 2030 and 585.
    EXPECT_FLOAT_EQ(design.cbedit[1].Frame.Place.Width * Tpp, 2090);
    EXPECT_FLOAT_EQ(design.cbedit[1].Frame.Place.Left * Tpp, 555);
    EXPECT_FLOAT_EQ(design.cbedit[2].Frame.Place.Width * Tpp, 2030);
    EXPECT_FLOAT_EQ(design.cbedit[2].Frame.Place.Left * Tpp, 585);
    EXPECT_EQ(design.cbedit[1].Frame.Fillcolor, design.cbedit[1].BackColor);
    // The third combo lies on page 5 and is read as not placed, so its tab order 9 becomes 0.
    EXPECT_EQ(design.cbedit[3].Tables.TabOrder, 0) << "a combo box not placed";
    EXPECT_FALSE(design.cbedit[1].Enabled);
}

TEST_F(LaterSections, OlderComboBoxesLackTheirLaterItems)
{
    const ComboBox fresh = ComboTemplate();
    DesignItems d = Items();
    ComboItems first, second;
    first.FrameColour = 0xFF;
    first.Chart = 1;
    first.Type = 2;
    first.FrameStyle = 3;
    second.Name = QStringLiteral("7");
    d.Later.Combos = {first, second};

    const Design v21 = Read(21, d);
    EXPECT_EQ(v21.cbedit[1].Frame.BorderStyle, 3);
    // Format 21 holds frame style and combo type but no frame colour. Format 18 holds neither
    // style, type nor chart.
    EXPECT_EQ(v21.cbedit[1].Frame.BorderColor, fresh.Frame.BorderColor) << "no frame colour before format 22";
    EXPECT_EQ(v21.cbedit[1].ComboType, 2);

    const Design v18 = Read(18, d);
    EXPECT_EQ(v18.cbedit[1].ComboType, 0);
    EXPECT_EQ(v18.cbedit[1].Tables.Chart, 0);
    EXPECT_EQ(v18.cbedit[1].Frame.BorderStyle, fresh.Frame.BorderStyle);

    const Design v3 = Read(3, d);
    // In format 3 the tab order comes from a number at the start of the name, so "7" gives 7. Tags
    // are built as ComboField plus the index.
    EXPECT_EQ(v3.cbedit[2].Tables.TabOrder, 7);
    EXPECT_EQ(v3.cbedit[2].Tag, "ComboField2");
    EXPECT_EQ(v3.cbedit[1].Tag, "ComboField1");
    EXPECT_EQ(v3.cbedit[1].Tables.TabOrder, 0) << "a name that starts with no number";
}

// --- memo boxes -----------------------------------------------------------

TEST_F(LaterSections, MemoBoxesFromTheDocumentBoxOn)
{
    DesignItems d = Items();
    MemoItems documentBox, memo;
    documentBox.Page = 5;
    documentBox.Tab = 4;
    memo.Page = 0;
    memo.Fore = 0x80000008;
    memo.Back = 0x80000005;
    d.Later.Memos = {documentBox, memo};
    Design design = Read(22, d);

    ASSERT_EQ(design.notes.ObjectCount, 2);
    // The first memo on page 5 is read as not placed, and its tab order 4 becomes 0.
    EXPECT_EQ(design.notes[1].Tables.Page, NotPlaced);
    EXPECT_EQ(design.notes[1].Tables.TabOrder, 0);
    const MemoBox &m = design.notes[2];
    EXPECT_TRUE(m.Visible);
    // The stored 0x80000008 and 0x80000005 are read as Black and White.
    EXPECT_EQ(m.ForeColor, Black);
    EXPECT_EQ(m.BackColor, White);
    // The frame is placed in pixels: 555, 285, 1500 and 1470 twips, each divided by 15.
    EXPECT_EQ(m.Frame.Place, (Rect{555 / 15.0f, 285 / 15.0f, 1500 / 15.0f, 1470 / 15.0f}));

    // Slot 1 first, with every item, placed or not.
    const QByteArray saved = Save(design);
    const FixtureFile expected = WriteDesign(22, d);
    const qsizetype at = LaterSectionsAt(22, d);
    // The first 48 bytes of the later sections, three 16-byte slots, must match the fixture.
    EXPECT_EQ(saved.mid(at, 16 + 2 * 16), expected.bytes().mid(at, 16 + 2 * 16));
}

TEST_F(LaterSections, OlderMemoBoxesMoveTheirBorderToTheFrame)
{
    DesignItems d = Items();
    MemoItems memo;
    memo.Border = 1;
    // 8.25 × 20 / 15 = 11, the font size older formats store.
    memo.Size = 8.25 * 20 / Tpp; // screen pixels before format 22
    MemoItems raised;
    raised.Appearance = 1;
    d.Later.Memos = {memo, raised};

    const Design v7 = Read(7, d);
    // Format 7 keeps the border on the box; the reader moves it to the frame and clears the box's
    // own border.
    EXPECT_EQ(v7.notes[1].Frame.BorderStyle, 1);
    EXPECT_EQ(v7.notes[1].BorderStyle, 0);
    EXPECT_FLOAT_EQ(v7.notes[1].Place.Height, 165) << "the height of its font";
    EXPECT_EQ(v7.notes[2].Frame.BorderStyle, 0) << "a 3-D box opens flat, without frame";
    EXPECT_EQ(v7.notes[2].Appearance, 0);

    MemoItems searchless;
    searchless.NoSearch = 1;
    d.Later.Memos = {searchless};
    EXPECT_EQ(Read(13, d).notes[1].Tables.NoSearch, 0) << "no no-search item in format 13";
    EXPECT_EQ(Read(14, d).notes[1].Tables.NoSearch, 1);
}

// --- colour table and menu captions ---------------------------------------

TEST_F(LaterSections, ColourTableAndMenuCaptions)
{
    Design current;
    // Current values that older formats lack, to see whether reads keep them.
    current.Settings.ColorTable[50] = 0x123456;
    current.Settings.StatisticsTexts[0] = QStringLiteral("kept");
    DesignItems d = Items();
    d.Later.Menus.Captions = std::vector<QString>(25);
    d.Later.Menus.Captions[13] = QStringLiteral("&Datei");
    d.Later.Menus.Captions[0] = QStringLiteral(""); // cleared on the canvas

    const Design v22 = Read(22, d, current);
    // The fixture's colour table holds 0x100 plus each index. Format 22 holds all 96 entries, so
    // entry 95 is read.
    EXPECT_EQ(v22.Settings.ColorTable[95], 0x000100u + 95);
    // File caption 13 becomes Fmenu's caption and mtitle[0]; the empty caption 0 leaves Mlist's
    // caption empty.
    EXPECT_EQ(v22.Form.Menus.Fmenu.Caption, "&Datei");
    EXPECT_EQ(v22.Form8.mtitle[0], "&Datei");
    EXPECT_EQ(v22.Form.Menus.Mlist.Caption, "");
    EXPECT_EQ(v22.Form.Menus.importmenu.Caption, "Caption 25");
    EXPECT_EQ(v22.Form.Menus.ViewDoc.Caption, "Caption 18");
    EXPECT_EQ(v22.Settings.StatisticsTexts[6], "Stat6");
    EXPECT_EQ(v22.Form8.Text6, "www.example.com");

    const Design v17 = Read(17, d, current);
    // Format 17 reads only the first 20 colour entries.
    EXPECT_EQ(v17.Settings.ColorTable[19], 0x000100u + 19);
    EXPECT_EQ(v17.Settings.ColorTable[50], 0x123456u) << "entries past 20 stay as they were";

    const Design v15 = Read(15, d, current);
    // Format 15 stores one page colour, which is copied to every page.
    for (Colour c : v15.PageBackColor)
        EXPECT_EQ(c, 0xC0C0C0u) << "one page colour for all pages";
    EXPECT_EQ(v15.Form.Menus.ViewDoc.Caption, Design().Form.Menus.ViewDoc.Caption);

    d.Later.Menus.Marker = QStringLiteral("X"); // skipped whatever it holds
    const Design v2 = Read(2, d, current);
    // Format 2 has no statistics texts, so the current design's text is kept, while Text6 is still
    // read.
    EXPECT_EQ(v2.Settings.StatisticsTexts[0], "kept") << "format 2 has no statistics texts";
    EXPECT_EQ(v2.Form8.Text6, "www.example.com");
}

TEST_F(LaterSections, MenuSectionsHoldTheirFixedItems)
{
    DesignItems d = Items();
    Design design = Read(22, d);
    const QByteArray saved = Save(design);
    // Skips the two 16-byte count slots that open the later sections.
    const qsizetype at = LaterSectionsAt(22, d) + 2 * 16; // after the two counts
    // 96 colour slots, then 35 texts, then one slot.
    qsizetype p = at + 96 * 16;
    for (int n = 0; n < 35; ++n) {
        // Each text starts with a two-byte little-endian length, and p moves past the length and
        // its bytes.
        const int length = quint8(saved[p]) | (quint8(saved[p + 1]) << 8);
        if (n == 25) {
            EXPECT_EQ(saved.mid(p + 2, length), "E");
        }
        p += 2 + length;
    }
    // An Int16 slot's first byte is its type number 2, as in the Integer slots written elsewhere.
    EXPECT_EQ(saved[p], char(2)) << "the date stamp's style, an Int16 slot";
}

// --- check boxes and buttons -----------------------------------------------

TEST_F(LaterSections, DeletedCheckBoxesAndButtonsAreDroppedAndTheRestClosesUp)
{
    Design design;
    // Three check boxes are copied from element 0, and the second is then marked deleted.
    design.Checkbox.ObjectCount = 3;
    for (int i = 1; i <= 3; ++i) {
        design.Checkbox[i] = design.Checkbox[0];
        design.Checkbox[i].Tables.Page = 1;
        design.Checkbox[i].Tag = QStringLiteral("Check%1").arg(i);
    }
    design.Checkbox[2].Tables.Page = DeletedPage;
    design.Checkbox[3].Appearance = 3;
    // Appearance 3 goes with Value 2, which must survive the round trip.
    design.Checkbox[3].Value = 2;
    design.Checkbox[3].Tip = QStringLiteral("pick one");
    design.Command1.ObjectCount = 2;
    for (int i = 1; i <= 2; ++i) {
        design.Command1[i] = ButtonTemplate();
        // Button 1 is deleted; button 2, on page 0, keeps icon 14.
        design.Command1[i].Tables.Page = i == 1 ? DeletedPage : 0;
        design.Command1[i].ButtonIcon = 14;
    }

    // After saving and reopening, deleted items are left out and the rest move down one index.
    testsupport::WriteAll(Params().ProjectPath, Save(design));
    const OpenResult r = opendata(Design(), Params());
    ASSERT_TRUE(r.Opened);
    const Design &back = *r.Opened;
    ASSERT_EQ(back.Checkbox.ObjectCount, 2);
    EXPECT_EQ(back.Checkbox[2].Tag, "Check3");
    EXPECT_EQ(back.Checkbox[2].Appearance, 3);
    EXPECT_EQ(back.Checkbox[2].Value, 2) << "the appearance is set before the value";
    EXPECT_EQ(back.Checkbox[2].Tip, "pick one");
    ASSERT_EQ(back.Command1.ObjectCount, 1);
    EXPECT_EQ(back.Command1[1].ButtonIcon, 14);
    EXPECT_TRUE(back.Command1[1].Visible);
    // A new design's New Record button comes back on page 1.
    EXPECT_EQ(back.Command1[0].Tables.Page, 0);
    EXPECT_TRUE(back.Command1[0].Visible);
    EXPECT_EQ(back.Command1[0].Tag, "<>");
    EXPECT_EQ(back.Command1[0].Caption, "&New Record");
}

// Button 0 is read as stored: designs saved before it stood on a page keep
// it on no page, and a file storing no button has none on a page.
TEST_F(LaterSections, ButtonZeroIsReadAsStored)
{
    const struct {
        // Each case gives the stored buttons' pages, then button 0's expected page and visibility.
        // Button 0 is visible only on page 0.
        std::vector<int> pages; // stored buttons' page entries; empty: none
        int page0;
        bool visible0;
    } cases[] = {
        {{0}, 0, true},
        {{2}, 2, false},
        {{-1}, -1, false},
        {{NotPlaced, 0}, NotPlaced, false},
        {{}, NotPlaced, false},
    };
    for (const auto &c : cases) {
        DesignItems d = Items();
        d.Later.Buttons.clear();
        for (int page : c.pages) {
            ButtonItems b;
            b.Page = page;
            d.Later.Buttons.push_back(b);
        }
        const Design read = Read(22, d);
        SCOPED_TRACE(c.page0);
        EXPECT_EQ(read.Command1[0].Tables.Page, c.page0);
        EXPECT_EQ(read.Command1[0].Visible, c.visible0);
        // The first stored button becomes element 0, so the count is one less than the buttons
        // stored, and never below 0.
        EXPECT_EQ(read.Command1.ObjectCount, qMax(int(c.pages.size()) - 1, 0));
    }
}

TEST_F(LaterSections, OlderCheckBoxesAndButtons)
{
    DesignItems d = Items();
    CheckItems numbered;
    numbered.Page = 1;
    numbered.Name = QStringLiteral("7 paid");
    numbered.NoSearch = 1;
    d.Later.Checks = {CheckItems{}, CheckItems{}, CheckItems{}, CheckItems{}, numbered};
    ButtonItems iconic;
    iconic.Page = 0;
    iconic.Icon = 200;
    d.Later.Buttons = {ButtonItems{}, iconic};

    // "7 paid" gives tab order 7. Format 3 has no no-search item, so the stored 1 is not read.
    const Design v3 = Read(3, d);
    EXPECT_EQ(v3.Checkbox[4].Tables.TabOrder, 7);
    EXPECT_EQ(v3.Checkbox[4].Tag, "CheckField4");
    EXPECT_EQ(v3.Checkbox[4].Tables.NoSearch, 0);

    Design current;
    current.Command1.ObjectCount = 5;
    current.DivBox.ObjectCount = 4;
    const Design v20 = Read(20, d, current);
    // The current design's five buttons are not kept: a file without the button section has none,
    // and button 0 is not placed.
    EXPECT_EQ(v20.Command1.ObjectCount, 0) << "no button section before format 21";
    EXPECT_EQ(v20.Command1[0].Tables.Page, NotPlaced);
    // Five stored check boxes give a count of 4, because the first becomes element 0.
    EXPECT_EQ(v20.Checkbox.ObjectCount, 4);

    const Design v21 = Read(21, d, current);
    // The stored icon 200 is clamped to 81.
    EXPECT_EQ(v21.Command1[1].ButtonIcon, 81) << "icons are kept within 0 to 81";

    const Design v14 = Read(14, d, current);
    EXPECT_EQ(v14.DivBox.ObjectCount, 0) << "no script section before format 15";

    // Earlier designs stored the unplaced element 0 when they had no check
    // box: they have none, so their first box is K0.
    d.Later.Checks = {CheckItems{}};
    EXPECT_EQ(Read(22, d).Checkbox.ObjectCount, -1);
    d.Later.Checks = {};
    EXPECT_EQ(Read(22, d).Checkbox.ObjectCount, -1);
}

// --- settings tail -----------------------------------------------------------

TEST_F(LaterSections, SettingsTailOfEveryFormat)
{
    Design current;
    current.Settings.AppCaptions[100] = QStringLiteral("kept caption");
    current.FileProp.Comments[7] = QStringLiteral("kept setup");
    current.Form15.Text1[8] = QStringLiteral("kept column");

    // These tail values differ from what the writer stores, so the save below shows which values
    // are recomputed.
    DesignItems d = Items();
    d.Later.Tail.Delimiter = QString();
    d.Later.Tail.TileMode = 0; // no tile picture: no tiles
    d.Later.Tail.SpareNumber = 99;
    d.Later.Tail.SpareZero = 5;
    d.Later.Tail.SpareSetting = 42;
    d.Later.Tail.SpareText = QStringLiteral("spare");
    d.Later.Tail.Strip = -1;

    const Design v22 = Read(22, d, current);
    EXPECT_EQ(v22.Settings.AppCaptions[150], "Cap150");
    EXPECT_EQ(v22.FileProp.Comments[8], "Setup8");
    EXPECT_EQ(v22.Form15.Text1[10], "C10");
    // In format 22 an empty delimiter reads as ",", tile mode 0 reads as background mode 3, and
    // strip -1 reads as visible.
    EXPECT_EQ(v22.Form8.Text2, ",");
    EXPECT_EQ(v22.BackgroundMode, 3);
    EXPECT_EQ(v22.Form8.Check5, 1);
    EXPECT_TRUE(v22.Form.Strip.Visible);
    EXPECT_EQ(v22.Settings.OptionalPrograms[0], "notepad");
    EXPECT_EQ(v22.Settings.AppMessages[59], "Msg59");
    EXPECT_EQ(v22.Form.PageCaption[4], "Page 5");

    const Design v20 = Read(20, d, current);
    // Format 20 holds setup comment 4 but not 7, which keeps its current value, and the desk icon
    // reads as 0.
    EXPECT_EQ(v20.FileProp.Comments[4], "Setup4");
    EXPECT_EQ(v20.FileProp.Comments[7], "kept setup");
    EXPECT_EQ(v20.FileProp.DeskIcon, 0);
    const Design v16 = Read(16, d, current);
    // Format 16 reads caption 80 and column text 4 but leaves caption 100 and column text 8 as
    // they were. Format 15 reads caption 52 and clears 53.
    EXPECT_EQ(v16.Settings.AppCaptions[80], "Cap80");
    EXPECT_EQ(v16.Settings.AppCaptions[100], "kept caption");
    EXPECT_EQ(v16.Form15.Text1[4], "C4");
    EXPECT_EQ(v16.Form15.Text1[8], "kept column");
    const Design v15 = Read(15, d, current);
    EXPECT_EQ(v15.Settings.AppCaptions[52], "Cap52");
    EXPECT_EQ(v15.Settings.AppCaptions[53], "");
    EXPECT_EQ(v15.Form.PageCaption[3], "Page 4") << "a new design's tab";

    // Saved again: the spare items pass on unchanged, the fixed ones are
    // written as always.
    Design again = Read(22, d, current);
    const QByteArray saved = Save(again);
    DesignItems expectedItems = d;
    // SpareNumber 99 is saved as 11 and SpareZero 5 as 0. The delimiter, tile mode and strip also
    // take fixed values, while SpareSetting and SpareText keep what was read.
    expectedItems.Later.Tail.Delimiter = QStringLiteral(",");
    expectedItems.Later.Tail.TileMode = 3;
    expectedItems.Later.Tail.SpareNumber = 11;
    expectedItems.Later.Tail.SpareZero = 0;
    expectedItems.Later.Tail.Strip = 1;
    EXPECT_TRUE(SameBytes(saved, WriteDesign(22, expectedItems).bytes()));
}

TEST_F(LaterSections, PaperSizeOfItsOwnStoresThePage)
{
    DesignItems d = Items();
    d.Later.Tail.PaperSize = 22;
    d.Later.Tail.PageWidth = 9000;
    d.Later.Tail.PageHeight = 12000;
    Design design = Read(22, d);
    // Paper size 22 takes the page's own size: 9000 twips over 15 gives a width of 600.
    EXPECT_FLOAT_EQ(design.PageWidth, 600);
    EXPECT_TRUE(SameBytes(Save(design), WriteDesign(22, d).bytes()));

    design.Settings.PaperSizeIndex = 9;
    DesignItems a4 = d;
    a4.Later.Tail.PaperSize = 9;
    // With the paper index changed to 9, the saved bytes must equal the fixture written with
    // PaperSize 9.
    EXPECT_TRUE(SameBytes(Save(design), WriteDesign(22, a4).bytes())) << "no page size for a paper of the menu";
}

// --- scripts, reports and the end ----------------------------------------

TEST_F(LaterSections, ReportCountIsWrittenAgainAsTheReportsStored)
{
    Design design;
    design.nameing.ObjectCount = 1;
    for (const char *name : {"First", "Second", "Third"}) {
        // Each report added gets the same window and page sizes.
        ASSERT_TRUE(AddReport(design, QString::fromLatin1(name)));
        Report &r = design.ReportDesigners.back();
        r.WindowWidth = 9000;
        r.WindowHeight = 5440;
        r.PageWidth = 775;
        r.PageHeight = 1000;
    }
    DesignItems d = Items();
    d.Fields = {FieldItems{}};
    d.Later.Reports = {{QStringLiteral("First"), ReportBlock()},
                       {QStringLiteral("Second"), ReportBlock()},
                       {QStringLiteral("Third"), ReportBlock()}};
    // The fixture's field box, so both designs hold the same objects.
    Design withField = Read(22, d);
    for (std::size_t i = 0; i < 3; ++i) {
        // Reports are tagged with their index, "0" to "2".
        EXPECT_EQ(withField.ReportDesigners[i].Tag, QString::number(i));
        EXPECT_EQ(withField.ReportDesigners[i].WindowHeight, 5440);
    }
    EXPECT_TRUE(SameBytes(Save(withField), WriteDesign(22, d).bytes())) << "the Byte 3 both times";

    // Once the second report is marked removed, saving drops it. The report count is then written
    // as an Int16 slot holding 2 instead of a Byte.
    withField.ReportDesigners[1].Tag = RemovedReportTag;
    DesignItems kept = d;
    kept.Later.Reports.erase(kept.Later.Reports.begin() + 1);
    kept.Later.CountAsInt16 = true;
    const QByteArray saved = Save(withField);
    EXPECT_TRUE(SameBytes(saved, WriteDesign(22, kept).bytes())) << "the Int16 2";

    testsupport::WriteAll(Params().ProjectPath, saved);
    const OpenResult reopened = opendata(Design(), Params());
    ASSERT_TRUE(reopened.Opened);
    ASSERT_EQ(reopened.Opened->ReportCount(), 2);
    // On reopening, the remaining reports are renumbered, so the former third report becomes index
    // 1 with tag "1".
    EXPECT_EQ(reopened.Opened->ReportDesigners[1].Tag, "1");
    EXPECT_EQ(ReportName(*reopened.Opened, 1), "Third");
}

TEST_F(LaterSections, ReportWithoutANameIsStoredAsItsNameAlone)
{
    DesignItems d = Items();
    d.Later.Reports = {{QString(), {}}, {QStringLiteral("Kept"), ReportBlock()}};
    Design design = Read(22, d);
    ASSERT_EQ(design.ReportCount(), 2);
    // An empty name with an empty block reads as a report with no labels and saves as its name
    // alone.
    EXPECT_EQ(design.ReportDesigners[0].ReportLabelCount, 0);
    EXPECT_TRUE(SameBytes(Save(design), WriteDesign(22, d).bytes()));
}

TEST_F(LaterSections, OlderReportBlocksAreReadInPixels)
{
    // A format 21 block: the page and a label in pixels, the label's font
    // size in pixels.
    definition::StreamWriter w = definition::StreamWriter::Design();
    // Four Singles, of which the third is read as the page width 775.
    for (double v : {9000.0, 4000.0, 775.0, 1000.0})
        w.valueSlot(definition::SlotType::Single, v, "");
    for (int i = 0; i < 3; ++i)
        w.valueSlot(definition::SlotType::Integer, 0, "");
    w.valueSlot(definition::SlotType::Integer, 1, "");
    w.valueSlot(definition::SlotType::Boolean, -1, "");
    w.designString("Arial", "");
    for (int i = 0; i < 3; ++i)
        w.valueSlot(definition::SlotType::Boolean, 0, "");
    // A font size of 12 pixels: 12 × 15 / 20 gives the 9 points expected.
    w.valueSlot(definition::SlotType::Single, 12, "");
    w.valueSlot(definition::SlotType::Long, 0, "");
    // The label's four position values; the second, 20, is read as its left.
    for (double v : {10.0, 20.0, 100.0, 15.0})
        w.valueSlot(definition::SlotType::Single, v, "");
    w.valueSlot(definition::SlotType::Integer, 0, "");
    w.valueSlot(definition::SlotType::Boolean, -1, "");
    w.valueSlot(definition::SlotType::Integer, -1, "");
    w.designString("Total", "");
    w.valueSlot(definition::SlotType::Byte, 0, "");

    DesignItems d = Items();
    d.Later.Reports = {{QStringLiteral("Old"), w.bytes()}};
    Design design = Read(21, d);
    ASSERT_EQ(design.ReportCount(), 1);
    const Report &r = design.ReportDesigners[0];
    EXPECT_FLOAT_EQ(r.PageWidth, 775);
    ASSERT_EQ(r.ReportLabelCount, 1);
    EXPECT_FLOAT_EQ(r.FLabel[0].Font.Size, 9);
    EXPECT_FLOAT_EQ(r.FLabel[0].Place.Left, 20);

    // Saved in the current layout: twips and points.
    DesignItems current = d;
    current.Later.Reports.clear();
    const QByteArray saved = Save(design);
    EXPECT_NE(saved.indexOf(QByteArray("Total")), -1);
    // The report block starts after the two counts and the 96 colour slots, so the saved file must
    // reach past that offset.
    const qsizetype block = LaterSectionsAt(22, current) + 2 * 16 + 96 * 16;
    EXPECT_GT(saved.size(), block);
}

TEST_F(LaterSections, EveryReadEndsWithTheDesignUnchangedOnItsFirstPage)
{
    DesignerState state;
    state.DesignModified = true;
    state.CurrentTool = ToolLabel;
    state.CurrentPage = 3;
    // FinishOpening clears the modified flag, drops the current tool and returns to page 0.
    FinishOpening(state);
    EXPECT_FALSE(state.DesignModified);
    EXPECT_EQ(state.CurrentTool, ToolNone);
    EXPECT_EQ(state.CurrentPage, 0);

    // A file before format 6 gets the designer's language texts again.
    OpenParameters p = Params();
    int applied = 0;
    p.ApplyLanguageTexts = [&](Design &design) {
        ++applied;
        design.Settings.AppMessages[0] = QStringLiteral("from the language");
    };
    DesignItems d = Items();
    // Format 5 calls ApplyLanguageTexts once and format 6 does not, so the call count stays at 1.
    const OpenResult old = Open(WriteDesign(5, d).bytes(), Design(), p);
    ASSERT_TRUE(old.Opened);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(old.Opened->Settings.AppMessages[0], "from the language");
    ASSERT_TRUE(Open(WriteDesign(6, d).bytes(), Design(), p).Opened);
    EXPECT_EQ(applied, 1);
}

// --- a whole design --------------------------------------------------------

TEST_F(LaterSections, WholeDesignSavedOpenedAndSavedAgainGivesTheSameBytes)
{
    DesignItems d = Items();
    d.Squares = {SquareItems{}};
    LineItems templateLine;
    // The first line serves as the template and is not placed.
    templateLine.Page = NotPlaced;
    d.Lines = {templateLine, LineItems{}};
    d.Fields = {FieldItems{}, FieldItems{}};
    d.Labels = std::vector<LabelItems>(6);
    ComboItems combo;
    combo.Items = {QStringLiteral("a"), QStringLiteral("b")};
    d.Later.Combos = {combo};
    MemoItems documentBox;
    documentBox.Page = 5;
    // The document box is read as not placed with tab order 0, so writing 0 here lets the save
    // match the fixture.
    documentBox.Tab = 0;
    d.Later.Memos = {documentBox, MemoItems{}};
    CheckItems check;
    check.Page = 0;
    check.Tab = 4;
    d.Later.Checks = {CheckItems{}, check};
    ButtonItems button;
    button.Page = 1;
    button.Script = QStringLiteral("MsgBox \"hi\"");
    button.Icon = 3;
    d.Later.Buttons = {ButtonItems{}, button};
    d.Later.Scripts = {ScriptItems{}};
    d.Later.Reports = {{QStringLiteral("List"), ReportBlock({1, 2, 3})},
                       {QStringLiteral("Cards"), ReportBlock({1, 1, 1})},
                       {QStringLiteral("Single"), ReportBlock({})}};
    d.Later.FieldToolBox = 1;
    d.Later.WindowMax = 1;
    const QByteArray file = WriteDesign(22, d).bytes();

    Design first = Read(22, d);
    const QByteArray saved = Save(first);
    // Reading the fixture and saving must give the fixture back. Reopening that save with the
    // first design as current and saving again must give the same bytes.
    EXPECT_TRUE(SameBytes(saved, file));
    testsupport::WriteAll(Params().ProjectPath, saved);
    OpenResult second = opendata(first, Params());
    ASSERT_TRUE(second.Opened);
    EXPECT_TRUE(SameBytes(Save(*second.Opened), saved));
    // ReportBlock({1, 2, 3}) is read as three labels.
    EXPECT_EQ(second.Opened->ReportDesigners[0].ReportLabelCount, 3);
}
