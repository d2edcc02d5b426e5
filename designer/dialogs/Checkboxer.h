#pragma once

#include "designer/dialogs/ObjectDialog.h"

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace controls {
class MyFrame;
}

namespace designer::dialogs {

// The check box dialog: a check box's look (a flat or 3-D box, or a row of
// option circles), its value and its help text. It goes at every unload
// and is made again at the next press on a check box.
class Checkboxer : public ObjectDialog {
    Q_OBJECT
public:
    explicit Checkboxer(DialogContext context);

    // A press on check box i: look, value (for a box, not a row of
    // circles), caption and help text; the box itself is not changed.
    void Fill(int i);
    int FilledCheck() const { return m_check; }

    void Form_Activate() override;
    void Check1_Click();
    void Check2_Change();
    void Helptext_Change();
    void Ok_Click();

    controls::MyFrame *F2 = nullptr;
    QLineEdit *Helptext = nullptr;
    QScrollBar *Check2 = nullptr;
    QPushButton *Check1 = nullptr;
    QPushButton *Ok = nullptr;

protected:
    bool GoesAtEveryUnload() const override { return true; }

private:
    CheckBox *Object();

    int m_check = -1;
    bool m_filling = false;
};

} // namespace designer::dialogs
