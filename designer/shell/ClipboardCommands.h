#pragma once

#include "designer/clipboard/DesignClip.h"
#include "designer/shell/ShellContext.h"

#include <QObject>

#include <functional>

namespace designer::shell {

class Form1;

// Edit > Copy... and Paste..., which the canvas's copy and paste keys run
// too: the system clipboard's plain text handed to the clip's copy and
// paste, and what they changed shown on the canvas and the main window.
class ClipboardCommands : public QObject {
    Q_OBJECT
public:
    ClipboardCommands(ShellContext &context, Form1 &form1, QObject *parent = nullptr);
    ~ClipboardCommands() override;

    // Connects the Edit menu's CopyOb and PasteOb.
    void Wire();

    void CopyOb_Click();
    void PasteOb_Click();

    // `ClipScrollX` and `ClipScrollY`: the scroll positions of the last copy
    // or paste.
    clipboard::ClipScroll ClipScroll;

    // Renumbers the tab order after a paste of one object; may be empty.
    std::function<void()> AssignTab;
    // Shows a pasted button's icon; may be empty.
    std::function<void(int i)> ButtonIcons;

private:
    clipboard::ClipCanvas ReadCanvas() const;
    void ApplyFrame(const clipboard::ClipCanvas &canvas);
    void Restack();
    float ComboHeight(const ComboBox &box) const;

    ShellContext &m_context;
    Form1 &m_form1;
};

} // namespace designer::shell
