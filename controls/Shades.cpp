#include "controls/Shades.h"

#include "platform/Rounding.h"

#include <algorithm>

namespace controls {

namespace {
int channel(double value)
{
    return int(std::min(platform::RoundHalfEven(value), 255.0));
}

template <typename F> void fill(std::array<QRgb, 26> &shade, platform::ColorNumber base, F shadeOf)
{
    const int red = int(base & 0xFF), green = int((base >> 8) & 0xFF), blue = int((base >> 16) & 0xFF);
    for (int n = 1; n <= 25; ++n)
        shade[size_t(n)] = qRgb(channel(shadeOf(n, red)), channel(shadeOf(n, green)), channel(shadeOf(n, blue)));
}
} // namespace

Shades Shades::OfScrollBar(platform::ColorNumber base)
{
    Shades s;
    // c / 200 first, then the product, both in double: shade 10 of 255 is
    // 127.49999999999999 and stays 127, shade 14 is exactly 178.5 and
    // goes to 178.
    fill(s.m_shade, base, [](int n, int c) { return (10.0 * n) * (double(c) / 200.0); });
    return s;
}

Shades Shades::OfWedge(platform::ColorNumber base)
{
    Shades s;
    fill(s.m_shade, base, [](int n, int c) { return double(n * c) / 20.0; });
    return s;
}

} // namespace controls
