#pragma once

#include "designer/model/Design.h"
#include "designer/model/ReportModel.h"

#include "definition/ReportLayout.h"

namespace designer::reportlayouts {

// `SaveReport`: the report's block as it is stored: the visible objects
// only, in element order, labels in ascending record slot, the page and
// the objects in twips. The report itself is not changed.
definition::ReportLayout SaveReport(const Report &report, double twipsPerPixel);

// `LoadReport`: fills a report made fresh (element 0 of each array only,
// counts 0) from a block in the current layout: its objects, counts and
// binding tables, with the tooltips that name each binding. A bound label
// whose design object is gone shows "Error"; a picture whose design
// picture is gone shows none.
void LoadReport(Report &report, const definition::ReportLayout &layout, const Design &design,
                double twipsPerPixel);

// The order in which the labels are written: element numbers, ascending
// by their record slot (equal labelSlots in the order the exchange leaves them).
std::vector<int> LabelWritingOrder(const std::vector<int> &labelSlots);

} // namespace designer::reportlayouts
