#pragma once

#include "platform/WinColor.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace engine {

// The flow page's grid units: PageScaleMode 5 is inches, 7 centimetres.
constexpr int GridInches = 5;
constexpr int GridCentimetres = 7;
double TwipsPerGridUnit(int scaleMode);

// A position in twips moved to the nearest multiple of step grid units, a
// quotient halfway between two whole numbers going to the even one; the
// result in whole twips.
int SnapTwips(double twips, double step, int scaleMode);

// A size snapped the same way, but never below one step.
int SnapSizeTwips(double twips, double step, int scaleMode);

// The grid and rulers for a page of the given pixels: grid lines every step
// across and down in light cyan, and along the top and left edges a ruler
// with a tick every tenth of a unit and the unit's number at each whole one.
QImage GridPicture(QSize pagePixels, double step, int scaleMode, const QColor &foreColor);

// The font size the formatting strip takes from its box: the number rounded
// to whole points, kept within 6 to 250 (the record holds it in one byte).
int FlowFontSize(const QString &text);

// The tool window's 18 colour swatches, by index.
constexpr int SwatchCount = 18;
platform::ColorNumber SwatchColor(int index);

} // namespace engine
