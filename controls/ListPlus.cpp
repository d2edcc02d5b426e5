/*
 * Draws the result list into a cached image and handles the list's mouse, keys, layout and stored
 * settings. ListSurface, a child widget, copies the image onto the screen and passes its mouse and
 * key events back to ListPlus. The constructor builds header buttons, a vertical row scroll bar
 * and a horizontal scroll bar on the surface. layoutColumns computes column positions, places the
 * headers and then calls ReSizeFont, which sets the row scroll range and calls REFscreen.
 * REFscreen only marks the image stale and asks for a repaint; the rows are drawn into the image
 * when Image() is next read. The row data, selection and sort order are held in ListRows.
 */
#include "controls/ListPlus.h"

#include "controls/ControlInput.h"
#include "controls/ListSort.h"
#include "platform/Rounding.h"
#include "platform/Units.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace controls {

namespace {

// Stored settings: keys and defaults.
const QString KeyBackGroundColor = QStringLiteral("BackGroundColor");
const QString KeyForeColor = QStringLiteral("ForeColor");
const QString KeyEnabled = QStringLiteral("Enabled");
const QString KeyBorderType = QStringLiteral("BorderType");
const QString KeyFontItalic = QStringLiteral("FontItalic");
const QString KeyFontName = QStringLiteral("FontName");
const QString KeyFontSize = QStringLiteral("FontSize");
const QString KeyFontStrikethru = QStringLiteral("FontStrikethru");
const QString KeyFontUnderline = QStringLiteral("FontUnderline");
constexpr platform::ColorNumber DefaultBackColor = platform::SystemColor(platform::ButtonFaceColor);
constexpr platform::ColorNumber DefaultForeColor = platform::SystemColor(platform::ButtonTextColor);
constexpr bool DefaultEnabled = true;
constexpr qint16 DefaultBorderType = 0;
const QString DefaultFontName = QStringLiteral("Arial");
constexpr double DefaultFontSize = 9;

// Geometry, in pixels of the surface.
constexpr int HeaderRowHeight = 17;   // rows start below the header row
constexpr double HeaderHeightTwips = 255;
constexpr int VScrollWidth = 25;
constexpr int HScrollHeight = 17;
constexpr int BandHeight = 16;        // the highlight band, y to y + 15
constexpr int MinColumnWidth = 40;    // a dragged column keeps at least this
constexpr int ColumnWidthGoal = 90;   // below this a horizontal bar appears
constexpr int DesignHorizontalMax = 400;
const QColor BandColor(0xF0, 0xF0, 0xF0);
const QColor PreviewBandColor(0xFA, 0xFA, 0xFA);
const QColor InnerSeparatorColor(0xE0, 0xE0, 0xE0);

int rounded(double v)
{
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return int(platform::RoundHalfEven(v));
}

// The record number as the list prints it: a blank stands for the sign.
QString recordNumberText(qint32 recNo)
{
    // For example, -5 gives "-5" and 5 gives " 5", so digits of signed and unsigned numbers line
    // up.
    return recNo < 0 ? QString::number(recNo) : u' ' + QString::number(recNo);
}

// The first characters of a text, about as many as fit the room: the count
// is taken in proportion to the text's measured width, in one measurement.
QString cutToRoom(const QString &text, const QFontMetricsF &metrics, int room)
{
    const double width = metrics.horizontalAdvance(text);
    // A text that measures nothing wide, such as an empty one, cannot be cut.
    if (width <= 0)
        return text; // nothing to scale by: the text stays whole
    if (width <= room)
        return text;
    // A cut text ends in an ellipsis, so that a cut amount ("1,234.") is
    // never read as a value.
    return room > 0 ? metrics.elidedText(text, Qt::ElideRight, room) : QString();
}

} // namespace

// The list's drawing surface: shows the persistent drawing layer and hands
// its mouse and keys to the list.
class ListSurface : public QWidget {
public:
    // Mouse tracking must be on so that moves with no button held reach updateResizeCol, which
    // sets the resize pointer over separators.
    explicit ListSurface(ListPlus *owner) : QWidget(owner), m_owner(owner)
    {
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
        // paintEvent covers every exposed pixel, either from the layer or with the back colour, so
        // Qt need not clear the surface first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QImage &layer = m_owner->Image();
        const QRect exposed = event->rect();
        // The exposed area can extend past the layer when the layer is null or has not yet been
        // resized; that part gets the back colour instead.
        if (!layer.rect().contains(exposed))
            painter.fillRect(exposed, platform::ColorFromNumber(m_owner->m_backColor));
        painter.drawImage(exposed.topLeft(), layer, exposed);
    }
    void mousePressEvent(QMouseEvent *event) override { m_owner->surfacePressed(event); }
    void mouseMoveEvent(QMouseEvent *event) override { m_owner->surfaceMoved(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { m_owner->surfaceReleased(event); }
    void mouseDoubleClickEvent(QMouseEvent *) override { m_owner->surfaceDoubleClicked(); }
    void keyPressEvent(QKeyEvent *event) override { m_owner->surfaceKeyPressed(event); }

private:
    ListPlus *m_owner;
};

// ListRows is given '~' for the results form and ',' for the preview. The header buttons and
// scroll bars are children of the surface, not of the frame, so they sit over the drawn layer.
ListPlus::ListPlus(QWidget *parent, Form form)
    : QFrame(parent),
      m_form(form),
      m_rows(form == Form::Results ? u'~' : u','),
      m_backColor(DefaultBackColor),
      m_foreColor(DefaultForeColor),
      m_rowFont(DefaultFontName)
{
    m_rowFont.setPointSizeF(DefaultFontSize);
    setFrameStyle(QFrame::NoFrame);
    m_surface = new ListSurface(this);

    // The results form keeps its header row 17 pixels high at any screen
    // resolution; the preview form keeps the design height.
    const int headerHeight =
        m_form == Form::Results ? HeaderRowHeight : platform::TwipsToPixelsRounded(HeaderHeightTwips);
    QFont headerFont(DefaultFontName);
    headerFont.setPointSize(8);
    // One button per header, 0 to ListDataColumns inclusive. Only 0 and 1 start visible;
    // placeHeaders shows the others as columns are laid out. Each button's width stays 0 until it
    // is placed.
    for (int i = 0; i <= ListDataColumns; ++i) {
        auto *button = new QPushButton(m_surface);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(headerFont);
        button->setGeometry(0, 0, 0, headerHeight);
        button->setVisible(i <= 1);
        // The lambda captures the index, so every button sorts by its own column.
        connect(button, &QPushButton::clicked, this, [this, i] { SortButton_Click(i); });
        m_sortButton[size_t(i)] = button;
    }

    m_sbar = new QScrollBar(Qt::Vertical, m_surface);
    m_sbar->setSingleStep(1);
    m_sbar->setFocusPolicy(Qt::StrongFocus);
    m_sbar->setCursor(Qt::ArrowCursor);
    m_sbar->installEventFilter(this);
    // Each change of the scroll position redraws the rows from the new first shown position.
    connect(m_sbar, &QScrollBar::valueChanged, this, [this] { REFscreen(0); });

    m_hscroll = new QScrollBar(Qt::Horizontal, m_surface);
    // This initial range matches m_hMax's default of 400; layoutHorizontalRange replaces it on the
    // first layout.
    m_hscroll->setRange(0, DesignHorizontalMax);
    m_hscroll->setSingleStep(3);
    m_hscroll->setPageStep(20);
    m_hscroll->setFocusPolicy(Qt::NoFocus);
    m_hscroll->setCursor(Qt::ArrowCursor);
    connect(m_hscroll, &QScrollBar::valueChanged, this, [this] {
        REFscreen(0);
        moveHeadersToScroll();
    });
    // Focusing the list moves focus to the row scroll bar, so its key filter sees Up and Down.
    setFocusProxy(m_sbar);
}

ListPlus::~ListPlus() = default;

QWidget *ListPlus::Surface() const
{
    return m_surface;
}

int ListPlus::surfaceWidth() const
{
    return m_surface->width();
}

int ListPlus::surfaceHeight() const
{
    return m_surface->height();
}

int ListPlus::columnsLaidOut() const
{
    // A cSelect of 0 or less lays out one column; larger values are capped at ListDataColumns.
    return std::clamp<int>(m_rows.cSelect, 1, ListDataColumns);
}

void ListPlus::AddArray(const QStringList &MyArray)
{
    m_rows.AddArray(MyArray);
    // The scroll position returns to the top before layout, because ReSizeFont then sets the new
    // maximum from the new row count.
    m_sbar->setValue(0);
    layoutColumns();
}

void ListPlus::AddRows(std::vector<ListRow> rows)
{
    m_rows.AddRows(std::move(rows));
    m_sbar->setValue(0);
    layoutColumns();
}

void ListPlus::NameButton(qint16 Index, const QString &TitleString)
{
    if (Index >= 0 && Index <= ListDataColumns)
        m_sortButton[size_t(Index)]->setText(TitleString);
}

qint32 ListPlus::RemoveText(const QString &ItemToRemove)
{
    const qint32 kept = m_rows.RemoveText(ItemToRemove);
    // Layout and repaint happen only when the returned count is positive.
    if (kept > 0)
        layoutColumns();
    return kept;
}

void ListPlus::SortButton_Click(int Index)
{
    // Headers in the preview form do not sort.
    if (m_form == Form::DesignPreview)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SortByHeader(m_rows, Index);
    QApplication::restoreOverrideCursor();
    REFscreen(0);
}

void ListPlus::MaxWidth(qint16 New_MaxWidth)
{
    // For example, New_MaxWidth 300 on a 415-pixel surface gives -115, which becomes 60.
    // layoutColumns can then replace the value with 0 when the columns already fit.
    m_hMax = rounded(double(New_MaxWidth) - surfaceWidth());
    if (m_hMax < 0)
        m_hMax = 60;
    setScrollRange(m_hMax);
    layoutColumns();
}

// ---- layout -------------------------------------------------------------

void ListPlus::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    surfaceResized();
}

void ListPlus::surfaceResized()
{
    // The surface fills the frame's contents rect, so a change of border style changes its size
    // too.
    m_surface->setGeometry(contentsRect());
    const QSize size = m_surface->size();
    // The layer is recreated only when the size changes. An empty size gives a null image, which
    // paintLayer skips.
    if (m_layer.size() != size) {
        m_layer = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
        if (!m_layer.isNull()) {
            // Text on the layer is measured and drawn at the screen's resolution.
            m_layer.setDotsPerMeterX(qRound(m_surface->logicalDpiX() / 0.0254));
            m_layer.setDotsPerMeterY(qRound(m_surface->logicalDpiY() / 0.0254));
        }
    }
    layoutColumns();
}

void ListPlus::setScrollRange(int hMax)
{
    // A negative maximum leaves nothing to scroll.
    m_hscroll->setRange(0, std::max(hMax, 0));
}

// Divides the width evenly among the laid-out columns, giving each about 90
// pixels at least (a horizontal bar makes room when the width is short).
void ListPlus::layoutColumns()
{
    // The header layout, the scroll bar geometry and ReSizeFont all depend on each other here;
    // keep their order.
    const int W = surfaceWidth();
    const int H = surfaceHeight();
    for (int k = 2; k <= ListDataColumns; ++k)
        m_sortButton[size_t(k)]->hide();
    // Column 1 starts after room for the record number: the width of four W's in the row font plus
    // 15 pixels.
    m_colLeft[1] = rounded(QFontMetricsF(m_rowFont, m_surface).horizontalAdvance(QStringLiteral("WWWW")) + 15);
    if (m_rows.cSelect == 0)
        m_rows.cSelect = 1;
    layoutHorizontalRange();

    const int c = columnsLaidOut();
    if (c == 1) {
        // For example, a total width of 400 with column 1 at 75 puts the end of the single column
        // at 325.
        m_colLeft[2] = m_totalWidth - m_colLeft[1];
    } else {
        // For example, a total of 400 split over c = 4 gives d = 100 and lefts of 100, 200, 300
        // and 400 for columns 2 to 5. Column 1 keeps its left from the record-number room.
        const int d = rounded(double(m_totalWidth) / c);
        for (int k = 2; k <= std::min(c + 1, ListDataColumns); ++k)
            m_colLeft[size_t(k)] = (k - 1) * d;
    }
    placeHeaders(false);
    m_sbar->setGeometry(W - VScrollWidth, 0, VScrollWidth, H);
    ReSizeFont();
    m_hscroll->setGeometry(0, H - HScrollHeight, W - VScrollWidth, HScrollHeight);
}

void ListPlus::layoutHorizontalRange()
{
    const int W = surfaceWidth();
    const int c = columnsLaidOut();
    // This first total uses the previous m_hMax, so whether a scroll bar appears depends on the
    // last layout as well as on the width.
    m_totalWidth = rounded(m_hMax + W - 15.0);
    if (double(m_totalWidth) / c >= ColumnWidthGoal) {
        m_hMax = 0;
        m_hscroll->hide();
    } else {
        // For example, W = 315 with five columns: the total of 300 gives 60 per column, under 90,
        // so m_hMax becomes 450 - 315 = 135, the bar shows, and the total becomes 435.
        m_hMax = rounded(double(c) * ColumnWidthGoal - W);
        m_hscroll->show();
    }
    setScrollRange(m_hMax);
    m_totalWidth = rounded(m_hMax + W - 15.0);
}

void ListPlus::placeHeaders(bool dragging)
{
    const int s = m_hscroll->value();
    const int c = columnsLaidOut();
    QPushButton *first = m_sortButton[0];
    // Header 0 spans the record-number column and scrolls with the rows.
    first->setGeometry(-s, 0, m_colLeft[1] - 10, first->height());
    // At most ten data headers are placed; the last one placed stretches to m_totalWidth.
    for (int k = 1; k <= std::min(c, 10); ++k) {
        int right = m_colLeft[size_t(k + 1)];
        if (k == c || k == 10)
            right = m_totalWidth;
        // While a separator is being dragged with every column laid out, the tenth header ends at
        // the eleventh column's left instead of stretching to the total width.
        if (dragging && c == ListDataColumns && k == 10)
            right = m_colLeft[11];
        QPushButton *button = m_sortButton[size_t(k)];
        // Each header sits 9 pixels left of its column's left, one pixel right of the separator
        // line that paintSeparators draws.
        button->setGeometry(m_colLeft[size_t(k)] - s - 9, 0, right - m_colLeft[size_t(k)], button->height());
        if (k >= 2)
            button->show();
    }
}

// Horizontal scrolling only moves the headers; their widths stay as placeHeaders set them.
void ListPlus::moveHeadersToScroll()
{
    const int s = m_hscroll->value();
    m_sortButton[0]->move(-s, 0);
    for (int k = 1; k <= ListDataColumns; ++k)
        m_sortButton[size_t(k)]->move(m_colLeft[size_t(k)] - s - 9, 0);
}

void ListPlus::ReSizeFont()
{
    const int lineHeight = rounded(QFontMetricsF(m_rowFont, m_surface).height());
    if (lineHeight > 0)
        m_rowHeight = lineHeight; // a font without height keeps the last one
    // For example, a 317-pixel surface with 15-pixel rows fits (317 - 17) / 15 = 20 rows, so 100
    // rows give a maximum of 80.
    const double rowsFit = double(surfaceHeight() - HeaderRowHeight) / m_rowHeight;
    const int v = rounded(rowsFit);
    m_sbar->setPageStep(std::max(v, 1));
    if (v >= m_rows.LastRow) {
        // When every row fits, the scroll bar is disabled in both forms.
        m_sbar->setMaximum(0);
        m_sbar->setEnabled(false);
    } else {
        m_sbar->setMaximum(rounded(m_rows.LastRow - rowsFit));
        // Only the results form enables the bar again; the preview keeps whatever enabled state it
        // already had.
        if (m_form == Form::Results)
            m_sbar->setEnabled(true);
    }
    REFscreen(0);
}

// ---- painting -----------------------------------------------------------

void ListPlus::REFscreen(qint16 ClearWindows)
{
    m_clearWindows = ClearWindows;
    // Marking the layer stale lets several calls before the next paint share one redraw.
    m_layerStale = true;
    // The scroll bars cover the layer and redraw themselves when they
    // change: only the part of the surface they leave free is drawn again.
    QRect shown = m_surface->rect();
    if (m_sbar->isVisible())
        shown.setRight(std::min(shown.right(), m_sbar->geometry().left() - 1));
    if (m_hscroll->isVisible())
        shown.setBottom(std::min(shown.bottom(), m_hscroll->geometry().top() - 1));
    m_surface->update(shown);
}

const QImage &ListPlus::Image() const
{
    // This is the only place the layer is redrawn, whether the surface paints it or a caller reads
    // it.
    if (m_layerStale)
        paintLayer();
    return m_layer;
}

void ListPlus::paintLayer() const
{
    m_layerStale = false;
    if (m_layer.isNull())
        return;
    m_layer.fill(platform::ColorFromNumber(m_backColor));
    // With ClearWindows 1 the results form shows only the background; the preview always draws its
    // rows.
    if (m_clearWindows != 1 || m_form == Form::DesignPreview) {
        QPainter painter(&m_layer);
        paintRows(painter);
        paintSeparators(painter);
    }
}

void ListPlus::Refresh()
{
    // This repaints the whole surface, including the area under the scroll bars, but does not mark
    // the layer stale.
    m_surface->update();
}

// Draws the rows from the first shown position down to the bottom edge.
void ListPlus::paintRows(QPainter &painter) const
{
    const int W = m_layer.width();
    const int H = m_layer.height();
    const int s = m_hscroll->value();
    const int columns = std::min(columnsLaidOut(), 10);
    QFont boldFont = m_rowFont;
    boldFont.setBold(true);
    const QFontMetricsF normalMetrics(m_rowFont, &m_layer);
    const QFontMetricsF boldMetrics(boldFont, &m_layer);
    const QColor band = m_form == Form::Results ? BandColor : PreviewBandColor;
    // A highlighted row keeps the colour in use: the fore colour until the
    // first normal row has set black.
    QColor pen = platform::ColorFromNumber(m_foreColor);

    int y = HeaderRowHeight;
    // Rows are drawn in ShowOrder, starting at the scroll bar's position; ShowOrder maps a shown
    // position to a row index in the data.
    for (qint32 p = std::max(m_sbar->value(), 0); p <= m_rows.LastRow; ++p) {
        const qint32 r = m_rows.ShowOrder[size_t(p)];
        const bool lit = m_rows.IsHighlighted(r);
        // The band is 16 pixels high whatever the row height is.
        if (lit)
            painter.fillRect(QRect(0, y, W + 1, BandHeight), band);
        else
            pen = Qt::black;
        const QFontMetricsF &metrics = lit ? boldMetrics : normalMetrics;
        painter.setFont(lit ? boldFont : m_rowFont);
        painter.setPen(pen);
        const double baseline = y + metrics.ascent();
        // The record number is drawn at -s, so it scrolls sideways with the columns.
        painter.drawText(QPointF(-s, baseline), recordNumberText(m_rows.RecNo[size_t(r)]));
        for (int k = 1; k <= columns; ++k) {
            const QString &text = m_rows.Text(r, k);
            if (text.isEmpty())
                continue;
            // 20 pixels of each column are kept free: 10 for the separator and header offset on
            // the left, and a margin before the next column.
            const int room = m_colLeft[size_t(k + 1)] - m_colLeft[size_t(k)] - 20;
            // Text in column 10 is never cut.
            const QString shown = k == 10 ? text : cutToRoom(text, metrics, room);
            painter.drawText(QPointF(m_colLeft[size_t(k)] - s, baseline), shown);
        }
        y += m_rowHeight;
        // With H = 317 and 15-pixel rows, the loop stops once y passes 315, so a partly visible
        // row at the bottom is still drawn.
        if (y > H + m_rowHeight - HeaderRowHeight)
            break;
    }
}

void ListPlus::paintSeparators(QPainter &painter) const
{
    const int H = m_layer.height();
    const int s = m_hscroll->value();
    for (int k = 1; k <= std::min(columnsLaidOut(), 10); ++k) {
        // Each separator is drawn 10 pixels left of its column's left.
        const int x = m_colLeft[size_t(k)] - s - 10;
        painter.setPen(k == 1 ? QColor(Qt::black) : InnerSeparatorColor);
        painter.drawLine(x, 0, x, H);
    }
}

// ---- mouse and keys -----------------------------------------------------

void ListPlus::surfacePressed(QMouseEvent *)
{
    // The scroll bar takes the keys while it can; the surface otherwise.
    if (m_sbar->isEnabled())
        m_sbar->setFocus(Qt::MouseFocusReason);
    else
        m_surface->setFocus(Qt::MouseFocusReason);
}

void ListPlus::surfaceMoved(QMouseEvent *event)
{
    // Hover moves with no button held decide which separator is under the pointer. A move with a
    // button held drags the separator chosen by the last hover, so the column does not change
    // during a drag.
    if (event->buttons() == Qt::NoButton)
        updateResizeCol(event->position().x());
    else if (m_sizingPointer)
        dragSeparator(event->position().x());
}

void ListPlus::surfaceReleased(QMouseEvent *event)
{
    // A release below the last row selects nothing but still raises Click.
    if (event->button() != Qt::LeftButton)
        return;
    const qint32 position = shownPositionAt(event->position().y());
    if (position >= 0) {
        m_rows.ClickShownRow(position);
        REFscreen(0);
    }
    // The release that ends a double click selects again but raises no click.
    if (m_afterDoubleClick)
        m_afterDoubleClick = false;
    else
        emit Click();
}

void ListPlus::surfaceDoubleClicked()
{
    m_afterDoubleClick = true;
    emit DblClick();
}

void ListPlus::surfaceKeyPressed(QKeyEvent *event)
{
    // The codes are held in variables because the signals take them by reference.
    qint16 keyCode = KeyCodeOf(*event);
    qint16 shift = ShiftOf(event->modifiers());
    emit KeyDown(keyCode, shift);
    qint16 keyAscii = KeyAsciiOf(*event);
    if (keyAscii != 0)
        emit KeyPress(keyAscii);
}

bool ListPlus::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down on the scroll bar move the current row in data order; the
    // scroll bar then scrolls by one row as it does.
    if (watched == m_sbar && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down)
            m_rows.MoveCurrentDown();
        else if (key == Qt::Key_Up)
            m_rows.MoveCurrentUp();
    }
    // The scroll bar still receives the key after this, so the current row moves first and the bar
    // then scrolls.
    return QFrame::eventFilter(watched, event);
}

// The shown position of the row under y: a click on a row's line hits that
// row, a click above the first row hits the first, one below the last row
// hits none (-1).
qint32 ListPlus::shownPositionAt(double y) const
{
    const int limit = rounded(surfaceHeight() - double(HeaderRowHeight));
    const qint32 first = m_sbar->value();
    for (int j = 0; j * m_rowHeight <= limit; ++j) {
        // The tests overlap, and the smallest j that matches wins. With 15-pixel rows, y = 20 hits
        // the first shown row and y = 40 hits the next one.
        if (j * m_rowHeight < y && y < (j + 1) * m_rowHeight + HeaderRowHeight && first + j <= m_rows.LastRow)
            return first + j;
    }
    return -1;
}

// The separator before data column k (2 to the last laid-out one, at most
// 10) can be dragged from within five pixels of its line.
void ListPlus::updateResizeCol(double x)
{
    const int s = m_hscroll->value();
    m_resizeCol = 0;
    for (int k = 2; k <= std::min(columnsLaidOut(), 10); ++k) {
        const int line = m_colLeft[size_t(k)] - s;
        // The separator line is drawn at line - 10, so this zone reaches 5 pixels either side of
        // it. With column 2 at 100 and no scroll, x from 85 to 95 selects column 1 for resizing.
        if (x >= line - 15 && x <= line - 5) {
            m_resizeCol = k - 1;
            break;
        }
    }
    m_sizingPointer = m_resizeCol != 0;
    if (m_sizingPointer)
        m_surface->setCursor(Qt::SizeHorCursor);
    else
        m_surface->setCursor(Qt::ArrowCursor);
}

void ListPlus::dragSeparator(double x)
{
    const int c = m_resizeCol;
    if (c < 1)
        return;
    // This reverses the separator's screen position, left - s - 10, to give the column's new left
    // edge.
    int left = rounded(x + 10 + m_hscroll->value());
    // The lower bound is applied first and the upper bound after it, so when there is less than 80
    // pixels of room the upper bound wins.
    left = std::max(left, m_colLeft[size_t(c)] + MinColumnWidth);
    if (c + 1 == m_rows.cSelect)
        left = std::min(left, m_totalWidth - MinColumnWidth);
    else
        left = std::min(left, m_colLeft[size_t(c + 2)] - MinColumnWidth);
    // Only this column's right edge moves; the columns after it keep their positions.
    m_colLeft[size_t(c + 1)] = left;
    placeHeaders(true);
    REFscreen(0);
}

// ---- stored settings ----------------------------------------------------

void ListPlus::setBackGroundColor(platform::ColorNumber color)
{
    m_backColor = color;
    // Every setter marks the settings changed, including one given a value the list already has.
    markChanged();
    REFscreen(0);
}

void ListPlus::setForeColor(platform::ColorNumber color)
{
    m_foreColor = color;
    markChanged();
    REFscreen(0);
}

void ListPlus::setEnabled(bool enabled)
{
    // This goes through QFrame so the flag shows in Enabled() and in WriteSettings.
    QFrame::setEnabled(enabled);
    markChanged();
}

void ListPlus::setBorderType(qint16 type)
{
    m_borderType = type;
    markChanged();
    applyBorderType();
}

void ListPlus::applyBorderType()
{
    switch (m_borderType) {
    case 0:
        setFrameStyle(QFrame::NoFrame);
        break;
    case 1:
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        break;
    case 2:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
        break;
    default:
        // The stored value is kept and WriteSettings writes it, but the frame keeps its last
        // style.
        return; // kept, not shown
    }
    // The surface is resized only when the new frame changes the contents rect.
    if (m_surface->geometry() != contentsRect())
        surfaceResized();
}

void ListPlus::setFontItalic(bool on)
{
    m_rowFont.setItalic(on);
    markChanged();
    ReSizeFont();
}

void ListPlus::setFontName(const QString &name)
{
    // An empty name keeps the current family but still marks the settings changed.
    if (!name.isEmpty())
        m_rowFont.setFamily(name);
    markChanged();
    ReSizeFont();
}

void ListPlus::setFontSize(double points)
{
    if (points > 0)
        m_rowFont.setPointSizeF(points);
    markChanged();
    ReSizeFont();
}

void ListPlus::setFontStrikethru(bool on)
{
    m_rowFont.setStrikeOut(on);
    markChanged();
    ReSizeFont();
}

void ListPlus::setFontUnderline(bool on)
{
    m_rowFont.setUnderline(on);
    markChanged();
    ReSizeFont();
}

void ListPlus::setFontCharSet(qint16 New_FontCharset)
{
    // The character set only picks a code page; fonts here hold them all.
    m_fontCharSet = New_FontCharset;
    ReSizeFont();
}

void ListPlus::ReadSettings(const SettingsBag &bag)
{
    // The preview form keeps its defaults and ignores stored settings.
    if (m_form == Form::DesignPreview)
        return;
    // Members are set directly rather than through the setters, so reading does not mark the
    // settings changed.
    m_backColor = ReadSetting(bag, KeyBackGroundColor, DefaultBackColor);
    m_foreColor = ReadSetting(bag, KeyForeColor, DefaultForeColor);
    QFrame::setEnabled(ReadSetting(bag, KeyEnabled, DefaultEnabled));
    m_rowFont.setItalic(ReadSetting(bag, KeyFontItalic, false));
    const QString family = ReadSetting(bag, KeyFontName, DefaultFontName);
    if (!family.isEmpty())
        m_rowFont.setFamily(family);
    const double size = ReadSetting(bag, KeyFontSize, DefaultFontSize);
    if (size > 0)
        m_rowFont.setPointSizeF(size);
    m_rowFont.setStrikeOut(ReadSetting(bag, KeyFontStrikethru, false));
    m_rowFont.setUnderline(ReadSetting(bag, KeyFontUnderline, false));
    m_borderType = ReadSetting(bag, KeyBorderType, DefaultBorderType);
    // This is the only step here that can lay out and repaint, and it does so only when the
    // frame's contents rect changes.
    applyBorderType();
}

SettingsBag ListPlus::WriteSettings() const
{
    SettingsBag bag;
    // The preview form writes an empty bag.
    if (m_form == Form::DesignPreview)
        return bag;
    WriteSetting(bag, KeyBackGroundColor, m_backColor, DefaultBackColor);
    WriteSetting(bag, KeyForeColor, m_foreColor, DefaultForeColor);
    WriteSetting(bag, KeyEnabled, isEnabled(), DefaultEnabled);
    WriteSetting(bag, KeyBorderType, m_borderType, DefaultBorderType);
    WriteSetting(bag, KeyFontItalic, FontItalic(), false);
    WriteSetting(bag, KeyFontName, FontName(), DefaultFontName);
    WriteSetting(bag, KeyFontSize, FontSize(), DefaultFontSize);
    WriteSetting(bag, KeyFontStrikethru, FontStrikethru(), false);
    WriteSetting(bag, KeyFontUnderline, FontUnderline(), false);
    return bag;
}

} // namespace controls
