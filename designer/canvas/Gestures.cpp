/*
 * Works out what pointer gestures do to design objects, without touching any widget. Each object's
 * pointer code is both the cursor it shows and its drag mode. A hover (MoveOverObject with no
 * drag) stores that code. PressObject records the selection and a press point, the later drag
 * reads both back, and ReleaseObject keeps the object on the page and snaps it. GestureState holds
 * the press and pointer positions, the codes, the line end handles and the hovered label.
 * DesignerState holds the selection, and every SnapToGrid result is read back from its AnchorX and
 * AnchorY before the next call overwrites them.
 */
#include "designer/canvas/Gestures.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>

namespace designer {

namespace {

// Packs the kind into the high 32 bits and the index into the low 32. The index is cast to
// unsigned first, so a negative index fills only the low bits and leaves the kind intact. For
// example, kind 3 and index 5 give (3 << 32) | 5.
long long Key(int kind, int i) { return (static_cast<long long>(kind) << 32) | static_cast<unsigned>(i); }

// Resize zones: a right strip of `right` pixels, a bottom strip of `bottom`
// pixels, the corner where both meet.
int Zones(double w, double h, int x, int y, double right, double bottom, int outside)
{
    // The comparisons are strict, so the strip starts one pixel inside the edge. For a memo 100
    // wide with a 21-pixel strip, x from 80 upward is in it.
    const bool inRight = x > w - right;
    const bool inBottom = y > h - bottom;
    // The corner is tested first, so a point in both strips gets the diagonal code rather than
    // either edge code.
    if (inRight && inBottom)
        return PointerCorner;
    if (inRight)
        return PointerWestEast;
    if (inBottom)
        return PointerNorthSouth;
    // Outside both strips the caller's default comes back: PointerOwn for pictures and scripts,
    // PointerArrow for the others.
    return outside;
}

// Width and height by a resize code, with the kind's smallest size.
void Resize(Rect &r, int code, int x, int y, int pressX, int pressY, int least, bool onlyOnChange)
{
    // Both coordinates are raised to the minimum before the code is looked at. With least 20, a
    // pointer at x 5 gives a width of 20. Codes other than the three resize codes leave r as it
    // was.
    x = std::max(x, least);
    y = std::max(y, least);
    if (code == PointerCorner) {
        r.Width = float(x);
        r.Height = float(y);
    } else if (code == PointerWestEast) {
        // With onlyOnChange, a drag whose clamped x still equals the press x leaves the width
        // alone. A press with no movement then changes nothing.
        if (!onlyOnChange || x != pressX)
            r.Width = float(x);
    } else if (code == PointerNorthSouth) {
        if (!onlyOnChange || y != pressY)
            r.Height = float(y);
    }
}

// The pointer position is relative to the object, and so was the press point. Moving by their
// difference keeps the pressed spot under the pointer: a press at (10, 5) and a pointer at (15, 5)
// move Left by 5. Each later move is measured from the object's new place.
void Follow(Rect &r, const GestureState &g)
{
    r.Left += float(g.PointerX - g.PressX);
    r.Top += float(g.PointerY - g.PressY);
}

// Width and height on the grid, never below one step.
void SnapSize(DesignerState &state, double w, double h)
{
    // The minimum is the grid step rounded half to even and never under 1. A step of 7.5 gives 8,
    // and a step of 0.4 gives 1. A caller passing 0 for h still gets AnchorY of at least that
    // minimum.
    SnapToGrid(state, w, h);
    const int least = std::max(1, int(platform::RoundHalfEven(state.GridStep)));
    state.AnchorX = std::max(state.AnchorX, least);
    state.AnchorY = std::max(state.AnchorY, least);
}

// Position is snapped before size. Each pair is copied out of the anchors before the next
// SnapToGrid call reuses them.
void SnapPlace(DesignerState &state, Rect &r)
{
    if (!state.Snapping())
        return;
    SnapToGrid(state, r.Left, r.Top);
    r.Left = float(state.AnchorX);
    r.Top = float(state.AnchorY);
    SnapSize(state, r.Width, r.Height);
    r.Width = float(state.AnchorX);
    r.Height = float(state.AnchorY);
}

bool Exists(const auto &table, int i) { return table.HasSlot(i); }

} // namespace

// An object with no stored code reports its kind's starting code without storing it, so reading
// never adds entries.
int GestureState::Pointer(int kind, int i) const
{
    const auto it = m_pointers.find(Key(kind, i));
    return it == m_pointers.end() ? StartPointer(kind) : it->second;
}

void GestureState::SetPointer(int kind, int i, int code) { m_pointers[Key(kind, i)] = code; }

int StartPointer(int kind)
{
    switch (kind) {
    case KindPicture:
    case KindSquare:
    case KindScript: return PointerOwn;
    default: return PointerArrow;
    }
}

// Each kind has its own strip widths. Fields and combos have only a right strip (4 and 3 pixels).
// Memos have a 21-pixel right strip and an 8-pixel bottom strip: at w 200, h 100, the point (185,
// 95) lies in both and gives PointerCorner. Labels, check boxes and unknown kinds always get the
// arrow.
int ZonePointer(int kind, double w, double h, int x, int y)
{
    switch (kind) {
    case KindField: return x > w - 4 ? PointerWestEast : PointerArrow;
    case KindMemo: return Zones(w, h, x, y, 21, 8, PointerArrow);
    case KindPicture:
    case KindScript: return Zones(w, h, x, y, 4, 4, PointerOwn);
    case KindSquare: return Zones(w, h, x, y, 4, 4, PointerArrow);
    case KindButton: return Zones(w, h, x, y, 3, 3, PointerArrow);
    case KindCombo: return x > w - 3 ? PointerWestEast : PointerArrow;
    default: return PointerArrow;
    }
}

void LayMemoFrame(MemoBox &memo)
{
    const Rect &b = memo.Place;
    Rect &f = memo.Frame.Place;
    const int style = memo.Frame.BorderStyle;
    // Style 6 puts 2 pixels of frame on every side, and style 7 or above puts 3. Other styles give
    // 3 on the left, 1 above, 1 on the right and 1 below: a box at (10, 10, 100, 50) gets a frame
    // at (7, 9, 104, 52).
    if (style == 6)
        f = Rect{b.Left - 2, b.Top - 2, b.Width + 4, b.Height + 4};
    else if (style >= 7)
        f = Rect{b.Left - 3, b.Top - 3, b.Width + 6, b.Height + 6};
    else
        f = Rect{b.Left - 3, b.Top - 1, b.Width + 4, b.Height + 2};
}

int ComboFrameOffset(const ComboBox &combo) { return combo.Frame.BorderStyle > 5 ? 3 : 1; }

// Only left, top and width follow the box; the frame's height keeps whatever it was.
void LayFieldFrame(FieldBox &box)
{
    box.Frame.Place.Left = box.Place.Left - 3;
    box.Frame.Place.Top = box.Place.Top - 3;
    box.Frame.Place.Width = box.Place.Width + 6;
}

Colour HoverColour(Colour c)
{
    // A component from 0 to 255 maps into 125 to 252. 255 gives 127.5 + 125 = 252.5, which rounds
    // to the even 252, and 1 gives 125.5, which rounds to 126.
    auto half = [](unsigned v) { return unsigned(platform::RoundHalfEven(v / 2.0 + 125)); };
    // Red is the low byte, green the next and blue the third; any bits above the third byte are
    // dropped from the result.
    const unsigned r = half(c & 0xFF), g = half((c >> 8) & 0xFF), b = half((c >> 16) & 0xFF);
    return Colour(r | (g << 8) | (b << 16));
}

namespace {

// The place of object i of a kind that the gestures act on; null when the
// kind has no such object.
Rect *PlaceOf(Design &d, int kind, int i)
{
    // A null result for lines, unknown kinds or an empty slot makes pressing, moving and releasing
    // do nothing to that object.
    switch (kind) {
    case KindField: return Exists(d.nameing, i) ? &d.nameing[i].Place : nullptr;
    case KindMemo: return Exists(d.notes, i) ? &d.notes[i].Place : nullptr;
    case KindCombo: return Exists(d.cbedit, i) ? &d.cbedit[i].Place : nullptr;
    case KindCheck: return Exists(d.Checkbox, i) ? &d.Checkbox[i].Place : nullptr;
    case KindPicture: return Exists(d.Pixbox, i) ? &d.Pixbox[i].Place : nullptr;
    case KindLabel: return Exists(d.Title, i) ? &d.Title[i].Place : nullptr;
    case KindSquare: return Exists(d.BOXes, i) ? &d.BOXes[i].Place : nullptr;
    case KindScript: return Exists(d.DivBox, i) ? &d.DivBox[i].Place : nullptr;
    case KindButton: return Exists(d.Command1, i) ? &d.Command1[i].Place : nullptr;
    default: return nullptr;
    }
}

} // namespace

// Field, memo and combo boxes report their frame, and the other kinds their own place. A missing
// object yields an empty Rect rather than a failure. The const_cast is only there to reach
// PlaceOf; nothing is written here.
Rect ShownPlace(const Design &design, int kind, int i)
{
    if (kind == KindField && Exists(design.nameing, i))
        return design.nameing[i].Frame.Place;
    if (kind == KindMemo && Exists(design.notes, i))
        return design.notes[i].Frame.Place;
    if (kind == KindCombo && Exists(design.cbedit, i))
        return design.cbedit[i].Frame.Place;
    const Rect *r = PlaceOf(const_cast<Design &>(design), kind, i);
    return r ? *r : Rect{};
}

void PressObject(const Design &design, DesignerState &state, GestureState &gesture, int kind, int i, int button,
                 int x, int y)
{
    // With no such object the press returns before changing the selection.
    const Rect *place = PlaceOf(const_cast<Design &>(design), kind, i);
    if (!place)
        return;
    // A check box becomes the selected kind when it takes the focus.
    if (kind != KindCheck)
        state.SelectedKind = kind;
    // The index is recorded for check boxes too, even though their kind is not selected here.
    state.SelectedIndex(kind) = i;
    // In a locked design, memo and combo presses keep the previous press point.
    const bool noPressPoint = (kind == KindMemo || kind == KindCombo) && state.ControlsLocked;
    if (button == 1 && !noPressPoint) {
        gesture.PressX = x;
        gesture.PressY = y;
    }
    // The code comes from the last hover over this object, or from the kind's starting code if it
    // was never hovered.
    const int code = gesture.Pointer(kind, i);
    bool resizeZone = false;
    switch (kind) {
    case KindField: resizeZone = code == PointerWestEast; break;
    case KindMemo:
    // Any code above PointerArrow counts, including a square's starting code PointerOwn.
    case KindSquare: resizeZone = code > PointerArrow; break;
    case KindCombo: resizeZone = code == PointerWestEast; break;
    case KindPicture:
    // Pictures and scripts show PointerOwn everywhere outside their zones, so only the zone codes
    // 7 to 9 (or 0) fall below it.
    case KindScript: resizeZone = code < PointerOwn; break;
    default: break; // buttons keep the pointer position; labels have no zones
    }
    // In a resize zone the press point becomes the object's rounded Left and Top. Resize's
    // onlyOnChange test later compares the pointer against these.
    if (resizeZone) {
        gesture.PressX = int(platform::RoundHalfEven(place->Left));
        gesture.PressY = int(platform::RoundHalfEven(place->Top));
    }
}

MoveOutcome MoveOverObject(Design &d, const DesignerState &state, GestureState &g, int kind, int n, int buttons,
                           int x, int y)
{
    Rect *own = PlaceOf(d, kind, n);
    if (!own)
        return MoveOutcome::Nothing;
    // A locked design only resets the pointer to the kind's plain shape and returns before the
    // pointer position is stored. For buttons it is the selected button's code that is reset;
    // labels are left alone.
    if (state.ControlsLocked) {
        if (kind == KindCheck)
            return MoveOutcome::Nothing;
        if (kind == KindButton)
            g.SetPointer(kind, state.SelectedIndex(kind), PointerArrow);
        else if (kind != KindLabel)
            g.SetPointer(kind, n, kind == KindPicture || kind == KindScript ? PointerOwn : PointerArrow);
        return MoveOutcome::Nothing;
    }
    g.PointerX = x;
    g.PointerY = y;
    // The hovered label is cleared on every move and set again only over a label with a non-empty
    // Tag. The caller compares it with the previous value to know what to redraw.
    g.HoverLabel = 0;
    if (kind == KindLabel && !d.Title[n].Tag.isEmpty()) {
        g.HoverLabel = n;
        g.HoverLabelColor = d.Title[n].ForeColor;
    }
    // A check box follows the pointer whatever is selected.
    if (kind == KindCheck) {
        // buttons is a bit mask, so 1 means the left button alone; left and right together (3) do
        // not drag.
        if (buttons != 1)
            return MoveOutcome::Hover;
        Follow(*own, g);
        return MoveOutcome::Dragged;
    }
    const int sel = state.SelectedIndex(kind);
    // The drag acts on the selected object of this kind, which may not be the one under the
    // pointer. If that slot is empty, r is null and the move falls through to a hover.
    const bool drag = buttons == 1 && state.SelectedKind == kind;
    Rect *r = drag ? PlaceOf(d, kind, sel) : nullptr;
    if (drag && r) {
        const int code = g.Pointer(kind, sel);
        switch (kind) {
        case KindField: {
            FieldBox &box = d.nameing[sel];
            if (code == PointerWestEast) {
                // The width is the pointer's x, or 20 when the pointer is left of the box's first
                // column: a pointer at -5 gives 20. The frame is kept 6 wider.
                const int w = g.PointerX < 1 ? 20 : g.PointerX;
                box.Place.Width = float(w);
                box.Frame.Place.Width = float(w + 6);
            } else {
                Follow(box.Place, g);
                LayFieldFrame(box);
            }
            return MoveOutcome::Dragged;
        }
        case KindMemo:
            // Resize codes resize with a 20-pixel minimum, PointerArrow moves, and PointerDefault
            // changes nothing. Either way the frame is laid again around the result.
            if (code > PointerArrow)
                Resize(*r, code, g.PointerX, g.PointerY, g.PressX, g.PressY, 20, true);
            else if (code == PointerArrow)
                Follow(*r, g);
            LayMemoFrame(d.notes[sel]);
            return MoveOutcome::Dragged;
        case KindPicture:
        case KindScript:
            // PointerOwn moves. Any other code goes to Resize, which changes nothing for the arrow
            // or default codes.
            if (code == PointerOwn)
                Follow(*r, g);
            else
                Resize(*r, code, g.PointerX, g.PointerY, g.PressX, g.PressY, 20, false);
            return MoveOutcome::Dragged;
        case KindLabel: Follow(*r, g); return MoveOutcome::Dragged;
        case KindCombo: {
            ComboBox &c = d.cbedit[sel];
            const int b = ComboFrameOffset(c);
            if (code == PointerWestEast) {
                // The clamped x is stored back, so the zone lookup below sees it too. With an
                // offset of 3 and a pointer at 25, the frame becomes 30 wide and the box 24.
                g.PointerX = std::max(g.PointerX, 30);
                c.Frame.Place.Width = float(g.PointerX);
                c.Place.Width = float(g.PointerX - 2 * b);
            } else if (code == PointerArrow) {
                Follow(c.Place, g);
            }
            // Frame top and left are taken again from the box, whether it moved, was resized or
            // neither.
            c.Frame.Place.Top = c.Place.Top - float(b);
            c.Frame.Place.Left = c.Place.Left - float(b);
            // The zone is recomputed during the drag from object n's own width and height.
            g.SetPointer(kind, n, ZonePointer(kind, own->Width, own->Height, g.PointerX, g.PointerY));
            return MoveOutcome::Dragged;
        }
        case KindSquare: {
            g.PointerX = std::max(g.PointerX, 1);
            g.PointerY = std::max(g.PointerY, 1);
            const bool circle = d.BOXes[sel].Shape == 3;
            // The drag mode here is read from object n under the pointer, not from the selected
            // object.
            const int pressed = g.Pointer(kind, n);
            if (pressed == PointerCorner) {
                r->Width = float(g.PointerX);
                r->Height = float(g.PointerY);
                // A circle (Shape 3) keeps width and height equal: a corner drag to (40, 60) gives
                // 60 by 60.
                if (circle)
                    r->Width = float(g.PointerY);
            } else if (pressed == PointerWestEast) {
                if (g.PointerX != g.PressX)
                    r->Width = float(g.PointerX);
                if (circle)
                    r->Height = float(g.PointerX);
            } else if (pressed == PointerNorthSouth) {
                if (g.PointerY != g.PressY)
                    r->Height = float(g.PointerY);
                if (circle)
                    r->Width = float(g.PointerY);
            } else if (pressed == PointerArrow) {
                Follow(*r, g);
            }
            return MoveOutcome::Dragged;
        }
        case KindButton: {
            if (code > PointerArrow) {
                // The raised values are stored back before Resize, which also applies its own
                // minimum of 20.
                g.PointerX = std::max(g.PointerX, 20);
                g.PointerY = std::max(g.PointerY, 20);
                Resize(*r, code, g.PointerX, g.PointerY, g.PressX, g.PressY, 20, true);
            } else if (code == PointerArrow) {
                Follow(*r, g);
            }
            // The press fixed what the drag does: a fast move whose pointer
            // lands on an edge before the button follows stays a move.
            return MoveOutcome::Dragged;
        }
        default: return MoveOutcome::Nothing;
        }
    }
    // Labels have no zones, so their pointer code is left unchanged.
    if (kind == KindLabel)
        return MoveOutcome::Hover;
    g.SetPointer(kind, n, ZonePointer(kind, own->Width, own->Height, g.PointerX, g.PointerY));
    return MoveOutcome::Hover;
}

void ReleaseObject(Design &d, DesignerState &state, int kind, int i)
{
    Rect *r = PlaceOf(d, kind, i);
    if (!r)
        return;
    const bool snap = state.Snapping();
    switch (kind) {
    case KindField: {
        FieldBox &box = d.nameing[i];
        // A field pushed off the top or left edge lands 3 pixels in.
        if (r->Left < 0)
            r->Left = 3;
        if (r->Top < 0)
            r->Top = 3;
        Rect &f = box.Frame.Place;
        if (snap) {
            // The frame corner, 3 pixels outside the box, is what snaps, and the box is placed 3
            // pixels inside the result. The frame width (box width + 6) is snapped the same way:
            // if it snaps to 100, the box gets 94. The height argument 0 is ignored.
            SnapToGrid(state, box.Place.Left - 3, box.Place.Top - 3);
            r->Left = float(state.AnchorX + 3);
            r->Top = float(state.AnchorY + 3);
            f.Left = float(state.AnchorX);
            f.Top = float(state.AnchorY);
            SnapSize(state, r->Width + 6, 0);
            r->Width = float(state.AnchorX - 6);
            f.Width = float(state.AnchorX);
        } else {
            // Without snapping, only the frame is laid again around the box.
            LayFieldFrame(box);
        }
        return;
    }
    case KindMemo: {
        MemoBox &memo = d.notes[i];
        // The box is first kept on the page and its frame laid, so the snap works on the frame's
        // corner.
        if (r->Left < 1)
            r->Left = 3;
        if (r->Top < 1)
            r->Top = 1;
        LayMemoFrame(memo);
        if (snap) {
            Rect &f = memo.Frame.Place;
            SnapToGrid(state, f.Left, f.Top);
            f.Left = float(state.AnchorX);
            f.Top = float(state.AnchorY);
            r->Left = float(state.AnchorX + 3);
            // The box sits 3 pixels right of the snapped frame, and 3 or 1 pixels below it
            // depending on the frame style. The snapped frame size loses 4 and 2 to give the box's
            // size.
            r->Top = float(state.AnchorY + (memo.Frame.BorderStyle >= 7 ? 3 : 1));
            SnapSize(state, r->Width + 4, r->Height + 2);
            r->Width = float(state.AnchorX - 4);
            r->Height = float(state.AnchorY - 2);
            f.Width = float(state.AnchorX);
            f.Height = float(state.AnchorY);
        }
        return;
    }
    case KindLabel:
        // A label dropped wholly off the page comes back to its edge.
        if (r->Left + r->Width < 1)
            r->Left = 0;
        if (r->Top + r->Height < 1)
            r->Top = 0;
        if (snap) {
            SnapToGrid(state, r->Left, r->Top);
            r->Left = float(state.AnchorX);
            r->Top = float(state.AnchorY);
        }
        return;
    case KindCombo: {
        ComboBox &c = d.cbedit[i];
        Rect &f = c.Frame.Place;
        const int b = ComboFrameOffset(c);
        if (snap) {
            SnapToGrid(state, f.Left, f.Top);
            f.Left = float(state.AnchorX);
            f.Top = float(state.AnchorY);
        }
        // The box is derived from the frame, clamped to at least 1, and the frame derived back
        // from the box. With an offset of 3, a frame at left -5 gives a box at -2, raised to 1,
        // and a frame at -2.
        r->Top = f.Top + float(b);
        r->Left = f.Left + float(b);
        r->Left = std::max(r->Left, 1.0f);
        r->Top = std::max(r->Top, 1.0f);
        f.Left = r->Left - float(b);
        f.Top = r->Top - float(b);
        return;
    }
    case KindCheck:
        // Check boxes are snapped but not clamped to the page.
        if (snap) {
            SnapToGrid(state, r->Left, r->Top);
            r->Left = float(state.AnchorX);
            r->Top = float(state.AnchorY);
        }
        return;
    case KindSquare:
        // Anything under 1, not just negatives, goes to 0, so a left of 0.5 becomes 0.
        if (r->Left < 1)
            r->Left = 0;
        if (r->Top < 1)
            r->Top = 0;
        SnapPlace(state, *r);
        return;
    default:
        // Pictures, scripts and buttons are clamped only when negative, then snapped in place and
        // size.
        if (r->Left < 0)
            r->Left = 0;
        if (r->Top < 0)
            r->Top = 0;
        SnapPlace(state, *r);
        return;
    }
}

void PreparePictureForDialog(Picture &p)
{
    if (p.Place.Top < 0)
        p.Place.Top = 0;
    if (p.Place.Left < 0)
        p.Place.Left = 0;
    // The border is cleared only when the picture is neither stretched nor has a file path.
    if (!p.Stretch && p.PicturePath.isEmpty())
        p.BorderStyle = 0;
}

void PlaceLineEnds(const Line &line, GestureState &g)
{
    // Handle 0's corner sits 8 pixels up and left of the first end, and handle 1's sits 1 pixel
    // down and right of the second. X1 of 100.5 rounds to 100, putting handle 0 at 92.
    g.LineEndLeft = {int(platform::RoundHalfEven(line.X1)) - 8, int(platform::RoundHalfEven(line.X2)) + 1};
    g.LineEndTop = {int(platform::RoundHalfEven(line.Y1)) - 8, int(platform::RoundHalfEven(line.Y2)) + 1};
}

bool DragLineEnd(Line &line, GestureState &g, int k)
{
    // Any k other than 0 or 1 changes nothing and returns false.
    if (k < 0 || k > 1)
        return false;
    // The pointer and press point are relative to the handle, so their difference moves the handle
    // as far as the pointer moved.
    g.LineEndLeft[std::size_t(k)] += g.PointerX - g.PressX;
    g.LineEndTop[std::size_t(k)] += g.PointerY - g.PressY;
    // Both ends are rebuilt from the whole-pixel handles, so the undragged end is rounded too: an
    // X2 of 50.4 gives handle 51 and comes back as 50.
    line.X1 = float(g.LineEndLeft[0] + 8);
    line.Y1 = float(g.LineEndTop[0] + 8);
    line.X2 = float(g.LineEndLeft[1] - 1);
    line.Y2 = float(g.LineEndTop[1] - 1);
    return true;
}

void ReleaseLineEnds(Line &line, DesignerState &state)
{
    if (!state.Snapping())
        return;
    // Each end snaps separately, and its anchor is copied out before the second call overwrites
    // it.
    SnapToGrid(state, line.X1, line.Y1);
    line.X1 = float(state.AnchorX);
    line.Y1 = float(state.AnchorY);
    SnapToGrid(state, line.X2, line.Y2);
    line.X2 = float(state.AnchorX);
    line.Y2 = float(state.AnchorY);
}

} // namespace designer
