/*
 * Builds the application definitions the tests use and writes a runnable program from one.
 * MinimalDefinition gives a bare header, the English texts, five special labels, one field,
 * default menus and five page tabs. SampleDefinition starts from it and lets each Sample helper
 * replace or add its part, then sets window size, tabs and tail, so later steps win over the
 * minimal values. GeneratedProgram appends the definition, encoded with the store's byte scramble,
 * to the engine image, and WriteGeneratedProgram saves the result; PictureFile renders the small
 * PNG pictures the definition embeds.
 */
#include "tests/samples/SampleApplication.h"

#include "definition/DefinitionCodec.h"
#include "definition/LanguageFile.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "recordstore/Scramble.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace samples {

namespace {

using namespace definition;

// Colour numbers are blue-green-red.
constexpr qint32 Bgr(int r, int g, int b)
{
    // Red goes in the low byte and blue in the third: Bgr(32, 64, 128) is 0x804020.
    return qint32(r | (g << 8) | (b << 16));
}

constexpr qint32 Black = 0;
constexpr qint32 White = Bgr(255, 255, 255);
constexpr qint32 Grey = Bgr(128, 128, 128);
constexpr qint32 DarkBlue = Bgr(32, 64, 128);
constexpr qint32 WindowBackground = qint32(0x80000005u);

TextScramble StoreScramble()
{
    // Pairs the store's byte scramble with its inverse as the substitution handed to
    // WriteDefinition.
    return definition::ByteSubstitution(recordstore::ScrambleByte, recordstore::UnscrambleByte);
}

// The messages, captions and statistics texts of the English language
// file, as the designer gives them to every new application.
void FillTexts(AppDefinition &d)
{
    // The file is found through the ENGLISH_LANGUAGE_FILE macro set at build time, and one
    // FillApplicationTexts call fills the messages, the app captions and the statistics texts.
    const LanguageFile english = LoadLanguageFile(QStringLiteral(ENGLISH_LANGUAGE_FILE));
    FillApplicationTexts(english, d.AppMessages, d.Menus.AppCaptions, d.Header.StatisticsTexts);
}

MenuCaptions DefaultMenus()
{
    // An ampersand in a caption marks the letter used as that item's keyboard access key.
    MenuCaptions m;
    m.Mlist = QStringLiteral("&Open...");
    m.newin = QStringLiteral("Create...");
    m.Printingit = QStringLiteral("&Print...");
    m.Exitit = QStringLiteral("E&xit");
    m.copyadress = QStringLiteral("C&opy All...");
    m.Erasefile = QStringLiteral("C&lear Record");
    m.newrecit = QStringLiteral("&New Record");
    m.finden0 = QStringLiteral("Find...");
    m.finden2 = QStringLiteral("Sort A-Z...");
    m.Cal = QStringLiteral("Calculator");
    m.infoo = QStringLiteral("Contents");
    m.Aboutit = QStringLiteral("&About");
    m.Fmenu = QStringLiteral("&File");
    m.ops = QStringLiteral("&Edit");
    m.Findings = QStringLiteral("&Search");
    m.helpit = QStringLiteral("&Help");
    m.Exporting = QStringLiteral("Export...");
    m.cpy = QStringLiteral("&Copy...");
    m.pasting = QStringLiteral("&Paste...");
    m.cuting = QStringLiteral("Cu&t...");
    m.finden3 = QStringLiteral("Sort Z-A...");
    m.OldNew = QStringLiteral("Sort Old-New...");
    m.importtxt = QStringLiteral("Import...");
    return m;
}

Label SpecialLabel(int page, float left, float top, const QString &caption)
{
    // A special label sets no Print flag and uses 8-point Arial; TextLabel builds on it, adding
    // printing and its own size and weight.
    Label l;
    l.Page = qint16(page);
    l.FontName = QStringLiteral("Arial");
    l.FontSize = 8;
    l.Left = left;
    l.Top = top;
    l.Caption = caption;
    return l;
}

Label TextLabel(int page, float left, float top, const QString &caption, float size = 9, bool bold = false)
{
    Label l = SpecialLabel(page, left, top, caption);
    l.Print = 1;
    l.FontSize = size;
    l.FontBold = bold;
    return l;
}

FieldBox Field(int page, float left, float top, float width, const QString &tag, int tabOrder, int type = 0)
{
    // Every field starts printable, 315 high, 40 characters long, black on white with a grey
    // frame; callers change the returned copy for anything else, and the type is 0 unless given.
    FieldBox f;
    f.Page = qint16(page);
    f.Print = 1;
    f.Left = left;
    f.Top = top;
    f.Width = width;
    f.Height = 315;
    f.FontName = QStringLiteral("Arial");
    f.FontSize = 9;
    f.ForeColor = Black;
    f.BackColor = White;
    f.Tag = tag;
    f.TabOrder = qint16(tabOrder);
    f.FieldType = quint8(type);
    f.MaxLength = 40;
    f.BorderStyle = 0;
    f.FrameOn = true;
    f.FrameStyle = 1;
    f.FrameColor = Grey;
    return f;
}

ComboBox Combo(int page, float left, float top, float width, const QString &tag, int tabOrder,
               std::vector<QString> items)
{
    // Built like Field, but 30 characters long and with no height set; the item list is moved in.
    ComboBox c;
    c.Page = page;
    c.Print = 1;
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.FontName = QStringLiteral("Arial");
    c.FontSize = 9;
    c.ForeColor = Black;
    c.BackColor = White;
    c.Tag = tag;
    c.TabOrder = qint16(tabOrder);
    c.MaxLength = 30;
    c.Items = std::move(items);
    c.FrameStyle = 1;
    c.FrameColor = Grey;
    return c;
}

void SampleHeader(AppDefinition &d)
{
    DefinitionHeader &h = d.Header;
    h.ScrollPattern = 1;
    h.ScrollColor = Bgr(200, 215, 235);
    h.HelpBarOn = true;
    h.TextExtension = QStringLiteral("txt");
    h.PageWidth = 9600;
    h.PageHeight = 5100;
    h.CalendarOn = 1;
    h.IndexCaption = QStringLiteral("Index");
    h.StatisticsCaption = QStringLiteral("Statistics");
    h.AppTitle = QStringLiteral("Formacet Sample");
    h.UiFontName = QStringLiteral("Arial");
    h.BorderStyle = 2;
}

void SampleShapes(AppDefinition &d)
{
    Square band;
    band.Page = -1;
    band.Print = 1;
    band.BackColor = DarkBlue;
    band.Shape = 0;
    band.FillStyle = 1;
    band.BorderStyle = 0;
    // The band spans the full 9600 width the header gives the page.
    band.Width = 9600;
    band.Height = 540;
    band.Top = 300;
    Square panel;
    panel.Page = 1;
    panel.BackColor = Bgr(240, 244, 250);
    panel.BorderColor = Grey;
    panel.Shape = 4;
    panel.FillStyle = 1;
    panel.Width = 4400;
    panel.Height = 2700;
    panel.Top = 1050;
    panel.Left = 4800;
    Square badge;
    badge.Page = 2;
    badge.BackColor = Bgr(200, 230, 200);
    badge.FillColor = Bgr(90, 160, 90);
    badge.Shape = 3;
    badge.FillStyle = 6;
    badge.Width = 900;
    badge.Height = 900;
    badge.Top = 1050;
    badge.Left = 7800;
    d.Squares = {band, panel, badge};

    Line templ;
    templ.Page = 5;
    Line rule;
    rule.Page = 0;
    rule.X1 = 600;
    rule.Y1 = 3900;
    rule.X2 = 9000;
    rule.Y2 = 3900;
    rule.Color = Grey;
    rule.Print = 1;
    Line slant;
    slant.Page = 2;
    slant.X1 = 7300;
    slant.Y1 = 2300;
    slant.X2 = 9100;
    slant.Y2 = 3300;
    slant.Color = Bgr(90, 160, 90);
    // Here rule is the only line with Print set; it runs level at 3900 from 600 to 9000.
    d.Lines = {templ, rule, slant};

    Picture logo;
    logo.PictureFieldName = QStringLiteral("Logo");
    logo.Page = -1;
    logo.Print = 1;
    logo.ImageFile = QStringLiteral("sample-logo.png");
    // The colour is in the red-green-blue order QColor::fromRgb reads, not the Bgr order of the
    // colour numbers here; only the logo carries picture bytes.
    logo.ImageBytes = PictureFile(32, 32, 0xF0B020);
    logo.Top = 330;
    logo.Left = 8900;
    logo.Height = 480;
    logo.Width = 480;
    logo.HelpText = QStringLiteral("The company's logo");
    Picture photo;
    photo.PictureFieldName = QStringLiteral("Photo");
    photo.Page = 1;
    photo.Print = 1;
    photo.Top = 1050;
    photo.Left = 600;
    photo.Height = 2400;
    photo.Width = 2400;
    photo.Stretch = true;
    photo.BorderStyle = 1;
    photo.HelpText = QStringLiteral("Click to insert a photo");
    Picture unused;
    unused.PictureFieldName = QStringLiteral("Image_2");
    unused.Page = 5;
    d.Pictures = {logo, photo, unused};
}

void SampleLabels(AppDefinition &d)
{
    // The five special labels come first and in the same order as in MinimalDefinition, whose list
    // this one replaces wholesale; the text labels follow them.
    Label help = SpecialLabel(0, 8, 5, QStringLiteral("Help..."));
    Label clock = SpecialLabel(-1, 6300, 380, QString());
    clock.ForeColor = White;
    Label date = SpecialLabel(-1, 6300, 580, QString());
    date.ForeColor = White;
    Label stamp = SpecialLabel(0, 600, 4500, QString());
    stamp.ForeColor = Grey;
    Label number = SpecialLabel(0, 600, 4100, QString());
    number.ForeColor = Grey;
    d.Labels = {help, clock, date, stamp, number};

    Label title = TextLabel(-1, 300, 420, QStringLiteral("Customer Record"), 14, true);
    title.ForeColor = White;
    d.Labels.push_back(title);
    const char *contact[] = {"Name", "Street", "City", "Birthday", "Amount", "Twice"};
    // Tops step by 450 from 1080, 30 below the field boxes that step by 450 from 1050: the fifth,
    // Amount, sits at 2880 beside its field at 2850.
    for (int i = 0; i < 6; ++i)
        d.Labels.push_back(TextLabel(0, 600, 1080 + 450 * i, QString::fromLatin1(contact[i])));
    d.Labels.push_back(TextLabel(0, 5700, 1080, QStringLiteral("Country")));
    d.Labels.push_back(TextLabel(0, 5700, 1530, QStringLiteral("Regular & VIP")));
    d.Labels.push_back(TextLabel(1, 5000, 1230, QStringLiteral("Customer No")));
    d.Labels.push_back(TextLabel(1, 5000, 1680, QStringLiteral("Since")));
    d.Labels.push_back(TextLabel(1, 5000, 2130, QStringLiteral("Operator")));
    d.Labels.push_back(TextLabel(1, 5000, 2580, QStringLiteral("Status")));
    d.Labels.push_back(TextLabel(1, 5000, 3030, QStringLiteral("Rating")));
    d.Labels.push_back(TextLabel(2, 600, 1000, QStringLiteral("Notes")));
    Label link = TextLabel(2, 7300, 3500, QStringLiteral("www.example.com"));
    link.ForeColor = Bgr(0, 0, 200);
    link.FontUnderline = true;
    link.Tag = QStringLiteral("http://www.example.com");
    link.HelpText = QStringLiteral("Opens the web site");
    d.Labels.push_back(link);
}

void SampleBoxes(AppDefinition &d)
{
    // Clearing drops MinimalDefinition's single Name field so only these boxes remain; the combo
    // boxes are appended because the minimal definition has none.
    d.FieldBoxes.clear();
    d.FieldBoxes.push_back(Field(0, 1900, 1050, 3400, QStringLiteral("Name"), 11));
    d.FieldBoxes.back().HelpText = QStringLiteral("The customer's full name");
    d.FieldBoxes.back().FieldTextCase = 2;
    d.FieldBoxes.push_back(Field(0, 1900, 1500, 3400, QStringLiteral("Street"), 12));
    d.FieldBoxes.push_back(Field(0, 1900, 1950, 3400, QStringLiteral("City"), 13));
    FieldBox birthday = Field(0, 1900, 2400, 1800, QStringLiteral("Birthday"), 14, 7);
    birthday.FrameStyle = 6;
    birthday.NoDefaultDate = 1;
    d.FieldBoxes.push_back(birthday);
    FieldBox amount = Field(0, 1900, 2850, 1800, QStringLiteral("Amount"), 15, 2);
    amount.Alignment = 1;
    amount.Chart = true;
    d.FieldBoxes.push_back(amount);
    // Amount is the fifth field box pushed and Twice the sixth, matching the F5 and f6 in the
    // scripts.
    FieldBox twice = Field(0, 1900, 3300, 1800, QStringLiteral("Twice"), 16, 2);
    twice.Alignment = 1;
    twice.Lock = 1;
    twice.BackColor = Bgr(238, 238, 238);
    twice.FieldScript = QStringLiteral("F5*2");
    d.FieldBoxes.push_back(twice);
    d.FieldBoxes.push_back(Field(1, 6400, 1200, 2200, QStringLiteral("CustomerNo"), 19, 5));
    FieldBox since = Field(1, 6400, 1650, 2200, QStringLiteral("Since"), 20, 6);
    since.FrameOn = false;
    since.BorderStyle = 1;
    since.Appearance = 1;
    d.FieldBoxes.push_back(since);
    FieldBox oper = Field(1, 6400, 2100, 2200, QStringLiteral("Operator"), 21);
    oper.FieldNA = true;
    d.FieldBoxes.push_back(oper);

    // Tab orders run without a gap across kinds of control: fields 11 to 16, Country 17, VIP 18,
    // the page-1 fields 19 to 21, Status 22, Notes 23, Rating 24.
    d.ComboBoxes.push_back(Combo(0, 7000, 1050, 2000, QStringLiteral("Country"), 17,
                                 {QStringLiteral("Germany"), QStringLiteral("France"), QStringLiteral("Italy"),
                                  QStringLiteral("Spain"), QStringLiteral("United Kingdom"),
                                  QStringLiteral("United States")}));
    ComboBox status = Combo(1, 6400, 2550, 2200, QStringLiteral("Status"), 22,
                            {QStringLiteral("Prospect"), QStringLiteral("Active"), QStringLiteral("Dormant")});
    status.FrameStyle = 6;
    status.TextCase = 4;
    d.ComboBoxes.push_back(status);

    MemoBox document;
    document.Page = 5;
    document.Tag = QStringLiteral("Document");
    document.FontName = QStringLiteral("Arial");
    document.MaxLength = 2000;
    MemoBox notes;
    notes.Page = 2;
    notes.Print = 1;
    notes.MaxLength = 1000;
    notes.Top = 1300;
    notes.Left = 600;
    notes.Width = 6200;
    notes.Height = 3000;
    notes.ForeColor = Black;
    notes.BackColor = White;
    notes.FontName = QStringLiteral("Arial");
    notes.FontSize = 10;
    notes.Tag = QStringLiteral("Notes");
    notes.TabOrder = 23;
    notes.FrameOn = true;
    notes.FrameStyle = 7;
    notes.FrameColor = Grey;
    d.MemoBoxes = {document, notes};

    CheckBox vip;
    vip.Page = 0;
    vip.Print = 1;
    vip.Top = 1530;
    vip.Left = 7000;
    vip.Tag = QStringLiteral("VIP");
    vip.TabOrder = 18;
    vip.Appearance = 1;
    CheckBox rating;
    rating.Page = 1;
    rating.Top = 3000;
    rating.Left = 6400;
    rating.Tag = QStringLiteral("Rating");
    rating.TabOrder = 24;
    rating.Appearance = 4;
    rating.CheckDefault = 2;
    d.CheckBoxes = {vip, rating};
}

void SampleButtons(AppDefinition &d)
{
    // All three buttons share Arial 9 bold, a height of 420, black text and the same back colour
    // number; only page, caption, place and width come in.
    auto button = [](int page, float left, float top, float width, const QString &caption) {
        Button b;
        b.Page = qint16(page);
        b.Caption = caption;
        b.FontName = QStringLiteral("Arial");
        b.FontSize = 9;
        b.FontBold = true;
        b.Left = left;
        b.Top = top;
        b.Width = width;
        b.Height = 420;
        b.BackColor = qint32(0x8000000Fu);
        b.ForeColor = Black;
        return b;
    };
    Button twice = button(0, 3900, 2850, 1400, QStringLiteral("Double it"));
    twice.ToolTip = QStringLiteral("Puts twice the amount into the next box");
    twice.ButtonScript = QStringLiteral("f6=F5*2");
    Button next = button(-1, 8900, 3350, 480, QString());
    next.ButtonIcon = 4;
    next.Tag = QStringLiteral(">");
    next.ToolTip = QStringLiteral("Next record");
    Button star = button(2, 7300, 1300, 1500, QStringLiteral("Favourite"));
    star.ButtonIcon = 18;
    d.Buttons = {twice, next, star};
}

void SampleTail(AppDefinition &d)
{
    // The extension, separator, results font and page colours are set again here over the values
    // MinimalDefinition gave, the colours now differing per page.
    DefinitionTail &t = d.Tail;
    t.FunctionKeyTexts[1] = QStringLiteral("Formacet");
    t.SearchColumns = {1, 2, 3, 2001, 0, 0, 0, 0, 0, 0, 0};
    t.ResultsFontName = QStringLiteral("Arial");
    t.NavigationLeft = 370;
    t.NavigationTop = 332;
    t.FieldSeparator = QStringLiteral(",");
    t.DataExtension = QStringLiteral("dat");
    t.PdfCaption = QStringLiteral("PDF...");
    t.Templates[0] = {QStringLiteral("txt"), QStringLiteral("Dear F1:,"), QStringLiteral("Letter")};
    // One colour for each of the five page tabs.
    t.PageBackColor = {Bgr(240, 246, 252), Bgr(252, 246, 236), Bgr(240, 250, 240), White, White};

    Report list;
    list.Name = QStringLiteral("Customer &List");
    list.Layout.PageWidth = 11906;
    list.Layout.PageHeight = 16838;
    list.Layout.WindowWidth = 9000;
    list.Layout.WindowHeight = 6000;
    ReportLabel name;
    name.FontName = QStringLiteral("Arial");
    name.FontSize = 10;
    name.Left = 600;
    name.Top = 600;
    name.Width = 3000;
    name.Height = 300;
    name.Source = 1;
    name.Caption = QStringLiteral("FName");
    name.Slot = 1;
    list.Layout.Labels = {name};
    t.Reports = {list};
}

} // namespace

AppDefinition MinimalDefinition()
{
    // The four special labels after Help... sit on page 5 with empty captions, next to a single
    // frameless Name field and the default menus with calculator and export turned on.
    AppDefinition d;
    d.Header.AppTitle = QStringLiteral("Minimal");
    d.Header.UiFontName = QStringLiteral("Arial");
    d.Header.PageWidth = 6000;
    d.Header.PageHeight = 3000;
    FillTexts(d);
    d.Labels = {SpecialLabel(0, 8, 5, QStringLiteral("Help...")), SpecialLabel(5, 0, 0, QString()),
                SpecialLabel(5, 0, 0, QString()), SpecialLabel(5, 0, 0, QString()),
                SpecialLabel(5, 0, 0, QString())};
    FieldBox name = Field(0, 300, 300, 3000, QStringLiteral("Name"), 11);
    name.FrameOn = false;
    d.FieldBoxes = {name};
    d.Menus.Menus = DefaultMenus();
    d.Menus.ReplaceMenu = QStringLiteral("Replace...");
    d.Menus.CalculatorOn = true;
    d.Menus.WindowWidth = 7000;
    d.Menus.WindowHeight = 5000;
    d.Menus.PageTabs = {QStringLiteral("Page 1"), QStringLiteral("Page 2"), QStringLiteral("Page 3"),
                        QStringLiteral("Page 4"), QStringLiteral("Page 5")};
    d.Menus.ExportOn = 1;
    d.Tail.DataExtension = QStringLiteral("dat");
    d.Tail.FieldSeparator = QStringLiteral(",");
    d.Tail.ResultsFontName = QStringLiteral("Arial");
    d.Tail.PageBackColor = {White, White, White, White, White};
    return d;
}

AppDefinition SampleDefinition()
{
    // Order matters: each helper writes over what MinimalDefinition set, and the lines below
    // replace its 7000 by 5000 window and the "Page n" names of the first three tabs.
    AppDefinition d = MinimalDefinition();
    SampleHeader(d);
    SampleShapes(d);
    SampleLabels(d);
    SampleBoxes(d);
    SampleButtons(d);
    d.Menus.WindowWidth = 9855;
    d.Menus.WindowHeight = 7200;
    d.Menus.AboutText = QStringLiteral("A sample application made with Formacet.");
    d.Menus.LinkText = QStringLiteral("www.example.com");
    d.Menus.PageTabs = {QStringLiteral("Contact"), QStringLiteral("Details"), QStringLiteral("Notes"),
                        QStringLiteral("Page 4"), QStringLiteral("Page 5")};
    d.Menus.HelpFileName = QStringLiteral("Sample.chm");
    // SampleTail runs last so its page colours replace the all-white ones of MinimalDefinition.
    SampleTail(d);
    return d;
}

QByteArray GeneratedProgram(const QByteArray &engineImage, const AppDefinition &definition)
{
    // The engine bytes come first and unchanged; WriteDefinition also receives the engine image,
    // so the bytes it appends may depend on it.
    return engineImage + WriteDefinition(definition, engineImage, StoreScramble());
}

bool WriteGeneratedProgram(const QString &path, const QByteArray &engineImage, const AppDefinition &definition)
{
    try {
        // The whole program is built in memory before the file is written, and only a RuntimeError
        // is turned into false.
        platform::WriteFileWhole(path, GeneratedProgram(engineImage, definition), true);
        return true;
    } catch (const platform::RuntimeError &) {
        return false;
    }
}

QByteArray PictureFile(int width, int height, unsigned int rgb)
{
    // Pen width is a tenth of the width but at least 1, and the ellipse is inset by a fifth on
    // each side: for 32 by 32 the pen is 3 and the rectangle starts at 6,6 and is 19 wide.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    QPainter p(&image);
    p.setPen(QPen(Qt::white, qMax(1, width / 10)));
    p.drawEllipse(QRect(width / 5, height / 5, width * 3 / 5, height * 3 / 5));
    // Ending the painter finishes the drawing before the image is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PNG is written into a buffer over bytes, so no file is made.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace samples
