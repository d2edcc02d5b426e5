#pragma once

#include "controls/DrawingLayer.h"
#include "controls/Shades.h"
#include "platform/WinColor.h"

#include <QPixmap>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

namespace controls {

// The wedge slider: a striped triangle in shades of one colour rising from
// one end to the other, with a frame of three nested rectangles as its
// thumb. It keeps a whole Value between ValueMin and ValueMax, changed by
// dragging the thumb, by holding the left button beside it (repeated steps
// toward the pointer) and with Page Up, Page Down and the arrow keys.
// Pixels throughout; fractions become whole numbers halves to even.
class DepthScroll : public QWidget {
    Q_OBJECT
public:
    static constexpr platform::ColorNumber DefaultBackColor = 0xFFFFFF;
    static constexpr qint32 DefaultValueMax = 100;
    static constexpr qint32 DefaultValue = 0;
    static constexpr qint16 DefaultLowToHeigh = 0;
    static constexpr qint16 DefaultMousePointer = 0;
    static constexpr qint32 DefaultValueMin = 0;
    static constexpr qint32 DefaultValueLargeChange = 5;
    static constexpr qint32 DefaultValueSmallChange = 1;

    explicit DepthScroll(QWidget *parent = nullptr);

    // The wedge colour, taken as plain red, green and blue.
    platform::ColorNumber BackColor() const { return m_BackColor; }
    void setBackColor(platform::ColorNumber color);
    qint32 ValueMax() const { return m_ValueMax; }
    void setValueMax(qint32 value);
    qint32 Value() const { return m_Value; }
    // Held below ValueMax (a 0 is always taken), no lower bound; moves the
    // thumb and raises Change.
    void setValue(qint32 v);
    // 1: the wedge rises from left to right; anything else: right to left.
    qint16 LowToHeigh() const { return m_LowToHeigh; }
    void setLowToHeigh(qint16 value);
    qint16 MousePointer() const { return m_MousePointer; }
    void setMousePointer(qint16 shape);
    QPixmap MouseIcon() const { return m_MouseIcon; }
    void setMouseIcon(const QPixmap &icon);
    qint32 ValueMin() const { return m_ValueMin; }
    void setValueMin(qint32 value);
    qint32 ValueLargeChange() const { return m_ValueLargeChange; }
    void setValueLargeChange(qint32 value);
    qint32 ValueSmallChange() const { return m_ValueSmallChange; }
    void setValueSmallChange(qint32 value);
    // Enabled is the widget's own; a disabled slider gets a thumb over
    // nearly its whole width at its next layout.

    void Refresh();
    // One step toward the press point or by the held key.
    void DragScroll();
    void Timer1_Timer() { DragScroll(); }

    void ReadSettings(const QVariantMap &store);
    QVariantMap WriteSettings() const;

    qint16 ThumbLeft() const { return m_ThumbLeft; }
    qint16 ThumbWidth() const { return m_ThumbWidth; }
    qint16 PressX() const { return m_PressX; }
    qint16 KeyState() const { return m_KeyState; }
    bool Dragging() const { return m_Dragging; }
    // The track: the range of ThumbLeft.
    int Track() const { return width() - (m_ThumbWidth + 6); }
    const QTimer &Timer1() const { return m_Timer1; }
    const Shades &shades() const { return m_Shades; }
    const QImage &Picture() const { return m_layer.image(); }

signals:
    // After every step, drag move and write of Value, also when the value
    // stays.
    void Change();
    void PropertyChanged(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Layout();
    void DrawWedge(const Shades &shades);
    void ComputeThumbWidth();
    void Paint();
    void Drag(double x);
    // The thumb's left edge for Value; false when the range is empty.
    bool ThumbPlace(double &place) const;
    void BoundThumb();
    void setTimerInterval(int ms);
    void enableTimer();
    void markChanged(const char *key) { emit PropertyChanged(QString::fromLatin1(key)); }

    platform::ColorNumber m_BackColor = DefaultBackColor;
    qint32 m_Value = DefaultValue;
    qint32 m_ValueMin = DefaultValueMin;
    qint32 m_ValueMax = DefaultValueMax;
    qint32 m_ValueLargeChange = DefaultValueLargeChange;
    qint32 m_ValueSmallChange = DefaultValueSmallChange;
    qint16 m_LowToHeigh = DefaultLowToHeigh;
    qint16 m_MousePointer = DefaultMousePointer;
    QPixmap m_MouseIcon;
    qint16 m_ThumbLeft = 0;
    qint16 m_ThumbWidth = 0;
    qint16 m_PressX = 0;
    bool m_Dragging = false;
    qint16 m_KeyState = 0;
    Shades m_Shades;
    bool m_ownEnabled = true;

    // The surface's back colour: the wedge colour, or the button face
    // while the layout draws.
    QRgb m_surfaceBack;
    DrawingLayer m_layer;
    QTimer m_Timer1;
};

} // namespace controls
