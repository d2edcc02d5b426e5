#pragma once

#include <QString>

#include <array>
#include <vector>

namespace designer {

struct MenuItem {
    QString Caption;
    bool Visible = true;

    bool operator==(const MenuItem &) const = default;
};

// The generated application's menus as the canvas shows them; "&" marks
// the access key. Each member is named as the application's menu item.
struct MockMenus {
    MockMenus();

    // File
    MenuItem Fmenu, Mlist, newin, expot, importmenu, newview, Printingit, Exitit;
    // One item per report; element 0 exists from the start.
    std::vector<MenuItem> PrintReport;
    // Edit
    MenuItem ops, Cuting, copying, copyadress, pasting, ReplaceMenu, Erasefile, DeleteRecord, Deletemarkrec;
    // Search: finden(1) is unused, finden(2) a separator.
    MenuItem Finding;
    std::array<MenuItem, 6> finden;
    MenuItem Statistics, IndexFeld;
    // View Document
    // The document menu; the design file carries its caption as the
    // generated application's PDF menu caption (`mtitle`(4)) too.
    MenuItem ViewDoc;
    std::array<MenuItem, 10> ViewDocName;
    // Help
    MenuItem helpit, Cal;
    std::array<MenuItem, 10> Opt;
    MenuItem infoo, Aboutit;

    bool operator==(const MockMenus &) const = default;
};

// Menu label numbers of the items the menu label editor renames.
enum MenuLabel : int {
    LabelOpen = 1,
    LabelCreate = 2,
    LabelPrint = 3,
    LabelExit = 4,
    LabelCopyAll = 5,
    LabelClearRecord = 6,
    LabelNewRecord = 7,
    LabelFind = 8,
    LabelSortAZ = 9,
    LabelCalculator = 10,
    LabelHelp = 11,
    LabelAbout = 12,
    LabelExport = 13,
    LabelCopy = 14,
    LabelPaste = 15,
    LabelCut = 16,
    LabelSortZA = 17,
    LabelOptionalProgram = 18,
    LabelNewView = 19,
    LabelImport = 20,
    LabelReport = 21,
    LabelDeleteRecord = 22,
    LabelReplace = 23,
    LabelSortOldNew = 24,
    LabelStatistics = 25,
    LabelIndex = 26,
    LabelFirstDocument = 27, // 27 + n is ViewDocName(n), n = 0 .. 9
    LabelLastDocument = 36,
};

// The item that a menu label number stands for; `index` picks the element
// of `Opt` (18) and `PrintReport` (21). Null for a number or index that
// names no item.
MenuItem *MenuLabelItem(MockMenus &menus, int target, int index);

// The menu label number of element i of `finden` (0, 3, 4, 5); 0 for the
// others.
int FindenLabel(int i);

} // namespace designer
