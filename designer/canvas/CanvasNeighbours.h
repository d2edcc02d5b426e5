#pragma once

#include "designer/model/Design.h"

#include <QString>

#include <functional>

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
    // One position box (0 LeftP, 1 TopP, 2 WidthP, 3 HeightP).
    virtual void ShowPositionBox(int box, const QString &text)
    {
        (void)box;
        (void)text;
    }
};

// The main window's commands and looks that the page's own pointer and key
// events reach; an unset one does nothing.
struct PageCommands {
    // The tool row's hover highlight (`BuDown`): whether it shows; hiding it.
    std::function<bool()> ToolHoverShown;
    std::function<void()> HideToolHover;
    // The pressed marker on the Select Area tool (`BuShade`).
    std::function<void(bool shown)> ShowAreaShade;
    // The selected-object picture shows the Select Area tool's.
    std::function<void()> ShowAreaIcon;
    // The tool lock switched over (the lock images' click).
    std::function<void()> ToggleLock;
    std::function<void(bool enabled)> EnableDesignObjects;
    // Edit > Copy... and Edit > Paste... of design objects.
    std::function<void()> Copy;
    std::function<void()> Paste;
    // The field box tool.
    std::function<void()> AddFieldBox;
};

// The settings dialog's page colour swatch.
class SettingsPort {
public:
    virtual ~SettingsPort() = default;
    virtual void SetPageSwatchColour(Colour colour) = 0;
};

} // namespace designer
