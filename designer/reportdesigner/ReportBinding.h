#pragma once

#include "designer/model/Design.h"
#include "designer/reportdesigner/ReportDesk.h"

#include <QString>

#include <optional>
#include <vector>

namespace designer::reportdesigner {

// What an entry of the object chooser or the relink list stands for.
enum class BindKind { FreeText, RecordId, Field, Combo, Memo, Check, Picture };

struct BindingEntry {
    BindKind Kind = BindKind::FreeText;
    int Number = 0;
    QString Text;

    bool operator==(const BindingEntry &) const = default;
};

// The entries of the object chooser (`Fieldnumber`): the free text, the
// Record-ID, the placed field boxes, every combo box, the placed memo
// boxes, every check box and every picture, each kind in ascending number.
std::vector<BindingEntry> ChooserEntries(const Design &design, const ReportTexts &texts);
// The entries of the relink list (`List1`): the same without the free
// text and the pictures.
std::vector<BindingEntry> RelinkEntries(const Design &design, const ReportTexts &texts);

// The window's values an addition reads.
struct AddContext {
    int Slot = 0;         // the slot slider's value
    int VScroll = -80;    // the vertical scroll bar's value
    int ScaleUnit = 3;
    TextMeasure Measure;  // fitted label heights and sizes
};

// What an addition did.
struct AddOutcome {
    int Label = -1;   // the label added, or -1
    int Picture = -1; // the placeholder added, or -1
    // For a placeholder: the size boxes' texts.
    QString WidthText, HeightText;
    // A free-text label's caption, for the caption editor.
    QString EditorText;
    // Set when the addition was refused.
    QString Refusal;
};

// A click on a chooser entry: adds one bound label or placeholder at left
// 10, top 115 - VScroll, and leaves ReportEditMode 1 or 3 (0 for nothing
// added). The caller has ended a running area selection first.
AddOutcome AddBoundObject(Report &report, const Design &design, ReportDesk &desk, const BindingEntry &entry,
                          const AddContext &context, const ReportTexts &texts);

// The slot slider's change: rebinds the selected label (mode 1) or
// placeholder (mode 3) to slot v. Gives the chooser's new text, if any.
std::optional<QString> RebindSlot(Report &report, const Design &design, const ReportDesk &desk, int v,
                                  const ReportTexts &texts);

// A click on a relink list entry: the selected label shows that object
// in its slot, with the caption "F7, 3" (or "x" for a check box).
void Relink(Report &report, const BindingEntry &entry);

// The caption letter of a bound kind; empty for the check box and the
// free text.
QString KindLetter(BindKind kind);

// The picture tables are full.
inline bool PicturesFull(const Report &report) { return report.ReportPictureCount > MaxReportPictureIndex; }

} // namespace designer::reportdesigner
