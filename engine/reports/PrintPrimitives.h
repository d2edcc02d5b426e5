#pragma once

#include "platform/PrintSurface.h"
#include "platform/WinColor.h"

#include <QString>

#include <array>

namespace engine {
class LabelControl;
class ShapeControl;
} // namespace engine

namespace reports {

// What record page printing and report page printing share while a job
// runs. Printer positions are twips from the printable area's corner.
struct PrintState {
    int PrintPageFrom = 0;   // pages 0 to 4
    int PrintPageTo = 0;
    int SinglePagePrint = 0; // 1: no new printer page after a printed page
    qint32 PrinterTopOffset = 0; // subtracted from every printed object's top
    qint32 PrintLineY = 0;       // printer y of the text being placed
    int PageBeingDrawn = 0;      // the page printing draws now
    int UiCharset = 0;
    double sx = 15, sy = 15;     // the screen's twips per pixel
};

// A square object as the printing reads it.
struct ShapeObject {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    int BorderWidth = 1; // pixels
    int BorderStyle = 1; // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid
    platform::ColorNumber BorderColor = 0;
    platform::ColorNumber BackColor = 0xFFFFFF;
    int FillStyle = 1;
    platform::ColorNumber FillColor = 0;
    int Shape = 0; // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square
};

// A label as the printing reads it.
struct LabelObject {
    double Left = 0, Top = 0, Width = 0;
    QString Caption;
    int Alignment = 0; // 0 left, 1 right, 2 centred
    platform::ColorNumber ForeColor = 0;
    QString FontName = QStringLiteral("Arial");
    double FontSize = 8.25;
    bool FontBold = false, FontItalic = false, FontUnderline = false;
};

ShapeObject ShapeOf(const engine::ShapeControl &shape);
LabelObject LabelOf(const engine::LabelControl &label);

// Draws a square object with its background, fill pattern and border.
// Leaves the pen and the fill as its last pass set them.
void PrintShape(platform::PrintSurface &printer, const PrintState &state, const ShapeObject &shape);
// Prints a label's caption in its font, colour and alignment; a carriage
// return after the first character breaks it into lines. Sets PrintLineY.
void PrintLabel(platform::PrintSurface &printer, PrintState &state, const LabelObject &label);
// Prints text word-wrapped into the box, in the surface's current font,
// stopping where the next line would start below the box's bottom less the
// height of "H".
void PrintTextBlock(platform::PrintSurface &printer, const QString &text, qint32 x, qint32 y, qint32 width,
                    qint32 height);

// Whole twips and pixels, halves to the even neighbour.
qint32 Whole(double value);

} // namespace reports
