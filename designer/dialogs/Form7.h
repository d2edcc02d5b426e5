#pragma once

#include "designer/dialogs/ObjectDialog.h"

class QLineEdit;
class QPushButton;

namespace controls {
class MyFrame;
}

namespace designer::dialogs {

// The memo box dialog: a memo box's help text.
class Form7 : public ObjectDialog {
    Q_OBJECT
public:
    explicit Form7(DialogContext context);

    // Shows memo box i's help text and number without writing them back.
    void Fill(int i);
    int FilledMemo() const { return m_memo; }

    void Form_Activate() override;
    void Helptext_Change();
    void Ok_Click();

    controls::MyFrame *F3 = nullptr;
    QLineEdit *Helptext = nullptr;
    QPushButton *Ok = nullptr;

private:
    MemoBox *Object();

    int m_memo = 0;
    bool m_filling = false;
};

} // namespace designer::dialogs
