#pragma once

#include "designer/dialogs/ObjectDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace controls {
class MyFrame;
}

namespace designer::dialogs {

// The label dialog: a label's link (the action the generated application
// takes when the label is clicked) and its help text.
class Form6 : public ObjectDialog {
    Q_OBJECT
public:
    explicit Form6(DialogContext context);

    // The link list, in order.
    static QStringList LinkEntries();

    // Shows label i's link and help text without writing them back.
    void Fill(int i);
    int FilledLabel() const { return m_label; }

    void Form_Activate() override;
    void Text1_Change();
    void Helptext_Change();
    void Command1_Click();

    controls::MyFrame *F1 = nullptr;
    controls::MyFrame *F2 = nullptr;
    QComboBox *Text1 = nullptr;
    QLineEdit *Helptext = nullptr;
    QPushButton *Command1 = nullptr;

private:
    Label *Object();

    int m_label = 0;
    bool m_filling = false;
};

} // namespace designer::dialogs
