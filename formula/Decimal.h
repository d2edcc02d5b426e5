#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace formula {

// The exact decimal number of the formula language: a signed 96-bit whole
// number with a decimal scale of 0 to 28, so up to 28 digits after the point
// and a magnitude below 79,228,162,514,264,337,593,543,950,336. Results that
// need more digits than fit are rounded, halves to the even neighbour; a
// result whose whole part does not fit throws RuntimeError 6 (overflow), a
// division by zero RuntimeError 11.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    Decimal() = default;
    Decimal(int value);
    static Decimal fromInt64(qint64 value);

    // A double taken to 15 significant digits, as the language converts
    // every double that meets a decimal. Throws 6 when it does not fit.
    static Decimal fromDouble(double value);

    // Plain text: an optional "-", digits, an optional "." and digits. More
    // than 28 decimals are rounded; nothing when the text is no such number
    // or its whole part does not fit.
    static std::optional<Decimal> parse(QStringView text);

    // fromDouble of the double that such a plain text stands for, read
    // from the digits themselves: a text of at most fifteen significant
    // digits (and at most 28 decimals) comes back from its double digit for
    // digit. Nothing for a text that is no such number.
    static std::optional<Decimal> fromShortText(QStringView text);

    double toDouble() const;

    // Digits with sep before the fraction and "-" for negatives; no
    // grouping, no exponent, no trailing zeros after the point.
    QString toString(QChar sep = QLatin1Char('.')) const;

    bool isZero() const { return m_magnitude == 0; }
    bool isNegative() const { return m_negative && m_magnitude != 0; }
    int scale() const { return m_scale; }

    Decimal operator-() const;
    Decimal abs() const;
    // The value brought to decimals places (0 to 28), halves to even.
    Decimal rounded(int decimals) const;

    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    friend Decimal operator/(const Decimal &a, const Decimal &b);

    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b) { return (a <=> b) == 0; }

private:
    using Magnitude = unsigned __int128; // always below 2^96

    Decimal(Magnitude magnitude, int scale, bool negative);

    Magnitude m_magnitude = 0;
    int m_scale = 0;
    bool m_negative = false;

    friend class DecimalBuilder;
};

} // namespace formula
