/*
 * Lays out a page on a grid measured in inches or centimetres. It snaps positions and sizes in
 * twips to the grid step, draws a transparent grid picture with rulers, reads a font size from
 * typed text and maps strip swatches to colour numbers. Snapping and drawing share
 * TwipsPerGridUnit, so a step means the same fraction of a unit in both.
 */
#include "engine/recordpage/FlowGrid.h"

#include "platform/Format.h"
#include "platform/Rounding.h"
#include "platform/Units.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace engine {

namespace {

constexpr double TwipsPerInch = 1440;
constexpr double CentimetresPerInch = 2.54;
constexpr int SmallestFontSize = 6;
constexpr int LargestFontSize = 250;
const QColor GridLineColor(192, 255, 255);

// The swatches as the strip shows them, by index: red, green, blue.
constexpr int Swatches[SwatchCount][3] = {
    {0, 0, 0},       {255, 0, 0},     {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
    {0, 255, 255},   {255, 255, 255}, {192, 192, 192}, {0, 128, 128},   {255, 128, 0},   {192, 0, 192},
    {255, 255, 128}, {255, 192, 128}, {224, 224, 224}, {255, 128, 255}, {128, 128, 255}, {128, 255, 128},
};

// Rounds to the nearest whole step in grid units and converts back: with inches and step 0.25, 400
// twips is 1.11 steps, which rounds to 1 and gives 360; halves go to the even step.
double SnapUnits(double twips, double step, int scaleMode)
{
    const double unit = TwipsPerGridUnit(scaleMode);
    return platform::RoundHalfEven(twips / unit / step) * step * unit;
}

// The rulers along the top and the left edge: a line a tenth of a unit in,
// a tick every tenth of a unit and, at each whole unit, a longer tick with
// the unit's number beside it.
void DrawRulers(QPainter &p, QSize page, double pixelsPerUnit, const QColor &fore)
{
    p.setPen(fore);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    p.setFont(font);
    const double tenth = pixelsPerUnit / 10;
    // The baseline runs 100 units long whatever the page size, and the painter clips it to the
    // picture.
    p.drawLine(QPointF(0, tenth), QPointF(100 * pixelsPerUnit, tenth));
    for (int i = 0; i * tenth <= page.width(); ++i) {
        const double x = i * tenth;
        const bool whole = i % 10 == 0;
        p.drawLine(QPointF(x, 0), QPointF(x, whole ? 2 * tenth : tenth));
        if (whole)
            p.drawText(QPointF(x + 2, 2 * tenth + p.fontMetrics().ascent()), QString::number(i / 10));
    }
    p.drawLine(QPointF(tenth, 0), QPointF(tenth, 100 * pixelsPerUnit));
    for (int i = 0; i * tenth <= page.height(); ++i) {
        const double y = i * tenth;
        const bool whole = i % 10 == 0;
        p.drawLine(QPointF(0, y), QPointF(whole ? 2 * tenth : tenth, y));
        // The left ruler skips the 0 label, which the top ruler already draws in the corner.
        if (whole && i > 0)
            p.drawText(QPointF(0, y + p.fontMetrics().ascent() + 2), QString::number(i / 10));
    }
}

} // namespace

double TwipsPerGridUnit(int scaleMode)
{
    // A centimetre is 1440 / 2.54, about 566.9 twips.
    return scaleMode == GridCentimetres ? TwipsPerInch / CentimetresPerInch : TwipsPerInch;
}

int SnapTwips(double twips, double step, int scaleMode)
{
    // A step of 0 or less turns snapping off, and the value is only rounded.
    if (step <= 0)
        return int(platform::RoundHalfEven(twips));
    return int(platform::RoundHalfEven(SnapUnits(twips, step, scaleMode)));
}

int SnapSizeTwips(double twips, double step, int scaleMode)
{
    if (step <= 0)
        return int(platform::RoundHalfEven(twips));
    const double snapped = SnapUnits(twips, step, scaleMode);
    // A size never snaps below one step: 100 twips with a 0.25-inch step snaps to 0 and is raised
    // to 360.
    const double smallest = step * TwipsPerGridUnit(scaleMode);
    return int(platform::RoundHalfEven(std::max(snapped, smallest)));
}

QImage GridPicture(QSize pagePixels, double step, int scaleMode, const QColor &foreColor)
{
    // The picture is at least 1 by 1 pixel, so an empty page still yields a valid image; with no
    // step it stays fully transparent.
    QImage picture(pagePixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    if (step <= 0)
        return picture;
    // Pixels per grid unit come from the platform's twips-per-pixel, so the pitch follows the
    // screen resolution.
    const double pixelsPerUnit = TwipsPerGridUnit(scaleMode) / platform::TwipsPerPixel();
    const double pitch = step * pixelsPerUnit;
    QPainter p(&picture);
    p.setPen(GridLineColor);
    // Lines run from 0 to the last multiple of the pitch within the page, including a line on the
    // edge when it falls exactly there.
    for (int k = 0; k * pitch <= pagePixels.width(); ++k)
        p.drawLine(QPointF(k * pitch, 0), QPointF(k * pitch, pagePixels.height()));
    for (int k = 0; k * pitch <= pagePixels.height(); ++k)
        p.drawLine(QPointF(0, k * pitch), QPointF(pagePixels.width(), k * pitch));
    DrawRulers(p, pagePixels, pixelsPerUnit, foreColor);
    return picture;
}

int FlowFontSize(const QString &text)
{
    // The number at the start of the text, as typed: digits and one
    // decimal separator; anything else ends it.
    const QChar sep = platform::DecimalSeparator();
    QString number;
    bool point = false;
    // Both the locale separator and a period count, but only the first one: with a comma separator
    // "12,5pt" gives 12.5, which rounds half-even to 12.
    for (QChar c : text.trimmed()) {
        if (c.isDigit()) {
            number += c;
        } else if ((c == sep || c == u'.') && !point) {
            number += u'.';
            point = true;
        } else {
            break;
        }
    }
    // Text that parses to nothing gives 0, which the clamp lifts to 6; "300" becomes 250.
    const double size = platform::RoundHalfEven(platform::ParsePointNumber(number).value_or(0));
    return int(std::clamp(size, double(SmallestFontSize), double(LargestFontSize)));
}

platform::ColorNumber SwatchColor(int index)
{
    if (index < 0 || index >= SwatchCount)
        return 0;
    return platform::RGB(Swatches[index][0], Swatches[index][1], Swatches[index][2]);
}

} // namespace engine
