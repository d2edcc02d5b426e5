// Squares and lines. Deleted ones (page 95) are left out when the design
// is written, so they vanish and the others close up when it is read.
//
// squares: count (Int16): the squares stored after element 0; then per
// square: page (Int16), print (Byte), visible (Bool, only on page 0), back,
// border and fill colour (Long), figure, border width, fill style, border
// style (Int16), width, height, top, left (Single).
//
// lines: count (Int16): the lines stored less one; then per line: page
// (Int16), visible (Bool, only on page 0), x1, y1, x2, y2 (Single), colour
// (Long), print (Byte).

#include "designer/designfile/SectionIO.h"

#include <vector>

namespace designer::designfile {

void WriteSquares(SectionWriter &out, Design &design)
{
    // Element 0 always, then the squares on a page or on all pages.
    std::vector<int> stored = StoredIndices(design.BOXes, 1, NotPlaced);
    stored.insert(stored.begin(), 0);
    out.int16(int(stored.size()) - 1, "count");
    for (int i : stored) {
        const Square &s = design.BOXes[i];
        out.object("square", i);
        out.int16(s.Tables.Page, "page");
        out.byte(s.Tables.Print, "print");
        if (s.Tables.Page == 0)
            out.boolean(s.Visible, "visible");
        out.colour(s.BackColor, "back colour");
        out.colour(s.BorderColor, "border colour");
        out.colour(s.FillColor, "fill colour");
        out.int16(s.Shape, "figure");
        out.int16(s.BorderWidth, "border width");
        out.int16(s.FillStyle, "fill style");
        out.int16(s.BorderStyle, "border style");
        out.geometry(s.Place.Width, "width");
        out.geometry(s.Place.Height, "height");
        out.geometry(s.Place.Top, "top");
        out.geometry(s.Place.Left, "left");
    }
}

void ReadSquares(SectionReader &in, Design &design)
{
    const int count = in.count("count", -1, MaxSquareIndex);
    design.BOXes.ObjectCount = count;
    for (int i = 0; i <= count; ++i) {
        in.object("square", i);
        Square &s = LoadElement(design.BOXes, i);
        in.int16(s.Tables.Page, "page");
        in.byte(s.Tables.Print, "print");
        if (s.Tables.Page == 0)
            in.boolean(s.Visible, "visible");
        in.colour(s.BackColor, "back colour");
        in.colour(s.BorderColor, "border colour");
        if (s.BorderColor == WindowTextColour)
            s.BorderColor = Black;
        in.colour(s.FillColor, "fill colour");
        in.int16(s.Shape, "figure");
        in.int16(s.BorderWidth, "border width");
        in.int16(s.FillStyle, "fill style");
        in.int16(s.BorderStyle, "border style");
        in.geometry(s.Place.Width, "width");
        in.geometry(s.Place.Height, "height");
        in.geometry(s.Place.Top, "top");
        in.geometry(s.Place.Left, "left");
    }
}

void WriteLines(SectionWriter &out, Design &design)
{
    const std::vector<int> stored = StoredIndices(design.LineXY, 0, DeletedPage);
    out.int16(int(stored.size()) - 1, "count");
    for (int i : stored) {
        const Line &l = design.LineXY[i];
        out.object("line", i);
        out.int16(l.Tables.Page, "page");
        if (l.Tables.Page == 0)
            out.boolean(l.Visible, "visible");
        out.geometry(l.X1, "x1");
        out.geometry(l.Y1, "y1");
        out.geometry(l.X2, "x2");
        out.geometry(l.Y2, "y2");
        out.colour(l.BorderColor, "colour");
        out.byte(l.Tables.Print, "print");
    }
}

void ReadLines(SectionReader &in, Design &design)
{
    const int count = in.count("count", -1, MaxLineIndex);
    design.LineXY.ObjectCount = count;
    for (int i = 0; i <= count; ++i) {
        in.object("line", i);
        Line &l = LoadElement(design.LineXY, i);
        in.int16(l.Tables.Page, "page");
        if (l.Tables.Page == 0)
            in.boolean(l.Visible, "visible");
        in.geometry(l.X1, "x1");
        in.geometry(l.Y1, "y1");
        in.geometry(l.X2, "x2");
        in.geometry(l.Y2, "y2");
        in.colour(l.BorderColor, "colour");
        in.byte(l.Tables.Print, "print");
    }
}

} // namespace designer::designfile
