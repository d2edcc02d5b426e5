#pragma once

#include "designer/model/DesignerState.h"

#include <QString>

#include <array>

namespace controls {
class DrawingLayer;
}

namespace designer {

// The grid entries of the Snap to Grid menu: 0 "None", then four sizes
// whose captions and lengths follow the scale unit.
constexpr std::array<int, 5> GridEntries{0, 5, 10, 15, 20};

// The caption of grid entry 5, 10, 15 or 20 in a unit ("1 x 1mm").
QString GridCaption(int scaleUnit, int index);
// The grid step of that entry in page pixels (not made whole).
double GridStepPixels(int scaleUnit, int index);

// A grid entry's effect on the snap state: a size sets GridStep and turns
// snapping on; "None" turns it off and keeps the step.
void ChooseGrid(DesignerState &state, int index);

// The rulers drawn for inches and centimetres: a tick every tenth of the
// unit along the top and left edges, twice as long with the whole-unit
// number beside it, and a line down the page a tenth of a unit in. Other
// units draw nothing.
void DrawRulers(controls::DrawingLayer &layer, int scaleUnit);

// A black dot at every grid point of the page, a five-dot cross where the
// step is above 40 pixels.
void DrawGridDots(controls::DrawingLayer &layer, double step);

} // namespace designer
