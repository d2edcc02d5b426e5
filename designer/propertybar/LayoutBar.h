#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"
#include "designer/propertybar/PaperSizes.h"
#include "designer/propertybar/PositionBoxes.h"

#include <QObject>

#include <functional>
#include <map>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace designer {

class Form2;
class Form17;
class NudgePad;

// The main window's controls the layout commands work, found by name:
// the position boxes, the nudge pad `Picture4`, the tool images, the lock
// images, the separators, the pressed and hover looks; the menu entries
// "Pagers", "ScaleItSizes", "StGrid", "SelAll" and "CreateTable".
struct LayoutControls {
    std::function<QWidget *(const QString &)> Control;
    std::function<QAction *(const QString &)> Action;
};

// A tool image's hover look: the hover frame moves over the tool and shows,
// unless the area shade is up.
void ShowToolHover(QWidget *tool, QWidget *hover, QWidget *shade);

// The property bar's layout commands on the main window: the Page, Scale
// and Snap to Grid menus, the area-selection switch, Select All, the tool
// lock, the position and size boxes and the nudge pad. The logic lives in
// the windowless functions beside it; this applies it to the canvas.
class LayoutBar : public QObject {
    Q_OBJECT
public:
    LayoutBar(Design &design, DesignerState &state, Form2 &canvas, LayoutControls controls,
              QObject *parent = nullptr);
    ~LayoutBar() override;

    // The menu entries made under the main window's entries.
    QAction *PageSize(int index) const;
    QAction *TheScale(int unit) const;
    QAction *Snap5(int index) const;

    void TheScale_Click(int index);
    void Snap5_Click(int index);
    void Pagesize_Click(int index);
    void Select_Button_Click();
    void Select_Button_MouseMove();
    void SelAll_Click();
    void LOckBttn_Click(int index);
    void PositionBox_KeyUp(PositionBox box);
    void Picture4_MouseDown(int button, int shift, float x, float y);

    // Whether an area selection runs: the canvas's frame shows.
    bool AreaSelectionRuns() const;

    // The canvas's release on its page, which collects the objects inside
    // the area frame into the selection.
    std::function<void(int button, int shift, int x, int y)> Picture1_MouseUp;
    // Asks for a custom paper size; the "Page Size..." dialog unless a
    // test puts its own.
    PaperSizeAsker AskPaperSize;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The area mode runs from the switch's click on, also before a frame
    // is dragged out.
    bool AreaModeOn() const;
    void MakeMenus();
    void ShowPageTicks();
    void Follow(const LayoutOutcome &outcome);
    void RefreshView(int kind, int i);
    void RefreshAllViews();
    void ShowSelectedPlace();
    QWidget *Control(const char *name) const;
    QLineEdit *Box(PositionBox box) const;
    Form17 &PageSizeDialog();

    Design &m_design;
    DesignerState &m_state;
    Form2 &m_canvas;
    LayoutControls m_controls;
    std::map<int, QAction *> m_pageSize, m_scale, m_snap;
    std::map<QObject *, PositionBox> m_boxes;
    Rect m_areaFrame;
    Form17 *m_form17 = nullptr;
};

} // namespace designer
