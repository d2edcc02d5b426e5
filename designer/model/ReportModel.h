#pragma once

#include "designer/model/Geometry.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace designer {

// A design holds at most 21 reports, a report at most 201 pictures.
constexpr int MaxReports = 21;
constexpr int MaxReportPictureIndex = 200;
// The largest record slot a report label's table holds.
constexpr int MaxReportLabelSlot = 255;

// The Tag that marks a removed report.
inline const QString RemovedReportTag = QStringLiteral("21");

// What refusing an add at a limit tells the author.
inline const QString TooManyReportsText = QStringLiteral("A design holds at most 21 reports.");
inline const QString TooManyReportPicturesText = QStringLiteral("A report holds at most 201 pictures.");

// Report objects, each the element of its array on the report page. Page
// geometry in page pixels. An element below its kind's count that is
// hidden is a removed object.

// A drawn shape (`FieldShape`) with its transparent grab handle
// (`shapebutton`) over the same rectangle.
struct ReportShape {
    Rect Place;
    bool Visible = false;
    bool HandleEnabled = true;
    int BorderWidth = 1;
    int FillStyle = 1; // 1 transparent
    int BorderStyle = 1;
    int Shape = 0; // outline code
    Colour FillColor = Black;
    Colour BorderColor = Black;

    bool operator==(const ReportShape &) const = default;
};

// A line (`LineXY`), its ends in page pixels.
struct ReportLine {
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    Colour BorderColor = Black;
    bool Visible = false;

    bool operator==(const ReportLine &) const = default;
};

// A picture placeholder (`Image3`): shows the picture of the design
// picture object it is bound to.
struct ReportPicture {
    Rect Place;
    bool Visible = false;
    bool Enabled = true;
    QString PicturePath; // the bound design picture's file; empty shows none
    QString ToolTipText;

    bool operator==(const ReportPicture &) const = default;
};

// A report label (`FLabel`): free text, or bound to a design object; the
// first letter of a bound label's caption is its kind.
struct ReportLabel {
    Rect Place;
    bool Visible = false;
    bool Enabled = true;
    QString Caption;
    QString ToolTipText;
    FontSetting Font;
    Colour ForeColor = Black;
    Colour BackColor = 0xF3F3F3;
    bool Opaque = true; // a free-text label is transparent
    int Alignment = 0;  // 0 left, 1 right, 2 centred
    bool AutoSize = false;

    bool operator==(const ReportLabel &) const = default;
};

// The shape a new report starts its shape array with, and the label new
// report labels are made from.
ReportShape ReportShapeTemplate();
ReportLabel ReportLabelTemplate();

// One report: its window, its page and the objects on it, with the tables
// that bind labels and pictures to design objects and record slots. The
// report's name is the caption of its `PrintReport` menu item.
struct Report {
    Report();

    // Its index in `ReportDesigners` as decimal text; RemovedReportTag for
    // a removed report, which is kept until the design is saved and opened.
    QString Tag;
    bool Removed() const { return Tag == RemovedReportTag; }

    // The window's outer size, in twips.
    float WindowWidth = 0;
    float WindowHeight = 0;
    // The page (`Picture1`), in pixels.
    float PageWidth = 0;
    float PageHeight = 0;

    // Element 0 of each array exists from the start, hidden.
    std::vector<ReportLabel> FLabel;
    std::vector<ReportPicture> Image3;
    std::vector<ReportShape> FieldShape;
    std::vector<ReportLine> LineXY;

    // The objects in use per kind; the index of the next object.
    int ReportLabelCount = 0;
    int ReportShapeCount = 0;
    int ReportPictureCount = 0;
    int ReportLineCount = 0;

    // Per label: the design object it shows (-1 free text, 0 for the
    // record number) and its record slot; at least ReportLabelCount + 1
    // entries.
    std::vector<int> ReportLabelSource;
    std::vector<int> ReportLabelSlot;
    // Per picture: the design picture it shows and its record slot.
    std::array<int, MaxReportPictureIndex + 1> ReportPictureSource{};
    std::array<int, MaxReportPictureIndex + 1> ReportPictureSlot{};

    int ReportSelectedLabel = 0;
    int ReportSelectedShape = 0;
    int ReportSelectedPicture = 0;
    int ReportSelectedLine = 0;

    // What new labels start from: kept apart from label 0, so that the
    // first label keeps a font of its own.
    ReportLabel LabelModel;

    bool operator==(const Report &) const = default;
};

// The add rules: an object takes the index that equals its kind's count,
// made from element 0 of its array (the label from LabelModel) when the
// index is above 0, and the count grows by one. Each returns the index
// taken.
int AddReportLabel(Report &report, int source, int slot);
// Empty when the report already holds 201 pictures.
std::optional<int> AddReportPicture(Report &report, int source, int slot);
int AddReportShape(Report &report);
int AddReportLine(Report &report);

class Design;

// "Add New Report": a new report at index ReportCount, named and with its
// menu item. Empty when the design already holds 21 reports.
std::optional<int> AddReport(Design &design, const QString &name);

// The report's name: the caption of its menu item.
QString ReportName(const Design &design, int index);

// `En`: whether the grab handles, pictures and labels take the mouse or
// let it pass to the page under them.
void En(Report &report, bool enabled);

} // namespace designer
