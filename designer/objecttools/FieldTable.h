#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"
#include "designer/objecttools/AddTools.h"

#include <functional>

namespace designer {

// What Create Table made.
struct FieldTableOutcome {
    int Cells = 0;
    bool LimitReached = false; // stopped at the field-box limit
    Rect Frame;                // the selection frame, widened when narrow
};

// A grid of new field boxes over the area frame, `columns` wide, as many
// rows as the frame's height holds boxes of the template's height + 6,
// 19 pixels apart, made column by column with their tab numbers following
// the design's. The caller has ended the area selection. yield runs once
// before the cells are made.
FieldTableOutcome CreateFieldTable(Design &design, DesignerState &state, Rect frame, int columns,
                                   const PaletteColours &colours, const std::function<void()> &yield = {});

// The columns built by the Create Table entry with this index: the
// entries captioned "1" to "4", "5", "7" and "8" have the indices 1 to 4,
// 6, 7 and 8; the one captioned "5" builds five.
int TableColumns(int index);

} // namespace designer
