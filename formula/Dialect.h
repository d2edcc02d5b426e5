#pragma once

#include <Qt>

namespace formula {

// The engine and the designer's test run share one formula engine; they
// differ only in letter case. The engine matches keywords, function letters,
// value functions and targets in any case and compares texts ignoring case;
// the designer's test run matches them exactly as written and compares texts
// by character code.
enum class Dialect {
    Engine,
    DesignerTestRun,
};

inline Qt::CaseSensitivity WordCase(Dialect dialect)
{
    return dialect == Dialect::Engine ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

} // namespace formula
