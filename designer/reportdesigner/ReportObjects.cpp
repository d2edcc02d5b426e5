/*
 * Removes, moves, copies and pastes a report's labels, shapes, pictures and lines, each kept in a
 * vector of elements with a Visible flag and a count field in the Report. Removal moves later
 * elements down one index through CloseUp, and the label and picture source and slot tables move
 * with them; a lone element 0 is hidden rather than erased. Area operations work on a ReportGroup
 * of (array, index) members. Area removal hides the members, then keeps removing the first hidden
 * element of each kind, and area paste appends copies and points the members at them. CopySelected
 * fills a ReportCopyBuffer that PasteSingle later reads.
 */
#include "designer/reportdesigner/ReportObjects.h"

#include <algorithm>

namespace designer::reportdesigner {

namespace {

// Single paste puts objects at this page top less the vertical scroll, with labels at this left;
// area-pasted labels move right and down by the offset.
constexpr int PasteTop = 115;
constexpr int PasteLabelLeft = 20;
constexpr int AreaPasteOffset = 5;

// The element k takes over element k + 1 for k = s .. n - 2, and the last
// goes; element 0 is hidden instead when nothing is left.
template <typename T>
void CloseUp(std::vector<T> &array, int s, int n)
{
    // An out-of-range s, or a count larger than the vector, leaves the vector unchanged.
    if (s < 0 || s >= n || n > int(array.size()))
        return;
    // Elements s+1..n-1 move down by one, so the old last slot is left over and erased next. With
    // n = 4 and s = 1, elements 2 and 3 land at 1 and 2, element 3 goes, and 3 elements remain.
    std::move(array.begin() + s + 1, array.begin() + n, array.begin() + s);
    // With one element there is nothing left to move into, so the vector keeps that element,
    // hidden.
    if (n - 1 == 0)
        array[0].Visible = false;
    else
        array.erase(array.begin() + (n - 1), array.begin() + n);
}

// Gives the first hidden index from 1 up to both count and the vector size, or -1. Element 0 is
// never returned, so a lone element 0 hidden by CloseUp is never picked for removal.
template <typename T>
int FirstHidden(const std::vector<T> &array, int count)
{
    for (int i = 1; i < count && i < int(array.size()); ++i)
        if (!array[std::size_t(i)].Visible)
            return i;
    return -1;
}

} // namespace

bool RemoveLabel(Report &r, int s)
{
    const int n = r.ReportLabelCount;
    // With fewer than two labels nothing is removed; the selection goes back to 0 and false is
    // returned.
    if (n < 2) {
        r.ReportSelectedLabel = 0;
        return false;
    }
    // An out-of-range s removes nothing but still gives true.
    if (s < 0 || s >= n)
        return true;
    // The source and slot tables move with the labels; the loop also stops at the table's end, so
    // a shorter table moves only as far as it reaches.
    for (int k = s; k < n - 1 && k + 1 < int(r.ReportLabelSource.size()); ++k) {
        r.ReportLabelSource[std::size_t(k)] = r.ReportLabelSource[std::size_t(k) + 1];
        r.ReportLabelSlot[std::size_t(k)] = r.ReportLabelSlot[std::size_t(k) + 1];
    }
    CloseUp(r.FLabel, s, n);
    r.ReportLabelCount = n - 1;
    return true;
}

void RemoveShape(Report &r, int s)
{
    if (s < 0 || s >= r.ReportShapeCount)
        return;
    CloseUp(r.FieldShape, s, r.ReportShapeCount);
    --r.ReportShapeCount;
}

void RemovePicture(Report &r, int s)
{
    const int n = r.ReportPictureCount;
    if (s < 0 || s >= n)
        return;
    // Picture source and slot entries move first, then CloseUp moves the picture elements
    // themselves.
    for (int k = s; k < n - 1; ++k) {
        r.ReportPictureSource[std::size_t(k)] = r.ReportPictureSource[std::size_t(k) + 1];
        r.ReportPictureSlot[std::size_t(k)] = r.ReportPictureSlot[std::size_t(k) + 1];
    }
    CloseUp(r.Image3, s, n);
    r.ReportPictureCount = n - 1;
}

void RemoveLine(Report &r, int s)
{
    if (s < 0 || s >= r.ReportLineCount)
        return;
    CloseUp(r.LineXY, s, r.ReportLineCount);
    --r.ReportLineCount;
}

bool RemoveSelected(Report &r, int mode)
{
    // Only the label case can give false; every other mode, including one with no object kind,
    // gives true.
    switch (mode) {
    case ModeLabel: return RemoveLabel(r, r.ReportSelectedLabel);
    case ModeShape: RemoveShape(r, r.ReportSelectedShape); break;
    case ModePicture: RemovePicture(r, r.ReportSelectedPicture); break;
    case ModeLine: RemoveLine(r, r.ReportSelectedLine); break;
    default: break;
    }
    return true;
}

void RemoveArea(Report &r, ReportGroup &group)
{
    // The first pass hides each member whose index lies inside its array; shapebutton members are
    // skipped.
    for (const ReportMember &m : group) {
        const std::size_t i = std::size_t(m.Index);
        switch (m.Array) {
        case ReportArray::FLabel:
            if (i < r.FLabel.size())
                r.FLabel[i].Visible = false;
            break;
        case ReportArray::FieldShape:
            if (i < r.FieldShape.size())
                r.FieldShape[i].Visible = false;
            break;
        case ReportArray::Image3:
            if (i < r.Image3.size())
                r.Image3[i].Visible = false;
            break;
        case ReportArray::LineXY:
            if (i < r.LineXY.size())
                r.LineXY[i].Visible = false;
            break;
        case ReportArray::shapebutton: break;
        }
    }
    // Removal renumbers elements, so the members' indices would go stale; the group is emptied
    // before anything is removed.
    group.clear();
    // Each pass removes at most one hidden object of each kind, because each removal renumbers the
    // later elements. Passes repeat until one removes nothing. A hidden element 0 is never picked,
    // so it stays hidden rather than removed.
    for (bool removed = true; removed;) {
        removed = false;
        // The selection is set to the object being removed. A false from RemoveLabel, meaning one
        // label is left, does not count as a removal.
        if (const int i = FirstHidden(r.FLabel, r.ReportLabelCount); i > 0) {
            r.ReportSelectedLabel = i;
            removed = RemoveLabel(r, i) || removed;
        }
        if (const int i = FirstHidden(r.FieldShape, r.ReportShapeCount); i > 0) {
            r.ReportSelectedShape = i;
            RemoveShape(r, i);
            removed = true;
        }
        if (const int i = FirstHidden(r.Image3, r.ReportPictureCount); i > 0) {
            r.ReportSelectedPicture = i;
            RemovePicture(r, i);
            removed = true;
        }
        if (const int i = FirstHidden(r.LineXY, r.ReportLineCount); i > 0) {
            r.ReportSelectedLine = i;
            RemoveLine(r, i);
            removed = true;
        }
    }
}

void MoveGroup(Report &r, const ReportGroup &group, double dx, double dy)
{
    // Coordinates are summed in double and stored back as float.
    const auto move = [dx, dy](Rect &place) {
        place.Left = float(place.Left + dx);
        place.Top = float(place.Top + dy);
    };
    for (const ReportMember &m : group) {
        const std::size_t i = std::size_t(m.Index);
        switch (m.Array) {
        case ReportArray::FLabel:
            if (i < r.FLabel.size())
                move(r.FLabel[i].Place);
            break;
        case ReportArray::FieldShape:
            if (i < r.FieldShape.size())
                move(r.FieldShape[i].Place);
            break;
        case ReportArray::Image3:
            if (i < r.Image3.size())
                move(r.Image3[i].Place);
            break;
        case ReportArray::LineXY:
            // A line has no Place, so both of its end points move.
            if (i < r.LineXY.size()) {
                ReportLine &l = r.LineXY[i];
                l.X1 = float(l.X1 + dx);
                l.X2 = float(l.X2 + dx);
                l.Y1 = float(l.Y1 + dy);
                l.Y2 = float(l.Y2 + dy);
            }
            break;
        case ReportArray::shapebutton: break; // it lies over its shape
        }
    }
}

void RemoveReport(Design &design, int index)
{
    // An index outside the design's reports changes nothing.
    if (index < 0 || index >= design.ReportCount())
        return;
    std::vector<MenuItem> &menu = design.Form.Menus.PrintReport;
    // The caption is cleared for every entry, but only entries after 0 are hidden.
    if (index < int(menu.size())) {
        menu[std::size_t(index)].Caption.clear();
        if (index > 0)
            menu[std::size_t(index)].Visible = false;
    }
    // The report stays in the list and is only marked by its Tag.
    design.ReportDesigners[std::size_t(index)].Tag = RemovedReportTag;
}

bool CopySelected(const Report &r, int mode, ReportCopyBuffer &buffer)
{
    // Each kind is copied only when its selection lies inside the array. A label's source and slot
    // fall back to -1 and 0 when those tables are shorter.
    if (mode == ModeLabel && r.ReportSelectedLabel >= 0 && r.ReportSelectedLabel < int(r.FLabel.size())) {
        const std::size_t i = std::size_t(r.ReportSelectedLabel);
        buffer.Held = ReportCopyBuffer::Kind::Label;
        buffer.Label = r.FLabel[i];
        buffer.Source = i < r.ReportLabelSource.size() ? r.ReportLabelSource[i] : -1;
        buffer.Slot = i < r.ReportLabelSlot.size() ? r.ReportLabelSlot[i] : 0;
        return true;
    }
    if (mode == ModeShape && r.ReportSelectedShape >= 0 && r.ReportSelectedShape < int(r.FieldShape.size())) {
        buffer.Held = ReportCopyBuffer::Kind::Shape;
        buffer.Shape = r.FieldShape[std::size_t(r.ReportSelectedShape)];
        return true;
    }
    // A picture's selection must also be no higher than MaxReportPictureIndex. Any other mode,
    // including line mode, gives false and leaves the buffer as it was.
    if (mode == ModePicture && r.ReportSelectedPicture >= 0 && r.ReportSelectedPicture <= MaxReportPictureIndex &&
        r.ReportSelectedPicture < int(r.Image3.size())) {
        const std::size_t p = std::size_t(r.ReportSelectedPicture);
        buffer.Held = ReportCopyBuffer::Kind::Picture;
        buffer.Picture = r.Image3[p];
        buffer.Source = r.ReportPictureSource[p];
        buffer.Slot = r.ReportPictureSlot[p];
        return true;
    }
    return false;
}

PasteOutcome PasteSingle(Report &r, const ReportCopyBuffer &buffer, int mode, int vscroll,
                         const QString &defaultPicture)
{
    PasteOutcome out;
    // Line and area modes paste nothing here; the outcome stays unmade and has no refusal.
    if (mode != ModeLabel && mode != ModeShape && mode != ModePicture)
        return out;
    // With vscroll 40, top is 115 - 40 = 75.
    const float top = float(PasteTop - vscroll);
    switch (buffer.Held) {
    case ReportCopyBuffer::Kind::None: return out;
    case ReportCopyBuffer::Kind::Label: {
        // The new label takes the copied source, slot, text, styling and size, but sits at left 20
        // instead of the copied left.
        const int n = AddReportLabel(r, buffer.Source, buffer.Slot);
        ReportLabel &l = r.FLabel[std::size_t(n)];
        const ReportLabel &c = buffer.Label;
        l.Caption = c.Caption;
        l.Font = c.Font;
        l.ForeColor = c.ForeColor;
        l.Alignment = c.Alignment;
        l.Place = Rect{float(PasteLabelLeft), top, c.Place.Width, c.Place.Height};
        l.Opaque = c.Opaque;
        l.AutoSize = c.AutoSize;
        l.Visible = true;
        break;
    }
    case ReportCopyBuffer::Kind::Shape: {
        // New shapes and placeholders line up with element 0's left edge.
        const float left = r.FieldShape[0].Place.Left;
        const int n = AddReportShape(r);
        ReportShape &s = r.FieldShape[std::size_t(n)];
        const ReportShape &c = buffer.Shape;
        s.FillColor = c.FillColor;
        s.BorderColor = c.BorderColor;
        s.BorderWidth = c.BorderWidth;
        s.FillStyle = c.FillStyle;
        s.BorderStyle = c.BorderStyle;
        s.Shape = c.Shape;
        s.Place = Rect{left, top, c.Place.Width, c.Place.Height};
        s.Visible = true;
        break;
    }
    case ReportCopyBuffer::Kind::Picture: {
        // When the picture list is full, a refusal message is returned and nothing is made.
        if (r.ReportPictureCount > MaxReportPictureIndex) {
            out.Refusal = TooManyReportPicturesText;
            return out;
        }
        const float left = r.Image3[0].Place.Left;
        // The placeholder keeps the copied source, slot and size but shows defaultPicture, not the
        // copied image.
        const int p = *AddReportPicture(r, buffer.Source, buffer.Slot);
        ReportPicture &pic = r.Image3[std::size_t(p)];
        pic.PicturePath = defaultPicture;
        pic.Place = Rect{left, top, buffer.Picture.Place.Width, buffer.Picture.Place.Height};
        pic.Visible = true;
        break;
    }
    }
    out.Made = true;
    return out;
}

PasteOutcome PasteArea(Report &r, ReportGroup &group)
{
    PasteOutcome out;
    bool picturesLeftOut = false;
    // Members are copied in group order, and each member's index is rewritten to point at its
    // copy, so afterwards the group holds the pasted objects.
    for (std::size_t e = 0; e < group.size(); ++e) {
        ReportMember &m = group[e];
        const int i = m.Index;
        switch (m.Array) {
        case ReportArray::FieldShape: {
            if (i < 0 || i >= int(r.FieldShape.size()))
                break;
            // The element is copied by value before the add, so no reference into the vector is
            // held across it.
            const ReportShape copied = r.FieldShape[std::size_t(i)];
            const int n = AddReportShape(r);
            r.FieldShape[std::size_t(n)] = copied;
            r.FieldShape[std::size_t(n)].Visible = true;
            m.Index = n;
            // A shape's handle member directly follows the shape in the group and is pointed at
            // the new shape too.
            if (e + 1 < group.size() && group[e + 1].Array == ReportArray::shapebutton)
                group[e + 1].Index = n;
            out.Made = true;
            break;
        }
        case ReportArray::LineXY: {
            if (i < 0 || i >= int(r.LineXY.size()))
                break;
            const ReportLine copied = r.LineXY[std::size_t(i)];
            const int n = AddReportLine(r);
            r.LineXY[std::size_t(n)] = copied;
            r.LineXY[std::size_t(n)].Visible = true;
            m.Index = n;
            out.Made = true;
            break;
        }
        case ReportArray::Image3: {
            // Pictures beyond MaxReportPictureIndex are skipped. When the list is full, the rest
            // of the area still pastes and one refusal is given at the end.
            if (i < 0 || i > MaxReportPictureIndex || i >= int(r.Image3.size()))
                break;
            if (r.ReportPictureCount > MaxReportPictureIndex) {
                picturesLeftOut = true;
                break;
            }
            const ReportPicture copied = r.Image3[std::size_t(i)];
            const int n = *AddReportPicture(r, r.ReportPictureSource[std::size_t(i)], r.ReportPictureSlot[std::size_t(i)]);
            r.Image3[std::size_t(n)] = copied;
            r.Image3[std::size_t(n)].Visible = true;
            m.Index = n;
            out.Made = true;
            break;
        }
        case ReportArray::FLabel: {
            if (i < 0 || i >= int(r.FLabel.size()))
                break;
            const ReportLabel copied = r.FLabel[std::size_t(i)];
            const int source = i < int(r.ReportLabelSource.size()) ? r.ReportLabelSource[std::size_t(i)] : -1;
            const int slot = i < int(r.ReportLabelSlot.size()) ? r.ReportLabelSlot[std::size_t(i)] : 0;
            const int n = AddReportLabel(r, source, slot);
            ReportLabel &l = r.FLabel[std::size_t(n)];
            // The whole label is copied except the back colour that AddReportLabel gave the new
            // label.
            const Colour back = l.BackColor;
            l = copied;
            l.BackColor = back;
            l.Place.Left += AreaPasteOffset;
            l.Place.Top += AreaPasteOffset;
            l.Visible = true;
            m.Index = n;
            out.Made = true;
            break;
        }
        case ReportArray::shapebutton: break;
        }
    }
    if (picturesLeftOut)
        out.Refusal = TooManyReportPicturesText;
    return out;
}

} // namespace designer::reportdesigner
