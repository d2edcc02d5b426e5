#pragma once

#include "designer/model/DesignerState.h"
#include "designer/model/ReportModel.h"
#include "designer/reportdesigner/ReportDesk.h"

#include <QString>

#include <optional>
#include <vector>

namespace designer::reportdesigner {

// Pointer codes of the page and its objects; for labels, placeholders and
// shape handles the code in force is also what a drag does.
enum PointerCode : int {
    PointerDefault = 0,
    PointerArrow = 1,
    PointerVertical = 7,
    PointerDiagonal = 8,
    PointerHorizontal = 9,
    PointerUpArrow = 10,
    PointerSizeAll = 15,
    PointerCustom = 99,
};

// The hover zone of a point inside an object W x H: 8 near the
// bottom-right corner, 9 at the right edge, 7 at the bottom edge, else 1.
int HoverZone(double x, double y, double w, double h);

// The smallest size a mouse resize leaves.
constexpr int SmallestDragSize = 20;

// The arrays an area selection of a report holds; a shape's grab handle
// follows its shape as a member of its own.
enum class ReportArray { FLabel, FieldShape, shapebutton, Image3, LineXY };

struct ReportMember {
    ReportArray Array = ReportArray::FLabel;
    int Index = 0;

    bool operator==(const ReportMember &) const = default;
};
using ReportGroup = std::vector<ReportMember>;

// The area frame, in page pixels.
struct Frame {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    bool StrictlyInside(double x, double y) const
    {
        return Left < x && x < Left + Width && Top < y && y < Top + Height;
    }
};

// The release of an area drag: a frame below 50 pixels grows to 50, and
// every visible object whose reference point lies strictly inside is
// collected: labels, shapes (then their handles), placeholders, lines.
constexpr int SmallestFrame = 50;
ReportGroup CollectArea(const Report &report, Frame &frame);

// The position boxes.
enum class PositionBox { T1, T2, T3, T4 };

// The whole pixels a box's text gives, held to the page by the box's rule.
int BoxPixels(PositionBox box, const QString &text, int scaleUnit, double pageWidth, double pageHeight);

// A box's value applied to what the edit mode names: the selected label,
// shape, placeholder or line (its ends), or the labels of the group.
// Gives whether something changed.
bool ApplyBox(Report &report, int mode, const ReportGroup &group, PositionBox box, int v);

// What the format toolbar acts on: the labels of the group in mode 99,
// else the label pressed last.
std::vector<int> FormatTargets(const Report &report, int mode, const ReportGroup &group);

enum class FontStyle { Bold, Italic, Underline };
bool ApplyStyle(Report &report, int mode, const ReportGroup &group, FontStyle style, bool on);
bool ApplyFontName(Report &report, int mode, const ReportGroup &group, const QString &name, int charSet);
// The size box's value (above 300 taken as 300; 0 or none changes no
// size) and the labels' sizing afterwards.
bool ApplyFontSize(Report &report, int mode, const ReportGroup &group, double size, const TextMeasure &measure);
constexpr int LargestFontSize = 300;

// A swatch pressed with the left or the right button.
bool ApplySwatch(Report &report, int mode, const ReportGroup &group, Colour colour, bool leftButton);

// The whole sizes a font takes from 6 to 172, each once.
std::vector<int> FontSizeList(const std::function<double(int)> &takenSize);

// Snaps a place (position, then size) to the grid when snapping is on.
void SnapPlace(DesignerState &state, Rect &place);

// The label limits when it is selected: at 0 or more, at most 770 wide and
// 1000 high.
void KeepSelectedLabelInBounds(ReportLabel &label);

} // namespace designer::reportdesigner
