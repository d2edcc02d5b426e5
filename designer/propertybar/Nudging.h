#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"
#include "designer/propertybar/PositionBoxes.h"

namespace designer {

// The eight arrows of the nudge pad.
enum class NudgeZone { None, Left, UpLeft, Up, UpRight, Right, DownRight, Down, DownLeft };

// The arrow under a point of the pad, in twips from its top-left corner;
// None for the centre and the edges.
NudgeZone NudgeZoneAt(double x, double y);

// One step in page pixels, not made whole: one unit for the left button
// (1), ten for the right (2), nothing for any other.
double NudgeStep(int button, int scaleUnit);

// Moves the selected object one step towards the zone with what travels
// with it, or the area frame (areaFrame, page pixels) and every member of
// a running area selection. No grid, no page limits.
LayoutOutcome Nudge(Design &design, const DesignerState &state, NudgeZone zone, double step, Rect *areaFrame);

} // namespace designer
