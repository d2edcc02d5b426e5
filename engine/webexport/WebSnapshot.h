#pragma once

#include "engine/webexport/PageBackground.h"
#include "engine/webexport/WebPages.h"

namespace engine {
class Form2;
}

namespace webexport {

// The main window's record page, read in pixels, as the web pages and the
// page backgrounds take it: the design's objects with what they show now.
WebForm WebFormOf(engine::Form2 &window);
BackgroundSource BackgroundOf(engine::Form2 &window);

} // namespace webexport
