#pragma once

#include "designer/model/Design.h"

#include <QString>

namespace designer {

// The XML record template of the design (`XMLc`): the XML declaration,
// "<Record_ID:>", one line per named field box (F), combo box (C), check
// box (K), memo box (M) and picture field name (P) holding its
// placeholder, and "</Record_ID:>"; every line ends with CR LF.
QString XMLc(const Design &design);

} // namespace designer
