/*
 * Copies and pastes design objects through the system clipboard's plain text. Copy reads the
 * canvas's scroll positions and area frame and passes them with the design and selection to
 * clipboard::CopyObjects. It then puts the returned text on the clipboard in place of whatever was
 * there. Paste gives the clipboard text to clipboard::PasteObjects together with hooks back into
 * the shell. Afterwards it rebuilds the canvas, shows the icons of the pasted buttons, restacks
 * the widgets, restores the area frame and gives the page the focus. The ClipScroll member is
 * handed to both commands, so a paste sees the scroll positions of the last copy or paste.
 */
#include "designer/shell/ClipboardCommands.h"

#include "controls/ComboBorder.h"
#include "controls/MyFrame.h"
#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"
#include "controls/UserSel.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "designer/propertybar/AreaSelection.h"
#include "designer/shell/Form1.h"
#include "platform/MsgBox.h"
#include "platform/Rounding.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace designer::shell {

namespace {

// Rounds half to even: 2.5 gives 2 and 3.5 gives 4.
int Whole(double v)
{
    return int(platform::RoundHalfEven(v));
}

} // namespace

ClipboardCommands::ClipboardCommands(ShellContext &context, Form1 &form1, QObject *parent)
    : QObject(parent), m_context(context), m_form1(form1)
{
}

ClipboardCommands::~ClipboardCommands() = default;

void ClipboardCommands::Wire()
{
    if (QAction *copy = m_form1.Action(QStringLiteral("CopyOb")))
        connect(copy, &QAction::triggered, this, &ClipboardCommands::CopyOb_Click);
    if (QAction *paste = m_form1.Action(QStringLiteral("PasteOb")))
        connect(paste, &QAction::triggered, this, &ClipboardCommands::PasteOb_Click);
}

// With no canvas open, the default ClipCanvas is returned.
clipboard::ClipCanvas ClipboardCommands::ReadCanvas() const
{
    clipboard::ClipCanvas canvas;
    if (Form2 *form2 = m_context.canvas) {
        canvas.ScrollX = form2->HScroll2()->Value();
        canvas.ScrollY = form2->HScroll1()->Value();
        const QRect g = form2->UserSelFrame()->geometry();
        canvas.AreaFrame = Rect{float(g.x()), float(g.y()), float(g.width()), float(g.height())};
        canvas.AreaFrameVisible = !form2->UserSelFrame()->isHidden();
    }
    return canvas;
}

// Writes back the frame that the copy or paste left in canvas. Rounded negative sizes become 0;
// for example, a width of -3.4 shows as 0.
void ClipboardCommands::ApplyFrame(const clipboard::ClipCanvas &canvas)
{
    Form2 *form2 = m_context.canvas;
    if (!form2)
        return;
    controls::UserSel *frame = form2->UserSelFrame();
    const Rect &r = canvas.AreaFrame;
    frame->setGeometry(Whole(r.Left), Whole(r.Top), std::max(Whole(r.Width), 0), std::max(Whole(r.Height), 0));
    frame->setVisible(canvas.AreaFrameVisible);
}

// An area copy is one where the selection frame is visible and the area kind is selected. Only
// then is the main window shortened, the delete image shown and the page's cursor reset, before
// the copy.
void ClipboardCommands::CopyOb_Click()
{
    clipboard::ClipCanvas canvas = ReadCanvas();
    const bool area = canvas.AreaFrameVisible && m_context.state.SelectedKind == KindArea;
    if (area) {
        m_form1.SetHeightTwips(m_context.MainWindowShortHeight);
        m_form1.ShowDeleteImage();
        if (m_context.canvas)
            m_context.canvas->Picture1()->unsetCursor();
    }
    const QString text = clipboard::CopyObjects(m_context.design, m_context.state, ClipScroll, canvas);
    if (area)
        ApplyFrame(canvas);
    // The whole clipboard is replaced, also by the copy of nothing.
    QClipboard *system = QGuiApplication::clipboard();
    // The clipboard is cleared before the text is set, so an empty copy still replaces what was
    // there.
    system->clear();
    system->setText(text);
}

// Builds a throwaway combo control, gives it the box's font and border and reads its height. The
// paste uses this so that a pasted combo box gets the height the canvas would give it.
float ClipboardCommands::ComboHeight(const ComboBox &box) const
{
    // The height the combo control takes for the font, as the canvas shows it.
    controls::ComboBorder probe;
    ObjectViews::ApplyComboLook(probe, box.Font, box.Border);
    return float(probe.height());
}

// Each raise puts a widget above all its siblings, so the loops run from the back layer to the
// front. Squares, labels, check boxes and buttons are walked from index 0, and field, combo and
// memo boxes from 1, each up to its ObjectCount inclusive. A missing widget is skipped.
void ClipboardCommands::Restack()
{
    Form2 *form2 = m_context.canvas;
    if (!form2)
        return;
    const ObjectViews &views = form2->Views();
    const Design &d = m_context.design;
    auto raise = [](QWidget *w) {
        if (w)
            w->raise();
    };
    // Back to front: squares, lines (drawn on the page), labels, field,
    // combo and memo boxes, check boxes, buttons; pictures and scripts stay
    // behind them.
    for (int i = 0; i <= d.BOXes.ObjectCount; ++i) {
        raise(views.Widget(KindSquare, i));
        raise(views.Handle(i));
    }
    for (int i = 0; i <= d.Title.ObjectCount; ++i)
        raise(views.Widget(KindLabel, i));
    for (int kind : {int(KindField), int(KindCombo), int(KindMemo)}) {
        const int count = *m_context.design.ObjectCount(kind);
        for (int i = 1; i <= count; ++i) {
            raise(views.Frame(kind, i));
            raise(views.Widget(kind, i));
        }
    }
    for (int i = 0; i <= d.Checkbox.ObjectCount; ++i)
        raise(views.Widget(KindCheck, i));
    for (int i = 0; i <= d.Command1.ObjectCount; ++i)
        raise(views.Widget(KindButton, i));
}

// The hooks are called only during the PasteObjects call. The local buttons vector, captured by
// reference, therefore outlives every use of it.
void ClipboardCommands::PasteOb_Click()
{
    Form2 *form2 = m_context.canvas;
    clipboard::ClipCanvas canvas = ReadCanvas();
    clipboard::PasteHooks hooks;
    hooks.EnableDesignObjects = [this](bool enabled) { EnableDesignObjects(m_context.design, enabled); };
    hooks.AssignTab = AssignTab;
    hooks.ShowMessage = [this](int n) { platform::MsgBox(m_context.language.Text(n)); };
    hooks.ComboHeight = [this](const ComboBox &box) { return ComboHeight(box); };
    hooks.BeforeFraming = [form2] {
        // The labels take the size of their captions.
        if (form2)
            form2->RefreshDesign();
    };
    // The buttons' pictures need their widgets: the icons are shown once the
    // views are made.
    std::vector<int> buttons;
    // During the paste the buttons' widgets do not exist yet, so the indexes are only collected.
    // The icons are applied after RefreshDesign has made the views.
    hooks.ButtonIcons = [&buttons](int i) { buttons.push_back(i); };

    const QString text = QGuiApplication::clipboard()->text();
    const clipboard::PasteOutcome outcome =
        clipboard::PasteObjects(m_context.design, m_context.state, ClipScroll, canvas, text, hooks);
    // A refused paste, or a paste with no canvas open, changes nothing on screen.
    if (!outcome.Accepted || !form2)
        return;
    form2->RefreshDesign();
    for (int i : buttons)
        if (ButtonIcons)
            ButtonIcons(i);
    // A stopped paste still shows the objects and icons, but it skips the restacking, the frame
    // and the focus.
    if (outcome.Stopped)
        return;
    Restack();
    ApplyFrame(canvas);
    // After a group paste with the frame shown, the hover highlight is moved to Select_Button's x
    // and the shade follows it. This happens only when all three controls exist.
    if (outcome.Group && canvas.AreaFrameVisible) {
        // The select-area button looks active.
        QWidget *select = m_form1.Control(QStringLiteral("Select_Button"));
        QWidget *hover = m_form1.Control(QStringLiteral("BuDown"));
        QWidget *shade = m_form1.Control(QStringLiteral("BuShade"));
        if (select && hover && shade) {
            hover->move(select->x(), hover->y());
            shade->move(hover->x(), shade->y());
            hover->show();
            shade->show();
        }
    }
    // Raised last, so the frame sits above all the widgets that Restack brought forward.
    form2->UserSelFrame()->raise();
    // The window's focus is its page's, so that the page's keys act on
    // what was pasted.
    form2->activateWindow();
    form2->Picture1()->setFocus();
}

} // namespace designer::shell
