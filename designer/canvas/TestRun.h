#pragma once

#include "designer/model/Design.h"
#include "formula/FormulaBoxes.h"
#include "formula/FormulaState.h"

namespace designer {

// The design's field, combo, memo and check boxes as the formula engine
// reaches them: every page's objects, their texts and values as the canvas
// shows them. A design keeps no memo text, so a memo assignment changes
// nothing; the designer shows no message boxes.
class DesignBoxes : public formula::FormulaBoxes {
public:
    explicit DesignBoxes(Design &design) : m_design(design) {}

    int fieldCount() const override;
    int comboCount() const override;
    int memoCount() const override;
    int checkCount() const override;
    int fieldType(int i) const override;
    int comboType(int i) const override;
    QString fieldScript(int i) const override;
    int fieldDayOffset(int i) const override;
    QString fieldText(int i) const override;
    void setFieldText(int i, const QString &text) override;
    double fieldDateValue(int i) const override;
    void setFieldDateValue(int i, double serial) override;
    QString comboText(int i) const override;
    void setComboText(int i, const QString &text) override;
    void setMemoText(int, const QString &) override {}
    int checkAppearance(int i) const override;
    int checkValue(int i) const override;
    void setCheckValue(int i, int value) override;
    void showMessage(const QString &) override {}

private:
    Design &m_design;
};

// The design-time test run: every field box's formula, in field order, run
// against what the boxes show now, the results written back into the
// boxes. Number, currency, date and time fields (types 1 to 11) compute;
// text and date-part fields (0, 12 to 22) put the boxes' texts in. "ID:"
// counts as 0 in number formulas; a check box whose value is 1 counts as
// -1, any other as 0. Nothing fails out of the run and the design is not
// marked changed.
void TestRunFormulas(Design &design, formula::FormulaState &state);

} // namespace designer
