#pragma once

#include "designer/model/Design.h"
#include "designer/shell/Languages.h"

#include <QString>

#include <functional>

namespace designer::shell {

// Captions of dialogs that take a language text; the dialogs read them when
// they are made.
struct DialogTexts {
    QString Form8Command1;   // "Load"
    QString Form8Check4;     // "Export"
    QString Form8Check15;    // "Calendar"
    QString Form10Command1;  // "Open", button 1
    QString Form15Check4;    // "Export"
    QString mailopenFrame2;
};

// Where the texts go besides the design.
struct TextTargets {
    // A caption (or, with toolTip, the tooltip) of a control of the main
    // window, by the control's name.
    std::function<void(const QString &control, bool toolTip, const QString &text)> Form1;
    // The caption of the canvas's menu label editor frame.
    std::function<void(const QString &text)> CanvasFrame1;
    DialogTexts *Dialogs = nullptr;
};

// Puts the language's texts on the main window, the canvas's mock-up menus
// and first button, the dialogs, the generated application's menu titles
// and its default messages, captions and statistics texts. A language
// whose text 80 is empty changes nothing; the result says whether the
// texts were applied. The design is not marked changed.
bool ApplyLanguageTexts(const LanguageState &language, Design &design, const TextTargets &targets);

} // namespace designer::shell
