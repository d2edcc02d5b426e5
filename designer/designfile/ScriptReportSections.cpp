// Scripts, reports and the closing items of a design file.
//
// scripts, from format 15: count (Int16): ObjectCount of scripts; then per
//   script 1 to the count: width, height, left, top (Single), text (DS),
//   page (Int16).
//
// reports: count: Byte ReportCount, written again at the end as the number
//   of reports stored (an Int16 when removed reports were left out); then
//   per stored report: name (DS) and, when the name is not empty, the
//   report's block. Then "Tool Box Field" and "Max" (Int16).

#include "designer/designfile/SectionIO.h"

#include "designer/reportlayouts/ReportBlock.h"

#include "definition/ReportLayout.h"

namespace designer::designfile {

void WriteScripts(SectionWriter &out, Design &design)
{
    const int count = qMax(HighestStored(design.DivBox), 0);
    out.int16(count, "count");
    for (int i = 1; i <= count; ++i) {
        const Script &s = design.DivBox[i];
        out.object("script", i);
        out.geometry(s.Place.Width, "width");
        out.geometry(s.Place.Height, "height");
        out.geometry(s.Place.Left, "left");
        out.geometry(s.Place.Top, "top");
        out.text(s.Tag, "text");
        out.int16(s.Tables.Page, "page");
    }
}

void ReadScripts(SectionReader &in, Design &design)
{
    // A file before format 15 has no scripts.
    design.DivBox.ObjectCount = 0;
    if (in.Version < 15)
        return;
    const int count = in.count("count", 0, MaxScriptIndex);
    design.DivBox.ObjectCount = count;
    for (int i = 1; i <= count; ++i) {
        in.object("script", i);
        Script &s = LoadElement(design.DivBox, i);
        in.geometry(s.Place.Width, "width");
        in.geometry(s.Place.Height, "height");
        in.geometry(s.Place.Left, "left");
        in.geometry(s.Place.Top, "top");
        s.Tag = in.text("text");
        in.int16(s.Tables.Page, "page");
        s.Visible = s.Tables.Page == 0;
    }
}

void WriteReports(SectionWriter &out, Design &design)
{
    definition::StreamWriter &stream = out.stream();
    const qsizetype countAt = stream.position();
    const int reports = design.ReportCount();
    out.byte(reports, "count");
    int stored = reports;
    for (int i = 0; i < reports; ++i) {
        const Report &report = design.ReportDesigners[std::size_t(i)];
        if (report.Removed()) {
            --stored;
            continue;
        }
        out.object("report", i);
        const QString name = ReportName(design, i);
        out.text(name, "name");
        if (!name.isEmpty()) {
            // The layout's own objects are told by their report.
            stream.place().setSection(QStringLiteral("report \"%1\"").arg(name));
            definition::WriteReportLayout(stream,
                                          reportlayouts::SaveReport(report, out.parameters().TwipsPerPixel));
            out.section("reports");
        }
    }
    out.object(nullptr, 0);
    out.int16(design.Form8.FieldToolBox, "Tool Box Field");
    out.int16(design.Form8.wMax, "Max");
    // The count of the reports stored: the same Byte, or an Int16 when
    // removed reports were left out.
    stream.rewriteSlot(countAt, stored == reports ? definition::SlotType::Byte : definition::SlotType::Integer,
                       stored, "count");
}

void ReadReports(SectionReader &in, Design &design)
{
    const int reports = in.count("count", 0, MaxReports);
    design.ReportDesigners.clear();
    std::vector<MenuItem> &menu = design.Form.Menus.PrintReport;
    menu.resize(std::size_t(qMax(reports, 1)));
    const definition::ReportLayoutFormat format{in.Version, in.parameters().TwipsPerPixel, {}};
    for (int i = 0; i < reports; ++i) {
        in.object("report", i);
        const QString name = in.text("name");
        menu[std::size_t(i)] = MenuItem{name, true};
        Report &report = design.ReportDesigners.emplace_back();
        report.Tag = QString::number(i);
        if (name.isEmpty())
            continue; // a report without a name has no window
        definition::ReportLayoutFormat withTemplate = format;
        const ReportShape &shapeTemplate = report.FieldShape[0];
        withTemplate.ShapeTemplate.BorderWidth = qint16(shapeTemplate.BorderWidth);
        withTemplate.ShapeTemplate.FillStyle = qint16(shapeTemplate.FillStyle);
        withTemplate.ShapeTemplate.BorderStyle = qint16(shapeTemplate.BorderStyle);
        withTemplate.ShapeTemplate.Shape = qint16(shapeTemplate.Shape);
        const definition::ReportLayout layout = definition::ReadReportLayout(in.stream(), withTemplate);
        reportlayouts::LoadReport(report, layout, design, in.parameters().TwipsPerPixel);
    }
    in.object(nullptr, 0);
    in.int16(design.Form8.FieldToolBox, "Tool Box Field");
    in.int16(design.Form8.wMax, "Max");
}

} // namespace designer::designfile
