/*
 * Shows a report's page as a white widget with one child widget per array element of shapes,
 * lines, pictures and labels. Each shape also gets a plain handle widget, and the page adds two
 * line-end widgets and an area frame widget. Rebuild deletes and remakes all children from the
 * report, including invisible ones, so each vector's index matches the report's array index. NewZ
 * fixes the stacking and redraws the visible lines into the drawing layer that paintEvent puts
 * under the children. ApplyEnabled reads the per-element enabled flags and decides which widgets
 * take the mouse.
 */
#include "designer/reportlayouts/ReportPage.h"

#include "platform/WinColor.h"

#include <QLabel>
#include <QPainter>

namespace designer::reportlayouts {

namespace {

constexpr QRgb LineLayerColour = 0xFFFF0000; // pure red
constexpr int LineEndSize = 5;

QRect Pixels(const Rect &r)
{
    // Coordinates and sizes are rounded, and a size that rounds below 1 becomes 1, so no widget
    // gets an empty geometry.
    return QRect(qRound(r.Left), qRound(r.Top), qMax(1, qRound(r.Width)), qMax(1, qRound(r.Height)));
}

// A shape drawn with its outline and fill.
class ShapeView : public QWidget {
public:
    ShapeView(const ReportShape &shape, QWidget *parent) : QWidget(parent), m_shape(shape)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The pen is at least 1 wide even for border width 0, so the inset below always moves the
        // edge inward.
        const int w = qMax(1, m_shape.BorderWidth);
        QPen pen(platform::ColorFromNumber(m_shape.BorderColor), w);
        // Border style 0 draws no outline and fill style 1 draws no fill; other values keep the
        // pen and the solid colour.
        if (m_shape.BorderStyle == 0)
            pen = Qt::NoPen;
        p.setPen(pen);
        p.setBrush(m_shape.FillStyle == 1 ? QBrush(Qt::NoBrush)
                                          : QBrush(platform::ColorFromNumber(m_shape.FillColor)));
        // The rectangle is inset by half the pen width, so a thick border stays inside the widget.
        // For example, width 3 gives adjusted(1, 1, -2, -2).
        const QRect r = rect().adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2);
        // Shape codes 2 and 3 draw ellipses and 4 and 5 draw rounded rectangles; every other code
        // draws a plain rectangle.
        if (m_shape.Shape == 2 || m_shape.Shape == 3)
            p.drawEllipse(r);
        else if (m_shape.Shape == 4 || m_shape.Shape == 5)
            p.drawRoundedRect(r, 8, 8);
        else
            p.drawRect(r);
    }

private:
    ReportShape m_shape;
};

// A line control: covers the line's box and draws it in its colour.
class LineView : public QWidget {
public:
    LineView(const ReportLine &line, QWidget *parent) : QWidget(parent), m_line(line)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QPoint a(qRound(line.X1), qRound(line.Y1)), b(qRound(line.X2), qRound(line.Y2));
        // The box spans both end points in either order and is widened by one pixel each way, so a
        // horizontal or vertical line still gets a box it can be drawn in.
        setGeometry(QRect(a, b).normalized().adjusted(0, 0, 1, 1));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(platform::ColorFromNumber(m_line.BorderColor));
        const QPoint origin = geometry().topLeft();
        // The stored ends are page coordinates, so the widget's top-left is subtracted to draw in
        // its own coordinates.
        p.drawLine(QPoint(qRound(m_line.X1), qRound(m_line.Y1)) - origin,
                   QPoint(qRound(m_line.X2), qRound(m_line.Y2)) - origin);
    }

private:
    ReportLine m_line;
};

} // namespace

ReportPage::ReportPage(Report &report, QWidget *parent) : QWidget(parent), m_report(&report)
{
    Rebuild();
}

// The old widgets go once the event being handled is over: a rebuild may
// run from inside a press on one of them.
void ReportPage::Clear()
{
    const auto retire = [](QWidget *w) {
        if (w) {
            w->hide();
            // deleteLater defers the deletion to the event loop. Hiding first takes the widget off
            // the page at once.
            w->deleteLater();
        }
    };
    // The vectors are emptied after their widgets are retired, so Rebuild starts from empty lists.
    for (auto *list : {&m_shapes, &m_handles, &m_lines, &m_pictures, &m_labels}) {
        for (QWidget *w : *list)
            retire(w);
        list->clear();
    }
    for (QWidget *&w : m_ends) {
        retire(w);
        w = nullptr;
    }
    retire(m_userSel);
    m_userSel = nullptr;
}

void ReportPage::Rebind(Report &report)
{
    m_report = &report;
    Rebuild();
}

void ReportPage::Rebuild(bool restack)
{
    Clear();
    const int width = qMax(1, qRound(m_report->PageWidth));
    const int height = qMax(1, qRound(m_report->PageHeight));
    resize(width, height);
    // The layer is resized and cleared to white only when the page size changed. Otherwise it
    // keeps its drawing until NewZ clears it.
    if (m_layer.width() != width || m_layer.height() != height) {
        m_layer.resize(width, height, 0xFFFFFFFF);
        m_layer.Cls(0xFFFFFFFF);
    }

    // A widget is made for every element, visible or not, so ApplyEnabled and NewZ can pair widget
    // i with array element i.
    for (const ReportShape &s : m_report->FieldShape) {
        QWidget *view = new ShapeView(s, this);
        view->setGeometry(Pixels(s.Place));
        view->setVisible(s.Visible);
        m_shapes.push_back(view);
        QWidget *handle = new QWidget(this);
        handle->setGeometry(Pixels(s.Place));
        handle->setVisible(s.Visible);
        m_handles.push_back(handle);
    }
    for (const ReportLine &l : m_report->LineXY) {
        QWidget *view = new LineView(l, this);
        view->setVisible(l.Visible);
        m_lines.push_back(view);
    }
    for (const ReportPicture &p : m_report->Image3) {
        auto *view = new QLabel(this);
        view->setFrameShape(QFrame::Box);
        view->setScaledContents(true);
        if (!p.PicturePath.isEmpty())
            view->setPixmap(QPixmap(p.PicturePath));
        view->setToolTip(p.ToolTipText);
        view->setGeometry(Pixels(p.Place));
        view->setVisible(p.Visible);
        m_pictures.push_back(view);
    }
    for (const ReportLabel &l : m_report->FLabel) {
        auto *view = new QLabel(l.Caption, this);
        QFont font(l.Font.Name);
        font.setPointSizeF(qMax(1.0f, l.Font.Size));
        font.setBold(l.Font.Bold);
        font.setItalic(l.Font.Italic);
        font.setUnderline(l.Font.Underline);
        view->setFont(font);
        // Alignment 1 is right, 2 is centred, and any other value is left.
        view->setAlignment(l.Alignment == 1 ? Qt::AlignRight : l.Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        QPalette palette = view->palette();
        palette.setColor(QPalette::WindowText, platform::ColorFromNumber(l.ForeColor));
        palette.setColor(QPalette::Window, platform::ColorFromNumber(l.BackColor));
        view->setPalette(palette);
        // Only opaque labels fill their background with BackColor; the others let the page show
        // through.
        view->setAutoFillBackground(l.Opaque);
        view->setToolTip(l.ToolTipText);
        // An auto-sized label keeps only its stored position and takes its size from its text.
        if (l.AutoSize) {
            view->move(qRound(l.Place.Left), qRound(l.Place.Top));
            view->adjustSize();
        } else {
            view->setGeometry(Pixels(l.Place));
        }
        view->setVisible(l.Visible);
        m_labels.push_back(view);
    }
    for (QWidget *&end : m_ends) {
        end = new QWidget(this);
        end->resize(LineEndSize, LineEndSize);
        end->hide();
    }
    m_userSel = new QWidget(this);
    m_userSel->hide();
    ApplyEnabled();
    // A rebuild with restack also clears and redraws the line layer through NewZ; without it only
    // a repaint is asked for.
    if (restack)
        NewZ();
    else
        update();
}

void ReportPage::NewZ()
{
    for (QWidget *w : m_shapes)
        w->raise();
    // The layer is cleared before redrawing, so lines that were hidden or moved leave no old red
    // copy.
    m_layer.Cls(0xFFFFFFFF);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        m_lines[i]->raise();
        // This relies on m_lines matching LineXY index for index, which Rebuild sets up.
        const ReportLine &l = m_report->LineXY[i];
        if (l.Visible)
            m_layer.Line(qRound(l.X1), qRound(l.Y1), qRound(l.X2), qRound(l.Y2), LineLayerColour);
    }
    for (QWidget *w : m_pictures)
        w->raise();
    for (QWidget *w : m_labels)
        w->raise();
    for (QWidget *w : m_ends)
        w->raise();
    m_userSel->raise();
    update();
}

void ReportPage::En(bool enabled)
{
    designer::En(*m_report, enabled);
    ApplyEnabled();
}

void ReportPage::ApplyEnabled()
{
    const auto apply = [](QWidget *w, bool enabled) {
        w->setEnabled(enabled);
        // A disabled widget also lets mouse events through, so presses reach the page beneath it.
        w->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    };
    for (std::size_t i = 0; i < m_handles.size(); ++i)
        apply(m_handles[i], m_report->FieldShape[i].HandleEnabled);
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        apply(m_pictures[i], m_report->Image3[i].Enabled);
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        apply(m_labels[i], m_report->FLabel[i].Enabled);
}

void ReportPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Only the drawing layer is painted here; the child widgets are drawn over it by Qt.
    p.drawImage(0, 0, m_layer.image());
}

} // namespace designer::reportlayouts
