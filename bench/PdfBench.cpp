// pdf_bench: one PDF of 1,000 and of 10,000 record pages, each the same
// page image with eight values as text, two links, a memo field and a
// check box written through the PDF writer, beside Qt's own PDF writer
// drawing the same image and texts (it has no links or fields), measured
// in the same run. Prints the best of three rounds of each and the ratio.

#include "bench/BenchTiming.h"
#include "engine/pdfmail/PdfDocumentBox.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Width = 612, Height = 396; // points

QImage PageImage()
{
    QImage page(816, 528, QImage::Format_RGB32);
    page.fill(QColor(224, 224, 240));
    QPainter p(&page);
    for (int i = 0; i < 8; ++i)
        p.fillRect(100, 40 + i * 50, 300, 24, Qt::white);
    return page;
}

void WriteWithBox(const QString &path, const QImage &page, int records)
{
    engine::PdfDocumentBox box;
    box.OutputOption(1);
    box.FileName(path);
    box.DocTitle("Bench");
    box.PageWidth(Width);
    box.PageHeight(Height);
    box.DocCreator("Bench");
    box.BeginDocument();
    box.DocumentOption(1);
    for (int r = 1; r <= records; ++r) {
        if (r > 1)
            box.NewPage();
        box.DrawPageImage(0, -1, page);
        box.FontName("Arial");
        box.FontSize(10);
        for (int i = 0; i < 8; ++i)
            box.DrawTextBox(75, 30 + i * 38, 300, 48 + i * 38, 0, 2, QString("value %1 of record %2").arg(i).arg(r));
        box.AddLink(75, 30, 300, 48, QString("http://example.org/%1").arg(r));
        box.AddLink(75, 68, 300, 86, QString("mailto:a%1@example.org").arg(r));
        const QString memo = QString("Notes%1").arg(r);
        box.AddFormField(memo, engine::PdfBox::TextField, {}, {});
        box.SetFieldProperty(memo, 20, "a memo\r\nof two lines");
        box.PlaceFormField(memo, 350, 30, 200, 60);
        const QString check = QString("Paid0-%1").arg(r);
        box.AddFormField(check, engine::PdfBox::CheckField, {}, {});
        box.SetFieldProperty(check, 20, r % 2);
        box.PlaceFormField(check, 350, 120);
    }
    if (!box.EndDocument())
        std::fprintf(stderr, "the PDF could not be written\n");
}

void WriteWithQt(const QString &path, const QImage &page, int records)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(Width, Height), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter p(&writer);
    p.setFont(QFont("Arial", 10));
    for (int r = 1; r <= records; ++r) {
        if (r > 1)
            writer.newPage();
        p.drawImage(QRectF(0, 0, Width, Height), page);
        for (int i = 0; i < 8; ++i)
            p.drawText(QRectF(75, 30 + i * 38, 225, 18), QString("value %1 of record %2").arg(i).arg(r));
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QImage page = PageImage();
    for (const int records : {1000, 10000}) {
        const double box = bench::Best([&] { WriteWithBox(dir.filePath("box.pdf"), page, records); });
        const double qt = bench::Best([&] { WriteWithQt(dir.filePath("qt.pdf"), page, records); });
        std::printf("%6d records: PDF writer %9.1f ms (%lld bytes), QPdfWriter %9.1f ms (%lld bytes), ratio %.2f\n",
                    records, box, QFileInfo(dir.filePath("box.pdf")).size(), qt,
                    QFileInfo(dir.filePath("qt.pdf")).size(), box / qt);
    }
    return 0;
}
