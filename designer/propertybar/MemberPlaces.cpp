/*
 * Maps area-selection members and object kinds onto the design's tables, so the layout commands
 * can reach any member's place as one Rect. MemberPlace looks the member up in its array by index
 * and picks either the object's own Place or its Frame.Place, returning null when the slot is
 * absent. OwnPlaceArray gives the array to pair with MemberPlace for the kinds that have only a
 * place of their own.
 */
#include "designer/propertybar/MemberPlaces.h"

namespace designer {

namespace {

template <typename T, typename Get>
Rect *At(KindTable<T> &table, int i, Get get)
{
    // HasSlot guards the index, so a missing member yields null rather than touching the table.
    return table.HasSlot(i) ? &get(table[i]) : nullptr;
}

Rect &Own(auto &object) { return object.Place; }
Rect &Frame(auto &object) { return object.Frame.Place; }

} // namespace

Rect *MemberPlace(Design &d, const GroupMember &m)
{
    const int i = m.Index;
    // The lambdas wrap the generic helpers so each can be passed to At as one callable for any
    // object type.
    auto own = [](auto &o) -> Rect & { return Own(o); };
    auto frame = [](auto &o) -> Rect & { return Frame(o); };
    switch (m.Array) {
    case GroupArray::nameing: return At(d.nameing, i, own);
    case GroupArray::FieldShape: return At(d.nameing, i, frame);
    case GroupArray::notes: return At(d.notes, i, own);
    case GroupArray::NoteShape: return At(d.notes, i, frame);
    case GroupArray::cbedit: return At(d.cbedit, i, own);
    case GroupArray::ComboShape: return At(d.cbedit, i, frame);
    case GroupArray::Pixbox: return At(d.Pixbox, i, own);
    case GroupArray::Checkbox: return At(d.Checkbox, i, own);
    case GroupArray::Title: return At(d.Title, i, own);
    case GroupArray::BOXes:
    // Both arrays return the same Rect of the BOXes entry, so a caller walking a group must keep
    // from moving it twice.
    case GroupArray::Boxedit: return At(d.BOXes, i, own);
    case GroupArray::DivBox: return At(d.DivBox, i, own);
    case GroupArray::Command1: return At(d.Command1, i, own);
    case GroupArray::LineXY: return nullptr;
    }
    return nullptr;
}


bool OwnPlaceArray(int kind, GroupArray &array)
{
    switch (kind) {
    // Fields, memos and combos are left out: Nudge moves their frame and reseats their inner box
    // itself.
    case KindPicture: array = GroupArray::Pixbox; return true;
    case KindCheck: array = GroupArray::Checkbox; return true;
    case KindLabel: array = GroupArray::Title; return true;
    case KindSquare: array = GroupArray::BOXes; return true;
    case KindScript: array = GroupArray::DivBox; return true;
    case KindButton: array = GroupArray::Command1; return true;
    default: return false;
    }
}

} // namespace designer
