#pragma once

#include "designer/dialogs/ObjectDialog.h"

#include <QLabel>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace controls {
class MyFrame;
}

namespace designer::dialogs {

// A label that reports a left click.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// A picture field's name as typed: every blank and "~" becomes "_".
QString PictureFieldNameOf(const QString &typed);

// The border looks a picture field steps through, clicked from a new
// dialog: step 1 flat without border, 2 flat with border, 0 (the third)
// three-dimensional with border.
struct BorderLook {
    int Appearance = 0;
    int BorderStyle = 0;
    bool operator==(const BorderLook &) const = default;
};
BorderLook BorderLookOf(int step);

// The picture box dialog "Picture Box...": for a picture field its name,
// border look and the default field image all picture fields show; for a
// fixed picture its link and image; for both the help text. Writes through
// to picture SelectedIndex; goes at every unload.
class Form9 : public ObjectDialog {
    Q_OBJECT
public:
    explicit Form9(DialogContext context);

    // Fills the face of picture i (a picture field or a fixed picture).
    void Fill(int i);
    int Filled() const { return m_picture; }
    // Shows the default field image and the fixed picture's image again.
    void ShowImages();

    void Form_Activate() override;
    void Picture1_Click();
    void Command1_Click();
    void Image1_Click();
    void Helptext_Change();
    void Hrefs_Change();
    void PixField_Change();
    void Ok_Click();
    int BorderStep() const { return m_step; }

    // Opens the picture chooser modeless.
    std::function<void()> OpenChooser;

    ClickLabel *Picture1 = nullptr;
    QPushButton *Command1 = nullptr;
    ClickLabel *Image1 = nullptr;
    ClickLabel *Label1 = nullptr;
    controls::MyFrame *F1 = nullptr;
    controls::MyFrame *F2 = nullptr;
    controls::MyFrame *F3 = nullptr;
    QLineEdit *PixField = nullptr;
    QComboBox *Hrefs = nullptr;
    QLineEdit *Helptext = nullptr;
    QPushButton *Ok = nullptr;

protected:
    bool GoesAtEveryUnload() const override { return true; }

private:
    Picture *Object();
    void ShowLook(int appearance, int borderStyle);

    int m_picture = -1;
    int m_step = 0;
    bool m_filling = false;
};

} // namespace designer::dialogs
