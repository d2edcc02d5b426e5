#pragma once

#include "definition/ItemStream.h"

#include <QString>

#include <vector>

namespace definition {

// One report's page layout as it travels in a design stream (a design file
// or the application definition): entries in stream order, hidden objects
// already left out. Geometry in twips, label font sizes in points, colours
// as Windows colour numbers.

struct ReportShape {
    qint16 BorderWidth = 1;
    qint16 FillStyle = 0;
    qint16 BorderStyle = 0;
    qint16 Shape = 0;
    qint32 FillColor = 0;
    qint32 BorderColor = 0;
    float Height = 0;
    float Width = 0;
    float Top = 0;
    float Left = 0;

    bool operator==(const ReportShape &) const = default;
};

struct ReportLine {
    qint32 Color = 0;
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;

    bool operator==(const ReportLine &) const = default;
};

struct ReportPicture {
    float Top = 0;
    float Left = 0;
    float Height = 0;
    float Width = 0;
    qint16 Source = 0; // ReportPictureSource: the design picture it shows
    qint16 Slot = 0;   // ReportPictureSlot, as stored (readers take 0 as 1)

    bool operator==(const ReportPicture &) const = default;
};

struct ReportLabel {
    QString FontName;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    float FontSize = 0;
    qint32 ForeColor = 0;
    float Top = 0;
    float Left = 0;
    float Width = 0;
    float Height = 0;
    qint16 Alignment = 0;
    bool AutoSize = false;
    qint16 Source = -1; // ReportLabelSource: design object index, -1 free text
    QString Caption;    // its first letter is the ReportLabelKind of a bound label
    quint8 Slot = 0;    // ReportLabelSlot

    bool operator==(const ReportLabel &) const = default;
};

struct ReportLayout {
    float WindowWidth = 0;
    float WindowHeight = 0; // the designer's report window height less 1440
    float PageWidth = 0;
    float PageHeight = 0;
    std::vector<ReportShape> Shapes;
    std::vector<ReportLine> Lines;
    std::vector<ReportPicture> Pictures; // at most 201
    std::vector<ReportLabel> Labels;     // in ascending Slot order as the designer writes them

    bool operator==(const ReportLayout &) const = default;
};

constexpr int MaxReportPictures = 201;

// Reads or writes one block at the stream's position, in the current
// layout (twips, a line section, shape entries of 11 items).
ReportLayout ReadReportLayout(StreamReader &stream);

// How an older design file holds its blocks, for the designer's reader:
// up to format 15 without lines, up to 19 with shape entries of 7 items
// (no border width, fill style, border style or shape), up to 21 with the
// page and every object in pixels and label font sizes in pixels. The
// window's size is twips in every format.
struct ReportLayoutFormat {
    int Version = 22;
    double TwipsPerPixel = 15;
    // What a shape of a 7-item entry keeps for the items it lacks.
    ReportShape ShapeTemplate;
};

// Reads a block of that format, returned in the current layout: twips and
// points.
ReportLayout ReadReportLayout(StreamReader &stream, const ReportLayoutFormat &format);
void WriteReportLayout(StreamWriter &stream, const ReportLayout &layout);

} // namespace definition
