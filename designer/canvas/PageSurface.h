#pragma once

#include "controls/DrawingLayer.h"
#include "designer/model/Design.h"

#include <QWidget>

#include <array>

namespace designer {

// The page `Picture1`: a background picture (colour and tiles) under a
// drawing layer that can be cleared on its own.
//
// The object widgets stand in panes, one per page, stacked under the
// page's own children (the area frame, the line end handles, the label
// editor); only the shown page's pane is shown, so a page switch shows one
// pane and hides another. A pane paints nothing and passes the pointer on
// to the page where no object takes it. Each pane holds a line layer, a
// see-through widget over the whole pane that draws the design's visible
// lines, stacked among the objects as the application stacks its lines:
// over the squares, under every other object. Lines take no events: a
// press on a line reaches the page.
class PageSurface : public QWidget {
    Q_OBJECT
public:
    PageSurface(const Design &design, QWidget *parent);

    controls::DrawingLayer &Layer() { return m_layer; }
    const controls::DrawingLayer &Layer() const { return m_layer; }

    Colour BackColor() const { return m_back; }
    // A new colour clears the drawing layer; the background picture stays.
    void setBackColor(Colour colour);
    // The page's size in pixels: the layer follows.
    void SetPageSize(int width, int height);
    // Clears the drawing layer to the colour and the background picture.
    void Cls();

    // The pane of page p (0 to 4) and the page whose pane is shown.
    QWidget *Pane(int page) const { return m_panes[std::size_t(page)]; }
    int ShownPane() const { return m_shownPane; }
    // The line layer of page p's pane.
    QWidget *LineLayer(int page) const { return m_lineLayers[std::size_t(page)]; }
    void ShowPane(int page);
    // Shows a widget on the page as part of the page's next repaint: its
    // place is marked at once, rather than by a repaint request of its own,
    // which Qt checks against every sibling above it, a pass over the page's
    // objects for each widget shown beyond the window's edge.
    static void ShowWithPage(QWidget *widget);

    // What a pixel read sees: the background picture with the drawing
    // layer over it.
    QRgb Point(int x, int y) const;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const Design &m_design;
    controls::DrawingLayer m_layer;
    Colour m_back = DefaultPageColour;
    std::array<QWidget *, PageCount> m_panes{};
    std::array<QWidget *, PageCount> m_lineLayers{};
    int m_shownPane = 0;
};

} // namespace designer
