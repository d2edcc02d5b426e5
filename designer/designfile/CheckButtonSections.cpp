// Check boxes and buttons, element 0 (the template) included. Deleted ones
// (page 95) are left out, so the others close up when the design is read.
//
// check boxes: count (Int16): the boxes stored less one (-1: none, when
//   the design has no check box); then per box:
//   chart (Byte, from format 19), page (Int16), visible (Bool, only on
//   page 0), lock, print (Byte), no search (Byte, from format 14), value
//   (Byte), top, left (Single), name (DS), tab order (Int16, from format
//   4), help text (DS), appearance (Byte).
//
// buttons, from format 21: count (Int16): the buttons stored less one;
//   then per button: page (Int16), caption, tag, font, tooltip (DS), font
//   size (Single), bold, italic, underline (Bool), top, left, width, height
//   (Single), back and text colour (Long), icon (Int16), script (DS).

#include "designer/designfile/SectionIO.h"

#include <vector>

namespace designer::designfile {

namespace {

// The pictures a button can show: 0 none, 1 to 81.
constexpr int HighestButtonIcon = 81;

// The elements written: 0, also when the kind has no object, and every
// other up to the count that is not deleted.
template <typename T>
std::vector<int> StoredElements(const KindTable<T> &table)
{
    std::vector<int> stored = StoredIndices(table, 1, DeletedPage);
    if (table[0].Tables.Page < DeletedPage)
        stored.insert(stored.begin(), 0);
    return stored;
}

} // namespace

void WriteCheckBoxes(SectionWriter &out, Design &design)
{
    // Element 0 is the first check box: a design without any (count -1)
    // stores none.
    std::vector<int> stored;
    if (design.Checkbox.ObjectCount >= 0)
        stored = StoredElements(design.Checkbox);
    out.int16(int(stored.size()) - 1, "count");
    for (int i : stored) {
        const CheckBox &c = design.Checkbox[i];
        out.object("check box", i);
        out.byte(c.Tables.Chart, "chart");
        out.int16(c.Tables.Page, "page");
        if (c.Tables.Page == 0)
            out.boolean(c.Visible, "visible");
        out.byte(c.Tables.Lock, "lock");
        out.byte(c.Tables.Print, "print");
        out.byte(c.Tables.NoSearch, "no search");
        out.byte(c.Value, "value");
        out.geometry(c.Place.Top, "top");
        out.geometry(c.Place.Left, "left");
        out.text(c.Tag, "name");
        out.int16(c.Tables.TabOrder, "tab order");
        out.text(c.Tip, "help text");
        out.byte(c.Appearance, "appearance");
    }
}

void ReadCheckBoxes(SectionReader &in, Design &design)
{
    const int count = in.count("count", -1, MaxCheckIndex);
    design.Checkbox.ObjectCount = count;
    for (int i = 0; i <= count; ++i) {
        in.object("check box", i);
        CheckBox &c = LoadElement(design.Checkbox, i);
        if (in.Version > 18)
            in.byte(c.Tables.Chart, "chart");
        in.int16(c.Tables.Page, "page");
        if (c.Tables.Page == 0)
            in.boolean(c.Visible, "visible");
        in.byte(c.Tables.Lock, "lock");
        in.byte(c.Tables.Print, "print");
        if (in.Version > 13)
            in.byte(c.Tables.NoSearch, "no search");
        int value = 0;
        in.byte(value, "value");
        in.geometry(c.Place.Top, "top");
        in.geometry(c.Place.Left, "left");
        c.Tag = in.text("name");
        if (in.Version > 3)
            in.int16(c.Tables.TabOrder, "tab order");
        else
            TabOrderFromName(c.Tables.TabOrder, c.Tag, "CheckField", i);
        c.Tip = in.text("help text");
        // The appearance comes first: setting it clears the value.
        in.byte(c.Appearance, "appearance");
        c.Value = value;
        if (c.Tables.Page > 4)
            c.Tables.TabOrder = 0;
    }
    // Earlier designs stored an unplaced element 0 also when they had no
    // check box: that is no check box, so the first one placed is K0.
    if (design.Checkbox.ObjectCount == 0 && design.Checkbox[0].Tables.Page >= NotPlaced)
        design.Checkbox.ObjectCount = -1;
}

void WriteButtons(SectionWriter &out, Design &design)
{
    const std::vector<int> stored = StoredElements(design.Command1);
    out.int16(int(stored.size()) - 1, "count");
    for (int i : stored) {
        const Button &b = design.Command1[i];
        out.object("button", i);
        out.int16(b.Tables.Page, "page");
        out.text(b.Caption, "caption");
        out.text(b.Tag, "tag");
        out.text(b.Font.Name, "font");
        out.text(b.ToolTipText, "tooltip");
        out.single(b.Font.Size, "font size");
        out.boolean(b.Font.Bold, "bold");
        out.boolean(b.Font.Italic, "italic");
        out.boolean(b.Font.Underline, "underline");
        out.geometry(b.Place.Top, "top");
        out.geometry(b.Place.Left, "left");
        out.geometry(b.Place.Width, "width");
        out.geometry(b.Place.Height, "height");
        out.colour(b.BackColor, "back colour");
        out.colour(b.ForeColor, "text colour");
        out.int16(b.ButtonIcon, "icon");
        out.text(b.ButtonScript, "script");
    }
}

void ReadButtons(SectionReader &in, Design &design)
{
    // Button 0 stands on a page only as the file stores it: a file before
    // format 21 has no buttons, and one may store none; the design then
    // keeps button 0 on no page, as the one new buttons are made from.
    design.Command1.ObjectCount = 0;
    design.Command1[0].Tables.Page = NotPlaced;
    design.Command1[0].Visible = false;
    if (in.Version > 20) {
        const int count = in.count("count", -1, MaxButtonIndex);
        design.Command1.ObjectCount = qMax(count, 0);
        for (int i = 0; i <= count; ++i) {
            in.object("button", i);
            Button &b = LoadElement(design.Command1, i);
            in.int16(b.Tables.Page, "page");
            b.Caption = in.text("caption");
            b.Tag = in.text("tag");
            b.Font.Name = in.text("font");
            b.ToolTipText = in.text("tooltip");
            in.fontSize(b.Font.Size, "font size");
            in.boolean(b.Font.Bold, "bold");
            in.boolean(b.Font.Italic, "italic");
            in.boolean(b.Font.Underline, "underline");
            in.geometry(b.Place.Top, "top");
            in.geometry(b.Place.Left, "left");
            in.geometry(b.Place.Width, "width");
            in.geometry(b.Place.Height, "height");
            in.colour(b.BackColor, "back colour");
            in.colour(b.ForeColor, "text colour");
            int icon = 0;
            in.int16(icon, "icon");
            b.ButtonIcon = qBound(0, icon, HighestButtonIcon);
            b.ButtonScript = in.text("script");
            b.Visible = b.Tables.Page == 0;
        }
    }
}

} // namespace designer::designfile
