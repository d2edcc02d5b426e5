// The definition a design gives, item by item where the design's values
// are turned into something else on the way: units, numbers, names, codes,
// embedded files and generated texts.

#include "designer/builder/DefinitionFromDesign.h"
#include "designer/builder/XmlTemplate.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace designer;

namespace {

// A design with n objects of the kinds that count from 1, placed on page 0.
void AddFields(Design &d, int n)
{
    // Field boxes, combo boxes and memo boxes count from 1; ObjectCount ends as the last index
    // used.
    for (int i = 1; i <= n; ++i) {
        d.nameing[i] = FieldTemplate();
        d.nameing[i].Tables.Page = 0;
    }
    d.nameing.ObjectCount = n;
}

void AddCombos(Design &d, int n)
{
    for (int i = 1; i <= n; ++i) {
        d.cbedit[i] = ComboTemplate();
        d.cbedit[i].Tables.Page = 0;
    }
    d.cbedit.ObjectCount = n;
}

void AddMemos(Design &d, int n)
{
    // Memos are filled from index 2 only, yet the count still says n.
    for (int i = 2; i <= n; ++i) {
        d.notes[i] = MemoTemplate();
        d.notes[i].Tables.Page = 0;
    }
    d.notes.ObjectCount = n;
}

void AddChecks(Design &d, int n) // indices 0 to n - 1
{
    for (int i = 0; i < n; ++i) {
        d.Checkbox[i] = CheckTemplate();
        d.Checkbox[i].Tables.Page = 0;
    }
    // Check boxes count from 0, so ObjectCount is n - 1, the last index.
    d.Checkbox.ObjectCount = n - 1;
}

} // namespace

// Design units are pixels, and the definition takes 15 twips each. 640 x 480 becomes 9600 x 7200,
// and Rect{10, 20} becomes 150, 300.
TEST(DefinitionFromDesign, PlacesAndSizesTravelInTwipsTheHelpBarInPixels)
{
    Design d;
    d.PageWidth = 640;
    d.PageHeight = 480;
    d.Form.WindowHeight = 407; // 6105 twips
    d.Form.WindowWidth = 684;
    d.Title[HelpBarLabel].Visible = false;
    d.Title[HelpBarLabel].Place = Rect{8, 4, 100, 16};
    d.Title[6] = LabelTemplate();
    d.Title[6].Place = Rect{10, 20, 30, 15};
    d.Title.ObjectCount = 6;
    AddFields(d, 1);
    d.nameing[1].Place = Rect{40, 60, 144, 15};

    definition::AppDefinition def = DefinitionFromDesign(d, "Shop");
    EXPECT_EQ(def.Header.PageWidth, 9600);
    EXPECT_EQ(def.Header.PageHeight, 7200);
    EXPECT_FALSE(def.Header.HelpBarOn);
    // 407 pixels are 6105 twips. A hidden help bar takes 380 twips off, leaving 5725.
    EXPECT_EQ(def.Menus.WindowHeight, 5725) << "the hidden help bar's strip is taken off";
    EXPECT_EQ(def.Menus.WindowWidth, 10260);
    // The help bar label is the one object whose place stays in pixels.
    EXPECT_EQ(def.Labels[0].Left, 8) << "the help bar stands in the status strip, in pixels";
    EXPECT_EQ(def.Labels[0].Top, 4);
    EXPECT_EQ(def.Labels[5].Left, 150);
    EXPECT_EQ(def.Labels[5].Top, 300);
    EXPECT_EQ(def.FieldBoxes[0].Left, 600);
    EXPECT_EQ(def.FieldBoxes[0].Width, 2160);
    // The help file name is always the program name with .chm.
    EXPECT_EQ(def.Menus.HelpFileName, "Shop.chm");

    d.Title[HelpBarLabel].Visible = true;
    def = DefinitionFromDesign(d, "Shop");
    EXPECT_TRUE(def.Header.HelpBarOn);
    EXPECT_EQ(def.Menus.WindowHeight, 6105);
}

// Input controls get tab numbers offset by 10 (1 to 6 become 11 to 16). A button on DeletedPage is
// dropped, so only buttons "0" and "2" travel.
TEST(DefinitionFromDesign, TabNumbersFollowTheEnginesControlsAndDeletedButtonsAreLeftOut)
{
    Design d;
    AddFields(d, 3);
    AddCombos(d, 1);
    AddMemos(d, 2);
    AddChecks(d, 1);
    for (int i = 1; i <= 3; ++i)
        d.nameing[i].Tables.TabOrder = i;
    d.cbedit[1].Tables.TabOrder = 4;
    d.notes[2].Tables.TabOrder = 5;
    d.Checkbox[0].Tables.TabOrder = 6;
    for (int i = 0; i <= 2; ++i) {
        d.Command1[i] = ButtonTemplate();
        d.Command1[i].Caption = QString::number(i);
        d.Command1[i].Tables.Page = 0;
    }
    d.Command1[1].Tables.Page = DeletedPage;
    d.Command1.ObjectCount = 2;

    const definition::AppDefinition def = DefinitionFromDesign(d, "A");
    EXPECT_EQ(def.FieldBoxes[0].TabOrder, 11);
    EXPECT_EQ(def.FieldBoxes[2].TabOrder, 13);
    EXPECT_EQ(def.ComboBoxes[0].TabOrder, 14);
    EXPECT_EQ(def.MemoBoxes[1].TabOrder, 15);
    EXPECT_EQ(def.CheckBoxes[0].TabOrder, 16);
    ASSERT_EQ(def.Buttons.size(), 2u);
    EXPECT_EQ(def.Buttons[0].Caption, "0");
    EXPECT_EQ(def.Buttons[1].Caption, "2");
}

TEST(DefinitionFromDesign, UnnamedObjectsAreNamedInTheDesignToo)
{
    Design d;
    AddFields(d, 1);
    AddCombos(d, 3);
    d.cbedit[1].Tag = "Colour";
    d.cbedit[2].Tag = "Size";
    AddMemos(d, 2);
    d.notes[1].Tag = "Document";
    AddChecks(d, 1);
    d.Pixbox[0] = PictureTemplate();
    d.Pixbox.ObjectCount = 0;

    bool changed = false;
    // Unnamed input objects get a kind prefix and their index. The same name is written back into
    // the design, and changed reports that the design was edited.
    definition::AppDefinition def = DefinitionFromDesign(d, "A", &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(def.FieldBoxes[0].Tag, "Field_1");
    EXPECT_EQ(def.ComboBoxes[2].Tag, "Combo_Field_3");
    EXPECT_EQ(def.MemoBoxes[1].Tag, "Notes_Field_2");
    EXPECT_EQ(def.CheckBoxes[0].Tag, "CheckBox_Field_0");
    EXPECT_EQ(d.nameing[1].Tag, "Field_1");
    EXPECT_EQ(d.cbedit[1].Tag, "Colour") << "a name the author gave stays";
    EXPECT_EQ(d.cbedit[3].Tag, "Combo_Field_3");
    EXPECT_EQ(d.notes[2].Tag, "Notes_Field_2");
    EXPECT_EQ(d.Checkbox[0].Tag, "CheckBox_Field_0");
    // With only Pixbox[0], the picture gets no name. Once a second picture exists, every picture
    // is named Image_<index>.
    EXPECT_EQ(d.Pixbox[0].PictureFieldName, "") << "a lone picture keeps no name";

    d.Pixbox[1] = PictureTemplate();
    d.Pixbox.ObjectCount = 1;
    def = DefinitionFromDesign(d, "A", &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(d.Pixbox[0].PictureFieldName, "Image_0");
    EXPECT_EQ(def.Pictures[1].PictureFieldName, "Image_1");

    // A third build finds every name already set and leaves changed false.
    DefinitionFromDesign(d, "A", &changed);
    EXPECT_FALSE(changed) << "a second build names nothing";
}

TEST(DefinitionFromDesign, SearchColumnCodesBecomeObjectNumbers)
{
    Design d;
    AddFields(d, 5);
    AddCombos(d, 2);
    AddChecks(d, 3);
    AddMemos(d, 4);
    const struct {
        const char *code;
        qint32 number;
        const char *after;
    } cases[] = {
        {"F2", 2, "F2"},     {"C1", 2001, "C1"}, {"K0", 4000, "K0"}, {"M3", 6003, "M3"},
        {"0", 0, "0"},       {"", 0, ""},        {"7", 0, "7"},      {"F9", 0, "0"},
        {"C3", 0, "0"},      {"K2", 4002, "K2"}, {"K3", 0, "0"},     {"M4", 6004, "M4"},
        {"X1", 0, "X1"},     {"F-1", 0, "0"},
    };
    for (const auto &c : cases) {
        QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(SearchColumnNumber(code, d), c.number) << c.code;
        EXPECT_EQ(code, QString::fromLatin1(c.after)) << c.code;
    }
}

TEST(DefinitionFromDesign, PictureFilesAreEmbeddedUnderNumberedNames)
{
    testsupport::TempDir dir;
    const QString gif = dir.file("shop.gif");
    testsupport::WriteAll(gif, "GIF89a-first");
    const QString png = dir.file("tile.png");
    testsupport::WriteAll(png, "PNG-tile");
    Design d;
    // One GIF file is used four times, and each placed, existing use is embedded again under the
    // next number. The missing file and the picture on no page take no number, so index 3 is Shop3
    // and the tile is Shop4.
    const QString paths[] = {gif, gif, dir.file("missing.gif"), gif, gif};
    for (int i = 0; i < 5; ++i) {
        d.Pixbox[i] = PictureTemplate();
        d.Pixbox[i].Tables.Page = 0;
        d.Pixbox[i].PicturePath = paths[i];
    }
    d.Pixbox[4].Tables.Page = NotPlaced;
    d.Pixbox.ObjectCount = 4;
    d.TilePicturePath = png;

    const definition::AppDefinition def = DefinitionFromDesign(d, "Shop");
    EXPECT_EQ(def.Pictures[0].ImageFile, "Shop1.gif");
    EXPECT_EQ(def.Pictures[0].ImageBytes, "GIF89a-first");
    EXPECT_EQ(def.Pictures[1].ImageFile, "Shop2.gif");
    EXPECT_EQ(def.Pictures[2].ImageFile, "") << "a missing file is left out";
    EXPECT_TRUE(def.Pictures[2].ImageBytes.isEmpty());
    EXPECT_EQ(def.Pictures[3].ImageFile, "Shop3.gif");
    EXPECT_EQ(def.Pictures[4].ImageFile, "") << "a picture on no page takes no number";
    EXPECT_EQ(def.Tail.TileFileName, "Shop4.png");
    EXPECT_EQ(def.Tail.TileBytes, "PNG-tile");

    // EmbeddedFileName appends the text after the last dot of the file name, without the dot, and
    // nothing when the name has no dot.
    EXPECT_EQ(EmbeddedFileName("Shop", 3, "/pictures/a.jpeg"), "Shop3jpeg");
    EXPECT_EQ(EmbeddedFileName("Shop", 1, "/pictures/ab"), "Shop1") << "no ending from a folder's name";
}

TEST(DefinitionFromDesign, ScriptsBecomePositionedBlocksInPixels)
{
    Design d;
    d.DivBox[1] = ScriptTemplate();
    d.DivBox[1].Place = Rect{40, 120, 200, 60};
    d.DivBox[1].Tag = "Hi";
    d.DivBox[1].Tables.Page = 2;
    d.DivBox.ObjectCount = 1;
    const definition::AppDefinition def = DefinitionFromDesign(d, "A");
    ASSERT_EQ(def.Tail.ScriptBlocks.size(), 1u);
    // Script blocks keep pixel units and the Tag as the Div's contents; the design page travels
    // with the block.
    EXPECT_EQ(def.Tail.ScriptBlocks[0].Html,
              "<Div Width=\"200\" Height=\"60\" Style=\"Left:40px; POSITION: absolute; Top:120px;\">Hi</Div>");
    EXPECT_EQ(def.Tail.ScriptBlocks[0].Page, 2);
}

// Places take nine significant digits in their shortest form, whole or not
// (a negative zero without its sign).
TEST(DefinitionFromDesign, ScriptPlacesAreWrittenInTheirShortestForm)
{
    const struct {
        Rect place;
        const char *html;
    } cases[] = {
        {{-3, 0.5f, 12345678.0f, 1e9f}, R"(Width="12345678" Height="1e+09" Style="Left:-3px; POSITION: absolute; Top:0.5px;")"},
        {{-0.0f, 0, 2.25f, 1.0f / 3}, R"(Width="2.25" Height="0.333333343" Style="Left:0px; POSITION: absolute; Top:0px;")"},
        {{1e-5f, -7.5f, 3e10f, 16777216.0f}, R"(Width="3.0000001e+10" Height="16777216" Style="Left:9.99999975e-06px; POSITION: absolute; Top:-7.5px;")"},
    };
    for (const auto &c : cases) {
        Script script = ScriptTemplate();
        script.Place = c.place;
        script.Tag = "T";
        EXPECT_EQ(ScriptBlock(script).toStdString(), "<Div " + std::string(c.html) + ">T</Div>");
    }
}

TEST(DefinitionFromDesign, AnEmptyXmlTemplateIsMadeForTheBuildOnly)
{
    Design d;
    AddFields(d, 1);
    d.nameing[1].Tag = "Name";
    AddChecks(d, 1);
    d.Checkbox[0].Tag = "Paid";
    // Template slot 0 is xml with no text, so the build generates it from named objects with the
    // codes F1: and K0:, joined by CRLF.
    d.Form8.PlateExt[0] = "xml";
    d.Form8.PlateExt[1] = "txt";
    d.Form8.PlateExt[2] = "txt";
    d.Settings.FilePlateText[1] = "Dear F1:";
    d.Form.Menus.ViewDocName[0].Caption = "Xml";
    d.Form.Menus.ViewDocName[1].Caption = "Letter";
    d.Form.Menus.ViewDocName[2].Caption = "Empty";

    const definition::AppDefinition def = DefinitionFromDesign(d, "A");
    EXPECT_EQ(def.Tail.Templates[0].FilePlateText,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Record_ID:>\r\n  <Name>F1:</Name>\r\n"
              "  <Paid>K0:</Paid>\r\n</Record_ID:>\r\n");
    EXPECT_EQ(def.Tail.Templates[0].MenuCaption, "") << "an xml template has no menu item";
    // The generated text goes only into the definition; the design keeps slot 0 empty so later
    // builds generate it again.
    EXPECT_EQ(d.Settings.FilePlateText[0], "") << "the design keeps it empty";
    EXPECT_EQ(def.Tail.Templates[1].FilePlateText, "Dear F1:");
    EXPECT_EQ(def.Tail.Templates[1].MenuCaption, "Letter");
    // Slot 2 has a menu caption but no text, so it offers no menu item.
    EXPECT_EQ(def.Tail.Templates[2].MenuCaption, "") << "a template without text has no menu item";

    d.Settings.FilePlateText[0] = "<mine/>";
    // An author's own text in slot 0 is used as written.
    EXPECT_EQ(DefinitionFromDesign(d, "A").Tail.Templates[0].FilePlateText, "<mine/>");
}

// A design of many named fields still builds: a generated template longer
// than a definition text can carry is left out.
TEST(DefinitionFromDesign, AGeneratedXmlTemplateTooLongToCarryIsLeftOut)
{
    // 2000 tags of about 20 characters make a template longer than a definition text can hold. The
    // template and its extension are both dropped, so the program offers no xml template.
    Design d;
    AddFields(d, 2000);
    for (int i = 1; i <= 2000; ++i)
        d.nameing[i].Tag = QStringLiteral("Customer_Field_%1").arg(i);
    d.Form8.PlateExt[0] = "xml";
    const definition::AppDefinition def = DefinitionFromDesign(d, "A");
    EXPECT_EQ(def.Tail.Templates[0].FilePlateText, "");
    EXPECT_EQ(def.Tail.Templates[0].Extension, "") << "no template offered that the program does not have";
    EXPECT_EQ(d.Form8.PlateExt[0], "xml") << "the design keeps its setting";
}

TEST(XmlRecordTemplate, NamedObjectsByKindAndIndexOnEveryPage)
{
    Design d;
    const QString head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Record_ID:>\r\n";
    const QString tail = "</Record_ID:>\r\n";
    // Without names: three lines.
    AddFields(d, 2);
    // Objects without names add no lines, leaving only the head and the tail.
    EXPECT_EQ(XMLc(d), head + tail);

    d.nameing[2].Tag = "Customer";
    // Page 4 still counts: every named object on any page gets a line.
    d.nameing[2].Tables.Page = 4;
    d.cbedit.ObjectCount = 1;
    d.cbedit[1].Tag = "Town";
    AddChecks(d, 2);
    d.Checkbox[1].Tag = "Paid";
    d.notes.ObjectCount = 2;
    d.notes[2].Tag = "Notes";
    d.Pixbox.ObjectCount = 1;
    // A picture's Tag is not used; its PictureFieldName is what appears, with code P and the
    // picture's index.
    d.Pixbox[0].Tag = "ignored link";
    d.Pixbox[1].PictureFieldName = "Front_view";
    EXPECT_EQ(XMLc(d), head +
                           "  <Customer>F2:</Customer>\r\n"
                           "  <Town>C1:</Town>\r\n"
                           "  <Paid>K1:</Paid>\r\n"
                           "  <Notes>M2:</Notes>\r\n"
                           "  <Front_view>P1:</Front_view>\r\n" +
                           tail);
}

TEST(DefinitionFromDesign, FormulasAndScriptsArePreparedTheDesignKeepsTheAuthors)
{
    Design d;
    AddFields(d, 3);
    d.nameing[3].FieldScript = "F3=SUM(F1:F2)-1";
    d.Command1[0].ButtonScript = "F3=SUM(F1:F2)";
    d.Form8.Text5 = "a-stored-hash";
    const definition::AppDefinition def = DefinitionFromDesign(d, "A");
    // Ranges like SUM(F1:F2) are expanded to (F1+F2), '-' becomes '~' and the target's letter
    // becomes lower case. The design keeps the author's formula.
    EXPECT_EQ(def.FieldBoxes[2].FieldScript, "f3=(F1+F2)~1");
    EXPECT_EQ(def.Buttons[0].ButtonScript, "f3=(F1+F2)");
    EXPECT_EQ(d.nameing[3].FieldScript, "F3=SUM(F1:F2)-1");
    EXPECT_EQ(def.Menus.MainPassword, "a-stored-hash") << "the password travels as the design keeps it";
}

TEST(DefinitionFromDesign, TheApplicationsTextsTravelInTheirNumbers)
{
    Design d;
    for (int i = 0; i < d.Settings.AppCaptions.size(); ++i)
        d.Settings.AppCaptions[i] = QStringLiteral("caption %1").arg(i);
    d.Settings.AppMessages[59] = "last message";
    d.Settings.StatisticsTexts[6] = "Sum";
    d.Form8.mtitle[4] = "Documents";
    const definition::AppDefinition def = DefinitionFromDesign(d, "A");
    // The definition carries exactly 81 captions (indices 0 to 80), however many the design holds.
    EXPECT_EQ(def.Menus.AppCaptions.size(), 81u);
    EXPECT_EQ(def.Menus.AppCaptions[80], "caption 80") << "captions 81 on never travel";
    EXPECT_EQ(def.AppMessages[59], "last message");
    EXPECT_EQ(def.Header.StatisticsTexts[6], "Sum");
    EXPECT_EQ(def.Tail.PdfCaption, "Documents");
}

TEST(DefinitionFromDesign, WindowOptionsTakeOnlyTheirCheckedValues)
{
    const struct {
        int wMax, Check8;
        qint16 state, border;
    } cases[] = {{0, 1, 0, 2}, {1, 1, 2, 2}, {2, 2, 0, 2}, {1, 0, 2, 1}};
    for (const auto &c : cases) {
        Design d;
        d.Form8.wMax = c.wMax;
        d.Form8.Check8 = c.Check8;
        const definition::AppDefinition def = DefinitionFromDesign(d, "A");
        EXPECT_EQ(def.Header.WindowState, c.state) << "wMax " << c.wMax;
        EXPECT_EQ(def.Header.BorderStyle, c.border) << "Check8 " << c.Check8;
    }
}

TEST(DefinitionFromDesign, SearchColumnsThatNameNoObjectAreSetBackInTheDesign)
{
    Design d;
    AddFields(d, 5);
    AddCombos(d, 2);
    AddChecks(d, 3);
    AddMemos(d, 4);
    const char *codes[] = {"F2", "C1", "K0", "M3", "0", "", "7", "F9", "", "", ""};
    // Eleven search columns: "F9" names no field, so it becomes 0 and is rewritten to "0" in the
    // design, which marks the design as changed.
    for (int i = 0; i < 11; ++i)
        d.Form15.Text1[std::size_t(i)] = QString::fromLatin1(codes[i]);
    bool changed = false;
    definition::AppDefinition def = DefinitionFromDesign(d, "A", &changed);
    EXPECT_EQ(def.Tail.SearchColumns, (std::array<qint32, 11>{2, 2001, 4000, 6003, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.Form15.Text1[7], "0");
    EXPECT_TRUE(changed);

    // Once every column already names an object or is "0", the build rewrites nothing and changed
    // stays false.
    d.Form15.Text1[0] = "0";
    def = DefinitionFromDesign(d, "A", &changed);
    EXPECT_EQ(def.Tail.SearchColumns[0], 0) << "a column changed between builds";
    EXPECT_FALSE(changed);
}

TEST(DefinitionFromDesign, ReportsTravelByNameARemovedOneNotAtAll)
{
    Design d;
    // Four reports are added, one of them unnamed. The third is then marked removed, and removed
    // reports are left out.
    for (const char *name : {"Invoice", "", "Removed", "List"})
        ASSERT_TRUE(AddReport(d, QString::fromLatin1(name)));
    AddReportLine(d.ReportDesigners[0]);
    d.ReportDesigners[0].LineXY[0].Visible = true;
    d.ReportDesigners[2].Tag = RemovedReportTag;

    const definition::AppDefinition def = DefinitionFromDesign(d, "A");
    ASSERT_EQ(def.Tail.Reports.size(), 3u) << "the count is the number written";
    EXPECT_EQ(def.Tail.Reports[0].Name, "Invoice");
    EXPECT_FALSE(def.Tail.Reports[0].Layout == definition::ReportLayout{});
    EXPECT_EQ(def.Tail.Reports[1].Name, "");
    // An unnamed report keeps its place in the count, but with an empty layout.
    EXPECT_TRUE(def.Tail.Reports[1].Layout == definition::ReportLayout{}) << "an unnamed report carries no block";
    EXPECT_EQ(def.Tail.Reports[2].Name, "List");
}
