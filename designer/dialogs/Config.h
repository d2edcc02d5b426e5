#pragma once

#include "designer/dialogs/ObjectDialog.h"
#include "designer/dialogs/PaletteRules.h"

#include <QLabel>

#include <array>
#include <functional>

class QPushButton;

namespace controls {
class DepthScroll;
}

namespace designer::dialogs {

// The colour cube picture of the picker: a press or a drag picks.
class CubePicture : public QLabel {
    Q_OBJECT
public:
    explicit CubePicture(QWidget *parent);
signals:
    // x, y in twips inside the picture; left: the left button is down.
    void MouseMove(bool left, double x, double y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

// The colour picker "Color Table...": red, green and blue sliders (or a
// pick in the colour cube) mix one colour for the target in
// `ColorPickTarget`. A colour-table entry is written at every change; the
// current page's colour (-1) and the scroll bars' colour (-2) are previewed
// on the design surface and kept by Ok only. Cancel and the close box take
// the previews back. The close box destroys it.
class Config : public ObjectDialog {
    Q_OBJECT
public:
    explicit Config(DialogContext context);

    void Form_Activate() override;
    // The change of slider k (0 red, 1 green, 2 blue).
    void vs1_Change(int k);
    // A pointer move over the picture (a press comes as a move with the
    // left button down).
    void Picture1_MouseMove(bool left, double xTwips, double yTwips);
    void Command2_Click(); // Ok
    void Command1_Click(); // Cancel
    // Sets the sliders red, green, blue from a colour, each running its
    // change.
    void SetSliders(Colour colour);
    Colour Mixed() const { return m_mixed; }

    CubePicture *Picture1 = nullptr;
    std::array<controls::DepthScroll *, 3> vs1{};
    QLabel *Shape1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    // A colour-table entry changed: the palette repaints its columns.
    std::function<void()> TableChanged;

protected:
    bool GoesAtEveryUnload() const override { return true; }
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowPreview();
    void TakeBackPreviews();

    QImage m_cube;
    Colour m_mixed = Black;
};

} // namespace designer::dialogs
