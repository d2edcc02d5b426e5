#pragma once

#include <QColor>
#include <QtGlobal>

namespace platform {

// Colours are kept as colour numbers: 0x00BBGGRR for a fixed colour, or
// 0x80000000 + index for a system colour, which follows the palette.
using ColorNumber = quint32;

enum SystemColorIndex : int {
    ScrollBarColor = 0,
    DesktopColor = 1,
    ActiveCaptionColor = 2,
    InactiveCaptionColor = 3,
    MenuColor = 4,
    WindowBackgroundColor = 5,
    WindowFrameColor = 6,
    MenuTextColor = 7,
    WindowTextColor = 8,
    CaptionTextColor = 9,
    ActiveBorderColor = 10,
    InactiveBorderColor = 11,
    AppWorkspaceColor = 12,
    HighlightColor = 13,
    HighlightTextColor = 14,
    ButtonFaceColor = 15,
    ButtonShadowColor = 16,
    GrayTextColor = 17,
    ButtonTextColor = 18,
    InactiveCaptionTextColor = 19,
    ButtonHighlightColor = 20, // 3-D highlight
    DarkShadow3DColor = 21,
    Light3DColor = 22,
    InfoTextColor = 23,
    InfoBackgroundColor = 24,
};

constexpr ColorNumber SystemColor(int index) { return 0x80000000u + ColorNumber(index); }
constexpr bool IsSystemColor(ColorNumber c) { return (c & 0x80000000u) != 0; }
constexpr ColorNumber RGB(int r, int g, int b)
{
    return ColorNumber(r & 0xFF) | (ColorNumber(g & 0xFF) << 8) | (ColorNumber(b & 0xFF) << 16);
}

// The colour a number stands for now; system colours come from the
// application's palette. An unknown system index gives black.
QColor ColorFromNumber(ColorNumber number);
// The fixed colour number of a colour (alpha is dropped).
ColorNumber NumberFromColor(const QColor &color);

} // namespace platform
