/*
 * Converts between twips and pixels using one logical DPI. That DPI is the test override when it
 * is above zero, else the primary screen's horizontal logical DPI, else 96. Every conversion goes
 * through TwipsPerPixel, so the override changes all of them at once.
 */
#include "platform/Units.h"

#include "platform/Rounding.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
double g_fixedDpi = 0;

double logicalDpi()
{
    if (g_fixedDpi > 0)
        return g_fixedDpi;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (QScreen *screen = app->primaryScreen())
            if (screen->logicalDotsPerInchX() > 0)
                return screen->logicalDotsPerInchX();
    return 96;
}
} // namespace

void SetLogicalDpiForTesting(double dpi)
{
    g_fixedDpi = dpi;
}

double TwipsPerPixel()
{
    return 1440.0 / logicalDpi();
}

double DpiScale()
{
    return TwipsPerPixel() / 15.0;
}

double TwipsToPixels(double twips)
{
    return twips / TwipsPerPixel();
}

double PixelsToTwips(double pixels)
{
    return pixels * TwipsPerPixel();
}

int TwipsToPixelsRounded(double twips)
{
    const double pixels = RoundHalfEven(TwipsToPixels(twips));
    if (std::isnan(pixels))
        return 0;
    // At 96 dpi (15 twips a pixel), 22.5 twips is 1.5 pixels and gives 2, while 7.5 twips is 0.5
    // pixels and gives 0.
    return int(std::clamp(pixels, double(-PixelLimit), double(PixelLimit)));
}

} // namespace platform
