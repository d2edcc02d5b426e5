#pragma once

#include "designer/model/Design.h"
#include "designer/reportdesigner/ReportDesk.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace designer::reportdesigner {

// The most rows a list report has: the slot slider's range.
constexpr int MaxListRows = 200;

// "Assemble": the report page becomes a copy of what the design page shows
// (its visible squares, lines, pictures, labels 4 and up, field, combo,
// memo and check boxes), each box a label bound to it in slot 1. Gives the
// number of pictures left out beyond the report's 201.
int Assemble(Report &report, const Design &design, ReportDesk &desk);

// The codes the column chooser's lists offer: empty, "R0", "F1" .. the
// field count, "C1" .. the combo count, "K0" .. the check-box count.
QStringList ColumnCodes(const Design &design);

// The chosen lists' codes in list order, without the empty ones; a list
// of one empty code when none is chosen.
std::vector<QString> ChosenColumns(const QStringList &listTexts);

// The list report's font, from the window's font name and size boxes, and
// the row height measured in it.
struct ListFont {
    QString Name;
    float Size = 9;
    double RowHeight = 15;
};

// `Ccolums`: the page becomes a grid of bound labels, one column per code
// of ListColumns and one row per record slot, 20 pixels from every edge.
// Nothing happens when no column is chosen. Gives whether it built.
bool AssembleList(Report &report, const Design &design, const std::vector<QString> &columns, const ListFont &font);

// The row height a list report takes in a font: the height of "H".
double ListRowHeight(const FontSetting &font, const TextMeasure &measure);

} // namespace designer::reportdesigner
