#pragma once

#include "designer/propertybar/BarTargets.h"

namespace designer {

// The highest border style of a frame.
constexpr int LargestBorderStyle = 12;

// The alignment buttons: the alignment (0 left, 1 right, 2 centre) of the
// selected field box or label, or of every such member of an area
// selection.
BarChange ApplyAlignment(Design &design, const DesignerState &state, int alignment);

// Where a frame of a border style stands around a memo box and a combo box.
Rect MemoFramePlace(int borderStyle, const Rect &memo);
Rect ComboFramePlace(int borderStyle, const Rect &combo);

// The border bar: the style of the frame of the selected field, memo or
// combo box, or of each such member's own frame in an area selection.
// Style 0 hides the frame and leaves the box; another style shows it, a
// field box taking the height of its font (twipsPerPixel: the screen's)
// inside a frame 6 larger, memo and combo frames placed by the style.
BarChange ApplyBorder(Design &design, const DesignerState &state, int borderStyle, double twipsPerPixel);

} // namespace designer
