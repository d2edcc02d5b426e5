/*
 * Turns what is typed into the name, length and tab boxes of the property bar into design changes.
 * The text filters decide what a box holds, DigitsValue reads its number, and each Apply function
 * walks BarTargets for the kinds concerned and writes each value through BarChange::Set. The
 * returned change is left to the caller.
 */
#include "designer/propertybar/NameBoxes.h"

#include <algorithm>

namespace designer {

namespace {

constexpr std::initializer_list<int> NamedKinds{KindField, KindMemo, KindCombo, KindCheck};
constexpr std::initializer_list<int> SizedKinds{KindField, KindMemo, KindCombo};

// Only SizedKinds reach here, so the default case is the combo box.
int LengthLimit(int kind)
{
    switch (kind) {
    case KindField: return FieldLengthLimit;
    case KindMemo: return MemoLengthLimit;
    default: return ComboLengthLimit;
    }
}

} // namespace

QString NameBoxText(const QString &typed)
{
    QString out;
    out.reserve(typed.size());
    for (QChar c : typed) {
        if (c == QLatin1Char(','))
            continue;
        // For example, "a, b~c" becomes "a_b_c".
        out += c == QLatin1Char('~') || c == QLatin1Char(' ') ? QLatin1Char('_') : c;
    }
    return out;
}

qint64 DigitsValue(const QString &text)
{
    qint64 v = 0;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            v = std::min<qint64>(v * 10 + (c.unicode() - u'0'), 1'000'000'000);
    return v;
}

QString DigitBoxText(const QString &typed)
{
    QString out;
    for (QChar c : typed)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

BarChange ApplyName(Design &d, const DesignerState &state, const QString &text)
{
    BarChange change;
    for (const BarTarget &t : BarTargets(d, state, NamedKinds, NamedKinds)) {
        switch (t.Kind) {
        case KindField: change.Set(d.nameing[t.Index].Tag, text); break;
        case KindMemo: change.Set(d.notes[t.Index].Tag, text); break;
        case KindCombo: change.Set(d.cbedit[t.Index].Tag, text); break;
        case KindCheck: change.Set(d.Checkbox[t.Index].Tag, text); break;
        default: break;
        }
    }
    return change;
}

BarChange ApplyLength(Design &d, const DesignerState &state, const QString &text)
{
    BarChange change;
    const qint64 typed = DigitsValue(text);
    const bool single = state.SelectedKind != KindArea;
    for (const BarTarget &t : BarTargets(d, state, SizedKinds, SizedKinds)) {
        const int limit = LengthLimit(t.Kind);
        // Each target is held to its own kind's limit: typing 500 gives a field 300 and a memo
        // 500.
        const int v = int(std::min<qint64>(typed, limit));
        // Only a single selection rewrites the box text. In an area selection the box keeps the
        // typed digits even where members were held back.
        if (single && typed > limit)
            change.BoxText = QString::number(limit);
        switch (t.Kind) {
        case KindField: change.Set(d.nameing[t.Index].MaxLength, v); break;
        case KindMemo: change.Set(d.notes[t.Index].MaxLength, v); break;
        case KindCombo: change.Set(d.cbedit[t.Index].MaxLength, v); break;
        default: break;
        }
        // Every target is passed to Follow, whether or not its length changed.
        change.Follow(t.Kind, t.Index);
    }
    return change;
}

BarChange ApplyTabNumber(Design &d, const DesignerState &state, const QString &text)
{
    BarChange change;
    // A tab number stays as typed; the renumbering after the next add or
    // delete makes the numbers dense again.
    const int v = int(std::min<qint64>(DigitsValue(text), 32767));
    for (const BarTarget &t : BarTargets(d, state, NamedKinds, {}))
        if (TableEntries *tables = d.Tables(t.Kind, t.Index))
            change.Set(tables->TabOrder, v);
    return change;
}

} // namespace designer
