/*
 * Runs the field formulas on a stored record's bytes rather than on the shown page. The
 * constructor seeds an in-memory page from the shown page. recompute then loads each layout item
 * from the record into that page, runs RunFieldFormulas and packs back only the items whose values
 * changed. The in-memory page and its date table persist between calls.
 */
#include "formula/StoredRecordFormulas.h"

#include "formula/FieldFormulas.h"
#include "platform/Codec.h"
#include "platform/FieldTypes.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"
#include "recordstore/AppTables.h"
#include "recordstore/FieldText.h"
#include "recordstore/RecordLayout.h"

namespace formula {

using platform::At;
using recordstore::LayoutItem;

StoredRecordFormulas::StoredRecordFormulas(const recordstore::AppTables &tables,
                                           const recordstore::RecordLayout &layout,
                                           const recordstore::RecordPage &shownPage,
                                           const recordstore::PageState &shownState, FormulaState &state)
    : T(tables), m_layout(layout), m_state(state), m_pageState(shownState)
{
    m_values.resize(T.FieldCount, T.ComboCount, T.MemoCount, T.CheckCount, T.PictureCount, T.LabelCount);
    // The date table is grown here so that recompute can index it by field number for every field.
    platform::GrowTo(m_pageState.FieldDateValue, T.FieldCount);
    for (int i = 1; i <= T.FieldCount; ++i) {
        m_values.setFieldText(i, shownPage.fieldText(i));
        // m_active stays false when no field has a formula, and recompute then leaves every record
        // untouched.
        if (!At(T.FieldScript, i).isEmpty())
            m_active = true;
    }
    for (int i = 0; i <= T.CheckCount; ++i)
        m_values.checks[size_t(i)].appearance = shownPage.checkAppearance(i);
}

void StoredRecordFormulas::recompute(QByteArray &record, int number)
{
    if (!m_active)
        return;
    // The record as the page would show it.
    for (const LayoutItem &item : m_layout.Items) {
        // Layout offsets count from 1. Fields that have no layout item are never reloaded, so they
        // keep the shown page's text or whatever earlier formulas wrote.
        const QByteArrayView bytes = QByteArrayView(record).sliced(item.offset - 1, item.width);
        const int i = item.index;
        switch (item.kind) {
        case LayoutItem::Field: {
            const int type = At(T.FieldType, i);
            double date = 0;
            QString text = recordstore::ShownFieldText(type, bytes, &date, T.ShowZeroValues != 0, T.DecimalSeparator);
            // Only date fields take the date read from the bytes; other fields keep their entry in
            // the date table.
            if (platform::IsDateType(type))
                m_pageState.FieldDateValue[size_t(i)] = date;
            m_values.fields[size_t(i)].text = std::move(text);
            break;
        }
        case LayoutItem::Combo: m_values.combos[size_t(i)].text = recordstore::TextFromItem(bytes); break;
        case LayoutItem::Memo: m_values.memos[size_t(i)].text = recordstore::TextFromItem(bytes); break;
        case LayoutItem::Check: m_values.checks[size_t(i)].value = static_cast<unsigned char>(bytes[0]); break;
        default: break;
        }
    }
    // These copies, taken before the formulas run, let the write-back skip every item that kept
    // its value.
    const recordstore::MemoryRecordPage before = m_values;
    const std::vector<double> datesBefore = m_pageState.FieldDateValue;
    RunFieldFormulas(T, m_values, m_pageState, m_state, number);

    // What the formulas changed goes back into the record, as a save packs it.
    for (const LayoutItem &item : m_layout.Items) {
        const int i = item.index;
        char *const out = record.data() + item.offset - 1;
        const auto putText = [&](const QString &text) {
            const QByteArray bytes = recordstore::ItemFromText(text, item.width);
            std::copy(bytes.cbegin(), bytes.cend(), out);
        };
        switch (item.kind) {
        case LayoutItem::Field: {
            const QString &text = m_values.fields[size_t(i)].text;
            const double date = m_pageState.FieldDateValue[size_t(i)];
            if (text == before.fields[size_t(i)].text && date == datesBefore[size_t(i)])
                break;
            const int type = At(T.FieldType, i);
            // Text fields are stored as their text fitted to the item's width; number and date
            // fields are packed by type.
            if (!platform::IsNumberType(type) && !platform::IsDateType(type)) {
                putText(text);
                break;
            }
            try {
                recordstore::PackFieldItem(type, text, date, out, item.width);
            } catch (const platform::RuntimeError &e) {
                // A type mismatch leaves the stored bytes as they were. Any other error ends
                // recompute, with the earlier items already rewritten.
                if (e.number() != platform::ErrTypeMismatch)
                    throw; // a text that is no number stays as stored, as a save would refuse it
            }
            break;
        }
        case LayoutItem::Combo:
            if (m_values.combos[size_t(i)].text != before.combos[size_t(i)].text)
                putText(m_values.combos[size_t(i)].text);
            break;
        case LayoutItem::Memo:
            if (m_values.memos[size_t(i)].text != before.memos[size_t(i)].text)
                putText(m_values.memos[size_t(i)].text);
            break;
        case LayoutItem::Check:
            if (m_values.checks[size_t(i)].value != before.checks[size_t(i)].value)
                *out = char(m_values.checks[size_t(i)].value & 0xFF);
            break;
        default: break;
        }
    }
}

} // namespace formula
