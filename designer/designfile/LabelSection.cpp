// Labels: slots 1 to 5 are the special labels (help bar, clock, date, date
// stamp, record number), user labels follow from 6. Deleted user labels
// (page 95) are left out, so the others close up when the design is read.
//
//   item        kind     holds                          read from format
//   count       Int16    the number of labels stored
//   per label:
//   alignment   Int16                                                5
//   page        Int16
//   visible     Bool     only on page 0
//   print       Byte
//   font        DS
//   italic      Bool
//   bold        Bool
//   underline   Bool                                                 2
//   font size   Single   points; screen pixels up to 21
//   colour      Long     ForeColor
//   left, top   Single
//   caption     DS
//   tag         DS
//   tooltip     DS

#include "designer/designfile/SectionIO.h"

namespace designer::designfile {

namespace {

const QString BlankLabelCaption = QStringLiteral("This Blank Label Was Found, Just Delete Me");
constexpr double BlankLabelPlace = 20; // left and top, in the file's unit

} // namespace

void WriteLabels(SectionWriter &out, Design &design)
{
    const std::vector<int> stored = StoredIndices(design.Title, 1, DeletedPage);
    out.int16(int(stored.size()), "count");
    for (int i : stored) {
        const Label &l = design.Title[i];
        out.object("label", i);
        out.int16(l.Alignment, "alignment");
        out.int16(l.Tables.Page, "page");
        if (l.Tables.Page == 0)
            out.boolean(l.Visible, "visible");
        out.byte(l.Tables.Print, "print");
        out.text(l.Font.Name, "font");
        out.boolean(l.Font.Italic, "italic");
        out.boolean(l.Font.Bold, "bold");
        out.boolean(l.Font.Underline, "underline");
        out.single(l.Font.Size, "font size");
        out.colour(l.ForeColor, "colour");
        out.geometry(l.Place.Left, "left");
        out.geometry(l.Place.Top, "top");
        out.text(l.Caption, "caption");
        out.text(l.Tag, "tag");
        out.text(l.ToolTipText, "tooltip");
    }
}

void ReadLabels(SectionReader &in, Design &design)
{
    const int count = in.count("count", 0, MaxLabelIndex);
    design.Title.ObjectCount = count;
    for (int i = 1; i <= count; ++i) {
        in.object("label", i);
        // The special labels exist from the start; user labels are made.
        Label &l = i > RecordNumberLabel ? LoadElement(design.Title, i) : design.Title[i];
        int alignment = 0;
        if (in.Version > 4)
            in.int16(alignment, "alignment");
        in.int16(l.Tables.Page, "page");
        if (l.Tables.Page == 0)
            in.boolean(l.Visible, "visible");
        in.byte(l.Tables.Print, "print");
        l.Font.Name = in.text("font");
        in.boolean(l.Font.Italic, "italic");
        in.boolean(l.Font.Bold, "bold");
        if (in.Version > 1)
            in.boolean(l.Font.Underline, "underline");
        in.fontSize(l.Font.Size, "font size");
        in.colour(l.ForeColor, "colour");
        in.geometry(l.Place.Left, "left");
        in.geometry(l.Place.Top, "top");
        l.Caption = in.text("caption");
        if (l.Caption.trimmed().isEmpty()) {
            l.Caption = BlankLabelCaption;
            l.Place.Left = l.Place.Top = in.toPixels(BlankLabelPlace);
        }
        l.Alignment = alignment;
        l.Tag = in.text("tag");
        l.ToolTipText = in.text("tooltip");
    }
}

} // namespace designer::designfile
