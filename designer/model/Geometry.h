#pragma once

#include <QString>
#include <QtGlobal>

namespace designer {

// Colour numbers as everywhere else: 0x00BBGGRR, or 0x80000000 + a system
// colour index.
using Colour = quint32;

constexpr Colour Black = 0x000000;
constexpr Colour White = 0xFFFFFF;
constexpr Colour DefaultPageColour = 0xE0E0E0;

struct FontSetting {
    QString Name;
    float Size = 8.25f; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int CharSet = 0;

    bool operator==(const FontSetting &) const = default;
};

// The page tabs of the design surface and of the application's window
// stand over the page's top band, this many twips high.
constexpr double PageTabsHeightTwips = 255;

// Left, Top, Width, Height in page pixels.
struct Rect {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;

    bool operator==(const Rect &) const = default;
};

} // namespace designer
