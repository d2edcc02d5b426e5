/*
 * Editing helpers for the report page. HoverZone picks the pointer at a selected object's edges,
 * and CollectArea gathers the objects whose first corner lies inside a dragged frame. BoxPixels
 * turns a position box's text into pixels, and ApplyBox puts the value on the selected object or,
 * in area mode, on every grouped label. FormatTargets picks the labels the format toolbar acts on:
 * the group in area mode, otherwise the selected label. The font functions work through it, and
 * each Apply function returns whether anything changed.
 */
#include "designer/reportdesigner/ReportEditing.h"

#include "designer/propertybar/LayoutUnits.h"

#include <cmath>

namespace designer::reportdesigner {

namespace {

constexpr int BoxMargin = 10;
constexpr float LargestLabelWidth = 770;
constexpr float LargestLabelHeight = 1000;
constexpr int SmallestListedSize = 6;
constexpr int LargestListedSize = 172;

template <typename T>
T *At(std::vector<T> &v, int i)
{
    // An index out of range gives null, which callers treat as "nothing changed".
    return i >= 0 && i < int(v.size()) ? &v[std::size_t(i)] : nullptr;
}

void SetPlace(Rect &place, PositionBox box, int v)
{
    switch (box) {
    case PositionBox::T1: place.Left = float(v); break;
    case PositionBox::T2: place.Top = float(v); break;
    case PositionBox::T3: place.Width = float(v); break;
    case PositionBox::T4: place.Height = float(v); break;
    }
}

void FitToCaption(ReportLabel &l, const TextMeasure &measure)
{
    const QSizeF size = measure ? measure(l.Font, l.Caption) : ScreenTextSize(l.Font, l.Caption);
    l.Place.Width = float(size.width());
    l.Place.Height = float(size.height());
}

} // namespace

int HoverZone(double x, double y, double w, double h)
{
    // The corner zone is tested first so it wins over both edges: with w 100 and h 40, the point
    // (97, 37) is diagonal and (99, 10) is horizontal.
    if (x > w - 4 && y > h - 4)
        return PointerDiagonal;
    if (x > w - 2)
        return PointerHorizontal;
    if (y > h - 2)
        return PointerVertical;
    return PointerArrow;
}

ReportGroup CollectArea(const Report &r, Frame &frame)
{
    // The caller's frame is enlarged in place to at least SmallestFrame each way.
    frame.Width = std::max(frame.Width, double(SmallestFrame));
    frame.Height = std::max(frame.Height, double(SmallestFrame));
    ReportGroup group;
    // Only an object's top-left corner (a line's first end) is tested, and points on the border do
    // not count.
    const auto inside = [&frame](double x, double y) { return frame.StrictlyInside(x, y); };
    for (int i = 0; i < r.ReportLabelCount && i < int(r.FLabel.size()); ++i) {
        const ReportLabel &l = r.FLabel[std::size_t(i)];
        if (l.Visible && inside(l.Place.Left, l.Place.Top))
            group.push_back({ReportArray::FLabel, i});
    }
    for (int i = 0; i < r.ReportShapeCount && i < int(r.FieldShape.size()); ++i) {
        const ReportShape &s = r.FieldShape[std::size_t(i)];
        if (s.Visible && inside(s.Place.Left, s.Place.Top)) {
            group.push_back({ReportArray::FieldShape, i});
            // Each shape joins the group twice, as its FieldShape and its shapebutton, with the
            // same index.
            group.push_back({ReportArray::shapebutton, i});
        }
    }
    for (int i = 0; i < r.ReportPictureCount && i < int(r.Image3.size()); ++i) {
        const ReportPicture &p = r.Image3[std::size_t(i)];
        if (p.Visible && inside(p.Place.Left, p.Place.Top))
            group.push_back({ReportArray::Image3, i});
    }
    for (int i = 0; i < r.ReportLineCount && i < int(r.LineXY.size()); ++i) {
        const ReportLine &l = r.LineXY[std::size_t(i)];
        if (l.Visible && inside(l.X1, l.Y1))
            group.push_back({ReportArray::LineXY, i});
    }
    return group;
}

int BoxPixels(PositionBox box, const QString &text, int scaleUnit, double pageWidth, double pageHeight)
{
    // The text is read as a number in the scale unit, converted to pixels and rounded.
    int v = int(std::lround(UnitsToPixels(ReadBoxNumber(text), scaleUnit)));
    const bool size = box == PositionBox::T3 || box == PositionBox::T4;
    const bool across = box == PositionBox::T1 || box == PositionBox::T3;
    const int extent = int(std::lround(across ? pageWidth : pageHeight));
    // A negative value becomes 10 for a size or 0 for a position. A value past the page becomes
    // the extent minus 10, so 900 in a width box on an 800-wide page gives 790.
    if (v < 0)
        v = size ? BoxMargin : 0;
    else if (v > extent)
        v = extent - BoxMargin;
    return v;
}

bool ApplyBox(Report &r, int mode, const ReportGroup &group, PositionBox box, int v)
{
    switch (mode) {
    case ModeLabel:
        if (ReportLabel *l = At(r.FLabel, r.ReportSelectedLabel)) {
            SetPlace(l->Place, box, v);
            return true;
        }
        return false;
    case ModeShape:
        if (ReportShape *s = At(r.FieldShape, r.ReportSelectedShape)) {
            SetPlace(s->Place, box, v);
            return true;
        }
        return false;
    case ModePicture:
        if (ReportPicture *p = At(r.Image3, r.ReportSelectedPicture)) {
            SetPlace(p->Place, box, v);
            return true;
        }
        return false;
    case ModeLine:
        if (ReportLine *l = At(r.LineXY, r.ReportSelectedLine)) {
            // The box's integer value indexes X1, Y1, X2, Y2 in that order.
            float *ends[] = {&l->X1, &l->Y1, &l->X2, &l->Y2};
            *ends[int(box)] = float(v);
            return true;
        }
        return false;
    // In area mode only labels move, and every grouped label gets the same value.
    case ModeArea: {
        bool changed = false;
        for (const ReportMember &m : group)
            if (m.Array == ReportArray::FLabel)
                if (ReportLabel *l = At(r.FLabel, m.Index)) {
                    SetPlace(l->Place, box, v);
                    changed = true;
                }
        return changed;
    }
    default: return false;
    }
}

std::vector<int> FormatTargets(const Report &r, int mode, const ReportGroup &group)
{
    std::vector<int> labels;
    if (mode == ModeArea) {
        for (const ReportMember &m : group)
            if (m.Array == ReportArray::FLabel && m.Index >= 0 && m.Index < int(r.FLabel.size()))
                labels.push_back(m.Index);
    } else if (r.ReportSelectedLabel >= 0 && r.ReportSelectedLabel < int(r.FLabel.size())) {
        labels.push_back(r.ReportSelectedLabel);
    }
    return labels;
}

bool ApplyStyle(Report &r, int mode, const ReportGroup &group, FontStyle style, bool on)
{
    const std::vector<int> labels = FormatTargets(r, mode, group);
    for (int i : labels) {
        FontSetting &f = r.FLabel[std::size_t(i)].Font;
        (style == FontStyle::Bold ? f.Bold : style == FontStyle::Italic ? f.Italic : f.Underline) = on;
    }
    return !labels.empty();
}

bool ApplyFontName(Report &r, int mode, const ReportGroup &group, const QString &name, int charSet)
{
    const std::vector<int> labels = FormatTargets(r, mode, group);
    for (int i : labels) {
        r.FLabel[std::size_t(i)].Font.Name = name;
        // The char set always goes with the new name.
        r.FLabel[std::size_t(i)].Font.CharSet = charSet;
    }
    return !labels.empty();
}

bool ApplyFontSize(Report &r, int mode, const ReportGroup &group, double size, const TextMeasure &measure)
{
    if (size <= 0)
        return false;
    // A size of zero or less is refused; larger sizes are capped at LargestFontSize.
    size = std::min(size, double(LargestFontSize));
    const std::vector<int> labels = FormatTargets(r, mode, group);
    for (int i : labels) {
        ReportLabel &l = r.FLabel[std::size_t(i)];
        const int source = i < int(r.ReportLabelSource.size()) ? r.ReportLabelSource[std::size_t(i)] : -1;
        const bool memo = l.Caption.startsWith(QLatin1Char('M'));
        // The width is saved before the change, and rounded outside area mode, to be put back at
        // the end.
        const float width = mode == ModeArea ? l.Place.Width : float(std::lround(l.Place.Width));
        l.Font.Size = float(size);
        // Unbound labels auto-size, except memo captions in area mode. Outside area mode they keep
        // their fitted width; in area mode their saved width is restored.
        if (source == -1) {
            l.AutoSize = !(mode == ModeArea && memo);
            if (l.AutoSize)
                FitToCaption(l, measure);
            if (mode != ModeArea)
                continue;
        } else if (!memo) {
            // Bound non-memo labels fit the caption, then get their saved width back, so only the
            // height follows the font. A label 120.4 wide in label mode ends 120 wide.
            FitToCaption(l, measure);
            l.AutoSize = false;
        }
        l.Place.Width = width;
    }
    return !labels.empty();
}

bool ApplySwatch(Report &r, int mode, const ReportGroup &group, Colour colour, bool leftButton)
{
    // In label mode only the left button colours the text; for shapes the left button sets the
    // fill and the right the border; lines take either button.
    if (mode == ModeLabel && leftButton) {
        if (ReportLabel *l = At(r.FLabel, r.ReportSelectedLabel)) {
            l->ForeColor = colour;
            return true;
        }
    } else if (mode == ModeShape) {
        if (ReportShape *s = At(r.FieldShape, r.ReportSelectedShape)) {
            (leftButton ? s->FillColor : s->BorderColor) = colour;
            return true;
        }
    } else if (mode == ModeLine) {
        if (ReportLine *l = At(r.LineXY, r.ReportSelectedLine)) {
            l->BorderColor = colour;
            return true;
        }
    } else if (mode == ModeArea) {
        const std::vector<int> labels = FormatTargets(r, mode, group);
        for (int i : labels)
            r.FLabel[std::size_t(i)].ForeColor = colour;
        return !labels.empty();
    }
    return false;
}

std::vector<int> FontSizeList(const std::function<double(int)> &takenSize)
{
    std::vector<int> sizes;
    int last = 0;
    for (int r = SmallestListedSize; r <= LargestListedSize; ++r) {
        // Each size from 6 to 172 is mapped to the size a font really takes and floored, and
        // repeats of the previous value are dropped. If 7 takes 6.75, it adds no second 6.
        const int whole = int(std::floor(takenSize ? takenSize(r) : r));
        if (whole != last) {
            sizes.push_back(whole);
            last = whole;
        }
    }
    return sizes;
}

void SnapPlace(DesignerState &state, Rect &place)
{
    // Snapping happens only when SnapOn is -1.
    if (state.SnapOn != -1)
        return;
    // SnapToGrid leaves its result in AnchorX and AnchorY, so the corner is read back before the
    // size is snapped as a point; the state's anchors are overwritten.
    SnapToGrid(state, place.Left, place.Top);
    place.Left = float(state.AnchorX);
    place.Top = float(state.AnchorY);
    SnapToGrid(state, place.Width, place.Height);
    place.Width = float(state.AnchorX);
    place.Height = float(state.AnchorY);
}

void KeepSelectedLabelInBounds(ReportLabel &l)
{
    // The label is kept at or right of and below the page origin, and its size is capped at 770 by
    // 1000.
    l.Place.Top = std::max(l.Place.Top, 0.0f);
    l.Place.Left = std::max(l.Place.Left, 0.0f);
    l.Place.Height = std::min(l.Place.Height, LargestLabelHeight);
    l.Place.Width = std::min(l.Place.Width, LargestLabelWidth);
}

} // namespace designer::reportdesigner
