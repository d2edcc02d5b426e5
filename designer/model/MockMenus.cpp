/*
 * Builds the default mock menus that the canvas shows, and maps menu label numbers to the items
 * they rename. The constructor sets each item's caption and visibility. MenuLabelItem returns a
 * pointer into the MockMenus it is given, and the caller edits the item through it. A pointer to a
 * PrintReport item stops being valid once that vector is resized. FindenLabel maps elements of the
 * Search array back to their label numbers.
 */
#include "designer/model/MockMenus.h"

namespace designer {

namespace {

// A hidden item keeps its caption, so showing it later only needs the flag to change.
MenuItem Shown(const char *caption) { return MenuItem{QString::fromLatin1(caption), true}; }
MenuItem Hidden(const char *caption) { return MenuItem{QString::fromLatin1(caption), false}; }

} // namespace

// PrintReport starts with one visible item that has an empty caption. finden element 1 is a hidden
// empty item and element 2 is the "-" separator.
MockMenus::MockMenus()
    : Fmenu(Shown("&File")), Mlist(Shown("&Open..")), newin(Shown("Create...")), expot(Shown("Export...")),
      importmenu(Shown("Import...")), newview(Hidden("New View")), Printingit(Shown("&Print...")),
      Exitit(Shown("E&xit")), PrintReport{Shown("")}, ops(Shown("&Edit")), Cuting(Shown("Cut")),
      copying(Shown("Copy...")), copyadress(Shown("&Copy All...")), pasting(Shown("Paste")),
      ReplaceMenu(Shown("Replace...")), Erasefile(Shown("C&lear Record")), DeleteRecord(Hidden("&Delete Record")),
      Deletemarkrec(Shown("&New Record")), Finding(Shown("&Search")),
      finden{Shown("Find..."), Hidden(""), Shown("-"), Shown("Sort A-Z..."), Shown("Sort Z-A..."),
             Shown("Sort Old-New")},
      Statistics(Shown("Statistics")), IndexFeld(Shown("Index")), ViewDoc(Hidden("Document")), helpit(Shown("&Help")),
      Cal(Shown("Calculator")), infoo(Shown("Help")), Aboutit(Shown("&About"))
{
    // All ten ViewDocName items start with empty captions. Only element 0 is visible, because
    // visibility is set from the loop index.
    for (int i = 0; i < int(ViewDocName.size()); ++i)
        ViewDocName[std::size_t(i)] = MenuItem{QString(), i == 0};
    for (auto &item : Opt)
        item = Hidden("Optional Program");
}

MenuItem *MenuLabelItem(MockMenus &m, int target, int index)
{
    switch (target) {
    case LabelOpen: return &m.Mlist;
    case LabelCreate: return &m.newin;
    case LabelPrint: return &m.Printingit;
    case LabelExit: return &m.Exitit;
    case LabelCopyAll: return &m.copyadress;
    case LabelClearRecord: return &m.Erasefile;
    case LabelNewRecord: return &m.Deletemarkrec;
    case LabelFind: return &m.finden[0];
    case LabelSortAZ: return &m.finden[3];
    case LabelCalculator: return &m.Cal;
    case LabelHelp: return &m.infoo;
    case LabelAbout: return &m.Aboutit;
    case LabelExport: return &m.expot;
    case LabelCopy: return &m.copying;
    case LabelPaste: return &m.pasting;
    case LabelCut: return &m.Cuting;
    case LabelSortZA: return &m.finden[4];
    // The index is checked against the ten elements of Opt, so index 10 or -1 gives null.
    case LabelOptionalProgram:
        return index >= 0 && index < int(m.Opt.size()) ? &m.Opt[std::size_t(index)] : nullptr;
    case LabelNewView: return &m.newview;
    case LabelImport: return &m.importmenu;
    // PrintReport's bound is its current size, which grows as reports are added. With one item,
    // index 1 gives null.
    case LabelReport:
        return index >= 0 && index < int(m.PrintReport.size()) ? &m.PrintReport[std::size_t(index)] : nullptr;
    case LabelDeleteRecord: return &m.DeleteRecord;
    case LabelReplace: return &m.ReplaceMenu;
    case LabelSortOldNew: return &m.finden[5];
    case LabelStatistics: return &m.Statistics;
    case LabelIndex: return &m.IndexFeld;
    default:
        // Numbers 27 to 36 map to ViewDocName 0 to 9; for example, 30 gives element 3. Zero,
        // negative numbers and numbers above 36 fall through to null.
        if (target >= LabelFirstDocument && target <= LabelLastDocument)
            return &m.ViewDocName[std::size_t(target - LabelFirstDocument)];
        return nullptr;
    }
}

// Reverses the finden cases of MenuLabelItem. Elements 1 and 2 (the hidden empty item and the
// separator) get 0, which is no label number.
int FindenLabel(int i)
{
    switch (i) {
    case 0: return LabelFind;
    case 3: return LabelSortAZ;
    case 4: return LabelSortZA;
    case 5: return LabelSortOldNew;
    default: return 0;
    }
}

} // namespace designer
