#pragma once

#include "formula/Decimal.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace formula {

struct PreparedFieldFormulas;

// A value of the language that may be empty, a text or an exact number:
// the script variables and the totals of the last summary query.
class ScriptValue {
public:
    ScriptValue() = default;
    static ScriptValue text(const QString &text);
    static ScriptValue number(const Decimal &number);

    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNumber() const { return m_kind == Kind::Number; }
    const Decimal &numberValue() const { return m_number; }

    // The value as formulas see it: a text as it is, a number in the "."
    // form whatever the locale, nothing for an empty value.
    QString formulaText() const;

    bool operator==(const ScriptValue &) const = default;

private:
    enum class Kind { Empty, Text, Number };
    Kind m_kind = Kind::Empty;
    QString m_text;
    Decimal m_number;
};

constexpr int ScriptVariableCount = 100; // V0 to V99

// The formula engine's own state, owned by the program and handed to every
// run: the value snapshot of the current formula run, the script variables,
// and the totals the search leaves for SumTotal$, SumAdv$ and CountTotal$.
struct FormulaState {
    std::vector<QString> FieldValues; // 0 to the field count, numeric form
    std::vector<QString> ComboValues; // 0 to the combo count
    std::vector<QString> CheckValues; // 0 to the check count; none without check boxes
    std::array<ScriptValue, ScriptVariableCount> ScriptVariables;
    // The field formulas as the last run prepared them (FieldFormulas.cpp),
    // prepared anew when the boxes' formulas or types change.
    std::shared_ptr<const PreparedFieldFormulas> PreparedFormulas;

    ScriptValue SumTotal;   // written by the search's "sum " and "count " queries
    ScriptValue SumAverage; // written by "sum "
    qint32 CountTotal = 0;  // written by "count "

    // The clock behind Date$ and DateVal$; the system's when not set.
    std::function<QDateTime()> Clock;
    // The moment a command that runs the formulas over many records began
    // (see HeldClock): its runs read it instead of the clock.
    QDateTime HeldNow;
    QDateTime now() const
    {
        if (HeldNow.isValid())
            return HeldNow;
        return Clock ? Clock() : QDateTime::currentDateTime();
    }
};

// For its life, the formulas' runs read the moment it was made: one
// reading of the clock (and of the time zone) for a whole command.
class HeldClock {
public:
    explicit HeldClock(FormulaState &state) : m_state(state), m_before(state.HeldNow)
    {
        if (!m_before.isValid())
            m_state.HeldNow = m_state.now();
    }
    ~HeldClock() { m_state.HeldNow = m_before; }
    HeldClock(const HeldClock &) = delete;
    HeldClock &operator=(const HeldClock &) = delete;

private:
    FormulaState &m_state;
    QDateTime m_before;
};

// What the built-in values ID and SDATE stand for.
struct RecordFacts {
    int CurrentRecord = 0;
    double CreationDate = 0; // the data set's creation date serial
};

} // namespace formula
