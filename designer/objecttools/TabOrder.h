#pragma once

#include "designer/model/Design.h"

namespace designer {

// Makes the tab numbers of field, memo, combo and check boxes a dense
// 1, 2, ..., n across the four kinds, keeping the order the numbers give.
// Numbers from 1 to L (the four counts plus 100) come first, by number;
// equal numbers by position (an index; a check box's index plus 1) and at
// one position field, memo, combo, check box. Objects without such a
// number follow, by position and kind. One sort, so a table of thousands
// of cells renumbers at once.
void AssignTab(Design &design);

} // namespace designer
