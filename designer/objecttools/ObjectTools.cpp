/*
 * Connects the main window's add-object tools, the erase button and the special-object menu
 * entries to the design model and the canvas. Clicks on the tool images and the erase button
 * arrive through an event filter, and menu entries through their actions. Each handler first
 * changes the design through the model functions, then refreshes the canvas, restacks widgets and
 * updates the property bar. SetBusy disables the controls while a deletion or a table build runs,
 * and m_busy turns away any click that arrives meanwhile. Controls and actions are found by name
 * through the LayoutControls callbacks, and a name that finds nothing is skipped.
 */
#include "designer/objecttools/ObjectTools.h"

#include "controls/MyFrame.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "designer/canvas/SelectionBar.h"
#include "designer/objecttools/DeleteObjects.h"
#include "designer/objecttools/FieldTable.h"
#include "designer/objecttools/SpecialObjects.h"
#include "designer/objecttools/TabOrder.h"
#include "designer/objecttools/ToolDialogs.h"
#include "platform/MsgBox.h"
#include "platform/WinColor.h"

#include "controls/UserSel.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace designer {

namespace {

// Pairs a tool image's object name with its tool; the table drives ToolOf, the event filter setup
// and SetBusy.
struct ToolImageName {
    const char *Image;
    AddTool Tool;
};

constexpr ToolImageName ToolImages[] = {
    {"Image1", AddTool::Label},     {"Image2", AddTool::Field},        {"Image3", AddTool::Memo},
    {"Image4", AddTool::Combo},     {"Image5", AddTool::PictureField}, {"Image6", AddTool::Line},
    {"Image7", AddTool::EmailField}, {"Image8", AddTool::Check},       {"Image9", AddTool::Square},
    {"Image12", AddTool::Picture},  {"Image14", AddTool::Button},      {"FrameBt", AddTool::Script},
};

// The text table entry holding a new label's caption.
constexpr int LabelCaptionEntry = 27;
constexpr int DateEntries = 6;

// The property bar's style row, hidden for a line.
constexpr const char *StyleControls[] = {"text3",  "FontSizing", "Check1",    "Check2",
                                         "Check3", "Option1_0",  "Option1_1", "Option1_2"};

} // namespace

ObjectTools::ObjectTools(Design &design, DesignerState &state, Form2 &canvas, LayoutBar &layout,
                         LayoutControls controls, SelectionBarPort *bar, ToolDialogsPort &dialogs,
                         std::function<QString(int)> langText, QObject *parent)
    : QObject(parent), m_design(design), m_state(state), m_canvas(canvas), m_layout(layout),
      m_controls(std::move(controls)), m_bar(bar), m_dialogs(dialogs), m_langText(std::move(langText))
{
    // Mouse tracking lets move events arrive without a pressed button, which the hover look needs.
    for (const ToolImageName &t : ToolImages)
        if (QWidget *image = Control(t.Image)) {
            image->installEventFilter(this);
            image->setMouseTracking(true);
        }
    // Connects an action only when the lookup finds it.
    auto wire = [this](const QString &name, auto handler) {
        if (QAction *a = Action(name))
            connect(a, &QAction::triggered, this, handler);
    };
    wire(QStringLiteral("ClocMenu"), [this] { ClocMenu_Click(); });
    wire(QStringLiteral("HelpMenu"), [this] { HelpMenu_Click(); });
    wire(QStringLiteral("YRecordID"), [this] { YRecordID_Click(); });
    wire(QStringLiteral("Documentbox"), [this] { Documentbox_Click(); });
    for (int i = 0; i < DateEntries; ++i) {
        wire(QStringLiteral("DateVal2_%1").arg(i), [this, i] { DateVal2_Click(i); });
        wire(QStringLiteral("DateVal_%1").arg(i), [this, i] { DateVal_Click(i); });
    }
    // Made checkable so that HelpMenu_Click can tick it.
    if (QAction *help = Action(QStringLiteral("HelpMenu")))
        help->setCheckable(true);
    if (QWidget *erase = Control("Command2")) {
        erase->installEventFilter(this);
        erase->setMouseTracking(true);
    }
    wire(QStringLiteral("DeleteTheObject"), [this] { Command2_Click(); });
    MakeTableMenu();
}

void ObjectTools::MakeTableMenu()
{
    QAction *entry = Action(QStringLiteral("CreateTable"));
    if (!entry)
        return;
    // The menu gets the entry's parent as its parent when that is a widget; otherwise qobject_cast
    // gives null and the menu has no parent.
    auto *menu = new QMenu(qobject_cast<QWidget *>(entry->parent()));
    menu->setObjectName(QStringLiteral("CreateTable_menu"));
    entry->setMenu(menu);
    // Index 6 carries the caption "5", and TableColumns maps it to five columns.
    const std::pair<int, const char *> entries[] = {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
                                                    {6, "5"}, {7, "7"}, {8, "8"}};
    for (const auto &[index, caption] : entries) {
        QAction *a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QStringLiteral("Table_Rows_%1").arg(index));
        // The init-capture copies the structured binding into the lambda.
        connect(a, &QAction::triggered, this, [this, index = index] { Table_Rows_Click(index); });
        m_tableRows[index] = a;
    }
}

QAction *ObjectTools::Table_Rows(int index) const
{
    const auto it = m_tableRows.find(index);
    // Null for an index that has no entry.
    return it == m_tableRows.end() ? nullptr : it->second;
}

void ObjectTools::SetBusy(bool busy)
{
    // While busy, the delete, table and paste entries, the tool images and the erase button are
    // disabled, and m_busy makes the click handlers return.
    m_busy = busy;
    for (const char *name : {"DeleteTheObject", "CreateTable", "PasteOb"})
        if (QAction *a = Action(QString::fromLatin1(name)))
            a->setEnabled(!busy);
    for (const ToolImageName &t : ToolImages)
        if (QWidget *image = Control(t.Image))
            image->setEnabled(!busy);
    if (QWidget *erase = Control("Command2"))
        erase->setEnabled(!busy);
}

ObjectTools::~ObjectTools() = default;

QWidget *ObjectTools::Control(const char *name) const
{
    // Null when no lookup callback was given, as with Action.
    return m_controls.Control ? m_controls.Control(QString::fromLatin1(name)) : nullptr;
}

QAction *ObjectTools::Action(const QString &name) const
{
    return m_controls.Action ? m_controls.Action(name) : nullptr;
}

std::optional<AddTool> ObjectTools::ToolOf(const QString &image)
{
    for (const ToolImageName &t : ToolImages)
        if (image == QLatin1String(t.Image))
            return t.Tool;
    return std::nullopt;
}

void ObjectTools::EndAreaSelection()
{
    // Ends a running area selection through the same handler as the layout bar's select button.
    if (m_layout.AreaSelectionRuns())
        m_layout.Select_Button_Click();
}

void ObjectTools::AssignTab()
{
    // Ends any area selection before the tab order is assigned again.
    EndAreaSelection();
    designer::AssignTab(m_design);
}

void ObjectTools::Tool_Click(AddTool tool)
{
    if (m_busy)
        return;
    // The button and script tools arm themselves before the area selection
    // ends; nothing in between reads the tool.
    EndAreaSelection();
    // The line and label tools select their object without its press
    // handler: they take the two rows a line or label shows themselves, so
    // no name row of an object selected before stays.
    if ((tool == AddTool::Line || tool == AddTool::Label) && m_bar)
        m_bar->SetMainWindowRows(2);
    ToolInputs inputs;
    inputs.Colours = m_dialogs.CurrentColours();
    if (tool == AddTool::Label && m_langText)
        inputs.LabelCaption = m_langText(LabelCaptionEntry);
    const ToolOutcome outcome = AddObject(m_design, m_state, tool, inputs);
    ShowOutcome(tool, outcome);
}

void ObjectTools::ShowHiddenPreview(const std::optional<std::pair<int, int>> &hidden)
{
    if (!hidden)
        return;
    const auto [kind, i] = *hidden;
    // Repaints the hidden object; for a box, its frame is then shown only when the frame has a
    // border style.
    m_canvas.RefreshObject(kind, i);
    // A box's frame stays on the page; only the box is hidden.
    if (kind == KindField || kind == KindMemo || kind == KindCombo)
        if (controls::MyFrame *frame = m_canvas.Views().Frame(kind, i)) {
            const BoxFrame *f = kind == KindField  ? &m_design.nameing[i].Frame
                                : kind == KindMemo ? &m_design.notes[i].Frame
                                                   : &m_design.cbedit[i].Frame;
            frame->setVisible(f->BorderStyle != 0);
        }
}

void ObjectTools::Restack(const std::vector<StackKind> &kinds)
{
    // Raising each widget in the order StackMembers gives leaves the last one on top.
    const ObjectViews &views = m_canvas.Views();
    bool linesRaised = false;
    for (const GroupMember &m : StackMembers(m_design, kinds)) {
        QWidget *w = nullptr;
        switch (m.Array) {
        case GroupArray::nameing: w = views.Widget(KindField, m.Index); break;
        case GroupArray::FieldShape: w = views.Frame(KindField, m.Index); break;
        case GroupArray::notes: w = views.Widget(KindMemo, m.Index); break;
        case GroupArray::NoteShape: w = views.Frame(KindMemo, m.Index); break;
        case GroupArray::cbedit: w = views.Widget(KindCombo, m.Index); break;
        case GroupArray::ComboShape: w = views.Frame(KindCombo, m.Index); break;
        case GroupArray::Pixbox: w = views.Widget(KindPicture, m.Index); break;
        case GroupArray::Checkbox: w = views.Widget(KindCheck, m.Index); break;
        case GroupArray::Title: w = views.Widget(KindLabel, m.Index); break;
        case GroupArray::BOXes: w = views.Widget(KindSquare, m.Index); break;
        case GroupArray::Boxedit: w = views.Handle(m.Index); break;
        case GroupArray::DivBox: w = views.Widget(KindScript, m.Index); break;
        case GroupArray::Command1: w = views.Widget(KindButton, m.Index); break;
        case GroupArray::LineXY:
            // The lines are drawn by one layer in each page's pane.
            if (!linesRaised)
                for (int p = 0; p < PageCount; ++p)
                    m_canvas.Picture1()->LineLayer(p)->raise();
            // All line layers are raised once, however many lines the list holds.
            linesRaised = true;
            break;
        }
        if (w)
            w->raise();
    }
}

void ObjectTools::ShowOutcome(AddTool tool, const ToolOutcome &out)
{
    // Every tool except Picture and E-mail field shows the erase button even when it adds nothing;
    // those two show it only after adding.
    const bool deleteShownFirst = tool != AddTool::Picture && tool != AddTool::EmailField;
    if (deleteShownFirst || out.Added)
        if (QWidget *erase = Control("Command2"))
            erase->show();
    // Without a fixed text, the entry is looked up in the text table; a refusal stops here, before
    // anything is refreshed.
    if (out.MessageEntry != 0 || !out.MessageText.isEmpty()) {
        platform::MsgBox(out.MessageText.isEmpty() && m_langText ? m_langText(out.MessageEntry) : out.MessageText);
        return;
    }
    if (!out.Added)
        return;
    // The tool's pressed and hover looks go when the earlier tool's preview was cleared.
    if (out.PreviewCleared) {
        for (const char *look : {"BuShade", "BuDown"})
            if (QWidget *w = Control(look))
                w->hide();
    }
    const int n = out.Index;
    switch (tool) {
    // The picture faces are prepared before RefreshDesign makes the new widgets.
    case AddTool::PictureField: m_dialogs.PreparePictureFieldFace(); break;
    case AddTool::Picture: m_dialogs.PreparePictureFace(); break;
    default: break;
    }
    // The canvas makes the widgets of the new element.
    m_canvas.RefreshDesign();
    // Runs after the widgets exist, so the earlier preview can be repainted and its frame set.
    ShowHiddenPreview(out.PreviewHidden);
    m_canvas.Timer2_Timer();
    switch (tool) {
    case AddTool::Line:
        // A new line is ticked for printing.
        if (auto *print = qobject_cast<QCheckBox *>(Control("Printon")))
            print->setChecked(true);
        for (const char *name : StyleControls)
            if (QWidget *w = Control(name))
                w->hide();
        break;
    case AddTool::Picture:
        if (m_bar)
            if (auto *port = dynamic_cast<PropertyBarPort *>(m_bar))
                port->SetSizeBoxesEnabled(false);
        m_dialogs.ChoosePictureFile(n);
        // Without a file the canvas shows its placeholder.
        m_canvas.RefreshObject(KindPicture, n);
        break;
    // A new button starts with an empty picture.
    case AddTool::Button: m_canvas.ShowButtonPicture(n, QImage()); break;
    case AddTool::Script: m_dialogs.HideScriptEditor(); break;
    default: break;
    }
    // The restack, the select call and the second restack run in this order; the memo tool needs
    // its kinds raised again after the select call.
    Restack(out.Restack);
    if (out.Select == SelectCall::Press)
        m_canvas.ObjectMouseDown(out.Kind, n, 0, 0, 0, 0);
    else if (out.Select == SelectCall::Release)
        m_canvas.ObjectMouseUp(out.Kind, n, 0, 0, 0, 0);
    Restack(out.RestackAfterSelect);
    // The bar shows the new object whole: nothing of the one selected
    // before stays in it.
    m_canvas.ShowNewObject(out.Kind, n);
    if (tool == AddTool::Button)
        m_dialogs.HideButtonWindow();
}

void ObjectTools::buttonR()
{
    // Drops the tool's pressed and hover looks, then hides the armed tool's undropped object and
    // repaints it.
    for (const char *look : {"BuShade", "BuDown"})
        if (QWidget *w = Control(look))
            w->hide();
    ShowHiddenPreview(HideToolPreview(m_design, m_state));
}

void ObjectTools::Tool_MouseDown(const QString &image)
{
    QWidget *tool = m_controls.Control ? m_controls.Control(image) : nullptr;
    QWidget *hover = Control("BuDown");
    QWidget *shade = Control("BuShade");
    if (hover)
        hover->hide();
    if (tool && shade) {
        // The shade moves under the pressed tool along x only, keeping its own row, and is lowered
        // below its siblings so that the tool image shows over it.
        shade->move(tool->x(), shade->y());
        shade->show();
        shade->lower();
    }
}

void ObjectTools::Tool_MouseMove(const QString &image)
{
    ShowToolHover(m_controls.Control ? m_controls.Control(image) : nullptr, Control("BuDown"), Control("BuShade"));
}

bool ObjectTools::eventFilter(QObject *watched, QEvent *event)
{
    // The erase button is matched by name before the tool table is searched; it reuses the tool
    // looks.
    if (watched->objectName() == QLatin1String("Command2")) {
        auto *w = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Command2_MouseDown();
        else if (event->type() == QEvent::MouseMove)
            Command2_MouseMove();
        else if (event->type() == QEvent::MouseButtonRelease) {
            auto *e = static_cast<QMouseEvent *>(event);
            // A click counts only for a left-button release inside the button, so dragging off the
            // button before releasing does nothing.
            if (e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint()))
                Command2_Click();
        }
        // Returns what the base filter returns, so the widgets still get every event.
        return QObject::eventFilter(watched, event);
    }
    const auto tool = ToolOf(watched->objectName());
    if (!tool)
        return QObject::eventFilter(watched, event);
    auto *w = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Tool_MouseDown(w->objectName());
        break;
    case QEvent::MouseMove: Tool_MouseMove(w->objectName()); break;
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint()))
            Tool_Click(*tool);
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void ObjectTools::ClocMenu_Click()
{
    PlaceClock(m_design, m_state);
    m_canvas.RefreshObject(KindLabel, ClockLabel);
    m_canvas.Timer2_Timer();
}

void ObjectTools::HelpMenu_Click()
{
    // The entry's tick follows the help bar, also after a design was read.
    QAction *entry = Action(QStringLiteral("HelpMenu"));
    const bool ticked = m_design.Title[HelpBarLabel].Visible;
    // ToggleHelpBar gets the entry's caption and returns whether the bar is now shown, which sets
    // the tick.
    const bool shown = ToggleHelpBar(m_design, m_state, ticked, entry ? entry->text() : QString());
    if (entry)
        entry->setChecked(shown);
    m_canvas.RefreshObject(KindLabel, HelpBarLabel);
}

void ObjectTools::YRecordID_Click()
{
    PlaceRecordNumber(m_design, m_state);
    m_canvas.RefreshObject(KindLabel, RecordNumberLabel);
    m_canvas.Timer2_Timer();
}

void ObjectTools::DateVal2_Click(int index)
{
    QAction *entry = Action(QStringLiteral("DateVal2_%1").arg(index));
    // The entry's caption goes to PlaceDate; a missing entry gives an empty text.
    PlaceDate(m_design, m_state, index, entry ? entry->text() : QString());
    m_canvas.RefreshObject(KindLabel, DateLabel);
    m_canvas.Timer2_Timer();
}

void ObjectTools::DateVal_Click(int index)
{
    QAction *entry = Action(QStringLiteral("DateVal_%1").arg(index));
    PlaceDateStamp(m_design, m_state, index, entry ? entry->text() : QString());
    m_canvas.RefreshObject(KindLabel, DateStampLabel);
    m_canvas.Timer2_Timer();
}

void ObjectTools::Documentbox_Click()
{
    EndAreaSelection();
    PlaceDocumentBox(m_design, m_state);
    // The length box shows the Document Box's fixed length.
    if (auto *length = qobject_cast<QLineEdit *>(Control("FieldGTH")))
        length->setText(QString::number(DocumentBoxLength));
    m_canvas.RefreshObject(KindMemo, DocumentBoxMemo);
    m_canvas.Timer2_Timer();
    // Focus goes to the box once its widget exists.
    if (QWidget *box = m_canvas.Views().Widget(KindMemo, DocumentBoxMemo))
        box->setFocus();
}

// The erase button reuses the tool images' pressed and hover looks.
void ObjectTools::Command2_MouseDown() { Tool_MouseDown(QStringLiteral("Command2")); }

void ObjectTools::Command2_MouseMove() { Tool_MouseMove(QStringLiteral("Command2")); }

void ObjectTools::Command2_Click()
{
    if (m_busy)
        return;
    // SetBusy comes first because Yield lets painting and timers run during the deletion.
    SetBusy(true);
    if (QWidget *shade = Control("BuShade"))
        shade->hide();
    // Hides both line-end markers.
    for (int k = 0; k < 2; ++k)
        m_canvas.Linend(k)->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DeleteEffects effects;
    // Yield processes pending events without user input, so the window repaints but no click can
    // start another action.
    effects.Yield = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    // While an area selection runs, its group is deleted; the selection is only ended later,
    // inside AssignTab.
    if (m_layout.AreaSelectionRuns())
        DeleteArea(m_design, m_state, m_state.SelectionGroup, effects);
    else
        DeleteOneObject(m_design, m_state, effects);
    // Each kind's dialog is hidden once, since DialogsHidden is a set.
    for (int kind : effects.DialogsHidden)
        m_dialogs.HideForDelete(kind);
    if (effects.MailButtonHidden)
        m_design.Form.MailImageVisible = false;
    QApplication::restoreOverrideCursor();
    // Ends the area selection and assigns the tab order again over what remains.
    AssignTab();
    m_state.SelectedKind = KindNone;
    // The members' numbers are stale now.
    m_state.SelectionGroup.clear();
    if (QWidget *erase = Control("Command2"))
        erase->hide();
    m_canvas.UserSelFrame()->hide();
    m_canvas.RefreshDesign();
    // The current page is shown again and the drawing surface cleared.
    m_canvas.PGE_Click(m_state.CurrentPage);
    m_canvas.Picture1()->Cls();
    // The bar no longer shows what was deleted.
    m_canvas.ShowSelection();
    SetBusy(false);
}

void ObjectTools::Table_Rows_Click(int index)
{
    // A table is built only over a running area selection, whose frame gives the grid.
    if (m_busy || !m_layout.AreaSelectionRuns())
        return;
    SetBusy(true);
    // The frame's geometry is read before EndAreaSelection ends the selection.
    const QRect g = m_canvas.UserSelFrame()->geometry();
    const Rect frame{float(g.x()), float(g.y()), float(g.width()), float(g.height())};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EndAreaSelection();
    const FieldTableOutcome out =
        CreateFieldTable(m_design, m_state, frame, TableColumns(index), m_dialogs.CurrentColours(),
                         [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    if (out.LimitReached && m_langText)
        platform::MsgBox(m_langText(68));
    QApplication::restoreOverrideCursor();
    m_canvas.RefreshDesign();
    // The new field boxes come to the front, then the other input kinds above them.
    Restack({StackKind::Fields, StackKind::Combos, StackKind::Memos, StackKind::Checks, StackKind::Buttons});
    // Only a table that made cells marks the design modified.
    if (out.Cells > 0)
        m_state.DesignModified = true;
    SetBusy(false);
}

} // namespace designer
