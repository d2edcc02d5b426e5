/*
 * Turns the text of the property bar's Left, Top, Width and Height boxes into whole page pixels
 * and writes them into the selected object or into every member of a running area selection.
 * PositionBoxPixels reads the text in the scale unit and holds it within the page by the box's
 * rule. ApplyPositionBox then picks the object by state.SelectedKind and writes through Writer,
 * which records in a LayoutOutcome whether anything stored changed and which views must follow.
 * Objects drawn inside a frame move the frame to the value, and the inner control follows by the
 * offsets that MemoOffset and ComboOffset give.
 */
#include "designer/propertybar/PositionBoxes.h"

#include "designer/canvas/CanvasModel.h"
#include "designer/propertybar/LayoutUnits.h"
#include "designer/propertybar/MemberPlaces.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>

namespace designer {

namespace {

// Writes values and notes whether any of them changed.
class Writer {
public:
    explicit Writer(LayoutOutcome &out) : m_out(out) {}
    // Compares at float precision, the type the places hold, so a value already stored (10 into
    // 10.0f) leaves Changed as it was; Changed is only ever set, never cleared.
    void operator()(float &target, double value)
    {
        if (target != float(value)) {
            target = float(value);
            m_out.Changed = true;
        }
    }

private:
    LayoutOutcome &m_out;
};

// Squares whose Shape is 3 take both sides from either size box in ApplyPositionBox.
bool Circle(const Square &s) { return s.Shape == 3; }

// Area selection: Left and Top move labels, buttons, fields and combo boxes; Width and Height size
// only squares and buttons; every other member is passed over. HasSlot keeps an index that names
// no object in its array from being written.
void ApplyToArea(Design &d, const DesignerState &state, PositionBox box, int v, LayoutOutcome &out)
{
    Writer set(out);
    for (const GroupMember &m : state.SelectionGroup) {
        const int i = m.Index;
        switch (box) {
        case PositionBox::LeftP:
        case PositionBox::TopP: {
            const bool left = box == PositionBox::LeftP;
            auto place = [&](Rect &r, double at) { set(left ? r.Left : r.Top, at); };
            switch (m.Array) {
            case GroupArray::Title:
                if (d.Title.HasSlot(i)) {
                    place(d.Title[i].Place, v);
                    out.Moved.emplace_back(KindLabel, i);
                }
                break;
            case GroupArray::Command1:
                if (d.Command1.HasSlot(i)) {
                    place(d.Command1[i].Place, v);
                    out.Moved.emplace_back(KindButton, i);
                }
                break;
            // A field reached through its own array or through its shape moves the same object:
            // the frame goes to the value and the field sits 3 pixels further in, so Left 100
            // gives frame 100 and field 103.
            case GroupArray::nameing:
            case GroupArray::FieldShape:
                if (d.nameing.HasSlot(i)) {
                    place(d.nameing[i].Frame.Place, v);
                    place(d.nameing[i].Place, v + 3);
                    out.Moved.emplace_back(KindField, i);
                }
                break;
            case GroupArray::cbedit:
            case GroupArray::ComboShape:
                // The combo box travels with its frame.
                if (d.cbedit.HasSlot(i)) {
                    const InnerOffset o = ComboOffset(d.cbedit[i].Frame.BorderStyle);
                    place(d.cbedit[i].Frame.Place, v);
                    // The inner box is offset by its frame's border style: a style below 6 puts it
                    // 1 pixel in, any other 3.
                    place(d.cbedit[i].Place, v + (left ? o.Left : o.Top));
                    out.Moved.emplace_back(KindCombo, i);
                }
                break;
            default: break;
            }
            break;
        }
        case PositionBox::WidthP:
        case PositionBox::HeightP: {
            const bool width = box == PositionBox::WidthP;
            auto size = [&](Rect &r) { set(width ? r.Width : r.Height, v); };
            switch (m.Array) {
            case GroupArray::Boxedit:
            case GroupArray::BOXes:
                // The square drawn takes the size with its handle.
                if (d.BOXes.HasSlot(i)) {
                    size(d.BOXes[i].Place);
                    out.Moved.emplace_back(KindSquare, i);
                }
                break;
            case GroupArray::Command1:
                if (d.Command1.HasSlot(i)) {
                    size(d.Command1[i].Place);
                    out.Moved.emplace_back(KindButton, i);
                }
                break;
            default: break;
            }
            break;
        }
        }
    }
}

} // namespace

// Character 8 is Backspace, which must pass so the box can be emptied; every other non-digit, a
// minus sign or a decimal point included, is held back.
bool PositionBoxTakes(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QChar(8); }

InnerOffset MemoOffset(int borderStyle) { return {3, borderStyle < 7 ? 1 : 3}; }

InnerOffset ComboOffset(int borderStyle) { return borderStyle < 6 ? InnerOffset{1, 1} : InnerOffset{3, 3}; }

// The text becomes pixels rounded half to even, then the box's rule holds it. Left and Top cannot
// go below 0, and a value past the page's width or height falls back to 10 or 30 pixels short of
// it: on a 600-pixel page Left 700 gives 590, while exactly 600 stays. Width has no lower limit
// here; Height is at least 5.
int PositionBoxPixels(PositionBox box, const QString &text, int scaleUnit, double pageWidth, double pageHeight)
{
    double v = platform::RoundHalfEven(UnitsToPixels(ReadBoxNumber(text), scaleUnit));
    // A text that gives no finite number counts as 0.
    if (!std::isfinite(v))
        v = 0;
    // The page's sizes are rounded the same way so the comparisons run on whole pixels.
    const double pageW = platform::RoundHalfEven(pageWidth), pageH = platform::RoundHalfEven(pageHeight);
    switch (box) {
    case PositionBox::LeftP:
        if (v < 0)
            v = 0;
        if (v > pageW)
            v = pageW - 10;
        break;
    case PositionBox::TopP:
        if (v < 0)
            v = 0;
        if (v > pageH)
            v = pageH - 30;
        break;
    case PositionBox::WidthP:
        if (v > pageW)
            v = pageW - 10;
        break;
    case PositionBox::HeightP:
        if (v > pageH)
            v = pageH - 30;
        if (v < 5)
            v = 5;
        break;
    }
    // A line's end read back from its own box may lie off the page; it is
    // never beyond what a 16-bit place holds.
    return int(std::clamp(v, -32768.0, 32767.0));
}

// Applies one box to the object that state.SelectedKind names, at the index SelectedIndex gives
// for that kind; kinds outside 0 to 99 read the index of kind 0. Each case records the object in
// Moved so its view follows, even when the box leaves it unchanged, as Height does for fields and
// combo boxes.
LayoutOutcome ApplyPositionBox(Design &d, const DesignerState &state, PositionBox box, const QString &text)
{
    LayoutOutcome out;
    Writer set(out);
    const int v = PositionBoxPixels(box, text, state.ScaleUnit, d.PageWidth, d.PageHeight);
    const bool left = box == PositionBox::LeftP, top = box == PositionBox::TopP;
    const bool width = box == PositionBox::WidthP;
    const int kind = state.SelectedKind;
    const int n = state.SelectedIndex(kind >= 0 && kind < 100 ? kind : 0);
    auto moved = [&] { out.Moved.emplace_back(kind, n); };
    // The four boxes on a plain place.
    auto whole = [&](Rect &r) {
        set(left ? r.Left : top ? r.Top : width ? r.Width : r.Height, v);
        moved();
    };
    switch (kind) {
    case KindField:
        if (FieldBox *f = SelectedObject(d.nameing, state, kind)) {
            if (left) {
                set(f->Frame.Place.Left, v);
                set(f->Place.Left, v + 3);
            } else if (top) {
                set(f->Frame.Place.Top, v);
                set(f->Place.Top, v + 3);
            } else if (width) {
                // A field is at least 16 pixels wide and the field inside is 6 narrower than its
                // frame: 10 gives frame 16 and field 10.
                const int w = std::max(v, 16);
                set(f->Place.Width, w - 6);
                set(f->Frame.Place.Width, w);
            }
            moved();
        }
        break;
    case KindMemo:
        if (MemoBox *m = SelectedObject(d.notes, state, kind)) {
            const InnerOffset o = MemoOffset(m->Frame.BorderStyle);
            if (left) {
                set(m->Frame.Place.Left, v);
                set(m->Place.Left, v + o.Left);
            } else if (top) {
                set(m->Frame.Place.Top, v);
                set(m->Place.Top, v + o.Top);
            } else if (width) {
                // A memo narrower than 20 jumps to 30, not to 20. The memo inside is 4 narrower
                // and, below, 2 shorter than its frame, whose height is at least 24.
                const int w = v < 20 ? 30 : v;
                set(m->Place.Width, w - 4);
                set(m->Frame.Place.Width, w);
            } else {
                const int h = std::max(v, 24);
                set(m->Place.Height, h - 2);
                set(m->Frame.Place.Height, h);
            }
            moved();
        }
        break;
    case KindCombo:
        if (ComboBox *c = SelectedObject(d.cbedit, state, kind)) {
            const int style = c->Frame.BorderStyle;
            const InnerOffset o = ComboOffset(style);
            if (left) {
                set(c->Frame.Place.Left, v);
                set(c->Place.Left, v + o.Left);
            } else if (top) {
                set(c->Frame.Place.Top, v);
                set(c->Place.Top, v + o.Top);
            } else if (width) {
                // The combo inside loses twice its side offset: 2 pixels for a border style below
                // 6, 6 otherwise, so 100 gives frame 100 and combo 98 or 94.
                const int w = std::max(v, 16);
                set(c->Frame.Place.Width, w);
                set(c->Place.Width, w - (style < 6 ? 2 : 6));
            }
            moved();
        }
        break;
    case KindLine:
        // Left and Top set X1 and Y1, Width and Height set X2 and Y2; LineEnds tells the caller
        // which line's end handles to move.
        if (Line *l = SelectedObject(d.LineXY, state, kind)) {
            set(left ? l->X1 : top ? l->Y1 : width ? l->X2 : l->Y2, v);
            out.ClearDrawing = true;
            out.LineEnds = n;
            moved();
        }
        break;
    case KindSquare:
        if (Square *s = SelectedObject(d.BOXes, state, kind)) {
            if (left || top) {
                whole(s->Place);
            } else {
                // A circle keeps a square handle: both sides take the value,
                // and the other box shows it.
                if (Circle(*s)) {
                    set(s->Place.Width, v);
                    set(s->Place.Height, v);
                    (width ? out.HeightText : out.WidthText) = PositionText(v, state.ScaleUnit);
                } else {
                    set(width ? s->Place.Width : s->Place.Height, v);
                }
                moved();
            }
        }
        break;
    // The navigation strip has only a place: Width and Height change nothing and record nothing.
    case KindToolbarStrip:
        if (left || top) {
            set(left ? d.Form.Strip.Left : d.Form.Strip.Top, v);
            out.StripMoved = true;
        }
        break;
    case KindArea: ApplyToArea(d, state, box, v, out); break;
    default: {
        // Pictures, scripts and buttons take all four boxes; check boxes
        // and labels only their place.
        GroupArray array;
        // Template slots and kinds without a place of their own are passed over, as is any index
        // for which MemberPlace finds no place.
        const bool object = OwnPlaceArray(kind, array) && !IsTemplateSlot(kind, n);
        Rect *place = object ? MemberPlace(d, GroupMember{array, n}) : nullptr;
        if (place && (left || top || (kind != KindCheck && kind != KindLabel)))
            whole(*place);
        break;
    }
    }
    return out;
}

} // namespace designer
