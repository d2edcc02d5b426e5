#pragma once

#include "controls/SelfPaintedBar.h"

namespace controls {

// The self-painted horizontal scroll bar: ValueMin at the left, ValueMax
// at the right. The arrow keys step at once and then with the timer; a
// disabled bar gets a thumb over its whole track at its next redraw.
class RealhScroll : public SelfPaintedBar {
    Q_OBJECT
public:
    explicit RealhScroll(QWidget *parent = nullptr);

    // Held below ValueMax only (a 0 is always taken); the thumb is placed
    // without the track's clamp.
    void setValue(qint32 v) override;
    void DragScroll() override;

protected:
    int NearArrowTip() const override { return 5; }
    void ComputeThumbLength() override;
    bool ShowsThumb() const override { return true; }
    void OnPressBesideThumb() override {}
    void AfterDragRepaint() override;
};

} // namespace controls
