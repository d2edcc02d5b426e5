/*
 * Copies and pastes design objects as text: a marker line, then one record per object. CopyObjects
 * copies either the one selected object or, while an area frame is shown, every visible object
 * whose anchor point lies inside the frame; those objects also become the selection group.
 * PasteObjects splits the text on line ends and gives each record to the reader for its kind word.
 * A single PasteRun is shared by all readers, so the offsets, the group flag and the limit
 * messages already shown hold for the whole paste. Afterwards it renumbers field references in the
 * new field boxes' formulas and, when several records came in, frames the new selection.
 */
#include "designer/clipboard/DesignClip.h"

#include "designer/clipboard/ClipFields.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>

namespace designer::clipboard {

using detail::PasteRun;
using detail::RecordFields;

QString EscapeClipText(const QString &text)
{
    QString escaped = text;
    // Commas and line ends are replaced, so an escaped text can never add a field to a record or
    // split it into two lines.
    escaped.replace(QLatin1Char(','), QStringLiteral("/~/"));
    escaped.replace(ClipLineEnd, QStringLiteral("&_&"));
    return escaped;
}

QString UnescapeClipText(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("/~/"), QStringLiteral(","));
    plain.replace(QStringLiteral("&_&"), ClipLineEnd);
    return plain;
}

namespace {

// Strictly inside the frame; the far edges are Singles.
bool Inside(const Rect &frame, float x, float y)
{
    // The tests are strict, so a point lying exactly on the frame's edge is outside it.
    return frame.Left < x && x < float(frame.Left + frame.Width) && frame.Top < y &&
           y < float(frame.Top + frame.Height);
}

int LastIndex(int count, int highest)
{
    // The loop stops at the table's highest index even when ObjectCount is larger.
    return std::min(count, highest);
}

} // namespace

QString CopyArea(const Design &d, DesignerState &state, ClipCanvas &canvas)
{
    Rect &frame = canvas.AreaFrame;
    // The frame is a reference into the canvas, so growing it to at least 10 by 10 also changes
    // the frame the canvas keeps.
    frame.Width = std::max(frame.Width, 10.0f);
    frame.Height = std::max(frame.Height, 10.0f);

    QString text = ClipMarker + ClipLineEnd;
    std::vector<GroupMember> group;
    auto take = [&](int kind, int i, std::initializer_list<GroupArray> arrays) {
        for (GroupArray array : arrays)
            group.push_back({array, i});
        text += ObjectRecord(d, kind, i);
    };
    auto visit = [&](const auto &table, int kind, std::initializer_list<GroupArray> arrays, auto point) {
        for (int i = 0; i <= LastIndex(table.ObjectCount, table.HighestIndex()); ++i) {
            const auto &o = table[i];
            // A line is judged by its first end; every other kind by its top-left corner.
            const auto [x, y] = point(o);
            if (o.Visible && Inside(frame, x, y))
                take(kind, i, arrays);
        }
    };
    const auto topLeft = [](const auto &o) { return std::pair<float, float>{o.Place.Left, o.Place.Top}; };

    // The order of these calls sets the order of the records in the clip, and so the order in
    // which a paste makes them.
    visit(d.LineXY, KindLine, {GroupArray::LineXY}, [](const Line &l) { return std::pair<float, float>{l.X1, l.Y1}; });
    visit(d.Title, KindLabel, {GroupArray::Title}, topLeft);
    visit(d.BOXes, KindSquare, {GroupArray::BOXes, GroupArray::Boxedit}, topLeft);
    visit(d.Pixbox, KindPicture, {GroupArray::Pixbox}, topLeft);
    visit(d.nameing, KindField, {GroupArray::FieldShape, GroupArray::nameing}, topLeft);
    visit(d.notes, KindMemo, {GroupArray::NoteShape, GroupArray::notes}, topLeft);
    visit(d.Checkbox, KindCheck, {GroupArray::Checkbox}, topLeft);
    visit(d.cbedit, KindCombo, {GroupArray::ComboShape, GroupArray::cbedit}, topLeft);
    visit(d.Command1, KindButton, {GroupArray::Command1}, topLeft);
    visit(d.DivBox, KindScript, {GroupArray::DivBox}, topLeft);

    // An area with nothing inside leaves the selection as it was.
    if (!group.empty())
        state.SelectionGroup = std::move(group);
    return text;
}

QString CopyObjects(const Design &d, DesignerState &state, ClipScroll &scroll, ClipCanvas &canvas)
{
    // The scroll at copy time is kept so that the paste can work out its offset from it.
    scroll.Y = qint32(std::fabs(canvas.ScrollY));
    scroll.X = qint32(std::fabs(canvas.ScrollX));
    if (canvas.AreaFrameVisible && state.SelectedKind == KindArea)
        return CopyArea(d, state, canvas);
    const int kind = state.SelectedKind;
    // Any kind from Field to Script, or a Button, can be copied, unless the selection is its
    // template slot. A refused copy gives the marker line alone; PasteObjects splits that into the
    // marker and an empty piece and refuses it.
    const bool copyable = kind >= KindField && (kind <= KindScript || kind == KindButton) &&
                          !IsTemplateSlot(kind, state.SelectedIndex(kind));
    return ClipMarker + ClipLineEnd + (copyable ? ObjectRecord(d, kind, state.SelectedIndex(kind)) : QString());
}

// Shifts each "F" reference to an existing box by the number of boxes pasted. With oldCount 5 and
// pasted 2, "F3+F7" becomes "F5+F7"; F7 is past oldCount and stays as it is.
QString RenumberFieldReferences(const QString &formula, int oldCount, int pasted)
{
    QString out;
    out.reserve(formula.size() + 8);
    const qsizetype length = formula.size();
    for (qsizetype i = 0; i < length;) {
        const QChar c = formula[i];
        qsizetype end = i + 1;
        // Only ASCII digits count, since isDigit also accepts the digits of other scripts.
        while (c == QLatin1Char('F') && end < length && formula[end].isDigit() && formula[end].unicode() < 128)
            ++end;
        const QStringView digits = QStringView(formula).mid(i + 1, end - i - 1);
        // A number with a leading zero names no field box.
        if (!digits.isEmpty() && digits.front() != QLatin1Char('0') && digits.size() <= 9) {
            const int j = digits.toInt();
            out += QLatin1Char('F');
            out += QString::number(j <= oldCount ? j + pasted : j);
        } else {
            // When no number follows, end is i + 1, so a plain character or a lone "F" is copied
            // as it is.
            out += QStringView(formula).mid(i, end - i);
        }
        i = end;
    }
    return out;
}

namespace {

// The place of a selection member as the group frame takes it: left, top,
// right, bottom; a line from its first end to its second.
std::optional<std::array<float, 4>> MemberEdges(const Design &d, const GroupMember &m)
{
    const int i = m.Index;
    auto box = [i](const auto &table, auto place) -> std::optional<std::array<float, 4>> {
        if (!table.HasSlot(i))
            return std::nullopt;
        const Rect &r = place(table[i]);
        return std::array<float, 4>{r.Left, r.Top, r.Left + r.Width, r.Top + r.Height};
    };
    const auto own = [](const auto &o) -> const Rect & { return o.Place; };
    const auto frame = [](const auto &o) -> const Rect & { return o.Frame.Place; };
    // Shape arrays take the frame's place and the box arrays the box's own place; a square's two
    // arrays both take its own place.
    switch (m.Array) {
    case GroupArray::nameing: return box(d.nameing, own);
    case GroupArray::FieldShape: return box(d.nameing, frame);
    case GroupArray::notes: return box(d.notes, own);
    case GroupArray::NoteShape: return box(d.notes, frame);
    case GroupArray::cbedit: return box(d.cbedit, own);
    case GroupArray::ComboShape: return box(d.cbedit, frame);
    case GroupArray::Pixbox: return box(d.Pixbox, own);
    case GroupArray::Checkbox: return box(d.Checkbox, own);
    case GroupArray::Title: return box(d.Title, own);
    case GroupArray::BOXes:
    case GroupArray::Boxedit: return box(d.BOXes, own);
    case GroupArray::DivBox: return box(d.DivBox, own);
    case GroupArray::Command1: return box(d.Command1, own);
    case GroupArray::LineXY:
        if (!d.LineXY.HasSlot(i))
            return std::nullopt;
        // A line's ends are not sorted, so its "left" edge is X1 whether or not X1 is smaller than
        // X2.
        return std::array<float, 4>{d.LineXY[i].X1, d.LineXY[i].Y1, d.LineXY[i].X2, d.LineXY[i].Y2};
    }
    return std::nullopt;
}

// The frame 1 pixel around every pasted member.
Rect GroupFrame(const Design &d, const std::vector<GroupMember> &group)
{
    // Each edge is rounded half to even before the frame grows by one pixel. For members from left
    // 10.5 to right 50.5, left becomes 10 and right 50, giving a frame with Left 9 and Width 50 +
    // 1 - 9 = 42.
    double left = 20000, top = 20000, right = 0, bottom = 0;
    for (const GroupMember &m : group) {
        const auto edges = MemberEdges(d, m);
        if (!edges)
            continue;
        const auto [l, t, r, b] = *edges;
        if (l < left)
            left = platform::RoundHalfEven(l);
        if (t < top)
            top = platform::RoundHalfEven(t);
        if (r > right)
            right = platform::RoundHalfEven(r);
        if (b > bottom)
            bottom = platform::RoundHalfEven(b);
    }
    Rect frame;
    frame.Left = float(left - 1);
    frame.Top = float(top - 1);
    frame.Width = float(right + 1 - frame.Left);
    frame.Height = float(bottom + 1 - frame.Top);
    return frame;
}

using Reader = void (*)(PasteRun &, const RecordFields &);

struct KindReader {
    const char *word;
    Reader read;
};

// The kind words in the order the paste tries them; the field boxes'
// reader stands apart, as it can end the paste.
constexpr KindReader Readers[] = {
    {"Title", detail::PasteLabel},   {"Square", detail::PasteSquare},   {"Notes", detail::PasteMemo},
    {"Combo", detail::PasteCombo},   {"Checkbox", detail::PasteCheck}, {"Line", detail::PasteLine},
    {"Button", detail::PasteButton}, {"Picture", detail::PastePicture}, {"Script", detail::PasteScript},
};

} // namespace

PasteOutcome PasteObjects(Design &d, DesignerState &state, ClipScroll &scroll, ClipCanvas &canvas,
                          const QString &text, const PasteHooks &hooks)
{
    PasteOutcome outcome;
    const int oldFields = d.nameing.ObjectCount;
    const QStringList pieces = text.split(ClipLineEnd);
    // The text must begin with the marker and hold at least one record line.
    if (pieces.isEmpty() || pieces[0] != ClipMarker)
        return outcome;
    if (pieces.size() < 2 || pieces[1].isEmpty())
        return outcome;
    outcome.Accepted = true;
    // The clip ends with a line end, so one record splits into 3 pieces (marker, record, empty)
    // and is no group; two records give 4.
    outcome.Group = pieces.size() >= 4;

    if (state.SelectedKind == KindArea && hooks.EnableDesignObjects)
        hooks.EnableDesignObjects(false);
    state.SelectionGroup.clear();
    // New labels follow the fixed ones; new memo boxes the Document Box.
    d.Title.ObjectCount = std::max(d.Title.ObjectCount, RecordNumberLabel);
    d.notes.ObjectCount = std::max(d.notes.ObjectCount, DocumentBoxMemo);

    PasteRun run{d, state, hooks, outcome, 0, 0, false, {}};
    // The offset is the scroll now, plus 10, less the scroll at copy time: copied at scroll 0 and
    // pasted at ScrollY -200, dy is 200 + 10 - 0 = 210.
    run.dx = std::fabs(canvas.ScrollX) + 10 - scroll.X;
    run.dy = std::fabs(canvas.ScrollY) + 10 - scroll.Y;
    run.group = outcome.Group;

    for (qsizetype p = 1; p < pieces.size(); ++p) {
        if (pieces[p].isEmpty())
            continue;
        // The kind word stays in the split list, so each reader's field indices match the record
        // layout, which counts from 1.
        const RecordFields fields(pieces[p].split(QLatin1Char(',')));
        const QString word = pieces[p].section(QLatin1Char(','), 0, 0);
        if (word == QLatin1String("Field")) {
            // Reaching the field boxes' limit ends the loop, and the records after it are not
            // read.
            if (!detail::PasteField(run, fields))
                break;
            continue;
        }
        // A line with an unknown kind word is skipped.
        for (const KindReader &reader : Readers) {
            if (word == QLatin1String(reader.word)) {
                reader.read(run, fields);
                break;
            }
        }
    }
    if (!outcome.Made.empty())
        state.DesignModified = true;
    // A stopped paste keeps its new objects and marks the design modified, but skips renumbering,
    // framing and the scroll update.
    if (outcome.Stopped)
        return outcome;

    const int pasted = d.nameing.ObjectCount - oldFields;
    // Only the boxes added by this paste have their formulas renumbered; oldFields was taken
    // before any record was read.
    for (int k = oldFields + 1; k <= d.nameing.ObjectCount; ++k)
        d.nameing[k].FieldScript = RenumberFieldReferences(d.nameing[k].FieldScript, oldFields, pasted);

    // The area frame is moved to the page's far corner unless a group frame takes its place.
    canvas.AreaFrame.Top = d.PageHeight;
    canvas.AreaFrame.Left = d.PageWidth;
    if (outcome.Group && !state.SelectionGroup.empty()) {
        if (hooks.BeforeFraming)
            hooks.BeforeFraming();
        canvas.AreaFrame = GroupFrame(d, state.SelectionGroup);
        canvas.AreaFrameVisible = true;
    }
    if (!canvas.AreaFrameVisible && hooks.AssignTab)
        hooks.AssignTab();
    // The scroll is stored again, so the next paste measures its offset from this position.
    scroll.Y = qint32(std::fabs(canvas.ScrollY));
    scroll.X = qint32(std::fabs(canvas.ScrollX));
    return outcome;
}

} // namespace designer::clipboard
