// Field boxes 1 to the count; the frame behind each is derived on reading.
//
//   item            kind     holds                        read from format
//   count           Int16    ObjectCount of field boxes
//   per field box:
//   chart           Byte     ChartTable                                19
//   N/A             Bool     FieldNA                                   18
//   old text        DS       dropped                         up to 18 only
//   page            Int16
//   no default date Byte                                               11
//   visible         Bool     only on page 0
//   lock            Byte
//   print           Int16
//   no search       Byte                                               14
//   width, height   Single
//   length          Long     MaxLength
//   top, left       Single
//   font            DS
//   text colour     Long
//   bold, italic    Bool
//   back colour     Long
//   font size       Single   points; screen pixels up to 21
//   name            DS       Tag
//   tab order       Int16                                               4
//   appearance      Int16
//   border          Int16
//   frame style     Long     only when appearance is 0                  8
//   frame colour    Long     only when appearance is 0                  8
//   alignment       Int16
//   help text       DS
//   day offset      Int16
//   letter case     Byte
//   type            Byte
//   formula         DS
//   default text    DS       Text                                      16

#include "designer/designfile/SectionIO.h"

#include "platform/WinColor.h"

namespace designer::designfile {

void WriteFieldBoxes(SectionWriter &out, Design &design)
{
    const int count = qMax(HighestStored(design.nameing), 0);
    out.int16(count, "count");
    for (int i = 1; i <= count; ++i) {
        const FieldBox &f = design.nameing[i];
        out.object("field box", i);
        out.byte(f.Tables.Chart, "chart");
        out.boolean(f.FieldNA != 0, "N/A");
        out.int16(f.Tables.Page, "page");
        out.byte(f.NoDefaultDate, "no default date");
        if (f.Tables.Page == 0)
            out.boolean(f.Visible, "visible");
        out.byte(f.Tables.Lock, "lock");
        out.int16(f.Tables.Print, "print");
        out.byte(f.Tables.NoSearch, "no search");
        out.geometry(f.Place.Width, "width");
        out.geometry(f.Place.Height, "height");
        out.int32(f.MaxLength, "length");
        out.geometry(f.Place.Top, "top");
        out.geometry(f.Place.Left, "left");
        out.text(f.Font.Name, "font");
        out.colour(f.ForeColor, "text colour");
        out.boolean(f.Font.Bold, "bold");
        out.boolean(f.Font.Italic, "italic");
        out.colour(f.BackColor, "back colour");
        out.single(f.Font.Size, "font size");
        out.text(f.Tag, "name");
        out.int16(f.Tables.TabOrder, "tab order");
        out.int16(f.Appearance, "appearance");
        out.int16(f.BorderStyle, "border");
        // The reader expects the frame whenever the box is flat.
        if (f.Appearance == 0) {
            out.int32(f.Frame.BorderStyle, "frame style");
            out.colour(f.Frame.BorderColor, "frame colour");
        }
        out.int16(f.Alignment, "alignment");
        out.text(f.ToolTipText, "help text");
        out.int16(f.FieldDayOffset, "day offset");
        out.byte(f.FieldTextCase, "letter case");
        out.byte(f.FieldType, "type");
        out.text(f.FieldScript, "formula");
        out.text(f.Text, "default text");
    }
}

namespace {

void ReadFieldBox(SectionReader &in, FieldBox &f)
{
    const int v = in.Version;
    if (v >= 19)
        in.byte(f.Tables.Chart, "chart");
    if (v >= 18)
        in.flag(f.FieldNA, "N/A");
    if (v <= 18)
        in.text("old text");

    in.int16(f.Tables.Page, "page");
    if (v < 16 && f.Tables.Page > 2)
        f.Tables.Page = NotPlaced;
    if (v >= 11)
        in.byte(f.NoDefaultDate, "no default date");
    if (f.Tables.Page == 0)
        in.boolean(f.Visible, "visible");
    in.byte(f.Tables.Lock, "lock");
    in.int16(f.Tables.Print, "print");
    if (v >= 14)
        in.byte(f.Tables.NoSearch, "no search");
    if (f.Tables.Print > 1)
        f.Tables.Print = 1;

    // The geometry stays in the file's unit until the frame is placed.
    const double unit = v > 21 ? in.parameters().TwipsPerPixel : 1;
    const double width = in.streamGeometry("width").value_or(f.Place.Width * unit);
    double height = in.streamGeometry("height").value_or(f.Place.Height * unit);
    in.int32(f.MaxLength, "length");
    const double top = in.streamGeometry("top").value_or(f.Place.Top * unit);
    const double left = in.streamGeometry("left").value_or(f.Place.Left * unit);
    f.Font.Name = in.text("font");
    in.colour(f.ForeColor, "text colour");
    if (f.ForeColor == WindowTextColour)
        f.ForeColor = Black;
    in.boolean(f.Font.Bold, "bold");
    in.boolean(f.Font.Italic, "italic");
    in.colour(f.BackColor, "back colour");
    if (platform::IsSystemColor(f.BackColor))
        f.BackColor = White;
    f.Frame.Fillcolor = f.BackColor;
    in.fontSize(f.Font.Size, "font size");

    f.Tag = in.text("name");
    if (v >= 4)
        in.int16(f.Tables.TabOrder, "tab order");
    in.int16(f.Appearance, "appearance");
    in.int16(f.BorderStyle, "border");

    if (f.Appearance == 0) {
        if (v >= 8) {
            in.int32(f.Frame.BorderStyle, "frame style");
            in.colour(f.Frame.BorderColor, "frame colour");
            if (f.Frame.BorderColor == WindowTextColour)
                f.Frame.BorderColor = Black;
        } else {
            // Older boxes drew their own border: it moves to the frame, and
            // the box takes the height of its font.
            f.Frame.BorderStyle = f.BorderStyle;
            f.BorderStyle = 0;
            height = double(f.Font.Size) * 20;
        }
        // The frame reaches three screen pixels beyond every edge.
        const double margin = 3.0 * in.PixelUnit;
        f.Frame.Place = Rect{in.toPixels(left - margin), in.toPixels(top - margin),
                             in.toPixels(width + 2 * margin), in.toPixels(height + 2 * margin)};
    } else {
        // A 3-D box keeps a frame that draws nothing.
        f.Frame.BorderStyle = 0;
    }
    f.Place = Rect{in.toPixels(left), in.toPixels(top), in.toPixels(width), in.toPixels(height)};

    in.int16(f.Alignment, "alignment");
    f.ToolTipText = in.text("help text");
    in.int16(f.FieldDayOffset, "day offset");
    in.byte(f.FieldTextCase, "letter case");
    in.byte(f.FieldType, "type");
    f.FieldScript = in.text("formula").replace(QLatin1Char('~'), QLatin1Char('-'));
    if (v >= 16)
        f.Text = in.text("default text");
    else
        f.FieldScript.remove(QLatin1Char(':'));

    // Every box on the canvas is flat, its border drawn by its frame.
    f.Appearance = 0;
    f.BorderStyle = 0;
}

} // namespace

void ReadFieldBoxes(SectionReader &in, Design &design)
{
    const int count = in.count("count", 0, MaxFieldIndex);
    design.nameing.ObjectCount = count;
    for (int i = 1; i <= count; ++i) {
        in.object("field box", i);
        FieldBox &f = LoadElement(design.nameing, i);
        const FieldBox fresh;
        f.Tables.Print = 1;
        f.FieldNA = fresh.FieldNA;
        f.NoDefaultDate = fresh.NoDefaultDate;
        f.FieldDayOffset = fresh.FieldDayOffset;
        f.FieldTextCase = fresh.FieldTextCase;
        f.FieldType = fresh.FieldType;
        f.FieldScript = fresh.FieldScript;
        f.FieldDefault = fresh.FieldDefault;
        ReadFieldBox(in, f);
    }
}

} // namespace designer::designfile
