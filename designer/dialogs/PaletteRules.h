#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <QImage>
#include <QPoint>

#include <utility>
#include <vector>

namespace designer::dialogs {

// The three columns of the colour palette.
enum class PaletteColumn { Text, Border, Background };

// Object i of a kind, as changed objects are reported.
using ObjectAt = std::pair<int, int>;

// A swatch click: the column's current colour in the state becomes colour,
// and the colour goes to the selected object (or to the fitting members of
// an area selection) by what its kind has for that column. Returns the
// objects changed, in order.
std::vector<ObjectAt> ApplySwatch(Design &design, DesignerState &state, PaletteColumn column, Colour colour);

// The colour table entry swatch i of a column shows at scroll value s;
// -1 past the table.
int SwatchEntry(int scroll, int i, int tableSize);

// Colour numbers and their parts. A system colour counts as black.
struct RedGreenBlue {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    bool operator==(const RedGreenBlue &) const = default;
};
Colour MixColour(int red, int green, int blue);
RedGreenBlue SplitColour(Colour colour);

// The colour cube as seen along its grey axis from the black corner,
// 127 x 126 pixels: black in the middle, a hexagon whose corners are,
// clockwise from the top, red, magenta, blue, cyan, green and yellow, on a
// ground of grey 128.
QImage ColourCube();
// The picture pixel a pointer at x, y twips inside the picture picks,
// kept inside the picture.
QPoint CubePixel(double xTwips, double yTwips);

} // namespace designer::dialogs
