// Whether a stored record holds anything a user entered, or only what a
// new record is given.

#include "recordstore/RecordStore.h"

#include "recordstore/AppTables.h"
#include "recordstore/FieldText.h"
#include "recordstore/FlowPageArea.h"
#include "recordstore/RecordLayout.h"
#include "recordstore/Scramble.h"
#include "recordstore/ValuePacking.h"

#include "platform/DateSerial.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"

#include <cmath>
#include <optional>

namespace recordstore {

using platform::At;

namespace {

// Dates are stored to 1/10,000 of a day; a default date and the date stamp
// made at the same moment may each have been rounded.
constexpr double SameMoment = 2.5e-4;

// The moment a new record was made at, as far as the record tells it: its
// date stamp, or else its first date field that holds a default date (less
// that field's day offset).
std::optional<double> MomentMade(const AppTables &T, const RecordLayout &layout, QByteArrayView record)
{
    for (const LayoutItem &item : layout.Items)
        if (item.kind == LayoutItem::DateStamp)
            return DateSerialFromItem(record.sliced(item.offset - 1, item.width));
    for (const LayoutItem &item : layout.Items) {
        const int i = item.index;
        if (item.kind != LayoutItem::Field || !platform::IsDateType(At(T.FieldType, i)) ||
            !At(T.FieldScript, i).isEmpty() || At(T.NoDefaultDate, i) == 1)
            continue;
        const double value = DateSerialFromItem(record.sliced(item.offset - 1, item.width));
        if (value != 0)
            return value - At(T.FieldDayOffset, i);
    }
    return std::nullopt;
}

// Whether field box i's item holds only what a new record made at moment
// gives it, or nothing at all.
bool FieldUntouched(const AppTables &T, int i, QByteArrayView item, std::optional<double> moment)
{
    const int type = At(T.FieldType, i);
    switch (type) {
    case TypeNumber: return DoubleFromBytes(item) == 0;
    case TypeCurrency2:
    case TypeCurrency3:
    case TypeCurrency4: return CurrencyFromBytes(item).units == 0;
    case TypeWholeNumber: return LongFromBytes(item) == 0;
    default: break;
    }
    const int offset = At(T.FieldDayOffset, i);
    if (platform::IsDateType(type)) {
        const double value = DateSerialFromItem(item);
        if (value == 0)
            return true;
        return At(T.NoDefaultDate, i) != 1 && moment && std::abs(value - (*moment + offset)) <= SameMoment;
    }
    const QString text = TextFromItem(item);
    if (text.isEmpty())
        return true;
    if (platform::IsTimeType(type))
        return text == FieldDefaultFor(type, false, 0, QDateTime(platform::SerialEpoch(), QTime(0, 0))).text;
    if (platform::IsDatePartType(type) && moment) {
        const QDateTime made = platform::FromDateSerial(*moment);
        return made.isValid() && text == FieldDefaultFor(type, false, offset, made).text;
    }
    return false;
}

} // namespace

// What a new record is given (zero numbers, blank texts, the check boxes'
// defaults, the dates of the moment it was made) counts as nothing
// entered; so does a value a field formula computes, and the date stamp. A
// record that cannot be read, or that another copy holds, counts as
// holding an entry.
bool RecordStore::RecordHoldsNoEntry(int number)
{
    QByteArray record;
    try {
        record = m_files.ReadRecord(number);
    } catch (const platform::RuntimeError &) {
        return false;
    }
    if (record.size() != S.RecordLength())
        return false;
    if (T.ScrambleOn == 1)
        UnscrambleText(record);
    try {
        const std::optional<double> moment = MomentMade(T, S.Layout, record);
        for (const LayoutItem &item : S.Layout.Items) {
            const int i = item.index;
            const QByteArrayView bytes = QByteArrayView(record).sliced(item.offset - 1, item.width);
            bool untouched = true;
            switch (item.kind) {
            case LayoutItem::Field:
                untouched = !At(T.FieldScript, i).isEmpty() || FieldUntouched(T, i, bytes, moment);
                break;
            case LayoutItem::Combo:
            case LayoutItem::Picture:
            case LayoutItem::Memo: untouched = TrimmedItem(bytes).isEmpty(); break;
            case LayoutItem::Check: untouched = static_cast<unsigned char>(bytes[0]) == At(T.CheckDefault, i); break;
            case LayoutItem::DateStamp: break;
            case LayoutItem::FlowArea: {
                const FlowPageArea area = ReadFlowPageArea(record, item.offset);
                untouched = area.labels.empty() && area.pictures.empty();
                break;
            }
            }
            if (!untouched)
                return false;
        }
    } catch (const platform::RuntimeError &) {
        return false; // an item that holds no value of its kind
    }
    return true;
}

} // namespace recordstore
