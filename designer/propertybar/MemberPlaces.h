#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

namespace designer {

// The place of a member of an area selection: its own box, or the frame
// for a frame member; a square's shape and handle share one. Null for a
// line and for a slot the design does not have.
Rect *MemberPlace(Design &design, const GroupMember &member);

// The array whose element is an object of a kind with a place of its own
// (pictures, check boxes, labels, squares, scripts, buttons); false for
// the others.
bool OwnPlaceArray(int kind, GroupArray &array);

// The selected object of a kind, when its slot exists and is no template.
template <typename T>
T *SelectedObject(KindTable<T> &table, const DesignerState &state, int kind)
{
    const int i = state.SelectedIndex(kind);
    return table.HasSlot(i) && !IsTemplateSlot(kind, i) ? &table[i] : nullptr;
}

} // namespace designer
