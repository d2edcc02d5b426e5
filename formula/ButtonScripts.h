#pragma once

#include "formula/Statements.h"

#include <QString>

namespace formula {

// A button-script line that is a query of the search: it starts with
// "sum " or "count ", or with "replace " or "select " and holds " where "
// after its 8th character (letter case aside).
bool IsQueryLine(const QString &line);

struct ButtonLineOutcome {
    enum Kind {
        Ran,    // the line's statements ran
        Failed, // a statement failed; the script goes on, and reports "Error" at its end
        Query,  // a query for the search: run `query` in a new results window
    };
    Kind kind = Ran;
    QString query;
};

// One line of a button script: its kind is taken from the author's text,
// then its values are put in (InsertV) and it runs in numeric mode, as an
// IF line when it starts with "IF" in capitals, else as statements.
ButtonLineOutcome RunButtonScriptLine(const QString &line, FormulaContext &context, const RecordFacts &facts);

} // namespace formula
