#pragma once

#include "designer/model/Design.h"

#include <QString>

class QWidget;

namespace designer {

// The main window's property bar and tool row as the canvas reaches them.
class PropertyBarPort {
public:
    virtual ~PropertyBarPort() = default;
    // The four position boxes LeftP, TopP, WidthP, HeightP.
    virtual void ShowPosition(const QString &left, const QString &top, const QString &width,
                              const QString &height) = 0;
    // The width and height boxes.
    virtual void SetSizeBoxesEnabled(bool enabled) = 0;
    // The pressed-tool marker of the tool row.
    virtual void HideToolShade() = 0;
    // The tool row's "Delete selected object..." image.
    virtual void HideDeleteImage() = 0;
};

// The settings dialog's page colour swatch and the floating colour palette.
class SettingsPort {
public:
    virtual ~SettingsPort() = default;
    virtual void SetPageSwatchColour(Colour colour) = 0;
    // Shows the colour palette modeless, owned by the canvas.
    virtual void ShowPalette(QWidget *owner) = 0;
};

} // namespace designer
