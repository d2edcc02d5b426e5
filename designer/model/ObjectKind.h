#pragma once

#include "platform/TableSizes.h"

namespace designer {

// The kind codes of design objects, as the selection and the clipboard
// carry them.
enum ObjectKind : int {
    KindNone = 0,
    KindField = 1,
    KindMemo = 2,
    KindCombo = 3,
    KindPicture = 4,
    KindCheck = 5,
    KindLabel = 6,
    KindLine = 7,
    KindSquare = 8,
    KindScript = 9,
    KindButton = 20,
    KindToolbarStrip = 21,
    KindArea = 99,
};

// Tool codes of the armed add tool (`CurrentTool`).
enum ToolCode : int {
    ToolLabel = 6,
    ToolField = 7,
    ToolMemo = 8,
    ToolPicture = 9,
    ToolCombo = 10,
    ToolCheck = 13,
    ToolSquare = 14,
    ToolLine = 15,
    ToolButton = 20,
    ToolScript = 27,
    ToolLineRefused = 99,
    ToolNone = 100,
};

// Fixed table sizes: the highest index each kind may use, and the pages.
using namespace platform::sizes;
// `PageTable` values besides the pages 0 to 4.
constexpr int AllPages = -1;
constexpr int NotPlaced = 5;
constexpr int DeletedPage = 95;

// Whether an object with this page entry stands on page p.
constexpr bool StandsOnPage(int pageEntry, int p) { return pageEntry == p || pageEntry == AllPages; }

// Whether element i of a kind is the kind's hidden template rather than an
// object: element 0 of field, memo and combo boxes, labels, lines and
// scripts. No command acts on a template, whatever is selected.
constexpr bool IsTemplateSlot(int kind, int i)
{
    return i == 0 && (kind == KindField || kind == KindMemo || kind == KindCombo || kind == KindLabel ||
                      kind == KindLine || kind == KindScript);
}

// The fixed label slots.
constexpr int HelpBarLabel = 1;
constexpr int ClockLabel = 2;
constexpr int DateLabel = 3;
constexpr int DateStampLabel = 4;
constexpr int RecordNumberLabel = 5;
constexpr int FirstUserLabel = 6;

// Memo slot 1 is the Document Box.
constexpr int DocumentBoxMemo = 1;

} // namespace designer
