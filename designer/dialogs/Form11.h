#pragma once

#include "designer/dialogs/ObjectDialog.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace controls {
class ComboBorder;
class MyFrame;
}

namespace designer::dialogs {

// The combo box dialog: a combo box's value type, the entries of its list
// (one a line, taken at each key release), the letter case of what is
// typed into it and its help text.
class Form11 : public ObjectDialog {
    Q_OBJECT
public:
    explicit Form11(DialogContext context);

    // A click on combo box i: letter case, entries, caption, help text.
    void Fill(int i);
    // The release over combo box i: its type is chosen in the type list,
    // which finds it stored and changes nothing.
    void ShowType(int i);
    int FilledCombo() const { return m_combo; }

    void Form_Activate() override;
    void CbType_Change();
    void text5_KeyUp();
    void upperstuff_Click(int index);
    void Helptext_Change();
    void Ok_Click();

    controls::MyFrame *F1 = nullptr;
    controls::MyFrame *F2 = nullptr;
    controls::MyFrame *F3 = nullptr;
    controls::ComboBorder *CbType = nullptr;
    std::array<QRadioButton *, 5> upperstuff{};
    QPlainTextEdit *text5 = nullptr;
    QLineEdit *Helptext = nullptr;
    QPushButton *Ok = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ComboBox *Object();
    void FillTypeList();

    int m_combo = 0;
    bool m_filling = false;
};

} // namespace designer::dialogs
