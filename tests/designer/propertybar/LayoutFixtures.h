#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"
#include "designer/propertybar/LayoutBar.h"

#include <map>
#include <vector>

class QMenu;

namespace layouttest {

// A page of 800 x 600 pixels with one object of each kind:
// field 1 (frame at 50,50), memo 2 (frame at 50,100), combo 3 (frame at
// 50,150), picture 0, check box 0, label 6, line 1, squares 0 (a circle)
// and 1, script 1, button 1.
designer::Design LayoutDesign();

// A line with these ends.
designer::Line Ends(float x1, float y1, float x2, float y2);

designer::DesignerState Selecting(int kind, int index, int unit = 3);

// The bar's controls found by name among controls, and its menu entries
// among the entries of menus.
designer::LayoutControls NamedControls(std::map<QString, QWidget *> &controls, std::vector<QMenu *> menus);

} // namespace layouttest
