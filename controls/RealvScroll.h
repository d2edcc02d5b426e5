#pragma once

#include "controls/SelfPaintedBar.h"

namespace controls {

// The self-painted vertical scroll bar: ValueMin at the top, ValueMax at
// the bottom. Steps come only from the repeat timer's ticks, also for the
// keys; a release of any button is told to the host as MouseUp.
class RealvScroll : public SelfPaintedBar {
    Q_OBJECT
public:
    explicit RealvScroll(QWidget *parent = nullptr);

    // Held to ValueMin ... ValueMax; the thumb follows when ValueMax is
    // above 0.
    void setValue(qint32 v) override;
    void DragScroll() override;
    void UserControl_Resize() { FullRedraw(); }

signals:
    // The first thing every button release does; the arguments go by
    // reference.
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);

protected:
    int NearArrowTip() const override { return 6; }
    void ComputeThumbLength() override;
    bool ShowsThumb() const override { return m_ValueMax > 0; }
    void OnPressBesideThumb() override { setTimerInterval(100); }
    void OnKeyDown(int keyCode) override;
    void OnRelease(QMouseEvent *event) override;
};

} // namespace controls
