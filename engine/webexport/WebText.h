#pragma once

#include "platform/WinColor.h"

#include <QString>

namespace webexport {

// A text as HTML character data: "&", the double quote, "<" and ">" become
// entities, in that order, and each CR LF pair becomes "<br>". A lone CR or
// LF stays as it is.
QString HtmlEscape(const QString &text);

// "#RRGGBB" of a colour number (red in the lowest byte). A negative value
// (a colour of the window system) is white, and the caller's variable is
// set to white too; 16777216 and above give "#000000".
QString HtmlColour(platform::ColorNumber &colour);
// For a copy of a control's colour.
inline QString HtmlColourOf(platform::ColorNumber colour) { return HtmlColour(colour); }

// The script block that keeps the form page centred in the browser window
// for a page of pageWidth pixels: 28 lines, each ended by CR LF.
QString WriteCentringScript(qint16 pageWidth);

// The name the page head gives a font character set; "" for none.
QString CharsetName(int charset);

// A number as the pages write it: whole values without a point, others
// with up to digits significant digits and "." whatever the locale.
QString WebNumber(double value, int digits);
// A value computed in single precision (7 digits), or in double (15).
inline QString Single(double value) { return WebNumber(double(float(value)), 7); }
inline QString Double(double value) { return WebNumber(value, 15); }

} // namespace webexport
