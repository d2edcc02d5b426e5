/*
 * Converts lengths in the position boxes' scale units to page pixels, and reads the number typed
 * into a position box. ReadBoxNumber copies the leading locale-formatted number into a plain form
 * with '-' and '.' before handing it to the point-number parser, so the parse does not depend on
 * the locale.
 */
#include "designer/propertybar/LayoutUnits.h"

#include "platform/NumberReading.h"
#include "platform/Units.h"

#include <QLocale>

namespace designer {

double PixelsPerUnit(int scaleUnit)
{
    // 1440 twips make an inch, so dividing by the twips per pixel gives pixels per inch.
    // Millimetres and centimetres divide that by 25.4 and 2.54; at 15 twips per pixel an inch is
    // 96 pixels and a centimetre about 37.8.
    const double perInch = 1440.0 / platform::TwipsPerPixel();
    switch (scaleUnit) {
    case UnitInches: return perInch;
    case UnitMillimetres: return perInch / 25.4;
    case UnitCentimetres: return perInch / 2.54;
    default: return 1;
    }
}

double UnitsToPixels(double value, int scaleUnit) { return value * PixelsPerUnit(scaleUnit); }

double ReadBoxNumber(const QString &text)
{
    const QLocale locale;
    const QString point = locale.decimalPoint();
    const QString minus = locale.negativeSign();
    QString plain;
    int at = 0;
    auto startsHere = [&](const QString &s) { return !s.isEmpty() && QStringView(text).mid(at).startsWith(s); };
    if (startsHere(minus) || startsHere(QStringLiteral("-"))) {
        plain += QLatin1Char('-');
        at += startsHere(minus) ? int(minus.size()) : 1;
    } else if (startsHere(QStringLiteral("+"))) {
        ++at;
    }
    bool digits = false;
    // Only ASCII digits are copied, so a digit from another script ends the number there.
    while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128) {
        plain += text[at++];
        digits = true;
    }
    if (startsHere(point)) {
        at += int(point.size());
        QString fraction;
        while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128)
            fraction += text[at++];
        // A separator with no digits after it is dropped, so "12." reads as 12.
        if (!fraction.isEmpty()) {
            plain += QLatin1Char('.') + fraction;
            digits = true;
        }
    }
    // With no digit at all, as in "-" or "abc", the result is 0 and the parser is never called.
    if (!digits)
        return 0;
    return platform::ParsePointNumber(plain).value_or(0);
}

} // namespace designer
