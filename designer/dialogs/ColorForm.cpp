/*
 * Builds and runs the floating colour palette: three columns (text, border, background) of
 * SwatchCount swatches, each column with a vertical scroll bar that chooses which colour-table
 * entries it shows. A scroll bar's change repaints its column through Repaint, which maps the
 * scroll value and swatch row to a table entry with SwatchEntry. Form_Load resets the shared
 * palette colours, places the window beside the canvas and paints everything. A click applies a
 * swatch's colour through ApplySwatch and refreshes each changed object; a double click hands the
 * entry to OpenPicker.
 */
#include "designer/dialogs/ColorForm.h"

#include "designer/canvas/Form2.h"
#include "designer/dialogs/DialogControls.h"
#include "platform/Units.h"
#include "platform/WinColor.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

namespace designer::dialogs {

namespace {

// Sizes are in twips, turned into pixels by Twips and platform::Px; the three columns start at
// 450, 930 and 1410.
constexpr int SwatchTwips = 285;
constexpr int ColumnStep = 480;
constexpr int FirstColumnLeft = 450;
constexpr int ScrollTwips = 165;
constexpr int PastScreenShift = 2035;

QString ColourName(Colour colour) { return platform::ColorFromNumber(colour).name(); }

const char *ToolTipOf(PaletteColumn column)
{
    switch (column) {
    case PaletteColumn::Text: return "Text Color...";
    case PaletteColumn::Border: return "Border Color...";
    case PaletteColumn::Background: return "Background Color...";
    }
    return "";
}

} // namespace

Swatch::Swatch(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
}

void Swatch::SetColour(Colour colour)
{
    m_colour = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, platform::ColorFromNumber(colour));
    setPalette(p);
}

void Swatch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit Click();
}

void Swatch::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

ColorForm::ColorForm(DialogContext context)
    : QWidget(context.Owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(std::move(context)), m_design(*m_context.design), m_state(*m_context.state)
{
    setObjectName(QStringLiteral("ColorForm"));
    setWindowTitle(QStringLiteral("Colors"));
    setFont(Arial(9, false));
    // Width 450 + 3 × 480 = 1890 twips, room for three columns of swatches and scroll bars.
    setFixedSize(Twips(0, 0, FirstColumnLeft + 3 * ColumnStep, 5220).size());

    Scl = new QWidget(this);
    Scl->setObjectName(QStringLiteral("Scl"));
    Scl->setGeometry(Twips(0, 270, 345, 4650));
    Tc = new QLabel(this);
    Tc->setObjectName(QStringLiteral("Tc"));
    QFont bold = Arial(9.75, true);
    Tc->setFont(bold);
    Tc->setAlignment(Qt::AlignCenter);
    Tc->setGeometry(Twips(0, 1800, 345, 1600));

    const PaletteColumn columns[] = {PaletteColumn::Text, PaletteColumn::Border, PaletteColumn::Background};
    for (PaletteColumn column : columns) {
        const int c = ColumnOf(column);
        const int left = FirstColumnLeft + c * ColumnStep;
        // Row i sits at 270 × (i + 1), so the 17 rows run from 270 to 4590 and the last ends at
        // 4875, where the scroll bar of height 17 × 270 + 15 also ends.
        for (int i = 0; i < SwatchCount; ++i) {
            auto *swatch = new Swatch(this);
            swatch->setGeometry(Twips(left, 270 * (i + 1), SwatchTwips, SwatchTwips));
            // Column and row are captured by value, so each swatch reports its own place.
            connect(swatch, &Swatch::Click, this, [this, column, i] { Colort_Click(column, i); });
            connect(swatch, &Swatch::DblClick, this, [this, column, i] { Colort_DblClick(column, i); });
            m_swatches[std::size_t(c)][std::size_t(i)] = swatch;
        }
        auto *bar = new QScrollBar(Qt::Vertical, this);
        bar->setRange(0, ScrollMax);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        // The bar starts at left + 300 and is 165 wide, so it ends 15 twips before the next column
        // begins at left + 480.
        bar->setGeometry(Twips(left + SwatchTwips + 15, 270, ScrollTwips, 17 * 270 + 15));
        connect(bar, &QScrollBar::valueChanged, this, [this, column] { Repaint(column); });
        m_scrolls[std::size_t(c)] = bar;
    }
    Form_Load();
}

ColorForm::~ColorForm()
{
    if (m_context.PaletteIndicator)
        m_context.PaletteIndicator(false);
}

int ColorForm::ColumnOf(PaletteColumn column)
{
    switch (column) {
    case PaletteColumn::Text: return 0;
    case PaletteColumn::Border: return 1;
    case PaletteColumn::Background: return 2;
    }
    return 0;
}

Swatch *ColorForm::Colort(PaletteColumn column, int i) const
{
    return m_swatches[std::size_t(ColumnOf(column))][std::size_t(i)];
}

QScrollBar *ColorForm::Scroll(PaletteColumn column) const { return m_scrolls[std::size_t(ColumnOf(column))]; }

void ColorForm::Form_Load()
{
    // A palette made anew starts from the initial colours.
    const DesignerState fresh;
    // Only the three current colours are copied from a default state; the rest of the shared state
    // is left alone.
    m_state.PaletteText = fresh.PaletteText;
    m_state.PaletteFill = fresh.PaletteFill;
    m_state.PaletteBorder = fresh.PaletteBorder;
    Tc->setText(QStringLiteral("T\nE\nX\nT"));
    if (Form2 *canvas = m_context.Canvas) {
        const QRect frame = canvas->frameGeometry();
        int left = frame.x() + frame.width();
        const QScreen *screen = canvas->screen() ? canvas->screen() : QGuiApplication::primaryScreen();
        // When the canvas's right edge lies past the screen's width, the palette moves left by
        // PastScreenShift twips.
        if (screen && left > screen->geometry().width())
            left -= platform::Px(PastScreenShift);
        move(left, frame.y());
    }
    ShowCurrentColours();
    RepaintColumns();
}

void ColorForm::Repaint(PaletteColumn column)
{
    const std::vector<quint32> &table = m_design.Settings.ColorTable;
    const int s = Scroll(column)->value();
    for (int i = 0; i < SwatchCount; ++i) {
        Swatch *swatch = Colort(column, i);
        // A negative entry from SwatchEntry shows as Black, and in Colort_DblClick it opens no
        // picker.
        const int entry = SwatchEntry(s, i, int(table.size()));
        swatch->SetColour(entry < 0 ? Black : table[std::size_t(entry)]);
        swatch->setToolTip(QString::fromLatin1(ToolTipOf(column)));
    }
}

void ColorForm::ColorScroll_Change() { Repaint(PaletteColumn::Border); }
void ColorForm::ColorScroll2_Change() { Repaint(PaletteColumn::Background); }
void ColorForm::ColorScroll3_Change() { Repaint(PaletteColumn::Text); }

void ColorForm::RepaintColumns()
{
    ColorScroll_Change();
    ColorScroll2_Change();
    ColorScroll3_Change();
}

void ColorForm::ShowCurrentColours()
{
    Scl->setStyleSheet(QStringLiteral("background-color: %1; border: 3px solid %2;")
                           .arg(ColourName(m_state.PaletteFill), ColourName(m_state.PaletteBorder)));
    QPalette p = Tc->palette();
    p.setColor(QPalette::WindowText, platform::ColorFromNumber(m_state.PaletteText));
    Tc->setPalette(p);
    // The text label overlaps the strip (1800 to 3400 twips inside 270 to 4920), so it is raised
    // to stay above it.
    Tc->raise();
}

void ColorForm::Colort_Click(PaletteColumn column, int i)
{
    const Colour colour = Colort(column, i)->ColourShown();
    // ApplySwatch returns the objects it recoloured; only a text colour is also handed to
    // SelectedItemColour.
    const std::vector<ObjectAt> changed = ApplySwatch(m_design, m_state, column, colour);
    if (column == PaletteColumn::Text && m_context.SelectedItemColour)
        m_context.SelectedItemColour(colour);
    ShowCurrentColours();
    // The design counts as modified only when at least one object changed; each changed object is
    // redrawn through RefreshObject with its two-part place.
    for (const ObjectAt &o : changed) {
        m_state.DesignModified = true;
        if (m_context.RefreshObject)
            m_context.RefreshObject(o.first, o.second);
    }
}

void ColorForm::Colort_DblClick(PaletteColumn column, int i)
{
    // The entry is worked out as in Repaint, so a double click opens the picker on the entry the
    // swatch shows.
    const int entry = SwatchEntry(Scroll(column)->value(), i, int(m_design.Settings.ColorTable.size()));
    if (entry >= 0 && OpenPicker)
        OpenPicker(entry);
}

void ColorForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The indicator is turned on at each show and off only in the destructor.
    if (m_context.PaletteIndicator)
        m_context.PaletteIndicator(true);
}


void ColorForm::closeEvent(QCloseEvent *event)
{
    // Closing destroys the palette: its colours start again next time.
    event->accept();
    // deleteLater destroys the window once the event is handled, which runs the destructor and its
    // PaletteIndicator(false).
    deleteLater();
}

} // namespace designer::dialogs
