#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace designer {

// What a property-bar control changed, beyond the design itself.
struct BarChange {
    // Something the design file stores changed.
    bool Changed = false;
    // The objects whose views follow, as (kind, index).
    std::vector<std::pair<int, int>> Refresh;
    // The text the control shows instead of what was typed.
    std::optional<QString> BoxText;

    // Writes a value and notes whether it changed.
    template <typename T, typename V>
    void Set(T &target, const V &value)
    {
        if (!(target == T(value))) {
            target = T(value);
            Changed = true;
        }
    }
    void Follow(int kind, int i);
};

// The kinds of design objects, in the order an area selection lists them.
inline constexpr std::initializer_list<int> EveryObjectKind{KindField, KindMemo,   KindCombo,  KindPicture, KindCheck,
                                                            KindLabel, KindLine,   KindSquare, KindScript,  KindButton};

// One object a control acts on.
struct BarTarget {
    int Kind;
    int Index;
};

// The kind of object an element of an area selection is; 0 for the frames
// and square handles the canvas collects beside their objects.
int ObjectKindOf(GroupArray array);

// The objects a control acts on: the selected object when its kind is one
// of singleKinds, or, in an area selection, every member whose kind is
// one of areaKinds, in the selection's order. Free slots are passed over.
std::vector<BarTarget> BarTargets(const Design &design, const DesignerState &state,
                                  std::initializer_list<int> singleKinds, std::initializer_list<int> areaKinds);

// The font of an object of a kind that has one (field, memo and combo
// boxes, labels, buttons); null for the others.
FontSetting *FontOf(Design &design, int kind, int i);

} // namespace designer
