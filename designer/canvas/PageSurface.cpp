#include "designer/canvas/PageSurface.h"

#include "platform/Rounding.h"
#include "platform/WinColor.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace designer {

namespace {

QRgb Rgb(Colour c) { return platform::ColorFromNumber(c).rgb(); }

int Whole(double v) { return int(platform::RoundHalfEven(v)); }

// A pane's objects stand where the design puts them, so a pane lays
// nothing out. It has a layout all the same, one that lets its widgets'
// changes pass: a pane without one is posted a layout request for each
// widget shown or given a font while it shows, and Qt compares each new
// request with every event still waiting, which after a batch of new
// widgets is a pass over one event per widget.
class FixedPlaces : public QLayout {
public:
    explicit FixedPlaces(QWidget *pane) : QLayout(pane)
    {
        setContentsMargins(0, 0, 0, 0);
        setSizeConstraint(QLayout::SetNoConstraint);
    }
    void addItem(QLayoutItem *item) override { delete item; }
    int count() const override { return 0; }
    QLayoutItem *itemAt(int) const override { return nullptr; }
    QLayoutItem *takeAt(int) override { return nullptr; }
    QSize sizeHint() const override { return {}; }
    void invalidate() override {}
};

// The design's visible lines, over the page and whatever stands under the
// layer in its pane.
class PaneLines : public QWidget {
public:
    PaneLines(const Design &design, QWidget *pane) : QWidget(pane), m_design(design)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("LineLayer"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const KindTable<Line> &lines = m_design.LineXY;
        const int last = std::min(lines.ObjectCount, lines.HighestIndex());
        for (int i = 0; i <= last; ++i) {
            const Line &l = lines[i];
            if (!l.Visible)
                continue;
            p.setPen(QPen(platform::ColorFromNumber(l.BorderColor), 0));
            p.drawLine(Whole(l.X1), Whole(l.Y1), Whole(l.X2), Whole(l.Y2));
        }
    }

private:
    const Design &m_design;
};

} // namespace

PageSurface::PageSurface(const Design &design, QWidget *parent) : QWidget(parent), m_design(design)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (std::size_t k = 0; k < m_panes.size(); ++k) {
        QWidget *&pane = m_panes[k];
        pane = new QWidget(this);
        // Pointer events a pane is given go on to the page: it takes none
        // itself, and it has to see moves without a button to hand them on.
        pane->setMouseTracking(true);
        pane->setFocusPolicy(Qt::NoFocus);
        new FixedPlaces(pane);
        m_lineLayers[k] = new PaneLines(m_design, pane);
        pane->lower();
        pane->hide();
    }
    m_panes[0]->show();
}

void PageSurface::ShowPane(int page)
{
    page = std::clamp(page, 0, PageCount - 1);
    if (page == m_shownPane)
        return;
    // The new pane first: showing it over the old one repaints the page
    // once. Its objects show with it as ShowWithPage shows one.
    QWidget *pane = m_panes[std::size_t(page)];
    const QList<QWidget *> objects = pane->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : objects)
        w->setAttribute(Qt::WA_DontShowOnScreen);
    pane->show();
    for (QWidget *w : objects)
        w->setAttribute(Qt::WA_DontShowOnScreen, false);
    m_panes[std::size_t(m_shownPane)]->hide();
    m_shownPane = page;
}

void PageSurface::ShowWithPage(QWidget *widget)
{
    // A widget shown with this attribute marks its place on the page rather
    // than posting its repaint; it is taken off at once, as a move or
    // resize has to mark the places too.
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->show();
    widget->setAttribute(Qt::WA_DontShowOnScreen, false);
}

void PageSurface::resizeEvent(QResizeEvent *)
{
    for (QWidget *pane : m_panes)
        pane->setGeometry(rect());
    for (QWidget *layer : m_lineLayers)
        layer->setGeometry(rect());
}

void PageSurface::setBackColor(Colour colour)
{
    m_back = colour;
    Cls();
}

void PageSurface::SetPageSize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (m_layer.width() != width || m_layer.height() != height) {
        m_layer.RemoveBackground();
        m_layer.resize(width, height, Rgb(m_back));
    }
    resize(width, height);
    update();
}

void PageSurface::Cls()
{
    m_layer.Cls(Rgb(m_back));
    update();
}

QRgb PageSurface::Point(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_layer.width() || y >= m_layer.height())
        return 0;
    return m_layer.pixel(x, y);
}

void PageSurface::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.drawImage(event->rect(), m_layer.image(), event->rect());
}

void PageSurface::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void PageSurface::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
}

void PageSurface::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

} // namespace designer
