// The page's own pointer and key events: placing an armed object, the area
// frame and the group it holds, the line under a press and the page's
// keys. The rules live in PageGestures; this applies them to the widgets.

#include "designer/canvas/Form2.h"

#include "controls/UserSel.h"
#include "designer/canvas/CanvasModel.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "platform/Rounding.h"
#include "platform/WinInput.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace designer {

namespace {

// Rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4. Every pixel value handed to a widget or
// shown in a position box goes through it.
int Whole(double v) { return int(platform::RoundHalfEven(v)); }

// Runs an optional callback only when it is set. Calling an empty std::function would throw, and
// any of the Commands hooks may be left unset.
template <typename F, typename... A>
void Call(const std::function<F> &f, A &&...args)
{
    if (f)
        f(std::forward<A>(args)...);
}

// The kind whose object an add tool places.
int KindOfTool(int tool)
{
    // Any tool not listed, ToolNone included, gives KindNone, which RefreshArmed takes as nothing
    // to refresh.
    switch (tool) {
    case ToolLabel: return KindLabel;
    case ToolField: return KindField;
    case ToolMemo: return KindMemo;
    case ToolPicture: return KindPicture;
    case ToolCombo: return KindCombo;
    case ToolCheck: return KindCheck;
    case ToolSquare: return KindSquare;
    case ToolLine: return KindLine;
    case ToolButton: return KindButton;
    case ToolScript: return KindScript;
    default: return KindNone;
    }
}


} // namespace

// Routes the page's mouse signals and the area frame's (m_userSel) mouse signals to the handlers
// below. It needs m_page and m_userSel to exist first, and each call adds another set of
// connections.
void Form2::WirePage()
{
    connect(m_page, &PageSurface::MouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                // Remembers whether the left button went down on the page, so the release can tell
                // a click from a drag that came in from elsewhere.
                m_pageLeftPressed = b == Qt::LeftButton;
                Picture1_MouseDown(platform::ButtonOf(b), platform::ShiftOf(m), x, y);
            });
    connect(m_page, &PageSurface::MouseMove, this, [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, int x, int y) {
        Picture1_MouseMove(platform::ButtonsOf(b), platform::ShiftOf(m), x, y);
    });
    connect(m_page, &PageSurface::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        // A click is a left release that follows a left press on the page and lands inside the
        // page rect. Releasing outside after dragging out gives no click. The click is handled
        // after the release.
        const bool click = b == Qt::LeftButton && m_pageLeftPressed && m_page->rect().contains(x, y);
        m_pageLeftPressed = false;
        Picture1_MouseUp(platform::ButtonOf(b), platform::ShiftOf(m), x, y);
        if (click)
            Picture1_Click();
    });
    connect(m_userSel, &controls::UserSel::MouseDown, this,
            [this](qint16 &b, qint16 &, float &x, float &y) { UserSel_MouseDown(b, x, y); });
    connect(m_userSel, &controls::UserSel::MouseMove, this,
            [this](qint16 &b, qint16 &, float &x, float &y) { UserSel_MouseMove(b, x, y); });
    connect(m_userSel, &controls::UserSel::MouseUp, this,
            [this](qint16 &b, qint16 &, float &x, float &y) { UserSel_MouseUp(b, x, y); });
    m_page->installEventFilter(this);
}

// Page.PagePointer is read back by the move and release handlers; PageMove there means a frame
// move is under way.
void Form2::SetPagePointer(int code)
{
    Page.PagePointer = code;
    // The Select Area picture is the area tool's cross.
    platform::ApplyPointer(m_page, code == PageArea ? int(platform::vbCrosshair) : code);
}

// Fills only the boxes that have a value, in the order left, top, width, height (k = 0..3), and
// leaves the rest as they are. Pixels shows the rounded pixel count; otherwise the value is shown
// in the current scale unit. Does nothing without a property bar.
void Form2::ShowBoxes(const BoxValues &b)
{
    if (!m_propertyBar)
        return;
    const std::optional<double> values[] = {b.Left, b.Top, b.Width, b.Height};
    for (int k = 0; k < 4; ++k)
        if (values[k])
            m_propertyBar->ShowPositionBox(k, b.Pixels ? QString::number(Whole(*values[k]))
                                                       : PositionText(*values[k], m_state.ScaleUnit));
}

// Lines have no widget and are drawn on the page, so only a repaint is needed. A square is looked
// up through its handle. When the widget is missing, a full Rebuild makes the widgets for the
// current counts.
void Form2::RefreshPlaced(int kind, int i)
{
    if (kind == KindLine) {
        m_page->update();
        return;
    }
    const bool present = kind == KindSquare ? m_views->Handle(i) != nullptr : m_views->Widget(kind, i) != nullptr;
    if (present)
        m_views->Refresh(kind, i);
    else
        m_views->Rebuild();
}

// Refreshes the object at the selected index of the kind that the current add tool places.
void Form2::RefreshArmed()
{
    const int kind = KindOfTool(m_state.CurrentTool);
    if (kind == KindNone)
        return;
    const int i = m_state.SelectedIndex(kind);
    RefreshPlaced(kind, i);
    // The label editor goes with the label being placed.
    if (kind == KindLabel && m_design.Title.HasSlot(i) && m_mainText->parentWidget() == m_page)
        m_mainText->move(Whole(m_design.Title[i].Place.Left), Whole(m_design.Title[i].Place.Top));
}

// Page.Frame keeps fractional values. It is replaced by the widget's geometry only when that
// differs from the rounded frame, so a frame of 10.4 against a widget at 10 keeps its 10.4.
void Form2::TakeFrameFromWidget()
{
    const Rect &f = Page.Frame;
    const QRect shown(Whole(f.Left), Whole(f.Top), Whole(f.Width), Whole(f.Height));
    // Another command (Select All) may have placed the frame itself.
    if (m_userSel->geometry() != shown) {
        const QRect g = m_userSel->geometry();
        Page.Frame = Rect{float(g.x()), float(g.y()), float(g.width()), float(g.height())};
    }
}

void Form2::ApplyFrame()
{
    const Rect &f = Page.Frame;
    // Width and height never go below 1; a frame of width 0.4 rounds to 0 and is set to 1.
    m_userSel->setGeometry(Whole(f.Left), Whole(f.Top), std::max(Whole(f.Width), 1), std::max(Whole(f.Height), 1));
}

void Form2::RefreshGroup()
{
    // MemberKind turns each member's array id into the kind that RefreshPlaced expects.
    for (const GroupMember &m : m_state.SelectionGroup)
        RefreshPlaced(MemberKind(m.Array), m.Index);
}

void Form2::RestoreHoverLabel()
{
    // Does nothing when no label is hovered. Otherwise the hover is cleared before the previous
    // label is handed to ShowHoverLabel.
    if (Gesture.HoverLabel == 0)
        return;
    const int previous = Gesture.HoverLabel;
    Gesture.HoverLabel = 0;
    ShowHoverLabel(previous);
}

void Form2::ClearLineCopies()
{
    m_lineCopies.clear();
    m_page->Cls();
}

// A cheap pixel test comes first: only a pure red pixel can belong to a line copy. After that,
// each copy is checked for covering the point.
bool Form2::OverLineCopy(int x, int y) const
{
    if (m_page->Point(x, y) != qRgb(255, 0, 0))
        return false;
    for (const Line &l : m_lineCopies)
        if (LineCoversPixel(l, x, y))
            return true;
    return false;
}

void Form2::Picture1_MouseDown(int button, int, int x, int y)
{
    // With the area frame shown, a right press toggles the lock and ends there. Without it, the
    // edit menu pops up and the press goes on like any other.
    if (button == 2) {
        if (!m_userSel->isHidden()) {
            Call(Commands.ToggleLock);
            return;
        }
        if (m_bar)
            m_bar->PopUpEditMenu(QCursor::pos());
    }
    if (!m_userSel->isHidden()) {
        m_state.SelectedKind = KindArea;
        // A left press inside the shown frame becomes a frame move, passed on in frame
        // coordinates. For example, a press at (120,80) with the frame at (100,50) sends (20,30).
        if (button == 1) {
            TakeFrameFromWidget();
            if (InsideFrame(Page.Frame, m_state.ScaleUnit, x, y)) {
                SetPagePointer(PageMove);
                m_userSel->setMousePointer(PageMove);
                UserSel_MouseDown(1, x - Page.Frame.Left, y - Page.Frame.Top);
                return;
            }
            SetPagePointer(PageArea);
        }
    }
    for (QWidget *end : m_lineEnds)
        end->hide();
    m_state.AnchorX = x;
    m_state.AnchorY = y;
    if (m_state.SelectedKind == KindArea) {
        // When SnapOn is -1, the pointer plus 2 is snapped, and the anchor that SnapToGrid leaves
        // becomes the pointer too.
        if (m_state.SnapOn == -1) {
            SnapToGrid(m_state, Page.PointerX + 2, Page.PointerY + 2);
            Page.PointerX = m_state.AnchorX;
            Page.PointerY = m_state.AnchorY;
        }
        // Starts a new area frame at the anchor with its current size. Only left and top are
        // shown, and the frame is raised above the objects and shown.
        TakeFrameFromWidget();
        Page.Frame.Left = float(m_state.AnchorX);
        Page.Frame.Top = float(m_state.AnchorY);
        ApplyFrame();
        BoxValues corner;
        corner.Left = Page.Frame.Left;
        corner.Top = Page.Frame.Top;
        corner.Pixels = true;
        ShowBoxes(corner);
        m_userSel->raise();
        m_userSel->show();
        SetPagePointer(PageArea);
        return;
    }
    // The line test.
    if (Commands.ToolHoverShown && Commands.ToolHoverShown()) {
        Page.LineEndFirst = 0;
        return;
    }
    // LineAt gives 0 when no line is under the point; slot 0 is never a line.
    const int i = LineAt(m_design, x, y);
    if (i == 0)
        return;
    const Line &l = m_design.LineXY[i];
    // Marks the first end when the press lies before the horizontal midpoint measured from X1.
    // With X1=10 and X2=110, a press at x=40 gives 30 < 50, so 1; a press at x=80 gives 0.
    Page.LineEndFirst = x - l.X1 < (l.X2 - l.X1) / 2 ? 1 : 0;
    ClearLineCopies();
    m_state.SelectedKind = KindLine;
    m_state.SelectedIndex(KindLine) = i;
    if (m_bar) {
        ObjectProperties print;
        print.Print = l.Tables.Print;
        m_bar->ShowProperties(print);
    }
    // Picking a line arms the line tool and stores the press point for the drag that follows.
    m_state.CurrentTool = ToolLine;
    Page.PressX = x;
    Page.PressY = y;
}

void Form2::Picture1_MouseMove(int buttons, int, int x, int y)
{
    if (m_state.ControlsLocked)
        return;
    // Coordinates below 0, from a drag past the page's left or top, are clamped to 0.
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (!m_userSel->isHidden()) {
        Call(Commands.ShowAreaShade, true);
        // Hovering with no button over a shown frame only switches the pointer: move inside the
        // frame, the area cross outside it.
        if (buttons == 0 && m_state.SelectedKind == KindArea) {
            TakeFrameFromWidget();
            if (InsideFrame(Page.Frame, m_state.ScaleUnit, x, y)) {
                SetPagePointer(PageMove);
                m_userSel->setMousePointer(PageMove);
            } else {
                SetPagePointer(PageArea);
            }
            return;
        }
        if (buttons == 1 && Page.PagePointer == PageMove) {
            UserSel_MouseMove(1, x - Page.Frame.Left, y - Page.Frame.Top);
            return;
        }
    }
    // The up arrow marks a drawn line copy under the pointer.
    SetPagePointer(OverLineCopy(x, y) ? PageUpArrow : PageDefault);
    Page.PointerX = std::min(x, m_page->width());
    Page.PointerY = std::min(y, m_page->height());
    RestoreHoverLabel();
    // A drag that ended without a click on the page drops the tool.
    if (Page.PlacingState == 2 && buttons == 0) {
        m_state.CurrentTool = ToolNone;
        Page.PlacingState = 0;
        return;
    }
    // A left drag with the area selected stretches the frame from the anchor and shows only its
    // width and height.
    if (buttons == 1 && m_state.SelectedKind == KindArea) {
        RubberBand(m_state, Page);
        ApplyFrame();
        BoxValues size;
        size.Width = Page.Frame.Width;
        size.Height = Page.Frame.Height;
        size.Pixels = true;
        ShowBoxes(size);
        return;
    }
    const BoxValues followed = FollowPointer(m_design, m_state, Page, buttons == 1);
    if (followed.Any()) {
        RefreshArmed();
        ShowBoxes(followed);
    }
    if (buttons == 1)
        Page.PlacingState = 2;
    // With no button held, the armed object is placed at the pointer. Placing can also ask for the
    // line copies to be cleared.
    if (buttons == 0) {
        bool clearLayer = false;
        const BoxValues placed = PlaceArmedObject(m_design, m_state, Page, clearLayer);
        if (clearLayer)
            ClearLineCopies();
        if (placed.Any()) {
            RefreshArmed();
            ShowBoxes(placed);
        }
    }
    if (buttons == 1) {
        const BoxValues sized = SizeArmedObject(m_design, m_state, Page);
        if (sized.Any()) {
            RefreshArmed();
            ShowBoxes(sized);
        }
    }
}

void Form2::Picture1_MouseUp(int button, int, int, int)
{
    Call(Commands.ShowAreaShade, false);
    // A left release always finishes a square being drawn, even during a frame move, which returns
    // only after this.
    if (button == 1 && m_state.CurrentTool == ToolSquare) {
        FinishSquare(m_design, m_state, Page);
        RefreshArmed();
        Call(Commands.EnableDesignObjects, true);
    }
    if (Page.PagePointer == PageMove)
        return;
    // Finishing a line puts its two end markers at the spots that PlaceLineEnds works out, and
    // shows them.
    if (m_state.CurrentTool == ToolLine) {
        const int i = m_state.SelectedIndex(KindLine);
        if (m_design.LineXY.HasSlot(i)) {
            FinishLine(m_design.LineXY[i]);
            PlaceLineEnds(m_design.LineXY[i], Gesture);
            for (int k = 0; k < 2; ++k) {
                m_lineEnds[std::size_t(k)]->move(Gesture.LineEndLeft[std::size_t(k)], Gesture.LineEndTop[std::size_t(k)]);
                m_lineEnds[std::size_t(k)]->show();
            }
        }
        Call(Commands.EnableDesignObjects, true);
    }
    m_userSel->setMousePointer(0);
    // The group is emptied on every release and refilled only for an area selection, with the
    // objects that CollectGroup finds inside the frame.
    m_state.SelectionGroup.clear();
    if (m_state.SelectedKind == KindArea) {
        Call(Commands.ShowAreaShade, true);
        if (m_bar) {
            m_bar->SetMainWindowRows(3);
            m_bar->ShowDeleteImage();
        }
        Call(Commands.ShowAreaIcon);
        SetPagePointer(PageDefault);
        TakeFrameFromWidget();
        m_state.SelectionGroup = CollectGroup(m_design, Page.Frame);
        ApplyFrame();
        m_userSel->raise();
    } else {
        Call(Commands.HideToolHover);
    }
    m_state.ToolPreviewShown = 0;
    // After the release, the line ends and then the first button are raised above the other
    // widgets, and the line copies are drawn again.
    for (QWidget *end : m_lineEnds)
        end->raise();
    if (QWidget *first = m_views->Widget(KindButton, 0))
        first->raise();
    DrawLineCopies();
}

void Form2::Picture1_Click()
{
    // A click drops the tool. The tool hover is hidden only when no preview was shown and the area
    // is not selected.
    m_state.CurrentTool = ToolNone;
    if (m_state.ToolPreviewShown == 0 && m_state.SelectedKind != KindArea)
        Call(Commands.HideToolHover);
    m_state.ToolPreviewShown = 0;
}

void Form2::UserSel_MouseDown(int button, double x, double y)
{
    // Any button on the frame selects the area. Only the left button records the press offset,
    // shows all four boxes in pixels and clears the line copies.
    m_state.SelectedKind = KindArea;
    if (button != 1)
        return;
    Page.FramePressX = Whole(x);
    Page.FramePressY = Whole(y);
    TakeFrameFromWidget();
    const Rect &f = Page.Frame;
    ShowBoxes(BoxValues{f.Left, f.Top, f.Width, f.Height, true});
    if (m_bar)
        m_bar->SetMainWindowRows(3);
    ClearLineCopies();
}

void Form2::UserSel_MouseMove(int buttons, double x, double y)
{
    RestoreHoverLabel();
    if (buttons != 1)
        return;
    TakeFrameFromWidget();
    // The frame's pointer code is the grip being dragged. DragFrame returns false when the drag
    // changes nothing.
    const int grip = m_userSel->MousePointer();
    const float topBefore = Page.Frame.Top, leftBefore = Page.Frame.Left;
    if (!DragFrame(m_design, m_state, Page, grip, x, y))
        return;
    // Only a move of the frame moves the objects inside it.
    MarkChanged(grip == 15 && (Page.Frame.Left != leftBefore || Page.Frame.Top != topBefore));
    ApplyFrame();
    const Rect &f = Page.Frame;
    BoxValues shown;
    shown.Pixels = true;
    // Grip 9 shows only the width and grip 7 only the height. Grip 15 shows left and top and
    // refreshes every group member at its new place.
    switch (grip) {
    case 9: shown.Width = f.Width; break;
    case 7: shown.Height = f.Height; break;
    case 15:
        shown.Left = f.Left;
        shown.Top = f.Top;
        RefreshGroup();
        if (f.Top <= topBefore)
            m_page->update();
        break;
    default: break;
    }
    ShowBoxes(shown);
}

void Form2::UserSel_MouseUp(int, double, double)
{
    // A release on grip 7, 8 or 9 with the area selected ends like a left release on the page,
    // which collects the group inside the frame.
    const int grip = m_userSel->MousePointer();
    if ((grip == 7 || grip == 8 || grip == 9) && m_state.SelectedKind == KindArea)
        Picture1_MouseUp(1, 0, 0, 0);
}

void Form2::Picture1_KeyDown(int &keyCode, int)
{
    // The Ctrl key alone does nothing: the shortcuts act when their letter
    // is released.
    if (keyCode == platform::vbKeyControl)
        return;
    // Lines are nudged on the page drawing, so a repaint is all they need. Other handled keys
    // refresh the object, show its boxes and set keyCode to 0 so the key goes no further.
    const KeyNudge nudge = NudgeByKey(m_design, m_state, keyCode, m_page->width(), m_page->height());
    MarkChanged(nudge.Moved);
    if (nudge.Kind == KindLine) {
        m_page->update();
        return;
    }
    if (!nudge.Handled)
        return;
    RefreshPlaced(nudge.Kind, nudge.Index);
    ShowBoxes(nudge.Boxes);
    keyCode = 0;
}

void Form2::Picture1_KeyUp(int keyCode, int shift)
{
    // Only a shift value of exactly 2 counts; any other combination leaves every key alone.
    if (shift != 2)
        return;
    switch (keyCode) {
    case 'C': Call(Commands.Copy); break;
    case 'V': Call(Commands.Paste); break;
    case 'F': Call(Commands.AddFieldBox); break;
    default: break;
    }
}

} // namespace designer
