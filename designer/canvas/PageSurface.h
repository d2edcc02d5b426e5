#pragma once

#include "controls/DrawingLayer.h"
#include "designer/model/Design.h"

#include <QWidget>

namespace designer {

// The page `Picture1`: a background picture (colour and tiles) under a
// drawing layer that can be cleared on its own, with the design's visible
// lines drawn over both and under the object widgets. Lines take no
// events: a press on a line reaches the page.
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

    // What a pixel read sees: the background picture with the drawing
    // layer over it.
    QRgb Point(int x, int y) const;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const Design &m_design;
    controls::DrawingLayer m_layer;
    Colour m_back = DefaultPageColour;
};

} // namespace designer
