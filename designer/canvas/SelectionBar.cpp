/*
 * Builds, from the design's object tables, what the property bar and the selected-object indicator
 * show for object i of a kind. PropertiesFor fills an ObjectProperties through two helpers: Common
 * sets the all-pages and print parts, and Font fills the style row. Each kind then chooses which
 * rows it fills or hides. SelectedItemFor gives the caption, text colour, tool picture and row
 * count. When an index has no slot in its kind's table, the result keeps its defaults, so the
 * bar's optional parts stay unset and keep their previous values.
 */
#include "designer/canvas/SelectionBar.h"

#include "platform/Rounding.h"

#include <QLocale>

namespace designer {

namespace {

// Marks the style row shown and fills it from the font. With roundSize the size is rounded half to
// even, so 10.5 gives "10" and 11.5 gives "12". Without it the size is written in the user's
// locale, so 10.5 may read "10,5".
void Font(ObjectProperties &p, const FontSetting &font, bool roundSize)
{
    p.StyleRowShown = true;
    p.FontName = font.Name;
    p.FontSize = roundSize ? QString::number(int(platform::RoundHalfEven(font.Size)))
                           : QLocale().toString(double(font.Size));
    p.Bold = font.Bold;
    p.Italic = font.Italic;
}

void Common(ObjectProperties &p, const TableEntries &t, bool print)
{
    // AllPages is set for every caller and is true only for the AllPages page value. Print is
    // written only when print is true, so a script or button selection leaves the print box as it
    // was.
    p.AllPages = t.Page == AllPages;
    if (print)
        p.Print = t.Print;
}

} // namespace

ObjectProperties PropertiesFor(const Design &d, int kind, int i)
{
    // A missing slot breaks out of its case with p still default-constructed, which leaves every
    // optional part unset.
    ObjectProperties p;
    switch (kind) {
    case KindField: {
        if (!d.nameing.HasSlot(i))
            break;
        const FieldBox &f = d.nameing[i];
        Common(p, f.Tables, true);
        Font(p, f.Font, true);
        p.UnderlineShown = true;
        p.Alignment = f.Alignment;
        p.Names = ObjectProperties::NameRow{f.Tag, QString::number(f.Tables.TabOrder), f.Tables.Lock,
                                            f.Tables.NoSearch, f.Tables.Chart, QString::number(f.MaxLength),
                                            f.Frame.BorderStyle};
        break;
    }
    case KindMemo: {
        if (!d.notes.HasSlot(i))
            break;
        const MemoBox &m = d.notes[i];
        Common(p, m.Tables, true);
        Font(p, m.Font, true);
        // Memo boxes pass no chart value, so that part of the name row stays unset.
        p.Names = ObjectProperties::NameRow{m.Tag, QString::number(m.Tables.TabOrder), m.Tables.Lock,
                                            m.Tables.NoSearch, std::nullopt, QString::number(m.MaxLength),
                                            m.Frame.BorderStyle};
        break;
    }
    case KindCombo: {
        if (!d.cbedit.HasSlot(i))
            break;
        const ComboBox &c = d.cbedit[i];
        Common(p, c.Tables, true);
        Font(p, c.Font, true);
        p.Names = ObjectProperties::NameRow{c.Tag, QString::number(c.Tables.TabOrder), c.Tables.Lock,
                                            c.Tables.NoSearch, c.Tables.Chart, QString::number(c.MaxLength),
                                            c.Frame.BorderStyle};
        break;
    }
    case KindCheck: {
        if (!d.Checkbox.HasSlot(i))
            break;
        const CheckBox &c = d.Checkbox[i];
        Common(p, c.Tables, true);
        p.StyleRowShown = false;
        // Check boxes have no length or border, so the name row gets an empty length and border 0.
        p.Names = ObjectProperties::NameRow{c.Tag, QString::number(c.Tables.TabOrder), c.Tables.Lock,
                                            c.Tables.NoSearch, c.Tables.Chart, QString(), 0};
        break;
    }
    case KindLabel: {
        if (!d.Title.HasSlot(i))
            break;
        const Label &l = d.Title[i];
        Common(p, l.Tables, true);
        Font(p, l.Font, true);
        p.UnderlineShown = true;
        p.Underline = l.Font.Underline;
        p.Alignment = l.Alignment;
        // Labels are the only kind here that disables the width and height boxes.
        p.SizeBoxesEnabled = false;
        break;
    }
    case KindPicture:
        if (d.Pixbox.HasSlot(i)) {
            Common(p, d.Pixbox[i].Tables, true);
            p.StyleRowShown = false;
        }
        break;
    case KindSquare:
        if (d.BOXes.HasSlot(i)) {
            Common(p, d.BOXes[i].Tables, true);
            p.StyleRowShown = false;
        }
        break;
    case KindScript:
        if (d.DivBox.HasSlot(i)) {
            // Scripts pass false, so their print setting is never written to the bar.
            Common(p, d.DivBox[i].Tables, false);
            p.StyleRowShown = false;
        }
        break;
    case KindButton: {
        if (!d.Command1.HasSlot(i))
            break;
        const Button &b = d.Command1[i];
        Common(p, b.Tables, false);
        // Button font sizes are not rounded: they appear in locale form, e.g. "8,25".
        Font(p, b.Font, false);
        p.UnderlineShown = true;
        p.Underline = b.Font.Underline;
        break;
    }
    case KindLine:
        // Lines set only Print. Common is not called, so AllPages stays unset.
        if (d.LineXY.HasSlot(i))
            p.Print = d.LineXY[i].Tables.Print;
        break;
    default: break;
    }
    return p;
}

SelectedItem SelectedItemFor(const Design &d, int kind, int i)
{
    auto named = [i](const char *letter, Colour colour, ToolImage icon, int rows) {
        return SelectedItem{QString::fromLatin1(letter) + QString::number(i), colour, icon, rows};
    };
    switch (kind) {
    case KindField:
        if (d.nameing.HasSlot(i))
            return named("F", d.nameing[i].ForeColor,
                         i == d.Settings.EmailField ? ToolImage::EmailField : ToolImage::Field, 3);
        break;
    case KindMemo:
        if (d.notes.HasSlot(i))
            return named("M", d.notes[i].ForeColor, ToolImage::Memo, 3);
        break;
    case KindCombo:
        if (d.cbedit.HasSlot(i))
            return named("C", d.cbedit[i].ForeColor, ToolImage::Combo, 3);
        break;
    // Picture and check cases read no table, so they return a black caption even for an index with
    // no slot.
    case KindPicture: return named("P", Black, ToolImage::PictureField, 2);
    case KindCheck: return named("K", Black, ToolImage::Check, 3);
    case KindLabel:
        if (d.Title.HasSlot(i))
            return named("L", d.Title[i].ForeColor, ToolImage::Label, 2);
        break;
    case KindLine: return named("Line ", Black, ToolImage::Line, 2);
    case KindSquare: return SelectedItem{QString(), Black, ToolImage::Square, 2};
    case KindScript: return SelectedItem{QString(), Black, ToolImage::Script, 2};
    case KindButton:
        if (d.Command1.HasSlot(i))
            return named("B", d.Command1[i].ForeColor, ToolImage::Button, 2);
        break;
    default: break;
    }
    // An unknown kind, or a missing slot for a table-backed kind, gives the default item: an empty
    // caption, black text, the Label picture and 2 rows.
    return SelectedItem{};
}

} // namespace designer
