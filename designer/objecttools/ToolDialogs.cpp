#include "designer/objecttools/ToolDialogs.h"

#include "designer/dialogs/ButtonWindow.h"
#include "designer/dialogs/Checkboxer.h"
#include "designer/dialogs/Form11.h"
#include "designer/dialogs/PropertyDialogs.h"
#include "designer/dialogs/ScriptEditor.h"

namespace designer {

PaletteColours DesignerToolDialogs::CurrentColours() const { return Palette ? Palette() : PaletteColours{}; }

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
    case KindScript: HideScriptEditor(); break;
    default: break;
    }
}

} // namespace designer
