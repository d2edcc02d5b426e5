#pragma once

#include "designer/propertybar/BarTargets.h"

namespace designer {

// Edit > "Move to Page....": the selected object, or every member of a
// running area selection (areaRuns: its frame shows), goes to page p
// (0 to 4); the caller then shows page p. Nothing selected moves nothing.
BarChange MoveToPage(Design &design, const DesignerState &state, int page, bool areaRuns);

} // namespace designer
