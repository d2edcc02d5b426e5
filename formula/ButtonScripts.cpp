/*
 * Runs one button-script line. The length check comes first, and a line that is too long fails
 * with a warning. IsQueryLine then judges the author's unsubstituted text, so values put in by
 * InsertV cannot turn a line into a query. A query goes back to the caller after substitution; any
 * other line runs here. A RuntimeError gives a Failed outcome rather than ending the script.
 */
#include "formula/ButtonScripts.h"

#include "formula/Evaluator.h"
#include "formula/Substitution.h"
#include "platform/RuntimeError.h"

namespace formula {

bool IsQueryLine(const QString &line)
{
    const QString lower = line.toLower();
    if (lower.startsWith(QLatin1String("sum ")) || lower.startsWith(QLatin1String("count ")))
        return true;
    // The " where " must begin at index 8 or later: "select x where y" counts (index 8), while
    // "select where y" does not.
    return (lower.startsWith(QLatin1String("replace ")) || lower.startsWith(QLatin1String("select "))) &&
           lower.indexOf(QLatin1String(" where ")) >= 8;
}

ButtonLineOutcome RunButtonScriptLine(const QString &line, FormulaContext &context, const RecordFacts &facts)
{
    try {
        CheckFormulaLength(line);
    } catch (const platform::RuntimeError &e) {
        qWarning("%s", qPrintable(e.detail()));
        return {ButtonLineOutcome::Failed, {}};
    }
    const bool query = IsQueryLine(line);
    const QString substituted = InsertV(line, context.boxes, context.state, facts, query);
    if (query)
        return {ButtonLineOutcome::Query, substituted};
    try {
        if (line.startsWith(QLatin1String("IF"))) {
            int mode = NumericMode;
            RunIfStatement(substituted, mode, context);
        } else {
            RunStatementLine(substituted, context);
        }
    } catch (const platform::RuntimeError &) {
        return {ButtonLineOutcome::Failed, {}};
    }
    return {};
}

} // namespace formula
