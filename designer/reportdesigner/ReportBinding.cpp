/*
 * Binds report labels and picture placeholders to design objects. AppendEntries builds the chooser
 * and relink lists, and AddBoundObject turns a clicked entry into a new label or placeholder,
 * which DressLabel fills in. RebindSlot moves the selected item to another record slot, and Relink
 * points the selected label at another object. A binding lives both in the report's source and
 * slot tables and in the label caption, whose first letter RebindSlot reads back to tell the kind.
 * ReportEditMode in the shared ReportDesk says what is selected, and RebindSlot acts only in label
 * or picture mode.
 */
#include "designer/reportdesigner/ReportBinding.h"

#include "designer/canvas/CanvasModel.h"

#include <QFont>
#include <QFontMetricsF>

namespace designer::reportdesigner {

namespace {

// Given to the label that loses the selection and to every newly added label.
constexpr Colour UnselectedBack = 0xF3F3F3;
constexpr int NewObjectLeft = 10;
// New objects appear at this top minus the vertical scroll value: with VScroll -80, at top 195.
constexpr int NewObjectTop = 115;
// Combo and memo labels sit inside the box's frame.
constexpr int BoxLabelShrink = 8;

// Zero-padded: Digits(7, 4) gives "0007".
QString Digits(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// Field and memo entries are listed only when placed; combo and check-box entries are listed
// without this test.
bool Placed(const TableEntries &t) { return t.Page < NotPlaced; }

// Fields and combos start at 1; memos, check boxes and pictures start at 0. Each loop stops at the
// first missing slot. The chooser also puts the free text first and the pictures last.
void AppendEntries(std::vector<BindingEntry> &out, const Design &d, const ReportTexts &texts, bool chooser)
{
    if (chooser)
        out.push_back({BindKind::FreeText, -1, texts.FreeText()});
    // The Record-ID entry always carries number 0.
    out.push_back({BindKind::RecordId, 0, texts.Lang(TextRecordId) + QStringLiteral(" R0")});
    for (int i = 1; i <= d.nameing.ObjectCount && d.nameing.HasSlot(i); ++i)
        if (Placed(d.nameing[i].Tables))
            out.push_back({BindKind::Field, i, texts.Lang(TextFieldBox) + QStringLiteral(" F") + Digits(i, 4)});
    for (int i = 1; i <= d.cbedit.ObjectCount && d.cbedit.HasSlot(i); ++i)
        out.push_back({BindKind::Combo, i, texts.Lang(TextComboBox) + QStringLiteral(" C") + Digits(i, 4)});
    for (int i = 0; i <= d.notes.ObjectCount && d.notes.HasSlot(i); ++i)
        if (Placed(d.notes[i].Tables))
            out.push_back({BindKind::Memo, i, texts.Lang(TextMemoBox) + QStringLiteral(" M") + Digits(i, 3)});
    for (int i = 0; i <= d.Checkbox.ObjectCount && d.Checkbox.HasSlot(i); ++i)
        out.push_back({BindKind::Check, i, texts.Lang(TextCheckBox) + QStringLiteral(" K") + Digits(i, 4)});
    if (chooser)
        for (int i = 0; i <= d.Pixbox.ObjectCount && d.Pixbox.HasSlot(i); ++i)
            out.push_back({BindKind::Picture, i, QStringLiteral("Picture...P") + Digits(i, 3)});
}

QString Binding(const QString &letter, int source, int slot)
{
    // For example, Binding("F", 7, 3) gives "F7,3".
    return letter + QString::number(source) + QLatin1Char(',') + QString::number(slot);
}

// The look a label takes over from a design box.
void TakeLook(ReportLabel &l, const FontSetting &font, Colour fore, bool withUnderline)
{
    l.ForeColor = fore;
    // The box's underline is taken only when withUnderline is set. The char set always stays the
    // label's own, and the RecordId case overrides it afterwards.
    const bool underline = withUnderline ? font.Underline : l.Font.Underline;
    const int charSet = l.Font.CharSet;
    l.Font = font;
    l.Font.Underline = underline;
    l.Font.CharSet = charSet;
}

double FittedHeight(const AddContext &c, const ReportLabel &l)
{
    // The context's measure is used when one is set, otherwise the screen fonts.
    return c.Measure ? c.Measure(l.Font, l.Caption).height() : ScreenTextSize(l.Font, l.Caption).height();
}

void FitToCaption(const AddContext &c, ReportLabel &l)
{
    const QSizeF size = c.Measure ? c.Measure(l.Font, l.Caption) : ScreenTextSize(l.Font, l.Caption);
    l.Place.Width = float(size.width());
    l.Place.Height = float(size.height());
}

// Step 6 of an addition: the new label's binding and look; false when the
// entry names no object of the design.
bool DressLabel(ReportLabel &l, const Design &d, const BindingEntry &e, int slot, const AddContext &c,
                const ReportTexts &texts, int uiCharset)
{
    // s is the design index of the bound object; it is unused for free text and the Record-ID.
    const int s = e.Number;
    switch (e.Kind) {
    case BindKind::FreeText:
        l.Caption = texts.Lang(TextLabelWord);
        l.ToolTipText = l.Caption;
        l.AutoSize = true;
        l.Opaque = false;
        FitToCaption(c, l);
        return true;
    case BindKind::RecordId: {
        // The Record-ID label takes its look and width from design field box 0.
        const FieldBox &model = d.nameing[0];
        // For slot 3 the caption is "R0,3".
        l.Caption = QStringLiteral("R0,") + QString::number(slot);
        l.ToolTipText = e.Text + QStringLiteral(" / ") + model.Tag;
        l.Alignment = model.Alignment;
        TakeLook(l, model.Font, model.ForeColor, true);
        l.Font.CharSet = uiCharset;
        // The width follows the box, but the height fits the caption in the taken font.
        l.Place.Height = float(FittedHeight(c, l));
        l.Place.Width = model.Place.Width;
        l.AutoSize = false;
        l.Opaque = true;
        return true;
    }
    case BindKind::Field: {
        if (!d.nameing.HasSlot(s))
            return false;
        const FieldBox &f = d.nameing[s];
        l.Caption = Binding(QStringLiteral("F"), s, slot);
        l.ToolTipText = f.Tag + QLatin1Char(' ') + l.Caption;
        l.Alignment = f.Alignment;
        TakeLook(l, f.Font, f.ForeColor, true);
        l.Place.Height = float(FittedHeight(c, l));
        l.Place.Width = f.Place.Width;
        l.AutoSize = false;
        l.Opaque = true;
        return true;
    }
    case BindKind::Combo:
    case BindKind::Memo: {
        const bool combo = e.Kind == BindKind::Combo;
        if (combo ? !d.cbedit.HasSlot(s) : !d.notes.HasSlot(s))
            return false;
        const QString tag = combo ? d.cbedit[s].Tag : d.notes[s].Tag;
        const FontSetting &font = combo ? d.cbedit[s].Font : d.notes[s].Font;
        const Rect &box = combo ? d.cbedit[s].Place : d.notes[s].Place;
        l.Caption = Binding(combo ? QStringLiteral("C") : QStringLiteral("M"), s, slot);
        l.ToolTipText = tag + QLatin1Char(' ') + l.Caption;
        TakeLook(l, font, combo ? d.cbedit[s].ForeColor : d.notes[s].ForeColor, false);
        // For example, a box 24 high gives a label 16 high; the label model's underline is kept.
        l.Place.Height = box.Height - BoxLabelShrink;
        l.Place.Width = box.Width;
        l.AutoSize = false;
        l.Opaque = true;
        return true;
    }
    case BindKind::Check:
        if (!d.Checkbox.HasSlot(s))
            return false;
        l.Caption = QStringLiteral("x");
        l.ToolTipText = d.Checkbox[s].Tag + QLatin1Char(' ') + Binding(QStringLiteral("K"), s, slot);
        l.AutoSize = true;
        l.Opaque = true;
        FitToCaption(c, l);
        return true;
    // Pictures are handled by AddBoundObject before DressLabel is called, so the entry is refused
    // here.
    case BindKind::Picture: return false;
    }
    return false;
}

} // namespace

QSizeF ScreenTextSize(const FontSetting &font, const QString &text)
{
    QFont f(font.Name);
    // The point size is at least 1; the width is the text's horizontal advance and the height is
    // the font's line height.
    f.setPointSizeF(qMax(1.0f, font.Size));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    const QFontMetricsF metrics(f);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

std::vector<BindingEntry> ChooserEntries(const Design &design, const ReportTexts &texts)
{
    std::vector<BindingEntry> out;
    AppendEntries(out, design, texts, true);
    return out;
}

std::vector<BindingEntry> RelinkEntries(const Design &design, const ReportTexts &texts)
{
    std::vector<BindingEntry> out;
    AppendEntries(out, design, texts, false);
    return out;
}

QString KindLetter(BindKind kind)
{
    switch (kind) {
    case BindKind::RecordId: return QStringLiteral("R");
    case BindKind::Field: return QStringLiteral("F");
    case BindKind::Combo: return QStringLiteral("C");
    case BindKind::Memo: return QStringLiteral("M");
    // Check box, free text and picture get an empty letter.
    default: return QString();
    }
}

AddOutcome AddBoundObject(Report &report, const Design &design, ReportDesk &desk, const BindingEntry &entry,
                          const AddContext &context, const ReportTexts &texts)
{
    AddOutcome out;
    // A selection index at or past the label count is reset to label 0 before it is unhighlighted.
    if (report.ReportSelectedLabel >= report.ReportLabelCount)
        report.ReportSelectedLabel = 0;
    if (report.ReportSelectedLabel >= 0 && report.ReportSelectedLabel < int(report.FLabel.size()))
        report.FLabel[std::size_t(report.ReportSelectedLabel)].BackColor = UnselectedBack;
    // The mode stays at ModeNothing on every early return, so nothing is selected when nothing was
    // added.
    desk.ReportEditMode = ModeNothing;
    const int top = NewObjectTop - context.VScroll;

    if (entry.Kind == BindKind::Picture) {
        if (!design.Pixbox.HasSlot(entry.Number))
            return out;
        // A full picture table refuses the addition with a message, and Picture stays -1.
        if (PicturesFull(report)) {
            out.Refusal = TooManyReportPicturesText;
            return out;
        }
        // Reached only after PicturesFull has returned false.
        const int p = *AddReportPicture(report, entry.Number, context.Slot);
        const Picture &source = design.Pixbox[entry.Number];
        ReportPicture &picture = report.Image3[std::size_t(p)];
        picture.Place = Rect{float(NewObjectLeft), float(top), source.Place.Width, source.Place.Height};
        picture.PicturePath = source.PicturePath;
        picture.ToolTipText = entry.Text + QStringLiteral(" / ") + source.Tag;
        picture.Visible = true;
        // The size boxes show the source size in the context's scale unit.
        out.WidthText = PositionText(source.Place.Width, context.ScaleUnit);
        out.HeightText = PositionText(source.Place.Height, context.ScaleUnit);
        report.ReportSelectedPicture = p;
        desk.ReportEditMode = ModePicture;
        out.Picture = p;
        return out;
    }

    // n is the label count before the addition, and the new label is read back at that index.
    const int n = report.ReportLabelCount;
    // A free text keeps the slot its table entry holds.
    int slot = context.Slot;
    if (entry.Kind == BindKind::FreeText)
        slot = n < int(report.ReportLabelSlot.size()) ? report.ReportLabelSlot[std::size_t(n)] : 0;
    // The label is dressed on a copy of the model first, so a failed DressLabel adds nothing.
    ReportLabel candidate = report.LabelModel;
    if (!DressLabel(candidate, design, entry, slot, context, texts, design.Settings.UiCharset))
        return out;
    AddReportLabel(report, entry.Kind == BindKind::FreeText ? -1 : entry.Number, slot);
    ReportLabel &label = report.FLabel[std::size_t(n)];
    label = candidate;
    label.Visible = true;
    label.BackColor = UnselectedBack;
    label.Place.Left = float(NewObjectLeft);
    label.Place.Top = float(top);
    report.ReportSelectedLabel = n;
    if (entry.Kind == BindKind::FreeText)
        out.EditorText = label.Caption;
    desk.ReportEditMode = ModeLabel;
    out.Label = n;
    return out;
}

std::optional<QString> RebindSlot(Report &report, const Design &d, const ReportDesk &desk, int v,
                                  const ReportTexts &texts)
{
    if (desk.ReportEditMode == ModeLabel) {
        const int i = report.ReportSelectedLabel;
        // A selection outside the label or slot tables changes nothing.
        if (i < 0 || i >= int(report.FLabel.size()) || i >= int(report.ReportLabelSlot.size()))
            return std::nullopt;
        // The slot is stored before the source test, so an unbound label (source -1) takes the new
        // slot but keeps its caption, and no text is returned.
        report.ReportLabelSlot[std::size_t(i)] = v;
        const int s = report.ReportLabelSource[std::size_t(i)];
        if (s == -1)
            return std::nullopt;
        ReportLabel &l = report.FLabel[std::size_t(i)];
        const QChar first = l.Caption.isEmpty() ? QChar() : l.Caption.at(0);
        struct Kind {
            QChar Letter;
            int Text;
        };
        // Check-box labels are recognised by their "x" caption, not by a letter.
        if (l.Caption == QStringLiteral("x")) {
            if (d.Checkbox.HasSlot(s))
                l.ToolTipText = d.Checkbox[s].Tag + QLatin1Char(' ') + Binding(QStringLiteral("K"), s, v);
            return texts.Lang(TextCheckBox) + QLatin1Char(' ') + Binding(QStringLiteral("K"), s, v);
        }
        // For an F, C or M caption the caption and tooltip are rebuilt, such as "F7,3"; the tag
        // stays empty when the object is missing.
        for (const Kind k : {Kind{QLatin1Char('F'), TextFieldBox}, Kind{QLatin1Char('C'), TextComboBox},
                             Kind{QLatin1Char('M'), TextMemoBox}}) {
            if (first != k.Letter)
                continue;
            const QString binding = Binding(QString(k.Letter), s, v);
            l.Caption = binding;
            QString tag;
            if (k.Text == TextFieldBox && d.nameing.HasSlot(s))
                tag = d.nameing[s].Tag;
            else if (k.Text == TextComboBox && d.cbedit.HasSlot(s))
                tag = d.cbedit[s].Tag;
            else if (k.Text == TextMemoBox && d.notes.HasSlot(s))
                tag = d.notes[s].Tag;
            l.ToolTipText = tag + QLatin1Char(' ') + binding;
            return texts.Lang(k.Text) + QLatin1Char(' ') + binding;
        }
        if (first == QLatin1Char('R')) {
            l.Caption = Binding(QStringLiteral("R"), s, v);
            return texts.Lang(TextRecordId) + QLatin1Char(' ') + l.Caption;
        }
        return std::nullopt;
    }
    if (desk.ReportEditMode == ModePicture) {
        const int p = report.ReportSelectedPicture;
        // p must index both the picture tables and Image3.
        if (p < 0 || p > MaxReportPictureIndex || p >= int(report.Image3.size()))
            return std::nullopt;
        report.ReportPictureSlot[std::size_t(p)] = v;
        const int s = report.ReportPictureSource[std::size_t(p)];
        // For example, "P2, 5", which is returned as "Picture...P2, 5".
        const QString binding = QStringLiteral("P") + QString::number(s) + QStringLiteral(", ") + QString::number(v);
        report.Image3[std::size_t(p)].ToolTipText =
            (d.Pixbox.HasSlot(s) ? d.Pixbox[s].PictureFieldName : QString()) + QLatin1Char(' ') + binding;
        return QStringLiteral("Picture...") + binding;
    }
    return std::nullopt;
}

void Relink(Report &report, const BindingEntry &entry)
{
    const int i = report.ReportSelectedLabel;
    if (i < 0 || i >= int(report.FLabel.size()) || i >= int(report.ReportLabelSource.size()))
        return;
    // Free text and pictures cannot relink a label; the source and caption stay as they are.
    if (entry.Kind == BindKind::FreeText || entry.Kind == BindKind::Picture)
        return;
    report.ReportLabelSource[std::size_t(i)] = entry.Number;
    ReportLabel &l = report.FLabel[std::size_t(i)];
    if (entry.Kind == BindKind::Check)
        l.Caption = QStringLiteral("x");
    else
        l.Caption = KindLetter(entry.Kind) + QString::number(entry.Number) + QStringLiteral(", ") +
                    QString::number(report.ReportLabelSlot[std::size_t(i)]);
    l.Opaque = true;
    l.BackColor = UnselectedBack;
}

} // namespace designer::reportdesigner
