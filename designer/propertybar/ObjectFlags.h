#pragma once

#include "designer/propertybar/BarTargets.h"

namespace designer {

// The two-state flag buttons of the property bar and the table each sets.
enum class FlagButton {
    LockEnabled, // the value cannot be changed once entered
    NOsearch,    // left out of searches
    NoChart,     // can be charted
    Printon,     // printed
};

// Stores the button's state (0 up, 1 pressed) in the flag table of the
// selected object, or of every member of an area selection, of the kinds
// that have that table; the others are passed over.
BarChange SetObjectFlag(Design &design, const DesignerState &state, FlagButton button, int pressed);

// The all-pages button: each object concerned swaps its own page entry
// between all pages and the page on view, whatever the button shows.
BarChange ToggleAllPages(Design &design, const DesignerState &state);

} // namespace designer
