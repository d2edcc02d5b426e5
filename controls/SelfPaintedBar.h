#pragma once

#include "controls/DrawingLayer.h"
#include "controls/RangeControl.h"
#include "controls/Shades.h"

namespace controls {

// What the vertical and horizontal self-painted scroll bars share beyond
// the slider's value, settings, timer and keys: the pattern, the shades,
// the static bar drawn once into a background picture, the thumb drawn
// over it, the drag, the press and release. The bar is drawn in "bar
// coordinates": along runs from the near button (top or left) to the far
// one, across runs over the bar's thickness; the two bars differ only in
// how those map onto x and y and in the rules their subclasses give.
//
// Everything is in pixels; every fraction becomes a whole number halves to
// even. A statement whose arithmetic fails (an empty range, a place beyond
// 16 bits) is left out and the next one runs, so the thumb keeps its place.
class SelfPaintedBar : public RangeControl {
    Q_OBJECT
public:
    qint16 Pattern() const { return m_Pattern; }
    void setPattern(qint16 pattern);
    // The pattern and the back colour together, drawn once.
    void setLook(qint16 pattern, platform::ColorNumber backColor);
    // Enabled is the widget's own: a disabled bar takes no mouse or key
    // input and cannot get the focus.

    // State, for hosts and tests.
    qint16 ThumbPos() const { return m_ThumbPos; }
    qint16 ThumbLength() const { return m_ThumbLength; }
    qint16 PressPos() const { return m_PressPos; }
    bool Dragging() const { return m_Dragging; }
    const Shades &shades() const { return m_Shades; }
    // The drawing as it stands (without the focus rectangle).
    const QImage &Picture() const { return m_layer.image(); }

protected:
    SelfPaintedBar(Qt::Orientation orientation, int timerInterval, QWidget *parent);

    // The bar's length along its axis and its thickness across it.
    int along() const;
    int across() const;

    void FullRedraw() override;
    void RepaintThumb();

    // The two bars' own rules.
    virtual int NearArrowTip() const = 0;
    virtual void ComputeThumbLength() = 0;
    virtual bool ShowsThumb() const = 0;
    virtual void OnPressBesideThumb() = 0;
    // Between the repaint and Change of a drag move.
    virtual void AfterDragRepaint() {}

    // The thumb stays on the track between the buttons.
    void ClampThumb();
    // The end of a step: Value takes value held to the range, the thumb
    // moves to MapValue(span, offset) and is kept on the track, and Change
    // follows. With stopOncePassed, a step of the held button (no key)
    // that has carried the thumb past the press point stops the repeat.
    void EndStep(qint64 value, int span, int offset, bool stopOncePassed);

    // State, named as the bars name it.
    qint16 m_Pattern = 0;
    qint16 m_ThumbPos = 0;
    bool m_Dragging = false;
    qint16 m_PressPos = 0;
    qint16 m_ThumbLength = 0;
    Shades m_Shades;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // A release's own handling before the common one (the vertical bar
    // tells its host).
    virtual void OnRelease(QMouseEvent *) {}

private:
    void Drag(double pointer);
    QRgb shadeColor(int n) const { return m_Shades[n]; }
    // A point in bar coordinates as x and y.
    QPoint xy(int a, int c) const;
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
};

} // namespace controls
