/*
 * Turns doubles and scaled integers into text in the default locale's marks, rounding every value
 * through decimal digits rather than binary arithmetic. FifteenDigits takes a value's fifteen
 * significant digits, RoundToDecimals rounds those digits half away from zero, and NumberText or
 * ApplyNumberPattern lays them out with sign, grouping and decimal point. FormatNumber either
 * picks a named format or splits a user format into positive, negative and zero sections, each
 * parsed by ParseNumberPattern. DefaultNumberLocale caches the locale's marks until
 * DefaultLocaleChanged clears them, while ApplyNumberPattern and CurrencyText ask QLocale on each
 * call.
 */
#include "platform/NumberFormat.h"

#include <optional>

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace platform {

namespace {

// ---------------------------------------------------------------------------
// Decimal rounding

// A number's magnitude split into decimal digits, rounded in decimal.
struct Digits {
    bool negative = false;
    std::string whole = "0"; // no leading zeros, "0" for none
    std::string fraction;    // exactly the decimals asked for

    bool isZero() const
    {
        // Ignores the sign; used to drop the minus from a value that rounds to zero, such as
        // -0.004 at two decimals.
        return whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    }
};

// The value taken to 15 significant digits, then rounded to decimals
// places with halves away from zero.
Digits RoundToDecimals(double value, int decimals)
{
    // A value that is not finite gives "0" with no decimals, whatever decimals asks for.
    Digits d;
    if (!std::isfinite(value))
        return d;
    d.negative = value < 0;
    const SignificantDigits sd = FifteenDigits(value);
    const int count = int(sd.digits.size());
    // For example, 123.45 has exponent 2, so point is 3. For 0.0456 the exponent is -2, so point
    // is -1, wholeCount is 1 and the whole part is "0".
    const int point = sd.exponent + 1; // digits before the decimal point
    // The digit at place i of the fifteen, zeros before and after them.
    const auto digitAt = [&](int i) { return i >= 0 && i < count ? sd.digits[size_t(i)] : '0'; };

    // The whole digits ("0" when there are none) and the decimals asked
    // for, in one run for the carry to pass through; a carry out of the
    // first digit takes the place before it.
    const int wholeCount = point > 0 ? point : 1;
    decimals = std::max(decimals, 0);
    // Slot 0 stays free so that a carry out of the first digit can move all back one place and
    // write "1" there.
    char buffer[64];
    std::string longer; // for more digits than most numbers have
    char *all = buffer + 1;
    // Only very long numbers need the heap: 1e70, for example, has 71 whole digits.
    if (size_t(1 + wholeCount + decimals) > sizeof buffer) {
        longer.resize(size_t(1 + wholeCount + decimals));
        all = longer.data() + 1;
    }
    int n = 0;
    for (int i = 0; i < wholeCount; ++i)
        all[n++] = point > 0 ? digitAt(i) : '0';
    for (int i = 0; i < decimals; ++i)
        all[n++] = digitAt(point + i);
    // The first digit left out decides; beyond the fifteen there is none.
    if (count - point > decimals && digitAt(point + decimals) >= '5') {
        int i = n - 1;
        // Nines turn to zeros as the carry passes: 9.995 at two decimals becomes "1000" with the
        // new 1 in the free slot, and is read as 10.00.
        while (i >= 0 && all[i] == '9')
            all[i--] = '0';
        if (i < 0) {
            *--all = '1';
            ++n;
        } else {
            ++all[i];
        }
    }
    const int wholeEnd = n - decimals;
    // Leading zeros are stripped from the whole part only. wholeEnd is counted from the end, so a
    // carry's extra digit lands in the whole part.
    int nz = 0;
    while (nz < n && all[nz] == '0')
        ++nz;
    if (nz >= wholeEnd)
        d.whole = "0";
    else
        d.whole.assign(all + nz, size_t(wholeEnd - nz));
    d.fraction.assign(all + wholeEnd, size_t(decimals));
    if (d.isZero())
        d.negative = false;
    return d;
}

// The length of the whole digits with separator between groups of three.
qsizetype GroupedSize(const std::string &whole, const QString &separator)
{
    const qsizetype n = qsizetype(whole.size());
    // One separator before each full group except the first: 1234567 has 7 digits, giving (7 - 1)
    // / 3 = 2 separators.
    return n + (n > 0 ? (n - 1) / 3 : 0) * separator.size();
}

// Writes the whole digits with separator between groups of three, in the
// GroupedSize characters at o; returns the end.
QChar *PutGrouped(QChar *o, const std::string &whole, const QString &separator)
{
    const qsizetype n = qsizetype(whole.size());
    for (qsizetype i = 0; i < n; ++i) {
        // (n - i) % 3 == 0 marks a digit that starts a group counted from the right; in "1234567"
        // separators go before the 2 and the 5.
        if (i > 0 && (n - i) % 3 == 0)
            o = std::copy(separator.cbegin(), separator.cend(), o);
        *o++ = QLatin1Char(whole[size_t(i)]);
    }
    return o;
}

QString Grouped(const std::string &whole, const QString &separator)
{
    // The string can be left uninitialised because PutGrouped writes exactly GroupedSize
    // characters.
    QString out(GroupedSize(whole, separator), Qt::Uninitialized);
    PutGrouped(out.data(), whole, separator);
    return out;
}

// The digits in the default locale's marks, after sign (which may be empty),
// written into a text of the length they take: the record page and the
// exports show one for every number of every record.
QString NumberText(const Digits &d, bool grouping, const QString &sign = QString())
{
    const KnownLocale &loc = DefaultNumberLocale();
    const QString &group = loc.groupSeparator;
    const QString &point = loc.decimalPoint;
    const qsizetype whole = qsizetype(d.whole.size());
    const qsizetype fraction = qsizetype(d.fraction.size());
    // The length is worked out first and each character is then written once, so this size formula
    // and the writes below must stay in step.
    QString out(sign.size() + (grouping ? GroupedSize(d.whole, group) : whole) +
                    (fraction > 0 ? point.size() + fraction : 0),
                Qt::Uninitialized);
    QChar *o = out.data();
    const auto put = [&o](const QString &text) { o = std::copy(text.cbegin(), text.cend(), o); };
    put(sign);
    if (grouping) {
        o = PutGrouped(o, d.whole, group);
    } else {
        for (qsizetype i = 0; i < whole; ++i)
            *o++ = QLatin1Char(d.whole[size_t(i)]);
    }
    if (fraction > 0) {
        put(point);
        for (qsizetype i = 0; i < fraction; ++i)
            *o++ = QLatin1Char(d.fraction[size_t(i)]);
    }
    return out;
}

// ---------------------------------------------------------------------------
// User number formats

struct NumberPattern {
    QString prefix, suffix;
    int minWhole = 0;     // "0" placeholders before the point
    int minDecimals = 0;  // "0" placeholders after the point
    int maxDecimals = 0;  // all placeholders after the point
    bool grouping = false;
    bool percent = false;
    bool scientific = false;
    QString expSign;      // "+" or "-" after the E
    QChar expLetter = 'E';
    int expDigits = 0;
    // Without any placeholder the format is only literal text, and ApplyNumberPattern returns
    // prefix and suffix alone.
    bool hasPlaceholder = false;
};

// Splits a format into literal text and the number's placeholders.
NumberPattern ParseNumberPattern(const QString &format)
{
    NumberPattern p;
    bool inNumber = false, afterPoint = false, done = false;
    // Literal text goes to the prefix until the number's placeholders end, and to the suffix after
    // that.
    QString *lit = &p.prefix;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == '"') {
            // An unclosed quote takes the rest of the format as literal text.
            const int end = format.indexOf('"', i + 1);
            *lit += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end;
            continue;
        }
        if (c == '\\' && i + 1 < format.size()) {
            *lit += format[++i];
            continue;
        }
        // Once the number has ended, further 0, # and . are literal: "0.0 x0" has the suffix "
        // x0".
        if (!done && (c == '0' || c == '#')) {
            inNumber = true;
            p.hasPlaceholder = true;
            if (afterPoint) {
                ++p.maxDecimals;
                // minDecimals follows the last 0 after the point, so ".#0" counts both places as
                // required.
                if (c == '0')
                    p.minDecimals = p.maxDecimals;
            } else if (c == '0') {
                ++p.minWhole;
            }
            continue;
        }
        if (!done && c == '.' && !afterPoint) {
            inNumber = true;
            afterPoint = true;
            continue;
        }
        // A comma only switches grouping on, wherever it stands among the whole placeholders; a
        // comma before the first placeholder is literal.
        if (!done && c == ',' && inNumber && !afterPoint) {
            p.grouping = true;
            continue;
        }
        // Scientific form needs a sign after the E: "0.00E+00" gives expSign "+" and two exponent
        // digits. An E without a sign is literal and ends the number.
        if (!done && inNumber && (c == 'E' || c == 'e') && i + 1 < format.size() &&
            (format[i + 1] == '+' || format[i + 1] == '-')) {
            p.scientific = true;
            p.expLetter = c;
            p.expSign = format[i + 1];
            i += 2;
            while (i < format.size() && (format[i] == '0' || format[i] == '#')) {
                ++p.expDigits;
                ++i;
            }
            // Steps back one place so that the loop's ++i lands on the first character after the
            // exponent digits.
            --i;
            done = true;
            lit = &p.suffix;
            continue;
        }
        // A percent sign outside quotes and escapes, in prefix or suffix, scales the value by 100.
        if (c == '%')
            p.percent = true;
        if (inNumber) {
            done = true;
            lit = &p.suffix;
        }
        *lit += c;
    }
    return p;
}

QString ApplyNumberPattern(double value, const NumberPattern &p, bool withSign)
{
    // A zero section such as "Nil", for example, prints Nil for zero.
    if (!p.hasPlaceholder)
        return p.prefix + p.suffix;
    double v = p.percent ? value * 100 : value;
    QString exponent;
    if (p.scientific && v != 0) {
        // The exponent leaves minWhole digits before the point: 12345 with "00.0E+00" gives e = 4
        // - 1 = 3 and a mantissa of 12.345.
        int e = int(std::floor(std::log10(std::fabs(v))));
        const int wholeDigits = qMax(1, p.minWhole);
        e -= wholeDigits - 1;
        double m = v / std::pow(10.0, e);
        // If rounding the mantissa carries into an extra whole digit (9.996 with one decimal gives
        // 10.0), the exponent grows by one and the mantissa is divided again.
        Digits probe = RoundToDecimals(m, p.maxDecimals);
        if (int(probe.whole.size()) > wholeDigits) { // rounding carried a digit
            ++e;
            m = v / std::pow(10.0, e);
        }
        v = m;
        QString digits = QString::number(std::abs(e)).rightJustified(qMax(1, p.expDigits), '0');
        const QString sign = e < 0 ? "-" : (p.expSign == "+" ? "+" : "");
        exponent = QString(p.expLetter) + sign + digits;
    } else if (p.scientific) {
        // Zero keeps the pattern's exponent form with a zero exponent, such as E+00.
        exponent = QString(p.expLetter) + (p.expSign == "+" ? "+" : "") + QString(qMax(1, p.expDigits), QChar(u'0'));
    }

    Digits d = RoundToDecimals(v, p.maxDecimals);
    // Optional # places are dropped where their digit is zero, down to minDecimals.
    while (int(d.fraction.size()) > p.minDecimals && !d.fraction.empty() && d.fraction.back() == '0')
        d.fraction.pop_back();
    // A whole part of 0 stays blank unless "0" placeholders ask for it: ".00" writes 0.5 as .50.
    std::string whole = d.whole == "0" ? std::string() : d.whole;
    if (int(whole.size()) < p.minWhole)
        whole.insert(0, size_t(p.minWhole) - whole.size(), '0');

    const QLocale loc;
    QString number = p.grouping ? Grouped(whole, loc.groupSeparator()) : QString::fromStdString(whole);
    // With every # decimal dropped, the point still stands: 2 with "#.##" gives "2.".
    if (p.maxDecimals > 0 && (!d.fraction.empty() || p.minDecimals > 0))
        number += loc.decimalPoint() + QString::fromStdString(d.fraction);
    else if (p.maxDecimals > 0 && d.fraction.empty())
        number += loc.decimalPoint();
    // Negative sections are passed the value already made positive and withSign false, so their
    // own text supplies any sign.
    const QString sign = (withSign && d.negative) ? QString(loc.negativeSign()) : QString();
    return p.prefix + sign + number + exponent + p.suffix;
}

} // namespace

SignificantDigits FifteenDigits(double value)
{
    SignificantDigits out;
    out.digits.fill('0');
    if (!std::isfinite(value) || value == 0)
        return out;
    // "d.dddddddddddddde+XX", in no locale.
    char text[32];
    // Fourteen digits after the point plus the one before make fifteen significant digits, rounded
    // from the exact binary value.
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 14);
    const char *p = text;
    for (char &digit : out.digits) {
        if (*p == '.')
            ++p;
        digit = *p++;
    }
    // Skips the 'e' and any '+', which from_chars does not accept; a '-' is kept for a negative
    // exponent.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, out.exponent);
    return out;
}

namespace {

std::optional<KnownLocale> &Known()
{
    // Empty until first asked for, and again after DefaultLocaleChanged.
    static std::optional<KnownLocale> known;
    return known;
}

} // namespace

const KnownLocale &DefaultNumberLocale()
{
    std::optional<KnownLocale> &k = Known();
    if (!k) {
        KnownLocale l;
        // The separator is read from a formatted 1.1, with '.' when that text is shorter than two
        // characters.
        const QString s = l.locale.toString(1.1, 'f', 1);
        l.decimalSeparator = s.size() >= 2 ? s[1] : QChar('.');
        l.currencySymbol = l.locale.currencySymbol(QLocale::CurrencySymbol);
        l.groupSeparator = l.locale.groupSeparator();
        l.decimalPoint = l.locale.decimalPoint();
        l.negativeSign = l.locale.negativeSign();
        l.positiveSign = l.locale.positiveSign();
        const QString zero = l.locale.zeroDigit();
        // A zero digit that takes more than one QChar is replaced by '0'.
        l.zeroDigit = zero.size() == 1 ? zero[0] : QChar(u'0');
        k = std::move(l);
    }
    return *k;
}

QChar DecimalSeparator() { return DefaultNumberLocale().decimalSeparator; }

void DefaultLocaleChanged() { Known().reset(); }

QString GeneralNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // "%.15G" in no locale.
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    const qsizetype length = written.ptr - buf;
    // to_chars writes negative zero as "-0"; it comes out as a plain 0.
    if (length == 2 && buf[0] == '-' && buf[1] == '0')
        return QStringLiteral("0");
    // Built in place: the exponent's letter upper-cased, the point the
    // locale's.
    const QChar separator = DecimalSeparator();
    QString s(length, Qt::Uninitialized);
    QChar *out = s.data();
    for (qsizetype i = 0; i < length; ++i) {
        const char c = buf[i];
        // For example, 1.5e-20 in a locale with a decimal comma prints as 1,5E-20.
        out[i] = c == '.' ? separator : c == 'e' ? QChar(u'E') : QChar(QLatin1Char(c));
    }
    return s;
}

QString DecimalNumber(double value)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    const SignificantDigits d = FifteenDigits(value);
    int count = int(d.digits.size());
    // Trailing zeros of the fifteen digits are dropped, keeping at least one digit.
    while (count > 1 && d.digits[size_t(count - 1)] == '0')
        --count;
    const auto digit = [&](int k) { return QLatin1Char(k < count ? d.digits[size_t(k)] : '0'); };
    QString s;
    if (value < 0)
        s += QLatin1Char('-');
    // Never uses an exponent: 0.00012 has exponent -4, giving "0", the point, three zeros and then
    // "12".
    if (d.exponent < 0) {
        s += QLatin1Char('0');
        s += DecimalSeparator();
        s += QString(-d.exponent - 1, QLatin1Char('0'));
        for (int k = 0; k < count; ++k)
            s += digit(k);
        return s;
    }
    // Whole digits past the significant ones are zeros: 1.5e20 prints as 15 followed by nineteen
    // zeros.
    for (int k = 0; k <= d.exponent; ++k)
        s += digit(k);
    if (count > d.exponent + 1) {
        s += DecimalSeparator();
        for (int k = d.exponent + 1; k < count; ++k)
            s += digit(k);
    }
    return s;
}

QString FixedNumber(double value, int decimals, bool grouping)
{
    // Decimals are clamped to 0 through 28.
    const Digits d = RoundToDecimals(value, qBound(0, decimals, 28));
    return NumberText(d, grouping, d.negative ? DefaultNumberLocale().negativeSign : QString());
}

QString FixedNumberOfUnits(qint64 units, int scale, int decimals, bool grouping)
{
    const auto pow10 = [](int n) {
        qint64 p = 1;
        while (n-- > 0)
            p *= 10;
        return p;
    };
    constexpr int MaxScale = 15;
    const qint64 limit = pow10(MaxScale);
    decimals = qBound(0, decimals, 28);
    // Up to 15 digits the double's fifteen significant digits are the
    // integer's own, so rounding them is rounding the integer.
    const bool exact = scale >= 0 && scale <= MaxScale && decimals <= scale && units > -limit && units < limit;
    if (!exact)
        return FixedNumber(double(units) / double(pow10(qBound(0, scale, MaxScale))), decimals, grouping);
    const qint64 magnitude = units < 0 ? -units : units;
    const int dropped = scale - decimals;
    qint64 kept = magnitude / pow10(dropped);
    if (dropped > 0 && magnitude / pow10(dropped - 1) % 10 >= 5)
        ++kept; // halves away from zero, as FixedNumber rounds
    Digits d;
    char digits[24];
    d.whole.assign(digits, std::to_chars(digits, digits + sizeof digits, kept / pow10(decimals)).ptr);
    if (decimals > 0) {
        const char *end = std::to_chars(digits, digits + sizeof digits, kept % pow10(decimals)).ptr;
        // Pads the fraction with leading zeros: kept 1205 with two decimals gives a whole part of
        // 12 and a fraction of "05".
        d.fraction.assign(size_t(decimals) - size_t(end - digits), '0');
        d.fraction.append(digits, size_t(end - digits));
    }
    // An amount that rounds to zero prints without a minus, as in RoundToDecimals.
    d.negative = units < 0 && kept != 0;
    return NumberText(d, grouping, d.negative ? DefaultNumberLocale().negativeSign : QString());
}

QString CurrencyText(double value, int decimals)
{
    decimals = qBound(0, decimals, 28);
    const QLocale loc;
    const Digits d = RoundToDecimals(value, decimals);
    // The locale's own pattern around a probe number, with ours put in.
    const QString probeNumber = loc.toString(7.0, 'f', decimals);
    const QString pattern = loc.toCurrencyString(d.negative ? -7.0 : 7.0, QString(), decimals);
    const int at = pattern.indexOf(probeNumber);
    const QString number = NumberText(d, true);
    // When the probe's number text is not found in the currency text, sign, symbol and number are
    // simply joined.
    if (at < 0)
        return (d.negative ? loc.negativeSign() : QString()) + loc.currencySymbol() + number;
    return pattern.left(at) + number + pattern.mid(at + probeNumber.size());
}

QString FormatNumber(double value, const QString &format)
{
    const QString named = format.trimmed();
    if (named.isEmpty() || named.compare("General Number", Qt::CaseInsensitive) == 0)
        return GeneralNumber(value);
    if (named.compare("Currency", Qt::CaseInsensitive) == 0)
        return CurrencyText(value, 2);
    if (named.compare("Fixed", Qt::CaseInsensitive) == 0)
        return FixedNumber(value, 2, false);
    if (named.compare("Standard", Qt::CaseInsensitive) == 0)
        return FixedNumber(value, 2, true);
    // The value is multiplied first, so 0.125 gives 12.50%.
    if (named.compare("Percent", Qt::CaseInsensitive) == 0)
        return FixedNumber(value * 100, 2, false) + '%';
    if (named.compare("Scientific", Qt::CaseInsensitive) == 0)
        return ApplyNumberPattern(value, ParseNumberPattern("0.00E+00"), true);
    if (named.compare("Yes/No", Qt::CaseInsensitive) == 0)
        return value != 0 ? "Yes" : "No";
    if (named.compare("True/False", Qt::CaseInsensitive) == 0)
        return value != 0 ? "True" : "False";
    if (named.compare("On/Off", Qt::CaseInsensitive) == 0)
        return value != 0 ? "On" : "Off";

    // Sections: positive;negative;zero.
    QStringList sections;
    QString current;
    bool quoted = false;
    // A semicolon inside quotes or after a backslash stays in its section, and the backslash is
    // kept for ParseNumberPattern.
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
        if (c == '\\' && i + 1 < format.size())
            current += format[++i];
    }
    sections << current;

    // An empty or absent zero section falls back to the first section.
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return ApplyNumberPattern(0, ParseNumberPattern(sections[2]), false);
    // The negative section formats the magnitude: "0;(0)" writes -5 as (5). Without one, the first
    // section writes the locale's minus sign.
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return ApplyNumberPattern(-value, ParseNumberPattern(sections[1]), false);
    return ApplyNumberPattern(value, ParseNumberPattern(sections[0]), true);
}

} // namespace platform
