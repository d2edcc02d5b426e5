/*
 * Reduces a record layout to a 32-bit fingerprint: the record length, then, for each item of
 * positive width in order, a one-letter code of its kind and form, its offset and its width. One
 * overload takes a NamedLayout's stored forms; the other takes a RecordLayout and looks up field
 * forms in the tables, so both agree on equal items.
 */
#include "recordstore/LayoutFingerprint.h"

#include "recordstore/AppTables.h"
#include "recordstore/LayoutConversion.h"
#include "recordstore/RecordLayout.h"

#include "platform/TableAccess.h"

namespace recordstore {

namespace {

// Each item's code in the digest. A code never changes: every data file
// written before would read as another design's.
char ItemCode(LayoutItem::Kind kind, ItemForm form)
{
    switch (kind) {
    case LayoutItem::Field:
        // Only a field's code depends on its form; every form not listed shares 'T'.
        switch (form) {
        case ItemForm::Double: return 'N';
        case ItemForm::Currency: return 'C';
        case ItemForm::Long: return 'W';
        case ItemForm::Date: return 'D';
        default: return 'T';
        }
    case LayoutItem::Combo: return 'O';
    case LayoutItem::Check: return 'K';
    case LayoutItem::Picture: return 'P';
    case LayoutItem::Memo: return 'M';
    case LayoutItem::DateStamp: return 'S';
    case LayoutItem::FlowArea: return 'F';
    }
    return '?';
}

// The 32-bit FNV-1a hash: start at its offset basis, then for each byte XOR it in and multiply by
// its prime.
class Digest {
public:
    void addByte(quint8 b)
    {
        m_hash ^= b;
        m_hash *= 16777619u;
    }
    void addNumber(qint32 n)
    {
        // Four bytes, lowest first, whatever the machine's byte order.
        for (int shift = 0; shift < 32; shift += 8)
            addByte(quint8(quint32(n) >> shift));
    }
    // An item of no width takes no bytes: no record tells it is there.
    void addItem(const LayoutItem &item, ItemForm form)
    {
        if (item.width <= 0)
            return;
        addByte(quint8(ItemCode(item.kind, form)));
        addNumber(item.offset);
        addNumber(item.width);
    }
    quint32 value() const { return m_hash; }

private:
    quint32 m_hash = 2166136261u;
};

} // namespace

quint32 LayoutFingerprint(const NamedLayout &layout)
{
    Digest d;
    d.addNumber(layout.RecordLength);
    for (const NamedItem &n : layout.Items)
        d.addItem(n.item, n.form);
    return d.value();
}

quint32 LayoutFingerprint(const RecordLayout &layout, const AppTables &tables)
{
    Digest d;
    d.addNumber(layout.RecordLength);
    for (const LayoutItem &item : layout.Items)
        d.addItem(item, item.kind == LayoutItem::Field ? FieldItemForm(platform::At(tables.FieldType, item.index))
                                                       : ItemForm::Text);
    return d.value();
}

} // namespace recordstore
