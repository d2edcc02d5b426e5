// Memo boxes 1 to the count; slot 1 is the Document Box, written placed or
// not. The frame behind each is derived on reading.
//
//   item          kind     holds                          read from format
//   count         Int16    ObjectCount of memo boxes
//   per memo box:
//   page          Int16
//   visible       Bool     only on page 0
//   lock, print   Byte
//   no search     Byte                                                  14
//   width, height Single
//   length        Long     MaxLength
//   top, left     Single
//   text colour   Long
//   font          DS
//   bold, italic  Bool
//   back colour   Long
//   font size     Single   points; screen pixels up to 21
//   name          DS       Tag
//   tab order     Int16                                                  4
//   appearance    Int16
//   border        Int16
//   frame style   Long     only when appearance is 0                     8
//   frame colour  Long     only when appearance is 0                     8
//   help text     DS

#include "designer/designfile/SectionIO.h"

#include "platform/WinColor.h"

namespace designer::designfile {

void WriteMemoBoxes(SectionWriter &out, Design &design)
{
    const int count = qMax(HighestStored(design.notes), 0);
    out.int16(count, "count");
    for (int i = 1; i <= count; ++i) {
        const MemoBox &m = design.notes[i];
        out.object("memo box", i);
        out.int16(m.Tables.Page, "page");
        if (m.Tables.Page == 0)
            out.boolean(m.Visible, "visible");
        out.byte(m.Tables.Lock, "lock");
        out.byte(m.Tables.Print, "print");
        out.byte(m.Tables.NoSearch, "no search");
        out.geometry(m.Place.Width, "width");
        out.geometry(m.Place.Height, "height");
        out.int32(m.MaxLength, "length");
        out.geometry(m.Place.Top, "top");
        out.geometry(m.Place.Left, "left");
        out.colour(m.ForeColor, "text colour");
        out.text(m.Font.Name, "font");
        out.boolean(m.Font.Bold, "bold");
        out.boolean(m.Font.Italic, "italic");
        out.colour(m.BackColor, "back colour");
        out.single(m.Font.Size, "font size");
        out.text(m.Tag, "name");
        out.int16(m.Tables.TabOrder, "tab order");
        out.int16(m.Appearance, "appearance");
        out.int16(m.BorderStyle, "border");
        // The reader expects the frame whenever the box is flat.
        if (m.Appearance == 0) {
            out.int32(m.Frame.BorderStyle, "frame style");
            out.colour(m.Frame.BorderColor, "frame colour");
        }
        out.text(m.ToolTipText, "help text");
    }
}

namespace {

void ReadMemoBox(SectionReader &in, MemoBox &m, int i)
{
    const int v = in.Version;
    in.int16(m.Tables.Page, "page");
    if (m.Tables.Page == 0)
        in.boolean(m.Visible, "visible");
    in.byte(m.Tables.Lock, "lock");
    in.byte(m.Tables.Print, "print");
    if (v > 13)
        in.byte(m.Tables.NoSearch, "no search");

    const double unit = v > 21 ? in.parameters().TwipsPerPixel : 1;
    const double width = in.streamGeometry("width").value_or(m.Place.Width * unit);
    double height = in.streamGeometry("height").value_or(m.Place.Height * unit);
    in.int32(m.MaxLength, "length");
    const double top = in.streamGeometry("top").value_or(m.Place.Top * unit);
    const double left = in.streamGeometry("left").value_or(m.Place.Left * unit);
    in.colour(m.ForeColor, "text colour");
    if (m.ForeColor == WindowTextColour)
        m.ForeColor = Black;
    m.Font.Name = in.text("font");
    in.boolean(m.Font.Bold, "bold");
    in.boolean(m.Font.Italic, "italic");
    in.colour(m.BackColor, "back colour");
    if (platform::IsSystemColor(m.BackColor))
        m.BackColor = White;
    in.fontSize(m.Font.Size, "font size");
    m.Tag = in.text("name");
    if (v > 3)
        in.int16(m.Tables.TabOrder, "tab order");
    else
        TabOrderFromName(m.Tables.TabOrder, m.Tag, "MemoField", i);
    in.int16(m.Appearance, "appearance");
    in.int16(m.BorderStyle, "border");

    if (m.Appearance == 0) {
        if (v > 7) {
            in.int32(m.Frame.BorderStyle, "frame style");
            in.colour(m.Frame.BorderColor, "frame colour");
        } else {
            // Older boxes drew their own border: it moves to the frame, and
            // the box takes the height of its font.
            m.Frame.BorderStyle = m.BorderStyle;
            m.BorderStyle = 0;
            height = double(m.Font.Size) * 20;
        }
        // The frame reaches three screen pixels beyond the left edge and
        // one beyond the others.
        const double unitPixel = in.PixelUnit;
        m.Frame.Place = Rect{in.toPixels(left - 3 * unitPixel), in.toPixels(top - unitPixel),
                             in.toPixels(width + 4 * unitPixel), in.toPixels(height + 2 * unitPixel)};
    } else {
        m.Frame.BorderStyle = 0;
    }
    m.Place = Rect{in.toPixels(left), in.toPixels(top), in.toPixels(width), in.toPixels(height)};
    m.Frame.Fillcolor = m.BackColor;
    m.ToolTipText = in.text("help text");
    if (m.Tables.Page > 4)
        m.Tables.TabOrder = 0;
    m.Appearance = 0;
    m.BorderStyle = 0;
}

} // namespace

void ReadMemoBoxes(SectionReader &in, Design &design)
{
    const int count = in.count("count", 0, MaxMemoIndex);
    design.notes.ObjectCount = count;
    for (int i = 1; i <= count; ++i) {
        in.object("memo box", i);
        // The Document Box exists from the start; the others are made.
        MemoBox &m = i > DocumentBoxMemo ? LoadElement(design.notes, i) : design.notes[i];
        ReadMemoBox(in, m, i);
    }
}

} // namespace designer::designfile
