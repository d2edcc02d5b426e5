/*
 * Builds and runs the designer's canvas window, a working mock-up of the generated application's
 * window. The constructor makes the fixed controls, then the menus, then an ObjectViews that
 * builds the design's object widgets over the page and the bottom strip; each widget it makes is
 * handed to WireObject. RefreshDesign and RefreshMockup copy the shared Design into the widgets.
 * Form_Resize runs LayOut over the current geometry and writes the results back into Design.Form.
 * Menu clicks open the label editor instead of running commands, NavButton signals drag the
 * navigation strip, and a 500 ms timer updates the clock label and the handle states for the armed
 * tool.
 */
#include "designer/canvas/Form2.h"

#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"
#include "controls/TabButton.h"
#include "controls/UserSel.h"
#include "designer/canvas/CanvasLayout.h"
#include "designer/canvas/CanvasModel.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "designer/canvas/TilePainting.h"
#include "platform/DateSerial.h"
#include "platform/Rounding.h"
#include "platform/Units.h"
#include "platform/WinColor.h"
#include "platform/WinInput.h"
#include "platform/WindowFit.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace designer {

namespace {

// Design-time places are twips; the window measures in pixels.
double Px(double twips) { return platform::TwipsToPixels(twips); }
// The fixed controls that set-up rescales by DpiScale keep the pixels of
// a 96-dpi screen.
double Scaled(double twips) { return twips * platform::DpiScale() / platform::TwipsPerPixel(); }
// Converts a pixel value to a widget coordinate by rounding it through platform::RoundHalfEven and
// then casting to int.
int Whole(double v) { return int(platform::RoundHalfEven(v)); }

QColor ColourOf(Colour c) { return platform::ColorFromNumber(c); }

// setAutoFillBackground is required because without it the widget does not paint the palette's
// Window colour, and the parent shows through instead.
void Fill(QWidget *w, Colour c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ColourOf(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Builds a button bit set: 1 for left, 2 for right, 4 for middle, so left plus middle gives 5.
// Press and release pass the single button that changed, while a move passes every button held.
int ButtonBits(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

// Builds a modifier bit set: 1 for Shift, 2 for Ctrl, 4 for Alt, so Ctrl+Alt gives 6.
int ShiftBits(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Draws a white square with a gray border and both diagonals. The side is raised to at least 1, so
// a zero or negative size still yields a valid image.
QImage PlaceholderPicture(int size)
{
    QImage image(std::max(size, 1), std::max(size, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::gray, 2));
    p.drawRect(image.rect().adjusted(1, 1, -2, -2));
    p.drawLine(0, 0, image.width(), image.height());
    p.drawLine(0, image.height(), image.width(), 0);
    return image;
}

// Returns a 24×24 transparent pixmap holding a rounded square whose colour is picked by k mod 7,
// so k = 8 uses the second colour.
QPixmap ToolbarPicture(int k)
{
    QPixmap pix(24, 24);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    static const QColor colours[] = {QColor(40, 90, 170), QColor(60, 140, 60),  QColor(170, 110, 30),
                                     QColor(90, 90, 90),  QColor(180, 60, 60),  QColor(110, 60, 150),
                                     QColor(30, 130, 140)};
    p.setBrush(colours[k % 7]);
    p.setPen(Qt::black);
    p.drawRoundedRect(3, 3, 17, 17, 3, 3);
    return pix;
}

// The caption of each navigation button, indexed by the NavButton index. Any index must lie in
// 0..6.
const char *const NavGlyphs[] = {"|<", "<", ">", ">|", "+", "x", "?"};

} // namespace

// Mouse tracking makes mouseMoveEvent fire even with no button held, so MouseMove is also emitted
// with a button set of 0.
NavButton::NavButton(int index, QWidget *parent) : QLabel(parent), m_index(index)
{
    setText(QString::fromLatin1(NavGlyphs[index]));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setMouseTracking(true);
}

void NavButton::mousePressEvent(QMouseEvent *event)
{
    // The position is relative to this label and is sent in twips as floats. Form2 converts it
    // back to pixels when it handles the drag.
    const QPointF at = event->position();
    emit MouseDown(m_index, ButtonBits(event->button()), ShiftBits(event->modifiers()),
                   float(platform::PixelsToTwips(at.x())), float(platform::PixelsToTwips(at.y())));
}

void NavButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    emit MouseMove(m_index, ButtonBits(event->buttons()), ShiftBits(event->modifiers()),
                   float(platform::PixelsToTwips(at.x())), float(platform::PixelsToTwips(at.y())));
}

void NavButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    emit MouseUp(m_index, ButtonBits(event->button()), ShiftBits(event->modifiers()),
                 float(platform::PixelsToTwips(at.x())), float(platform::PixelsToTwips(at.y())));
}

// Construction order matters: ObjectViews needs the page and the bottom strip, so the fixed
// controls come first. The Made hook must be set before RefreshDesign rebuilds the objects,
// otherwise those widgets would not be wired.
Form2::Form2(Design &design, DesignerState &state, PropertyBarPort *propertyBar, SettingsPort *settings,
             QWidget *parent)
    : QMainWindow(parent), m_design(design), m_state(state), m_propertyBar(propertyBar), m_settings(settings)
{
    // The default clock reads the system time. Tests replace Now so that the date and clock labels
    // become predictable.
    Now = [] { return platform::ToDateSerial(QDateTime::currentDateTime()); };
    // No close box and no task bar entry: the canvas lives as long as the
    // designer.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPointSizeF(8.25);
    windowFont.setBold(true);
    setFont(windowFont);
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    // Creates m_page, the strips, the scroll bars and m_placeholder. The next three lines use all
    // of them.
    MakeFixedControls();
    MakeMenus();
    // Bottom strip m_strips[1] is handed to ObjectViews along with the page.
    m_views = std::make_unique<ObjectViews>(m_design, m_page, m_strips[1]);
    m_views->setPlaceholder(m_placeholder);
    // Every object widget that ObjectViews makes, now or on a later rebuild, goes through
    // WireObject so that its events reach this window.
    m_views->Made = [this](int kind, int i, QWidget *widget) { WireObject(kind, i, widget); };
    WirePage();
    // Places and sizes the window and fills every widget from the design. This runs before the
    // timer starts, so the first tick finds the views built.
    Form_Load();
    // The clock ticks twice a second; the tools ask for the tool switch at
    // once.
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &Form2::Timer2_Timer);
    m_timer.start();
}

Form2::~Form2()
{
    // The object widgets outlive this part of the window: they must no
    // longer reach it.
    for (auto it = m_objectOf.cbegin(); it != m_objectOf.cend(); ++it) {
        it.key()->removeEventFilter(this);
        disconnect(it.key(), nullptr, this, nullptr);
    }
    // Clearing the map ensures no later lookup can return one of the disconnected widgets.
    m_objectOf.clear();
    m_page->removeEventFilter(this);
    disconnect(m_page, nullptr, this, nullptr);
    disconnect(m_userSel, nullptr, this, nullptr);
    for (QWidget *end : m_lineEnds)
        end->removeEventFilter(this);
    m_mainText->removeEventFilter(this);
    m_mainText->viewport()->removeEventFilter(this);
    disconnect(m_mainText, nullptr, this, nullptr);
}

void Form2::MakeFixedControls()
{
    // These sizes use Scaled, which follows DpiScale, while places given through Px only convert
    // twips. Form_Resize reads the resulting heights and widths back from the widgets.
    m_toolbarHeight = Scaled(600);
    m_vscrollWidth = Scaled(285);
    m_vscrollTop = Scaled(585);
    m_hscrollHeight = Scaled(285);
    m_bottomHeight = Scaled(375);
    m_gripSize = Scaled(255);

    m_page = new PageSurface(m_design, m_client);
    // Starting place of the page, just left of the client edge and under the toolbar. Form_Resize
    // moves it to the place LayOut computes.
    m_page->move(Whole(Px(-90)), Whole(Scaled(585)));

    for (int i = 0; i < 2; ++i) {
        m_strips[std::size_t(i)] = new QWidget(m_client);
        Fill(m_strips[std::size_t(i)], platform::SystemColor(platform::ButtonFaceColor));
    }
    // Strip 0 is the toolbar and strip 1 is the bottom strip; only their widths change in
    // Form_Resize.
    m_strips[0]->setGeometry(0, 0, Whole(Scaled(9555)), Whole(m_toolbarHeight));
    m_strips[1]->setGeometry(0, Whole(Px(5760)), Whole(Px(9615)), Whole(m_bottomHeight));
    // The seven toolbar pictures sit 390 twips apart, so picture 2 starts at Scaled(870).
    for (int k = 0; k < 7; ++k) {
        auto *image = new QLabel(m_strips[0]);
        image->setPixmap(ToolbarPicture(k));
        image->setGeometry(Whole(Scaled(90 + 390 * k)), Whole(Scaled(120)), 24, 24);
        m_images[std::size_t(k)] = image;
    }
    m_grip = new QLabel(m_strips[1]);
    m_grip->setGeometry(0, 0, Whole(m_gripSize), Whole(m_gripSize));

    // Each tab starts 1080 twips to the right of the previous one, so tab 3 sits at Scaled(3240).
    // Only their top is changed later, by Form_Resize.
    for (int i = 0; i < PageCount; ++i) {
        auto *tab = new controls::TabButton(controls::TabButton::Variant::Designer, m_client);
        // The tab scales its own size by DpiScale; its place is scaled here.
        tab->setGeometry(Whole(Scaled(1080 * i)), Whole(Scaled(585)), Whole(Px(1215)), Whole(Px(PageTabsHeightTwips)));
        connect(tab, &controls::TabButton::Click, this, [this, i] { PGE_Click(i); });
        m_tabs[std::size_t(i)] = tab;
    }

    m_vscroll = new controls::RealvScroll(m_client);
    m_vscroll->setGeometry(Whole(Px(8820)), Whole(m_vscrollTop), Whole(m_vscrollWidth), Whole(Px(1275)));
    // Starting range only; Form_Resize replaces the maximum of both scroll bars with LayOut's
    // values.
    m_vscroll->setValueMax(3936);
    m_vscroll->setValueLargeChange(10);
    // The vertical bar drives HScroll1_Change, which moves the page up and down. The horizontal
    // bar drives HScroll2_Change.
    connect(m_vscroll, &controls::RangeControl::Change, this, &Form2::HScroll1_Change);
    m_hscroll = new controls::RealhScroll(m_client);
    m_hscroll->setGeometry(0, Whole(Px(4950)), Whole(Px(1680)), Whole(m_hscrollHeight));
    m_hscroll->setValueMax(10);
    m_hscroll->setValueLargeChange(10);
    connect(m_hscroll, &controls::RangeControl::Change, this, &Form2::HScroll2_Change);

    // The navigation strip. Its place, size and visibility come from Design.Form.Strip through
    // ApplyStripPlace, not from here.
    m_strip = new QWidget(m_client);
    Fill(m_strip, platform::SystemColor(platform::WindowBackgroundColor));
    // Left edges of the seven buttons in twips. The gap between 720 and 2395 holds the record
    // number box, which starts at 1080 and is 1300 wide.
    static const int navLefts[] = {0, 360, 720, 2395, 2760, 3120, 3475};
    for (int i = 0; i < 7; ++i) {
        auto *b = new NavButton(i, m_strip);
        b->setGeometry(Whole(Scaled(navLefts[i])), 0, Whole(Scaled(375)), Whole(Scaled(480)));
        connect(b, &NavButton::MouseDown, this, &Form2::Command2_MouseDown);
        connect(b, &NavButton::MouseMove, this, &Form2::Command2_MouseMove);
        connect(b, &NavButton::MouseUp, this, &Form2::Command2_MouseUp);
        m_nav[std::size_t(i)] = b;
    }
    m_recordNumber = new QLineEdit(QStringLiteral("1"), m_strip);
    // Shows the record number only; the mock-up takes no typing in it.
    m_recordNumber->setEnabled(false);
    m_recordNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_recordNumber->setMaxLength(10);
    QFont numberFont(QStringLiteral("Arial"));
    numberFont.setPointSizeF(12 * platform::DpiScale());
    numberFont.setBold(true);
    m_recordNumber->setFont(numberFont);
    m_recordNumber->setGeometry(Whole(Scaled(1080)), Whole(Scaled(90)), Whole(Scaled(1300)), Whole(Scaled(325)));

    // The menu label editor stays hidden until OpenMenuLabelEditor shows it; its Ok button commits
    // through cl_Click.
    m_editor = new QGroupBox(QStringLiteral("Edit Menu Label"), m_client);
    m_editor->setGeometry(Whole(Px(5760)), Whole(Px(405)), Whole(Px(3180)), Whole(Px(1095)));
    auto *editorLayout = new QVBoxLayout(m_editor);
    m_editorText = new QLineEdit(m_editor);
    m_editorText->setMaxLength(100);
    m_editorText->setToolTip(QStringLiteral("Change the menu item name"));
    m_editorOk = new QPushButton(QStringLiteral("Ok"), m_editor);
    editorLayout->addWidget(m_editorText);
    editorLayout->addWidget(m_editorOk);
    connect(m_editorOk, &QPushButton::clicked, this, &Form2::cl_Click);
    m_editor->hide();

    // The area frame and the label editor below are children of the page, so they scroll with it.
    m_userSel = new controls::UserSel(m_page);
    m_userSel->setGeometry(Whole(Px(3105)), Whole(Px(675)), Whole(Px(1635)), Whole(Px(1455)));
    m_userSel->hide();
    m_mainText = new QPlainTextEdit(m_page);
    m_mainText->setFrameShape(QFrame::NoFrame);
    // A caption is one line as the label shows it: no wrapping that would
    // scroll its start out of the editor.
    m_mainText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_mainText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mainText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no document margin, the edited text starts where the label's caption is drawn.
    m_mainText->document()->setDocumentMargin(0);
    Fill(m_mainText->viewport(), DefaultPageColour);
    m_mainText->installEventFilter(this);
    // The filter is installed on the viewport as well, because that widget receives the mouse
    // events rather than the editor itself.
    m_mainText->viewport()->installEventFilter(this);
    m_mainText->viewport()->setMouseTracking(true);
    connect(m_mainText, &QPlainTextEdit::textChanged, this, &Form2::MainText_Change);
    m_mainText->setGeometry(Whole(Px(4815)), Whole(Px(1845)), Whole(Px(915)), Whole(Px(315)));
    m_mainText->hide();
    // The two handles for the selected line's ends. They stay hidden until ShowLineEnds places
    // them, and their events are read by eventFilter.
    for (auto &end : m_lineEnds) {
        end = new QWidget(m_page);
        Fill(end, platform::SystemColor(platform::HighlightTextColor));
        end->resize(Whole(Px(105)), Whole(Px(105)));
        end->setCursor(Qt::ArrowCursor);
        end->setMouseTracking(true);
        end->installEventFilter(this);
        end->hide();
    }
    // The focus rectangle around a check box: an outline only, which takes
    // no pointer.
    auto *marker = new QFrame(m_page);
    marker->setFrameShape(QFrame::Box);
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_focusMarker = marker;
    m_focusMarker->hide();

    // Default tile size, kept until SetTilePicture receives a non-null picture.
    m_tileBox = QSize(Whole(Px(795)), Whole(Px(840)));
    m_placeholder = PlaceholderPicture(Whole(Px(3000)));
}

// Every menu item is made with empty text; RefreshMockup later fills in the captions and
// visibility from the design.
void Form2::MakeMenus()
{
    QMenuBar *bar = menuBar();
    // Records each action with its label target and index, so that MenuAction and RefreshMockup
    // can find it. A click opens the label editor for that item instead of running any command.
    auto add = [this](QMenu *menu, int target, int index = 0) {
        QAction *a = menu->addAction(QString());
        connect(a, &QAction::triggered, this, [this, target, index] { OpenMenuLabelEditor(target, index); });
        m_menuEntries.push_back(MenuEntry{target, index, a});
        return a;
    };
    m_fileMenu = m_topMenus[0] = bar->addMenu(QString());
    add(m_fileMenu, LabelOpen);
    add(m_fileMenu, LabelCreate);
    add(m_fileMenu, LabelExport);
    add(m_fileMenu, LabelImport);
    add(m_fileMenu, LabelNewView);
    m_fileMenu->addSeparator();
    add(m_fileMenu, LabelPrint);
    // Report items are inserted before this separator, which keeps them above Exit.
    m_reportsEnd = m_fileMenu->addSeparator();
    add(m_fileMenu, LabelExit);

    QMenu *edit = m_topMenus[1] = bar->addMenu(QString());
    add(edit, LabelCut);
    add(edit, LabelCopy);
    QAction *copyAll = add(edit, LabelCopyAll);
    // Ctrl+A and Ctrl+L are the only shortcuts set here.
    copyAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    add(edit, LabelPaste);
    add(edit, LabelReplace);
    edit->addSeparator();
    QAction *clear = add(edit, LabelClearRecord);
    clear->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    add(edit, LabelDeleteRecord);
    edit->addSeparator();
    add(edit, LabelNewRecord);
    // The shortcuts belong to the canvas window only.
    copyAll->setShortcutContext(Qt::WindowShortcut);
    clear->setShortcutContext(Qt::WindowShortcut);

    QMenu *search = m_topMenus[2] = bar->addMenu(QString());
    add(search, LabelFind);
    search->addSeparator();
    add(search, LabelSortAZ);
    add(search, LabelSortZA);
    add(search, LabelSortOldNew);
    search->addSeparator();
    add(search, LabelStatistics);
    search->addSeparator();
    add(search, LabelIndex);

    QMenu *view = m_topMenus[3] = bar->addMenu(QString());
    // The ten document entries use consecutive targets starting at LabelFirstDocument, each with
    // index 0.
    for (int i = 0; i < 10; ++i)
        add(view, LabelFirstDocument + i);

    QMenu *help = m_topMenus[4] = bar->addMenu(QString());
    add(help, LabelCalculator);
    for (int i = 0; i < 10; ++i)
        add(help, LabelOptionalProgram, i);
    add(help, LabelHelp);
    help->addSeparator();
    add(help, LabelAbout);
}

// Searches the fixed entries first. Report items are matched only for LabelReport with an index
// inside the current report count; anything else returns null.
QAction *Form2::MenuAction(int target, int index) const
{
    for (const MenuEntry &e : m_menuEntries)
        if (e.target == target && e.index == index)
            return e.action;
    for (std::size_t i = 0; i < m_reportActions.size(); ++i)
        if (target == LabelReport && int(i) == index)
            return m_reportActions[i];
    return nullptr;
}

// Sizes the window from the sizes the design keeps, then hands over to RefreshDesign.
void Form2::Form_Load()
{
    move(Whole(Px(1170)), Whole(Px(2000)));
    resize(Whole(m_design.Form.WindowWidth), Whole(m_design.Form.WindowHeight));
    // The colour palette opens when the author asks for it, not with the
    // design surface.
    m_design.Command1[0].Caption = m_design.Form.Menus.Deletemarkrec.Caption;
    // The date label is set once, at load. The clock label is updated by Timer2_Timer.
    m_design.Title[DateLabel].Caption = DateLabelText(Now());
    RefreshDesign();
}

void Form2::RefreshDesign()
{
    // The screen the window will show on, settled before the widgets are
    // made: each takes its font's resolution from it rather than looking
    // for it.
    if (!windowHandle())
        setScreen(screen());
    // An out-of-range current page is pulled to the nearest valid page before any array is indexed
    // with it.
    const int page = std::clamp(m_state.CurrentPage, 0, PageCount - 1);
    // The colour first: a page of a new size is then cleared to it once.
    m_page->setBackColor(m_design.PageBackColor[std::size_t(page)]);
    m_page->SetPageSize(Whole(m_design.PageWidth), Whole(m_design.PageHeight));
    // Rebuilding comes before the handle states and the tabs; Form_Resize runs last so that LayOut
    // sees the page at its new size.
    m_views->Rebuild(page);
    m_views->ApplyHandleStates();
    RefreshMockup();
    MarkTabs(page);
    Form_Resize();
}

void Form2::OpenShowingPage(QSize kept, const QRect &area)
{
    // The page shows whole between the strips above and below it, under
    // the menu bar, as in the application.
    const QSize needed = platform::PageWindowNeed(*this, m_page->size(), Whole(std::max(m_toolbarHeight, m_bottomHeight)));
    // A kept size that is invalid or empty is ignored, and the window keeps its present size
    // before fitting.
    if (kept.isValid() && !kept.isEmpty())
        resize(kept);
    platform::FitWindow(*this, needed, QSize(Whole(m_vscrollWidth), Whole(m_hscrollHeight)), area);
}

void Form2::ShowButtonPicture(int i, const QImage &picture)
{
    m_views->SetButtonPicture(i, picture);
}

void Form2::RefreshObject(int kind, int i)
{
    // The navigation strip is not among the ObjectViews objects; it is placed straight from the
    // design.
    if (kind == KindToolbarStrip) {
        ApplyStripPlace();
        return;
    }
    m_views->Refresh(kind, i);
}

void Form2::RefreshMockup()
{
    const Mockup &form = m_design.Form;
    MockMenus &menus = m_design.Form.Menus;
    setWindowTitle(form.Caption);
    const MenuItem *titles[] = {&menus.Fmenu, &menus.ops, &menus.Finding, &menus.ViewDoc, &menus.helpit};
    // Only the View menu (index 3) follows its Visible flag; the other four top menus are always
    // shown.
    for (int i = 0; i < 5; ++i) {
        m_topMenus[std::size_t(i)]->setTitle(titles[i]->Caption);
        m_topMenus[std::size_t(i)]->menuAction()->setVisible(i == 3 ? titles[i]->Visible : true);
    }
    for (const MenuEntry &e : m_menuEntries)
        if (const MenuItem *item = MenuLabelItem(menus, e.target, e.index)) {
            e.action->setText(item->Caption);
            e.action->setVisible(item->Visible);
        }
    // One File menu item per report, before the separator above Exit.
    while (m_reportActions.size() > menus.PrintReport.size()) {
        // Deleting a QAction also removes it from the File menu.
        delete m_reportActions.back();
        m_reportActions.pop_back();
    }
    while (m_reportActions.size() < menus.PrintReport.size()) {
        // The captured index equals the action's position, so report item i edits PrintReport[i].
        const int index = int(m_reportActions.size());
        auto *a = new QAction(m_fileMenu);
        m_fileMenu->insertAction(m_reportsEnd, a);
        connect(a, &QAction::triggered, this, [this, index] { OpenMenuLabelEditor(LabelReport, index); });
        m_reportActions.push_back(a);
    }
    for (std::size_t i = 0; i < m_reportActions.size(); ++i) {
        m_reportActions[i]->setText(menus.PrintReport[i].Caption);
        m_reportActions[i]->setVisible(menus.PrintReport[i].Visible);
    }
    for (int i = 0; i < PageCount; ++i)
        m_tabs[std::size_t(i)]->setCaption(form.PageCaption[std::size_t(i)]);
    m_strips[0]->setVisible(form.ToolbarVisible);
    // These are pictures 4, 5 and 7; the others are always shown while the toolbar strip is
    // visible.
    m_images[3]->setVisible(menus.Cal.Visible);
    m_images[4]->setVisible(form.MailImageVisible);
    m_images[6]->setVisible(form.ChartImageVisible);
    // Both scroll bars draw with the same pattern and back colour.
    for (controls::SelfPaintedBar *bar : {static_cast<controls::SelfPaintedBar *>(m_vscroll),
                                          static_cast<controls::SelfPaintedBar *>(m_hscroll)}) {
        bar->setPattern(form.ScrollPattern);
        bar->setBackColor(form.ScrollBackColor);
    }
    // Called last so that the strip and the editor end up above the tabs that were just refreshed.
    ApplyStripPlace();
}

QString Form2::GiveTabsFont(const QString &family)
{
    // One lookup object is passed to every tab's call.
    platform::FontFamilyLookups fonts;
    QString font = family;
    // Once a tab refuses a font, the font it keeps is what the later tabs are compared with. For
    // example, with a missing family the first tab keeps Arial, and the rest are left alone if
    // they already hold Arial.
    for (controls::TabButton *tab : m_tabs)
        if (tab->FontName() != font) {
            tab->setFontName(font, &fonts);
            font = tab->FontName();
        }
    return font;
}

void Form2::ApplyStripPlace()
{
    const NavigationStrip &s = m_design.Form.Strip;
    // Every value is read from Design.Form.Strip, so a drag only needs to change the design and
    // call this.
    m_strip->setGeometry(Whole(s.Left), Whole(s.Top), Whole(s.Width), Whole(s.Height));
    m_strip->setVisible(s.Visible);
    m_strip->raise();
    // The editor is raised after the strip, so an open editor is never hidden by it.
    m_editor->raise();
}

// Gathers the live geometry into LayoutInput and applies LayOut's answer to the controls. The
// design then keeps the new sizes, which is why this also runs after paper size, New and Open.
void Form2::Form_Resize()
{
    LayoutInput in;
    in.WindowWidth = m_client->width();
    in.WindowHeight = m_client->height();
    in.PageWidth = m_page->width();
    in.PageHeight = m_page->height();
    in.PageLeft = m_page->x();
    in.PageTop = m_page->y();
    in.ToolbarVisible = m_design.Form.ToolbarVisible;
    in.ToolbarHeight = m_strips[0]->height();
    in.VScrollWidth = m_vscroll->width();
    in.VScrollTop = m_vscroll->y();
    in.HScrollHeight = m_hscroll->height();
    in.BottomStripHeight = m_strips[1]->height();
    in.ResizeGripWidth = m_grip->width();
    const LayoutResult r = LayOut(in);

    m_vscroll->setEnabled(r.VScrollEnabled);
    m_hscroll->setEnabled(r.HScrollEnabled);
    m_page->move(Whole(r.PageLeft), Whole(r.PageTop));
    m_hscroll->setVisible(r.HScrollVisible);
    m_vscroll->setVisible(r.VScrollVisible);
    m_hscroll->setValueMax(r.HValueMax);
    m_vscroll->setValueMax(r.VValueMax);
    m_strips[0]->resize(Whole(r.StripWidth), m_strips[0]->height());
    m_strips[1]->resize(Whole(r.StripWidth), m_strips[1]->height());
    m_grip->move(Whole(r.ResizeGripLeft), 0);
    m_vscroll->move(Whole(r.VScrollLeft), m_vscroll->y());
    for (controls::TabButton *tab : m_tabs)
        tab->move(tab->x(), Whole(r.TabsTop));
    m_strips[1]->move(0, Whole(r.BottomStripTop));
    // Computed lengths can be negative when the window is small, so they are held at 0.
    m_vscroll->resize(m_vscroll->width(), std::max(0, Whole(r.VScrollHeight)));
    m_hscroll->setGeometry(m_hscroll->x(), Whole(r.HScrollTop), std::max(0, Whole(r.HScrollWidth)),
                           m_hscroll->height());

    Mockup &form = m_design.Form;
    // The window size stored is the frame's whole size, while LayOut was given the client area's
    // size.
    form.WindowWidth = float(width());
    form.WindowHeight = float(height());
    form.ToolbarWidth = float(r.StripWidth);
    form.BottomStripTop = float(r.BottomStripTop);
    form.VScrollLeft = float(r.VScrollLeft);
    form.VScrollHeight = float(r.VScrollHeight);
}

void Form2::HScroll1_Change()
{
    // The page top depends on the scroll value and on whether the toolbar strip takes room above
    // the page.
    m_page->move(m_page->x(),
                 Whole(PageTopForScroll(m_vscroll->Value(), m_design.Form.ToolbarVisible, m_strips[0]->height())));
}

void Form2::HScroll2_Change() { m_page->move(Whole(PageLeftForScroll(m_hscroll->Value())), m_page->y()); }

void Form2::RightPlace(float left, float top, float width, float height)
{
    // Without a property bar there is nothing to show, and the tool shade is left alone.
    if (!m_propertyBar)
        return;
    m_propertyBar->HideToolShade();
    const int unit = m_state.ScaleUnit;
    // Each value is turned into text in the scale unit the author picked.
    m_propertyBar->ShowPosition(PositionText(left, unit), PositionText(top, unit), PositionText(width, unit),
                                PositionText(height, unit));
}

// page must already be in range; RefreshDesign clamps it and PGE_Click rejects bad values.
void Form2::MarkTabs(int page)
{
    m_tabs[std::size_t(page)]->raise();
    // All tabs are reset first, so exactly one tab ends up highlighted and enabled.
    for (controls::TabButton *tab : m_tabs) {
        tab->setBackColor(platform::SystemColor(platform::ButtonFaceColor));
        tab->setEnabled(false);
    }
    m_tabs[std::size_t(page)]->setBackColor(platform::SystemColor(platform::HighlightTextColor));
    m_tabs[std::size_t(page)]->setEnabled(true);
    // The strip and the menu label editor stay over the tabs.
    m_strip->raise();
    m_editor->raise();
}

void Form2::PGE_Click(int page)
{
    // Out-of-range pages are ignored.
    if (page < 0 || page >= PageCount)
        return;
    if (m_propertyBar)
        m_propertyBar->HideDeleteImage();
    // The line end handles are hidden before the switch; ShowLineEnds shows them again for a
    // selected line.
    for (QWidget *end : m_lineEnds)
        end->hide();
    // The design and state switch first; the settings swatch, page colour, tabs and views then
    // follow the new page.
    ShowPage(m_design, m_state, page);
    const Colour colour = m_design.PageBackColor[std::size_t(page)];
    if (m_settings)
        m_settings->SetPageSwatchColour(colour);
    m_page->setBackColor(colour);
    MarkTabs(page);
    m_views->ShowPage(page);
}

void Form2::SetTilePicture(const QImage &picture)
{
    m_tile = picture;
    // A null picture keeps the previous tile box size, so TileSize still reports a box.
    if (!picture.isNull())
        m_tileBox = picture.size();
}

QSize Form2::TileSize() const { return m_tileBox; }

void Form2::PicturePaint()
{
    // Mode 3 leaves the drawing layer untouched.
    if (m_design.BackgroundMode == 3)
        return;
    controls::DrawingLayer &layer = m_page->Layer();
    const QRgb back = ColourOf(m_page->BackColor()).rgb();
    // The old background is removed and a transparent picture of the layer's size replaces it. Cls
    // then clears to the page colour, which shows wherever no tile is painted.
    layer.RemoveBackground();
    // The background picture holds the tiles alone, so that another page
    // colour still shows around them.
    QImage picture(layer.width(), layer.height(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    if (!m_tile.isNull())
        PaintTiles(picture, m_tile, m_design.BackgroundMode);
    layer.SetBackground(picture);
    layer.Cls(back);
    m_page->update();
}

void Form2::Timer2_Timer()
{
    // The clock label's text changes every tick, and only that label's view is refreshed.
    m_design.Title[ClockLabel].Caption = ClockText(Now());
    m_views->Refresh(KindLabel, ClockLabel);
    // The handle states are reapplied only when SwitchHandlesForTool reports a change for the
    // current tool.
    if (SwitchHandlesForTool(m_design, m_state.CurrentTool, m_lastTool))
        m_views->ApplyHandleStates();
}

void Form2::OpenMenuLabelEditor(int target, int index)
{
    MenuItem *item = MenuLabelItem(m_design.Form.Menus, target, index);
    // A target and index that name no menu item leave the editor closed.
    if (!item)
        return;
    m_state.MenuLabelTarget = target;
    m_editorText->setText(item->Caption);
    m_editor->show();
    m_editor->raise();
    // Only these two targets use an index. For any other target, m_menuLabelIndex keeps whatever
    // value it had, and cl_Click passes it along unchanged.
    if (target == LabelOptionalProgram || target == LabelReport)
        m_menuLabelIndex = index;
}

void Form2::cl_Click()
{
    // The mock-up is redrawn only when the rename takes effect. The editor closes either way.
    if (RenameMenuItem(m_design, m_state, m_state.MenuLabelTarget, m_menuLabelIndex, m_editorText->text())) {
        RefreshMockup();
        // The New Record label is also the caption of button 0, so that button's view needs
        // refreshing.
        if (m_state.MenuLabelTarget == LabelNewRecord)
            m_views->Refresh(KindButton, 0);
    }
    m_editor->hide();
}

void Form2::Command2_MouseDown(int, int button, int, float x, float y)
{
    // Only a press of the left button alone starts a drag. Any press turns off the property bar's
    // size boxes.
    if (button == 1) {
        Gesture.PressX = platform::ToInt16(platform::TwipsToPixels(x));
        Gesture.PressY = platform::ToInt16(platform::TwipsToPixels(y));
        m_state.SelectedKind = KindToolbarStrip;
    }
    if (m_propertyBar)
        m_propertyBar->SetSizeBoxesEnabled(false);
}

void Form2::Command2_MouseMove(int, int button, int, float x, float y)
{
    // Moves count only while the left button is held and the strip is the selected object.
    if (!(button & 1) || m_state.SelectedKind != KindToolbarStrip)
        return;
    Gesture.PointerX = platform::ToInt16(platform::TwipsToPixels(x));
    Gesture.PointerY = platform::ToInt16(platform::TwipsToPixels(y));
    NavigationStrip &strip = m_design.Form.Strip;
    // The press point is relative to the button, and the button moves with the strip, so each move
    // adds only the remaining offset. A press at (10,5) followed by a move to (14,5) shifts the
    // strip 4 pixels right; the pointer is then back at (10,5) relative to the button. The
    // difference is kept in 16-bit range.
    const int dx = qint16(Gesture.PointerX - Gesture.PressX);
    const int dy = qint16(Gesture.PointerY - Gesture.PressY);
    if (dx != 0 || dy != 0) {
        strip.Left += dx;
        strip.Top += dy;
        m_state.DesignModified = true;
        ApplyStripPlace();
    }
    RightPlace(strip.Left, strip.Top, strip.Width, strip.Height);
}

void Form2::Command2_MouseUp(int, int, int, float, float)
{
    NavigationStrip &strip = m_design.Form.Strip;
    const NavigationStrip before = strip;
    // KeepStripReachable may pull the strip back into reach. The design counts as modified only if
    // it actually changed.
    KeepStripReachable(strip);
    if (!(strip == before)) {
        m_state.DesignModified = true;
        ApplyStripPlace();
    }
    RightPlace(strip.Left, strip.Top, strip.Width, strip.Height);
}

void Form2::MarkChanged(bool changed)
{
    // A false argument never clears the modified flag.
    if (changed)
        m_state.DesignModified = true;
}

// Closing is refused, so the canvas lasts as long as the designer.
void Form2::closeEvent(QCloseEvent *event) { event->ignore(); }

void Form2::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Skips layout while the constructor is still making the controls, before ObjectViews exists.
    if (m_views)
        Form_Resize();
}

void Form2::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Leaving the window is no loss of the selection: the property bar,
    // the nudge pad and the menus of the main window act on it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void Form2::focusOutEvent(QFocusEvent *event)
{
    QMainWindow::focusOutEvent(event);
    // Only the window's own focus, handed on inside it; its page and objects
    // hold theirs, and switching windows or opening a menu moves none.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Form_LostFocus();
}

void Form2::Form_Activate()
{
    // The formulas are test-run on each activation, so the boxes show current results.
    TestRunFormulas();
    if (m_page->isVisible())
        m_page->setFocus();
}

// Losing the window's focus resets the selected field index to 0.
void Form2::Form_LostFocus() { m_state.SelectedIndex(KindField) = 0; }

} // namespace designer
