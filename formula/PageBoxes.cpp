/*
 * Forwards each box access to the record page, the definition's tables or the page state. Table
 * entries are read through At and dates are written through Put.
 */
#include "formula/PageBoxes.h"

#include "platform/MsgBox.h"
#include "platform/TableAccess.h"

namespace formula {

using platform::At;

PageBoxes::PageBoxes(const recordstore::AppTables &tables, recordstore::RecordPage &page,
                     recordstore::PageState &state)
    : m_tables(tables), m_page(page), m_state(state)
{
}

int PageBoxes::fieldType(int i) const
{
    return At(m_tables.FieldType, i);
}

int PageBoxes::comboType(int i) const
{
    return At(m_tables.ComboType, i);
}

QString PageBoxes::fieldScript(int i) const
{
    return At(m_tables.FieldScript, i);
}

bool PageBoxes::fieldScriptIs(int i, const QString &script) const
{
    // An index outside the script table counts as a box without a formula, so it matches only an
    // empty script.
    if (i < 0 || size_t(i) >= m_tables.FieldScript.size())
        return script.isEmpty();
    const QString &own = m_tables.FieldScript[size_t(i)];
    // A formula unchanged since it was copied still shares its text.
    return (own.constData() == script.constData() && own.size() == script.size()) || own == script;
}

int PageBoxes::fieldDayOffset(int i) const
{
    return At(m_tables.FieldDayOffset, i);
}

double PageBoxes::fieldDateValue(int i) const
{
    return At(m_state.FieldDateValue, i);
}

void PageBoxes::setFieldDateValue(int i, double serial)
{
    platform::Put(m_state.FieldDateValue, i, serial);
}

void PageBoxes::setCheckValue(int i, int value)
{
    // The destructor clears the flag even when setCheckValue throws. It sets 0, not the value the
    // flag held before.
    struct Guard {
        int &flag;
        explicit Guard(int &f) : flag(f) { flag = 1; }
        ~Guard() { flag = 0; }
    } guard(m_state.ValueLoadGuard);
    m_page.setCheckValue(i, value);
}

void PageBoxes::showMessage(const QString &text)
{
    platform::MsgBox(text, platform::vbOKOnly);
}

} // namespace formula
