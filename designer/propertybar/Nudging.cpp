/*
 * Moves the selection one nudge step for the property bar's nudge pad. NudgeZoneAt maps the
 * pressed point to an arrow, NudgeStep turns the button and scale unit into a step in page pixels,
 * and Nudge shifts the selected object or the area selection by that step. Every write goes
 * through a Mover, which sets LayoutOutcome::Changed only when a stored value really differs. The
 * outcome also lists what moved and the left and top to display.
 */
#include "designer/propertybar/Nudging.h"

#include "designer/propertybar/LayoutUnits.h"
#include "designer/propertybar/MemberPlaces.h"

#include <array>

namespace designer {

namespace {

// A rectangle of the pad in twips, open on all sides, with the arrow it stands for.
struct ZoneBox {
    NudgeZone zone;
    double xFrom, xTo, yFrom, yTo; // strict bounds
};

// Tested in this order; the first that holds decides.
constexpr std::array<ZoneBox, 8> Zones{{
    {NudgeZone::Left, 0, 300, 299, 510},
    {NudgeZone::UpLeft, 0, 299, 0, 299},
    {NudgeZone::Up, 299, 510, 0, 300},
    {NudgeZone::UpRight, 509, 810, 0, 300},
    {NudgeZone::Right, 509, 810, 299, 510},
    {NudgeZone::DownRight, 509, 810, 509, 810},
    {NudgeZone::Down, 299, 510, 509, 810},
    {NudgeZone::DownLeft, 0, 300, 509, 810},
}};

struct Delta {
    double dx = 0, dy = 0;
};

// Screen y grows downward, so Up has a negative dy. Each diagonal moves a full step on both axes.
Delta DeltaOf(NudgeZone zone, double step)
{
    switch (zone) {
    case NudgeZone::Left: return {-step, 0};
    case NudgeZone::UpLeft: return {-step, -step};
    case NudgeZone::Up: return {0, -step};
    case NudgeZone::UpRight: return {step, -step};
    case NudgeZone::Right: return {step, 0};
    case NudgeZone::DownRight: return {step, step};
    case NudgeZone::Down: return {0, step};
    case NudgeZone::DownLeft: return {-step, step};
    case NudgeZone::None: break;
    }
    return {};
}

class Mover {
public:
    Mover(LayoutOutcome &out, Delta delta) : m_out(out), m_delta(delta) {}
    void Set(float &target, double value)
    {
        // The comparison is made after the cast to float, so a step too small to change the stored
        // float leaves Changed false.
        if (target != float(value)) {
            target = float(value);
            m_out.Changed = true;
        }
    }
    void Move(float &left, float &top)
    {
        Set(left, left + m_delta.dx);
        Set(top, top + m_delta.dy);
    }
    // A line moves both of its ends by the same delta.
    void Move(Rect &r) { Move(r.Left, r.Top); }
    void Move(Line &l)
    {
        Move(l.X1, l.Y1);
        Move(l.X2, l.Y2);
    }
    // The inner box put back at its offset inside the frame.
    void Seat(Rect &inner, const Rect &frame, int dx, int dy)
    {
        Set(inner.Left, frame.Left + dx);
        Set(inner.Top, frame.Top + dy);
    }

private:
    LayoutOutcome &m_out;
    Delta m_delta;
};

// Shown is overwritten on each call, so in an area selection the last member moved decides what
// shows.
void Show(LayoutOutcome &out, const Rect &r) { out.Shown = std::make_pair(double(r.Left), double(r.Top)); }

// One member of an area selection by the move rule: its own place only.
void MoveMember(Design &d, const GroupMember &m, Mover &move, LayoutOutcome &out, std::vector<bool> &squaresMoved)
{
    const int i = m.Index;
    if (m.Array == GroupArray::LineXY) {
        // A line has no left or top edge: the boxes keep what they show.
        if (d.LineXY.HasSlot(i)) {
            move.Move(d.LineXY[i]);
            out.Moved.emplace_back(KindLine, i);
            out.ClearDrawing = true;
            // Resetting also drops a place an earlier member of the group recorded, unless a later
            // member sets one again.
            out.Shown.reset();
        }
        return;
    }
    Rect *place = MemberPlace(d, m);
    if (!place)
        return;
    const int kind = MemberKind(m.Array);
    // The shape and its handle share one place: it moves once.
    if (kind != KindSquare || !squaresMoved[std::size_t(i)])
        move.Move(*place);
    if (kind == KindSquare)
        squaresMoved[std::size_t(i)] = true;
    // Every member is listed in Moved, so a square reached through both its entries is listed
    // twice though it moved once.
    out.Moved.emplace_back(kind, i);
    Show(out, *place);
}

} // namespace

NudgeZone NudgeZoneAt(double x, double y)
{
    // The boxes overlap by one twip, so the order decides; (299.5, 299.5) lies in both Left and Up
    // and gives Left. The bounds are strict, so (300, 400) lies in no box and gives None.
    for (const ZoneBox &z : Zones)
        if (z.xFrom < x && x < z.xTo && z.yFrom < y && y < z.yTo)
            return z.zone;
    return NudgeZone::None;
}

double NudgeStep(int button, int scaleUnit)
{
    // Steps are not rounded: 1 mm at 96 pixels per inch is about 3.78 pixels, and the right button
    // gives 37.8.
    if (button == 1)
        return PixelsPerUnit(scaleUnit);
    if (button == 2)
        return 10 * PixelsPerUnit(scaleUnit);
    return 0;
}

LayoutOutcome Nudge(Design &d, const DesignerState &state, NudgeZone zone, double step, Rect *areaFrame)
{
    LayoutOutcome out;
    Mover move(out, DeltaOf(zone, step));
    const int kind = state.SelectedKind;
    // Kinds outside 0 to 99 get index 0 instead of asking the state.
    const int n = kind >= 0 && kind < 100 ? state.SelectedIndex(kind) : 0;
    auto moved = [&](const Rect &shown) {
        out.Moved.emplace_back(kind, n);
        Show(out, shown);
    };
    switch (kind) {
    case KindField:
        if (FieldBox *f = SelectedObject(d.nameing, state, kind)) {
            move.Move(f->Frame.Place);
            // A field's inner box is always reseated 3 by 3 inside its frame; memos and combos
            // take their offset from the frame's border style.
            move.Seat(f->Place, f->Frame.Place, 3, 3);
            moved(f->Frame.Place);
        }
        break;
    case KindMemo:
        if (MemoBox *m = SelectedObject(d.notes, state, kind)) {
            move.Move(m->Frame.Place);
            const InnerOffset o = MemoOffset(m->Frame.BorderStyle);
            move.Seat(m->Place, m->Frame.Place, o.Left, o.Top);
            moved(m->Frame.Place);
        }
        break;
    case KindCombo:
        if (ComboBox *c = SelectedObject(d.cbedit, state, kind)) {
            move.Move(c->Frame.Place);
            const InnerOffset o = ComboOffset(c->Frame.BorderStyle);
            move.Seat(c->Place, c->Frame.Place, o.Left, o.Top);
            moved(c->Frame.Place);
        }
        break;
    case KindLine:
        // A line has no left and top, so Shown stays empty and LineEnds names the line instead.
        if (Line *l = SelectedObject(d.LineXY, state, kind)) {
            move.Move(*l);
            out.Moved.emplace_back(kind, n);
            out.ClearDrawing = true;
            out.LineEnds = n;
        }
        break;
    case KindToolbarStrip: {
        // The strip is one object on the form, so it moves with no selected index or slot check.
        // StripMoved flags it rather than Moved.
        NavigationStrip &s = d.Form.Strip;
        move.Move(s.Left, s.Top);
        out.StripMoved = true;
        out.Shown = std::make_pair(double(s.Left), double(s.Top));
        break;
    }
    case KindArea: {
        if (areaFrame) {
            // The frame is no part of the design: moving it changes nothing
            // the design file keeps.
            LayoutOutcome frameOnly;
            // frameOnly takes the frame's Changed flag, so moving the frame alone leaves
            // out.Changed false.
            Mover frameMove(frameOnly, DeltaOf(zone, step));
            frameMove.Move(*areaFrame);
            // Shown starts at the frame's corner; any member moved after it overwrites it.
            Show(out, *areaFrame);
        }
        // One flag per square slot, made fresh on each nudge, so a square reached through both of
        // its group entries moves once.
        std::vector<bool> squaresMoved(std::size_t(d.BOXes.Size()), false);
        for (const GroupMember &m : state.SelectionGroup)
            MoveMember(d, m, move, out, squaresMoved);
        break;
    }
    default: {
        GroupArray array;
        // Templates and kinds with no own-place array move nothing, and the outcome stays empty.
        const bool object = OwnPlaceArray(kind, array) && !IsTemplateSlot(kind, n);
        if (Rect *place = object ? MemberPlace(d, GroupMember{array, n}) : nullptr) {
            move.Move(*place);
            moved(*place);
        }
        break;
    }
    }
    return out;
}

} // namespace designer
