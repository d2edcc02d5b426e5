#include "platform/NumberReading.h"

#include "platform/NumberFormat.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

namespace {

// The blanks a leading number may hold between its characters.
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Where a text of the "." form ends: the length of its leading number, 0
// when it starts with none.
qsizetype PointNumberLength(QStringView s)
{
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    bool digits = false;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        digits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
            ++j;
        const qsizetype expStart = j;
        while (j < s.size() && IsDigit(s[j]))
            ++j;
        if (j > expStart)
            i = j;
    }
    return i;
}

// Whether a number that does not fit a double is too large rather than
// too small: the digits before the point plus the exponent decide.
bool BeyondRange(const std::string &number)
{
    const size_t e = number.find_first_of("eE");
    const std::string mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        size_t i = e + 1;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            ++i;
        for (; i < number.size(); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000000LL);
        if (negative)
            exponent = -exponent;
    }
    // The place of the first significant digit relative to the point.
    const size_t point = mantissa.find('.');
    const std::string whole = mantissa.substr(0, point);
    const size_t firstWhole = whole.find_first_not_of("-0");
    long long place = 0;
    if (firstWhole != std::string::npos) {
        place = static_cast<long long>(whole.size() - firstWhole);
    } else if (point != std::string::npos) {
        const size_t firstFraction = mantissa.find_first_not_of('0', point + 1);
        place = -static_cast<long long>(firstFraction == std::string::npos ? 0 : firstFraction - point - 1);
    }
    return place + exponent > 0;
}

// Whether text holds only digits, "-" and, where the locale writes it so,
// the point, none of which the locale's other marks are made of: such a
// text is read as it stands, with nothing to take out or turn.
bool IsPlainPointNumber(const QString &text, const KnownLocale &known)
{
    const bool point = known.decimalSeparator == u'.';
    const auto plain = [point](QChar c) { return IsDigit(c) || c == u'-' || (point && c == u'.'); };
    if (text.isEmpty() || known.zeroDigit != u'0' || known.negativeSign != u"-" ||
        std::any_of(known.groupSeparator.begin(), known.groupSeparator.end(), plain) ||
        std::any_of(known.currencySymbol.begin(), known.currencySymbol.end(), plain))
        return false;
    return std::all_of(text.begin(), text.end(), plain);
}

// The steps of ReadNumber below taken on a copy on the stack, for the
// usual number of a locale with one grouping mark, the signs "-" and "+"
// and the digits 0 to 9, in a short text without its currency symbol (a
// formatted amount such as "1,234.50"). Nothing when the steps must be
// taken on a string.
std::optional<std::optional<double>> ReadInPlace(const QString &text, const KnownLocale &known)
{
    constexpr qsizetype Room = 64;
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.size() > Room || known.groupSeparator.size() > 1 || known.negativeSign != u"-" ||
        known.positiveSign != u"+" || known.zeroDigit != u'0' ||
        (!known.currencySymbol.isEmpty() && trimmed.contains(known.currencySymbol)))
        return std::nullopt;
    const QChar group = known.groupSeparator.isEmpty() ? QChar() : known.groupSeparator[0];
    const bool point = known.decimalSeparator == u'.';
    char16_t kept[Room];
    qsizetype count = 0;
    for (const QChar c : trimmed) {
        if ((!group.isNull() && c == group) || c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F))
            continue;
        if (!point && c == u'.')
            return std::optional<double>(); // a point where the locale's sign is another
        kept[count++] = !point && c == known.decimalSeparator ? u'.' : c.unicode();
    }
    if (count == 0)
        return std::optional<double>();
    const std::optional<double> v = ParsePointNumber(QStringView(kept, count));
    if (!v || !std::isfinite(*v))
        return std::optional<double>();
    return v;
}

// A mark that groups digits in every locale's way.
bool IsPlainGroupMark(QChar c)
{
    return c == u'\'' || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool IsNumberMark(QChar c)
{
    return c == u'.' || c == u',' || IsPlainGroupMark(c);
}

// Whether a run of digits and marks is one number written with decimal as
// its decimal sign and every other mark grouping.
bool FitsForm(QStringView run, QChar decimal)
{
    bool afterDecimal = false;
    for (qsizetype k = 0; k < run.size(); ++k) {
        const QChar c = run[k];
        if (IsDigit(c))
            continue;
        if (c == decimal) {
            if (afterDecimal)
                return false;
            afterDecimal = true;
            continue;
        }
        if (afterDecimal || k == 0 || !IsDigit(run[k - 1]))
            return false;
        qsizetype digits = 0;
        while (k + 1 + digits < run.size() && IsDigit(run[k + 1 + digits]))
            ++digits;
        if (digits != 3)
            return false;
    }
    return true;
}

NumberForm FormOfRun(QStringView run, QChar decimal, QChar other)
{
    const bool locale = FitsForm(run, decimal);
    const bool swapped = FitsForm(run, other);
    if (locale && swapped)
        return run.contains(u'.') || run.contains(u',') ? NumberForm::Either : NumberForm::Locale;
    return locale ? NumberForm::Locale : swapped ? NumberForm::Other : NumberForm::Neither;
}

} // namespace

NumberForm ToLocaleNumberForm(QString &text, QChar decimalSeparator, bool eitherAsOther)
{
    const QChar decimal = decimalSeparator;
    if (decimal != u'.' && decimal != u',')
        return NumberForm::Locale;
    const QChar other = decimal == u'.' ? u',' : u'.';
    // Read through a const reference: the text is copied only once a
    // number of it is swapped.
    const QString &t = text;
    if (!t.contains(u'.') && !t.contains(u','))
        return NumberForm::Locale;
    NumberForm found = NumberForm::Locale;
    for (qsizetype k = 0; k < t.size();) {
        // A number begins at a digit, or at a "." or "," before one (".5").
        const bool mark = t[k] == u'.' || t[k] == u',';
        if (!IsDigit(t[k]) && !(mark && k + 1 < t.size() && IsDigit(t[k + 1]))) {
            ++k;
            continue;
        }
        const qsizetype begin = k;
        qsizetype end = k;
        for (qsizetype j = k; j < t.size() && (IsDigit(t[j]) || IsNumberMark(t[j])); ++j)
            if (IsDigit(t[j]))
                end = j + 1; // marks after the last digit are no part of it
        k = end;
        const NumberForm form = FormOfRun(QStringView(t).mid(begin, end - begin), decimal, other);
        if (form == NumberForm::Other || (form == NumberForm::Either && eitherAsOther)) {
            for (qsizetype j = begin; j < end; ++j) {
                if (t[j] == u'.')
                    text[j] = u',';
                else if (t[j] == u',')
                    text[j] = u'.';
            }
        }
        found = std::max(found, form);
    }
    return found;
}

std::optional<double> ParsePointNumber(QStringView text)
{
    if (text.isEmpty() || PointNumberLength(text) != text.size())
        return std::nullopt;
    // from_chars takes no "+" and reads in no locale.
    std::string number;
    number.reserve(size_t(text.size()));
    for (QChar c : text.mid(text.front() == u'+' ? 1 : 0))
        number += char(c.unicode());
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        const bool negative = number.front() == '-';
        if (BeyondRange(number))
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return negative ? -0.0 : 0.0;
    }
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

QString LeadingNumberText(QStringView text)
{
    QString s;
    if (std::none_of(text.begin(), text.end(), IsBlank)) {
        s = text.left(PointNumberLength(text)).toString(); // the usual case, nothing to skip
    } else {
        s.reserve(text.size());
        for (QChar c : text)
            if (!IsBlank(c))
                s += c;
        s.truncate(PointNumberLength(s));
    }
    // The exponent is written with a small "e", as the system writes it.
    if (const qsizetype e = s.indexOf(u'E'); e >= 0)
        s[e] = u'e';
    return s;
}

double Val(QStringView text)
{
    // A text without blanks is read where it stands: its leading number
    // is the same text however it is cut out.
    if (std::none_of(text.begin(), text.end(), IsBlank))
        return ParsePointNumber(text.left(PointNumberLength(text))).value_or(0.0);
    return ParsePointNumber(LeadingNumberText(text)).value_or(0.0);
}

std::optional<double> ReadNumber(const QString &text)
{
    // Taken to the "." form and read without asking the locale again:
    // the locale's own reader queries the system's settings on every call.
    const KnownLocale &known = DefaultNumberLocale();
    if (IsPlainPointNumber(text, known)) {
        const std::optional<double> v = ParsePointNumber(text);
        if (!v || !std::isfinite(*v))
            return std::nullopt;
        return v;
    }
    if (const std::optional<std::optional<double>> read = ReadInPlace(text, known))
        return *read;
    QString t = text.trimmed();
    if (!known.currencySymbol.isEmpty())
        t.remove(known.currencySymbol);
    if (!known.groupSeparator.isEmpty())
        t.remove(known.groupSeparator);
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    if (t.isEmpty())
        return std::nullopt;
    if (known.decimalSeparator != u'.') {
        if (t.contains(u'.'))
            return std::nullopt;
        t.replace(known.decimalSeparator, u'.');
    }
    if (known.negativeSign != u"-")
        t.replace(known.negativeSign, QStringLiteral("-"));
    if (known.positiveSign != u"+")
        t.replace(known.positiveSign, QStringLiteral("+"));
    if (known.zeroDigit != u'0') {
        for (QChar &c : t)
            if (c.unicode() >= known.zeroDigit.unicode() && c.unicode() <= known.zeroDigit.unicode() + 9)
                c = QChar(u'0' + (c.unicode() - known.zeroDigit.unicode()));
    }
    const std::optional<double> v = ParsePointNumber(t);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

std::optional<double> ReadNumberEitherWay(const QString &text)
{
    // The form first: the locale's reader drops every grouping mark, and
    // would read "45.5" as 455 where "." groups the digits.
    QString turned = text;
    if (ToLocaleNumberForm(turned, DefaultNumberLocale().decimalSeparator) == NumberForm::Neither)
        return std::nullopt;
    return ReadNumber(turned);
}

} // namespace platform
