/*
 * Applies the alignment and border-style controls to field, memo and combo boxes and labels, and
 * works out where a visible frame sits around its box. Both Apply functions reject an out-of-range
 * value with an empty BarChange before touching anything. Otherwise each target gets its values
 * through BarChange::Set and is listed for a refresh.
 */
#include "designer/propertybar/FrameBorder.h"

#include "platform/Rounding.h"

namespace designer {

namespace {

constexpr std::initializer_list<int> AlignedKinds{KindField, KindLabel};
constexpr std::initializer_list<int> FramedKinds{KindField, KindMemo, KindCombo};

// Grows r by left and top on those sides and by wider and higher in all, so the right and bottom
// margins are wider minus left and higher minus top.
Rect Around(const Rect &r, float left, float top, float wider, float higher)
{
    return Rect{r.Left - left, r.Top - top, r.Width + wider, r.Height + higher};
}

void Border(BarChange &change, FieldBox &f, int style, double twipsPerPixel)
{
    change.Set(f.Frame.BorderStyle, style);
    if (style == 0)
        return;
    // The field's height from its font: points to pixels.
    const double height = platform::RoundHalfEven(double(f.Font.Size) * 20 / twipsPerPixel);
    // With size 12 and 15 twips per pixel, 12 * 20 / 15 gives a height of 16 pixels and a frame
    // height of 22.
    change.Set(f.Place.Height, float(height));
    change.Set(f.Frame.Place.Width, f.Place.Width + 6);
    change.Set(f.Frame.Place.Height, f.Place.Height + 6);
}

void Border(BarChange &change, MemoBox &m, int style)
{
    change.Set(m.Frame.BorderStyle, style);
    if (style != 0)
        change.Set(m.Frame.Place, MemoFramePlace(style, m.Place));
}

void Border(BarChange &change, ComboBox &c, int style)
{
    change.Set(c.Frame.BorderStyle, style);
    if (style != 0)
        change.Set(c.Frame.Place, ComboFramePlace(style, c.Place));
}

} // namespace

BarChange ApplyAlignment(Design &d, const DesignerState &state, int alignment)
{
    BarChange change;
    if (alignment < 0 || alignment > 2)
        return change;
    for (const BarTarget &t : BarTargets(d, state, AlignedKinds, AlignedKinds)) {
        change.Set(t.Kind == KindField ? d.nameing[t.Index].Alignment : d.Title[t.Index].Alignment, alignment);
        change.Follow(t.Kind, t.Index);
    }
    return change;
}

Rect MemoFramePlace(int style, const Rect &memo)
{
    // Up to style 5 the margin is 3 pixels on the left and 1 on the others.
    if (style <= 5)
        return Around(memo, 3, 1, 4, 2);
    // Style 6 puts 2 on every side: a memo at (10, 20, 100, 50) gets a frame at (8, 18, 104, 54);
    // styles above 6 put 3 on every side.
    if (style == 6)
        return Around(memo, 2, 2, 4, 4);
    return Around(memo, 3, 3, 6, 6);
}

Rect ComboFramePlace(int style, const Rect &combo)
{
    // 1 on every side up to style 5, 3 from style 6 on.
    return style <= 5 ? Around(combo, 1, 1, 2, 2) : Around(combo, 3, 3, 6, 6);
}

BarChange ApplyBorder(Design &d, const DesignerState &state, int style, double twipsPerPixel)
{
    BarChange change;
    // A non-positive twipsPerPixel is refused because the field height divides by it.
    if (style < 0 || style > LargestBorderStyle || twipsPerPixel <= 0)
        return change;
    for (const BarTarget &t : BarTargets(d, state, FramedKinds, FramedKinds)) {
        switch (t.Kind) {
        case KindField: Border(change, d.nameing[t.Index], style, twipsPerPixel); break;
        case KindMemo: Border(change, d.notes[t.Index], style); break;
        case KindCombo: Border(change, d.cbedit[t.Index], style); break;
        default: break;
        }
        change.Follow(t.Kind, t.Index);
    }
    return change;
}

} // namespace designer
