/*
 * Turns colour numbers into QColors and back. A number without the high bit is unpacked with red
 * in the low byte, green in the next and blue in the third. A number with the high bit is a system
 * colour: its low byte picks a role from the application palette at the time of the call, so the
 * same number can give another colour after the palette changes. NumberFromColor only ever makes
 * fixed numbers.
 */
#include "platform/WinColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

QColor ColorFromNumber(ColorNumber number)
{
    // 0x000000FF gives red 255, green 0, blue 0; the top byte is ignored once its high bit is
    // clear.
    if (!IsSystemColor(number))
        return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));

    const QPalette pal = QGuiApplication::palette();
    // Only the low byte selects the role, so bits 8 to 30 of a system number make no difference.
    switch (int(number & 0xFF)) {
    case ScrollBarColor: return pal.color(QPalette::Button);
    case DesktopColor: return pal.color(QPalette::Dark);
    case ActiveCaptionColor: return pal.color(QPalette::Active, QPalette::Highlight);
    case InactiveCaptionColor: return pal.color(QPalette::Inactive, QPalette::Highlight);
    case MenuColor: return pal.color(QPalette::Window);
    case WindowBackgroundColor: return pal.color(QPalette::Base);
    case WindowFrameColor: return pal.color(QPalette::Shadow);
    case MenuTextColor: return pal.color(QPalette::WindowText);
    case WindowTextColor: return pal.color(QPalette::Text);
    case CaptionTextColor: return pal.color(QPalette::Active, QPalette::HighlightedText);
    case ActiveBorderColor: return pal.color(QPalette::Button);
    case InactiveBorderColor: return pal.color(QPalette::Button);
    case AppWorkspaceColor: return pal.color(QPalette::Mid);
    case HighlightColor: return pal.color(QPalette::Highlight);
    case HighlightTextColor: return pal.color(QPalette::HighlightedText);
    case ButtonFaceColor: return pal.color(QPalette::Button);
    case ButtonShadowColor: return pal.color(QPalette::Mid);
    // Grey text is the palette's text colour in the disabled group.
    case GrayTextColor: return pal.color(QPalette::Disabled, QPalette::Text);
    case ButtonTextColor: return pal.color(QPalette::ButtonText);
    case InactiveCaptionTextColor: return pal.color(QPalette::Inactive, QPalette::HighlightedText);
    case ButtonHighlightColor: return pal.color(QPalette::Light);
    case DarkShadow3DColor: return pal.color(QPalette::Shadow);
    case Light3DColor: return pal.color(QPalette::Midlight);
    case InfoTextColor: return pal.color(QPalette::ToolTipText);
    case InfoBackgroundColor: return pal.color(QPalette::ToolTipBase);
    // Low bytes 25 to 255 land here.
    default: return QColor(Qt::black);
    }
}

ColorNumber NumberFromColor(const QColor &color)
{
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace platform
