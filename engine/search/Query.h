#pragma once

#include <QString>

#include <array>
#include <vector>

namespace search {

// A stored record object a query may name: field, combo, check and memo
// boxes, in that kind order and each kind by ascending index.
struct QueryObject {
    enum Kind { Field, Combo, Check, Memo };
    Kind kind = Field;
    int index = 0;
    QString name;    // the object's name, lower-cased
    int type = 0;    // the field type of a field box; 0 for combo and memo boxes; 100 for a check box
    int offset = -1; // position of its value in the record from 0; -1 when not stored
    int width = 0;   // its stored characters
    QString tag;     // the name as the designer wrote it
};

constexpr int ColumnCount = 11;
using ColumnCodes = std::array<int, ColumnCount>;

// The code of a results column: n a field box, 2000 + n a combo box,
// 4000 + n a check box, 6000 + n a memo box.
int ColumnCode(const QueryObject &object);

enum CompareOp { OpBare = -1, OpEqual = 0, OpNotEqual = 1, OpLessEqual = 2, OpGreaterEqual = 3, OpLess = 4, OpGreater = 5 };

struct QueryCondition {
    int Type = 0;
    int Offset = 0;
    int Width = 0;
    int Op = OpBare;
    qint64 NumberValue = 0; // ten-thousandths
    QString TextValue;
    bool operator==(const QueryCondition &) const = default;
};

struct ReplaceAssignment {
    int Type = 0;
    int Offset = 0;
    int Width = 0;
    QString ValueText;
    bool operator==(const ReplaceAssignment &) const = default;
};

enum QueryKind { QuerySelect = 0, QuerySum = 1, QueryReplace = 2, QueryCount = 3 };

struct CompiledQuery {
    QueryKind kind = QuerySelect;
    ColumnCodes columns{};
    std::vector<QueryCondition> conditions;
    std::vector<ReplaceAssignment> assignments;
    QString sumTitle;
};

// Whether a search text is a query rather than a plain search.
bool IsQueryText(const QString &text);

// Compiles a query text (already trimmed, and lower-cased unless letter
// case is to match) against the record objects. presetColumns are the
// window's columns before a select changes them. Throws RuntimeError 6 when
// a value's number is beyond the range of a currency amount.
CompiledQuery ParseQuery(const QString &term, const std::vector<QueryObject> &objects, const ColumnCodes &presetColumns);

// The value of a condition as a currency count of ten-thousandths: a date
// and time for the date and time field types when the text reads as one,
// else the number the text begins with. Throws RuntimeError 6 out of range.
qint64 ConditionNumber(int type, const QString &value);

} // namespace search
