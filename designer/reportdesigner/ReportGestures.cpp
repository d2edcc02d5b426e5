// The report page's mouse: the tools that place shapes and lines, the
// line hit test, the area frame, and the drags of labels, placeholders,
// shape handles and line ends.
#include "designer/reportdesigner/ReportWindow.h"

#include "controls/DepthScroll.h"
#include "designer/canvas/CanvasModel.h"
#include "designer/reportdesigner/ReportObjects.h"
#include "designer/reportlayouts/ReportPage.h"
#include "platform/Rounding.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>

namespace designer::reportdesigner {

namespace {

// Side in page pixels of each square line-end handle; HitAt tests a LineEndSize by LineEndSize
// square at each entry of m_linendPos.
constexpr int LineEndSize = 7;
// Offsets between a line's ends and its handles' corners: the start handle sits 8 pixels up and
// left of (X1, Y1) and the end handle 1 pixel down and right of (X2, Y2). For example, a start at
// (100, 50) puts its handle's corner at (92, 42), and Linend_MouseMove adds the 8 back to recover
// the end.
constexpr int LineEndBefore = 8;
constexpr int LineEndAfter = 1;
// Picture1_MouseMove compares the drawing-layer pixel under the pointer with this exact value to
// show the up-arrow pointer over a drawn line.
constexpr QRgb LineLayerRed = 0xFFFF0000;
// A page press at most this many pixels from a visible line's segment selects that line.
constexpr double LineHitDistance = 1.0;

// Rounds through platform::RoundHalfEven and converts to int; every grab offset, anchor and handle
// position goes through it.
int Whole(double v) { return int(platform::RoundHalfEven(v)); }

// The distance from p to the segment a-b.
double SegmentDistance(QPointF p, QPointF a, QPointF b)
{
    // Projects p onto the line through a and b and clamps the parameter to [0, 1], so points
    // beyond an end measure to that end. For a=(0,0), b=(10,0), p=(15,3): t=1.5 clamps to 1,
    // nearest is (10,0), distance is hypot(5,3) ≈ 5.83. A zero-length segment gives t=0, the
    // distance to a.
    const QPointF d = b - a;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    double t = length2 > 0 ? ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF nearest = a + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// A rubber band between the anchor and the pointer.
void SpanBetween(int anchor, int v, float &start, float &extent)
{
    // The start is the smaller coordinate and the extent the gap, so dragging left or up still
    // gives a positive size. For example, anchor 100 and pointer 60 give start 60 and extent 40.
    start = float(std::min(anchor, v));
    extent = float(std::abs(v - anchor));
}

// PointerDefault, PointerArrow and any code not listed fall to the arrow cursor; PointerCustom
// shows a cross.
Qt::CursorShape CursorFor(int code)
{
    switch (code) {
    case PointerVertical: return Qt::SizeVerCursor;
    case PointerDiagonal: return Qt::SizeFDiagCursor;
    case PointerHorizontal: return Qt::SizeHorCursor;
    case PointerUpArrow: return Qt::UpArrowCursor;
    case PointerSizeAll: return Qt::SizeAllCursor;
    case PointerCustom: return Qt::CrossCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

// The lock is the check state of the LockContls action. The moves of labels, placeholders and
// handles return at once while it is set, and a page press then skips the line hit test.
bool ReportWindow::Locked() const { return Action(QStringLiteral("LockContls"))->isChecked(); }

void ReportWindow::En(bool enabled)
{
    // Passes the current report to the free designer::En.
    designer::En(report(), enabled);
}

void ReportWindow::HideLineEnds()
{
    // Clearing the flag also stops HitAt from testing the handles; ApplyOverlays is then called so
    // the page's overlays follow the flag.
    m_linendShown = false;
    ApplyOverlays();
}

void ReportWindow::SetPagePointer(int code)
{
    // The code is kept because PageEvent and Picture1_MouseMove compare it; PointerSizeAll there
    // means the area frame is being moved.
    m_pagePointer = code;
    m_page->setCursor(CursorFor(code));
}

int &ReportWindow::ObjectPointer(Target kind, int index)
{
    // For a kind without its own vector, or a negative index, a shared static is reset to 0 and
    // returned, so anything written through it is lost at the next call.
    static int none = 0;
    std::vector<int> *codes = kind == Target::Label     ? &m_labelPointer
                              : kind == Target::Picture ? &m_picturePointer
                              : kind == Target::Handle  ? &m_handlePointer
                                                        : nullptr;
    if (!codes || index < 0)
        return none = 0;
    // The vector grows on demand. New label and placeholder slots start at PointerDefault, but new
    // handle slots start at PointerCustom, so a handle drags only after a hover has set its zone.
    // For example, index 3 in a vector of size 1 grows it to 4.
    if (index >= int(codes->size()))
        codes->resize(std::size_t(index) + 1, kind == Target::Handle ? PointerCustom : PointerDefault);
    return (*codes)[std::size_t(index)];
}

void ReportWindow::ShowBox(int box, double pixels)
{
    // Boxes are numbered from 1: 1 left, 2 top, 3 width, 4 height, held in m_t[0..3]. The text
    // goes through PositionText with the state's ScaleUnit.
    m_t[std::size_t(box - 1)]->setText(PositionText(pixels, m_s.state.ScaleUnit));
}

void ReportWindow::ShowPlace(const Rect &place)
{
    // Fills all four position boxes from a place in the fixed order left, top, width, height.
    ShowBox(1, place.Left);
    ShowBox(2, place.Top);
    ShowBox(3, place.Width);
    ShowBox(4, place.Height);
}

// What lies under a page point: the line-end handles, then labels,
// placeholders and shape handles that take the mouse, topmost first.
ReportWindow::Hit ReportWindow::HitAt(QPointF p) const
{
    const Report &r = report();
    // The test is half-open, and a width or height below 1 counts as 1, so an object of zero size
    // still catches the point at its corner.
    const auto in = [&p](const Rect &place) {
        return p.x() >= place.Left && p.x() < place.Left + std::max(1.0f, place.Width) && p.y() >= place.Top &&
               p.y() < place.Top + std::max(1.0f, place.Height);
    };
    // The end handle (index 1) is tested before the start handle. Every hit's Origin is the
    // object's top-left corner, which PageEvent subtracts to give object-local coordinates.
    if (m_linendShown)
        for (int i = 1; i >= 0; --i) {
            const QPoint at = m_linendPos[std::size_t(i)];
            if (in(Rect{float(at.x()), float(at.y()), LineEndSize, LineEndSize}))
                return {Target::Linend, i, QPointF(at)};
        }
    // Each array is scanned from its last index down. Labels win over placeholders, and
    // placeholders over shape handles. Labels and placeholders must be Visible and Enabled;
    // handles must be Visible and HandleEnabled.
    for (int i = int(r.FLabel.size()) - 1; i >= 0; --i) {
        const ReportLabel &l = r.FLabel[std::size_t(i)];
        if (l.Visible && l.Enabled && in(l.Place))
            return {Target::Label, i, QPointF(l.Place.Left, l.Place.Top)};
    }
    for (int i = int(r.Image3.size()) - 1; i >= 0; --i) {
        const ReportPicture &pic = r.Image3[std::size_t(i)];
        if (pic.Visible && pic.Enabled && in(pic.Place))
            return {Target::Picture, i, QPointF(pic.Place.Left, pic.Place.Top)};
    }
    for (int i = int(r.FieldShape.size()) - 1; i >= 0; --i) {
        const ReportShape &s = r.FieldShape[std::size_t(i)];
        if (s.Visible && s.HandleEnabled && in(s.Place))
            return {Target::Handle, i, QPointF(s.Place.Left, s.Place.Top)};
    }
    // An empty Hit; a press on it reaches Picture1_MouseDown through the default branch of the
    // press switch.
    return {};
}

bool ReportWindow::PageEvent(QEvent *event)
{
    // Non-mouse events return false so they continue to the page widget; every mouse event is
    // consumed and answered true.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF p = mouse->position();
    const QPointF frameCorner(m_frame.Left, m_frame.Top);

    // A double-click opens the list under a label or the shape dialog of a handle. On any other
    // point it is consumed and does nothing.
    if (type == QEvent::MouseButtonDblClick) {
        const Hit hit = HitAt(p);
        if (hit.Kind == Target::Label)
            FLabel_DblClick(hit.Index);
        else if (hit.Kind == Target::Handle)
            shapebutton_DblClick(hit.Index);
        return true;
    }
    if (type == QEvent::MouseButtonPress) {
        Hit hit = HitAt(p);
        // While the area frame is shown, objects under the frame do not take presses. A press on
        // the frame with a resize code from the last hover goes to the frame's own handler in
        // frame-local coordinates; any other press goes to the page.
        if (m_frameShown) {
            // The frame's outline takes the mouse; inside it the page does.
            const bool onFrame = p.x() >= m_frame.Left && p.x() <= m_frame.Left + m_frame.Width &&
                                 p.y() >= m_frame.Top && p.y() <= m_frame.Top + m_frame.Height;
            const bool grip = m_framePointer == PointerDiagonal || m_framePointer == PointerHorizontal ||
                              m_framePointer == PointerVertical;
            if (onFrame && grip) {
                hit = {Target::Frame, 0, frameCorner};
                UserSel_MouseDown(mouse->button(), p.x() - m_frame.Left, p.y() - m_frame.Top);
            } else {
                hit = {};
                Picture1_MouseDown(mouse->button(), p.x(), p.y());
                // Picture1_MouseDown sets PointerSizeAll for a left press strictly inside the
                // frame, so such a press is recorded as a frame press and its moves and release
                // reach UserSel.
                if (m_frameShown && m_pagePointer == PointerSizeAll)
                    hit = {Target::Frame, 0, frameCorner};
            }
        } else {
            // Object handlers receive coordinates relative to the hit object's top-left corner.
            switch (hit.Kind) {
            case Target::Label: FLabel_MouseDown(hit.Index, mouse->button(), p.x() - hit.Origin.x(), p.y() - hit.Origin.y()); break;
            case Target::Picture: Image3_MouseDown(hit.Index, mouse->button(), p.x() - hit.Origin.x(), p.y() - hit.Origin.y()); break;
            case Target::Handle: shapebutton_MouseDown(hit.Index, mouse->button(), p.x() - hit.Origin.x(), p.y() - hit.Origin.y()); break;
            case Target::Linend: Linend_MouseDown(hit.Index, mouse->button(), p.x() - hit.Origin.x(), p.y() - hit.Origin.y()); break;
            default: Picture1_MouseDown(mouse->button(), p.x(), p.y()); break;
            }
        }
        // The target is kept for the whole press, so moves and the release go to it even after the
        // pointer leaves it.
        m_pressed = hit;
        m_pressing = true;
        return true;
    }

    // buttons() is the set held now, whereas button() names only the button that changed; the move
    // handlers compare the set with exactly the left button.
    const Qt::MouseButtons buttons = mouse->buttons();
    if (type == QEvent::MouseMove) {
        Hit at = m_pressing ? m_pressed : HitAt(p);
        // Without a press, the frame's border band, the 2 pixels inside each edge, sets the
        // frame's hover code and cursor. Any other point, including the frame's body, goes to the
        // page and not to objects beneath it.
        if (!m_pressing && m_frameShown) {
            const bool onFrame = p.x() >= m_frame.Left && p.x() <= m_frame.Left + m_frame.Width &&
                                 p.y() >= m_frame.Top && p.y() <= m_frame.Top + m_frame.Height;
            const double mx = 2, my = 2;
            const bool deepInside = m_frame.Left + mx < p.x() && p.x() < m_frame.Left + m_frame.Width - mx &&
                                    m_frame.Top + my < p.y() && p.y() < m_frame.Top + m_frame.Height - my;
            if (onFrame && !deepInside) {
                const int zone = HoverZone(p.x() - m_frame.Left, p.y() - m_frame.Top, m_frame.Width, m_frame.Height);
                // HoverZone gives PointerArrow away from the right and bottom edges; that code
                // becomes PointerSizeAll, so the top and left edges offer a move rather than a
                // resize.
                m_framePointer = zone == PointerArrow ? PointerSizeAll : zone;
                m_page->setCursor(CursorFor(m_framePointer));
                return true;
            }
            at = {};
        }
        // The object under the pointer is current at that moment.
        switch (at.Kind) {
        case Target::Frame: UserSel_MouseMove(buttons, p.x() - m_frame.Left, p.y() - m_frame.Top); break;
        case Target::Label: {
            const Rect &place = report().FLabel[std::size_t(at.Index)].Place;
            FLabel_MouseMove(at.Index, buttons, p.x() - place.Left, p.y() - place.Top);
            break;
        }
        case Target::Picture: {
            const Rect &place = report().Image3[std::size_t(at.Index)].Place;
            Image3_MouseMove(at.Index, buttons, p.x() - place.Left, p.y() - place.Top);
            break;
        }
        case Target::Handle: {
            const Rect &place = report().FieldShape[std::size_t(at.Index)].Place;
            shapebutton_MouseMove(at.Index, buttons, p.x() - place.Left, p.y() - place.Top);
            break;
        }
        case Target::Linend: {
            const QPoint corner = m_linendPos[std::size_t(at.Index)];
            Linend_MouseMove(at.Index, buttons, p.x() - corner.x(), p.y() - corner.y());
            break;
        }
        case Target::Page: Picture1_MouseMove(buttons, p.x(), p.y()); break;
        }
        return true;
    }

    // Release: to whatever took the press.
    const Hit hit = m_pressed;
    // The press state is cleared first, so the saved copy decides where the release goes: to the
    // pressed target, not to what lies under the pointer now.
    m_pressing = false;
    m_pressed = {};
    switch (hit.Kind) {
    case Target::Frame: UserSel_MouseUp(); break;
    case Target::Label: FLabel_MouseUp(); break;
    case Target::Picture: Image3_MouseUp(); break;
    case Target::Handle: shapebutton_MouseUp(hit.Index); break;
    case Target::Linend: Linend_MouseUp(); break;
    // The page handler receives the released button; a right release therefore leaves a shape
    // being placed unsnapped.
    case Target::Page: Picture1_MouseUp(mouse->button()); break;
    }
    return true;
}

// The tools.

void ReportWindow::Image2_Click()
{
    // Arms the shape tool. Controls are disabled, area selection is ended, and the new shape stays
    // hidden until a page press places it.
    En(false);
    if (m_areaOn)
        LOckBttn_Click(3);
    m_fieldRecord->hide();
    Report &r = report();
    // n is the index of the shape just added. The handles of all earlier shapes are disabled so
    // HitAt does not catch them while the new shape is placed.
    const int n = AddReportShape(r);
    r.FieldShape[std::size_t(n)].Visible = false;
    m_shapeArmed = true;
    for (int i = 0; i < n; ++i)
        r.FieldShape[std::size_t(i)].HandleEnabled = false;
    r.ReportSelectedShape = n;
    m_s.desk.ReportEditMode = ModeShape;
    Refresh();
}

// Arms the line tool in the same way. The new line stays hidden until the first page press puts
// both of its ends at the press point.
void ReportWindow::Image6_Click()
{
    if (m_areaOn)
        LOckBttn_Click(3);
    m_linendShown = false;
    En(false);
    m_lineArmed = true;
    Report &r = report();
    const int n = AddReportLine(r);
    r.LineXY[std::size_t(n)].Visible = false;
    r.ReportSelectedLine = n;
    m_s.desk.ReportEditMode = ModeLine;
    Refresh();
}

void ReportWindow::LOckBttn_Click(int index)
{
    m_linendShown = false;
    // Indexes 0 and 1 toggle the lock and return without a refresh. Index 2 arms area selection
    // with a cross pointer and shows the cancel button LOckBttn_3. Index 3 cancels it, clearing
    // the mode, the selection kind and the frame. Line-end handles are hidden for every index.
    switch (index) {
    case 0:
    case 1: LockContls_Click(); return;
    case 2:
        m_s.desk.ReportEditMode = ModeAreaArmed;
        SetPagePointer(PointerCustom);
        m_areaOn = true;
        Tool(QStringLiteral("LOckBttn_3"))->show();
        En(false);
        break;
    case 3:
        m_s.desk.ReportEditMode = ModeNothing;
        SetPagePointer(PointerDefault);
        m_s.state.SelectedKind = KindNone;
        m_areaOn = false;
        Tool(QStringLiteral("LOckBttn_3"))->hide();
        m_frameShown = false;
        En(true);
        break;
    default: break;
    }
    Refresh();
}

void ReportWindow::LockContls_Click()
{
    QAction *lock = Action(QStringLiteral("LockContls"));
    // The menu item's tick is the lock; a click on the menu item has
    // already turned it.
    if (sender() != lock)
        lock->setChecked(!lock->isChecked());
    // Exactly one of the two lock buttons is visible, and it shows the current lock state.
    Tool(QStringLiteral("LOckBttn_1"))->setVisible(lock->isChecked());
    Tool(QStringLiteral("LOckBttn_0"))->setVisible(!lock->isChecked());
}

void ReportWindow::Option1_Click(int index)
{
    m_text1->hide();
    // ShowLabelInToolbar sets m_showing while it checks the alignment button, so alignment presses
    // caused by that are not written back to labels.
    if (m_showing)
        return;
    Report &r = report();
    // Outside area mode only the selected label is changed, after a bounds check; in area mode
    // every label in the group is changed. Changed() runs even when no label matched.
    if (m_s.desk.ReportEditMode != ModeArea) {
        if (r.ReportSelectedLabel >= 0 && r.ReportSelectedLabel < int(r.FLabel.size()))
            r.FLabel[std::size_t(r.ReportSelectedLabel)].Alignment = index;
    } else {
        for (const ReportMember &m : m_group)
            if (m.Array == ReportArray::FLabel && m.Index < int(r.FLabel.size()))
                r.FLabel[std::size_t(m.Index)].Alignment = index;
    }
    Changed();
    Refresh();
}

// The page.

void ReportWindow::Picture1_MouseDown(Qt::MouseButton button, double x, double y)
{
    Report &r = report();
    m_linendShown = false;
    // With the frame shown the mode becomes ModeArea. A left press strictly inside starts a frame
    // move. A left press elsewhere sets the cross pointer and falls through, so in area mode a new
    // frame starts at the press point. A right press cancels area selection.
    if (m_frameShown) {
        m_s.desk.ReportEditMode = ModeArea;
        if (button == Qt::LeftButton) {
            if (m_frame.StrictlyInside(x, y)) {
                SetPagePointer(PointerSizeAll);
                m_framePointer = PointerSizeAll;
                UserSel_MouseDown(Qt::LeftButton, x - m_frame.Left, y - m_frame.Top);
                return;
            }
            SetPagePointer(PointerCustom);
        } else if (button == Qt::RightButton) {
            LOckBttn_Click(3);
            return;
        }
    }
    // The first visible line within 1 pixel is selected. m_lineEndStart picks the end a following
    // drag moves: 1, the start, when the press is in the first half measured along x from X1, else
    // 0. For example, X1=0, X2=100, press x=30: 30 < 50 gives 1.
    if (!Locked() && !m_lineArmed) {
        for (int i = 0; i < int(r.LineXY.size()); ++i) {
            const ReportLine &l = r.LineXY[std::size_t(i)];
            if (!l.Visible)
                continue;
            if (SegmentDistance(QPointF(x, y), QPointF(l.X1, l.Y1), QPointF(l.X2, l.Y2)) <= LineHitDistance) {
                m_lineEndStart = (x - l.X1) < (l.X2 - l.X1) / 2 ? 1 : 0;
                ClearLineLayer();
                r.ReportSelectedLine = i;
                m_s.desk.ReportEditMode = ModeLine;
                Refresh();
                return;
            }
            // The mode becomes ModePagePressed for each visible line missed, so with no visible
            // lines the mode stays as it was.
            m_s.desk.ReportEditMode = ModePagePressed;
        }
    }
    // The press is held to the page and kept as the anchor from which shape and area rubber bands
    // span.
    x = std::clamp(x, 0.0, double(r.PageWidth));
    y = std::clamp(y, 0.0, double(r.PageHeight));
    m_s.state.AnchorX = Whole(x);
    m_s.state.AnchorY = Whole(y);
    // A SnapOn of -1 means snapping is on. SnapToGrid leaves the snapped point in AnchorX and
    // AnchorY, which are read back as the press point.
    if (m_s.state.SnapOn == -1) {
        SnapToGrid(m_s.state, x, y);
        x = m_s.state.AnchorX;
        y = m_s.state.AnchorY;
    }
    // Placing a line puts both of its ends at the press point. m_lineEndStart 0 makes the drag
    // move the second end.
    if (m_lineArmed && m_s.desk.ReportEditMode == ModeLine) {
        ReportLine &l = r.LineXY[std::size_t(r.ReportSelectedLine)];
        l.Visible = true;
        l.X1 = l.X2 = float(x);
        l.Y1 = l.Y2 = float(y);
        ShowBox(1, x);
        ShowBox(2, y);
        m_lineEndStart = 0;
        m_placedSomething = true;
    } else if (m_shapeArmed && m_s.desk.ReportEditMode == ModeShape) {
        ReportShape &s = r.FieldShape[std::size_t(r.ReportSelectedShape)];
        s.Place.Left = float(x);
        s.Place.Top = float(y);
        s.Visible = true;
        m_placedSomething = true;
    } else if (m_areaOn) {
        m_frame.Left = x;
        m_frame.Top = y;
        m_frame.Width = 0;
        m_frame.Height = 0;
        m_frameShown = true;
        m_s.desk.ReportEditMode = ModeArea;
        UserSel_MouseDown(Qt::LeftButton, 0, 0);
    }
    m_text1->hide();
    Refresh();
}

void ReportWindow::Picture1_MouseMove(Qt::MouseButtons buttons, double x, double y)
{
    Report &r = report();
    m_list1->hide();
    // The pointer is held to the page before any use, so rubber bands and line ends stay on the
    // page.
    x = std::clamp(x, 0.0, double(r.PageWidth));
    y = std::clamp(y, 0.0, double(r.PageHeight));
    // Only the left button alone drags; a chord of buttons does not match.
    const bool left = buttons == Qt::LeftButton;
    // With the frame shown, a hover in area mode shows the move pointer strictly inside the frame
    // and the cross outside it, and stops there. A left drag with the move pointer moves the
    // frame.
    if (m_frameShown) {
        if (!buttons && m_s.desk.ReportEditMode == ModeArea) {
            const bool inside = m_frame.StrictlyInside(x, y);
            SetPagePointer(inside ? PointerSizeAll : PointerCustom);
            if (inside)
                m_framePointer = PointerSizeAll;
            return;
        }
        if (left && m_pagePointer == PointerSizeAll) {
            UserSel_MouseMove(buttons, x - m_frame.Left, y - m_frame.Top);
            return;
        }
    }
    // The pixel coordinates are held to the drawing layer. An empty layer, of width 0, is not read
    // and gives the default pointer.
    const controls::DrawingLayer &layer = m_page->Layer();
    const int px = std::clamp(Whole(x), 0, std::max(0, layer.width() - 1));
    const int py = std::clamp(Whole(y), 0, std::max(0, layer.height() - 1));
    if (!m_areaOn || !m_frameShown)
        SetPagePointer(layer.width() > 0 && layer.pixel(px, py) == LineLayerRed ? PointerUpArrow : PointerDefault);
    m_pointerX = Whole(x);
    m_pointerY = Whole(y);
    if (!left)
        return;
    // The frame spans from the anchor to the pointer. With snapping, its size rounds to grid
    // multiples: step 10 turns width 47 into 50 and width 43 into 40.
    if (m_areaOn) {
        Rect place{float(m_frame.Left), float(m_frame.Top), float(m_frame.Width), float(m_frame.Height)};
        SpanBetween(m_s.state.AnchorX, m_pointerX, place.Left, place.Width);
        SpanBetween(m_s.state.AnchorY, m_pointerY, place.Top, place.Height);
        if (m_s.state.SnapOn == -1 && m_s.state.GridStep > 0) {
            const double g = m_s.state.GridStep;
            place.Width = float(g * platform::RoundHalfEven(place.Width / g));
            place.Height = float(g * platform::RoundHalfEven(place.Height / g));
        }
        m_frame = Frame{place.Left, place.Top, place.Width, place.Height};
        // This refreshes the boxes and resets m_pointerX and m_pointerY to frame-local values; a
        // later frame move measures from those values.
        UserSel_MouseDown(Qt::LeftButton, x - m_frame.Left, y - m_frame.Top);
        Refresh();
    } else if (m_s.desk.ReportEditMode == ModeLine && r.ReportSelectedLine < int(r.LineXY.size())) {
        if (m_s.state.SnapOn == -1) {
            SnapToGrid(m_s.state, m_pointerX, m_pointerY);
            m_pointerX = m_s.state.AnchorX;
            m_pointerY = m_s.state.AnchorY;
        }
        ReportLine &l = r.LineXY[std::size_t(r.ReportSelectedLine)];
        if (m_lineEndStart == 1) {
            l.X1 = float(m_pointerX);
            l.Y1 = float(m_pointerY);
            ShowBox(1, l.X1);
            ShowBox(2, l.Y1);
        } else {
            l.X2 = float(m_pointerX);
            l.Y2 = float(m_pointerY);
            ShowBox(3, l.X2);
            ShowBox(4, l.Y2);
        }
        m_placedSomething = true;
        Refresh();
    } else if (m_shapeArmed && r.ReportSelectedShape < int(r.FieldShape.size())) {
        ReportShape &s = r.FieldShape[std::size_t(r.ReportSelectedShape)];
        SpanBetween(m_s.state.AnchorX, m_pointerX, s.Place.Left, s.Place.Width);
        SpanBetween(m_s.state.AnchorY, m_pointerY, s.Place.Top, s.Place.Height);
        ShowPlace(s.Place);
        Refresh();
    }
}

void ReportWindow::Picture1_MouseUp(Qt::MouseButton button)
{
    Report &r = report();
    // Controls stay disabled while area selection is on.
    if (!m_areaOn)
        En(true);
    if (m_s.desk.ReportEditMode == ModeLine && r.ReportSelectedLine < int(r.LineXY.size())) {
        ReportLine &l = r.LineXY[std::size_t(r.ReportSelectedLine)];
        // The ends are ordered so that X1 ≤ X2, swapping whole points; for example, (200, 10)-(50,
        // 40) becomes (50, 40)-(200, 10). The handles are then placed by the LineEnd offsets and
        // shown, and the line tool is disarmed.
        if (l.X1 > l.X2) {
            std::swap(l.X1, l.X2);
            std::swap(l.Y1, l.Y2);
        }
        m_linendPos[0] = QPoint(Whole(l.X1) - LineEndBefore, Whole(l.Y1) - LineEndBefore);
        m_linendPos[1] = QPoint(Whole(l.X2) + LineEndAfter, Whole(l.Y2) + LineEndAfter);
        m_linendShown = true;
        m_lineArmed = false;
    } else if (button == Qt::LeftButton && m_shapeArmed && r.ReportSelectedShape < int(r.FieldShape.size())) {
        ReportShape &s = r.FieldShape[std::size_t(r.ReportSelectedShape)];
        SnapPlace(m_s.state, s.Place);
        ShowPlace(s.Place);
    }
    m_shapeArmed = false;
    if (m_areaOn) {
        // The frame is passed by reference, so a frame under 50 pixels grows while the group is
        // collected.
        m_group = CollectArea(r, m_frame);
        m_s.state.SelectedKind = KindArea;
    }
    // Changed() is reported only when a line or shape was placed during this press.
    if (m_placedSomething)
        Changed();
    m_placedSomething = false;
    NewZ();
}

// The area frame.

void ReportWindow::UserSel_MouseDown(Qt::MouseButton button, double x, double y)
{
    if (button != Qt::LeftButton)
        return;
    // Keeps the frame-local grab point that UserSel_MouseMove measures moves from. The boxes show
    // the raw frame numbers with 7 significant digits, not converted by ScaleUnit.
    m_pointerX = Whole(x);
    m_pointerY = Whole(y);
    const auto plain = [](double v) { return QString::number(v, 'g', 7); };
    m_t[0]->setText(plain(m_frame.Left));
    m_t[1]->setText(plain(m_frame.Top));
    m_t[2]->setText(plain(m_frame.Width));
    m_t[3]->setText(plain(m_frame.Height));
    ClearLineLayer();
}

void ReportWindow::UserSel_MouseMove(Qt::MouseButtons buttons, double x, double y)
{
    // The mode is set to ModeArea even for a hover.
    m_s.desk.ReportEditMode = ModeArea;
    if (buttons != Qt::LeftButton)
        return;
    const auto plain = [](double v) { return QString::number(v, 'g', 7); };
    const int grip = m_framePointer;
    // For a resize, the frame-local point is the new size; a point left of or above the frame's
    // corner gives 20. The diagonal sets both sizes, the horizontal grip only the width, and the
    // vertical grip only the height.
    if (grip == PointerDiagonal || grip == PointerHorizontal || grip == PointerVertical) {
        // Dragged past the frame's own corner: the smallest frame.
        if (x < 0)
            x = SmallestDragSize;
        if (y < 0)
            y = SmallestDragSize;
        if (grip != PointerVertical)
            m_frame.Width = x;
        if (grip != PointerHorizontal)
            m_frame.Height = y;
        if (grip == PointerHorizontal)
            m_t[2]->setText(plain(m_frame.Width));
        if (grip == PointerVertical)
            m_t[3]->setText(plain(m_frame.Height));
        Refresh();
        return;
    }
    // The frame moves by the pointer's offset from the grab point, and the group moves with it.
    // For example, a grab at 10 and a pointer at local 15 moves the frame 5; the same pointer is
    // then at local 10, so the next event moves nothing.
    const double dx = x - m_pointerX;
    const double dy = y - m_pointerY;
    m_frame.Left += dx;
    m_frame.Top += dy;
    m_t[0]->setText(plain(m_frame.Left));
    m_t[1]->setText(plain(m_frame.Top));
    MoveGroup(report(), m_group, dx, dy);
    if (dx != 0 || dy != 0)
        Changed();
    Refresh();
}

void ReportWindow::UserSel_MouseUp()
{
    const int grip = m_framePointer;
    // Only the release of a resize re-runs the page release, which collects the group again for
    // the new frame; the release of a move changes nothing further.
    if ((grip == PointerDiagonal || grip == PointerHorizontal || grip == PointerVertical) &&
        m_s.desk.ReportEditMode == ModeArea)
        Picture1_MouseUp(Qt::LeftButton);
}

// Labels.

void ReportWindow::FLabel_MouseDown(int index, Qt::MouseButton button, double x, double y)
{
    Report &r = report();
    if (index < 0 || index >= int(r.FLabel.size()))
        return;
    m_text1->hide();
    ReportLabel &l = r.FLabel[std::size_t(index)];
    // A right press opens the field list, 200 by 120, just below the label.
    if (button == Qt::RightButton) {
        m_list1->setGeometry(int(l.Place.Left), int(l.Place.Top + l.Place.Height), 200, 120);
        m_list1->show();
        m_list1->raise();
        m_list1->setFocus();
    }
    m_s.desk.ReportEditMode = ModeLabel;
    // A selected index beyond ReportLabelCount falls back to 0. The previously selected label then
    // gets the fixed BackColor before the selection moves.
    if (r.ReportSelectedLabel >= r.ReportLabelCount)
        r.ReportSelectedLabel = 0;
    if (r.ReportSelectedLabel >= 0 && r.ReportSelectedLabel < int(r.FLabel.size()))
        r.FLabel[std::size_t(r.ReportSelectedLabel)].BackColor = 0xF3F3F3;
    r.ReportSelectedLabel = index;
    // A left press keeps the grab point inside the label for the move drag.
    if (button == Qt::LeftButton) {
        m_list1->hide();
        m_s.desk.ReportGrabX = Whole(x);
        m_s.desk.ReportGrabY = Whole(y);
    }
    ShowLabelInToolbar(index);
    Refresh();
}

void ReportWindow::ShowLabelInToolbar(int index)
{
    Report &r = report();
    ReportLabel &l = r.FLabel[std::size_t(index)];
    // m_showing stays set while toolbar controls are loaded, so their change handlers ignore the
    // values being shown.
    m_showing = true;
    if (QToolButton *align = Tool(QStringLiteral("Option1_%1").arg(l.Alignment)))
        align->setChecked(true);
    l.AutoSize = false;
    l.BackColor = 0x8000000F; // button face
    const int source = index < int(r.ReportLabelSource.size()) ? r.ReportLabelSource[std::size_t(index)] : -1;
    const int slot = index < int(r.ReportLabelSlot.size()) ? r.ReportLabelSlot[std::size_t(index)] : 0;
    // The binding reads "source,slot": for example, source 2 and slot 5 give "2,5". A missing
    // entry counts as source -1 and slot 0.
    const QString binding = QString::number(source) + QLatin1Char(',') + QString::number(slot);
    const QChar first = l.Caption.isEmpty() ? QChar() : l.Caption.at(0);
    // The caption "x" shows the check-box text; an unbound label shows the free-text entry. A
    // caption starting with F, M, C or R shows the matching field text, for example "F" with
    // binding "2,5" gives that text followed by " F2,5". Any other caption leaves the combo
    // untouched.
    if (l.Caption == QStringLiteral("x"))
        m_fieldnumber->setEditText(m_s.texts.Lang(TextCheckBox) + QStringLiteral(" K") + binding);
    else if (source == -1)
        m_fieldnumber->setEditText(m_s.texts.FreeText());
    else if (first == QLatin1Char('F') || first == QLatin1Char('M') || first == QLatin1Char('C') ||
             first == QLatin1Char('R')) {
        const int text = first == QLatin1Char('F')   ? TextFieldBox
                         : first == QLatin1Char('M') ? TextMemoBox
                         : first == QLatin1Char('C') ? TextComboBox
                                                     : TextRecordId;
        m_fieldnumber->setEditText(m_s.texts.Lang(text) + QLatin1Char(' ') + QString(first) + binding);
    }
    // An unbound (free-text) label is sized by its caption, so its width and height boxes are
    // disabled. Measure is used when set, else the screen measure. A bound label shows its slot in
    // the record spin box.
    if (source == -1) {
        m_t[2]->setEnabled(false);
        m_t[3]->setEnabled(false);
        m_fieldRecord->hide();
        l.AutoSize = true;
        const QSizeF size = Measure ? Measure(l.Font, l.Caption) : ScreenTextSize(l.Font, l.Caption);
        l.Place.Width = float(size.width());
        l.Place.Height = float(size.height());
    } else {
        m_fieldRecord->setValue(slot);
        m_fieldRecord->show();
        m_t[2]->setEnabled(true);
        m_t[3]->setEnabled(true);
    }
    KeepSelectedLabelInBounds(l);
    m_text3->setEditText(l.Font.Name);
    ShowPlace(l.Place);
    m_combo1->setEditText(QString::number(int(l.Font.Size)));
    Tool(QStringLiteral("Check1"))->setChecked(l.Font.Bold);
    Tool(QStringLiteral("Check2"))->setChecked(l.Font.Italic);
    Tool(QStringLiteral("Check3"))->setChecked(l.Font.Underline);
    m_showing = false;
}

void ReportWindow::FLabel_MouseMove(int index, Qt::MouseButtons buttons, double x, double y)
{
    if (Locked())
        return;
    Report &r = report();
    if (index < 0 || index >= int(r.FLabel.size()))
        return;
    ReportLabel &l = r.FLabel[std::size_t(index)];
    int &pointer = ObjectPointer(Target::Label, index);
    // Without the left button, the hover zone is kept for this label and sets the cursor; that
    // kept zone decides what the next drag does.
    if (buttons != Qt::LeftButton) {
        pointer = HoverZone(x, y, l.Place.Width, l.Place.Height);
        m_page->setCursor(CursorFor(pointer));
        return;
    }
    if (pointer <= PointerArrow) {
        // The offset from the grab point moves the label. For example, a label at Left 100 grabbed
        // at 10 with the pointer now at local 15 moves to 105; the label is held at 1 or more.
        l.Place.Left = float(l.Place.Left + x - m_s.desk.ReportGrabX);
        l.Place.Top = float(l.Place.Top + y - m_s.desk.ReportGrabY);
        l.Place.Top = std::max(l.Place.Top, 1.0f);
        l.Place.Left = std::max(l.Place.Left, 1.0f);
        ShowBox(1, l.Place.Left);
        ShowBox(2, l.Place.Top);
    } else {
        // For a resize, the local point is the new size, at least 20. A horizontal or vertical
        // grip changes its size only once the point differs from the grab point. Any other code
        // returns without a change.
        x = std::max(x, double(SmallestDragSize));
        y = std::max(y, double(SmallestDragSize));
        if (pointer == PointerDiagonal) {
            l.Place.Width = float(x);
            l.Place.Height = float(y);
            ShowBox(3, x);
            ShowBox(4, y);
        } else if (pointer == PointerHorizontal) {
            if (x != m_s.desk.ReportGrabX)
                l.Place.Width = float(x);
            ShowBox(3, l.Place.Width);
        } else if (pointer == PointerVertical) {
            if (y != m_s.desk.ReportGrabY)
                l.Place.Height = float(y);
            ShowBox(4, l.Place.Height);
        } else {
            return;
        }
    }
    Changed();
    Refresh();
}

void ReportWindow::FLabel_MouseUp()
{
    Report &r = report();
    // The selected label is the one the press chose. Snapping is reported as a change only if it
    // moved the place.
    const int i = r.ReportSelectedLabel;
    if (i < 0 || i >= int(r.FLabel.size()))
        return;
    ReportLabel &l = r.FLabel[std::size_t(i)];
    const Rect before = l.Place;
    SnapPlace(m_s.state, l.Place);
    if (!(l.Place == before))
        Changed();
    // Free-text labels, which ShowLabelInToolbar made auto-sized, open the caption editor on
    // release.
    if (l.AutoSize)
        OpenCaptionEditor();
    ShowPlace(l.Place);
    Refresh();
}

void ReportWindow::OpenCaptionEditor()
{
    // Requires a valid selected label; the editor takes its font, at least size 1.
    const ReportLabel &l = report().FLabel[std::size_t(report().ReportSelectedLabel)];
    QFont font(l.Font.Name);
    font.setPointSizeF(std::max(1.0f, l.Font.Size));
    font.setBold(l.Font.Bold);
    font.setItalic(l.Font.Italic);
    font.setUnderline(l.Font.Underline);
    m_text1->setFont(font);
    // Alignment 1 is right, 2 is centre, and any other value is left.
    m_text1->setAlignment(l.Alignment == 1 ? Qt::AlignRight : l.Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    // The flag keeps Text1_Change from treating the loaded caption as an edit.
    m_captionLoading = true;
    m_text1->setText(l.Caption);
    m_captionLoading = false;
    double width = l.Place.Width;
    // A left-aligned label's editor is widened by a twentieth, for example 100 to 105. Both editor
    // sizes are at least 1.
    if (l.Alignment == 0)
        width += l.Place.Width / 20;
    m_text1->setGeometry(int(l.Place.Left), int(l.Place.Top), std::max(1, int(std::lround(width))),
                         std::max(1, int(std::lround(l.Place.Height))));
    m_text1->show();
    m_text1->raise();
    m_text1->setFocus();
}

void ReportWindow::Text1_Change()
{
    // Ignores the text set by OpenCaptionEditor.
    if (m_captionLoading)
        return;
    Report &r = report();
    const int i = r.ReportSelectedLabel;
    if (i < 0 || i >= int(r.FLabel.size()))
        return;
    ReportLabel &l = r.FLabel[std::size_t(i)];
    l.Caption = m_text1->text();
    // An auto-sized label is re-measured on every keystroke, and the editor then follows the same
    // sizing rule as when it opened. Each edit is reported as a change.
    if (l.AutoSize) {
        const QSizeF size = Measure ? Measure(l.Font, l.Caption) : ScreenTextSize(l.Font, l.Caption);
        l.Place.Width = float(size.width());
        l.Place.Height = float(size.height());
    }
    double width = l.Place.Width;
    if (l.Alignment == 0)
        width += l.Place.Width / 20;
    m_text1->resize(std::max(1, int(std::lround(width))), std::max(1, int(std::lround(l.Place.Height))));
    Changed();
    Refresh();
}

void ReportWindow::FLabel_DblClick(int index)
{
    const Report &r = report();
    if (index < 0 || index >= int(r.FLabel.size()))
        return;
    // Shows the field list below the label without changing the selection.
    const Rect &place = r.FLabel[std::size_t(index)].Place;
    m_list1->setGeometry(int(place.Left), int(place.Top + place.Height), 200, 120);
    m_list1->raise();
    m_list1->show();
}

// Picture placeholders and shape handles share the drag of labels, held
// at 0 instead of 1.
namespace {

// Gives whether the place changed.
bool DragPlace(Rect &place, int pointer, double x, double y, double grabX, double grabY)
{
    const Rect before = place;
    // Codes 0 and 1 move the place by the offset from the grab point, held at 0 or more. Codes 7,
    // 8 and 9 resize it to the local point, at least 20. Any other code leaves the place unchanged
    // and gives false.
    if (pointer <= PointerArrow) {
        place.Left = float(place.Left + x - grabX);
        place.Top = float(place.Top + y - grabY);
        place.Top = std::max(place.Top, 0.0f);
        place.Left = std::max(place.Left, 0.0f);
    } else {
        x = std::max(x, double(SmallestDragSize));
        y = std::max(y, double(SmallestDragSize));
        if (pointer == PointerDiagonal) {
            place.Width = float(x);
            place.Height = float(y);
        } else if (pointer == PointerHorizontal) {
            if (x != grabX)
                place.Width = float(x);
        } else if (pointer == PointerVertical) {
            if (y != grabY)
                place.Height = float(y);
        }
    }
    return !(place == before);
}

} // namespace

void ReportWindow::Image3_MouseDown(int index, Qt::MouseButton button, double x, double y)
{
    Report &r = report();
    // Placeholder indexes are also capped at MaxReportPictureIndex.
    if (index < 0 || index > MaxReportPictureIndex || index >= int(r.Image3.size()))
        return;
    if (button == Qt::LeftButton) {
        m_s.desk.ReportGrabX = Whole(x);
        m_s.desk.ReportGrabY = Whole(y);
    }
    r.ReportSelectedPicture = index;
    m_t[0]->show();
    m_t[1]->show();
    m_t[2]->setEnabled(true);
    m_t[3]->setEnabled(true);
    m_fieldRecord->show();
    m_s.desk.ReportEditMode = ModePicture;
    ReportPicture &p = r.Image3[std::size_t(index)];
    // A negative position is pulled back to 0 on every press.
    p.Place.Top = std::max(p.Place.Top, 0.0f);
    p.Place.Left = std::max(p.Place.Left, 0.0f);
    ShowPlace(p.Place);
    m_fieldRecord->setValue(r.ReportPictureSlot[std::size_t(index)]);
    // The source is a reference into the report. When it names a Pixbox slot no higher than
    // ObjectCount, that slot's picture path is copied to the placeholder; otherwise the stored
    // source becomes 0. The combo then reads, for example, "Picture...P3, 1".
    int &source = r.ReportPictureSource[std::size_t(index)];
    if (m_s.design.Pixbox.HasSlot(source) && source <= m_s.design.Pixbox.ObjectCount)
        p.PicturePath = m_s.design.Pixbox[source].PicturePath;
    else
        source = 0;
    m_fieldnumber->setEditText(QStringLiteral("Picture...P") + QString::number(source) + QStringLiteral(", ") +
                               QString::number(r.ReportPictureSlot[std::size_t(index)]));
    Refresh();
}

void ReportWindow::Image3_MouseMove(int index, Qt::MouseButtons buttons, double x, double y)
{
    if (Locked())
        return;
    Report &r = report();
    if (index < 0 || index >= int(r.Image3.size()))
        return;
    ReportPicture &p = r.Image3[std::size_t(index)];
    int &pointer = ObjectPointer(Target::Picture, index);
    if (buttons != Qt::LeftButton) {
        pointer = HoverZone(x, y, p.Place.Width, p.Place.Height);
        m_page->setCursor(CursorFor(pointer));
        return;
    }
    // Only codes 0, 1, 7, 8 and 9 drag; a change is reported only when the place moved.
    if (pointer > PointerArrow && pointer != PointerDiagonal && pointer != PointerHorizontal &&
        pointer != PointerVertical)
        return;
    if (DragPlace(p.Place, pointer, x, y, m_s.desk.ReportGrabX, m_s.desk.ReportGrabY))
        Changed();
    ShowPlace(p.Place);
    Refresh();
}

void ReportWindow::Image3_MouseUp()
{
    Report &r = report();
    // The released placeholder is the selected one, set by its press; its place is snapped and
    // reported only if that moved it.
    const int i = r.ReportSelectedPicture;
    if (i < 0 || i >= int(r.Image3.size()))
        return;
    Rect &place = r.Image3[std::size_t(i)].Place;
    const Rect before = place;
    SnapPlace(m_s.state, place);
    if (!(place == before))
        Changed();
    ShowPlace(place);
    Refresh();
}

void ReportWindow::shapebutton_MouseDown(int index, Qt::MouseButton button, double x, double y)
{
    Report &r = report();
    if (index < 0 || index >= int(r.FieldShape.size()))
        return;
    r.ReportSelectedShape = index;
    if (button == Qt::LeftButton) {
        m_s.desk.ReportGrabX = Whole(x);
        m_s.desk.ReportGrabY = Whole(y);
    }
    // A single press calls the shape dialog with false, a double-click with true.
    if (ShapeDialog)
        ShapeDialog(index, false);
    m_s.desk.ReportEditMode = ModeShape;
    m_text1->hide();
    m_t[2]->setEnabled(true);
    m_t[3]->setEnabled(true);
    m_fieldRecord->hide();
    ShowPlace(r.FieldShape[std::size_t(index)].Place);
}

void ReportWindow::shapebutton_DblClick(int index)
{
    if (ShapeDialog && index >= 0 && index < int(report().FieldShape.size()))
        ShapeDialog(index, true);
}

void ReportWindow::shapebutton_MouseMove(int index, Qt::MouseButtons buttons, double x, double y)
{
    if (Locked())
        return;
    Report &r = report();
    if (index < 0 || index >= int(r.FieldShape.size()))
        return;
    ReportShape &s = r.FieldShape[std::size_t(index)];
    int &pointer = ObjectPointer(Target::Handle, index);
    // A hover keeps this handle's zone, which replaces its initial PointerCustom and lets it drag.
    if (buttons != Qt::LeftButton) {
        pointer = HoverZone(x, y, s.Place.Width, s.Place.Height);
        m_page->setCursor(CursorFor(pointer));
        return;
    }
    // A handle never hovered keeps its own pointer and does not drag.
    if (pointer != PointerDefault && pointer != PointerArrow && pointer != PointerDiagonal &&
        pointer != PointerHorizontal && pointer != PointerVertical)
        return;
    if (DragPlace(s.Place, pointer, x, y, m_s.desk.ReportGrabX, m_s.desk.ReportGrabY))
        Changed();
    ShowPlace(s.Place);
    Refresh();
}

void ReportWindow::shapebutton_MouseUp(int index)
{
    Report &r = report();
    if (index < 0 || index >= int(r.FieldShape.size()) || r.ReportSelectedShape >= int(r.FieldShape.size()))
        return;
    // The released handle's place is snapped and stored in the selected shape.
    // shapebutton_MouseDown set the selection to the pressed index, so after a press on a handle
    // these are the same shape.
    Rect place = r.FieldShape[std::size_t(index)].Place;
    const Rect before = place;
    SnapPlace(m_s.state, place);
    r.FieldShape[std::size_t(r.ReportSelectedShape)].Place = place;
    if (!(place == before))
        Changed();
    ShowPlace(place);
    Refresh();
}

// Line ends.

void ReportWindow::Linend_MouseDown(int, Qt::MouseButton button, double x, double y)
{
    // Keeps the grab point inside the handle; the handle's index is not needed until the move.
    m_s.desk.ReportEditMode = ModeLine;
    if (button == Qt::LeftButton) {
        m_pointerX = Whole(x);
        m_pointerY = Whole(y);
    }
}

void ReportWindow::Linend_MouseMove(int index, Qt::MouseButtons buttons, double x, double y)
{
    if (buttons != Qt::LeftButton)
        return;
    Report &r = report();
    if (r.ReportSelectedLine < 0 || r.ReportSelectedLine >= int(r.LineXY.size()))
        return;
    QPoint &handle = m_linendPos[std::size_t(index)];
    // The handle moves by the offset from the grab point; because the offset is relative to the
    // moved corner, the next event at the same pointer adds nothing.
    handle += QPoint(Whole(x - m_pointerX), Whole(y - m_pointerY));
    ReportLine &l = r.LineXY[std::size_t(r.ReportSelectedLine)];
    // Both ends are recomputed from the two handles by reversing their offsets, each held at 0 or
    // more. For example, a start handle at (92, 42) gives (100, 50).
    l.X1 = float(std::max(0, m_linendPos[0].x() + LineEndBefore));
    l.Y1 = float(std::max(0, m_linendPos[0].y() + LineEndBefore));
    l.X2 = float(std::max(0, m_linendPos[1].x() - LineEndAfter));
    l.Y2 = float(std::max(0, m_linendPos[1].y() - LineEndAfter));
    ShowBox(1, l.X1);
    ShowBox(2, l.Y1);
    ShowBox(3, l.X2);
    ShowBox(4, l.Y2);
    Changed();
    ClearLineLayer();
    Refresh();
}

void ReportWindow::Linend_MouseUp()
{
    Report &r = report();
    // With snapping on, both ends of the selected line snap on release, each read back from the
    // state's anchor.
    if (r.ReportSelectedLine >= 0 && r.ReportSelectedLine < int(r.LineXY.size()) && m_s.state.SnapOn == -1) {
        ReportLine &l = r.LineXY[std::size_t(r.ReportSelectedLine)];
        SnapToGrid(m_s.state, l.X1, l.Y1);
        l.X1 = float(m_s.state.AnchorX);
        l.Y1 = float(m_s.state.AnchorY);
        SnapToGrid(m_s.state, l.X2, l.Y2);
        l.X2 = float(m_s.state.AnchorX);
        l.Y2 = float(m_s.state.AnchorY);
    }
    NewZ();
}

} // namespace designer::reportdesigner
