/*
 * Connects the object tools to the designer's own dialogs and state. The palette colours are read
 * from the shared state, and the picture preparations set its art mode. Each hide first checks
 * that the dialogs holder is non-null and that the dialog in question is loaded. The picture
 * chooser runs through the replaceable RunChooser.
 */
#include "designer/objecttools/ToolDialogs.h"

#include "designer/dialogs/ButtonWindow.h"
#include "designer/dialogs/Checkboxer.h"
#include "designer/dialogs/Form10.h"
#include "designer/dialogs/Form11.h"
#include "designer/dialogs/Form4.h"
#include "designer/dialogs/Form9.h"
#include "designer/dialogs/PropertyDialogs.h"
#include "designer/dialogs/ScriptEditor.h"

namespace designer {

DesignerToolDialogs::DesignerToolDialogs(dialogs::PropertyDialogs *dialogs, DesignerState &state)
    : m_dialogs(dialogs), m_state(state)
{
    // By default the chooser runs modal. Tests can replace RunChooser so that they answer it
    // without a window.
    RunChooser = [](dialogs::Form10 &chooser) { chooser.ShowModal(); };
}

PaletteColours DesignerToolDialogs::CurrentColours() const
{
    return {m_state.PaletteText, m_state.PaletteFill, m_state.PaletteBorder};
}

// The chooser then takes its file for the selected picture.
void DesignerToolDialogs::PreparePictureFieldFace() { m_state.PictureArtMode = 1; }
// Both preparations only set PictureArtMode to 1, the same value for picture fields and plain
// pictures.
void DesignerToolDialogs::PreparePictureFace() { m_state.PictureArtMode = 1; }

// Without a dialogs holder or a RunChooser, this returns at once and no chooser is shown.
void DesignerToolDialogs::ChoosePictureFile(int)
{
    if (m_dialogs && RunChooser)
        RunChooser(m_dialogs->PictureChooser());
}

void DesignerToolDialogs::HideButtonWindow()
{
    if (m_dialogs && m_dialogs->ButtonDialogLoaded())
        m_dialogs->ButtonDialog().hide();
}

void DesignerToolDialogs::HideScriptEditor()
{
    if (m_dialogs && m_dialogs->ScriptEditorLoaded())
        m_dialogs->ScriptEditor().hide();
}

void DesignerToolDialogs::HideForDelete(int kind)
{
    if (!m_dialogs)
        return;
    // Fields, memos and labels share the holder's own hide. The other listed kinds hide only their
    // own dialog, and only if it is loaded. Kinds without a case, buttons and lines among them,
    // hide nothing.
    switch (kind) {
    case KindField:
    case KindMemo:
    case KindLabel: m_dialogs->HideForDelete(); break;
    case KindCombo:
        if (m_dialogs->ComboDialogLoaded())
            m_dialogs->ComboDialog().hide();
        break;
    case KindCheck:
        if (m_dialogs->CheckDialogLoaded())
            m_dialogs->CheckDialog().hide();
        break;
    // A script's dialog is the script editor, hidden the same way as after the script tool.
    case KindScript: HideScriptEditor(); break;
    case KindSquare:
        if (m_dialogs->ShapeDialogLoaded())
            m_dialogs->ShapeDialog().hide();
        break;
    case KindPicture:
        if (m_dialogs->PictureDialogLoaded())
            m_dialogs->PictureDialog().hide();
        break;
    default: break;
    }
}

} // namespace designer
