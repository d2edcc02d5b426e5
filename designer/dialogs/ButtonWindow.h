#pragma once

#include "designer/dialogs/ObjectDialog.h"

#include <array>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QToolButton;

namespace controls {
class MyFrame;
}

namespace designer::dialogs {

// Brings button index's icon number into 0 to 81 and, when it was in that
// range, shows its picture on the button (the same in every state). A
// number outside is put back to the nearest end and the picture stays.
void ButtonIcons(Design &design, const DialogContext &context, int index);

// The button window: a button's caption, icon, action text, help text and
// script, with the list of what may be inserted into the script.
class ButtonWindow : public ObjectDialog {
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 8685;  // twips
    static constexpr int MinimumHeight = 5355; // twips

    explicit ButtonWindow(DialogContext context);

    // The action list, in order.
    static QStringList ActionEntries();

    // A press on button i: caption, help text, action and script.
    void Fill(int i);
    int FilledButton() const { return m_button; }

    void Form_Activate() override;
    void Form_Resize();
    void ButtonTL_Change();
    void Helptext_Change();
    void Text1_Change();
    void C1_Click(int index);
    void Text7_Change();
    void Text7_KeyUp(int shift);
    void Scp_Sel_Click(QListWidgetItem *item);

    controls::MyFrame *MyFrame1 = nullptr;
    QPlainTextEdit *ButtonTL = nullptr;
    std::array<QToolButton *, 2> C1{};
    controls::MyFrame *F2 = nullptr;
    QComboBox *Text1 = nullptr;
    controls::MyFrame *F1 = nullptr;
    QLineEdit *Helptext = nullptr;
    controls::MyFrame *F9 = nullptr;
    QPlainTextEdit *Text7 = nullptr;
    QListWidget *Scp_Sel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Button *Object();

    int m_button = 0;
    bool m_filling = false;
};

} // namespace designer::dialogs
