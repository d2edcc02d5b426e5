/*
 * Deletes design objects and keeps the rest of the design consistent. Field, memo, combo, picture
 * and script tables are compacted: each object above the deleted one moves down a slot through a
 * Move function that leaves some properties with the slot, the last slot is taken off the pages,
 * and the kind's count drops. Check boxes, labels, lines, squares and buttons only get a page
 * entry that takes them off the pages. Deleting field boxes renumbers them, and FollowFieldNumbers
 * and RenumberFieldReferences then rewrite each script, tag, setting and report label that names a
 * field box by number. Each path records in DeleteEffects what the surrounding windows must hide.
 */
#include "designer/objecttools/DeleteObjects.h"

#include <algorithm>

namespace designer {

namespace {

// The page entry given to a soft-deleted object above a kind's kept slots.
constexpr int SoftDeleted = DeletedPage;

// The highest index a loop over the table visits: the object count, capped by the table's highest
// index so that a larger count never indexes past the slots.
template <typename T>
int LastOf(const KindTable<T> &table)
{
    return std::min(table.ObjectCount, table.HighestIndex());
}

// Runs the caller's Yield hook when one is set; DeleteOneObject calls this before each deletion.
void Yield(DeleteEffects &effects)
{
    if (effects.Yield)
        effects.Yield();
}

// The field number a reference or a stored number names after the
// deletion; 0 when its box is deleted. Numbers outside 1 .. N are no field
// boxes of the design and stay.
int Renumbered(const FieldNumbers &numbers, int n) { return numbers[std::size_t(n)]; }

// True for 1 .. N, where numbers holds N + 1 entries and entry 0 is no field box; any other value,
// including CodedField's -1, fails before it could index numbers.
bool IsFieldNumber(const FieldNumbers &numbers, qint64 n) { return n >= 1 && n < qint64(numbers.size()); }

// A search-result column code naming a field box ("F12"), or -1.
int CodedField(const QString &code)
{
    // Rejects codes shorter than two characters, codes not starting with F or f, and a leading
    // zero, so "F", "F0" and "F012" give -1.
    if (code.size() < 2 || (code.front() != u'F' && code.front() != u'f') || code.at(1) == u'0')
        return -1;
    qint64 n = 0;
    for (qsizetype i = 1; i < code.size(); ++i) {
        // isDigit also accepts other scripts' digits, all of which lie above '9', so the second
        // test keeps only ASCII 0 to 9.
        if (!code.at(i).isDigit() || code.at(i).unicode() > '9')
            return -1;
        n = n * 10 + (code.at(i).unicode() - '0');
        // Gives up as soon as the value passes MaxFieldIndex, so the sum cannot overflow; "F12"
        // builds 1, then 12.
        if (n > MaxFieldIndex)
            return -1;
    }
    return int(n);
}

// Every other place that names a field box by its number follows its box.
void FollowFieldNumbers(Design &d, DesignerState &s, const FieldNumbers &numbers, int kept)
{
    // Runs after the moves, so slots 1 .. kept already hold the kept boxes and their scripts are
    // rewritten in their new places.
    for (int i = 1; i <= kept; ++i)
        d.nameing[i].FieldScript = RenumberFieldReferences(d.nameing[i].FieldScript, numbers);
    // Button, label and picture slots do not move here, so every loaded element's tags, and each
    // button's script, are rewritten in place.
    for (int i = 0; i <= LastOf(d.Command1); ++i) {
        d.Command1[i].ButtonScript = RenumberFieldReferences(d.Command1[i].ButtonScript, numbers);
        d.Command1[i].Tag = RenumberFieldReferences(d.Command1[i].Tag, numbers);
    }
    for (int i = 0; i <= LastOf(d.Title); ++i)
        d.Title[i].Tag = RenumberFieldReferences(d.Title[i].Tag, numbers);
    for (int i = 0; i <= LastOf(d.Pixbox); ++i)
        d.Pixbox[i].Tag = RenumberFieldReferences(d.Pixbox[i].Tag, numbers);
    for (QString &plate : d.Settings.FilePlateText)
        plate = RenumberFieldReferences(plate, numbers);
    // Rewrites a stored number in place when it names a field box; the number of a deleted box
    // becomes 0, and any other value stays.
    auto follow = [&](auto &number) {
        if (IsFieldNumber(numbers, number))
            number = Renumbered(numbers, int(number));
    };
    follow(d.Settings.EmailNameField);
    follow(s.QuickScriptTarget);
    // Column codes keep their letter case: with box 7 now 5, "f7" becomes "f5", and a code naming
    // a deleted box becomes an empty string.
    for (QString &code : d.Form15.Text1) {
        const int n = CodedField(code);
        if (!IsFieldNumber(numbers, n))
            continue;
        const int now = Renumbered(numbers, n);
        code = now == 0 ? QString() : code.front() + QString::number(now);
    }
    for (Report &report : d.ReportDesigners) {
        // Only labels present in both report vectors are visited; a label whose caption starts
        // with F and whose source names a field box follows that box.
        const int labels = std::min(int(report.FLabel.size()), int(report.ReportLabelSource.size()));
        for (int k = 0; k < labels; ++k) {
            ReportLabel &label = report.FLabel[std::size_t(k)];
            int &source = report.ReportLabelSource[std::size_t(k)];
            if (label.Caption.isEmpty() || label.Caption.front() != u'F' || !IsFieldNumber(numbers, source))
                continue;
            source = Renumbered(numbers, source);
            if (source == 0) {
                // Its field box is gone: the label shows its text alone.
                source = -1;
                label.Opaque = false;
                label.AutoSize = true;
            }
        }
    }
}

// --- memo boxes -----------------------------------------------------------

void MoveMemo(MemoBox &to, const MemoBox &from)
{
    // Starts from a copy of the upper memo and puts back the slot's values listed below, so these
    // properties belong to the slot index, not to the moved memo.
    MemoBox moved = from;
    // What stays with the slot.
    moved.Font.Underline = to.Font.Underline;
    moved.Font.CharSet = to.Font.CharSet;
    moved.ScrollBars = to.ScrollBars;
    moved.Enabled = to.Enabled;
    moved.Frame.Fillcolor = to.Frame.Fillcolor;
    moved.Tables.Chart = to.Tables.Chart;
    to = std::move(moved);
}

void DeleteMemo(Design &d, DesignerState &s, DeleteEffects &effects)
{
    // The memo dialog is marked for hiding before any check, so it hides even when nothing is
    // deleted.
    effects.DialogsHidden.insert(KindMemo);
    const int sel = s.SelectedIndex(KindMemo);
    const int n = d.notes.ObjectCount;
    if (sel == DocumentBoxMemo) {
        // The Document Box stays loaded; it is only taken off the pages.
        d.notes[DocumentBoxMemo].Tables.Page = NotPlaced;
        d.notes[DocumentBoxMemo].Visible = false;
        return;
    }
    // Indices below 2 other than the Document Box, and indices past the count, delete nothing;
    // HasSlot makes sure the last slot exists before it is written.
    if (sel < 2 || sel > n || !d.notes.HasSlot(n))
        return;
    // Shifts each memo above sel down one slot over the deleted one: with n = 5 and sel = 3, slots
    // 3 and 4 take memos 4 and 5, and slot 5 is freed.
    for (int i = sel; i < n; ++i)
        MoveMemo(d.notes[i], d.notes[i + 1]);
    d.notes[n].Tables.Page = NotPlaced;
    d.notes[n].Visible = false;
    s.SelectedIndex(KindMemo) = 0;
    --d.notes.ObjectCount;
}

// --- combo boxes, pictures, scripts ---------------------------------------

void MoveCombo(ComboBox &to, const ComboBox &from)
{
    // Keeps the slot's underline, character set, text, both enabled states, border and frame fill
    // colour.
    ComboBox moved = from;
    moved.Font.Underline = to.Font.Underline;
    moved.Font.CharSet = to.Font.CharSet;
    moved.Text = to.Text;
    moved.Enabled = to.Enabled;
    moved.Enabled2 = to.Enabled2;
    moved.Border = to.Border;
    moved.Frame.Fillcolor = to.Frame.Fillcolor;
    to = std::move(moved);
}

void MovePicture(Picture &to, const Picture &from)
{
    // Keeps the slot's enabled state and table entries, except the page and print entries, which
    // travel with the moved picture.
    Picture moved = from;
    moved.Enabled = to.Enabled;
    moved.Tables = to.Tables;
    moved.Tables.Page = from.Tables.Page;
    moved.Tables.Print = from.Tables.Print;
    to = std::move(moved);
}

void MoveScript(Script &to, const Script &from)
{
    // Only the place, tag and page entry move; every other property of the script stays with the
    // slot.
    to.Place = from.Place;
    to.Tag = from.Tag;
    to.Tables.Page = from.Tables.Page;
}

void DeleteCombo(Design &d, DesignerState &s, DeleteEffects &effects)
{
    // Compacts like DeleteMemo, from index 1 and with no special slot; the combo dialog is marked
    // for hiding even when nothing is deleted.
    effects.DialogsHidden.insert(KindCombo);
    const int sel = s.SelectedIndex(KindCombo);
    const int n = d.cbedit.ObjectCount;
    if (sel < 1 || sel > n || !d.cbedit.HasSlot(n))
        return;
    for (int i = sel; i < n; ++i)
        MoveCombo(d.cbedit[i], d.cbedit[i + 1]);
    d.cbedit[n].Tables.Page = NotPlaced;
    d.cbedit[n].Visible = false;
    d.cbedit.ObjectCount = n - 1;
    s.SelectedIndex(KindCombo) = 0;
}

void DeletePicture(Design &d, DesignerState &s, DeleteEffects &effects)
{
    // Accepts index 0, unlike the other compacting kinds, and marks the picture dialog for hiding
    // only after a deletion has run.
    const int sel = s.SelectedIndex(KindPicture);
    const int n = d.Pixbox.ObjectCount;
    if (sel < 0 || sel > n || !d.Pixbox.HasSlot(n))
        return;
    for (int i = sel; i < n; ++i)
        MovePicture(d.Pixbox[i], d.Pixbox[i + 1]);
    // The freed last slot also loses its field name and file path, so nothing of the moved picture
    // stays there.
    Picture &last = d.Pixbox[n];
    last.Visible = false;
    last.Tables.Page = NotPlaced;
    last.PictureFieldName.clear();
    last.PicturePath.clear();
    // The only picture at element 0 is hidden and the count stays; the
    // design file reader drops such a picture, so that after opening the
    // first picture placed is element 0 again.
    if (n > 0)
        d.Pixbox.ObjectCount = n - 1;
    s.SelectedIndex(KindPicture) = 0;
    effects.DialogsHidden.insert(KindPicture);
}

void DeleteScript(Design &d, DesignerState &s, DeleteEffects &effects)
{
    // Compacts like the combo boxes, from index 1, but marks the script dialog for hiding only
    // once a script was deleted.
    const int sel = s.SelectedIndex(KindScript);
    const int n = d.DivBox.ObjectCount;
    if (sel < 1 || sel > n || !d.DivBox.HasSlot(n))
        return;
    for (int i = sel; i < n; ++i)
        MoveScript(d.DivBox[i], d.DivBox[i + 1]);
    d.DivBox[n].Visible = false;
    d.DivBox[n].Tables.Page = NotPlaced;
    d.DivBox.ObjectCount = n - 1;
    effects.DialogsHidden.insert(KindScript);
    s.SelectedIndex(KindScript) = 0;
}

// --- soft deletes ------------------------------------------------------------

template <typename T>
bool SoftDelete(KindTable<T> &table, int i, int keptBelow)
{
    // Indices up to keptBelow get NotPlaced, which only takes them off the pages, and higher ones
    // get SoftDeleted; the result tells whether the index was in range, so callers update the
    // selection only then.
    if (i < 0 || i > LastOf(table))
        return false;
    table[i].Tables.Page = i > keptBelow ? SoftDeleted : NotPlaced;
    return true;
}

void DeleteSoft(Design &d, DesignerState &s, int kind, DeleteEffects &effects)
{
    int &sel = s.SelectedIndex(kind);
    // Lines and buttons change neither the selection nor a dialog; check boxes and squares fall
    // back to selection 0.
    switch (kind) {
    case KindCheck:
        if (SoftDelete(d.Checkbox, sel, 0)) {
            effects.DialogsHidden.insert(KindCheck);
            sel = 0;
        }
        break;
    case KindLine: SoftDelete(d.LineXY, sel, 0); break;
    case KindLabel:
        // The template and the special labels keep their slots.
        if (SoftDelete(d.Title, sel, RecordNumberLabel)) {
            // The selection falls back to the record-number label, the last of the kept label
            // slots.
            sel = RecordNumberLabel;
            effects.DialogsHidden.insert(KindLabel);
        }
        break;
    case KindSquare:
        if (SoftDelete(d.BOXes, sel, 0)) {
            effects.DialogsHidden.insert(KindSquare);
            sel = 0;
        }
        break;
    case KindButton: SoftDelete(d.Command1, sel, 0); break;
    default: break;
    }
}

} // namespace

QString RenumberFieldReferences(const QString &text, const FieldNumbers &numbers)
{
    // Without an upper-case F nothing can change, so the text is returned as it is.
    if (!text.contains(u'F'))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = text.at(i);
        // A reference starts only at an upper-case F followed by 1 to 9; every other character is
        // copied one at a time.
        if (c != u'F' || i + 1 >= size || text.at(i + 1) < u'1' || text.at(i + 1) > u'9') {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        qint64 n = 0;
        // Consumes the whole digit run but stops accumulating once the value passes MaxFieldIndex,
        // so a long run cannot overflow and then names no field box.
        while (end < size && text.at(end) >= u'0' && text.at(end) <= u'9') {
            if (n <= MaxFieldIndex)
                n = n * 10 + (text.at(end).unicode() - '0');
            ++end;
        }
        const bool colon = end < size && text.at(end) == u':';
        // A number outside 1 .. N is copied unchanged; a following colon is not consumed here and
        // is copied as an ordinary character.
        if (!IsFieldNumber(numbers, n)) {
            out += QStringView(text).mid(i, end - i);
            i = end;
            continue;
        }
        // With box 3 deleted and box 4 now 3: "F4:" becomes "F3:", "F3" becomes "F3:" and "F3:"
        // becomes "F3::"; the colon of a matched reference is consumed, so it is never copied
        // twice.
        const int now = Renumbered(numbers, int(n));
        out += u'F';
        if (now == 0) {
            out += QString::number(n);
            out += colon ? QStringLiteral("::") : QStringLiteral(":");
        } else {
            out += QString::number(now);
            if (colon)
                out += u':';
        }
        i = colon ? end + 1 : end;
    }
    return out;
}

void MoveFieldBox(Design &d, int from, int to)
{
    FieldBox moved = d.nameing[from];
    const FieldBox &slot = d.nameing[to];
    moved.Font.Underline = slot.Font.Underline;
    moved.Font.CharSet = slot.Font.CharSet;
    moved.Enabled = slot.Enabled;
    d.nameing[to] = std::move(moved);
}

void DeleteFieldBoxes(Design &d, DesignerState &s, const std::vector<bool> &doomed, DeleteEffects &effects)
{
    // numbers[i] is box i's rank among the kept boxes: with n = 5 and boxes 2 and 4 marked,
    // numbers is 0, 1, 0, 2, 0, 3 and kept is 3; indices past the end of doomed count as kept.
    const int n = LastOf(d.nameing);
    FieldNumbers numbers(std::size_t(std::max(n, 0)) + 1, 0);
    int kept = 0;
    for (int i = 1; i <= n; ++i) {
        const bool gone = std::size_t(i) < doomed.size() && doomed[std::size_t(i)];
        if (!gone)
            numbers[std::size_t(i)] = ++kept;
    }
    int &email = d.Settings.EmailField;
    // An e-mail field outside 1 .. n is left alone; if its box is deleted, it becomes 0 and the
    // mail button is to be hidden.
    if (email >= 1 && email <= n) {
        email = numbers[std::size_t(email)];
        if (email == 0)
            effects.MailButtonHidden = true;
    }
    // Ascending order matters: each box moves to a slot at or below its own, which was already
    // vacated or already copied from, so no kept box is overwritten before it moves.
    for (int i = 1; i <= n; ++i) {
        const int to = numbers[std::size_t(i)];
        if (to != 0 && to != i)
            MoveFieldBox(d, i, to);
    }
    // Slots above the new count are emptied, so no stale box stays on a page or in the tab order.
    for (int m = kept + 1; m <= n; ++m) {
        FieldBox &freed = d.nameing[m];
        freed.Visible = false;
        freed.FieldScript.clear();
        freed.Tables.Page = NotPlaced;
        freed.Tables.TabOrder = 0;
        freed.FieldType = 0;
    }
    d.nameing.ObjectCount = kept;
    FollowFieldNumbers(d, s, numbers, kept);
    // Even when no box was marked, as can happen when DeleteArea calls this, the field selection
    // is reset and the field dialog hidden.
    s.SelectedIndex(KindField) = 0;
    effects.DialogsHidden.insert(KindField);
}

void DeleteOneObject(Design &d, DesignerState &s, DeleteEffects &effects)
{
    // Yield runs before each single deletion, so the DeleteArea loops let the window paint between
    // objects.
    Yield(effects);
    const int kind = s.SelectedKind;
    switch (kind) {
    case KindField: {
        const int sel = s.SelectedIndex(KindField);
        if (sel < 1 || sel > LastOf(d.nameing))
            return;
        // The mark vector is only long enough for sel; every higher box counts as kept.
        std::vector<bool> doomed(std::size_t(sel) + 1, false);
        doomed[std::size_t(sel)] = true;
        DeleteFieldBoxes(d, s, doomed, effects);
        break;
    }
    case KindMemo: DeleteMemo(d, s, effects); break;
    case KindCombo: DeleteCombo(d, s, effects); break;
    case KindPicture: DeletePicture(d, s, effects); break;
    case KindScript: DeleteScript(d, s, effects); break;
    case KindCheck:
    case KindLine:
    case KindLabel:
    case KindSquare:
    case KindButton: DeleteSoft(d, s, kind, effects); break;
    default: break;
    }
}

void DeleteArea(Design &d, DesignerState &s, const std::vector<GroupMember> &group, DeleteEffects &effects)
{
    if (group.empty())
        return;
    // Indexed by field number up to LastOf; a member outside 1 .. LastOf is ignored.
    std::vector<bool> fields(std::size_t(LastOf(d.nameing)) + 1, false);
    std::set<int> memos, combos, pictures, scripts;
    // Soft deletes happen at once because they move nothing; the compacting kinds are only
    // collected, and the sets also drop duplicate members.
    for (const GroupMember &m : group) {
        const int i = m.Index;
        switch (m.Array) {
        case GroupArray::nameing:
            if (i >= 1 && std::size_t(i) < fields.size())
                fields[std::size_t(i)] = true;
            break;
        case GroupArray::notes: memos.insert(i); break;
        case GroupArray::cbedit: combos.insert(i); break;
        case GroupArray::Pixbox: pictures.insert(i); break;
        case GroupArray::DivBox: scripts.insert(i); break;
        case GroupArray::Checkbox: SoftDelete(d.Checkbox, i, 0); break;
        case GroupArray::Title: SoftDelete(d.Title, i, RecordNumberLabel); break;
        case GroupArray::BOXes: SoftDelete(d.BOXes, i, 0); break;
        case GroupArray::LineXY: SoftDelete(d.LineXY, i, 0); break;
        case GroupArray::Command1: SoftDelete(d.Command1, i, 0); break;
        default: break; // frames and handles go with their objects
        }
    }
    DeleteFieldBoxes(d, s, fields, effects);
    // From the highest number down, so the marks below stay where they are.
    auto each = [&](const std::set<int> &marked, int kind) {
        for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
            // DeleteOneObject reads the kind and index from the state, so both are set for each
            // mark; the selection is left on the last kind handled.
            s.SelectedKind = kind;
            s.SelectedIndex(kind) = *it;
            DeleteOneObject(d, s, effects);
        }
    };
    each(memos, KindMemo);
    each(combos, KindCombo);
    each(pictures, KindPicture);
    each(scripts, KindScript);
}

} // namespace designer
