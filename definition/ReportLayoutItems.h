#pragma once

// Internal: the items of one report block, for ItemReader and ItemWriter.
//
// A block has no header, length or end mark. In this order:
//   Single   window width           twips
//   Single   window height          twips, the designer's window less 1440
//   Single   page width, page height
//   Integer  shape count, then per shape (11 slots):
//            Boolean visible (always true), Integer border width,
//            Integer fill style, Integer border style, Integer shape,
//            Long fill colour, Long border colour,
//            Single height, width, top, left
//   Integer  line count, then per line (6 slots):
//            Boolean visible, Long colour, Single x1, y1, x2, y2
//   Integer  picture count, then per picture (7 slots):
//            Boolean visible, Single top, left, height, width,
//            Integer source, Integer record slot
//   Integer  label count, then per label (14 slots, 2 DesignStrings):
//            Boolean visible, DesignString font name, Boolean bold,
//            Boolean italic, Boolean underline, Single font size (points),
//            Long fore colour, Single top, left, width, height,
//            Integer alignment, Boolean auto size, Integer source,
//            DesignString caption, Byte record slot
// The smallest block is 8 slots, 128 bytes.

#include "definition/ItemIO.h"
#include "definition/ReportLayout.h"

#include <limits>

namespace definition::io {

constexpr int MaxReportEntries = std::numeric_limits<qint16>::max();

void ReportShapeItems(auto &io, auto &shape)
{
    io.visibleMark("visible");
    io.slot(shape.BorderWidth, SlotType::Integer, "border width");
    io.slot(shape.FillStyle, SlotType::Integer, "fill style");
    io.slot(shape.BorderStyle, SlotType::Integer, "border style");
    io.slot(shape.Shape, SlotType::Integer, "shape");
    io.slot(shape.FillColor, SlotType::Long, "fill colour");
    io.slot(shape.BorderColor, SlotType::Long, "border colour");
    io.single(shape.Height, ExtentBounds, "height");
    io.single(shape.Width, ExtentBounds, "width");
    io.single(shape.Top, PlaceBounds, "top");
    io.single(shape.Left, PlaceBounds, "left");
}

void ReportLineItems(auto &io, auto &line)
{
    io.visibleMark("visible");
    io.slot(line.Color, SlotType::Long, "colour");
    io.single(line.X1, PlaceBounds, "x1");
    io.single(line.Y1, PlaceBounds, "y1");
    io.single(line.X2, PlaceBounds, "x2");
    io.single(line.Y2, PlaceBounds, "y2");
}

void ReportPictureItems(auto &io, auto &picture)
{
    io.visibleMark("visible");
    io.single(picture.Top, PlaceBounds, "top");
    io.single(picture.Left, PlaceBounds, "left");
    io.single(picture.Height, ExtentBounds, "height");
    io.single(picture.Width, ExtentBounds, "width");
    io.slot(picture.Source, SlotType::Integer, "picture source");
    io.slot(picture.Slot, SlotType::Integer, "record slot");
}

void ReportLabelItems(auto &io, auto &label)
{
    io.visibleMark("visible");
    io.designText(label.FontName, "font name");
    io.slot(label.FontBold, SlotType::Boolean, "bold");
    io.slot(label.FontItalic, SlotType::Boolean, "italic");
    io.slot(label.FontUnderline, SlotType::Boolean, "underline");
    io.single(label.FontSize, FontBounds, "font size");
    io.slot(label.ForeColor, SlotType::Long, "fore colour");
    io.single(label.Top, PlaceBounds, "top");
    io.single(label.Left, PlaceBounds, "left");
    io.single(label.Width, ExtentBounds, "width");
    io.single(label.Height, ExtentBounds, "height");
    io.slot(label.Alignment, SlotType::Integer, "alignment");
    io.slot(label.AutoSize, SlotType::Boolean, "auto size");
    io.slot(label.Source, SlotType::Integer, "source index");
    io.designText(label.Caption, "caption");
    io.slot(label.Slot, SlotType::Byte, "record slot");
}

// A counted list of entries: the count holds the number of entries.
// leastSlots: the value slots an entry holds at the least.
void ReportEntries(auto &io, auto &list, int most, int leastSlots, const char *kind, const char *countItem,
                   auto entryItems)
{
    io.object(nullptr, 0);
    io.count(list, 1, most, SlotType::Integer, countItem, qint64(leastSlots) * 16);
    int index = 0;
    for (auto &entry : list) {
        io.object(kind, index++);
        entryItems(io, entry);
    }
}

void ReportLayoutItems(auto &io, auto &layout)
{
    io.single(layout.WindowWidth, ExtentBounds, "window width");
    io.single(layout.WindowHeight, PlaceBounds, "window height");
    io.single(layout.PageWidth, ExtentBounds, "page width");
    io.single(layout.PageHeight, ExtentBounds, "page height");
    ReportEntries(io, layout.Shapes, MaxReportEntries, 11, "shape", "shape count",
                  [](auto &io, auto &entry) { ReportShapeItems(io, entry); });
    ReportEntries(io, layout.Lines, MaxReportEntries, 6, "line", "line count",
                  [](auto &io, auto &entry) { ReportLineItems(io, entry); });
    ReportEntries(io, layout.Pictures, MaxReportPictures, 7, "picture", "picture count",
                  [](auto &io, auto &entry) { ReportPictureItems(io, entry); });
    ReportEntries(io, layout.Labels, MaxReportEntries, 14, "label", "label count",
                  [](auto &io, auto &entry) { ReportLabelItems(io, entry); });
}

} // namespace definition::io
