#pragma once

#include "designer/propertybar/BarTargets.h"

#include <functional>

namespace designer {

// The font sizes the size box takes.
constexpr int LargestFontSize = 200;
constexpr int SmallestFontSize = 2;

// The style buttons of the format row.
enum class FontStyle { Bold, Italic, Underline };

// The height combo box i takes at its font, once its view has fitted
// itself to it.
using ComboHeight = std::function<float(int combo)>;

// The font list: the font name, always with the designer's character set,
// of the selected field, memo or combo box, label or button, or of every
// such member of an area selection.
BarChange ApplyFontName(Design &design, const DesignerState &state, const QString &name, int uiCharset);

// The size box after a key or a pick: a text above the largest size is
// brought down to it (BoxText); below the smallest nothing happens
// (nullopt). A field box takes the size as its height in pixels with its
// frame 6 larger; a combo box fits its height to the font, and a selected
// one its frame around it (2 larger, 6 from frame style 6 on).
std::optional<BarChange> ApplyFontSize(Design &design, const DesignerState &state, const QString &text,
                                       const ComboHeight &comboHeight);

// A style button: bold and italic for field, memo and combo boxes, labels
// and buttons, underline for field boxes, labels and buttons; an area
// selection sets the style of each of those members.
BarChange ApplyFontStyle(Design &design, const DesignerState &state, FontStyle style, bool on);

} // namespace designer
