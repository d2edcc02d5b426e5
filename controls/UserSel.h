#pragma once

#include "controls/DrawingLayer.h"

#include <QVariantMap>
#include <QWidget>

namespace controls {

// The area-selection rectangle: a see-through control whose only visible
// part is a dotted outline. Only the outline takes the mouse; a press
// inside it reaches whatever lies below. The pointer shown over the
// outline is also the grip code the host reads while it drags: 8 resizes
// width and height, 9 the width, 7 the height, 15 moves the rectangle.
class UserSel : public QWidget {
    Q_OBJECT
public:
    static constexpr qint16 DefaultBorderStyle = 0;
    enum Grip : qint16 { ResizeBoth = 8, ResizeWidth = 9, ResizeHeight = 7, Move = 15 };

    explicit UserSel(QWidget *parent = nullptr);

    // Enabled is the widget's own (stored under "Enabled").
    // 0 no border, 1 a single-line border.
    qint16 BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(qint16 style);
    void Refresh();
    // The control's own parts: it has none.
    QList<QWidget *> Controls() const { return {}; }
    QWidget *ContainerHwnd() const { return parentWidget(); }
    qint16 MousePointer() const { return m_MousePointer; }
    void setMousePointer(qint16 pointer);

    void ReadSettings(const QVariantMap &store);
    QVariantMap WriteSettings() const;

    // The drawing inside the border.
    const QImage &Picture() const { return m_layer.image(); }
    // The inner width and height in pixels.
    int innerWidth() const { return width() - 2 * borderWidth(); }
    int innerHeight() const { return height() - 2 * borderWidth(); }

signals:
    void Click();
    void DblClick();
    // X and Y are pixels of the inner area; the arguments go by reference
    // and are passed on unchanged.
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void PropertyChanged(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int borderWidth() const { return m_BorderStyle == 1 ? 1 : 0; }
    // The inner area's top-left corner, where mouse X and Y are 0.
    QPointF innerOrigin() const;
    void Redraw();
    void ApplyMask();
    void ChooseGrip(double x, double y);

    qint16 m_BorderStyle = DefaultBorderStyle;
    qint16 m_MousePointer = Move;
    bool m_ownEnabled = true;
    bool m_pressed = false;
    DrawingLayer m_layer;
};

} // namespace controls
