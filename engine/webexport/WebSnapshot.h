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

// Reads again, into a form WebFormOf made of the same window, what changes
// from record to record: the boxes' values, check boxes, label captions,
// the picture fields' images and the record number as the record page has
// them (a held page's own tables: a command that walks through records
// need not show each one in its widgets), and the flow page's items.
void ReadRecordValues(WebForm &form, engine::Form2 &window);

} // namespace webexport
