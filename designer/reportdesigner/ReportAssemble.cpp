/*
 * Builds a report page from a design in two ways. Assemble copies the design's visible squares,
 * lines, pictures, labels and boxes onto a cleared page, and each box becomes an opaque label
 * bound to its object in slot 1. AssembleList instead fills the cleared page with a grid of
 * labels, one column per chosen code and one row per slot. Both start with ClearPage and then
 * append through the AddReport functions, so the order of the steps in Assemble fixes which index
 * each label gets. ColumnCodes and ChosenColumns prepare the codes AssembleList reads, and
 * ListRowHeight gives its row height.
 */
#include "designer/reportdesigner/ReportAssemble.h"

#include <cmath>

namespace designer::reportdesigner {

namespace {

// AssembleLabels copies no design label whose index is below this one.
constexpr int FirstTakenLabel = DateStampLabel;
// Combo and memo labels are this much shorter than their box and BoxLabelDrop lower, so a box at
// top 100 and height 24 gives a label at top 104 and height 16, 4 pixels inside at each end.
constexpr int BoxLabelShrink = 8;
constexpr int BoxLabelDrop = 4;
// The list grid keeps this many pixels free on every side of the page.
constexpr int ListMargin = 20;

// Empties the page down to its hidden templates.
void ClearPage(Report &r)
{
    // Element 0 of each array survives, hidden, and AssembleList later reads FLabel[0] as its cell
    // template.
    r.FieldShape.resize(1);
    r.FieldShape[0].Visible = false;
    r.LineXY.resize(1);
    r.LineXY[0].Visible = false;
    r.Image3.resize(1);
    r.Image3[0].Visible = false;
    r.FLabel.resize(1);
    r.FLabel[0].Visible = false;
    r.ReportShapeCount = 0;
    r.ReportLineCount = 0;
    r.ReportPictureCount = 0;
    r.ReportLabelCount = 0;
}

// For example, Binding("F", 3, 1) gives "F3, 1".
QString Binding(const QString &letter, int source, int slot)
{
    return letter + QString::number(source) + QStringLiteral(", ") + QString::number(slot);
}

// A new label at the end of the labels, made from the label model.
ReportLabel &NextLabel(Report &r, int source, int slot)
{
    // n is the index AddReportLabel gives, after it has recorded the source and slot for that
    // label.
    const int n = AddReportLabel(r, source, slot);
    return r.FLabel[std::size_t(n)];
}

void TakeFont(ReportLabel &l, const FontSetting &font, bool withCharSet)
{
    // The label's own underline is always kept, and its char set is kept unless withCharSet is
    // set.
    const int charSet = l.Font.CharSet;
    const bool underline = l.Font.Underline;
    l.Font = font;
    l.Font.Underline = underline;
    if (!withCharSet)
        l.Font.CharSet = charSet;
}

void AssembleShapes(Report &r, const Design &d)
{
    // The HasSlot test ends the loop at the first missing slot rather than skipping it; shapes
    // start at design index 0.
    for (int i = 0; i <= d.BOXes.ObjectCount && d.BOXes.HasSlot(i); ++i) {
        const Square &sq = d.BOXes[i];
        if (!sq.Visible)
            continue;
        ReportShape &s = r.FieldShape[std::size_t(AddReportShape(r))];
        s.BorderWidth = sq.BorderWidth;
        s.FillStyle = sq.FillStyle;
        s.BorderStyle = sq.BorderStyle;
        s.Shape = sq.Shape;
        s.BorderColor = sq.BorderColor;
        s.FillColor = sq.FillColor;
        s.Place = sq.Place;
        s.Visible = true;
        s.HandleEnabled = true;
    }
}

void AssembleLines(Report &r, const Design &d)
{
    for (int i = 1; i <= d.LineXY.ObjectCount && d.LineXY.HasSlot(i); ++i) {
        const Line &dl = d.LineXY[i];
        if (!dl.Visible)
            continue;
        ReportLine &l = r.LineXY[std::size_t(AddReportLine(r))];
        l.BorderColor = dl.BorderColor;
        l.X1 = dl.X1;
        l.Y1 = dl.Y1;
        l.X2 = dl.X2;
        l.Y2 = dl.Y2;
        l.Visible = true;
    }
}

int AssemblePictures(Report &r, const Design &d)
{
    int leftOut = 0;
    for (int i = 0; i <= d.Pixbox.ObjectCount && d.Pixbox.HasSlot(i); ++i) {
        const Picture &pic = d.Pixbox[i];
        if (!pic.Visible)
            continue;
        // An empty result means the picture tables are full; the picture is counted in leftOut and
        // the page goes on without it.
        const std::optional<int> p = AddReportPicture(r, i, 1);
        if (!p) {
            ++leftOut;
            continue;
        }
        ReportPicture &rp = r.Image3[std::size_t(*p)];
        rp.Place = pic.Place;
        rp.PicturePath = pic.PicturePath;
        // For example, "P3, 1" for design picture 3.
        rp.ToolTipText = Binding(QStringLiteral("P"), i, 1);
        rp.Visible = true;
    }
    return leftOut;
}

void AssembleLabels(Report &r, const Design &d)
{
    for (int i = FirstTakenLabel; i <= d.Title.ObjectCount && d.Title.HasSlot(i); ++i) {
        const Label &dl = d.Title[i];
        if (!dl.Visible)
            continue;
        // Source -1 marks an unbound label, and slot changes leave its caption alone.
        ReportLabel &l = NextLabel(r, -1, 0);
        l.Alignment = dl.Alignment;
        l.Caption = dl.Caption;
        l.ToolTipText = dl.Caption;
        l.AutoSize = true;
        l.Place = dl.Place;
        TakeFont(l, dl.Font, false);
        l.ForeColor = dl.ForeColor;
        l.Opaque = false;
        l.Visible = true;
    }
}

void AssembleBoxes(Report &r, const Design &d)
{
    for (int i = 0; i <= d.nameing.ObjectCount && d.nameing.HasSlot(i); ++i) {
        const FieldBox &f = d.nameing[i];
        if (!f.Visible)
            continue;
        ReportLabel &l = NextLabel(r, i, 1);
        l.AutoSize = false;
        l.Opaque = true;
        l.Caption = Binding(QStringLiteral("F"), i, 1);
        l.Alignment = f.Alignment;
        // Field boxes pass their char set on to the label; combo and memo labels keep the model's.
        TakeFont(l, f.Font, true);
        l.ForeColor = f.ForeColor;
        l.Place = f.Place;
        l.ToolTipText = f.Tag + QLatin1Char(' ') + l.Caption;
        l.Visible = true;
    }
    const auto framed = [&r](const QString &letter, int i, const Rect &box, const FontSetting &font, Colour fore,
                              const QString &tag) {
        ReportLabel &l = NextLabel(r, i, 1);
        l.AutoSize = false;
        // Framed labels always take alignment 0, whatever the box uses.
        l.Alignment = 0;
        l.Caption = Binding(letter, i, 1);
        TakeFont(l, font, false);
        l.ForeColor = fore;
        l.Place = Rect{box.Left, box.Top + BoxLabelDrop, box.Width, box.Height - BoxLabelShrink};
        l.ToolTipText = tag + QLatin1Char(' ') + l.Caption;
        l.Opaque = true;
        l.Visible = true;
    };
    for (int i = 0; i <= d.cbedit.ObjectCount && d.cbedit.HasSlot(i); ++i)
        if (d.cbedit[i].Visible)
            framed(QStringLiteral("C"), i, d.cbedit[i].Place, d.cbedit[i].Font, d.cbedit[i].ForeColor,
                   d.cbedit[i].Tag);
    for (int i = 0; i <= d.notes.ObjectCount && d.notes.HasSlot(i); ++i)
        if (d.notes[i].Visible)
            framed(QStringLiteral("M"), i, d.notes[i].Place, d.notes[i].Font, d.notes[i].ForeColor, d.notes[i].Tag);
    for (int i = 0; i <= d.Checkbox.ObjectCount && d.Checkbox.HasSlot(i); ++i) {
        const CheckBox &c = d.Checkbox[i];
        if (!c.Visible)
            continue;
        // A check-box label keeps the label model's font and shows only "x".
        ReportLabel &l = NextLabel(r, i, 1);
        l.Place = c.Place;
        l.Caption = QStringLiteral("x");
        l.ToolTipText = c.Tag + QLatin1Char(' ') + Binding(QStringLiteral("K"), i, 1);
        l.AutoSize = false;
        l.Opaque = true;
        l.Visible = true;
    }
}

} // namespace

int Assemble(Report &report, const Design &design, ReportDesk &desk)
{
    // The mode is left at ModeAssembling on return.
    desk.ReportEditMode = ModeAssembling;
    ClearPage(report);
    AssembleShapes(report, design);
    AssembleLines(report, design);
    const int leftOut = AssemblePictures(report, design);
    // Label 0 stays the hidden first element; the report's labels start at 1.
    report.ReportLabelCount = 1;
    // Only the two entries for the hidden label 0 and the first label are reset here; each later
    // label gets its own entries when it is added.
    report.ReportLabelSource.assign(2, 0);
    report.ReportLabelSlot.assign(2, 0);
    AssembleLabels(report, design);
    AssembleBoxes(report, design);
    return leftOut;
}

QStringList ColumnCodes(const Design &d)
{
    // The leading empty code stands for "no column". For 2 fields, combo count 1 and check-box
    // count 0, the result is "", "R0", "F1", "F2", "C1", "K0". Field and combo codes start at 1
    // and check-box codes at 0.
    QStringList codes{QString(), QStringLiteral("R0")};
    for (int i = 1; i <= d.nameing.ObjectCount; ++i)
        codes << QStringLiteral("F%1").arg(i);
    for (int i = 1; i <= d.cbedit.ObjectCount; ++i)
        codes << QStringLiteral("C%1").arg(i);
    for (int i = 0; i <= d.Checkbox.ObjectCount; ++i)
        codes << QStringLiteral("K%1").arg(i);
    return codes;
}

std::vector<QString> ChosenColumns(const QStringList &listTexts)
{
    std::vector<QString> columns;
    for (const QString &t : listTexts)
        if (!t.isEmpty())
            columns.push_back(t);
    // A single empty code is how "none chosen" is passed on, and AssembleList refuses it.
    if (columns.empty())
        columns.emplace_back();
    return columns;
}

double ListRowHeight(const FontSetting &font, const TextMeasure &measure)
{
    const QSizeF size = measure ? measure(font, QStringLiteral("H")) : ScreenTextSize(font, QStringLiteral("H"));
    // The height never drops below 1, so the row count in AssembleList stays finite.
    return std::max(1.0, size.height());
}

bool AssembleList(Report &r, const Design &d, const std::vector<QString> &columns, const ListFont &font)
{
    // Refusing here, before ClearPage, leaves the current page untouched.
    if (columns.empty() || columns.front().isEmpty())
        return false;
    const int c = int(columns.size());
    // For example, page width 800 and 3 columns give (800 - 40) / 3 ≈ 253.3 pixels per column.
    const double w = (r.PageWidth - 2 * ListMargin) / double(c);
    const double h = std::max(1.0, font.RowHeight);
    ClearPage(r);
    // For example, page height 1100 and row height 15 give floor(1060 / 15) = 70 rows, never more
    // than MaxListRows.
    const int rows = std::clamp(int(std::floor((r.PageHeight - 2 * ListMargin) / h)), 0, MaxListRows);
    // This copy is taken after ClearPage, so it is the hidden template label.
    const ReportLabel cell = r.FLabel[0];
    // Both tables get one entry per cell plus one for the hidden label 0.
    r.ReportLabelSource.assign(std::size_t(rows * c) + 1, 0);
    r.ReportLabelSlot.assign(std::size_t(rows * c) + 1, 0);
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < c; ++i) {
            const QString &code = columns[std::size_t(i)];
            const QChar letter = code.isEmpty() ? QChar() : code.at(0);
            // "F12" gives letter F and source 12. An empty code gives a null letter and source 0.
            const int source = code.mid(1).toInt();
            const int slot = row + 1;
            ReportLabel &l = NextLabel(r, source, slot);
            l.AutoSize = false;
            l.Opaque = true;
            l.BackColor = cell.BackColor;
            // Check-box columns show "x"; the others show the code and slot, such as "F12, 3".
            l.Caption = letter == QLatin1Char('K') ? QStringLiteral("x") : code + QStringLiteral(", ") + QString::number(slot);
            l.Alignment = 0;
            l.Font.Name = font.Name;
            l.Font.Bold = false;
            l.Font.Italic = false;
            l.Font.Size = font.Size;
            l.Place = Rect{float(i * w + ListMargin), float(row * h + ListMargin), float(w), float(h)};
            l.Visible = true;
            const QString binding = QString(letter) + QString::number(source) + QStringLiteral(", ") + QString::number(slot);
            QString tag;
            // For an R column or a missing object, continue skips the tooltip, and the label keeps
            // the one it was made with.
            if (letter == QLatin1Char('F') && d.nameing.HasSlot(source))
                tag = d.nameing[source].Tag;
            else if (letter == QLatin1Char('C') && d.cbedit.HasSlot(source))
                tag = d.cbedit[source].Tag;
            else if (letter == QLatin1Char('K') && d.Checkbox.HasSlot(source))
                tag = d.Checkbox[source].Tag;
            else if (letter == QLatin1Char('M') && d.notes.HasSlot(source))
                tag = d.notes[source].Tag;
            else
                continue;
            l.ToolTipText = tag + QLatin1Char(' ') + binding;
        }
    }
    return true;
}

} // namespace designer::reportdesigner
