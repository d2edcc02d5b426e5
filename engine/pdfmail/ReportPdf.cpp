/*
 * Turns composed report pages into calls on a PdfBox: each page's shapes, lines, pictures and
 * labels become drawing calls, in that order, so labels land on top. SaveReportPdf steps through
 * the source a page of records at a time, composing the first page before the document begins,
 * because that page's width and height set the document's page size. ReportPdfPath names the file
 * the document is written to.
 */
#include "engine/pdfmail/ReportPdf.h"

#include "engine/pdfmail/JpegPicture.h"
#include "engine/pdfmail/PdfBox.h"
#include "platform/Rounding.h"

namespace engine {

namespace {

// Rounds half to even: 2.5 gives 2 and 3.5 gives 4.
int Whole(double v) { return int(platform::RoundHalfEven(v)); }

} // namespace

QString ReportPdfPath(const QString &folder, const QString &typedName)
{
    // Only the last dot counts, so "a.b.txt" becomes "a.b.PDF". A name without a dot gets ".PDF"
    // appended. The folder is joined as it stands, so it must already end with a separator.
    const qsizetype dot = typedName.lastIndexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? typedName + QStringLiteral(".PDF") : typedName.left(dot + 1) + QStringLiteral("PDF");
    return folder + name;
}

void DrawReportPage(PdfBox &box, const ReportPdfPage &page)
{
    box.LineWidth(1);
    for (const ReportPdfPage::Shape &s : page.shapes) {
        if (!s.visible)
            continue;
        box.LineColor(s.borderColor);
        box.FillColor(s.fillColor);
        box.DrawRectangle(Whole(s.box.left()), Whole(s.box.top()), Whole(s.box.left() + s.box.width()),
                          Whole(s.box.top() + s.box.height()));
    }
    for (const ReportPdfPage::Line &l : page.lines) {
        if (!l.visible)
            continue;
        box.LineColor(l.colour);
        box.MoveTo(Whole(l.line.x1()), Whole(l.line.y1()));
        box.LineTo(Whole(l.line.x2()), Whole(l.line.y2()));
    }
    for (const ReportPdfPage::Picture &p : page.pictures)
        if (p.visible)
            box.DrawPicture(Whole(p.box.left()), Whole(p.box.top()), Whole(p.box.left() + p.box.width()),
                            Whole(p.box.top() + p.box.height()), p.picture);
    for (const ReportPdfPage::Label &l : page.labels) {
        if (!l.visible)
            continue;
        box.TextColor(l.foreColor);
        box.FontName(l.fontName);
        box.FontSize(Whole(l.fontSize));
        box.FontBold(l.bold);
        box.FontItalic(l.italic);
        box.FontUnderline(l.underline);
        box.FontStrikethru(l.strikeOut);
        box.FontCharset(l.charset);
        box.LineColor(l.foreColor);
        box.TextColor(l.foreColor);
        // An alignment outside 0 to 2 is treated as 0. The box is then widened by 50 on the right
        // for 0, on the left for 1, and on both sides for 2. For example, a label at left 100,
        // width 200, alignment 2 spans 50 to 350.
        const int a = l.alignment >= 0 && l.alignment <= 2 ? l.alignment : 0;
        const double left = a == 0 ? 0 : 50, right = a == 1 ? 0 : 50;
        box.DrawTextBox(Whole(l.box.left() - left), Whole(l.box.top()), Whole(l.box.left() + l.box.width() + right),
                        Whole(l.box.top() + l.box.height()), a, 2, l.caption);
    }
}

namespace {

void BeginReportDocument(PdfBox &box, const ReportPdfPage &page, const QString &path, const QString &title)
{
    box.OutputOption(1);
    box.FileName(path);
    box.DocTitle(title);
    box.PageWidth(Whole(page.width));
    box.PageHeight(Whole(page.height));
    box.BeginDocument();
}

} // namespace

bool SaveReportPdf(PdfBox &box, ReportPdfSource &source, const QString &path, const QString &title,
                   const std::function<bool(int offset)> &step)
{
    // A report with no record slot has no pages to step over: one page.
    const int perPage = qMax(1, source.RecordsPerPage());
    std::optional<ReportPdfPage> page = ReportPdfPage{};
    // With no records, the default empty page only sizes the document and the loop below draws
    // nothing. A failed compose returns before the document begins.
    if (source.LastIndex() >= 0 && !(page = source.Compose(0)))
        return false;
    BeginReportDocument(box, *page, path, title);
    for (int offset = 0; offset <= source.LastIndex(); offset += perPage) {
        if (offset > 0) {
            // A compose failure here returns false without EndDocument.
            if (!(page = source.Compose(offset)))
                return false;
            box.NewPage();
        }
        DrawReportPage(box, *page);
        // Progress is reported only at offsets divisible by 10. With 3 records per page that is 0,
        // 30, 60 and so on. A false answer still ends the document with the pages drawn so far.
        if (offset % 10 == 0 && step && !step(offset))
            break;
    }
    return box.EndDocument();
}

bool SaveReportPagePdf(PdfBox &box, const ReportPdfPage &page, const QString &path, const QString &title)
{
    BeginReportDocument(box, page, path, title);
    DrawReportPage(box, page);
    return box.EndDocument();
}

} // namespace engine
