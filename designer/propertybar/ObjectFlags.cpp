/*
 * Writes the property bar's flag buttons and its all-pages button into the flag tables of the
 * selected objects. FlagTargets picks the kinds each button applies to, FlagEntry picks the entry
 * that button owns, and each write goes through BarChange::Set on the TableEntries the design
 * returns for that target.
 */
#include "designer/propertybar/ObjectFlags.h"

namespace designer {

namespace {

constexpr std::initializer_list<int> Boxes{KindField, KindMemo, KindCombo, KindCheck};
constexpr std::initializer_list<int> Chartable{KindField, KindCombo, KindCheck};
constexpr std::initializer_list<int> Printable{KindField,   KindMemo,  KindCombo, KindPicture,
                                               KindCheck,   KindLabel, KindLine,  KindSquare};

std::vector<BarTarget> FlagTargets(const Design &d, const DesignerState &state, FlagButton button)
{
    switch (button) {
    case FlagButton::LockEnabled:
    // LockEnabled and NOsearch cover the same four input kinds; NoChart leaves memos out, and
    // Printon adds pictures, labels, lines and squares.
    case FlagButton::NOsearch: return BarTargets(d, state, Boxes, Boxes);
    case FlagButton::NoChart: return BarTargets(d, state, Chartable, Chartable);
    case FlagButton::Printon: return BarTargets(d, state, Printable, Printable);
    }
    return {};
}

int &FlagEntry(TableEntries &t, FlagButton button)
{
    switch (button) {
    case FlagButton::LockEnabled: return t.Lock;
    case FlagButton::NOsearch: return t.NoSearch;
    case FlagButton::NoChart: return t.Chart;
    case FlagButton::Printon: return t.Print;
    }
    // Reached only for a value outside the four named buttons, each of which returns above.
    return t.Print;
}

} // namespace

BarChange SetObjectFlag(Design &d, const DesignerState &state, FlagButton button, int pressed)
{
    BarChange change;
    for (const BarTarget &t : FlagTargets(d, state, button))
        if (TableEntries *tables = d.Tables(t.Kind, t.Index))
            change.Set(FlagEntry(*tables, button), pressed != 0 ? 1 : 0);
    return change;
}

BarChange ToggleAllPages(Design &d, const DesignerState &state)
{
    BarChange change;
    // Nothing is redrawn: an object on the page on view shows in both states.
    for (const BarTarget &t : BarTargets(d, state, EveryObjectKind, EveryObjectKind))
        if (TableEntries *tables = d.Tables(t.Kind, t.Index))
            change.Set(tables->Page, tables->Page < 0 ? state.CurrentPage : AllPages);
    return change;
}

} // namespace designer
