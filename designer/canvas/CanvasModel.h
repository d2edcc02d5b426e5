#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <QString>

namespace designer {

// What the canvas does to the design and the shared state, apart from its
// widgets: the view applies the result.

// The page switch: `CurrentPage` := p, and every object shows exactly when
// its page entry is p or -1, kind by kind over the kind's indices (labels
// from 2, so the help bar keeps its state; field, memo, combo boxes and
// scripts from 1). Nothing else changes.
void ShowPage(Design &design, DesignerState &state, int p);

// The first index of a kind whose visibility follows the shown page; the
// slots below it (templates, the help bar) keep theirs.
constexpr int FirstShownByPage(int kind) { return kind == KindLabel ? ClockLabel : kind == KindField || kind == KindCombo || kind == KindMemo || kind == KindScript ? 1 : 0; }

// Whether a box's border frame shows: with its box, and only for a border
// style other than 0.
inline bool FrameShows(bool boxVisible, const BoxFrame &frame) { return boxVisible && frame.BorderStyle != 0; }

// The most characters a field box on the page holds: its length, or the
// edit box's own limit for a box without one.
inline int FieldTextLimit(const FieldBox &box) { return box.MaxLength > 0 ? box.MaxLength : 32767; }

// The timer's tool switch: pictures and square handles take no pointer
// while an add tool below 16 is armed, and take it again with no tool;
// other tools leave them. Returns false when the tool is the one of the
// last switch (lastTool) and nothing was done.
bool SwitchHandlesForTool(Design &design, int currentTool, int &lastTool);

// The clock label's text for a date serial.
QString ClockText(double serial);
// The date label's text for a date serial.
QString DateLabelText(double serial);

// The menu label editor's "Ok": the item numbered target (index for the
// optional programs and reports) takes text as its caption; the New Record
// item also captions button 0. Marks the design changed. False when the
// number names no item.
bool RenameMenuItem(Design &design, DesignerState &state, int target, int index, const QString &text);

// A position or size in page pixels as the property bar shows it: in the
// scale unit (3 pixels, 5 inches, 6 millimetres, 7 centimetres), as a
// single-precision number of at most seven significant digits in the
// locale's form.
QString PositionText(double pixels, int scaleUnit);
// A number of pixels expressed in the scale unit (unrounded).
double PixelsInUnit(double pixels, int scaleUnit);

// The navigation strip after a drag: dropped wholly off the left or top
// edge it comes back to 1; the right and bottom edges are open.
void KeepStripReachable(NavigationStrip &strip);

} // namespace designer
