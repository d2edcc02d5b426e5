#pragma once

#include "platform/WinColor.h"

#include <QRgb>

#include <array>

namespace controls {

// The 25 shades (numbered 1 to 25) of a self-painted control's base
// colour. A shade number outside 1 to 25 names no colour: whatever would
// be drawn in it is left out.
class Shades {
public:
    // The scroll bars' shades: each channel (10 n) x (c / 200), halves to
    // even, at most 255. Shade 20 is the colour itself, each lower one a
    // twentieth darker.
    static Shades OfScrollBar(platform::ColorNumber base);
    // The depth slider's shades: each channel n x c / 20, halves to even,
    // at most 255.
    static Shades OfWedge(platform::ColorNumber base);

    static bool has(int n) { return n >= 1 && n <= 25; }
    QRgb operator[](int n) const { return m_shade[size_t(n)]; }

private:
    std::array<QRgb, 26> m_shade{};
};

} // namespace controls
