/*
 * Grows or shrinks all six of a kind's tables, the four flag tables, colours and help texts, to
 * one highest index.
 */
#include "engine/recordpage/FormState.h"

#include "platform/TableAccess.h"

namespace engine {

void KindTables::sizeTo(int highest)
{
    for (std::vector<int> *table : {&PrintTable, &NoSearchTable, &ChartTable, &FrameOnTable})
        platform::SizeTable(*table, highest);
    platform::SizeTable(BackColorTable, highest);
    platform::SizeTable(HelpTextTable, highest);
}

} // namespace engine
