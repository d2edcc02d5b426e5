/*
 * Holds the fixed list of paper sizes behind the Page menu and applies a menu choice to the
 * design's page. PaperCaption names each menu entry, PaperPixels turns a listed paper into whole
 * page pixels at the screen's resolution, and CustomPaperPixels checks one typed custom side.
 * ChoosePaper combines them: it settles the paper and orientation, sets the page size, swaps the
 * sides for landscape, and marks the design modified when any of these changed.
 */
#include "designer/propertybar/PaperSizes.h"

#include "designer/canvas/CanvasModel.h"
#include "designer/propertybar/LayoutUnits.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"

#include <array>
#include <cmath>

namespace designer {

namespace {

// width and height are in the unit that the unit field names.
struct Paper {
    const char *caption; // in the Western code page: "\xBD" is one half
    double width, height;
    int unit;
};

// The row order is the menu index: PaperSizeIndex stores a position in this array.
constexpr std::array<Paper, PaperSizeCount> Papers{{
    {"Letter, 8\xBD x 11 in.", 8.5, 11, UnitInches},
    {"Tabloid, 11 x 17 in.", 11, 17, UnitInches},
    {"Ledger, 17 x 11 in.", 17, 11, UnitInches},
    {"Legal, 8\xBD x 14 in.", 8.5, 14, UnitInches},
    {"Statement, 5\xBD x 8\xBD in. ", 5.5, 8.5, UnitInches},
    {"Executive, 7\xBD x 10\xBD in.", 7.5, 10.5, UnitInches},
    {"Note, 8\xBD x 11 in.", 8.5, 11, UnitInches},
    {"Folio, 8\xBD x 13 in.", 8.5, 13, UnitInches},
    {"U.S. Standard Fanfold, 14 7/8 x 11 in.", 14.875, 11, UnitInches},
    {"German Standard Fanfold, 8\xBD x 12 in.", 8.5, 12, UnitInches},
    {"German Legal Fanfold, 8\xBD x 13 in. ", 8.5, 13, UnitInches},
    {"A3, 297 x 420 mm", 297, 420, UnitMillimetres},
    {"A4, 297 x 210 mm", 210, 297, UnitMillimetres},
    {"A5, 148 x 210 mm", 148, 210, UnitMillimetres},
    {"A6, 105 x 148 mm", 105, 148, UnitMillimetres},
    {"B4, 250 x 354 mm", 250, 354, UnitMillimetres},
    {"B5, 182 x 257 mm", 182, 257, UnitMillimetres},
    {"Quarto, 215 x 275 mm", 215, 275, UnitMillimetres},
}};

// The largest side, in pixels, that a custom page may take.
constexpr int LargestPage = 32767;

int Whole(double v) { return int(platform::RoundHalfEven(v)); }

} // namespace

QString PaperCaption(int index)
{
    // fromLatin1 turns each byte of the caption into one character.
    if (index >= 0 && index < PaperSizeCount)
        return QString::fromLatin1(Papers[std::size_t(index)].caption);
    // Past the paper list, the menu's extra entries are named here; any other index gives an empty
    // string.
    switch (index) {
    case 18:
    case 21: return QStringLiteral("-");
    case PortraitEntry: return QStringLiteral("Portrait...");
    case LandscapeEntry: return QStringLiteral("Landscape...");
    case CustomPaperEntry: return QStringLiteral("Custom...");
    default: return QString();
    }
}

std::optional<std::pair<int, int>> PaperPixels(int index)
{
    if (index < 0 || index >= PaperSizeCount)
        return std::nullopt;
    const Paper &p = Papers[std::size_t(index)];
    // Letter, 8.5 x 11 in., at 96 pixels per inch gives 816 x 1056 pixels.
    return std::make_pair(Whole(UnitsToPixels(p.width, p.unit)), Whole(UnitsToPixels(p.height, p.unit)));
}

std::optional<int> CustomPaperPixels(const QString &text, int scaleUnit)
{
    // The trimmed text must read as a finite number above 0; NaN fails the !(v > 0) test. After
    // conversion and rounding, the side must lie from 1 to 32767 pixels, so 0.001 in. rounds to 0
    // and is refused.
    const std::optional<double> value = platform::ReadNumber(text.trimmed());
    if (!value || !(*value > 0) || !std::isfinite(*value))
        return std::nullopt;
    const double pixels = platform::RoundHalfEven(UnitsToPixels(*value, scaleUnit));
    if (pixels < 1 || pixels > LargestPage)
        return std::nullopt;
    return int(pixels);
}

bool ChoosePaper(Design &d, DesignerState &state, int index, const PaperSizeAsker &askCustom)
{
    AppSettings &settings = d.Settings;
    const float oldWidth = d.PageWidth, oldHeight = d.PageHeight;
    const int oldIndex = settings.PaperSizeIndex;
    const bool oldLandscape = settings.Landscape;

    // Marks that width and height are to be swapped once the new size is set.
    bool exchange = false;
    if (index == PortraitEntry) {
        // Portrait reloads the current paper's upright size; exchange stays false, so the sides
        // come out portrait.
        index = settings.PaperSizeIndex;
        settings.Landscape = false;
    } else if (index == LandscapeEntry) {
        // Landscape again leaves the page as it is.
        exchange = !settings.Landscape;
        settings.Landscape = true;
    } else if (index >= 0 && index < PaperSizeCount) {
        // A listed paper chosen in landscape is loaded upright and then swapped, so the
        // orientation is kept.
        exchange = settings.Landscape;
    }

    // For Landscape the index is still the Landscape entry, so no paper is loaded and the current
    // sides are only swapped. For Portrait on a custom paper the index becomes the custom entry,
    // so the size is asked for again.
    if (const auto paper = PaperPixels(index)) {
        settings.PaperSizeIndex = index;
        d.PageWidth = float(paper->first);
        d.PageHeight = float(paper->second);
    } else if (index == CustomPaperEntry) {
        std::optional<std::pair<QString, QString>> answer;
        // With no asker the paper becomes custom, but the page keeps its size.
        if (askCustom) {
            // The dialog starts from the current sides, written in the position boxes' scale unit.
            answer = askCustom(PositionText(d.PageWidth, state.ScaleUnit), PositionText(d.PageHeight, state.ScaleUnit));
            if (!answer)
                return false; // backed out: the page and its paper stay as they were
        }
        settings.PaperSizeIndex = index;
        if (answer) {
            const auto width = CustomPaperPixels(answer->first, state.ScaleUnit);
            // Both sides are read in that scale unit: in centimetres at 96 pixels per inch, 21
            // becomes 21 x 37.795, which rounds to 794 pixels.
            const auto height = CustomPaperPixels(answer->second, state.ScaleUnit);
            // A size the page cannot take keeps the page as it is.
            if (width && height) {
                d.PageWidth = float(*width);
                d.PageHeight = float(*height);
            }
        }
    }
    if (exchange)
        std::swap(d.PageWidth, d.PageHeight);

    // The result tells only whether the sides changed, while DesignModified also catches a new
    // paper or orientation with the same sides. Choosing Note after Letter, both 8.5 x 11 in.,
    // returns false but still marks the design modified.
    const bool resized = d.PageWidth != oldWidth || d.PageHeight != oldHeight;
    if (resized || settings.PaperSizeIndex != oldIndex || settings.Landscape != oldLandscape)
        state.DesignModified = true;
    return resized;
}

} // namespace designer
