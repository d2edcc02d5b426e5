#pragma once

#include "designer/dialogs/ObjectDialog.h"

#include <array>
#include <functional>

class QAbstractButton;
class QScrollBar;

namespace controls {
class MyFrame;
}

namespace designer::dialogs {

// The shape the shape dialog edits: a square of the design or a report
// shape. Its grab handle stands over its place, so it follows the place.
struct ShapeTarget {
    int *Shape = nullptr;
    int *FillStyle = nullptr;
    int *BorderStyle = nullptr;
    int *BorderWidth = nullptr;
    Rect *Place = nullptr;
    // Shows the shape (and its handle) again after a change.
    std::function<void()> Changed;
    // For a shape whose storage can move (a report's shapes grow and close
    // up): points the pointers above at it again before each use; false
    // when the shape is gone, which leaves the dialog without a target.
    std::function<bool(ShapeTarget &)> Locate;
};

// The target for square i of the design; none for a slot out of range.
ShapeTarget SquareTarget(Design &design, int i, std::function<void()> changed);

// The circle: the shape's height (and its handle's) becomes its width.
void MakeCircle(Rect &place);

// The shape dialog "Shape...": outline, fill pattern, border pattern and
// border width of one shape, each written at once. It keeps no index: the
// shape pressed last, a square or a report shape, is its target.
class Form4 : public ObjectDialog {
    Q_OBJECT
public:
    static constexpr int ShapeCodes[] = {0, 2, 3, 4};

    explicit Form4(DialogContext context);

    // Retargets the dialog and fills it from the target; the controls'
    // writes give the same values back.
    void Point(ShapeTarget target);
    const ShapeTarget &Target() const { return m_target; }

    void Form_Activate() override;
    void TableShape_Click(int code);
    void HScroll1_Change();
    void HScroll3_Change();
    void HScroll4_Change();

    // TableShape(code) for the codes 0, 2, 3, 4; null for the others.
    QAbstractButton *TableShape(int code) const;
    QScrollBar *HScroll1 = nullptr; // border width 1 to 25
    QScrollBar *HScroll3 = nullptr; // fill 0 to 7
    QScrollBar *HScroll4 = nullptr; // border 0 to 4
    controls::MyFrame *F1 = nullptr;
    controls::MyFrame *F2 = nullptr;

private:
    // Whether there is a target, its pointers brought up to date.
    bool Located();
    void Write(int *property, int value);

    std::array<QAbstractButton *, 5> m_shapes{};
    ShapeTarget m_target;
};

} // namespace designer::dialogs
