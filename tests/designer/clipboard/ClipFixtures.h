#pragma once

#include "designer/clipboard/DesignClip.h"

#include <QString>

namespace cliptest {

// A design with one object of every kind on page 1, each with values
// unlike its template's: field box 1, memo box 2, combo box 1, picture 0,
// check box 0, label 6, line 1, square 0, script 1 and button 1.
designer::Design SampleDesign();

// The clip of one record line.
QString Clip(const QString &record);

// The state with object i of a kind selected.
designer::DesignerState Selecting(int kind, int i);

// Paste hooks that record what the paste asked for: messages, tab
// renumbering, button icons, the enabling of every object.
struct Recorded {
    QList<int> messages;
    int assignTab = 0;
    QList<int> icons;
    QList<bool> enabling;
    designer::clipboard::PasteHooks Hooks();
};

} // namespace cliptest
