#pragma once

#include "engine/reports/PrintPrimitives.h"
#include "engine/reports/ReportPage.h"

#include <QImage>

#include <functional>

namespace reports {

// What printing a report page needs beyond the page.
struct ReportPrintContext {
    int LanguageCode = 0;
    int UiCharset = 0;
    // The screen's twips per pixel.
    double ScreenTwipsX = 15, ScreenTwipsY = 15;
    // The printable picture of label i's check box; an empty picture
    // prints nothing.
    std::function<QImage(int label)> CheckPicture;
    // The width and height of a text in a font on the screen, twips: gives
    // the height of "A" that ends a label's lines.
    TextMeasure ScreenMeasure;
};

// Prints the composed page: squares, lines, pictures, then the labels
// and check boxes, at their places in twips. A picture that cannot be
// drawn is left out; any other failure of the printer passes to the
// caller. Ends with a new page unless SinglePagePrint is 1.
void Printreport(const ReportPage &page, platform::PrintSurface &printer, PrintState &state,
                 const ReportPrintContext &context);

} // namespace reports
