// The application settings that follow the buttons. Each item a DS or a
// value slot; "from" gives the first format that holds it.
//
//    1  10 x (Bool, DS, DS)  the Help menu's commands: shown, caption, command
//    2  DS      the data file's extension (Form8 Text4)
//    3  Int16   the tile mode
//    4  Int16   "Export" (Form8 Check4)
//    5  DS x 151 the application's captions (81 in format 16, 53 before)
//    6  DS x 12 the function-key texts
//    7  Int16   "Setup Desktop Icon"                             from 22
//    8  DS x 9  version and setup texts (5 in formats 19 to 21)  from 19
//    9  DS x 11 the search-result columns                        from 19;
//               up to 18: five columns with a dropped slot between each two
//   10  Int16   "Multi-Select"
//   11  DS      the result list's font (kept when empty)
//   12  Int16   the result list's italic
//   13  Int16   11, read and dropped
//   14-16 Int16 the result list's option, "Export", "Search Last - First"
//   17  Int16   the record toolbar strip is shown (-1 reads as 1)
//   18-19 Single the strip's top and left
//   20  Int16   SpareSetting
//   21  DS      the delimiter ("" reads as ",")
//   22  DS x 60 the application's messages
//   23-24 Int16 "Encryption", "Sizable"
//   25-26 Int16 two window options                                from 7
//   27  Int16   the image toolbar is shown
//   28  Int16 x 7 zeros, read and dropped
//   29  DS      SpareText
//   30  Int16   "Charting"
//   31  DS      the Delete Record menu's caption
//   32-33 Int16 Form8 Check12, "0.00"
//   34  Int16   the e-mail field
//   35  Int16   the paper size
//   36  Single x 2 the page's width and height, only for paper size 22
//   37  DS      the Replace menu's caption
//   38  DS x 5  the page tabs' captions (3 before format 16)

#include "designer/designfile/SectionIO.h"

namespace designer::designfile {

namespace {

constexpr int SpareNumber = 11;
constexpr int SpareZeros = 7;
constexpr int NoTiles = 3;
constexpr int OwnPaperSize = 22;
const QString DefaultDelimiter = QStringLiteral(",");

int CaptionsStored(int version) { return version >= 17 ? AppCaptionCount : version == 16 ? 81 : 53; }
int SetupTextsStored(int version) { return version >= 22 ? 9 : version >= 19 ? 5 : 0; }

void WriteTexts(SectionWriter &out, const auto &texts, const char *item)
{
    for (const QString &text : texts)
        out.text(text, item);
}

// The first count of texts; a table shorter than its kind grows to hold them.
void ReadTexts(SectionReader &in, auto &texts, int count, const char *item)
{
    if (int(texts.size()) < count)
        texts.resize(count);
    for (int i = 0; i < count; ++i)
        texts[i] = in.text(item);
}

} // namespace

void WriteSettingsTail(SectionWriter &out, Design &design)
{
    const ConfigWindow &f8 = design.Form8;
    const SearchColumnsWindow &f15 = design.Form15;
    MockMenus &menus = design.Form.Menus;
    for (int i = 0; i < OptionalProgramCount; ++i) {
        out.object("Help menu command", i);
        out.boolean(menus.Opt[std::size_t(i)].Visible, "shown");
        out.text(menus.Opt[std::size_t(i)].Caption, "caption");
        out.text(design.Settings.OptionalPrograms[std::size_t(i)], "command");
    }
    out.object(nullptr, 0);
    out.text(f8.Text4, "data file extension");
    out.int16(design.BackgroundMode, "tile mode");
    out.int16(f8.Check4, "Export");
    design.Settings.AppCaptions.resize(AppCaptionCount);
    WriteTexts(out, design.Settings.AppCaptions, "caption");
    WriteTexts(out, design.Settings.FunctionKeyTexts, "function-key text");
    out.int16(design.FileProp.DeskIcon, "desktop icon");
    WriteTexts(out, design.FileProp.Comments, "setup text");
    WriteTexts(out, f15.Text1, "result column");
    out.int16(f15.Check6, "Multi-Select");
    out.text(f15.text3, "result list font");
    out.int16(f15.Check2, "result list italic");
    out.int16(SpareNumber, "spare number");
    out.int16(f15.Check3, "result list option");
    out.int16(f15.Check4, "result list export");
    out.int16(f15.Check5, "search direction");
    out.int16(f8.Check5, "record toolbar strip");
    out.geometry(design.Form.Strip.Top, "strip top");
    out.geometry(design.Form.Strip.Left, "strip left");
    out.int16(design.Settings.SpareSetting, "spare setting");
    out.text(f8.Text2, "delimiter");
    design.Settings.AppMessages.resize(AppMessageCount);
    WriteTexts(out, design.Settings.AppMessages, "message");
    out.int16(f8.Check7, "Encryption");
    out.int16(f8.Check8, "Sizable");
    out.int16(f8.Check13, "window option");
    out.int16(f8.Check14, "window option");
    out.int16(f8.Check9, "image toolbar");
    for (int i = 0; i < SpareZeros; ++i)
        out.int16(0, "spare number");
    out.text(design.Settings.SpareText, "spare text");
    out.int16(f8.Check11, "Charting");
    out.text(menus.DeleteRecord.Caption, "Delete Record menu");
    out.int16(f8.Check12, "option");
    out.int16(f8.Check3, "two decimals");
    out.int16(design.Settings.EmailField, "e-mail field");
    out.int16(design.Settings.PaperSizeIndex, "paper size");
    if (design.Settings.PaperSizeIndex == OwnPaperSize) {
        out.geometry(design.PageWidth, "page width");
        out.geometry(design.PageHeight, "page height");
    }
    out.text(menus.ReplaceMenu.Caption, "Replace menu");
    for (const QString &caption : design.Form.PageCaption)
        out.text(caption, "page tab");
}

namespace {

void ReadSearchColumns(SectionReader &in, SearchColumnsWindow &f15)
{
    if (in.Version >= 19) {
        ReadTexts(in, f15.Text1, int(f15.Text1.size()), "result column");
        return;
    }
    constexpr int OldColumns = 5;
    for (int i = 0; i < OldColumns; ++i) {
        f15.Text1[std::size_t(i)] = in.text("result column");
        if (i + 1 < OldColumns)
            in.skip("dropped slot");
    }
}

} // namespace

void ReadSettingsTail(SectionReader &in, Design &design)
{
    ConfigWindow &f8 = design.Form8;
    SearchColumnsWindow &f15 = design.Form15;
    MockMenus &menus = design.Form.Menus;
    const int v = in.Version;
    for (int i = 0; i < OptionalProgramCount; ++i) {
        in.object("Help menu command", i);
        in.boolean(menus.Opt[std::size_t(i)].Visible, "shown");
        menus.Opt[std::size_t(i)].Caption = in.text("caption");
        design.Settings.OptionalPrograms[std::size_t(i)] = in.text("command");
    }
    in.object(nullptr, 0);
    f8.Text4 = in.text("data file extension");
    in.int16(design.BackgroundMode, "tile mode");
    if (design.TilePicturePath.isEmpty())
        design.BackgroundMode = NoTiles;
    in.int16(f8.Check4, "Export");
    ReadTexts(in, design.Settings.AppCaptions, CaptionsStored(v), "caption");
    ReadTexts(in, design.Settings.FunctionKeyTexts, FunctionKeyTextCount, "function-key text");
    if (v >= 22)
        in.int16(design.FileProp.DeskIcon, "desktop icon");
    ReadTexts(in, design.FileProp.Comments, SetupTextsStored(v), "setup text");
    ReadSearchColumns(in, f15);
    in.int16(f15.Check6, "Multi-Select");
    if (const QString font = in.text("result list font"); !font.isEmpty())
        f15.text3 = font;
    in.int16(f15.Check2, "result list italic");
    in.skip("spare number");
    in.int16(f15.Check3, "result list option");
    in.int16(f15.Check4, "result list export");
    in.int16(f15.Check5, "search direction");

    in.int16(f8.Check5, "record toolbar strip");
    if (f8.Check5 == -1)
        f8.Check5 = 1;
    design.Form.Strip.Visible = f8.Check5 == 1;
    in.geometry(design.Form.Strip.Top, "strip top");
    in.geometry(design.Form.Strip.Left, "strip left");
    in.int16(design.Settings.SpareSetting, "spare setting");
    // The delimiter is one character.
    const QString delimiter = in.text("delimiter");
    f8.Text2 = delimiter.isEmpty() ? DefaultDelimiter : delimiter.left(1);
    ReadTexts(in, design.Settings.AppMessages, AppMessageCount, "message");
    in.int16(f8.Check7, "Encryption");
    in.int16(f8.Check8, "Sizable");
    if (v > 6) {
        in.int16(f8.Check13, "window option");
        in.int16(f8.Check14, "window option");
    }
    // A window that cannot be sized keeps this option ticked.
    if (f8.Check8 == 0)
        f8.Check14 = 1;
    in.int16(f8.Check9, "image toolbar");
    design.Form.ToolbarVisible = f8.Check9 != 0;
    for (int i = 0; i < SpareZeros; ++i)
        in.skip("spare number");
    design.Settings.SpareText = in.text("spare text");
    in.int16(f8.Check11, "Charting");
    menus.DeleteRecord.Caption = in.text("Delete Record menu");
    in.int16(f8.Check12, "option");
    in.int16(f8.Check3, "two decimals");
    in.int16(design.Settings.EmailField, "e-mail field");
    design.Form.MailImageVisible = design.Settings.EmailField > 0;
    in.int16(design.Settings.PaperSizeIndex, "paper size");
    if (design.Settings.PaperSizeIndex == OwnPaperSize) {
        in.geometry(design.PageWidth, "page width");
        in.geometry(design.PageHeight, "page height");
    }
    menus.ReplaceMenu.Caption = in.text("Replace menu");
    const int tabs = v > 15 ? PageCount : 3;
    for (int p = 0; p < tabs; ++p)
        design.Form.PageCaption[std::size_t(p)] = in.text("page tab");
}

} // namespace designer::designfile
