#pragma once

// Internal: the sections of the application definition, in stream order,
// for ItemReader and ItemWriter. The definition has no markers: reader and
// writer agree only by the order and kinds of these items, and one item out
// of step puts every later one out of step.
//
// Item kinds below: I Integer, L Long, S Single, B Boolean, Y Byte (value
// slots, 16 bytes each); T DefinitionString; T* DefinitionString through
// the text scramble; F EmbeddedFile. Counts are the highest index of the
// kind (-1 or 0 for none).

#include "definition/AppDefinition.h"
#include "definition/ItemIO.h"
#include "definition/ReportLayoutItems.h"

namespace definition::io {

// A picture or other object whose page is 5 or above is not placed.
inline bool PlacedOnAPage(int page) { return page < 5; }

// Header: I scroll pattern, L scroll colour, B help bar, T text extension,
// I flow page, S page width, S page height, I window state, B landscape,
// I calendar, T index caption, T statistics caption, 7 T statistics texts,
// I record scrambling, T title, Y language, T font name, I charset,
// I border style; then 60 T messages.
void HeaderSection(auto &io, auto &h)
{
    io.section(QStringLiteral("header"));
    io.slot(h.ScrollPattern, SlotType::Integer, "scroll-bar pattern");
    io.slot(h.ScrollColor, SlotType::Long, "scroll-bar colour");
    io.slot(h.HelpBarOn, SlotType::Boolean, "help bar");
    io.text(h.TextExtension, "text extension");
    io.slot(h.FlowPageEnabled, SlotType::Integer, "flow page");
    io.single(h.PageWidth, ExtentBounds, "page width");
    io.single(h.PageHeight, ExtentBounds, "page height");
    io.slot(h.WindowState, SlotType::Integer, "window state");
    io.slot(h.Landscape, SlotType::Boolean, "paper orientation");
    io.slot(h.CalendarOn, SlotType::Integer, "calendar");
    io.text(h.IndexCaption, "index caption");
    io.text(h.StatisticsCaption, "statistics caption");
    for (auto &text : h.StatisticsTexts)
        io.text(text, "statistics text");
    io.slot(h.ScrambleOn, SlotType::Integer, "record scrambling");
    io.text(h.AppTitle, "application title");
    io.slot(h.LanguageCode, SlotType::Byte, "language code");
    io.text(h.UiFontName, "font name");
    io.slot(h.UiCharset, SlotType::Integer, "character set");
    io.slot(h.BorderStyle, SlotType::Integer, "border style");
}

void MessagesSection(auto &io, auto &messages)
{
    io.section(QStringLiteral("messages"));
    int index = 0;
    for (auto &message : messages) {
        io.object("message", index++);
        io.text(message, "text");
    }
}

// Squares 0 to the count: I page, Y print, L back colour, L border colour,
// L fill colour, I shape, I border width, I fill style, S width, S height,
// I border style, S top, S left.
void SquareSection(auto &io, auto &squares)
{
    io.section(QStringLiteral("squares"));
    io.count(squares, 0, MaxSquareIndex, SlotType::Integer, "square count");
    int index = 0;
    for (auto &sq : squares) {
        io.object("square", index++);
        io.slot(sq.Page, SlotType::Integer, "page");
        io.slot(sq.Print, SlotType::Byte, "print flag");
        io.slot(sq.BackColor, SlotType::Long, "back colour");
        io.slot(sq.BorderColor, SlotType::Long, "border colour");
        io.slot(sq.FillColor, SlotType::Long, "fill colour");
        io.slot(sq.Shape, SlotType::Integer, "shape");
        io.slot(sq.BorderWidth, SlotType::Integer, "border width");
        io.slot(sq.FillStyle, SlotType::Integer, "fill style");
        io.single(sq.Width, ExtentBounds, "width");
        io.single(sq.Height, ExtentBounds, "height");
        io.slot(sq.BorderStyle, SlotType::Integer, "border style");
        io.single(sq.Top, PlaceBounds, "top");
        io.single(sq.Left, PlaceBounds, "left");
    }
}

// Lines 0 to the count: I page, S x1, S y1, S x2, S y2, L colour, Y print.
void LineSection(auto &io, auto &lines)
{
    io.section(QStringLiteral("lines"));
    io.count(lines, 0, MaxLineIndex, SlotType::Integer, "line count");
    int index = 0;
    for (auto &line : lines) {
        io.object("line", index++);
        io.slot(line.Page, SlotType::Integer, "page");
        io.single(line.X1, PlaceBounds, "x1");
        io.single(line.Y1, PlaceBounds, "y1");
        io.single(line.X2, PlaceBounds, "x2");
        io.single(line.Y2, PlaceBounds, "y2");
        io.slot(line.Color, SlotType::Long, "colour");
        io.slot(line.Print, SlotType::Byte, "print flag");
    }
}

// Pictures 0 to the count: T name, I page; only when placed: Y print,
// T image file name, F the image (only with a name), S top, S left,
// T help text, I appearance, B stretch, S height, S width, I border style,
// T link.
void PictureSection(auto &io, auto &pictures)
{
    io.section(QStringLiteral("pictures"));
    io.count(pictures, 0, MaxPictureIndex, SlotType::Integer, "picture count");
    int index = 0;
    for (auto &p : pictures) {
        io.object("picture", index++);
        io.text(p.PictureFieldName, "name");
        io.slot(p.Page, SlotType::Integer, "page");
        if (!PlacedOnAPage(p.Page))
            continue;
        io.slot(p.Print, SlotType::Byte, "print flag");
        io.text(p.ImageFile, "image file name");
        if (!p.ImageFile.isEmpty())
            io.file(p.ImageBytes, "image file");
        else if (!p.ImageBytes.isEmpty()) // only plain data to write can hold these
            io.fail("image file", QStringLiteral("image bytes without a file name"));
        io.single(p.Top, PlaceBounds, "top");
        io.single(p.Left, PlaceBounds, "left");
        io.text(p.HelpText, "help text");
        io.slot(p.Appearance, SlotType::Integer, "appearance");
        io.slot(p.Stretch, SlotType::Boolean, "stretch");
        io.single(p.Height, ExtentBounds, "height");
        io.single(p.Width, ExtentBounds, "width");
        io.slot(p.BorderStyle, SlotType::Integer, "border style");
        io.text(p.Link, "link");
    }
}

// Labels 1 to the count: I page, Y print, T font name, B italic, B bold,
// B underline, S font size, L fore colour, S left, S top, T* caption,
// I alignment, T tag, T help text.
void LabelSection(auto &io, auto &labels)
{
    io.section(QStringLiteral("labels"));
    io.count(labels, 1, MaxLabelIndex, SlotType::Integer, "label count");
    int index = 1;
    for (auto &label : labels) {
        io.object("label", index++);
        io.slot(label.Page, SlotType::Integer, "page");
        io.slot(label.Print, SlotType::Byte, "print flag");
        io.text(label.FontName, "font name");
        io.slot(label.FontItalic, SlotType::Boolean, "italic");
        io.slot(label.FontBold, SlotType::Boolean, "bold");
        io.slot(label.FontUnderline, SlotType::Boolean, "underline");
        io.single(label.FontSize, FontBounds, "font size");
        io.slot(label.ForeColor, SlotType::Long, "fore colour");
        io.single(label.Left, PlaceBounds, "left");
        io.single(label.Top, PlaceBounds, "top");
        io.scrambledText(label.Caption, "caption");
        io.slot(label.Alignment, SlotType::Integer, "alignment");
        io.text(label.Tag, "tag");
        io.text(label.HelpText, "help text");
    }
}

// Field Boxes 1 to the count: Y chart, B N/A, Y no default date, Y lock,
// I page, I print, Y no search, I alignment, L max length, S top, S left,
// T font name, L fore colour, B bold, B italic, L back colour, S font size,
// T tag, I tab order, I appearance, T help text, I day offset, Y text case,
// Y field type, T* formula, S height, S width, I border style, B frame;
// only with a frame: L frame style, L frame colour.
void FieldBoxSection(auto &io, auto &fields)
{
    io.section(QStringLiteral("field boxes"));
    io.count(fields, 1, MaxFieldIndex, SlotType::Integer, "field box count");
    int index = 1;
    for (auto &f : fields) {
        io.object("field box", index++);
        io.slot(f.Chart, SlotType::Byte, "chart flag");
        io.slot(f.FieldNA, SlotType::Boolean, "N/A flag");
        io.slot(f.NoDefaultDate, SlotType::Byte, "no default date");
        io.slot(f.Lock, SlotType::Byte, "lock flag");
        io.slot(f.Page, SlotType::Integer, "page");
        io.slot(f.Print, SlotType::Integer, "print flag");
        io.slot(f.NoSearch, SlotType::Byte, "no-search flag");
        io.slot(f.Alignment, SlotType::Integer, "alignment");
        io.textLength(f.MaxLength, "maximum length");
        io.single(f.Top, PlaceBounds, "top");
        io.single(f.Left, PlaceBounds, "left");
        io.text(f.FontName, "font name");
        io.slot(f.ForeColor, SlotType::Long, "fore colour");
        io.slot(f.FontBold, SlotType::Boolean, "bold");
        io.slot(f.FontItalic, SlotType::Boolean, "italic");
        io.slot(f.BackColor, SlotType::Long, "back colour");
        io.single(f.FontSize, FontBounds, "font size");
        io.text(f.Tag, "name");
        io.slot(f.TabOrder, SlotType::Integer, "tab order");
        io.slot(f.Appearance, SlotType::Integer, "appearance");
        io.text(f.HelpText, "help text");
        io.slot(f.FieldDayOffset, SlotType::Integer, "day offset");
        io.slot(f.FieldTextCase, SlotType::Byte, "text case");
        io.slot(f.FieldType, SlotType::Byte, "field type");
        io.scrambledText(f.FieldScript, "formula");
        io.single(f.Height, ExtentBounds, "height");
        io.single(f.Width, ExtentBounds, "width");
        io.slot(f.BorderStyle, SlotType::Integer, "border style");
        io.slot(f.FrameOn, SlotType::Boolean, "frame flag");
        if (f.FrameOn) {
            io.slot(f.FrameStyle, SlotType::Long, "frame style");
            io.slot(f.FrameColor, SlotType::Long, "frame colour");
        }
    }
}

// Combo Boxes 1 to the count: L chart, I text case, I max length, L page,
// L lock, L print, L no search, L combo type, S top, S left, T font name,
// L fore colour, B bold, B italic, L back colour, S font size, T tag,
// L tab order, T help text, L list count k, k T list values, S width,
// L frame style, L frame colour.
void ComboBoxSection(auto &io, auto &combos)
{
    io.section(QStringLiteral("combo boxes"));
    io.count(combos, 1, MaxComboIndex, SlotType::Integer, "combo box count");
    int index = 1;
    for (auto &c : combos) {
        io.object("combo box", index++);
        io.slot(c.Chart, SlotType::Long, "chart flag");
        io.slot(c.TextCase, SlotType::Integer, "text case");
        io.slot(c.MaxLength, SlotType::Integer, "maximum length");
        io.slot(c.Page, SlotType::Long, "page");
        io.slot(c.Lock, SlotType::Long, "lock flag");
        io.slot(c.Print, SlotType::Long, "print flag");
        io.slot(c.NoSearch, SlotType::Long, "no-search flag");
        io.slot(c.ComboType, SlotType::Long, "combo type");
        io.single(c.Top, PlaceBounds, "top");
        io.single(c.Left, PlaceBounds, "left");
        io.text(c.FontName, "font name");
        io.slot(c.ForeColor, SlotType::Long, "fore colour");
        io.slot(c.FontBold, SlotType::Boolean, "bold");
        io.slot(c.FontItalic, SlotType::Boolean, "italic");
        io.slot(c.BackColor, SlotType::Long, "back colour");
        io.single(c.FontSize, FontBounds, "font size");
        io.text(c.Tag, "name");
        io.slot(c.TabOrder, SlotType::Long, "tab order");
        io.text(c.HelpText, "help text");
        io.count(c.Items, 1, MaxComboItems, SlotType::Long, "list count");
        for (auto &value : c.Items)
            io.text(value, "list value");
        io.single(c.Width, ExtentBounds, "width");
        io.slot(c.FrameStyle, SlotType::Long, "frame style");
        io.slot(c.FrameColor, SlotType::Long, "frame colour");
    }
}

// Memo Boxes 1 to the count: I page, Y lock, Y print, Y no search,
// L max length, S top, S left, L fore colour, T font name, B bold,
// B italic, L back colour, S font size, T tag, I tab order, I appearance,
// T help text, S height, S width, I border style, B frame; only with a
// frame: L frame style, L frame colour.
void MemoBoxSection(auto &io, auto &memos)
{
    io.section(QStringLiteral("memo boxes"));
    io.count(memos, 1, MaxMemoIndex, SlotType::Integer, "memo box count");
    int index = 1;
    for (auto &m : memos) {
        io.object("memo box", index++);
        io.slot(m.Page, SlotType::Integer, "page");
        io.slot(m.Lock, SlotType::Byte, "lock flag");
        io.slot(m.Print, SlotType::Byte, "print flag");
        io.slot(m.NoSearch, SlotType::Byte, "no-search flag");
        io.textLength(m.MaxLength, "maximum length");
        io.single(m.Top, PlaceBounds, "top");
        io.single(m.Left, PlaceBounds, "left");
        io.slot(m.ForeColor, SlotType::Long, "fore colour");
        io.text(m.FontName, "font name");
        io.slot(m.FontBold, SlotType::Boolean, "bold");
        io.slot(m.FontItalic, SlotType::Boolean, "italic");
        io.slot(m.BackColor, SlotType::Long, "back colour");
        io.single(m.FontSize, FontBounds, "font size");
        io.text(m.Tag, "name");
        io.slot(m.TabOrder, SlotType::Integer, "tab order");
        io.slot(m.Appearance, SlotType::Integer, "appearance");
        io.text(m.HelpText, "help text");
        io.single(m.Height, ExtentBounds, "height");
        io.single(m.Width, ExtentBounds, "width");
        io.slot(m.BorderStyle, SlotType::Integer, "border style");
        io.slot(m.FrameOn, SlotType::Boolean, "frame flag");
        if (m.FrameOn) {
            io.slot(m.FrameStyle, SlotType::Long, "frame style");
            io.slot(m.FrameColor, SlotType::Long, "frame colour");
        }
    }
}

// Check Boxes 0 to the count: Y chart, I page, Y print, Y no search,
// Y lock, Y default value, S top, S left, T help text, T tag, I tab order,
// Y appearance.
void CheckBoxSection(auto &io, auto &checks)
{
    io.section(QStringLiteral("check boxes"));
    io.count(checks, 0, MaxCheckIndex, SlotType::Integer, "check box count");
    int index = 0;
    for (auto &k : checks) {
        io.object("check box", index++);
        io.slot(k.Chart, SlotType::Byte, "chart flag");
        io.slot(k.Page, SlotType::Integer, "page");
        io.slot(k.Print, SlotType::Byte, "print flag");
        io.slot(k.NoSearch, SlotType::Byte, "no-search flag");
        io.slot(k.Lock, SlotType::Byte, "lock flag");
        io.slot(k.CheckDefault, SlotType::Byte, "default value");
        io.single(k.Top, PlaceBounds, "top");
        io.single(k.Left, PlaceBounds, "left");
        io.text(k.HelpText, "help text");
        io.text(k.Tag, "name");
        io.slot(k.TabOrder, SlotType::Integer, "tab order");
        io.slot(k.Appearance, SlotType::Byte, "appearance");
    }
}

// The longest record the stored objects can give, with their lengths as a
// reader takes them: every object counted as if it were placed, a Field Box
// at least the 8 bytes of a number or date whatever its length, the Date
// Stamp, the 10,000-byte flow-page area and the spare byte.
inline qint64 LongestRecord(const AppDefinition &def)
{
    const auto length = [](qint32 v) { return qint64(std::clamp(v, 0, MaxTextLength)); };
    qint64 bytes = 1 + 8 + (def.Header.FlowPageEnabled == 1 ? 10000 : 0);
    for (const FieldBox &f : def.FieldBoxes)
        if (!f.FieldNA)
            bytes += std::max<qint64>(length(f.MaxLength), 8);
    for (const ComboBox &c : def.ComboBoxes)
        bytes += std::max<qint64>(c.MaxLength, 0);
    for (const MemoBox &m : def.MemoBoxes)
        bytes += length(m.MaxLength);
    for (const Picture &p : def.Pictures)
        bytes += p.Stretch ? 8 : 0;
    return bytes + qint64(def.CheckBoxes.size());
}

// Checked once the last stored kind has been read, before any record
// buffer is sized from it.
void RecordLengthBound(auto &io, const AppDefinition &def)
{
    const qint64 longest = LongestRecord(def);
    if (longest > MaxRecordLength) {
        io.section(QStringLiteral("record length"));
        io.fail("", QStringLiteral("the boxes make records of up to %1 bytes, more than the %2 a record may hold")
                        .arg(longest)
                        .arg(MaxRecordLength));
    }
}

// Buttons 0 to the count (-1: none): I page, T caption, T tag,
// T font name, T tooltip, S font size, B bold, B italic, B underline,
// S top, S left, S width, S height, L back colour, L fore colour, I icon,
// T script.
void ButtonSection(auto &io, auto &buttons)
{
    io.section(QStringLiteral("buttons"));
    io.count(buttons, 0, MaxButtonIndex, SlotType::Integer, "button count");
    int index = 0;
    for (auto &b : buttons) {
        io.object("button", index++);
        io.slot(b.Page, SlotType::Integer, "page");
        io.text(b.Caption, "caption");
        io.text(b.Tag, "action text");
        io.text(b.FontName, "font name");
        io.text(b.ToolTip, "tooltip");
        io.single(b.FontSize, FontBounds, "font size");
        io.slot(b.FontBold, SlotType::Boolean, "bold");
        io.slot(b.FontItalic, SlotType::Boolean, "italic");
        io.slot(b.FontUnderline, SlotType::Boolean, "underline");
        io.single(b.Top, PlaceBounds, "top");
        io.single(b.Left, PlaceBounds, "left");
        io.single(b.Width, ExtentBounds, "width");
        io.single(b.Height, ExtentBounds, "height");
        io.slot(b.BackColor, SlotType::Long, "back colour");
        io.slot(b.ForeColor, SlotType::Long, "fore colour");
        io.slot(b.ButtonIcon, SlotType::Integer, "icon");
        io.text(b.ButtonScript, "script");
    }
}

// 24 T menu captions: Open, Create, Print, Exit, Copy All, Clear Record,
// New Record, Find, Sort A-Z, Calculator, Help, About, the File, Edit,
// Search and Help menus, Export, Copy, Paste, Cut, Sort Z-A, Sort Old-New,
// (unused), Import.
void MenuCaptionItems(auto &io, auto &m)
{
    io.text(m.Mlist, "Open caption");
    io.text(m.newin, "Create caption");
    io.text(m.Printingit, "Print caption");
    io.text(m.Exitit, "Exit caption");
    io.text(m.copyadress, "Copy All caption");
    io.text(m.Erasefile, "Clear Record caption");
    io.text(m.newrecit, "New Record caption");
    io.text(m.finden0, "Find caption");
    io.text(m.finden2, "Sort A-Z caption");
    io.text(m.Cal, "Calculator caption");
    io.text(m.infoo, "Help contents caption");
    io.text(m.Aboutit, "About caption");
    io.text(m.Fmenu, "File menu caption");
    io.text(m.ops, "Edit menu caption");
    io.text(m.Findings, "Search menu caption");
    io.text(m.helpit, "Help menu caption");
    io.text(m.Exporting, "Export caption");
    io.text(m.cpy, "Copy caption");
    io.text(m.pasting, "Paste caption");
    io.text(m.cuting, "Cut caption");
    io.text(m.finden3, "Sort Z-A caption");
    io.text(m.OldNew, "Sort Old-New caption");
    io.text(m.newview, "New View caption");
    io.text(m.importtxt, "Import caption");
}

// I date style, S window height, S window width, T* About text,
// B calculator, T help file, T* main password, 24 T menu captions,
// I date stamp style, T* link text, T Replace caption, 5 T page tabs,
// 10 x (B visible, T caption, T command line), I background mode,
// I export switch, 81 T captions.
void MenusSection(auto &io, auto &m)
{
    io.section(QStringLiteral("menus and captions"));
    io.slot(m.DateObjectStyle, SlotType::Integer, "date style");
    io.single(m.WindowHeight, ExtentBounds, "window height");
    io.single(m.WindowWidth, ExtentBounds, "window width");
    io.scrambledText(m.AboutText, "About text");
    io.slot(m.CalculatorOn, SlotType::Boolean, "calculator");
    io.text(m.HelpFileName, "help file name");
    io.scrambledText(m.MainPassword, "main password");
    MenuCaptionItems(io, m.Menus);
    io.slot(m.DateStampStyle, SlotType::Integer, "date stamp style");
    io.scrambledText(m.LinkText, "link text");
    io.text(m.ReplaceMenu, "Replace caption");
    int index = 0;
    for (auto &tab : m.PageTabs) {
        io.object("page tab", index++);
        io.text(tab, "caption");
    }
    index = 0;
    for (auto &program : m.OptionalPrograms) {
        io.object("Help-menu command", index++);
        io.slot(program.Visible, SlotType::Boolean, "visible");
        io.text(program.Caption, "caption");
        io.text(program.CommandLine, "command line");
    }
    io.section(QStringLiteral("menus and captions"));
    io.slot(m.BackgroundMode, SlotType::Integer, "background mode");
    io.slot(m.ExportOn, SlotType::Integer, "export switch");
    index = 0;
    for (auto &caption : m.AppCaptions) {
        io.object("caption", index++);
        io.text(caption, "text");
    }
}

// 12 T function keys, 11 I search columns, T results font, I italic,
// I print, I export, I search direction, I multi-select, B navigation
// strip, S its top, S its left, I no minimise, I no maximise,
// T separator, T data extension, B toolbar, T (unused), I last record,
// I e-mail field, I e-mail name field, I zero values.
void TailOptionsSection(auto &io, auto &t)
{
    io.section(QStringLiteral("function keys and options"));
    int index = 0;
    for (auto &text : t.FunctionKeyTexts) {
        io.object("function key text", index++);
        io.text(text, "text");
    }
    index = 0;
    for (auto &column : t.SearchColumns) {
        io.object("search column", index++);
        io.slot(column, SlotType::Integer, "object number");
    }
    io.section(QStringLiteral("function keys and options"));
    io.text(t.ResultsFontName, "results font name");
    io.slot(t.ResultsFontItalic, SlotType::Integer, "results italic");
    io.slot(t.ResultsPrintOn, SlotType::Integer, "results print");
    io.slot(t.ResultsExportOn, SlotType::Integer, "results export");
    io.slot(t.SearchDirection, SlotType::Integer, "search direction");
    io.slot(t.ResultsMultiSelect, SlotType::Integer, "multi-select");
    io.slot(t.NavigationVisible, SlotType::Boolean, "navigation strip");
    io.single(t.NavigationTop, PlaceBounds, "navigation top");
    io.single(t.NavigationLeft, PlaceBounds, "navigation left");
    io.slot(t.NoMinButton, SlotType::Integer, "no minimise button");
    io.slot(t.NoMaxButton, SlotType::Integer, "no maximise button");
    io.text(t.FieldSeparator, "field separator");
    io.text(t.DataExtension, "data extension");
    io.slot(t.ToolbarOn, SlotType::Boolean, "toolbar");
    io.text(t.DeleteRecord, "Delete Record caption");
    io.slot(t.StartAtLastRecord, SlotType::Integer, "start at last record");
    io.slot(t.EmailField, SlotType::Integer, "e-mail field");
    io.slot(t.EmailNameField, SlotType::Integer, "e-mail name field");
    io.slot(t.ShowZeroValues, SlotType::Integer, "zero values");
}

// I script count n, n x (T block, I page); T PDF caption;
// 10 x (T extension, T template text, T menu caption); 5 L page colours;
// Y report count, per report T name and, when the name is not empty, its
// report block; T tile file name, F the tile picture (only with a name).
void TailScriptsTemplatesReportsSection(auto &io, auto &t)
{
    io.section(QStringLiteral("scripts"));
    io.count(t.ScriptBlocks, 1, MaxScriptIndex, SlotType::Integer, "script count");
    int index = 1;
    for (auto &script : t.ScriptBlocks) {
        io.object("script", index++);
        io.text(script.Html, "block");
        io.slot(script.Page, SlotType::Integer, "page");
    }

    io.section(QStringLiteral("templates"));
    io.text(t.PdfCaption, "PDF caption");
    index = 0;
    for (auto &plate : t.Templates) {
        io.object("template", index++);
        io.text(plate.Extension, "extension");
        io.text(plate.FilePlateText, "text");
        io.text(plate.MenuCaption, "menu caption");
    }

    io.section(QStringLiteral("page colours"));
    for (auto &colour : t.PageBackColor)
        io.slot(colour, SlotType::Long, "page colour");

    io.section(QStringLiteral("reports"));
    io.count(t.Reports, 1, MaxReports, SlotType::Byte, "report count");
    index = 0;
    for (auto &report : t.Reports) {
        io.section(QStringLiteral("reports, report %1").arg(index++));
        io.text(report.Name, "name");
        if (!report.Name.isEmpty())
            ReportLayoutItems(io, report.Layout);
        else if (report.Layout != ReportLayout{})
            io.fail("name", QStringLiteral("a layout without a name"));
    }

    io.section(QStringLiteral("tile background"));
    io.text(t.TileFileName, "file name");
    if (!t.TileFileName.isEmpty())
        io.file(t.TileBytes, "picture file");
    else if (!t.TileBytes.isEmpty())
        io.fail("picture file", QStringLiteral("picture bytes without a file name"));
}

// The whole definition, in the engine's reading order.
void DefinitionSections(auto &io, auto &def)
{
    HeaderSection(io, def.Header);
    MessagesSection(io, def.AppMessages);
    SquareSection(io, def.Squares);
    LineSection(io, def.Lines);
    PictureSection(io, def.Pictures);
    LabelSection(io, def.Labels);
    FieldBoxSection(io, def.FieldBoxes);
    ComboBoxSection(io, def.ComboBoxes);
    MemoBoxSection(io, def.MemoBoxes);
    CheckBoxSection(io, def.CheckBoxes);
    RecordLengthBound(io, def);
    ButtonSection(io, def.Buttons);
    MenusSection(io, def.Menus);
    TailOptionsSection(io, def.Tail);
    TailScriptsTemplatesReportsSection(io, def.Tail);
}

} // namespace definition::io
