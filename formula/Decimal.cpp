#include "formula/Decimal.h"

#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/RuntimeError.h"

#include <array>
#include <cmath>
#include <iterator>

namespace formula {

namespace {

using U128 = unsigned __int128;
// The first magnitude too large for a Decimal; division checks its digits against it.
constexpr U128 Limit96 = U128(1) << 96;

// A whole number of up to 224 bits: wide enough for the product of two
// magnitudes and for a magnitude scaled up by 10^28.
class Wide {
public:
    Wide() { m_limbs.fill(0); }
    // The 128 bits fill the low four 32-bit limbs, lowest first; the upper three stay zero.
    explicit Wide(U128 v)
    {
        m_limbs.fill(0);
        for (int i = 0; i < 4; ++i) {
            m_limbs[size_t(i)] = quint32(v);
            v >>= 32;
        }
    }

    // Schoolbook multiplication over 32-bit limbs. Only a's low three limbs are used, as
    // magnitudes stay below 2^96; the product of two such values needs at most 192 bits.
    static Wide product(U128 a, U128 b)
    {
        Wide r;
        const Wide wa(a), wb(b);
        for (int i = 0; i < 3; ++i) {
            quint64 carry = 0;
            for (int j = 0; j < 4 && i + j < Size; ++j) {
                const quint64 t = quint64(wa.m_limbs[size_t(i)]) * wb.m_limbs[size_t(j)] + r.m_limbs[size_t(i + j)] + carry;
                r.m_limbs[size_t(i + j)] = quint32(t);
                carry = t >> 32;
            }
            if (i + 4 < Size)
                r.m_limbs[size_t(i + 4)] += quint32(carry);
        }
        return r;
    }

    // A carry past the top limb is dropped.
    void multiplySmall(quint32 m)
    {
        quint64 carry = 0;
        for (auto &limb : m_limbs) {
            const quint64 t = quint64(limb) * m + carry;
            limb = quint32(t);
            carry = t >> 32;
        }
    }

    // Multiplies in steps of 10^9, the largest power of ten below 2^32, then by the rest from the
    // table; n = 20 gives two steps of 10^9 and one of 100.
    void multiplyPow10(int n)
    {
        for (; n >= 9; n -= 9)
            multiplySmall(1000000000u);
        static constexpr quint32 small[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        if (n > 0)
            multiplySmall(small[n]);
    }

    // Divides in place; returns the remainder.
    quint32 divideSmall(quint32 d)
    {
        // Works from the top limb down. The remainder is below d, so remainder·2^32 plus a limb
        // always fits 64 bits.
        quint64 rem = 0;
        for (int i = Size - 1; i >= 0; --i) {
            const quint64 cur = (rem << 32) | m_limbs[size_t(i)];
            m_limbs[size_t(i)] = quint32(cur / d);
            rem = cur % d;
        }
        return quint32(rem);
    }

    void add(const Wide &o)
    {
        quint64 carry = 0;
        for (int i = 0; i < Size; ++i) {
            const quint64 t = quint64(m_limbs[size_t(i)]) + o.m_limbs[size_t(i)] + carry;
            m_limbs[size_t(i)] = quint32(t);
            carry = t >> 32;
        }
    }

    // this -= o, where o is not above this.
    void subtract(const Wide &o)
    {
        // The borrow carries into the next limb; a negative difference is lifted by 2^32.
        qint64 borrow = 0;
        for (int i = 0; i < Size; ++i) {
            qint64 t = qint64(m_limbs[size_t(i)]) - o.m_limbs[size_t(i)] - borrow;
            borrow = t < 0 ? 1 : 0;
            if (t < 0)
                t += qint64(1) << 32;
            m_limbs[size_t(i)] = quint32(t);
        }
    }

    int compare(const Wide &o) const
    {
        // The first differing limb from the top decides.
        for (int i = Size - 1; i >= 0; --i)
            if (m_limbs[size_t(i)] != o.m_limbs[size_t(i)])
                return m_limbs[size_t(i)] < o.m_limbs[size_t(i)] ? -1 : 1;
        return 0;
    }

    // A value fits 96 bits when limbs 3 to 6 are all zero.
    bool fits96() const { return m_limbs[3] == 0 && m_limbs[4] == 0 && m_limbs[5] == 0 && m_limbs[6] == 0; }
    bool isOdd() const { return m_limbs[0] & 1; }
    bool isZero() const
    {
        for (quint32 l : m_limbs)
            if (l)
                return false;
        return true;
    }
    // Only the low four limbs are read; callers check fits96 first, so only 96 bits can be set.
    U128 low128() const
    {
        U128 v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 32) | m_limbs[size_t(i)];
        return v;
    }

private:
    static constexpr int Size = 7;
    std::array<quint32, Size> m_limbs;
};

[[noreturn]] void throwOverflow()
{
    throw platform::RuntimeError(platform::ErrOverflow);
}

// 10^n in 128 bits; here n is at most 28, well below 2^128.
U128 pow10(int n)
{
    U128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

} // namespace

// Brings a wide result into range: drops digits while the scale is above 28
// or the magnitude does not fit 96 bits, rounding halves to even.
class DecimalBuilder {
public:
    // removed holds the last digit dropped, and sticky whether any earlier dropped digit was
    // nonzero. A 5 with nonzero digits after it therefore rounds up, while an exact half goes to
    // the even neighbour: 125 at scale 29 becomes 12, and 135 becomes 14. Rounding up can carry
    // into a 97th bit, so the outer loop drops one more digit.
    static Decimal fromWide(Wide w, int scale, bool negative)
    {
        for (;;) {
            int removed = -1;
            bool sticky = false;
            while (scale > Decimal::MaxScale || !w.fits96()) {
                // Nothing is left to drop at scale 0, so the whole part cannot fit.
                if (scale == 0)
                    throwOverflow();
                if (removed > 0)
                    sticky = true;
                removed = int(w.divideSmall(10));
                --scale;
            }
            if (removed > 5 || (removed == 5 && (sticky || w.isOdd())))
                w.add(Wide(1));
            if (w.fits96())
                return Decimal(w.low128(), scale, negative);
        }
    }
};

// Zero is never stored as negative, so a negated zero prints and compares as 0.
Decimal::Decimal(Magnitude magnitude, int scale, bool negative)
    : m_magnitude(magnitude), m_scale(scale), m_negative(negative && magnitude != 0)
{
}

Decimal::Decimal(int value) : Decimal(fromInt64(value)) {}

Decimal Decimal::fromInt64(qint64 value)
{
    const bool negative = value < 0;
    // Taking -(value + 1) + 1 lets the smallest qint64 turn positive without signed overflow.
    const U128 magnitude = negative ? U128(-(value + 1)) + 1 : U128(value);
    return Decimal(magnitude, 0, negative);
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throwOverflow();
    if (value == 0)
        return {};
    const platform::SignificantDigits sd = platform::FifteenDigits(value);
    quint64 digits = 0; // fifteen digits fit in 64 bits
    for (const char digit : sd.digits)
        digits = digits * 10 + quint64(digit - '0');
    const int exponent = sd.exponent;
    // Example: 0.1 as digits 100000000000000 with exponent -1 gives shift -15, scale 15, and the
    // zeros strip to magnitude 1 at scale 1.
    int shift = exponent - 14; // value = digits * 10^shift
    // Fifteen digits are below 10^15, far under 2^96, and the scale is at most 28, so nothing
    // needs rounding.
    if (shift < 0 && -shift <= MaxScale) {
        // The digits stand as they are: only the zeros at the end go, in
        // 64-bit steps, keeping the shortest form as below.
        int scale = -shift;
        while (scale > 0 && digits % 10 == 0) {
            digits /= 10;
            --scale;
        }
        return Decimal(Magnitude(digits), scale, value < 0);
    }
    Wide w{U128(digits)};
    int scale = 0;
    if (shift >= 0) {
        // Up to a shift of 29, digits·10^shift stays below 10^44, inside Wide. fromWide then
        // decides whether the whole part fits.
        if (shift > 29)
            throwOverflow();
        w.multiplyPow10(shift);
    } else {
        // A scale above 28 is left to fromWide, which rounds the extra digits away.
        scale = -shift;
    }
    Decimal d = DecimalBuilder::fromWide(w, scale, value < 0);
    // Keep the shortest form: 0.1 rather than 0.100000000000000.
    while (d.m_scale > 0 && d.m_magnitude % 10 == 0) {
        d.m_magnitude /= 10;
        --d.m_scale;
    }
    return d;
}

std::optional<Decimal> Decimal::fromShortText(QStringView text)
{
    // Example: "-0.0500" strips to "0.05", giving decimals 2, magnitude 5 and a negative sign;
    // leading zeros do not count as significant.
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text = text.mid(1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        // The zeros at the end of the decimals change nothing.
        while (text.size() > point + 1 && text.back() == QLatin1Char('0'))
            text.chop(1);
        // A point left with no decimals is dropped too, so "." alone becomes empty and is refused.
        if (text.size() == point + 1)
            text.chop(1);
    }
    const int decimals = point >= 0 && point < text.size() ? int(text.size() - point - 1) : 0;
    if (text.isEmpty() || decimals > MaxScale)
        return std::nullopt;
    quint64 magnitude = 0;
    int significant = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == point)
            continue;
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (significant == 0 && c == u'0')
            continue;
        // At most fifteen significant digits, so the magnitude stays below 10^15.
        if (++significant > 15)
            return std::nullopt;
        magnitude = magnitude * 10 + quint64(c - u'0');
    }
    return Decimal(Magnitude(magnitude), decimals, negative);
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    Wide w;
    int scale = 0;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Leading zeros are not counted, so the accumulated value stays below 10^62, inside Wide's
        // 224 bits.
        if (digits > 60) // far beyond what can fit: stop growing
            return std::nullopt;
        w.multiplySmall(10);
        w.add(Wide(U128(c.unicode() - '0')));
        if (point)
            ++scale;
        if (digits > 0 || c != QLatin1Char('0'))
            ++digits;
    }
    // Refuses texts with no digit at all: "", "-", "." and "-.". A second point fails as a
    // non-digit.
    if (text.size() - (negative ? 1 : 0) - (point ? 1 : 0) <= 0)
        return std::nullopt;
    try {
        return DecimalBuilder::fromWide(w, scale, negative);
    } catch (const platform::RuntimeError &) {
        // An overflow in fromWide means the whole part does not fit, which parse reports as no
        // value.
        return std::nullopt;
    }
}

double Decimal::toDouble() const
{
    // Goes through the plain "." text and reads it as a double; 0 if the reading fails.
    return platform::ParsePointNumber(toString()).value_or(0.0);
}

QString Decimal::toString(QChar sep) const
{
    U128 m = m_magnitude;
    int scale = m_scale;
    while (scale > 0 && m % 10 == 0) {
        m /= 10;
        --scale;
    }
    // Written from the last digit backwards: at most 29 digits, the zeros
    // before a fraction's first digit, the separator and the sign.
    char16_t text[2 * MaxScale + 8];
    qsizetype at = std::size(text);
    int written = 0;
    // Once scale digits are written, the separator comes before the next digit.
    const auto put = [&](int digit) {
        if (scale > 0 && written == scale)
            text[--at] = sep.unicode();
        text[--at] = char16_t(u'0' + digit);
        ++written;
    };
    // Digits above 64 bits are taken one at a time in 128-bit arithmetic.
    while (m > U128(~quint64(0))) {
        put(int(m % 10));
        m /= 10;
    }
    quint64 small = quint64(m); // the rest in 64-bit steps
    do {
        put(int(small % 10));
        small /= 10;
    } while (small != 0 || written <= scale);
    if (isNegative())
        text[--at] = u'-';
    return QString(reinterpret_cast<const QChar *>(text + at), qsizetype(std::size(text)) - at);
}

Decimal Decimal::operator-() const
{
    // The constructor keeps zero non-negative.
    return Decimal(m_magnitude, m_scale, !m_negative);
}

Decimal Decimal::abs() const
{
    return Decimal(m_magnitude, m_scale, false);
}

// Works on the magnitude, so rounding is the same on both sides of zero. 2.5 (25, scale 1) to 0
// places: q 2, r 5, twice r equals the divisor and q is even, so 2; 3.5 gives 4.
Decimal Decimal::rounded(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (m_scale <= decimals)
        return *this;
    const U128 divisor = pow10(m_scale - decimals);
    U128 q = m_magnitude / divisor;
    const U128 r = m_magnitude % divisor;
    const U128 twice = r * 2;
    if (twice > divisor || (twice == divisor && (q & 1)))
        ++q;
    return Decimal(q, decimals, m_negative);
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    // Scales are aligned by multiplying the magnitude with fewer decimals. With unlike signs, the
    // smaller is subtracted from the larger and the larger's sign is kept. Example: 1.5 + -0.25 is
    // 150 - 25 = 125 at scale 2, so 1.25.
    const int scale = std::max(a.m_scale, b.m_scale);
    Wide wa(a.m_magnitude), wb(b.m_magnitude);
    wa.multiplyPow10(scale - a.m_scale);
    wb.multiplyPow10(scale - b.m_scale);
    if (a.isNegative() == b.isNegative()) {
        wa.add(wb);
        return DecimalBuilder::fromWide(wa, scale, a.isNegative());
    }
    if (wa.compare(wb) >= 0) {
        wa.subtract(wb);
        return DecimalBuilder::fromWide(wa, scale, a.isNegative());
    }
    wb.subtract(wa);
    return DecimalBuilder::fromWide(wb, scale, b.isNegative());
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    return a + (-b);
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    // Scales add. fromWide rounds when the sum passes 28 or the product passes 96 bits.
    return DecimalBuilder::fromWide(Wide::product(a.m_magnitude, b.m_magnitude), a.m_scale + b.m_scale,
                                    a.isNegative() != b.isNegative());
}

// Long division, one decimal digit at a time, until the remainder is zero,
// the scale reaches 28 or the next digit would not fit; the last digit is
// rounded half to even.
Decimal operator/(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        throw platform::RuntimeError(platform::ErrDivisionByZero);
    const bool negative = a.isNegative() != b.isNegative();
    const U128 divisor = b.m_magnitude;
    U128 q = a.m_magnitude / divisor;
    U128 r = a.m_magnitude % divisor;
    // The scale starts negative when b has more decimals, and the loop must bring it to 0 or
    // overflow. Example: 1 / 0.04 starts at q 0, r 1, scale -2. It then goes to 2 (r 2, scale -1),
    // then 25 (r 0, scale 0).
    int scale = a.m_scale - b.m_scale;
    while ((r != 0 || scale < 0) && scale < Decimal::MaxScale) {
        // r is below the divisor, so (r·10)/divisor is a single digit; q is below 2^96, so q·10
        // fits 128 bits.
        const U128 next = q * 10 + (r * 10) / divisor;
        if (next >= Limit96) {
            if (scale < 0)
                throwOverflow();
            break;
        }
        q = next;
        r = (r * 10) % divisor;
        ++scale;
    }
    if (r != 0) {
        const U128 twice = r * 2;
        if (twice > divisor || (twice == divisor && (q & 1)))
            ++q;
        // Rounding up can reach 2^96; fromWide then drops one more digit.
        if (q >= Limit96)
            return DecimalBuilder::fromWide(Wide(q), scale, negative);
    }
    return Decimal(q, scale, negative);
}

std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
{
    // Signs decide first, as zero is never negative. Otherwise the aligned magnitudes decide,
    // reversed for two negatives.
    const bool an = a.isNegative(), bn = b.isNegative();
    if (an != bn)
        return an ? std::strong_ordering::less : std::strong_ordering::greater;
    const int scale = std::max(a.m_scale, b.m_scale);
    Wide wa(a.m_magnitude), wb(b.m_magnitude);
    wa.multiplyPow10(scale - a.m_scale);
    wb.multiplyPow10(scale - b.m_scale);
    int c = wa.compare(wb);
    if (an)
        c = -c;
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

} // namespace formula
