#pragma once

#include "designer/objecttools/AddTools.h"

namespace designer {

struct DesignerState;

namespace dialogs {
class Form10;
class PropertyDialogs;
} // namespace dialogs

// The dialogs and the colour palette as the object tools reach them.
class ToolDialogsPort {
public:
    virtual ~ToolDialogsPort() = default;
    // The palette's current colours.
    virtual PaletteColours CurrentColours() const = 0;
    // The picture dialog's faces before a picture tool adds its object:
    // for a picture field its picture and hint hidden; for a plain picture
    // the default-image box hidden, the picture and hint shown. Either sets
    // the picture chooser to take its file for the selected picture.
    virtual void PreparePictureFieldFace() = 0;
    virtual void PreparePictureFace() = 0;
    // The picture chooser, modal, for picture i; returns when it closed.
    virtual void ChoosePictureFile(int i) = 0;
    // Hidden after the button tool and the script tool added their object.
    virtual void HideButtonWindow() = 0;
    virtual void HideScriptEditor() = 0;
    // The delete command hides the dialog of the kind it deletes.
    virtual void HideForDelete(int kind) = 0;
};

// The designer's own: the palette's colours kept in the shared state, the
// object dialogs that exist, the picture chooser.
class DesignerToolDialogs : public ToolDialogsPort {
public:
    DesignerToolDialogs(dialogs::PropertyDialogs *dialogs, DesignerState &state);

    PaletteColours CurrentColours() const override;
    void PreparePictureFieldFace() override;
    void PreparePictureFace() override;
    void ChoosePictureFile(int i) override;
    void HideButtonWindow() override;
    void HideScriptEditor() override;
    void HideForDelete(int kind) override;

    // Shows the picture chooser modal; tests answer it.
    std::function<void(dialogs::Form10 &)> RunChooser;

private:
    dialogs::PropertyDialogs *m_dialogs;
    DesignerState &m_state;
};

} // namespace designer
