/*
 * Creates reports and the objects placed on them. Each object array keeps element 0 as a hidden
 * model. An add takes the index equal to its kind's count, fills that element from the model
 * through Element, and then raises the count. AddReport registers a report in two places: a
 * PrintReport menu item, whose caption is the report's name, and a new entry in ReportDesigners,
 * tagged with its index. En switches mouse handling for shapes, pictures and labels together.
 */
#include "designer/model/ReportModel.h"

#include "designer/model/Design.h"

#include "platform/Units.h"

namespace designer {

namespace {

// The page a new report starts with: 11625 x 15000 twips.
constexpr double NewPageWidthTwips = 11625;
constexpr double NewPageHeightTwips = 15000;

// When the index is past the end, the vector grows and every new slot, including any gap, gets a
// copy of the model. An existing slot above 0 is overwritten. Slot 0 is left untouched so the
// model itself survives.
template <typename T>
T &Element(std::vector<T> &array, int index, const T &model)
{
    if (index >= int(array.size()))
        array.resize(std::size_t(index) + 1, model);
    else if (index > 0)
        array[std::size_t(index)] = model;
    return array[std::size_t(index)];
}

} // namespace

ReportShape ReportShapeTemplate()
{
    // 510 x 435 twips at design.
    ReportShape s;
    s.Place.Width = float(platform::TwipsToPixels(510));
    s.Place.Height = float(platform::TwipsToPixels(435));
    return s;
}

ReportLabel ReportLabelTemplate()
{
    ReportLabel l;
    l.Font.Name = QStringLiteral("Arial");
    l.Font.Size = 8.25f;
    return l;
}

// Each object vector starts with one element: labels and shapes from their templates, pictures and
// lines default-built. The label source and slot tables start with a single 0 entry.
Report::Report()
    : PageWidth(float(platform::TwipsToPixels(NewPageWidthTwips))),
      PageHeight(float(platform::TwipsToPixels(NewPageHeightTwips))),
      FLabel{ReportLabelTemplate()}, Image3(1), FieldShape{ReportShapeTemplate()}, LineXY(1), ReportLabelSource(1),
      ReportLabelSlot(1), LabelModel(ReportLabelTemplate())
{
}

int AddReportLabel(Report &report, int source, int slot)
{
    const int index = report.ReportLabelCount;
    // Element leaves index 0 untouched, so the first label gets LabelModel on the next line
    // instead.
    ReportLabel &label = Element(report.FLabel, index, report.LabelModel);
    if (index == 0)
        label = report.LabelModel;
    // The tables grow, keeping their entries, before the new label's are set.
    if (int(report.ReportLabelSource.size()) < index + 2) {
        report.ReportLabelSource.resize(std::size_t(index) + 2, 0);
        report.ReportLabelSlot.resize(std::size_t(index) + 2, 0);
    }
    report.ReportLabelSource[std::size_t(index)] = source;
    report.ReportLabelSlot[std::size_t(index)] = slot;
    report.ReportLabelCount = index + 1;
    return index;
}

std::optional<int> AddReportPicture(Report &report, int source, int slot)
{
    const int index = report.ReportPictureCount;
    // Index 201 is refused, which keeps the writes within the 201-entry fixed arrays below.
    if (index > MaxReportPictureIndex)
        return std::nullopt;
    // The model is copied first, so what Element receives does not refer into the vector it may
    // resize.
    const ReportPicture model = report.Image3[0];
    Element(report.Image3, index, model);
    report.ReportPictureSource[std::size_t(index)] = source;
    report.ReportPictureSlot[std::size_t(index)] = slot;
    report.ReportPictureCount = index + 1;
    return index;
}

int AddReportShape(Report &report)
{
    const int index = report.ReportShapeCount;
    const ReportShape model = report.FieldShape[0];
    Element(report.FieldShape, index, model);
    report.ReportShapeCount = index + 1;
    return index;
}

int AddReportLine(Report &report)
{
    const int index = report.ReportLineCount;
    const ReportLine model = report.LineXY[0];
    Element(report.LineXY, index, model);
    report.ReportLineCount = index + 1;
    return index;
}

std::optional<int> AddReport(Design &design, const QString &name)
{
    // A new report's index is the current report count, so indexes run from 0 to 20.
    const int index = design.ReportCount();
    if (index >= MaxReports)
        return std::nullopt;
    std::vector<MenuItem> &items = design.Form.Menus.PrintReport;
    // An item may already exist at this index (element 0 exists from the start). The list is grown
    // only when it is short, and the item is then replaced with the visible name.
    if (int(items.size()) <= index)
        items.resize(std::size_t(index) + 1);
    items[std::size_t(index)] = MenuItem{name, true};
    Report &report = design.ReportDesigners.emplace_back();
    // For example, report 3 is tagged "3". No live index reaches the removed tag "21".
    report.Tag = QString::number(index);
    return index;
}

QString ReportName(const Design &design, int index)
{
    const std::vector<MenuItem> &items = design.Form.Menus.PrintReport;
    // An index with no menu item gives an empty name.
    return index >= 0 && index < int(items.size()) ? items[std::size_t(index)].Caption : QString();
}

// Every element changes, including hidden ones and the model in slot 0. Lines are not touched.
void En(Report &report, bool enabled)
{
    for (ReportShape &s : report.FieldShape)
        s.HandleEnabled = enabled;
    for (ReportPicture &p : report.Image3)
        p.Enabled = enabled;
    for (ReportLabel &l : report.FLabel)
        l.Enabled = enabled;
}

} // namespace designer
