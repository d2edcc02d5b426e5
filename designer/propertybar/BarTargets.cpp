/*
 * Works out which objects a property-bar change applies to: either the members of an area
 * selection or the single selected object. Both are filtered by the kinds the caller allows and by
 * whether the design has the slot. BarChange collects objects to refresh without repeats, and
 * FontOf reaches the font of the kinds that carry one.
 */
#include "designer/propertybar/BarTargets.h"

#include <algorithm>

namespace designer {

namespace {

bool Among(std::initializer_list<int> kinds, int kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Design::Tables returning null marks a kind and index with no slot.
bool HasSlot(const Design &d, int kind, int i) { return d.Tables(kind, i) != nullptr; }

} // namespace

void BarChange::Follow(int kind, int i)
{
    const std::pair<int, int> object{kind, i};
    // A linear search keeps first-come order and drops repeats. Following (KindField, 3) twice
    // leaves one entry.
    if (std::find(Refresh.begin(), Refresh.end(), object) == Refresh.end())
        Refresh.push_back(object);
}

int ObjectKindOf(GroupArray array)
{
    switch (array) {
    case GroupArray::nameing: return KindField;
    case GroupArray::notes: return KindMemo;
    case GroupArray::cbedit: return KindCombo;
    case GroupArray::Pixbox: return KindPicture;
    case GroupArray::Checkbox: return KindCheck;
    case GroupArray::Title: return KindLabel;
    case GroupArray::LineXY: return KindLine;
    case GroupArray::BOXes: return KindSquare;
    case GroupArray::DivBox: return KindScript;
    case GroupArray::Command1: return KindButton;
    // The shape and edit arrays map to no object kind, so their members never become targets.
    case GroupArray::FieldShape:
    case GroupArray::NoteShape:
    case GroupArray::ComboShape:
    case GroupArray::Boxedit: return KindNone;
    }
    // Reached only for a value outside the enumeration.
    return KindNone;
}

std::vector<BarTarget> BarTargets(const Design &d, const DesignerState &state, std::initializer_list<int> singleKinds,
                                  std::initializer_list<int> areaKinds)
{
    std::vector<BarTarget> targets;
    const int kind = state.SelectedKind;
    // Area members take their kind from their array and are filtered by areaKinds, not
    // singleKinds.
    if (kind == KindArea) {
        for (const GroupMember &m : state.SelectionGroup) {
            const int memberKind = ObjectKindOf(m.Array);
            if (memberKind != KindNone && Among(areaKinds, memberKind) && HasSlot(d, memberKind, m.Index))
                targets.push_back({memberKind, m.Index});
        }
    } else if (kind > KindNone && kind < KindArea && Among(singleKinds, kind)) {
        const int i = state.SelectedIndex(kind);
        // A kind's template slot is never the target of a single selection. Area members are not
        // checked for it.
        if (HasSlot(d, kind, i) && !IsTemplateSlot(kind, i))
            targets.push_back({kind, i});
    }
    // Empty when nothing qualifies, for example a selected line when singleKinds holds only
    // KindField.
    return targets;
}

FontSetting *FontOf(Design &d, int kind, int i)
{
    switch (kind) {
    // Each kind with a font checks its own table's slot. Pictures, check boxes, squares, lines and
    // scripts give null.
    case KindField: return d.nameing.HasSlot(i) ? &d.nameing[i].Font : nullptr;
    case KindMemo: return d.notes.HasSlot(i) ? &d.notes[i].Font : nullptr;
    case KindCombo: return d.cbedit.HasSlot(i) ? &d.cbedit[i].Font : nullptr;
    case KindLabel: return d.Title.HasSlot(i) ? &d.Title[i].Font : nullptr;
    case KindButton: return d.Command1.HasSlot(i) ? &d.Command1[i].Font : nullptr;
    default: return nullptr;
    }
}

} // namespace designer
