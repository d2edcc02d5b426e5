/*
 * Builds and runs the designer window for one report of the design, reached through
 * `ReportServices` and looked up by index on every `report()` call. The constructor makes the
 * page, its hidden caption editor and relink list, two scroll bars, the toolbar strip and the Edit
 * menu. It then stores the window size and places the page, and `NewZ` draws the page. Resizing
 * stores the size in twips and lays the body out again. Each activation reloads the unit label,
 * grid, fonts, captions and both binding lists. Menu and list handlers call the report-editing
 * functions, mark the design modified through `Changed`, and redraw with `NewZ`.
 */
#include "designer/reportdesigner/ReportWindow.h"

#include "controls/DepthScroll.h"
#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"
#include "designer/canvas/CanvasModel.h"
#include "designer/propertybar/Form17.h"
#include "designer/propertybar/LayoutUnits.h"
#include "designer/reportdesigner/Wizard.h"
#include "designer/reportlayouts/ReportPage.h"
#include "platform/MsgBox.h"
#include "platform/Units.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace designer::reportdesigner {

namespace {

// Sizes at design, in twips.
constexpr int WindowWidthTwips = 12210;
constexpr int WindowHeightTwips = 5400;
constexpr int StripHeightTwips = 1110;
constexpr int SmallestTwips = 4000;
// Scroll bar thickness in pixels, used directly as widget geometry rather than converted from
// twips.
constexpr int BarThickness = 17;
// Scroll minimums below zero let the page sit away from the body's corner: `PlacePage` moves the
// page to minus the value, so at these minimums the page lands at (12, 80).
constexpr int PageLeftLimit = -12;
constexpr int PageTopLimit = -80;
constexpr int HScrollLargeStep = 10;
// Upper bound for a page side in pixels, enforced by `PageSizeFromText`.
constexpr int MaxPageSide = 32767;
constexpr Colour UnselectedBack = 0xF3F3F3;
constexpr Colour SelectedBack = 0x8000000F; // button face

// Converts twips to whole screen pixels; at 96 dpi, 1110 twips of strip height is 74 pixels.
int Pixels(double twips) { return platform::TwipsToPixelsRounded(twips); }

} // namespace

// The step is rounded to a whole pixel first, and a rounded step of 0 or less gives no points
// instead of looping forever. For example, extent 10 and step 2.6 give g = 3 and the points 0, 3,
// 6, 9. The extent itself is included only when it is a multiple of g.
std::vector<int> GridPoints(int extent, double step)
{
    std::vector<int> points;
    const int g = int(std::lround(step));
    if (g <= 0)
        return points;
    for (int v = 0; v <= extent; v += g)
        points.push_back(v);
    return points;
}

// Any unit not listed, including pixels, is named "Pixels".
QString ScaleName(int scaleUnit)
{
    switch (scaleUnit) {
    case UnitInches: return QStringLiteral("Inches");
    case UnitMillimetres: return QStringLiteral("Millimeters");
    case UnitCentimetres: return QStringLiteral("Centimeters");
    default: return QStringLiteral("Pixels");
    }
}

// The converted value is clamped to 0 .. 32767 before `lround` rounds halves away from zero. So
// 12.5 pixels give 13, a negative result gives 0 and 40000.4 gives 32767.
int PageSizeFromText(const QString &text, int scaleUnit)
{
    const double pixels = UnitsToPixels(ReadBoxNumber(text), scaleUnit);
    return int(std::lround(std::clamp(pixels, 0.0, double(MaxPageSide))));
}

// The page is built before its children: the caption editor and relink list are children of the
// page, so they move with it when it scrolls. The event filter sends the page's events to
// `PageEvent`.
ReportWindow::ReportWindow(ReportServices services, int index, QWidget *parent)
    : QMainWindow(parent), m_s(services), m_index(index)
{
    setObjectName(QStringLiteral("Report"));
    setWindowTitle(QStringLiteral("Report Designer"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    m_body = new QWidget(this);
    setCentralWidget(m_body);

    m_page = new reportlayouts::ReportPage(report(), m_body);
    m_page->setObjectName(QStringLiteral("Picture1"));
    m_page->setCursor(Qt::CrossCursor);
    m_page->setMouseTracking(true);
    m_page->installEventFilter(this);
    m_text1 = new QLineEdit(m_page);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFrame(false);
    m_text1->setMaxLength(1020);
    m_text1->hide();
    connect(m_text1, &QLineEdit::textChanged, this, &ReportWindow::Text1_Change);
    m_list1 = new QListWidget(m_page);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->hide();
    // Each list item carries its index into `m_relink` under `Qt::UserRole`, set by `FillLists`.
    connect(m_list1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        List1_Click(item->data(Qt::UserRole).toInt());
    });

    m_hscroll = new controls::RealhScroll(m_body);
    m_hscroll->setObjectName(QStringLiteral("HScroll1"));
    m_hscroll->setValueMin(PageLeftLimit);
    m_hscroll->setValueLargeChange(HScrollLargeStep);
    m_vscroll = new controls::RealvScroll(m_body);
    m_vscroll->setObjectName(QStringLiteral("VScroll1"));
    m_vscroll->setValueMin(PageTopLimit);
    // The vertical bar starts with a maximum of 1 and at its minimum, so the page first shows at
    // its top. `LayoutBody` sets the real maximum.
    m_vscroll->setValueMax(1);
    m_vscroll->setValue(PageTopLimit);
    connect(m_hscroll, &controls::RangeControl::Change, this, &ReportWindow::HScroll1_Change);
    connect(m_vscroll, &controls::RangeControl::Change, this, &ReportWindow::VScroll1_Change);
    m_corner = new QWidget(m_body);
    m_corner->setObjectName(QStringLiteral("Picture3"));

    MakeStrip();
    MakeTools();
    MakeFormatBar();
    MakeMenus();
    const int smallest = Pixels(SmallestTwips);
    setMinimumSize(smallest, smallest);
    // A report read from a design opens at the size it was saved with; the
    // window's size travels in the design to the application's report.
    const Report &r = report();
    // A saved size is used only when both sides reach the 4000-twip minimum; otherwise the
    // design-time default applies.
    if (r.WindowWidth >= SmallestTwips && r.WindowHeight >= SmallestTwips)
        resize(Pixels(r.WindowWidth), Pixels(r.WindowHeight));
    else
        resize(Pixels(WindowWidthTwips), Pixels(WindowHeightTwips));
    // Stores the applied size in the report right away, so the model holds it even before any
    // resize event arrives.
    KeepWindowSize();
    PlacePage();
    NewZ();
}

ReportWindow::~ReportWindow() = default;

// No bounds check: `m_index` must stay a valid index into `ReportDesigners` for as long as the
// window exists.
Report &ReportWindow::report() { return m_s.design.ReportDesigners[std::size_t(m_index)]; }
const Report &ReportWindow::report() const { return m_s.design.ReportDesigners[std::size_t(m_index)]; }

void ReportWindow::MakeStrip()
{
    m_strip = new QWidget(m_body);
    m_strip->setObjectName(QStringLiteral("Picture2"));
    m_strip->setAutoFillBackground(true);
    m_fieldnumber = new QComboBox(m_strip);
    m_fieldnumber->setObjectName(QStringLiteral("Fieldnumber"));
    m_fieldnumber->setEditable(true);
    // Nothing is typed here: the box shows an entry or the selected
    // object's binding.
    m_fieldnumber->lineEdit()->setReadOnly(true);
    m_fieldnumber->setInsertPolicy(QComboBox::NoInsert);
    m_fieldnumber->setGeometry(4, 4, 180, 22);
    // `activated` gives the combo row; the row's item data holds the index into `m_chooser` that
    // `FillLists` stored.
    connect(m_fieldnumber, &QComboBox::activated, this, [this](int item) {
        Fieldnumber_Click(m_fieldnumber->itemData(item).toInt());
    });
    m_fieldRecord = new controls::DepthScroll(m_strip);
    m_fieldRecord->setObjectName(QStringLiteral("FieldRecord"));
    m_fieldRecord->setToolTip(QStringLiteral("Record Set..."));
    // The record slider runs from 1 to `MaxListRows` one step at a time; its value is the slot
    // that `FieldRecord_Change` rebinds to and that `Fieldnumber_Click` passes on.
    m_fieldRecord->setValueMin(1);
    m_fieldRecord->setValueMax(MaxListRows);
    m_fieldRecord->setValueSmallChange(1);
    m_fieldRecord->setValueLargeChange(1);
    m_fieldRecord->setGeometry(4, 30, 180, 20);
    connect(m_fieldRecord, &controls::RangeControl::Change, this, &ReportWindow::FieldRecord_Change);

    m_text3 = new QComboBox(m_strip);
    m_text3->setObjectName(QStringLiteral("text3"));
    m_text3->setEditable(true);
    QStringList families = QFontDatabase::families();
    families.sort();
    m_text3->addItems(families);
    m_text3->setEditText(QStringLiteral("Arial"));
    m_text3->setGeometry(300, 4, 140, 22);
    m_combo1 = new QComboBox(m_strip);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(true);
    m_combo1->setEditText(QStringLiteral("9"));
    m_combo1->setGeometry(444, 4, 50, 22);

    const char *boxes[] = {"T1", "T2", "T3", "T4"};
    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit(m_strip);
        box->setObjectName(QString::fromLatin1(boxes[i]));
        // Lays out a 2 by 2 grid: T1 at (560, 4), T2 at (650, 4), T3 at (560, 30) and T4 at (650,
        // 30).
        box->setGeometry(560 + (i % 2) * 90, 4 + (i / 2) * 26, 60, 22);
        m_t[std::size_t(i)] = box;
    }
    m_sc = new QLabel(ScaleName(m_s.state.ScaleUnit), m_strip);
    m_sc->setObjectName(QStringLiteral("Sc"));
    m_sc->setGeometry(740, 8, 70, 16);
}

void ReportWindow::MakeMenus()
{
    m_edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_edit->menuAction()->setObjectName(QStringLiteral("EditMenu"));
    // Each action gets an object name so that `Action` and `ApplyTexts` can find it later. The
    // default empty key sequence leaves an action without a shortcut.
    auto add = [this](const char *name, const QString &caption, QKeySequence key = {}) {
        QAction *a = m_edit->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        return a;
    };
    connect(add("Default", QStringLiteral("Assemble"), QKeySequence(Qt::CTRL | Qt::Key_A)), &QAction::triggered, this,
            &ReportWindow::Default_Click);
    connect(add("AssList", QStringLiteral("Assemble List...")), &QAction::triggered, this,
            &ReportWindow::AssList_Click);
    connect(add("CopyE", QStringLiteral("Copy...")), &QAction::triggered, this, &ReportWindow::CopyE_Click);
    connect(add("PasteE", QStringLiteral("Paste...")), &QAction::triggered, this, &ReportWindow::PasteE_Click);
    connect(add("PaperSize", QStringLiteral("Paper Size"), QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered,
            this, &ReportWindow::PaperSize_Click);
    connect(add("RemoveReport", QStringLiteral("Remove Report")), &QAction::triggered, this,
            &ReportWindow::RemoveReport_Click);
    QAction *lock = add("LockContls", QStringLiteral("&Lock Controls"));
    lock->setCheckable(true);
    connect(lock, &QAction::triggered, this, &ReportWindow::LockContls_Click);
}

// `findChild` searches all descendants and returns null when no action has that name.
QAction *ReportWindow::Action(const QString &name) const { return findChild<QAction *>(name); }

// Only raises the shared modified flag; redrawing is left to the caller.
void ReportWindow::Changed() { m_s.state.DesignModified = true; }

void ReportWindow::NewZ()
{
    // Compares addresses: if the page is bound to a different `Report` object than the current
    // one, it is rebound. Otherwise it is rebuilt with the line layer redrawn, which is why
    // `m_layerDrawn` is set again afterwards.
    if (&m_page->Shown() != &report())
        m_page->Rebind(report());
    else
        m_page->Rebuild(true);
    m_layerDrawn = true;
    ApplyOverlays();
}

void ReportWindow::Refresh()
{
    // Same as `NewZ`, but the rebuild leaves the line layer alone, so `m_layerDrawn` keeps its
    // value.
    if (&m_page->Shown() != &report())
        m_page->Rebind(report());
    else
        m_page->Rebuild(false);
    ApplyOverlays();
}

void ReportWindow::ClearLineLayer()
{
    m_page->Layer().Cls(0xFFFFFFFF);
    // `LineLayerDrawn` reports false from here until the next `NewZ`.
    m_layerDrawn = false;
    m_page->update();
}

// The page takes every mouse event itself and passes it to the object
// under the pointer, so views made anew during a drag never hold the
// mouse.
void ReportWindow::ApplyOverlays()
{
    // The caption editor and relink list are skipped because they must still take typing and
    // clicks.
    for (QWidget *w : m_page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != m_text1 && w != m_list1)
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both line-end handles are 7 by 7 black squares at their stored positions, shown only while
    // `m_linendShown` is set.
    for (int i = 0; i < 2; ++i) {
        QWidget *end = m_page->Linend(i);
        end->setGeometry(m_linendPos[std::size_t(i)].x(), m_linendPos[std::size_t(i)].y(), 7, 7);
        end->setAutoFillBackground(true);
        QPalette palette = end->palette();
        palette.setColor(QPalette::Window, Qt::black);
        end->setPalette(palette);
        end->setVisible(m_linendShown);
    }
    QWidget *frame = m_page->UserSel();
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(QStringLiteral("border: 1px dotted black; background: transparent;"));
    // Rounded to whole pixels, with width and height kept at 1 or more so an empty or inverted
    // frame still gives a valid rectangle.
    frame->setGeometry(int(std::lround(m_frame.Left)), int(std::lround(m_frame.Top)),
                       std::max(1, int(std::lround(m_frame.Width))), std::max(1, int(std::lround(m_frame.Height))));
    frame->setVisible(m_frameShown);
    // Raised after the rebuild so that the new object views cannot cover the editor or the list.
    m_text1->raise();
    m_list1->raise();
    const Report &r = report();
    // `resize` keeps the pointer codes already set and gives default codes only to objects added
    // since the last call. Extra entries for removed objects are dropped.
    m_labelPointer.resize(r.FLabel.size(), PointerDefault);
    m_picturePointer.resize(r.Image3.size(), PointerDefault);
    m_handlePointer.resize(r.FieldShape.size(), PointerCustom);
}

bool ReportWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The page's own handling comes first and may consume the event. Key releases in T1..T4 call
    // `T_KeyUp` with a 1-based box number but still pass through.
    if (watched == m_page && PageEvent(event))
        return true;
    if (event->type() == QEvent::KeyRelease)
        for (int i = 0; i < 4; ++i)
            if (watched == m_t[std::size_t(i)])
                T_KeyUp(i + 1);
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < int(m_swatches.size()); ++i)
            if (watched == m_swatches[std::size_t(i)]) {
                Colort2_MouseDown(i, static_cast<QMouseEvent *>(event)->button());
                return true;
            }
    // The font size box accepts only digits, '.', Backspace and keys with no text, such as arrows.
    // For example, "5" passes, "a" is swallowed, and Left passes because its text is empty.
    if (event->type() == QEvent::KeyPress && (watched == m_combo1->lineEdit() || watched == m_combo1)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool allowed = key->key() == Qt::Key_Backspace || text.isEmpty() ||
                             (text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('.')));
        if (!allowed)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Layout of the body: the strip over the page, the bars at the right and
// bottom edges, the corner box between them.
void ReportWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A minimized window's size is not stored, so the report keeps its last real size.
    if (isMinimized())
        return;
    KeepWindowSize();
    LayoutBody();
}

void ReportWindow::KeepWindowSize()
{
    Report &r = report();
    // Pixel size converted to twips and rounded to whole twips; this is the size the constructor
    // reads back when the design is reopened.
    r.WindowWidth = float(std::lround(platform::PixelsToTwips(width())));
    r.WindowHeight = float(std::lround(platform::PixelsToTwips(height())));
}

void ReportWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Runs on every activation, not only the first, so a change in unit, font or texts made
    // elsewhere shows when the window is used again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void ReportWindow::LayoutBody()
{
    const int innerW = m_body->width();
    const int innerH = m_body->height();
    const int stripH = Pixels(StripHeightTwips);
    // The strip is 10 pixels wider than the window, so it always reaches the right edge.
    m_strip->setGeometry(0, 0, width() + 10, stripH);
    m_vscroll->setGeometry(innerW - BarThickness, stripH, BarThickness, innerH - (BarThickness + stripH - 1));
    m_hscroll->setGeometry(0, innerH - BarThickness, innerW - BarThickness, BarThickness);
    const Report &r = report();
    // Scroll ranges in page pixels. For example, a page 1100 high and a bar 400 high give a
    // vertical maximum of 700; the horizontal range adds 45. If the body already shows the whole
    // page side, the maximum drops to 1.
    int vmax = int(std::lround(r.PageHeight - m_vscroll->height()));
    int hmax = int(std::lround(r.PageWidth + 45 - m_hscroll->width()));
    if (innerH > r.PageHeight)
        vmax = 1;
    if (innerW > r.PageWidth)
        hmax = 1;
    m_vscroll->setValueMax(vmax);
    m_hscroll->setValueMax(hmax);
    m_corner->setGeometry(m_vscroll->x() - 1, m_hscroll->y() + 1, BarThickness + 1, BarThickness);
    // The raise order keeps the strip, the bars and the corner above the page, which slides
    // underneath them.
    m_strip->raise();
    m_vscroll->raise();
    m_hscroll->raise();
    m_corner->raise();
}

void ReportWindow::PlacePage()
{
    m_page->move(-m_hscroll->Value(), -m_vscroll->Value());
}

void ReportWindow::VScroll1_Change() { PlacePage(); }
void ReportWindow::HScroll1_Change() { PlacePage(); }

void ReportWindow::closeEvent(QCloseEvent *event)
{
    hide();
    // The window is always hidden. The close is ignored, so the window survives to be shown again,
    // unless the shared desk says the reports are being unloaded.
    if (!m_s.desk.UnloadingReports)
        event->ignore();
    else
        event->accept();
}

void ReportWindow::Form_Activate()
{
    m_sc->setText(ScaleName(m_s.state.ScaleUnit));
    DrawGrid();
    const QString font = m_s.design.Form8.Fonttext;
    const int charSet = m_s.design.Settings.UiCharset;
    for (QWidget *w : {static_cast<QWidget *>(m_text1), static_cast<QWidget *>(m_text3),
                       static_cast<QWidget *>(m_fieldnumber), static_cast<QWidget *>(m_list1)}) {
        QFont f = w->font();
        f.setFamily(font);
        w->setFont(f);
    }
    // New labels take the designer's text font and character set through `LabelModel`.
    report().LabelModel.Font.Name = font;
    report().LabelModel.Font.CharSet = charSet;
    ApplyTexts();
    FillLists();
    NewZ();
}

void ReportWindow::DrawGrid()
{
    controls::DrawingLayer &layer = m_page->Layer();
    // The old grid is removed first, so turning snapping off leaves a grid-free page.
    layer.RemoveBackground();
    if (!m_s.state.Snapping())
        return;
    layer.Cls(0xFFFFFFFF);
    // One dot per grid point. For example, a 100 by 50 layer with step 10 gets 11 × 6 = 66 dots.
    const std::vector<int> xs = GridPoints(layer.width(), m_s.state.GridStep);
    const std::vector<int> ys = GridPoints(layer.height(), m_s.state.GridStep);
    for (int y : ys)
        for (int x : xs)
            layer.Pset(x, y, 0xFF000000);
    // The dots are kept as background and the layer is cleared again, so line drawing starts on an
    // empty layer above the grid.
    layer.KeepAsBackground();
    layer.Cls(0xFFFFFFFF);
}

void ReportWindow::ApplyTexts()
{
    const auto text = [this](int n) { return m_s.texts.Lang(n); };
    // An empty text leaves the built-in caption. The title gains the report's index, so report 2
    // reads as the caption followed by " 2".
    if (!text(TextReportCaption).isEmpty())
        setWindowTitle(text(TextReportCaption) + QLatin1Char(' ') + QString::number(m_index));
    const auto caption = [this](const char *name, const QString &t) {
        // Captions that are missing or only whitespace are ignored, so the default text stays.
        if (QAction *a = Action(QString::fromLatin1(name)); a && !t.trimmed().isEmpty())
            a->setText(t);
    };
    caption("Default", text(TextAssemble));
    if (!text(TextAssemble).isEmpty())
        caption("AssList", AssembleListCaption(text(TextAssemble)));
    if (!text(TextCopy).isEmpty())
        caption("CopyE", text(TextCopy) + QStringLiteral("..."));
    caption("PasteE", text(TextPaste));
    caption("PaperSize", text(TextPaperSize));
    caption("RemoveReport", text(TextRemoveReport));
    caption("LockContls", text(TextLockControls));
    if (!text(TextEditMenu).isEmpty())
        m_edit->setTitle(QLatin1Char('&') + text(TextEditMenu));
}

void ReportWindow::FillLists()
{
    m_filling = true;
    m_chooser = ChooserEntries(m_s.design, m_s.texts);
    m_relink = RelinkEntries(m_s.design, m_s.texts);
    // `clear` would wipe the edit text, so the shown text is saved and restored after the refill,
    // with no row selected.
    const QString shown = m_fieldnumber->currentText();
    m_fieldnumber->clear();
    for (std::size_t i = 0; i < m_chooser.size(); ++i)
        m_fieldnumber->addItem(m_chooser[i].Text, int(i));
    m_fieldnumber->setCurrentIndex(-1);
    m_fieldnumber->setEditText(shown);
    m_list1->clear();
    for (std::size_t i = 0; i < m_relink.size(); ++i) {
        auto *item = new QListWidgetItem(m_relink[i].Text, m_list1);
        item->setData(Qt::UserRole, int(i));
    }
    m_filling = false;
}

void ReportWindow::Fieldnumber_Click(int entry)
{
    // Entries that are out of range do nothing.
    if (entry < 0 || entry >= int(m_chooser.size()))
        return;
    if (m_areaOn)
        LOckBttn_Click(3);
    En(false);
    // The new object's record slot comes from the slider, and its vertical placement comes from
    // the current scroll value.
    AddContext context{m_fieldRecord->Value(), m_vscroll->Value(), m_s.state.ScaleUnit, Measure};
    const AddOutcome out = AddBoundObject(report(), m_s.design, m_s.desk, m_chooser[std::size_t(entry)], context,
                                          m_s.texts);
    m_text1->hide();
    if (!out.EditorText.isEmpty())
        m_text1->setText(out.EditorText);
    // For a new picture, its size goes into T3 and T4.
    if (out.Picture >= 0) {
        m_t[2]->setText(out.WidthText);
        m_t[3]->setText(out.HeightText);
    }
    if (!out.Refusal.isEmpty())
        platform::MsgBox(out.Refusal, platform::vbOKOnly | platform::vbExclamation);
    // The design is marked modified only when a label or picture was really added; a refusal alone
    // changes nothing.
    if (out.Label >= 0 || out.Picture >= 0)
        Changed();
    NewZ();
    En(true);
}

void ReportWindow::FieldRecord_Change()
{
    // Selecting an object sets the slider to its own slot: only a binding
    // that really changes is a change of the design.
    const Report &r = report();
    // Gives the selected object's caption and slot in label or picture mode, and an empty pair
    // otherwise. Comparing it before and after the rebind tells whether the binding really
    // changed.
    const auto binding = [&r, this]() -> std::pair<QString, int> {
        const int mode = m_s.desk.ReportEditMode;
        const int l = r.ReportSelectedLabel, p = r.ReportSelectedPicture;
        if (mode == ModeLabel && l >= 0 && l < int(r.FLabel.size()) && l < int(r.ReportLabelSlot.size()))
            return {r.FLabel[std::size_t(l)].Caption, r.ReportLabelSlot[std::size_t(l)]};
        if (mode == ModePicture && p >= 0 && p <= MaxReportPictureIndex)
            return {QString(), r.ReportPictureSlot[std::size_t(p)]};
        return {};
    };
    const std::pair<QString, int> before = binding();
    const std::optional<QString> text =
        RebindSlot(report(), m_s.design, m_s.desk, m_fieldRecord->Value(), m_s.texts);
    if (text)
        m_fieldnumber->setEditText(*text);
    if (binding() != before)
        Changed();
    // Only label and picture modes redraw, since only they can have rebound an object.
    if (m_s.desk.ReportEditMode == ModeLabel || m_s.desk.ReportEditMode == ModePicture)
        NewZ();
}

void ReportWindow::List1_Click(int entry)
{
    if (entry < 0 || entry >= int(m_relink.size()))
        return;
    // The chosen entry relinks the report, then the list closes.
    Relink(report(), m_relink[std::size_t(entry)]);
    m_list1->hide();
    Changed();
    NewZ();
}

void ReportWindow::Default_Click()
{
    // The editor, area frame and line ends are hidden before assembling, so none of them is left
    // over the rebuilt page.
    m_text1->hide();
    m_frameShown = false;
    m_linendShown = false;
    const int leftOut = Assemble(report(), m_s.design, m_s.desk);
    Changed();
    NewZ();
    // The warning comes after the redraw, so the page already shows what was assembled.
    if (leftOut > 0)
        platform::MsgBox(QStringLiteral("%1 pictures were left out: %2").arg(leftOut).arg(TooManyReportPicturesText),
                         platform::vbOKOnly | platform::vbExclamation);
}

void ReportWindow::AssList_Click()
{
    // The wizard is made and loaded once, then reused on later calls.
    if (!m_wizard) {
        m_wizard = new Wizard(this);
        m_wizard->Form_Load(m_s.design, AssembleListCaption(m_s.texts.Lang(TextAssemble)));
    }
    if (RunWizard)
        RunWizard(*m_wizard);
    else
        m_wizard->exec();
    // Backing out of the wizard leaves the columns and the report as they were.
    if (m_wizard->Escaped())
        return;
    // The columns are stored in the desk shared by all report windows before `Ccolums` uses them.
    m_s.desk.ListColumns = m_wizard->Columns();
    m_frameShown = false;
    Ccolums();
}

void ReportWindow::Ccolums()
{
    FontSetting font = report().LabelModel.Font;
    font.Name = m_text3->currentText();
    // The size box text is read as a number; an unreadable, zero or negative size becomes 9
    // points.
    font.Size = float(ReadBoxNumber(m_combo1->currentText()));
    if (font.Size <= 0)
        font.Size = 9;
    const ListFont list{font.Name, font.Size, ListRowHeight(font, Measure)};
    // The design counts as modified only when `AssembleList` reports a change.
    if (AssembleList(report(), m_s.design, m_s.desk.ListColumns, list))
        Changed();
    m_text1->hide();
    NewZ();
}

void ReportWindow::PaperSize_Click()
{
    Report &r = report();
    const int unit = m_s.state.ScaleUnit;
    // The current page size is offered in the designer's scale unit.
    const QString w = PositionText(r.PageWidth, unit);
    const QString h = PositionText(r.PageHeight, unit);
    std::optional<std::pair<QString, QString>> answer;
    // A test hook replaces the dialog when set; otherwise one `Form17` is made on first use and
    // reused.
    if (AskPageSize) {
        answer = AskPageSize(w, h);
    } else {
        if (!m_form17)
            m_form17 = new Form17(this);
        answer = m_form17->Ask(w, h);
    }
    if (!answer)
        return; // backed out: the page stays as it was
    const float pageWidth = float(PageSizeFromText(answer->first, unit));
    const float pageHeight = float(PageSizeFromText(answer->second, unit));
    // Modified only when a side really changes, though both sides are stored anyway.
    if (pageWidth != r.PageWidth || pageHeight != r.PageHeight)
        Changed();
    r.PageWidth = pageWidth;
    r.PageHeight = pageHeight;
    const QRect outer = frameGeometry();
    // These ranges use the outer frame size, including the window frame; the next resize sets them
    // again through `LayoutBody`.
    m_hscroll->setValueMax(int(std::lround(r.PageWidth + 45 - outer.width())));
    m_vscroll->setValueMax(int(std::lround(r.PageHeight + 100 - outer.height())));
    NewZ();
}

} // namespace designer::reportdesigner
