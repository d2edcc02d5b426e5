#pragma once

#include "designer/dialogs/ObjectDialog.h"

#include <QImage>
#include <QMainWindow>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace designer::dialogs {

// The designer's editor for long texts: a document template's text
// (modal, over the configuration window) or a script object's text
// (modeless, over the design surface). It edits a copy; OK writes it back,
// Cancel and the close box drop it, and each of the three destroys the
// window. Every closing sets the script selection back to 0.
class Dialog : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int TextLimit = 32000;
    static constexpr int FirstIcon = 14;
    static constexpr int IconCount = 68;

    explicit Dialog(DialogContext context);

    // Template mode on template plate (0 to 9): the script selection -1,
    // the template's text, the caption led by its extension, modal.
    void OpenTemplate(int plate);
    // Script mode on script object i; a second call retargets the editor.
    void OpenScript(int i);
    bool TemplateMode() const;
    int EditedPlate() const { return m_plate; }

    // Image1(k): the picture of button icon k + 14, k from 0 to 67.
    static QImage Image1(int k);

    void Form_Resize();
    void OKButton_Click();
    void CancelButton_Click();
    void OpenScript_Click();
    void PasteScript_Click();

    QPlainTextEdit *Text1 = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *OKButton = nullptr;
    QMenu *FileMenu = nullptr;
    QAction *OpenScriptItem = nullptr;
    QAction *PasteScriptItem = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Close();

    DialogContext m_context;
    Design &m_design;
    DesignerState &m_state;
    QWidget *m_inner = nullptr;
    int m_plate = 0;
    bool m_closing = false;
};

} // namespace designer::dialogs
