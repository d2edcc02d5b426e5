/*
 * Runs one loop over each of nine kind tables, each with a setter for the enabled flag that kind
 * uses.
 */
#include "designer/propertybar/AreaSelection.h"

#include <algorithm>

namespace designer {

namespace {

template <typename T, typename Set>
void EachObject(KindTable<T> &table, Set set)
{
    // Indexes run from 0, the template slot, up to the lower of the count and the highest index. A
    // count larger than the table therefore can't read past it.
    const int last = std::min(table.ObjectCount, table.HighestIndex());
    for (int i = 0; i <= last; ++i)
        set(table[i]);
}

} // namespace

void EnableDesignObjects(Design &d, bool enabled)
{
    EachObject(d.nameing, [&](FieldBox &o) { o.Enabled = enabled; });
    EachObject(d.notes, [&](MemoBox &o) { o.Enabled = enabled; });
    EachObject(d.cbedit, [&](ComboBox &o) { o.Enabled2 = enabled; });
    EachObject(d.Pixbox, [&](Picture &o) { o.Enabled = enabled; });
    EachObject(d.Title, [&](Label &o) { o.Enabled = enabled; });
    EachObject(d.BOXes, [&](Square &o) { o.HandleEnabled = enabled; });
    EachObject(d.Checkbox, [&](CheckBox &o) { o.Enabled = enabled; });
    EachObject(d.Command1, [&](Button &o) { o.Enabled = enabled; });
    EachObject(d.DivBox, [&](Script &o) { o.Enabled = enabled; });
}

} // namespace designer
