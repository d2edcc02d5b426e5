#include "engine/recordpage/Form2.h"

#include "engine/recordpage/Clc.h"
#include "engine/recordpage/FullView.h"
#include "engine/recordpage/aboutm.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace engine {

// The page surface.

PageSurface::PageSurface(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}

void PageSurface::setBackColor(platform::ColorNumber color)
{
    m_backColor = color;
    update();
}

void PageSurface::setBackgroundPicture(const QImage &picture)
{
    m_background = picture;
    update();
}

void PageSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), platform::ColorFromNumber(m_backColor));
    if (!m_background.isNull())
        p.drawImage(0, 0, m_background);
}

// The main window.

Form2::Form2(FormState &state, recordstore::AppTables &tables, recordstore::PageState &pageState, QWidget *parent)
    : QMainWindow(parent), F(state), T(tables), P(pageState)
{
    // The screen the window will show on, settled before the widgets are
    // made: each takes its font's resolution from it rather than looking
    // for it.
    if (!windowHandle())
        setScreen(screen());
    Client = new QWidget(this);
    Client->setAutoFillBackground(true);
    ApplyBackColor(Client, 0xE0E0E0);
    setCentralWidget(Client);

    BuildRecordPage();
    BuildPageObjectTemplates();
    BuildToolbar();
    BuildNavigation();
    BuildStatusStrip();
    BuildMenus();
    PlaceFixedControls(1);
    StackFixedControls();
    ConnectFixedControls();
    BuildFlowPage();

    m_fullView = new FullView(this);
    m_fullView->hide();

    OpenQueryWindow = [this](const QString &query) { return RunQueryCommand(query, true); };
    EndProgram = [this] {
        m_unloaded = true;
        close();
    };
    // The designed window, 10245 x 6105 twips outside; never below 2000
    // twips either way.
    setMinimumSize(platform::TwipsToPixelsRounded(2000) - 8, platform::TwipsToPixelsRounded(2000) - 31);
    resize(platform::TwipsToPixelsRounded(10245) - 8, platform::TwipsToPixelsRounded(6105) - 31);
}

// The window closes and its children go after this destructor; the
// boxes' event handling reads the window's members and must not see them.
// Hidden while still whole, the window hands its focus back now, so the
// box that held it hears of that before the members go.
Form2::~Form2()
{
    hide();
    delete m_flowEvents;
}

Clc *Form2::calendar()
{
    if (!m_calendar)
        m_calendar = new Clc(this, F.UiFontName);
    return m_calendar;
}

void Form2::unloadCalendar()
{
    delete m_calendar.data();
}

QAction *Form2::ViewDocNameItem(int t)
{
    if (t < 0 || t >= int(ViewDocName.size()))
        return nullptr;
    if (!ViewDocName[size_t(t)]) {
        auto *item = new QAction(FViewDoc);
        // Kept in template order, before the PDF command.
        QAction *before = PDFA;
        for (int k = t + 1; k < int(ViewDocName.size()); ++k)
            if (ViewDocName[size_t(k)]) {
                before = ViewDocName[size_t(k)];
                break;
            }
        FViewDoc->insertAction(before, item);
        connect(item, &QAction::triggered, this, [this, t] { ViewDocName_Click(t); });
        ViewDocName[size_t(t)] = item;
    }
    return ViewDocName[size_t(t)];
}

QAction *Form2::PrintreportItem(int i)
{
    if (i < 0)
        return nullptr;
    while (int(Printreport.size()) <= i) {
        const int n = int(Printreport.size());
        auto *item = new QAction(Fmenu);
        Fmenu->insertAction(uuiu, item);
        connect(item, &QAction::triggered, this, [this, n] { Printreport_Click(n); });
        Printreport.push_back(item);
    }
    return Printreport[size_t(i)];
}

void Form2::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void Form2::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Form2::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    Form_Resize();
    // The end of start-up: an application with the flow page shows its tools.
    if (!m_startShown) {
        m_startShown = true;
        if (T.FlowPageEnabled == 1 && FlowToolsOffered())
            ShowFlowTools();
    }
}

void Form2::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    event->accept();
}

} // namespace engine
