#pragma once

#include "formula/FormulaBoxes.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"

namespace formula {

// The engine's record page as the formula engine sees it: the definition's
// tables, the page's boxes and the tables kept beside them. Check-box
// values are written with ValueLoadGuard set, so the page's click handler
// neither locks the record nor runs the formulas again.
class PageBoxes : public FormulaBoxes {
public:
    PageBoxes(const recordstore::AppTables &tables, recordstore::RecordPage &page, recordstore::PageState &state);

    int fieldCount() const override { return m_tables.FieldCount; }
    int comboCount() const override { return m_tables.ComboCount; }
    int memoCount() const override { return m_tables.MemoCount; }
    int checkCount() const override { return m_tables.CheckCount; }

    int fieldType(int i) const override;
    int comboType(int i) const override;
    QString fieldScript(int i) const override;
    bool fieldScriptIs(int i, const QString &script) const override;
    int fieldDayOffset(int i) const override;

    QString fieldText(int i) const override { return m_page.fieldText(i); }
    void setFieldText(int i, const QString &text) override { m_page.setFieldText(i, text); }
    double fieldDateValue(int i) const override;
    void setFieldDateValue(int i, double serial) override;

    QString comboText(int i) const override { return m_page.comboText(i); }
    void setComboText(int i, const QString &text) override { m_page.setComboText(i, text); }

    void setMemoText(int i, const QString &text) override { m_page.setMemoText(i, text); }

    int checkAppearance(int i) const override { return m_page.checkAppearance(i); }
    int checkValue(int i) const override { return m_page.checkValue(i); }
    void setCheckValue(int i, int value) override;

    void showMessage(const QString &text) override;

private:
    const recordstore::AppTables &m_tables;
    recordstore::RecordPage &m_page;
    recordstore::PageState &m_state;
};

} // namespace formula
