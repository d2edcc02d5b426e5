#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <QChar>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace designer {

// The property bar's four geometry boxes.
enum class PositionBox { LeftP, TopP, WidthP, HeightP };

// At most this many characters are typed into a box.
constexpr int PositionBoxLength = 4;

// Whether a typed character reaches a box: digits and Backspace only.
bool PositionBoxTakes(QChar c);

// Where a box, a nudge or a paper size moved things, beyond the design.
struct LayoutOutcome {
    // Something the design file stores changed.
    bool Changed = false;
    // The objects whose views follow, as (kind, index).
    std::vector<std::pair<int, int>> Moved;
    // The navigation strip moved.
    bool StripMoved = false;
    // A line's end changed: the page's temporary drawing goes and the
    // line's end handles follow.
    bool ClearDrawing = false;
    int LineEnds = -1;
    // Texts a box writes into the other size box (squares).
    std::optional<QString> WidthText, HeightText;
    // The place the X and Y boxes show afterwards (nudge pad), in pixels.
    std::optional<std::pair<double, double>> Shown;
};

// The whole number of page pixels a box's text stands for in the scale
// unit, held within the page by the box's rule.
int PositionBoxPixels(PositionBox box, const QString &text, int scaleUnit, double pageWidth, double pageHeight);

// Applies a box's text to the selected object, or to the members of a
// running area selection; the frames and handles that go with them follow.
LayoutOutcome ApplyPositionBox(Design &design, const DesignerState &state, PositionBox box, const QString &text);

// Where a memo box and a combo box stand inside their frame, by the
// frame's border style.
struct InnerOffset {
    int Left;
    int Top;
};
InnerOffset MemoOffset(int borderStyle);
InnerOffset ComboOffset(int borderStyle);

} // namespace designer
