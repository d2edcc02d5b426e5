/*
 * Turns the record page into PDF through a PdfBox writer. PrintPDF builds each page's fixed image
 * once, then walks the run's positions, loading each record into the store and refilling one
 * WebForm snapshot before WritePage draws it. WritePage lays down the page image, with the
 * record's pictures composed over it and cached per page index, then links, labels and values on
 * the box's current page. Labels and Values only change the box's drawing state and add text
 * boxes, links and form fields. BeginDocument must come before any WritePage, because it resets
 * the flag that decides whether WritePage opens a new page.
 */
#include "engine/webexport/RecordPdf.h"

#include "engine/pdfmail/JpegPicture.h"
#include "engine/pdfmail/PdfBox.h"
#include "engine/recordpage/ActionText.h"
#include "engine/recordpage/Form2.h"
#include "engine/reports/ControlImages.h"
#include "engine/webexport/WebSnapshot.h"
#include "platform/Rounding.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordPage.h"
#include "recordstore/RecordStore.h"
#include "recordstore/StoreState.h"

#include <QPainter>

#include <optional>

namespace webexport {

namespace {

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4; every coordinate and font size in the PDF
// goes through it.
int Whole(double v) { return int(platform::RoundHalfEven(v)); }
// A page of -1 places the object on every page.
bool OnPage(int objectPage, int page) { return objectPage == page || objectPage == -1; }

// A box's corners in whole points, rounded after the sums.
struct Box {
    int x1, y1, x2, y2;
};
// Each length is converted unrounded and rounded only after the sums, so the right edge is Whole(l
// + w) rather than a sum of two rounded values. leftMore moves the left edge outward and rightMore
// the right edge; a negative amount moves it inward. With 15 twips per pixel, a box 100 px from
// the left and 40 px wide gives l = 75 and w = 30, and with rightMore 50 the right edge is 155.
Box Points(const QRectF &px, double leftMore = 0, double rightMore = 0)
{
    const double l = PixelsToPoints(px.left()), t = PixelsToPoints(px.top());
    const double w = PixelsToPoints(px.width()), h = PixelsToPoints(px.height());
    return {Whole(l - leftMore), Whole(t), Whole(l + w + rightMore), Whole(t + h)};
}

// A case-insensitive substring test anywhere in the text, so "HTTPS" and "mailto:" both pass; it
// only decides whether LinkOf is asked at all.
bool HasAddress(const QString &text)
{
    const QString lower = text.toLower();
    return lower.contains(QLatin1String("http")) || lower.contains(QLatin1String("mailto"));
}

// A label's or picture's link with the record's values in it, each
// percent-encoded; "" unless it is an http, https or mailto link.
QString LinkOf(const WebForm &form, const QString &text)
{
    // Without an expandLink on the form the text is passed on as it stands.
    return engine::WrittenLink(form.expandLink ? form.expandLink(text) : text);
}

// An empty link, which LinkOf gives for anything it does not accept, adds nothing.
void AddLink(engine::PdfBox &box, const Box &b, const QString &link)
{
    if (!link.isEmpty())
        box.AddLink(b.x1, b.y1, b.x2, b.y2, link);
}

// The size is rounded to whole points, so 10.5 becomes 10 and 11.5 becomes 12.
void SetFont(engine::PdfBox &box, const WebFont &f)
{
    box.FontName(f.name);
    box.FontSize(Whole(f.points));
}

} // namespace

QString RecordPdfPath(const QString &start, int position)
{
    // The position is zero-padded to ten digits, so start "Rec" and position 42 give
    // "Rec0000000042.pdf", and the names sort in position order.
    return start + QStringLiteral("%1.pdf").arg(position, 10, 10, QLatin1Char('0'));
}

double PixelsToPoints(double pixels)
{
    // A point is twenty twips, so the pixels times twips per pixel are divided by 20; at 15 twips
    // per pixel, 4 pixels give 3 points.
    return pixels * platform::TwipsPerPixel() / 20;
}

QString RecordPdf::Creator(const QString &caption)
{
    // The caption comes first, then " / " and the address constant declared with the JPEG picture
    // writer.
    return caption + QStringLiteral(" / ") + QLatin1String(engine::kJpegCommentAddress);
}

void RecordPdf::BeginDocument(const QString &path, const WebForm &form)
{
    // Path, title, page size and creator are set before BeginDocument opens the document, and the
    // document option only after it.
    m_box.OutputOption(1);
    m_box.FileName(path);
    m_box.DocTitle(form.title);
    // The page size comes from the record page's picture box, converted and rounded like every
    // other length.
    m_box.PageWidth(Whole(PixelsToPoints(m_window.Picture1->width())));
    m_box.PageHeight(Whole(PixelsToPoints(m_window.Picture1->height())));
    m_box.DocCreator(Creator(form.title));
    m_box.BeginDocument();
    m_box.DocumentOption(1);
    // Cleared so that the document's first WritePage draws on the page BeginDocument opened
    // instead of adding an empty one.
    m_pageStarted = false;
}

bool RecordPdf::PrintPDF(const RecordPdfRun &run)
{
    recordstore::RecordStore &store = *m_window.recordStore();
    const BackgroundSource source = BackgroundOf(m_window);
    // LastPage is clamped to 0..4 to fit the five-slot arrays; each page's fixed image is built
    // once here and reused for every record.
    const int lastPage = qBound(0, m_window.state().LastPage, 4);
    std::array<QImage, 5> images;
    for (int p = 0; p <= lastPage; ++p)
        images[size_t(p)] = CreateBackGround(source, p);

    // The design's objects are read once; each record's values come from
    // the store's page, held while the records are walked so that none is
    // shown in the widgets until the last.
    std::optional<recordstore::HeldValues> held;
    // The hold lives in an optional, so it is released when PrintPDF returns, an early false
    // return included.
    if (run.recordAt)
        held.emplace(store.page());
    // The design part of the snapshot is read once; ReadRecordValues refills only the record's
    // values into it before that record's pages are written, and only pages whose entry in
    // run.pages is 1 are written.
    WebForm form = WebFormOf(m_window);
    const auto writeRecord = [&](int position) {
        ReadRecordValues(form, m_window);
        for (int p = 0; p <= lastPage; ++p)
            if (run.pages[size_t(p)] == 1)
                WritePage(form, images[size_t(p)], p, position);
    };

    // In one-file mode the document is opened once before the loop and closed after it, so each
    // record's pages follow the previous record's pages in the same file.
    if (!run.perRecord)
        BeginDocument(run.path, form);
    for (int position = run.first; position <= run.last; ++position) {
        // A false from step stops the walk; in one-file mode the pages written so far are still
        // closed into the file, and in per-record mode the earlier files stay as written and true
        // is returned.
        if (run.step && !run.step(position))
            break;
        if (run.recordAt) {
            // The record for the position goes into the store's state before LoadRecord reads it.
            store.state().CurrentRecord = run.recordAt(position);
            store.LoadRecord();
        }
        if (run.perRecord) {
            BeginDocument(RecordPdfPath(run.path, position), form);
            writeRecord(position);
            // A file that cannot be closed stops the run at once with false; the files of earlier
            // positions are already complete.
            if (!m_box.EndDocument())
                return false;
        } else {
            writeRecord(position);
        }
    }
    // In per-record mode every file was closed inside the loop, so the result is true; otherwise
    // closing the single document decides it.
    return run.perRecord || m_box.EndDocument();
}

void RecordPdf::WritePage(const WebForm &form, const QImage &pageImage, int page, int position)
{
    // NewPage is called only for the second and later pages of a document, because BeginDocument
    // already gives the first page.
    if (m_pageStarted)
        m_box.NewPage();
    m_pageStarted = true;

    // The record's own pictures over the fixed image.
    std::vector<std::pair<QImage, QRect>> pictures;
    // Only stretched, printed, non-null pictures on this page or on every page are composed, with
    // their boxes rounded to whole pixels; flow pictures must be on exactly this page.
    for (const WebPicture &p : form.pictures)
        if (p.stretch && p.printed && OnPage(p.page, page) && !p.picture.isNull())
            pictures.emplace_back(p.picture, QRect(Whole(p.box.left()), Whole(p.box.top()), Whole(p.box.width()),
                                                   Whole(p.box.height())));
    for (const WebFlowPicture &p : form.flowPictures)
        if (p.page == page && !p.picture.isNull())
            pictures.emplace_back(p.picture, QRect(Whole(p.box.left()), Whole(p.box.top()), Whole(p.box.width()),
                                                   Whole(p.box.height())));
    // Without pictures the fixed image is drawn directly and the cache is left alone.
    if (pictures.empty()) {
        m_box.DrawPageImage(0, -1, pageImage);
    } else {
        // Records that show the same pictures (the blank picture of an
        // empty picture field) share one composed page, written once.
        Composed &last = m_composed[size_t(qBound(0, page, 4))];
        // The cached composition for this page index is reused when the pictures and their boxes
        // equal the last ones and the base is the same QImage by cacheKey. Images rebuilt by a new
        // PrintPDF call get new keys, so a new run composes afresh.
        if (last.pictures != pictures || last.image.isNull() || last.base.cacheKey() != pageImage.cacheKey()) {
            // A copy is painted on, so the page image shared by all records stays unchanged for
            // pages without pictures.
            QImage composed = pageImage.copy();
            QPainter dc(&composed);
            for (const auto &[picture, box] : pictures)
                reports::PaintMirrored(dc, picture, box.left(), box.top(), box.width(), box.height());
            dc.end();
            last = {pageImage, std::move(pictures), composed};
        }
        m_box.DrawPageImage(0, -1, last.image);
    }

    // Links go on every picture of the page whose link text holds an address, stretched or not and
    // printed or not, placed on the picture's box converted to points.
    for (const WebPicture &p : form.pictures)
        if (OnPage(p.page, page) && HasAddress(p.link))
            AddLink(m_box, Points(p.box), LinkOf(form, p.link));
    // Labels are drawn after the page image and before the values, and flow-page labels come after
    // the page's own labels.
    Labels(form, form.labels, page, false);
    Labels(form, form.flowLabels, page, true);
    Values(form, page, position);
}

void RecordPdf::Labels(const WebForm &form, const std::vector<WebLabel> &labels, int page, bool flow)
{
    for (const WebLabel &l : labels) {
        // Flow labels must be on exactly this page; the other labels also match page -1.
        if (flow ? l.page != page : !OnPage(l.page, page))
            continue;
        m_box.LineColor(l.foreColor);
        // The fill is set to white and the line and text colours to the label's fore colour before
        // each box, because the box keeps its drawing state from the previous call.
        m_box.FillColor(0xFFFFFF);
        m_box.TextColor(l.foreColor);
        SetFont(m_box, l.font);
        m_box.FontBold(l.font.bold);
        m_box.FontItalic(l.font.italic);
        m_box.FontUnderline(l.font.underline);
        // Alignments outside 0..2 count as 0. The box is widened by 50 points: only to the right
        // for 0, only to the left for 1, on both sides for 2. With 15 twips per pixel, a label at
        // 0 px that is 100 px wide, with alignment 2, spans -50 to 125 points.
        const int a = l.alignment >= 0 && l.alignment <= 2 ? l.alignment : 0;
        const double left = a == 0 ? 0 : 50, right = a == 1 ? 0 : 50;
        const Box b = Points(l.box, left, right);
        m_box.DrawTextBox(b.x1, b.y1, b.x2, b.y2, a, 2, l.caption);
        // Flow labels never get links; the other labels get one only when their tag holds an
        // address.
        if (!flow && HasAddress(l.tag))
            AddLink(m_box, b, LinkOf(form, l.tag));
    }
}

void RecordPdf::Values(const WebForm &form, int page, int position)
{
    // Each kind of input sets its own font and colours in full before drawing, because the box's
    // state carries over from whatever was drawn last.
    for (const WebInput &f : form.fields) {
        if (!OnPage(f.page, page))
            continue;
        m_box.TextColor(f.foreColor);
        SetFont(m_box, f.font);
        m_box.FontBold(f.font.bold);
        m_box.FontItalic(f.font.italic);
        m_box.FontUnderline(f.font.underline);
        m_box.FontStrikethru(f.font.strikeOut);
        m_box.FontCharset(f.font.charset);
        m_box.FillColor(f.backColor);
        m_box.LineColor(f.foreColor);
        m_box.TextColor(f.foreColor);
        const Box b = Points(f.box);
        m_box.DrawTextBox(b.x1, b.y1, b.x2, b.y2, f.alignment, 2, f.text);
        if (f.text.toLower().contains(QLatin1String("www.")))
            m_box.AddLink(b.x1, b.y1, b.x2, b.y2, QStringLiteral("http://") + f.text);
        if (f.text.contains(QLatin1Char('@')) && f.text.contains(QLatin1Char('.')))
            m_box.AddLink(b.x1, b.y1, b.x2, b.y2, engine::MailToLink(f.text));
    }
    for (const WebInput &c : form.combos) {
        if (!OnPage(c.page, page))
            continue;
        SetFont(m_box, c.font);
        m_box.FontItalic(c.font.italic);
        m_box.FontBold(c.font.bold);
        m_box.FontCharset(c.font.charset);
        m_box.FillColor(c.backColor);
        m_box.LineColor(c.foreColor);
        m_box.TextColor(c.foreColor);
        // Combo boxes are narrowed by 2 points on the left through a negative leftMore, are always
        // drawn with alignment 0, and set no underline or strikeout.
        const Box b = Points(c.box, -2, 0);
        m_box.DrawTextBox(b.x1, b.y1, b.x2, b.y2, 0, 2, c.text);
    }
    for (const WebInput &m : form.memos) {
        if (!OnPage(m.page, page))
            continue;
        // The position is appended so that each record's memo gets a field name of its own in a
        // shared document; tag "Notes" at position 7 gives "Notes7".
        const QString name = m.tag + QString::number(position);
        m_box.AddFormField(name, engine::PdfBox::TextField, QString(), m.toolTip);
        SetFont(m_box, m.font);
        m_box.FontItalic(m.font.italic);
        m_box.FontBold(m.font.bold);
        m_box.FontUnderline(m.font.underline);
        m_box.FontStrikethru(m.font.strikeOut);
        m_box.FontCharset(0);
        m_box.FillColor(m.backColor);
        m_box.LineColor(m.foreColor);
        m_box.TextColor(m.foreColor);
        // The alignment property is set only for alignments 1 and 2; the other properties and the
        // text are all set before the field is placed.
        if (m.alignment == 1 || m.alignment == 2)
            m_box.SetFieldProperty(name, 8, m.alignment);
        m_box.SetFieldProperty(name, 1, true);
        m_box.SetFieldProperty(name, 3, false);
        m_box.SetFieldProperty(name, 10, qlonglong(m.backColor));
        m_box.SetFieldProperty(name, 20, m.text);
        const QRectF &r = m.box;
        // Left, top, width and height are each converted and rounded on their own, unlike Points,
        // which rounds the right and bottom edges after the sums.
        m_box.PlaceFormField(name, Whole(PixelsToPoints(r.left())), Whole(PixelsToPoints(r.top())),
                             Whole(PixelsToPoints(r.width())), Whole(PixelsToPoints(r.height())));
    }
    for (const WebCheck &c : form.checks) {
        if (!OnPage(c.page, page))
            continue;
        // The counter is never reset, not even by BeginDocument, so each check field this object
        // writes gets a new name across pages, records and files; tag "Ck", index 3 and counter 12
        // give "Ck3-12".
        ++m_checkCounter;
        const QString name = c.tag + QString::number(c.index) + QLatin1Char('-') + QString::number(m_checkCounter);
        const int left = Whole(PixelsToPoints(c.box.left())), top = Whole(PixelsToPoints(c.box.top()));
        // An appearance below 2 becomes a single check field carrying the value.
        if (c.appearance < 2) {
            m_box.AddFormField(name, engine::PdfBox::CheckField, QString(), c.toolTip);
            m_box.SetFieldProperty(name, 1, true);
            m_box.SetFieldProperty(name, 20, c.value);
            m_box.PlaceFormField(name, left, top);
            continue;
        }
        // Otherwise appearance - 1 option fields named name.1 up to name.(appearance - 1) are
        // made, each with k spaces as its third argument, and placed 12 points apart; with
        // appearance 4 they sit at left, left + 12 and left + 24. The option whose number equals
        // the value is then set.
        for (int k = 1; k <= c.appearance - 1; ++k)
            m_box.AddFormField(name + QLatin1Char('.') + QString::number(k), engine::PdfBox::OptionField,
                               QString(k, QLatin1Char(' ')), c.toolTip);
        m_box.SetFieldProperty(name + QLatin1Char('.') + QString::number(c.value), 20, true);
        for (int k = 1; k <= c.appearance - 1; ++k)
            m_box.PlaceFormField(name + QLatin1Char('.') + QString::number(k), left + (k - 1) * 12, top);
    }
}

} // namespace webexport
