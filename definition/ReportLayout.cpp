/*
 * Reads and writes report layout blocks through the item lists of ReportLayoutItems.h, always in
 * the current layout, with a TextScramble that leaves text unchanged. For older formats the reader
 * walks the same entry lists itself. It skips the line section before format 16 and reads 7-item
 * shape entries before format 20. It then converts every page and object value from pixels to
 * twips and label font sizes to points.
 */
#include "definition/ReportLayout.h"

#include "definition/ReportLayoutItems.h"

#include <algorithm>

namespace definition {

ReportLayout ReadReportLayout(StreamReader &stream)
{
    // A default TextScramble passes font names and captions through unchanged.
    const TextScramble plain;
    io::ItemReader reader(stream, plain);
    ReportLayout layout;
    io::ReportLayoutItems(reader, layout);
    return layout;
}

namespace {

// The 7-item shape entry of format 19 and older.
void OlderShapeItems(io::ItemReader &io, ReportShape &shape)
{
    io.visibleMark("visible");
    io.slot(shape.FillColor, SlotType::Long, "fill colour");
    io.slot(shape.BorderColor, SlotType::Long, "border colour");
    io.single(shape.Height, ExtentBounds, "height");
    io.single(shape.Width, ExtentBounds, "width");
    io.single(shape.Top, PlaceBounds, "top");
    io.single(shape.Left, PlaceBounds, "left");
}

// Pixels of a format 21 or older block into twips, font sizes into points,
// each kept inside its bounds.
void PixelsToTwips(ReportLayout &layout, double twipsPerPixel)
{
    const auto twips = [twipsPerPixel](float &v, SingleBounds bounds) {
        // Example: a width of 640 pixels at 15 twips per pixel becomes 9,600 twips, while 10,000
        // pixels (150,000 twips) is brought down to 100,000.
        v = std::clamp(float(double(v) * twipsPerPixel), bounds.lowest, bounds.highest);
    };
    twips(layout.PageWidth, ExtentBounds);
    twips(layout.PageHeight, ExtentBounds);
    for (ReportShape &s : layout.Shapes) {
        for (float *v : {&s.Height, &s.Width})
            twips(*v, ExtentBounds);
        for (float *v : {&s.Top, &s.Left})
            twips(*v, PlaceBounds);
    }
    for (ReportLine &l : layout.Lines)
        for (float *v : {&l.X1, &l.Y1, &l.X2, &l.Y2})
            twips(*v, PlaceBounds);
    for (ReportPicture &p : layout.Pictures) {
        for (float *v : {&p.Top, &p.Left})
            twips(*v, PlaceBounds);
        for (float *v : {&p.Height, &p.Width})
            twips(*v, ExtentBounds);
    }
    for (ReportLabel &l : layout.Labels) {
        for (float *v : {&l.Top, &l.Left})
            twips(*v, PlaceBounds);
        for (float *v : {&l.Width, &l.Height})
            twips(*v, ExtentBounds);
        // Twips to points divides by 20: 12 pixels at 15 twips per pixel is 180 twips, or 9
        // points.
        l.FontSize = float(double(l.FontSize) * twipsPerPixel / 20);
    }
}

} // namespace

ReportLayout ReadReportLayout(StreamReader &stream, const ReportLayoutFormat &format)
{
    // Formats 22 and later already hold twips and 11-item shapes, so they take the plain reader
    // without conversion.
    if (format.Version > 21)
        return ReadReportLayout(stream);
    const TextScramble plain;
    io::ItemReader reader(stream, plain);
    ReportLayout layout;
    reader.single(layout.WindowWidth, ExtentBounds, "window width");
    // Window height keeps PlaceBounds, as in the current block, because it is the designer's
    // height less 1440 and may fall below zero.
    reader.single(layout.WindowHeight, PlaceBounds, "window height");
    reader.single(layout.PageWidth, ExtentBounds, "page width");
    reader.single(layout.PageHeight, ExtentBounds, "page height");
    io::ReportEntries(reader, layout.Shapes, io::MaxReportEntries, 7, "shape", "shape count",
                      [&format](io::ItemReader &io, ReportShape &entry) {
                          if (format.Version > 19) {
                              io::ReportShapeItems(io, entry);
                          } else {
                              // The entry starts as the template, so the four items a 7-item entry
                              // lacks keep the template's values while OlderShapeItems overwrites
                              // the other seven.
                              entry = format.ShapeTemplate;
                              OlderShapeItems(io, entry);
                          }
                      });
    // Before format 16 the block has no line section, so Lines stays empty.
    if (format.Version > 15)
        io::ReportEntries(reader, layout.Lines, io::MaxReportEntries, 6, "line", "line count",
                          [](auto &io, auto &entry) { io::ReportLineItems(io, entry); });
    io::ReportEntries(reader, layout.Pictures, MaxReportPictures, 7, "picture", "picture count",
                      [](auto &io, auto &entry) { io::ReportPictureItems(io, entry); });
    io::ReportEntries(reader, layout.Labels, io::MaxReportEntries, 14, "label", "label count",
                      [](auto &io, auto &entry) { io::ReportLabelItems(io, entry); });
    // Conversion runs only after every entry is read. The window size is left alone because it is
    // twips in every format.
    PixelsToTwips(layout, format.TwipsPerPixel);
    return layout;
}

void WriteReportLayout(StreamWriter &stream, const ReportLayout &layout)
{
    const TextScramble plain;
    io::ItemWriter writer(stream, plain);
    io::ReportLayoutItems(writer, layout);
}

} // namespace definition
