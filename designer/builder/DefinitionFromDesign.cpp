/*
 * Turns an edited Design into the engine's application definition: DefinitionFromDesign calls one
 * helper per kind of object in a fixed order, each appending to or filling its part of the output.
 * Helpers convert pixel positions to twips through Tw and narrow numbers with the clamping Int16
 * and Byte, so out-of-range values saturate rather than wrap. The helpers that take the Design by
 * non-const reference give unnamed objects default names or reset search codes, adding each such
 * edit to one shared counter that decides designChanged. A single EmbeddedFiles numbers every
 * picture file read, first by Pictures and then by TileBackground, so the call order fixes the
 * embedded names. Field formulas and button scripts are prepared with the counts of field, memo,
 * combo and check boxes.
 */
#include "designer/builder/DefinitionFromDesign.h"

#include "definition/ItemStream.h"
#include "designer/builder/XmlTemplate.h"
#include "designer/reportlayouts/ReportBlock.h"
#include "formula/Prepare.h"
#include "platform/Files.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/Units.h"

#include <QFileInfo>

#include <cmath>

namespace designer {

namespace {

namespace def = definition;

// What the window's height loses when the help bar's strip is hidden, twips.
constexpr float HelpBarStripTwips = 380;
// Tab and export numbers travel above the engine's own fixed controls.
constexpr int TabOrderOffset = 10;
// The search-result column numbers of combo, check and memo boxes start here.
constexpr int ComboColumnBase = 2000;
constexpr int CheckColumnBase = 4000;
constexpr int MemoColumnBase = 6000;

// Converts through the platform's pixel-to-twips factor, narrowing the result to float.
float Tw(float pixels)
{
    return float(platform::PixelsToTwips(pixels));
}

// Saturates instead of wrapping: 40000 becomes 32767 and -40000 becomes -32768.
qint16 Int16(int v)
{
    return qint16(std::clamp(v, -32768, 32767));
}

// Saturates into a byte: -1 becomes 0 and 300 becomes 255.
quint8 Byte(int v)
{
    return quint8(std::clamp(v, 0, 255));
}

// A design table into the definition's: the definition's size, an entry
// the table lacks travelling empty.
template <typename List, std::size_t N>
void Copy(const List &from, std::array<QString, N> &to)
{
    // Entries past the end of from travel empty and entries of from beyond N are dropped; for
    // example, three entries into a table of five leave the last two empty.
    for (std::size_t i = 0; i < N; ++i)
        to[i] = i < std::size_t(from.size()) ? from[i] : QString();
}

bool HelpBarShown(const Design &d)
{
    // ObjectCount is the highest index in use, so the count is checked before the help bar label
    // is read, and a design with fewer labels counts as having the bar hidden.
    return d.Title.ObjectCount >= HelpBarLabel && d.Title[HelpBarLabel].Visible;
}

formula::PrepareCounts Counts(const Design &d)
{
    // The order is field, memo, combo and check boxes, as PrepareCounts takes them; the same
    // counts feed every formula and script prepared.
    return {d.nameing.ObjectCount, d.notes.ObjectCount, d.cbedit.ObjectCount, d.Checkbox.ObjectCount};
}

// The build's numbering of the picture files it embeds: the pictures'
// files first, then the tile background.
class EmbeddedFiles {
public:
    explicit EmbeddedFiles(QString appName) : m_appName(std::move(appName)) {}

    // Name and bytes of the file at path under the next number; nothing
    // (and no number taken) when there is no readable file there.
    bool take(const QString &path, QString &name, QByteArray &bytes)
    {
        // An empty path, a missing file or a directory gives false before anything is read.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return false;
        // A read failure is swallowed and returns false before the counter moves, so the numbers
        // of the files taken stay consecutive.
        try {
            bytes = platform::ReadFileWhole(path);
        } catch (const platform::RuntimeError &) {
            return false;
        }
        // Pre-increment makes the first file number 1; for an application "App" and a path ending
        // "x.bmp" the name is "App1.bmp".
        name = EmbeddedFileName(m_appName, ++m_count, path);
        return true;
    }

private:
    QString m_appName;
    int m_count = 0;
};

def::DefinitionHeader Header(const Design &d)
{
    def::DefinitionHeader h;
    h.ScrollPattern = d.Form.ScrollPattern;
    h.ScrollColor = qint32(d.Form.ScrollBackColor);
    h.HelpBarOn = HelpBarShown(d);
    h.TextExtension = d.Form8.Text9;
    h.FlowPageEnabled = d.Form8.FieldToolBox;
    h.PageWidth = Tw(d.PageWidth);
    h.PageHeight = Tw(d.PageHeight);
    // Only wMax 1 maps to 2; every other value, 2 included, maps to 0.
    h.WindowState = d.Form8.wMax == 1 ? 2 : 0; // greyed (2) is not maximised
    h.Landscape = d.Settings.Landscape;
    h.CalendarOn = Int16(d.Form8.Check15);
    h.IndexCaption = d.Form.Menus.IndexFeld.Caption;
    h.StatisticsCaption = d.Form.Menus.Statistics.Caption;
    Copy(d.Settings.StatisticsTexts, h.StatisticsTexts);
    h.ScrambleOn = d.Form8.Check7;
    h.AppTitle = d.Form.Caption;
    h.LanguageCode = Byte(d.Settings.LanguageCode);
    h.UiFontName = d.Form8.Fonttext;
    h.UiCharset = d.Settings.UiCharset;
    // Any nonzero Check8 gives border style 2, zero gives 1.
    h.BorderStyle = d.Form8.Check8 != 0 ? 2 : 1;
    return h;
}

void Squares(const Design &d, def::AppDefinition &out)
{
    // The design file keeps an unplaced element 0 for a design without
    // squares; the application gets none then.
    if (d.BOXes.ObjectCount == 0 && d.BOXes[0].Tables.Page >= NotPlaced)
        return;
    // Indices run from 0 through ObjectCount inclusive, so ObjectCount 0 still means one square;
    // the early return drops it only when that lone square is unplaced.
    for (int i = 0; i <= d.BOXes.ObjectCount; ++i) {
        const Square &s = d.BOXes[i];
        def::Square &o = out.Squares.emplace_back();
        o.Page = Int16(s.Tables.Page);
        o.Print = Byte(s.Tables.Print);
        o.BackColor = qint32(s.BackColor);
        o.BorderColor = qint32(s.BorderColor);
        o.FillColor = qint32(s.FillColor);
        o.Shape = Int16(s.Shape);
        o.BorderWidth = Int16(s.BorderWidth);
        o.FillStyle = Int16(s.FillStyle);
        o.Width = Tw(s.Place.Width);
        o.Height = Tw(s.Place.Height);
        o.BorderStyle = Int16(s.BorderStyle);
        o.Top = Tw(s.Place.Top);
        o.Left = Tw(s.Place.Left);
    }
}

void Lines(const Design &d, def::AppDefinition &out)
{
    // Runs from 0 through ObjectCount inclusive, with no check for placement, so element 0 is
    // always carried.
    for (int i = 0; i <= d.LineXY.ObjectCount; ++i) {
        const Line &l = d.LineXY[i];
        def::Line &o = out.Lines.emplace_back();
        o.Page = Int16(l.Tables.Page);
        o.X1 = Tw(l.X1);
        o.Y1 = Tw(l.Y1);
        o.X2 = Tw(l.X2);
        o.Y2 = Tw(l.Y2);
        o.Color = qint32(l.BorderColor);
        o.Print = Byte(l.Tables.Print);
    }
}

void Pictures(Design &d, def::AppDefinition &out, EmbeddedFiles &files, int &changes)
{
    for (int i = 0; i <= d.Pixbox.ObjectCount; ++i) {
        Picture &p = d.Pixbox[i];
        // A lone picture keeps an empty name; two or more are all named.
        if (p.PictureFieldName.isEmpty() && d.Pixbox.ObjectCount >= 1) {
            // The default name uses the element's index, so the third picture becomes "Image_2";
            // the new name is written back into the design.
            p.PictureFieldName = QStringLiteral("Image_%1").arg(i);
            ++changes;
        }
        def::Picture &o = out.Pictures.emplace_back();
        o.PictureFieldName = p.PictureFieldName;
        o.Page = Int16(p.Tables.Page);
        // A picture beyond page 4 keeps only its name and page; its file is not read, so it takes
        // no embedded number.
        if (o.Page > 4)
            continue;
        o.Print = Byte(p.Tables.Print);
        // The result is ignored: when no file can be read, ImageFile and ImageBytes keep their
        // defaults and the picture still travels.
        files.take(p.PicturePath, o.ImageFile, o.ImageBytes);
        o.Top = Tw(p.Place.Top);
        o.Left = Tw(p.Place.Left);
        o.HelpText = p.ToolTipText;
        o.Appearance = Int16(p.Appearance);
        o.Stretch = p.Stretch;
        o.Height = Tw(p.Place.Height);
        o.Width = Tw(p.Place.Width);
        o.BorderStyle = Int16(p.BorderStyle);
        o.Link = p.Tag;
    }
}

void Labels(const Design &d, def::AppDefinition &out)
{
    // Labels start at index 1; element 0 is never carried.
    for (int i = 1; i <= d.Title.ObjectCount; ++i) {
        const Label &l = d.Title[i];
        // The help bar stands in the status strip, which measures in pixels.
        const auto place = [i](float pixels) { return i == HelpBarLabel ? pixels : Tw(pixels); };
        def::Label &o = out.Labels.emplace_back();
        o.Page = Int16(l.Tables.Page);
        o.Print = Byte(l.Tables.Print);
        o.FontName = l.Font.Name;
        o.FontItalic = l.Font.Italic;
        o.FontBold = l.Font.Bold;
        o.FontUnderline = l.Font.Underline;
        o.FontSize = l.Font.Size;
        o.ForeColor = qint32(l.ForeColor);
        o.Left = place(l.Place.Left);
        o.Top = place(l.Place.Top);
        o.Caption = l.Caption;
        o.Alignment = Int16(l.Alignment);
        o.Tag = l.Tag;
        o.HelpText = l.ToolTipText;
    }
}

void FieldBoxes(Design &d, def::AppDefinition &out, int &changes)
{
    // Counted before the loop; giving default tags changes no counts, so the figures stay valid
    // for every box.
    const formula::PrepareCounts counts = Counts(d);
    for (int i = 1; i <= d.nameing.ObjectCount; ++i) {
        FieldBox &f = d.nameing[i];
        // Empty tags become "Field_1", "Field_2" and so on by index, kept in the design and
        // counted as changes.
        if (f.Tag.isEmpty()) {
            f.Tag = QStringLiteral("Field_%1").arg(i);
            ++changes;
        }
        def::FieldBox &o = out.FieldBoxes.emplace_back();
        o.Chart = f.Tables.Chart != 0;
        o.FieldNA = f.FieldNA != 0;
        o.NoDefaultDate = Byte(f.NoDefaultDate);
        o.Lock = Byte(f.Tables.Lock);
        o.Page = Int16(f.Tables.Page);
        o.Print = Byte(f.Tables.Print);
        o.NoSearch = Byte(f.Tables.NoSearch);
        o.Alignment = Int16(f.Alignment);
        o.MaxLength = f.MaxLength;
        o.Top = Tw(f.Place.Top);
        o.Left = Tw(f.Place.Left);
        o.FontName = f.Font.Name;
        o.ForeColor = qint32(f.ForeColor);
        o.FontBold = f.Font.Bold;
        o.FontItalic = f.Font.Italic;
        o.BackColor = qint32(f.BackColor);
        o.FontSize = f.Font.Size;
        o.Tag = f.Tag;
        // The offset is added before clamping, so a design tab order of 3 becomes 13.
        o.TabOrder = Int16(f.Tables.TabOrder + TabOrderOffset);
        o.Appearance = Int16(f.Appearance);
        o.HelpText = f.ToolTipText;
        o.FieldDayOffset = Int16(f.FieldDayOffset);
        o.FieldTextCase = Byte(f.FieldTextCase);
        o.FieldType = Byte(f.FieldType);
        o.FieldScript = formula::PrepareFormula(f.FieldScript, counts, formula::ScriptKind::FieldFormula,
                                                formula::Dialect::Engine);
        o.Height = Tw(f.Place.Height);
        o.Width = Tw(f.Place.Width);
        o.BorderStyle = Int16(f.BorderStyle);
        o.FrameOn = f.Frame.BorderStyle != 0;
        // Frame style and colour are set only when the frame has a border style; otherwise they
        // keep their defaults.
        if (o.FrameOn) {
            o.FrameStyle = f.Frame.BorderStyle;
            o.FrameColor = qint32(f.Frame.BorderColor);
        }
    }
}

void ComboBoxes(Design &d, def::AppDefinition &out, int &changes)
{
    // Like field boxes, combo boxes start at index 1 and unnamed ones get "Combo_Field_n".
    for (int i = 1; i <= d.cbedit.ObjectCount; ++i) {
        ComboBox &c = d.cbedit[i];
        if (c.Tag.isEmpty()) {
            c.Tag = QStringLiteral("Combo_Field_%1").arg(i);
            ++changes;
        }
        def::ComboBox &o = out.ComboBoxes.emplace_back();
        o.Chart = c.Tables.Chart != 0;
        o.TextCase = Int16(c.TextCase);
        o.MaxLength = Int16(c.MaxLength);
        o.Page = c.Tables.Page;
        o.Lock = c.Tables.Lock;
        o.Print = c.Tables.Print;
        o.NoSearch = c.Tables.NoSearch;
        o.ComboType = c.ComboType;
        o.Top = Tw(c.Place.Top);
        o.Left = Tw(c.Place.Left);
        o.FontName = c.Font.Name;
        o.ForeColor = qint32(c.ForeColor);
        o.FontBold = c.Font.Bold;
        o.FontItalic = c.Font.Italic;
        o.BackColor = qint32(c.BackColor);
        o.FontSize = c.Font.Size;
        o.Tag = c.Tag;
        o.TabOrder = Int16(c.Tables.TabOrder + TabOrderOffset);
        o.HelpText = c.ToolTipText;
        o.Items.assign(c.Items.cbegin(), c.Items.cend());
        o.Width = Tw(c.Place.Width);
        o.FrameStyle = c.Frame.BorderStyle;
        o.FrameColor = qint32(c.Frame.BorderColor);
    }
}

void MemoBoxes(Design &d, def::AppDefinition &out, int &changes)
{
    // Memo boxes start at index 1 and unnamed ones get "Notes_Field_n".
    for (int i = 1; i <= d.notes.ObjectCount; ++i) {
        MemoBox &m = d.notes[i];
        if (m.Tag.isEmpty()) {
            m.Tag = QStringLiteral("Notes_Field_%1").arg(i);
            ++changes;
        }
        def::MemoBox &o = out.MemoBoxes.emplace_back();
        o.Page = Int16(m.Tables.Page);
        o.Lock = Byte(m.Tables.Lock);
        o.Print = Byte(m.Tables.Print);
        o.NoSearch = Byte(m.Tables.NoSearch);
        o.MaxLength = m.MaxLength;
        o.Top = Tw(m.Place.Top);
        o.Left = Tw(m.Place.Left);
        o.ForeColor = qint32(m.ForeColor);
        o.FontName = m.Font.Name;
        o.FontBold = m.Font.Bold;
        o.FontItalic = m.Font.Italic;
        o.BackColor = qint32(m.BackColor);
        o.FontSize = m.Font.Size;
        o.Tag = m.Tag;
        o.TabOrder = Int16(m.Tables.TabOrder + TabOrderOffset);
        o.Appearance = Int16(m.Appearance);
        o.HelpText = m.ToolTipText;
        o.Height = Tw(m.Place.Height);
        o.Width = Tw(m.Place.Width);
        o.BorderStyle = Int16(m.BorderStyle);
        o.FrameOn = m.Frame.BorderStyle != 0;
        if (o.FrameOn) {
            o.FrameStyle = m.Frame.BorderStyle;
            o.FrameColor = qint32(m.Frame.BorderColor);
        }
    }
}

void CheckBoxes(Design &d, def::AppDefinition &out, int &changes)
{
    // Unlike the other boxes, check boxes start at index 0, so the first unnamed one becomes
    // "CheckBox_Field_0".
    for (int i = 0; i <= d.Checkbox.ObjectCount; ++i) {
        CheckBox &k = d.Checkbox[i];
        if (k.Tag.isEmpty()) {
            k.Tag = QStringLiteral("CheckBox_Field_%1").arg(i);
            ++changes;
        }
        def::CheckBox &o = out.CheckBoxes.emplace_back();
        o.Chart = k.Tables.Chart != 0;
        o.Page = k.Tables.Page;
        o.Print = Byte(k.Tables.Print);
        o.NoSearch = Byte(k.Tables.NoSearch);
        o.Lock = Byte(k.Tables.Lock);
        o.CheckDefault = Byte(k.Value);
        o.Top = Tw(k.Place.Top);
        o.Left = Tw(k.Place.Left);
        o.HelpText = k.Tip;
        o.Tag = k.Tag;
        o.TabOrder = k.Tables.TabOrder + TabOrderOffset;
        o.Appearance = Byte(k.Appearance);
    }
}

void Buttons(const Design &d, def::AppDefinition &out)
{
    const formula::PrepareCounts counts = Counts(d);
    // Buttons run from index 0 through ObjectCount and use the same formula counts as the field
    // boxes.
    for (int i = 0; i <= d.Command1.ObjectCount; ++i) {
        const Button &b = d.Command1[i];
        // A button deleted since the design was opened is left out.
        if (b.Tables.Page >= DeletedPage)
            continue;
        def::Button &o = out.Buttons.emplace_back();
        o.Page = Int16(b.Tables.Page);
        o.Caption = b.Caption;
        o.Tag = b.Tag;
        o.FontName = b.Font.Name;
        o.ToolTip = b.ToolTipText;
        o.FontSize = b.Font.Size;
        o.FontBold = b.Font.Bold;
        o.FontItalic = b.Font.Italic;
        o.FontUnderline = b.Font.Underline;
        o.Top = Tw(b.Place.Top);
        o.Left = Tw(b.Place.Left);
        o.Width = Tw(b.Place.Width);
        o.Height = Tw(b.Place.Height);
        o.BackColor = qint32(b.BackColor);
        o.ForeColor = qint32(b.ForeColor);
        o.ButtonIcon = Int16(b.ButtonIcon);
        o.ButtonScript = formula::PrepareFormula(b.ButtonScript, counts, formula::ScriptKind::ButtonScript,
                                                 formula::Dialect::Engine);
    }
}

def::MenuCaptions MenuCaptionsOf(const MockMenus &m)
{
    def::MenuCaptions c;
    // Each field is mapped by name rather than position; of the finden entries only 0, 3, 4 and 5
    // travel, and Deletemarkrec fills newrecit.
    c.Mlist = m.Mlist.Caption;
    c.newin = m.newin.Caption;
    c.Printingit = m.Printingit.Caption;
    c.Exitit = m.Exitit.Caption;
    c.copyadress = m.copyadress.Caption;
    c.Erasefile = m.Erasefile.Caption;
    c.newrecit = m.Deletemarkrec.Caption;
    c.finden0 = m.finden[0].Caption;
    c.finden2 = m.finden[3].Caption;
    c.Cal = m.Cal.Caption;
    c.infoo = m.infoo.Caption;
    c.Aboutit = m.Aboutit.Caption;
    c.Fmenu = m.Fmenu.Caption;
    c.ops = m.ops.Caption;
    c.Findings = m.Finding.Caption;
    c.helpit = m.helpit.Caption;
    c.Exporting = m.expot.Caption;
    c.cpy = m.copying.Caption;
    c.pasting = m.pasting.Caption;
    c.cuting = m.Cuting.Caption;
    c.finden3 = m.finden[4].Caption;
    c.OldNew = m.finden[5].Caption;
    c.newview = m.newview.Caption;
    c.importtxt = m.importmenu.Caption;
    return c;
}

def::MenusAndCaptions Menus(const Design &d, const QString &appName)
{
    def::MenusAndCaptions m;
    m.DateObjectStyle = Byte(d.Settings.DateObjectStyle);
    const float height = Tw(d.Form.WindowHeight);
    // With the help bar hidden, its strip is taken off: a window 6000 twips high travels as 5620.
    m.WindowHeight = HelpBarShown(d) ? height : height - HelpBarStripTwips;
    m.WindowWidth = Tw(d.Form.WindowWidth);
    m.AboutText = d.Form8.text3;
    m.CalculatorOn = d.Form.Menus.Cal.Visible;
    // The help file is always named after the application with the ".chm" ending, whatever the
    // design holds.
    m.HelpFileName = appName + QStringLiteral(".chm");
    m.MainPassword = d.Form8.Text5; // the hash the design keeps
    m.Menus = MenuCaptionsOf(d.Form.Menus);
    m.DateStampStyle = Byte(d.Settings.DateStampStyle);
    m.LinkText = d.Form8.Text6;
    m.ReplaceMenu = d.Form.Menus.ReplaceMenu.Caption;
    for (int p = 0; p < PageCount; ++p)
        m.PageTabs[std::size_t(p)] = d.Form.PageCaption[std::size_t(p)];
    // Runs over the definition's slots; a command line is copied only where the design's settings
    // have an entry, otherwise it keeps its default.
    for (std::size_t i = 0; i < m.OptionalPrograms.size(); ++i) {
        m.OptionalPrograms[i].Visible = d.Form.Menus.Opt[i].Visible;
        m.OptionalPrograms[i].Caption = d.Form.Menus.Opt[i].Caption;
        if (i < d.Settings.OptionalPrograms.size())
            m.OptionalPrograms[i].CommandLine = d.Settings.OptionalPrograms[i];
    }
    m.BackgroundMode = Int16(d.BackgroundMode);
    m.ExportOn = Int16(d.Form8.Check4);
    Copy(d.Settings.AppCaptions, m.AppCaptions); // entries 81 on stay in the design file
    return m;
}

void TailOptions(Design &d, def::DefinitionTail &t, int &changes)
{
    Copy(d.Settings.FunctionKeyTexts, t.FunctionKeyTexts);
    // Stops at the shorter of the two tables; a code rewritten by SearchColumnNumber counts as a
    // change, for example "F9" in a design with five field boxes becoming "0".
    for (std::size_t i = 0; i < t.SearchColumns.size() && i < d.Form15.Text1.size(); ++i) {
        QString &code = d.Form15.Text1[i];
        const QString before = code;
        t.SearchColumns[i] = SearchColumnNumber(code, d);
        changes += code != before;
    }
    const SearchColumnsWindow &results = d.Form15;
    t.ResultsFontName = results.text3;
    t.ResultsFontItalic = results.Check2 != 0;
    t.ResultsPrintOn = Int16(results.Check3);
    t.ResultsExportOn = Int16(results.Check4);
    t.SearchDirection = results.Check5;
    t.ResultsMultiSelect = Int16(results.Check6);
    t.NoMinButton = Int16(d.Form8.Check13);
    t.NoMaxButton = Int16(d.Form8.Check14);
    t.FieldSeparator = d.Form8.Text2;
    t.DataExtension = d.Form8.Text4;
    t.StartAtLastRecord = Byte(d.Form8.Check12);
    t.EmailField = Int16(d.Settings.EmailField);
    t.ShowZeroValues = Byte(d.Form8.Check3);
    t.NavigationVisible = d.Form.Strip.Visible;
    t.NavigationTop = d.Form.Strip.Top;
    t.NavigationLeft = d.Form.Strip.Left;
    t.ToolbarOn = d.Form.ToolbarVisible;
    t.DeleteRecord = d.Form.Menus.DeleteRecord.Caption;
    t.EmailNameField = Int16(d.Settings.EmailNameField);
}

void Scripts(const Design &d, def::DefinitionTail &t)
{
    for (int i = 1; i <= d.DivBox.ObjectCount; ++i) {
        const Script &s = d.DivBox[i];
        // Script objects start at index 1; each block is stored with its page.
        t.ScriptBlocks.push_back({ScriptBlock(s), Int16(s.Tables.Page)});
    }
}

void Templates(const Design &d, def::DefinitionTail &t)
{
    t.PdfCaption = d.Form8.mtitle[4];
    for (int i = 0; i < FilePlateCount; ++i) {
        def::DocumentTemplate &o = t.Templates[std::size_t(i)];
        o.Extension = d.Form8.PlateExt[std::size_t(i)];
        o.FilePlateText = d.Settings.FilePlateText[std::size_t(i)];
        // The comparison is case-sensitive, so only the exact text "xml" marks an XML template.
        const bool xml = o.Extension == QStringLiteral("xml");
        // An empty "xml" template is made afresh from the objects at every
        // build and stays empty in the design. One made for more objects
        // than a definition text holds is left out, extension and all, so
        // the program offers no template it cannot carry.
        if (xml && o.FilePlateText.isEmpty()) {
            o.FilePlateText = XMLc(d);
            if (o.FilePlateText.size() > definition::LongestDefinitionText) {
                o.FilePlateText.clear();
                o.Extension.clear();
            }
        }
        // Only non-XML templates with both an extension and a text get a menu caption; XML
        // templates never do.
        if (!xml && !o.Extension.isEmpty() && !o.FilePlateText.isEmpty())
            o.MenuCaption = d.Form.Menus.ViewDocName[std::size_t(i)].Caption;
    }
}

void PageColours(const Design &d, def::DefinitionTail &t)
{
    for (int p = 0; p < PageCount; ++p)
        t.PageBackColor[std::size_t(p)] = qint32(d.PageBackColor[std::size_t(p)]);
}

// Each report's name and, when it has one, its layout in the current
// format. A report removed since the design was opened is left out, as the
// design file leaves it out, so a build before and after saving and
// opening again gives the same program.
void Reports(const Design &d, def::DefinitionTail &t)
{
    // Iterates by the design's own index so ReportName receives the same index the design uses,
    // removed reports included.
    for (int i = 0; i < d.ReportCount(); ++i) {
        const Report &report = d.ReportDesigners[std::size_t(i)];
        if (report.Removed())
            continue;
        def::Report &o = t.Reports.emplace_back();
        o.Name = ReportName(d, i);
        // A report with no name travels without a layout.
        if (!o.Name.isEmpty())
            o.Layout = reportlayouts::SaveReport(report, platform::TwipsPerPixel());
    }
}

void TileBackground(const Design &d, def::DefinitionTail &t, EmbeddedFiles &files)
{
    // Called after Pictures, so the tile background takes the number after the last picture file
    // read.
    files.take(d.TilePicturePath, t.TileFileName, t.TileBytes);
}

} // namespace

QString EmbeddedFileName(const QString &appName, int n, const QString &path)
{
    // The ending is taken blindly: "x.bmp" gives ".bmp", "a.jpeg" gives "jpeg" without the dot,
    // and a path ending "a/bc" gives no ending.
    const QString ending = path.right(4);
    return appName + QString::number(n) + (ending.contains(u'/') ? QString() : ending);
}

namespace {

// A place as nine significant digits, the shortest form: whole numbers
// below a billion are those digits as they stand, made without the general
// conversion.
QString PlaceNumber(float v)
{
    // Widened to double so nine significant digits show the float's value as stored.
    const double d = v;
    // A whole value below a billion, such as 120.0, gives "120"; 12.5 gives "12.5" through the
    // general form, as does 1e9 itself.
    if (d == std::trunc(d) && std::abs(d) < 1e9)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 9);
}

} // namespace

QString ScriptBlock(const Script &script)
{
    const Rect &r = script.Place;
    // Qt's multi-argument arg fills %1 to %5 in a single pass, so a "%" sequence inside the
    // script's tag is not substituted again.
    return QStringLiteral("<Div Width=\"%1\" Height=\"%2\" Style=\"Left:%3px; POSITION: absolute; Top:%4px;\">%5</Div>")
        .arg(PlaceNumber(r.Width), PlaceNumber(r.Height), PlaceNumber(r.Left), PlaceNumber(r.Top), script.Tag);
}

qint32 SearchColumnNumber(QString &code, const Design &design)
{
    if (code.isEmpty())
        return 0;
    // The letter is uppercased for the comparison, so a code such as "c1" is recognised as a combo
    // column.
    const QChar kind = code.at(0).toUpper();
    int base = 0;
    int highest = 0;
    if (kind == u'F') {
        highest = design.nameing.ObjectCount;
    } else if (kind == u'C') {
        base = ComboColumnBase;
        highest = design.cbedit.ObjectCount;
    } else if (kind == u'K') {
        base = CheckColumnBase;
        highest = design.Checkbox.ObjectCount;
    } else if (kind == u'M') {
        base = MemoColumnBase;
        highest = design.notes.ObjectCount;
    } else {
        // A code starting with any other character, "0" included, gives 0 and is left as it is.
        return 0;
    }
    QString rest = code;
    // The removal is case-sensitive and takes every occurrence of the capital letter, so "C1C"
    // leaves "1", while a lowercase letter stays in rest.
    rest.remove(kind); // the letter in capitals only, as it was typed or listed
    // Halves round to even: "F2.5" gives 2 and "F3.5" gives 4.
    const double number = platform::RoundHalfEven(platform::Val(rest));
    const double value = base + number;
    // With five combo boxes, "C7" gives 2007, above 2005, so the code becomes "0"; "F0" passes,
    // but its value is 0, the same as no column.
    if (value > base + highest || number < 0) {
        code = QStringLiteral("0");
        return 0;
    }
    return qint32(value);
}

def::AppDefinition DefinitionFromDesign(Design &design, const QString &appName, bool *designChanged)
{
    // Shared by every helper that names objects or resets codes; only whether it ends above zero
    // is reported.
    int changes = 0; // default names given
    def::AppDefinition out;
    // One numbering for the whole build, shared by Pictures and TileBackground.
    EmbeddedFiles files(appName);
    out.Header = Header(design);
    Copy(design.Settings.AppMessages, out.AppMessages);
    Squares(design, out);
    Lines(design, out);
    // Pictures come before TileBackground so picture files take the lower numbers; reordering the
    // calls would rename the embedded files.
    Pictures(design, out, files, changes);
    Labels(design, out);
    FieldBoxes(design, out, changes);
    ComboBoxes(design, out, changes);
    MemoBoxes(design, out, changes);
    CheckBoxes(design, out, changes);
    Buttons(design, out);
    out.Menus = Menus(design, appName);
    TailOptions(design, out.Tail, changes);
    Scripts(design, out.Tail);
    Templates(design, out.Tail);
    PageColours(design, out.Tail);
    Reports(design, out.Tail);
    TileBackground(design, out.Tail, files);
    // The pointer is optional; the design is changed in place whether or not the caller asks.
    if (designChanged)
        *designChanged = changes > 0;
    return out;
}

} // namespace designer
