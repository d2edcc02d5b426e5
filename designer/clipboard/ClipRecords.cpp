// The records of the design clip, one line per object: the kind word, then
// the kind's fields, joined by ",". "esc" marks a text passed through
// EscapeClipText; numbers are written with "." (whole ones without it),
// colours as signed 32-bit decimals, flags as "True" or "False".
//
//   Field (33): 1-4 frame left, top, width, height; 5 frame colour;
//     6 frame style; 7 frame fill colour; 8-11 box left, top, width,
//     height; 12 alignment; 13 appearance; 14 back colour; 15 text colour;
//     16 font name; 17 font size; 18-20 bold, italic, underline;
//     21 help text (esc); 22 border; 23 length; 24 print; 25 lock;
//     26 no search; 27 time value (ISO date-time); 28 day offset; 29 type;
//     30 letter case; 31 formula (esc); 32 "N/A" flag
//   Notes (27): 1-23 as the field box's 1-23; 24 print; 25 lock;
//     26 no search
//   Combo (22 + N + 1): 1-4 left, top, width, height; 5 back colour;
//     6 text colour; 7 font name; 8 font size; 9-11 bold, italic,
//     underline; 12 letter case; 13 length; 14 frame style; 15 frame
//     colour; 16 help text (esc); 17 print; 18 lock; 19 no search;
//     20 item count N; 21 + k item k for k = 0 to N (esc; item 0 is
//     always empty); the line ends with ","
//   Checkbox (10): 1-2 left, top; 3 appearance; 4 value; 5 name (esc);
//     6 help text (esc); 7 print; 8 lock; 9 no search
//   Title (14): 1 caption (esc); 2 print; 3-4 left, top; 5 alignment;
//     6 font name; 7-9 bold, italic, underline; 10 font size; 11 link
//     (esc); 12 help text (esc); 13 text colour
//   Line (7): 1-4 X1, Y1, X2, Y2; 5 colour; 6 print
//   Square (12): 1-4 left, top, width, height; 5 back colour; 6 border
//     colour; 7 border style; 8 fill colour; 9 shape; 10 fill style;
//     11 border width
//   Picture (11): 1 image file path (esc); 2-5 left, top, width, height;
//     6 appearance; 7 stretched (a picture field); 8 link (esc); 9 help
//     text (esc); 10 print
//   Button (17): 1-4 left, top, width, height; 5 font name; 6 font size;
//     7-9 bold, italic, underline; 10 back colour; 11 text colour;
//     12 caption (esc); 13 action text (esc); 14 help text (esc);
//     15 script (esc); 16 icon number
//   Script (6): 1-4 left, top, width, height; 5 script text (esc)
//
// Font names are written through the escape too: a name without "," or
// CR LF is unchanged, and one with them cannot shift the fields after it.

#include "designer/clipboard/ClipFields.h"

#include <QImageReader>

namespace designer::clipboard {

using detail::RecordFields;
using detail::RecordWriter;
using detail::PasteRun;

namespace {

void WriteFont(RecordWriter &w, const FontSetting &font)
{
    w.text(font.Name).number(font.Size).flag(font.Bold).flag(font.Italic).flag(font.Underline);
}

void WritePlace(RecordWriter &w, const Rect &r)
{
    w.number(r.Left).number(r.Top).number(r.Width).number(r.Height);
}

void WriteFrame(RecordWriter &w, const BoxFrame &f)
{
    WritePlace(w, f.Place);
    w.colour(f.BorderColor).whole(f.BorderStyle).colour(f.Fillcolor);
}

// Fields 1 to 23, which field and memo boxes share.
template <typename Box>
void WriteBox(RecordWriter &w, const Box &b)
{
    WriteFrame(w, b.Frame);
    WritePlace(w, b.Place);
    // Memo boxes keep no alignment of their own: left.
    if constexpr (requires { b.Alignment; })
        w.whole(b.Alignment);
    else
        w.whole(0);
    w.whole(b.Appearance).colour(b.BackColor).colour(b.ForeColor);
    WriteFont(w, b.Font);
    w.text(b.ToolTipText).whole(b.BorderStyle).whole(b.MaxLength);
}

QString FieldRecord(const FieldBox &b)
{
    RecordWriter w("Field");
    WriteBox(w, b);
    w.whole(b.Tables.Print).whole(b.Tables.Lock).whole(b.Tables.NoSearch);
    w.text(detail::DateTimeText(b.FieldDefault));
    w.whole(b.FieldDayOffset).whole(b.FieldType).whole(b.FieldTextCase).text(b.FieldScript).flag(b.FieldNA != 0);
    return w.line();
}

QString MemoRecord(const MemoBox &b)
{
    RecordWriter w("Notes");
    WriteBox(w, b);
    w.whole(b.Tables.Print).whole(b.Tables.Lock).whole(b.Tables.NoSearch);
    return w.line();
}

QString ComboRecord(const ComboBox &c)
{
    RecordWriter w("Combo");
    WritePlace(w, c.Place);
    w.colour(c.BackColor).colour(c.ForeColor);
    WriteFont(w, c.Font);
    w.whole(c.TextCase).whole(c.MaxLength).whole(c.Frame.BorderStyle).colour(c.Frame.BorderColor);
    w.text(c.ToolTipText).whole(c.Tables.Print).whole(c.Tables.Lock).whole(c.Tables.NoSearch);
    w.whole(c.ComboItemCount());
    w.text(QString()); // item 0, always empty
    for (const QString &item : c.Items)
        w.text(item);
    return w.line(true);
}

QString CheckRecord(const CheckBox &c)
{
    RecordWriter w("Checkbox");
    w.number(c.Place.Left).number(c.Place.Top).whole(c.Appearance).whole(c.Value).text(c.Tag).text(c.Tip);
    w.whole(c.Tables.Print).whole(c.Tables.Lock).whole(c.Tables.NoSearch);
    return w.line();
}

QString LabelRecord(const Label &l)
{
    RecordWriter w("Title");
    w.text(l.Caption).whole(l.Tables.Print).number(l.Place.Left).number(l.Place.Top).whole(l.Alignment);
    w.text(l.Font.Name).flag(l.Font.Bold).flag(l.Font.Italic).flag(l.Font.Underline).number(l.Font.Size);
    w.text(l.Tag).text(l.ToolTipText).colour(l.ForeColor);
    return w.line();
}

QString LineRecord(const Line &l)
{
    RecordWriter w("Line");
    w.number(l.X1).number(l.Y1).number(l.X2).number(l.Y2).colour(l.BorderColor).whole(l.Tables.Print);
    return w.line();
}

QString SquareRecord(const Square &s)
{
    RecordWriter w("Square");
    WritePlace(w, s.Place);
    w.colour(s.BackColor).colour(s.BorderColor).whole(s.BorderStyle).colour(s.FillColor);
    w.whole(s.Shape).whole(s.FillStyle).whole(s.BorderWidth);
    return w.line();
}

QString PictureRecord(const Picture &p)
{
    RecordWriter w("Picture");
    w.text(p.PicturePath);
    WritePlace(w, p.Place);
    w.whole(p.Appearance).flag(p.Stretch).text(p.Tag).text(p.ToolTipText).whole(p.Tables.Print);
    return w.line();
}

QString ButtonRecord(const Button &b)
{
    RecordWriter w("Button");
    WritePlace(w, b.Place);
    WriteFont(w, b.Font);
    w.colour(b.BackColor).colour(b.ForeColor).text(b.Caption).text(b.Tag).text(b.ToolTipText);
    w.text(b.ButtonScript).whole(b.ButtonIcon);
    return w.line();
}

QString ScriptRecord(const Script &s)
{
    RecordWriter w("Script");
    WritePlace(w, s.Place);
    w.text(s.Tag);
    return w.line();
}

template <typename T, typename Write>
QString RecordOf(const KindTable<T> &table, int i, Write write)
{
    return table.HasSlot(i) ? write(table[i]) : QString();
}

} // namespace

QString ObjectRecord(const Design &d, int kind, int i)
{
    switch (kind) {
    case KindField: return RecordOf(d.nameing, i, FieldRecord);
    case KindMemo: return RecordOf(d.notes, i, MemoRecord);
    case KindCombo: return RecordOf(d.cbedit, i, ComboRecord);
    case KindPicture: return RecordOf(d.Pixbox, i, PictureRecord);
    case KindCheck: return RecordOf(d.Checkbox, i, CheckRecord);
    case KindLabel: return RecordOf(d.Title, i, LabelRecord);
    case KindLine: return RecordOf(d.LineXY, i, LineRecord);
    case KindSquare: return RecordOf(d.BOXes, i, SquareRecord);
    case KindScript: return RecordOf(d.DivBox, i, ScriptRecord);
    case KindButton: return RecordOf(d.Command1, i, ButtonRecord);
    default: return {};
    }
}

namespace detail {

namespace {

template <typename T>
void Set(T &target, const std::optional<T> &value)
{
    if (value)
        target = *value;
}

// Sets target from an optional value of another type.
template <typename T, typename V>
void SetAs(T &target, const std::optional<V> &value)
{
    if (value)
        target = T(*value);
}

// The next index of a kind, or nothing at its limit (after the kind's
// message, once per paste). A taken slot is never written over.
template <typename T>
std::optional<int> NextSlot(PasteRun &run, KindTable<T> &table, int limitText)
{
    const int n = table.ObjectCount + 1;
    if (!table.HasSlot(n)) {
        if (limitText)
            run.showOnce(limitText);
        return std::nullopt;
    }
    return n;
}

// A new object starts from element 0 (the kind's template, or its first
// object where element 0 is one), hidden, with the table entries of an
// index never used and on the page shown.
template <typename T>
T FreshObject(const PasteRun &run, const KindTable<T> &table)
{
    T o = table[0];
    o.Visible = false;
    o.Tables = TableEntries{};
    o.Tables.Page = run.state.CurrentPage;
    return o;
}

// Shows the new object (disabled in a group), puts it in its slot and
// appends its controls to the selection.
template <typename T>
void Finish(PasteRun &run, KindTable<T> &table, int kind, int n, T &&o, std::initializer_list<GroupArray> arrays)
{
    o.Visible = true;
    if constexpr (requires { o.Enabled; })
        if (run.group)
            o.Enabled = false;
    table[n] = std::move(o);
    table.ObjectCount = n;
    run.outcome.Made.emplace_back(kind, n);
    for (GroupArray array : arrays)
        run.append(array, n);
}

// The print, lock and no-search flags from first on, as bytes.
void ReadFlags(const RecordFields &f, int first, TableEntries &t)
{
    SetAs(t.Print, f.byte(first));
    SetAs(t.Lock, f.byte(first + 1));
    SetAs(t.NoSearch, f.byte(first + 2));
}

// Four fields from first on: left and top with the paste's offsets, width
// and height.
void ReadPlace(const PasteRun &run, const RecordFields &f, int first, Rect &r)
{
    Set(r.Left, f.coordinate(first, run.dx));
    Set(r.Top, f.coordinate(first + 1, run.dy));
    Set(r.Width, f.size(first + 2));
    Set(r.Height, f.size(first + 3));
}

// Five fields from first on: name, size, bold, italic, underline.
void ReadFont(const RecordFields &f, int first, FontSetting &font)
{
    Set(font.Name, f.fontName(first));
    Set(font.Size, f.fontSize(first + 1));
    Set(font.Bold, f.flag(first + 2));
    Set(font.Italic, f.flag(first + 3));
    Set(font.Underline, f.flag(first + 4));
}

// Fields 1 to 23 of a field or memo box: the frame, then the box.
template <typename Box>
void ReadFrame(const PasteRun &run, const RecordFields &f, Box &o)
{
    BoxFrame &fr = o.Frame;
    ReadPlace(run, f, 1, fr.Place);
    Set(fr.BorderColor, f.colour(5));
    Set(fr.BorderStyle, f.whole(6, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    Set(fr.Fillcolor, f.colour(7));
}

template <typename Box>
void ReadBox(const PasteRun &run, const RecordFields &f, Box &o)
{
    ReadPlace(run, f, 8, o.Place);
    if constexpr (requires { o.Alignment; })
        Set(o.Alignment, f.whole(12, 0, 2));
    Set(o.Appearance, f.whole(13, 0, 1));
    Set(o.BackColor, f.colour(14));
    Set(o.ForeColor, f.colour(15));
    ReadFont(f, 16, o.Font);
    Set(o.ToolTipText, f.text(21));
    Set(o.BorderStyle, f.whole(22, 0, 1));
    Set(o.MaxLength, f.whole(23, 0, std::numeric_limits<qint32>::max()));
}

} // namespace

bool PasteField(PasteRun &run, const RecordFields &f)
{
    auto &table = run.design.nameing;
    const int n = table.ObjectCount + 1;
    if (n > MaxFieldIndex || !table.HasSlot(n)) {
        run.showOnce(TextFieldLimit);
        run.outcome.Stopped = true;
        return false;
    }
    FieldBox o = FreshObject(run, table);
    const FieldBox unused;
    o.FieldNA = unused.FieldNA;
    o.NoDefaultDate = unused.NoDefaultDate;
    o.FieldDayOffset = unused.FieldDayOffset;
    o.FieldTextCase = unused.FieldTextCase;
    o.FieldType = unused.FieldType;
    o.FieldScript = unused.FieldScript;
    o.FieldDefault = unused.FieldDefault;
    ReadFrame(run, f, o);
    ReadBox(run, f, o);
    o.Tag = QStringLiteral("Field") + QString::number(n);
    SetAs(o.Tables.Print, f.int16(24));
    SetAs(o.Tables.Lock, f.byte(25));
    SetAs(o.Tables.NoSearch, f.byte(26));
    Set(o.FieldDefault, f.dateTime(27));
    SetAs(o.FieldDayOffset, f.int16(28));
    SetAs(o.FieldType, f.byte(29));
    SetAs(o.FieldTextCase, f.byte(30));
    Set(o.FieldScript, f.text(31));
    if (const auto na = f.flag(32))
        o.FieldNA = *na ? -1 : 0;
    // The frame takes the box's colour, whatever the record gave it.
    o.Frame.Fillcolor = o.BackColor;
    Finish(run, table, KindField, n, std::move(o), {GroupArray::FieldShape, GroupArray::nameing});
    return true;
}

void PasteMemo(PasteRun &run, const RecordFields &f)
{
    auto &table = run.design.notes;
    const auto n = NextSlot(run, table, TextMemoLimit);
    if (!n)
        return;
    MemoBox o = FreshObject(run, table);
    ReadFrame(run, f, o);
    ReadBox(run, f, o);
    o.Tag = QStringLiteral("Notes") + QString::number(*n);
    ReadFlags(f, 24, o.Tables);
    Finish(run, table, KindMemo, *n, std::move(o), {GroupArray::NoteShape, GroupArray::notes});
}

void PasteCombo(PasteRun &run, const RecordFields &f)
{
    auto &table = run.design.cbedit;
    const auto n = NextSlot(run, table, TextComboLimit);
    if (!n)
        return;
    ComboBox o = FreshObject(run, table);
    o.ComboType = 0;
    o.Items.clear();
    o.Text.clear();
    ReadPlace(run, f, 1, o.Place);
    Set(o.BackColor, f.colour(5));
    Set(o.ForeColor, f.colour(6));
    ReadFont(f, 7, o.Font);
    Set(o.TextCase, f.int16(12));
    Set(o.MaxLength, f.whole(13, 0, 32767));
    Set(o.Frame.BorderStyle, f.whole(14, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    Set(o.Frame.BorderColor, f.colour(15));
    o.Border = 2;
    // The box is as high as its font needs, whatever height was recorded.
    o.Place.Height = run.hooks.ComboHeight ? run.hooks.ComboHeight(o) : table[0].Place.Height;
    if (o.Frame.BorderStyle != 0) {
        const float margin = o.Frame.BorderStyle < 6 ? 1 : 3;
        o.Frame.Place = Rect{o.Place.Left - margin, o.Place.Top - margin, o.Place.Width + 2 * margin,
                             o.Place.Height + 2 * margin};
    }
    Set(o.ToolTipText, f.text(16));
    o.Tag = QStringLiteral("ComboField") + QString::number(*n);
    Set(o.Tables.Print, f.whole(17, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    Set(o.Tables.Lock, f.whole(18, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    Set(o.Tables.NoSearch, f.whole(19, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    if (const auto count = f.whole(20, 0, std::numeric_limits<qint32>::max())) {
        // The list keeps its first items up to the table's size; an item
        // missing from the record is empty.
        const int kept = std::min(*count, MaxClipComboItems);
        o.Items.reserve(kept);
        for (int k = 1; k <= kept; ++k)
            o.Items.push_back(f.text(21 + k).value_or(QString()));
    }
    // The list inside takes input only while the combo dialog edits it.
    o.Enabled = false;
    if (run.group)
        o.Enabled2 = false;
    Finish(run, table, KindCombo, *n, std::move(o), {GroupArray::ComboShape, GroupArray::cbedit});
}

void PastePicture(PasteRun &run, const RecordFields &f)
{
    auto &table = run.design.Pixbox;
    const auto n = NextSlot(run, table, TextPictureLimit);
    if (!n)
        return;
    Picture o = FreshObject(run, table);
    o.PicturePath.clear();
    o.PictureFieldName.clear();
    if (const auto path = f.text(1); path && !path->isEmpty()) {
        // The next save embeds the file a path names: only an image may come
        // in by a clip, which any program can write.
        const bool image = run.hooks.ReadableImage ? run.hooks.ReadableImage(*path) : QImageReader(*path).canRead();
        if (image)
            o.PicturePath = *path;
    }
    ReadPlace(run, f, 2, o.Place);
    Set(o.Appearance, f.whole(6, 0, 1));
    Set(o.Stretch, f.flag(7));
    Set(o.Tag, f.text(8));
    Set(o.ToolTipText, f.text(9));
    SetAs(o.Tables.Print, f.byte(10));
    o.PictureFieldName = QStringLiteral("Picture") + QString::number(*n);
    Finish(run, table, KindPicture, *n, std::move(o), {GroupArray::Pixbox});
}

void PasteCheck(PasteRun &run, const RecordFields &f)
{
    auto &table = run.design.Checkbox;
    const auto n = NextSlot(run, table, TextCheckLimit);
    if (!n)
        return;
    CheckBox o = FreshObject(run, table);
    Set(o.Place.Left, f.coordinate(1, run.dx));
    Set(o.Place.Top, f.coordinate(2, run.dy));
    // The appearance first: setting it clears the value.
    if (const auto appearance = f.byte(3)) {
        o.Appearance = *appearance;
        o.Value = 0;
    }
    Set(o.Value, f.byte(4));
    o.Tag = QStringLiteral("Checkbox") + QString::number(*n);
    Set(o.Tip, f.text(6));
    ReadFlags(f, 7, o.Tables);
    Finish(run, table, KindCheck, *n, std::move(o), {GroupArray::Checkbox});
}

void PasteLabel(PasteRun &run, const RecordFields &f)
{
    auto &table = run.design.Title;
    const auto n = NextSlot(run, table, TextLabelLimit);
    if (!n)
        return;
    Label o = FreshObject(run, table);
    Set(o.Caption, f.text(1));
    SetAs(o.Tables.Print, f.byte(2));
    Set(o.Place.Left, f.coordinate(3, run.dx));
    Set(o.Place.Top, f.coordinate(4, run.dy));
    Set(o.Alignment, f.whole(5, 0, 2));
    Set(o.Font.Name, f.fontName(6));
    Set(o.Font.Bold, f.flag(7));
    Set(o.Font.Italic, f.flag(8));
    Set(o.Font.Underline, f.flag(9));
    Set(o.Font.Size, f.fontSize(10));
    Set(o.Tag, f.text(11));
    Set(o.ToolTipText, f.text(12));
    Set(o.ForeColor, f.colour(13));
    Finish(run, table, KindLabel, *n, std::move(o), {GroupArray::Title});
}

void PasteLine(PasteRun &run, const RecordFields &f)
{
    auto &table = run.design.LineXY;
    const auto n = NextSlot(run, table, TextLineLimit);
    if (!n)
        return;
    Line o = FreshObject(run, table);
    Set(o.X1, f.coordinate(1, run.dx));
    Set(o.Y1, f.coordinate(2, run.dy));
    Set(o.X2, f.coordinate(3, run.dx));
    Set(o.Y2, f.coordinate(4, run.dy));
    Set(o.BorderColor, f.colour(5));
    SetAs(o.Tables.Print, f.byte(6));
    Finish(run, table, KindLine, *n, std::move(o), {GroupArray::LineXY});
}

void PasteSquare(PasteRun &run, const RecordFields &f)
{
    auto &table = run.design.BOXes;
    const auto n = NextSlot(run, table, TextSquareLimit);
    if (!n)
        return;
    Square o = FreshObject(run, table);
    // Printed, as the square tool makes a square: the record carries no
    // print flag.
    o.Tables.Print = 1;
    ReadPlace(run, f, 1, o.Place);
    Set(o.BackColor, f.colour(5));
    Set(o.BorderColor, f.colour(6));
    SetAs(o.BorderStyle, f.int16(7));
    Set(o.FillColor, f.colour(8));
    SetAs(o.Shape, f.int16(9));
    SetAs(o.FillStyle, f.int16(10));
    SetAs(o.BorderWidth, f.int16(11));
    if (run.group)
        o.HandleEnabled = false;
    Finish(run, table, KindSquare, *n, std::move(o), {GroupArray::BOXes, GroupArray::Boxedit});
}

void PasteButton(PasteRun &run, const RecordFields &f)
{
    auto &table = run.design.Command1;
    const auto n = NextSlot(run, table, 0);
    if (!n)
        return;
    Button o = FreshObject(run, table);
    o.ButtonScript.clear();
    o.ButtonIcon = 0;
    ReadPlace(run, f, 1, o.Place);
    ReadFont(f, 5, o.Font);
    Set(o.BackColor, f.colour(10));
    Set(o.ForeColor, f.colour(11));
    Set(o.Caption, f.text(12));
    Set(o.Tag, f.text(13));
    Set(o.ToolTipText, f.text(14));
    Set(o.ButtonScript, f.text(15));
    SetAs(o.ButtonIcon, f.int16(16));
    Finish(run, table, KindButton, *n, std::move(o), {GroupArray::Command1});
    // The icon shows at once (and a number beyond the icons comes back
    // into range).
    if (run.hooks.ButtonIcons)
        run.hooks.ButtonIcons(*n);
}

void PasteScript(PasteRun &run, const RecordFields &f)
{
    auto &table = run.design.DivBox;
    const auto n = NextSlot(run, table, 0);
    if (!n)
        return;
    Script o = FreshObject(run, table);
    o.Tag.clear();
    ReadPlace(run, f, 1, o.Place);
    Set(o.Tag, f.text(5));
    Finish(run, table, KindScript, *n, std::move(o), {GroupArray::DivBox});
}

} // namespace detail

} // namespace designer::clipboard
