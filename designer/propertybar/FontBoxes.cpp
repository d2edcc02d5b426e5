/*
 * Turns the font controls of the property bar into design edits. Each Apply function collects its
 * targets through BarTargets and writes the new values through BarChange::Set, so only real
 * differences mark the change. It then calls Follow for every target so the caller refreshes their
 * views. The size path also reshapes field and combo boxes and their frames to the new size.
 */
#include "designer/propertybar/FontBoxes.h"

#include "designer/propertybar/NameBoxes.h"

#include <algorithm>

namespace designer {

namespace {

// Kinds that carry a font; single and area targets are both drawn from these, so FontOf only sees
// kinds that have one.
constexpr std::initializer_list<int> FontKinds{KindField, KindMemo, KindCombo, KindLabel, KindButton};
// Underline is offered only for a selected object of these kinds; in an area selection
// ApplyFontStyle still takes every FontKinds member.
constexpr std::initializer_list<int> UnderlineKinds{KindField, KindLabel, KindButton};

// Every field box keeps a 3-pixel margin inside its frame.
constexpr int FieldFrameMargin = 6;

// Sizes a field's frame to the box plus 6 each way, leaving its left and top alone; e.g. a box 80
// by 16 gets a frame 86 by 22.
void FitFieldFrame(BarChange &change, FieldBox &f)
{
    change.Set(f.Frame.Place.Width, f.Place.Width + FieldFrameMargin);
    change.Set(f.Frame.Place.Height, f.Place.Height + FieldFrameMargin);
}

} // namespace

BarChange ApplyFontName(Design &d, const DesignerState &state, const QString &name, int uiCharset)
{
    BarChange change;
    for (const BarTarget &t : BarTargets(d, state, FontKinds, FontKinds)) {
        FontSetting *font = FontOf(d, t.Kind, t.Index);
        change.Set(font->Name, name);
        change.Set(font->CharSet, uiCharset);
        change.Follow(t.Kind, t.Index);
    }
    return change;
}

std::optional<BarChange> ApplyFontSize(Design &d, const DesignerState &state, const QString &text,
                                       const ComboHeight &comboHeight)
{
    BarChange change;
    // Caps the parsed number at one above the largest before narrowing to int, so a long digit
    // string cannot overflow; e.g. "999999" becomes 201, then 200 with BoxText "200".
    int v = int(std::min<qint64>(DigitsValue(text), LargestFontSize + 1));
    if (v > LargestFontSize) {
        v = LargestFontSize;
        change.BoxText = QString::number(v);
    }
    if (v < SmallestFontSize)
        return std::nullopt;
    const bool single = state.SelectedKind != KindArea;
    for (const BarTarget &t : BarTargets(d, state, FontKinds, FontKinds)) {
        change.Set(FontOf(d, t.Kind, t.Index)->Size, float(v));
        if (t.Kind == KindField) {
            FieldBox &f = d.nameing[t.Index];
            change.Set(f.Place.Height, float(v));
            FitFieldFrame(change, f);
        } else if (t.Kind == KindCombo) {
            ComboBox &c = d.cbedit[t.Index];
            // An empty ComboHeight leaves the height as it is, and the frame below is then fitted
            // to the old height.
            if (comboHeight)
                change.Set(c.Place.Height, comboHeight(t.Index));
            // The frames of an area's combo boxes stay where they are.
            if (single) {
                const float m = c.Frame.BorderStyle < 6 ? 2 : 6;
                change.Set(c.Frame.Place.Width, c.Place.Width + m);
                change.Set(c.Frame.Place.Height, c.Place.Height + m);
            }
        }
        change.Follow(t.Kind, t.Index);
    }
    return change;
}

BarChange ApplyFontStyle(Design &d, const DesignerState &state, FontStyle style, bool on)
{
    BarChange change;
    const auto targets = style == FontStyle::Underline ? BarTargets(d, state, UnderlineKinds, FontKinds)
                                                       : BarTargets(d, state, FontKinds, FontKinds);
    for (const BarTarget &t : targets) {
        FontSetting *font = FontOf(d, t.Kind, t.Index);
        change.Set(style == FontStyle::Bold ? font->Bold : style == FontStyle::Italic ? font->Italic : font->Underline,
                   on);
        change.Follow(t.Kind, t.Index);
    }
    return change;
}

} // namespace designer
