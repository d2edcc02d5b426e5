#pragma once

#include "engine/search/Query.h"
#include "formula/Decimal.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace search {

// Whether a condition compares its item's text with a pattern: "=" on a
// text item.
bool ComparesTextPattern(const QueryCondition &c);

// Whether a condition holds for a record (its bytes as stored, unscrambled).
bool ConditionHolds(const QueryCondition &c, QByteArrayView record, bool caseMatching);

// Whether a record meets every condition of a select or replace.
bool RecordMeets(const std::vector<QueryCondition> &conditions, QByteArrayView record, bool caseMatching);

// A condition's record value as a number, as sum and count add it.
formula::Decimal ConditionNumberValue(const QueryCondition &c, QByteArrayView record);

// Sum and count over records, fed one record at a time.
class Summary {
public:
    explicit Summary(const CompiledQuery &query, bool caseMatching) : m_query(query), m_caseMatching(caseMatching) {}
    void add(QByteArrayView record);
    int count() const { return m_count; }
    const formula::Decimal &total() const { return m_total; }
    // Sum: total / count; with nothing counted a division by zero
    // (RuntimeError 11).
    formula::Decimal average() const;

private:
    const CompiledQuery &m_query;
    bool m_caseMatching;
    int m_count = 0;
    formula::Decimal m_total;
};

// "Total: 6          Average: 2" (the average only for a positive total).
QString SumMessage(const formula::Decimal &total, const formula::Decimal &average, QChar decimalSeparator);
// "2 Total".
QString CountMessage(int count);
// "12 Replacements", and how many records another user holds were left
// as they were.
// unheld: the replacement holds characters the data set stores as "?".
QString ReplaceMessage(int count, int held = 0, bool unheld = false);
// Why a replace wrote nothing: the user's read-only login or a data set
// that may not be written.
QString ReplaceRefusedMessage(bool readOnlyUser);

// The characters an assignment writes, exactly Width of them; nothing when
// the value does not convert to the field's type.
std::optional<QByteArray> AssignmentBytes(const ReplaceAssignment &a);
// Whether a text the assignment writes holds characters stored as "?".
bool StoresUnheld(const ReplaceAssignment &a);

} // namespace search
