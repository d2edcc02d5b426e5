/*
 * Runs the report commands of the main window: New Report, the per-report Edit menu entries and
 * the toolbar's report images. DesignReportWindows wraps reportdesigner::ReportWindows, lends it
 * the language's texts and hooks each window's shape requests to the shared dialogs.
 * ReportCommands reaches the windows only through ReportWindowsPort. Edit entries are indexed by
 * report number: entry 0 is the main window's own "ReportDesigner_0" action, and later entries are
 * made on demand by Entry. An event filter on Image10 and Image11 drives the hover and press
 * shading.
 */
#include "designer/shell/ReportCommands.h"

#include "controls/UserSel.h"
#include "designer/canvas/Form2.h"
#include "designer/dialogs/Form4.h"
#include "designer/dialogs/PropertyDialogs.h"
#include "designer/reportdesigner/ReportWindows.h"
#include "designer/shell/Form1.h"
#include "platform/MsgBox.h"
#include "platform/Units.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

namespace designer::shell {

namespace {

// Each new report window stands this far right of and below the one
// before; "Show and Edit reports..." moves window i by i steps.
constexpr double NextWindowTwips = 240;
// Both step sizes are in twips and are converted to rounded pixels at each use.
constexpr double ShowAllStepTwips = 600;

// Report shape index of a window as the shape dialog edits it. A report's
// shapes move in memory as shapes are added and close up when one is
// removed, so the dialog finds the shape by its window and index at each
// use; it is gone once the window closed for good or the shape was removed.
dialogs::ShapeTarget ReportShapeTarget(reportdesigner::ReportWindow &window, int index)
{
    dialogs::ShapeTarget target;
    QPointer<reportdesigner::ReportWindow> shown(&window);
    // Pointers are resolved afresh at each use. The result is false when the window is gone, the
    // index is outside ReportShapeCount or FieldShape, or the shape is no longer Visible.
    target.Locate = [shown, index](dialogs::ShapeTarget &t) {
        if (!shown)
            return false;
        Report &r = shown->report();
        if (index < 0 || index >= r.ReportShapeCount || index >= int(r.FieldShape.size()) ||
            !r.FieldShape[std::size_t(index)].Visible)
            return false;
        ReportShape &s = r.FieldShape[std::size_t(index)];
        // These pointers point into FieldShape and hold only until its shapes move again, which is
        // why Locate runs before each use.
        t.Shape = &s.Shape;
        t.FillStyle = &s.FillStyle;
        t.BorderStyle = &s.BorderStyle;
        t.BorderWidth = &s.BorderWidth;
        t.Place = &s.Place;
        return true;
    };
    // A change redraws through NewZ only while the window still exists.
    target.Changed = [shown] {
        if (shown)
            shown->NewZ();
    };
    return target;
}

} // namespace

DesignReportWindows::DesignReportWindows(ShellContext &context) : m_context(context)
{
    reportdesigner::ReportTexts texts;
    // Texts are looked up at each call, so a language switch shows in later captions. The context
    // must outlive the windows.
    texts.LangText = [&context](int n) { return context.language.Text(n); };
    m_windows = std::make_unique<reportdesigner::ReportWindows>(context.design, context.state, texts);
    // Every window made gets the hook, which captures that window by reference.
    m_windows->Made = [this](reportdesigner::ReportWindow &window) {
        window.ShapeDialog = [this, &window](int index, bool show) { ShapeDialog(window, index, show); };
    };
}

DesignReportWindows::~DesignReportWindows() = default;

QWidget *DesignReportWindows::Window(int n)
{
    return &m_windows->Window(n);
}

QWidget *DesignReportWindows::Existing(int n) const
{
    return m_windows->Existing(n);
}

void DesignReportWindows::ShapeDialog(reportdesigner::ReportWindow &window, int index, bool show)
{
    // Without shared dialogs, shape requests do nothing.
    if (!Dialogs)
        return;
    Dialogs->PointShape(ReportShapeTarget(window, index));
    if (show)
        Dialogs->ShapeDialog().ShowOwnedBy(&window);
}

void DesignReportWindows::HideAll()
{
    for (int i = 0; i < m_windows->Count(); ++i)
        if (QWidget *w = m_windows->Existing(i))
            w->hide();
}

void DesignReportWindows::HideDesignWindows()
{
    // Every registered window except "ColorForm" is hidden, whatever kind it is.
    for (const auto &[name, window] : m_context.windows)
        if (window && name != QLatin1String("ColorForm"))
            window->hide();
}

void DesignReportWindows::CloseReportWindows()
{
    m_windows->CloseAll();
}

void DesignReportWindows::OpenReportWindows(int reportCount)
{
    m_windows->OpenAll(reportCount);
    if (Opened)
        Opened();
}

ReportCommands::ReportCommands(ShellContext &context, Form1 &form1, ReportWindowsPort &windows, QObject *parent)
    : QObject(parent), m_context(context), m_form1(form1), m_windows(windows)
{
    // Entry 0 exists from the start, while later entries are created by Entry.
    if (QAction *first = m_form1.Action(QStringLiteral("ReportDesigner_0")))
        m_entries.push_back(first);
}

ReportCommands::~ReportCommands() = default;

void ReportCommands::Wire()
{
    if (QAction *add = m_form1.Action(QStringLiteral("NewReport")))
        connect(add, &QAction::triggered, this, &ReportCommands::NewReport_Click);
    if (!m_entries.empty())
        connect(m_entries.front(), &QAction::triggered, this, [this] { ReportDesigner_Click(0); });
    for (const char *name : {"Image10", "Image11"})
        if (QWidget *image = m_form1.Control(QString::fromLatin1(name))) {
            image->installEventFilter(this);
            image->setMouseTracking(true);
        }
    // The reports image is shown only when the design has at least one report.
    if (QWidget *reports = m_form1.Control(QStringLiteral("Image10")))
        reports->setVisible(m_context.design.ReportCount() > 0);
}

QAction *ReportCommands::ReportDesigner(int n) const
{
    // Out-of-range numbers give null, and nothing is created here.
    return n >= 0 && size_t(n) < m_entries.size() ? m_entries[size_t(n)] : nullptr;
}

QAction *ReportCommands::Entry(int n)
{
    // With one entry, Entry(3) adds entries 1, 2 and 3, each named ReportDesigner_k and bound to
    // its own k. Their text is set by the callers.
    while (m_entries.size() <= size_t(n)) {
        const int k = int(m_entries.size());
        QMenu *edit = m_form1.EditMenu();
        QAction *entry = edit->addAction(QString());
        entry->setObjectName(QStringLiteral("ReportDesigner_%1").arg(k));
        connect(entry, &QAction::triggered, this, [this, k] { ReportDesigner_Click(k); });
        m_entries.push_back(entry);
    }
    return m_entries[size_t(n)];
}

void ReportCommands::NewReport_Click()
{
    Design &design = m_context.design;
    const int n = design.ReportCount();
    // Report numbers start at 0, so the third report gets " 2".
    const QString number = QLatin1Char(' ') + QString::number(n);
    // AddReport fails when the design already holds MaxReports reports, and then nothing else
    // changes.
    if (!AddReport(design, m_context.language.Text(TextReportMenuItem) + number)) {
        platform::MsgBox(QStringLiteral("A design holds at most %1 reports.").arg(MaxReports), platform::vbExclamation);
        return;
    }
    m_context.state.DesignModified = true;
    QWidget *window = m_windows.Window(n);
    // A new window cascades from the previous report's window. The first one is centred on the
    // primary screen's free area.
    QWidget *before = n > 0 ? m_windows.Existing(n - 1) : nullptr;
    if (before) {
        const int step = platform::TwipsToPixelsRounded(NextWindowTwips);
        window->move(before->pos() + QPoint(step, step));
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    window->show();
    window->raise();
    QAction *entry = Entry(n);
    entry->setText(m_context.language.Text(TextReportEditItem) + number);
    entry->setVisible(true);
    if (Form2 *canvas = m_context.canvas) {
        canvas->RefreshMockup();
        if (QWidget *image = canvas->ToolbarImage(6))
            image->show();
    }
    // As the object tools do: a tool still armed is released first, and
    // disarmed, so a later press on the page places nothing unseen.
    DesignerState &state = m_context.state;
    // When the preview was already showing, the armed tool is released and cleared before the flag
    // is set again.
    if (state.ToolPreviewShown == 1) {
        if (ReleaseArmedTool)
            ReleaseArmedTool();
        state.CurrentTool = ToolNone;
    }
    state.ToolPreviewShown = 1;
    if (QWidget *reports = m_form1.Control(QStringLiteral("Image10")))
        reports->show();
}

void ReportCommands::ReportDesigner_Click(int n)
{
    // Numbers outside the design's reports are ignored.
    if (n < 0 || n >= m_context.design.ReportCount())
        return;
    QWidget *window = m_windows.Window(n);
    window->show();
    window->raise();
    window->activateWindow();
}

void ReportCommands::Image10_MouseUp()
{
    if (QWidget *erase = m_form1.Control(QStringLiteral("Command2")))
        erase->hide();
    const Design &design = m_context.design;
    const int step = platform::TwipsToPixelsRounded(ShowAllStepTwips);
    for (int i = 0; i < design.ReportCount(); ++i) {
        QWidget *window = m_windows.Window(i);
        // The windows of removed reports are still made and moved, but not shown.
        if (!design.ReportDesigners[size_t(i)].Removed())
            window->show();
        // Removed or not, every window moves i steps from where it stands.
        window->move(window->pos() + QPoint(step * i, step * i));
    }
}

void ReportCommands::ShowReportEntries()
{
    const Design &design = m_context.design;
    // The loop also runs over entries beyond the report count, which are blanked and hidden.
    for (int n = 0; n < std::max(int(m_entries.size()), design.ReportCount()); ++n) {
        QAction *entry = Entry(n);
        const bool shown = n < design.ReportCount() && !design.ReportDesigners[size_t(n)].Removed();
        entry->setText(shown ? m_context.language.Text(TextReportEditItem) + QLatin1Char(' ') + QString::number(n)
                             : QString());
        entry->setVisible(shown);
    }
    if (QWidget *reports = m_form1.Control(QStringLiteral("Image10")))
        reports->setVisible(design.ReportCount() > 0);
}

void ReportCommands::Pressed(QWidget *image)
{
    if (QWidget *hover = m_form1.Control(QStringLiteral("BuDown")))
        hover->hide();
    if (QWidget *shade = m_form1.Control(QStringLiteral("BuShade"))) {
        // The shade follows the image only horizontally and sits behind the other controls.
        shade->move(image->x(), shade->y());
        shade->show();
        shade->lower();
    }
}

void ReportCommands::Hover(QWidget *image)
{
    QWidget *hover = m_form1.Control(QStringLiteral("BuDown"));
    QWidget *shade = m_form1.Control(QStringLiteral("BuShade"));
    if (!hover)
        return;
    if (hover->x() != image->x())
        hover->move(image->x(), hover->y());
    // The hover mark shows only while no press shade is visible.
    if (!shade || shade->isHidden()) {
        hover->show();
        hover->lower();
    }
}

bool ReportCommands::eventFilter(QObject *watched, QEvent *event)
{
    auto *image = qobject_cast<QWidget *>(watched);
    // Image11 is the build image; the other watched image is Image10.
    const bool build = watched->objectName() == QLatin1String("Image11");
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press on Image11 while the canvas selection frame is visible ends the area selection
        // before the shading.
        if (build && m_context.canvas && !m_context.canvas->UserSelFrame()->isHidden() && EndAreaSelection)
            EndAreaSelection();
        Pressed(image);
        break;
    case QEvent::MouseMove: Hover(image); break;
    case QEvent::MouseButtonRelease:
        // The build's own release starts the test build.
        if (!build && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Image10_MouseUp();
        break;
    default: break;
    }
    // Events are passed on, never consumed, so the images still get them.
    return QObject::eventFilter(watched, event);
}

} // namespace designer::shell
