/*
 * Turns a field type code into what the field dialog shows and stores. Each code from 0 to 22
 * indexes one TypeRow, which sets the field's length, how its default text is rebuilt and which
 * day controls apply. ApplyFieldType reads that row and rewrites a FieldBox, and DayControlsFor
 * reads it for the dialog's controls. The two readers turn typed text into a whole 16-bit number,
 * or keep the old value.
 */
#include "designer/dialogs/FieldTypeChange.h"

#include "platform/FieldTypes.h"
#include "platform/Format.h"
#include "platform/Rounding.h"

#include <array>
#include <cmath>
#include <limits>

namespace designer::dialogs {

namespace {

// What a type change does to the field box's text.
enum class NewText {
    Unchanged,
    PlainNumber,   // the number read, 0 for an empty text
    Decimals,      // when not empty: the number read with Decimals places
    Fixed,         // the fixed text
    DateFromToday, // now plus the day offset in the format
};

// One type's effect on a field. MaxLength becomes the field's length, and Text with Format chooses
// the default text. DaysEnabled and NoDateShown feed DayControlsFor, and NoDateKept decides
// whether ApplyFieldType leaves NoDefaultDate alone.
struct TypeRow {
    int MaxLength;
    NewText Text;
    const char *Format; // date format, or the fixed text
    int Decimals;
    bool DaysEnabled;
    bool NoDateShown;
    bool NoDateKept;
};

// One row per type code.
constexpr std::array<TypeRow, FieldTypeEntryCount> TypeRows{{
    {30, NewText::Unchanged, "", 0, false, false, false},
    {10, NewText::PlainNumber, "", 0, false, false, false},
    {12, NewText::Decimals, "", 2, false, false, false},
    {12, NewText::Decimals, "", 3, false, false, false},
    {12, NewText::Decimals, "", 4, false, false, false},
    {10, NewText::Decimals, "", 0, false, false, true},
    {30, NewText::DateFromToday, "General Date", 0, true, true, true},
    {10, NewText::DateFromToday, "Short Date", 0, true, true, true},
    {11, NewText::DateFromToday, "Medium Date", 0, true, true, true},
    {30, NewText::DateFromToday, "Long Date", 0, true, true, true},
    {5, NewText::Fixed, "00:00", 0, false, false, false},
    {8, NewText::DateFromToday, "Medium Time", 0, false, false, false},
    {8, NewText::Fixed, "00:00:00", 0, false, false, false},
    {2, NewText::DateFromToday, "yy", 0, true, false, false},
    {4, NewText::DateFromToday, "yyyy", 0, true, false, false},
    {2, NewText::DateFromToday, "mm", 0, true, false, false},
    {3, NewText::DateFromToday, "mmm", 0, true, false, false},
    {9, NewText::DateFromToday, "mmmm", 0, true, false, false},
    {2, NewText::DateFromToday, "dd", 0, true, false, false},
    {3, NewText::DateFromToday, "ddd", 0, true, false, true},
    {9, NewText::DateFromToday, "dddd", 0, true, false, true},
    {2, NewText::DateFromToday, "w", 0, true, false, true},
    {2, NewText::DateFromToday, "ww", 0, true, false, true},
}};

// Guards every table lookup: a negative code, or one of FieldTypeEntryCount or more, reads no row.
bool IsTypeCode(int type) { return type >= 0 && type < FieldTypeEntryCount; }

// Builds the new text from the field's text before the change. A date row adds the field's day
// offset to now, so an offset of 7 gives the date a week ahead in the row's format.
QString TextForType(const TypeRow &row, const FieldBox &field, double now)
{
    switch (row.Text) {
    case NewText::Unchanged: return field.Text;
    case NewText::PlainNumber: return platform::GeneralNumber(platform::Val(field.Text));
    case NewText::Decimals:
        // An empty text stays empty rather than becoming a zero with places.
        if (field.Text.isEmpty())
            return field.Text;
        return platform::FixedNumber(platform::Val(field.Text), row.Decimals);
    case NewText::Fixed: return QString::fromLatin1(row.Format);
    case NewText::DateFromToday:
        return platform::FormatDate(now + field.FieldDayOffset, QString::fromLatin1(row.Format));
    }
    return field.Text;
}

// A whole 16-bit number from a value read, or previous when it lies
// outside.
int WholeInt16(double value, int previous)
{
    // NaN and the infinities have no whole value, so they keep the previous one.
    if (!std::isfinite(value))
        return previous;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
    const double whole = platform::RoundHalfEven(value);
    // The range is checked after rounding, so 32767.4 is kept as 32767, while 32767.6 rounds to
    // 32768 and keeps the previous value.
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        return previous;
    return int(whole);
}

} // namespace

QString FieldTypeEntry(int type, const std::function<QString(int)> &langText)
{
    static const char *currencyPlaces[] = {" 0.00", " 0.000", " 0.0000"};
    if (type == 0 || type == 1)
        return langText(243 + type);
    if (type >= 2 && type <= 4)
        return langText(245) + QLatin1String(currencyPlaces[type - 2]);
    if (IsTypeCode(type))
        return langText(241 + type);
    return {};
}

DayControls DayControlsFor(int type)
{
    // An unknown code gives both controls off.
    if (!IsTypeCode(type))
        return {};
    const TypeRow &row = TypeRows[std::size_t(type)];
    return {row.DaysEnabled, row.NoDateShown};
}

bool ApplyFieldType(FieldBox &field, int type, double now)
{
    // Returning before any write leaves the field untouched when the same type is picked again.
    if (!IsTypeCode(type) || type == field.FieldType)
        return false;
    const TypeRow &row = TypeRows[std::size_t(type)];
    field.FieldType = type;
    field.MaxLength = row.MaxLength;
    // TextForType reads only the old Text and the day offset, so writing FieldType and MaxLength
    // first does not alter the new text.
    field.Text = TextForType(row, field, now);
    // Rows with NoDateKept leave the tick as it was; every other type clears it.
    if (!row.NoDateKept)
        field.NoDefaultDate = 0;
    return true;
}

int ReadDayOffset(const QString &text, int previous)
{
    return WholeInt16(platform::Val(text), previous);
}

int ReadEmailNameField(const QString &text, int previous)
{
    QString rest = text;
    // "F12" reads as 12 and "1F5" as 15. A lower-case "f" stays in the text.
    rest.remove(QLatin1Char('F'));
    return WholeInt16(platform::Val(rest), previous);
}

} // namespace designer::dialogs
