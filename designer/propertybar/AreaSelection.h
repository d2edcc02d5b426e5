#pragma once

#include "designer/model/Design.h"

namespace designer {

// Enables or disables every design object at once, each kind's template
// included: the boxes, pictures, labels, check boxes, buttons and scripts
// themselves, combo boxes as a whole control and squares by their handles.
// Lines, the squares' shapes and the boxes' frames are left alone.
void EnableDesignObjects(Design &design, bool enabled);

} // namespace designer
