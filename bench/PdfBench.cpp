// pdf_bench [--100k] [--records N] [--keep FOLDER] [pairs]: File > Export
// to "*.pdf" as the user runs it: the sample application started in this
// process with its records, the export dialog answered, every record written as its three
// pages (the page's picture, labels and values as text, links, the memo
// and check boxes as form fields). Its peer is Qt's own PDF writer
// (QPdfWriter) drawing the same pages: the same page pictures, labels and
// each record's values in their boxes. At 1,000 and 10,000 records (and
// 100,000 with --100k; only N with --records N), each run alternated with
// the peer's, 3 pairs unless given; prints the median ratio with its
// spread, both sides' peak memory, and whether the goals are met: within
// 1.2x QPdfWriter's time, and at 10,000 records under 100 MiB at the peak.
// With --keep the first file of each size and the peer's stay in FOLDER.

#include "bench/BenchSample.h"
#include "bench/BenchTiming.h"
#include "engine/webexport/PageBackground.h"
#include "engine/webexport/RecordPdf.h"
#include "engine/webexport/WebSnapshot.h"
#include "platform/MsgBox.h"
#include "recordstore/RecordStore.h"
#include "recordstore/StoreState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr double Goal = 1.2;
constexpr double PeakGoalMiB = 100;
constexpr int PeakGoalRecords = 10000;

// What the peer draws: the record page's fixed parts once, and each
// record's values, read from the engine before the timing.
struct Pages {
    int lastPage = 0;
    double width = 0, height = 0; // points
    std::array<QImage, 5> images;
    webexport::WebForm layout; // labels, boxes and fonts
    std::vector<QStringList> values; // per record: fields, combos, memos
    std::vector<std::vector<int>> checks;
};

Pages ReadPages(engine::Form2 &window, int records)
{
    Pages p;
    p.lastPage = qBound(0, window.state().LastPage, 4);
    p.width = webexport::PixelsToPoints(window.Picture1->width());
    p.height = webexport::PixelsToPoints(window.Picture1->height());
    const webexport::BackgroundSource source = webexport::BackgroundOf(window);
    for (int page = 0; page <= p.lastPage; ++page)
        p.images[size_t(page)] = webexport::CreateBackGround(source, page);
    recordstore::RecordStore &store = *window.recordStore();
    for (int r = 1; r <= records; ++r) {
        store.state().CurrentRecord = r;
        store.LoadRecord();
        webexport::WebForm form = webexport::WebFormOf(window);
        QStringList texts;
        for (const auto *inputs : {&form.fields, &form.combos, &form.memos})
            for (const webexport::WebInput &i : *inputs)
                texts << i.text;
        std::vector<int> ticks;
        for (const webexport::WebCheck &c : form.checks)
            ticks.push_back(c.value);
        p.values.push_back(texts);
        p.checks.push_back(ticks);
        if (r == 1)
            p.layout = std::move(form);
    }
    return p;
}

QRectF Points(const QRectF &px)
{
    return {webexport::PixelsToPoints(px.left()), webexport::PixelsToPoints(px.top()),
            webexport::PixelsToPoints(px.width()), webexport::PixelsToPoints(px.height())};
}

bool OnPage(int objectPage, int page) { return objectPage == page || objectPage == -1; }

QFont FontOf(const webexport::WebFont &f)
{
    QFont font(f.name);
    font.setPointSizeF(f.points);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

// The peer: every record's pages through QPdfWriter.
void WriteWithQt(const QString &path, const Pages &pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(pages.width, pages.height), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter p(&writer);
    bool first = true;
    for (size_t r = 0; r < pages.values.size(); ++r) {
        for (int page = 0; page <= pages.lastPage; ++page) {
            if (!first)
                writer.newPage();
            first = false;
            p.drawImage(QRectF(0, 0, pages.width, pages.height), pages.images[size_t(page)]);
            for (const webexport::WebLabel &l : pages.layout.labels)
                if (OnPage(l.page, page)) {
                    p.setFont(FontOf(l.font));
                    p.drawText(Points(l.box), l.caption);
                }
            qsizetype v = 0;
            for (const auto *inputs : {&pages.layout.fields, &pages.layout.combos, &pages.layout.memos})
                for (const webexport::WebInput &i : *inputs) {
                    const QString &text = pages.values[r].value(v++);
                    if (!OnPage(i.page, page))
                        continue;
                    p.setFont(FontOf(i.font));
                    p.drawText(Points(i.box), Qt::TextWordWrap, text);
                }
            for (size_t c = 0; c < pages.layout.checks.size(); ++c)
                if (OnPage(pages.layout.checks[c].page, page)) {
                    const QRectF box = Points(pages.layout.checks[c].box);
                    p.drawRect(QRectF(box.topLeft(), QSizeF(11, 11)));
                    if (pages.checks[r][c])
                        p.drawLine(box.topLeft(), box.topLeft() + QPointF(11, 11));
                }
        }
    }
}

// The number of pages pdfinfo counts in a file, 0 when it cannot read it.
int PageCount(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(-1);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

int main(int argc, char **argv)
{
    bench::UsePrivateHome();
    QApplication app(argc, argv);
    std::vector<int> sizes = {1000, 10000};
    int pairs = 3;
    QString keep;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--100k") == 0)
            sizes.push_back(100000);
        else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--records") == 0 && i + 1 < argc)
            sizes = {std::max(1, std::atoi(argv[++i]))};
        else
            pairs = std::max(1, std::atoi(argv[i]));
    }
    platform::ScriptedMessages messages; // every question gets its default answer
    QTemporaryDir dir;
    bool allMet = true;
    for (const int records : sizes) {
        // The records, imported as the user would, outside the timing.
        const QString folder = dir.filePath(QStringLiteral("app%1").arg(records));
        std::unique_ptr<engine::Engine> e = bench::StartSampleWithRecords(folder, records);
        const Pages pages = ReadPages(e->window(), records);
        const int expectedPages = records * (pages.lastPage + 1);

        int round = 0;
        bool pagesChecked = false;
        const auto ours = [&] {
            const QString name = QStringLiteral("ours%1").arg(++round);
            bool answered = false;
            const bench::Run run = bench::InProcess([&] {
                answered = bench::AnswerFileDialog(folder, QStringLiteral("*.pdf"), name,
                                                   [&] { e->window().RunExport(nullptr); });
            });
            const QString path = QDir(folder).filePath(name + QStringLiteral(".pdf"));
            if (!answered || !QFile::exists(path)) {
                std::fprintf(stderr, "pdf_bench: the export wrote no %s\n", qPrintable(path));
                std::exit(1);
            }
            if (!pagesChecked) {
                pagesChecked = true;
                if (!keep.isEmpty())
                    QFile::copy(path, QDir(keep).filePath(QStringLiteral("ours%1.pdf").arg(records)));
                const int counted = PageCount(path);
                std::printf("  the exported file: %d pages of %d expected, %.1f MiB\n", counted, expectedPages,
                            QFileInfo(path).size() / 1048576.0);
                if (counted != expectedPages)
                    allMet = false;
            }
            QFile::remove(path);
            return run;
        };
        const auto peer = [&] {
            const QString path = dir.filePath(QStringLiteral("qt.pdf"));
            const bench::Run run = bench::InProcess([&] { WriteWithQt(path, pages); });
            if (!keep.isEmpty())
                QFile::copy(path, QDir(keep).filePath(QStringLiteral("qt%1.pdf").arg(records)));
            QFile::remove(path);
            return run;
        };
        const bench::Pairs p = bench::Alternate(pairs, ours, peer);
        const QByteArray what =
            QStringLiteral("PDF export of %L1 records of %2 pages (the sample's design), beside QPdfWriter")
                .arg(records)
                .arg(pages.lastPage + 1)
                .toUtf8();
        allMet = bench::Report(what.constData(), "QPdfWriter", p, Goal) && allMet;
        if (records == PeakGoalRecords) {
            const double peak = bench::Pairs::PeakKiB(p.ours) / 1024.0;
            const bool met = peak < PeakGoalMiB;
            std::printf("  peak goal: under %.0f MiB at %d records: %.1f MiB, %s\n", PeakGoalMiB, records, peak,
                        met ? "met" : "NOT met");
            allMet = allMet && met;
        }
        e.reset();
        QDir(folder).removeRecursively();
    }
    std::printf("goal: PDF export within %.1fx QPdfWriter, under %.0f MiB at %d records: %s\n", Goal, PeakGoalMiB,
                PeakGoalRecords, allMet ? "met" : "NOT met");
    return 0;
}
