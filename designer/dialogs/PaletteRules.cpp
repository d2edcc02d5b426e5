/*
 * Applies a palette swatch to the selected design object, or to each member of an area selection.
 * It also supplies the palette's colour arithmetic: packing and splitting RGB, mapping a swatch
 * button to a table entry, and drawing the colour cube. It turns a click in twips into a cube
 * pixel. ApplySwatch records the colour as the palette's current text, border or fill, then writes
 * it into the property that column governs on each object. Each object written is returned for
 * redrawing; one whose kind takes nothing from that column is left out.
 */
#include "designer/dialogs/PaletteRules.h"

#include "platform/WinColor.h"

#include <cmath>

namespace designer::dialogs {

namespace {

// The cube image is 127 by 126 pixels, centred at (63, 63), with corners 58 pixels from the
// centre; clicks are read at 15 twips per pixel.
constexpr int CubeWidth = 127;
constexpr int CubeHeight = 126;
constexpr double CubeRadius = 58;
constexpr int TwipsPerCubePixel = 15;

template <typename Table>
auto *At(Table &table, int i)
{
    // A negative index, or a slot the table lacks, gives null, so stale selection indexes are
    // skipped.
    return i >= 0 && table.HasSlot(i) ? &table[i] : nullptr;
}

// A field, memo or combo box: text, or background with its frame's fill.
// The border column reaches the frame as a member of its own in an area
// selection; for a single box, whole is set and it colours the frame too.
template <typename Box>
bool ColourBox(Box &box, PaletteColumn column, Colour colour, bool whole)
{
    // Returns whether anything was written. A background also fills the frame, keeping both the
    // same colour.
    switch (column) {
    case PaletteColumn::Text: box.ForeColor = colour; return true;
    case PaletteColumn::Background: box.Frame.Fillcolor = box.BackColor = colour; return true;
    case PaletteColumn::Border:
        if (whole)
            box.Frame.BorderColor = colour;
        // With whole false, a box's own member ignores the border column; the frame member
        // (FieldShape and the like) passes true.
        return whole;
    }
    return false;
}

// The area selection's members, each by its array.
void ApplyToArea(Design &d, const DesignerState &state, PaletteColumn column, Colour colour,
                 std::vector<ObjectAt> &changed)
{
    const bool border = column == PaletteColumn::Border;
    for (const GroupMember &m : state.SelectionGroup) {
        const int i = m.Index;
        bool done = false;
        int kind = KindNone;
        switch (m.Array) {
        case GroupArray::Title:
            kind = KindLabel;
            // In an area, a label takes only the text colour.
            if (auto *o = At(d.Title, i); o && column == PaletteColumn::Text) {
                o->ForeColor = colour;
                done = true;
            }
            break;
        case GroupArray::nameing:
            kind = KindField;
            if (auto *o = At(d.nameing, i))
                done = ColourBox(*o, column, colour, false);
            break;
        case GroupArray::notes:
            kind = KindMemo;
            if (auto *o = At(d.notes, i))
                done = ColourBox(*o, column, colour, false);
            break;
        case GroupArray::cbedit:
            kind = KindCombo;
            if (auto *o = At(d.cbedit, i))
                done = ColourBox(*o, column, colour, false);
            break;
        case GroupArray::BOXes:
            kind = KindSquare;
            if (auto *o = At(d.BOXes, i); o && column != PaletteColumn::Text) {
                (border ? o->BorderColor : o->BackColor) = colour;
                done = true;
            }
            break;
        case GroupArray::LineXY:
            kind = KindLine;
            // In an area, a line takes only the border column, while a single line takes the text
            // column too.
            if (auto *o = At(d.LineXY, i); o && border) {
                o->BorderColor = colour;
                done = true;
            }
            break;
        case GroupArray::FieldShape:
            kind = KindField;
            if (auto *o = At(d.nameing, i); o && border)
                done = ColourBox(*o, column, colour, true);
            break;
        case GroupArray::NoteShape:
            kind = KindMemo;
            if (auto *o = At(d.notes, i); o && border)
                done = ColourBox(*o, column, colour, true);
            break;
        case GroupArray::ComboShape:
            kind = KindCombo;
            if (auto *o = At(d.cbedit, i); o && border)
                done = ColourBox(*o, column, colour, true);
            break;
        default: break;
        }
        if (done)
            changed.emplace_back(kind, i);
    }
}

} // namespace

std::vector<ObjectAt> ApplySwatch(Design &d, DesignerState &state, PaletteColumn column, Colour colour)
{
    // The swatch is remembered even when nothing is selected or nothing changes.
    switch (column) {
    case PaletteColumn::Text: state.PaletteText = colour; break;
    case PaletteColumn::Border: state.PaletteBorder = colour; break;
    case PaletteColumn::Background: state.PaletteFill = colour; break;
    }
    std::vector<ObjectAt> changed;
    const int kind = state.SelectedKind;
    if (kind == KindArea) {
        ApplyToArea(d, state, column, colour, changed);
        return changed;
    }
    // A kind without a slot in SelectedIndexes, such as a negative one, changes no object.
    if (kind < 0 || kind >= int(state.SelectedIndexes.size()))
        return changed;
    const int i = state.SelectedIndex(kind);
    const bool text = column == PaletteColumn::Text;
    const bool back = column == PaletteColumn::Background;
    bool done = false;
    switch (kind) {
    case KindField:
        if (auto *o = At(d.nameing, i))
            done = ColourBox(*o, column, colour, true);
        break;
    case KindMemo:
        if (auto *o = At(d.notes, i))
            done = ColourBox(*o, column, colour, true);
        break;
    case KindCombo:
        if (auto *o = At(d.cbedit, i))
            done = ColourBox(*o, column, colour, true);
        break;
    case KindLabel:
        if (auto *o = At(d.Title, i); o && text) {
            o->ForeColor = colour;
            done = true;
        }
        break;
    case KindLine:
        // A line has one colour: the text and border swatches both give it.
        if (auto *o = At(d.LineXY, i); o && !back) {
            o->BorderColor = colour;
            done = true;
        }
        break;
    case KindSquare:
        if (auto *o = At(d.BOXes, i)) {
            (text ? o->FillColor : back ? o->BackColor : o->BorderColor) = colour;
            done = true;
        }
        break;
    case KindButton:
        // A button takes text and background, and has no border colour.
        if (auto *o = At(d.Command1, i); o && column != PaletteColumn::Border) {
            (text ? o->ForeColor : o->BackColor) = colour;
            done = true;
        }
        break;
    default: break;
    }
    if (done)
        changed.emplace_back(kind, i);
    return changed;
}

int SwatchEntry(int scroll, int i, int tableSize)
{
    // With scroll 16 and table size 40, button 3 shows entry 19. Button 5 at scroll 38 would be
    // entry 43, so it gets -1 and shows nothing.
    const int entry = scroll + i;
    return entry >= 0 && entry < tableSize ? entry : -1;
}

Colour MixColour(int red, int green, int blue) { return platform::RGB(red, green, blue); }

RedGreenBlue SplitColour(Colour colour)
{
    // A system colour gives a default-initialised RedGreenBlue instead of its packed bytes.
    if (platform::IsSystemColor(colour))
        return {};
    // Red is the low byte: 0x00FF8000 splits into red 0, green 128, blue 255.
    return {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
}

QImage ColourCube()
{
    QImage cube(CubeWidth, CubeHeight, QImage::Format_RGB32);
    cube.fill(QColor(128, 128, 128));
    // The three axes from the black corner, as seen down the grey axis:
    // red up, blue down to the right, green down to the left.
    const double s = std::sqrt(3.0) / 2;
    // Unit vectors 120° apart, in screen coordinates where y grows downward.
    const double axes[3][2] = {{0, -1}, {-s, 0.5}, {s, 0.5}}; // red, green, blue
    const double cx = 63, cy = 63;
    for (int y = 0; y < CubeHeight; ++y)
        for (int x = 0; x < CubeWidth; ++x) {
            // Scales the pixel so a cube corner lies at distance 1 from the centre.
            const double px = (x - cx) / CubeRadius, py = (y - cy) / CubeRadius;
            // p = a * axis[j] + b * axis[k] for the pair of axes whose
            // rhombus holds the point.
            for (int j = 0; j < 3; ++j) {
                const int k = (j + 1) % 3;
                // Solves p = a·axis j + b·axis k for each adjacent pair. At the top pixel (63, 5),
                // p = (0, -1) gives a = 1, b = 0 for red and green, so it shows pure red. The
                // centre gives black. Pixels in no rhombus keep the grey fill.
                const double det = axes[j][0] * axes[k][1] - axes[j][1] * axes[k][0];
                const double a = (px * axes[k][1] - py * axes[k][0]) / det;
                const double b = (axes[j][0] * py - axes[j][1] * px) / det;
                // The small tolerance keeps edge points that round just below zero. The first pair
                // that holds a point colours it.
                if (a < -1e-9 || b < -1e-9 || a > 1 || b > 1)
                    continue;
                int part[3] = {0, 0, 0};
                part[j] = int(std::lround(a * 255));
                part[k] = int(std::lround(b * 255));
                cube.setPixel(x, y, qRgb(part[0], part[1], part[2]));
                break;
            }
        }
    return cube;
}

QPoint CubePixel(double xTwips, double yTwips)
{
    // Written as !(x >= 1) so that NaN takes the default of 3 too.
    if (!(xTwips >= 1))
        xTwips = 3;
    if (!(yTwips >= 1))
        yTwips = 3;
    xTwips = std::min(xTwips, 1888.0);
    yTwips = std::min(yTwips, 1870.0);
    // After capping, 1888 twips maps to pixel 125 and 1870 to 124. A click at (900, 450) twips
    // gives pixel (60, 30).
    return {std::min(CubeWidth - 1, int(xTwips) / TwipsPerCubePixel),
            std::min(CubeHeight - 1, int(yTwips) / TwipsPerCubePixel)};
}

} // namespace designer::dialogs
