/*
 * Turns a record's stored field items into the texts the record page's boxes show, and turns those
 * texts back into items. Numbers, currency, whole numbers and dates are read from their
 * little-endian bytes and formatted by field type; texts are decoded with their trailing blanks
 * trimmed. FieldDisplayText does the formatting, and ShownFieldText wraps it for a record load: a
 * type mismatch becomes an empty box, and zeros can be hidden. NumberFromText, PackFieldItem and
 * ItemFromText go the other way, and FieldDefaultFor gives a new record's first box texts from the
 * current date and time.
 */
#include "recordstore/FieldText.h"

#include "recordstore/AppTables.h"
#include "recordstore/ValuePacking.h"

#include "platform/Codec.h"
#include "platform/DateSerial.h"
#include "platform/FieldTypes.h"
#include "platform/Format.h"
#include "platform/LocaleDateForms.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"

#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace recordstore {

namespace {

// The type number itself is used as the decimal count, so this holds only while the three currency
// type constants keep those values.
int CurrencyDecimals(int fieldType) { return fieldType; } // types 2 to 4 carry 2 to 4 decimals

} // namespace

double DateSerialFromItem(QByteArrayView item)
{
    // The date serial is held in the currency form, in units of 1/10,000, and is read back as a
    // double.
    const double serial = CurrencyFromBytes(item).toDouble();
    // A serial outside the calendar's range is reported as a type mismatch, which ShownFieldText
    // turns into an empty box.
    if (serial < platform::kMinDateSerial || serial > platform::kMaxDateSerial)
        throw platform::RuntimeError(platform::ErrTypeMismatch);
    return serial;
}

QByteArrayView TrimmedItem(QByteArrayView item)
{
    // Wide items are mostly padding: the trailing blanks are passed over
    // 32 bytes, then eight bytes at a time.
    const char *data = item.data();
    qsizetype end = item.size();
    constexpr std::uint64_t Blanks = 0x2020202020202020ULL;
    while (end >= 32) {
        std::uint64_t words[4];
        // memcpy reads the words without assuming the item is aligned. XOR with the blank pattern
        // leaves all four words zero only when all 32 bytes are blanks.
        std::memcpy(words, data + end - 32, sizeof words);
        if (((words[0] ^ Blanks) | (words[1] ^ Blanks) | (words[2] ^ Blanks) | (words[3] ^ Blanks)) != 0)
            break;
        end -= 32;
    }
    while (end >= 8) {
        std::uint64_t word;
        std::memcpy(&word, data + end - 8, sizeof word);
        if (word != Blanks)
            break;
        end -= 8;
    }
    // For a 40-byte item of 5 characters and 35 blanks, the 32-byte step brings end to 8. The
    // 8-byte step stops at the characters, and this loop brings end to 5.
    while (end > 0 && data[end - 1] == ' ')
        --end;
    return item.first(end);
}

QString TextFromItem(QByteArrayView item)
{
    return platform::FromCodePage(TrimmedItem(item));
}

QByteArray ItemFromText(const QString &text, int width)
{
    // The text is cut to width characters before it is encoded, then padded with blanks when the
    // bytes come out shorter than width.
    QByteArray bytes = platform::ToCodePage(QStringView(text).left(width));
    if (bytes.size() < width)
        bytes.resize(width, ' ');
    return bytes;
}

QString FieldDisplayText(int fieldType, QByteArrayView item, double *dateValue)
{
    switch (fieldType) {
    case TypeNumber:
        return platform::GeneralNumber(DoubleFromBytes(item));
    case TypeCurrency2:
    case TypeCurrency3:
    case TypeCurrency4:
        // Currency units carry four implied decimals and are shown with the type's own decimal
        // count, so 12345 units in a TypeCurrency2 field are 1.2345 shown to two decimals.
        return platform::FixedNumberOfUnits(CurrencyFromBytes(item).units, 4, CurrencyDecimals(fieldType));
    case TypeWholeNumber:
        return platform::FixedNumberOfUnits(LongFromBytes(item), 0, 0);
    case TypeGeneralDate:
    case TypeShortDate:
    case TypeMediumDate:
    case TypeLongDate: {
        const double serial = DateSerialFromItem(item);
        *dateValue = serial;
        // A zero serial stands for no date and shows as an empty box, though *dateValue still
        // receives it.
        if (serial == 0)
            return {};
        if (fieldType == TypeGeneralDate)
            return platform::GeneralDate(serial);
        if (fieldType == TypeShortDate) { // the commonest form, without looking up its name
            const QDateTime when = platform::FromDateSerial(serial);
            // A serial that gives no valid date-time also shows empty.
            return when.isValid() ? platform::ShortDateText(when.date()) : QString();
        }
        static const char *const named[] = {"Short Date", "Medium Date", "Long Date"};
        // Indexing from TypeShortDate relies on the three types being consecutive: TypeMediumDate
        // picks entry 1 and TypeLongDate entry 2.
        return platform::FormatDate(serial, QLatin1String(named[fieldType - TypeShortDate]));
    }
    default:
        return TextFromItem(item);
    }
}

bool IsZeroText(const QString &text, QChar decimalSeparator)
{
    // Checked first because it is the zero of whole-number and general-number fields.
    if (text == QLatin1String("0"))
        return true;
    const QString zero = QLatin1Char('0') + decimalSeparator;
    // With '.' as the separator this accepts 0.00, 0.000 and 0.0000, the zeros of the currency
    // types' two to four decimals.
    for (int decimals = 2; decimals <= 4; ++decimals)
        if (text.compare(zero + QString(decimals, QLatin1Char('0')), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

double NumberFromText(const QString &text)
{
    // Blank or whitespace-only text counts as zero rather than as a type mismatch.
    if (QStringView(text).trimmed().isEmpty())
        return 0;
    const std::optional<double> value = platform::ReadNumber(text);
    if (!value)
        throw platform::RuntimeError(platform::ErrTypeMismatch, text);
    return *value;
}

QString RecordNumberCaption(int number)
{
    // Numbers outside 0 to 99999999 go through QString::number, so 123456789 gives its last eight
    // digits, 23456789.
    if (number < 0 || number > 99999999) {
        const QString digits = QString::number(number);
        return digits.size() >= 8 ? digits.right(8) : QString(8 - digits.size(), u'0') + digits;
    }
    // Written in place: a caption is made for every record an import adds.
    QString caption(8, u'0');
    QChar *out = caption.data();
    // Digits are written from the right end, so 4021 gives 00004021 and 0 leaves all eight zeros.
    for (int k = 7; number > 0; --k, number /= 10)
        out[k] = QChar(u'0' + number % 10);
    return caption;
}

QString DateStampText(double serial, int style, const QString &current)
{
    static const char *const forms[] = {"dddd dd-mmm-yyyy", "dd-mmmm-yyyy", "dd-mm-yyyy", "mm-dd-yyyy", "yyyy-mm-dd"};
    if (style >= 0 && style <= 4)
        return platform::FormatDate(serial, QLatin1String(forms[style]));
    if (style == 5)
        return platform::GeneralDate(serial);
    // Any style other than 0 to 5 leaves the caption as it was.
    return current;
}

FieldDefault FieldDefaultFor(int fieldType, bool showZeroValues, int dayOffset, const QDateTime &now)
{
    FieldDefault d;
    // Today is now's date moved by dayOffset days. The date types add now's time of day to it,
    // while the date-part types format the day alone.
    const double today = platform::ToDateSerial(now.date().addDays(dayOffset));
    switch (fieldType) {
    case TypeNumber:
        // Number types always get a zero text, but setsText applies it only when zero values are
        // shown.
        d.setsText = showZeroValues;
        d.text = QStringLiteral("0");
        break;
    case TypeCurrency2:
    case TypeCurrency3:
    case TypeCurrency4:
        d.setsText = showZeroValues;
        d.text = platform::FixedNumber(0, CurrencyDecimals(fieldType));
        break;
    case TypeWholeNumber:
        d.setsText = showZeroValues;
        d.text = platform::FixedNumber(0, 0, false);
        break;
    case TypeGeneralDate:
    case TypeShortDate:
    case TypeMediumDate:
    case TypeLongDate: {
        static const char *const named[] = {"General Date", "Short Date", "Medium Date", "Long Date"};
        d.setsDate = true;
        d.dateValue = today + platform::ToTimeSerial(now.time());
        d.setsText = true;
        d.text = fieldType == TypeGeneralDate ? platform::GeneralDate(d.dateValue)
                                : platform::FormatDate(d.dateValue, QLatin1String(named[fieldType - TypeGeneralDate]));
        break;
    }
    case TypeShortTime:
        d.setsDate = d.setsText = true;
        // Time types take serial 0, midnight, as their text and leave dateValue at 0.
        // TypeMediumTime sets both flags with an empty text.
        d.text = platform::FormatDate(0, QStringLiteral("Short Time"));
        break;
    case TypeMediumTime:
        d.setsDate = d.setsText = true;
        break;
    case TypeLongTime:
        d.setsDate = d.setsText = true;
        d.text = platform::FormatDate(0, QStringLiteral("hh:nn:ss"));
        break;
    default:
        if (platform::IsDatePartType(fieldType)) {
            static const char *const parts[] = {"yy", "yyyy", "mm", "mmm", "mmmm", "dd", "ddd", "dddd", "w", "ww"};
            d.setsText = true;
            // Parts are indexed from TypeDatePartFirst, one entry for each of ten consecutive
            // types.
            d.text = platform::FormatDate(today, QLatin1String(parts[fieldType - TypeDatePartFirst]));
        }
        break;
    }
    return d;
}

// A number or date field's item, its stored bytes written at out; the
// bytes beyond the item's width are cut.
void PackFieldItem(int type, const QString &text, double dateValue, char *out, int width)
{
    char bytes[8];
    int size = 8;
    switch (type) {
    case TypeNumber: {
        // NumberFromText throws on a non-number before anything is written, so out is left as it
        // was.
        const double value = NumberFromText(text);
        quint64 raw;
        std::memcpy(&raw, &value, sizeof raw);
        qToLittleEndian<quint64>(raw, bytes);
        break;
    }
    case TypeCurrency2:
    case TypeCurrency3:
    case TypeCurrency4:
        qToLittleEndian<qint64>(Currency::FromDouble(NumberFromText(text)).units, bytes);
        break;
    case TypeWholeNumber:
        // Rounded half to even, so 2.5 stores 2 and 3.5 stores 4, then narrowed to a four-byte
        // item.
        qToLittleEndian<qint32>(platform::ToInt32(platform::RoundHalfEven(NumberFromText(text))), bytes);
        size = 4;
        break;
    default: // a date
        qToLittleEndian<qint64>(Currency::FromDouble(dateValue).units, bytes);
        break;
    }
    // Only width bytes are copied when width is smaller; being little-endian, these are the
    // low-order bytes.
    std::memcpy(out, bytes, size_t(std::min(size, width)));
}

QString ShownFieldText(int type, QByteArrayView item, double *dateValue, bool showZeroValues,
                       QChar decimalSeparator)
{
    QString text;
    *dateValue = 0;
    try {
        text = FieldDisplayText(type, item, dateValue);
    } catch (const platform::RuntimeError &e) {
        // Only type mismatches are absorbed; any other error reaches the caller.
        if (e.number() != platform::ErrTypeMismatch)
            throw;
    }
    // The leading '0' test is a cheap filter applied before IsZeroText builds its candidates.
    if (!showZeroValues && platform::IsNumberType(type) && text.startsWith(QLatin1Char('0')) &&
        IsZeroText(text, decimalSeparator))
        text.clear();
    return text;
}

} // namespace recordstore
