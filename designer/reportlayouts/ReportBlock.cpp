/*
 * Converts a report between its in-memory form, measured in pixels, and its stored block, measured
 * in twips, by multiplying or dividing by the twips-per-pixel factor. SaveReport writes only
 * visible objects, with labels reordered by LabelWritingOrder. LoadReport reads a block into a
 * report that holds only element 0 of each array. It rebuilds the binding tables and asks the
 * design for each binding's tooltip. The window height is stored 1440 lower than it is held, and
 * LoadReport adds the same amount back.
 */
#include "designer/reportlayouts/ReportBlock.h"

namespace designer::reportlayouts {

namespace {

// The designer's report window is this much higher than the application's.
constexpr float WindowHeightDifference = 1440;

// With 15 twips per pixel, a 55-pixel width is stored as 825 twips, and Pixels turns 825 back into
// 55.
float Twips(float pixels, double twipsPerPixel) { return float(double(pixels) * twipsPerPixel); }
float Pixels(float twips, double twipsPerPixel) { return float(double(twips) / twipsPerPixel); }

definition::ReportShape Stored(const ReportShape &s, double tpp)
{
    definition::ReportShape out;
    out.BorderWidth = qint16(s.BorderWidth);
    out.FillStyle = qint16(s.FillStyle);
    out.BorderStyle = qint16(s.BorderStyle);
    out.Shape = qint16(s.Shape);
    out.FillColor = qint32(s.FillColor);
    out.BorderColor = qint32(s.BorderColor);
    out.Height = Twips(s.Place.Height, tpp);
    out.Width = Twips(s.Place.Width, tpp);
    out.Top = Twips(s.Place.Top, tpp);
    out.Left = Twips(s.Place.Left, tpp);
    return out;
}

definition::ReportLine Stored(const ReportLine &l, double tpp)
{
    return definition::ReportLine{qint32(l.BorderColor), Twips(l.X1, tpp), Twips(l.Y1, tpp), Twips(l.X2, tpp),
                                  Twips(l.Y2, tpp)};
}

definition::ReportPicture Stored(const ReportPicture &p, int source, int slot, double tpp)
{
    definition::ReportPicture out;
    out.Top = Twips(p.Place.Top, tpp);
    out.Left = Twips(p.Place.Left, tpp);
    out.Height = Twips(p.Place.Height, tpp);
    out.Width = Twips(p.Place.Width, tpp);
    out.Source = qint16(source);
    out.Slot = qint16(slot);
    return out;
}

definition::ReportLabel Stored(const ReportLabel &l, int source, int slot, double tpp)
{
    definition::ReportLabel out;
    out.FontName = l.Font.Name;
    out.FontBold = l.Font.Bold;
    out.FontItalic = l.Font.Italic;
    out.FontUnderline = l.Font.Underline;
    out.FontSize = l.Font.Size;
    out.ForeColor = qint32(l.ForeColor);
    out.Top = Twips(l.Place.Top, tpp);
    out.Left = Twips(l.Place.Left, tpp);
    out.Width = Twips(l.Place.Width, tpp);
    out.Height = Twips(l.Place.Height, tpp);
    out.Alignment = qint16(l.Alignment);
    out.AutoSize = l.AutoSize;
    out.Source = qint16(source);
    out.Caption = l.Caption;
    // The record slot is clamped to 0..MaxReportLabelSlot before it is narrowed to a byte, so an
    // out-of-range slot is stored at the nearer bound.
    out.Slot = quint8(qBound(0, slot, MaxReportLabelSlot));
    return out;
}

template <typename T>
const T *ElementAt(const std::vector<T> &array, int i)
{
    // An index outside the array gives null, and the save loops skip null, so a count larger than
    // its array writes no extra objects.
    return i >= 0 && i < int(array.size()) ? &array[std::size_t(i)] : nullptr;
}

int EntryAt(const std::vector<int> &table, int i)
{
    // A missing table entry reads as 0 rather than failing.
    return i >= 0 && i < int(table.size()) ? table[std::size_t(i)] : 0;
}

// What a bound label's tooltip says of the design object it shows; empty
// when that object is gone.
std::optional<QString> BoundTooltip(const Design &design, QChar kind, int source, int slot)
{
    // Gives nullopt when the source number is below the kind's lowest, above the table's
    // ObjectCount, or names an unused slot. Otherwise it gives the object's Tag followed by
    // letter, source and slot, for example kind F with source 3 and slot 2 gives Tag + " F3,2".
    const auto named = [&](const auto &table, int lowest, const char *letter) -> std::optional<QString> {
        if (source < lowest || source > table.ObjectCount || !table.HasSlot(source))
            return std::nullopt;
        return table[source].Tag + QStringLiteral(" %1%2,%3").arg(QLatin1String(letter)).arg(source).arg(slot);
    };
    switch (kind.unicode()) {
    case 'F': return named(design.nameing, 1, "F");
    case 'C': return named(design.cbedit, 1, "C");
    // Check boxes are numbered from 0 and written with the letter K, while the other kinds start
    // at 1 and keep their own letter.
    case 'x': return named(design.Checkbox, 0, "K");
    case 'M': return named(design.notes, 1, "M");
    // An unknown kind gives an empty string, which is not nullopt: the label keeps its caption as
    // tooltip and is not marked as an error.
    default: return QString();
    }
}

void LoadShape(ReportShape &s, const definition::ReportShape &in, double tpp)
{
    s.Visible = true;
    s.BorderWidth = in.BorderWidth;
    s.FillStyle = in.FillStyle;
    s.BorderStyle = in.BorderStyle;
    s.Shape = in.Shape;
    s.FillColor = Colour(quint32(in.FillColor));
    s.BorderColor = Colour(quint32(in.BorderColor));
    s.Place = Rect{Pixels(in.Left, tpp), Pixels(in.Top, tpp), Pixels(in.Width, tpp), Pixels(in.Height, tpp)};
}

void LoadLine(ReportLine &l, const definition::ReportLine &in, double tpp)
{
    l.Visible = true;
    l.BorderColor = Colour(quint32(in.Color));
    l.X1 = Pixels(in.X1, tpp);
    l.Y1 = Pixels(in.Y1, tpp);
    l.X2 = Pixels(in.X2, tpp);
    l.Y2 = Pixels(in.Y2, tpp);
}

void LoadPicture(Report &report, int i, const definition::ReportPicture &in, const Design &design, double tpp)
{
    ReportPicture &p = report.Image3[std::size_t(i)];
    p.Visible = true;
    p.Place = Rect{Pixels(in.Left, tpp), Pixels(in.Top, tpp), Pixels(in.Width, tpp), Pixels(in.Height, tpp)};
    // A stored slot of 0 is read as slot 1, and that 1 is what goes into the slot table.
    const int slot = in.Slot == 0 ? 1 : in.Slot;
    report.ReportPictureSource[std::size_t(i)] = in.Source;
    report.ReportPictureSlot[std::size_t(i)] = slot;
    // A source that is out of range or names an empty Pixbox slot clears the path. The tooltip is
    // left as it was, but the source and slot are still recorded.
    if (in.Source >= 0 && in.Source <= design.Pixbox.ObjectCount && design.Pixbox.HasSlot(in.Source)) {
        const Picture &shown = design.Pixbox[in.Source];
        p.PicturePath = shown.PicturePath;
        p.ToolTipText = shown.PictureFieldName + QStringLiteral(" / P%1,%2").arg(in.Source).arg(slot);
    } else {
        p.PicturePath.clear();
    }
}

void LoadLabel(Report &report, int i, const definition::ReportLabel &in, const Design &design, double tpp)
{
    ReportLabel &l = report.FLabel[std::size_t(i)];
    l.Visible = true;
    l.Font.Name = in.FontName;
    l.Font.Bold = in.FontBold;
    l.Font.Italic = in.FontItalic;
    l.Font.Underline = in.FontUnderline;
    l.Font.Size = in.FontSize;
    l.Font.CharSet = design.Settings.UiCharset;
    l.ForeColor = Colour(quint32(in.ForeColor));
    l.Place = Rect{Pixels(in.Left, tpp), Pixels(in.Top, tpp), Pixels(in.Width, tpp), Pixels(in.Height, tpp)};
    l.Alignment = in.Alignment;
    l.Caption = in.Caption;
    l.ToolTipText = in.Caption;
    report.ReportLabelSource[std::size_t(i)] = in.Source;
    report.ReportLabelSlot[std::size_t(i)] = in.Slot;
    // Source -1 marks an unbound label, shown transparent and sized to its text, with its caption
    // as tooltip.
    if (in.Source == -1) {
        l.Opaque = false;
        l.AutoSize = true;
        return;
    }
    l.Opaque = true;
    l.AutoSize = false;
    // The binding kind is the caption's first character; an empty caption gives a null character,
    // which falls to the default case.
    const QChar kind = in.Caption.isEmpty() ? QChar() : in.Caption.front();
    if (const std::optional<QString> tooltip = BoundTooltip(design, kind, in.Source, in.Slot)) {
        if (!tooltip->isEmpty())
            l.ToolTipText = *tooltip;
    } else {
        // BoundTooltip found no such design object, so the caption is replaced while the source
        // and slot tables keep what was read.
        l.Caption = QStringLiteral("Error");
    }
}

} // namespace

std::vector<int> LabelWritingOrder(const std::vector<int> &labelSlots)
{
    // The exchange below is the order every stored design has: equal labelSlots
    // do not keep their element order, and readers of the block see it.
    std::vector<int> key = labelSlots;
    std::vector<int> order(labelSlots.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Every pair is compared in both orders, and a swap happens whenever the left key is smaller.
    // With keys {3,1,1}, pass a=1 swaps to {1,3,1} and order {1,0,2}, and pass a=2 swaps to
    // {1,1,3} and order {1,2,0}, so the result is ascending by key.
    const std::size_t n = key.size();
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t i = 0; i < n; ++i)
            if (key[a] < key[i]) {
                std::swap(key[a], key[i]);
                std::swap(order[a], order[i]);
            }
    return order;
}

definition::ReportLayout SaveReport(const Report &report, double tpp)
{
    definition::ReportLayout out;
    out.WindowWidth = report.WindowWidth;
    // The inverse of the addition in LoadReport, so a save after a load stores the height that was
    // read.
    out.WindowHeight = report.WindowHeight - WindowHeightDifference;
    out.PageWidth = Twips(report.PageWidth, tpp);
    out.PageHeight = Twips(report.PageHeight, tpp);

    for (int k = 0; k < report.ReportShapeCount; ++k)
        if (const ReportShape *s = ElementAt(report.FieldShape, k); s && s->Visible)
            out.Shapes.push_back(Stored(*s, tpp));
    for (int k = 0; k < report.ReportLineCount; ++k)
        if (const ReportLine *l = ElementAt(report.LineXY, k); l && l->Visible)
            out.Lines.push_back(Stored(*l, tpp));
    // Pictures past MaxReportPictureIndex are never written, even when ReportPictureCount is
    // larger; LoadReport applies the same cap.
    for (int k = 0; k < report.ReportPictureCount && k <= MaxReportPictureIndex; ++k)
        if (const ReportPicture *p = ElementAt(report.Image3, k); p && p->Visible)
            out.Pictures.push_back(Stored(*p, report.ReportPictureSource[std::size_t(k)],
                                          report.ReportPictureSlot[std::size_t(k)], tpp));

    // A negative label count gives an empty table. Slots missing from ReportLabelSlot read as 0
    // and so sort first.
    std::vector<int> labelSlots(std::size_t(qMax(report.ReportLabelCount, 0)));
    for (std::size_t i = 0; i < labelSlots.size(); ++i)
        labelSlots[i] = EntryAt(report.ReportLabelSlot, int(i));
    for (int k : LabelWritingOrder(labelSlots))
        if (const ReportLabel *l = ElementAt(report.FLabel, k); l && l->Visible)
            out.Labels.push_back(Stored(*l, EntryAt(report.ReportLabelSource, k), labelSlots[std::size_t(k)], tpp));
    return out;
}

void LoadReport(Report &report, const definition::ReportLayout &layout, const Design &design, double tpp)
{
    report.WindowWidth = layout.WindowWidth;
    report.WindowHeight = layout.WindowHeight + WindowHeightDifference;
    report.PageWidth = Pixels(layout.PageWidth, tpp);
    report.PageHeight = Pixels(layout.PageHeight, tpp);

    // Only grows, using element 0 as the template for new entries, so every array must already
    // hold element 0. Entries beyond the block's counts are left as they were.
    const auto grow = [](auto &array, std::size_t count) {
        if (array.size() < count)
            array.resize(count, array[0]);
    };

    report.ReportShapeCount = int(layout.Shapes.size());
    grow(report.FieldShape, layout.Shapes.size());
    for (std::size_t i = 0; i < layout.Shapes.size(); ++i)
        LoadShape(report.FieldShape[i], layout.Shapes[i], tpp);

    report.ReportLineCount = int(layout.Lines.size());
    grow(report.LineXY, layout.Lines.size());
    for (std::size_t i = 0; i < layout.Lines.size(); ++i)
        LoadLine(report.LineXY[i], layout.Lines[i], tpp);

    const std::size_t pictures = qMin(layout.Pictures.size(), std::size_t(MaxReportPictureIndex + 1));
    report.ReportPictureCount = int(pictures);
    grow(report.Image3, pictures);
    for (std::size_t i = 0; i < pictures; ++i)
        LoadPicture(report, int(i), layout.Pictures[i], design, tpp);

    const std::size_t labels = layout.Labels.size();
    report.ReportLabelCount = int(labels);
    // Both binding tables get one more entry than there are labels and start at 0, so entries that
    // LoadLabel does not write stay 0.
    report.ReportLabelSource.assign(labels + 1, 0);
    report.ReportLabelSlot.assign(labels + 1, 0);
    grow(report.FLabel, labels);
    for (std::size_t i = 0; i < labels; ++i)
        LoadLabel(report, int(i), layout.Labels[i], design, tpp);
}

} // namespace designer::reportlayouts
