#pragma once

namespace platform {

// A field box's type (FieldTypeCode), as the definition stores it.
enum FieldTypeCode : int {
    TypeText = 0,
    TypeNumber = 1,
    TypeCurrency2 = 2, // currencies with 2 to 4 decimals
    TypeCurrency3 = 3,
    TypeCurrency4 = 4,
    TypeWholeNumber = 5,
    TypeGeneralDate = 6,
    TypeShortDate = 7,
    TypeMediumDate = 8,
    TypeLongDate = 9,
    TypeShortTime = 10,  // "00:00"
    TypeMediumTime = 11, // hours and minutes with AM/PM
    TypeLongTime = 12,   // "hh:nn:ss"
    TypeDatePartFirst = 13, // 13 to 22: one part of today's date
    TypeDatePartLast = 22,
};

// Numbers, currencies and whole numbers (1 to 5).
constexpr bool IsNumberType(int type) { return type >= TypeNumber && type <= TypeWholeNumber; }
constexpr bool IsCurrencyType(int type) { return type >= TypeCurrency2 && type <= TypeCurrency4; }

// The dates (6 to 9): stored in the record as a date serial, and the only
// fields with the calendar's drop-down button.
constexpr bool IsDateType(int type) { return type >= TypeGeneralDate && type <= TypeLongDate; }

// The dates and the medium time (6 to 9 and 11): typed and assigned values
// are read as a date and time and kept beside the text as its date value.
// The other times are read by position or evaluated as numbers.
constexpr bool IsDateOrMediumTimeType(int type) { return IsDateType(type) || type == TypeMediumTime; }

// The times (10 to 12), stored as their text.
constexpr bool IsTimeType(int type) { return type >= TypeShortTime && type <= TypeLongTime; }

constexpr bool IsDatePartType(int type) { return type >= TypeDatePartFirst && type <= TypeDatePartLast; }

} // namespace platform
