// The report window's toolbar: the tools, the position boxes, the format
// controls and colour strip, Remove, and the Edit menu's copy, paste and
// Remove Report.
#include "designer/reportdesigner/ReportWindow.h"

#include "controls/DepthScroll.h"
#include "controls/RealvScroll.h"
#include "designer/propertybar/LayoutUnits.h"
#include "designer/reportdesigner/ReportObjects.h"
#include "designer/reportlayouts/ReportPage.h"
#include "platform/MsgBox.h"
#include "platform/WinColor.h"

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace designer::reportdesigner {

namespace {

// The 20 swatches show a window onto the colour table; scroll maximum 76 lets the window reach
// entries 76..95.
constexpr int SwatchCount = 20;
constexpr int ColorScrollMax = 76;

// Each toolbar button is 24 by 22 at a fixed place in the strip, and Tool finds it later by its
// object name.
QToolButton *MakeButton(QWidget *parent, const QString &name, const QString &text, const QString &tip, int left,
                        int top)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setGeometry(left, top, 24, 22);
    return b;
}

} // namespace

// Gives null when no button in the strip has that name.
QToolButton *ReportWindow::Tool(const QString &name) const { return m_strip->findChild<QToolButton *>(name); }

void ReportWindow::MakeTools()
{
    connect(MakeButton(m_strip, QStringLiteral("Image2_0"), QStringLiteral("▭"), QStringLiteral("Shape"), 190, 4),
            &QToolButton::clicked, this, &ReportWindow::Image2_Click);
    connect(MakeButton(m_strip, QStringLiteral("Image6_0"), QStringLiteral("╲"), QStringLiteral("Line"), 216, 4),
            &QToolButton::clicked, this, &ReportWindow::Image6_Click);
    const QString tips[] = {QStringLiteral("Lock Page..."), QStringLiteral("Unlock Page..."),
                            QStringLiteral("Select Area..."), QStringLiteral("Unselect Area...")};
    const QString marks[] = {QStringLiteral("L"), QStringLiteral("U"), QStringLiteral("+"), QStringLiteral("−")};
    // Each pair shares one place: Lock and Unlock at 242, Select and Unselect at 268, and the
    // second of each pair starts hidden. For example, i = 3 gives 242 + 1 * 26 = 268.
    for (int i = 0; i < 4; ++i) {
        QToolButton *b = MakeButton(m_strip, QStringLiteral("LOckBttn_%1").arg(i), marks[i], tips[i],
                                    242 + (i / 2) * 26, 4);
        connect(b, &QToolButton::clicked, this, [this, i] { LOckBttn_Click(i); });
        if (i % 2 == 1)
            b->hide();
    }
    const QString aligns[] = {QStringLiteral("⇤"), QStringLiteral("⇥"), QStringLiteral("↔")};
    for (int i = 0; i < 3; ++i) {
        QToolButton *b = MakeButton(m_strip, QStringLiteral("Option1_%1").arg(i), aligns[i], QString(),
                                    300 + i * 26, 30);
        // The three alignment buttons are auto-exclusive, so checking one unchecks the others.
        b->setCheckable(true);
        b->setAutoExclusive(true);
        connect(b, &QToolButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    connect(MakeButton(m_strip, QStringLiteral("Command2"), QStringLiteral("✕"), QStringLiteral("Remove"), 380, 30),
            &QToolButton::clicked, this, &ReportWindow::Command2_Click);
    // The four position boxes send their key events through this window's event filter.
    for (int i = 0; i < 4; ++i)
        m_t[std::size_t(i)]->installEventFilter(this);
}

void ReportWindow::MakeFormatBar()
{
    const QString styles[] = {QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("U")};
    for (int i = 0; i < 3; ++i) {
        QToolButton *b = MakeButton(m_strip, QStringLiteral("Check%1").arg(i + 1), styles[i], QString(), 190 + i * 26, 30);
        b->setCheckable(true);
        connect(b, &QToolButton::clicked, this, [this, i] { Check_Click(i); });
    }
    // Nothing is typed into the font name box; a name is chosen.
    m_text3->lineEdit()->setReadOnly(true);
    // m_showing is set while the window fills these controls itself, so the handlers run only for
    // user changes.
    connect(m_text3, &QComboBox::currentTextChanged, this, [this] {
        if (!m_showing)
            text3_Change();
    });
    m_combo1->lineEdit()->installEventFilter(this);
    m_combo1->installEventFilter(this);
    connect(m_combo1, &QComboBox::editTextChanged, this, [this] {
        if (!m_showing)
            Combo1_Change();
    });
    m_colorScroll = new QScrollBar(Qt::Horizontal, m_strip);
    m_colorScroll->setObjectName(QStringLiteral("ColorScroll"));
    m_colorScroll->setRange(0, ColorScrollMax);
    m_colorScroll->setGeometry(410, 30, 140, 12);
    connect(m_colorScroll, &QScrollBar::valueChanged, this, &ReportWindow::ColorScroll_Change);
    // The swatches are 7 pixels wide and side by side; 20 * 7 = 140 matches the scroll bar's
    // width.
    for (int i = 0; i < SwatchCount; ++i) {
        auto *swatch = new QLabel(m_strip);
        swatch->setObjectName(QStringLiteral("Colort2_%1").arg(i));
        swatch->setGeometry(410 + i * 7, 44, 7, 12);
        swatch->setAutoFillBackground(true);
        swatch->installEventFilter(this);
        m_swatches[std::size_t(i)] = swatch;
    }
    // Fills the swatches once for the starting scroll value.
    ColorScroll_Change();
}

// The position boxes.

void ReportWindow::T_KeyUp(int box)
{
    Report &r = report();
    // Boxes are numbered 1..4 and map to PositionBox 0..3. The typed text becomes pixels through
    // the scale unit and the page size.
    const PositionBox which = PositionBox(box - 1);
    const int v = BoxPixels(which, m_t[std::size_t(box - 1)]->text(), m_s.state.ScaleUnit, r.PageWidth, r.PageHeight);
    const int mode = m_s.desk.ReportEditMode;
    // When ApplyBox applies nothing, there is no change mark and no redraw.
    if (!ApplyBox(r, mode, m_group, which, v))
        return;
    // Boxes 1 and 2 move the label, so the label editor follows the label's new left and top.
    if (mode == ModeLabel && (box == 1 || box == 2)) {
        const Rect &place = r.FLabel[std::size_t(r.ReportSelectedLabel)].Place;
        m_text1->move(int(place.Left), int(place.Top));
    }
    if (mode == ModeLine) {
        // Boxes 1 and 2 set the first line end, 3 and 4 the second; odd boxes set x and even boxes
        // set y. The first end sits 8 pixels before the value and the second 1 after, so box 2
        // with 50 gives y 42 and box 3 with 100 gives x 101.
        QPoint &end = m_linendPos[std::size_t(box <= 2 ? 0 : 1)];
        const int at = box <= 2 ? v - 8 : v + 1;
        (box % 2 == 1 ? end.rx() : end.ry()) = at;
    }
    Changed();
    Refresh();
}

// The format toolbar.

void ReportWindow::Check_Click(int style)
{
    // The editor is hidden before the m_showing check, so it is hidden in both cases.
    m_text1->hide();
    if (m_showing)
        return;
    const bool on = Tool(QStringLiteral("Check%1").arg(style + 1))->isChecked();
    if (ApplyStyle(report(), m_s.desk.ReportEditMode, m_group, FontStyle(style), on)) {
        Changed();
        Refresh();
    }
}

void ReportWindow::text3_Change()
{
    m_text1->hide();
    const int shownSize = int(std::lround(ReadBoxNumber(m_combo1->currentText())));
    // Sizes are measured with TakenFontSize when it is set. Otherwise Qt is asked what point size
    // the window's font actually gets at each requested size.
    const std::function<double(int)> taken = TakenFontSize ? TakenFontSize : [this](int r) {
        QFont f = font();
        f.setPointSize(r);
        return QFontInfo(f).pointSizeF();
    };
    // The size list is rebuilt with m_showing set, so Combo1_Change does not run, and the size
    // shown before is written back.
    m_showing = true;
    m_combo1->clear();
    for (int size : FontSizeList(taken))
        m_combo1->addItem(QString::number(size));
    m_combo1->setEditText(QString::number(shownSize));
    m_showing = false;
    if (ApplyFontName(report(), m_s.desk.ReportEditMode, m_group, m_text3->currentText(),
                      m_s.design.Settings.UiCharset)) {
        Changed();
        Refresh();
    }
}

void ReportWindow::Combo1_Change()
{
    m_text1->hide();
    double size = ReadBoxNumber(m_combo1->currentText());
    // Sizes above LargestFontSize are clamped, and the box is rewritten without running this
    // handler again.
    if (size > LargestFontSize) {
        m_showing = true;
        m_combo1->setEditText(QString::number(LargestFontSize));
        m_showing = false;
        size = LargestFontSize;
    }
    // An emptied box changes nothing.
    if (size <= 0)
        return;
    if (ApplyFontSize(report(), m_s.desk.ReportEditMode, m_group, size, Measure)) {
        Changed();
        Refresh();
    }
}

void ReportWindow::ColorScroll_Change()
{
    const std::vector<quint32> &table = m_s.design.Settings.ColorTable;
    for (int i = 0; i < SwatchCount; ++i) {
        // Swatch i shows table entry (scroll value + i), and entries past the table's end show
        // white. The number is also stored in the "colour" property, which Colort2_MouseDown reads
        // back.
        const std::size_t entry = std::size_t(m_colorScroll->value() + i);
        QPalette palette = m_swatches[std::size_t(i)]->palette();
        palette.setColor(QPalette::Window,
                         entry < table.size() ? platform::ColorFromNumber(table[entry]) : QColor(Qt::white));
        m_swatches[std::size_t(i)]->setPalette(palette);
        m_swatches[std::size_t(i)]->setProperty("colour", entry < table.size() ? table[entry] : 0xFFFFFFu);
    }
}

void ReportWindow::Colort2_MouseDown(int index, Qt::MouseButton button)
{
    m_text1->hide();
    const Colour colour = m_swatches[std::size_t(index)]->property("colour").toUInt();
    // ApplySwatch gets true for the left button and false for any other button.
    if (ApplySwatch(report(), m_s.desk.ReportEditMode, m_group, colour, button == Qt::LeftButton)) {
        Changed();
        Refresh();
    }
}

// Remove, copy and paste.

void ReportWindow::Command2_Click()
{
    m_text1->hide();
    ClearLineLayer();
    Report &r = report();
    // With the area frame shown, Remove acts on the whole group and then presses Unselect Area
    // (button 3) to drop the frame.
    if (m_frameShown) {
        if (!m_group.empty()) {
            RemoveArea(r, m_group);
            Changed();
        }
        LOckBttn_Click(3);
        return;
    }
    const int mode = m_s.desk.ReportEditMode;
    // When the only label is kept, there is just a redraw, with no change mark and no unselect.
    if (!RemoveSelected(r, mode)) {
        Refresh();
        return; // the report's only label stays
    }
    // Other modes remove nothing, so they leave the design unmarked.
    if (mode == ModeLabel || mode == ModeShape || mode == ModePicture || mode == ModeLine)
        Changed();
    // A removed line takes its end markers with it.
    if (mode == ModeLine)
        m_linendShown = false;
    LOckBttn_Click(3);
}

void ReportWindow::RemoveReport_Click()
{
    // The tag is read first because RemoveReport overwrites it with RemovedReportTag; the callback
    // gets the old tag.
    const int n = report().Tag.toInt();
    RemoveReport(m_s.design, m_index);
    if (ReportRemoved)
        ReportRemoved(n);
    Changed();
    close();
    platform::MsgBox(SaveAndReloadText, platform::vbOKOnly, QStringLiteral("Formacet"));
}

void ReportWindow::CopyE_Click()
{
    // When no single object could be copied, an area frame outside line mode switches the edit
    // mode to ModeArea, so the next paste copies the group.
    if (CopySelected(report(), m_s.desk.ReportEditMode, m_s.desk.CopyBuffer))
        return;
    if (m_frameShown && m_s.desk.ReportEditMode != ModeLine)
        m_s.desk.ReportEditMode = ModeArea;
}

void ReportWindow::PasteE_Click()
{
    Report &r = report();
    PasteOutcome out;
    // An area paste shows the frame again around the group, which now holds the copies.
    if (m_s.desk.ReportEditMode == ModeArea) {
        m_frameShown = true;
        out = PasteArea(r, m_group);
    } else {
        // A single paste lands at the top of the page as currently scrolled.
        out = PasteSingle(r, m_s.desk.CopyBuffer, m_s.desk.ReportEditMode, m_vscroll->Value(),
                          m_s.design.DefaultFieldImagePath);
    }
    if (out.Made)
        Changed();
    if (!out.Refusal.isEmpty())
        platform::MsgBox(out.Refusal, platform::vbOKOnly | platform::vbExclamation);
    // NewZ runs after every paste, whether or not anything was made.
    NewZ();
}

} // namespace designer::reportdesigner
