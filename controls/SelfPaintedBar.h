#pragma once

#include "controls/DrawingLayer.h"
#include "controls/Shades.h"
#include "platform/WinColor.h"

#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

namespace controls {

// What the vertical and horizontal self-painted scroll bars share: the
// properties and their stored settings, the shades, the static bar drawn
// once into a background picture, the thumb drawn over it, the drag, the
// press and release, and the repeat timer. The bar is drawn in "bar
// coordinates": along runs from the near button (top or left) to the far
// one, across runs over the bar's thickness; the two bars differ only in
// how those map onto x and y and in the rules their subclasses give.
//
// Everything is in pixels; every fraction becomes a whole number halves to
// even. A statement whose arithmetic fails (an empty range, a place beyond
// 16 bits) is left out and the next one runs, so the thumb keeps its place.
class SelfPaintedBar : public QWidget {
    Q_OBJECT
public:
    // Stored settings: keys, in the order they are written and read.
    static constexpr platform::ColorNumber DefaultBackColor = 0xFFFFFF;
    static constexpr qint32 DefaultValueMax = 100;
    static constexpr qint32 DefaultValue = 0;
    static constexpr qint32 DefaultValueMin = 0;
    static constexpr qint32 DefaultValueLargeChange = 5;
    static constexpr qint32 DefaultValueSmallChange = 1;

    platform::ColorNumber BackColor() const { return m_BackColor; }
    void setBackColor(platform::ColorNumber color);
    qint32 ValueMax() const { return m_ValueMax; }
    void setValueMax(qint32 value);
    qint32 ValueMin() const { return m_ValueMin; }
    void setValueMin(qint32 value);
    qint32 ValueLargeChange() const { return m_ValueLargeChange; }
    void setValueLargeChange(qint32 value);
    qint32 ValueSmallChange() const { return m_ValueSmallChange; }
    void setValueSmallChange(qint32 value);
    qint32 Value() const { return m_Value; }
    virtual void setValue(qint32 v) = 0;
    qint16 Pattern() const { return m_Pattern; }
    void setPattern(qint16 pattern);
    // Enabled is the widget's own: a disabled bar takes no mouse or key
    // input and cannot get the focus.

    // The full redraw, then an update on screen.
    void Refresh();
    // One step, as a tick of the repeat timer takes it.
    virtual void DragScroll() = 0;
    // The repeat timer's tick.
    void Timer1_Timer() { DragScroll(); }

    void ReadSettings(const QVariantMap &store);
    QVariantMap WriteSettings() const;

    // State, for hosts and tests.
    qint16 ThumbPos() const { return m_ThumbPos; }
    qint16 ThumbLength() const { return m_ThumbLength; }
    qint16 PressPos() const { return m_PressPos; }
    qint16 KeyState() const { return m_KeyState; }
    bool Dragging() const { return m_Dragging; }
    const QTimer &Timer1() const { return m_Timer1; }
    const Shades &shades() const { return m_Shades; }
    // The drawing as it stands (without the focus rectangle).
    const QImage &Picture() const { return m_layer.image(); }

signals:
    // After every step, drag move and write of Value, also when the value
    // stays; the host reads Value.
    void Change();
    // A stored setting was written through its property.
    void PropertyChanged(const QString &key);

protected:
    SelfPaintedBar(Qt::Orientation orientation, int timerInterval, QWidget *parent);

    // The bar's length along its axis and its thickness across it.
    int along() const;
    int across() const;

    void FullRedraw();
    void RepaintThumb();

    // The two bars' own rules.
    virtual int NearArrowTip() const = 0;
    virtual void ComputeThumbLength() = 0;
    virtual bool ShowsThumb() const = 0;
    virtual void OnPressBesideThumb() = 0;
    virtual void OnKeyDown(int keyCode) = 0;
    // Between the repaint and Change of a drag move.
    virtual void AfterDragRepaint() {}

    // The thumb's place for Value: (Value - ValueMin) / range x span +
    // offset; nothing when the range is empty or the place overflows.
    std::optional<qint16> MapValue(int span, int offset) const;
    // The thumb stays on the track between the buttons.
    void ClampThumb();
    // Value held to ValueMin ... ValueMax (the upper bound first).
    static qint32 ClampValue(qint64 value, qint32 min, qint32 max);
    // The interval is set only when it changes, and an enabled timer is
    // not restarted, so a key's auto-repeat does not hold the ticks back.
    void setTimerInterval(int ms);
    void enableTimer();
    void disableTimer() { m_Timer1.stop(); }
    void markChanged(const char *key) { emit PropertyChanged(QString::fromLatin1(key)); }
    // The bar's own enabled state (not its window's).
    bool ownEnabled() const { return m_ownEnabled; }

    // Properties and state, named as the bars name them.
    platform::ColorNumber m_BackColor = DefaultBackColor;
    qint32 m_ValueMax = DefaultValueMax;
    qint32 m_Value = DefaultValue;
    qint32 m_ValueMin = DefaultValueMin;
    qint32 m_ValueLargeChange = DefaultValueLargeChange;
    qint32 m_ValueSmallChange = DefaultValueSmallChange;
    qint16 m_Pattern = 0;
    qint16 m_ThumbPos = 0;
    bool m_Dragging = false;
    qint16 m_PressPos = 0;
    qint16 m_ThumbLength = 0;
    qint16 m_KeyState = 0;
    Shades m_Shades;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

    // A release's own handling before the common one (the vertical bar
    // tells its host).
    virtual void OnRelease(QMouseEvent *event) {}

private:
    void Drag(double pointer);
    void KeyUp();
    QRgb shadeColor(int n) const { return m_Shades[n]; }
    // Drawing in bar coordinates; a shade outside 1 to 25 draws nothing.
    void pset(int a, int c, int shade);
    void line(int a1, int c1, int a2, int c2, int shade);
    void box(int a1, int c1, int a2, int c2, int shade);
    void filledBox(int a1, int c1, int a2, int c2, int shade);
    void drawTrackPattern();
    void drawButtonsAndArrows();
    void drawArrow(int tip, int direction, int centre);

    const Qt::Orientation m_orientation;
    DrawingLayer m_layer;
    QTimer m_Timer1;
    bool m_ownEnabled = true;
};

} // namespace controls
