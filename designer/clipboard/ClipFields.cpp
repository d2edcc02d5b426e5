/*
 * Converts single fields of a clip record in both directions. RecordWriter builds a line from the
 * kind word and typed values, and RecordFields turns each field of a split line back into a typed
 * value. A reader gets nothing back when the index is out of range, the text does not parse, or
 * the value is outside the field's range. Every numeric reader goes through number(), so all of
 * them refuse non-finite input the same way. DateTimeText writes one of three ISO forms, and
 * dateTime tries those forms before the regional reading.
 */
#include "designer/clipboard/ClipFields.h"

#include "platform/DateReading.h"
#include "platform/DateSerial.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"

#include <cmath>

namespace designer::clipboard::detail {

namespace {

// Places and sizes beyond this many pixels are no place on a page; a field
// holding one is refused like any field that does not convert.
constexpr double MaxPlace = 100000;
// The largest font size a control takes, in points.
constexpr double MaxFontSize = 2048;

} // namespace

RecordWriter::RecordWriter(const char *kindWord)
{
    // The kind word is field 0, so a kind's first value is read at index 1.
    m_fields << QString::fromLatin1(kindWord);
}

RecordWriter &RecordWriter::number(double value)
{
    // Singles carry seven significant digits; whole values have no point.
    if (value == 0 || !std::isfinite(value))
        m_fields << QStringLiteral("0");
    else
        m_fields << QString::number(value, 'g', 7);
    return *this;
}

RecordWriter &RecordWriter::whole(qint64 value)
{
    m_fields << QString::number(value);
    return *this;
}

RecordWriter &RecordWriter::colour(quint32 value)
{
    // The bits are written as signed: 0xFFFFFFFF gives "-1", and RecordFields::colour reads it
    // back over the qint32 range and casts it to the same bits.
    m_fields << QString::number(qint32(value));
    return *this;
}

RecordWriter &RecordWriter::flag(bool value)
{
    m_fields << (value ? QStringLiteral("True") : QStringLiteral("False"));
    return *this;
}

RecordWriter &RecordWriter::text(const QString &value)
{
    m_fields << EscapeClipText(value);
    return *this;
}

QString RecordWriter::line(bool trailingComma) const
{
    QString line = m_fields.join(QLatin1Char(','));
    if (trailingComma)
        line += QLatin1Char(',');
    // ClipLineEnd closes every record, so the paste can split the whole clip on it.
    return line + ClipLineEnd;
}

std::optional<double> RecordFields::number(int k) const
{
    const QString *field = raw(k);
    if (!field)
        return std::nullopt;
    const auto value = platform::ParsePointNumber(QStringView(*field).trimmed());
    // A parsed value that is not finite counts as a field that does not convert.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<float> RecordFields::coordinate(int k, double offset) const
{
    const auto value = number(k);
    if (!value)
        return std::nullopt;
    // The offset is added before the range test, so a place that fits in the clip can still be
    // refused: 99995 plus an offset of 10 gives 100005, beyond MaxPlace.
    const double place = *value + offset;
    if (std::fabs(place) > MaxPlace)
        return std::nullopt;
    return float(place);
}

std::optional<float> RecordFields::size(int k) const
{
    const auto value = number(k);
    // Zero is accepted as a width or height; only negative values and values past MaxPlace are
    // refused.
    if (!value || *value < 0 || *value > MaxPlace)
        return std::nullopt;
    return float(*value);
}

std::optional<float> RecordFields::fontSize(int k) const
{
    const auto value = number(k);
    if (!value || *value <= 0 || *value > MaxFontSize)
        return std::nullopt;
    return float(*value);
}

std::optional<qint32> RecordFields::whole(int k, qint32 low, qint32 high) const
{
    const auto value = number(k);
    if (!value)
        return std::nullopt;
    const double rounded = platform::RoundHalfEven(*value);
    // The range is tested after rounding: for a byte, 255.4 rounds to 255 and passes, while 255.5
    // rounds to 256 and is refused.
    if (rounded < low || rounded > high)
        return std::nullopt;
    return qint32(rounded);
}

std::optional<quint32> RecordFields::colour(int k) const
{
    const auto value = whole(k, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    if (!value)
        return std::nullopt;
    return quint32(*value);
}

std::optional<bool> RecordFields::flag(int k) const
{
    const QString *field = raw(k);
    if (!field)
        return std::nullopt;
    const QString word = field->trimmed();
    // The words are matched without regard to case; any other field that reads as a number counts
    // as set unless it is 0, so "-1" is true.
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto value = number(k))
        return *value != 0;
    return std::nullopt;
}

std::optional<QString> RecordFields::text(int k) const
{
    const QString *field = raw(k);
    if (!field)
        return std::nullopt;
    // An empty field answers an empty string, not nothing; fontName is the reader that refuses
    // blanks.
    return UnescapeClipText(*field);
}

std::optional<QString> RecordFields::fontName(int k) const
{
    auto name = text(k);
    if (!name || name->trimmed().isEmpty())
        return std::nullopt;
    return name;
}

QString DateTimeText(double serial)
{
    const QDateTime when = platform::FromDateSerial(serial);
    if (!when.isValid())
        return {};
    // The day test comes before the midnight test, so a day count of 0 at midnight is written as
    // "00:00:00" rather than as a date.
    const bool noDay = std::trunc(serial) == 0;
    const bool noTime = when.time() == QTime(0, 0);
    if (noDay)
        return when.time().toString(QStringLiteral("HH:mm:ss"));
    if (noTime)
        return when.date().toString(QStringLiteral("yyyy-MM-dd"));
    return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

std::optional<double> RecordFields::dateTime(int k) const
{
    const QString *field = raw(k);
    if (!field)
        return std::nullopt;
    const QString text = field->trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime both = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (both.isValid())
        return platform::ToDateSerial(both);
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid())
        return platform::ToDateSerial(date);
    // Seconds are tried first, so "08:30:00" is never read by the shorter form.
    for (const char *form : {"HH:mm:ss", "HH:mm"}) {
        const QTime time = QTime::fromString(text, QString::fromLatin1(form));
        if (time.isValid())
            return platform::ToTimeSerial(time);
    }
    // A clip from a designer that wrote the regional form.
    double serial = 0;
    // A regional reading that gives a non-finite serial is refused like any other failure.
    if (platform::ReadDate(text, &serial) && std::isfinite(serial))
        return serial;
    return std::nullopt;
}

void PasteRun::showOnce(int text)
{
    // A text counts as shown even when no ShowMessage hook is set, so a later hook in the same
    // paste does not show it either.
    if (limitsShown.contains(text))
        return;
    limitsShown.insert(text);
    if (hooks.ShowMessage)
        hooks.ShowMessage(text);
}

} // namespace designer::clipboard::detail
