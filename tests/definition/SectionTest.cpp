// Each section of the definition against a fixture spelled out item by
// item in the layout's own order: the section reads exactly its items into
// the right members (the next item read is the one after the section) and
// writes exactly those bytes.

#include "Fixtures.h"

#include "definition/DefinitionError.h"
#include "definition/DefinitionSections.h"

#include <gtest/gtest.h>

using namespace definition;
using fixtures::ExpectItems;
using fixtures::Items;

namespace {

// Built once on first call and shared by Stream() and every ExpectItems call, so each fixture and
// its check use one image.
const QByteArray &Image()
{
    static const QByteArray image = fixtures::TestImage();
    return image;
}

// A fresh, empty item stream over the shared image; every test spells its section out from here.
Items Stream() { return Items(Image()); }

// Joins a tag and a number into Latin-1 bytes, e.g. Text("msg", 3) gives "msg3", so repeated texts
// all differ and an item landing in the wrong slot shows up as a mismatch.
QByteArray Text(const char *what, int i) { return QStringLiteral("%1%2").arg(QLatin1String(what)).arg(i).toLatin1(); }

} // namespace

TEST(Sections, HeaderAndMessages)
{
    Items s = Stream();
    // The header opens with ScrollPattern, ScrollColor, HelpBarOn and TextExtension, carries the
    // page as 9600 by 7200, and puts the statistics texts right after the two captions.
    s.I(3).L(0xC0C0C0).B(true).T("csv").I(1).S(9600).S(7200).I(2).B(true).I(1).T("Index").T("Stats");
    for (int i = 0; i < 7; ++i)
        s.T(Text("stat", i));
    s.I(1).T("Title").Y(9).T("Arial").I(238).I(1);
    // The messages section is a fixed run of 60 texts with no count, read straight after the
    // header.
    for (int i = 0; i < 60; ++i)
        s.T(Text("msg", i));

    AppDefinition d;
    d.Header = {.ScrollPattern = 3, .ScrollColor = 0xC0C0C0, .HelpBarOn = true, .TextExtension = "csv",
                .FlowPageEnabled = 1, .PageWidth = 9600, .PageHeight = 7200, .WindowState = 2, .Landscape = true,
                .CalendarOn = 1, .IndexCaption = "Index", .StatisticsCaption = "Stats", .StatisticsTexts = {},
                .ScrambleOn = 1, .AppTitle = "Title", .LanguageCode = 9, .UiFontName = "Arial", .UiCharset = 238,
                .BorderStyle = 1};
    for (int i = 0; i < 7; ++i)
        d.Header.StatisticsTexts[i] = Text("stat", i);
    for (int i = 0; i < 60; ++i)
        d.AppMessages[i] = Text("msg", i);
    // Both sections run on one stream, so the header must stop exactly where the first message
    // begins.
    ExpectItems(Image(), s, d, [](auto &io, auto &def) {
        io::HeaderSection(io, def.Header);
        io::MessagesSection(io, def.AppMessages);
    });
}

TEST(Sections, SquaresAndLines)
{
    Items s = Stream();
    // A square count is the last index from zero: 1 means two entries, 0 one and -1 none.
    s.I(1);
    // Square items: Page, Print, BackColor, BorderColor, FillColor, Shape, BorderWidth, FillStyle,
    // Width, Height, BorderStyle, Top, Left.
    s.I(2).Y(1).L(0x11).L(0x22).L(0x33).I(4).I(3).I(6).S(1500).S(900).I(5).S(300).S(450);
    // An entry on page -1 is still read in full; members left out of the expected entry are
    // compared at their default values.
    s.I(-1).Y(0).L(0).L(0).L(0).I(0).I(1).I(0).S(1).S(2).I(0).S(3).S(4);
    // The line count follows the same rule, so 0 means one line.
    s.I(0);
    // Line items: Page, the two end points, Color, Print.
    s.I(5).S(10).S(20).S(30).S(40).L(0xFF).Y(1);

    AppDefinition d;
    d.Squares = {{.Page = 2, .Print = 1, .BackColor = 0x11, .BorderColor = 0x22, .FillColor = 0x33, .Shape = 4,
                  .BorderWidth = 3, .FillStyle = 6, .Width = 1500, .Height = 900, .BorderStyle = 5, .Top = 300,
                  .Left = 450},
                 {.Page = -1, .BorderWidth = 1, .Width = 1, .Height = 2, .BorderStyle = 0, .Top = 3, .Left = 4}};
    d.Lines = {{.Page = 5, .X1 = 10, .Y1 = 20, .X2 = 30, .Y2 = 40, .Color = 0xFF, .Print = 1}};
    const auto section = [](auto &io, auto &def) {
        io::SquareSection(io, def.Squares);
        io::LineSection(io, def.Lines);
    };
    ExpectItems(Image(), s, d, section);

    // Counts of -1: nothing follows either count.
    Items none = Stream();
    none.I(-1).I(-1);
    // With no entries, reading must leave a default AppDefinition as it is.
    ExpectItems(Image(), none, AppDefinition{}, section);
}

TEST(Sections, PicturesCarryTheirFileOnlyWhenPlacedAndNamed)
{
    Items s = Stream();
    // The picture count is also the last index, so 2 means three entries.
    s.I(2);
    // A placed picture with a file name carries the file's bytes right after the name, before Top
    // and Left.
    s.T("Logo").I(0).Y(1).T("Shop1.gif").F("GIF!").S(100).S(200).T("help").I(1).B(false).S(600).S(800).I(1)
        .T("http://x");
    s.T("Image_1").I(5); // not placed: its name and page only
    // With an empty file name no bytes follow and Top comes next; page -1 still reads every other
    // member, ending with an empty link.
    s.T("Photo").I(-1).Y(0).T("").S(1).S(2).T("").I(0).B(true).S(3).S(4).I(0).T("");

    AppDefinition d;
    d.Pictures = {{.PictureFieldName = "Logo", .Page = 0, .Print = 1, .ImageFile = "Shop1.gif",
                   .ImageBytes = "GIF!", .Top = 100, .Left = 200, .HelpText = "help", .Appearance = 1,
                   .Height = 600, .Width = 800, .BorderStyle = 1, .Link = "http://x"},
                  {.PictureFieldName = "Image_1", .Page = 5},
                  {.PictureFieldName = "Photo", .Page = -1, .Top = 1, .Left = 2, .Stretch = true, .Height = 3,
                   .Width = 4}};
    ExpectItems(Image(), s, d, [](auto &io, auto &def) { io::PictureSection(io, def.Pictures); });
}

TEST(Sections, LabelsFromOne)
{
    Items s = Stream();
    // Label counts start from one: 2 means two entries, unlike squares and pictures.
    s.I(2);
    s.I(5).Y(0).T("Arial").B(false).B(false).B(false).S(8).L(0).S(1).S(2).T("Help...").I(0).T("").T("");
    // Of the three flag items, the first sets FontItalic and the third FontUnderline, as the
    // expected second label shows.
    s.I(1).Y(1).T("Times").B(true).B(false).B(true).S(12).L(0xFF).S(100).S(200).T("Name:").I(2).T(">").T("tip");

    AppDefinition d;
    d.Labels = {{.Page = 5, .FontName = "Arial", .FontSize = 8, .Left = 1, .Top = 2, .Caption = "Help..."},
                {.Page = 1, .Print = 1, .FontName = "Times", .FontItalic = true, .FontUnderline = true,
                 .FontSize = 12, .ForeColor = 0xFF, .Left = 100, .Top = 200, .Caption = "Name:", .Alignment = 2,
                 .Tag = ">", .HelpText = "tip"}};
    ExpectItems(Image(), s, d, [](auto &io, auto &def) { io::LabelSection(io, def.Labels); });
}

TEST(Sections, FieldBoxesWithAndWithoutFrame)
{
    // One field-box entry up to its frame flag; when that flag is true, two more items, FrameStyle
    // and FrameColor, follow it.
    const auto field = [](Items &s, bool frame) {
        s.Y(1).B(true).Y(1).Y(0).I(2).I(1).Y(1).I(1).L(20).S(300).S(100).T("Arial").L(0xFF).B(true).B(false)
            .L(0xFFFFFF).S(9).T("Name").I(11).I(1).T("help").I(-3).Y(2).Y(6).T("f1=2").S(285).S(1500).I(1)
            .B(frame);
    };
    Items s = Stream();
    // Field boxes count from one, so this gives two entries.
    s.I(2);
    field(s, true);
    // Only the first box sets its frame flag, so only it is followed by FrameStyle 6 and
    // FrameColor 0x808080.
    s.L(6).L(0x808080);
    field(s, false);

    FieldBox f{.Chart = true, .FieldNA = true, .NoDefaultDate = 1, .Lock = 0, .Page = 2, .Print = 1, .NoSearch = 1,
               .Alignment = 1, .MaxLength = 20, .Top = 300, .Left = 100, .FontName = "Arial", .ForeColor = 0xFF,
               .FontBold = true, .BackColor = 0xFFFFFF, .FontSize = 9, .Tag = "Name", .TabOrder = 11,
               .Appearance = 1, .HelpText = "help", .FieldDayOffset = -3, .FieldTextCase = 2, .FieldType = 6,
               .FieldScript = "f1=2", .Height = 285, .Width = 1500, .BorderStyle = 1};
    AppDefinition d;
    d.FieldBoxes = {f, f};
    d.FieldBoxes[0].FrameOn = true;
    d.FieldBoxes[0].FrameStyle = 6;
    d.FieldBoxes[0].FrameColor = 0x808080;
    ExpectItems(Image(), s, d, [](auto &io, auto &def) { io::FieldBoxSection(io, def.FieldBoxes); });
}

TEST(Sections, ComboBoxesWithTheirLists)
{
    const auto combo = [](Items &s, const QList<QByteArray> &values) {
        // After Tag, TabOrder and HelpText each combo writes its list's own count, then that many
        // texts.
        s.L(1).I(4).I(12).L(3).L(1).L(0).L(1).L(2).S(10).S(20).T("Arial").L(1).B(false).B(true).L(2).S(10)
            .T("Country").L(14).T("pick").L(values.size());
        for (const QByteArray &v : values)
            s.T(v);
        // Width, FrameStyle and FrameColor close every combo entry, with no flag before them.
        s.S(1800).L(6).L(3);
    };
    Items s = Stream();
    s.I(2);
    combo(s, {"DE", "AT", "CH"});
    // An empty list is its count of 0 and nothing after it.
    combo(s, {});

    ComboBox c{.Chart = true, .TextCase = 4, .MaxLength = 12, .Page = 3, .Lock = 1, .Print = 0, .NoSearch = 1,
               .ComboType = 2, .Top = 10, .Left = 20, .FontName = "Arial", .ForeColor = 1, .FontItalic = true,
               .BackColor = 2, .FontSize = 10, .Tag = "Country", .TabOrder = 14, .HelpText = "pick",
               .Items = {"DE", "AT", "CH"}, .Width = 1800, .FrameStyle = 6, .FrameColor = 3};
    AppDefinition d;
    d.ComboBoxes = {c, c};
    // The second combo's list must read back empty, not keep the first combo's items.
    d.ComboBoxes[1].Items.clear();
    ExpectItems(Image(), s, d, [](auto &io, auto &def) { io::ComboBoxSection(io, def.ComboBoxes); });
}

TEST(Sections, MemoBoxesWithAndWithoutFrame)
{
    const auto memo = [](Items &s, bool frame) {
        s.I(-1).Y(1).Y(0).Y(1).L(2000).S(10).S(20).L(4).T("Arial").B(true).B(false).L(5).S(11).T("Notes").I(13)
            .I(1).T("help").S(900).S(3000).I(1).B(frame);
    };
    Items s = Stream();
    s.I(2);
    // The first memo has no frame, the second has one, so the frame items come only after the
    // second.
    memo(s, false);
    memo(s, true);
    // FrameStyle 4 and FrameColor 255 belong to the second memo, whose flag is true.
    s.L(4).L(255);

    MemoBox m{.Page = -1, .Lock = 1, .Print = 0, .NoSearch = 1, .MaxLength = 2000, .Top = 10, .Left = 20,
              .ForeColor = 4, .FontName = "Arial", .FontBold = true, .BackColor = 5, .FontSize = 11, .Tag = "Notes",
              .TabOrder = 13, .Appearance = 1, .HelpText = "help", .Height = 900, .Width = 3000, .BorderStyle = 1};
    AppDefinition d;
    d.MemoBoxes = {m, m};
    d.MemoBoxes[1].FrameOn = true;
    d.MemoBoxes[1].FrameStyle = 4;
    d.MemoBoxes[1].FrameColor = 255;
    ExpectItems(Image(), s, d, [](auto &io, auto &def) { io::MemoBoxSection(io, def.MemoBoxes); });
}

TEST(Sections, CheckBoxesAndButtonsFromZero)
{
    const auto section = [](auto &io, auto &def) {
        io::CheckBoxSection(io, def.CheckBoxes);
        io::ButtonSection(io, def.Buttons);
    };
    Items s = Stream();
    // Check boxes and buttons count from zero, so 0 means one entry.
    s.I(0);
    s.Y(1).I(3).Y(1).Y(0).Y(1).Y(2).S(10).S(20).T("tick").T("Paid").I(18).Y(4);
    s.I(0);
    // The button's first item, 0, is its Page, followed by caption, tag, font name and tool tip.
    s.I(0).T("&Go").T(">").T("Arial").T("tip").S(9).B(true).B(false).B(true).S(1).S(2).S(3).S(4).L(5).L(6).I(14)
        .T("f1=1");

    AppDefinition d;
    d.CheckBoxes = {{.Chart = true, .Page = 3, .Print = 1, .NoSearch = 0, .Lock = 1, .CheckDefault = 2, .Top = 10,
                     .Left = 20, .HelpText = "tick", .Tag = "Paid", .TabOrder = 18, .Appearance = 4}};
    d.Buttons = {{.Page = 0, .Caption = "&Go", .Tag = ">", .FontName = "Arial", .ToolTip = "tip", .FontSize = 9,
                  .FontBold = true, .FontUnderline = true, .Top = 1, .Left = 2, .Width = 3, .Height = 4,
                  .BackColor = 5, .ForeColor = 6, .ButtonIcon = 14, .ButtonScript = "f1=1"}};
    ExpectItems(Image(), s, d, section);

    // No check boxes and no buttons: each section is its count of -1 alone.
    Items none = Stream();
    none.I(-1).I(-1);
    ExpectItems(Image(), none, AppDefinition{}, section);
}

TEST(Sections, MenusAndCaptions)
{
    Items s = Stream();
    // The menus section opens with DateObjectStyle, then WindowHeight before WindowWidth, then the
    // about text, calculator flag, help file and password.
    s.I(3).S(6105).S(10245).T("about").B(true).T("app.chm").T("pw");
    // Twenty-four menu texts numbered 8 to 31, so each text carries the number of its slot.
    for (int i = 8; i <= 31; ++i)
        s.T(Text("menu", i));
    // DateStampStyle, the link text and the replace menu, then five page tabs.
    s.I(5).T("link").T("Replace");
    for (int i = 0; i < 5; ++i)
        s.T(Text("tab", i));
    for (int i = 0; i < 10; ++i)
        s.B(i == 3).T(Text("opt", i)).T(Text("run", i));
    // BackgroundMode and ExportOn, then 81 captions with no count.
    s.I(2).I(0);
    for (int i = 0; i < 81; ++i)
        s.T(Text("cap", i));

    AppDefinition d;
    MenusAndCaptions &m = d.Menus;
    m.DateObjectStyle = 3;
    m.WindowHeight = 6105;
    m.WindowWidth = 10245;
    m.AboutText = "about";
    m.CalculatorOn = true;
    m.HelpFileName = "app.chm";
    m.MainPassword = "pw";
    m.Menus = {Text("menu", 8), Text("menu", 9), Text("menu", 10), Text("menu", 11), Text("menu", 12),
               Text("menu", 13), Text("menu", 14), Text("menu", 15), Text("menu", 16), Text("menu", 17),
               Text("menu", 18), Text("menu", 19), Text("menu", 20), Text("menu", 21), Text("menu", 22),
               Text("menu", 23), Text("menu", 24), Text("menu", 25), Text("menu", 26), Text("menu", 27),
               Text("menu", 28), Text("menu", 29), Text("menu", 30), Text("menu", 31)};
    m.DateStampStyle = 5;
    m.LinkText = "link";
    m.ReplaceMenu = "Replace";
    for (int i = 0; i < 5; ++i)
        m.PageTabs[i] = Text("tab", i);
    for (int i = 0; i < 10; ++i)
        m.OptionalPrograms[i] = {.Visible = i == 3, .Caption = Text("opt", i), .CommandLine = Text("run", i)};
    m.BackgroundMode = 2;
    m.ExportOn = 0;
    for (int i = 0; i < 81; ++i)
        m.AppCaptions[i] = Text("cap", i);
    ExpectItems(Image(), s, d, [](auto &io, auto &def) { io::MenusSection(io, def.Menus); });

    // Named members of Menus read their slot in the list: Findings gets menu22, and importtxt the
    // last one, menu31.
    EXPECT_EQ(m.Menus.Findings, "menu22") << "item 22 is the Search menu's caption";
    EXPECT_EQ(m.Menus.importtxt, "menu31");
}

TEST(Sections, TailOptions)
{
    Items s = Stream();
    // Twelve function key texts, then eleven search columns with no count before them.
    for (int i = 0; i < 12; ++i)
        s.T(Text("key", i));
    for (int i = 0; i < 11; ++i)
        s.I(i == 0 ? 6003 : i);
    // After the results font name come italic, print, export, search direction and multi-select,
    // then navigation visibility with its top and left, and the two window-button options.
    s.T("Tahoma").I(1).I(0).I(1).I(1).I(1).B(true).S(60).S(327).I(1).I(0).T(";").T("dbd").B(false).T("&Delete")
        .I(1).I(2).I(3).I(1);

    AppDefinition d;
    DefinitionTail &t = d.Tail;
    for (int i = 0; i < 12; ++i)
        t.FunctionKeyTexts[i] = Text("key", i);
    t.SearchColumns = {6003, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    t.ResultsFontName = "Tahoma";
    t.ResultsFontItalic = true;
    t.ResultsPrintOn = 0;
    t.ResultsExportOn = 1;
    t.SearchDirection = 1;
    t.ResultsMultiSelect = 1;
    t.NavigationVisible = true;
    t.NavigationTop = 60;
    t.NavigationLeft = 327;
    t.NoMinButton = 1;
    t.NoMaxButton = 0;
    t.FieldSeparator = ";";
    t.DataExtension = "dbd";
    t.ToolbarOn = false;
    t.DeleteRecord = "&Delete";
    t.StartAtLastRecord = 1;
    t.EmailField = 2;
    t.EmailNameField = 3;
    t.ShowZeroValues = 1;
    ExpectItems(Image(), s, d, [](auto &io, auto &def) { io::TailOptionsSection(io, def.Tail); });
}

TEST(Sections, ScriptsTemplatesReportsAndTile)
{
    Items s = Stream();
    // Script blocks count from one, and each block is its HTML and then its page.
    s.I(2).T("<b>one</b>").I(0).T("<b>all</b>").I(-1); // a script on all pages keeps page -1
    s.T("Document");
    // Ten templates of three texts each (extension, plate text, menu caption); only slot 3 is
    // filled.
    for (int i = 0; i < 10; ++i)
        s.T(i == 3 ? "txt" : "").T(i == 3 ? "Dear F1:" : "").T(i == 3 ? "Letter" : "");
    // Five page back colours.
    s.L(1).L(2).L(3).L(4).L(5);
    // Three reports, each its name and then a layout block only when the name is not empty.
    s.Y(3);
    s.T("First").S(1).S(2).S(3).S(4).I(0).I(0).I(0).I(0);
    s.T(""); // an unnamed report has no block
    // Zero shapes, a line count of 1 with its one line entry, then zero pictures and zero labels.
    s.T("Third").S(5).S(6).S(7).S(8).I(0).I(1).B(true).L(9).S(1).S(2).S(3).S(4).I(0).I(0);
    // The tile file name followed by its bytes.
    s.T("Shop3.bmp").F("BM");

    AppDefinition d;
    DefinitionTail &t = d.Tail;
    t.ScriptBlocks = {{.Html = "<b>one</b>", .Page = 0}, {.Html = "<b>all</b>", .Page = -1}};
    t.PdfCaption = "Document";
    t.Templates[3] = {.Extension = "txt", .FilePlateText = "Dear F1:", .MenuCaption = "Letter"};
    t.PageBackColor = {1, 2, 3, 4, 5};
    t.Reports = {{.Name = "First", .Layout = {.WindowWidth = 1, .WindowHeight = 2, .PageWidth = 3, .PageHeight = 4}},
                 {.Name = ""},
                 {.Name = "Third",
                  .Layout = {.WindowWidth = 5, .WindowHeight = 6, .PageWidth = 7, .PageHeight = 8,
                             .Lines = {{.Color = 9, .X1 = 1, .Y1 = 2, .X2 = 3, .Y2 = 4}}}}};
    t.TileFileName = "Shop3.bmp";
    t.TileBytes = "BM";
    const auto section = [](auto &io, auto &def) { io::TailScriptsTemplatesReportsSection(io, def.Tail); };
    ExpectItems(Image(), s, d, section);

    // No scripts, no reports, no tile: each is its count or empty name alone.
    Items none = Stream();
    // Zero scripts and an empty PDF caption.
    none.I(0).T("");
    // The thirty template texts are always present, even when empty.
    for (int i = 0; i < 30; ++i)
        none.T("");
    // Zero colours, zero reports and an empty tile name with no bytes after it.
    none.L(0).L(0).L(0).L(0).L(0).Y(0).T("");
    ExpectItems(Image(), none, AppDefinition{}, section);
}

TEST(Sections, CountsOutsideTheirTablesAreDamage)
{
    using Section = std::function<void(io::ItemReader &, AppDefinition &)>;
    struct Case {
        const char *name;
        Items stream;
        Section section;
    };
    // A stream that holds only one count.
    const auto count = [](int n) { return Stream().I(n); };
    const Section squares = [](auto &io, auto &d) { io::SquareSection(io, d.Squares); };
    const Section pictures = [](auto &io, auto &d) { io::PictureSection(io, d.Pictures); };
    const Section labels = [](auto &io, auto &d) { io::LabelSection(io, d.Labels); };
    const Section fields = [](auto &io, auto &d) { io::FieldBoxSection(io, d.FieldBoxes); };
    const Section memos = [](auto &io, auto &d) { io::MemoBoxSection(io, d.MemoBoxes); };
    const Section buttons = [](auto &io, auto &d) { io::ButtonSection(io, d.Buttons); };
    const Section tail = [](auto &io, auto &d) { io::TailScriptsTemplatesReportsSection(io, d.Tail); };
    Items comboList = Stream();
    comboList.I(1).L(0).I(0).I(0).L(0).L(0).L(0).L(0).L(0).S(0).S(0).T("").L(0).B(0).B(0).L(0).S(0).T("").L(11)
        .T("").L(MaxComboItems + 1);
    Items reports = Stream();
    reports.I(0).T("");
    for (int i = 0; i < 30; ++i)
        reports.T("");
    // Every item before the reports is minimal, so the only bad item is a report count past
    // MaxReports.
    reports.L(0).L(0).L(0).L(0).L(0).Y(MaxReports + 1);
    // Squares take -1 as none, so -2 is their first bad value below; labels and scripts count from
    // one, so for them -1 already is.
    const Case cases[] = {
        {"squares below -1", count(-2), squares},
        {"squares past 5000", count(MaxSquareIndex + 1), squares},
        {"pictures past 500", count(MaxPictureIndex + 1), pictures},
        {"labels below 0", count(-1), labels},
        {"field boxes past 2000", count(MaxFieldIndex + 1), fields},
        {"memo boxes past 500", count(MaxMemoIndex + 1), memos},
        {"buttons past 2000", count(MaxButtonIndex + 1), buttons},
        {"scripts below 0", count(-1), tail},
        {"a combo list past 2000", comboList, [](auto &io, auto &d) { io::ComboBoxSection(io, d.ComboBoxes); }},
        {"reports past 21", reports, tail},
    };
    // A default TextScramble; the reader is built by hand so each section can be called through
    // std::function.
    const TextScramble plain;
    for (const Case &c : cases) {
        StreamReader stream(c.stream.bytes(), Image());
        io::ItemReader reader(stream, plain);
        AppDefinition d;
        try {
            c.section(reader, d);
            // Getting here means the section took the bad count.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const DefinitionError &e) {
            // The message must mention "count", so the error comes from the range check and not
            // from a read running off the end of the short stream.
            EXPECT_TRUE(e.message().contains("count")) << c.name << ": " << e.what();
        }
    }
}
