/*
 * Drives the layout row of the property bar: the paper, unit and grid menus, the area-selection
 * and lock tools, the nudge pad and the four position boxes. Controls are looked up by object name
 * through LayoutControls and may be absent, so every lookup is checked. Handlers pass the edit to
 * helpers such as ChoosePaper, ChooseGrid, ApplyPositionBox and Nudge. Follow then carries the
 * returned LayoutOutcome to the canvas views and boxes and marks the design modified. SelectedKind
 * and ScaleUnit in DesignerState are shared with those helpers and decide what each handler acts
 * on.
 */
#include "designer/propertybar/LayoutBar.h"

#include "controls/UserSel.h"
#include "designer/canvas/CanvasModel.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "designer/propertybar/AreaSelection.h"
#include "designer/propertybar/Form17.h"
#include "designer/propertybar/LayoutUnits.h"
#include "designer/propertybar/MemberPlaces.h"
#include "designer/propertybar/NudgePad.h"
#include "designer/propertybar/Nudging.h"
#include "designer/propertybar/ScaleGrid.h"
#include "platform/Rounding.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace designer {

namespace {

// Rounds through platform::RoundHalfEven, so pixel positions here are all rounded the same way.
int Whole(double v) { return int(platform::RoundHalfEven(v)); }

// Same order as the values ShowSelectedPlace writes into them: left, top, width, height.
constexpr std::array<PositionBox, 4> Boxes{PositionBox::LeftP, PositionBox::TopP, PositionBox::WidthP,
                                           PositionBox::HeightP};

// The object names the boxes are found under; an empty name for a value outside the enum.
const char *BoxName(PositionBox box)
{
    switch (box) {
    case PositionBox::LeftP: return "LeftP";
    case PositionBox::TopP: return "TopP";
    case PositionBox::WidthP: return "WidthP";
    case PositionBox::HeightP: return "HeightP";
    }
    return "";
}

// The add-object tools and the area tool, hidden while the tools are
// locked.
constexpr const char *LockedTools[] = {"Image2", "Image3", "Image4", "Image5",  "Image8",  "Image7",       "Image1",
                                       "Image6", "Image9", "Image12", "FrameBt", "Image14", "Select_Button"};
// Separators Line2_0 to Line2_3, hidden and shown together with the tools.
constexpr int LockedSeparators = 4;

// TheScale_Click ignores any code other than the four unit constants, so each code here has to
// equal one of them for its entry to act.
constexpr const char *UnitCaptions[][2] = {
    {"3", "Pixels"}, {"5", "Inches"}, {"6", "Millimeters"}, {"7", "Centimeters"}};

// The page's pointer while an area is selected: the area tool's own.
constexpr Qt::CursorShape AreaPointer = Qt::CrossCursor;

// The objects of every kind, as (kind, highest index in use).
std::vector<std::pair<int, int>> Kinds(const Design &d)
{
    // The smaller of the table's count and its highest index in use bounds the loop in
    // RefreshAllViews, which runs up to it inclusive.
    auto last = [](const auto &table) { return std::min(table.ObjectCount, table.HighestIndex()); };
    // Lines are not listed, so RefreshAllViews leaves them alone.
    return {{KindField, last(d.nameing)},  {KindMemo, last(d.notes)},     {KindCombo, last(d.cbedit)},
            {KindPicture, last(d.Pixbox)}, {KindLabel, last(d.Title)},    {KindSquare, last(d.BOXes)},
            {KindCheck, last(d.Checkbox)}, {KindButton, last(d.Command1)}, {KindScript, last(d.DivBox)}};
}

} // namespace

// MakeMenus runs first and ends with ShowPageTicks. Each position box is filtered and mapped so
// eventFilter can tell it from the tool buttons. The tool buttons get mouse tracking so moves
// without a pressed button reach eventFilter for the hover highlight.
LayoutBar::LayoutBar(Design &design, DesignerState &state, Form2 &canvas, LayoutControls controls, QObject *parent)
    : QObject(parent), m_design(design), m_state(state), m_canvas(canvas), m_controls(std::move(controls))
{
    MakeMenus();
    for (PositionBox box : Boxes) {
        QLineEdit *edit = Box(box);
        if (!edit)
            continue;
        m_boxes[edit] = box;
        edit->installEventFilter(this);
        // Only typed digits reach the boxes: no pasting by menu or drop.
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setAcceptDrops(false);
    }
    if (auto *pad = qobject_cast<NudgePad *>(Control("Picture4")))
        connect(pad, &NudgePad::MouseDown, this, &LayoutBar::Picture4_MouseDown);
    for (const char *name : {"Select_Button", "LOckBttn_0", "LOckBttn_1"})
        if (QWidget *w = Control(name)) {
            w->installEventFilter(this);
            w->setMouseTracking(true);
        }
    if (QWidget *tool = Control("Select_Button"))
        tool->setCursor(AreaPointer);
    if (QAction *all = m_controls.Action(QStringLiteral("SelAll")))
        connect(all, &QAction::triggered, this, &LayoutBar::SelAll_Click);
}

LayoutBar::~LayoutBar() = default;

// Null when no lookup callback was given; callers check the result.
QWidget *LayoutBar::Control(const char *name) const
{
    return m_controls.Control ? m_controls.Control(QString::fromLatin1(name)) : nullptr;
}

QLineEdit *LayoutBar::Box(PositionBox box) const { return qobject_cast<QLineEdit *>(Control(BoxName(box))); }

void LayoutBar::MakeMenus()
{
    // Hangs a new menu on the named action, parented to the action's parent when that is a widget;
    // null when the action is missing, and that menu's entries are then not made.
    auto submenu = [this](const char *entry) -> QMenu * {
        QAction *action = m_controls.Action ? m_controls.Action(QString::fromLatin1(entry)) : nullptr;
        if (!action)
            return nullptr;
        auto *menu = new QMenu(qobject_cast<QWidget *>(action->parent()));
        menu->setObjectName(QString::fromLatin1(entry) + QStringLiteral("_menu"));
        action->setMenu(menu);
        return menu;
    };
    auto entry = [this](QMenu *menu, const QString &name, const QString &caption, auto handler) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    if (QMenu *page = submenu("Pagers")) {
        // A design opened since keeps its own paper size and orientation.
        connect(page, &QMenu::aboutToShow, this, &LayoutBar::ShowPageTicks);
        // Entries 18 and 21 become separators and get no action, so PageSize returns null for
        // them; every other index up to CustomPaperEntry is a checkable entry in m_pageSize.
        for (int i = 0; i <= CustomPaperEntry; ++i) {
            if (i == 18 || i == 21) {
                page->addSeparator();
                continue;
            }
            QAction *a = entry(page, QStringLiteral("PageSize_%1").arg(i), PaperCaption(i), [this, i] { Pagesize_Click(i); });
            a->setCheckable(true);
            m_pageSize[i] = a;
        }
    }
    if (QMenu *scale = submenu("ScaleItSizes")) {
        for (const auto &unit : UnitCaptions) {
            // The code read from the caption table becomes both the object-name suffix and the key
            // in m_scale.
            const int code = QByteArray(unit[0]).toInt();
            QAction *a = entry(scale, QStringLiteral("TheScale_%1").arg(code), QString::fromLatin1(unit[1]),
                               [this, code] { TheScale_Click(code); });
            a->setCheckable(true);
            a->setChecked(code == m_state.ScaleUnit);
            m_scale[code] = a;
        }
    }
    if (QMenu *grid = submenu("StGrid")) {
        for (int index : GridEntries) {
            // Entry 0 keeps its caption; the others are worded in the current unit and reworded by
            // TheScale_Click.
            const QString caption = index == 0 ? QStringLiteral("None") : GridCaption(m_state.ScaleUnit, index);
            m_snap[index] = entry(grid, QStringLiteral("Snap5_%1").arg(index), caption, [this, index] { Snap5_Click(index); });
        }
    }
    ShowPageTicks();
}

void LayoutBar::ShowPageTicks()
{
    // Portrait is ticked when not landscape, landscape when landscape, and any other entry when it
    // equals the paper size index, so a portrait design shows two ticks: Portrait and its paper.
    for (auto &[i, a] : m_pageSize)
        a->setChecked(i == PortraitEntry    ? !m_design.Settings.Landscape
                      : i == LandscapeEntry ? m_design.Settings.Landscape
                                            : i == m_design.Settings.PaperSizeIndex);
}

// Null for an index with no entry, such as a separator.
QAction *LayoutBar::PageSize(int index) const
{
    const auto it = m_pageSize.find(index);
    return it == m_pageSize.end() ? nullptr : it->second;
}

QAction *LayoutBar::TheScale(int unit) const
{
    const auto it = m_scale.find(unit);
    return it == m_scale.end() ? nullptr : it->second;
}

QAction *LayoutBar::Snap5(int index) const
{
    const auto it = m_snap.find(index);
    return it == m_snap.end() ? nullptr : it->second;
}

// Rejects anything but the four units before touching the state, then moves the tick, rewords the
// grid entries for the new unit and resets the grid.
void LayoutBar::TheScale_Click(int index)
{
    if (index != UnitPixels && index != UnitInches && index != UnitMillimetres && index != UnitCentimetres)
        return;
    if (QAction *old = TheScale(m_state.ScaleUnit))
        old->setChecked(false);
    m_state.ScaleUnit = index;
    if (QAction *chosen = TheScale(index))
        chosen->setChecked(true);
    for (int entry : GridEntries)
        if (entry != 0 && Snap5(entry))
            Snap5(entry)->setText(GridCaption(index, entry));
    // Grid entry 5 is chosen in the new unit and the page redrawn; Snap5_Click does nothing if 5
    // is not among GridEntries.
    Snap5_Click(5);
    // The boxes speak the new unit at once, so that the next key in one of
    // them does not read the old unit's number in the new one.
    ShowSelectedPlace();
}

// Redraws in a fixed order: the old background goes, the page is cleared and repainted and rulers
// are drawn. With a grid, the dots are added and the layer is kept as background before a second
// Cls. With entry 0 no background is kept, so the removed dots stay gone.
void LayoutBar::Snap5_Click(int index)
{
    if (std::find(GridEntries.begin(), GridEntries.end(), index) == GridEntries.end())
        return;
    ChooseGrid(m_state, index);
    PageSurface *page = m_canvas.Picture1();
    controls::DrawingLayer &layer = page->Layer();
    layer.RemoveBackground();
    page->Cls();
    m_canvas.PicturePaint();
    DrawRulers(layer, m_state.ScaleUnit);
    if (index != 0) {
        DrawGridDots(layer, m_state.GridStep);
        layer.KeepAsBackground();
        page->Cls();
    }
    page->update();
}

void LayoutBar::Pagesize_Click(int index)
{
    // When AskPaperSize is set it answers in place of the dialog.
    const PaperSizeAsker ask = AskPaperSize ? AskPaperSize : [this](const QString &w, const QString &h) {
        return PageSizeDialog().Ask(w, h);
    };
    // The page surface is resized only when ChoosePaper reports a change; the ticks and the canvas
    // layout are refreshed either way.
    if (ChoosePaper(m_design, m_state, index, ask))
        m_canvas.Picture1()->SetPageSize(Whole(m_design.PageWidth), Whole(m_design.PageHeight));
    ShowPageTicks();
    m_canvas.Form_Resize();
}

Form17 &LayoutBar::PageSizeDialog()
{
    // Made on first use with the canvas as parent, which owns it; later calls reuse it.
    if (!m_form17)
        m_form17 = new Form17(&m_canvas);
    return *m_form17;
}

bool LayoutBar::AreaSelectionRuns() const { return !m_canvas.UserSelFrame()->isHidden(); }

// On while the frame is shown, or while SelectedKind is KindArea even before a frame is drawn.
bool LayoutBar::AreaModeOn() const { return AreaSelectionRuns() || m_state.SelectedKind == KindArea; }

void LayoutBar::Select_Button_Click()
{
    // The grid is turned off both on entering and on leaving area mode.
    Snap5_Click(0);
    QWidget *shade = Control("BuShade");
    // The mode is on from the click on, also before a frame is dragged
    // out, so that a second click ends it.
    if (AreaModeOn()) {
        // Leaving: objects are enabled and redrawn, the page pointer and frame go, nothing is
        // selected, and the table entry and shade are hidden.
        EnableDesignObjects(m_design, true);
        RefreshAllViews();
        m_canvas.Picture1()->unsetCursor();
        m_state.SelectedKind = KindNone;
        m_canvas.UserSelFrame()->hide();
        if (QAction *table = m_controls.Action(QStringLiteral("CreateTable")))
            table->setVisible(false);
        if (shade)
            shade->hide();
        return;
    }
    if (QWidget *hover = Control("BuDown"))
        hover->hide();
    // The shade is placed under the area tool, at its x, while the mode is on.
    if (QWidget *tool = Control("Select_Button"); tool && shade) {
        shade->move(tool->x(), shade->y());
        shade->show();
        shade->lower();
    }
    // Entering: objects are disabled and redrawn, the page shows the area pointer and the
    // selection becomes an area.
    EnableDesignObjects(m_design, false);
    RefreshAllViews();
    m_canvas.Picture1()->setCursor(AreaPointer);
    m_state.SelectedKind = KindArea;
    if (QAction *table = m_controls.Action(QStringLiteral("CreateTable")))
        table->setVisible(true);
}

// The hover highlight follows the tool's x and is shown only while no shade is showing.
void ShowToolHover(QWidget *tool, QWidget *hover, QWidget *shade)
{
    if (!tool || !hover)
        return;
    if (hover->x() != tool->x())
        hover->move(tool->x(), hover->y());
    if (!shade || shade->isHidden()) {
        hover->show();
        hover->lower();
    }
}

void LayoutBar::Select_Button_MouseMove()
{
    ShowToolHover(Control("Select_Button"), Control("BuDown"), Control("BuShade"));
}

// Enters area mode first when needed, then stretches the frame over the whole page. It records the
// same place in m_areaFrame, which the nudge pad moves in fractions.
void LayoutBar::SelAll_Click()
{
    if (!AreaModeOn())
        Select_Button_Click();
    controls::UserSel *frame = m_canvas.UserSelFrame();
    PageSurface *page = m_canvas.Picture1();
    frame->setGeometry(0, 0, page->width(), page->height());
    m_areaFrame = Rect{0, 0, float(page->width()), float(page->height())};
    frame->show();
    frame->raise();
    m_state.SelectedKind = KindArea;
    if (Picture1_MouseUp)
        Picture1_MouseUp(1, 0, 0, 0);
}

// The argument is not read: the state comes from which lock button is showing, a visible unlock
// button meaning locked. Each click swaps the two buttons, shows or hides the tools and separators
// together, and stores the new state.
void LayoutBar::LOckBttn_Click(int)
{
    Snap5_Click(0);
    QWidget *lock = Control("LOckBttn_0");
    QWidget *unlock = Control("LOckBttn_1");
    if (!lock || !unlock)
        return;
    const bool wasLocked = !unlock->isHidden();
    lock->setVisible(wasLocked);
    unlock->setVisible(!wasLocked);
    for (int i = 0; i < LockedSeparators; ++i)
        if (QWidget *line = Control(QStringLiteral("Line2_%1").arg(i).toLatin1().constData()))
            line->setVisible(wasLocked);
    for (const char *name : LockedTools)
        if (QWidget *tool = Control(name))
            tool->setVisible(wasLocked);
    m_state.ControlsLocked = !wasLocked;
}

void LayoutBar::PositionBox_KeyUp(PositionBox box)
{
    QLineEdit *edit = Box(box);
    if (!edit)
        return;
    // Each key release re-applies the whole box text, so a half-typed number is applied as it
    // stands.
    Follow(ApplyPositionBox(m_design, m_state, box, edit->text()));
}

void LayoutBar::Picture4_MouseDown(int button, int, float x, float y)
{
    const NudgeZone zone = NudgeZoneAt(x, y);
    const double step = NudgeStep(button, m_state.ScaleUnit);
    controls::UserSel *frame = m_canvas.UserSelFrame();
    Rect *area = nullptr;
    if (m_state.SelectedKind == KindArea) {
        // The frame keeps its fractions here as long as nothing else moved it.
        const QRect shown(Whole(m_areaFrame.Left), Whole(m_areaFrame.Top), Whole(m_areaFrame.Width),
                          Whole(m_areaFrame.Height));
        // A frame moved some other way is taken up whole. Otherwise the unrounded place stays, so
        // small steps add up: Left 10.4 nudged by 0.3 becomes 10.7 and the frame is drawn at 11.
        if (shown != frame->geometry()) {
            const QRect g = frame->geometry();
            m_areaFrame = Rect{float(g.x()), float(g.y()), float(g.width()), float(g.height())};
        }
        area = &m_areaFrame;
    }
    const LayoutOutcome outcome = Nudge(m_design, m_state, zone, step, area);
    // Only the frame's position follows; its size is left alone.
    if (area)
        frame->move(Whole(area->Left), Whole(area->Top));
    Follow(outcome);
    // The slot is checked before indexing, and the text editor follows the label only while it is
    // a child of the page.
    if (m_state.SelectedKind == KindLabel && m_design.Title.HasSlot(m_state.SelectedIndex(KindLabel))) {
        const Rect &label = m_design.Title[m_state.SelectedIndex(KindLabel)].Place;
        QPlainTextEdit *editor = m_canvas.MainText();
        if (editor->parentWidget() == m_canvas.Picture1())
            editor->move(Whole(label.Left), Whole(label.Top));
    }
    // Only left and top are rewritten here; width and height arrive through Follow.
    if (outcome.Shown) {
        if (QLineEdit *left = Box(PositionBox::LeftP))
            left->setText(PositionText(outcome.Shown->first, m_state.ScaleUnit));
        if (QLineEdit *top = Box(PositionBox::TopP))
            top->setText(PositionText(outcome.Shown->second, m_state.ScaleUnit));
    }
}

// Line ends are shown only while a line is still the selection; the modified flag is only set
// here, never cleared.
void LayoutBar::Follow(const LayoutOutcome &outcome)
{
    for (const auto &[kind, i] : outcome.Moved)
        RefreshView(kind, i);
    if (outcome.StripMoved)
        m_canvas.RefreshObject(KindToolbarStrip, 0);
    if (outcome.ClearDrawing)
        m_canvas.Picture1()->Cls();
    if (outcome.LineEnds >= 0 && m_state.SelectedKind == KindLine)
        m_canvas.ShowLineEnds(outcome.LineEnds);
    if (outcome.WidthText)
        if (QLineEdit *w = Box(PositionBox::WidthP))
            w->setText(*outcome.WidthText);
    if (outcome.HeightText)
        if (QLineEdit *h = Box(PositionBox::HeightP))
            h->setText(*outcome.HeightText);
    if (outcome.Changed)
        m_state.DesignModified = true;
}

// Lines are refreshed whatever the views hold, and squares also when only their handle exists.
void LayoutBar::RefreshView(int kind, int i)
{
    // Only objects the canvas has made a widget for.
    const bool shown = kind == KindLine || m_canvas.Views().Widget(kind, i) ||
                       (kind == KindSquare && m_canvas.Views().Handle(i));
    if (shown)
        m_canvas.RefreshObject(kind, i);
}

void LayoutBar::RefreshAllViews()
{
    for (const auto &[kind, last] : Kinds(m_design))
        for (int i = 0; i <= last; ++i)
            RefreshView(kind, i);
}

void LayoutBar::ShowSelectedPlace()
{
    const int kind = m_state.SelectedKind;
    // The index is looked up only for kinds 0 to 99; other kinds use 0.
    const int i = kind >= 0 && kind < 100 ? m_state.SelectedIndex(kind) : 0;
    // Boxes in frames show their frame; lines and areas show pixels of
    // their own and are left as they are.
    GroupArray array;
    std::optional<Rect> place;
    if (kind == KindField || kind == KindMemo || kind == KindCombo) {
        array = kind == KindField ? GroupArray::FieldShape : kind == KindMemo ? GroupArray::NoteShape : GroupArray::ComboShape;
        if (const Rect *r = MemberPlace(m_design, GroupMember{array, i}))
            place = *r;
    } else if (OwnPlaceArray(kind, array)) {
        if (const Rect *r = MemberPlace(m_design, GroupMember{array, i}))
            place = *r;
    } else if (kind == KindToolbarStrip) {
        const NavigationStrip &s = m_design.Form.Strip;
        place = Rect{s.Left, s.Top, s.Width, s.Height};
    }
    // With no place found, the boxes keep their text.
    if (!place)
        return;
    const double values[] = {place->Left, place->Top, place->Width, place->Height};
    for (std::size_t k = 0; k < Boxes.size(); ++k)
        if (QLineEdit *box = Box(Boxes[k]))
            box->setText(PositionText(values[k], m_state.ScaleUnit));
}

// Position boxes come first. Paste is refused; empty text, Delete, Tab and Backtab pass; a
// character PositionBoxTakes rejects is dropped; Backspace always passes. Any other accepted
// character is dropped once the text outside the selection has reached PositionBoxLength.
bool LayoutBar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (const auto box = m_boxes.find(watched); box != m_boxes.end()) {
        auto *edit = static_cast<QLineEdit *>(watched);
        if (type == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste))
                return true;
            const QString typed = key->text();
            if (typed.isEmpty() || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Tab ||
                key->key() == Qt::Key_Backtab)
                return false;
            const QChar c = typed.at(0);
            if (!PositionBoxTakes(c))
                return true;
            return c != QChar(8) && edit->text().size() - edit->selectedText().size() >= PositionBoxLength;
        }
        // Every release, arrows included, re-applies the box.
        if (type == QEvent::KeyRelease)
            PositionBox_KeyUp(box->second);
        return false;
    }
    // Tool buttons show the hover on a move and act on a left-button release; the event is always
    // passed on.
    const QString name = watched->objectName();
    if (name == QLatin1String("Select_Button")) {
        if (type == QEvent::MouseMove)
            Select_Button_MouseMove();
        else if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Select_Button_Click();
    } else if (name.startsWith(QLatin1String("LOckBttn_")) && type == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The trailing digit is passed, though LOckBttn_Click does not read it.
        LOckBttn_Click(name.back().digitValue());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace designer
