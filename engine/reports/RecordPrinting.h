#pragma once

#include "engine/reports/PrintPrimitives.h"

#include <functional>

namespace engine {
class Form2;
}

namespace reports {

// Prints pages PrintPageFrom to PrintPageTo of the record shown on the
// record page, one sheet a page, each object kind in its stacking order,
// only the objects printed with the page. The flow page's items of the
// page shown in the window go on every sheet. A picture that cannot be
// drawn is left out; any other failure of the printer passes to the
// caller, which abandons the job. PageBeingDrawn has its earlier value
// again afterwards. Starts no document and ends none.
void PrintRecord(engine::Form2 &form, platform::PrintSurface &printer, PrintState &state);

// The field text as printed: cut after the character that makes it wider
// than limit (measured by width), whole when it never does.
QString FitText(const QString &text, double limit, const std::function<double(const QString &)> &width);

} // namespace reports
