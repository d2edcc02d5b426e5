/*
 * Runs the designer's add tools. Each tool tests its kind's limit and takes the next slot in the
 * kind's table. It reloads that slot from the kind's template element 0 while keeping the slot's
 * own table entries, then sets the object's look, page and visibility from the current colours and
 * page. The tools share DesignerState: they set CurrentTool, SelectedKind, the selected index,
 * DesignModified and ToolPreviewShown. AddObject dispatches a tool, then moves the new object off
 * same-kind objects and the page-tab strip it would cover. The returned ToolOutcome tells the
 * caller which element to select, whether by press or release, and which kinds to restack;
 * StackMembers turns those kinds into array elements.
 */
#include "designer/objecttools/AddTools.h"

#include "designer/canvas/Gestures.h"
#include "designer/canvas/PageGestures.h"
#include "designer/objecttools/TabOrder.h"
#include "designer/propertybar/AreaSelection.h"
#include "platform/Units.h"

#include <algorithm>

namespace designer {

namespace {

constexpr Colour EmailBackColour = 0xF0F0F0;
constexpr int ComboMaxLength = 60;
constexpr float NewSquareSide = 15;

// What a slot keeps when a new element is loaded into it: its entries in
// the kind's tables.
void KeepTables(FieldBox &to, const FieldBox &slot)
{
    to.Tables = slot.Tables;
    to.FieldNA = slot.FieldNA;
    to.NoDefaultDate = slot.NoDefaultDate;
    to.FieldDayOffset = slot.FieldDayOffset;
    to.FieldTextCase = slot.FieldTextCase;
    to.FieldType = slot.FieldType;
    to.FieldScript = slot.FieldScript;
    to.FieldDefault = slot.FieldDefault;
}
void KeepTables(ComboBox &to, const ComboBox &slot)
{
    to.Tables = slot.Tables;
    to.ComboType = slot.ComboType;
    to.Items = slot.Items;
}
void KeepTables(Picture &to, const Picture &slot)
{
    to.Tables = slot.Tables;
    to.PictureFieldName = slot.PictureFieldName;
    to.PicturePath = slot.PicturePath;
}
void KeepTables(Button &to, const Button &slot)
{
    to.Tables = slot.Tables;
    to.ButtonIcon = slot.ButtonIcon;
    to.ButtonScript = slot.ButtonScript;
}
// Kinds with no extra entries keep only their Tables.
template <typename T>
void KeepTables(T &to, const T &slot)
{
    to.Tables = slot.Tables;
}

// A slot number of 0 or below leaves the template alone, and a slot the table lacks is skipped.
// The element is stored hidden, so each caller sets it up and then makes it visible.
template <typename T>
void Load(KindTable<T> &table, int n)
{
    if (n <= 0 || !table.HasSlot(n))
        return;
    T element = table[0];
    KeepTables(element, table[n]);
    element.Visible = false;
    table[n] = std::move(element);
}

// For example, Numbered("Field", 12) gives "Field12".
QString Numbered(const char *name, int n) { return QString::fromLatin1(name) + QString::number(n); }

// Steps every tool but the button and script tools take once the limit
// test has passed: the design changes, a pending preview is hidden.
void BeginAdding(Design &d, DesignerState &s, ToolOutcome &out)
{
    s.DesignModified = true;
    if (s.ToolPreviewShown == 1) {
        out.PreviewCleared = true;
        out.PreviewHidden = HideToolPreview(d, s);
    }
    s.ToolPreviewShown = 1;
}

// The tool left armed is ToolNone unless a caller passes another. MessageEntry tells the caller
// which message to show.
bool Refuse(DesignerState &s, ToolOutcome &out, int entry, int toolLeft = ToolNone)
{
    s.CurrentTool = toolLeft;
    out.MessageEntry = entry;
    return false;
}

// The steps of every tool with a limit before it adds: the selected kind
// (none for the tools that select at the end), the limit test, the start
// of adding and the armed tool. False when the kind is full.
bool Start(Design &d, DesignerState &s, ToolOutcome &out, int kind, int count, int limit, int entry, int tool,
           int refusedTool = ToolNone)
{
    if (kind != KindNone)
        s.SelectedKind = kind;
    if (count >= limit)
        return Refuse(s, out, entry, refusedTool);
    BeginAdding(d, s, out);
    s.CurrentTool = tool;
    return true;
}

void Added(ToolOutcome &out, int kind, int n, SelectCall select, std::vector<StackKind> restack)
{
    out.Added = true;
    out.Kind = kind;
    out.Index = n;
    out.Select = select;
    out.Restack = std::move(restack);
}

using S = StackKind;

// The frame is 6 pixels wider and taller than its box; for example, a 100 by 20 box gets a 106 by
// 26 frame. Only the frame's size changes, not its position.
void FrameAround(FieldBox &f)
{
    f.Frame.Place.Width = f.Place.Width + 6;
    f.Frame.Place.Height = f.Place.Height + 6;
    f.Frame.BorderStyle = 1;
}

void AddField(Design &d, DesignerState &s, const ToolInputs &in, ToolOutcome &out)
{
    // The count is tested before it is raised, so n never exceeds MaxFieldIndex. With a count of
    // MaxFieldIndex - 1, n becomes MaxFieldIndex; one more is refused.
    if (!Start(d, s, out, KindField, d.nameing.ObjectCount, MaxFieldIndex, 68, ToolField))
        return;
    const int n = ++d.nameing.ObjectCount;
    s.SelectedIndex(KindField) = n;
    Load(d.nameing, n);
    FieldBox &f = d.nameing[n];
    f.ForeColor = in.Colours.Text;
    f.BackColor = in.Colours.Back;
    f.Frame.Fillcolor = in.Colours.Back;
    f.Frame.BorderColor = in.Colours.Border;
    FrameAround(f);
    AssignTab(d);
    f.Tag = Numbered("Field", n);
    f.Tables.NoSearch = 0;
    f.Tables.Print = 1;
    f.Tables.Page = s.CurrentPage;
    f.Visible = true;
    Added(out, KindField, n, SelectCall::Press,
          {S::Fields, S::CombosWithoutFrames, S::Memos, S::Checks, S::Buttons});
}

void AddEmailField(Design &d, DesignerState &s, ToolOutcome &out)
{
    if (d.nameing.ObjectCount >= MaxFieldIndex) {
        Refuse(s, out, 68);
        return;
    }
    // A positive EmailField holds the slot of the email field already placed. This refusal leaves
    // the armed tool and the selected kind as they were.
    if (d.Settings.EmailField > 0) {
        out.MessageText = QStringLiteral("The mail field box has already been placed");
        return;
    }
    // The two refusal tests come before this, so the start of adding is done here rather than
    // through Start.
    BeginAdding(d, s, out);
    s.CurrentTool = ToolField;
    const int n = ++d.nameing.ObjectCount;
    s.SelectedIndex(KindField) = n;
    Load(d.nameing, n);
    FieldBox &f = d.nameing[n];
    FrameAround(f);
    f.Tag = QStringLiteral("Email");
    AssignTab(d);
    d.Settings.EmailField = n;
    f.Tables.Page = s.CurrentPage;
    f.BackColor = EmailBackColour;
    f.Frame.Fillcolor = EmailBackColour;
    f.Visible = true;
    s.SelectedKind = KindField;
    Added(out, KindField, n, SelectCall::Press, {S::Fields, S::Combos, S::Memos, S::Checks, S::Buttons});
}

void AddMemo(Design &d, DesignerState &s, const ToolInputs &in, ToolOutcome &out)
{
    if (!Start(d, s, out, KindMemo, d.notes.ObjectCount, MaxMemoIndex, 69, ToolMemo))
        return;
    // Memo 1 is kept for the Document Box.
    const int n = std::max(d.notes.ObjectCount + 1, DocumentBoxMemo + 1);
    d.notes.ObjectCount = n;
    s.SelectedIndex(KindMemo) = n;
    Load(d.notes, n);
    MemoBox &m = d.notes[n];
    m.Tag = Numbered("MemoField", n);
    m.ForeColor = in.Colours.Text;
    m.BackColor = in.Colours.Back;
    m.Frame.Fillcolor = in.Colours.Back;
    m.Frame.BorderColor = in.Colours.Border;
    m.Tables.Print = 1;
    m.Tables.Page = s.CurrentPage;
    AssignTab(d);
    m.Visible = true;
    m.Frame.BorderStyle = 1;
    Added(out, KindMemo, n, SelectCall::Press, {S::Memos, S::Checks});
    // After the selection is made, the caller restacks a second time, now with buttons included.
    out.RestackAfterSelect = {S::Memos, S::Checks, S::Buttons};
}

void AddCombo(Design &d, DesignerState &s, const ToolInputs &in, ToolOutcome &out)
{
    if (!Start(d, s, out, KindCombo, d.cbedit.ObjectCount, MaxComboIndex, 70, ToolCombo))
        return;
    // A combo whose page entry is NotPlaced is reused: the first one from slot 1 up is taken. Only
    // a brand-new slot is loaded and styled. A reused slot keeps its look and gets just the
    // current page and visibility.
    int n = 0;
    for (int i = 1; i <= d.cbedit.ObjectCount; ++i)
        if (d.cbedit[i].Tables.Page == NotPlaced) {
            n = i;
            break;
        }
    if (n == 0) {
        n = ++d.cbedit.ObjectCount;
        Load(d.cbedit, n);
        ComboBox &c = d.cbedit[n];
        c.Tables.Print = 1;
        c.Tag = Numbered("ComboField", n);
        c.ForeColor = in.Colours.Text;
        c.BackColor = in.Colours.Back;
        c.Frame.Fillcolor = in.Colours.Back;
        c.Frame.BorderColor = in.Colours.Border;
        // Its list takes no input on the page.
        c.Enabled = false;
        c.Border = 2;
        c.Frame.BorderStyle = 1;
        AssignTab(d);
        c.MaxLength = ComboMaxLength;
    }
    s.SelectedIndex(KindCombo) = n;
    ComboBox &c = d.cbedit[n];
    c.Tables.Page = s.CurrentPage;
    c.Visible = true;
    Added(out, KindCombo, n, SelectCall::Release, {S::Combos, S::Memos, S::Checks, S::Buttons});
}

// Pictures, check boxes, squares and lines take element 0 while their
// count is -1 (or 0 for lines).
template <typename T>
int NextFromZero(KindTable<T> &table)
{
    const int n = ++table.ObjectCount;
    Load(table, n);
    return n;
}

void AddPictureField(Design &d, DesignerState &s, ToolOutcome &out)
{
    if (!Start(d, s, out, KindPicture, d.Pixbox.ObjectCount, MaxPictureIndex, 63, ToolPicture))
        return;
    const int n = NextFromZero(d.Pixbox);
    s.SelectedIndex(KindPicture) = n;
    Picture &p = d.Pixbox[n];
    p.Appearance = 1;
    p.BorderStyle = 1;
    p.Stretch = true;
    p.Tables.Page = s.CurrentPage;
    p.Tables.Print = 1;
    p.Visible = true;
    Added(out, KindPicture, n, SelectCall::Press, {S::Pictures, S::Labels, S::Fields, S::Memos});
}

void AddPicture(Design &d, DesignerState &s, ToolOutcome &out)
{
    // KindNone keeps SelectedKind unchanged until the add succeeds, when it is set to pictures.
    if (!Start(d, s, out, KindNone, d.Pixbox.ObjectCount, MaxPictureIndex, 71, ToolPicture))
        return;
    const int n = NextFromZero(d.Pixbox);
    Picture &p = d.Pixbox[n];
    p.Appearance = 0;
    p.Stretch = false;
    p.Visible = true;
    p.Tables.Page = s.CurrentPage;
    p.Tag.clear();
    s.SelectedIndex(KindPicture) = n;
    p.Tables.Print = 1;
    p.BorderStyle = 0;
    s.SelectedKind = KindPicture;
    Added(out, KindPicture, n, SelectCall::Press,
          {S::Pictures, S::Labels, S::Fields, S::CombosWithoutFrames, S::Memos, S::Checks, S::Buttons});
}

void AddLabel(Design &d, DesignerState &s, const ToolInputs &in, ToolOutcome &out)
{
    if (!Start(d, s, out, KindLabel, d.Title.ObjectCount, MaxLabelIndex, 67, ToolLabel))
        return;
    // Labels 1 to 5 are the special labels.
    if (d.Title.ObjectCount < FirstUserLabel)
        d.Title.ObjectCount = FirstUserLabel - 1;
    const int n = ++d.Title.ObjectCount;
    Load(d.Title, n);
    Label &l = d.Title[n];
    l.Caption = in.LabelCaption;
    l.ForeColor = in.Colours.Text;
    l.Visible = true;
    l.Tables.Page = s.CurrentPage;
    l.Tables.Print = 1;
    s.SelectedIndex(KindLabel) = n;
    Added(out, KindLabel, n, SelectCall::None,
          {S::Labels, S::Fields, S::CombosWithoutFrames, S::Memos, S::Checks, S::Buttons});
}

void AddLine(Design &d, DesignerState &s, const ToolInputs &in, ToolOutcome &out)
{
    if (!Start(d, s, out, KindLine, d.LineXY.ObjectCount, MaxLineIndex, 72, ToolLine, ToolLineRefused))
        return;
    const int n = NextFromZero(d.LineXY);
    Line &l = d.LineXY[n];
    l.BorderColor = in.Colours.Text;
    l.Tables.Print = 1;
    l.Tables.Page = s.CurrentPage;
    s.SelectedIndex(KindLine) = n;
    // The canvas shows the line as it places it.
    Added(out, KindLine, n, SelectCall::None, {S::Lines, S::Pictures, S::Labels, S::Fields, S::Combos, S::Memos,
                                               S::Checks, S::Buttons});
}

void AddCheck(Design &d, DesignerState &s, ToolOutcome &out)
{
    if (!Start(d, s, out, KindCheck, d.Checkbox.ObjectCount, MaxCheckIndex, 73, ToolCheck))
        return;
    const int n = NextFromZero(d.Checkbox);
    s.SelectedIndex(KindCheck) = n;
    CheckBox &c = d.Checkbox[n];
    c.Appearance = 1;
    c.Tables.Page = s.CurrentPage;
    c.Tables.Print = 1;
    c.Tables.NoSearch = 0;
    AssignTab(d);
    // The tag is numbered from the TabOrder entry as it stands after AssignTab, not from the slot
    // number.
    c.Tag = Numbered("CheckField", c.Tables.TabOrder);
    c.Visible = true;
    Added(out, KindCheck, n, SelectCall::Press, {S::Checks, S::Buttons});
}

void AddSquare(Design &d, DesignerState &s, const ToolInputs &in, ToolOutcome &out)
{
    if (!Start(d, s, out, KindSquare, d.BOXes.ObjectCount, MaxSquareIndex, 74, ToolSquare))
        return;
    // Nothing takes the pointer while the square is drawn on the page.
    EnableDesignObjects(d, false);
    const int n = NextFromZero(d.BOXes);
    Square &q = d.BOXes[n];
    q.BackColor = in.Colours.Back;
    q.BorderColor = in.Colours.Border;
    q.BackStyle = 1;
    q.BorderStyle = 1;
    q.BorderWidth = 1;
    // A new square starts 15 by 15 page pixels.
    q.Place.Height = NewSquareSide;
    q.Place.Width = NewSquareSide;
    q.Shape = 0;
    q.Visible = true;
    q.Tables.Page = s.CurrentPage;
    q.Tables.Print = 1;
    s.SelectedIndex(KindSquare) = n;
    Added(out, KindSquare, n, SelectCall::Press, {S::Squares, S::Lines, S::Pictures, S::Labels, S::Fields, S::Combos,
                                                   S::Memos, S::Checks, S::Buttons});
}

// Buttons skip Start. The tool and kind are set first, a refusal gives text rather than a message
// entry, and no preview is hidden.
void AddButton(Design &d, DesignerState &s, const ToolInputs &in, ToolOutcome &out)
{
    s.CurrentTool = ToolButton;
    s.SelectedKind = KindButton;
    if (d.Command1.ObjectCount >= MaxButtonIndex) {
        s.CurrentTool = ToolNone;
        out.MessageText = QStringLiteral("No more buttons can be placed");
        return;
    }
    s.DesignModified = true;
    const int n = ++d.Command1.ObjectCount;
    Load(d.Command1, n);
    Button &b = d.Command1[n];
    b.Tag.clear();
    b.ForeColor = in.Colours.Text;
    b.Tables.Page = s.CurrentPage;
    b.Caption = QStringLiteral("Button");
    b.Visible = true;
    s.SelectedIndex(KindButton) = n;
    Added(out, KindButton, n, SelectCall::Press, {S::Buttons});
}

// Scripts follow the button pattern and ask for no restacking.
void AddScript(Design &d, DesignerState &s, ToolOutcome &out)
{
    s.CurrentTool = ToolScript;
    s.SelectedKind = KindScript;
    if (d.DivBox.ObjectCount >= MaxScriptIndex) {
        s.CurrentTool = ToolNone;
        out.MessageText = QStringLiteral("No more scripts can be placed");
        return;
    }
    s.DesignModified = true;
    const int n = ++d.DivBox.ObjectCount;
    Load(d.DivBox, n);
    Script &sc = d.DivBox[n];
    sc.Tables.Page = s.CurrentPage;
    s.SelectedIndex(KindScript) = n;
    sc.Visible = true;
    Added(out, KindScript, n, SelectCall::Press, {});
}

// Where a new object looks for a free spot: a gap between it and its
// neighbours, a least step for objects the model has no size for yet (a
// label gets its size from its caption when it is shown), and a bound on
// the spots tried.
constexpr float FreeSpotGap = 8;
constexpr float LeastStep = 8;
constexpr int MostSpotsTried = 10000;

// The tests are strict, so rectangles that only share an edge do not overlap. For example, a at
// Left 0 with Width 10 and b at Left 10 do not overlap.
bool Overlap(const Rect &a, const Rect &b)
{
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

// The places the other objects of a kind take on a page.
template <typename T>
std::vector<Rect> TakenPlaces(const Design &d, const KindTable<T> &table, int kind, int n, int page)
{
    std::vector<Rect> taken;
    const int last = std::min(table.ObjectCount, table.HighestIndex());
    for (int i = 0; i <= last; ++i)
        if (i != n && !IsTemplateSlot(kind, i) && table[i].Visible && StandsOnPage(table[i].Tables.Page, page))
            taken.push_back(ShownPlace(d, kind, i));
    return taken;
}

// Lines and unknown kinds collect no places, so for them only the page-tab strip is tested.
std::vector<Rect> TakenPlaces(const Design &d, int kind, int n, int page)
{
    switch (kind) {
    case KindField: return TakenPlaces(d, d.nameing, kind, n, page);
    case KindMemo: return TakenPlaces(d, d.notes, kind, n, page);
    case KindCombo: return TakenPlaces(d, d.cbedit, kind, n, page);
    case KindPicture: return TakenPlaces(d, d.Pixbox, kind, n, page);
    case KindCheck: return TakenPlaces(d, d.Checkbox, kind, n, page);
    case KindLabel: return TakenPlaces(d, d.Title, kind, n, page);
    case KindSquare: return TakenPlaces(d, d.BOXes, kind, n, page);
    case KindScript: return TakenPlaces(d, d.DivBox, kind, n, page);
    case KindButton: return TakenPlaces(d, d.Command1, kind, n, page);
    default: return {};
    }
}

// The elements that make up object n of a kind on the page: a box and its
// frame, or the object alone.
std::vector<GroupMember> Members(int kind, int n)
{
    switch (kind) {
    case KindField: return {{GroupArray::nameing, n}, {GroupArray::FieldShape, n}};
    case KindMemo: return {{GroupArray::notes, n}, {GroupArray::NoteShape, n}};
    case KindCombo: return {{GroupArray::cbedit, n}, {GroupArray::ComboShape, n}};
    case KindPicture: return {{GroupArray::Pixbox, n}};
    case KindCheck: return {{GroupArray::Checkbox, n}};
    case KindLabel: return {{GroupArray::Title, n}};
    case KindSquare: return {{GroupArray::BOXes, n}};
    case KindScript: return {{GroupArray::DivBox, n}};
    case KindButton: return {{GroupArray::Command1, n}};
    default: return {};
    }
}

// A new object starts at its template's spot. Where another object of its
// kind on the page covers that spot, or the page tabs hide it, it goes to
// the first spot that is free, stepping down the page and then across it;
// on a page with no free spot it stays where it started.
void PlaceWhereFree(Design &d, int kind, int n, int page)
{
    std::vector<Rect> taken = TakenPlaces(d, kind, n, page);
    taken.push_back(Rect{0, 0, d.PageWidth, float(platform::TwipsToPixels(PageTabsHeightTwips))});
    const Rect start = ShownPlace(d, kind, n);
    const float width = std::max(start.Width, LeastStep), height = std::max(start.Height, LeastStep);
    auto freeAt = [&](float left, float top) {
        const Rect spot{left, top, width, height};
        return std::none_of(taken.begin(), taken.end(), [&](const Rect &r) { return Overlap(spot, r); });
    };
    if (freeAt(start.Left, start.Top))
        return;
    int tried = 0;
    for (float left = start.Left; left + width <= d.PageWidth; left += width + FreeSpotGap)
        for (float top = start.Top; top + height <= d.PageHeight; top += height + FreeSpotGap) {
            // After 10000 tried spots the object stays where it started. The first test at the
            // start spot does not count toward this bound.
            if (++tried > MostSpotsTried)
                return;
            if (freeAt(left, top)) {
                MoveGroup(d, Members(kind, n), left - start.Left, top - start.Top);
                return;
            }
        }
}

} // namespace

// Gives other code access to Load by kind code; an unknown kind does nothing.
void LoadElement(Design &d, int kind, int n)
{
    switch (kind) {
    case KindField: Load(d.nameing, n); break;
    case KindMemo: Load(d.notes, n); break;
    case KindCombo: Load(d.cbedit, n); break;
    case KindPicture: Load(d.Pixbox, n); break;
    case KindCheck: Load(d.Checkbox, n); break;
    case KindLabel: Load(d.Title, n); break;
    case KindLine: Load(d.LineXY, n); break;
    case KindSquare: Load(d.BOXes, n); break;
    case KindScript: Load(d.DivBox, n); break;
    case KindButton: Load(d.Command1, n); break;
    default: break;
    }
}

ToolOutcome AddObject(Design &d, DesignerState &s, AddTool tool, const ToolInputs &in)
{
    ToolOutcome out;
    switch (tool) {
    case AddTool::Label: AddLabel(d, s, in, out); break;
    case AddTool::Field: AddField(d, s, in, out); break;
    case AddTool::Memo: AddMemo(d, s, in, out); break;
    case AddTool::Combo: AddCombo(d, s, in, out); break;
    case AddTool::PictureField: AddPictureField(d, s, out); break;
    case AddTool::Line: AddLine(d, s, in, out); break;
    case AddTool::EmailField: AddEmailField(d, s, out); break;
    case AddTool::Check: AddCheck(d, s, out); break;
    case AddTool::Square: AddSquare(d, s, in, out); break;
    case AddTool::Picture: AddPicture(d, s, out); break;
    case AddTool::Button: AddButton(d, s, in, out); break;
    case AddTool::Script: AddScript(d, s, out); break;
    }
    // Only a successful add is moved, and only on the current page.
    if (out.Added)
        PlaceWhereFree(d, out.Kind, out.Index, s.CurrentPage);
    return out;
}

// Uses the armed tool to find the kind, then hides that kind's selected element and returns its
// kind and index. The result is empty for tools with no case here, such as buttons, scripts and
// ToolNone, and for a slot the table lacks.
std::optional<std::pair<int, int>> HideToolPreview(Design &d, const DesignerState &s)
{
    auto hide = [&](auto &table, int kind) -> std::optional<std::pair<int, int>> {
        const int i = s.SelectedIndex(kind);
        if (!table.HasSlot(i))
            return std::nullopt;
        table[i].Visible = false;
        return std::make_pair(kind, i);
    };
    switch (s.CurrentTool) {
    case ToolLabel: return hide(d.Title, KindLabel);
    case ToolField: return hide(d.nameing, KindField);
    case ToolMemo: return hide(d.notes, KindMemo);
    case ToolPicture: return hide(d.Pixbox, KindPicture);
    case ToolCombo: return hide(d.cbedit, KindCombo);
    case ToolCheck: return hide(d.Checkbox, KindCheck);
    case ToolSquare: return hide(d.BOXes, KindSquare);
    case ToolLine: return hide(d.LineXY, KindLine);
    default: return std::nullopt;
    }
}

// Kinds are added in the order given. Each kind adds its elements 0 to last, templates included.
// For each index the first array comes before the second: frames before boxes for fields, memos
// and combos, but squares before Boxedit.
std::vector<GroupMember> StackMembers(const Design &d, const std::vector<StackKind> &kinds)
{
    std::vector<GroupMember> members;
    auto each = [&](const auto &table, GroupArray first, std::optional<GroupArray> second) {
        const int last = std::min(table.ObjectCount, table.HighestIndex());
        for (int i = 0; i <= last; ++i) {
            members.push_back({first, i});
            if (second)
                members.push_back({*second, i});
        }
    };
    for (StackKind k : kinds) {
        switch (k) {
        case S::Squares: each(d.BOXes, GroupArray::BOXes, GroupArray::Boxedit); break;
        case S::Lines: each(d.LineXY, GroupArray::LineXY, std::nullopt); break;
        case S::Pictures: each(d.Pixbox, GroupArray::Pixbox, std::nullopt); break;
        case S::Labels: each(d.Title, GroupArray::Title, std::nullopt); break;
        case S::Fields: each(d.nameing, GroupArray::FieldShape, GroupArray::nameing); break;
        case S::CombosWithoutFrames: each(d.cbedit, GroupArray::cbedit, std::nullopt); break;
        case S::Combos: each(d.cbedit, GroupArray::ComboShape, GroupArray::cbedit); break;
        case S::Memos: each(d.notes, GroupArray::NoteShape, GroupArray::notes); break;
        case S::Checks: each(d.Checkbox, GroupArray::Checkbox, std::nullopt); break;
        case S::Buttons: each(d.Command1, GroupArray::Command1, std::nullopt); break;
        }
    }
    return members;
}

} // namespace designer
