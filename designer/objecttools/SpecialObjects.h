#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <QString>

namespace designer {

// The Add menu's special objects: the fixed labels 1 to 5 and the
// Document Box (memo 1). Each is placed on the current page and, but for
// the help bar, follows the pointer until the page is clicked.

void PlaceClock(Design &design, DesignerState &state);
// The date label in the form of the Date entry chosen (index 0 to 5),
// whose caption is the date in that form.
void PlaceDate(Design &design, DesignerState &state, int index, const QString &caption);
void PlaceDateStamp(Design &design, DesignerState &state, int index, const QString &caption);
void PlaceRecordNumber(Design &design, DesignerState &state);
// The help bar's entry toggles it; returns whether it is shown now (the
// entry's tick). caption: the entry's caption.
bool ToggleHelpBar(Design &design, DesignerState &state, bool ticked, const QString &caption);
// The Document Box, 300 x 200 on the current page; the caller has ended a
// running area selection. Its length becomes DocumentBoxLength, as the
// property bar's length box shows it.
void PlaceDocumentBox(Design &design, DesignerState &state);
constexpr int DocumentBoxLength = 10000;

} // namespace designer
