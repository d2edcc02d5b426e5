#pragma once

#include "designer/canvas/CanvasNeighbours.h"
#include "designer/canvas/Gestures.h"
#include "designer/canvas/PageGestures.h"
#include "designer/canvas/SelectionBar.h"
#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"
#include "formula/FormulaState.h"

#include <QImage>
#include <QLabel>
#include <QHash>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace controls {
class RealhScroll;
class RealvScroll;
class TabButton;
class UserSel;
} // namespace controls

namespace designer {

class ObjectViews;
class PageSurface;

// One of the navigation strip's picture buttons: reports presses, moves
// and releases in twips relative to itself.
class NavButton : public QLabel {
    Q_OBJECT
public:
    NavButton(int index, QWidget *parent);

signals:
    void MouseDown(int index, int button, int shift, float x, float y);
    void MouseMove(int index, int button, int shift, float x, float y);
    void MouseUp(int index, int button, int shift, float x, float y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index;
};

// The design surface: a live mock-up of the generated application's
// window whose page shows the design's objects. Every object widget is a
// view of the design, made and refreshed from it.
class Form2 : public QMainWindow {
    Q_OBJECT
public:
    Form2(Design &design, DesignerState &state, PropertyBarPort *propertyBar = nullptr,
          SettingsPort *settings = nullptr, QWidget *parent = nullptr);
    ~Form2() override;

    // The layout around the page; also called by the paper size, New and
    // Open.
    void Form_Resize();
    void HScroll1_Change();
    void HScroll2_Change();
    // Shows a place and size (page pixels) in the property bar's position
    // boxes, in the scale unit.
    void RightPlace(float left, float top, float width, float height);
    void RightPlace(const Rect &r) { RightPlace(r.Left, r.Top, r.Width, r.Height); }

    // The page switch.
    void PGE_Click(int page);
    // Paints the tile picture by the background mode.
    void PicturePaint();
    // The clock and the tool switch of pictures and square handles; the
    // tools call it at once when they change the armed tool.
    void Timer2_Timer();

    // Makes and refreshes every widget from the design (after New or Open).
    void RefreshDesign();
    // The window at the size the design keeps for it (`kept`), grown as
    // far as the page needs to show whole and cut to `area`, the free part
    // of the screen, into which the window is moved.
    void OpenShowingPage(QSize kept, const QRect &area);
    // Refreshes one object's widget.
    void RefreshObject(int kind, int i);
    // Button i's icon picture, the same in every state; null for none.
    void ShowButtonPicture(int i, const QImage &picture);
    // Refreshes the menus, tabs, strips and caption from the design.
    void RefreshMockup();
    // The page tabs take a default font through the tab control. A font
    // the system lacks is refused by the first tab, which says so; the tabs
    // then keep the font they had. Returns the font the tabs hold, which
    // becomes the default font.
    QString GiveTabsFont(const QString &family);

    // The menu label editor: opened by a click on a mock-up menu item.
    void OpenMenuLabelEditor(int target, int index);
    void cl_Click();

    // The navigation strip's drag; x and y in twips relative to the button.
    void Command2_MouseDown(int index, int button, int shift, float x, float y);
    void Command2_MouseMove(int index, int button, int shift, float x, float y);
    void Command2_MouseUp(int index, int button, int shift, float x, float y);

    // The tile picture (`picTile`); an empty picture keeps the box's size.
    void SetTilePicture(const QImage &picture);
    QSize TileSize() const;

    // The current date and time as a date serial; tests fix it.
    std::function<double()> Now;

    // Controls, for the windows that work with the canvas.
    PageSurface *Picture1() const { return m_page; }
    QWidget *ClientArea() const { return m_client; }
    controls::TabButton *PGE(int i) const { return m_tabs[std::size_t(i)]; }
    controls::RealvScroll *HScroll1() const { return m_vscroll; }
    controls::RealhScroll *HScroll2() const { return m_hscroll; }
    QWidget *Shape1(int i) const { return m_strips[std::size_t(i)]; }
    QWidget *Frame3() const { return m_strip; }
    NavButton *Command2(int i) const { return m_nav[std::size_t(i)]; }
    QLineEdit *Text2() const { return m_recordNumber; }
    QGroupBox *Frame1() const { return m_editor; }
    QLineEdit *Text1() const { return m_editorText; }
    QPushButton *cl1() const { return m_editorOk; }
    controls::UserSel *UserSelFrame() const { return m_userSel; }
    QWidget *Linend(int i) const { return m_lineEnds[std::size_t(i)]; }
    QWidget *ReSizePic() const { return m_grip; }
    // Image1 to Image7 of the toolbar strip (index 1 to 7).
    QLabel *ToolbarImage(int i) const { return m_images[std::size_t(i - 1)]; }
    QAction *MenuAction(int target, int index = 0) const;
    QMenu *TopMenu(int i) const { return m_topMenus[std::size_t(i)]; }
    const ObjectViews &Views() const { return *m_views; }
    int MenuLabelIndex() const { return m_menuLabelIndex; }

    // The main window's selection rows and the dialogs; either may be null.
    void SetSelectionBar(SelectionBarPort *bar, CanvasDialogsPort *dialogs);

    // The design objects' pointer events, x and y in pixels relative to the
    // object; button 1 left, 2 right, 0 none. A press also selects: the add
    // tools call it with button 0 at (0, 0).
    void ObjectMouseDown(int kind, int i, int button, int shift, int x, int y);
    void ObjectMouseMove(int kind, int i, int buttons, int shift, int x, int y);
    void ObjectMouseUp(int kind, int i, int button, int shift, int x, int y);
    void ObjectClick(int kind, int i);
    // The property bar shows object i of a kind whole, as the add tools
    // leave it selected: its short name and icon, its style and name rows
    // and its place and size, whatever the bar showed before.
    void ShowNewObject(int kind, int i);
    // The property bar shows the selected object again as the design now
    // holds it, after a dialog or a command changed it there; with nothing
    // selected, it shows no object.
    void ShowSelection();
    void ObjectDblClick(int kind, int i);

    // The line end handles: shown at the selected line's ends; a drag of
    // either moves that end.
    void ShowLineEnds(int line);
    void Linend_MouseDown(int k, int button, int x, int y);
    void Linend_MouseMove(int k, int buttons, int x, int y);
    void Linend_MouseUp(int k, int button, int x, int y);

    // The page's own pointer events (x, y page pixels; button 1 left, 2
    // right; buttons held during a move), its click and its keys; the area
    // frame's border events (x, y relative to the frame).
    void Picture1_MouseDown(int button, int shift, int x, int y);
    void Picture1_MouseMove(int buttons, int shift, int x, int y);
    void Picture1_MouseUp(int button, int shift, int x, int y);
    void Picture1_Click();
    void Picture1_KeyDown(int &keyCode, int shift);
    void Picture1_KeyUp(int keyCode, int shift);
    void UserSel_MouseDown(int button, double x, double y);
    void UserSel_MouseMove(int buttons, double x, double y);
    void UserSel_MouseUp(int button, double x, double y);
    // Whether (x, y) lies on one of the red line copies the last release
    // drew (the page's up-arrow pointer).
    bool OverLineCopy(int x, int y) const;

    // The main window's commands the page reaches.
    PageCommands Commands;

    // The design-time test run of the field formulas over the canvas's
    // boxes; the boxes show the results.
    void TestRunFormulas();
    // Field, combo and check box handlers of their own: the typed default
    // value when the focus leaves, the keys, the check box's focus
    // rectangle (`Shape2`).
    void nameing_GotFocus(int n);
    void nameing_LostFocus(int n);
    // True when the key is used up.
    bool nameing_KeyDown(int n, int keyCode, int shift);
    void nameing_KeyUp(int n, int keyCode, int shift);
    void cbedit_KeyPress(int n, int keyAscii);
    void cbedit_LostFocus(int n);
    void Checkbox_GotFocus(int n);
    void Checkbox_LostFocus(int n);
    QWidget *Shape2() const { return m_focusMarker; }
    // The value tables of the last test run.
    const formula::FormulaState &Formulas() const { return m_formulas; }

    // The in-place label editor `MainText`.
    QPlainTextEdit *MainText() const { return m_mainText; }

    // Gesture members: the last press and the latest pointer position (in
    // pixels relative to what was pressed), each object's pointer code, the
    // line end handles and the linked label drawn in its hover colour;
    // whether a caption is being loaded into the label editor, and which
    // end of the selected line follows the pointer.
    GestureState Gesture;
    quint8 MainTextLoading = 0;
    // The page's own gesture: pointer, placing state, area frame, grabbed
    // line end.
    PageGesture Page;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_LostFocus();
    void MakeFixedControls();
    void MakeMenus();
    void ApplyStripPlace();
    void MarkTabs(int page);
    void WireObject(int kind, int i, QWidget *widget);
    void ShowHoverLabel(int previous);
    void ApplyPointer(int kind, int i);
    void SelectRows(const SelectedItem &item);
    // Object i of a kind whole in the bar: short name, icon, properties
    // (their change handling run only when asked) and place.
    void ShowInBar(int kind, int i, bool runHandlers);
    // The shift state a key on the page or in a field box acts with.
    int ShortcutShift(const QKeyEvent &key);
    void LoadLabelEditor(int n);
    void LayLabelEditor(int n);
    void MainText_Change();
    // The in-place editor's width over a label.
    int LabelEditorWidth(const Rect &label) const;
    void DrawLineCopies();
    void WirePage();
    void SetPagePointer(int code);
    void ShowBoxes(const BoxValues &boxes);
    void RefreshPlaced(int kind, int i);
    void RefreshArmed();
    void TakeFrameFromWidget();
    void ApplyFrame();
    void RefreshGroup();
    void ClearLineCopies();
    void RestoreHoverLabel();
    void AppendQuickScript(QChar letter, int n);
    void PlaceShape2(int n);
    void WireBox(int kind, int i, QWidget *widget);
    // Every change the author makes on the page is a change of the design,
    // asked about before it is left.
    void MarkChanged(bool changed);

    Design &m_design;
    DesignerState &m_state;
    PropertyBarPort *m_propertyBar;
    SettingsPort *m_settings;
    SelectionBarPort *m_bar = nullptr;
    CanvasDialogsPort *m_dialogs = nullptr;
    // The object each wired widget shows (a memo's viewport stands for its
    // memo), and the object of the last press, for clicks.
    QHash<QObject *, QPair<int, int>> m_objectOf;
    QPair<int, int> m_pressed{0, -1};
    // The letter last pressed with Ctrl alone, until its release.
    int m_ctrlLetter = 0;

    QWidget *m_client = nullptr;
    PageSurface *m_page = nullptr;
    std::array<QWidget *, 2> m_strips{};
    std::array<controls::TabButton *, PageCount> m_tabs{};
    controls::RealvScroll *m_vscroll = nullptr;
    controls::RealhScroll *m_hscroll = nullptr;
    QWidget *m_strip = nullptr;
    std::array<NavButton *, 7> m_nav{};
    QLineEdit *m_recordNumber = nullptr;
    QGroupBox *m_editor = nullptr;
    QLineEdit *m_editorText = nullptr;
    QPushButton *m_editorOk = nullptr;
    controls::UserSel *m_userSel = nullptr;
    QPlainTextEdit *m_mainText = nullptr;
    std::array<QWidget *, 2> m_lineEnds{};
    QWidget *m_grip = nullptr;
    QWidget *m_focusMarker = nullptr;
    std::array<QLabel *, 7> m_images{};
    std::array<QMenu *, 5> m_topMenus{};
    std::vector<QAction *> m_reportActions;
    QMenu *m_fileMenu = nullptr;
    QAction *m_reportsEnd = nullptr;
    QImage m_tile;
    QSize m_tileBox;
    QImage m_placeholder;
    QTimer m_timer;
    std::unique_ptr<ObjectViews> m_views;

    // Scaled sizes of the fixed controls, in pixels.
    double m_toolbarHeight = 0;
    double m_vscrollWidth = 0;
    double m_vscrollTop = 0;
    double m_hscrollHeight = 0;
    double m_bottomHeight = 0;
    double m_gripSize = 0;

    int m_lastTool = 0;
    int m_menuLabelIndex = 0;
    bool m_dragging = false;
    // The lines as their red copies were drawn; empty while the drawing
    // layer holds none.
    std::vector<Line> m_lineCopies;
    bool m_pageLeftPressed = false;
    formula::FormulaState m_formulas;
    // What the field box with the focus held when it took it.
    QString m_fieldFocusText;
    struct MenuEntry {
        int target;
        int index;
        QAction *action;
    };
    std::vector<MenuEntry> m_menuEntries;
};

} // namespace designer
