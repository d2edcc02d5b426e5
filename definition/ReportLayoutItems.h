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
    io.slot(shape.Height, SlotType::Single, "height");
    io.slot(shape.Width, SlotType::Single, "width");
    io.slot(shape.Top, SlotType::Single, "top");
    io.slot(shape.Left, SlotType::Single, "left");
}

void ReportLineItems(auto &io, auto &line)
{
    io.visibleMark("visible");
    io.slot(line.Color, SlotType::Long, "colour");
    io.slot(line.X1, SlotType::Single, "x1");
    io.slot(line.Y1, SlotType::Single, "y1");
    io.slot(line.X2, SlotType::Single, "x2");
    io.slot(line.Y2, SlotType::Single, "y2");
}

void ReportPictureItems(auto &io, auto &picture)
{
    io.visibleMark("visible");
    io.slot(picture.Top, SlotType::Single, "top");
    io.slot(picture.Left, SlotType::Single, "left");
    io.slot(picture.Height, SlotType::Single, "height");
    io.slot(picture.Width, SlotType::Single, "width");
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
    io.slot(label.FontSize, SlotType::Single, "font size");
    io.slot(label.ForeColor, SlotType::Long, "fore colour");
    io.slot(label.Top, SlotType::Single, "top");
    io.slot(label.Left, SlotType::Single, "left");
    io.slot(label.Width, SlotType::Single, "width");
    io.slot(label.Height, SlotType::Single, "height");
    io.slot(label.Alignment, SlotType::Integer, "alignment");
    io.slot(label.AutoSize, SlotType::Boolean, "auto size");
    io.slot(label.Source, SlotType::Integer, "source index");
    io.designText(label.Caption, "caption");
    io.slot(label.Slot, SlotType::Byte, "record slot");
}

// A counted list of entries: the count holds the number of entries.
void ReportEntries(auto &io, auto &list, int most, const char *kind, const char *countItem, auto entryItems)
{
    io.object(nullptr, 0);
    io.count(list, 1, most, SlotType::Integer, countItem);
    int index = 0;
    for (auto &entry : list) {
        io.object(kind, index++);
        entryItems(io, entry);
    }
}

void ReportLayoutItems(auto &io, auto &layout)
{
    io.slot(layout.WindowWidth, SlotType::Single, "window width");
    io.slot(layout.WindowHeight, SlotType::Single, "window height");
    io.slot(layout.PageWidth, SlotType::Single, "page width");
    io.slot(layout.PageHeight, SlotType::Single, "page height");
    ReportEntries(io, layout.Shapes, MaxReportEntries, "shape", "shape count",
                  [](auto &io, auto &entry) { ReportShapeItems(io, entry); });
    ReportEntries(io, layout.Lines, MaxReportEntries, "line", "line count",
                  [](auto &io, auto &entry) { ReportLineItems(io, entry); });
    ReportEntries(io, layout.Pictures, MaxReportPictures, "picture", "picture count",
                  [](auto &io, auto &entry) { ReportPictureItems(io, entry); });
    ReportEntries(io, layout.Labels, MaxReportEntries, "label", "label count",
                  [](auto &io, auto &entry) { ReportLabelItems(io, entry); });
}

} // namespace definition::io
