#include "engine/recordpage/FormState.h"

namespace engine {

void KindTables::sizeTo(int highest)
{
    const size_t n = size_t(highest < 0 ? 0 : highest + 1);
    PrintTable.assign(n, 0);
    NoSearchTable.assign(n, 0);
    ChartTable.assign(n, 0);
    FrameOnTable.assign(n, 0);
    BackColorTable.assign(n, 0);
    HelpTextTable.assign(n, QString());
}

} // namespace engine
