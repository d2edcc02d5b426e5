#include "designer/propertybar/Nudging.h"

#include "designer/propertybar/LayoutUnits.h"

#include <array>

namespace designer {

namespace {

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

void Show(LayoutOutcome &out, const Rect &r) { out.Shown = std::make_pair(double(r.Left), double(r.Top)); }

// One member of an area selection by the move rule: its own place only.
void MoveMember(Design &d, const GroupMember &m, Mover &move, LayoutOutcome &out, std::vector<bool> &squaresMoved)
{
    const int i = m.Index;
    auto note = [&](int kind, const Rect &shown) {
        out.Moved.emplace_back(kind, i);
        Show(out, shown);
    };
    switch (m.Array) {
    case GroupArray::nameing:
        if (d.nameing.HasSlot(i)) {
            move.Move(d.nameing[i].Place);
            note(KindField, d.nameing[i].Place);
        }
        break;
    case GroupArray::FieldShape:
        if (d.nameing.HasSlot(i)) {
            move.Move(d.nameing[i].Frame.Place);
            note(KindField, d.nameing[i].Frame.Place);
        }
        break;
    case GroupArray::notes:
        if (d.notes.HasSlot(i)) {
            move.Move(d.notes[i].Place);
            note(KindMemo, d.notes[i].Place);
        }
        break;
    case GroupArray::NoteShape:
        if (d.notes.HasSlot(i)) {
            move.Move(d.notes[i].Frame.Place);
            note(KindMemo, d.notes[i].Frame.Place);
        }
        break;
    case GroupArray::cbedit:
        if (d.cbedit.HasSlot(i)) {
            move.Move(d.cbedit[i].Place);
            note(KindCombo, d.cbedit[i].Place);
        }
        break;
    case GroupArray::ComboShape:
        if (d.cbedit.HasSlot(i)) {
            move.Move(d.cbedit[i].Frame.Place);
            note(KindCombo, d.cbedit[i].Frame.Place);
        }
        break;
    case GroupArray::Pixbox:
        if (d.Pixbox.HasSlot(i)) {
            move.Move(d.Pixbox[i].Place);
            note(KindPicture, d.Pixbox[i].Place);
        }
        break;
    case GroupArray::Checkbox:
        if (d.Checkbox.HasSlot(i)) {
            move.Move(d.Checkbox[i].Place);
            note(KindCheck, d.Checkbox[i].Place);
        }
        break;
    case GroupArray::Title:
        if (d.Title.HasSlot(i)) {
            move.Move(d.Title[i].Place);
            note(KindLabel, d.Title[i].Place);
        }
        break;
    case GroupArray::LineXY:
        // A line has no left or top edge: the boxes keep what they show.
        if (d.LineXY.HasSlot(i)) {
            move.Move(d.LineXY[i]);
            out.Moved.emplace_back(KindLine, i);
            out.ClearDrawing = true;
            out.Shown.reset();
        }
        break;
    case GroupArray::BOXes:
    case GroupArray::Boxedit:
        // The shape and its handle share one place: it moves once.
        if (d.BOXes.HasSlot(i)) {
            if (!squaresMoved[std::size_t(i)]) {
                squaresMoved[std::size_t(i)] = true;
                move.Move(d.BOXes[i].Place);
            }
            note(KindSquare, d.BOXes[i].Place);
        }
        break;
    case GroupArray::DivBox:
        if (d.DivBox.HasSlot(i)) {
            move.Move(d.DivBox[i].Place);
            note(KindScript, d.DivBox[i].Place);
        }
        break;
    case GroupArray::Command1:
        if (d.Command1.HasSlot(i)) {
            move.Move(d.Command1[i].Place);
            note(KindButton, d.Command1[i].Place);
        }
        break;
    }
}

template <typename T>
T *Selected(KindTable<T> &table, const DesignerState &state, int kind)
{
    const int i = state.SelectedIndex(kind);
    return table.HasSlot(i) ? &table[i] : nullptr;
}

} // namespace

NudgeZone NudgeZoneAt(double x, double y)
{
    for (const ZoneBox &z : Zones)
        if (z.xFrom < x && x < z.xTo && z.yFrom < y && y < z.yTo)
            return z.zone;
    return NudgeZone::None;
}

double NudgeStep(int button, int scaleUnit)
{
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
    const int n = kind >= 0 && kind < 100 ? state.SelectedIndex(kind) : 0;
    auto moved = [&](const Rect &shown) {
        out.Moved.emplace_back(kind, n);
        Show(out, shown);
    };
    switch (kind) {
    case KindField:
        if (FieldBox *f = Selected(d.nameing, state, kind)) {
            move.Move(f->Frame.Place);
            move.Seat(f->Place, f->Frame.Place, 3, 3);
            moved(f->Frame.Place);
        }
        break;
    case KindMemo:
        if (MemoBox *m = Selected(d.notes, state, kind)) {
            move.Move(m->Frame.Place);
            const InnerOffset o = MemoOffset(m->Frame.BorderStyle);
            move.Seat(m->Place, m->Frame.Place, o.Left, o.Top);
            moved(m->Frame.Place);
        }
        break;
    case KindCombo:
        if (ComboBox *c = Selected(d.cbedit, state, kind)) {
            move.Move(c->Frame.Place);
            const InnerOffset o = ComboOffset(c->Frame.BorderStyle);
            move.Seat(c->Place, c->Frame.Place, o.Left, o.Top);
            moved(c->Frame.Place);
        }
        break;
    case KindPicture:
        if (Picture *p = Selected(d.Pixbox, state, kind)) {
            move.Move(p->Place);
            moved(p->Place);
        }
        break;
    case KindCheck:
        if (CheckBox *c = Selected(d.Checkbox, state, kind)) {
            move.Move(c->Place);
            moved(c->Place);
        }
        break;
    case KindLabel:
        if (Label *l = Selected(d.Title, state, kind)) {
            move.Move(l->Place);
            moved(l->Place);
        }
        break;
    case KindLine:
        if (Line *l = Selected(d.LineXY, state, kind)) {
            move.Move(*l);
            out.Moved.emplace_back(kind, n);
            out.ClearDrawing = true;
            out.LineEnds = n;
        }
        break;
    case KindSquare:
        if (Square *s = Selected(d.BOXes, state, kind)) {
            move.Move(s->Place);
            moved(s->Place);
        }
        break;
    case KindScript:
        if (Script *s = Selected(d.DivBox, state, kind)) {
            move.Move(s->Place);
            moved(s->Place);
        }
        break;
    case KindButton:
        if (Button *b = Selected(d.Command1, state, kind)) {
            move.Move(b->Place);
            moved(b->Place);
        }
        break;
    case KindToolbarStrip: {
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
            Mover frameMove(frameOnly, DeltaOf(zone, step));
            frameMove.Move(*areaFrame);
            Show(out, *areaFrame);
        }
        std::vector<bool> squaresMoved(std::size_t(d.BOXes.Size()), false);
        for (const GroupMember &m : state.SelectionGroup)
            MoveMember(d, m, move, out, squaresMoved);
        break;
    }
    default: break;
    }
    return out;
}

} // namespace designer
