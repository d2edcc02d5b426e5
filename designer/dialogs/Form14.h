#pragma once

#include "designer/dialogs/ObjectDialog.h"

#include <QStringList>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace controls {
class MyFrame;
}

namespace designer::dialogs {

class Swatch;

// The lines standing on page p (not those on all pages, removed or
// deleted ones), by rising number.
std::vector<int> LinesOnPage(const Design &design, int page);
// The leading number of a typed text ("12a" gives 12); 0 when it does not
// begin with a number.
double LeadingNumber(const QString &text);

// The line window "Line Properties": the lines of the page on view in a
// list; the chosen one's end points, print flag and colour are written at
// once, and Remove takes it off the page. Until a line is chosen after an
// activation the editing controls are disabled. It keeps no place and goes
// when closed.
class Form14 : public ObjectDialog {
    Q_OBJECT
public:
    static constexpr int SwatchCount = 20;

    explicit Form14(DialogContext context);

    void Form_Activate() override;
    void Combo1_Click(int position);
    void T_Change(int k); // k 0 to 3: X1, Y1, X2, Y2
    void Printon_Click();
    void ColorScroll_Change();
    void Colort2_Click(int i);
    void Command2_Click();
    void Ok_Click();
    int ChosenLine() const { return m_line; }

    QComboBox *Combo1 = nullptr;
    std::array<QLineEdit *, 4> T{};
    QCheckBox *Printon = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Ok = nullptr;
    QScrollBar *ColorScroll = nullptr;
    std::array<Swatch *, SwatchCount> Colort2{};
    controls::MyFrame *Frame1 = nullptr;

protected:
    bool GoesAtEveryUnload() const override { return true; }
    bool KeepsPlace() const override { return false; }

private:
    void EnableEditing(bool on);
    void Redraw();
    Line *Chosen();

    int m_line = 0;
    int m_position = -1;
    bool m_filling = false;
};

} // namespace designer::dialogs
