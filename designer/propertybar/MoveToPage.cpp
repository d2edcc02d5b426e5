#include "designer/propertybar/MoveToPage.h"

namespace designer {

BarChange MoveToPage(Design &d, const DesignerState &state, int page, bool areaRuns)
{
    BarChange change;
    if (page < 0 || page >= PageCount)
        return change;
    // Without its frame an area selection has nothing to move yet.
    if (state.SelectedKind == KindArea && !areaRuns)
        return change;
    for (const BarTarget &t : BarTargets(d, state, EveryObjectKind, EveryObjectKind))
        if (TableEntries *tables = d.Tables(t.Kind, t.Index))
            change.Set(tables->Page, page);
    return change;
}

} // namespace designer
