// The design objects' pointer events on the canvas: each press, move and
// release runs the gesture functions over the design, then refreshes the
// widgets and tells the main window what is selected.

#include "designer/canvas/Form2.h"

#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "platform/Rounding.h"
#include "platform/WinColor.h"
#include "platform/WinInput.h"

#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

namespace designer {

namespace {

// Rounds half to even: 2.5 gives 2 and 3.5 gives 4.
int Whole(double v) { return int(platform::RoundHalfEven(v)); }

// One button as a single code (left 1, right 2, middle 4). Any other button gives 0.
int ButtonOf(Qt::MouseButton b) { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0; }

// The held buttons as a bit mask with the same values, so left and right held together give 3.
int ButtonsOf(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// Shift, Ctrl and Alt as the bits 1, 2 and 4.
int ShiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// The arrow and default codes, and any code not listed, show the plain arrow.
Qt::CursorShape CursorFor(int code)
{
    switch (code) {
    case PointerNorthSouth: return Qt::SizeVerCursor;
    case PointerCorner: return Qt::SizeFDiagCursor;
    case PointerWestEast: return Qt::SizeHorCursor;
    case PointerOwn: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

// Text boxes keep their own handling of the pointer (caret, focus); the
// other objects are wholly the canvas's.
bool KeepsOwnPointerHandling(int kind) { return kind == KindField || kind == KindMemo; }

} // namespace

// Either port may be null; every use below checks it first.
void Form2::SetSelectionBar(SelectionBarPort *bar, CanvasDialogsPort *dialogs)
{
    m_bar = bar;
    m_dialogs = dialogs;
}

void Form2::WireObject(int kind, int i, QWidget *widget)
{
    // The map takes each watched widget back to its kind and index. A memo's viewport gets its own
    // entry below.
    m_objectOf.insert(widget, qMakePair(kind, i));
    widget->installEventFilter(this);
    // The right button brings the designer's Edit menu, not a text box's.
    widget->setContextMenuPolicy(Qt::NoContextMenu);
    // The first cursor is the object's stored code, or its kind's starting code.
    widget->setCursor(CursorFor(Gesture.Pointer(kind, i)));
    // A plain text edit receives its mouse events on its viewport. Tracking there reports moves
    // with no button held, and the viewport maps to the same object.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
        memo->viewport()->setMouseTracking(true);
        memo->viewport()->installEventFilter(this);
        m_objectOf.insert(memo->viewport(), qMakePair(kind, i));
        // Entries go when their widget is destroyed, so a lookup never finds a dead widget.
        connect(memo->viewport(), &QObject::destroyed, this, [this](QObject *o) { m_objectOf.remove(o); });
    }
    connect(widget, &QObject::destroyed, this, [this](QObject *o) { m_objectOf.remove(o); });
    WireBox(kind, i, widget);
}

// Gives the modifier bits for a key event. It remembers a letter pressed with Ctrl alone, so the
// letter's release still reports Ctrl. With Ctrl+C, letting go of Ctrl first and then C still
// gives 2 for the release of C.
int Form2::ShortcutShift(const QKeyEvent &key)
{
    const int shift = platform::ShiftOf(key.modifiers());
    const int code = platform::KeyCodeOf(key);
    const bool letter = code >= 'A' && code <= 'Z';
    if (key.type() == QEvent::KeyPress) {
        // Any other press clears the remembered letter.
        m_ctrlLetter = letter && shift == 2 ? code : 0;
        return shift;
    }
    // A letter pressed with Ctrl alone is let go with it, whichever of the
    // two keys the author lets go first.
    if (letter && code == m_ctrlLetter && !key.isAutoRepeat()) {
        m_ctrlLetter = 0;
        return 2;
    }
    return shift;
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_page && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        auto *key = static_cast<QKeyEvent *>(event);
        int code = platform::KeyCodeOf(*key);
        const int shift = ShortcutShift(*key);
        if (type == QEvent::KeyPress) {
            Picture1_KeyDown(code, shift);
            // A page key press is swallowed only when KeyCodeOf gives 0; every other press also
            // goes on to the page.
            return code == 0;
        }
        // Auto-repeated releases are not reported to the page.
        if (!key->isAutoRepeat())
            Picture1_KeyUp(code, shift);
        return false;
    }
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    // Events on the label editor or its viewport. Losing focus hides it, except to a popup such as
    // a context menu.
    if (watched == m_mainText || (m_mainText && watched == m_mainText->viewport())) {
        if (type == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            m_mainText->hide();
        else if (type == QEvent::MouseMove && Gesture.HoverLabel != 0) {
            const int previous = Gesture.HoverLabel;
            Gesture.HoverLabel = 0;
            ShowHoverLabel(previous);
        } else if (type == QEvent::MouseButtonDblClick) {
            m_state.CurrentTool = ToolNone;
            if (m_dialogs) {
                m_dialogs->FillLabelDialog(m_state.SelectedIndex(KindLabel));
                m_dialogs->ShowLabelDialog();
            }
            return true;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (!mouse) {
        // Among key and focus events on design objects, only field and check box events are
        // handled; the rest pass on unchanged.
        const auto box = m_objectOf.constFind(watched);
        if (box == m_objectOf.constEnd() || (box->first != KindField && box->first != KindCheck))
            return QMainWindow::eventFilter(watched, event);
        const auto [kind, i] = *box;
        if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            // Switching windows and opening menus move no focus between
            // the design's objects.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return QMainWindow::eventFilter(watched, event);
            if (kind == KindField)
                type == QEvent::FocusIn ? nameing_GotFocus(i) : nameing_LostFocus(i);
            else
                type == QEvent::FocusIn ? Checkbox_GotFocus(i) : Checkbox_LostFocus(i);
        } else if (kind == KindField && type == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // The key is swallowed only when the field's key handler returns true.
            if (nameing_KeyDown(i, platform::KeyCodeOf(*key), ShortcutShift(*key)))
                return true;
        } else if (kind == KindField && type == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!key->isAutoRepeat())
                nameing_KeyUp(i, platform::KeyCodeOf(*key), ShortcutShift(*key));
        }
        return QMainWindow::eventFilter(watched, event);
    }
    auto *e = static_cast<QMouseEvent *>(event);
    // Events on the two line end handles are always swallowed, including double clicks, which call
    // no handler.
    for (int k = 0; k < 2; ++k) {
        if (watched != m_lineEnds[std::size_t(k)])
            continue;
        const int x = Whole(e->position().x()), y = Whole(e->position().y());
        if (type == QEvent::MouseButtonPress)
            Linend_MouseDown(k, ButtonOf(e->button()), x, y);
        else if (type == QEvent::MouseMove)
            Linend_MouseMove(k, ButtonsOf(e->buttons()), x, y);
        else if (type == QEvent::MouseButtonRelease)
            Linend_MouseUp(k, ButtonOf(e->button()), x, y);
        return true;
    }
    const auto found = m_objectOf.constFind(watched);
    if (found == m_objectOf.constEnd())
        return QMainWindow::eventFilter(watched, event);
    const auto [kind, i] = *found;
    // A check box reports its own pointer events.
    if (kind == KindCheck)
        return QMainWindow::eventFilter(watched, event);
    QWidget *object = m_views->Widget(kind, i);
    // A square's positions are taken relative to its handle, as are its cursor and resize zones.
    if (kind == KindSquare)
        object = m_views->Handle(i);
    if (!object)
        return QMainWindow::eventFilter(watched, event);
    // Positions relative to the object itself (a memo's events come from
    // its viewport).
    const QPointF at = static_cast<QWidget *>(watched)->mapTo(object, e->position());
    const int x = Whole(at.x()), y = Whole(at.y());
    const int shift = ShiftOf(e->modifiers());
    switch (type) {
    case QEvent::MouseButtonPress:
        m_pressed = qMakePair(kind, i);
        ObjectMouseDown(kind, i, ButtonOf(e->button()), shift, x, y);
        break;
    case QEvent::MouseMove: ObjectMouseMove(kind, i, ButtonsOf(e->buttons()), shift, x, y); break;
    case QEvent::MouseButtonRelease: {
        // A click needs a left release on the same object that was pressed, still inside its
        // rectangle.
        const bool click = e->button() == Qt::LeftButton && m_pressed == qMakePair(kind, i) &&
                           object->rect().contains(QPoint(x, y));
        // The pressed object is cleared before the release handler runs.
        m_pressed = qMakePair(0, -1);
        ObjectMouseUp(kind, i, ButtonOf(e->button()), shift, x, y);
        if (click)
            ObjectClick(kind, i);
        break;
    }
    case QEvent::MouseButtonDblClick:
        // A double click runs as a second press first, so selection and the press point are set,
        // and it marks the object pressed so the release that follows also counts as a click.
        ObjectMouseDown(kind, i, ButtonOf(e->button()), shift, x, y);
        m_pressed = qMakePair(kind, i);
        ObjectDblClick(kind, i);
        break;
    default: break;
    }
    // Fields and memos also get the event for their caret and focus; for every other object the
    // canvas swallows it.
    return !KeepsOwnPointerHandling(kind);
}

void Form2::SelectRows(const SelectedItem &item)
{
    if (!m_bar)
        return;
    m_bar->SetMainWindowRows(item.Rows);
    m_bar->ShowSelectedItem(item.Caption, item.TextColour);
    m_bar->ShowSelectedIcon(item.Icon);
    m_bar->ShowDeleteImage();
}

void Form2::ShowNewObject(int kind, int i) { ShowInBar(kind, i, true); }

void Form2::ShowSelection()
{
    if (!m_bar)
        return;
    const int kind = m_state.SelectedKind;
    if (kind == KindNone) {
        m_bar->ShowNoSelection();
        return;
    }
    const int i = m_state.SelectedIndex(kind);
    const TableEntries *tables = m_design.Tables(kind, i);
    // Kinds with no table entries leave the bar showing whatever it showed.
    if (!tables)
        return; // an area or the toolbar strip keeps what the bar shows
    // A template slot, or an object not placed or on the deleted page, shows as no selection.
    if (IsTemplateSlot(kind, i) || tables->Page == NotPlaced || tables->Page == DeletedPage)
        m_bar->ShowNoSelection();
    else
        ShowInBar(kind, i, false);
}

void Form2::ShowInBar(int kind, int i, bool runHandlers)
{
    if (!m_bar)
        return;
    const SelectedItem item = SelectedItemFor(m_design, kind, i);
    m_bar->ShowSelectedItem(item.Caption, item.TextColour);
    m_bar->ShowSelectedIcon(item.Icon);
    // With runHandlers the bar gets ShowProperties, otherwise RefreshProperties.
    if (runHandlers)
        m_bar->ShowProperties(PropertiesFor(m_design, kind, i));
    else
        m_bar->RefreshProperties(PropertiesFor(m_design, kind, i));
    // A line shows its end pixels instead of a place; a missing line adds nothing after the item
    // and properties.
    if (kind != KindLine) {
        RightPlace(ShownPlace(m_design, kind, i));
    } else if (m_design.LineXY.HasSlot(i)) {
        const Line &line = m_design.LineXY[i];
        m_bar->ShowPixels(Whole(line.X1), Whole(line.Y1), Whole(line.X2), Whole(line.Y2));
    }
}

void Form2::ObjectMouseDown(int kind, int i, int button, int, int x, int y)
{
    // An object with no view, or a square with no handle, ignores the press.
    if (!m_views->Widget(kind, i) && !(kind == KindSquare && m_views->Handle(i)))
        return;
    // In quick-script mode a field or check box adds its reference to the
    // formula being written, and that is all.
    if (m_state.QuickScriptOn && (kind == KindField || kind == KindCheck)) {
        if (kind == KindCheck && m_bar)
            m_bar->SetMainWindowRows(3);
        AppendQuickScript(kind == KindField ? QLatin1Char('F') : QLatin1Char('K'), i);
        return;
    }
    // The press runs before the properties are read, so they describe the new selection. They are
    // read before the switch, so dialogs filled below do not change what the bar shows.
    PressObject(m_design, m_state, Gesture, kind, i, button, x, y);
    const ObjectProperties properties = PropertiesFor(m_design, kind, i);
    const SelectedItem item = SelectedItemFor(m_design, kind, i);
    switch (kind) {
    case KindField:
        // The Edit menu comes before the property bar is filled.
        if (button == 2 && m_bar)
            m_bar->PopUpEditMenu(QCursor::pos());
        SelectRows(item);
        break;
    case KindMemo:
    case KindPicture:
    case KindScript: SelectRows(item); break;
    case KindSquare:
        if (m_dialogs)
            m_dialogs->PointShapeDialog(i);
        SelectRows(item);
        // A left press turns the square's handle on once and redraws it.
        if (button == 1 && !m_design.BOXes[i].HandleEnabled) {
            m_design.BOXes[i].HandleEnabled = true;
            m_views->Refresh(KindSquare, i);
        }
        if (button == 2 && m_bar)
            m_bar->PopUpEditMenu(QCursor::pos());
        break;
    case KindCheck:
        SelectRows(item);
        if (m_dialogs)
            m_dialogs->FillCheckDialog(i);
        break;
    case KindCombo:
        SelectRows(item);
        if (m_state.QuickScriptOn)
            AppendQuickScript(QLatin1Char('C'), i);
        // The style and name rows are filled by the release.
        return;
    case KindButton:
        SelectRows(item);
        if (m_dialogs)
            m_dialogs->FillButtonWindow(i);
        break;
    case KindLabel: {
        SelectRows(item);
        // The editor is hidden and reloaded here, and laid over the label again by the release.
        m_mainText->hide();
        const int previous = Gesture.HoverLabel;
        Gesture.HoverLabel = 0;
        ShowHoverLabel(previous);
        LoadLabelEditor(i);
        break;
    }
    default: break;
    }
    if (m_bar)
        m_bar->ShowProperties(properties);
}

void Form2::ObjectMouseMove(int kind, int i, int buttons, int, int x, int y)
{
    // In quick-script mode these kinds do not move; a combo is pinned to the arrow.
    if (m_state.QuickScriptOn && (kind == KindField || kind == KindCheck || kind == KindCombo)) {
        if (kind == KindCombo) {
            Gesture.SetPointer(kind, i, PointerArrow);
            ApplyPointer(kind, i);
        }
        return;
    }
    const int previousHover = Gesture.HoverLabel;
    // The selected object's code before the move, because the move can change it; a button resize
    // is recognised from it below.
    const int codeBefore = Gesture.Pointer(kind, m_state.SelectedIndex(kind));
    // A check box moves itself, selected or not.
    const int selected = kind == KindCheck ? i : m_state.SelectedIndex(kind);
    // Compared after the move, so the design is marked changed only if the shown place moved or
    // resized.
    const Rect before = ShownPlace(m_design, kind, selected);
    const MoveOutcome outcome = MoveOverObject(m_design, m_state, Gesture, kind, i, buttons, x, y);
    ShowHoverLabel(previousHover);
    if (outcome == MoveOutcome::Dragged) {
        MarkChanged(!(ShownPlace(m_design, kind, selected) == before));
        m_views->Refresh(kind, selected);
        if (kind == KindCheck && !m_focusMarker->isHidden())
            PlaceShape2(i);
        // A button's resize leaves the position boxes as they are.
        if (!(kind == KindButton && codeBefore > PointerArrow))
            RightPlace(ShownPlace(m_design, kind, selected));
    }
    // The hovered object's cursor is set, and for buttons the selected one's too, since a locked
    // move resets the selected button's code.
    ApplyPointer(kind, i);
    if (kind == KindButton)
        ApplyPointer(kind, selected);
}

void Form2::ObjectMouseUp(int kind, int i, int, int, int, int)
{
    if (m_state.QuickScriptOn && (kind == KindCombo || kind == KindCheck))
        return;
    // A button's release acts on the selected button.
    const int n = kind == KindButton ? m_state.SelectedIndex(kind) : i;
    // The design is marked changed only when the release moved or resized the object.
    const Rect before = ShownPlace(m_design, kind, n);
    ReleaseObject(m_design, m_state, kind, n);
    MarkChanged(!(ShownPlace(m_design, kind, n) == before));
    m_views->Refresh(kind, n);
    const int selected = m_state.SelectedIndex(kind);
    // The bar then shows the selected object's place, which for a check box may differ from the
    // one released.
    RightPlace(ShownPlace(m_design, kind, selected));
    switch (kind) {
    case KindLabel:
        m_page->update();
        if (m_dialogs)
            m_dialogs->FillLabelDialog(selected);
        // The label editor is laid over the label again and takes the focus.
        LayLabelEditor(selected);
        break;
    case KindSquare:
    case KindButton: m_page->setFocus(); break;
    case KindCombo:
        if (m_bar)
            m_bar->ShowProperties(PropertiesFor(m_design, KindCombo, selected));
        if (m_dialogs)
            m_dialogs->ShowComboType(selected);
        m_page->setFocus();
        break;
    case KindCheck:
        if (!m_focusMarker->isHidden())
            PlaceShape2(i);
        break;
    default: break;
    }
}

void Form2::ObjectClick(int kind, int i)
{
    switch (kind) {
    case KindField:
        // In quick-script mode a press adds a reference instead.
        if (m_state.QuickScriptOn)
            break;
        m_state.CurrentTool = ToolNone;
        m_state.SelectedIndex(KindField) = i;
        if (m_dialogs)
            m_dialogs->FillFieldDialog(i);
        break;
    case KindMemo:
        m_state.CurrentTool = ToolNone;
        m_state.SelectedIndex(KindMemo) = i;
        if (m_dialogs)
            m_dialogs->TargetMemoDialog(i);
        m_page->setFocus();
        break;
    case KindPicture:
        // A click on a picture while the picture dialog is open points the dialog at this picture.
        if (m_dialogs && m_dialogs->PictureDialogVisible())
            ObjectDblClick(kind, i);
        break;
    case KindSquare: m_state.SelectedIndex(KindSquare) = i; break;
    case KindCombo:
        if (m_state.QuickScriptOn)
            break;
        m_state.SelectedIndex(KindCombo) = i;
        // A maximum length of 0 becomes 60 before the combo dialog is filled.
        if (m_design.cbedit[i].MaxLength == 0)
            m_design.cbedit[i].MaxLength = 60;
        if (m_dialogs)
            m_dialogs->FillComboDialog(i);
        m_page->setFocus();
        break;
    case KindCheck:
        if (m_state.QuickScriptOn)
            break;
        if (m_propertyBar)
            m_propertyBar->SetSizeBoxesEnabled(false);
        if (m_dialogs)
            m_dialogs->ShowCheckDialog();
        break;
    case KindButton:
        // The button never stays down: a click opens its properties.
        m_design.Command1[i].Value = 0;
        m_views->Refresh(KindButton, i);
        if (m_dialogs)
            m_dialogs->ShowButtonWindow();
        m_page->setFocus();
        break;
    default: break;
    }
}

void Form2::ObjectDblClick(int kind, int i)
{
    // Without a dialogs port a double click does nothing.
    if (!m_dialogs)
        return;
    switch (kind) {
    case KindField:
        if (!m_state.QuickScriptOn)
            m_dialogs->ShowFieldDialog();
        break;
    case KindMemo: m_dialogs->ShowMemoDialog(); break;
    case KindCombo: m_dialogs->ShowComboDialog(); break;
    case KindPicture:
        m_state.CurrentTool = ToolNone;
        m_state.SelectedIndex(KindPicture) = i;
        // The picture is moved onto the page and its border settled, then redrawn before the
        // dialog opens.
        PreparePictureForDialog(m_design.Pixbox[i]);
        m_views->Refresh(KindPicture, i);
        m_dialogs->ShowPictureDialog(i);
        break;
    case KindSquare: m_dialogs->ShowShapeDialog(); break;
    case KindScript:
        m_state.SelectedIndex(KindScript) = i;
        m_dialogs->ShowScriptEditor(i);
        break;
    default: break;
    }
}

void Form2::ApplyPointer(int kind, int i)
{
    QWidget *w = kind == KindSquare ? m_views->Handle(i) : m_views->Widget(kind, i);
    // Labels keep their cursor.
    if (w && kind != KindLabel)
        w->setCursor(CursorFor(Gesture.Pointer(kind, i)));
}

void Form2::ShowHoverLabel(int previous)
{
    // Nothing is redrawn when the hovered label did not change. A HoverLabel of 0 stands for no
    // label.
    if (previous == Gesture.HoverLabel)
        return;
    m_views->SetHoverLabel(Gesture.HoverLabel);
    if (previous != 0 && m_design.Title.HasSlot(previous))
        m_views->Refresh(KindLabel, previous);
    if (Gesture.HoverLabel != 0)
        m_views->Refresh(KindLabel, Gesture.HoverLabel);
}

void Form2::LoadLabelEditor(int n)
{
    const Label &label = m_design.Title[n];
    QWidget *shown = m_views->Widget(KindLabel, n);
    if (shown)
        m_mainText->setFont(shown->font());
    QPalette pal = m_mainText->palette();
    pal.setColor(QPalette::Text, platform::ColorFromNumber(label.ForeColor));
    pal.setColor(QPalette::Base, platform::ColorFromNumber(DefaultPageColour));
    m_mainText->setPalette(pal);
    // While MainTextLoading is 1, MainText_Change leaves the caption alone and only resizes the
    // editor.
    MainTextLoading = 1;
    m_mainText->setPlainText(label.Caption);
    QTextOption option = m_mainText->document()->defaultTextOption();
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    // Alignment 0 is left, 1 right and 2 centred; anything else is left.
    option.setAlignment(label.Alignment >= 0 && label.Alignment < 3 ? aligns[label.Alignment] : Qt::AlignLeft);
    m_mainText->document()->setDefaultTextOption(option);
    MainTextLoading = 0;
}

void Form2::LayLabelEditor(int n)
{
    if (!m_design.Title.HasSlot(n))
        return;
    const Rect &r = m_design.Title[n].Place;
    // The help bar label stands in the bottom strip: the editor lies over
    // it there.
    QWidget *host = n == HelpBarLabel ? m_strips[1] : static_cast<QWidget *>(m_page);
    if (m_mainText->parentWidget() != host)
        m_mainText->setParent(host);
    m_mainText->setGeometry(Whole(r.Left), Whole(r.Top), LabelEditorWidth(r), std::max(Whole(r.Height), 1));
    m_mainText->raise();
    m_mainText->show();
    m_mainText->setFocus(Qt::MouseFocusReason);
    // The caret goes to the end, and the scroll is reset so the first characters stay in view.
    m_mainText->moveCursor(QTextCursor::End);
    m_mainText->horizontalScrollBar()->setValue(0);
}

int Form2::LabelEditorWidth(const Rect &label) const
{
    // The label's width and room for the text cursor after the last
    // character, so the first character stays in view while typing at the
    // end.
    return std::max(Whole(label.Width), 1) + QFontMetrics(m_mainText->font()).averageCharWidth();
}

void Form2::MainText_Change()
{
    const int n = m_state.SelectedIndex(KindLabel);
    if (!m_design.Title.HasSlot(n))
        return;
    const QString text = m_mainText->toPlainText();
    if (text.size() > LabelEditorLimit) {
        // Nothing beyond the limit is taken: the characters just typed go.
        QTextCursor cursor = m_mainText->textCursor();
        // The excess is taken from just before the caret. With 1023 characters and the caret at
        // 500, characters 497 to 499 go. If the caret is nearer the start than the excess, the end
        // is cut instead. The label is not updated in this pass.
        const int excess = int(text.size()) - LabelEditorLimit;
        if (cursor.position() < excess)
            cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, excess);
        cursor.removeSelectedText();
        return;
    }
    Label &label = m_design.Title[n];
    if (!MainTextLoading) {
        // The left edge is rounded to a whole pixel and kept as the caption changes.
        const float left = float(platform::RoundHalfEven(label.Place.Left));
        MarkChanged(label.Caption != text);
        label.Caption = text;
        label.Place.Left = left;
        m_views->Refresh(KindLabel, n);
    }
    // The editor is resized from the label's place after the redraw.
    m_mainText->resize(LabelEditorWidth(label.Place), std::max(Whole(label.Place.Height), 1));
    m_mainText->horizontalScrollBar()->setValue(0);
}

void Form2::ShowLineEnds(int line)
{
    if (!m_design.LineXY.HasSlot(line))
        return;
    // Showing the handles also selects the line.
    m_state.SelectedKind = KindLine;
    m_state.SelectedIndex(KindLine) = line;
    PlaceLineEnds(m_design.LineXY[line], Gesture);
    for (int k = 0; k < 2; ++k) {
        QWidget *end = m_lineEnds[std::size_t(k)];
        end->move(Gesture.LineEndLeft[std::size_t(k)], Gesture.LineEndTop[std::size_t(k)]);
        end->show();
        end->raise();
    }
}

void Form2::Linend_MouseDown(int, int button, int x, int y)
{
    if (m_bar) {
        m_bar->SetMainWindowRows(2);
        m_bar->ShowSelectedIcon(ToolImage::Line);
        m_bar->ShowProperties(PropertiesFor(m_design, KindLine, m_state.SelectedIndex(KindLine)));
    }
    m_state.SelectedKind = KindLine;
    // Only a left press records the press point, relative to the handle.
    if (button == 1) {
        Gesture.PressX = x;
        Gesture.PressY = y;
    }
}

void Form2::Linend_MouseMove(int k, int buttons, int x, int y)
{
    // The pointer is stored on every move, and only the left button alone drags.
    Gesture.PointerX = x;
    Gesture.PointerY = y;
    const int n = m_state.SelectedIndex(KindLine);
    if (buttons == 1 && m_design.LineXY.HasSlot(n)) {
        Line &line = m_design.LineXY[n];
        const LineEnds before = EndsOf(line);
        DragLineEnd(line, Gesture, k);
        MarkChanged(EndsOf(line) != before);
        // Only the dragged handle moves; the other stays where it was.
        m_lineEnds[std::size_t(k)]->move(Gesture.LineEndLeft[std::size_t(k)], Gesture.LineEndTop[std::size_t(k)]);
        m_views->Refresh(KindLine, n);
        if (m_bar) {
            m_bar->ShowSelectedItem(QStringLiteral("Line %1").arg(n), Black);
            m_bar->ShowPixels(Whole(line.X1), Whole(line.Y1), Whole(line.X2), Whole(line.Y2));
            // For lines the property bar gets only the all-pages flag.
            ObjectProperties allPages;
            allPages.AllPages = line.Tables.Page == AllPages;
            m_bar->ShowProperties(allPages);
        }
    }
    // The red copies go until the next release draws them again.
    ClearLineCopies();
}

void Form2::Linend_MouseUp(int, int, int, int)
{
    const int n = m_state.SelectedIndex(KindLine);
    if (m_design.LineXY.HasSlot(n)) {
        const LineEnds before = EndsOf(m_design.LineXY[n]);
        // The ends are snapped to the grid; the handles stay where the drag left them.
        ReleaseLineEnds(m_design.LineXY[n], m_state);
        MarkChanged(EndsOf(m_design.LineXY[n]) != before);
        m_views->Refresh(KindLine, n);
    }
    DrawLineCopies();
}

void Form2::DrawLineCopies()
{
    // Old copies are cleared before drawing, so each visible line is drawn once. Indexes start at
    // 1 and go no higher than both the object count and the highest index.
    ClearLineCopies();
    controls::DrawingLayer &layer = m_page->Layer();
    const int last = std::min(m_design.LineXY.ObjectCount, m_design.LineXY.HighestIndex());
    for (int i = 1; i <= last; ++i) {
        const Line &l = m_design.LineXY[i];
        if (l.Visible) {
            layer.Line(Whole(l.X1), Whole(l.Y1), Whole(l.X2), Whole(l.Y2), qRgb(255, 0, 0));
            m_lineCopies.push_back(l);
        }
    }
    m_page->update();
}

} // namespace designer
