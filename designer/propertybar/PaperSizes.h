#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace designer {

// The Page menu's entries: 0 to 17 paper sizes, 18 and 21 separators.
constexpr int PaperSizeCount = 18;
constexpr int PortraitEntry = 19;
constexpr int LandscapeEntry = 20;
constexpr int CustomPaperEntry = 22;

// The caption of entry index ("-" for a separator; empty beyond 22).
QString PaperCaption(int index);

// The upright size of paper 0 to 17 in page pixels at the screen's
// resolution, made whole.
std::optional<std::pair<int, int>> PaperPixels(int index);

// Shows the custom size dialog filled with the page's width and height in
// the scale unit and returns the two texts it closed with; nothing when
// the author backed out.
using PaperSizeAsker =
    std::function<std::optional<std::pair<QString, QString>>(const QString &width, const QString &height)>;

// The page's width and height in the scale unit's text, and back: a text
// that is no number above 0, or beyond 32767 pixels, gives nothing.
std::optional<int> CustomPaperPixels(const QString &text, int scaleUnit);

// The Page menu's handler: a paper size, Portrait, Landscape or a custom
// size sets the page, `PaperSizeIndex` and the Landscape tick; a custom
// size the author backed out of changes nothing. Returns whether the
// page's size changed.
bool ChoosePaper(Design &design, DesignerState &state, int index, const PaperSizeAsker &askCustom);

} // namespace designer
