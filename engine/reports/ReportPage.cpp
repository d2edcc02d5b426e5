/*
 * Builds a report page from its layout and composes pages by loading each slot's record into the
 * main window, then copying what the record page shows. Start fixes the scope and its hits, takes
 * RecordsPerPage from the highest label or picture slot, and picks the page that holds the shown
 * record. It then composes that page with LoadReport and sets the shown record back. LoadReport
 * resets every label, maps slot plus PageOffset to a record through RecordAt, loads that record
 * only when it changes, and fills the slot's pictures and the label. Navigate moves PageOffset and
 * composes again. The free functions read template slots, expand templates and wrap memos.
 */
#include "engine/reports/ReportPage.h"

#include "recordstore/ViewState.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"

#include <algorithm>

namespace reports {

namespace {

// The line end WrapMemo puts after each line it breaks.
const QString CrLf = QStringLiteral("\r\n");

// These tags get their caption from ResetLabel on each composition and are never
// template-expanded.
bool IsSpecial(const QString &tag)
{
    return tag == QLatin1String("P$") || tag == QLatin1String("T$") || tag == QLatin1String("D$");
}

bool IsTemplateText(const QString &text)
{
    // A free text counts as a template only with both '=' and '$', as in "F2=1$". Its text is kept
    // as the tag, from which ResetLabel restores the caption before each expansion.
    return text.contains(u'=') && text.contains(u'$');
}

} // namespace

ReportPage ReportPage::FromLayout(const definition::ReportLayout &layout)
{
    ReportPage page;
    page.WindowWidth = layout.WindowWidth;
    page.WindowHeight = layout.WindowHeight;
    page.PageWidth = layout.PageWidth;
    page.PageHeight = layout.PageHeight;
    page.Shapes = layout.Shapes;
    page.Lines = layout.Lines;
    // Pictures past MaxReportPictures are dropped.
    const size_t pictures = std::min(layout.Pictures.size(), size_t(definition::MaxReportPictures));
    page.Pictures.reserve(pictures);
    for (size_t i = 0; i < pictures; ++i) {
        const definition::ReportPicture &p = layout.Pictures[i];
        ReportPictureEntry e;
        e.Left = p.Left;
        e.Top = p.Top;
        e.Width = p.Width;
        e.Height = p.Height;
        e.PictureSource = p.Source;
        // Slot 0 becomes 1, so every picture belongs to a real slot and raises RecordsPerPage to
        // at least 1.
        e.PictureSlot = p.Slot == 0 ? 1 : p.Slot;
        page.Pictures.push_back(e);
    }
    // Entry 0 stays unused, so layout label i is entry i + 1.
    page.Labels.resize(layout.Labels.size() + 1);
    for (size_t i = 0; i < layout.Labels.size(); ++i) {
        const definition::ReportLabel &l = layout.Labels[i];
        ReportLabelEntry &e = page.Labels[i + 1];
        e.Font = platform::PrintFont{l.FontName, l.FontSize, l.FontBold, l.FontItalic, l.FontUnderline, 0};
        e.ForeColor = platform::ColorNumber(l.ForeColor);
        e.Left = l.Left;
        e.Top = l.Top;
        e.Width = l.Width;
        e.Height = l.Height;
        e.Alignment = l.Alignment;
        e.AutoSize = l.AutoSize;
        e.LabelSource = l.Source;
        e.LabelSlot = l.Slot;
        // Free text is tagged here only when it is a template; "P$", "T$" and "D$" are tagged by
        // Start. A bound label's tag is the first character of its caption, the kind letter
        // FillLabel switches on.
        if (l.Source == -1) {
            e.Caption = l.Caption;
            if (IsTemplateText(l.Caption))
                e.Tag = l.Caption;
        } else {
            e.Tag = l.Caption.left(1);
            e.HasCheck = e.Tag == QLatin1String("x");
        }
    }
    return page;
}

int ReportPage::RecordAt(const ReportRecordSource &source, qint64 position) const
{
    // Valid positions run from 1 to LastIndex + 1; with 5 hits, LastIndex is 4 and positions are 1
    // to 5.
    const qint64 n = qint64(LastIndex) + 1;
    if (position < 1 || position > n)
        return 0;
    const int count = source.RecordCount();
    int record = 0;
    if (ReportScope == 3 || ReportScope == 4) {
        if (position > qint64(ReportHits.size()))
            return 0;
        record = ReportHits[size_t(position - 1)];
    } else {
        // For scope 0 the view order maps the position to a record number.
        record = recordstore::RecordAtPosition(source.ViewOrder(), source.OrderList(), int(position), count);
    }
    // A hit or ordered record outside 1..RecordCount gives 0, so its slot stays empty.
    return record >= 1 && record <= count ? record : 0;
}

int ReportPage::PageNumber() const
{
    // With RecordsPerPage 3 and PageOffset 6 this gives page 3.
    return RecordsPerPage > 0 ? PageOffset / RecordsPerPage + 1 : 1;
}

int ReportPage::PageCount() const
{
    if (RecordsPerPage <= 0 || LastIndex < 0)
        return 1;
    // LastIndex 7 with 3 records a page gives 7 / 3 + 1 = 3 pages.
    return LastIndex / RecordsPerPage + 1;
}

qint32 ReportPage::LastPageOffset() const
{
    if (RecordsPerPage <= 0 || LastIndex < 0)
        return 0;
    // The same case gives (7 / 3) * 3 = 6, the offset of page 3.
    return (LastIndex / RecordsPerPage) * RecordsPerPage;
}

void ReportPage::Start(ReportRecordSource &source, int scope, const std::vector<qint32> &hits)
{
    // Scopes 3 and 4 keep their number and hits; any other scope becomes 0 with no hits. The save
    // comes before SetCurrentRecord(1), so an edit is stored with its own record.
    ReportScope = scope;
    // The shown record is saved before the report moves away from it, so
    // that no edit is written over another record.
    source.SaveChangedRecord();
    if (scope == 3 || scope == 4) {
        source.SetCurrentRecord(1);
        ReportHits = hits;
        LastIndex = qint32(hits.size()) - 1;
    } else {
        ReportScope = 0;
        ReportHits.clear();
        LastIndex = source.RecordCount() - 1;
    }
    // Read after the scope is set: over hits it is 1, giving the first page; over all records it
    // is the shown record.
    const int remembered = source.CurrentRecord();

    // RecordsPerPage takes the maximum of its current value and every picture and label slot.
    for (const ReportPictureEntry &p : Pictures)
        RecordsPerPage = std::max<qint32>(RecordsPerPage, p.PictureSlot);
    for (size_t i = 1; i < Labels.size(); ++i) {
        ReportLabelEntry &l = Labels[i];
        // Only untagged free text is checked, so the specials are converted once. Each becomes
        // AutoSize with its tag set; "P$" starts as "1".
        if (l.LabelSource == -1 && l.Tag.isEmpty()) {
            if (l.Caption == QLatin1String("P$")) {
                l.Tag = l.Caption;
                l.AutoSize = true;
                l.Caption = QStringLiteral("1");
            } else if (l.Caption == QLatin1String("T$")) {
                l.Tag = l.Caption;
                l.AutoSize = true;
                l.Caption = source.ClockCaption();
            } else if (l.Caption == QLatin1String("D$")) {
                l.Tag = l.Caption;
                l.AutoSize = true;
                l.Caption = source.DateCaption();
            }
        }
        RecordsPerPage = std::max(RecordsPerPage, l.LabelSlot);
    }
    // A layout without slots still pages one record at a time.
    RecordsPerPage = std::max<qint32>(RecordsPerPage, 1);

    // Scope 0 counts all records, scope 3 uses LastIndex and scope 4 uses LastIndex + 1. Example:
    // 2 records and 3 records a page set NavigationLock to 4, which blocks Navigate.
    const qint32 total = ReportScope == 0 ? source.RecordCount() : (ReportScope == 3 ? LastIndex : LastIndex + 1);
    NavigationLock = total < RecordsPerPage ? 4 : 0;
    // This is the start of the page holding the remembered record. Record 7 with 3 a page gives (6
    // / 3) * 3 = 6. Record 0 gives (-1 / 3) * 3 = 0 by integer truncation, so the result is never
    // negative.
    PageOffset = std::max<qint32>(0, ((remembered - 1) / RecordsPerPage) * RecordsPerPage);
    PageBoxText = QString::number(PageNumber());
    LoadReport(source);
    // The record page returns to the remembered record, reloaded only when that number is within
    // the record count.
    source.SetCurrentRecord(remembered);
    if (remembered >= 1 && remembered <= source.RecordCount())
        source.LoadRecord();
}

void ReportPage::ResetLabel(ReportLabelEntry &l, const ReportRecordSource &source) const
{
    // Bound labels are emptied. The specials take the page number, clock or date. Templates get
    // their text back from the tag and their slot recomputed from it; plain text is left as it is.
    if (l.LabelSource != -1) {
        l.Caption.clear();
    } else if (l.Tag == QLatin1String("P$")) {
        l.Caption = PageBoxText;
    } else if (l.Tag == QLatin1String("T$")) {
        l.Caption = source.ClockCaption();
    } else if (l.Tag == QLatin1String("D$")) {
        l.Caption = source.DateCaption();
    } else if (!l.Tag.isEmpty()) {
        l.Caption = l.Tag;
        l.LabelSlot = TemplateSlot(l.Tag);
    }
}

void ReportPage::FillLabel(ReportLabelEntry &l, const ReportRecordSource &source) const
{
    const QString &tag = l.Tag;
    if (l.LabelSource == -1) {
        // Only templates are expanded; plain text and specials keep the caption ResetLabel gave
        // them.
        if (!tag.isEmpty() && !IsSpecial(tag))
            l.Caption = ExpandTemplate(l.Caption, l.LabelSlot, source);
        return;
    }
    const int n = l.LabelSource;
    if (tag == QLatin1String("F")) {
        // A missing object gives an empty caption.
        l.Caption = source.FieldText(n).value_or(QString());
    } else if (tag == QLatin1String("C")) {
        l.Caption = source.ComboText(n).value_or(QString());
    } else if (tag == QLatin1String("R")) {
        // The number of the record actually loaded, which may be a neighbour when LoadRecord
        // passed a held record.
        l.Caption = QString::number(source.CurrentRecord());
    } else if (tag == QLatin1String("M")) {
        if (const std::optional<QString> memo = source.MemoText(n)) {
            const platform::PrintFont font = l.Font;
            const TextMeasure &measure = Measure;
            // Without a Measure the memo is shown unwrapped. The font is copied for the measuring
            // lambda.
            l.Caption = measure ? WrapMemo(*memo, l.Width, l.Height,
                                           [&](const QString &text) { return measure(font, text); })
                                : *memo;
        }
    } else if (tag == QLatin1String("x")) {
        // A missing check box leaves the former appearance and value.
        if (const std::optional<ReportRecordSource::CheckState> check = source.Check(n)) {
            l.CheckAppearance = check->Appearance;
            l.CheckValue = check->Value;
        }
    }
}

void ReportPage::LoadReport(ReportRecordSource &source)
{
    // Clearing ReportClosing keeps an earlier close from stopping this composition.
    ReportClosing = 0;
    PageBoxText = QString::number(PageNumber());
    // Zero matches no record, so the first label with a record always loads it.
    LastLoadedRecord = 0;
    // Bound captions and pictures are cleared first, so slots past the end of the scope show
    // empty.
    for (size_t i = 1; i < Labels.size(); ++i)
        if (Labels[i].LabelSource >= 0)
            Labels[i].Caption.clear();
    for (ReportPictureEntry &p : Pictures)
        p.Picture = QImage();

    for (size_t i = 1; i < Labels.size(); ++i) {
        ReportLabelEntry &l = Labels[i];
        ResetLabel(l, source);
        // The position is slot plus page offset: slot 2 at offset 6 is position 8.
        const int record = RecordAt(source, qint64(l.LabelSlot) + PageOffset);
        if (record != 0) {
            // Labels of the same record, one after another, share one load. Before moving, the
            // shown record is saved. LastLoadedRecord is taken from CurrentRecord because
            // LoadRecord may stop on a neighbour.
            if (record != LastLoadedRecord) {
                source.SaveChangedRecord();
                source.SetCurrentRecord(record);
                source.LoadRecord();
                LastLoadedRecord = source.CurrentRecord();
            }
            l.LabelPageOffset = PageOffset;
            // Every picture of this label's slot is filled from the loaded record; a missing
            // picture object leaves it empty.
            for (ReportPictureEntry &p : Pictures) {
                if (p.PictureSlot != l.LabelSlot)
                    continue;
                if (const std::optional<ReportRecordSource::PictureState> picture = source.Picture(p.PictureSource)) {
                    p.Picture = picture->Picture;
                    p.BorderStyle = picture->BorderStyle;
                }
            }
            FillLabel(l, source);
        }
        // Yield may run events that close the window. ReportClosing 1 then stops the loop, and the
        // remaining labels keep their reset captions.
        if (Yield)
            Yield();
        if (ReportClosing == 1)
            break;
    }
    PageBoxText = QString::number(PageNumber());
}

bool ReportPage::Navigate(ReportRecordSource &source, int index, const QString &pageBoxText)
{
    // Kept to detect a move that lands on the current page, which composes nothing.
    const qint32 remembered = PageOffset;
    if (FitsOnePage() || NavigationLock == 4)
        return false;
    const qint32 P = RecordsPerPage;
    qint64 offset = PageOffset;
    switch (index) {
    case 0:
        offset = 0;
        // Moving to the first or previous page sets move direction 1 (backward); next and last set
        // 0 (forward).
        source.SetMoveDirection(1);
        break;
    case 1:
        offset = qint64(PageOffset) - P;
        source.SetMoveDirection(1);
        break;
    case 2:
        offset = qint64(PageOffset) + P;
        source.SetMoveDirection(0);
        break;
    case 3:
        offset = LastPageOffset();
        source.SetMoveDirection(0);
        break;
    case 8: {
        // The page box text "3" with 4 records a page gives (3 - 1) * 4 = 8. A negative result
        // becomes -1, and anything past LastIndex becomes LastIndex.
        const double wanted = platform::RoundHalfEven((platform::Val(pageBoxText) - 1) * P);
        offset = wanted < 0 ? -1 : (wanted > double(LastIndex) ? qint64(LastIndex) : qint64(wanted));
        break;
    }
    default:
        return false;
    }
    // Any offset below one page, including -1, goes to the first page. Example: offset 2 with 3 a
    // page gives 0.
    if (offset < P)
        offset = 0;
    // Offsets at or past LastIndex go to the last page: LastIndex 7, 3 a page, offset 9 gives 6.
    if (offset >= LastIndex)
        offset = LastPageOffset();
    if (offset == remembered)
        return false;
    PageOffset = qint32(offset);
    LoadReport(source);
    return true;
}

qint32 TemplateSlot(const QString &text)
{
    // Without '=' the slot is 0.
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return 0;
    // Up to five characters after the '=' are read: "F2=12$" reads "12$", giving slot 12. Zero or
    // negative gives 0, and values are capped at 32767.
    const double value = platform::Val(text.mid(equals + 1, 5));
    if (value <= 0)
        return 0;
    return qint32(std::min(value, 32767.0));
}

QString ExpandTemplate(const QString &text, qint32 slot, const ReportRecordSource &source)
{
    QString result = text;
    // Only placeholders of this label's slot match. Slot 2, field 3 gives "F3=2$".
    const QString tail = u'=' + QString::number(slot) + u'$';
    const int fields = source.FieldCount();
    for (int n = 1; n <= fields; ++n) {
        const QString placeholder = u'F' + QString::number(n) + tail;
        if (!result.contains(placeholder))
            continue;
        // A missing object leaves its placeholder in the text.
        if (const std::optional<QString> value = source.FieldText(n))
            result.replace(placeholder, *value);
    }
    const int combos = source.ComboCount();
    for (int n = 1; n <= combos; ++n) {
        const QString placeholder = u'C' + QString::number(n) + tail;
        if (!result.contains(placeholder))
            continue;
        if (const std::optional<QString> value = source.ComboText(n))
            result.replace(placeholder, *value);
    }
    return result;
}

QString WrapMemo(const QString &text, double width, double height, const std::function<QSizeF(const QString &)> &measure)
{
    // When every line already fits, the text comes back unchanged, with its own line ends and no
    // CR LF added.
    bool fits = true;
    for (const QString &line : text.split(u'\n'))
        if (measure(line).width() > width) {
            fits = false;
            break;
        }
    if (fits)
        return text;

    // One "A" width is kept as a margin, and the height of "A" counts as a line.
    const double limit = width - measure(QStringLiteral("A")).width();
    const double lineHeight = measure(QStringLiteral("A")).height();
    QString result;
    QString line;
    double used = 0;
    // A newline ends a line as it stands. An overlong line breaks after its last blank, which
    // stays at the line end, or mid-word when it has none. Each break adds CR LF and one line
    // height to used.
    for (const QChar c : text) {
        line += c;
        if (c == u'\n') {
            result += line;
            line.clear();
            used += lineHeight;
        }
        if (measure(line).width() > limit) {
            const qsizetype blank = line.lastIndexOf(u' ');
            if (blank >= 0) {
                result += line.left(blank + 1) + CrLf;
                line = line.mid(blank + 1);
            } else {
                result += line + CrLf;
                line.clear();
            }
            used += lineHeight;
        }
        // Once the lines used exceed the height, the rest of the text is dropped. Example: line
        // height 240 and height 700 stop after the third line (720 > 700).
        if (used > height)
            break;
    }
    // The unfinished line always ends the result, followed by CR LF.
    return result + line + CrLf;
}

} // namespace reports
