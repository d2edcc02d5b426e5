/*
 * Builds the starting state of a new design and answers lookups into it by kind code. Each
 * template function sets one kind's default sizes in twips, turned into page pixels, plus fonts
 * and limits, and the Design constructor copies each template into element 0 of its kind's table.
 * The constructor then sets the special labels, each kind's starting ObjectCount, the "New Record"
 * button, and the page and mock-up sizes. ObjectCount and Tables map a kind code to the matching
 * table's counter or flags. DefaultColorTable converts a fixed #RRGGBB palette into colour
 * numbers.
 */
#include "designer/model/Design.h"

#include "platform/Units.h"

namespace designer {

namespace {

// Design-time sizes are given in twips; the page measures in pixels.
float Px(double twips) { return float(platform::TwipsToPixels(twips)); }

// Controls of the mock-up that are rescaled by `DpiScale` keep their size
// in pixels at every screen resolution: twips x DpiScale / TwipsPerPixel.
float ScaledPx(double twips) { return float(twips * platform::DpiScale() / platform::TwipsPerPixel()); }

Rect TwipsRect(double left, double top, double width, double height)
{
    // Every edge goes through Px separately, so the left, top, width and height are each rounded
    // by the platform's conversion on their own.
    return Rect{Px(left), Px(top), Px(width), Px(height)};
}

FontSetting Arial(float size, bool bold = false)
{
    FontSetting f;
    f.Name = QStringLiteral("Arial");
    f.Size = size;
    f.Bold = bold;
    return f;
}

// Indexed directly by label index in the constructor's loop, so it needs an entry for each index
// up to RecordNumberLabel.
const char *const SpecialLabelCaptions[] = {"", "Help Text Displays Here", "", "", "Date", "0000000001"};

} // namespace

FieldBox FieldTemplate()
{
    FieldBox f;
    // The frame is 105 twips wider and 75 taller than the box, so it shows around the box when
    // both share a left and top.
    f.Place = TwipsRect(0, 0, 2160, 225);
    f.Frame.Place = TwipsRect(0, 0, 2265, 300);
    f.MaxLength = 30;
    f.Font = Arial(9);
    f.Tables.Print = 1;
    return f;
}

MemoBox MemoTemplate()
{
    MemoBox m;
    m.Place = TwipsRect(0, 0, 1440, 1440);
    m.Frame.Place = TwipsRect(0, 0, 1500, 1500);
    m.MaxLength = 2000;
    m.ScrollBars = 2;
    m.Font = Arial(8.25f);
    return m;
}

MemoBox DocumentBoxTemplate()
{
    // The Document Box differs from a plain memo only in its length limit and in having both
    // scroll bars.
    MemoBox m = MemoTemplate();
    m.MaxLength = 400;
    m.ScrollBars = 3;
    return m;
}

ComboBox ComboTemplate()
{
    ComboBox c;
    c.Place = TwipsRect(0, 0, 2280, 285);
    c.Frame.Place = TwipsRect(0, 0, 2310, 315);
    c.Font = Arial(9);
    c.Border = 2;
    return c;
}

Picture PictureTemplate()
{
    Picture p;
    p.Place = TwipsRect(0, 0, 975, 675);
    p.BorderStyle = 1;
    return p;
}

CheckBox CheckTemplate()
{
    CheckBox c;
    c.Place = TwipsRect(0, 0, 195, 195);
    return c;
}

Label LabelTemplate()
{
    Label l;
    l.Caption = QStringLiteral("D");
    l.Font = Arial(8.25f);
    return l;
}

Line LineTemplate()
{
    Line l;
    l.X1 = Px(1440);
    l.Y1 = Px(2520);
    l.X2 = Px(3195);
    l.Y2 = Px(2520);
    return l;
}

Square SquareTemplate()
{
    Square s;
    s.Place = TwipsRect(0, 0, 375, 375);
    return s;
}

Script ScriptTemplate()
{
    Script s;
    s.Place = TwipsRect(0, 0, 765, 525);
    s.ToolTipText = QStringLiteral("Included HTML Export...");
    return s;
}

Button ButtonTemplate()
{
    Button b;
    b.Place = TwipsRect(0, 0, 1410, 510);
    b.Font = Arial(9, true);
    b.Tag = QStringLiteral("<>");
    return b;
}

Design::Design()
{
    nameing[0] = FieldTemplate();
    notes[0] = MemoTemplate();
    notes[DocumentBoxMemo] = DocumentBoxTemplate();
    cbedit[0] = ComboTemplate();
    Pixbox[0] = PictureTemplate();
    Checkbox[0] = CheckTemplate();
    Title[0] = LabelTemplate();
    LineXY[0] = LineTemplate();
    BOXes[0] = SquareTemplate();
    DivBox[0] = ScriptTemplate();

    // The special labels are rebuilt from the template before the help bar is moved. If the order
    // were reversed, the loop would reset the help bar's place.
    for (int i = HelpBarLabel; i <= RecordNumberLabel; ++i) {
        Title[i] = LabelTemplate();
        Title[i].Caption = QString::fromLatin1(SpecialLabelCaptions[i]);
    }
    // The help bar stands in the bottom strip, not on the page.
    Title[HelpBarLabel].Place.Left = 8;
    Title[HelpBarLabel].Place.Top = 4;

    // A count is the highest index in use. The -1 kinds start empty, and the labels count the
    // special labels as in use. Buttons start at 0 because slot 0 is the New Record button made
    // below.
    nameing.ObjectCount = 0;
    notes.ObjectCount = 0;
    cbedit.ObjectCount = 0;
    Pixbox.ObjectCount = -1;
    Checkbox.ObjectCount = -1;
    Title.ObjectCount = RecordNumberLabel;
    LineXY.ObjectCount = 0;
    BOXes.ObjectCount = -1;
    DivBox.ObjectCount = 0;
    Command1.ObjectCount = 0;

    // A new design's first button is "New Record" on page 1, captioned like
    // the New Record menu item; new buttons are made from it.
    Button &newRecord = Command1[0];
    newRecord = ButtonTemplate();
    newRecord.Place.Left = 24;
    newRecord.Place.Top = 24;
    // Form is a member, so it is already constructed when this body runs and the menu item's
    // caption can be read here.
    newRecord.Caption = Form.Menus.Deletemarkrec.Caption;
    newRecord.Tables.Page = 0;
    newRecord.Visible = true;

    PageWidth = Px(76800);
    PageHeight = Px(61440);
    PageBackColor.fill(DefaultPageColour);

    Form.WindowWidth = Px(10260);
    Form.WindowHeight = Px(6105);
    for (int p = 0; p < PageCount; ++p)
        Form.PageCaption[std::size_t(p)] = QStringLiteral("Page %1").arg(p + 1);
    Form.Strip.Left = Px(4410);
    Form.Strip.Top = Px(45);
    // The strip and toolbar sizes use DpiScale, unlike the positions set with Px, so they follow
    // the screen's scale setting.
    Form.Strip.Width = ScaledPx(3855);
    Form.Strip.Height = ScaledPx(480);
    Form.ToolbarWidth = ScaledPx(9555);
    Form.BottomStripTop = Px(5760);
    Form.VScrollLeft = Px(8820);
    Form.VScrollHeight = Px(1275);
}

// A pointer is returned so that callers can change the counter in place.
int *Design::ObjectCount(int kind)
{
    switch (kind) {
    case KindField: return &nameing.ObjectCount;
    case KindMemo: return &notes.ObjectCount;
    case KindCombo: return &cbedit.ObjectCount;
    case KindPicture: return &Pixbox.ObjectCount;
    case KindCheck: return &Checkbox.ObjectCount;
    case KindLabel: return &Title.ObjectCount;
    case KindLine: return &LineXY.ObjectCount;
    case KindSquare: return &BOXes.ObjectCount;
    case KindScript: return &DivBox.ObjectCount;
    case KindButton: return &Command1.ObjectCount;
    default: return nullptr;
    }
}

TableEntries *Design::Tables(int kind, int i)
{
    // Uses the const overload's switch. The const_cast only gives back the constness that this
    // non-const object already had.
    return const_cast<TableEntries *>(static_cast<const Design *>(this)->Tables(kind, i));
}

const TableEntries *Design::Tables(int kind, int i) const
{
    // An index from outside the table's slots gives null instead of tripping the table's assert.
    auto in = [i](const auto &table) -> const TableEntries * {
        return table.HasSlot(i) ? &table[i].Tables : nullptr;
    };
    switch (kind) {
    case KindField: return in(nameing);
    case KindMemo: return in(notes);
    case KindCombo: return in(cbedit);
    case KindPicture: return in(Pixbox);
    case KindCheck: return in(Checkbox);
    case KindLabel: return in(Title);
    case KindLine: return in(LineXY);
    case KindSquare: return in(BOXes);
    case KindScript: return in(DivBox);
    case KindButton: return in(Command1);
    default: return nullptr;
    }
}

namespace {

// Example: 0xFF8000 gives 0xFF from the top byte, 0x8000 kept in the middle, and 0 moved up from
// the low byte, so the result is 0x0080FF.
constexpr quint32 Rgb(quint32 rgb)
{
    // #RRGGBB to the colour number 0x00BBGGRR.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

} // namespace


// Builds 96 entries, one for each colour table slot the colour picker can target (0 to 95), in
// colour-number order.
std::vector<quint32> DefaultColorTable()
{
    static constexpr quint32 palette[96] = {
        0x000000, 0x404040, 0x808080, 0xC0C0C0, 0xE0E0E0, 0xFFFFFF, 0xFFC0C0, 0xFF8080, //
        0xFF0000, 0xC00000, 0x800000, 0x400000, 0x804040, 0x804000, 0xC04000, 0xFF8000, //
        0xFFC080, 0xFFE0C0, 0xFFFFC0, 0xFFFF80, 0xFFFF00, 0xC0C000, 0x808000, 0x404000, //
        0x004000, 0x008000, 0x00C000, 0x00FF00, 0x80FF80, 0xC0FFC0, 0xC0FFFF, 0x80FFFF, //
        0x00FFFF, 0x00C0C0, 0x008080, 0x004040, 0x000040, 0x000080, 0x0000C0, 0x0000FF, //
        0x8080FF, 0xC0C0FF, 0xFFC0FF, 0xFF80FF, 0xFF00FF, 0xC000C0, 0x800080, 0x400040, //
        0xFFC0CB, 0xFF1493, 0x330066, 0x336633, 0x336666, 0x336699, 0x3366CC, 0x3366FF, //
        0x339999, 0x3399CC, 0x3399FF, 0x33CC99, 0x33CCCC, 0x660099, 0x663399, 0x6600CC, //
        0x6633CC, 0x6666CC, 0x6600FF, 0x6633FF, 0x6666FF, 0x6699FF, 0x669999, 0x9900CC, //
        0x9933CC, 0x9966CC, 0x9900FF, 0x9933FF, 0x9966FF, 0xFAAFAA, 0xFF33AA, 0xFFFFAA, //
        0xFF99AA, 0xFFCCAA, 0xFF9933, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, //
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    };
    std::vector<quint32> table;
    table.reserve(std::size(palette));
    for (quint32 rgb : palette)
        table.push_back(Rgb(rgb));
    return table;
}

} // namespace designer
