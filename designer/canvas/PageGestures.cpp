/*
 * Turns the page's pointer and arrow-key events into edits of the design's object tables. It
 * places an armed tool's object under the pointer, sizes it by a drag, and finishes squares and
 * lines. It also rubber-bands an area frame, collects and moves the group inside that frame, and
 * hit-tests lines. Each function reaches the selected object through Selected, so a selected index
 * with no slot ends in an empty BoxValues and no write. PageGesture carries the pointer, press
 * points and frame from one event to the next, and PlaceArmedObject stores its offset pointer back
 * into it for the later calls.
 */
#include "designer/canvas/PageGestures.h"

#include "controls/PixelDrawing.h"
#include "designer/canvas/CanvasModel.h"
#include "designer/canvas/Gestures.h"
#include "platform/Rounding.h"

#include <QImage>

#include <algorithm>
#include <utility>

namespace designer {

namespace {

int Whole(double v) { return int(platform::RoundHalfEven(v)); }

// The key codes NudgeByKey compares against: left, up, right and down.
int KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40;

// The selected element of a kind's table, when its slot exists.
template <typename T>
T *Selected(KindTable<T> &table, const DesignerState &state, int kind)
{
    const int i = state.SelectedIndex(kind);
    // A null result is how every caller learns that the selected index has no object; none of them
    // indexes the table without this check.
    return table.HasSlot(i) ? &table[i] : nullptr;
}

// The offset of a memo's box below its frame's top and of a combo's box
// inside its frame, by the frame's style.
int MemoTopOffset(const MemoBox &m) { return m.Frame.BorderStyle < 7 ? 1 : 3; }
// The memo switches to 3 from style 7 and the combo from style 6, so style 6 gives a combo offset
// of 3 but a memo offset of 1.
int ComboOffset(const ComboBox &c) { return c.Frame.BorderStyle < 6 ? 1 : 3; }

// Only the corner changes; width and height keep their values, and the doubles are narrowed to the
// Rect's floats.
void Put(Rect &r, double left, double top)
{
    r.Left = float(left);
    r.Top = float(top);
}

// Only two of the four values are set, so the width and height boxes stay as they are.
BoxValues Corner(double left, double top)
{
    BoxValues b;
    b.Left = left;
    b.Top = top;
    return b;
}

// FollowPointer also uses this to report a line's second end, which then appears in the width and
// height boxes.
BoxValues Size(double width, double height)
{
    BoxValues b;
    b.Width = width;
    b.Height = height;
    return b;
}

// The highest index worth visiting in a table: its count, within the table.
template <typename T>
int Last(const KindTable<T> &table)
{
    // Callers loop up to this index inclusively. For example, ObjectCount 5 with HighestIndex 3
    // visits 0 to 3.
    return std::min(table.ObjectCount, table.HighestIndex());
}

} // namespace

BoxValues PlaceArmedObject(Design &d, const DesignerState &state, PageGesture &g, bool &clearLayer)
{
    clearLayer = false;
    // The pointer itself, for squares and lines; the others sit 2 pixels off.
    int x = g.PointerX, y = g.PointerY;
    // Both points are snapped separately, so after snapping px need not equal x + 2.
    int px = g.PointerX + 2, py = g.PointerY + 2;
    if (state.Snapping()) {
        x = Snapped(state, x);
        y = Snapped(state, y);
        px = Snapped(state, px);
        py = Snapped(state, py);
    }
    // The offset point is written back, so later calls in the gesture start from where the object
    // was put. Squares and lines use x and y but still store the offset point.
    g.PointerX = px;
    g.PointerY = py;
    g.PlacingState = 1;
    switch (state.CurrentTool) {
    case ToolField:
        if (FieldBox *f = Selected(d.nameing, state, KindField)) {
            // The field's box sits 3 pixels right of and below its frame's corner.
            Put(f->Place, px + 3, py + 3);
            Put(f->Frame.Place, px, py);
            return Corner(px, py);
        }
        break;
    case ToolMemo:
        if (MemoBox *m = Selected(d.notes, state, KindMemo)) {
            Put(m->Place, px + 3, py + MemoTopOffset(*m));
            Put(m->Frame.Place, px, py);
            return Corner(px, py);
        }
        break;
    case ToolPicture:
        if (Picture *p = Selected(d.Pixbox, state, KindPicture)) {
            Put(p->Place, px, py);
            return Corner(px, py);
        }
        break;
    case ToolCombo:
        if (ComboBox *c = Selected(d.cbedit, state, KindCombo)) {
            const int off = ComboOffset(*c);
            Put(c->Place, px + off, py + off);
            Put(c->Frame.Place, px, py);
            return Corner(px, py);
        }
        break;
    case ToolSquare:
        if (Square *s = Selected(d.BOXes, state, KindSquare)) {
            Put(s->Place, x, y);
            return Corner(x, y);
        }
        break;
    case ToolLine:
        if (Line *l = Selected(d.LineXY, state, KindLine)) {
            l->Visible = true;
            l->X1 = float(x);
            l->Y1 = float(y);
            // Only the line tool asks the caller to clear its layer.
            clearLayer = true;
            return Corner(x, y);
        }
        break;
    case ToolButton:
        if (Button *b = Selected(d.Command1, state, KindButton)) {
            Put(b->Place, px, py);
            return Corner(px, py);
        }
        break;
    case ToolScript:
        if (Script *s = Selected(d.DivBox, state, KindScript)) {
            Put(s->Place, px, py);
            return Corner(px, py);
        }
        break;
    default: break;
    }
    // The pointer and PlacingState have already changed even when no object was placed.
    return {};
}

BoxValues FollowPointer(Design &d, const DesignerState &state, PageGesture &g, bool leftDown)
{
    switch (state.CurrentTool) {
    case ToolLabel:
    case ToolCheck: {
        if (state.Snapping()) {
            g.PointerX = Snapped(state, g.PointerX + 2);
            g.PointerY = Snapped(state, g.PointerY + 2);
        }
        Rect *place = nullptr;
        if (state.CurrentTool == ToolLabel) {
            if (Label *l = Selected(d.Title, state, KindLabel))
                place = &l->Place;
        } else if (CheckBox *c = Selected(d.Checkbox, state, KindCheck)) {
            place = &c->Place;
        }
        if (!place)
            return {};
        Put(*place, g.PointerX + 2, g.PointerY + 2);
        // With the left button held, a label drops the 2-pixel offset and sits on the pointer; a
        // check box keeps the offset.
        if (leftDown && state.CurrentTool == ToolLabel)
            Put(*place, g.PointerX, g.PointerY);
        return Corner(place->Left, place->Top);
    }
    case ToolLine: {
        Line *l = Selected(d.LineXY, state, KindLine);
        if (!l)
            return {};
        if (state.Snapping()) {
            g.PointerX = Snapped(state, g.PointerX);
            g.PointerY = Snapped(state, g.PointerY);
        }
        // When the first end is being dragged it is reported as Left and Top; the second end is
        // reported through Width and Height.
        if (g.LineEndFirst == 1) {
            l->X1 = float(g.PointerX);
            l->Y1 = float(g.PointerY);
            return Corner(l->X1, l->Y1);
        }
        l->X2 = float(g.PointerX);
        l->Y2 = float(g.PointerY);
        return Size(l->X2, l->Y2);
    }
    default: return {};
    }
}

BoxValues SizeArmedObject(Design &d, const DesignerState &state, const PageGesture &g)
{
    const int x = g.PointerX, y = g.PointerY;
    const bool snap = state.Snapping();
    // The lambda returns the grid value while snapping and the raw distance otherwise.
    auto snapped = [&](double v) { return snap ? double(Snapped(state, v)) : v; };
    switch (state.CurrentTool) {
    case ToolField: {
        FieldBox *f = Selected(d.nameing, state, KindField);
        // A field sizes only in width, and only once the pointer is more than 1 pixel right of the
        // frame's left; its height is never touched here.
        if (!f || !(x - f->Frame.Place.Left > 1 && x > 1))
            return {};
        Rect &frame = f->Frame.Place;
        frame.Width = float(x - frame.Left);
        if (snap)
            frame.Width = float(Snapped(state, frame.Width - 6));
        // With frame left 100 and pointer at 180 and no snapping, the frame is 80 wide and the box
        // 74. The 15-pixel floor leaves a box at least 9 wide.
        frame.Width = std::max(frame.Width, 15.0f);
        f->Place.Width = frame.Width - 6;
        return Size(frame.Width, frame.Height);
    }
    case ToolMemo: {
        MemoBox *m = Selected(d.notes, state, KindMemo);
        if (!m)
            return {};
        Rect &frame = m->Frame.Place;
        if (!(x - frame.Left > 1 && y - frame.Top > 1 && y > 1 && x > 10))
            return {};
        // A memo frame is at least 60 x 40. A drag of 30 x 20 gives a 60 x 40 frame and a 56 x 38
        // box.
        frame.Width = float(std::max(snapped(x - frame.Left), 60.0));
        frame.Height = float(std::max(snapped(y - frame.Top), 40.0));
        m->Place.Height = frame.Height - 2;
        m->Place.Width = frame.Width - 4;
        return Size(frame.Width, frame.Height);
    }
    case ToolPicture:
    case ToolButton: {
        Rect *r = nullptr;
        if (state.CurrentTool == ToolPicture) {
            if (Picture *p = Selected(d.Pixbox, state, KindPicture))
                r = &p->Place;
        } else if (Button *b = Selected(d.Command1, state, KindButton)) {
            r = &b->Place;
        }
        if (!r || !(x - r->Left > 1 && y - r->Top > 1 && y > 1 && x > 1))
            return {};
        // Pictures and buttons have no minimum size, beyond the drag having to pass 1 pixel in
        // both directions.
        r->Width = float(snapped(x - r->Left));
        r->Height = float(snapped(y - r->Top));
        return Size(r->Width, r->Height);
    }
    case ToolCombo: {
        ComboBox *c = Selected(d.cbedit, state, KindCombo);
        if (!c || !(x - c->Frame.Place.Left > 1 && x > 1))
            return {};
        Rect &frame = c->Frame.Place;
        frame.Width = float(snapped(x - frame.Left));
        // A 120-wide frame with offset 3 gives a box 114 wide.
        c->Place.Width = frame.Width - 2 * ComboOffset(*c);
        return Size(frame.Width, frame.Height);
    }
    case ToolSquare:
    case ToolScript: {
        Rect *r = nullptr;
        if (state.CurrentTool == ToolSquare) {
            if (Square *s = Selected(d.BOXes, state, KindSquare))
                r = &s->Place;
        } else if (Script *s = Selected(d.DivBox, state, KindScript)) {
            r = &s->Place;
        }
        if (!r)
            return {};
        DragSpanX(state, x, *r);
        DragSpanY(state, y, *r);
        // Only scripts snap their size during the drag; squares are snapped on release in
        // FinishSquare.
        if (state.CurrentTool == ToolScript && snap) {
            r->Width = float(Snapped(state, r->Width));
            r->Height = float(Snapped(state, r->Height));
        }
        return Size(r->Width, r->Height);
    }
    default: return {};
    }
}

void FinishSquare(Design &d, const DesignerState &state, const PageGesture &g)
{
    Square *s = Selected(d.BOXes, state, KindSquare);
    if (!s)
        return;
    Rect &r = s->Place;
    DragSpanX(state, g.PointerX, r);
    DragSpanY(state, g.PointerY, r);
    if (state.Snapping()) {
        r.Width = float(Snapped(state, r.Width));
        r.Height = float(Snapped(state, r.Height));
    }
    s->Visible = true;
    // Only when both sides are below 2 does the square become 10 x 10. A 1 x 30 square stays as it
    // is.
    if (r.Width < 2 && r.Height < 2) {
        r.Width = 10;
        r.Height = 10;
    }
}

void FinishLine(Line &l)
{
    // On equal X the ends keep their order, and each end keeps its own Y.
    if (l.X1 > l.X2) {
        std::swap(l.X1, l.X2);
        std::swap(l.Y1, l.Y2);
    }
}

bool InsideFrame(const Rect &f, int scaleUnit, double x, double y)
{
    // The margin is 2 pixels converted into the scale unit, so the frame's inner band of that
    // width counts as outside.
    const double m = PixelsInUnit(2, scaleUnit);
    return f.Left + m < x && x < f.Left + f.Width - m && f.Top + m < y && y < f.Top + f.Height - m;
}

void RubberBand(const DesignerState &state, PageGesture &g)
{
    // The band has no minimum size here; CollectGroup enforces 10 x 10 when the area is released.
    DragSpanX(state, g.PointerX, g.Frame);
    DragSpanY(state, g.PointerY, g.Frame);
    if (state.Snapping()) {
        g.Frame.Width = float(Snapped(state, g.Frame.Width));
        g.Frame.Height = float(Snapped(state, g.Frame.Height));
    }
}

namespace {

// Holds references to CollectGroup's frame and result, so it lives only inside that call.
struct Collector {
    const Rect &frame;
    std::vector<GroupMember> &group;

    bool Inside(double x, double y) const
    {
        // The test is strict and has no margin, unlike InsideFrame.
        return frame.Left < x && x < frame.Left + frame.Width && frame.Top < y && y < frame.Top + frame.Height;
    }

    // Each visible object of the table whose corner is inside appends its
    // members.
    template <typename T>
    void Take(const KindTable<T> &table, std::initializer_list<GroupArray> members)
    {
        for (int i = 0; i <= Last(table); ++i) {
            const T &o = table[i];
            if (o.Visible && Inside(o.Place.Left, o.Place.Top))
                for (GroupArray a : members)
                    group.push_back(GroupMember{a, i});
        }
    }
};

} // namespace

std::vector<GroupMember> CollectGroup(const Design &d, Rect &frame)
{
    // The caller's own frame is enlarged, so the caller sees the 10 x 10 minimum.
    frame.Width = std::max(frame.Width, 10.0f);
    frame.Height = std::max(frame.Height, 10.0f);
    std::vector<GroupMember> group;
    Collector c{frame, group};
    // A line is tested by its first end and adds a single member.
    for (int i = 0; i <= Last(d.LineXY); ++i) {
        const Line &l = d.LineXY[i];
        if (l.Visible && c.Inside(l.X1, l.Y1))
            group.push_back(GroupMember{GroupArray::LineXY, i});
    }
    c.Take(d.Title, {GroupArray::Title});
    // A square adds two members that MemberRect maps to one place; MoveGroup moves that place only
    // once.
    c.Take(d.BOXes, {GroupArray::BOXes, GroupArray::Boxedit});
    c.Take(d.Pixbox, {GroupArray::Pixbox});
    c.Take(d.nameing, {GroupArray::FieldShape, GroupArray::nameing});
    c.Take(d.notes, {GroupArray::NoteShape, GroupArray::notes});
    c.Take(d.Checkbox, {GroupArray::Checkbox});
    c.Take(d.cbedit, {GroupArray::ComboShape, GroupArray::cbedit});
    c.Take(d.Command1, {GroupArray::Command1});
    c.Take(d.DivBox, {GroupArray::DivBox});
    return group;
}

namespace {

// The place a member of the selection moves: its box, its frame or its
// square; null for a line and for a slot the design does not have.
Rect *MemberRect(Design &d, const GroupMember &m)
{
    const int i = m.Index;
    switch (m.Array) {
    case GroupArray::nameing: return d.nameing.HasSlot(i) ? &d.nameing[i].Place : nullptr;
    case GroupArray::FieldShape: return d.nameing.HasSlot(i) ? &d.nameing[i].Frame.Place : nullptr;
    case GroupArray::notes: return d.notes.HasSlot(i) ? &d.notes[i].Place : nullptr;
    case GroupArray::NoteShape: return d.notes.HasSlot(i) ? &d.notes[i].Frame.Place : nullptr;
    case GroupArray::cbedit: return d.cbedit.HasSlot(i) ? &d.cbedit[i].Place : nullptr;
    case GroupArray::ComboShape: return d.cbedit.HasSlot(i) ? &d.cbedit[i].Frame.Place : nullptr;
    // Shape and handle both resolve to the square's single Place.
    case GroupArray::BOXes:
    case GroupArray::Boxedit: return d.BOXes.HasSlot(i) ? &d.BOXes[i].Place : nullptr;
    case GroupArray::Pixbox: return d.Pixbox.HasSlot(i) ? &d.Pixbox[i].Place : nullptr;
    case GroupArray::Checkbox: return d.Checkbox.HasSlot(i) ? &d.Checkbox[i].Place : nullptr;
    case GroupArray::Title: return d.Title.HasSlot(i) ? &d.Title[i].Place : nullptr;
    case GroupArray::DivBox: return d.DivBox.HasSlot(i) ? &d.DivBox[i].Place : nullptr;
    case GroupArray::Command1: return d.Command1.HasSlot(i) ? &d.Command1[i].Place : nullptr;
    // Lines have no Rect; MoveGroup moves them by their ends before it calls this.
    case GroupArray::LineXY: return nullptr;
    }
    return nullptr;
}

} // namespace

void MoveGroup(Design &d, const std::vector<GroupMember> &group, double dx, double dy)
{
    // Indexing this vector is reached only after HasSlot succeeds for the same index.
    std::vector<bool> squareMoved(std::size_t(d.BOXes.Size()), false);
    for (const GroupMember &m : group) {
        if (m.Array == GroupArray::LineXY) {
            if (d.LineXY.HasSlot(m.Index)) {
                Line &l = d.LineXY[m.Index];
                l.X1 = float(l.X1 + dx);
                l.X2 = float(l.X2 + dx);
                l.Y1 = float(l.Y1 + dy);
                l.Y2 = float(l.Y2 + dy);
            }
            continue;
        }
        // A square's shape and handle share one place.
        if (m.Array == GroupArray::BOXes || m.Array == GroupArray::Boxedit) {
            // The second of a square's two members, or any later duplicate, is skipped, so dx and
            // dy are applied once per square.
            if (!d.BOXes.HasSlot(m.Index) || squareMoved[std::size_t(m.Index)])
                continue;
            squareMoved[std::size_t(m.Index)] = true;
        }
        if (Rect *r = MemberRect(d, m)) {
            r->Left = float(r->Left + dx);
            r->Top = float(r->Top + dy);
        }
    }
}

bool DragFrame(Design &d, const DesignerState &state, PageGesture &g, int grip, double x, double y)
{
    Rect &f = g.Frame;
    const bool area = state.SelectedKind == KindArea;
    // A negative x or y resizes to 20 pixels in the scale unit instead.
    const double least = PixelsInUnit(20, state.ScaleUnit);
    switch (grip) {
    // Grip 8 sets both sides, 9 the width and 7 the height, and each applies only while an area is
    // selected. x and y become the new width and height directly.
    case 8:
        if (!area)
            return false;
        f.Width = float(x < 0 ? least : x);
        f.Height = float(y < 0 ? least : y);
        return true;
    case 9:
        if (!area)
            return false;
        f.Width = float(x < 0 ? least : x);
        return true;
    case 7:
        if (!area)
            return false;
        f.Height = float(y < 0 ? least : y);
        return true;
    case 15: {
        // A press at (5, 5) on the frame with the pointer now at (12, 9) moves the frame and its
        // group by (7, 4).
        const double dx = Whole(x) - g.FramePressX, dy = Whole(y) - g.FramePressY;
        f.Left = float(f.Left + dx);
        f.Top = float(f.Top + dy);
        MoveGroup(d, state.SelectionGroup, dx, dy);
        return true;
    }
    default: return false;
    }
}

bool LineCoversPixel(const Line &l, int x, int y)
{
    // The line drawn the way the page draws it, into a picture of the one
    // pixel asked about.
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::white);
    // The line is shifted so that (x, y) falls on the image's only pixel; the rest of the line
    // falls outside the image.
    controls::Line(pixel, Whole(l.X1) - x, Whole(l.Y1) - y, Whole(l.X2) - x, Whole(l.Y2) - y, Qt::black);
    // The pixel counts as covered only if the drawing turned it black.
    return pixel.pixel(0, 0) == qRgb(0, 0, 0);
}

int LineAt(const Design &d, int x, int y)
{
    // The loop starts at 1, so slot 0 is never hit and 0 can mean that no line was found.
    for (int i = 1; i <= Last(d.LineXY); ++i) {
        const Line &l = d.LineXY[i];
        if (!l.Visible)
            continue;
        // Only a line whose box holds the point can cover it.
        if (x < std::min(Whole(l.X1), Whole(l.X2)) || x > std::max(Whole(l.X1), Whole(l.X2)) ||
            y < std::min(Whole(l.Y1), Whole(l.Y2)) || y > std::max(Whole(l.Y1), Whole(l.Y2)))
            continue;
        // The box test above lets only lines near the point reach this drawing test.
        if (LineCoversPixel(l, x, y))
            return i;
    }
    return 0;
}

KeyNudge NudgeByKey(Design &d, const DesignerState &state, int key, double pageWidth, double pageHeight)
{
    KeyNudge out;
    out.Kind = state.SelectedKind;
    // Only a kind from 0 to 99 is used to read an index; any other kind reads the index of kind 0.
    out.Index = state.SelectedIndex(out.Kind < 100 && out.Kind >= 0 ? out.Kind : 0);
    if (out.Kind == KindLine) {
        Line *l = Selected(d.LineXY, state, KindLine);
        if (!l)
            return out;
        const LineEnds before = EndsOf(*l);
        // The page bounds are checked on the first end only, so the second end can leave the page.
        if (key == KeyLeft && l->X1 > 0) {
            l->X1 -= 1;
            l->X2 -= 1;
        } else if (key == KeyRight && l->X1 < pageWidth) {
            l->X1 += 1;
            l->X2 += 1;
        } else if (key == KeyUp && l->Y1 > 0) {
            l->Y1 -= 1;
            l->Y2 -= 1;
        } else if (key == KeyDown && l->Y1 < pageHeight) {
            l->Y1 += 1;
            l->Y2 += 1;
        }
        // Handled stays false for a line, and only Moved reports the change.
        out.Moved = EndsOf(*l) != before;
        return out;
    }
    Rect *r = nullptr;
    // Scripts and any other kinds leave r null, so they are not moved and the key is not used.
    switch (out.Kind) {
    case KindField:
        if (FieldBox *f = Selected(d.nameing, state, KindField))
            r = &f->Place;
        break;
    case KindMemo:
        if (MemoBox *m = Selected(d.notes, state, KindMemo))
            r = &m->Place;
        break;
    case KindCombo:
        if (ComboBox *c = Selected(d.cbedit, state, KindCombo))
            r = &c->Place;
        break;
    case KindPicture:
        if (Picture *p = Selected(d.Pixbox, state, KindPicture))
            r = &p->Place;
        break;
    case KindCheck:
        if (CheckBox *c = Selected(d.Checkbox, state, KindCheck))
            r = &c->Place;
        break;
    case KindLabel:
        if (Label *l = Selected(d.Title, state, KindLabel))
            r = &l->Place;
        break;
    case KindSquare:
        if (Square *s = Selected(d.BOXes, state, KindSquare))
            r = &s->Place;
        break;
    case KindButton:
        if (Button *b = Selected(d.Command1, state, KindButton))
            r = &b->Place;
        break;
    default: break;
    }
    if (!r)
        return out;
    const Rect before = *r;
    // An object at the page's edge stays put, which leaves Moved false.
    if (key == KeyLeft && r->Left > 0)
        r->Left -= 1;
    else if (key == KeyRight && r->Left < pageWidth)
        r->Left += 1;
    else if (key == KeyUp && r->Top > 0)
        r->Top -= 1;
    else if (key == KeyDown && r->Top < pageHeight)
        r->Top += 1;
    // The companion follows the object's new place.
    if (out.Kind == KindField) {
        // The index is the one Selected just found a slot for, so a non-null r means this slot
        // exists. The frame goes back 3 pixels up and left, undoing the placing offset.
        FieldBox &f = d.nameing[out.Index];
        Put(f.Frame.Place, r->Left - 3, r->Top - 3);
    } else if (out.Kind == KindMemo) {
        MemoBox &m = d.notes[out.Index];
        Put(m.Frame.Place, r->Left - 3, r->Top - MemoTopOffset(m));
    } else if (out.Kind == KindCombo) {
        ComboBox &c = d.cbedit[out.Index];
        Put(c.Frame.Place, r->Left - ComboOffset(c), r->Top - ComboOffset(c));
    }
    out.Boxes = Corner(r->Left, r->Top);
    out.Handled = true;
    // The comparison covers the whole Rect, but only the corner can have changed.
    out.Moved = !(*r == before);
    return out;
}

} // namespace designer
