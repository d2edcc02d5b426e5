#include "formula/PageBoxes.h"

#include "platform/MsgBox.h"

namespace formula {

namespace {
template <typename T> T entry(const std::vector<T> &table, int i)
{
    return i >= 0 && size_t(i) < table.size() ? table[size_t(i)] : T();
}
} // namespace

PageBoxes::PageBoxes(const recordstore::AppTables &tables, recordstore::RecordPage &page,
                     recordstore::PageState &state)
    : m_tables(tables), m_page(page), m_state(state)
{
}

int PageBoxes::fieldType(int i) const
{
    return entry(m_tables.FieldType, i);
}

int PageBoxes::comboType(int i) const
{
    return entry(m_tables.ComboType, i);
}

QString PageBoxes::fieldScript(int i) const
{
    return entry(m_tables.FieldScript, i);
}

int PageBoxes::fieldDayOffset(int i) const
{
    return entry(m_tables.FieldDayOffset, i);
}

double PageBoxes::fieldDateValue(int i) const
{
    return entry(m_state.FieldDateValue, i);
}

void PageBoxes::setFieldDateValue(int i, double serial)
{
    if (i < 0)
        return;
    if (size_t(i) >= m_state.FieldDateValue.size())
        m_state.FieldDateValue.resize(size_t(i) + 1);
    m_state.FieldDateValue[size_t(i)] = serial;
}

void PageBoxes::setCheckValue(int i, int value)
{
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
