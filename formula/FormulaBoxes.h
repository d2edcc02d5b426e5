#pragma once

#include <QString>

namespace formula {

// The boxes a formula reads and writes, as the formula engine reaches them:
// the engine's record page (PageBoxes) or the designer's design surface.
// Field, combo and memo boxes are numbered from 1, check boxes from 0; a
// count is the highest number in use (-1 or 0 when there is none).
class FormulaBoxes {
public:
    virtual ~FormulaBoxes() = default;

    virtual int fieldCount() const = 0;
    virtual int comboCount() const = 0;
    virtual int memoCount() const = 0;
    virtual int checkCount() const = 0;

    virtual int fieldType(int i) const = 0;   // FieldTypeCode
    virtual int comboType(int i) const = 0;   // 0 text, 1 to 5 numbers
    virtual QString fieldScript(int i) const = 0;
    // Whether field i's formula is script; boxes that hold their formulas
    // compare them in place.
    virtual bool fieldScriptIs(int i, const QString &script) const { return fieldScript(i) == script; }
    virtual int fieldDayOffset(int i) const = 0;

    virtual QString fieldText(int i) const = 0;
    virtual void setFieldText(int i, const QString &text) = 0;
    // The date serial kept beside a date or time field's text.
    virtual double fieldDateValue(int i) const = 0;
    virtual void setFieldDateValue(int i, double serial) = 0;

    virtual QString comboText(int i) const = 0;
    virtual void setComboText(int i, const QString &text) = 0;

    virtual void setMemoText(int i, const QString &text) = 0;

    // Appearance: 0 or 1 a single check box, n from 2 a row of n - 1 circles.
    virtual int checkAppearance(int i) const = 0;
    virtual int checkValue(int i) const = 0;
    // Writing a value must not count as the user's click.
    virtual void setCheckValue(int i, int value) = 0;

    // A message box with an OK button and the program's title.
    virtual void showMessage(const QString &text) = 0;
};

} // namespace formula
