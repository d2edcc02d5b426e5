#pragma once

namespace platform {

// Twips are 1/1440 inch. Positions keep the unit their data is in; the
// conversions go through these helpers only.
// TwipsPerPixel = 1440 / logical DPI (15 at 96 dpi).
double TwipsPerPixel();
// DpiScale = TwipsPerPixel / 15: 1 at 96 dpi, 0.8 at 120 dpi.
double DpiScale();
// For tests: fixes the logical DPI that the helpers use (0 goes back to the
// primary screen's).
void SetLogicalDpiForTesting(double dpi);

double TwipsToPixels(double twips);
double PixelsToTwips(double pixels);
// Whole pixels, rounded halves to even as the system's conversions do,
// within plus or minus PixelLimit (the largest size a window may have), so
// that sums and differences of two results never overflow; a value that is
// no number gives 0.
constexpr int PixelLimit = 16777215;
int TwipsToPixelsRounded(double twips);
// The short name the window layouts use for it.
inline int Px(double twips) { return TwipsToPixelsRounded(twips); }

} // namespace platform
