/*
 * Builds the shared test data for the definition tests: a repeatable pseudo-random byte image, and
 * an AppDefinition with every part filled in. SampleDefinition fills the header, each object list,
 * the menus and the tail in turn. It leans on two file-local helpers, SampleHeader and
 * SampleLayout. Numbered gives each entry of a fixed-size table a different text, so a misplaced
 * entry shows up when two definitions are compared. Each call builds a fresh value and keeps no
 * state between calls, so a test may change its copy freely.
 */
#include "Fixtures.h"

namespace fixtures {

using namespace definition;

// Each byte is bits 16 to 23 of a linear congruential state, stepped once per byte from the seed
// 12345. Equal sizes therefore always give equal bytes, and tests that write and read back with
// the same image agree on every key.
QByteArray TestImage(int size)
{
    // Leaving the array uninitialized is enough because the loop overwrites every byte. A size of
    // 0 skips the loop and returns an empty array.
    QByteArray image(size, Qt::Uninitialized);
    quint32 x = 12345;
    for (char &c : image) {
        // The arithmetic is on quint32, so it wraps modulo 2^32. For unsigned types this wrap is
        // defined behaviour and is part of the sequence.
        x = x * 1103515245u + 12345u;
        c = char(x >> 16);
    }
    return image;
}

namespace {

// For example, Numbered("Message", 3) gives "Message 3".
QString Numbered(const char *what, int i) { return QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(i); }

// Sets each header field this function touches to a value other than zero or empty. The
// application title includes a letter outside ASCII.
DefinitionHeader SampleHeader()
{
    DefinitionHeader h;
    h.ScrollPattern = 3;
    h.ScrollColor = 0x00C0C0C0;
    h.HelpBarOn = true;
    h.TextExtension = "txt";
    h.FlowPageEnabled = 1;
    h.PageWidth = 9600;
    h.PageHeight = 7200;
    h.WindowState = 2;
    h.Landscape = true;
    h.CalendarOn = 1;
    h.IndexCaption = "&Index";
    h.StatisticsCaption = "Stats";
    // The loop runs to StatisticsTextCount, so the whole table is filled whatever its size.
    for (int i = 0; i < StatisticsTextCount; ++i)
        h.StatisticsTexts[i] = Numbered("Statistic", i);
    h.ScrambleOn = 1;
    h.AppTitle = QStringLiteral("Kundenkartei Müller");
    h.LanguageCode = 7;
    h.UiFontName = "Arial";
    h.UiCharset = 238;
    h.BorderStyle = 1;
    return h;
}

// The window width depends on n, so layouts built with different n compare unequal. For example, n
// = 1 gives 9001.
ReportLayout SampleLayout(int n)
{
    ReportLayout r;
    r.WindowWidth = 9000 + n;
    r.WindowHeight = 4000;
    r.PageWidth = 11906;
    r.PageHeight = 16838;
    // Designated initializers must list members in declaration order. Reordering the fields of
    // these structs stops these lines from compiling.
    r.Shapes = {{.BorderWidth = 2, .FillStyle = 1, .BorderStyle = 3, .Shape = 4, .FillColor = 255,
                 .BorderColor = 0x800000, .Height = 500, .Width = 2000, .Top = 100, .Left = 200}};
    r.Lines = {{.Color = 0xFF, .X1 = 0, .Y1 = 700, .X2 = 11000, .Y2 = 700},
               {.Color = 0, .X1 = 5, .Y1 = 6, .X2 = 7, .Y2 = 8}};
    r.Pictures = {{.Top = 50, .Left = 60, .Height = 1000, .Width = 1500, .Source = 2, .Slot = 0}};
    // The second label uses a fractional font size, AutoSize and a negative Source. The first
    // label covers none of these values.
    r.Labels = {
        {.FontName = "Arial", .FontBold = true, .FontSize = 10, .ForeColor = 0x123456, .Top = 300, .Left = 400,
         .Width = 1200, .Height = 250, .Alignment = 1, .AutoSize = false, .Source = 3, .Caption = "F3,1", .Slot = 1},
        {.FontName = "Times New Roman", .FontItalic = true, .FontUnderline = true, .FontSize = 8.25f, .Top = 20,
         .Left = 30, .Width = 500, .Height = 200, .AutoSize = true, .Source = -1, .Caption = QStringLiteral("Seite P$"),
         .Slot = 2},
    };
    return r;
}

} // namespace

// Builds the definition section by section. The Menus and Tail parts are filled through
// references, so each assignment lands directly in d.
AppDefinition SampleDefinition()
{
    AppDefinition d;
    d.Header = SampleHeader();
    for (int i = 0; i < MessageCount; ++i)
        d.AppMessages[i] = Numbered("Message", i);
    // This must come after the loop or the loop would overwrite it. It gives entry 17 a '*' and
    // characters outside ASCII.
    d.AppMessages[17] = QStringLiteral("Schrift * fehlt – €");

    // For i = 0, 1, 2, Page runs -1, 0, 1, Print runs 0, 1, 0, Width runs 1000.5, 1001.5, 1002.5,
    // and Top runs 0, 100.25, 200.5.
    for (int i = 0; i < 3; ++i)
        d.Squares.push_back({.Page = qint16(i - 1), .Print = quint8(i % 2), .BackColor = 0x100 + i,
                             .BorderColor = 0x200 + i, .FillColor = 0x300 + i, .Shape = qint16(i), .BorderWidth = 2,
                             .FillStyle = qint16(i + 1), .Width = 1000.5f + i, .Height = 500, .BorderStyle = 6,
                             .Top = 100.25f * i, .Left = 50});
    // Only Page is set here, so every other field keeps its default.
    d.Lines.push_back({.Page = 5}); // the designer's template
    d.Lines.push_back({.Page = 0, .X1 = 10, .Y1 = 20, .X2 = 3000, .Y2 = 20, .Color = 0xFF00, .Print = 1});
    // This entry uses a negative and a fractional coordinate. Its colour has the high bit set,
    // which qint32 turns into a negative number.
    d.Lines.push_back({.Page = 3, .X1 = -5, .Y1 = 0.5f, .X2 = 7, .Y2 = 8, .Color = qint32(0x80000005)});

    d.Pictures.push_back({.PictureFieldName = "Logo", .Page = 0, .Print = 1, .ImageFile = "Shop1.gif",
                          .ImageBytes = QByteArray("GIF89a\x01\x00\x01\x00\x00\xff", 12), .Top = 100, .Left = 200,
                          .HelpText = "The logo", .Appearance = 1, .Height = 600, .Width = 800, .BorderStyle = 1,
                          .Link = "http://example.invalid"});
    d.Pictures.push_back({.PictureFieldName = "Image_1", .Page = 5});
    d.Pictures.push_back({.PictureFieldName = "Photo", .Page = -1, .Stretch = true, .Height = 1500, .Width = 1200});
    // A file name with no bytes covers the empty embedded file.
    d.Pictures.push_back({.PictureFieldName = "Empty", .Page = 2, .ImageFile = "Shop2.jpg", .ImageBytes = {}});

    // For i = 1 to 7, Page is 5 for i = 1 and i % 3 otherwise, giving 5, 2, 0, 1, 2, 0, 1. Each
    // font flag is set on one label only, and only label 7 carries the ">" tag.
    for (int i = 1; i <= 7; ++i)
        d.Labels.push_back({.Page = qint16(i == 1 ? 5 : i % 3), .Print = 1, .FontName = "Arial", .FontItalic = i == 6,
                            .FontBold = i == 7, .FontUnderline = i == 2, .FontSize = 8.25f + i, .ForeColor = i,
                            .Left = 100.0f * i, .Top = 50.0f * i, .Caption = Numbered("Caption &", i),
                            .Alignment = qint16(i % 3), .Tag = i == 7 ? ">" : "", .HelpText = Numbered("Help", i)});

    // Field 2 is the odd one out: FieldType 6, no frame and FieldNA. Only field 3 is locked and
    // has a script. FieldDayOffset runs -1, -2, -3.
    for (int i = 1; i <= 3; ++i)
        d.FieldBoxes.push_back({.Chart = i == 1, .FieldNA = i == 2, .NoDefaultDate = 1, .Lock = quint8(i == 3),
                                .Page = qint16(i), .Print = 1, .NoSearch = 0, .Alignment = 1, .MaxLength = 20 * i,
                                .Top = 300.0f * i, .Left = 100, .FontName = "Courier New", .ForeColor = 0x0000FF,
                                .FontBold = true, .BackColor = 0xFFFFFF, .FontSize = 9, .Tag = Numbered("Field_", i),
                                .TabOrder = qint16(10 + i), .Appearance = 1, .HelpText = "Type here",
                                .FieldDayOffset = qint16(-i), .FieldTextCase = 2, .FieldType = quint8(i == 2 ? 6 : 1),
                                .FieldScript = i == 3 ? "f3=F1+F2" : "", .Height = 285, .Width = 1500,
                                .BorderStyle = 0, .FrameOn = i != 2, .FrameStyle = i != 2 ? 6 : 0,
                                .FrameColor = i != 2 ? 0x808080 : 0});

    d.ComboBoxes.push_back({.Chart = true, .TextCase = 4, .MaxLength = 12, .Page = 1, .Lock = 1, .Print = 1,
                            .NoSearch = 1, .ComboType = 2, .Top = 100, .Left = 200, .FontName = "Arial",
                            .ForeColor = 1, .FontItalic = true, .BackColor = 2, .FontSize = 10, .Tag = "Country",
                            .TabOrder = 14, .HelpText = "Pick one",
                            .Items = {"Deutschland", QStringLiteral("Österreich"), "Schweiz"}, .Width = 1800,
                            .FrameStyle = 1, .FrameColor = 3});
    // Only Page, Tag, TabOrder and Width are set here, so the rest stay at their defaults.
    d.ComboBoxes.push_back({.Page = -1, .Tag = "Combo_Field_2", .TabOrder = 15, .Width = 900});

    d.MemoBoxes.push_back({.Page = 5, .Tag = "Notes_Field_1", .TabOrder = 16});
    d.MemoBoxes.push_back({.Page = 0, .Lock = 1, .Print = 1, .NoSearch = 1, .MaxLength = 2000, .Top = 10, .Left = 20,
                           .ForeColor = 4, .FontName = "Arial", .FontBold = true, .BackColor = 5, .FontSize = 11,
                           .Tag = "Remarks", .TabOrder = 17, .Appearance = 1, .HelpText = "Anything", .Height = 900,
                           .Width = 3000, .BorderStyle = 1, .FrameOn = true, .FrameStyle = 4, .FrameColor = 255});

    d.CheckBoxes.push_back({.Chart = true, .Page = 0, .Print = 1, .NoSearch = 1, .Lock = 1, .CheckDefault = 1,
                            .Top = 10, .Left = 20, .HelpText = "Tick", .Tag = "Paid", .TabOrder = 18,
                            .Appearance = 0});
    d.CheckBoxes.push_back({.Page = 95, .CheckDefault = 2, .Tag = "CheckBox_Field_1", .TabOrder = 19,
                            .Appearance = 4});

    d.Buttons.push_back({.Page = 0, .Caption = "&Next", .Tag = ">", .FontName = "Arial", .ToolTip = "Next record",
                         .FontSize = 9, .FontBold = true, .Top = 10, .Left = 20, .Width = 1200, .Height = 400,
                         .BackColor = qint32(0x8000000F), .ForeColor = 0, .ButtonIcon = 4});
    // The script's two statements are separated by CRLF.
    d.Buttons.push_back({.Page = -1, .Caption = "Sum", .FontName = "Arial", .FontSize = 8, .FontItalic = true,
                         .FontUnderline = true, .ButtonIcon = 81, .ButtonScript = "f3=F1+F2\r\nv1=F1~2"});

    MenusAndCaptions &m = d.Menus;
    m.DateObjectStyle = 3;
    m.WindowHeight = 6105;
    m.WindowWidth = 10245;
    m.AboutText = QStringLiteral("Made for Müller & Söhne");
    m.CalculatorOn = true;
    m.HelpFileName = "shop.chm";
    m.MainPassword = "secret";
    // Assigns 24 menu texts in a single list.
    m.Menus = {"&Open..", "Create...", "&Print...", "E&xit", "&Copy All...", "C&lear Record", "&New Record",
               "Find...", "Sort A-Z...", "Calculator", "Help", "&About", "&File", "&Edit", "&Search", "&Help",
               "Export...", "Copy...", "Paste", "Cut", "Sort Z-A...", "Sort Old-New", "New View", "Import..."};
    m.DateStampStyle = 5;
    m.LinkText = "www.example.invalid";
    m.ReplaceMenu = "Replace...";
    // Page tabs are numbered from 1, so index 0 holds "Page 1".
    for (int i = 0; i < PageCount; ++i)
        m.PageTabs[i] = Numbered("Page", i + 1);
    // Only programs with an even index are visible.
    for (int i = 0; i < OptionalProgramCount; ++i)
        m.OptionalPrograms[i] = {.Visible = i % 2 == 0, .Caption = Numbered("Program", i),
                                 .CommandLine = Numbered("run", i)};
    m.BackgroundMode = 1;
    m.ExportOn = 1;
    for (int i = 0; i < CaptionCount; ++i)
        m.AppCaptions[i] = Numbered("Caption", i);

    DefinitionTail &t = d.Tail;
    for (int i = 0; i < FunctionKeyTextCount; ++i)
        t.FunctionKeyTexts[i] = Numbered("Key", i);
    t.SearchColumns = {2, 2001, 4000, 6003, 0, 0, 0, 1, 2, 3, 0};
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
    t.NoMaxButton = 1;
    t.FieldSeparator = ";";
    t.DataExtension = "dbd";
    t.ToolbarOn = false;
    t.DeleteRecord = "&Delete Record";
    t.StartAtLastRecord = 1;
    t.EmailField = 2;
    t.EmailNameField = 1;
    t.ShowZeroValues = 1;
    t.ScriptBlocks = {{.Html = "<Div Width=\"200\">Hi</Div>", .Page = 0}, {.Html = "<b>all</b>", .Page = -1}};
    t.PdfCaption = "Document";
    // Only templates 0 and 3 are set, and the others keep their defaults.
    t.Templates[0] = {.Extension = "xml", .FilePlateText = "<record><F1>F1:</F1></record>"};
    t.Templates[3] = {.Extension = "txt", .FilePlateText = "Dear F2:", .MenuCaption = "Letter"};
    t.PageBackColor = {0xC0E0FF, 1, 2, 3, qint32(0x80000005)};
    // Three reports: one with a full layout, one with an empty name and a default layout, and one
    // named report with an explicitly empty layout.
    t.Reports = {{.Name = "&Invoice", .Layout = SampleLayout(1)}, {.Name = ""}, {.Name = "List", .Layout = {}}};
    t.TileFileName = "Shop3.bmp";
    t.TileBytes = QByteArray("BM tile bytes");
    return d;
}

} // namespace fixtures
