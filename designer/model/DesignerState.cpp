/*
 * Snaps pointer positions to the designer's grid and turns a drag from an anchor point into an
 * edge and a length. The results are clamped to or wrapped into 16-bit values. SnapToGrid stores
 * the anchor in DesignerState, and DragSpanX and DragSpanY later measure against that anchor. The
 * last two functions map each selection array to its name and to the kind of object its elements
 * belong to.
 */
#include "designer/model/DesignerState.h"

#include "platform/Rounding.h"

#include <algorithm>

namespace designer {

namespace {

// Example: with step 8, v 12 gives 1.5, which rounds half-even to 2, so the result is 16. v 20
// gives 2.5, which also rounds to 2, so it too gives 16. The second rounding handles fractional
// steps.
int SnappedTo(double v, double step)
{
    const double snapped = step * platform::RoundHalfEven(v / step);
    return int(std::clamp(platform::RoundHalfEven(snapped), -32768.0, 32767.0));
}

} // namespace

void SnapToGrid(DesignerState &state, double x, double y)
{
    // Written as a negation so that a NaN step also leaves the anchor alone.
    if (!(state.GridStep > 0))
        return;
    state.AnchorX = SnappedTo(x, state.GridStep);
    state.AnchorY = SnappedTo(y, state.GridStep);
}

int Snapped(const DesignerState &state, double v)
{
    if (!(state.GridStep > 0))
        return int(std::clamp(platform::RoundHalfEven(v), -32768.0, 32767.0));
    return SnappedTo(v, state.GridStep);
}

// Example: with anchor 100 and left 50, v 130 gives {50, 30} and v 70 gives {70, 30}. The width is
// cut to 16 bits.
Span DragSpan(int anchor, int v, int left)
{
    if (v > anchor)
        return Span{left, qint16(v - anchor)};
    return Span{v, qint16(anchor - v)};
}

namespace {

// Passes 0 as left and writes left only when the pointer is at or before the anchor. A drag past
// the anchor therefore keeps the place's own edge. Example: anchor 100 and x 130 set Width to 30
// and leave Left as it was.
void Spread(int anchor, int v, float &left, float &width)
{
    const Span s = DragSpan(anchor, v, 0);
    if (v <= anchor)
        left = float(s.Left);
    width = float(s.Width);
}

} // namespace

void DragSpanX(const DesignerState &state, int x, Rect &place) { Spread(state.AnchorX, x, place.Left, place.Width); }

void DragSpanY(const DesignerState &state, int y, Rect &place) { Spread(state.AnchorY, y, place.Top, place.Height); }

QString GroupArrayName(GroupArray array)
{
    switch (array) {
    case GroupArray::nameing: return QStringLiteral("nameing");
    case GroupArray::FieldShape: return QStringLiteral("FieldShape");
    case GroupArray::notes: return QStringLiteral("notes");
    case GroupArray::NoteShape: return QStringLiteral("NoteShape");
    case GroupArray::cbedit: return QStringLiteral("cbedit");
    case GroupArray::ComboShape: return QStringLiteral("ComboShape");
    case GroupArray::Pixbox: return QStringLiteral("Pixbox");
    case GroupArray::Checkbox: return QStringLiteral("Checkbox");
    case GroupArray::Title: return QStringLiteral("Title");
    case GroupArray::LineXY: return QStringLiteral("LineXY");
    case GroupArray::BOXes: return QStringLiteral("BOXes");
    case GroupArray::Boxedit: return QStringLiteral("Boxedit");
    case GroupArray::DivBox: return QStringLiteral("DivBox");
    case GroupArray::Command1: return QStringLiteral("Command1");
    }
    return QString();
}

// Frames and square handles report the kind of the object they surround.
int MemberKind(GroupArray array)
{
    switch (array) {
    case GroupArray::nameing:
    case GroupArray::FieldShape: return KindField;
    case GroupArray::notes:
    case GroupArray::NoteShape: return KindMemo;
    case GroupArray::cbedit:
    case GroupArray::ComboShape: return KindCombo;
    case GroupArray::Pixbox: return KindPicture;
    case GroupArray::Checkbox: return KindCheck;
    case GroupArray::Title: return KindLabel;
    case GroupArray::LineXY: return KindLine;
    case GroupArray::BOXes:
    case GroupArray::Boxedit: return KindSquare;
    case GroupArray::DivBox: return KindScript;
    case GroupArray::Command1: return KindButton;
    }
    return KindNone;
}

} // namespace designer
