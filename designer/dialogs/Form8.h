#pragma once

#include "designer/dialogs/SettingsWindow.h"

#include <QRect>

#include <array>
#include <optional>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace controls {
class MyFrame;
}

namespace designer::dialogs {

// "Configuration....": the generated application's settings that belong to
// no object: title, password, extensions, menu titles, Help-menu programs,
// About texts, options, window buttons, toolbars, scroll bars, page colour,
// tile background, default font and character set, and the document
// templates. A view over the design: a change is written at once and acts
// on the design surface's mock-up where it shows there.
class Form8 : public SettingsWindow {
    Q_OBJECT
public:
    explicit Form8(DialogContext context);

    // Every control shows the design's value (the activation does it too).
    void Fill();
    void Form_Activate() override;

    // The default font and character set: the templates of new objects,
    // the special labels, the page tabs and the menu-label editor take it.
    void CountrSel();
    void Fonttext_Click();
    void Combo1_Click();

    void Text1_Change();
    void Text5_Change();
    void Text2_Change();
    void Check9_Click();
    void Picture1_Click();
    void Command3_Click();
    void Command1_Click();
    void Option1_Click(int index);
    void PlateExt_Change(int i);
    void PlateExt_LostFocus(int i);
    void PlateEdit_Click(int i);

    // Runs the colour picker modally on target (-1 the page, -2 the scroll
    // bars) and returns when it has closed; opens the picture chooser for
    // the tile background; edits template i in the script text editor,
    // modally. The designer's dialogs set them.
    std::function<void(int target)> RunPicker;
    std::function<void()> OpenChooser;
    std::function<void(int plate)> EditTemplate;

    QLineEdit *Text1 = nullptr;  // window title
    QLineEdit *Text5 = nullptr;  // main password
    QLineEdit *Text4 = nullptr;  // data-file extension
    QLineEdit *Text9 = nullptr;  // delimited-text extension
    QComboBox *Text2 = nullptr;  // separator
    std::array<QLineEdit *, 5> mtitle{};
    std::array<QLineEdit *, 10> Text7{};
    QPlainTextEdit *Text3 = nullptr; // About notice
    QLineEdit *Text6 = nullptr;      // About address
    std::array<QCheckBox *, 2> Check2{};
    QCheckBox *Check1 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr, *Check7 = nullptr,
              *Check8 = nullptr, *Check9 = nullptr, *Check11 = nullptr, *Check12 = nullptr, *Check13 = nullptr,
              *Check14 = nullptr, *Check15 = nullptr, *FieldToolBox = nullptr, *wMax = nullptr;
    QScrollBar *RealhScroll1 = nullptr;
    QPushButton *Command3 = nullptr; // scroll-bar colour
    QLabel *Picture1 = nullptr;      // page colour
    QPushButton *Command1 = nullptr; // tile "Load"
    std::array<QRadioButton *, 2> Option1{};
    QComboBox *Fonttext = nullptr;
    QComboBox *Combo1 = nullptr;
    std::array<QLineEdit *, 10> PlateExt{};
    std::array<QPushButton *, 10> PlateEdit{};
    QPushButton *Command2 = nullptr; // OK
    controls::MyFrame *F1 = nullptr, *F2 = nullptr, *F3 = nullptr, *F4 = nullptr, *F5 = nullptr, *F6 = nullptr,
                      *F7 = nullptr, *F8 = nullptr, *F9 = nullptr, *F10 = nullptr, *MyFrame1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MakeControls();
    void Wire();
    void Letter();
    void Changed(bool mockup = true);
    void ShowColourBox(QWidget *box, Colour colour);
    void ShowFontChoice();

    bool m_filling = false;
    bool m_passwordMasked = false;
    // The vertical scroll bar's place before the toolbar was hidden.
    std::optional<QRect> m_barBeforeHide;
};

} // namespace designer::dialogs
