/*
 * Maps the Snap to Grid entries to captions and pixel steps for each scale unit, applies a chosen
 * entry to the designer's snap state, and draws rulers and grid dots onto a drawing layer. SizeOf
 * is the single lookup into the size table, shared by the caption and the step. ChooseGrid stores
 * the step in GridStep, the value DrawGridDots takes as its spacing.
 */
#include "designer/propertybar/ScaleGrid.h"

#include "controls/DrawingLayer.h"
#include "designer/propertybar/LayoutUnits.h"
#include "platform/Rounding.h"
#include "platform/Units.h"

#include <cmath>

namespace designer {

namespace {

struct GridSize {
    double length; // in the unit
    const char *caption;
};

// Rows: pixels, inches, millimetres, centimetres; columns: entries 5 to 20.
constexpr GridSize GridSizes[4][4] = {
    {{5, "5 x 5px"}, {10, "10 x 10px"}, {15, "15 x 15px"}, {20, "20 x 20px"}},
    {{0.1, "1/10 x 1/10 Inc"}, {0.25, "1/4 x 1/4 Inc"}, {0.5, "1/2 x 1/2 Inc"}, {1, "1 x 1 Inc"}},
    {{1, "1 x 1mm"}, {2, "2 x 2mm"}, {3, "3 x 3mm"}, {4, "4 x 4mm"}},
    {{0.25, "1/4 x 1/4cm"}, {0.5, "1/2 x 1/2cm"}, {0.75, "3/4 x 3/4cm"}, {1, "1 x 1cm"}},
};

// Units other than inches, millimetres and centimetres read the pixel row. Only 5, 10, 15 and 20
// name a size, in columns 0 to 3: entry 15 in millimetres is column 2, 3 x 3mm. Any other entry
// gives null.
const GridSize *SizeOf(int scaleUnit, int index)
{
    int row = 0;
    switch (scaleUnit) {
    case UnitInches: row = 1; break;
    case UnitMillimetres: row = 2; break;
    case UnitCentimetres: row = 3; break;
    default: row = 0; break;
    }
    if (index < 5 || index > 20 || index % 5 != 0)
        return nullptr;
    return &GridSizes[row][index / 5 - 1];
}

// Rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4.
int Whole(double v) { return int(platform::RoundHalfEven(v)); }

constexpr QRgb Ink = 0xFF000000;

} // namespace

QString GridCaption(int scaleUnit, int index)
{
    const GridSize *size = SizeOf(scaleUnit, index);
    return size ? QString::fromLatin1(size->caption) : QString();
}

double GridStepPixels(int scaleUnit, int index)
{
    const GridSize *size = SizeOf(scaleUnit, index);
    if (!size)
        return 0;
    // Pixels are the step itself; the other units go through the screen's
    // scale at single precision.
    if (scaleUnit != UnitInches && scaleUnit != UnitMillimetres && scaleUnit != UnitCentimetres)
        return size->length;
    return double(float(UnitsToPixels(size->length, scaleUnit)));
}

void ChooseGrid(DesignerState &state, int index)
{
    // None turns snapping off; in the pixel unit it also empties the step, while in the other
    // units the step stays.
    if (index == 0) {
        if (state.ScaleUnit != UnitInches && state.ScaleUnit != UnitMillimetres &&
            state.ScaleUnit != UnitCentimetres)
            state.GridStep = 0;
        state.SnapOn = 0;
        return;
    }
    const double step = GridStepPixels(state.ScaleUnit, index);
    // An entry that names no size leaves the state as it was.
    if (step <= 0)
        return;
    state.GridStep = step;
    // SnapOn holds -1 for on and 0 for off.
    state.SnapOn = -1;
}

void DrawRulers(controls::DrawingLayer &layer, int scaleUnit)
{
    if (scaleUnit != UnitInches && scaleUnit != UnitCentimetres)
        return;
    const double unit = PixelsPerUnit(scaleUnit);
    const int width = layer.width(), height = layer.height();
    QFont font(QStringLiteral("Arial"));
    // 8 points at the screen's resolution, whatever the picture's own.
    font.setPixelSize(std::max(1, Whole(8 * 1440.0 / platform::TwipsPerPixel() / 72)));
    const int tenth = Whole(0.1 * unit);
    // A tick every tenth of a unit; ticks beyond the page's edge would be
    // cut off, so the walk ends there.
    for (int t = 0;; ++t) {
        // Each position is computed from t, not summed, so rounding does not build up along the
        // ruler.
        const int x = Whole(t / 10.0 * unit);
        if (x > width)
            break;
        const bool whole = t % 10 == 0;
        // Whole-unit ticks are 0.2 units long and the rest 0.1; the number sits a tenth of a unit
        // in, beside the long tick.
        layer.Line(x, 0, x, Whole((whole ? 0.2 : 0.1) * unit), Ink);
        if (whole)
            layer.Text(x, tenth, QString::number(t / 10), font, Ink);
    }
    layer.Line(tenth, 0, tenth, Whole(100 * unit), Ink);
    for (int t = 0;; ++t) {
        const int y = Whole(t / 10.0 * unit);
        if (y > height)
            break;
        const bool whole = t % 10 == 0;
        layer.Line(0, y, Whole((whole ? 0.2 : 0.1) * unit), y, Ink);
        if (whole)
            layer.Text(tenth, y, QString::number(t / 10), font, Ink);
    }
}

void DrawGridDots(controls::DrawingLayer &layer, double step)
{
    // The negated test also turns away a NaN step.
    if (!(step > 0))
        return;
    const int width = layer.width(), height = layer.height();
    // Steps above 40 pixels draw each point as a five-pixel cross; a step of exactly 40 draws
    // single dots.
    const bool cross = step > 40;
    // Points at exactly the page's width or height are still drawn.
    for (int i = 0; i * step <= width; ++i) {
        const int x = Whole(i * step);
        for (int j = 0; j * step <= height; ++j) {
            const int y = Whole(j * step);
            layer.Pset(x, y, Ink);
            if (cross) {
                layer.Pset(x - 1, y, Ink);
                layer.Pset(x + 1, y, Ink);
                layer.Pset(x, y - 1, Ink);
                layer.Pset(x, y + 1, Ink);
            }
        }
    }
}

} // namespace designer
