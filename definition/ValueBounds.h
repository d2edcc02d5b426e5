#pragma once

#include <QtGlobal>

namespace definition {

// What a definition or report block may hold, beyond the reach of any real
// design and well inside what the engine can turn into pixels, widgets,
// fonts and records. A damaged or hostile file can hold anything a slot can:
// a Single that is no number or infinite is refused as damage; a finite
// value outside its bounds is brought to the nearer bound, so every later
// conversion and allocation stays small.

// Positions, line ends and sizes, twips (the help bar's label and the
// navigation strip: pixels): 100,000 twips are some 69 inches, 6,667 pixels
// at 96 dpi, beyond the designer's largest page of 76,800 twips, and far
// inside the pixel range of a window.
constexpr float MaxGeometryTwips = 100000;

// Font sizes, points: 1,000 points are letters some 14 inches tall. Zero
// (and a negative size, brought to zero) keeps the control's own size.
constexpr float MaxFontPoints = 1000;

// The most characters a Field Box or Memo Box stores (its MaxLength): the
// most that the designer's five-digit length box can hold. A negative
// length is brought to 0, which stores nothing as it always did.
constexpr qint32 MaxTextLength = 99999;

// The longest record a definition may describe, bytes: the stored widths of
// all its boxes, check boxes, picture fields, Date Stamp, flow-page area and
// the spare byte, counted as if every object were placed. 16 MiB keeps the
// record buffer small and gives a part file of 2.14 GB over a hundred
// records; a real design's records are a few kilobytes.
constexpr qint64 MaxRecordLength = 16 * 1024 * 1024;

// The range a Single of one kind is brought into.
struct SingleBounds {
    float lowest;
    float highest;
};

constexpr SingleBounds PlaceBounds{-MaxGeometryTwips, MaxGeometryTwips}; // a left, top or line end
constexpr SingleBounds ExtentBounds{0, MaxGeometryTwips};                // a width or height
constexpr SingleBounds FontBounds{0, MaxFontPoints};

} // namespace definition
