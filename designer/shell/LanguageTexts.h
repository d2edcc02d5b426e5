#pragma once

#include "designer/model/Design.h"
#include "designer/shell/Languages.h"

#include <QString>

#include <functional>
#include <vector>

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
// texts were applied. The design is not marked changed here:
// designChanged, when given, tells whether the run changed it.
bool ApplyLanguageTexts(const LanguageState &language, Design &design, const TextTargets &targets,
                        bool *designChanged = nullptr);

// The same texts on the designer's own windows and dialogs only, the
// design left as it is.
void ApplyInterfaceTexts(const LanguageState &language, const TextTargets &targets);

// A caption of the design's own that the language's texts would replace.
struct ReplacedCaption {
    QString Own;
    QString Language;

    bool operator==(const ReplacedCaption &) const = default;
};

// The design's menu captions and first button's caption that differ from
// what ApplyLanguageTexts would give them; none for a language whose text
// 80 is empty. A caption that the language in force until now gives its
// item (inForce, where known) came from the language, not from the author.
std::vector<ReplacedCaption> CaptionsReplaced(const LanguageState &language, const Design &design,
                                              const LanguageState *inForce = nullptr);

} // namespace designer::shell
