/*
 * Builds the shared inputs for the layout bar tests: a fixed 800 x 600 design with one object of
 * each kind, a designer state that selects one object, and lookups that find the bar's controls
 * and menu actions by object name. Tests take a fresh copy of LayoutDesign and compare against
 * another copy to prove that nothing moved.
 */
#include "LayoutFixtures.h"

#include <QAction>
#include <QMenu>

using namespace designer;

namespace layouttest {

Design LayoutDesign()
{
    Design d;
    d.PageWidth = 800;
    d.PageHeight = 600;
    // Each array's ObjectCount is set to the highest index written, so arrays counted as 0 still
    // fill index 0 and BOXes, counted as 1, fills 0 and 1.
    d.nameing.ObjectCount = 1;
    d.nameing[1].Place = Rect{53, 53, 100, 20};
    // The frame sits 3 pixels left of and above the field (50 against 53), the inset the nudge and
    // position box tests expect to survive a move.
    d.nameing[1].Frame.Place = Rect{50, 50, 106, 26};
    d.notes.ObjectCount = 2;
    d.notes[2].Place = Rect{53, 101, 100, 60};
    d.notes[2].Frame.Place = Rect{50, 100, 104, 62};
    d.cbedit.ObjectCount = 3;
    d.cbedit[3].Place = Rect{51, 151, 98, 21};
    d.cbedit[3].Frame.Place = Rect{50, 150, 100, 23};
    d.Pixbox.ObjectCount = 0;
    d.Pixbox[0].Place = Rect{300, 50, 80, 60};
    d.Checkbox.ObjectCount = 0;
    d.Checkbox[0].Place = Rect{300, 200, 13, 13};
    d.Title.ObjectCount = 6;
    d.Title[6].Place = Rect{400, 50, 40, 15};
    d.LineXY.ObjectCount = 1;
    d.LineXY[1] = Ends(10, 20, 110, 120);
    d.BOXes.ObjectCount = 1;
    d.BOXes[0].Place = Rect{500, 50, 40, 40};
    d.BOXes[0].Shape = 3;
    d.BOXes[1].Place = Rect{500, 150, 60, 30};
    d.DivBox.ObjectCount = 1;
    d.DivBox[1].Place = Rect{600, 50, 51, 35};
    d.Command1.ObjectCount = 1;
    d.Command1[1].Place = Rect{600, 150, 90, 25};
    return d;
}

Line Ends(float x1, float y1, float x2, float y2)
{
    Line l;
    l.X1 = x1;
    l.Y1 = y1;
    l.X2 = x2;
    l.Y2 = y2;
    return l;
}

DesignerState Selecting(int kind, int index, int unit)
{
    DesignerState s;
    s.SelectedKind = kind;
    // SelectedIndex(kind) is assigned through, so the index is stored for the selected kind alone.
    s.SelectedIndex(kind) = index;
    s.ScaleUnit = unit;
    return s;
}

LayoutControls NamedControls(std::map<QString, QWidget *> &controls, std::vector<QMenu *> menus)
{
    // The name lookup holds controls by reference, so the map must outlive the returned
    // LayoutControls; an unknown name gives nullptr.
    return {[&controls](const QString &name) {
                const auto it = controls.find(name);
                return it == controls.end() ? nullptr : it->second;
            },
            [menus](const QString &name) -> QAction * {
                // Menus and then their actions are searched in order, so the first action with a
                // matching objectName wins; no match gives nullptr.
                for (QMenu *menu : menus)
                    for (QAction *a : menu->actions())
                        if (a->objectName() == name)
                            return a;
                return nullptr;
            }};
}

} // namespace layouttest
