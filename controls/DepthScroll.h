#pragma once

#include "controls/DrawingLayer.h"
#include "controls/RangeControl.h"
#include "controls/Shades.h"

#include <QPixmap>

namespace controls {

// The wedge slider: a striped triangle in shades of one colour rising from
// one end to the other, with a frame of three nested rectangles as its
// thumb. It keeps a whole Value between ValueMin and ValueMax, changed by
// dragging the thumb, by holding the left button beside it (repeated steps
// toward the pointer) and with Page Up, Page Down and the arrow keys.
// Pixels throughout; fractions become whole numbers halves to even.
class DepthScroll : public RangeControl {
    Q_OBJECT
public:
    static constexpr qint16 DefaultLowToHeigh = 0;
    static constexpr qint16 DefaultMousePointer = 0;

    explicit DepthScroll(QWidget *parent = nullptr);

    // BackColor is the wedge colour, taken as plain red, green and blue.
    // Value writes are held below ValueMax (a 0 is always taken), with no
    // lower bound.
    void setValue(qint32 v) override;
    // 1: the wedge rises from left to right; anything else: right to left.
    qint16 LowToHeigh() const { return m_LowToHeigh; }
    void setLowToHeigh(qint16 value);
    qint16 MousePointer() const { return m_MousePointer; }
    void setMousePointer(qint16 shape);
    QPixmap MouseIcon() const { return m_MouseIcon; }
    void setMouseIcon(const QPixmap &icon);
    // Enabled is the widget's own; a disabled slider gets a thumb over
    // nearly its whole width at its next layout.

    void DragScroll() override;

    qint16 ThumbLeft() const { return m_ThumbLeft; }
    qint16 ThumbWidth() const { return m_ThumbWidth; }
    qint16 PressX() const { return m_PressX; }
    bool Dragging() const { return m_Dragging; }
    // The track: the range of ThumbLeft.
    int Track() const { return width() - (m_ThumbWidth + 6); }
    const Shades &shades() const { return m_Shades; }
    const QImage &Picture() const { return m_layer.image(); }

protected:
    void FullRedraw() override { Layout(); }
    void ReadOwnSettings(const QVariantMap &store) override;
    void WriteOwnSettings(QVariantMap &store) const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Layout();
    void DrawWedge(const Shades &shades);
    void ComputeThumbWidth();
    void Paint();
    void Drag(double x);
    // The thumb follows Value, when it can be placed.
    void PlaceThumb();
    void BoundThumb();

    qint16 m_LowToHeigh = DefaultLowToHeigh;
    qint16 m_MousePointer = DefaultMousePointer;
    QPixmap m_MouseIcon;
    qint16 m_ThumbLeft = 0;
    qint16 m_ThumbWidth = 0;
    qint16 m_PressX = 0;
    bool m_Dragging = false;
    Shades m_Shades;

    // The surface's back colour: the wedge colour, or the button face
    // while the layout draws.
    QRgb m_surfaceBack;
    DrawingLayer m_layer;
};

} // namespace controls
