#pragma once

#include "designer/canvas/SelectionBar.h"
#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"
#include "designer/propertybar/BarTargets.h"
#include "designer/propertybar/FontBoxes.h"
#include "designer/propertybar/LayoutBar.h"
#include "designer/propertybar/ObjectFlags.h"

#include <QObject>

#include <map>

class QLineEdit;

namespace designer {

class Form2;

// The floating colour palette the palette button opens and closes.
class PaletteWindow {
public:
    virtual ~PaletteWindow() = default;
    // Shows the palette, not modal, owned by owner.
    virtual void Open(QWidget *owner) = 0;
    virtual void Close() = 0;
};

// The property bar's object controls on the main window: the flag
// buttons, the name, length and tab boxes, the font list, size box and
// style buttons, the alignment buttons, the border bar, the palette button
// and Edit > "Move to Page....". Each writes the design at once through
// the windowless functions beside it, and the canvas shows the result.
class PropertyBar : public QObject {
    Q_OBJECT
public:
    PropertyBar(Design &design, DesignerState &state, Form2 &canvas, LayoutControls controls,
                QObject *parent = nullptr);
    ~PropertyBar() override;

    // The palette the palette button works; none: the button does nothing.
    PaletteWindow *Palette = nullptr;

    // The canvas has written a newly selected object into the bar: the
    // length box, the font list and the style buttons it wrote run their
    // change handling for that object.
    void Filled(const ObjectProperties &properties);

    void Flag_MouseUp(FlagButton button);
    void Check4_MouseUp();
    void FDLabel_Change();
    void FieldGTH_Change();
    void Text4_Change();
    void text3_Change();
    void FontSizing_KeyUp();
    void Style_Click(FontStyle style);
    void Option1_MouseUp(int index);
    void BF_Change();
    void ColPal_Click(int index);
    void MovetoPage_Click(int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Box { Name, Length, Tab, FontList, FontSize };
    void Wire();
    void WireBox(const char *name, Box box);
    bool KeyFilter(Box box, QObject *watched, QEvent *event);
    void Apply(const BarChange &change);
    QWidget *Control(const char *name) const;
    QLineEdit *Edit(const char *name) const;
    bool Pressed(const char *name) const;
    bool AreaSelectionRuns() const;
    void HideCaptionEditor();

    Design &m_design;
    DesignerState &m_state;
    Form2 &m_canvas;
    LayoutControls m_controls;
    std::map<QObject *, Box> m_boxes;
};

} // namespace designer
