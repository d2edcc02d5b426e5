// Combo boxes 1 to the count, with their list items; the frame behind
// each is derived on reading.
//
//   item          kind     holds                          read from format
//   count         Int16    ObjectCount of combo boxes
//   per combo box:
//   chart         Long     ChartTable                                   19
//   letter case   Int16    TextCase
//   length        Int16    MaxLength
//   page          Long
//   visible       Bool     only on page 0
//   lock, print   Long
//   no search     Long                                                  14
//   type          Long     ComboType                                    19
//   width, top, left  Single
//   text colour   Long
//   bold, italic  Bool
//   back colour   Long
//   font size     Single   points; screen pixels up to 21
//   font, name    DS       font name, Tag
//   tab order     Long                                                   4
//   help text     DS
//   frame style   Long                                                  19
//   frame colour  Long                                                  22
//   item count    Long     n
//   items         n x DS

#include "designer/designfile/SectionIO.h"

#include "platform/NumberReading.h"
#include "platform/Rounding.h"

namespace designer::designfile {

namespace {

// The most items a combo box's list holds.
constexpr int MaxComboItems = 2000;

// Frame styles above this one draw a wider frame.
constexpr int WideFrameStyle = 5;

} // namespace

void WriteComboBoxes(SectionWriter &out, Design &design)
{
    const int count = qMax(HighestStored(design.cbedit), 0);
    out.int16(count, "count");
    for (int i = 1; i <= count; ++i) {
        const ComboBox &c = design.cbedit[i];
        out.object("combo box", i);
        out.int32(c.Tables.Chart, "chart");
        out.int16(c.TextCase, "letter case");
        out.int16(c.MaxLength, "length");
        out.int32(c.Tables.Page, "page");
        if (c.Tables.Page == 0)
            out.boolean(c.Visible, "visible");
        out.int32(c.Tables.Lock, "lock");
        out.int32(c.Tables.Print, "print");
        out.int32(c.Tables.NoSearch, "no search");
        out.int32(c.ComboType, "type");
        out.geometry(c.Place.Width, "width");
        out.geometry(c.Place.Top, "top");
        out.geometry(c.Place.Left, "left");
        out.colour(c.ForeColor, "text colour");
        out.boolean(c.Font.Bold, "bold");
        out.boolean(c.Font.Italic, "italic");
        out.colour(c.BackColor, "back colour");
        out.single(c.Font.Size, "font size");
        out.text(c.Font.Name, "font");
        out.text(c.Tag, "name");
        out.int32(c.Tables.TabOrder, "tab order");
        out.text(c.ToolTipText, "help text");
        out.int32(c.Frame.BorderStyle, "frame style");
        out.colour(c.Frame.BorderColor, "frame colour");
        out.int32(c.ComboItemCount(), "item count");
        for (const QString &item : c.Items)
            out.text(item, "item");
    }
}

void TabOrderFromName(int &tabOrder, QString &tag, const char *prefix, int slot)
{
    const double number = platform::RoundHalfEven(platform::Val(tag));
    tabOrder = std::abs(number) <= 32767 ? int(number) : 0;
    tag = QLatin1String(prefix) + QString::number(slot);
}

namespace {

void ReadComboBox(SectionReader &in, ComboBox &c, int i)
{
    const int v = in.Version;
    c.Enabled = false;
    if (v > 18)
        in.int32(c.Tables.Chart, "chart");
    in.int16(c.TextCase, "letter case");
    in.int16(c.MaxLength, "length");
    in.int32(c.Tables.Page, "page");
    if (c.Tables.Page == 0)
        in.boolean(c.Visible, "visible");
    in.int32(c.Tables.Lock, "lock");
    in.int32(c.Tables.Print, "print");
    if (v > 13)
        in.int32(c.Tables.NoSearch, "no search");
    if (v > 18)
        in.int32(c.ComboType, "type");

    // The geometry stays in the file's unit until the frame is placed.
    const double unit = v > 21 ? in.parameters().TwipsPerPixel : 1;
    const double width = in.streamGeometry("width").value_or(c.Place.Width * unit);
    const double top = in.streamGeometry("top").value_or(c.Place.Top * unit);
    const double left = in.streamGeometry("left").value_or(c.Place.Left * unit);
    const double height = double(c.Place.Height) * unit;
    in.colour(c.ForeColor, "text colour");
    in.boolean(c.Font.Bold, "bold");
    in.boolean(c.Font.Italic, "italic");
    in.colour(c.BackColor, "back colour");
    in.fontSize(c.Font.Size, "font size");
    c.Font.Name = in.text("font");
    c.Tag = in.text("name");
    if (v > 3)
        in.int32(c.Tables.TabOrder, "tab order");
    else
        TabOrderFromName(c.Tables.TabOrder, c.Tag, "ComboField", i);
    if (c.Tables.Page > 4)
        c.Tables.TabOrder = 0;
    c.ToolTipText = in.text("help text");
    if (v > 18)
        in.int32(c.Frame.BorderStyle, "frame style");
    if (v > 21)
        in.colour(c.Frame.BorderColor, "frame colour");

    const double margin = (c.Frame.BorderStyle > WideFrameStyle ? 3.0 : 1.0) * in.PixelUnit;
    c.Place = Rect{in.toPixels(left), in.toPixels(top), in.toPixels(width), c.Place.Height};
    c.Frame.Place = Rect{in.toPixels(left - margin), in.toPixels(top - margin), in.toPixels(width + 2 * margin),
                         in.toPixels(height + 2 * margin)};
    c.Frame.Fillcolor = c.BackColor;

    const int items = in.count("item count", 0, MaxComboItems);
    c.Items.clear();
    c.Items.reserve(items);
    for (int k = 1; k <= items; ++k)
        c.Items.push_back(in.text("item"));
}

} // namespace

void ReadComboBoxes(SectionReader &in, Design &design)
{
    const int count = in.count("count", 0, MaxComboIndex);
    design.cbedit.ObjectCount = count;
    for (int i = 1; i <= count; ++i) {
        in.object("combo box", i);
        ReadComboBox(in, LoadElement(design.cbedit, i), i);
    }
}

} // namespace designer::designfile
