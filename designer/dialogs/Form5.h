#pragma once

#include "designer/dialogs/ObjectDialog.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace controls {
class ComboBorder;
class MyFrame;
} // namespace controls

namespace designer::dialogs {

// The field dialog: a field box's type, day offset, "No default date",
// "N/A", letter case, help text, the e-mail name field, and in its lower
// half the formula editor with its operator list and quick-script button.
//
// It writes to the field box it was last filled for: the canvas forgets
// its selected field when it loses the focus, and the field tool selects
// a new box without a fill.
class Form5 : public ObjectDialog {
    Q_OBJECT
public:
    explicit Form5(DialogContext context);

    // Shows field box i's values without writing any of them back.
    void Fill(int i);
    int FilledField() const { return m_field; }
    // In quick-script mode: the editor shows the target's formula again.
    void ShowQuickScript();

    void Form_Activate() override;
    void Form_Resize();

    // Handlers, as the controls raise them.
    void Text5_Change();
    void Text6_Change();
    void Check3_Click();
    void DummyCheck_Click();
    void upperstuff_Click(int index);
    void Helptext_Change();
    void EmailFieldName_LostFocus();
    void Text7_KeyUp(int shift);
    void Text7_MouseUp();
    void Text7_LostFocus();
    void Scp_Sel_Click(QListWidgetItem *item);
    void Vc_Click();
    void Ok_Click();

    controls::MyFrame *F2 = nullptr;
    controls::MyFrame *F4 = nullptr;
    controls::MyFrame *F9 = nullptr;
    controls::ComboBorder *Text5 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text6 = nullptr;
    QCheckBox *Check3 = nullptr;
    QPushButton *DummyCheck = nullptr;
    QLineEdit *Helptext = nullptr;
    std::array<QRadioButton *, 4> upperstuff{};
    controls::ComboBorder *EmailFieldName = nullptr;
    QPushButton *Vc = nullptr;
    QPlainTextEdit *Text7 = nullptr;
    QListWidget *Scp_Sel = nullptr;
    // Under the formula: the names of objects it uses where their codes
    // belong, with the codes to use; hidden while there are none.
    QLabel *CodeHint = nullptr;
    QPushButton *Ok = nullptr;

protected:
    void Form_Unload() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MakeControls();
    void Connect();
    // The field box the controls write to; null when none was filled.
    FieldBox *Field();
    // The field whose formula the editor edits: the quick-script target
    // while that mode is on.
    int EditorField() const;
    void ShowDayControls(int type);
    void SetUpEmailName();
    void StoreFormula(int field, const QString &text);
    void ShowCodeHint();

    int m_field = 0;
    bool m_filling = false;
};

} // namespace designer::dialogs
